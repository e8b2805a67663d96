// One estimator's day through the program's own screens, from a fresh drive root to a
// restart that reads everything back. Only the message boxes, the folder browser and the
// printer's set-up dialog are scripted; every file the day writes is compared byte for byte
// with what this test computes by itself.
#include "e2e_fixture.h"

#include "masters/ui/masterpanels.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/selmasterpic.h"
#include "fittings/ui/tategupicture.h"
#include "formula_aids/ui/bikocombo.h"
#include "formula_aids/ui/calcpicture.h"
#include "item_select/ui/itempictures.h"
#include "sheet/ui/heyanopicture.h"
#include "platform/ui/controls.h"
#include "sheet/ksansheet.h"
#include "totals/ui/syukei2picture.h"

#include <QRegularExpression>
#include "printing/pdftools.h"
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


using namespace e2e;

// The eight steps run in this order because each works on the screens and files the previous one
// left. ASSERT_NO_FATAL_FAILURE ends the test at the first step whose own assertion failed, since
// a fatal assertion inside a helper returns only from that helper.
TEST_F(Day, FromAFreshDriveRootToARestartThatReadsEverythingBack)
{
    // The start screen returned here is not kept: each step fetches it again through start(), and
    // restartAndReadBack calls startProgram a second time on the same drive root.
    startProgram();
    ASSERT_NO_FATAL_FAILURE(freshRoot());
    ASSERT_NO_FATAL_FAILURE(makeMasterSet());
    ASSERT_NO_FATAL_FAILURE(makeProject());
    ASSERT_NO_FATAL_FAILURE(makeFittings());
    ASSERT_NO_FATAL_FAILURE(fillSheet());
    ASSERT_NO_FATAL_FAILURE(totalsOfTheDay());
    ASSERT_NO_FATAL_FAILURE(closeTheProject());
    ASSERT_NO_FATAL_FAILURE(restartAndReadBack());
}

