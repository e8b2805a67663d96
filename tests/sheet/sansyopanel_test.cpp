// The reference panel of the calculation sheet: what its grid and its room chooser show, the
// choice of a room and part, the refresh, the block of a reference row, and the picking of a
// run of formula rows up to the drop, on a small project with the calculator faked.
#include "sheet/sansyopanel.h"

#include "core/blockrows.h"
#include "sheet/ksansheet.h"
#include "support/msg_script.h"
#include "support/qt_print.h"

#include "sheet/fake_panels.h"
#include "sheet/sheet_project.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sheet;
using namespace sheettest;

namespace {

core::KsanGyoRec item(const char* zokusei, const char* tani)
{
    core::KsanGyoRec r;
    r.GyoSyu = core::kGyoItem;
    r.SmkMeiSiki = S("床材");
    r.TekiyoAtai = S("t=2");
    r.Zokusei = S(zokusei);
    r.Tani = S(tani);
    return r;
}

core::KsanGyoRec formula(const char* siki, const char* value, const char* zokusei = "")
{
    core::KsanGyoRec r;
    r.GyoSyu = core::kGyoFormula;
    r.SmkMeiSiki = S(siki);
    r.TekiyoAtai = S(value);
    r.Zokusei = S(zokusei);
    return r;
}

TEST(SansyoCells, ItemAttributeUnitValuesAndColours)
{
    constexpr int kLeft = 1, kCentre = 4, kRight = 7;
    constexpr quint32 kOrange = kFormulaCellColor;
    struct Case {
        const char* what;
        core::KsanGyoRec rec;
        QString col3;
        int align3;
        quint32 back2, back3;
        bool tall;
    };
    const Case cases[] = {
        {"attribute cut to 8 bytes, 2-byte unit", item("ABCDEFGHIJ", "m2"), S("ABCDEFGH)  m2"), kCentre, 0, 0,
         true},
        {"attribute padded, 4-byte unit", item("防水", "ｶ所"), S("防水    ) ｶ所"), kCentre, 0, 0, true},
        {"a double-byte character on the 8th byte goes", item("ABCDEFG防", "m2"), S("ABCDEFG )  m2"), kCentre,
         0, 0, true},
        {"unit without attribute", item("", "m2"), S("           m2"), kCentre, 0, 0, true},
        {"attribute without unit shows nothing", item("防水", ""), QString(), kCentre, 0, 0, true},
        {"formula with a value", formula("3.6*2.4", "8.64__"), S("8.64__"), kRight, kOrange, 0, false},
        {"formula without a value shows its attribute", formula("3.6*2.4", "", "北面"), S("北面"), kRight,
         kOrange, 0, false},
        {"(計) row", formula("(計)", "12.50__"), S("12.50__"), kRight, 0, kOrange, false},
        {"a formula holding 計 is coloured as a total", formula("計2*3", "6.00__"), S("6.00__"), kRight, 0,
         kOrange, false},
    };
    for (const Case& c : cases) {
        const RowCells cells = sansyoCells(c.rec, 7);
        EXPECT_EQ(cells.text[0], QStringLiteral("007")) << c.what;
        EXPECT_EQ(cells.text[3], c.col3) << c.what;
        EXPECT_EQ(cells.align[3], c.align3) << c.what;
        EXPECT_EQ(cells.align[2], kLeft) << c.what;
        EXPECT_EQ(cells.back[2], c.back2) << c.what;
        EXPECT_EQ(cells.back[3], c.back3) << c.what;
        EXPECT_EQ(cells.tall, c.tall) << c.what;
    }
    // An item row shows its name above its description.
    EXPECT_EQ(sansyoCells(item("", "m2"), 1).text[2], S("床材\nt=2"));
}

TEST(SansyoBlockRange, ClosedOpenAndNotTypedRows)
{
    core::KsanGyoData d;
    // A closed block at 10..16 and an open one at 20..24 whose row 24 is not typed yet.
    fixture::fill(d, 1, 10, QStringLiteral("I F1.00__ F2.00__ F3.00__ F4.00__ K10.00__ B20.00__"));
    fixture::fill(d, 1, 20, QStringLiteral("I I F1.00__ F2.00__ O"));
    struct Case {
        const char* what;
        int row;
        core::BlockRange want;  // items, formulas, (計), (倍計)
    };
    const Case cases[] = {
        {"a formula row of a closed block", 12, {10, 10, 11, 14, 15, 16}},
        {"its first formula row", 11, {10, 10, 11, 14, 15, 16}},
        {"its (計) row ends the formulas above it", 15, {10, 10, 11, 14, 15, 16}},
        {"an open block's formula row", 22, {20, 21, 22, 23, 0, 0}},
        {"its last typed row is the last formula row", 23, {20, 21, 22, 23, 0, 0}},
        {"the row not typed yet is where it closes", 24, {20, 21, 22, 23, 24, 25}},
    };
    for (const Case& c : cases) EXPECT_EQ(SansyoBlock_Range_Get(d, 1, c.row), c.want) << c.what;
}

// Room 1 (on the sheet): a registered block at 1..6 of 床 and an open block at 10..11 (item,
// open formula row). Room 2 会議室: a closed block at 10..16 of 床 and a formula in 壁. Room 3
// without data, room 4 with data in 天井 only.
struct SansyoPanelTest : ::testing::Test {
    SheetProject project;
    FakePanels panels;
    std::unique_ptr<KsanSheet> sheet;
    std::unique_ptr<SansyoPanel> panel;
    int lefts = 0;

