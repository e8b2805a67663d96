// The item panels on the real calculation sheet: Enter on an empty item row opens the
// work-item panel, Enter on work item 1 shows its items, item 3 fills the row; the panels'
// layout and pictures at both display sizes.
#include "sheet_screen_fixture.h"

#include "layout_check.h"

#include "core/posname.h"
#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "item_select/ui/itempictures.h"
#include "item_select/ui/samplepicture.h"
#include "masters/masterfiles.h"
#include "masters/ui/instext.h"
#include "platform/drives.h"
#include "platform/entrytext.h"
#include "platform/ui/controls.h"
#include "support/grid_boxes.h"
#include "support/typing.h"

#include <QComboBox>
#include <QWindow>
#include <QFile>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <functional>

using namespace plat::ui;

namespace {

class ItemPanelsScreen : public SheetScreenTest {
protected:
    const QString set = koji + QStringLiteral("T6M001_標準");

    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        auto rows = std::make_unique<core::KsanGyoData>();
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(st().project.KojiFolder, QStringLiteral("001"),
                                     QStringLiteral("事務室"), QStringLiteral("1F"),
                                     QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
        core::MasterState& m = st().master;
        m.MasterFolder = QStringLiteral("T6M001_標準");
        m.CurMasterName = QStringLiteral("標準");
        m.MasterNameRead = QStringLiteral("標準");
        ASSERT_TRUE(plat::makePath(set));
        ASSERT_EQ(masters::MasterName_Write(set, {m.CurMasterName, QStringLiteral("202401010000")}),
                  core::FileStatus::Ok);
        const QStringList kmk = {QStringLiteral("内装"), QStringLiteral("塗装"), QStringLiteral("防水")};
        for (int k = 1; k <= kmk.size(); ++k) {
            ASSERT_EQ(masters::KmkName_Write(set, k, kmk[k - 1]), core::FileStatus::Ok);
            masters::SaimokuArray items;
            const QStringList names = {QStringLiteral("ビニル床タイル"), QStringLiteral("長尺シート"),
                                       QStringLiteral("タイルカーペット"), QStringLiteral("フローリング")};
            for (int i = 1; i <= names.size(); ++i) {
                core::SaimokuMasterRec& r = items[i];
                r.CD_Nb = QStringLiteral("F-%1").arg(i);
                r.SM_Nm = names[i - 1];
                r.TK_Yo = QStringLiteral("t2.0 %1").arg(k);
                r.TN_I = QStringLiteral("m2");
                r.TN_ka1 = QStringLiteral("%1").arg(1000 * i);
                r.ZK_sei = QStringLiteral("(床)");
                r.KN_ky = QStringLiteral("公共単価");
            }
            ASSERT_TRUE(plat::makePath(masters::PartFolderPath(set, k, 1)));
            ASSERT_EQ(masters::SMKmaster_Write(masters::SMKmasterPath(set, k, 1), items), core::FileStatus::Ok);
        }
    }
    // The sheet shown afresh on a screen of `px` pixels.
    frmKDMsiageKeisan* showSheetAt(const QSize& px)
    {
        dropSheet();
        setScreenPixels(px);
        frmKDMsiageKeisan* s = showSheet();
        if (s) s->activateWindow();
        return s;
    }
    static void press(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
    // On the open work-item panel: the name box opened over work item 1's name (name-edit
    // mode), its text selected.
    static QWidget* openKmkNameBox(item_select::ui::ItemPictures& p)
    {
        press(p.KsanMstSlectGrid->view(), Qt::Key_Left);
        press(p.KsanMstSlectGrid->view(), Qt::Key_Return);
        p.KmkInpText->selectAll();
        return p.KmkInpText;
    }
    // On the open work-item panel: work item 1 chosen (the list is back to choosing once it has
    // the keys), its items in edit mode and the name editor opened over item `item`'s name.
    static QComboBox* openItemNameEditor(item_select::ui::ItemPictures& p, int item)
    {
        FlexGrid* sg = p.SMK_MST_Grid;
        press(p.KsanMstSlectGrid->view(), Qt::Key_Return);
        press(sg->view(), Qt::Key_E);
        for (int i = 0; i < item; ++i) press(sg->view(), Qt::Key_Down);
        press(sg->view(), Qt::Key_Return);
        return p.combo(masters::FieldEditor::Name);
    }
    // The sheet shown, and its work-item panel opened as a user opens it: Up onto the first
    // row of 床, then Enter.
    frmKDMsiageKeisan* sheetWithWorkItemPanel()
    {
        frmKDMsiageKeisan* s = showSheet();
        if (!s) return nullptr;
        s->activateWindow();
        press(s->KsanGrid[0]->view(), Qt::Key_Up);
        press(s->KsanGrid[0]->view(), Qt::Key_Return);
        return s;
    }
    // Nothing inside either panel overlaps or lies outside it, every caption fits, and both
    // panels lie inside the screen.
    void checkPanels(frmKDMsiageKeisan* s)
    {
        item_select::ui::ItemPictures& p = s->itemPanels();
        for (QFrame* panel : {p.KsanMstSelectPic, p.KsanMst_SyMK_SelectPic}) {
            if (!panel->isVisible()) continue;
            EXPECT_TRUE(s->rect().contains(panel->geometry()))
                << panel->objectName().toStdString() << " " << panel->geometry().x() << ","
                << panel->geometry().y() << " " << panel->width() << "x" << panel->height() << " in "
                << s->width() << "x" << s->height();
            const QStringList faults = LayoutCheck().floating(p.KmkInpText).faults(panel);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
};

}  // namespace

TEST_F(ItemPanelsScreen, EnterOnAnEmptyRowWorkItemOneItemThreeFillsTheRow)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* g = s->KsanGrid[0];
    press(g->view(), Qt::Key_Up);
    ASSERT_EQ(g->Row(), 1);

    press(g->view(), Qt::Key_Return);  // the work-item panel on row 1
    ASSERT_TRUE(p.KsanMstSelectPic->isVisible());
    EXPECT_TRUE(p.KsanMstSlectGrid->view()->hasFocus());
    EXPECT_EQ(p.KsanMstSlectGrid->TextMatrix(1, 1), QStringLiteral("内装"));
    EXPECT_EQ(p.KsanMstSlectGrid->TextMatrix(1, 2), QStringLiteral("4"));
    EXPECT_FALSE(s->ComKsanEnd->isEnabled());
    EXPECT_FALSE(s->SiageTab->TabEnabled(1));

    press(p.KsanMstSlectGrid->view(), Qt::Key_Return);  // work item 1
    ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
    EXPECT_FALSE(p.KsanMstSlectGrid->isEnabled());
    EXPECT_TRUE(p.SMK_MST_Grid->view()->hasFocus());
    EXPECT_TRUE(p.LabelKsanMstName->text().startsWith(QStringLiteral("№001 内装")));
    for (int i = 0; i < 3; ++i) press(p.SMK_MST_Grid->view(), Qt::Key_Down);
    ASSERT_EQ(p.SMK_MST_Grid->Row(), 3);
    checkPanels(s);
    shot(s, QStringLiteral("itempanels_1024x768.png"));

    press(p.SMK_MST_Grid->view(), Qt::Key_Return);  // item 3
    EXPECT_FALSE(p.KsanMst_SyMK_SelectPic->isVisible());
    EXPECT_TRUE(p.KsanMstSelectPic->isVisible());  // open for the block's next item
    EXPECT_TRUE(p.KsanMstSlectGrid->view()->hasFocus());
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("タイルカーペット\nt2.0 1"));
    EXPECT_TRUE(g->TextMatrix(1, 3).endsWith(QStringLiteral("m2")));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(s->logic().rows().at(1, 1).SmkNo, QStringLiteral("003"));