namespace e2e {

void Day::freshRoot()
{
    // The fresh root passes as soon as the start screen exists after start-up.
    frmKDMsiageStart* s = start();
    ASSERT_NE(s, nullptr);
}

// Builds the set 標準 through the screens alone. It names the set, types each work item's name into
// column 1 of its row, fills each master item's part field by field, then compares the set folder
// with bytes computed here.
void Day::makeMasterSet()
{
    frmKDMsiageStart* s = start();
    click(s->ComMaster);
    masters::ui::MasterPanels& mp = s->masterPanels();
    masters::ui::SelMasterPic* sel = mp.selMaster();
    ASSERT_TRUE(sel->isVisible());
    // With no set chosen, the first 決定 shows the name box for a new set.
    click(sel->ComMasterKettei());
    ASSERT_TRUE(sel->MSTR_NameText()->isVisible());
    type(sel->MSTR_NameText(), QStringLiteral("標準"));
    key(sel->MSTR_NameText(), Qt::Key_Return);
    // 決定 again opens the work-item editor of the new set.
    key(sel->MasterSelectGrid()->view(), Qt::Key_Return);
    masters::ui::MstEditPicture* kmk = mp.mstEdit();
    ASSERT_TRUE(kmk->isVisible());
    plat::ui::FlexGrid* kg = kmk->MstEditIFMGrid();
    // Work item k of kmkNames, counted from 0, goes into grid row k + 1, column 1.
    for (int k = 0; k < kmkNames.size(); ++k) {
        goTo(kg, k + 1, 1);
        key(kg->view(), Qt::Key_Return);
        ASSERT_TRUE(kmk->KmkInpText()->isVisible());
        type(kmk->KmkInpText(), kmkNames[k]);
        key(kmk->KmkInpText(), Qt::Key_Return);
    }
    // The items of each work item's part, typed field by field.
    masters::ui::MST_S_Picture* items = mp.itemEdit();
    for (const MasterItem& it : masterItems) {
        // Rows are work items and column part + 1 holds a part, so part 1 sits in column 2. Return
        // is pressed only while the item editor is closed, because consecutive items of the same
        // work item and part share the editor left open by the one before.
        goTo(kg, it.kmk, it.part + 1);
        if (!items->isVisible()) key(kg->view(), Qt::Key_Return);
        ASSERT_TRUE(items->isVisible());
        plat::ui::FlexGrid* ig = items->MstEditGrid();
        // The entries follow editor columns 1 to 9. The two empty ones stand for columns 7 and 8,
        // and the isEmpty check skips them along with any field an item leaves blank, so no combo
        // opens for those cells.
        const QString fields[] = {it.code, it.name, it.desc, it.attr, it.unit, it.price1, QString(), QString(), it.basis};
        for (int col = 1; col <= 9; ++col) {
            if (fields[col - 1].isEmpty()) continue;
            goTo(ig, it.row, col);
            key(ig->view(), Qt::Key_Return);
            QComboBox* c = items->openCombo();
            ASSERT_NE(c, nullptr) << col;
            type(c, fields[col - 1]);
            key(c, Qt::Key_Return);
            // Each Return must close the combo again; the streamed column number tells which field
            // failed.
            ASSERT_EQ(items->openCombo(), nullptr) << col;
        }
        // Escape comes only after the last item of a work item and part pair. This relies on
        // masterItems keeping each pair's items next to one another, and the back() test stops &it
        // + 1 from being read past the end.
        if (&it == &masterItems.back() || (&it + 1)->kmk != it.kmk || (&it + 1)->part != it.part)
            key(ig->view(), Qt::Key_Escape);  // closing saves the part
    }
    shot(s, QStringLiteral("e2e_master_editor.png"));
    // Escape from the work-item grid leads back to the set selection.
    key(kg->view(), Qt::Key_Escape);
    ASSERT_TRUE(sel->isVisible());
    click(sel->ComMasterEnd());
    ASSERT_TRUE(s->GridKojiList->isVisible());
    // closeTheProject later sets now to 17:45 on the same day and expects 202405011745, so the
    // stamp carries the fixture clock down to the minute.
    checkMasterSet(QStringLiteral("C/KDM_siageMaster/T6M001_標準"), QStringLiteral("202405010930"));
}

void Day::makeProject()
{
    frmKDMsiageStart* s = start();
    // Slot 1 of the project list is taken; KojiOkCom then asks for the new project's name.
    clickCell(s->GridKojiList, 1, 1);
    click(s->KojiOkCom);
    ASSERT_TRUE(s->KojiMeiText->isVisible());
    type(s->KojiMeiText, QStringLiteral("本社ビル"));
    key(s->KojiMeiText, Qt::Key_Return);
    // Return without typing accepts the date already in the box; tytle.T6d is later expected to
    // hold 2024-05-01.
    key(s->SekiDayText, Qt::Key_Return);
    masters::ui::SelMasterPic* sel = s->masterPanels().selMaster();
    ASSERT_TRUE(sel->isVisible());
    // 決定 gives the new project the set chosen on this screen, and the menu appears once it is
    // taken.
    click(sel->ComMasterKettei());
    ASSERT_TRUE(s->MenuPicture->isVisible());
}

void Day::makeFittings()
{
    frmKDMsiageStart* s = start();
    click(s->ComTateguSet);
    fittings::ui::TateguPicture* p = s->TateguPicture;
    ASSERT_TRUE(p->isVisible());
    plat::ui::FlexGrid* g = p->TateguGrid();
    goTo(g, 1, 1);
    key(g->view(), Qt::Key_Return);
    ASSERT_TRUE(p->TateguText()->isVisible());
    type(p->TateguText(), QStringLiteral("AW-1"));
    key(p->TateguText(), Qt::Key_Return);
    // Committing the name moves the cursor to column 2, where Return opens the door-type choice.
    ASSERT_EQ(g->Col(), 2);
    key(g->view(), Qt::Key_Return);
    ASSERT_TRUE(p->DoorTypePicture()->isVisible());
    // Keypad 1 picks type 1, which TateguDat.t6d later holds as its second field.
    key(g->view(), Qt::Key_1, Qt::KeypadModifier);
    const QString dims[] = {QStringLiteral("1.8"), QStringLiteral("2.0")};
    for (int b = 0; b < 2; ++b) {
        QLineEdit* box = p->SunpoText(b);
        ASSERT_TRUE(box->isVisible()) << b;
        // Selecting everything first makes the typed dimension replace whatever the box was preset
        // with.
        box->selectAll();
        type(box, dims[b]);
        key(box, Qt::Key_Return);
    }
    // Column 3 joins the two dimensions as width*height.
    EXPECT_EQ(g->TextMatrix(1, 3), QStringLiteral("1.8*2.0"));
    key(g->view(), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
}

void Day::fillSheet()
{
    frmKDMsiageStart* s = start();
    click(s->ComKeisansyo);
    frmKDMsiageKeisan* k = sheet();
    ASSERT_NE(k, nullptr);
    k->activateWindow();
    // roomHeader asserts that focus starts in the floor combo, so the sheet must open with that
    // box focused.
    ASSERT_NO_FATAL_FAILURE(roomHeader(k, QStringLiteral("1F"), QStringLiteral("事務室"), QStringLiteral("2")));
    ASSERT_NO_FATAL_FAILURE(itemBlock(k, 0, 1, 1, floor1));
    QTabBar* bar = k->SiageTab->findChild<QTabBar*>();
    // The tab is clicked at the centre of its rectangle on the tab bar. processEvents lets the
    // switch take effect before currentTab is read.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QApplication::processEvents();
    ASSERT_EQ(k->logic().currentTab(), 2);
    // itemBlock's first Return is pressed on row 1, column 2 of the third tab's grid.
    goTo(k->KsanGrid[2], 1, 2);
    ASSERT_NO_FATAL_FAILURE(itemBlock(k, 2, 2, 1, wall1));
    shot(k, QStringLiteral("e2e_sheet_room1.png"));

    // 床 again, then 次室: room 2, one block on 床.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    ASSERT_EQ(k->logic().currentTab(), 0);
    // ComRoomAto moves on to the next room, number 2, whose header is typed next.
    click(k->ComRoomAto);
    ASSERT_EQ(k->logic().room(), 2);
    ASSERT_NO_FATAL_FAILURE(roomHeader(k, QStringLiteral("1F"), QStringLiteral("会議室"), QStringLiteral("1")));
    ASSERT_NO_FATAL_FAILURE(itemBlock(k, 0, 1, 2, floor2));

    // The room list: 床 of room 2 copied to room 3.
    key(k->ComRoomNb, Qt::Key_Return);
    sheet::ui::HeyaNoPicture* list = k->HeyaNoPicture;
    ASSERT_TRUE(list->isVisible());
    plat::ui::FlexGrid* lg = list->HeyaNoGrid;
    ASSERT_EQ(lg->Row(), 2);
    ASSERT_EQ(lg->Col(), 4);
    key(lg->view(), Qt::Key_C);
    ASSERT_EQ(k->logic().HeyaCopyFlag, 1);
    key(lg->view(), Qt::Key_Down);
    key(lg->view(), Qt::Key_Return);
    EXPECT_EQ(k->logic().HeyaCopyFlag, 0);
    EXPECT_EQ(lg->TextMatrix(3, 4), QStringLiteral("◎"));
    // Pasting also gives room 3 the name of room 2.
    EXPECT_EQ(lg->TextMatrix(3, 2), QStringLiteral("会議室"));
    shot(k, QStringLiteral("e2e_room_list.png"));
    // Every room's sheets printed.
    printer.files << drives->root() + QStringLiteral("/sheets.pdf");
    {
        MsgScript msg;
        // The all-rooms print first shows this confirmation, which is answered OK.
        msg.expect(plat::vbOK, QStringLiteral("◎印のある部屋全部を印刷します"));
        click(list->ComKsanALLinsatu);
    }
    // One page carries both room names, the floor formula, the fittings formula marked with ▲, the
    // heading 北面 and room 1's floor quantity 33.66.
    checkPdf(QStringLiteral("sheets.pdf"), 1, {QStringLiteral("事務室"), QStringLiteral("会議室"), QStringLiteral("3.6*2.4"),
                                               QStringLiteral("▲1.8*2.0"), QStringLiteral("北面"), QStringLiteral("33.66")});
    key(lg->view(), Qt::Key_Escape);
    ASSERT_FALSE(list->isVisible());
    // ESC saves the room on the sheet and goes back to the start screen.
    key(k->KsanGrid[k->logic().currentTab()]->view(), Qt::Key_Escape);
    ASSERT_EQ(sheet(), nullptr);
    ASSERT_NE(start(), nullptr);
    // No second-order file exists yet, and the set still bears the morning stamp.
    checkFiles(false, QStringLiteral("202405010930"));
}

void Day::totalsOfTheDay()
{
    frmKDMsiageStart* s = start();
    ASSERT_TRUE(s->MenuPicture->isVisible());
    click(s->ComSyukeiHyo);
    frmKDMsiageSYUKEY* t = totals();
    ASSERT_NE(t, nullptr);
    // The first-order tables: items in master order, one row per room, the totals on top.
    plat::ui::FlexGrid* floor = t->SYUKEYGrid[0];
    // Row 3 holds the item names, row 8 the totals and rows 9 onward one row per room. F-1's 33.66
    // comes only from room 1; 長尺シート's 40.88 is 20.44 from room 2 plus 20.44 from room 3.
    EXPECT_EQ(floor->TextMatrix(3, 3), QStringLiteral("ビニル床タイル"));
    EXPECT_EQ(floor->TextMatrix(3, 4), QStringLiteral("長尺シート"));
    EXPECT_EQ(floor->TextMatrix(8, 3), QStringLiteral("33.66"));
    EXPECT_EQ(floor->TextMatrix(8, 4), QStringLiteral("40.88"));
    EXPECT_EQ(floor->TextMatrix(9, 3), QStringLiteral("33.66"));
    EXPECT_EQ(floor->TextMatrix(10, 4), QStringLiteral("20.44"));
    EXPECT_EQ(floor->TextMatrix(11, 2), QStringLiteral("会議室"));
    EXPECT_EQ(floor->TextMatrix(11, 4), QStringLiteral("20.44"));
    EXPECT_EQ(t->SYUKEYGrid[2]->TextMatrix(3, 3), QStringLiteral("EP塗装"));
    EXPECT_EQ(t->SYUKEYGrid[2]->TextMatrix(8, 3), QStringLiteral("100.80"));
    // All five first-order tables are kept cell by cell so the restart can compare them.
    for (int part = 0; part < 5; ++part) firstOrder[part] = cells(t->SYUKEYGrid[part]);
    shot(t, QStringLiteral("e2e_first_order.png"));
    click(t->ComSyukei2);
    totals::Syukei2Picture* p = t->Syukei2Picture;
    ASSERT_TRUE(p->isVisible());
    plat::ui::FlexGrid* g = p->Syukei2Grid;
    EXPECT_EQ(p->LabelKamokuName->text(), QStringLiteral("内装"));
    ASSERT_EQ(g->Rows(), 3);
    // 長尺シート converted by 1.1 into the new unit 坪.
    goTo(g, 2, 7);
    key(g->view(), Qt::Key_Return);
    ASSERT_TRUE(p->Syukei2Text->isVisible());
    p->Syukei2Text->selectAll();
    type(p->Syukei2Text, QStringLiteral("40.88*1.1"));
    key(p->Syukei2Text, Qt::Key_Return);
    ASSERT_TRUE(p->TaniTextCombo->isVisible());
    type(p->TaniTextCombo->lineEdit(), QStringLiteral("坪"));
    key(p->TaniTextCombo->lineEdit(), Qt::Key_Return);
    // Committing the unit moves the cursor to column 10.
    ASSERT_EQ(g->Col(), 10);
    key(g->view(), Qt::Key_Return);  // moved into its own row
    EXPECT_EQ(g->TextMatrix(2, 9), QStringLiteral("44.97__"));
    EXPECT_EQ(g->TextMatrix(2, 12), QStringLiteral("44.97__"));
    // The second-order grid is kept so the restart can compare it.
    secondOrder = cells(g);
    shot(t, QStringLiteral("e2e_second_order.png"));
    click(t->ComSyukei2);  // back to the first order: the second order is saved
    ASSERT_FALSE(p->isVisible());
    // The five first-order tables printed.
    printer.files << drives->root() + QStringLiteral("/totals.pdf");
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("床～天井まで全部の集計表を印刷します。"));
        click(t->ComSyukeyALLinsatu);
    }
    // Five pages, one per part table, each showing the project name.
    checkPdf(QStringLiteral("totals.pdf"), 5, {QStringLiteral("本社ビル"), QStringLiteral("長尺シート"),
                                               QStringLiteral("40.88"), QStringLiteral("EP塗装"), QStringLiteral("100.80")});
    click(t->ComSyukeyEnd);
    ASSERT_EQ(totals(), nullptr);
    ASSERT_NE(start(), nullptr);
    // Syukei2Dat.t6d now exists, while both master copies keep the morning stamp.
    checkFiles(true, QStringLiteral("202405010930"));
}

