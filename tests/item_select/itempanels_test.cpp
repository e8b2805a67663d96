// The item panels on the real sheet logic: opening from Enter on an empty row, choosing a work
// item and an item, the counts, closing, the master's edit mode and its save.
#include "item_fixture.h"

#include "core/clock.h"
#include "core/posname.h"
#include "support/msg_script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using namespace item_select;
using namespace itemtest;

namespace {

struct ItemPanelsTest : ::testing::Test {
    ItemProject project;
    ItemPanels panels{core::state()};
    Panels entry{panels};
    std::unique_ptr<sheet::KsanSheet> sheet;

    void SetUp() override
    {
        core::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); });
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"));
        project.workItem(1, S("内装"));
        project.workItem(2, S("塗装"));
        project.items(1, 1, {item(S("ビニル床タイル"), S("m2")), item(S("長尺シート"), S("m2")),
                             item(S("タイルカーペット"), S(" m2 "), S("500角")), item(S("名前だけ"), "")});
        project.items(2, 1, {item(S("EP塗"), S("m2"))});
        project.items(2, 3, {item(S("EP塗"), S("m2")), item(S("OP塗"), S("m2"))});
        sheet = std::make_unique<sheet::KsanSheet>(core::state());
        sheet->setEntryPanels(&entry);
        sheet->Load();
        sheet->Activate();
    }
    void TearDown() override { core::setClock({}); }
    void sheetEnter(int row)
    {
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridRow(1, row);
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridCol(1, 2);
        int k = 13;
        sheet->rowEditor().KsanGrid_KeyPress(0, k);
    }
    void kmkEnter(int row)
    {
        panels.KsanMstSlectGrid_UserMove(row, 2);
        int k = 13;
        panels.KsanMstSlectGrid_KeyPress(k);
    }
    void smkKey(int row, int key)
    {
        panels.SMK_MST_Grid_UserMove(row, 2);
        panels.SMK_MST_Grid_KeyDown(key);
    }
    core::KsanGyoRec& row(int r) { return sheet->rows().at(1, r); }
    // A file of the set that cannot be replaced: a folder stands in its place.
    void folderInPlaceOf(const QString& rel)
    {
        const QString file = project.drives.root() + QLatin1Char('/') + project.setRel + QLatin1Char('/') + rel;
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkpath(file + S("/x")));
    }
};

TEST_F(ItemPanelsTest, EnterOnAnEmptyRowThenWorkItemOneAndItemThreeFillTheRow)
{
    sheetEnter(1);
    ASSERT_TRUE(panels.kmkShown());
    EXPECT_EQ(panels.takeFocus(), PanelFocus::KmkGrid);
    EXPECT_FALSE(sheet->endEnabled());
    EXPECT_EQ(panels.kmkCell(1, 0), QStringLiteral("001"));
    EXPECT_EQ(panels.kmkCell(1, 1), S("内装"));
    EXPECT_EQ(panels.kmkCell(1, 2), QStringLiteral("3"));  // the row without a unit is no item
    EXPECT_EQ(panels.kmkCell(2, 2), QStringLiteral("1"));
    EXPECT_EQ(panels.kmkCell(3, 2), QString());
    EXPECT_EQ(panels.kmkHint(), S("↑↓←┘で科目選択　←で編集"));

    kmkEnter(1);
    ASSERT_TRUE(panels.smkShown());
    EXPECT_FALSE(panels.kmkEnabled());
    EXPECT_EQ(panels.smkTitle(), S("№001 内装") + QString(16, QLatin1Char(' ')));
    EXPECT_EQ(panels.smkPartName(), S("床    "));
    EXPECT_EQ(panels.smkCell(3, 2), S("タイルカーペット\n500角"));
    EXPECT_EQ(panels.smkCell(0, 2), S("細目名称/摘要"));

    smkKey(3, 13);
    EXPECT_FALSE(panels.smkShown());
    EXPECT_TRUE(panels.kmkShown());  // open for the block's next item
    EXPECT_EQ(panels.takeFocus(), PanelFocus::KmkGrid);
    EXPECT_EQ(row(1).GyoSyu, core::kGyoItem);
    EXPECT_EQ(row(1).SmkMeiSiki, S("タイルカーペット"));
    EXPECT_EQ(row(1).Tani, QStringLiteral("m2"));
    EXPECT_EQ(row(1).KmkNo, QStringLiteral("001"));
    EXPECT_EQ(row(1).SmkNo, QStringLiteral("003"));
    EXPECT_EQ(row(2).GyoSyu, core::kGyoItem);
    EXPECT_EQ(sheet->gridRow(1), 2);
    EXPECT_EQ(sheet->flags().Edit_GyoNo, 2);
    EXPECT_EQ(sheet->BlockKanryoFlag(), 0);

    // ESC: the sheet takes its keys again on the open row.
    panels.KsanMstSlectGrid_KeyDown(27);
    EXPECT_FALSE(panels.kmkShown());
    EXPECT_FALSE(sheet->itemPanelOpen());
    EXPECT_EQ(sheet->gridRow(1), 2);
    EXPECT_EQ(sheet->gridCol(1), 2);
    EXPECT_TRUE(sheet->tabEnabled(3));
}

