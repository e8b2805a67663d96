#pragma once
// The fittings table (建具) of a project: up to 256 door and window kinds, each with a name,
// a door type and the area, perimeter and base formulas that measure one fitting of that
// kind. The table is kept in the project folder as TateguDat.t6d: 256 lines of five strings.

#include "core/seqtextfile.h"

#include <QString>

#include <array>

namespace fittings {

constexpr int kTateguRows = 256;  // rows 1..256

// One row of the fittings table. Grid columns 1..5 are fields 1..5; only they are saved.
// The dimensions A..F (metres, kept as typed) are working values of the door-type entry.
struct TateguRec {
    QString 建具名;      // name, e.g. AW-1; the row is in use when it is not empty
    QString TYP;         // door type "1".."8", or empty
    QString 面積計算式;  // area formula
    QString 周長計算式;  // perimeter formula
    QString 底辺計算式;  // base formula
    std::array<QString, 6> Sunpo;  // A..F

    bool inUse() const { return !建具名.isEmpty(); }
    void clear() { *this = TateguRec(); }
    // Field 1..5 by grid column; anything else is refused by an assertion in debug builds
    // and maps to the name.
    QString& field(int col);
    const QString& field(int col) const;
    bool operator==(const TateguRec&) const = default;
};

// The project's fittings table (建具表): every fitting with its type, dimensions and count.
class TateguTable {
public:
    TateguRec& at(int row) { return rows_[clampRow(row)]; }
    const TateguRec& at(int row) const { return rows_[clampRow(row)]; }
    void clear();
    // The row 1..256 other than `exceptRow` whose name equals `name` exactly, 0 for none.
    int findName(const QString& name, int exceptRow = 0) const;
    int usedCount() const;
    bool operator==(const TateguTable&) const = default;

private:
    static int clampRow(int row) { return row < 0 ? 0 : (row > kTateguRows ? 0 : row); }
    std::array<TateguRec, kTateguRows + 1> rows_;  // index 0 is never used
};

// KojiFolder (ending with "\") + "TateguDat.t6d".
QString TateguDat_Path(const QString& kojiFolder);

// Rewrites the whole file: fields 1..5 of rows 1..256, one line per row. The old file stays
// untouched when the save fails; the result tells.
core::FileStatus TateguDat_Save(const TateguTable& table, const QString& kojiFolder);

// Empties the table, then reads line i into row i. A missing file leaves the table empty
// (MissingFile or MissingPath). A line that is not five whole strings is damaged: its row
// stays empty and the lines after it are still read into their own rows. A row without a
// name is read as an empty row. `damagedRows`, when given, receives the count of skipped lines.
core::FileStatus TateguDat_Load(TateguTable& table, const QString& kojiFolder,
                                int* damagedRows = nullptr);

}  // namespace fittings
