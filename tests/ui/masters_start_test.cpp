// The master panels on the real start screen: the set list offered when a project without a
// master copy is opened, the work-item editor from the menu, the library from マスタ-編集.
#include "core/clock.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "masters/setlist.h"
#include "platform/ui/controls.h"
#include "start_fixture.h"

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