// The part label shows the project's caption: padded to 6 bytes, and whole when the project
// keeps a wider one.
TEST_F(ItemPanelsTest, ThePartLabelShowsTheCaptionWholeAndPadsANarrowOne)
{
    const struct {
        QString caption, shown;
    } cases[] = {
        {S("床"), S("床    ")},
        {S("床仕上"), S("床仕上")},
        {S("床仕上げ材"), S("床仕上げ材")},
        {S("ﾕｶ"), S("ﾕｶ    ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        core::PosNames names{c.caption, S("巾木"), S("壁"), S("壁見切"), S("天井")};
        ASSERT_EQ(core::PosName_Save(project.koji, names), core::FileStatus::Ok);
        sheet = std::make_unique<sheet::KsanSheet>(core::state());  // reads the captions anew
        sheet->setEntryPanels(&entry);
        sheet->Load();
        sheet->Activate();
        sheetEnter(1);
        kmkEnter(1);
        ASSERT_TRUE(panels.smkShown());
        EXPECT_EQ(panels.smkPartName(), c.shown);
        panels.SMK_MST_Grid_KeyDown(27);
        panels.KsanMstSlectGrid_KeyDown(27);
    }
}

TEST_F(ItemPanelsTest, TheChoiceAndTheSaveGoToTheChosenWorkItemNotTheGridsCursor)
{
    sheetEnter(1);
    kmkEnter(2);
    ASSERT_TRUE(panels.smkShown());
    // The work-item grid is disabled while the items are shown: its cursor does not move.
    panels.KsanMstSlectGrid_UserMove(1, 2);
    EXPECT_EQ(panels.kmkRow(), 2);
    smkKey(1, 69);  // E: edit mode
    ASSERT_EQ(panels.SmkEdit_Mode(), 1);
    panels.master()[2] = item(S("VP塗"), S("m2"));
    panels.master()[3].TN_ka1 = S("1200");  // a price alone is no item
    panels.SMK_MST_Grid_KeyDown(69);  // save
    EXPECT_EQ(panels.SmkEdit_Mode(), 0);
    EXPECT_TRUE(project.fileBytes(S("JKkmk002/床/SMKmaster.T6d")).contains("VP"));
    EXPECT_TRUE(project.fileBytes(S("JKkmk002/床/SMKmaster.T6d")).contains("1200"));
    // The count is the panel's everywhere: items with a name and a unit.
    EXPECT_EQ(panels.count(2, 1), 2);
    EXPECT_EQ(panels.kmkCell(2, 2), QStringLiteral("2"));
    EXPECT_EQ(panels.count(1, 1), 3);  // work item 1 untouched
}

TEST_F(ItemPanelsTest, SaveWrites256LinesOfTwelveItemsAndTheStampAfterAGoodWrite)
{
    sheetEnter(1);
    kmkEnter(1);
    core::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 5)); });
    smkKey(1, 69);
    // Twelve full rows.
    for (int i = 1; i <= 12; ++i)
        panels.master()[i] = item(S("細目%1").arg(i), S("m2"), S("摘要%1").arg(i), S("(%1)").arg(i));
    core::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(11, 0)); });
    panels.SMK_MST_Grid_KeyDown(69);
    ASSERT_EQ(panels.SmkEdit_Mode(), 0);
    const QByteArray bytes = project.fileBytes(S("JKkmk001/床/SMKmaster.T6d"));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 257);  // 256 lines each ending in CR LF
    EXPECT_TRUE(lines.last().isEmpty());
    QByteArray expected;
    for (int i = 1; i <= 256; ++i) {
        if (i <= 12) {
            const core::SaimokuMasterRec r = item(S("細目%1").arg(i), S("m2"), S("摘要%1").arg(i), S("(%1)").arg(i));
            QStringList f = {r.CD_Nb, r.SM_Nm, r.TK_Yo, r.TN_I, r.TN_ka1, r.TN_ka2, r.TN_ka3, r.ZK_sei, r.KN_ky,
                             QString(), QString(), QString()};
            for (QString& s : f) s = QLatin1Char('"') + s + QLatin1Char('"');
            expected += plat::cp932::encode(f.join(QLatin1Char(','))) + "\r\n";
        } else {
            expected += "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
        }
    }
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(project.fileBytes(S("JKkmk001/KmkName.t6d")), plat::cp932::encode(S("\"内装\"\r\n")));
    // The stamp is the edit's (entering edit mode), not the saving's.
    EXPECT_EQ(project.fileBytes(S("MasterName.t6d")),
              plat::cp932::encode(S("\"標準\",\"202612141005\"\r\n")));
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202612141005"));
    EXPECT_EQ(panels.count(1, 1), 12);
}