    void SetUp() override
    {
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
            registeredBlock(d, 1);
            fixture::fill(d, 1, 10, QStringLiteral("I O"));
        });
        project.writeRoom(2, S("2F"), S("会議室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
            fixture::fill(d, 1, 10, QStringLiteral("I F1.00__ F2.00__ F3.00__ F4.00__ K10.00__ B20.00__"));
            fixture::fill(d, 3, 1, QStringLiteral("F7.00__"));
        });
        project.writeRoom(3, S("2F"), S("倉庫"), QStringLiteral("001"));
        project.writeRoom(4, S("3F"), S("屋上"), QStringLiteral("001"), [](core::KsanGyoData& d) {
            fixture::fill(d, 5, 1, QStringLiteral("F9.00__"));
        });
        sheet = std::make_unique<KsanSheet>(core::state());
        sheet->setEntryPanels(&panels);
        panel = std::make_unique<SansyoPanel>(*sheet);
        // The calculator's line is empty: Left closes the pad.
        panel->calcLineLeft = [this] {
            ++lefts;
            sheet->hideCalcPad();
        };
        sheet->Load();
        sheet->Activate();
        panel->Activate();
    }
    void choose(int room, int col)
    {
        panel->ComRoomSansyo_Click();
        ASSERT_TRUE(panel->chooserShown());
        panel->SansyoHeyaNoGrid_UserMove(room, col);
        panel->SansyoHeyaNoGrid_DblClick();
    }
    // The calculator opened on the open formula row 11 of room 1, as Enter opens it.
    void padOnOpenRow()
    {
        sheet->openCalcPadAt(11, QString());
        ASSERT_TRUE(sheet->calcPadVisible());
    }
};

