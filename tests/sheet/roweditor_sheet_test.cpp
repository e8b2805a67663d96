// The row editor on the sheet: keys applied to KsanSheet, the panels faked.
#include "sheet/entrypanels.h"
#include "sheet/ksansheet.h"
#include "sheet/roweditor.h"

#include "platform/cp932.h"
#include "support/msg_script.h"
#include "support/qt_print.h"

#include "sheet/fake_panels.h"
#include "sheet/sheet_project.h"

#include <gtest/gtest.h>

using namespace sheet;
using namespace sheettest;

namespace {

// Each case writes room 001 to a SheetProject and opens a KsanSheet on the global state, with the
// fake panels attached before Load and Activate. A case that rewrites the room calls open again so
// that the new rows are loaded.
struct RowEditorSheetTest : ::testing::Test {
    SheetProject project;
    sheettest::FakePanels panels;
    std::unique_ptr<KsanSheet> sheet;

    void SetUp() override
    {
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"));
        open();
    }
    void open()
    {
        sheet = std::make_unique<KsanSheet>(core::state());
        sheet->setEntryPanels(&panels);
        sheet->Load();
        sheet->Activate();
    }
    void enter()
    {
        // Key code 13 goes through KeyPress, and the check that k comes back as 0 shows the row
        // editor consumed the key.
        int k = 13;
        sheet->rowEditor().KsanGrid_KeyPress(sheet->currentTab(), k);
        EXPECT_EQ(k, 0);
    }
    void key(int code, int shift = 0) { sheet->KsanGrid_KeyDown(sheet->currentTab(), code, shift); }
    void move(int row, int col) { sheet->KsanGrid_UserMove(sheet->currentTab(), row, col); }
    // Returns the rows of part index 1, the part every case here works on.
    core::KsanGyoRec& row(int r) { return sheet->rows().at(1, r); }
    // The cursor put on a row of 床 without the cursor rules.
    void put(int r)
    {
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridRow(1, r);
    }
};

TEST_F(RowEditorSheetTest, AUserTypesABlockAndLeavesTheSheet)
{
    // Walks one block from start to save. Enter on an empty column 2 opens the item panel with
    // endEnabled false. Enter in the item's column 3 moves to column 2 of row 2. Enter in column 3
    // under the item makes row 2 a formula row and opens the pad.
    move(1, 2);
    ASSERT_EQ(sheet->gridRow(1), 1);
    ASSERT_EQ(sheet->gridCol(1), 2);
    enter();  // empty row: the work-item panel
    ASSERT_EQ(panels.itemOpens, 1);
    EXPECT_FALSE(sheet->endEnabled());
    panels.chooseItem();
    enter();  // column 3 of the item: on to the row below
    EXPECT_EQ(sheet->gridRow(1), 2);
    EXPECT_EQ(sheet->gridCol(1), 2);
    move(2, 3);
    EXPECT_EQ(sheet->hint(), QString());
    enter();  // column 3 under the item: the calculator on a new formula row
    ASSERT_EQ(panels.padOpens, 1);
    EXPECT_EQ(row(2).GyoSyu, core::kGyoFormula);
    panels.type(QStringLiteral("3.6*2.4"));
    panels.equals();
    EXPECT_EQ(sheet->gridRow(1), 3);
    enter();  // the empty formula row under the last formula: the block closes
    // 3.6 × 2.4 = 8.64 goes into row 2's value. Closing writes (計) on row 3 and (倍計) on row 4, and
    // the item's quantity takes the (倍計) value.
    EXPECT_EQ(sheet->BlockKanryoFlag(), 1);
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("8.64__"));
    EXPECT_EQ(row(3).SmkMeiSiki, core::keiText());
    EXPECT_TRUE(row(4).SmkMeiSiki.contains(S("倍計=")));
    EXPECT_EQ(row(1).Suryo, row(4).TekiyoAtai);

    // Escape, key 27, leads to the save checked below and to takeLeave returning true.
    key(27);
    EXPECT_TRUE(sheet->takeLeave());
    const QByteArray file = project.drives.readBytes(project.rel + QStringLiteral("/Room001/") +
                                                     core::partFileName(1));
    // Splitting on '\n' keeps each line's '\r', which is why the expected lines end with it.
    // line(r) is 1-based.
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_GE(lines.size(), 5);
    const auto line = [&](int r) { return plat::cp932::decode(lines[r - 1]); };
    EXPECT_EQ(line(1), S("1,\"***\",\"001\",\"内装\",\"001\",\"ビニル床タイル\",\"\",\"m2\",\"\",\"\",\"\",\"\",\"\",\"8.64__\"\r"));
    EXPECT_EQ(line(2), S("2,\"***\",\"\",\"\",\"\",\"3.6*2.4\",\"8.64__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r"));
    EXPECT_EQ(line(3), S("2,\"***\",\"\",\"\",\"\",\"                       (計)=\",\"8.64__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r"));
    EXPECT_EQ(line(4), S("2,\"***\",\"\",\"\",\"\",\"            8.64__×001倍計=\",\"8.64__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r"));
}

