// The first-order totals: a small project written as the sheet writes it, read and built into
// golden tables, and the rules of sums, precisions, keys and order as tables of cases.
#include "fixture.h"

#include "totals/syukei1.h"
#include "core/numtext.h"

#include <gtest/gtest.h>

using namespace totals;
using namespace totals_test;

namespace {

// A part's columns as text: one line per column with its heading fields, total and room values.
QString dump(const Syukei1Table& t, int p)
{
    // Each part's columns run from 1 to colCount(p), and each one adds a single line. For example,
    // the first column of part 1 in the golden test reads "1|F01|内装工事|床タイル|t=2||m2|1000|公共|計=9.984
    // 1:7.75__ 2:1.234_ 300:1.00__".
    QString out;
    for (int j = 1; j <= t.colCount(p); ++j) {
        const Syukei1Column& c = t.col(p, j);
        // The single multi-argument arg() fills %2 to %9 with the eight heading strings in order,
        // after %1 takes the column number. Changing the field order here changes every golden
        // string below.
        out += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|")
                   .arg(j).arg(c.Code, c.KmkName, c.SmkName, c.Tekiyo, c.Biko, c.Tani, c.Tanka1, c.Konkyo);
        out += QStringLiteral("計=") + c.Gokei;
        // Only rooms holding a value are written, so room 300 appears while every other empty room
        // up to it stays out of the text.
        for (int r = 1; r <= kSyukeiRooms; ++r)
            if (!c.Suryo[size_t(r)].isEmpty())
                out += QStringLiteral(" %1:%2").arg(r).arg(c.Suryo[size_t(r)]);
        out += QLatin1Char('\n');
    }
    return out;
}

// Each test fills its own TotalsProject through pj, then calls buildProject once the rooms and
// masters are in place.
class Syukei1 : public ::testing::Test {
protected:
    TotalsProject pj;

    Syukei1Table buildProject()
    {
        // The masters are merged before the rooms are read into the table, because Make takes them
        // for the codes, prices and column order of the master items.
        const MergedMasters m = MasterDMY_Build(pj.koji, pj.setFolder);
        return Syukei1_Make(Syukei1_Read(pj.koji), m);
    }
};

}  // namespace

