// The master panels on the real start screen: the set list offered when a project without a
// master copy is opened, the work-item editor from the menu, the library from マスタ-編集.
#include "core/clock.h"
#include "fittings/ui/tategupicture.h"
#include "masters/masterfiles.h"
#include "masters/ui/instext.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "masters/setlist.h"
#include "platform/ui/controls.h"
#include "start_fixture.h"
#include "support/typing.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <ostream>

using namespace plat::ui;

namespace {

masters::ui::SelMasterPic* selOf(frmKDMsiageStart* s)
{
    return qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
}
masters::ui::MstEditPicture* editOf(frmKDMsiageStart* s)
{
    return qobject_cast<masters::ui::MstEditPicture*>(s->MstEditPicture);
}

}  // namespace

TEST_F(StartScreenTest, OpeningAProjectWithoutMasterOffersTheSetAndTheMenuEditsItsCopy)
{
    install();
    masterSet(1, QStringLiteral("内装"));
    project(1, QStringLiteral("ビル"), QStringLiteral("2024-05-01"), QStringLiteral("内装"));
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(selOf(s));
    s->GridKojiList->setRow(1);
    s->KojiOkCom_Click();

    // The set list in project mode, under the name strip.
    auto* sel = selOf(s);
    ASSERT_TRUE(sel->isVisible());
    EXPECT_EQ(sel->LabelMasterSelect()->text(), masters::caption::UseOne());
    EXPECT_EQ(sel->MasterSelectGrid()->TextMatrix(1, 1), QStringLiteral("内装"));
    EXPECT_TRUE(s->KojiMeiInpPic->isVisible());
    EXPECT_GE(sel->y(), s->KojiMeiInpPic->geometry().bottom());
    shot(s, QStringLiteral("masters_start_setlist.png"));

    // 決定: the set is copied into the project; the master display and the menu show.
    sel->ComMasterKettei_Click();
    EXPECT_FALSE(sel->isVisible());
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_001_ビル/T6M001_内装/JKkmk001/KmkName.t6d")));
    EXPECT_TRUE(s->MenuPicture->isVisible());
    EXPECT_TRUE(s->MasterHyojiPic->isVisible());
    EXPECT_FALSE(s->ProgressBar->isVisible());
    EXPECT_FALSE(s->KojiSelectIfmLabel->isVisible());

    // ﾏｽﾀｰデータ編集: the work-item editor of the project's copy; ESC back to the menu.
    s->ComMasterSet_Click();
    auto* edit = editOf(s);
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->MstEditIFMGrid()->TextMatrix(1, 1), QStringLiteral("内装"));
    EXPECT_FALSE(s->ProgressBar->isVisible());
    shot(s, QStringLiteral("masters_start_kmk_editor.png"));
    edit->ComKMKEnd_Click();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(s->MenuPicture->isVisible());
}

TEST_F(StartScreenTest, MasterEditShowsTheLibraryAndClosesBackToTheProjectList)
{
    install();
    masterSet(1, QStringLiteral("内装"));
    masterSet(4, QStringLiteral("外装"));
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    s->ComMaster_Click();
    auto* sel = selOf(s);
    ASSERT_TRUE(sel->isVisible());
    EXPECT_FALSE(s->GridKojiList->isVisible());
    EXPECT_EQ(sel->MasterSelectGrid()->Rows(), 257);
    EXPECT_EQ(sel->MasterSelectGrid()->TextMatrix(4, 1), QStringLiteral("外装"));
    EXPECT_EQ(sel->LabelMasterSelect()->text(), masters::caption::Edit());
    EXPECT_EQ(sel->MstDriveCNGbox()->currentText(), QStringLiteral("c:"));
    shot(s, QStringLiteral("masters_start_library.png"));
    sel->ComMasterEnd_Click();
    EXPECT_FALSE(sel->isVisible());
    EXPECT_TRUE(s->GridKojiList->isVisible());
}