TEST_F(SansyoPanelTest, TheChooserListsRoomsUpToTheLastWithDataAndStandsOnTheSheetsRoom)
{
    EXPECT_FALSE(panel->chooserShown());
    panel->ComRoomSansyo_Click();
    ASSERT_TRUE(panel->chooserShown());
    EXPECT_EQ(panel->chooserRooms(), 4);
    const QStringList headings = {S("室№"), S("階"), S("部 屋 名"), S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井")};
    for (int c = 0; c < kChooserCols; ++c) EXPECT_EQ(panel->chooserHeading(c), headings[c]);
    struct Row {
        int room;
        QStringList cells;
    };
    const Row rows[] = {
        {1, {S("001"), S("1F"), S("事務室"), S("◎"), "", "", "", ""}},
        {2, {S("002"), S("2F"), S("会議室"), S("◎"), "", S("◎"), "", ""}},
        {3, {S("003"), S("2F"), S("倉庫"), "", "", "", "", ""}},
        {4, {S("004"), S("3F"), S("屋上"), "", "", "", "", S("◎")}},
        {5, {"", "", "", "", "", "", "", ""}},
    };
    for (const Row& r : rows)
        for (int c = 0; c < kChooserCols; ++c) EXPECT_EQ(panel->chooserCell(r.room, c), r.cells[c]) << r.room << c;
    EXPECT_EQ(panel->chooserRow(), 1);
    EXPECT_EQ(panel->chooserCol(), kChooserPartCol);
    // A second press while it is open changes nothing; 閉じる keeps the reference room.
    panel->SansyoHeyaNoGrid_UserMove(2, 5);
    panel->ComRoomSansyo_Click();
    EXPECT_EQ(panel->chooserRow(), 2);
    panel->ComSansyoPicEnd_Click();
    EXPECT_FALSE(panel->chooserShown());
    EXPECT_EQ(sheet->SansyoHeyaNo(), 1);
    EXPECT_EQ(panel->takeFocus(), SheetFocus::Grid);
}

TEST_F(SansyoPanelTest, ChoosingARoomAndPartShowsItsSavedRowsOrTheSheetsUnsavedOnes)
{
    EXPECT_EQ(panel->buttonCaption(), S("参照･室№=001[事務室]"));
    // Another room comes from its files, on the part of the column double-clicked.
    choose(2, 5);
    EXPECT_FALSE(panel->chooserShown());
    EXPECT_EQ(sheet->SansyoHeyaNo(), 2);
    EXPECT_EQ(panel->tab(), 2);
    EXPECT_TRUE(panel->takeRedraw());
    EXPECT_EQ(panel->cells(1).text[2], QStringLiteral("7.00"));
    EXPECT_EQ(panel->buttonCaption(), S("参照･室№=002[会議室]"));
    EXPECT_EQ(panel->takeFocus(), SheetFocus::Grid);
    // A tab click shows that part of the same room.
    panel->SansyoTab_UserClick(0);
    EXPECT_EQ(panel->cells(12).text[2], QStringLiteral("2.00"));
    EXPECT_EQ(panel->cells(1).text[2], QString());

    // The room on the sheet shows its rows as they are in memory, unsaved edits included.
    sheet->rows().at(1, 20) = formula("5*5", "25.00__");
    choose(1, 3);
    EXPECT_EQ(panel->tab(), 0);
    EXPECT_EQ(panel->cells(20).text[2], QStringLiteral("5*5"));
    // A room past the last with data is an empty room.
    choose(9, 3);
    EXPECT_EQ(sheet->SansyoHeyaNo(), 9);
    EXPECT_EQ(panel->cells(1).text[2], QString());
    EXPECT_EQ(panel->cells(1).text[0], QStringLiteral("001"));
    EXPECT_EQ(panel->buttonCaption(), S("参照･室№=009[]"));
}

// Rooms with files that are there but cannot be read (links in their place): the chooser
// reaches them, shows a header it cannot read as （読み込めません） and such a part as ？; choosing
// one tells its files, naming them, and its parts that were read show as saved.
TEST_F(SansyoPanelTest, TheChooserShowsFilesThatCannotBeReadAndChoosingSuchARoomTellsThem)
{
    project.writeRoom(6, S("4F"), S("機械室"), QStringLiteral("001"));
    project.drives.writeBytes(S("D/別の場所/held"), "held");
    const auto linkIn = [&](int room, const char* file) {
        const QString rel = project.roomRel(room) + QLatin1Char('/') + S(file);
        QFile::remove(project.drives.real(rel));
        EXPECT_TRUE(QFile::link(project.drives.real(S("D/別の場所/held")), project.drives.real(rel)));
        return S("原因：シンボリックリンクを通したファイル操作はできません 「") + project.koji + core::roomFolderName(room) +
               QLatin1Char('\\') + S(file) + S("」");
    };
    const QString header6 = linkIn(6, "RoomPlate.t6d");
    const QString floor2 = linkIn(2, "床.T6d");
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, floor2);
        sheet->Activate();
        panel->Activate();
    }
    panel->ComRoomSansyo_Click();
    EXPECT_EQ(panel->chooserRooms(), 6);
    EXPECT_EQ(panel->chooserCell(6, 2), S("（読み込めません）"));
    EXPECT_EQ(panel->chooserCell(6, 1), QString());
    EXPECT_EQ(panel->chooserCell(2, 2), S("会議室"));
    EXPECT_EQ(panel->chooserCell(2, kChooserPartCol), S("？"));
    EXPECT_EQ(panel->chooserCell(2, kChooserPartCol + 2), S("◎"));
    panel->ComSansyoPicEnd_Click();
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK);
        choose(2, kChooserPartCol);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, KsanSheet::unreadText({floor2}));
        EXPECT_EQ(msgs.shown[0].title, S("読込エラー"));
    }
    EXPECT_EQ(panel->cells(10).text[2], QString());
    panel->SansyoTab_UserClick(2);
    EXPECT_EQ(panel->cells(1).text[2], QStringLiteral("7.00"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, header6);
        choose(6, kChooserPartCol);
    }
    EXPECT_EQ(panel->buttonCaption(), S("参照･室№=006[（読み込めません）]"));
}

