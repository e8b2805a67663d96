// Every box that shows a text a file holds, opened as a user opens it: the text (a TAB in it,
// as an older file or another program may have written) is shown as it stands with no
// message, Enter or the box's own way of taking it writes the file back byte for byte, and
// what the user types into it is filtered as usual while the TAB stays. (The room header and
// the tab captions have their own test. The plan screen's calculator line shows only what is
// keyed on it, and the totals' unit box the remembered units and the unit last entered.)
#include "sheet_screen_fixture.h"

#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "fittings/tategu.h"
#include "fittings/ui/tategupicture.h"
#include "formula_aids/ui/bikocombo.h"
#include "formula_aids/ui/calcpicture.h"
#include "item_select/ui/itempictures.h"
#include "masters/masterfiles.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/selmasterpic.h"
#include "platform/entrytext.h"
#include "support/typing.h"
#include "totals/syukei2.h"
#include "totals/ui/syukei2picture.h"

#include <QComboBox>

#include <functional>

using namespace plat::ui;

namespace {

const QString kProjectRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル");
const QString kKoji = QStringLiteral("C:\\KDM_siageデータ\\t6d_001_本社ビル\\");
const QString kProjectSet = kKoji + QStringLiteral("T6M001_標準");
const QString kLibrarySet = QStringLiteral("C:\\KDM_siageMaster\\T6M001_標準");
const QString kLibrarySetRel = QStringLiteral("C/KDM_siageMaster/T6M001_標準");
const QString kRoomRel = kProjectRel + QStringLiteral("/Room001/床.T6d");

class StoredTextBoxes;

// One box: the file it reads its text from, how a user opens it, and how the box takes its
// text without an edit (Enter, or the key that leaves it keeping the text) and how the
// screen then writes its file.
struct BoxCase {
    const char* name;
    QString stored;  // the text as the file holds it
    QString shown;   // what the box shows of it, when the file's own rules read it otherwise
    QString fileRel; // the file that holds it
    std::function<void(StoredTextBoxes&)> write;
    std::function<QLineEdit*(StoredTextBoxes&)> open;  // the box's line, with the focus
    // Takes the box's text and has the file written; none where taking the text does more
    // than write it back (it would make a folder of that name).
    std::function<void(StoredTextBoxes&, QLineEdit*)> commit;
    // The file after a commit without an edit; by default the file as it was.
    std::function<QByteArray(const QByteArray&)> afterCommit;
    // Whether the commit stores what was typed; false where it is the way out that gives the
    // edit up, after which the file holds the stored text as it was.
    bool commitStoresTyping = true;
};

class StoredTextBoxes : public SheetScreenTest, public ::testing::WithParamInterface<BoxCase> {
public:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        install();
        GetParam().write(*this);
    }

    using StartScreenTest::start;