// Room 1's two 床タイル rows, 5.50 in ㎡ and 2.25 in m2, join into 7.75__. Adding room 2's 1.234_ and
// room 300's 1.00__ gives the total 9.984, with three decimals because room 2 has three. The
// formula rows, the unnamed row with no unit and the part-3 クロス stay out of part 1.
TEST_F(Syukei1, GoldenTablesOfASmallProject)
{
    pj.workItem(1, "内装工事");
    pj.master(1, 1, {{"F01", "床タイル", "t=2", "m2"},
                     {"F02", "長尺シート", "t=2.5", "m2"},
                     {"F03", "点検口", "450角", "箇所"}});
    pj.workItem(2, "塗装工事");
    pj.master(2, 1, {{"P01", "防塵塗装", "", "m2"}});

    pj.room(1, "事務室", "1F",
            {{1, item("内装工事", "長尺シート", "t=2.5", "m2", "10.00__")},
             {1, item("内装工事", "床タイル", "t=2", "㎡", "5.50__")},
             {1, formula("2.5*2.2", "5.50__")},
             {1, item("内装工事", "床タイル", "t=2", "m2", "2.25__")},
             {1, item("内装工事", "点検口", "450角", "ヶ所", "2.00__")},
             {3, item("内装工事", "クロス", "", "m2", "30.125_")}});
    pj.room(2, "会議室", "1F",
            {{1, item("内装工事", "床タイル", "t=2", "m2", "1.234_")},
             {1, item("塗装工事", "防塵塗装", "", "m2", "3.00__")}});
    pj.room(3, "空室", "1F", {{1, formula("1*1", "1.00__")}});
    pj.room(4, "倉庫", "2F",
            {{1, item("塗装工事", "床タイル", "t=2", "m2", "4.00__")},
             {1, item("内装工事", "防水", "", "m2", "7")},
             {1, item("内装工事", "名前なし", "", "", "1.00__")}});
    pj.highRoom(300, "屋上", 1, {item("内装工事", "床タイル", "t=2", "m2", "1.00__")});

    const Syukei1Table t = buildProject();
    // The order expected here puts master items first in master order (F01 to F03, then P01 from
    // work item 2). Items outside the master follow, with no code and 図面 as their source. 床タイル
    // under 塗装工事 is its own column, and the untagged "7" takes four decimals.
    EXPECT_EQ(dump(t, 1),
              S("1|F01|内装工事|床タイル|t=2||m2|1000|公共|計=9.984 1:7.75__ 2:1.234_ 300:1.00__\n"
                "2|F02|内装工事|長尺シート|t=2.5||m2|1000|公共|計=10.00 1:10.00__\n"
                "3|F03|内装工事|点検口|450角||ｶ所|1000|公共|計=2.00 1:2.00__\n"
                "4|P01|塗装工事|防塵塗装|||m2|1000|公共|計=3.00 2:3.00__\n"
                "5||塗装工事|床タイル|t=2||m2|1000|図面|計=4.00 4:4.00__\n"
                "6||内装工事|防水|||m2|1000|図面|計=7.0000 4:7.0000\n"));
    EXPECT_EQ(dump(t, 3), S("1||内装工事|クロス|||m2|1000|図面|計=30.125 1:30.125_\n"));
    for (int p : {2, 4, 5}) EXPECT_EQ(t.colCount(p), 0) << p;
    // MaxCol is the largest column count of any part, which here is part 1's six. MaxRoom is the
    // highest room holding a value, which is the high room 300.
    EXPECT_EQ(t.MaxCol, 6);
    EXPECT_EQ(t.MaxRoom, 300);
    // Room names and floors are kept even for a room whose only row is a formula.
    EXPECT_EQ(t.RM_NM[3], S("空室"));
    EXPECT_EQ(t.FLR_NM[4], S("2F"));
    EXPECT_EQ(t.RM_NM[300], S("屋上"));
    // HeyaUmu[room][part] is set only where the room has a counted value in that part. Room 3 has
    // only a formula, and room 1 has nothing in part 2.
    EXPECT_TRUE(t.HeyaUmu[1][1] && t.HeyaUmu[1][3] && t.HeyaUmu[2][1] && t.HeyaUmu[4][1]);
    EXPECT_FALSE(t.HeyaUmu[3][1] || t.HeyaUmu[2][3] || t.HeyaUmu[1][2]);
}

// No work item or master is set up and the only row is a formula. No column is built, yet the room
// plate is still read.
TEST_F(Syukei1, AProjectWithoutRoomsHasNoColumns)
{
    pj.room(1, "事務室", "1F", {{1, formula("1*2", "2.00__")}});
    const Syukei1Table t = buildProject();
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(t.colCount(p), 0);
    EXPECT_EQ(t.MaxRoom, 0);
    EXPECT_EQ(t.MaxCol, 0);
    EXPECT_EQ(t.RM_NM[1], S("事務室"));
}

// The part file is written in CP932 as the sheet writes it. Its third line stops after four
// fields, and the two whole lines before it still give two columns in room 1.
TEST_F(Syukei1, AShortPartFileGivesTheRowsBeforeItsEnd)
{
    const QString rel = pj.dataRel + QStringLiteral("/Room001/");
    pj.drives.writeRecord(rel + QStringLiteral("RoomPlate.t6d"), {S("室"), S("1F"), QStringLiteral("1")});
    // Two whole lines, then a line cut short: the rows before it count.
    QString text = core::partLineText(item("内装", "床タイル", "", "m2", "1.00__")) +
                   core::partLineText(item("内装", "長尺", "", "m2", "2.00__")) +
                   QStringLiteral("1,\"***\",\"001\",\"内装\"");
    pj.drives.writeBytes(rel + S("床.T6d"), plat::cp932::encode(text));
    const Syukei1Table t = buildProject();
    ASSERT_EQ(t.colCount(1), 2);
    EXPECT_EQ(t.col(1, 2).Suryo[1], S("2.00__"));
}