// A failed save is told, then asked about: No keeps edit mode with the edits, Yes leaves it
// giving them up, the items shown as the set holds them. The stamp stays as it was.
TEST_F(ItemPanelsTest, AFailedSaveAsksWhetherToLeaveEditModeWithoutSaving)
{
    sheetEnter(1);
    kmkEnter(2);
    smkKey(1, 69);
    panels.master()[1].SM_Nm = S("AEP塗");
    // The set's stamp cannot be written: nothing of the set changes.
    ASSERT_NO_FATAL_FAILURE(folderInPlaceOf(S("MasterName.t6d")));
    for (int answer : {plat::vbNo, plat::vbYes}) {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("細目マスターを保存できませんでした"));
        msgs.expect(answer, plat::kCloseWithoutSavingText);
        panels.takeSmkRefill();
        panels.SMK_MST_Grid_KeyDown(69);
        EXPECT_EQ(panels.SmkEdit_Mode(), answer == plat::vbYes ? 0 : 1) << answer;
        EXPECT_EQ(panels.master()[1].SM_Nm, answer == plat::vbYes ? S("EP塗") : S("AEP塗")) << answer;
        EXPECT_EQ(panels.takeSmkRefill(), answer == plat::vbYes) << answer;
        EXPECT_EQ(panels.takeFocus(), PanelFocus::SmkGrid) << answer;
        EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202401010000"));
    }
    // Out of edit mode the panel closes as its ESC closes it.
    panels.SMK_MST_Grid_KeyDown(27);
    EXPECT_FALSE(panels.smkShown());
}

TEST_F(ItemPanelsTest, AStampThatCannotBeWrittenLeavesTheItemsAndTheNameAsTheyWere)
{
    sheetEnter(1);
    kmkEnter(2);
    smkKey(1, 69);
    panels.master()[1].SM_Nm = S("AEP塗");
    const QByteArray items = project.fileBytes(S("JKkmk002/床/SMKmaster.T6d"));
    const QByteArray name = project.fileBytes(S("JKkmk002/KmkName.t6d"));
    ASSERT_NO_FATAL_FAILURE(folderInPlaceOf(S("MasterName.t6d")));
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("細目マスターを保存できませんでした"));
    msgs.expect(plat::vbNo, plat::kCloseWithoutSavingText);
    panels.SMK_MST_Grid_KeyDown(69);
    EXPECT_EQ(panels.SmkEdit_Mode(), 1);
    EXPECT_EQ(project.fileBytes(S("JKkmk002/床/SMKmaster.T6d")), items);
    EXPECT_EQ(project.fileBytes(S("JKkmk002/KmkName.t6d")), name);
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202401010000"));
}

TEST_F(ItemPanelsTest, LeavingEditModeReportsTheFirstRowMissingANameOrAUnit)
{
    sheetEnter(1);
    kmkEnter(1);
    smkKey(1, 69);
    panels.master()[5] = item(S("床"), "");
    panels.master()[9] = item("", S("m2"));
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("細目名称と単位はどちらかが欠けると登録できません"));
    panels.SMK_MST_Grid_KeyDown(69);
    EXPECT_EQ(panels.SmkEdit_Mode(), 1);
    EXPECT_EQ(panels.smkRow(), 4);  // row 4 of the file: "名前だけ" has no unit
    EXPECT_EQ(panels.smkCol(), 4);
}

TEST_F(ItemPanelsTest, CountsAreReadOnceAndFollowTheirOwnSaves)
{
    sheetEnter(1);
    EXPECT_EQ(panels.count(1, 1), 3);
    panels.KsanMstSlectGrid_KeyDown(27);
    // Another program's write is not seen by a second opening: counts are read once.
    project.items(1, 1, {item(S("一"), S("m2"))});
    sheetEnter(1);
    EXPECT_EQ(panels.count(1, 1), 3);
    panels.forgetCounts();
    panels.KsanMstSlectGrid_KeyDown(27);
    sheetEnter(1);
    EXPECT_EQ(panels.count(1, 1), 1);
}

