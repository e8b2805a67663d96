// The layout of the start screen on the displays it is built for, and pictures of its faces.
#include "start_fixture.h"

#include "fittings/ui/tategupicture.h"

#include <QFontInfo>

using namespace plat::ui;

namespace {

class StartLayoutTest : public StartScreenTest {
protected:
    void threeProjects()
    {
        install();
        project(1, QStringLiteral("本社ビル新築工事"));
        project(2, QStringLiteral("支店改修"), QStringLiteral("2024_06_10"), QStringLiteral("標準"));
        writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_002_支店改修/T6M001_標準/MasterName.t6d"),
                    {QStringLiteral("標準"), QStringLiteral("202406101515")});
        project(3, QStringLiteral("倉庫"), QStringLiteral("2024_07_01"));
    }
    // The menu face: the project of slot 2 opened.
    void openSlot2(frmKDMsiageStart* s)
    {
        clickCell(s->GridKojiList, 2);
        QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
        ASSERT_TRUE(s->MenuPicture->isVisible());
    }
    static bool inside(const QWidget* w, const QRect& area) { return area.contains(w->geometry()); }
};

}  // namespace

TEST_F(StartLayoutTest, AfterLoadOnlyTheTitleAndTheHistoryButtonShow)
{
    install();
    Form* f = forms().Load(QString::fromLatin1(frmKDMsiageStart::kName));
    auto* s = qobject_cast<frmKDMsiageStart*>(f);
    ASSERT_NE(s, nullptr);
    s->show();
    QApplication::processEvents();
    QStringList shown;
    for (QWidget* w : s->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) shown << w->objectName();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("ComKosinRireki"), QStringLiteral("informationLabel1"),
                                  QStringLiteral("tytleImage")}));
    EXPECT_EQ(s->VerLabel1->text(), QStringLiteral("[Ver.2024/12/24]"));
    EXPECT_EQ(s->VerLabel4->text(), QStringLiteral("[Ver.2024/12/24]"));
    EXPECT_EQ(vbColorValue(s->VerLabel1->palette().color(QPalette::WindowText)), 0x000000FFu);
    EXPECT_EQ(s->GridKosin->TopRow(), 25);
    // Load alone reads nothing: the store is still empty.
    EXPECT_TRUE(st().store.DataPath.isEmpty());
}