// The rows of one room and one part in memory.
SyukeiRooms roomsOf(const std::vector<std::pair<int, Syukei1Row>>& rows)
{
    // The vector is sized one past kSyukeiRooms so rooms are indexed by their number, with index 0
    // unused. Every row goes into part 1.
    SyukeiRooms rooms(kSyukeiRooms + 1);
    for (const auto& [room, r] : rows) rooms[size_t(room)].items[1].push_back(r);
    return rooms;
}

// The unit defaults to m2 so that a row counts unless a test clears its unit.
Syukei1Row row(const char* kmk, const char* name, const char* suryo, const char* unit = "m2")
{
    Syukei1Row r;
    r.KmkMei = S(kmk);
    r.SmkMeiSiki = S(name);
    r.Tani = S(unit);
    r.Suryo = S(suryo);
    return r;
}

// Each case is one room with one item, so there is always exactly one column. In the large case
// 123456.78 plus three times 0.01 must come out exactly 123456.81. A zero sum keeps its cell text
// but leaves the total empty.
TEST(Syukei1Sums, ARoomsRowsOfOneItemAreSummedKeepingEveryDecimal)
{
    struct Case { std::vector<const char*> suryo; const char* room; const char* gokei; };
    const Case cases[] = {
        {{"1.50__", "2.25__"}, "3.75__", "3.75"},
        {{"1.250_", "2.000_"}, "3.2500", "3.2500"},  // three decimals sum to the four-decimal form
        {{"1.234_", "2.50__"}, "3.7340", "3.7340"},  // a mixed sum keeps the third decimal
        {{"2.50__", "1.234_"}, "3.7340", "3.7340"},
        {{"7"}, "7.0000", "7.0000"},                 // an untagged quantity takes four decimals
        {{"12.5  "}, "12.50__", "12.50"},            // two blanks are the two-decimal tag
        {{"123456.78__", "0.01__", "0.01__", "0.01__"}, "123456.81__", "123456.81"},
        {{"0.00__"}, "0.00__", ""},                  // zero: no total
        {{"1.00__", "-1.00__"}, "0.00__", ""},
        {{"abc"}, "abc", ""},                        // not a number: kept as it is
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, Syukei1Row>> rows;
        for (const char* s : c.suryo) rows.push_back({1, row("内装", "床タイル", s)});
        const Syukei1Table t = Syukei1_Make(roomsOf(rows), MergedMasters());
        ASSERT_EQ(t.colCount(1), 1);
        EXPECT_EQ(t.col(1, 1).Suryo[1], S(c.room)) << c.suryo.front();
        EXPECT_EQ(t.col(1, 1).Gokei, S(c.gokei)) << c.suryo.front();
    }
}

// Each pair is also tried with the rooms swapped, so the total's decimals do not depend on which
// room comes first.
TEST(Syukei1Sums, AColumnTotalShowsTheMostDecimalsOfItsValues)
{
    struct Case { const char* a; const char* b; const char* gokei; };
    const Case cases[] = {
        {"1.234_", "2.50__", "3.734"},  // room 2 has two decimals, room 1 three: three
        {"2.50__", "1.234_", "3.734"},
        {"1.5000", "2.50__", "4.0000"},
        {"1.25__", "0.000_", "1.25"},   // a zero value does not decide
    };
    for (const Case& c : cases) {
        const Syukei1Table t = Syukei1_Make(
            roomsOf({{1, row("内装", "床タイル", c.a)}, {2, row("内装", "床タイル", c.b)}}), MergedMasters());
        EXPECT_EQ(t.col(1, 1).Gokei, S(c.gokei)) << c.a << " " << c.b;
    }
}