TEST_F(ItemPanelsTest, ARenamedWorkItemReachesItsFileAndTheStampOnlyWithItsItems)
{
    const QByteArray stampBefore = project.fileBytes(S("MasterName.t6d"));
    sheetEnter(1);
    panels.KsanMstSlectGrid_UserMove(3, 1);
    EXPECT_EQ(panels.kmkMode(), KmkMode::Rename);
    EXPECT_EQ(panels.kmkHint(), S("←┘科名変更　→で編集終了"));
    EXPECT_FALSE(panels.kmkEndEnabled());
    int k = 13;
    panels.KsanMstSlectGrid_KeyPress(k);
    EXPECT_TRUE(panels.nameBoxOpen());
    EXPECT_EQ(panels.kmkHint(), S("科目名を入力"));
    int comma = ',';
    panels.KmkInpText_KeyPress(comma, QString());
    EXPECT_EQ(comma, 0);
    k = 13;
    panels.KmkInpText_KeyPress(k, S("防水"));
    EXPECT_EQ(panels.kmkCell(3, 1), S("防水"));
    EXPECT_EQ(panels.kmkMode(), KmkMode::Rename);
    // Shown at once; nothing on disk, the master's stamp as it was.
    EXPECT_TRUE(project.fileBytes(S("JKkmk003/KmkName.t6d")).isEmpty());
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202401010000"));
    EXPECT_EQ(project.fileBytes(S("MasterName.t6d")), stampBefore);
    // Two work items may share a name: work item 2 takes work item 1's, without a message.
    panels.KsanMstSlectGrid_UserMove(2, 1);
    panels.KsanMstSlectGrid_KeyPress(k = 13);
    {
        MsgScript none;
        panels.KmkInpText_KeyPress(k = 13, S("内装"));
    }
    EXPECT_FALSE(panels.nameBoxOpen());
    EXPECT_EQ(panels.kmkCell(2, 1), S("内装"));
    EXPECT_EQ(project.fileBytes(S("JKkmk002/KmkName.t6d")), plat::cp932::encode(S("\"塗装\"\r\n")));
    // An empty text keeps the old name; ESC does nothing while renaming.
    panels.KsanMstSlectGrid_KeyPress(k = 13);
    panels.KmkInpText_KeyPress(k = 13, QString());
    EXPECT_EQ(panels.kmkCell(2, 1), S("内装"));
    EXPECT_EQ(panels.kmkMode(), KmkMode::Rename);
    panels.KsanMstSlectGrid_KeyDown(27);
    EXPECT_TRUE(panels.kmkShown());
    // Choosing work item 2 shows the new name; saving its items writes the name and the stamp.
    panels.KsanMstSlectGrid_UserMove(2, 2);
    panels.KsanMstSlectGrid_KeyPress(k = 13);
    ASSERT_TRUE(panels.smkShown());
    EXPECT_TRUE(panels.smkTitle().startsWith(S("№002 内装")));
    core::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 40)); });
    smkKey(1, 69);
    panels.SMK_MST_Grid_KeyDown(69);
    ASSERT_EQ(panels.SmkEdit_Mode(), 0);
    EXPECT_EQ(project.fileBytes(S("JKkmk002/KmkName.t6d")), plat::cp932::encode(S("\"内装\"\r\n")));
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202612141040"));
    EXPECT_TRUE(project.fileBytes(S("MasterName.t6d")).contains("202612141040"));
    // Work item 3 was never saved: its name is still on screen only.
    EXPECT_TRUE(project.fileBytes(S("JKkmk003/KmkName.t6d")).isEmpty());
}

TEST_F(ItemPanelsTest, HeadingRowAndEmptyRowsAreRefusedWithoutChangingTheSheet)
{
    sheetEnter(1);
    kmkEnter(1);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("矢印ｷｰ"));
        panels.SMK_MST_Grid_KeyDown(13);  // the cursor still on the heading row
        msgs.expect(plat::vbOK, S("細目名称のない行は選べません。"));
        smkKey(200, 13);  // an empty row
        // A name without a unit: its quantity would reach no total. The message says so
        // and what to do; the panel stays open on the row for E.
        msgs.expect(plat::vbOK, S("単位のない細目は選べません。"));
        smkKey(4, 13);
        EXPECT_EQ(msgs.shown.back().title, S("単位なし警告"));
        EXPECT_TRUE(msgs.shown.back().text.contains(S("[Ｅ]ｷｰ")));
    }
    EXPECT_TRUE(panels.smkShown());
    EXPECT_EQ(panels.smkRow(), 4);
    EXPECT_EQ(panels.takeFocus(), PanelFocus::SmkGrid);
    EXPECT_EQ(row(1).GyoSyu, core::kGyoEmpty);
    EXPECT_TRUE(row(1).SmkMeiSiki.isEmpty());
    EXPECT_EQ(row(2).GyoSyu, core::kGyoEmpty);
}

TEST_F(ItemPanelsTest, EscOnTheItemPanelReturnsToTheChosenWorkItem)
{
    sheetEnter(1);
    kmkEnter(2);
    smkKey(1, 69);
    panels.SMK_MST_Grid_KeyDown(27);  // ignored in edit mode
    EXPECT_TRUE(panels.smkShown());
    panels.SMK_MST_Grid_KeyDown(69);
    panels.SMK_MST_Grid_KeyDown(27);
    EXPECT_FALSE(panels.smkShown());
    EXPECT_TRUE(panels.kmkEnabled());
    EXPECT_EQ(panels.kmkRow(), 2);
    EXPECT_EQ(panels.kmkCol(), 2);
}

TEST_F(ItemPanelsTest, DeleteAndInsertInEditModeMoveTheMasterRows)
{
    sheetEnter(1);
    kmkEnter(1);
    smkKey(2, 69);
    MsgScript msgs;
    msgs.expect(plat::vbYes, S("細目名［長尺シート］のデータは削除されます"));
    smkKey(2, 46);
    EXPECT_EQ(panels.master()[2].SM_Nm, S("タイルカーペット"));
    smkKey(0, 46);  // the heading row is no master row
    smkKey(1, 45);
    ASSERT_TRUE(panels.insPromptShown());
    panels.INStext_Answer(masters::InsertAnswer::Below);
    EXPECT_TRUE(panels.master()[2].SM_Nm.isEmpty());
    EXPECT_EQ(panels.master()[3].SM_Nm, S("タイルカーペット"));
    EXPECT_EQ(panels.SmkEdit_Mode(), 1);
}

