// The totals screen's logic: activation, tab names, the unit list, merging and undoing item
// columns, and closing.
#include "fixture.h"

#include "core/posname.h"
#include "support/msg_script.h"
#include "totals/syukei1model.h"
#include "totals/syukei2.h"
#include "totals/syukei2panel.h"
#include "totals/syukeiscreen.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace totals;
using namespace totals_test;

namespace {

Syukei1Row row(const char* name, const char* unit, const char* suryo)
{
    Syukei1Row r;
    r.KmkMei = S("内装");
    r.SmkMeiSiki = S(name);
    r.Tani = S(unit);
    r.Suryo = S(suryo);
    return r;
}

class SyukeiScreen : public ::testing::Test {
protected:
    TotalsProject pj;
    SyukeiScreenLogic logic;
    SyukeiContext context() const { return {pj.koji, S("集計工事"), pj.setFolder, pj.progDrv}; }

    // Part 壁 with seven columns; 2, 5 and 7 share the unit m2, 1 and 3 share m, 4 and 6 are
    // alone in their units.
    void wallTable()
    {
        SyukeiRooms rooms(kSyukeiRooms + 1);
        auto& wall = rooms[1].items[3];
        wall = {row("幅木", "m", "3.00__"),      row("クロスA", "m2", "10.50__"),
                row("見切", "m", "2.00__"),      row("点検口", "ｶ所", "1.00__"),
                row("クロスB", "m2", "4.125_"),  row("吸音板", "枚", "6.00__"),
                row("クロスC", "m2", "1.25__")};
        rooms[2].items[3] = {row("クロスA", "m2", "0.50__")};
        logic.setTables(context(), Syukei1_Make(rooms, MergedMasters()));
        logic.SYUKEYTab_Click(2);
    }
    // A click on the total of item column j.
    void clickTotal(int j) { logic.SYUKEYGrid_Click(kGokeiRow, j + 2); }
    QString togo(int j) const { return logic.TogoAtai(3, j); }
};

}  // namespace

TEST_F(SyukeiScreen, MergeThenUndo)
{
    wallTable();
    EXPECT_EQ(logic.table().col(3, 2).Gokei, S("11.00"));
    EXPECT_EQ(logic.table().col(3, 5).Gokei, S("4.125"));
    clickTotal(5);
    clickTotal(2);
    clickTotal(7);
    EXPECT_TRUE(logic.togoEndShown());
    EXPECT_EQ(logic.togoCell(3, 5), S("◎"));
    EXPECT_EQ(logic.togoCell(3, 2), S("◯"));
    EXPECT_EQ(logic.togoCell(3, 7), S("◯"));
    int r = 0, c = 0;
    ASSERT_TRUE(logic.takeFocus(r, c));
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(2, 7));  // row 2 of the target

    logic.ComTogoEnd_Click();
    EXPECT_FALSE(logic.togoEndShown());
    // 11.00 + 4.125 + 1.25, with the target's three decimals.
    EXPECT_EQ(togo(5), S("16.375_"));
    EXPECT_EQ(togo(2), S("→005"));
    EXPECT_EQ(togo(7), S("005←"));
    EXPECT_EQ(logic.togoCell(3, 2), S("→005"));
    for (int j : {1, 3, 4, 6}) EXPECT_TRUE(togo(j).isEmpty()) << j;

    // A click on the target's merged value undoes the merge.
    logic.SYUKEYGrid_Click(kTogoRow, 5 + 2);
    for (int j = 1; j <= 7; ++j) EXPECT_TRUE(togo(j).isEmpty()) << j;
    ASSERT_TRUE(logic.takeFocus(r, c));
    EXPECT_EQ(std::make_pair(r, c), std::make_pair(kTogoRow, 7));
    EXPECT_FALSE(logic.togoEndShown());
}