TEST_F(SansyoPanelTest, ARefreshFollowsTheSheetsRoomAndPartOnly)
{
    panel->ComRoomSansyo_Click();
    panel->takeRedraw();
    // The panel shows room 1, 床, as the sheet does: an edit there reaches it and the chooser
    // closes.
    sheet->rows().at(1, 20) = formula("5*5", "25.00__");
    sheet->refreshSansyo();
    EXPECT_FALSE(panel->chooserShown());
    EXPECT_TRUE(panel->takeRedraw());
    EXPECT_EQ(panel->cells(20).text[2], QStringLiteral("5*5"));
    // On another reference room the sheet's edits stay off the panel.
    choose(2, 3);
    panel->takeRedraw();
    sheet->rows().at(1, 21) = formula("6*6", "36.00__");
    sheet->refreshSansyo();
    EXPECT_EQ(panel->cells(21).text[2], QString());
}

TEST_F(SansyoPanelTest, TwoClicksPickARunOfFormulaRowsClampedToTheBlock)
{
    choose(2, 3);
    struct Case {
        const char* what;
        int first, second;
        int step, stt, end;
    };
    const Case cases[] = {
        {"clamped to the last formula row", 12, 16, 2, 12, 14},
        {"inside the block", 11, 13, 2, 11, 13},
        {"one row", 13, 13, 2, 13, 13},
        {"a last row above the first keeps the first", 13, 12, 1, 13, 0},
        {"an item row is no formula row", 10, 0, 0, 0, 0},
        {"a total row starts no copy", 15, 0, 0, 0, 0},
        {"an empty row is no formula row", 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        padOnOpenRow();
        panel->SanSyoGrid_Click(c.first);
        EXPECT_FALSE(sheet->calcPadVisible()) << c.what;  // Left at the line's start closed it
        if (c.second) panel->SanSyoGrid_Click(c.second);
        EXPECT_EQ(panel->SansyoCopy_Step(), c.step) << c.what;
        EXPECT_EQ(panel->SansyoCopy_SttGyo(), c.stt) << c.what;
        EXPECT_EQ(panel->SansyoCopy_EndGyo(), c.end) << c.what;
        EXPECT_EQ(panel->dragShown(), c.step == 2) << c.what;
        EXPECT_EQ(sheet->rowEditor().referenceDropArmed(), c.step == 2) << c.what;
        panel->SansyoDrag_End();
        EXPECT_EQ(panel->SansyoCopy_Step(), 0);
    }
}

TEST_F(SansyoPanelTest, PickedRowsFollowTheMouseAndARightClickEndsTheCopy)
{
    choose(2, 3);
    padOnOpenRow();
    panel->SanSyoGrid_Click(12);
    EXPECT_EQ(panel->SansyoCopy_KsanGyo(), 11);
    EXPECT_EQ(panel->buttonCaption(), S("どの行までコピーか指示"));
    EXPECT_EQ(panel->buttonBack(), kSansyoPickColor);
    EXPECT_EQ(panel->cells(12).back[2], kSansyoPickColor);
    panel->SanSyoGrid_Click(16);
    EXPECT_EQ(panel->buttonCaption(), S("矢印の先をコピー先の行でクリック"));
    EXPECT_EQ(panel->dragLines(), QStringList({"2.00", "3.00", "4.00"}));
    for (int r : {12, 13, 14}) EXPECT_EQ(panel->cells(r).back[2], kSansyoCopyColor) << r;
    EXPECT_EQ(panel->cells(15).back[2], 0u);
    EXPECT_EQ(panel->dragBack(), kSansyoPickColor);
    panel->dragOver(DragOver::Sheet);
    EXPECT_EQ(panel->dragBack(), kSansyoCopyColor);
    panel->dragOver(DragOver::Reference);
    EXPECT_EQ(panel->dragBack(), kSansyoPickColor);

    // The user wandered on the sheet; the right button ends the copy and the cursor comes back.
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridRow(1, 40);
    panel->KsanGrid_MouseDown(1);
    EXPECT_EQ(panel->SansyoCopy_Step(), 2);
    panel->KsanGrid_MouseDown(2);
    EXPECT_EQ(panel->SansyoCopy_Step(), 0);
    EXPECT_FALSE(panel->dragShown());
    EXPECT_FALSE(sheet->rowEditor().referenceDropArmed());
    EXPECT_EQ(panel->buttonBack(), kSansyoIdleColor);
    EXPECT_EQ(panel->buttonCaption(), S("参照･室№=002[会議室]"));
    EXPECT_EQ(sheet->gridRow(1), 11);
    EXPECT_EQ(sheet->gridCol(1), 2);
    EXPECT_EQ(panel->takeFocus(), SheetFocus::Grid);
}

TEST_F(SansyoPanelTest, TheSheetsActivationEndsACopyAndShowsRoomOneAgain)
{
    choose(2, 5);
    panel->SansyoTab_UserClick(0);
    padOnOpenRow();
    panel->SanSyoGrid_Click(12);
    panel->SanSyoGrid_Click(14);
    ASSERT_TRUE(sheet->rowEditor().referenceDropArmed());
    sheet->Activate();
    panel->Activate();
    EXPECT_EQ(panel->SansyoCopy_Step(), 0);
    EXPECT_FALSE(panel->dragShown());
    EXPECT_FALSE(sheet->rowEditor().referenceDropArmed());
    EXPECT_EQ(sheet->SansyoHeyaNo(), 1);
    EXPECT_EQ(panel->tab(), 0);
    EXPECT_TRUE(panel->takeRedraw());
    EXPECT_EQ(panel->buttonCaption(), S("参照･室№=001[事務室]"));
}

TEST_F(SansyoPanelTest, NoCopyIntoABlockThatHasItsTotals)
{
    choose(2, 3);
    sheet->openCalcPadAt(3, QStringLiteral("3.00"));  // a formula row of the registered block
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("倍計の出ている計算式ブロックにコピーはできません。"));
        panel->SanSyoGrid_Click(12);
    }
    EXPECT_EQ(panel->SansyoCopy_Step(), 0);
    EXPECT_EQ(sheet->gridRow(1), 3);
    EXPECT_EQ(panel->takeFocus(), SheetFocus::Grid);  // the Left closed the calculator
}