TEST_F(RowEditorSheetTest, CancelOfTheSecondOrderQuestionDropsTheEnter)
{
    // A Syukei2Dat.t6d file with a group count of 0 makes Enter ask first. Cancel drops the key
    // and leaves the item panel closed, and OK lets the panel open.
    project.drives.writeBytes(project.rel + QStringLiteral("/Syukei2Dat.t6d"), "0\r\n");
    MsgScript msgs;
    msgs.expect(plat::vbCancel, S("計算書を再入力すると"));
    enter();
    EXPECT_EQ(panels.itemOpens, 0);
    msgs.expect(plat::vbOK, S("計算書を再入力すると"));
    enter();
    EXPECT_EQ(panels.itemOpens, 1);
}

TEST_F(RowEditorSheetTest, NewBlockRefusedNearTheSheetsEnd)
{
    // From row 254, a four-row block would run past row 256, so Enter shows the refusal, opens no
    // panel and leaves the row buttons enabled.
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("最低４行は必要です。"));
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridRow(1, 254);
    enter();
    EXPECT_EQ(panels.itemOpens, 0);
    EXPECT_TRUE(sheet->rowButtonsEnabled());
}

TEST_F(RowEditorSheetTest, InsertPromptDecidesByTheSideOfTheDot)
{
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        registeredBlock(d, 1);
    });
    open();
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridRow(1, 3);  // a formula row
    // Key 45 on a formula row shows the insert prompt. A click one character right of the dot
    // inserts below: row 4 becomes an empty formula row, the old row 4 moves to 5, an insert is
    // marked pending, and the pad opens for the new row.
    key(45);
    ASSERT_TRUE(sheet->rowEditor().insPromptShown());
    const QString prompt = RowEditor::insPromptText();
    const int dot = prompt.indexOf(S("・"));
    sheet->rowEditor().INStext_Click(dot + 1);  // right of the dot: below
    EXPECT_FALSE(sheet->rowEditor().insPromptShown());
    EXPECT_EQ(row(4).GyoSyu, core::kGyoFormula);
    EXPECT_TRUE(row(4).SmkMeiSiki.isEmpty());
    EXPECT_EQ(row(5).SmkMeiSiki, QStringLiteral("2.00"));  // the old row 4 moved down
    EXPECT_EQ(sheet->InsGyoPending(), 1);
    EXPECT_EQ(panels.padOpens, 1);  // Enter on the new formula row opens the pad
}

TEST_F(RowEditorSheetTest, InsertBelowRow256IsRefusedAndAboveItTakesTheLastRow)
{
    // An item on row 250 and open formula rows to the sheet's end: nothing past row 250
    // holds a text, so INS is allowed there.
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        fixture::fill(d, 1, 250, QStringLiteral("I O O O O O O"));
        d.at(1, 250).SmkMeiSiki.clear();
        d.at(1, 250).TekiyoAtai.clear();
        d.at(1, 250).Tani.clear();
    });
    open();
    // A heading on row 256 shows whether that row survives the inserts.
    row(256).SikiBiko = S("最終");
    const core::KsanGyoData before = sheet->rows();
    put(256);
    key(45);
    ASSERT_TRUE(sheet->rowEditor().insPromptShown());
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("最終行にデータがあり、行挿入ができません"));
        sheet->rowEditor().INStext_KeyDown(40);  // below row 256: there is no row 257
    }
    EXPECT_FALSE(sheet->rowEditor().insPromptShown());
    // After the refusal, every row equals the snapshot, and no insert or pad is pending.
    EXPECT_TRUE(sheet->rows().rows == before.rows);
    EXPECT_EQ(sheet->InsGyoPending(), 0);
    EXPECT_EQ(panels.padOpens, 0);

    // Above: the new row takes row 256 and the old one is dropped.
    put(256);
    key(45);
    ASSERT_TRUE(sheet->rowEditor().insPromptShown());
    // Key 38 picks "above": the new formula row takes row 256, the old row's heading is gone, and
    // row 257 stays empty.
    sheet->rowEditor().INStext_KeyDown(38);
    EXPECT_EQ(row(256).GyoSyu, core::kGyoFormula);
    EXPECT_TRUE(row(256).SikiBiko.isEmpty());
    EXPECT_EQ(row(257).GyoSyu, core::kGyoEmpty);
    EXPECT_TRUE(row(257).SikiBiko.isEmpty());
    EXPECT_EQ(sheet->gridRow(1), 256);
}