void Day::closeTheProject()
{
    // Later in the day a price of the project's master changes.
    now = QDateTime(QDate(2024, 5, 1), QTime(17, 45, 0));
    frmKDMsiageStart* s = start();
    // ComMasterSet opens the project's set in the work-item editor, asserted visible below.
    click(s->ComMasterSet);
    masters::ui::MasterPanels& mp = s->masterPanels();
    plat::ui::FlexGrid* kg = mp.mstEdit()->MstEditIFMGrid();
    ASSERT_TRUE(mp.mstEdit()->isVisible());
    // Work item 1, column 2 is part 1, the part holding F-1 in its row 1.
    goTo(kg, 1, 2);
    key(kg->view(), Qt::Key_Return);
    masters::ui::MST_S_Picture* items = mp.itemEdit();
    ASSERT_TRUE(items->isVisible());
    // Column 6 is the first price, as in makeMasterSet's column order.
    goTo(items->MstEditGrid(), 1, 6);
    key(items->MstEditGrid()->view(), Qt::Key_Return);
    QComboBox* c = items->openCombo();
    ASSERT_NE(c, nullptr);
    // Selecting the old price makes 3300 replace it rather than extend it.
    c->lineEdit()->selectAll();
    type(c, QStringLiteral("3300"));
    key(c, Qt::Key_Return);
    // Escape from the item grid saves the part, as in makeMasterSet; the second Escape leaves the
    // editor for the menu.
    key(items->MstEditGrid()->view(), Qt::Key_Escape);
    key(kg->view(), Qt::Key_Escape);
    ASSERT_TRUE(s->MenuPicture->isVisible());
    {
        MsgScript msg;
        // Closing the project raises a box that also names the library set T6M001_標準; it is
        // answered OK.
        msg.expect(plat::vbOK, QStringLiteral("常備マスタ「T6M001_標準」も"));
        click(s->ComFileOPRT);
    }
    ASSERT_TRUE(s->GridKojiList->isVisible());
    // checkMasterSet reads f1Price for the F-1 row, so it is set before the checks. Both the
    // project's copy and the library set must now carry 3300 and the 17:45 stamp.
    f1Price = QStringLiteral("3300");
    checkFiles(true, QStringLiteral("202405011745"));
    checkMasterSet(QStringLiteral("C/KDM_siageMaster/T6M001_標準"), QStringLiteral("202405011745"));
}