TEST(Syukei1Keys, TheWorkItemIsPartOfTheKey)
{
    // The same item under two work items in one room: two columns, each with its quantity.
    const Syukei1Table t = Syukei1_Make(
        roomsOf({{1, row("内装", "床タイル", "1.00__")}, {1, row("改修", "床タイル", "2.00__")}}),
        MergedMasters());
    ASSERT_EQ(t.colCount(1), 2);
    EXPECT_EQ(t.col(1, 1).KmkName, S("内装"));
    EXPECT_EQ(t.col(1, 1).Suryo[1], S("1.00__"));
    EXPECT_EQ(t.col(1, 2).KmkName, S("改修"));
    EXPECT_EQ(t.col(1, 2).Suryo[1], S("2.00__"));
}

// unstorable lists (room, part) pairs in ascending room order. Room 9 is given before room 3, yet
// the expected list is {3,1} then {9,1}. Room 7's plain item never appears in it.
TEST(Syukei1Texts, TextsAFileCannotHoldShowAsTheyWillBeStoredAndNameTheirRooms)
{
    using Where = std::vector<std::pair<int, int>>;
    struct Case { QString name; QString shown; Where where; };
    const Case cases[] = {
        {S("床") + QChar(0xFFFD) + S("タイル"), S("床？タイル"), {{3, 1}, {9, 1}}},  // an undecodable byte
        {S("ba\""), S("ba＂"), {{3, 1}, {9, 1}}},                                     // a bare item's quote
        {S("床〜巾木"), S("床～巾木"), {{3, 1}, {9, 1}}},  // a character CP932 gives back as its twin
        {S("床タイル"), S("床タイル"), {}},
    };
    for (const Case& c : cases) {
        Syukei1Row r = row("内装", "", "1.00__");
        r.SmkMeiSiki = c.name;
        const Syukei1Table t = Syukei1_Make(
            roomsOf({{9, r}, {3, r}, {7, row("内装", "長尺", "2.00__")}}), MergedMasters());
        ASSERT_EQ(t.colCount(1), 2);
        EXPECT_EQ(t.col(1, 1).SmkName, c.shown);
        EXPECT_EQ(t.unstorable, c.where) << c.shown.toStdString();
    }
}

// A row needs a name, a unit and a quantity to count. Without them the room gets no column, no
// HeyaUmu flag and does not raise MaxRoom.
TEST(Syukei1Keys, RowsThatDoNotCountLeaveTheRoomWithoutData)
{
    Syukei1Row noName = row("内装", "", "1.00__"), noUnit = row("内装", "床", "1.00__", ""),
               noQty = row("内装", "床", "");
    const Syukei1Table t =
        Syukei1_Make(roomsOf({{5, noName}, {5, noUnit}, {5, noQty}}), MergedMasters());
    EXPECT_EQ(t.colCount(1), 0);
    EXPECT_FALSE(t.HeyaUmu[5][1]);
    EXPECT_EQ(t.MaxRoom, 0);
}

// 甲 is in the master but used by no room, so it gets no column. 乙 appears twice in the master, and
// the first line, M2, gives its code. 乙 (room 250) still comes before 丙 (room 3) because master
// order wins over room order. After them, 丁 and 戊 follow as rooms 1 and 2 first bring them.
TEST(Syukei1Order, MasterItemsComeInMasterOrderAndOthersAsTheyFirstOccur)
{
    MergedMasters m;
    auto line = [](const char* code, const char* kmk, const char* name) {
        MasterDMYRec r;
        r.CD_Nb = S(code);
        r.BuiNo = 1;
        r.KmkMei = S(kmk);
        r.SM_Nm = S(name);
        r.TN_I = QStringLiteral("m2");
        r.TN_ka1 = QStringLiteral("900");
        return r;
    };
    MasterDMYRec noKmk = line("X", "", "乙");  // no work-item name: passed over
    m[1] = {noKmk, line("M1", "内装", "甲"), line("M2", "内装", "乙"), line("M3", "内装", "丙"),
            line("M2b", "内装", "乙")};
    const Syukei1Table t = Syukei1_Make(roomsOf({{1, row("外部", "丁", "1.00__")},
                                                 {2, row("内装", "戊", "1.00__")},
                                                 {3, row("内装", "丙", "1.00__")},
                                                 {250, row("内装", "乙", "1.00__")},
                                                 {4, row("外部", "丁", "2.00__")}}),
                                        m);
    ASSERT_EQ(t.colCount(1), 4);
    const char* expected[][2] = {{"乙", "M2"}, {"丙", "M3"}, {"丁", ""}, {"戊", ""}};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_EQ(t.col(1, j).SmkName, S(expected[j - 1][0])) << j;
        EXPECT_EQ(t.col(1, j).Code, S(expected[j - 1][1])) << j;
    }
    EXPECT_EQ(t.col(1, 1).Tanka1, QStringLiteral("900"));  // the master's price
    // Room 4's 丁 lands in the same column as room 1's, since the key matches.
    EXPECT_EQ(t.col(1, 3).Suryo[4], S("2.00__"));
    EXPECT_EQ(t.MaxRoom, 250);
}