    press(p.KsanMstSlectGrid->view(), Qt::Key_Escape);  // closes; the sheet has its keys
    EXPECT_FALSE(p.KsanMstSelectPic->isVisible());
    EXPECT_TRUE(g->view()->hasFocus());
    EXPECT_EQ(g->Row(), 2);
    EXPECT_TRUE(s->ComK_Gyo_INS->isEnabled());
}

TEST_F(ItemPanelsScreen, EscClosesTheWorkItemPanelAfterAClickBesideIt)
{
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* g = s->KsanGrid[0];
    ASSERT_TRUE(p.KsanMstSelectPic->isVisible());
    // A click on the heading column of the sheet leaves the keyboard on the sheet.
    clickCell(g, 1, 1);
    ASSERT_EQ(focused(), g->view());
    // One ESC, as the window delivers it, closes the panel; the sheet stays.
    QTest::keyClick(s->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(p.KsanMstSelectPic->isVisible());
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(focused(), g->view());
    EXPECT_TRUE(s->ComKsanEnd->isEnabled());

    // With the item panel open, ESC from the sheet goes back to the work items first.
    press(g->view(), Qt::Key_Return);
    press(p.KsanMstSlectGrid->view(), Qt::Key_Return);
    ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
    clickCell(g, 1, 1);
    QTest::keyClick(s->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(p.KsanMst_SyMK_SelectPic->isVisible());
    EXPECT_TRUE(p.KsanMstSelectPic->isVisible());
}

TEST_F(ItemPanelsScreen, ARenameStaysOnScreenUntilItsItemsAreSavedAndANameWithoutUnitIsRefused)
{
    // Work item 3 also has an item with a name and no unit, in row 5.
    masters::SaimokuArray items;
    ASSERT_EQ(masters::SMKmaster_Read(masters::SMKmasterPath(set, 3, 1), items, false), core::FileStatus::Ok);
    items[5].SM_Nm = QStringLiteral("見切材");
    ASSERT_EQ(masters::SMKmaster_Write(masters::SMKmasterPath(set, 3, 1), items), core::FileStatus::Ok);
    const QString nameRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/T6M001_標準/JKkmk002/KmkName.t6d");
    const QByteArray nameFile = drives->readBytes(nameRel);
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* g = s->KsanGrid[0];
    FlexGrid* kg = p.KsanMstSlectGrid;
    ASSERT_TRUE(p.KsanMstSelectPic->isVisible());
    EXPECT_EQ(kg->TextMatrix(3, 2), QStringLiteral("4"));  // the name-only item is not counted
    // Work item 2 renamed to work item 1's name and more, typed with the input method's 〜.
    press(kg->view(), Qt::Key_Down);
    press(kg->view(), Qt::Key_Left);
    press(kg->view(), Qt::Key_Return);
    ASSERT_TRUE(p.KmkInpText->isVisible());
    p.KmkInpText->selectAll();
    {
        MsgScript none;
        typeAsUser(p.KmkInpText, QStringLiteral("内装〜改"));
        EXPECT_EQ(p.KmkInpText->text(), QStringLiteral("内装～改"));
        press(p.KmkInpText, Qt::Key_Return);
    }
    EXPECT_FALSE(p.KmkInpText->isVisible());
    EXPECT_EQ(kg->TextMatrix(2, 1), QStringLiteral("内装～改"));
    EXPECT_EQ(drives->readBytes(nameRel), nameFile);
    EXPECT_EQ(st().master.MasterStamp, QString());
    // Its items saved from the panel (the grid taking the focus back is choosing again): the
    // name reaches its file with the master's stamp.
    ASSERT_TRUE(kg->view()->hasFocus());
    EXPECT_EQ(kg->Row(), 2);
    press(kg->view(), Qt::Key_Return);
    ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
    EXPECT_TRUE(p.LabelKsanMstName->text().startsWith(QStringLiteral("№002 内装～改")));
    press(p.SMK_MST_Grid->view(), Qt::Key_E);
    press(p.SMK_MST_Grid->view(), Qt::Key_E);
    EXPECT_EQ(drives->readBytes(nameRel), plat::cp932::encode(QStringLiteral("\"内装～改\"\r\n")));
    EXPECT_FALSE(st().master.MasterStamp.isEmpty());
    // Work item 3's fifth item, a name without a unit: Enter on it says why it is not chosen
    // and what to do; the row stays as it was and the panel stays on the item.
    press(p.SMK_MST_Grid->view(), Qt::Key_Escape);
    ASSERT_TRUE(kg->view()->hasFocus());
    press(kg->view(), Qt::Key_Down);
    press(kg->view(), Qt::Key_Return);
    ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
    for (int i = 0; i < 5; ++i) press(p.SMK_MST_Grid->view(), Qt::Key_Down);
    const core::KsanGyoRec before = s->logic().rows().at(1, 1);
    const QString cellBefore = g->TextMatrix(1, 2);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("単位のない細目は選べません。"));
        press(p.SMK_MST_Grid->view(), Qt::Key_Return);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("単位なし警告"));
        EXPECT_TRUE(msg.shown[0].text.contains(QStringLiteral("集計表に載りません")));
    }
    EXPECT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
    EXPECT_TRUE(p.SMK_MST_Grid->view()->hasFocus());
    EXPECT_EQ(p.SMK_MST_Grid->Row(), 5);
    EXPECT_TRUE(s->logic().rows().at(1, 1) == before);
    EXPECT_TRUE(s->logic().rows().at(1, 1).SmkMeiSiki.isEmpty());
    EXPECT_EQ(g->TextMatrix(1, 2), cellBefore);
}

