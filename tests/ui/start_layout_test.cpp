// The layout of the start screen on the displays it is built for, and pictures of its faces.
#include "start_fixture.h"

#include "fittings/ui/tategupicture.h"

#include <QFontInfo>
#include <QPushButton>

#include <vector>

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
    // The button's caption is shown whole.
    static bool captionFits(const QPushButton* b)
    {
        return b->fontMetrics().horizontalAdvance(b->text()) <= b->width();
    }
    // No two of the widgets (siblings) overlap.
    static bool noOverlap(const std::vector<QWidget*>& ws)
    {
        for (size_t i = 0; i < ws.size(); ++i)
            for (size_t k = i + 1; k < ws.size(); ++k)
                if (ws[i]->geometry().intersects(ws[k]->geometry())) {
                    ADD_FAILURE() << ws[i]->objectName().toStdString() << " overlaps "
                                  << ws[k]->objectName().toStdString();
                    return false;
                }
        return true;
    }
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

TEST_F(StartLayoutTest, PanelsFitAreCentredAndDoNotOverlapAt1024x768)
{
    threeProjects();
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(QRect(QPoint(0, 0), QSize(1024, 768)).contains(s->frameGeometry()));
    EXPECT_EQ(QFontInfo(s->font()).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(s->KojiMeiText->font()).family(), QStringLiteral("IPAPGothic"));

    // Title: the information label at the top right, inside the screen.
    EXPECT_EQ(s->informationLabel1->y(), 0);
    EXPECT_TRUE(inside(s->informationLabel1, s->rect()));
    EXPECT_TRUE(inside(s->tytleImage, s->rect()));

    // The project list: centred under the title, its six buttons under it, none overlapping
    // another, every caption whole.
    const QRect list = s->GridKojiList->geometry();
    EXPECT_LE(std::abs(list.center().x() - s->width() / 2), 1);
    EXPECT_GT(list.top(), s->tytleImage->geometry().bottom());
    const std::vector<QWidget*> listButtons{s->KojiOkCom, s->DataDrvCHNGcom, s->KojiEndCom,
                                            s->DataDELCom, s->copyfilecom, s->ComMaster};
    for (QWidget* b : listButtons) {
        EXPECT_TRUE(inside(b, s->rect())) << b->objectName().toStdString();
        EXPECT_GT(b->y(), list.bottom()) << b->objectName().toStdString();
        EXPECT_TRUE(captionFits(static_cast<QPushButton*>(b))) << b->objectName().toStdString();
    }
    EXPECT_TRUE(noOverlap(listButtons));
    EXPECT_TRUE(inside(s->GridKojiList, s->rect()));
    EXPECT_EQ(vbColorValue(s->KojiOkCom->palette().color(QPalette::Button)), 0x00C0C0C0u);
    EXPECT_EQ(vbColorValue(s->ComMaster->palette().color(QPalette::Button)), 0x0080C0FFu);

    // The update history button in the top-left corner, the version labels inside the screen,
    // the progress bar on the current-master panel.
    EXPECT_TRUE(inside(s->ComKosinRireki, s->rect()));
    EXPECT_TRUE(captionFits(s->ComKosinRireki));
    EXPECT_EQ(s->ProgressBar->geometry(), s->MasterHyojiPic->geometry());
    for (QWidget* v : std::initializer_list<QWidget*>{s->VerLabel1, s->VerLabel2, s->VerLabel3, s->VerLabel4})
        EXPECT_TRUE(inside(v, s->rect())) << v->objectName().toStdString();
    EXPECT_EQ(s->VerLabel1->geometry().right(), s->informationLabel1->geometry().right());
    shot(s, QStringLiteral("start_list_1024x768.png"));

    // The menu face: the name panel centred under the title with the whole of a 20-character
    // name in its box, the menu centred under it, its buttons inside it with their captions
    // whole, the current-master panel beside it; nothing overlaps.
    openSlot2(s);
    const QRect name = s->KojiMeiInpPic->geometry();
    EXPECT_LE(std::abs(name.center().x() - s->width() / 2), 1);
    // The gap between the title and the name panel holds the hint label that stands in it.
    EXPECT_GE(name.top() - s->tytleImage->geometry().bottom() - 1, s->KojiSelectIfmLabel->height());
    EXPECT_LE(s->KojiMeiText->fontMetrics().horizontalAdvance(QString(20, u'国')),
              s->KojiMeiText->contentsRect().width());
    const QRect menu = s->MenuPicture->geometry();
    EXPECT_LE(std::abs(menu.center().x() - s->width() / 2), 1);
    EXPECT_GT(menu.top(), name.bottom());
    const std::vector<QWidget*> menuButtons{s->ComKeisansyo, s->ComTateguSet, s->ComFileOPRT,
                                            s->ComSyukeiHyo, s->ComMasterSet, s->ComUtiwake};
    for (QWidget* b : menuButtons) {
        EXPECT_TRUE(QRect(QPoint(0, 0), menu.size()).contains(b->geometry())) << b->objectName().toStdString();
        EXPECT_TRUE(captionFits(static_cast<QPushButton*>(b))) << b->objectName().toStdString();
    }
    EXPECT_TRUE(noOverlap(menuButtons));
    EXPECT_TRUE(s->ComKeisansyo->font().bold());
    EXPECT_TRUE(s->ComUtiwake->font().bold());
    EXPECT_FALSE(s->ComTateguSet->font().bold());
    for (QWidget* w : std::initializer_list<QWidget*>{s->KojiMeiInpPic, s->MenuPicture, s->MasterHyojiPic})
        EXPECT_TRUE(inside(w, s->rect())) << w->objectName().toStdString();
    EXPECT_TRUE(noOverlap({s->KojiMeiInpPic, s->MenuPicture, s->MasterHyojiPic, s->tytleImage}));
    shot(s, QStringLiteral("start_menu_1024x768.png"));

    // The history lies inside the screen, under its button.
    QTest::mouseClick(s->ComKosinRireki, Qt::LeftButton);
    EXPECT_TRUE(inside(s->GridKosin, s->rect()));
    EXPECT_GT(s->GridKosin->y(), s->ComKosinRireki->geometry().bottom());
    shot(s, QStringLiteral("start_history_1024x768.png"));
}

TEST_F(StartLayoutTest, LargeDisplayKeepsTheScreenFourByThree)
{
    setScreenPixels(QSize(1920, 1080));
    threeProjects();
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(st().fonts.FontSize_0, 20.0f);
    EXPECT_TRUE(QRect(QPoint(0, 0), QSize(1920, 1080)).contains(s->frameGeometry()));
    EXPECT_LE(std::abs(s->frameGeometry().center().x() - 1920 / 2), 1);
    EXPECT_LT(s->width(), s->height() * 4 / 3 + 2);  // no wider than four by three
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