// The tag decides the shown decimals: "__" gives two and "_" gives three. An untagged value shows
// four, and a zero or empty value shows nothing.
TEST(Syukei1Cells, ACellShowsItsValueWithTheDecimalsOfItsTag)
{
    const char* cases[][2] = {{"1.234_", "1.234"}, {"2.50__", "2.50"}, {"12.5", "12.5000"},
                              {"3.2500", "3.2500"}, {"0.00__", ""}, {"", ""}, {"-1.5__", "-1.50"}};
    for (auto& c : cases) EXPECT_EQ(Syukei1_CellText(S(c[0])), S(c[1])) << c[0];
}

// A row is listed when it has a name, a non-zero quantity and an empty unit. A unit of two blanks
// counts as a unit.
TEST(Syukei1LeftOut, AnItemWithAQuantityAndNoUnitIsListedAndEveryOtherRowIsNot)
{
    struct Case { Syukei1Row r; bool listed; const char* why; };
    Syukei1Row described = row("内装", "床清掃", "38.88__", "");
    described.TekiyoAtai = S("機械洗浄");
    const Case cases[] = {
        {row("内装", "床清掃", "38.88__", ""), true, "a name, a quantity, no unit"},
        {described, true, "with a description"},
        {row("内装", "床清掃", "7", ""), true, "an untagged quantity"},
        {row("", "床清掃", "1.00__", ""), true, "no work item"},
        {row("内装", "", "38.88__", ""), false, "no name: a row still waiting for its item"},
        {row("内装", "床清掃", "", ""), false, "no quantity"},
        {row("内装", "床清掃", "0.00__", ""), false, "a zero quantity: nothing is missing"},
        {row("内装", "床清掃", "38.88__"), false, "a unit: it has its column"},
        {row("内装", "床清掃", "38.88__", "  "), false, "blanks are a unit the column keeps"},
        {row("内装", "マスターにない細目", "1.00__"), false, "not in the master: a column at the end"},
    };
    for (const Case& c : cases) {
        const SyukeiRooms rooms = roomsOf({{4, c.r}});
        const std::vector<Syukei1LeftOut> out = Syukei1_LeftOut(rooms);
        ASSERT_EQ(out.size(), c.listed ? 1u : 0u) << c.why;
        // Whatever is listed is in no column, and what is in no column is listed.
        const Syukei1Table t = Syukei1_Make(rooms, MergedMasters());
        // This checks both directions at once. A row is listed exactly when Make gives it no
        // column even though it has a name and a non-zero quantity.
        EXPECT_EQ(t.colCount(1) == 0 && core::TaggedValue::read(c.r.Suryo).value != 0 &&
                      !c.r.SmkMeiSiki.isEmpty(),
                  c.listed)
            << c.why;
        if (!c.listed) continue;
        EXPECT_EQ(out[0].room, 4) << c.why;
        EXPECT_EQ(out[0].part, 1) << c.why;
        EXPECT_EQ(out[0].KmkMei, c.r.KmkMei) << c.why;
        EXPECT_EQ(out[0].SmkMeiSiki, c.r.SmkMeiSiki) << c.why;
        EXPECT_EQ(out[0].TekiyoAtai, c.r.TekiyoAtai) << c.why;
        // The listed quantity is compared with the normalized text rather than with the row's raw
        // text.
        EXPECT_EQ(out[0].Suryo, Syukei1_Suryo_Normalize(c.r.Suryo)) << c.why;
    }
}