// A box open over a cell of either panel keeps that cell: presses on the next row (its number,
// another of its cells, a drag along it) move neither the cursor nor its highlight, the box
// keeps the keys, and Enter stores the text in the cell the box was opened over. The rename
// and the item reach their files with the items' save; the next row stays as it was.
TEST_F(ItemPanelsScreen, ABoxOpenOverACellStoresThereWhateverIsPressedInItsGrid)
{
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* kg = p.KsanMstSlectGrid;
    FlexGrid* sg = p.SMK_MST_Grid;
    QComboBox* name = p.combo(masters::FieldEditor::Name);
    struct Case {
        const char* what;
        FlexGrid* grid;
        int row, col;  // the cell the box is opened over
        int otherCol, dragTo;  // the presses on the next row besides its number
        QString typed, shown, nextShown;
        std::function<QWidget*()> open;  // opens the box over the cell, its text selected
    } cases[] = {
        {"the work-item name box", kg, 1, 1, 2, 3, QStringLiteral("内装改"), QStringLiteral("内装改"),
         QStringLiteral("塗装"),
         [&]() -> QWidget* { return openKmkNameBox(p); }},
        {"the item name editor", sg, 2, 2, 4, 6, QStringLiteral("ビニル床シート"),
         QStringLiteral("ビニル床シート\nt2.0 1"), QStringLiteral("タイルカーペット\nt2.0 1"),
         [&]() -> QWidget* {
             openItemNameEditor(p, 2)->lineEdit()->selectAll();
             return name;
         }},
    };
    MsgScript none;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        QWidget* box = c.open();
        ASSERT_TRUE(box->isVisible());
        ASSERT_EQ(c.grid->Row(), c.row);
        ASSERT_EQ(c.grid->Col(), c.col);
        typeAsUser(box, c.typed);
        pressAlongGridRow(c.grid, c.row + 1, c.otherCol, c.dragTo);
        EXPECT_TRUE(box->isVisible());
        EXPECT_TRUE(box->hasFocus() || box->isAncestorOf(focused()));
        EXPECT_EQ(c.grid->Row(), c.row);
        EXPECT_EQ(c.grid->Col(), c.col);
        EXPECT_EQ(c.grid->RowSel(), c.row);
        EXPECT_EQ(c.grid->ColSel(), c.col);
        shot(s, QStringLiteral("itempanels_held_box_%1.png").arg(n));
        press(box, Qt::Key_Return);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(c.grid->TextMatrix(c.row, c.col), c.shown);
        EXPECT_EQ(c.grid->TextMatrix(c.row + 1, c.col), c.nextShown);
    }
    EXPECT_EQ(st().master.KmkNameList[1], QStringLiteral("内装改"));
    EXPECT_EQ(st().master.KmkNameList[2], QStringLiteral("塗装"));
    EXPECT_EQ(p.logic().master()[2].SM_Nm, QStringLiteral("ビニル床シート"));
    EXPECT_EQ(p.logic().master()[3].SM_Nm, QStringLiteral("タイルカーペット"));

    // Leaving edit mode saves the items with the work item's name.
    press(sg->view(), Qt::Key_E);
    ASSERT_EQ(p.logic().SmkEdit_Mode(), 0);
    masters::SaimokuArray saved;
    ASSERT_EQ(masters::SMKmaster_Read(masters::SMKmasterPath(set, 1, 1), saved, false), core::FileStatus::Ok);
    EXPECT_EQ(saved[2].SM_Nm, QStringLiteral("ビニル床シート"));
    EXPECT_EQ(saved[2].TK_Yo, QStringLiteral("t2.0 1"));
    EXPECT_EQ(saved[3].SM_Nm, QStringLiteral("タイルカーペット"));
    QString kept;
    ASSERT_EQ(masters::KmkName_Read(set, 1, kept), core::FileStatus::Ok);
    EXPECT_EQ(kept, QStringLiteral("内装改"));
    ASSERT_EQ(masters::KmkName_Read(set, 2, kept), core::FileStatus::Ok);
    EXPECT_EQ(kept, QStringLiteral("塗装"));
}

