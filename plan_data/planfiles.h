#pragma once
// The structural program's project folder as this program sees it: read only, file names
// matched ignoring case. This header holds what every reader of those files shares (the
// report of one reading, the floor suffix of the per-floor files), and the two files that
// describe the building as a whole: its title (tytle.t5d) and its floors (KtySyoki.t5d).
//
// Every reader is tolerant: a missing file reads as empty; a count is never believed beyond
// what the file holds (a record that the count announces but the file lacks is not made up);
// a record cut short by the end of the file has its missing items empty or 0; an item that
// does not read as its type ends the reading there, dropping the record it belongs to. Such
// a file is reported as read in part, so that the screen can say so.

#include "core/seqtextfile.h"

#include <QString>
#include <QStringList>

#include <array>

namespace plan_data {

// How one reading went.
struct ReadReport {
    core::FileStatus open = core::FileStatus::MissingFile;  // Ok when the file was found
    bool damaged = false;  // cut short, fewer records than announced, or an unreadable item
    int dropped = 0;       // records (or parts of records) beyond what the set holds
    QStringList partFiles;  // names of the files read only in part

    bool found() const { return open == core::FileStatus::Ok; }
    bool whole() const { return !damaged && dropped == 0; }
    // Adds another reading's outcome (a reader of two files reports both).
    void merge(const ReadReport& other);
};

// The two-digit suffix of the per-floor files: the last two digits of the floor number
// written without sign, with a leading zero (1 -> "01", 12 -> "12", 123 -> "23", 0 -> "00").
QString FloorSuffix(int floor);
// <folder>\<stem><NN><ext>, for example PlanFile_Path("D:\x\t5d_1", "Wall", 3, ".t5d").
QString PlanFile_Path(const QString& folder, const QString& stem, int floor, const QString& ext);

// The text for the screen that names the files read only in part; empty when there are none.
QString PlanData_PartMessage(const QStringList& partFiles);

// tytle.t5d of a structural project folder: `name` becomes its project name, cleaned as
// project names are (empty when the file cannot be read); `scale` takes its drawing scale
// denominator when the file gives one other than 0 and keeps its value otherwise.
ReadReport T5Tytle_Get(const QString& path, QString& name, float& scale);

inline constexpr int kFloorNameCount = 25;
// Floor names 1..25; entry 0 is not used.
using FloorNames = std::array<QString, kFloorNameCount + 1>;

// KtySyoki.t5d of a structural project folder: the number of floors (the sum of its 11th,
// 12th and 13th items, each read as the number at its start, rounded halves to even; a sum
// beyond 16 bits leaves `flrCount` as it was) and the 25 floor names. A missing file gives 0
// floors; floor names the file does not reach keep their texts.
ReadReport KtySyoki_Get(const QString& t5KojiFolder, qint16& flrCount, FloorNames& flrName);

}  // namespace plan_data
