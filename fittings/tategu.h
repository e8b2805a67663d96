#pragma once
// The fittings table (建具) of a project: up to 256 door and window kinds, each with a name,
// a door type and the area, perimeter and base formulas that measure one fitting of that
// kind. The table is kept in the project folder as TateguDat.t6d: 256 lines of five strings.

#include "core/seqtextfile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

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
    // The bytes of the file's line for this row when they could not be read as a row (a
    // string cut short, too few or too many items, a double quote inside an item, a byte that
    // is no CP932 text): the row shows empty, and while it has no name the save writes the
    // line back as it stood, so that reading and saving loses nothing.
    std::optional<QByteArray> unreadLine;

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
    // The rows 1..256 whose line in the file could not be read (TateguRec::unreadLine).
    std::vector<int> unreadRows() const;
    bool operator==(const TateguTable&) const = default;

private:
    static int clampRow(int row) { return row < 0 ? 0 : (row > kTateguRows ? 0 : row); }
    std::array<TateguRec, kTateguRows + 1> rows_;  // index 0 is never used
};

// KojiFolder (ending with "\") + "TateguDat.t6d".
QString TateguDat_Path(const QString& kojiFolder);

// Rewrites the whole file: fields 1..5 of rows 1..256, one line per row; a row without a name
// whose line could not be read is written back as its line stood. The old file stays
// untouched when the save fails; the result tells, and `why`, when given, names the file and
// the cause. A file that stands there but cannot be read (another owner's, say) is never
// replaced: what it holds was never seen, so the save returns Unreadable and leaves it.
core::FileStatus TateguDat_Save(const TateguTable& table, const QString& kojiFolder,
                                plat::FsResult* why = nullptr);

// Empties the table, then reads line i into row i. A missing file leaves the table empty
// (MissingFile or MissingPath). A CR or LF inside a string is part of the string, as the
// common reader has it: a row the program wrote reads back whole, whatever its strings hold
// (see TateguDat_Records). A line that is not five whole items (each a string in double
// quotes, or a plain item without a double quote, blanks around either), or that holds bytes
// that are no CP932 text (plat::cp932::isText), is damaged: its row stays empty, keeps the
// line's bytes (TateguRec::unreadLine), and the lines after it are still read into their own
// rows. A row without a name is read as an empty row. `damagedRows`, when
// given, receives the count of damaged lines. A file that is there but cannot be read leaves
// the table empty and returns Unreadable, `unreadable` (when given) naming it and why: no
// save may write that empty table over it.
core::FileStatus TateguDat_Load(TateguTable& table, const QString& kojiFolder,
                                int* damagedRows = nullptr, plat::FsResult* unreadable = nullptr);

// One line of the file as the reader takes it: its bytes without the line end, and whether it
// ended inside a string (a string cut short).
struct TateguLine {
    QByteArray bytes;
    bool cutInString = false;
};

// The file's lines, at most 256. A line ends at a CR LF, CR or LF outside a string, or at the
// end of the bytes; a last line without its line end counts, nothing after the last line end
// does. Items begin as the common reader's do (a string is an item that begins with a double
// quote). A line end inside a string belongs to the string, unless the string was cut short
// there: that is taken to be the case when a line in the program's own form (five strings in
// double quotes, separated by commas, then a line end or the end of the bytes) begins right
// after the line end, or when the next double quote is followed by anything but a comma, a
// line end or the end of the bytes (it cannot close the string), or when there is none. A cut
// line ends at that line end, so it costs its own row only.
QList<TateguLine> TateguDat_Records(const QByteArray& bytes);

}  // namespace fittings
