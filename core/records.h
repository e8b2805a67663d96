#pragma once
// The records of a project's rooms: the room header, the rows of a calculation sheet, the
// rows of a room in memory, the table of parts that hold data, and the unit normalisation.

#include "core/seqtextfile.h"

#include <QString>

#include <array>
#include <memory>

namespace core {

constexpr int kPartCount = 5;    // 床 巾木 壁 壁見切 天井
constexpr int kRowCount = 256;   // rows 1..256 of a part
constexpr int kRoomCount = 256;  // rooms 1..256 of a project

// Fixed part names by part number 1..5 (index 0 unused): part files and folders are named
// after these, never after the tab captions a project may rename.
QString partName(int part);
// "床.T6d" .. "天井.T6d".
QString partFileName(int part);
// "Room" + three digits.
QString roomFolderName(int room);
// Three digits with leading zeros.
QString threeDigits(int n);

// The room header (RoomPlate.t6d).
struct RoomPlateRec {
    QString RM_NM;   // room name 部屋名
    QString FLR_NM;  // floor name 階
    QString BySu;    // multiplier 倍数, as typed
};

// Row kinds of GyoSyu.
enum GyoKind : qint16 { kGyoEmpty = 0, kGyoItem = 1, kGyoFormula = 2 };

// One row of a calculation sheet, fourteen fields in file order.
struct KsanGyoRec {
    qint16 GyoSyu = 0;   // 0 empty, 1 item row, 2 formula, (計) or (倍計) row
    QString SikiBiko;    // heading of a formula row 式備考
    QString KmkNo;       // work-item number (three digits)
    QString KmkMei;      // work-item name
    QString SmkNo;       // item number in its part master
    QString SmkMeiSiki;  // item name, formula, or total text
    QString TekiyoAtai;  // description, or the value as a precision-tagged text
    QString Tani;        // unit
    QString Tanka1;      // unit price ①
    QString Tanka2;      // unit price ②
    QString Tanka3;      // unit price ③
    QString Zokusei;     // attribute
    QString Konkyo;      // basis
    QString Suryo;       // quantity, a precision-tagged text

    void clear() { *this = KsanGyoRec(); }
    // Empties every field as clear() does, but a text that no one else shares keeps its
    // storage, so that reading into the row again needs none anew.
    void clearKeepingStorage();
    // The row rule: one of SikiBiko, KmkMei, SmkMeiSiki, TekiyoAtai, Tani, Tanka1, Zokusei,
    // Konkyo is not empty.
    bool holdsData() const;
    bool operator==(const KsanGyoRec&) const = default;
};

// The rows of one room: parts 0..5 and rows 0..257 (parts 1..5 and rows 1..256 used; row 257
// is the spare row of the row editor's shifts).
struct KsanGyoData {
    static constexpr int kParts = 6;
    static constexpr int kRows = 258;
    std::array<std::array<KsanGyoRec, kRows>, kParts> rows;

    KsanGyoRec& at(int part, int row) { return rows[part][row]; }
    const KsanGyoRec& at(int part, int row) const { return rows[part][row]; }
    void clear();
    // As clear(), each row keeping its storage (KsanGyoRec::clearKeepingStorage).
    void clearKeepingStorage();
    // Whether any of rows 1..256 of a part holds data by the row rule.
    bool partHoldsData(int part) const;
};
// KsanGyoData is large; the screens hold it on the heap.
using KsanGyoDataPtr = std::unique_ptr<KsanGyoData>;

// Headers of all rooms, indexed 0..256 (1..256 used).
struct RoomHeaders {
    std::array<QString, kRoomCount + 1> RM_NM;
    std::array<QString, kRoomCount + 1> FLR_NM;  // floor names (階) of the rooms
    std::array<QString, kRoomCount + 1> BySu;
    void clear();
};

// D_Kaz: per room 0..256 and part 0..5, 1 when that part of that room holds data.
struct DKaz {
    std::array<std::array<qint16, kPartCount + 1>, kRoomCount + 1> flag{};
    qint16& operator()(int room, int part) { return flag[room][part]; }
    qint16 operator()(int room, int part) const { return flag[room][part]; }
    void clear() { flag = {}; }
};

// Unit normalisation by whole-text comparison: ヶ所 か所 カ所 ｹ所 箇所 → ｶ所, ㎡ → m2.
QString normalizeUnit(const QString& unit);

// Writes one part line in the current 14-item form; normalises the row's unit in place and
// marks its heading with "***".
void writePartLine(SeqWriter& w, KsanGyoRec& row);
// The line as text (with CR LF), as writePartLine writes it, without changing the row.
QString partLineText(const KsanGyoRec& row);
// How readPartLine reads a line. The default is the calculation sheet's reading.
struct PartLineRead {
    // The line must read whole: the first item that does not read (BadItem, or EndOfFile
    // within the line) is the outcome. Otherwise only the end of the file before the line's
    // first item ends the reading, and a line cut short keeps what it read.
    bool whole = false;
    // What the totals use: only item rows are decoded, and of them only KmkMei, SmkMeiSiki,
    // TekiyoAtai, Tani, Tanka1..3, Zokusei, Konkyo and Suryo. The items of any other row, and
    // the other items of an item row, are passed over undecoded (their fields keep what they
    // held), as many as reading them would take.
    bool totalsOnly = false;
    // When given, the texts are shared through it.
    TextPool* pool = nullptr;
};
// Reads one part line, current or old form, into a row that the caller has cleared. Items
// that cannot be read leave their fields as they were. Returns EndOfFile when the file had
// no item left for the line's first item; reading whole, the failure that ended the line; and
// Unreadable, in every reading, when a read error of the disk ended it (the reader's failure()
// names the file).
FileStatus readPartLine(SeqReader& r, KsanGyoRec& row, const PartLineRead& how = {});
// Takes the next line whole when it is an empty row's line exactly as writePartLine writes it,
// and empties the row as reading that line item by item would; false, with nothing read,
// for any other line. Empty rows fill most part files, and this spares parsing them.
bool readEmptyPartLine(SeqReader& r, KsanGyoRec& row);

}  // namespace core
