// The master panels on the real start screen: the set list offered when a project without a
// master copy is opened, the work-item editor from the menu, the library from マスタ-編集.
#include "core/clock.h"
#include "masters/masterfiles.h"
#include "masters/ui/instext.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "masters/setlist.h"
#include "platform/ui/controls.h"
#include "start_fixture.h"
#include "support/typing.h"

#include <QComboBox>
#include <QLabel>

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

    // 閉じる[ESC] with an entry box open on another cell: the box goes, its text unstored.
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
    EXPECT_TRUE(grid->TextMatrix(1, 9).isEmpty());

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

TEST_F(ItemEditorStartTest, ClosingTheStartScreenWithTheEditorOpenSavesNothing)
{
    frmKDMsiageStart* s = openProjectWithItems();
    ASSERT_NE(s, nullptr);
    masters::ui::MST_S_Picture* items = openItemEditor(s);
    ASSERT_NE(items, nullptr);
    const QByteArray part = bytes(kPart);
    const QByteArray name = bytes(kName);
    enterCell(items, 2, masters::kColName, QStringLiteral("巾木"));
    {
        MsgScript msg;  // no message
        s->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(bytes(kPart), part);
    EXPECT_EQ(bytes(kName), name);
}