TEST_F(SyukeiScreen, RefusalsSayWhy)
{
    wallTable();
    MsgScript msgs;
    // A unit that no other column has.
    msgs.expect(plat::vbOK, S("他に数値統合すべき細目はありません。"));
    clickTotal(4);
    EXPECT_FALSE(logic.togoEndShown());
    // A column of another unit than the target's, though its own unit occurs twice.
    clickTotal(2);
    msgs.expect(plat::vbOK, S("単位が違う"));
    clickTotal(1);
    EXPECT_EQ(logic.selection(), (std::vector<int>{2}));
    // A column already selected: nothing.
    clickTotal(2);
    EXPECT_EQ(logic.selection(), (std::vector<int>{2}));
    clickTotal(5);
    logic.ComTogoEnd_Click();
    // A merged column cannot be selected again; its target's sum stays.
    msgs.expect(plat::vbOK, S("既に 002 に統合されています"));
    clickTotal(5);
    EXPECT_EQ(togo(5), S("002←"));
    EXPECT_EQ(togo(2), S("15.13__"));
    EXPECT_FALSE(logic.togoEndShown());
    EXPECT_EQ(msgs.shown.front().title, S("数値統合不可"));
    EXPECT_EQ(msgs.shown.front().style, int(plat::vbExclamation));
}

TEST_F(SyukeiScreen, ClicksBelowTheFirstRoomAndOutsideTheItemsSelectNothing)
{
    wallTable();
    logic.SYUKEYGrid_Click(kHeadRows + 1, 5 + 2);  // the row of room 2
    logic.SYUKEYGrid_Click(kGokeiRow, 2);           // the room-name column
    logic.SYUKEYGrid_Click(kGokeiRow, 7 + 3);       // the empty last column
    EXPECT_FALSE(logic.togoEndShown());
    logic.SYUKEYGrid_Click(kHeadRows, 5 + 2);  // the row of room 1 counts
    EXPECT_EQ(logic.selection(), (std::vector<int>{5}));
}

TEST_F(SyukeiScreen, AMergeOfTheTargetAloneKeepsItsDecimals)
{
    wallTable();
    clickTotal(5);
    logic.ComTogoEnd_Click();
    EXPECT_EQ(togo(5), S("4.125_"));
}

TEST_F(SyukeiScreen, AMergeThatSumsToZeroCanBeUndone)
{
    SyukeiRooms rooms(kSyukeiRooms + 1);
    rooms[1].items[1] = {row("甲", "m2", "0.00__"), row("乙", "m2", "0.00__")};
    logic.setTables(context(), Syukei1_Make(rooms, MergedMasters()));
    clickTotal(1);
    clickTotal(2);
    logic.ComTogoEnd_Click();
    EXPECT_EQ(logic.TogoAtai(1, 1), S("0.0000"));
    EXPECT_EQ(logic.TogoAtai(1, 2), S("001←"));
    clickTotal(1);
    EXPECT_TRUE(logic.TogoAtai(1, 1).isEmpty());
    EXPECT_TRUE(logic.TogoAtai(1, 2).isEmpty());
    EXPECT_FALSE(logic.togoEndShown());
}

TEST_F(SyukeiScreen, AnUndoWhileASelectionIsPendingFinishesIt)
{
    wallTable();
    clickTotal(2);
    clickTotal(7);
    logic.ComTogoEnd_Click();
    clickTotal(1);
    clickTotal(3);
    clickTotal(2);  // undo 2 ← 7 while 1 and 3 wait
    EXPECT_TRUE(togo(2).isEmpty());
    EXPECT_TRUE(togo(7).isEmpty());
    EXPECT_EQ(togo(1), S("5.00__"));
    EXPECT_EQ(togo(3), S("001←"));
    EXPECT_FALSE(logic.togoEndShown());
}

