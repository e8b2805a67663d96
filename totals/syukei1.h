#pragma once
// The first-order totals (１次集計) of a project: per part, one column per item (work item,
// item name, description, attribute and unit) and in it the quantity of that item in each
// room, the columns in the order of the merged master and the items it does not know after
// them. The build is a pure function from the rooms and the merged masters.

#include "core/roomstore.h"
#include "totals/masterdmy.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace totals {

// Rooms 1..320 are read (room folders past the sheet's 256 count when they exist).
constexpr int kSyukeiRooms = core::kTotalsRoomCount;

// One item row of a room's part file, as the totals use it.
struct Syukei1Row {
    QString KmkMei, SmkMeiSiki, TekiyoAtai, Zokusei, Tani;  // work item (科目), item (細目), description (摘要), attribute (属性), unit (単位)
    QString Tanka1, Tanka2, Tanka3, Konkyo;  // three unit prices (単価), their basis (根拠)
    QString Suryo;  // the quantity (数量), a tagged value text
};

// One room as the totals read it: its header and the item rows of each part in row order.
struct SyukeiRoom {
    QString RM_NM, FLR_NM;  // room name, floor name (階)
    std::array<std::vector<Syukei1Row>, 6> items;  // parts 1..5
    // The files of the room that are there but could not be read, each naming it and why: a
    // part among them gives no row, so its quantities are left out of the totals (the room's
    // other parts count as usual); a header among them leaves the name and floor empty.
    core::RoomUnread unread;
};
// Rooms 0..320 (0 unused).
using SyukeiRooms = std::vector<SyukeiRoom>;

// Reads the headers and the item rows of rooms 1..320 of the project folder through the room
// store. Missing rooms, headers and part files read as empty; a part file is read up to its
// first line that cannot be read whole. A file that is there but cannot be read is no empty
// one: it gives nothing and is named in its room's `unread`, for the screen to tell. The wait
// display's bar runs from 6 to 15.
SyukeiRooms Syukei1_Read(const QString& kojiFolder);

// One item column of a part.
struct Syukei1Column {
    QString Code;     // CODE of the master line, empty for an item the master does not know
    QString KmkName;  // 実行科目
    QString SmkName;  // 細目
    QString Tekiyo;   // 摘要
    QString Biko;     // 備考 (the item's attribute)
    QString Tani;     // 単位
    QString Tanka1, Tanka2, Tanka3, Konkyo;  // three unit prices (単価), their basis (根拠)
    std::vector<QString> Suryo;  // the quantity text per room 0..320, empty where none
    QString Gokei;               // the column total without tag; empty while no value is non-zero
};

// The first-order totals (集計1): per part, one column per item with every room's quantity.
struct Syukei1Table {
    std::array<QString, kSyukeiRooms + 1> RM_NM;   // room names
    std::array<QString, kSyukeiRooms + 1> FLR_NM;  // floor names
    // Per room and part: whether the room gave a counted item row in the part.
    std::array<std::array<bool, 6>, kSyukeiRooms + 1> HeyaUmu{};
    std::array<std::vector<Syukei1Column>, 6> cols;  // parts 1..5; column j at index j - 1
    int MaxCol = 0;   // the most columns of any part
    int MaxRoom = 0;  // the highest room with a counted row in any part, 0 when none
    // (room, part) of every quantity in a column whose texts a data file could not hold (bytes
    // a damaged file cannot decode, double quotes); such a column shows them as they will be
    // stored.
    std::vector<std::pair<int, int>> unstorable;

    int colCount(int part) const { return int(cols[part].size()); }
    const Syukei1Column& col(int part, int j) const { return cols[part][j - 1]; }
};

// Builds the first-order tables. A row counts when it is an item row with an item name, a unit
// and a quantity. Rows of one room that agree in work item, item name, description, attribute
// and unit are summed (in double); the sum keeps two decimals only when every row had two,
// else four. Columns follow the first master line of their item; items the master does not
// know follow in the order they first occur (room by room, row by row). A column known to the
// master takes its code, unit prices and basis from the master line, any other from its first
// row. Master lines without a work-item name, item name or unit are passed over. A column's
// texts are those a data file holds (core::storableText), so that the second-order table built
// from them can always be saved; `unstorable` names where other texts came from.
Syukei1Table Syukei1_Make(const SyukeiRooms& rooms, const MergedMasters& masters);

// An item of a room's part whose quantity no column takes: a row with an item name and a
// quantity but no unit (an item chosen before such items were refused, or whose master lost
// its unit). Rows of one room and part that agree in work item, item name, description and
// attribute are one entry with their summed quantity.
struct Syukei1LeftOut {
    int room = 0;  // 1..320
    int part = 0;  // 1..5
    QString KmkMei, SmkMeiSiki, TekiyoAtai, Zokusei;
    QString Suryo;  // the quantity (summed as the totals sum), a tagged value text
};

// The item rows of the rooms that carry a non-zero quantity into no column of the first-order
// tables, room by room, part by part, in row order. A row without an item name is no item
// (a row still waiting for its item) and is not listed; an item the master does not know
// still gets its column and is not listed either.
std::vector<Syukei1LeftOut> Syukei1_LeftOut(const SyukeiRooms& rooms);

// A quantity as the totals read it: a text that reads as a whole as a number is written anew
// with two decimals and its tag when it ends in "__" or two blanks, else with four decimals;
// any other text stays as it is.
QString Syukei1_Suryo_Normalize(const QString& suryo);

// How a room's quantity text shows in its cell: its value with the decimals of its tag (the
// tag itself not shown), or empty when the value is zero.
QString Syukei1_CellText(const QString& suryo);

}  // namespace totals