// Puts one master item at the cursor of a tab's grid, then types its formula rows. The work-item
// list picks kmkRow and the item list picks itemRow, then control returns to the work-item list.
// Its Escape ends the choice with that single item and leaves the cursor in column 2.
void Day::itemBlock(frmKDMsiageKeisan* k, int tab, int kmkRow, int itemRow, const std::vector<FormulaRow>& formulas)
{
    plat::ui::FlexGrid* g = k->KsanGrid[tab];
    item_select::ui::ItemPictures& p = k->itemPanels();
    key(g->view(), Qt::Key_Return);  // the work items
    ASSERT_TRUE(p.KsanMstSelectPic->isVisible());
    goTo(p.KsanMstSlectGrid, kmkRow);
    key(p.KsanMstSlectGrid->view(), Qt::Key_Return);  // its items
    ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
    goTo(p.SMK_MST_Grid, itemRow);
    key(p.SMK_MST_Grid->view(), Qt::Key_Return);
    ASSERT_TRUE(p.KsanMstSelectPic->isVisible());
    key(p.KsanMstSlectGrid->view(), Qt::Key_Escape);  // one item in this block
    ASSERT_EQ(g->Col(), 2);
    QLineEdit* line = k->CalcPicture->CalcDspCombo->lineEdit();
    for (const FormulaRow& f : formulas) {
        if (!f.heading.isEmpty()) {
            // The heading first: its combo over column 1; its commit opens the calculator.
            if (k->CalcPicture->isVisible()) key(line, Qt::Key_Escape);
            // The heading goes on whatever row the cursor holds after the previous commit.
            goTo(g, g->Row(), 1);
            key(g->view(), Qt::Key_Return);
            ASSERT_TRUE(k->BikoCombo->isVisible());
            type(k->BikoCombo->lineEdit(), f.heading);
            key(k->BikoCombo->lineEdit(), Qt::Key_Return);
        } else if (!k->CalcPicture->isVisible()) {
            goTo(g, g->Row(), 3);
            key(g->view(), Qt::Key_Return);
        }
        ASSERT_TRUE(k->CalcPicture->isVisible());
        if (f.formula.isEmpty()) {
            EXPECT_EQ(line->text(), f.preloaded);  // the fittings row's formula waits in the line
        } else {
            // Selecting the line first makes the typed formula replace any text already waiting in
            // it.
            line->selectAll();
            type(line, f.formula);
        }
        key(line, Qt::Key_Return);
    }
    // The calculator is closed before the Enter that ends the block.
    key(line, Qt::Key_Escape);
    // Enter in column 3 of the empty row under the formulas closes the block.
    goTo(g, g->Row(), 3);
    key(g->view(), Qt::Key_Return);
}