TEST_F(ItemPanelsTest, KeysOnTheSheetGridGoToTheOpenPanelFirst)
{
    sheetEnter(1);
    for (int code : {45, 46, 96}) {
        sheet->takeFocus();
        sheet->KsanGrid_KeyDown(0, code, 0);
        EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::ItemPanel) << code;
    }
    EXPECT_FALSE(sheet->calcPadVisible());
    int k = 13;
    sheet->rowEditor().KsanGrid_KeyPress(0, k);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::ItemPanel);
    EXPECT_TRUE(panels.kmkShown());

    // ESC is the open panel's own: the item panel goes back to the work items, then the
    // work-item panel closes; the sheet is not left.
    kmkEnter(1);
    ASSERT_TRUE(panels.smkShown());
    int esc = 27;
    sheet->KsanGrid_KeyDown(0, esc, 0);
    EXPECT_FALSE(panels.smkShown());
    EXPECT_TRUE(panels.kmkShown());
    EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::ItemPanel);
    esc = 27;
    sheet->KsanGrid_KeyDown(0, esc, 0);
    EXPECT_FALSE(panels.kmkShown());
    EXPECT_FALSE(sheet->itemPanelOpen());
    EXPECT_FALSE(sheet->takeLeave());
    EXPECT_EQ(sheet->gridRow(1), 1);
}

TEST_F(ItemPanelsTest, TheBlankRowQuestionOnEscOfAnOpenFirstItemRow)
{
    // Row 1 marked as an item row without its item: ESC may turn it back into a blank row.
    row(1).GyoSyu = core::kGyoItem;
    sheetEnter(1);
    MsgScript msgs;
    msgs.expect(plat::vbNo, S("空白行にしますか"));
    panels.KsanMstSlectGrid_KeyDown(27);
    EXPECT_TRUE(panels.kmkShown());
    EXPECT_TRUE(sheet->itemPanelOpen());
    msgs.expect(plat::vbYes, S("空白行にしますか"));
    panels.KsanMstSlectGrid_KeyDown(27);
    EXPECT_FALSE(panels.kmkShown());
    EXPECT_EQ(row(1).GyoSyu, core::kGyoEmpty);
}

}  // namespace

TEST_F(ItemPanelsTest, EditModeEnterOpensTheCellEditorWhichHoldsTheCursorUntilItCommits)
{
    sheetEnter(1);
    kmkEnter(1);
    // The unit editor offers the sheet's remembered units together with the work item's.
    EXPECT_TRUE(sheet->comboList(sheet::kComboTNI).contains(S("m2")));
    smkKey(2, 69);
    panels.SMK_MST_Grid_UserMove(2, 1);
    panels.takeFocus();
    panels.SMK_MST_Grid_KeyDown(13);
    ASSERT_TRUE(panels.editors().isOpen());
    EXPECT_EQ(panels.editors().shown(), masters::FieldEditor::Code);
    EXPECT_EQ(panels.takeFocus(), PanelFocus::SmkEditor);

    // While it is open a click elsewhere, a double click, the hint and the grid's keys leave
    // the editor on its cell.
    panels.SMK_MST_Grid_UserMove(7, 4);
    EXPECT_EQ(panels.smkRow(), 2);
    EXPECT_EQ(panels.smkCol(), 1);
    EXPECT_EQ(panels.takeFocus(), PanelFocus::SmkEditor);
    panels.SMK_MST_Grid_DblClick();
    panels.LabelKsanMst_IFM_Click();
    panels.SMK_MST_Grid_KeyDown(46);
    EXPECT_EQ(panels.SmkEdit_Mode(), 1);
    EXPECT_EQ(panels.editors().shown(), masters::FieldEditor::Code);
    EXPECT_EQ(panels.master()[2].SM_Nm, S("長尺シート"));
    // Ordinary keys are the editor's own.
    EXPECT_FALSE(panels.SmkCombo_KeyDown(65, S("B"), 1));

    // Enter stores, the row is shown afresh and the cursor moves one column right.
    EXPECT_TRUE(panels.SmkCombo_KeyDown(13, S("B-9"), 3));
    EXPECT_FALSE(panels.editors().isOpen());
    EXPECT_EQ(panels.smkCol(), 2);
    EXPECT_EQ(panels.takeSmkChangedRows(), std::vector<int>{2});
    EXPECT_EQ(panels.smkCell(2, 1), S("B-9"));
    // After the basis the cursor goes back to the code of the same row.
    panels.SMK_MST_Grid_UserMove(2, 8);
    panels.SMK_MST_Grid_DblClick();
    EXPECT_EQ(panels.editors().shown(), masters::FieldEditor::Basis);
    EXPECT_TRUE(panels.SmkCombo_KeyDown(13, S("特記"), 2));
    EXPECT_EQ(panels.smkRow(), 2);
    EXPECT_EQ(panels.smkCol(), 1);
    // ESC closes without storing.
    panels.SMK_MST_Grid_KeyDown(13);
    EXPECT_TRUE(panels.SmkCombo_KeyDown(27, S("X"), 1));
    EXPECT_FALSE(panels.editors().isOpen());
    EXPECT_EQ(panels.takeFocus(), PanelFocus::SmkGrid);
    EXPECT_EQ(panels.master()[2].CD_Nb, S("B-9"));

    // The row with a name and no unit gets its unit; then the hint acts as E and saves.
    panels.SMK_MST_Grid_UserMove(4, 4);
    panels.SMK_MST_Grid_KeyDown(13);
    EXPECT_TRUE(panels.SmkCombo_KeyDown(13, S("式"), 1));
    panels.LabelKsanMst_IFM_Click();
    EXPECT_EQ(panels.SmkEdit_Mode(), 0);
    const QByteArray bytes = project.fileBytes(S("JKkmk001/床/SMKmaster.T6d"));
    EXPECT_TRUE(bytes.contains("\"B-9\",\"\x92\xb7\x8e\xda\x83\x56\x81\x5b\x83\x67\""));  // B-9, 長尺シート
    EXPECT_TRUE(bytes.contains("\"\x93\xc1\x8b\x4c\""));  // 特記
    EXPECT_EQ(panels.kmkCell(1, 2), QStringLiteral("4"));
}

