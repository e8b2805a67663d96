// Writes a sample structural project into a folder of the drive root, so that the plan
// screen can be tried by hand:  sample_plan 'D:\t5d_001_見本ビル' [--maximal]
// The plan screen takes only folders whose path holds "t5d_" and none of the words that mark
// the program's own folders, so the sample belongs outside the data folder and the master
// library.

#include "gen_plan.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool maximal = args.contains(QStringLiteral("--maximal"));
    QString folder;
    for (const QString& a : args)
        if (!a.startsWith(QStringLiteral("--"))) folder = a;
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: sample_plan <drive folder such as D:\\t5d_001_sample> [--maximal]\n");
        return 2;
    }
    bool refused = !folder.contains(QStringLiteral("t5d_"));
    for (const char* word : {"Program", "Master", "siage", "MSTR", "仕上"})
        refused = refused || folder.contains(QString::fromUtf8(word));
    if (refused) {
        std::fprintf(stderr, "the plan screen would refuse %s: the path must hold \"t5d_\" and none of "
                             "Program, Master, siage, MSTR, 仕上\n", folder.toUtf8().constData());
        return 2;
    }
    const bool ok = maximal ? benchgen::writeMaximalPlan(folder) : benchgen::writeSamplePlan(folder);
    const auto real = plat::realPath(folder);
    std::fprintf(ok ? stdout : stderr, "%s %s (%s)\n", ok ? "wrote" : "could not write",
                 folder.toUtf8().constData(), real ? real->toUtf8().constData() : "no such drive");
    return ok ? 0 : 1;
}