    QByteArray bytes(const QString& rel) const { return drives->readBytes(rel); }
    static void press(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
    static void click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    static void clickAt(plat::ui::FlexGrid* g, int row, int col) { clickCell(g, row, col); }
    static QWidget* focus() { return focused(); }

    // Room 1 of the sheet's project: the block of an item of 床 whose formula row holds
    // `heading` and `formula` with its value, closed by its 計 and 倍計 rows; no rows when
    // no formula is given.
    void writeRoom(const QString& heading = QString(), const QString& formula = QString(),
                   const QString& value = QString())
    {
        openProject();
        auto rows = std::make_unique<core::KsanGyoData>();
        if (!formula.isEmpty()) {
            fixture::fill(*rows, 1, 1, QStringLiteral("I%1 F%1 K%1 B%1").arg(value), QStringLiteral("001"));
            rows->at(1, 2).SikiBiko = heading;
            rows->at(1, 2).SmkMeiSiki = formula;
        }
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("001"), QStringLiteral("事務室"), QStringLiteral("1F"),
                                     QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
    }
    // A set with work item 1 named `kmkName` whose part 床 has one item named `itemName`.
    static void writeSet(const QString& set, const QString& kmkName, const QString& itemName)
    {
        ASSERT_TRUE(plat::makePath(set));
        ASSERT_EQ(masters::MasterName_Write(set, {QStringLiteral("標準"), QStringLiteral("202401010000")}),
                  core::FileStatus::Ok);
        ASSERT_EQ(masters::KmkName_Write(set, 1, kmkName), core::FileStatus::Ok);
        masters::SaimokuArray items;
        core::SaimokuMasterRec& r = items[1];
        r.CD_Nb = QStringLiteral("F-1");
        r.SM_Nm = itemName;
        r.TK_Yo = QStringLiteral("t2.0");
        r.TN_I = QStringLiteral("m2");
        r.TN_ka1 = QStringLiteral("1000");
        r.ZK_sei = QStringLiteral("(床)");
        ASSERT_TRUE(plat::makePath(masters::PartFolderPath(set, 1, 1)));
        ASSERT_EQ(masters::SMKmaster_Write(masters::SMKmasterPath(set, 1, 1), items), core::FileStatus::Ok);
    }
    // The sheet's project with its set, as the item panels read it.
    void writeSheetSet(const QString& kmkName, const QString& itemName)
    {
        writeRoom();
        core::MasterState& m = st().master;
        m.MasterFolder = QStringLiteral("T6M001_標準");
        m.CurMasterName = QStringLiteral("標準");
        m.MasterNameRead = QStringLiteral("標準");
        writeSet(kProjectSet, kmkName, itemName);
    }
    // Project 001 of the start screen's list with its set, dated `date`.
    void writeStartProject(const QString& date)
    {
        project(1, QStringLiteral("本社ビル"), date, QStringLiteral("標準"));
        writeRecord(kProjectRel + QStringLiteral("/T6M001_標準/MasterName.t6d"),
                    {QStringLiteral("標準"), QStringLiteral("202406101515")});
    }
    // The start screen with project 001 opened from the list: the menu is shown.
    frmKDMsiageStart* startWithProject()
    {
        frmKDMsiageStart* s = showStart();
        if (!s) return nullptr;
        clickCell(s->GridKojiList, 1);
        click(s->KojiOkCom);
        EXPECT_TRUE(s->MenuPicture->isVisible());
        return s;
    }

    // The sheet of room 1 with the cursor on the formula row's cell `col`, Enter pressed.
    frmKDMsiageKeisan* sheetEnterOn(int col)
    {
        frmKDMsiageKeisan* s = showSheet();
        if (!s) return nullptr;
        s->activateWindow();
        clickCell(s->KsanGrid[0], 2, col);
        press(s->KsanGrid[0]->view(), Qt::Key_Return);
        return s;
    }
    frmKDMsiageKeisan* sheet() const
    {
        return forms().form<frmKDMsiageKeisan>(QString::fromLatin1(frmKDMsiageKeisan::kName));
    }
    // The sheet left with ESC on its grid: it saves the room and unloads.
    void leaveSheet()
    {
        frmKDMsiageKeisan* s = sheet();
        ASSERT_NE(s, nullptr);
        press(s->KsanGrid[0]->view(), Qt::Key_Escape);
        ASSERT_EQ(sheet(), nullptr);
    }
    // The calculator pad, where it is open, closed with ESC from the start of its line, which
    // keeps the line as the row's formula.
    void closePad()
    {
        frmKDMsiageKeisan* s = sheet();
        if (!s->CalcPicture->isVisible()) return;
        s->CalcPicture->CalcDspCombo->lineEdit()->setCursorPosition(0);
        press(s->CalcPicture->CalcDspCombo, Qt::Key_Escape);
        ASSERT_FALSE(s->CalcPicture->isVisible());
    }
    // The sheet's work-item panel of an empty room: Up onto its first row, Enter.
    item_select::ui::ItemPictures* workItemPanel()
    {
        frmKDMsiageKeisan* s = showSheet();
        if (!s) return nullptr;
        s->activateWindow();
        press(s->KsanGrid[0]->view(), Qt::Key_Up);
        press(s->KsanGrid[0]->view(), Qt::Key_Return);
        item_select::ui::ItemPictures* p = &s->itemPanels();
        EXPECT_TRUE(p->KsanMstSelectPic->isVisible());
        return p;
    }

    // The start screen's set list (マスタ-編集) and the work-item editor of set 001 (決定).
    masters::ui::MstEditPicture* kmkEditor()
    {
        frmKDMsiageStart* s = showStart();
        if (!s) return nullptr;
        click(s->ComMaster);
        auto* sel = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
        EXPECT_TRUE(sel && sel->isVisible());
        if (!sel) return nullptr;
        clickCell(sel->MasterSelectGrid(), 1, 1);
        press(sel->MasterSelectGrid()->view(), Qt::Key_Return);
        auto* kmk = qobject_cast<masters::ui::MstEditPicture*>(s->MstEditPicture);
        EXPECT_TRUE(kmk && kmk->isVisible());
        return kmk;
    }
    masters::ui::SelMasterPic* setList() const
    {
        return qobject_cast<masters::ui::SelMasterPic*>(start()->SelMasterPic);
    }
    masters::ui::MST_S_Picture* itemEditor() const
    {
        return qobject_cast<masters::ui::MST_S_Picture*>(start()->MST_S_Picture);
    }

    // The totals screen in its second-order view.
    totals::Syukei2Picture* syukei2()
    {
        Form* f = forms().Show(QString::fromLatin1(frmKDMsiageSYUKEY::kName));
        QApplication::processEvents();
        auto* s = qobject_cast<frmKDMsiageSYUKEY*>(f);
        if (!s) return nullptr;
        EXPECT_TRUE(s->ComSyukei2->isEnabled());
        click(s->ComSyukei2);
        EXPECT_TRUE(s->Syukei2Picture->isVisible());
        return s->Syukei2Picture;
    }
    frmKDMsiageSYUKEY* totalsScreen() const
    {
        return forms().form<frmKDMsiageSYUKEY>(QString::fromLatin1(frmKDMsiageSYUKEY::kName));
    }
};

QByteArray sameBytes(const QByteArray& b) { return b; }

// Test names and failures name the case.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

std::vector<BoxCase> boxCases()
{
    using T = StoredTextBoxes;
    std::vector<BoxCase> cases;

    // A formula row's text in the sheet's calculator line: a note before the formula, set off
    // by a TAB (the evaluator passes over what is no number or operator).
    cases.push_back({"CalculatorLine", QStringLiteral("床部分\t3.6*2.4"), {}, kRoomRel,
                     [](T& t) {
                         t.writeRoom(QString(), QStringLiteral("床部分\t3.6*2.4"), QStringLiteral("8.64__"));
                     },
                     [](T& t) -> QLineEdit* {
                         frmKDMsiageKeisan* s = t.sheetEnterOn(2);
                         if (!s || !s->CalcPicture->isVisible()) return nullptr;
                         return s->CalcPicture->CalcDspCombo->lineEdit();
                     },
                     [](T& t, QLineEdit*) {
                         T::press(T::focus(), Qt::Key_Return);  // "="
                         t.closePad();
                         t.leaveSheet();
                     },
                     {}});

    // A formula row's heading in the heading box; Enter takes it and opens the calculator.
    cases.push_back({"HeadingBox", QStringLiteral("AW\t1"), {}, kRoomRel,
                     [](T& t) {
                         t.writeRoom(QStringLiteral("AW\t1"), QStringLiteral("3.6*2.4"), QStringLiteral("8.64__"));
                     },
                     [](T& t) -> QLineEdit* {
                         frmKDMsiageKeisan* s = t.sheetEnterOn(1);
                         if (!s || !s->BikoCombo->isVisible()) return nullptr;
                         return s->BikoCombo->lineEdit();
                     },
                     [](T& t, QLineEdit*) {
                         T::press(T::focus(), Qt::Key_Return);
                         ASSERT_TRUE(t.sheet()->CalcPicture->isVisible());  // on the row's formula
                         t.closePad();
                         t.leaveSheet();
                     },
                     {}});

    // An item's name in the name editor of the start screen's item editor (マスタ-編集,
    // 決定, Enter on the 床 cell, Enter on the name); the editor saves when it is closed.
    cases.push_back({"ItemEditorName", QStringLiteral("タイル\t床"), {},
                     kLibrarySetRel + QStringLiteral("/JKkmk001/床/SMKmaster.T6d"),
                     [](T& t) {
                         t.writeStartProject(QStringLiteral("2024_06_10"));
                         T::writeSet(kLibrarySet, QStringLiteral("内装"), QStringLiteral("タイル\t床"));
                     },
                     [](T& t) -> QLineEdit* {
                         masters::ui::MstEditPicture* kmk = t.kmkEditor();
                         if (!kmk) return nullptr;
                         T::clickAt(kmk->MstEditIFMGrid(), 1, 2);
                         T::press(kmk->MstEditIFMGrid()->view(), Qt::Key_Return);
                         masters::ui::MST_S_Picture* items = t.itemEditor();
                         EXPECT_TRUE(items->isVisible());
                         T::clickAt(items->MstEditGrid(), 1, 2);
                         T::press(items->MstEditGrid()->view(), Qt::Key_Return);
                         QComboBox* c = items->openCombo();
                         return c ? c->lineEdit() : nullptr;
                     },
                     [](T& t, QLineEdit*) {
                         T::press(T::focus(), Qt::Key_Return);
                         masters::ui::MST_S_Picture* items = t.itemEditor();
                         ASSERT_EQ(items->openCombo(), nullptr);
                         T::press(items->MstEditGrid()->view(), Qt::Key_Escape);
                         ASSERT_FALSE(items->isVisible());
                     },
                     {}});

    // The same item cell in the sheet's item panel in edit mode (E), saved when edit mode ends.
    cases.push_back({"ItemPanelName", QStringLiteral("タイル\t床"), {},
                     kProjectRel + QStringLiteral("/T6M001_標準/JKkmk001/床/SMKmaster.T6d"),
                     [](T& t) { t.writeSheetSet(QStringLiteral("内装"), QStringLiteral("タイル\t床")); },
                     [](T& t) -> QLineEdit* {
                         item_select::ui::ItemPictures* p = t.workItemPanel();
                         if (!p) return nullptr;
                         T::press(p->KsanMstSlectGrid->view(), Qt::Key_Return);  // work item 1
                         EXPECT_TRUE(p->KsanMst_SyMK_SelectPic->isVisible());
                         T::press(p->SMK_MST_Grid->view(), Qt::Key_E);  // edit mode
                         T::clickAt(p->SMK_MST_Grid, 1, 2);
                         T::press(p->SMK_MST_Grid->view(), Qt::Key_Return);
                         QComboBox* c = p->combo(masters::FieldEditor::Name);
                         return c->isVisible() ? c->lineEdit() : nullptr;
                     },
                     [](T& t, QLineEdit*) {
                         T::press(T::focus(), Qt::Key_Return);  // the name half
                         item_select::ui::ItemPictures& p = t.sheet()->itemPanels();
                         if (p.combo(masters::FieldEditor::Desc)->isVisible()) T::press(T::focus(), Qt::Key_Return);
                         ASSERT_TRUE(p.SMK_MST_Grid->view()->hasFocus());
                         T::press(p.SMK_MST_Grid->view(), Qt::Key_E);  // edit mode ends: saved
                     },
                     {}});

    // A work item's name in the item panel's rename box (Left, Enter on the work item); its
    // file is written when the work item's items are saved from the panel.
    cases.push_back({"ItemPanelWorkItemName", QStringLiteral("内\t装"), {},
                     kProjectRel + QStringLiteral("/T6M001_標準/JKkmk001/KmkName.t6d"),
                     [](T& t) { t.writeSheetSet(QStringLiteral("内\t装"), QStringLiteral("タイル")); },
                     [](T& t) -> QLineEdit* {
                         item_select::ui::ItemPictures* p = t.workItemPanel();
                         if (!p) return nullptr;
                         T::press(p->KsanMstSlectGrid->view(), Qt::Key_Left);
                         T::press(p->KsanMstSlectGrid->view(), Qt::Key_Return);
                         return p->KmkInpText->isVisible() ? p->KmkInpText : nullptr;
                     },
                     [](T& t, QLineEdit* box) {
                         T::press(box, Qt::Key_Return);
                         item_select::ui::ItemPictures& p = t.sheet()->itemPanels();
                         ASSERT_FALSE(p.KmkInpText->isVisible());
                         T::press(p.KsanMstSlectGrid->view(), Qt::Key_Return);
                         ASSERT_TRUE(p.KsanMst_SyMK_SelectPic->isVisible());
                         T::press(p.SMK_MST_Grid->view(), Qt::Key_E);
                         T::press(p.SMK_MST_Grid->view(), Qt::Key_E);
                     },
                     {}});

    // A work item's name in the start screen's work-item editor (Enter on its name cell).
    cases.push_back({"WorkItemEditorName", QStringLiteral("内\t装"), {},
                     kLibrarySetRel + QStringLiteral("/JKkmk001/KmkName.t6d"),
                     [](T& t) {
                         t.writeStartProject(QStringLiteral("2024_06_10"));
                         T::writeSet(kLibrarySet, QStringLiteral("内\t装"), QStringLiteral("タイル"));
                     },
                     [](T& t) -> QLineEdit* {
                         masters::ui::MstEditPicture* kmk = t.kmkEditor();
                         if (!kmk) return nullptr;
                         T::clickAt(kmk->MstEditIFMGrid(), 1, 1);
                         T::press(kmk->MstEditIFMGrid()->view(), Qt::Key_Return);
                         return kmk->KmkInpText()->isVisible() ? kmk->KmkInpText() : nullptr;
                     },
                     [](T&, QLineEdit* box) {
                         T::press(box, Qt::Key_Return);
                         ASSERT_FALSE(box->isVisible());
                     },
                     {}});

    // The name its file gives a set, in the set list's name box (the key "e" after the set
    // was opened and closed again). Taking it makes a set folder of that name, which no
    // folder name with a TAB can be: that step has its own check, not run here.
    cases.push_back({"SetNameBox", QStringLiteral("標\t準"), {}, kLibrarySetRel + QStringLiteral("/MasterName.t6d"),
                     [](T& t) {
                         t.writeStartProject(QStringLiteral("2024_06_10"));
                         T::writeSet(kLibrarySet, QStringLiteral("内装"), QStringLiteral("タイル"));
                         ASSERT_EQ(masters::MasterName_Write(kLibrarySet, {QStringLiteral("標\t準"),
                                                                           QStringLiteral("202401010000")}),
                                   core::FileStatus::Ok);
                     },
                     [](T& t) -> QLineEdit* {
                         masters::ui::MstEditPicture* kmk = t.kmkEditor();
                         if (!kmk) return nullptr;
                         T::click(kmk->ComKMKEnd());
                         masters::ui::SelMasterPic* sel = t.setList();
                         EXPECT_TRUE(sel->isVisible());
                         typeAsUser(sel->MasterSelectGrid()->view(), QStringLiteral("e"));
                         QApplication::processEvents();
                         return sel->MSTR_NameText()->isVisible() ? sel->MSTR_NameText() : nullptr;
                     },
                     {},
                     {}});

    // A row's conversion formula in the second-order totals' cell editor; ESC leaves the row's
    // formula as it is stored (Enter would evaluate it), and leaving the view saves the table.
    cases.push_back({"TotalsFormulaEditor", QStringLiteral("145.80*0.5\t床"), {},
                     kProjectRel + QStringLiteral("/Syukei2Dat.t6d"),
                     [](T& t) {
                         t.writeRoom(QString(), QStringLiteral("3.6*2.4"), QStringLiteral("8.64__"));
                         totals::Syukei2Table table;
                         totals::Syukei2Kmk k;
                         k.name = QStringLiteral("内装");
                         totals::Syukei2Rec r;
                         r.Bui = QStringLiteral("床");
                         r.Code = QStringLiteral("F-1");
                         r.SmkName = QStringLiteral("ビニル床タイル");
                         r.Tani = QStringLiteral("m2");
                         r.Kei1 = QStringLiteral("145.80__");
                         r.HenkanSiki = QStringLiteral("145.80*0.5\t床");
                         r.SinTani = QStringLiteral("m2");
                         r.HenkanAtai = QStringLiteral("72.90__");
                         r.Kei2 = QStringLiteral("145.80__");
                         k.rows.push_back(r);
                         table.kmk.push_back(k);
                         ASSERT_EQ(totals::Syukei2data_Out(kKoji, table), core::FileStatus::Ok);
                     },
                     [](T& t) -> QLineEdit* {
                         totals::Syukei2Picture* p = t.syukei2();
                         if (!p) return nullptr;
                         T::clickAt(p->Syukei2Grid, 1, totals::kColSiki);
                         T::press(p->Syukei2Grid->view(), Qt::Key_Return);
                         return p->Syukei2Text->isVisible() ? p->Syukei2Text : nullptr;
                     },
                     [](T& t, QLineEdit* box) {
                         T::press(box, Qt::Key_Escape);
                         ASSERT_FALSE(box->isVisible());
                         T::click(t.totalsScreen()->ComSyukei2);  // back to the first order: saved
                     },
                     {},
                     false});

    // A fittings name in the fittings editor of the start screen's menu (建具設定, Enter on
    // the name); ESC on the grid saves the fittings.
    cases.push_back({"FittingsEditor", QStringLiteral("A\tW1"), {}, kProjectRel + QStringLiteral("/TateguDat.t6d"),
                     [](T& t) {
                         t.writeStartProject(QStringLiteral("2024_06_10"));
                         fittings::TateguTable table;
                         table.at(1) = {QStringLiteral("A\tW1"), QStringLiteral("1"), QStringLiteral("1.8*2.0"),
                                        QStringLiteral("(1.8+2.0)*2"), QStringLiteral("1.8"), {}};
                         ASSERT_EQ(fittings::TateguDat_Save(table, kKoji), core::FileStatus::Ok);
                     },
                     [](T& t) -> QLineEdit* {
                         frmKDMsiageStart* s = t.startWithProject();
                         if (!s) return nullptr;
                         T::click(s->ComTateguSet);
                         fittings::ui::TateguPicture* f = s->TateguPicture;
                         EXPECT_TRUE(f->isVisible());
                         T::clickAt(f->TateguGrid(), 1, 1);
                         T::press(f->TateguGrid()->view(), Qt::Key_Return);
                         return f->TateguText()->isVisible() ? f->TateguText() : nullptr;
                     },
                     [](T& t, QLineEdit* box) {
                         T::press(box, Qt::Key_Return);
                         ASSERT_FALSE(box->isVisible());
                         T::press(t.start()->TateguPicture->TateguGrid()->view(), Qt::Key_Escape);
                     },
                     {}});

    // The estimate date of the title file in the start screen's date box. The title file's
    // date is digits and "_": its reader makes any other character "_" (the project list shows
    // the date so), and so does its writer; the box shows the date as read.
    cases.push_back({"DateBox", QStringLiteral("2024\t06_10"), QStringLiteral("2024_06_10"),
                     kProjectRel + QStringLiteral("/tytle.T6d"),
                     [](T& t) { t.writeStartProject(QStringLiteral("2024\t06_10")); },
                     [](T& t) -> QLineEdit* {
                         frmKDMsiageStart* s = t.startWithProject();
                         if (!s) return nullptr;
                         QTest::mouseClick(s->SekiDayText, Qt::LeftButton);
                         QApplication::processEvents();
                         return s->SekiDayText;
                     },
                     [](T&, QLineEdit* box) { T::press(box, Qt::Key_Return); },
                     [](const QByteArray& before) { return QByteArray(before).replace('\t', '_'); }});
    return cases;
}

}  // namespace