// 次室 while the item panel edits the master with an entry typed in a cell editor: the room stays,
// and so do the panel, its edit mode, the editor with its text and the keyboard in it.
TEST_F(ItemPanelsScreen, TheItemPanelsKeepTheRoomWhileTheyAreOpen)
{
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* sg = p.SMK_MST_Grid;
    QComboBox* name = openItemNameEditor(p, 1);
    ASSERT_TRUE(name->isVisible());
    name->lineEdit()->selectAll();
    typeAsUser(name, QStringLiteral("ビニル床シート"));
    ASSERT_TRUE(s->ComRoomAto->isEnabled());
    {
        MsgScript none;
        QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(s->logic().room(), 1);
    EXPECT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
    EXPECT_EQ(p.logic().SmkEdit_Mode(), 1);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->currentText(), QStringLiteral("ビニル床シート"));
    EXPECT_TRUE(name->hasFocus() || name->isAncestorOf(focused()));
    press(name, Qt::Key_Return);
    EXPECT_EQ(p.logic().master()[1].SM_Nm, QStringLiteral("ビニル床シート"));
}

// A save of the master that fails never holds the panel in edit mode: after the message the
// user may leave it without saving. The window's close stores an entry typed into a cell editor
// as Enter does and saves the master as E does before the window goes.
TEST_F(ItemPanelsScreen, AFailedMasterSaveAsksAndTheWindowsCloseSavesTheEntryTyped)
{
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* sg = p.SMK_MST_Grid;
    QComboBox* name = p.combo(masters::FieldEditor::Name);
    const auto typeName = [&](const QString& text) {
        press(sg->view(), Qt::Key_Down);
        press(sg->view(), Qt::Key_Return);
        ASSERT_TRUE(name->isVisible());
        name->lineEdit()->selectAll();
        typeAsUser(name, text);
    };
    press(p.KsanMstSlectGrid->view(), Qt::Key_Return);  // work item 1
    press(sg->view(), Qt::Key_E);
    typeName(QStringLiteral("ビニル床シート"));
    press(name, Qt::Key_Return);
    ASSERT_EQ(sg->TextMatrix(1, 2), QStringLiteral("ビニル床シート\nt2.0 1"));
    // The set's stamp file cannot be replaced: a folder stands in its place.
    const QString stamp = drives->real(QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/T6M001_標準/MasterName.t6d"));
    ASSERT_TRUE(QFile::remove(stamp));
    ASSERT_TRUE(QDir().mkpath(stamp + QStringLiteral("/x")));
    for (int answer : {plat::vbNo, plat::vbYes}) {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("細目マスターを保存できませんでした"));
        msg.expect(answer, plat::kCloseWithoutSavingText);
        press(sg->view(), Qt::Key_E);
    }
    EXPECT_EQ(p.logic().SmkEdit_Mode(), 0);
    EXPECT_TRUE(p.ComSMKEnd->isEnabled());
    EXPECT_EQ(sg->TextMatrix(1, 2), QStringLiteral("ビニル床タイル\nt2.0 1"));  // as the set holds it
    shot(s, QStringLiteral("itempanels_save_given_up.png"));

    // The stamp can be written again; an entry typed and not Entered, then the window's close.
    ASSERT_TRUE(QDir(stamp).removeRecursively());
    ASSERT_EQ(masters::MasterName_Write(set, {QStringLiteral("標準"), QStringLiteral("202401010000")}),
              core::FileStatus::Ok);
    sg->setRow(0);
    press(sg->view(), Qt::Key_E);
    typeName(QStringLiteral("長尺シート改"));
    s->windowHandle()->close();
    QApplication::processEvents();
    EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    masters::SaimokuArray saved;
    ASSERT_EQ(masters::SMKmaster_Read(masters::SMKmasterPath(set, 1, 1), saved, false), core::FileStatus::Ok);
    EXPECT_EQ(saved[1].SM_Nm, QStringLiteral("長尺シート改"));
    EXPECT_NE(st().master.MasterStamp, QString());
}

// The insert prompts of both panels stand over the row they insert at: presses on the next row
// leave them there with the keyboard, and the answer inserts where they stand.
TEST_F(ItemPanelsScreen, TheInsertPromptsInsertAtTheRowTheyStandOver)
{
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* kg = p.KsanMstSlectGrid;
    FlexGrid* sg = p.SMK_MST_Grid;
    const struct Case {
        const char* what;
        FlexGrid* grid;
        int col;  // the prompt's column
        std::function<void()> open;
        std::function<void()> check;  // after Down: a new row below row 1
    } cases[] = {
        {"the work items", kg, 1,
         [&] {
             press(kg->view(), Qt::Key_Left);
             press(kg->view(), Qt::Key_Insert);
         },
         [&] {
             EXPECT_EQ(kg->TextMatrix(1, 1), QStringLiteral("内装"));
             EXPECT_TRUE(kg->TextMatrix(2, 1).isEmpty());
             EXPECT_EQ(kg->TextMatrix(3, 1), QStringLiteral("塗装"));
         }},
        {"the items", sg, 2,
         [&] {
             ASSERT_EQ(kg->Row(), 1);
             press(kg->view(), Qt::Key_Return);  // work item 1, the list choosing again
             press(sg->view(), Qt::Key_E);
             press(sg->view(), Qt::Key_Down);
             press(sg->view(), Qt::Key_Insert);
         },
         [&] {
             EXPECT_EQ(p.logic().master()[1].SM_Nm, QStringLiteral("ビニル床タイル"));
             EXPECT_TRUE(p.logic().master()[2].SM_Nm.isEmpty());
             EXPECT_EQ(p.logic().master()[3].SM_Nm, QStringLiteral("長尺シート"));
         }},
    };
    MsgScript none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(p.INStext->isVisible());
        ASSERT_EQ(c.grid->Row(), 1);
        pressAlongGridRow(c.grid, 2, c.col, c.col + 1);
        EXPECT_EQ(c.grid->Row(), 1);
        EXPECT_TRUE(p.INStext->isVisible());
        EXPECT_EQ(focused(), p.INStext);
        QTest::keyClick(p.INStext, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_FALSE(p.INStext->isVisible());
        c.check();
    }
}

