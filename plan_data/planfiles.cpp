/*
 * Holds what the plan readers share: merging reports, naming per-floor files, and the message for
 * files read in part. It also holds the readers for the title file and the floor file. Each of
 * those two reads a single record inside an inner scope, so its RecordReader is gone before the
 * values read are worked on.
 */
#include "plan_data/planfiles.h"

#include "core/numtext.h"
#include "core/title.h"
#include "plan_data/recordreader.h"
#include "platform/drives.h"

#include <cmath>
#include <cstdlib>

namespace plan_data {

void ReadReport::merge(const ReadReport& other)
{
    // Damage stays once set, drop counts add up, and each file name is kept once in the order
    // first seen.
    damaged = damaged || other.damaged;
    dropped += other.dropped;
    for (const QString& f : other.partFiles)
        if (!partFiles.contains(f)) partFiles << f;
}

QString FloorSuffix(int floor)
{
    // Widening to qint64 before abs keeps the most negative int from overflowing; -7 gives "07".
    const QString digits = QString::number(std::abs(static_cast<qint64>(floor)));
    return (QStringLiteral("00") + digits).right(2);
}

QString PlanFile_Path(const QString& folder, const QString& stem, int floor, const QString& ext)
{
    return plat::joinPath(folder, stem + FloorSuffix(floor) + ext);
}

QString PlanData_PartMessage(const QStringList& partFiles)
{
    if (partFiles.isEmpty()) return QString();
    return QStringLiteral("図面ファイルが壊れているか多すぎるため、読めた所までを表示しています：") +
           partFiles.join(QStringLiteral("、"));
}

ReadReport T5Tytle_Get(const QString& path, QString& name, float& scale)
{
    ReadReport rep;
    name.clear();
    QString projectName, second;
    qint16 unused = 0;
    float denominator = 0;
    {
        RecordReader rr(path, rep);
        if (!rr.more()) {
            // A missing file is not reported as damaged, but a file that was found with no record
            // in it is reported lacking.
            if (rep.found()) rr.lacking();  // an empty title file
            return rep;
        }
        rr.begin();
        rr.item(projectName);
        rr.item(second);
        rr.item(unused);
        rr.item(denominator);
        rr.end();
    }
    // A name that was read stays even when a later item of the record is unreadable.
    QString date;
    core::KojiName_Clean(projectName, date);
    name = projectName;
    // A denominator of 0 counts as none given, so the caller's scale stays.
    if (denominator != 0) scale = denominator;
    return rep;
}

ReadReport KtySyoki_Get(const QString& t5KojiFolder, qint16& flrCount, FloorNames& flrName)
{
    ReadReport rep;
    QString counts[5];
    {
        RecordReader rr(plat::joinPath(t5KojiFolder, QStringLiteral("KtySyoki.t5d")), rep);
        if (rr.more()) {
            rr.begin();
            // The first eight items are skipped; of the five counts read next, only the 3rd to 5th
            // are summed.
            rr.skip(8);
            for (QString& c : counts) rr.item(c);
            // Each name is followed by one skipped item, and the loop stops when the record runs
            // out, leaving later names as they were.
            for (int i = 1; i <= kFloorNameCount && rr.itemsLeft(); ++i) {
                rr.item(flrName[i]);
                rr.skip(1);
            }
            rr.skip(15);
            rr.end();
        } else if (rep.found()) {
            rr.lacking();
        }
    }
    const double sum = core::NumText_Read(counts[2]) + core::NumText_Read(counts[3]) +
                       core::NumText_Read(counts[4]);
    // For example, 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(sum);  // halves to even
    // Converting an out-of-range double to an integer is undefined, so such a sum leaves flrCount
    // as it was.
    if (rounded >= -32768.0 && rounded <= 32767.0) flrCount = static_cast<qint16>(rounded);
    return rep;
}

}  // namespace plan_data