TEST_F(RowEditorSheetTest, DeletingTheKeiRowTakesBackTotalsAndQuantities)
{
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
        registeredBlock(d, 1);
    });
    open();
    ASSERT_FALSE(row(1).Suryo.isEmpty());
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridRow(1, 5);
    // Key 46 on the (計) row 5 takes the totals back. Row 5 becomes an empty formula row and row 6
    // an empty row, rows 1 and 2 lose their quantities, and the cursor goes to column 2 of row 5.
    key(46);
    EXPECT_EQ(row(5).GyoSyu, core::kGyoFormula);
    EXPECT_TRUE(row(5).SmkMeiSiki.isEmpty());
    EXPECT_EQ(row(6).GyoSyu, core::kGyoEmpty);
    EXPECT_TRUE(row(1).Suryo.isEmpty());
    EXPECT_TRUE(row(2).Suryo.isEmpty());
    EXPECT_EQ(sheet->gridRow(1), 5);
    EXPECT_EQ(sheet->gridCol(1), 2);
}

TEST_F(RowEditorSheetTest, ReferenceRowsDropBelowTheItemsAndOpenTheCalculator)
{
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        d.at(1, 1).GyoSyu = core::kGyoItem;
        d.at(1, 1).SmkMeiSiki = S("床材");
        d.at(1, 5).GyoSyu = core::kGyoItem;
        d.at(1, 5).SmkMeiSiki = S("巾木");
    });
    open();
    // Reference rows 10 and 11 hold the same heading, the formula 2*3 and the value 6.0000____.
    core::KsanGyoRec& ref = sheet->sansyoRows().at(1, 10);
    ref.GyoSyu = core::kGyoFormula;
    ref.SikiBiko = S("北面");
    ref.SmkMeiSiki = QStringLiteral("2*3");
    ref.TekiyoAtai = QStringLiteral("6.0000____");
    sheet->sansyoRows().at(1, 11) = ref;

    // Two rows do not fit between the item rows 1 and 5 when row 3 is used.
    sheet->rows().at(1, 3).GyoSyu = core::kGyoFormula;
    sheet->rows().at(1, 3).SmkMeiSiki = QStringLiteral("1");
    // Arms a drop of reference rows 10 to 11, two rows, onto the row clicked next. A click on row
    // 2 therefore needs rows 2 and 3 free, and here row 3 holds a formula.
    sheet->rowEditor().armReferenceDrop(10, 11);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("このコピー先には計算式コピーはできません。"));
        put(2);
        sheet->rowEditor().KsanGrid_Click(0);
    }
    EXPECT_FALSE(sheet->rowEditor().referenceDropArmed());
    EXPECT_EQ(sheet->rows().at(1, 3).SmkMeiSiki, QStringLiteral("1"));

    sheet->rows().at(1, 3).clear();
    sheet->rowEditor().armReferenceDrop(10, 11);
    // With row 3 cleared, both rows fit. Rows 2 and 3 get the copies, the cursor ends on row 3,
    // and the pad opens with the copied formula text.
    put(2);
    sheet->rowEditor().KsanGrid_Click(0);
    EXPECT_FALSE(sheet->rowEditor().referenceDropArmed());
    for (int r : {2, 3}) {
        EXPECT_EQ(row(r).GyoSyu, core::kGyoFormula);
        EXPECT_EQ(row(r).SikiBiko, S("北面"));
        EXPECT_EQ(row(r).TekiyoAtai, QStringLiteral("6.0000____"));
    }
    EXPECT_EQ(sheet->gridRow(1), 3);
    EXPECT_EQ(panels.padOpens, 1);
    EXPECT_EQ(panels.padText, QStringLiteral("2*3"));
}

TEST_F(RowEditorSheetTest, CancelOfTheSecondOrderQuestionKeepsTheRowOnDelete)
{
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
        registeredBlock(d, 1);
    });
    open();
    // With the file present, Cancel on the question raised by Delete keeps the (計) row and row 1's
    // quantity.
    project.drives.writeBytes(project.rel + QStringLiteral("/Syukei2Dat.t6d"), "0\r\n");
    put(5);
    MsgScript msgs;
    msgs.expect(plat::vbCancel, S("計算書の記述を変更すると"));
    key(46);
    EXPECT_EQ(row(5).SmkMeiSiki, core::keiText());
    EXPECT_FALSE(row(1).Suryo.isEmpty());
}

TEST_F(RowEditorSheetTest, CursorRuleWarnsAndPutsTheCursorBack)
{
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        d.at(1, 1).GyoSyu = core::kGyoItem;
        d.at(1, 1).SmkMeiSiki = S("床材");
    });
    open();
    // With block flag 0 and the cursor on item row 1, moving to the empty row 2 is the D2 case of
    // the cursor rules, so the warning shows and the cursor returns to row 1.
    sheet->setBlockKanryoFlag(0);
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridRow(1, 1);
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("ここには移動できません。"));
    move(2, 2);
    EXPECT_EQ(sheet->gridRow(1), 1);
}

}  // namespace