// A box open over a cell of either panel goes with its cell while the user pages the grid's
// scroll bar: out of sight while its row is out of view (the description switch beside the
// item name with it), over its cell with its text when the row is paged back, and Enter
// stores into that cell.
TEST_F(ItemPanelsScreen, BoxesGoWithTheirCellsWhenTheGridScrolls)
{
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* kg = p.KsanMstSlectGrid;
    FlexGrid* sg = p.SMK_MST_Grid;
    struct Case {
        const char* what;
        FlexGrid* grid;
        int row, col;  // the cell the box is opened over
        QString typed, shown;  // typed into the box, and the cell's text once Enter stored it
        std::function<QWidget*()> open;  // opens the box over the cell, its text selected
        std::vector<const QWidget*> beside;
    } cases[] = {
        {"the work-item name box", kg, 1, 1, QStringLiteral("内装改"), QStringLiteral("内装改"),
         [&]() -> QWidget* { return openKmkNameBox(p); },
         {}},
        {"the item name editor with the description switch", sg, 2, 2, QStringLiteral("ビニル床シート"),
         QStringLiteral("ビニル床シート\nt2.0 1"),
         [&]() -> QWidget* {
             // The first Right at the name's end shows the switch.
             QComboBox* name = openItemNameEditor(p, 2);
             press(name, Qt::Key_End);
             press(name, Qt::Key_Right);
             name->lineEdit()->selectAll();
             return name;
         },
         {p.ComSMK_TKYcng, p.ComSMK_TKYdsp}},
        {"the item unit editor", sg, 3, 4, QStringLiteral("m3"), QStringLiteral("m3"),
         [&]() -> QWidget* {
             press(sg->view(), Qt::Key_Down);
             press(sg->view(), Qt::Key_Right);
             press(sg->view(), Qt::Key_Return);
             QComboBox* unit = p.combo(masters::FieldEditor::Unit);
             unit->lineEdit()->selectAll();
             return unit;
         },
         {}},
    };
    MsgScript none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* box = c.open();
        ASSERT_TRUE(box->isVisible());
        ASSERT_EQ(c.grid->Row(), c.row);
        ASSERT_EQ(c.grid->Col(), c.col);
        for (const QWidget* w : c.beside) ASSERT_TRUE(w->isVisible());
        typeAsUser(box, c.typed);
        pageAwayFromBoxAndBack(box, c.grid, c.row, c.col, c.typed, c.beside);
        press(box, Qt::Key_Return);
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(c.grid->TextMatrix(c.row, c.col), c.shown);
    }
}

TEST_F(ItemPanelsScreen, ANameThatArrivesOtherThanByKeysShowsWhatItsFileHolds)
{
    // Work item 2 renamed by a paste, the input method and a drop: , ' " : ; are gone as the
    // text arrives, and the name its items' save writes is the name the box showed.
    const QString nameRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/T6M001_標準/JKkmk002/KmkName.t6d");
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* kg = p.KsanMstSlectGrid;
    press(kg->view(), Qt::Key_Down);
    int n = 0;
    for (Arrival how : {Arrival::Paste, Arrival::InputMethod, Arrival::Drop}) {
        ++n;
        press(kg->view(), Qt::Key_Left);
        press(kg->view(), Qt::Key_Return);
        ASSERT_TRUE(p.KmkInpText->isVisible()) << arrivalName(how);
        p.KmkInpText->selectAll();
        p.KmkInpText->del();
        arriveAsUser(p.KmkInpText, QStringLiteral("天,井'仕\":上;") + QString::number(n), how);
        const QString shown = p.KmkInpText->text();
        EXPECT_EQ(shown, QStringLiteral("天井仕上") + QString::number(n)) << arrivalName(how);
        press(p.KmkInpText, Qt::Key_Return);
        EXPECT_EQ(kg->TextMatrix(2, 1), shown) << arrivalName(how);
        // Its items saved: the file holds what the box showed.
        ASSERT_EQ(kg->Row(), 2);
        press(kg->view(), Qt::Key_Return);
        ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible()) << arrivalName(how);
        press(p.SMK_MST_Grid->view(), Qt::Key_E);
        press(p.SMK_MST_Grid->view(), Qt::Key_E);
        EXPECT_EQ(drives->readBytes(nameRel), plat::cp932::encode(QStringLiteral("\"") + shown + QStringLiteral("\"\r\n")))
            << arrivalName(how);
        press(p.SMK_MST_Grid->view(), Qt::Key_Escape);
        ASSERT_TRUE(kg->view()->hasFocus()) << arrivalName(how);
    }
    // A control character: the message every box gives; the name is kept without it.
    press(kg->view(), Qt::Key_Left);
    press(kg->view(), Qt::Key_Return);
    ASSERT_TRUE(p.KmkInpText->isVisible());
    p.KmkInpText->selectAll();
    p.KmkInpText->del();
    {
        MsgScript msg;
        msg.expect(plat::vbOK, plat::entryRefusedMessage(QStringLiteral("\t")));
        arriveAsUser(p.KmkInpText, QStringLiteral("床\t材"), Arrival::Paste);
        QApplication::processEvents();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, plat::entryRefusedTitle());
    }
    EXPECT_EQ(p.KmkInpText->text(), QStringLiteral("床材"));
    press(p.KmkInpText, Qt::Key_Return);
    EXPECT_EQ(kg->TextMatrix(2, 1), QStringLiteral("床材"));
}

