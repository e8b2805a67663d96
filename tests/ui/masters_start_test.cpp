// The master panels on the real start screen: the set list offered when a project without a
// master copy is opened, the work-item editor from the menu, the library from マスタ-編集.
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