// Types floor, room name and multiplier in that order. Each combo must hold focus when its turn
// comes, so Return in one has to pass focus to the next.
void Day::roomHeader(frmKDMsiageKeisan* k, const QString& floor, const QString& name, const QString& times)
{
    const std::pair<QComboBox*, QString> boxes[] = {{k->FlrNmbCombo, floor}, {k->RoomNameCombo, name}, {k->BaisuCombo, times}};
    for (const auto& [box, text] : boxes) {
        ASSERT_TRUE(box->lineEdit()->hasFocus()) << box->objectName().toStdString();
        box->lineEdit()->selectAll();
        type(box->lineEdit(), text);
        key(box->lineEdit(), Qt::Key_Return);
    }
}

void Day::restartAndReadBack()
{
    // A new instance of the program on the same drive root.
    frmKDMsiageStart* s = startProgram();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(s->GridKojiList->TextMatrix(1, 1), QStringLiteral("本社ビル"));
    clickCell(s->GridKojiList, 1, 1);
    click(s->KojiOkCom);
    ASSERT_TRUE(s->MenuPicture->isVisible());  // the project's own copy of its set is used

    // The sheet: room 1 as typed, rooms 2 and 3 through the room list.
    click(s->ComKeisansyo);
    frmKDMsiageKeisan* k = sheet();
    ASSERT_NE(k, nullptr);
    k->activateWindow();
    ASSERT_EQ(k->logic().room(), 1);
    EXPECT_EQ(k->FlrNmbCombo->currentText(), QStringLiteral("1F"));
    EXPECT_EQ(k->RoomNameCombo->currentText(), QStringLiteral("事務室"));
    // The multiplier was typed as 2 in fillSheet; it comes back padded to three digits.
    EXPECT_EQ(k->BaisuCombo->currentText(), QStringLiteral("002"));
    // Checks the loaded rows of part tab + 1, whose rows are indexed from 1, against blockLines.
    // Field 5 must match the stored formula and field 13 the quantity. Lines whose field 0 is #2
    // are also checked on the grid, where column 1 shows field 1 without its last three
    // characters. The row after the last must have GyoSyu 0.
    const auto sameRows = [&](int tab, const std::vector<QStringList>& lines) {
        plat::ui::FlexGrid* g = k->KsanGrid[tab];
        for (size_t i = 0; i < lines.size(); ++i) {
            const core::KsanGyoRec& r = k->logic().rows().at(tab + 1, int(i) + 1);
            EXPECT_EQ(r.SmkMeiSiki, lines[i][5]) << tab << " " << i;
            EXPECT_EQ(r.Suryo, lines[i][13]) << tab << " " << i;
            if (lines[i][0] == "#2") {
                EXPECT_EQ(g->TextMatrix(int(i) + 1, 2), lines[i][5]) << tab << " " << i;
                EXPECT_EQ(g->TextMatrix(int(i) + 1, 3), lines[i][6]) << tab << " " << i;
                EXPECT_EQ(g->TextMatrix(int(i) + 1, 1), lines[i][1].chopped(3)) << tab << " " << i;
            }
        }
        EXPECT_EQ(k->logic().rows().at(tab + 1, int(lines.size()) + 1).GyoSyu, 0);
    };
    sameRows(0, blockLines(1, 1, 1, floor1, 2));
    QTabBar* bar = k->SiageTab->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QApplication::processEvents();
    sameRows(2, blockLines(2, 3, 1, wall1, 2));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    key(k->ComRoomNb, Qt::Key_Return);
    plat::ui::FlexGrid* lg = k->HeyaNoPicture->HeyaNoGrid;
    ASSERT_TRUE(lg->isVisible());
    // Column 4 (床) is marked for all three rooms. Column 6 is marked only for room 1, the one room
    // given a block on the third tab.
    for (int room = 1; room <= 3; ++room) {
        EXPECT_EQ(lg->TextMatrix(room, 4), QStringLiteral("◎")) << room;
        EXPECT_EQ(lg->TextMatrix(room, 6), room == 1 ? QStringLiteral("◎") : QString()) << room;
    }
    // Row 4 holds no name, since there are only three rooms.
    EXPECT_EQ(lg->TextMatrix(4, 2), QString());
    goTo(lg, 3, 4);
    // Return on a room's 床 cell opens that room on the 床 tab.
    key(lg->view(), Qt::Key_Return);  // to room 3, 床
    ASSERT_EQ(k->logic().room(), 3);
    EXPECT_EQ(k->RoomNameCombo->currentText(), QStringLiteral("会議室"));
    sameRows(0, blockLines(1, 1, 2, floor2, 1));
    // ComRoomMae goes back to room 2, whose floor rows equal room 3's copy.
    click(k->ComRoomMae);
    ASSERT_EQ(k->logic().room(), 2);
    sameRows(0, blockLines(1, 1, 2, floor2, 1));
    key(k->KsanGrid[0]->view(), Qt::Key_Escape);
    ASSERT_EQ(sheet(), nullptr);

    // The totals as they were, the second order read from its file.
    ASSERT_NE(start(), nullptr);
    click(start()->ComSyukeiHyo);
    frmKDMsiageSYUKEY* t = totals();
    ASSERT_NE(t, nullptr);
    // The totals rebuilt after the restart must match the earlier snapshot cell by cell.
    for (int part = 0; part < 5; ++part) EXPECT_EQ(cells(t->SYUKEYGrid[part]), firstOrder[part]) << part;
    click(t->ComSyukei2);
    ASSERT_TRUE(t->Syukei2Picture->isVisible());
    EXPECT_EQ(cells(t->Syukei2Picture->Syukei2Grid), secondOrder);
    click(t->ComSyukei2);
    click(t->ComSyukeyEnd);
    ASSERT_EQ(totals(), nullptr);

    // Reading back and leaving changed no file.
    checkFiles(true, QStringLiteral("202405011745"));
    checkMasterSet(QStringLiteral("C/KDM_siageMaster/T6M001_標準"), QStringLiteral("202405011745"));
}

