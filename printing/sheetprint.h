#pragma once
// The calculation-sheet print: the sheets of one room, or of every room that holds rows, as
// one document. A room prints as one block of its five parts side by side (53 cells each)
// under a room head; a block that does not fit goes on under a repeated room head marked
// つづき, and every page ends with its page number.
//
// Every row of every part is printed exactly once, in as many continuation pages as the part
// needs; a part shorter than the tallest runs on with blank rows down to the block's height,
// and a part that has printed all its rows prints nothing on a continued page.
//
// Placeholders ("--" for an empty floor, "部屋名なし" for an empty name) exist only on paper:
// the print reads rooms and never writes them.
//
// A room file that is there but cannot be read is never printed as empty: a part that could
// not be read prints one line in its column saying so and naming its file, a header that
// could not be read prints in the room head that the name cannot be read, and the print keeps
// every such room (unread()) for the screen to tell after the print.

#include "core/records.h"
#include "core/roomstore.h"
#include "platform/printer.h"
#include "printing/pagemodel.h"

#include <QString>

#include <array>
#include <functional>

namespace printing {

constexpr int kSheetGridLines = 70;

// Reads room `room` (1..256) into a header and rows; a room never saved reads empty. Returns
// the room's files that are there but could not be read (core::RoomData_INP).
using RoomReader = std::function<core::RoomUnread(int room, core::RoomPlateRec&, core::KsanGyoData&)>;
// The reader of the rooms of a project folder through the room store.
RoomReader roomStoreReader(const QString& kojiFolder);

// What an unread part prints in its column: its file's name in the heading column and this
// text in the formula column.
inline const QString kUnreadPartText = QStringLiteral("読めないため印刷していません");
inline const QString kUnreadHeadText = QStringLiteral("部屋名を読めません");

// The message a screen shows after a sheet print that met rooms with files it could not read:
// each room, what of it was not printed (its parts by caption, its name), and every file with
// why (at most 20 files, the rest counted). Empty when there are none.
QString SheetPrint_UnreadMessage(const core::RoomsUnread& unread,
                                 const std::array<QString, core::kPartCount>& posNames);

struct SheetPrintInput {
    QString kojiName;   // 工事名
    QString sekiDay;    // 積算年月日
    std::array<QString, core::kPartCount> posNames;  // the part captions 床 .. 天井
};

// The measures the print lays out with.
struct SheetMeasures {
    PageState page;
    double H = 0;          // TextHeight("国") at fp
    double H1 = 0;         // the same at fp - 1
    double itemRow = 0;    // height of an item row, 1.4 H + H1
    double otherRow = 0;   // height of every other row, 1.2 H
    double limit = 0;      // a row ending below this y passes the page limit
    double bodyTop = 0;    // the y of a block's first row under the page and room heads
    int rowsPerPage = 0;   // formula rows one part prints on a page under both heads
};

class SheetPrint {
public:
    // With `out`, each page goes to it as soon as it is laid out (see PageWriter).
    SheetPrint(plat::Printer& printer, SheetPrintInput input, RoomReader reader, PageOut* out = nullptr);

    const SheetMeasures& measures() const { return m_; }

    // Every room 1..256 that holds rows; one page with the page head when none does.
    plat::PrintDocument allRooms();
    // One room; a room without rows gives one page with the page head and its number.
    plat::PrintDocument oneRoom(int room);
    // The rooms the print read with files that could not be read, by room number.
    const core::RoomsUnread& unread() const { return unread_; }

private:
    PageWriter pw_;
    SheetPrintInput in_;
    RoomReader reader_;
    SheetMeasures m_;
    int pageNo_ = 0;
    core::RoomsUnread unread_;

    void pageHead();
    void roomHead(int room, const core::RoomPlateRec& head, bool headUnread, bool continued);
    void block(int room);
    void oneRow(const core::KsanGyoRec& row, int part);
    void frame(const std::array<double, 6>& e, double top);
    void endLine();
    void pageNumber();
    double rowHeight(const core::KsanGyoRec& row) const;
};

// A value in a field of `width` characters, right-aligned; a value too wide for it fills the
// field with "*" rather than lose leading digits.
QString fieldValue(const QString& value, int width);

}  // namespace printing