TEST_F(StartLayoutTest, PanelsFollowTheRulesAt1024x768)
{
    threeProjects();
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    const start::ui::StartLayout& L = s->layout();
    EXPECT_EQ(L.W, 14970.0);  // 14976 asked, whole pixels back
    EXPECT_EQ(L.H, 10950.0);
    EXPECT_EQ(st().fonts.FontSize_0, 14.0f);
    EXPECT_EQ(QFontInfo(s->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(s->KojiMeiText->font()).family(), QStringLiteral("IPAPGothic"));

    // Title: the picture four times as wide as high, the information label at the top right.
    EXPECT_NEAR(s->tytleImage->width(), 4 * s->tytleImage->height(), 4);
    EXPECT_EQ(s->informationLabel1->y(), 0);
    EXPECT_LT(s->informationLabel1->geometry().right(), s->width());

    // The name panel centred under the title, a box height below it, or the height of the
    // hint label that stands in that gap where the label is taller.
    const QRect name = s->KojiMeiInpPic->geometry();
    EXPECT_LE(std::abs(name.center().x() - s->width() / 2), 1);
    const int gap = name.top() - s->tytleImage->geometry().bottom() - 1;
    EXPECT_GE(gap, s->KojiMeiText->height());
    EXPECT_GE(gap, s->KojiSelectIfmLabel->height());
    EXPECT_LE(gap, std::max(s->KojiMeiText->height(), s->KojiSelectIfmLabel->height()) + 1);
    EXPECT_NEAR(s->KojiMeiText->width(), pxX(L.tw(QString(20, u'国'))), 1);

    // The menu: buttons as wide as the sample text, the panel 3.5 buttons by 8 button heights,
    // centred across and in the room under the name panel.
    const int bw = pxX(L.tw(QStringLiteral("***実行連動内訳書***")));
    EXPECT_NEAR(s->ComKeisansyo->width(), bw, 1);
    EXPECT_NEAR(s->MenuPicture->width(), 3.5 * bw, 1);
    EXPECT_NEAR(s->MenuPicture->height(), 8 * s->ComKeisansyo->height(), 2);
    EXPECT_LE(std::abs(s->MenuPicture->geometry().center().x() - s->width() / 2), 1);
    const int below = s->height() - s->MenuPicture->geometry().bottom() - 1;
    const int above = s->MenuPicture->y() - name.bottom() - 1;
    EXPECT_LE(std::abs(below - above), 2);
    EXPECT_EQ(s->ComKeisansyo->y(), s->ComTateguSet->y());
    EXPECT_EQ(s->ComSyukeiHyo->x(), s->ComKeisansyo->x());
    EXPECT_GT(s->ComSyukeiHyo->y(), s->ComKeisansyo->geometry().bottom());
    EXPECT_TRUE(s->ComKeisansyo->font().bold());
    EXPECT_TRUE(s->ComUtiwake->font().bold());
    EXPECT_FALSE(s->ComTateguSet->font().bold());

    // The project list: 56 digits wide, centred; row 1 of buttons spans it, row 2 the middle.
    const QRect list = s->GridKojiList->geometry();
    EXPECT_LE(std::abs(list.center().x() - s->width() / 2), 1);
    EXPECT_EQ(s->KojiOkCom->x(), list.x());
    EXPECT_NEAR(s->KojiEndCom->geometry().right(), list.right(), 1);
    EXPECT_EQ(s->DataDELCom->x(), s->DataDrvCHNGcom->x());
    EXPECT_EQ(s->DataDELCom->y(), s->KojiOkCom->geometry().bottom() + 1);
    EXPECT_EQ(s->KojiSelectIfmLabel->y(), s->tytleImage->geometry().bottom() + 1);
    EXPECT_EQ(vbColorValue(s->KojiOkCom->palette().color(QPalette::Button)), 0x00C0C0C0u);
    EXPECT_EQ(vbColorValue(s->ComMaster->palette().color(QPalette::Button)), 0x0080C0FFu);

    // The update history: as high as 0.9 of the screen, under its button in the top-left corner.
    EXPECT_NEAR(s->GridKosin->height(), 0.9 * s->height(), 1);
    EXPECT_EQ(s->GridKosin->y(), s->ComKosinRireki->geometry().bottom() + 1);
    EXPECT_NEAR(s->ComKosinRireki->width(), s->width() / 5.0, 1);

    // The progress bar lies on the current-master panel; the version labels inside the screen.
    EXPECT_EQ(s->ProgressBar->geometry(), s->MasterHyojiPic->geometry());
    for (QWidget* v : std::initializer_list<QWidget*>{s->VerLabel1, s->VerLabel2, s->VerLabel3, s->VerLabel4})
        EXPECT_TRUE(inside(v, s->rect())) << v->objectName().toStdString();
    EXPECT_EQ(s->VerLabel1->geometry().right(), s->informationLabel1->geometry().right());
    shot(s, QStringLiteral("start_list_1024x768.png"));

    openSlot2(s);
    for (QWidget* w : std::initializer_list<QWidget*>{s->KojiMeiInpPic, s->MenuPicture, s->MasterHyojiPic})
        EXPECT_TRUE(inside(w, s->rect())) << w->objectName().toStdString();
    EXPECT_FALSE(s->MasterHyojiPic->geometry().intersects(s->MenuPicture->geometry()));
    shot(s, QStringLiteral("start_menu_1024x768.png"));

    QTest::mouseClick(s->ComKosinRireki, Qt::LeftButton);
    EXPECT_TRUE(inside(s->GridKosin, s->rect()));
    shot(s, QStringLiteral("start_history_1024x768.png"));
}

TEST_F(StartLayoutTest, LargeDisplayKeepsTheScreenFourByThree)
{
    setScreenPixels(QSize(1920, 1080));
    threeProjects();
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(st().fonts.FontSize_0, 20.0f);
    EXPECT_EQ(s->size(), QSize(1339, 1026));
    EXPECT_EQ(s->x(), (1920 - 1339) / 2);
    for (QWidget* w : std::initializer_list<QWidget*>{s->GridKojiList, s->ComMaster, s->KojiEndCom, s->VerLabel3})
        EXPECT_TRUE(inside(w, s->rect())) << w->objectName().toStdString();
    shot(s, QStringLiteral("start_list_1920x1080.png"));

    openSlot2(s);
    shot(s, QStringLiteral("start_menu_1920x1080.png"));
    QTest::mouseClick(s->ComKosinRireki, Qt::LeftButton);
    shot(s, QStringLiteral("start_history_1920x1080.png"));
}

TEST_F(StartLayoutTest, NameEntryOfANewProject)
{
    threeProjects();
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 4);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    ASSERT_TRUE(s->KojiMeiInpPic->isVisible());
    EXPECT_TRUE(s->KojiSelectIfmLabel->isVisible());
    shot(s, QStringLiteral("start_newentry_1024x768.png"));
}

TEST_F(StartLayoutTest, FittingsPanelOnTheStartScreen)
{
    threeProjects();
    frmKDMsiageStart* s = showStart();
    openSlot2(s);
    QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
    EXPECT_TRUE(inside(s->TateguPicture, s->rect()));
    shot(s, QStringLiteral("start_fittings_1024x768.png"));
}