// The sheet's window closing while the panels are open: an entry typed into a cell editor is
// stored as Enter stores it, edit mode is left as E leaves it (the items saved), and the panels
// close as their ESC closes them. An entry or a row refused, or No after a failed save, keeps
// the panels and the window with the panel's own message.
TEST_F(ItemPanelsTest, TheWindowsCloseStoresWhatWasTypedAndSavesTheEdits)
{
    // The set's stamp cannot be written: a folder stands in its place.
    const auto stampUnwritable = [](ItemPanels&, ItemProject& pr) {
        const QString file = pr.drives.root() + S("/") + pr.setRel + S("/MasterName.t6d");
        if (QFileInfo(file).isFile()) ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkpath(file + S("/x")));
    };
    const struct Case {
        const char* what;
        int col;               // the cell editor open on item 2, or 0 for none
        const char* typed;     // what the editor holds
        std::function<void(ItemPanels&, ItemProject&)> before;
        std::vector<std::pair<int, const char*>> answers;  // the messages, in order
        bool closes;
        const char* name2;     // item 2's name in the file afterwards
    } cases[] = {
        {"an entry typed", 2, "長尺シートB", {}, {}, true, "長尺シートB"},
        {"an entry refused", 2, "１２３４５６７８９０１２３４５６", {},
         {{plat::vbOK, "細目名称が長過ぎます"}}, false, "長尺シート"},
        {"a row without its unit", 0, "", [](ItemPanels& p, ItemProject&) { p.master()[9].SM_Nm = S("床"); },
         {{plat::vbOK, "細目名称と単位はどちらかが欠けると登録できません"}}, false, "長尺シート"},
        {"a failed save kept", 2, "長尺シートB", stampUnwritable,
         {{plat::vbOK, "細目マスターを保存できませんでした"}, {plat::vbNo, "保存せずに閉じますか"}}, false, "長尺シート"},
        {"a failed save given up", 2, "長尺シートB", stampUnwritable,
         {{plat::vbOK, "細目マスターを保存できませんでした"}, {plat::vbYes, "保存せずに閉じますか"}}, true, "長尺シート"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project.items(1, 1, {item(S("ビニル床タイル"), S("m2")), item(S("長尺シート"), S("m2"))});
        sheet = std::make_unique<sheet::KsanSheet>(core::state());
        sheet->setEntryPanels(&entry);
        sheet->Load();
        sheet->Activate();
        sheetEnter(1);
        kmkEnter(1);
        smkKey(2, 69);
        if (c.col) {
            panels.SMK_MST_Grid_UserMove(2, c.col);
            panels.SMK_MST_Grid_KeyDown(13);
            ASSERT_TRUE(panels.editors().isOpen());
        }
        if (c.before) c.before(panels, project);
        entry.editorText = S(c.typed);
        MsgScript msgs;
        for (const auto& [answer, text] : c.answers) msgs.expect(answer, S(text));
        EXPECT_EQ(sheet->closeWindow(), c.closes);
        EXPECT_EQ(msgs.shown.size(), c.answers.size());
        EXPECT_EQ(panels.kmkShown(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(panels.SmkEdit_Mode(), 1);
            EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::ItemPanel);
        }
        masters::SaimokuArray saved;
        masters::SMKmaster_Read(masters::SMKmasterPath(project.set(), 1, 1), saved, false);
        EXPECT_EQ(saved[2].SM_Nm, S(c.name2));
    }
}

// A name typed into the work-item panel's name box is stored as Enter stores it, and the panel
// closes with the window.
TEST_F(ItemPanelsTest, TheWindowsCloseStoresANameTypedInTheNameBox)
{
    sheetEnter(1);
    panels.KsanMstSlectGrid_UserMove(2, 1);
    int k = 13;
    panels.KsanMstSlectGrid_KeyPress(k);
    ASSERT_TRUE(panels.nameBoxOpen());
    entry.nameText = S("塗装改");
    EXPECT_TRUE(sheet->closeWindow());
    EXPECT_FALSE(panels.kmkShown());
    EXPECT_EQ(core::state().master.KmkNameList[2], S("塗装改"));
}