TEST_F(SansyoPanelTest, DropsRefusedWaitingAndLanding)
{
    choose(2, 3);
    const auto pick = [&] {
        padOnOpenRow();
        panel->SanSyoGrid_Click(12);
        panel->SanSyoGrid_Click(16);
        ASSERT_EQ(panel->SansyoCopy_Step(), 2);
    };
    const auto dropOn = [&](int row) {
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridRow(1, row);
        sheet->rowEditor().KsanGrid_Click(0);
    };
    // Right below a (倍計) row: refused, the copy ends and the cursor goes back.
    pick();
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("このコピー先には計算式コピーはできません。"));
        dropOn(7);
    }
    EXPECT_EQ(panel->SansyoCopy_Step(), 0);
    EXPECT_EQ(sheet->gridRow(1), 11);
    EXPECT_TRUE(sheet->rows().at(1, 7).SmkMeiSiki.isEmpty());
    // Under an empty row nothing happens and the copy goes on.
    pick();
    dropOn(30);
    EXPECT_EQ(panel->SansyoCopy_Step(), 2);
    // Onto the open row: three rows land with their values, the copy ends, and Enter acts on
    // the last of them (the calculator opens there).
    const int opens = panels.padOpens;
    dropOn(11);
    EXPECT_EQ(panel->SansyoCopy_Step(), 0);
    EXPECT_FALSE(panel->dragShown());
    const char* want[][2] = {{"2.00", "2.00__"}, {"3.00", "3.00__"}, {"4.00", "4.00__"}};
    for (int i = 0; i < 3; ++i) {
        const core::KsanGyoRec& r = sheet->rows().at(1, 11 + i);
        EXPECT_EQ(r.GyoSyu, core::kGyoFormula);
        EXPECT_EQ(r.SmkMeiSiki, S(want[i][0]));
        EXPECT_EQ(r.TekiyoAtai, S(want[i][1]));
    }
    EXPECT_EQ(sheet->gridRow(1), 13);
    EXPECT_EQ(panels.padOpens, opens + 1);
    EXPECT_EQ(panels.padText, QStringLiteral("4.00"));
}