TEST_F(ItemPanelsScreen, EditModeByTheHintSavesTheMasterAndTheButtonsFollow)
{
    frmKDMsiageKeisan* s = sheetWithWorkItemPanel();
    ASSERT_NE(s, nullptr);
    item_select::ui::ItemPictures& p = s->itemPanels();
    FlexGrid* g = s->KsanGrid[0];
    press(p.KsanMstSlectGrid->view(), Qt::Key_Down);
    press(p.KsanMstSlectGrid->view(), Qt::Key_Return);  // work item 2
    ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
    EXPECT_TRUE(p.ComSMKEnd->isEnabled());
    EXPECT_FALSE(p.ComSMK_DEL->isEnabled());
    QTest::mouseClick(p.LabelKsanMst_IFM, Qt::LeftButton);  // E by the hint
    QApplication::processEvents();
    EXPECT_EQ(p.LabelKsanMst_IFM->text(), QStringLiteral("編集終了→Ｅ"));
    EXPECT_FALSE(p.ComSMKEnd->isEnabled());
    EXPECT_TRUE(p.ComSMK_DEL->isEnabled());
    checkPanels(s);
    shot(s, QStringLiteral("itempanels_edit_1024x768.png"));
    press(p.SMK_MST_Grid->view(), Qt::Key_E);  // leave edit mode: saved
    EXPECT_TRUE(p.ComSMKEnd->isEnabled());
    EXPECT_TRUE(p.LabelKsanMst_IFM->text().startsWith(QStringLiteral("↑↓←┘で細目選択")));
    EXPECT_NE(st().master.MasterStamp, QStringLiteral("202401010000"));
    QTest::mouseClick(p.ComSMKEnd, Qt::LeftButton);  // back to the work items
    QApplication::processEvents();
    EXPECT_FALSE(p.KsanMst_SyMK_SelectPic->isVisible());
    EXPECT_TRUE(p.KsanMstSlectGrid->isEnabled());
    EXPECT_EQ(p.KsanMstSlectGrid->Row(), 2);
}

TEST_F(ItemPanelsScreen, PanelsFitAtBothSizes)
{
    // The longest name a set may have (30 bytes).
    st().master.CurMasterName = QStringLiteral("標準仕上げマスター２０２４年版");
    // A caption wider than a rename gives, as a project's file may hold it.
    ASSERT_EQ(core::PosName_Save(st().project.KojiFolder, {QStringLiteral("床仕上げ材"), QStringLiteral("巾木"),
                                                           QStringLiteral("壁"), QStringLiteral("壁見切"),
                                                           QStringLiteral("天井")}),
              core::FileStatus::Ok);
    // A label's text is whole with a little room beside it (bold glyphs reach past their
    // advance), and the label lies inside its panel, clear of the panel's border.
    const auto whole = [](QLabel* l, const char* what) {
        const QFontMetrics fm(l->font());
        const int room = l->contentsRect().width() - std::max(0, l->indent());
        EXPECT_GE(room, fm.horizontalAdvance(l->text()) + 2) << what << " " << l->text().toStdString();
        // As drawn: no stroke of the text touches the label's left or right edge.
        const QImage img = l->grab().toImage();
        const QRgb ground = img.pixel(0, 0);
        int touching = 0;
        for (int x : {0, 1, img.width() - 2, img.width() - 1})
            for (int y = 0; y < img.height(); ++y) touching += img.pixel(x, y) != ground;
        EXPECT_EQ(touching, 0) << what << " " << l->text().toStdString();
        const QRect inside = l->parentWidget()->contentsRect();
        EXPECT_GE(l->geometry().left(), inside.left()) << what;
        EXPECT_LE(l->geometry().right(), inside.right() - 1) << what;
    };
    struct Size { QSize px; const char* file; };
    for (const Size& sz : {Size{QSize(1024, 768), "itempanels_kmk_1024x768.png"},
                           Size{QSize(1920, 1080), "itempanels_1920x1080.png"}}) {
        frmKDMsiageKeisan* s = showSheetAt(sz.px);
        ASSERT_NE(s, nullptr);
        item_select::ui::ItemPictures& p = s->itemPanels();
        FlexGrid* g = s->KsanGrid[0];
        press(g->view(), Qt::Key_Up);
        press(g->view(), Qt::Key_Return);
        ASSERT_TRUE(p.KsanMstSelectPic->isVisible());
        checkPanels(s);
        whole(p.KsanMstLabel, "master name");
        whole(p.KsanMstSelectIFMLabel, "hint");
        // The caption of the name-edit mode is whole too, and back again.
        press(p.KsanMstSlectGrid->view(), Qt::Key_Left);
        ASSERT_EQ(p.KsanMstSelectIFMLabel->text(), QStringLiteral("←┘科名変更　→で編集終了"));
        whole(p.KsanMstSelectIFMLabel, "hint in name-edit mode");
        press(p.KsanMstSlectGrid->view(), Qt::Key_Right);
        ASSERT_EQ(p.KsanMstSelectIFMLabel->text(), QStringLiteral("↑↓←┘で科目選択　←で編集"));
        whole(p.KsanMstSelectIFMLabel, "hint");
        if (sz.px.width() == 1024) shot(s, QString::fromLatin1(sz.file));
        press(p.KsanMstSlectGrid->view(), Qt::Key_Return);
        ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
        checkPanels(s);
        // The part label shows the whole caption, and the hint beside it stays in the panel.
        ASSERT_EQ(p.LabelKsanBui->text(), QStringLiteral("床仕上げ材"));
        EXPECT_GE(p.LabelKsanBui->contentsRect().width(),
                  QFontMetrics(p.LabelKsanBui->font()).horizontalAdvance(p.LabelKsanBui->text()));
        EXPECT_GT(p.LabelKsanMst_IFM->geometry().left(), p.LabelKsanBui->geometry().right());
        EXPECT_LE(p.LabelKsanMst_IFM->geometry().right(), p.KsanMst_SyMK_SelectPic->contentsRect().right());
        if (sz.px.width() == 1920) shot(s, QString::fromLatin1(sz.file));
        else shot(s, QStringLiteral("itempanels_smk_1024x768.png"));
        press(p.SMK_MST_Grid->view(), Qt::Key_Escape);
        press(p.KsanMstSlectGrid->view(), Qt::Key_Escape);
        EXPECT_FALSE(p.KsanMstSelectPic->isVisible());
    }
}