// Rows are grouped by room, part, name and description, and their quantities are summed. Room 9
// part 1 gives 1.50+2.25 = 3.75__, while the described row stays separate at 2.00__. Room 2 sums
// to 4.00-4.00 = 0 and is left out. Room 300 gives 1.234+1.00 = 2.2340. Entries come in room
// order, then part order.
TEST(Syukei1LeftOut, OneEntryPerRoomPartAndItemWithItsSummedQuantityInRoomOrder)
{
    SyukeiRooms rooms(kSyukeiRooms + 1);
    Syukei1Row other = row("内装", "床清掃", "2.00__", "");
    other.TekiyoAtai = S("機械洗浄");
    rooms[9].items[1] = {row("内装", "床清掃", "1.50__", ""), row("内装", "長尺", "5.00__"),
                         row("内装", "床清掃", "2.25__", ""), other};
    rooms[9].items[5] = {row("内装", "天井清掃", "3.000_", "")};
    rooms[2].items[3] = {row("内装", "壁清掃", "4.00__", ""), row("内装", "壁清掃", "-4.00__", "")};
    rooms[300].items[1] = {row("内装", "床清掃", "1.234_", ""), row("内装", "床清掃", "1.00__", "")};
    const std::vector<Syukei1LeftOut> out = Syukei1_LeftOut(rooms);
    struct Want { int room, part; const char* name; const char* tekiyo; const char* suryo; };
    const Want want[] = {
        // Room 2's rows cancel out: nothing of it is missing.
        {9, 1, "床清掃", "", "3.75__"},
        {9, 1, "床清掃", "機械洗浄", "2.00__"},
        {9, 5, "天井清掃", "", "3.000_"},  // a single row keeps its text
        {300, 1, "床清掃", "", "2.2340"},
    };
    ASSERT_EQ(out.size(), std::size(want));
    for (size_t k = 0; k < out.size(); ++k) {
        EXPECT_EQ(out[k].room, want[k].room) << k;
        EXPECT_EQ(out[k].part, want[k].part) << k;
        EXPECT_EQ(out[k].SmkMeiSiki, S(want[k].name)) << k;
        EXPECT_EQ(out[k].TekiyoAtai, S(want[k].tekiyo)) << k;
        EXPECT_EQ(out[k].Suryo, S(want[k].suryo)) << k;
    }
}

TEST(Syukei1LeftOut, TheTablesAreTheSameWithOrWithoutTheLeftOutRows)
{
    MergedMasters m;
    MasterDMYRec line;
    line.CD_Nb = S("F01");
    line.BuiNo = 1;
    line.KmkMei = S("内装");
    line.SM_Nm = S("長尺");
    line.TN_I = S("m2");
    m[1] = {line};
    const std::vector<std::pair<int, Syukei1Row>> base = {
        {1, row("内装", "長尺", "10.00__")}, {3, row("内装", "長尺", "2.50__")}, {3, row("内装", "巾木", "8.00__", "m")}};
    std::vector<std::pair<int, Syukei1Row>> with = base;
    // This row is inserted between room 1's rows, and room 5 gets only a left-out row. The column
    // order, room flags and MaxRoom must therefore all stay as they were without them.
    with.insert(with.begin() + 1, {1, row("内装", "床清掃", "38.88__", "")});
    with.push_back({5, row("内装", "床清掃", "1.00__", "")});
    const Syukei1Table a = Syukei1_Make(roomsOf(base), m);
    const Syukei1Table b = Syukei1_Make(roomsOf(with), m);
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(dump(a, p), dump(b, p)) << p;
    EXPECT_EQ(a.HeyaUmu, b.HeyaUmu);
    EXPECT_EQ(a.MaxRoom, b.MaxRoom);
    EXPECT_EQ(a.MaxCol, b.MaxCol);
    // Only the two rows with no unit are listed. The 巾木 row has unit m, so it has its own column.
    EXPECT_EQ(Syukei1_LeftOut(roomsOf(with)).size(), 2u);
}