TEST_F(SyukeiScreen, ATabChangeGivesUpAPendingSelection)
{
    wallTable();
    clickTotal(2);
    logic.SYUKEYTab_Click(0);
    EXPECT_FALSE(logic.togoEndShown());
    logic.SYUKEYTab_Click(2);
    EXPECT_EQ(logic.togoCell(3, 2), QString());
}

TEST_F(SyukeiScreen, ActivationWritesTheMergedFilesBuildsTheTablesAndClosingDeletesThem)
{
    pj.workItem(1, "内装工事");
    pj.master(1, 1, {{"F01", "床タイル", "", "m2"}});
    pj.room(2, "事務室", "1F", {{1, item("内装工事", "床タイル", "", "m2", "8.00__")}});
    FakeProgress progress;
    logic.Activate(context());
    EXPECT_EQ(progress.lo, 0);
    EXPECT_EQ(progress.hi, 25);
    EXPECT_EQ(progress.values.front(), 0);
    EXPECT_EQ(progress.values.back(), 25);
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(logic.caption(), S("仕上積算「楓丸くん」集計表 工事名［集計工事]"));
    ASSERT_EQ(logic.table().colCount(1), 1);
    EXPECT_EQ(logic.table().col(1, 1).Code, S("F01"));
    EXPECT_EQ(logic.table().MaxRoom, 2);
    for (int p = 1; p <= 5; ++p)
        EXPECT_TRUE(pj.programFileExists(QStringLiteral("MasterDMY0%1.t6d").arg(p)));
    logic.ComSyukeyEnd_Click();
    for (int p = 1; p <= 5; ++p)
        EXPECT_FALSE(pj.programFileExists(QStringLiteral("MasterDMY0%1.t6d").arg(p)));
}

TEST_F(SyukeiScreen, WithoutAnOpenProjectNoMergedFileIsLeft)
{
    for (int p = 1; p <= 5; ++p)
        pj.drives.writeBytes(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY0%1.t6d").arg(p), "\"old\",1\r\n");
    logic.Activate({QString(), QString(), pj.setFolder, pj.progDrv});
    for (int p = 1; p <= 5; ++p)
        EXPECT_FALSE(pj.programFileExists(QStringLiteral("MasterDMY0%1.t6d").arg(p)));
    EXPECT_EQ(logic.table().MaxCol, 0);
}

TEST_F(SyukeiScreen, AFailedWriteOfTheMergedFilesIsToldAndTheTablesAreBuilt)
{
    pj.room(1, "事務室", "1F", {{1, item("内装工事", "床タイル", "", "m2", "8.00__")}});
    QDir(pj.drives.real(QStringLiteral("C/VODudoraRuvuvaz"))).removeRecursively();
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("書き込めませんでした"));
    logic.Activate(context());
    EXPECT_EQ(logic.table().colCount(1), 1);
}

TEST_F(SyukeiScreen, RoomTextsAFileCannotHoldAreToldAndTheSecondOrderTableSaves)
{
    pj.room(1, "事務室", "1F", {{1, item("内装工事", "床タイル", "", "m2", "8.00__")}});
    pj.room(2, "倉庫", "1F", {{3, item("内装工事", "ボードQQ", "", "m2", "4.00__")}});
    // A byte CP932 cannot decode in room 2's wall file.
    const QString rel = pj.dataRel + S("/Room002/壁.T6d");
    pj.drives.writeBytes(rel, pj.drives.readBytes(rel).replace("QQ", "\xff"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("部屋002 壁"));
        logic.Activate(context());
    }
    ASSERT_EQ(logic.table().colCount(3), 1);
    EXPECT_EQ(logic.table().col(3, 1).SmkName, S("ボード？"));
    // The second-order table built from it saves, and reads back the same.
    const Syukei2Source source{logic.table(), {}, logic.PosNameList()};
    Syukei2Table built = Syukei2_Make(source, {});
    ASSERT_EQ(Syukei2data_Out(pj.koji, built), core::FileStatus::Ok);
    Syukei2Table again;
    ASSERT_EQ(Syukei2data_INP(pj.koji, again), Syukei2Read::Read);
    EXPECT_EQ(again, built);
}