TEST_F(ItemPanelsScreen, TheLegendOffersTheRunsOfTheSavedRoomsAndAdoptsOne)
{
    // Rooms 2 and 3 hold blocks in 床; room 1 (on the sheet) is empty.
    for (int room = 2; room <= 3; ++room) {
        auto rows = std::make_unique<core::KsanGyoData>();
        fixture::fill(*rows, 1, 1, QStringLiteral("I10.00__ I10.00__ F3.00__ F2.00__ K5.00__ B10.00__"));
        if (room == 3) rows->at(1, 2).SmkMeiSiki = QStringLiteral("下地調整");
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(st().project.KojiFolder, core::threeDigits(room), QStringLiteral("会議室%1").arg(room),
                                     QStringLiteral("2F"), QStringLiteral("002"), *rows, scratch),
                  core::FileStatus::Ok);
    }
    for (const QSize& px : {QSize(1920, 1080), QSize(1024, 768)}) {
        frmKDMsiageKeisan* s = showSheetAt(px);
        ASSERT_NE(s, nullptr);
        FlexGrid* g = s->KsanGrid[0];
        press(g->view(), Qt::Key_Up);
        ASSERT_EQ(g->Row(), 1);
        QTest::mouseClick(s->ComKsan_IFM, Qt::LeftButton);
        QApplication::processEvents();
        item_select::ui::SamplePicture& legend = s->legend();
        ASSERT_TRUE(legend.isVisible());
        EXPECT_EQ(s->ComKsan_IFM->text(), QStringLiteral("積層細目凡例閉じる"));
        ASSERT_EQ(legend.logic().data().SampleCount(), 2);
        EXPECT_TRUE(legend.SampleListLabel()[0]->text().startsWith(QStringLiteral("部屋№002[会議室2]")));
        EXPECT_TRUE(s->rect().contains(legend.geometry()));
        const QStringList faults = LayoutCheck().faults(&legend);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        shot(s, QStringLiteral("legend_%1x%2.png").arg(px.width()).arg(px.height()));
        if (px.width() == 1920) {
            QTest::mouseClick(legend.ComSamplePictureEnd, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_FALSE(legend.isVisible());
            continue;
        }
        // A click on the second sample's list adopts it at row 1.
        QListWidget* list = legend.SampleList()[1];
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QApplication::processEvents();
        EXPECT_FALSE(legend.isVisible());
        EXPECT_TRUE(g->TextMatrix(2, 2).startsWith(QStringLiteral("下地調整")));
        EXPECT_EQ(s->logic().rows().at(1, 3).GyoSyu, core::kGyoItem);
        EXPECT_EQ(g->Row(), 3);
        EXPECT_EQ(s->ComKsan_IFM->text(), QStringLiteral("ｸﾘｯｸで細目凡例表示"));
    }
}