// Flattens a grid row by row, with the fixed row 0 and column 0 included, so two snapshots compare
// both the text and its order.
QStringList Day::cells(plat::ui::FlexGrid* g)
{
    QStringList out;
    for (int r = 0; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c) out << g->TextMatrix(r, c);
    return out;
}

void Day::checkPdf(const QString& name, int pages, const QStringList& texts)
{
    const QString path = drives->root() + u'/' + name;
    // The file is required before the poppler check, so a missing print fails even where the tools
    // are absent; without poppler only the page and text checks are skipped.
    ASSERT_TRUE(QFileInfo::exists(path)) << name.toStdString();
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils are missing";
    const QString info = pdfTool(QStringLiteral("pdfinfo"), {path});
    if (pages > 0)
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    // -layout keeps table columns lined up, and "-" sends the text to standard output. pdfTool
    // returns that output for the searches below.
    const QString text = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const QString& t : texts) EXPECT_TRUE(text.contains(t)) << name.toStdString() << " lacks " << t.toStdString();
}

// Compares the project folder, its rooms, the second order when secondOrder holds, the project's
// master copy with masterStamp, and the program folder's remembered lists against bytes built
// here.
void Day::checkFiles(bool secondOrder, const QString& masterStamp)
{
    const QString koji = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル");
    EXPECT_EQ(folders(QStringLiteral("C/KDM_siageデータ")), QStringList{QStringLiteral("t6d_001_本社ビル")});
    EXPECT_EQ(folders(koji), QStringList({QStringLiteral("Room001"), QStringLiteral("Room002"), QStringLiteral("Room003"),
                                          QStringLiteral("T6M001_標準")}));
    QStringList kojiFiles = {QStringLiteral("TateguDat.t6d"), QStringLiteral("tytle.T6d")};
    // Syukei2Dat.t6d is put in front because it sorts before the other two names.
    if (secondOrder) kojiFiles.prepend(QStringLiteral("Syukei2Dat.t6d"));
    EXPECT_EQ(files(koji), kojiFiles);
    EXPECT_EQ(bytes(koji + QStringLiteral("/tytle.T6d")),
              rec({QStringLiteral("本社ビル"), QStringLiteral("2024-05-01"), QStringLiteral("C:"), QStringLiteral("001"),
                   QStringLiteral("標準")}));
    QByteArray tategu = rec({QStringLiteral("AW-1"), QStringLiteral("1"), QStringLiteral("1.8*2.0"),
                             QStringLiteral("(1.8+2.0)*2"), QStringLiteral("1.8")});
    // The fittings file holds 256 records: row 1 filled, and rows 2 to 256 each five empty fields.
    for (int r = 2; r <= 256; ++r) tategu += rec({"", "", "", "", ""});
    sameBytes(koji + QStringLiteral("/TateguDat.t6d"), tategu);

    // The rooms.
    const QByteArray empty = partFile({});
    const QStringList allParts = {QStringLiteral("RoomPlate.t6d"), QStringLiteral("壁.T6d"), QStringLiteral("壁見切.T6d"),
                                  QStringLiteral("天井.T6d"), QStringLiteral("巾木.T6d"), QStringLiteral("床.T6d")};
    QStringList sortedParts = allParts;
    sortedParts.sort();
    const QString r1 = koji + QStringLiteral("/Room001/"), r2 = koji + QStringLiteral("/Room002/"),
                  r3 = koji + QStringLiteral("/Room003/");
    EXPECT_EQ(files(r1), sortedParts);
    EXPECT_EQ(files(r2), sortedParts);
    // Room 3 received only its plate and the 床 copied from room 2.
    QStringList room3 = {QStringLiteral("RoomPlate.t6d"), QStringLiteral("床.T6d")};
    room3.sort();
    EXPECT_EQ(files(r3), room3);
    // A plate holds name, floor and multiplier; room 3's equals room 2's because the copy took the
    // name too.
    sameBytes(r1 + QStringLiteral("RoomPlate.t6d"), rec({"事務室", "1F", "002"}));
    sameBytes(r2 + QStringLiteral("RoomPlate.t6d"), rec({"会議室", "1F", "001"}));
    sameBytes(r3 + QStringLiteral("RoomPlate.t6d"), rec({"会議室", "1F", "001"}));
    sameBytes(r1 + QStringLiteral("床.T6d"), partFile(blockLines(1, 1, 1, floor1, 2)));
    sameBytes(r1 + QStringLiteral("壁.T6d"), partFile(blockLines(2, 3, 1, wall1, 2)));
    sameBytes(r2 + QStringLiteral("床.T6d"), partFile(blockLines(1, 1, 2, floor2, 1)));
    sameBytes(r3 + QStringLiteral("床.T6d"), partFile(blockLines(1, 1, 2, floor2, 1)));
    for (const QString& part : {QStringLiteral("巾木.T6d"), QStringLiteral("壁見切.T6d"), QStringLiteral("天井.T6d")}) {
        sameBytes(r1 + part, empty);
        sameBytes(r2 + part, empty);
    }
    // Room 2 has a 壁 file although nothing was typed on that tab; room 3 has none.
    sameBytes(r2 + QStringLiteral("壁.T6d"), empty);

    // The second order: per work item its name and row count, then its rows of 17 fields;
    // 長尺シート converted into 坪 and moved into its own row.
    if (secondOrder) {
        const QString e;
        // floorTotal is sum(floor2) * 2 rooms = 40.88, and converted is 40.88 * 1.1 = 44.968,
        // giving 44.97. F-1's 3200 below stays even after closeTheProject sets f1Price to 3300,
        // because the second-order file keeps the price it was saved with.
        const QString floorTotal = q2(sum(floor2) * 2);
        const QString converted = q2(sum(floor2) * 2 * 1.1);
        QByteArray want = rec({"#2"}) + rec({"内装", "#2"}) +
                          rec({"床", "F-1", "ビニル床タイル", "t2.0", "(床)", "m2", q2(sum(floor1) * 2), e, "m2", e, e, e,
                               q2(sum(floor1) * 2), "3200", e, e, "公共単価"}) +
                          rec({"床", "F-2", "長尺シート", "t2.5", e, "m2", floorTotal, "40.88*1.1", "坪", converted, "→002",
                               QStringLiteral("(002)") + converted.rightJustified(12), converted, "4100", e, e, e}) +
                          rec({"塗装", "#1"}) +
                          rec({"壁", "P-1", "EP塗装", "2回塗", e, "m2", q2(sum(wall1) * 2), e, "m2", e, e, e,
                               q2(sum(wall1) * 2), "900", e, e, "見積"});
        sameBytes(koji + QStringLiteral("/Syukei2Dat.t6d"), want);
    }

    // The project's copy of the master set.
    checkMasterSet(koji + QStringLiteral("/T6M001_標準"), masterStamp);

    // The remembered lists of the program folder: the multipliers, floors and room names
    // typed, newest first, the units of the work items chosen (the item master's unit editor
    // keeps its list there), and the one heading holding a double-byte character.
    const QString prog = QStringLiteral("C/VODudoraRuvuvaz/");
    // Each list opens with a count record matching the entries after it. By, FL, RM and TNI end
    // with one empty record; Biko has none.
    sameBytes(prog + QStringLiteral("By_ComboName"), rec({"#2"}) + rec({"002"}) + rec({"001"}) + rec({""}));
    sameBytes(prog + QStringLiteral("FL_ComboName"), rec({"#1"}) + rec({"1F"}) + rec({""}));
    sameBytes(prog + QStringLiteral("RM_ComboName"), rec({"#2"}) + rec({"事務室"}) + rec({"会議室"}) + rec({""}));
    sameBytes(prog + QStringLiteral("TNI_ComboName"), rec({"#1"}) + rec({"m2"}) + rec({""}));
    sameBytes(prog + QStringLiteral("Biko_ComboName"), rec({"#1"}) + rec({"北面"}));
    // The program folder holds exactly these five lists and the program file.
    EXPECT_EQ(files(QStringLiteral("C/VODudoraRuvuvaz")),
              QStringList({"Biko_ComboName", "By_ComboName", "FL_ComboName", "RM_ComboName", "TNI_ComboName",
                           "kdmSiageMain.exe"}));
}

