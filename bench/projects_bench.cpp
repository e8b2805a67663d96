// Copying a project (16, 64 or 256 rooms whose five parts fill all 256 rows, with its own copy of
// a full master set) into an empty slot, as the project list's copy does it, beside the plain
// copy of the same files (floor.h's turns). Also the copy of a full master set from the library
// into a project when it is opened.
#include "floor.h"
#include "gen_project.h"

#include "core/state.h"
#include "core/title.h"
#include "platform/drives.h"
#include "start/copydelete.h"
#include "start/project.h"
#include "start/scan.h"
#include "start/services.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

const QString kData = QStringLiteral("D:\\KDM_siageデータ");

struct Root {
    QTemporaryDir dir;
    Root()
    {
        QDir().mkpath(dir.path() + QStringLiteral("/C"));
        QDir().mkpath(dir.path() + QStringLiteral("/D"));
        plat::setDriveRoot(dir.path());
        core::resetState();
        core::StoreState& s = core::state().store;
        s.ProgDrv = s.MasterDrv = s.DataDrv = QStringLiteral("D:");
        s.DataFolder = QStringLiteral("\\KDM_siageデータ");
        s.DataPath = kData;
        if (!plat::makeDir(kData)) std::abort();
    }
    ~Root()
    {
        plat::setDriveRoot(QString());
        core::resetState();
    }
};

// The plain copy the project copy is measured against: every folder made, every file read
// whole and written at its place in a folder beside the target, which is then renamed into
// place (and removed again, untimed, before the next).
struct PlainCopy {
    std::vector<std::pair<std::string, std::string>> files;  // from, to
    std::vector<std::string> folders;                          // to make, parents first
    std::string staged, target;
    PlainCopy(const QString& fromReal, const QString& targetReal)
        : staged(QFile::encodeName(targetReal + QStringLiteral(".floor")).toStdString()),
          target(QFile::encodeName(targetReal).toStdString())
    {
        folders.push_back(staged);
        QDirIterator it(fromReal, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const std::string rel = QFile::encodeName(f.mid(fromReal.size())).toStdString();
            if (it.fileInfo().isDir()) folders.push_back(staged + rel);
            else files.emplace_back(QFile::encodeName(f).toStdString(), staged + rel);
        }
        std::sort(folders.begin(), folders.end());
    }
    bool run() const
    {
        static std::vector<char> buf(1 << 20);
        for (const std::string& d : folders)
            if (::mkdir(d.c_str(), 0777) != 0) return false;
        for (const auto& [from, to] : files) {
            const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
            if (in < 0) return false;
            const ssize_t got = ::read(in, buf.data(), buf.size());
            ::close(in);
            const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (out < 0 || got < 0 || ::write(out, buf.data(), size_t(got)) != got) return false;
            ::close(out);
        }
        return std::rename(staged.c_str(), target.c_str()) == 0;
    }
    void undo() const { QDir(QFile::decodeName(target.c_str())).removeRecursively(); }
};

// Copying a project of `range(0)` full rooms into an empty slot, as the project list's copy
// does it: the tree under a temporary name, the rename into place and the scan of the data
// folder that follows; in turns with the plain copy of the same files.
void BM_ProjectCopy(benchmark::State& bs)
{
    Root root;
    if (benchgen::writeProject(kData, 1, false, 256, int(bs.range(0))).isEmpty()) {
        bs.SkipWithError("the project could not be written");
        return;
    }
    start::DataFolder_Scan(kData);
    const start::StartServices services;
    const QString source = kData + QStringLiteral("\\t6d_001_") + benchgen::kProjectName;
    const QString copy = kData + QStringLiteral("\\t6d_002_") + benchgen::kProjectName;
    const PlainCopy plain(*plat::realPath(source), *plat::realPath(kData) + QStringLiteral("/t6d_003_plain"));
    benchfloor::againstFloor(
        bs,
        [&] {
            start::KojiCopyState cs;
            start::KojiCopy_Start(core::state(), 1, cs);
            if (start::KojiCopy_Target(core::state(), 2, cs, services) != start::CopyOutcome::Copied) bs.SkipWithError("the copy failed");
        },
        [&] {
            if (!plain.run()) bs.SkipWithError("the plain copy failed");
        },
        [&] {
            (void)plat::deleteTree(copy, kData, QStringLiteral("t6d_???_*"));
            start::DataFolder_Scan(kData);
            plain.undo();  // the last floor's copy
        });
    plain.undo();
    bs.counters["files"] = double(plain.files.size());
}
BENCHMARK(BM_ProjectCopy)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_MasterSetCopyOnOpening(benchmark::State& bs)
{
    Root root;
    const QString library = QStringLiteral("D:\\KDM_siageMaster");
    if (!plat::makeDir(library)) {
        bs.SkipWithError("the library could not be made");
        return;
    }
    if (!benchgen::writeMasterSet(plat::joinPath(library, benchgen::kSetFolder))) {
        bs.SkipWithError("the master set could not be written");
        return;
    }
    const QString koji = kData + QStringLiteral("\\t6d_001_工事");
    if (!plat::makeDir(koji)) {
        bs.SkipWithError("the project folder could not be made");
        return;
    }
    core::KojiTytle_Write(koji, {QStringLiteral("工事"), QString(), QStringLiteral("D:"),
                                 QStringLiteral("001"), QStringLiteral("ベンチマスター")});
    start::DataFolder_Scan(kData);
    const start::StartServices services;
    for (auto _ : bs) {
        if (start::KojiOk_Click(core::state(), 1, services).face != start::StartFace::Menu) {
            bs.SkipWithError("the set was not copied in");
            break;
        }
        bs.PauseTiming();
        const bool cleared = bool(plat::deleteTree(plat::joinPath(koji, benchgen::kSetFolder), koji, QStringLiteral("T6M*")));
        bs.ResumeTiming();
        if (!cleared) {
            bs.SkipWithError("the copied set could not be deleted");
            break;
        }
    }
}
BENCHMARK(BM_MasterSetCopyOnOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