TEST_F(ItemPanelsTest, WorkItemInsertAndDeleteRenumberTheFoldersOfTheMasterCopy)
{
    project.workItem(4, S("防水"));
    project.items(4, 5, {item(S("ウレタン防水"), S("m2"))});  // an item in 天井 only
    auto names = [&] {
        QStringList out;
        for (int n = 1; n <= 5; ++n) out << panels.kmkCell(n, 1);
        return out;
    };
    auto folder = [&](int n) { return plat::dirExists(masters::KmkFolderPath(project.set(), n)); };
    sheetEnter(1);
    // Choosing mode: no insert, no delete.
    panels.KsanMstSlectGrid_KeyDown(45);
    panels.KsanMstSlectGrid_KeyDown(46);
    EXPECT_FALSE(panels.kmkInsPromptShown());
    EXPECT_FALSE(panels.kmkInsDelEnabled());
    EXPECT_EQ(names(), (QStringList{S("内装"), S("塗装"), {}, S("防水"), {}}));

    // Insert above work item 2: slot 2 is free, the later work items move one number up with
    // their items and counts.
    panels.KsanMstSlectGrid_UserMove(2, 1);
    EXPECT_TRUE(panels.kmkInsDelEnabled());
    panels.ComKMK_INS_Click();
    ASSERT_TRUE(panels.kmkInsPromptShown());
    panels.INStext_KmkAnswer(masters::InsertAnswer::Above);
    EXPECT_FALSE(panels.kmkInsPromptShown());
    EXPECT_EQ(names(), (QStringList{S("内装"), {}, S("塗装"), {}, S("防水")}));
    EXPECT_EQ(panels.kmkCell(3, 2), QStringLiteral("1"));
    EXPECT_FALSE(folder(2));
    EXPECT_TRUE(folder(3));
    EXPECT_EQ(panels.kmkRow(), 2);
    EXPECT_EQ(panels.kmkMode(), KmkMode::Choose);
    EXPECT_EQ(panels.takeFocus(), PanelFocus::KmkGrid);

    // Delete of the empty slot 2: nothing to lose, no question; the later ones move down.
    panels.KsanMstSlectGrid_UserMove(2, 1);
    panels.ComKMK_DEL_Click();
    EXPECT_EQ(names(), (QStringList{S("内装"), S("塗装"), {}, S("防水"), {}}));
    EXPECT_EQ(panels.kmkMode(), KmkMode::Rename);
    EXPECT_EQ(panels.kmkCol(), 1);

    // 防水 holds an item in 天井 only: its delete still asks; No keeps it.
    panels.KsanMstSlectGrid_UserMove(4, 1);
    {
        MsgScript msgs;
        msgs.expect(plat::vbNo, S("科目名［防水］のﾏｽﾀｰデータは床～天井まで全部削除されます。よろしいですか？"));
        panels.ComKMK_DEL_Click();
    }
    EXPECT_TRUE(folder(4));
    {
        MsgScript msgs;
        msgs.expect(plat::vbYes, S("防水"));
        panels.ComKMK_DEL_Click();
    }
    EXPECT_FALSE(folder(4));
    EXPECT_EQ(names(), (QStringList{S("内装"), S("塗装"), {}, {}, {}}));
    EXPECT_EQ(panels.kmkRow(), 4);
}

TEST_F(ItemPanelsTest, WorkItemInsertIsRefusedWhileTheLastSlotIsUsed)
{
    project.workItem(256, S("末尾"));
    sheetEnter(1);
    for (auto answer : {masters::InsertAnswer::Above, masters::InsertAnswer::Below}) {
        panels.KsanMstSlectGrid_UserMove(1, 1);
        panels.ComKMK_INS_Click();
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("最終行にデータがあり、行挿入ができません！！"));
        panels.INStext_KmkAnswer(answer);
    }
    EXPECT_EQ(panels.kmkCell(1, 1), S("内装"));
    EXPECT_EQ(panels.kmkCell(2, 1), S("塗装"));
    EXPECT_EQ(panels.kmkCell(256, 1), S("末尾"));
    EXPECT_FALSE(plat::dirExists(masters::KmkFolderPath(project.set(), 257)));
}

namespace {

// Puts a file of the project's master copy aside and a symbolic link to it in its place; the
// returned function puts the file itself back in place of the link, as a user mends it.
std::function<void()> linkInPlaceOf(const ItemProject& project, const QString& relUnderSet)
{
    namespace fs = std::filesystem;
    const QString file = project.drives.real(project.setRel + QLatin1Char('/') + relUnderSet);
    const QString aside = project.drives.real(S("D/aside_") + QString(relUnderSet).replace(QLatin1Char('/'), QLatin1Char('_')));
    const std::string f = QFile::encodeName(file).toStdString(), a = QFile::encodeName(aside).toStdString();
    fs::rename(f, a);
    fs::create_symlink(a, f);
    return [f, a] {
        fs::remove(f);
        fs::copy_file(a, f);
    };
}

QString linkLine(const ItemProject& project, const QString& relUnderSet)
{
    return plat::FsResult::failure(plat::FsCause::SymLink,
                                   project.set() + QLatin1Char('\\') + QString(relUnderSet).replace(QLatin1Char('/'), QLatin1Char('\\')))
        .failureLine();
}

}  // namespace