// Builds, for each work item and each of its five parts, 256 records of 12 fields, with every
// master item placed on its own row. The field order is code, name, desc, unit, price, two empty
// fields, attr, basis, then three empty fields, which differs from the editor's column order. A
// part with no items must have no file at all.
void Day::checkMasterSet(const QString& set, const QString& stamp)
{
    sameBytes(set + QStringLiteral("/MasterName.t6d"), rec({QStringLiteral("標準"), stamp}));
    EXPECT_EQ(folders(set), QStringList({QStringLiteral("JKkmk001"), QStringLiteral("JKkmk002")}));
    for (int k = 1; k <= kmkNames.size(); ++k) {
        // The number is padded to three digits, so k = 2 gives JKkmk002.
        const QString kmk = set + QStringLiteral("/JKkmk%1").arg(k, 3, 10, QLatin1Char('0'));
        sameBytes(kmk + QStringLiteral("/KmkName.t6d"), rec({kmkNames[k - 1]}));
        for (int part = 1; part <= 5; ++part) {
            QByteArray want;
            bool any = false;
            for (int row = 1; row <= 256; ++row) {
                // Twelve empty fields stand for a row that no item claims.
                QStringList f(12);
                for (const MasterItem& it : masterItems) {
                    if (it.kmk != k || it.part != part || it.row != row) continue;
                    f = QStringList{it.code, it.name, it.desc, it.unit, it.code == "F-1" ? f1Price : it.price1, QString(), QString(),
                                    it.attr, it.basis, QString(), QString(), QString()};
                    any = true;
                }
                want += rec(f);
            }
            const QString file = kmk + u'/' + partNames[part - 1] + QStringLiteral("/SMKmaster.T6d");
            if (any) sameBytes(file, want);
            else EXPECT_FALSE(exists(file)) << file.toStdString();
        }
    }
}

}  // namespace e2e