TEST_F(SyukeiScreen, TabNamesASaveCouldNotGiveBackAreTheFixedNamesAndWiderOnesStayAsStored)
{
    struct Case {
        QByteArray file;
        core::PosNames names;
    };
    const Case cases[] = {
        // A byte CP932 cannot decode, then an item the reader cannot read: fixed names.
        {QByteArray("\"\xff\"\r\nba\"\r\n"), {S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井")}},
        // Wider than a rename gives (10 and 8 bytes): shown and saved as the file holds them.
        {plat::cp932::encode(S("\"床仕上げ材\",ba\"\r\n")), {S("床仕上げ材"), S("巾木"), S("壁"), S("壁見切"), S("天井")}},
        {plat::cp932::encode(S("\"床\"\r\n\"巾木\"\r\n\"壁\"\r\n\"壁見切\"\r\n\"天井仕上\"\r\n")),
         {S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井仕上")}},
    };
    for (const Case& c : cases) {
        pj.drives.writeBytes(pj.dataRel + QStringLiteral("/PosName.T6d"), c.file);
        const core::PosNames names = core::PosName_Load(pj.koji);
        EXPECT_EQ(names, c.names) << c.file.toStdString();
        ASSERT_EQ(core::PosName_Save(pj.koji, names), core::FileStatus::Ok);
        EXPECT_EQ(core::PosName_Load(pj.koji), names);
    }
}

TEST_F(SyukeiScreen, TabNamesComeFromThePartNameFileOrAreTheFixedNames)
{
    EXPECT_EQ(core::PosName_Load(pj.koji),
              (std::array<QString, 5>{S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井")}));
    pj.drives.writeBytes(pj.dataRel + QStringLiteral("/PosName.T6d"),
                         plat::cp932::encode(S("\"床仕上\"\r\n\"\"\r\n\"壁仕上\"\r\n")));
    EXPECT_EQ(core::PosName_Load(pj.koji),
              (std::array<QString, 5>{S("床仕上"), S("巾木"), S("壁仕上"), S("壁見切"), S("天井")}));
}

TEST_F(SyukeiScreen, TheUnitListShowsItsFirst129EntriesInReverse)
{
    const QString rel = QStringLiteral("C/VODudoraRuvuvaz/TNI_ComboName");
    pj.drives.writeBytes(rel, plat::cp932::encode(S("3\r\n\"m2\"\r\n\"\"\r\n\"ｶ所\"\r\n")));
    EXPECT_EQ(SyukeiComboList_Load(pj.progDrv, QStringLiteral("TNI_ComboName")),
              (QStringList{S("ｶ所"), S("m2")}));
    QString text = QStringLiteral("200\r\n");
    for (int i = 1; i <= 200; ++i) text += QStringLiteral("\"u%1\"\r\n").arg(i);
    pj.drives.writeBytes(rel, plat::cp932::encode(text));
    const QStringList list = SyukeiComboList_Load(pj.progDrv, QStringLiteral("TNI_ComboName"));
    ASSERT_EQ(list.size(), 129);
    EXPECT_EQ(list.front(), QStringLiteral("u129"));
    EXPECT_TRUE(SyukeiComboList_Load(pj.progDrv, QStringLiteral("none")).isEmpty());
    // A unit chosen here goes into the second-order table: only what a save gives back is offered.
    pj.drives.writeBytes(rel, QByteArray("3\r\n\"m2\",ba\",\"\xff\"\r\n"));
    EXPECT_EQ(SyukeiComboList_Load(pj.progDrv, QStringLiteral("TNI_ComboName")), QStringList{S("m2")});
}

TEST_F(SyukeiScreen, MoreColumnsThanAGridHoldsGiveAMessageAndStayInTheTables)
{
    SyukeiRooms rooms(kSyukeiRooms + 1);
    for (int j = 1; j <= kSyukeiScreenCols + 2; ++j)
        rooms[1].items[5].push_back(row(qPrintable(QStringLiteral("品%1").arg(j)), "m2", "1.00__"));
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("天井の集計表には細目が 1001 列あり"));
    logic.setTables(context(), Syukei1_Make(rooms, MergedMasters()));
    EXPECT_EQ(logic.table().colCount(5), kSyukeiScreenCols + 2);
    EXPECT_EQ(logic.shownCols(5), kSyukeiScreenCols);
    EXPECT_EQ(logic.table().col(5, kSyukeiScreenCols + 2).Suryo[1], S("1.00__"));
}

TEST_F(SyukeiScreen, AQuantityNoColumnTakesIsToldOnceNamingRoomAndItemAndTheTablesStay)
{
    pj.workItem(1, "内装工事");
    pj.master(1, 1, {{"F01", "床タイル", "", "m2"}, {"F09", "床清掃", "", ""}});
    pj.room(2, "事務室", "1F", {{1, item("内装工事", "床タイル", "", "m2", "8.00__")}});
    pj.room(4, "倉庫", "2F",
            {{1, item("内装工事", "床清掃", "", "", "38.88__")},
             {1, formula("7.2*5.4", "38.88__")},
             {5, item("内装工事", "床タイル", "", "m2", "2.00__")}});
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("部屋004［倉庫］ 床：床清掃　38.88"));
        logic.Activate(context());
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].title, S("集計表"));
        EXPECT_EQ(msgs.shown[0].text,
                  S("次の細目には単位がないため、その数量は集計表に入りません。\n"
                    "　部屋004［倉庫］ 床：床清掃　38.88\n"
                    "マスターの細目に単位を入力し、計算書でその細目を選び直して下さい。"));
    }
    // The tables are those of the rooms without that row.
    ASSERT_EQ(logic.table().colCount(1), 1);
    EXPECT_EQ(logic.table().col(1, 1).SmkName, S("床タイル"));
    EXPECT_EQ(logic.table().col(1, 1).Gokei, S("8.00"));
    EXPECT_FALSE(logic.table().HeyaUmu[4][1]);
    EXPECT_TRUE(logic.table().HeyaUmu[4][5]);
}

TEST_F(SyukeiScreen, TheLeftOutMessageNamesTwentyItemsAndCountsTheRest)
{
    std::vector<Syukei1LeftOut> list;
    for (int i = 1; i <= 23; ++i)
        list.push_back({i, 1 + i % 5, S("内装"), S("清掃"), i == 1 ? S("機械") : QString(), QString(), S("1.5000")});
    Syukei1Table table;
    table.RM_NM[1] = S("事務室");
    const std::array<QString, 5> parts = {S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井")};
    const QStringList lines = Syukei1_LeftOutMessage(list, table, parts).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 1 + kLeftOutLines + 2);
    EXPECT_EQ(lines[1], S("　部屋001［事務室］ 巾木：清掃（機械）　1.5000"));
    EXPECT_EQ(lines[2], S("　部屋002 壁：清掃　1.5000"));  // a room without a name
    EXPECT_EQ(lines[kLeftOutLines], S("　部屋020 床：清掃　1.5000"));
    EXPECT_EQ(lines[kLeftOutLines + 1], S("　ほか 3 件"));
    EXPECT_TRUE(Syukei1_LeftOutMessage({}, table, parts).isEmpty());
}

TEST_F(SyukeiScreen, GridCellsOfAPart)
{
    wallTable();
    clickTotal(5);
    Syukei1GridModel wall(logic, 3), floor(logic, 1);
    EXPECT_EQ(wall.rowCount(), 2 + kHeadRows + 1);
    EXPECT_EQ(wall.columnCount(), 7 + 4);
    EXPECT_EQ(floor.columnCount(), 7 + 4);
    const char* heads[] = {"仕上げ№→", "CODE→", "実 行 科 目", "細    目", "摘    要",
                           "備　　考", "単    位",  "統合値"};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(wall.text(r, c), S(heads[r])) << r << c;
    EXPECT_EQ(wall.text(8, 2), S("室名　／　合計→"));
    EXPECT_EQ(wall.text(9, 0), S("001"));
    EXPECT_EQ(wall.text(0, 4), S("002"));
    EXPECT_EQ(wall.text(3, 4), S("クロスA"));
    EXPECT_EQ(wall.text(6, 4), S("m2"));
    EXPECT_EQ(wall.text(7, 7), S("◎"));
    EXPECT_EQ(wall.text(8, 4), S("11.00"));
    EXPECT_EQ(wall.text(9, 4), S("10.50"));
    EXPECT_EQ(wall.text(10, 4), S("0.50"));
    EXPECT_EQ(wall.text(10, 3), QString());
    EXPECT_EQ(wall.text(0, 10), QString());  // the last, empty column
    // A part with no items still numbers the columns of the widest part.
    EXPECT_EQ(floor.text(0, 9), S("007"));
    EXPECT_EQ(floor.text(3, 9), QString());
    EXPECT_EQ(wall.data(wall.index(0, 5), Syukei1GridModel::BackColorRole).toUInt(),
              Syukei1GridModel::kLightGrey);
    EXPECT_EQ(wall.data(wall.index(3, 5), Syukei1GridModel::BackColorRole).toUInt(), 0u);
    EXPECT_EQ(wall.data(wall.index(9, 4), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignVCenter | Qt::AlignRight));
}

namespace {

// Two rooms with floor and wall items, a master that knows the floor item, part names and a
// unit list: every file the totals read is there.
void fullProject(TotalsProject& pj)
{
    pj.workItem(1, "内装工事");
    pj.master(1, 1, {{"F01", "ビニル床タイル", "3.0", "m2"}});
    pj.room(1, "事務室", "1F",
            {{1, item("内装工事", "ビニル床タイル", "3.0", "m2", "10.00__")},
             {3, item("内装工事", "ビニルクロス", "", "m2", "20.00__")}});
    pj.room(2, "会議室", "1F",
            {{1, item("内装工事", "ビニル床タイル", "3.0", "m2", "12.00__")},
             {3, item("内装工事", "ビニルクロス", "", "m2", "30.00__")}});
    ASSERT_EQ(core::PosName_Save(pj.koji, {S("床仕上"), S("巾木"), S("壁仕上"), S("壁見切"), S("天井")}),
              core::FileStatus::Ok);
    pj.drives.writeBytes(QStringLiteral("C/VODudoraRuvuvaz/TNI_ComboName"),
                         plat::cp932::encode(QStringLiteral("1\r\n\"m3\"\r\n")));
}

}  // namespace

// A file the totals read that is there but cannot be read (a link in its place) is named with
// why on opening and never taken for an empty one. A room part among them is left out alone:
// the room's other parts still count, and so do the other rooms. While a room part, a master
// file or the part names cannot be read, no second-order table is built (it would be saved
// lacking what they hold, and stay so once they read again); the header and the unit list do
// not stop it.
TEST(SyukeiUnreadable, EachFileIsNamedOnOpeningAndTheSecondOrderBuildWaitsForThoseItReads)
{
    struct Case {
        const char* file;     // below the project folder, or "C/..." in the program folder
        const char* section;  // of the opening message
        bool blocksBuild;
    };
    const Case cases[] = {
        {"Room002/床.T6d", "部屋002［会議室］：床仕上", true},
        {"Room002/RoomPlate.t6d", "部屋002：部屋名・階", false},
        {"Room002", "部屋002：部屋名・階、床仕上、巾木、壁仕上、壁見切、天井", true},
        {"T6M001_標準/JKkmk001/KmkName.t6d", "【マスター】", true},
        {"T6M001_標準/JKkmk001/床/SMKmaster.T6d", "【マスター】", true},
        {"T6M001_標準/JKkmk001", "【マスター】", true},
        {"T6M001_標準", "【マスター】", true},
        {"PosName.T6d", "【部位名】", true},
        {"C/VODudoraRuvuvaz/TNI_ComboName", "【単位の一覧】", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TotalsProject pj;
        fullProject(pj);
        const QString file = S(c.file);
        const QString rel = file.startsWith(QStringLiteral("C/")) ? file : pj.dataRel + QLatin1Char('/') + file;
        const QString aside = pj.linkInPlace(rel);
        const std::map<QString, QByteArray> before = pj.drives.treeBytes(pj.dataRel);
        SyukeiScreenLogic logic;
        {
            MsgScript msgs;
            msgs.expect(plat::vbOK, S(c.section));
            logic.Activate({pj.koji, S("集計工事"), pj.setFolder, pj.progDrv});
            ASSERT_EQ(msgs.shown.size(), 1u);
            const QString text = msgs.shown[0].text;
            EXPECT_EQ(msgs.shown[0].title, S("集計表"));
            // The file (or the folder in whose place the link stands) is named, with why.
            QString named = file.startsWith(QStringLiteral("C/")) ? QStringLiteral("C:\\") + file.mid(2) : pj.koji + file;
            named.replace(QLatin1Char('/'), QLatin1Char('\\'));
            EXPECT_TRUE(text.contains(QStringLiteral("「") + named + QStringLiteral("」"))) << text.toStdString();
            EXPECT_TRUE(text.contains(plat::causeText(plat::FsCause::SymLink))) << text.toStdString();
            EXPECT_EQ(text.contains(S("２次集計表を新しく作りません")), c.blocksBuild) << text.toStdString();
        }
        const Syukei1Table& t = logic.table();
        // The floor column: room 2's quantity only when its floor file could be read.
        const bool floorUnread = file.startsWith(QStringLiteral("Room002")) && !file.endsWith(QStringLiteral("RoomPlate.t6d"));
        ASSERT_EQ(t.colCount(1), 1);
        EXPECT_EQ(t.col(1, 1).Suryo[1], S("10.00__"));
        EXPECT_EQ(t.col(1, 1).Suryo[2], floorUnread ? QString() : S("12.00__"));
        EXPECT_EQ(t.col(1, 1).Gokei, floorUnread ? S("10.00") : S("22.00"));
        EXPECT_EQ(t.HeyaUmu[2][1], !floorUnread);
        // The wall: room 2 counts unless its whole folder could not be read.
        ASSERT_EQ(t.colCount(3), 1);
        EXPECT_EQ(t.col(3, 1).Suryo[2], file == QStringLiteral("Room002") ? QString() : S("30.00__"));
        // What depends on each file: the room's name, the master's code, the tab names, the units.
        EXPECT_EQ(t.RM_NM[2], file.startsWith(QStringLiteral("Room002/RoomPlate")) || file == QStringLiteral("Room002")
                                  ? QString() : S("会議室"));
        EXPECT_EQ(t.col(1, 1).Code, file.startsWith(QStringLiteral("T6M001")) ? QString() : S("F01"));
        EXPECT_EQ(logic.PosNameList()[0], file == QStringLiteral("PosName.T6d") ? S("床") : S("床仕上"));
        EXPECT_EQ(logic.taniList(), file.endsWith(QStringLiteral("TNI_ComboName")) ? QStringList() : QStringList{S("m3")});
        EXPECT_TRUE(logic.unread().any());

        // The second-order view: built only from what could all be read.
        Syukei2PanelLogic panel;
        {
            MsgScript msgs;
            if (c.blocksBuild) msgs.expect(plat::vbOK, S("２次集計表を作りません"));
            const bool entered = panel.enter(
                pj.koji, [&](QStringList* dropped) { return logic.secondOrderTable(dropped); },
                [&] { return logic.secondOrderUnread(); });
            EXPECT_EQ(entered, !c.blocksBuild);
            if (c.blocksBuild) {
                ASSERT_EQ(msgs.shown.size(), 1u);
                EXPECT_TRUE(msgs.shown[0].text.contains(plat::causeText(plat::FsCause::SymLink)));
            }
        }
        EXPECT_EQ(panel.entered(), !c.blocksBuild);
        EXPECT_TRUE(panel.closeScreen(pj.koji));
        EXPECT_EQ(plat::fileExists(core::Syukei2Dat_Path(pj.koji)), !c.blocksBuild);
        if (c.blocksBuild) EXPECT_EQ(pj.drives.treeBytes(pj.dataRel), before);
        // The link is left as it was, pointing at what it pointed at.
        EXPECT_EQ(QFileInfo(pj.drives.real(rel)).symLinkTarget(), aside);
    }
}

// A saved second-order table is the estimator's own work: it opens while a room part cannot be
// read (only a new build waits), and its save writes what it read.
TEST(SyukeiUnreadable, ASavedSecondOrderTableStillOpensWhileAPartCannotBeRead)
{
    TotalsProject pj;
    fullProject(pj);
    Syukei2Table saved;
    saved.kmk.push_back({S("内装工事"), {}});
    Syukei2Rec r;
    r.Bui = S("床仕上");
    r.SmkName = S("ビニル床タイル");
    r.Tani = r.SinTani = S("m2");
    r.Kei1 = r.Kei2 = S("22.00__");
    saved.kmk.back().rows.push_back(r);
    ASSERT_EQ(Syukei2data_Out(pj.koji, saved), core::FileStatus::Ok);
    const QByteArray bytes = pj.drives.readBytes(pj.dataRel + S("/Syukei2Dat.t6d"));
    pj.linkInPlace(pj.dataRel + S("/Room002/床.T6d"));
    SyukeiScreenLogic logic;
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("床.T6d"));
        logic.Activate({pj.koji, S("集計工事"), pj.setFolder, pj.progDrv});
    }
    Syukei2PanelLogic panel;
    bool built = false;
    EXPECT_TRUE(panel.enter(
        pj.koji, [&](QStringList* dropped) { built = true; return logic.secondOrderTable(dropped); },
        [&] { return logic.secondOrderUnread(); }));
    EXPECT_FALSE(built);
    EXPECT_EQ(panel.table(), saved);
    EXPECT_TRUE(panel.closeScreen(pj.koji));
    EXPECT_EQ(pj.drives.readBytes(pj.dataRel + S("/Syukei2Dat.t6d")), bytes);
}

// The opening message names at most kUnreadLines files and counts the rest.
TEST(SyukeiUnreadable, TheMessageNamesTwentyFilesAndCountsTheRest)
{
    SyukeiUnread unread;
    for (int room = 1; room <= 30; ++room) {
        core::RoomUnread u;
        u.parts[1] = plat::FsResult::failure(plat::FsCause::SymLink,
                                             QStringLiteral("D:\\p\\Room%1\\床.T6d").arg(core::threeDigits(room)));
        unread.rooms.emplace_back(room, u);
    }
    Syukei1Table table;
    table.RM_NM[3] = S("倉庫");
    const QString text = Syukei_UnreadMessage(unread, table, {S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井")});
    EXPECT_TRUE(text.contains(S("部屋003［倉庫］：床")));
    EXPECT_TRUE(text.contains(S("Room020\\床.T6d")));
    EXPECT_FALSE(text.contains(S("部屋021")));
    EXPECT_TRUE(text.contains(S("ほか 10 件")));
    EXPECT_EQ(unread.secondOrderLines().size(), 30);
}