// A part file of the master copy in place of which stands a link: the panel tells it on
// opening and shows no count for it; the work item is not opened on it. Once the file itself
// stands there the work item opens on what it holds, and the edit mode's save leaves the file
// byte for byte as it was.
TEST_F(ItemPanelsTest, APartFileThatCannotBeReadIsToldNotOpenedAndNotSavedOverAfterItsMend)
{
    const QString rel = S("JKkmk002/床/SMKmaster.T6d");
    const QByteArray before = project.fileBytes(rel);
    const auto mend = linkInPlaceOf(project, rel);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, linkLine(project, rel));
        sheetEnter(1);
    }
    ASSERT_TRUE(panels.kmkShown());
    EXPECT_EQ(panels.kmkCell(2, 2), S("×"));
    EXPECT_EQ(panels.kmkCell(1, 2), S("3"));
    EXPECT_EQ(panels.kmkCell(2, 1), S("塗装"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("細目マスターを読み込めないため、開けません。"));
        kmkEnter(2);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(msgs.shown[0].text.endsWith(linkLine(project, rel)));
    }
    EXPECT_FALSE(panels.smkShown());
    EXPECT_EQ(panels.takeFocus(), PanelFocus::KmkGrid);

    mend();
    kmkEnter(2);
    ASSERT_TRUE(panels.smkShown());
    EXPECT_EQ(panels.master()[1].SM_Nm, S("EP塗"));
    EXPECT_EQ(panels.kmkCell(2, 2), S("1"));
    smkKey(1, 69);
    smkKey(1, 69);
    EXPECT_EQ(panels.SmkEdit_Mode(), 0);
    EXPECT_EQ(project.fileBytes(rel), before);
}

// A work item's name file in place of which stands a link: its name cell says so, and the
// work item is neither renamed nor chosen (its name would reach the file with its items).
TEST_F(ItemPanelsTest, AWorkItemWhoseNameCannotBeReadIsNeitherRenamedNorChosen)
{
    const QString rel = S("JKkmk002/KmkName.t6d");
    const QByteArray before = project.fileBytes(rel);
    const auto mend = linkInPlaceOf(project, rel);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, linkLine(project, rel));
        sheetEnter(1);
    }
    EXPECT_EQ(panels.kmkCell(2, 1), S("読込不可"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("この科目名は変更できません"));
        panels.KsanMstSlectGrid_UserMove(2, 1);
        int k = 13;
        panels.KsanMstSlectGrid_KeyPress(k);
        EXPECT_FALSE(panels.nameBoxOpen());
        msgs.expect(plat::vbOK, S("この科目は選べません"));
        kmkEnter(2);
        EXPECT_FALSE(panels.smkShown());
    }
    // Read again when chosen after the mend: the name as the file holds it.
    mend();
    kmkEnter(2);
    ASSERT_TRUE(panels.smkShown());
    EXPECT_EQ(panels.kmkCell(2, 1), S("塗装"));
    EXPECT_EQ(project.fileBytes(rel), before);
}

// The edit mode's save never writes over the set's name file when it cannot be read: told,
// naming it, and the items and the work item's name stay as they were.
TEST_F(ItemPanelsTest, TheEditModeSaveDoesNotWriteOverASetNameFileItCannotRead)
{
    sheetEnter(1);
    kmkEnter(2);
    smkKey(1, 69);
    panels.master()[1].SM_Nm = S("AEP塗");
    const QByteArray items = project.fileBytes(S("JKkmk002/床/SMKmaster.T6d"));
    const QByteArray name = project.fileBytes(S("JKkmk002/KmkName.t6d"));
    linkInPlaceOf(project, S("MasterName.t6d"));
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("読み込めないファイルの上には保存しません。"));
    msgs.expect(plat::vbNo, plat::kCloseWithoutSavingText);
    panels.SMK_MST_Grid_KeyDown(69);
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_TRUE(msgs.shown[0].text.endsWith(linkLine(project, S("MasterName.t6d"))));
    EXPECT_EQ(panels.SmkEdit_Mode(), 1);
    EXPECT_EQ(project.fileBytes(S("JKkmk002/床/SMKmaster.T6d")), items);
    EXPECT_EQ(project.fileBytes(S("JKkmk002/KmkName.t6d")), name);
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202401010000"));
}

// The edit mode's save changes the set's stamp, never its name: a name that an earlier load
// of another set left in memory does not reach this set's name file.
TEST_F(ItemPanelsTest, TheEditModeSaveKeepsTheSetNameItsFileHolds)
{
    core::state().master.MasterNameRead = S("別のマスター");
    sheetEnter(1);
    kmkEnter(2);
    core::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 5)); });
    smkKey(1, 69);
    panels.master()[1].SM_Nm = S("AEP塗");
    smkKey(1, 69);
    ASSERT_EQ(panels.SmkEdit_Mode(), 0);
    EXPECT_EQ(project.fileBytes(S("MasterName.t6d")), plat::cp932::encode(S("\"標準\",\"202612141005\"\r\n")));
}