// Opened and taken without an edit: no message, the text as it stands, the file unchanged.
TEST_P(StoredTextBoxes, AStoredTextIsShownAsItStandsAndWrittenBackByteForByte)
{
    const BoxCase& c = GetParam();
    const QString shown = c.shown.isEmpty() ? c.stored : c.shown;
    const QByteArray before = bytes(c.fileRel);
    ASSERT_TRUE(before.contains(plat::cp932::encode(c.stored))) << c.name;
    MsgScript none;  // no message at any step
    QLineEdit* box = c.open(*this);
    QApplication::processEvents();
    ASSERT_NE(box, nullptr) << c.name;
    EXPECT_EQ(box->text(), shown) << c.name;
    EXPECT_TRUE(box->hasFocus() || (focus() && focus()->isAncestorOf(box))) << c.name;
    shot(box->window(), QStringLiteral("stored_text_%1.png").arg(QLatin1String(c.name)));
    if (!c.commit) return;
    c.commit(*this, box);
    QApplication::processEvents();
    const std::function<QByteArray(const QByteArray&)> after = c.afterCommit ? c.afterCommit : sameBytes;
    EXPECT_EQ(bytes(c.fileRel), after(before)) << c.name;
}

// Typed into: the TAB stays and the character typed is added; a TAB pasted is refused with the
// message every box gives, and what the box then takes is what it showed.
TEST_P(StoredTextBoxes, WhatTheUserEntersIsFilteredAndTheStoredTabStays)
{
    const BoxCase& c = GetParam();
    const QString shown = c.shown.isEmpty() ? c.stored : c.shown;
    QLineEdit* box = nullptr;
    {
        MsgScript none;
        box = c.open(*this);
        QApplication::processEvents();
    }
    ASSERT_NE(box, nullptr) << c.name;
    box->deselect();
    box->end(false);
    {
        MsgScript none;
        typeAsUser(focus(), QStringLiteral("9"));
        QApplication::processEvents();
    }
    EXPECT_EQ(box->text(), shown + QStringLiteral("9")) << c.name;
    {
        MsgScript msg;
        msg.expect(plat::vbOK, plat::entryRefusedMessage(QStringLiteral("\t")));
        arriveAsUser(box, QStringLiteral("\t"), Arrival::Paste);
        QApplication::processEvents();
    }
    EXPECT_EQ(box->text(), shown + QStringLiteral("9")) << c.name;
    if (!c.commit) return;
    {
        MsgScript none;
        c.commit(*this, box);
        QApplication::processEvents();
    }
    const QByteArray typed = plat::cp932::encode(shown + QStringLiteral("9"));
    if (c.commitStoresTyping) {
        EXPECT_TRUE(bytes(c.fileRel).contains(typed)) << c.name << ": " << bytes(c.fileRel).toStdString();
    } else {
        EXPECT_FALSE(bytes(c.fileRel).contains(typed)) << c.name << ": " << bytes(c.fileRel).toStdString();
        EXPECT_TRUE(bytes(c.fileRel).contains(plat::cp932::encode(c.stored))) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, StoredTextBoxes, ::testing::ValuesIn(boxCases()),
                         [](const ::testing::TestParamInfo<BoxCase>& i) { return std::string(i.param.name); });