TEST_F(StartScreenTest, TheMasterDisplayStaysUnderTheEditorWhenTheItemEditorClosesAndShowsAgainAfter)
{
    // A project with its own copy, opened to the menu: the master display shows its set.
    install();
    struct ClockAt {
        ClockAt() { core::setClock([] { return QDateTime(QDate(2024, 7, 1), QTime(10, 0, 0)); }); }
        ~ClockAt() { core::setClock(nullptr); }
    } clock;
    project(1, QStringLiteral("ビル"), QStringLiteral("2024_05_01"), QStringLiteral("内装"));
    const QString copy = QStringLiteral("C/KDM_siageデータ/t6d_001_ビル/T6M001_内装");
    writeRecord(copy + QStringLiteral("/MasterName.t6d"), {QStringLiteral("内装"), QStringLiteral("202405011230")});
    writeRecord(copy + QStringLiteral("/JKkmk001/KmkName.t6d"), {QStringLiteral("清掃")});
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    clickCell(s->GridKojiList, 1);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    ASSERT_TRUE(s->MasterHyojiPic->isVisible());
    FlexGrid* hyoji = s->MasterHyojiPic->findChild<FlexGrid*>(QStringLiteral("MasterHyojiGrid"));
    ASSERT_NE(hyoji, nullptr);
    EXPECT_EQ(hyoji->TextMatrix(1, 2), QStringLiteral("2024-05-01 12:30"));

    // What the user sees at each point of the master display's place: the widget on top.
    auto topmostOver = [s](QWidget* box) {
        std::vector<QWidget*> seen;
        const QRect r = box->geometry();
        for (int i = 1; i < 8; ++i)
            for (int j = 1; j < 4; ++j)
                seen.push_back(s->childAt(r.left() + r.width() * i / 8, r.top() + r.height() * j / 4));
        return seen;
    };
    auto inside = [](QWidget* w, QWidget* panel) { return w && (w == panel || panel->isAncestorOf(w)); };

    // ﾏｽﾀｰデータ編集, the 床 cell of work item 1, the item editor; an empty row deleted
    // changes the master, so closing the item editor saves it and refreshes the display.
    QTest::mouseClick(s->ComMasterSet, Qt::LeftButton);
    auto* edit = editOf(s);
    ASSERT_TRUE(edit->isVisible());
    ASSERT_TRUE(edit->geometry().contains(s->MasterHyojiPic->geometry()));
    QTest::keyClick(edit->MstEditIFMGrid()->view(), Qt::Key_Right);
    QTest::keyClick(edit->MstEditIFMGrid()->view(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s->MST_S_Picture->isVisible());
    auto* items = qobject_cast<masters::ui::MST_S_Picture*>(s->MST_S_Picture);
    ASSERT_NE(items, nullptr);
    QTest::keyClick(items->MstEditGrid()->view(), Qt::Key_Delete);
    QTest::keyClick(items->MstEditGrid()->view(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(s->MST_S_Picture->isVisible());
    ASSERT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(focused(), edit->MstEditIFMGrid()->view());

    // The display took the new stamp and stays where it was, under the editor: the editor's
    // grid is whole.
    EXPECT_EQ(hyoji->TextMatrix(1, 2), QStringLiteral("2024-07-01 10:00"));
    for (QWidget* w : topmostOver(s->MasterHyojiPic))
        EXPECT_TRUE(inside(w, edit)) << (w ? w->objectName().toStdString() : "nothing");
    shot(s, QStringLiteral("masters_start_item_editor_closed.png"));

    // The editor closed: the display shows again over the start screen, with the menu.
    QTest::keyClick(edit->MstEditIFMGrid()->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(edit->isVisible());
    ASSERT_TRUE(s->MasterHyojiPic->isVisible());
    EXPECT_TRUE(s->MenuPicture->isVisible());
    for (QWidget* w : topmostOver(s->MasterHyojiPic))
        EXPECT_TRUE(inside(w, s->MasterHyojiPic)) << (w ? w->objectName().toStdString() : "nothing");
    EXPECT_EQ(focused(), s->ComKeisansyo);
    shot(s, QStringLiteral("masters_start_editor_closed.png"));
}

namespace {

// The project's own copy of its set: on the drive root, and as the program names it.
const QString kCopy = QStringLiteral("C/KDM_siageデータ/t6d_001_ビル/T6M001_内装");
const QString kCopySet = QStringLiteral("C:\\KDM_siageデータ\\t6d_001_ビル\\T6M001_内装");

// The project's fittings table.
const QString kFittingsFile = QStringLiteral("C/KDM_siageデータ/t6d_001_ビル/TateguDat.t6d");

const QString kPart = QStringLiteral("JKkmk001/床/SMKmaster.T6d");
const QString kName = QStringLiteral("MasterName.t6d");

// ﾏｽﾀｰデータ編集 of the menu, then Enter on the 床 cell of work item 1: the item editor.
masters::ui::MST_S_Picture* openItemEditor(frmKDMsiageStart* s)
{
    QTest::mouseClick(s->ComMasterSet, Qt::LeftButton);
    auto* edit = editOf(s);
    if (!edit || !edit->isVisible()) return nullptr;
    QTest::keyClick(edit->MstEditIFMGrid()->view(), Qt::Key_Right);
    QTest::keyClick(edit->MstEditIFMGrid()->view(), Qt::Key_Return);
    QApplication::processEvents();
    auto* items = qobject_cast<masters::ui::MST_S_Picture*>(s->MST_S_Picture);
    return items && items->isVisible() ? items : nullptr;
}

// Enter on a cell, the text typed as a user does, Enter in the entry box.
void enterCell(masters::ui::MST_S_Picture* items, int row, int col, const QString& text)
{
    items->MstEditGrid()->setRow(row);
    items->MstEditGrid()->setCol(col);
    QTest::keyClick(items->MstEditGrid()->view(), Qt::Key_Return);
    QComboBox* c = items->openCombo();
    ASSERT_NE(c, nullptr);
    c->lineEdit()->selectAll();
    typeAsUser(c, text);
    QTest::keyClick(c, Qt::Key_Return);
    ASSERT_EQ(items->openCombo(), nullptr);
}

}  // namespace

// A project ビル with its own copy of set 内装, whose work item 1 holds one complete item of
// 床, opened to the menu; edits are stamped 2024-07-01 10:00.
class ItemEditorStartTest : public StartScreenTest {
protected:
    frmKDMsiageStart* openProjectWithItems()
    {
        install();
        project(1, QStringLiteral("ビル"), QStringLiteral("2024_05_01"), QStringLiteral("内装"));
        writeRecord(kCopy + QStringLiteral("/MasterName.t6d"), {QStringLiteral("内装"), QStringLiteral("202405011230")});
        writeRecord(kCopy + QStringLiteral("/JKkmk001/KmkName.t6d"), {QStringLiteral("床仕上")});
        masters::SaimokuArray rows;
        rows[1] = {QStringLiteral("A-1"), QStringLiteral("タイル"), QStringLiteral("300角"), QStringLiteral("m2"),
                   QStringLiteral("4500"), QString(), QString(), QString(), QString()};
        EXPECT_TRUE(plat::makePath(masters::PartFolderPath(kCopySet, 1, 1)));
        EXPECT_EQ(masters::SMKmaster_Write(masters::SMKmasterPath(kCopySet, 1, 1), rows), core::FileStatus::Ok);
        frmKDMsiageStart* s = showStart();
        if (!s) return nullptr;
        clickCell(s->GridKojiList, 1);
        QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
        return s->MenuPicture->isVisible() ? s : nullptr;
    }
    QByteArray bytes(const QString& rel) const { return drives->readBytes(kCopy + QLatin1Char('/') + rel); }
    masters::SaimokuArray savedRows() const
    {
        masters::SaimokuArray rows;
        masters::SMKmaster_Read(masters::SMKmasterPath(kCopySet, 1, 1), rows, false);
        return rows;
    }
    void SetUp() override
    {
        StartScreenTest::SetUp();
        core::setClock([] { return QDateTime(QDate(2024, 7, 1), QTime(10, 0, 0)); });
    }
    void TearDown() override
    {
        core::setClock(nullptr);
        StartScreenTest::TearDown();
    }
};

TEST_F(ItemEditorStartTest, ANameWithoutAUnitIsRefusedOnClosingUntilTheUnitIsThere)
{
    frmKDMsiageStart* s = openProjectWithItems();
    ASSERT_NE(s, nullptr);
    masters::ui::MST_S_Picture* items = openItemEditor(s);
    ASSERT_NE(items, nullptr);
    FlexGrid* grid = items->MstEditGrid();
    const QByteArray part = bytes(kPart);
    const QByteArray name = bytes(kName);
    ASSERT_FALSE(part.isEmpty());
    ASSERT_FALSE(name.isEmpty());

    // A name typed into row 2, no unit; the master counts as edited.
    enterCell(items, 2, masters::kColName, QStringLiteral("巾木"));
    ASSERT_EQ(st().master.MasterStamp, QStringLiteral("202407011000"));
    const QString refused = QStringLiteral("細目名称と単位はどちらかが欠けると登録できません");
    auto expectRefused = [&](const MsgScript& msg) {
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, refused);
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("注意"));
        EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly | plat::vbExclamation);
        EXPECT_TRUE(items->isVisible());
        EXPECT_FALSE(s->MstEditPicture->isEnabled());
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Col(), masters::kColUnit);
        EXPECT_EQ(items->openCombo(), nullptr);
        EXPECT_EQ(focused(), grid->view());
        EXPECT_EQ(bytes(kPart), part);
        EXPECT_EQ(bytes(kName), name);
        EXPECT_EQ(st().master.MasterSaveStamp, QStringLiteral("202405011230"));
    };

    // ESC in the grid.
    grid->setRow(1);
    grid->setCol(1);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, refused);
        QTest::keyClick(grid->view(), Qt::Key_Escape);
        QApplication::processEvents();
        expectRefused(msg);
    }
    shot(s, QStringLiteral("masters_start_item_refused.png"));

    // 閉じる[ESC] with an entry box open on another cell: its text is stored there first, then
    // the close is refused for row 2.
    grid->setRow(1);
    grid->setCol(9);
    QTest::keyClick(grid->view(), Qt::Key_Return);
    ASSERT_NE(items->openCombo(), nullptr);
    typeAsUser(items->openCombo(), QStringLiteral("x"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, refused);
        QTest::mouseClick(items->ComSMKEnd(), Qt::LeftButton);
        expectRefused(msg);
    }
    EXPECT_EQ(grid->TextMatrix(1, 9), QStringLiteral("x"));

    // The insert prompt: ESC in it, and 閉じる[ESC] while it shows, close the prompt only.
    masters::ui::INStext* prompt = qobject_cast<masters::ui::INStext*>(s->INStext);
    ASSERT_NE(prompt, nullptr);
    for (int how = 0; how < 2; ++how) {
        MsgScript msg;  // no message
        QTest::keyClick(grid->view(), Qt::Key_Insert);
        ASSERT_TRUE(prompt->isVisible());
        if (how == 0) QTest::keyClick(prompt, Qt::Key_Escape);
        else QTest::mouseClick(items->ComSMKEnd(), Qt::LeftButton);
        EXPECT_FALSE(prompt->isVisible()) << how;
        EXPECT_TRUE(items->isVisible()) << how;
        EXPECT_EQ(bytes(kPart), part);
        EXPECT_EQ(bytes(kName), name);
    }
    EXPECT_EQ(grid->TextMatrix(2, masters::kColName), QStringLiteral("巾木"));

    // The unit entered, the close saves: the part file and the new stamp, the count shown.
    enterCell(items, 2, masters::kColUnit, QStringLiteral("m"));
    {
        MsgScript msg;  // no message
        QTest::keyClick(grid->view(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    EXPECT_FALSE(items->isVisible());
    EXPECT_TRUE(s->MstEditPicture->isEnabled());
    const masters::SaimokuArray rows = savedRows();
    EXPECT_EQ(rows[1].SM_Nm, QStringLiteral("タイル"));
    EXPECT_EQ(rows[2].SM_Nm, QStringLiteral("巾木"));
    EXPECT_EQ(rows[2].TN_I, QStringLiteral("m"));
    masters::MasterNameRec rec;
    masters::MasterName_Read(kCopySet, rec);
    EXPECT_EQ(rec.stamp, QStringLiteral("202407011000"));
    EXPECT_EQ(editOf(s)->MstEditIFMGrid()->TextMatrix(1, 2), QStringLiteral("2"));
}

// ---- an entry box open over a cell ------------------------------------------------------------

namespace {

enum class BoxScreen { ItemEditor, KmkEditor, SetList };

struct HoldCase {
    const char* name;
    BoxScreen screen;
    int row, col;     // the cell the box is opened over
    QString typed;    // typed after the box's own text
    int clickCol;     // besides the number of the next row, this cell of it is clicked
    QString stored;   // the cell's text after Enter
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

const HoldCase kHoldCases[] = {
    {"ItemEditorCodeLikeName", BoxScreen::ItemEditor, 2, masters::kColName, QStringLiteral("PB12"),
     masters::kColName, QStringLiteral("PB12")},
    // Judged by the code column's rules, a full-width name would be refused.
    {"ItemEditorFullWidthName", BoxScreen::ItemEditor, 2, masters::kColName, QStringLiteral("巾木"),
     masters::kColCode, QStringLiteral("巾木")},
    {"ItemEditorPriceOfAFullRow", BoxScreen::ItemEditor, 1, masters::kColPrice1, QStringLiteral("450"),
     masters::kColPrice1, QStringLiteral("450")},
    {"WorkItemEditorName", BoxScreen::KmkEditor, 2, 1, QStringLiteral("巾木仕上"), 1, QStringLiteral("巾木仕上")},
    {"SetListRename", BoxScreen::SetList, 1, 1, QStringLiteral("B"), 1, QStringLiteral("内装B")},
};

}  // namespace

class LibraryStartTest : public ItemEditorStartTest {
protected:
    // The library on C: with sets 内装 (1) and 外装 (2), listed by マスタ-編集.
    frmKDMsiageStart* openLibrary()
    {
        install();
        masterSet(1, QStringLiteral("内装"));
        masterSet(2, QStringLiteral("外装"));
        frmKDMsiageStart* s = showStart();
        if (!s) return nullptr;
        s->ComMaster_Click();
        return selOf(s)->isVisible() ? s : nullptr;
    }
};

class OpenEntryHold : public LibraryStartTest, public ::testing::WithParamInterface<HoldCase> {};

// Text typed into an entry box belongs to the cell the box was opened over: a click on the
// next row's number and one on a cell of it, while the box is open, move neither the cursor
// nor the box, and Enter stores the text where the box stands.
TEST_P(OpenEntryHold, TheTextIsStoredInTheCellTheBoxWasOpenedOverWhateverIsClickedMeanwhile)
{
    const HoldCase& c = GetParam();
    frmKDMsiageStart* s = c.screen == BoxScreen::SetList ? openLibrary() : openProjectWithItems();
    ASSERT_NE(s, nullptr);
    FlexGrid* grid = nullptr;
    QWidget* box = nullptr;
    switch (c.screen) {
    case BoxScreen::ItemEditor: {
        masters::ui::MST_S_Picture* items = openItemEditor(s);
        ASSERT_NE(items, nullptr);
        grid = items->MstEditGrid();
        grid->setRow(c.row);
        grid->setCol(c.col);
        QTest::keyClick(grid->view(), Qt::Key_Return);
        box = items->openCombo();
        break;
    }
    case BoxScreen::KmkEditor: {
        s->ComMasterSet_Click();
        grid = editOf(s)->MstEditIFMGrid();
        grid->setRow(c.row);
        grid->setCol(c.col);
        QTest::keyClick(grid->view(), Qt::Key_Return);
        box = editOf(s)->KmkInpText();
        break;
    }
    case BoxScreen::SetList:
        grid = selOf(s)->MasterSelectGrid();
        clickCell(grid, c.row, 1);
        QTest::mouseClick(selOf(s)->ComNamCNG(), Qt::LeftButton);
        box = selOf(s)->MSTR_NameText();
        break;
    }
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    const QRect boxAt = box->geometry();
    typeAsUser(box, c.typed);
    QStringList next;
    for (int col = 0; col < grid->Cols(); ++col) next << grid->TextMatrix(c.row + 1, col);

    MsgScript msg;  // no message
    for (int col : {0, c.clickCol}) {
        SCOPED_TRACE(col);
        clickCell(grid, c.row + 1, col);
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->geometry(), boxAt);
        QWidget* f = focused();
        EXPECT_TRUE(f == box || box->isAncestorOf(f)) << (f ? f->metaObject()->className() : "nothing");
    }
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(grid->TextMatrix(c.row, c.col), c.stored);
    for (int col = 0; col < grid->Cols(); ++col)
        EXPECT_EQ(grid->TextMatrix(c.row + 1, col), next.at(col)) << col;

    switch (c.screen) {
    case BoxScreen::ItemEditor: {
        const masters::SaimokuArray& rows =
            qobject_cast<masters::ui::MST_S_Picture*>(s->MST_S_Picture)->editor().rows();
        EXPECT_EQ(masters::ItemField(rows[c.row], masters::ItemField_OfColumn(c.col)), c.stored);
        EXPECT_FALSE(masters::ItemRow_HoldsData(rows[c.row + 1]));
        break;
    }
    case BoxScreen::KmkEditor:
        EXPECT_TRUE(exists(kCopy + QStringLiteral("/JKkmk002/KmkName.t6d")));
        EXPECT_FALSE(exists(kCopy + QStringLiteral("/JKkmk003")));
        break;
    case BoxScreen::SetList:
        EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageMaster/T6M001_内装B/MasterName.t6d")));
        EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageMaster/T6M001_内装")));
        EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageMaster/T6M002_外装/MasterName.t6d")));
        EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageMaster/T6M002_内装B")));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(StartScreenBoxes, OpenEntryHold, ::testing::ValuesIn(kHoldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While a set name is typed in the set list's name box, the presses that would open the box
// afresh (名称変更, the key "e" once the focus has left the box, a drive chosen in the drive
// box) keep it: the text stays, the box gets the focus back, and Enter still renames the set
// the box stands over.
TEST_F(LibraryStartTest, SetListPressesThatWouldOpenTheNameBoxAfreshKeepWhatIsTyped)
{
    frmKDMsiageStart* s = openLibrary();
    ASSERT_NE(s, nullptr);
    auto* sel = selOf(s);
    FlexGrid* grid = sel->MasterSelectGrid();
    QLineEdit* box = sel->MSTR_NameText();
    clickCell(grid, 1, 1);
    QTest::mouseClick(sel->ComNamCNG(), Qt::LeftButton);
    ASSERT_TRUE(box->isVisible());
    typeAsUser(box, QStringLiteral("B"));
    const QString typed = QStringLiteral("内装B");
    ASSERT_EQ(box->text(), typed);

    MsgScript msg;  // no message
    QTest::mouseClick(sel->ComNamCNG(), Qt::LeftButton);
    EXPECT_EQ(box->text(), typed);
    EXPECT_EQ(focused(), box);

    QTest::keyClick(box, Qt::Key_Tab);  // the focus goes on to the list
    ASSERT_EQ(focused(), grid->view());
    QTest::keyClick(grid->view(), Qt::Key_E);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), typed);
    EXPECT_EQ(focused(), box);

    sel->MstDriveCNGbox()->setFocus();
    sel->MstDriveCNGbox()->setDrive(QStringLiteral("d:"));
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("C:"));
    EXPECT_EQ(box->text(), typed);
    EXPECT_EQ(focused(), box);

    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageMaster/T6M001_内装B/MasterName.t6d")));
    EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageMaster/T6M001_内装")));
}

// The work-item editor of a library set stands over the set list, whose drive box and 閉じる
// stay within reach: a drive chosen meanwhile is refused (the editor's saves follow the master
// drive), and 閉じる closes the editor as its own 閉じる[ESC] would, a name typed in it stored,
// before the project list comes back.
TEST_F(LibraryStartTest, TheSetListWaitsForTheWorkItemEditorOpenOverIt)
{
    frmKDMsiageStart* s = openLibrary();
    ASSERT_NE(s, nullptr);
    auto* sel = selOf(s);
    clickCell(sel->MasterSelectGrid(), 1, 1);
    QTest::mouseClick(sel->ComMasterKettei(), Qt::LeftButton);
    auto* edit = editOf(s);
    ASSERT_TRUE(edit->isVisible());
    FlexGrid* grid = edit->MstEditIFMGrid();
    grid->setRow(2);
    grid->setCol(1);
    QTest::keyClick(grid->view(), Qt::Key_Return);
    ASSERT_TRUE(edit->KmkInpText()->isVisible());
    typeAsUser(edit->KmkInpText(), QStringLiteral("壁仕上"));

    MsgScript msg;  // no message
    sel->MstDriveCNGbox()->setDrive(QStringLiteral("d:"));
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("C:"));
    EXPECT_EQ(sel->MstDriveCNGbox()->Drive(), QStringLiteral("c:"));
    EXPECT_FALSE(exists(QStringLiteral("D/KDM_siageMaster")));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->KmkInpText()->text(), QStringLiteral("壁仕上"));

    QTest::mouseClick(sel->ComMasterEnd(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(sel->isVisible());
    EXPECT_TRUE(s->GridKojiList->isVisible());
    QString stored;
    masters::KmkName_Read(QStringLiteral("C:\\KDM_siageMaster\\T6M001_内装"), 2, stored);
    EXPECT_EQ(stored, QStringLiteral("壁仕上"));
}

namespace {

enum class SetListOut { Window, CloseButton, Kettei };

struct SetListOutCase {
    const char* name;
    bool rename;      // 名称変更 on 内装 (row 1), else 決定 on the empty row 3: a new set
    QString text;     // the box's text when the way out is taken
    SetListOut out;
    QString refusal;  // the message of a refused name; empty when the name is taken
    QString made;     // the set folder the name makes or renames to
};

void PrintTo(const SetListOutCase& c, std::ostream* os) { *os << c.name; }

const SetListOutCase kSetListOutCases[] = {
    {"TheWindowsCloseRenames", true, QStringLiteral("内装B"), SetListOut::Window, {}, QStringLiteral("T6M001_内装B")},
    {"TheWindowsCloseKeepsANameAnotherSetHas", true, QStringLiteral("外装"), SetListOut::Window,
     QStringLiteral("既にあります"), {}},
    {"CloseMakesTheNewSet", false, QStringLiteral("床材"), SetListOut::CloseButton, {}, QStringLiteral("T6M003_床材")},
    {"CloseKeepsANameAnotherSetHas", false, QStringLiteral("外装"), SetListOut::CloseButton,
     QStringLiteral("既にあります"), {}},
    {"KetteiRenames", true, QStringLiteral("内装B"), SetListOut::Kettei, {}, QStringLiteral("T6M001_内装B")},
    {"KetteiMakesTheNewSet", false, QStringLiteral("床材"), SetListOut::Kettei, {}, QStringLiteral("T6M003_床材")},
};

}  // namespace

class ASetNameTyped : public LibraryStartTest, public ::testing::WithParamInterface<SetListOutCase> {};

// A set name typed and not Entered is stored as Enter would store it when the window closes,
// when 閉じる closes the list and when 決定 is pressed; a name another set has is refused with
// its message and keeps the box, the list and the window open.
TEST_P(ASetNameTyped, IsStoredByTheWindowsCloseTheCloseButtonAndKetteiOrKeepsTheBox)
{
    const SetListOutCase& c = GetParam();
    frmKDMsiageStart* s = openLibrary();
    ASSERT_NE(s, nullptr);
    auto* sel = selOf(s);
    FlexGrid* grid = sel->MasterSelectGrid();
    QLineEdit* box = sel->MSTR_NameText();
    clickCell(grid, c.rename ? 1 : 3, 1);
    QTest::mouseClick(c.rename ? sel->ComNamCNG() : sel->ComMasterKettei(), Qt::LeftButton);
    ASSERT_TRUE(box->isVisible());
    box->selectAll();
    typeAsUser(box, c.text);
    const QStringList before =
        QDir(drives->real(QStringLiteral("C/KDM_siageMaster"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    {
        MsgScript msg;
        if (!c.refusal.isEmpty()) msg.expect(plat::vbOK, c.refusal);
        switch (c.out) {
        case SetListOut::Window: {
            QCloseEvent close;  // the window's close button, Alt+F4
            QApplication::sendEvent(s, &close);
            break;
        }
        case SetListOut::CloseButton: QTest::mouseClick(sel->ComMasterEnd(), Qt::LeftButton); break;
        case SetListOut::Kettei: QTest::mouseClick(sel->ComMasterKettei(), Qt::LeftButton); break;
        }
        QApplication::processEvents();
    }
    const QStringList after =
        QDir(drives->real(QStringLiteral("C/KDM_siageMaster"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (!c.refusal.isEmpty()) {
        ASSERT_EQ(start(), s);
        EXPECT_TRUE(sel->isVisible());
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(focused(), box);
        EXPECT_EQ(after, before);
        if (c.out == SetListOut::CloseButton) shot(s, QStringLiteral("masters_start_set_name_kept_1024x768.png"));
        return;
    }
    // One set per number: the rename replaced the old folder, the new set took the empty slot.
    QStringList expected = before;
    if (c.rename) expected.removeAll(QStringLiteral("T6M001_内装"));
    expected << c.made;
    expected.sort();
    EXPECT_EQ(after, expected);
    switch (c.out) {
    case SetListOut::Window: EXPECT_EQ(start(), nullptr); break;
    case SetListOut::CloseButton:
        ASSERT_EQ(start(), s);
        EXPECT_FALSE(sel->isVisible());
        EXPECT_TRUE(s->GridKojiList->isVisible());
        break;
    case SetListOut::Kettei:
        ASSERT_EQ(start(), s);
        EXPECT_TRUE(sel->isVisible());
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(grid->TextMatrix(c.rename ? 1 : 3, 1), c.text);
        EXPECT_EQ(sel->LabelMasterSelect()->text(), masters::caption::Edit());
        EXPECT_FALSE(s->MstEditPicture->isVisible());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(StartScreen, ASetNameTyped, ::testing::ValuesIn(kSetListOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 名称変更 on 内装, 外装 typed, and the set's folder removed meanwhile: 閉じる names the missing
// set and asks whether to close without the name. No keeps the list with the box open over
// 内装's row, 外装 in it and the focus on it; Yes closes the list to the project list.
TEST_F(LibraryStartTest, ARenameThatFailsOnCloseKeepsTheBoxOnNoAndClosesOnYes)
{
    install();
    masterSet(1, QStringLiteral("内装"));
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    s->ComMaster_Click();
    auto* sel = selOf(s);
    ASSERT_TRUE(sel->isVisible());
    FlexGrid* grid = sel->MasterSelectGrid();
    QLineEdit* box = sel->MSTR_NameText();
    clickCell(grid, 1, 1);
    QTest::mouseClick(sel->ComNamCNG(), Qt::LeftButton);
    ASSERT_TRUE(box->isVisible());
    box->selectAll();
    typeAsUser(box, QStringLiteral("外装"));
    ASSERT_TRUE(QDir(drives->real(QStringLiteral("C/KDM_siageMaster/T6M001_内装"))).removeRecursively());
    const QRect boxAt = box->geometry();

    for (const int answer : {plat::vbNo, plat::vbYes}) {
        SCOPED_TRACE(answer);
        {
            MsgScript msg;
            msg.expect(plat::vbOK, QStringLiteral("名称を変更するマスターデータ「T6M001_内装」が見つかりません。"));
            msg.expect(answer, plat::kCloseWithoutSavingText);
            QTest::mouseClick(sel->ComMasterEnd(), Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_EQ(start(), s);
        if (answer == plat::vbNo) {
            EXPECT_TRUE(sel->isVisible());
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->text(), QStringLiteral("外装"));
            EXPECT_EQ(box->geometry(), boxAt);
            EXPECT_EQ(grid->Row(), 1);
            EXPECT_EQ(focused(), box);
            EXPECT_EQ(sel->LabelMasterSelect()->text(), masters::caption::Rename());
            EXPECT_FALSE(s->GridKojiList->isVisible());
            shot(s, QStringLiteral("masters_start_rename_failed_kept_1024x768.png"));
        }
    }
    EXPECT_FALSE(sel->isVisible());
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageMaster/T6M001_外装")));
}

// ---- closing with an entry box open -----------------------------------------------------------

namespace {

struct CloseCase {
    const char* name;
    bool nameOnlyRow;  // row 2 holds the name 床磨き alone before the box opens
    int row, col;      // the cell the box is opened over
    QString typed;     // replaces the box's text (an empty text empties it)
    bool escInBox;     // ESC inside the box before 閉じる
    QString refusal;   // the message of a refused text, empty when the text is taken
    QString saved;     // the field as the part file holds it after the close
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

const CloseCase kCloseCases[] = {
    {"TheMissingUnitOfARowHoldingOnlyAName", true, 2, masters::kColUnit, QStringLiteral("回"), false, {},
     QStringLiteral("回")},
    {"APriceOfAFullRow", false, 1, masters::kColPrice1, QStringLiteral("450"), false, {}, QStringLiteral("450")},
    // An emptied text is stored as empty: no question about deleting an entry of the list.
    {"AnEmptiedPrice", false, 1, masters::kColPrice1, QString(), false, {}, QString()},
    {"ANameTooLongForTheField", false, 1, masters::kColName, QString(16, QChar(0x3042)), false,
     QStringLiteral("細目名称が長過ぎます。(現在32文字)\n半角３０文字以下、全角１４文字以下で登録して下さい。"), {}},
    {"ADuplicateUnit", false, 3, masters::kColUnit, QStringLiteral("m2"), false,
     QStringLiteral("全く同じ細目が既に登録されています。"), {}},
    {"EscInsideTheBoxStillDropsTheEntry", false, 1, masters::kColPrice1, QStringLiteral("450"), true, {},
     QStringLiteral("4500")},
};

}  // namespace

class ClosingWithAnOpenEntry : public ItemEditorStartTest, public ::testing::WithParamInterface<CloseCase> {};

// 閉じる while an entry box stands open with a text that differs from its cell: the text is
// judged and stored as Enter would store it, then the editor closes with its own check and
// save. A text the check refuses shows its message and keeps the box open over its cell, and
// nothing is written.
TEST_P(ClosingWithAnOpenEntry, WhatStandsTypedInTheBoxIsStoredBeforeTheSave)
{
    const CloseCase& c = GetParam();
    frmKDMsiageStart* s = openProjectWithItems();
    ASSERT_NE(s, nullptr);
    masters::ui::MST_S_Picture* items = openItemEditor(s);
    ASSERT_NE(items, nullptr);
    FlexGrid* grid = items->MstEditGrid();
    if (c.nameOnlyRow) enterCell(items, 2, masters::kColName, QStringLiteral("床磨き"));
    if (c.row == 3) {
        // Row 3 is row 1 but for its unit: the unit m2 makes it row 1's duplicate.
        for (int col : {masters::kColName, masters::kColDesc})
            enterCell(items, 3, col, grid->TextMatrix(1, col));
    }
    const QByteArray part = bytes(kPart);
    const QByteArray name = bytes(kName);

    grid->setRow(c.row);
    grid->setCol(c.col);
    QTest::keyClick(grid->view(), Qt::Key_Return);
    QComboBox* box = items->openCombo();
    ASSERT_NE(box, nullptr);
    box->lineEdit()->selectAll();
    if (c.typed.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    else typeAsUser(box, c.typed);
    if (c.escInBox) {
        QTest::keyClick(box, Qt::Key_Escape);
        ASSERT_EQ(items->openCombo(), nullptr);
    }

    MsgScript msg;
    if (!c.refusal.isEmpty()) msg.expect(plat::vbOK, c.refusal);
    QTest::mouseClick(items->ComSMKEnd(), Qt::LeftButton);
    QApplication::processEvents();
    if (!c.refusal.isEmpty()) {
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, c.refusal);
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("細目入力エラー"));
        EXPECT_TRUE(items->isVisible());
        EXPECT_EQ(items->openCombo(), box);
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_EQ(bytes(kPart), part);
        EXPECT_EQ(bytes(kName), name);
        return;
    }
    EXPECT_FALSE(items->isVisible());
    EXPECT_TRUE(s->MstEditPicture->isEnabled());
    const masters::SaimokuArray rows = savedRows();
    EXPECT_EQ(masters::ItemField(rows[c.row], masters::ItemField_OfColumn(c.col)), c.saved);
    if (c.nameOnlyRow) EXPECT_EQ(rows[2].SM_Nm, QStringLiteral("床磨き"));
    if (c.row == 2 && c.col == masters::kColUnit)
        shot(s, QStringLiteral("masters_start_closed_with_the_unit_typed_1024x768.png"));
}

INSTANTIATE_TEST_SUITE_P(ItemEditor, ClosingWithAnOpenEntry, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- closing the start window -----------------------------------------------------------------

namespace {

struct ExitCase {
    const char* name;
    QString unit;      // empty: the row holds its name alone
    bool unitInBox;    // the unit stands typed in its box, not yet entered
    bool closes;       // the window closes (else the refusal keeps it open)
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

const ExitCase kExitCases[] = {
    {"ACompleteNewRowIsSaved", QStringLiteral("回"), false, true},
    {"AUnitStillInItsBoxIsSavedWithTheRow", QStringLiteral("回"), true, true},
    {"ANameAloneKeepsTheWindowOpenAndWritesNothing", QString(), false, false},
};

}  // namespace

class ClosingTheStartWindow : public ItemEditorStartTest, public ::testing::WithParamInterface<ExitCase> {};

// A user who closes the window with the item editor open is done with it: the editor closes
// as its 閉じる would, saving its rows; a close it refuses keeps the window open.
TEST_P(ClosingTheStartWindow, WithTheItemEditorOpenDoesWhatTheEditorsCloseDoes)
{
    const ExitCase& c = GetParam();
    frmKDMsiageStart* s = openProjectWithItems();
    ASSERT_NE(s, nullptr);
    masters::ui::MST_S_Picture* items = openItemEditor(s);
    ASSERT_NE(items, nullptr);
    const QByteArray part = bytes(kPart);
    const QByteArray name = bytes(kName);
    FlexGrid* grid = items->MstEditGrid();
    enterCell(items, 104, masters::kColName, QStringLiteral("床磨き"));
    if (c.unitInBox) {
        grid->setRow(104);
        grid->setCol(masters::kColUnit);
        QTest::keyClick(grid->view(), Qt::Key_Return);
        ASSERT_NE(items->openCombo(), nullptr);
        typeAsUser(items->openCombo(), c.unit);
    } else if (!c.unit.isEmpty()) {
        enterCell(items, 104, masters::kColUnit, c.unit);
    }

    MsgScript msg;
    if (!c.closes) msg.expect(plat::vbOK, QStringLiteral("細目名称と単位はどちらかが欠けると登録できません"));
    QCloseEvent close;  // the window's close button, Alt+F4
    QApplication::sendEvent(s, &close);
    QApplication::processEvents();
    if (!c.closes) {
        EXPECT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(start(), s);
        EXPECT_TRUE(s->isVisible());
        EXPECT_TRUE(items->isVisible());
        EXPECT_EQ(grid->Row(), 104);
        EXPECT_EQ(grid->Col(), masters::kColUnit);
        EXPECT_EQ(bytes(kPart), part);
        EXPECT_EQ(bytes(kName), name);
        return;
    }
    EXPECT_EQ(start(), nullptr);
    const masters::SaimokuArray rows = savedRows();
    EXPECT_EQ(rows[1].SM_Nm, QStringLiteral("タイル"));
    EXPECT_EQ(rows[104].SM_Nm, QStringLiteral("床磨き"));
    EXPECT_EQ(rows[104].TN_I, c.unit);
    masters::MasterNameRec rec;
    masters::MasterName_Read(kCopySet, rec);
    EXPECT_EQ(rec.stamp, QStringLiteral("202407011000"));
}

INSTANTIATE_TEST_SUITE_P(ItemEditor, ClosingTheStartWindow, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// How the user goes: the window's close, the work-item editor's own 閉じる[ESC], or 終 了 of the
// menu (which stays within reach under the panels).
enum class Way { Window, PanelButton, MenuEnd };

struct TypedExitCase {
    const char* name;
    bool fittings;     // the fittings table's name box, else the work-item editor's
    QString typed;     // typed into the box over row 2
    bool entered;      // Enter pressed in the box before the close
    QString refusal;   // the message of a refused name, empty when the way out goes ahead
    Way way = Way::Window;
};

void PrintTo(const TypedExitCase& c, std::ostream* os) { *os << c.name; }

const QString kKmkUsedTwice = QStringLiteral("同名の科目名があります。名称を違えて下さい");
const QString kFittingsUsedTwice = QStringLiteral("同じ名前があります。");

// Row 1 holds AW1 in the fittings table and 床仕上 in the work-item editor.
const TypedExitCase kTypedExitCases[] = {
    {"AFittingsNameEntered", true, QStringLiteral("SD7"), true, {}},
    {"AFittingsNameTypedAndNotEntered", true, QStringLiteral("SD7"), false, {}},
    {"AFittingsNameUsedTwice", true, QStringLiteral("AW1"), false, kFittingsUsedTwice},
    {"AWorkItemNameTypedAndNotEntered", false, QStringLiteral("壁仕上"), false, {}},
    {"AWorkItemNameUsedTwice", false, QStringLiteral("床仕上"), false, kKmkUsedTwice},
    {"AWorkItemNameTypedThenTheEditorsClose", false, QStringLiteral("壁仕上"), false, {}, Way::PanelButton},
    {"AWorkItemNameUsedTwiceThenTheEditorsClose", false, QStringLiteral("床仕上"), false, kKmkUsedTwice,
     Way::PanelButton},
    {"AWorkItemNameTypedThenTheMenusEnd", false, QStringLiteral("壁仕上"), false, {}, Way::MenuEnd},
    {"AWorkItemNameUsedTwiceThenTheMenusEnd", false, QStringLiteral("床仕上"), false, kKmkUsedTwice, Way::MenuEnd},
    {"AFittingsNameTypedThenTheMenusEnd", true, QStringLiteral("SD7"), false, {}, Way::MenuEnd},
    {"AFittingsNameUsedTwiceThenTheMenusEnd", true, QStringLiteral("AW1"), false, kFittingsUsedTwice,
     Way::MenuEnd},
};

}  // namespace

class ClosingWithANameTyped : public ItemEditorStartTest, public ::testing::WithParamInterface<TypedExitCase> {};

// A name typed into the fittings table or the work-item editor and not Entered reaches its row
// when the window closes, the work-item editor's own 閉じる is pressed or 終 了 closes the
// project, as Enter would store it; a name another row has is refused with its message once,
// the box stays open and the panel, the window and the project with it, and nothing is written.
TEST_P(ClosingWithANameTyped, StoresItAsEnterWouldOrKeepsThePanel)
{
    const TypedExitCase& c = GetParam();
    frmKDMsiageStart* s = openProjectWithItems();
    ASSERT_NE(s, nullptr);
    QWidget* panel = nullptr;
    FlexGrid* grid = nullptr;
    QLineEdit* box = nullptr;
    if (c.fittings) {
        QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
        panel = s->TateguPicture;
        grid = s->TateguPicture->TateguGrid();
        box = s->TateguPicture->TateguText();
        ASSERT_TRUE(grid->isVisible());
        grid->setRow(1);
        grid->setCol(1);
        QTest::keyClick(grid->view(), Qt::Key_Return);
        typeAsUser(box, QStringLiteral("AW1"));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(grid->TextMatrix(1, 1), QStringLiteral("AW1"));
        QFile::remove(drives->real(kFittingsFile));
    } else {
        QTest::mouseClick(s->ComMasterSet, Qt::LeftButton);
        panel = s->MstEditPicture;
        grid = editOf(s)->MstEditIFMGrid();
        box = editOf(s)->KmkInpText();
    }
    ASSERT_TRUE(panel->isVisible());
    grid->setRow(2);
    grid->setCol(1);
    QTest::keyClick(grid->view(), Qt::Key_Return);
    ASSERT_TRUE(box->isVisible());
    typeAsUser(box, c.typed);
    if (c.entered) QTest::keyClick(box, Qt::Key_Return);
    {
        MsgScript msg;
        if (!c.refusal.isEmpty()) msg.expect(plat::vbOK, c.refusal);
        switch (c.way) {
        case Way::Window: {
            QCloseEvent close;  // the window's close button, Alt+F4
            QApplication::sendEvent(s, &close);
            break;
        }
        case Way::PanelButton: QTest::mouseClick(editOf(s)->ComKMKEnd(), Qt::LeftButton); break;
        case Way::MenuEnd:
            // The project's set is not in the library: closing it offers to save it there.
            if (c.refusal.isEmpty())
                msg.expect(plat::vbCancel, QStringLiteral("常備マスタﾌｫﾙﾀﾞ にコピーしていいですか？"));
            QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton);
            break;
        }
        QApplication::processEvents();
    }
    if (!c.refusal.isEmpty()) {
        ASSERT_EQ(start(), s);
        EXPECT_TRUE(s->isVisible());
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(focused(), box);
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_TRUE(s->MenuPicture->isVisible());
        EXPECT_FALSE(s->GridKojiList->isVisible());
        EXPECT_FALSE(exists(c.fittings ? kFittingsFile : kCopy + QStringLiteral("/JKkmk002")));
        return;
    }
    switch (c.way) {
    case Way::Window: EXPECT_EQ(start(), nullptr); break;
    case Way::PanelButton:
        EXPECT_EQ(start(), s);
        EXPECT_FALSE(panel->isVisible());
        break;
    case Way::MenuEnd:
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(s->MenuPicture->isVisible());
        EXPECT_TRUE(s->GridKojiList->isVisible());
        break;
    }
    if (c.fittings) {
        const QList<QByteArray> lines = drives->readBytes(kFittingsFile).split('\n');
        ASSERT_EQ(lines.size(), 257);
        EXPECT_EQ(lines[0], QByteArray("\"AW1\",\"\",\"\",\"\",\"\"\r"));
        EXPECT_EQ(lines[1], QByteArray("\"SD7\",\"\",\"\",\"\",\"\"\r"));
    } else {
        QString stored;
        masters::KmkName_Read(kCopySet, 2, stored);
        EXPECT_EQ(stored, c.typed);
    }
}

INSTANTIATE_TEST_SUITE_P(StartScreen, ClosingWithANameTyped, ::testing::ValuesIn(kTypedExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a save that fails on closing ------------------------------------------------------------

namespace {

struct FailedCloseCase {
    const char* name;
    bool fittings;  // the fittings table, else the item editor
    bool window;    // the window's close, else the panel's own close button
    bool yes;       // the answer to the question whether to close without saving
};

void PrintTo(const FailedCloseCase& c, std::ostream* os) { *os << c.name; }

const FailedCloseCase kFailedCloseCases[] = {
    {"ItemEditorWindowYes", false, true, true},
    {"ItemEditorWindowNo", false, true, false},
    {"ItemEditorCloseButtonYes", false, false, true},
    {"ItemEditorCloseButtonNo", false, false, false},
    {"FittingsWindowYes", true, true, true},
    {"FittingsWindowNo", true, true, false},
    {"FittingsEndButtonYes", true, false, true},
    {"FittingsEndButtonNo", true, false, false},
};

}  // namespace

class AFailedSaveOnClosing : public ItemEditorStartTest,
                             public ::testing::WithParamInterface<FailedCloseCase> {};

// The item editor open without an edit and its set folder gone (a file in its place), or the
// fittings table open and its file unwritable (a folder in its place): closing the window or
// the panel tells the failure, then asks whether to close without saving. Yes closes, writing
// nothing; No keeps everything open as it stands.
TEST_P(AFailedSaveOnClosing, IsToldThenTheUserMayCloseWithoutSaving)
{
    const FailedCloseCase& c = GetParam();
    frmKDMsiageStart* s = openProjectWithItems();
    ASSERT_NE(s, nullptr);
    QWidget* panel = nullptr;
    QPushButton* closeButton = nullptr;
    QString failure;
    if (c.fittings) {
        s->ComTateguSet_Click();
        panel = s->TateguPicture;
        closeButton = s->TateguPicture->ComTateguEnd();
        ASSERT_TRUE(QDir().mkpath(drives->real(kFittingsFile)));
        failure = QStringLiteral("建具データを保存できませんでした。");
    } else {
        masters::ui::MST_S_Picture* items = openItemEditor(s);
        ASSERT_NE(items, nullptr);
        panel = items;
        closeButton = items->ComSMKEnd();
        ASSERT_TRUE(QDir(drives->real(kCopy)).removeRecursively());
        drives->writeBytes(kCopy, "x");
        failure = QStringLiteral("マスターデータのフォルダがありません。");
    }
    ASSERT_TRUE(panel->isVisible());
    {
        MsgScript msg;
        msg.expect(plat::vbOK, failure);
        msg.expect(c.yes ? plat::vbYes : plat::vbNo, plat::kCloseWithoutSavingText);
        if (c.window) {
            QCloseEvent close;  // the window's close button, Alt+F4
            QApplication::sendEvent(s, &close);
        } else {
            QTest::mouseClick(closeButton, Qt::LeftButton);
        }
        QApplication::processEvents();
    }
    // Nothing was written in either case.
    if (c.fittings) EXPECT_TRUE(QFileInfo(drives->real(kFittingsFile)).isDir());
    else EXPECT_EQ(drives->readBytes(kCopy), QByteArray("x"));
    if (c.window && c.yes) {
        EXPECT_EQ(start(), nullptr);
        return;
    }
    ASSERT_EQ(start(), s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(panel->isVisible(), !c.yes);
    if (c.yes && c.fittings) EXPECT_EQ(focused(), s->ComKeisansyo);
    if (c.yes && !c.fittings) {
        EXPECT_TRUE(s->MstEditPicture->isVisible());
        EXPECT_TRUE(s->MstEditPicture->isEnabled());
        EXPECT_EQ(focused(), editOf(s)->MstEditIFMGrid()->view());
    }
}

INSTANTIATE_TEST_SUITE_P(StartScreen, AFailedSaveOnClosing, ::testing::ValuesIn(kFailedCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The insert prompt stands over the row it inserts at: presses on other rows while it is open
// move nothing, and its answer inserts where it stands.
TEST_F(ItemEditorStartTest, TheInsertPromptInsertsAtTheRowItStandsOverWhateverIsClickedMeanwhile)
{
    for (const bool itemEditor : {true, false}) {
        SCOPED_TRACE(itemEditor ? "item editor" : "work-item editor");
        TearDown();
        SetUp();
        frmKDMsiageStart* s = openProjectWithItems();
        ASSERT_NE(s, nullptr);
        FlexGrid* grid = nullptr;
        if (itemEditor) {
            masters::ui::MST_S_Picture* items = openItemEditor(s);
            ASSERT_NE(items, nullptr);
            grid = items->MstEditGrid();
        } else {
            s->ComMasterSet_Click();
            grid = editOf(s)->MstEditIFMGrid();
        }
        grid->setRow(1);
        QTest::keyClick(grid->view(), Qt::Key_Insert);
        auto* prompt = qobject_cast<masters::ui::INStext*>(s->INStext);
        ASSERT_TRUE(prompt && prompt->isVisible());
        for (int col : {0, 2}) {
            clickCell(grid, 3, col);
            EXPECT_EQ(grid->Row(), 1);
            EXPECT_TRUE(prompt->isVisible());
            EXPECT_EQ(focused(), prompt);
        }
        {
            MsgScript msg;  // no message
            QTest::keyClick(prompt, Qt::Key_Up);
        }
        EXPECT_FALSE(prompt->isVisible());
        // Above row 1: what row 1 held is row 2 now, and row 1 is the new empty one.
        EXPECT_TRUE(grid->TextMatrix(1, itemEditor ? masters::kColName : 1).isEmpty());
        EXPECT_EQ(grid->TextMatrix(2, itemEditor ? masters::kColName : 1),
                  itemEditor ? QStringLiteral("タイル") : QStringLiteral("床仕上"));
        if (!itemEditor) EXPECT_TRUE(exists(kCopy + QStringLiteral("/JKkmk002/KmkName.t6d")));
    }
}