TEST_F(SansyoPanelTest, EnterWaitsWhileRowsAreDraggedAndTheOpenRowOfAFreshItemTakesThem)
{
    choose(2, 3);
    // A second block whose item was just chosen: the row under the item is an open item row.
    fixture::fill(sheet->rows(), 1, 20, QStringLiteral("I"));
    sheet->rows().at(1, 21).GyoSyu = core::kGyoItem;
    padOnOpenRow();
    panel->SanSyoGrid_Click(12);
    panel->SanSyoGrid_Click(13);
    ASSERT_EQ(panel->SansyoCopy_Step(), 2);

    // Enter on an empty row, where it would open the work-item panel, and on the item row:
    // nothing opens, the key stays unhandled and the rows still hang on the pointer.
    for (int row : {30, 20}) {
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridRow(1, row);
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridCol(1, 2);
        int enter = 13;
        sheet->rowEditor().KsanGrid_KeyPress(0, enter);
        EXPECT_EQ(enter, 13) << row;
        EXPECT_EQ(panels.itemOpens, 0) << row;
        EXPECT_FALSE(sheet->itemPanelOpen()) << row;
        EXPECT_EQ(panel->SansyoCopy_Step(), 2) << row;
        EXPECT_TRUE(panel->dragShown()) << row;
    }

    // Clicked in its value column, the open row takes the two rows.
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridRow(1, 21);
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridCol(1, 3);
    const int opens = panels.padOpens;
    sheet->rowEditor().KsanGrid_Click(0);
    EXPECT_EQ(panel->SansyoCopy_Step(), 0);
    for (int r : {21, 22}) EXPECT_EQ(sheet->rows().at(1, r).GyoSyu, core::kGyoFormula) << r;
    EXPECT_EQ(sheet->rows().at(1, 21).SmkMeiSiki, QStringLiteral("2.00"));
    EXPECT_EQ(sheet->rows().at(1, 22).TekiyoAtai, QStringLiteral("3.00__"));
    EXPECT_EQ(sheet->rows().at(1, 20).SmkMeiSiki, S("細目20"));
    // Enter on the last of them opened the calculator there.
    EXPECT_EQ(panels.padOpens, opens + 1);
    EXPECT_EQ(sheet->gridRow(1), 22);
}

}  // namespace