TEST_F(ItemPanelsScreen, CellEditorsOverTheItemGridAtBothSizes)
{
    using masters::FieldEditor;
    for (const QSize& px : {QSize(1024, 768), QSize(1920, 1080)}) {
        frmKDMsiageKeisan* s = showSheetAt(px);
        ASSERT_NE(s, nullptr);
        item_select::ui::ItemPictures& p = s->itemPanels();
        FlexGrid* g = s->KsanGrid[0];
        press(g->view(), Qt::Key_Up);
        press(g->view(), Qt::Key_Return);
        press(p.KsanMstSlectGrid->view(), Qt::Key_Return);  // work item 1
        FlexGrid* sg = p.SMK_MST_Grid;
        press(sg->view(), Qt::Key_E);  // edit mode
        press(sg->view(), Qt::Key_Down);
        press(sg->view(), Qt::Key_Down);
        ASSERT_EQ(sg->Row(), 2);
        ASSERT_EQ(sg->Col(), 2);

        // Enter opens the name half over the name cell, a little wider than the cell.
        press(sg->view(), Qt::Key_Return);
        QComboBox* name = p.combo(FieldEditor::Name);
        ASSERT_TRUE(name->isVisible());
        EXPECT_TRUE(name->lineEdit()->hasFocus());
        EXPECT_EQ(name->currentText(), QStringLiteral("長尺シート"));
        // The cell as the grid shows it with its grid lines, in the panel's pixels.
        const QRect shown = sg->view()->visualRect(sg->view()->model()->index(2, 2)).adjusted(0, 0, 1, 1);
        const QRect cell(sg->view()->viewport()->mapTo(p.KsanMst_SyMK_SelectPic, shown.topLeft()), shown.size());
        EXPECT_EQ(name->pos(), cell.topLeft());
        EXPECT_GT(name->width(), cell.width());
        EXPECT_EQ(name->count(), 4);
        // The first Right shows the switch to the description and the indicator.
        press(name, Qt::Key_End);
        press(name, Qt::Key_Right);
        ASSERT_TRUE(p.ComSMK_TKYcng->isVisible());
        EXPECT_EQ(p.ComSMK_TKYcng->text(), QStringLiteral("摘要→"));
        EXPECT_EQ(p.ComSMK_TKYdsp->text(), QStringLiteral("現在細目"));
        EXPECT_GE(p.ComSMK_TKYcng->x(), cell.right());
        EXPECT_LE(p.ComSMK_TKYdsp->geometry().right(), cell.left());
        LayoutCheck check;
        check.floating(name).floating(p.ComSMK_TKYcng).floating(p.ComSMK_TKYdsp);
        const QStringList faults = check.faults(p.KsanMst_SyMK_SelectPic);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        shot(s, QStringLiteral("celleditor_name_%1x%2.png").arg(px.width()).arg(px.height()));

        // A Right at the end of the name opens the description, a third of the cell lower.
        press(name, Qt::Key_Right);
        QComboBox* desc = p.combo(FieldEditor::Desc);
        ASSERT_TRUE(desc->isVisible());
        EXPECT_FALSE(name->isVisible());
        EXPECT_TRUE(desc->lineEdit()->hasFocus());
        EXPECT_EQ(desc->y(), cell.y() + cell.height() / 3);
        EXPECT_EQ(p.ComSMK_TKYcng->text(), QStringLiteral("←細目"));
        EXPECT_LE(p.ComSMK_TKYcng->geometry().right(), cell.left());
        desc->setEditText(QStringLiteral("t3.0"));
        shot(s, QStringLiteral("celleditor_desc_%1x%2.png").arg(px.width()).arg(px.height()));
        // Enter stores both halves; the cursor goes on to the attribute.
        press(desc, Qt::Key_Return);
        EXPECT_FALSE(desc->isVisible());
        EXPECT_FALSE(p.ComSMK_TKYcng->isVisible());
        EXPECT_TRUE(sg->view()->hasFocus());
        EXPECT_EQ(sg->TextMatrix(2, 2), QStringLiteral("長尺シート\nt3.0"));
        EXPECT_EQ(sg->Col(), 3);

        // The unit editor lists the units; ESC closes it and stores nothing.
        press(sg->view(), Qt::Key_Right);
        press(sg->view(), Qt::Key_Up);
        press(sg->view(), Qt::Key_Return);
        QComboBox* unit = p.combo(FieldEditor::Unit);
        ASSERT_TRUE(unit->isVisible());
        EXPECT_GE(unit->findText(QStringLiteral("m2")), 0);
        unit->setEditText(QStringLiteral("m3"));
        press(unit, Qt::Key_Escape);
        EXPECT_FALSE(unit->isVisible());
        EXPECT_TRUE(sg->view()->hasFocus());
        EXPECT_EQ(sg->Col(), 4);
        EXPECT_EQ(sg->TextMatrix(1, 4), QStringLiteral("m2"));
    }
}

// Files of the project's master copy that cannot be read: the work-item panel tells them as it
// opens, its cells say so (the name 読込不可, the count ×) at both sizes, and Enter on such a
// work item leaves the item panel closed.
TEST_F(ItemPanelsScreen, FilesOfTheCopyThatCannotBeReadAreToldAndShownSo)
{
    namespace fs = std::filesystem;
    const auto link = [&](const QString& rel) {
        const std::string file = QFile::encodeName(*plat::realPath(set) + QLatin1Char('/') + rel).toStdString();
        fs::rename(file, file + ".aside");
        fs::create_symlink(file + ".aside", file);
    };
    link(QStringLiteral("JKkmk002/KmkName.t6d"));
    link(QStringLiteral("JKkmk003/床/SMKmaster.T6d"));
    struct Size { QSize px; const char* file; };
    for (const Size& sz : {Size{QSize(1024, 768), "itempanels_unread_1024x768.png"},
                           Size{QSize(1920, 1080), "itempanels_unread_1920x1080.png"}}) {
        frmKDMsiageKeisan* s = showSheetAt(sz.px);
        ASSERT_NE(s, nullptr);
        item_select::ui::ItemPictures& p = s->itemPanels();
        FlexGrid* g = s->KsanGrid[0];
        press(g->view(), Qt::Key_Up);
        {
            MsgScript msgs;
            msgs.expect(plat::vbOK, QStringLiteral("工事のマスターデータの次のファイルを読み込めませんでした。"));
            press(g->view(), Qt::Key_Return);
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("JKkmk002\\KmkName.t6d")));
            EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("JKkmk003\\床\\SMKmaster.T6d")));
        }
        ASSERT_TRUE(p.KsanMstSelectPic->isVisible());
        FlexGrid* kg = p.KsanMstSlectGrid;
        EXPECT_EQ(kg->TextMatrix(2, 1), QStringLiteral("読込不可"));
        EXPECT_EQ(kg->TextMatrix(3, 2), QStringLiteral("×"));
        EXPECT_EQ(kg->TextMatrix(1, 2), QStringLiteral("4"));
        const QFontMetrics fm(kg->font());
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("×")), kg->view()->columnWidth(2));
        checkPanels(s);
        shot(s, QString::fromLatin1(sz.file));
        press(kg->view(), Qt::Key_Down);
        press(kg->view(), Qt::Key_Down);
        {
            MsgScript msgs;
            msgs.expect(plat::vbOK, QStringLiteral("細目マスターを読み込めないため、開けません。"));
            press(kg->view(), Qt::Key_Return);
        }
        EXPECT_FALSE(p.KsanMst_SyMK_SelectPic->isVisible());
        EXPECT_TRUE(kg->view()->hasFocus());
        press(kg->view(), Qt::Key_Escape);
        EXPECT_FALSE(p.KsanMstSelectPic->isVisible());
    }
}
