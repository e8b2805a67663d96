// The menu of the start screen: the switch to the calculation sheet and the totals screen and
// back, the update history, the fittings panel and 内訳明細書.
#include "start_fixture.h"

#include "core/title.h"
#include "fittings/ui/tategupicture.h"
#include "masters/ui/selmasterpic.h"
#include "support/typing.h"

using namespace plat::ui;

namespace {

class StartMenu : public StartScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        install();
        project(2, QStringLiteral("支店"), QStringLiteral("2024_06_10"), QStringLiteral("標準"));
        writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_002_支店/T6M001_標準/MasterName.t6d"),
                    {QStringLiteral("標準"), QStringLiteral("202406101515")});
    }
    // Shows the start screen and opens the project of slot 2: the menu is shown.
    frmKDMsiageStart* openProject()
    {
        frmKDMsiageStart* s = showStart();
        clickCell(s->GridKojiList, 2);
        QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
        EXPECT_TRUE(s->MenuPicture->isVisible());
        return s;
    }
    Form* screen(const char* name) const { return forms().form(QString::fromLatin1(name)); }
};

}  // namespace

TEST_F(StartMenu, SheetAndBackKeepThePlaceAndShowTheOpenProject)
{
    frmKDMsiageStart* s = openProject();
    s->setLeft(3000);
    QTest::mouseClick(s->ComKeisansyo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(st().StartFormLeft, 3000.0f);
    Form* sheet = screen(frmKDMsiageKeisan::kName);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->Left(), 3000.0);
    EXPECT_EQ(sheet->Top(), 0.0);
    EXPECT_EQ(st().project.KojiNo, QStringLiteral("002"));

    // The sheet's end button (ESC): a new start screen at the same place, the project and its
    // menu.
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("ComKsanEnd")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(screen(frmKDMsiageKeisan::kName), nullptr);
    frmKDMsiageStart* back = start();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->Left(), 3000.0);
    EXPECT_TRUE(back->KojiMeiInpPic->isVisible());
    EXPECT_EQ(back->KojiMeiText->text(), QStringLiteral("支店"));
    EXPECT_EQ(back->SekiDayText->text(), QStringLiteral("2024_06_10"));
    EXPECT_TRUE(back->MasterHyojiPic->isVisible());
    EXPECT_TRUE(back->MenuPicture->isVisible());
    EXPECT_FALSE(back->ComUtiwake->isEnabled());
    EXPECT_TRUE(back->VerLabel1->isVisible());
    EXPECT_FALSE(back->GridKojiList->isVisible());
    EXPECT_FALSE(back->GridKosin->isVisible());
    EXPECT_EQ(focused(), back->ComKeisansyo);
}

TEST_F(StartMenu, ReturnReadsNothingFromTheDisk)
{
    frmKDMsiageStart* s = openProject();
    QTest::mouseClick(s->ComKeisansyo, Qt::LeftButton);
    QApplication::processEvents();
    // The project's title file is gone meanwhile (the sheet itself saves its room on leaving,
    // so the project folder stays): the return shows what the run holds.
    const QString title = QStringLiteral("C/KDM_siageデータ/t6d_002_支店/tytle.T6d");
    QFile::remove(drives->real(title));
    QTest::mouseClick(screen(frmKDMsiageKeisan::kName)->findChild<QPushButton*>(QStringLiteral("ComKsanEnd")),
                      Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(start()->MenuPicture->isVisible());
    EXPECT_FALSE(exists(title));
    EXPECT_EQ(st().projects.KojiNameList[2], QStringLiteral("支店"));
}

TEST_F(StartMenu, TotalsAndBack)
{
    frmKDMsiageStart* s = openProject();
    QTest::mouseClick(s->ComSyukeiHyo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(start(), nullptr);
    Form* totals = screen(frmKDMsiageSYUKEY::kName);
    ASSERT_NE(totals, nullptr);
    // Centred across (the start screen was never moved), 14 pixels above the middle.
    EXPECT_EQ(totals->pos(), QPoint(13, 5));
    QTest::keyClick(totals, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(screen(frmKDMsiageSYUKEY::kName), nullptr);
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(start()->MenuPicture->isVisible());
    EXPECT_EQ(focused(), start()->ComKeisansyo);
}

TEST_F(StartMenu, UpdateHistoryOpensOrangeAndClosesSilver)
{
    frmKDMsiageStart* s = showStart();
    QPushButton* b = s->ComKosinRireki;
    const QColor face = b->palette().color(QPalette::Button);
    EXPECT_FALSE(s->GridKosin->isVisible());
    EXPECT_EQ(b->text(), QStringLiteral("更新履歴"));

    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(s->GridKosin->isVisible());
    EXPECT_EQ(b->text(), QStringLiteral("更新履歴 閉じる"));
    EXPECT_EQ(vbColorValue(b->palette().color(QPalette::Button)), 0x000080FFu);
    EXPECT_EQ(s->GridKosin->ScrollBars(), flexScrollBarBoth);
    EXPECT_EQ(s->GridKosin->TopRow(), 25);
    EXPECT_EQ(s->GridKosin->TextMatrix(25, 0), QStringLiteral("09/06/12"));
    EXPECT_EQ(s->GridKosin->TextMatrix(21, 0), QStringLiteral("06/12/13"));
    EXPECT_TRUE(s->GridKosin->TextMatrix(21, 1).contains(QStringLiteral("[前室][次室]")));
    EXPECT_EQ(s->GridKosin->TextMatrix(33, 0), QStringLiteral("11/03/25"));
    EXPECT_EQ(s->GridKosin->TextMatrix(43, 0), QStringLiteral("24/12/24"));
    EXPECT_TRUE(s->GridKosin->TextMatrix(44, 1).isEmpty());

    s->GridKosin->setTopRow(30);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(s->GridKosin->isVisible());
    EXPECT_EQ(b->text(), QStringLiteral("更新履歴"));
    EXPECT_EQ(vbColorValue(b->palette().color(QPalette::Button)), 0x00C0C0C0u);
    EXPECT_NE(b->palette().color(QPalette::Button), face);
    // The scroll position stays for the next opening.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(s->GridKosin->TopRow(), 30);
}

TEST_F(StartMenu, BreakdownButtonIsGreyWheneverTheMenuShows)
{
    frmKDMsiageStart* s = openProject();
    EXPECT_TRUE(s->ComUtiwake->isVisible());
    EXPECT_FALSE(s->ComUtiwake->isEnabled());
    {
        // The project's set is not in the library: closing offers to save it there.
        MsgScript msg;
        msg.expect(plat::vbCancel, QStringLiteral("常備マスタﾌｫﾙﾀﾞ にコピーしていいですか？"));
        QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton);
    }
    clickCell(s->GridKojiList, 2);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    EXPECT_FALSE(s->ComUtiwake->isEnabled());
}

TEST_F(StartMenu, FittingsPanelOpensAndIsSavedWhenTheScreenIsLeft)
{
    drives->writeBytes(QStringLiteral("C/KDM_siageデータ/t6d_002_支店/TateguDat.t6d"),
                       "\"AW-1\",\"1\",\"1.8*2.0\",\"(1.8+2.0)*2\",\"1.8\"\r\n");
    frmKDMsiageStart* s = openProject();
    QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
    ASSERT_TRUE(s->TateguPicture->isVisible());
    EXPECT_EQ(s->TateguPicture->TateguGrid()->TextMatrix(1, 1), QStringLiteral("AW-1"));
    QFile::remove(drives->real(QStringLiteral("C/KDM_siageデータ/t6d_002_支店/TateguDat.t6d")));
    QTest::mouseClick(s->ComKeisansyo, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(start(), nullptr);
    EXPECT_TRUE(drives->readBytes(QStringLiteral("C/KDM_siageデータ/t6d_002_支店/TateguDat.t6d")).startsWith("\"AW-1\""));
}

// The fittings file cannot be written (a folder stands in its place) when 仕上げ計算書 leaves the
// screen: the failure is told and the user asked whether to go on without saving. No keeps
// the start screen with the panel; Yes goes to the sheet.
TEST_F(StartMenu, AFittingsTableThatCannotBeSavedAsksBeforeTheScreenIsLeft)
{
    const QString file = QStringLiteral("C/KDM_siageデータ/t6d_002_支店/TateguDat.t6d");
    frmKDMsiageStart* s = openProject();
    QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
    ASSERT_TRUE(s->TateguPicture->isVisible());
    ASSERT_TRUE(QDir().mkpath(drives->real(file)));
    for (const int answer : {plat::vbNo, plat::vbYes}) {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("建具データを保存できませんでした。"));
        msg.expect(answer, plat::kCloseWithoutSavingText);
        // The sheet then reads the fittings table for its headings and tells that it cannot.
        if (answer == plat::vbYes)
            msg.expect(plat::vbOK, QStringLiteral("原因：ファイルではなくフォルダがあります 「C:\\KDM_siageデータ\\t6d_002_支店\\TateguDat.t6d」"));
        QTest::mouseClick(s->ComKeisansyo, Qt::LeftButton);
        QApplication::processEvents();
        if (answer == plat::vbNo) {
            ASSERT_EQ(start(), s);
            EXPECT_TRUE(s->TateguPicture->isVisible());
            EXPECT_EQ(screen(frmKDMsiageKeisan::kName), nullptr);
        }
    }
    EXPECT_EQ(start(), nullptr);
    Form* sheet = screen(frmKDMsiageKeisan::kName);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(QFileInfo(drives->real(file)).isDir());
}

TEST_F(StartMenu, FittingsPanelClosesWithItsButton)
{
    frmKDMsiageStart* s = openProject();
    QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
    ASSERT_TRUE(s->TateguPicture->isVisible());
    QTest::mouseClick(s->TateguPicture->ComTateguEnd(), Qt::LeftButton);
    EXPECT_FALSE(s->TateguPicture->isVisible());
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_002_支店/TateguDat.t6d")));
    EXPECT_EQ(focused(), s->ComKeisansyo);
}

TEST_F(StartMenu, ClosingOffersEverySetThatHoldsTheNameAndWritesBackTheOneChosen)
{
    // The library no longer holds T6M001_標準: 標準 stands under 004, and 標準改 under 006.
    masterSet(4, QStringLiteral("標準"));
    masterSet(6, QStringLiteral("標準改"));
    writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_002_支店/T6M001_標準/JKkmk002/KmkName.t6d"),
                {QStringLiteral("外装")});
    const QString copyRel = QStringLiteral("C/KDM_siageデータ/t6d_002_支店/T6M001_標準");
    const auto copyBytes = drives->treeBytes(copyRel);
    const auto set004 = drives->treeBytes(QStringLiteral("C/KDM_siageMaster/T6M004_標準"));
    frmKDMsiageStart* s = openProject();

    QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton);  // no message box: the list asks
    QApplication::processEvents();
    auto* sel = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
    ASSERT_TRUE(sel && sel->isVisible());
    EXPECT_EQ(sel->LabelMasterSelect()->text(), QStringLiteral("元マスタ名が変更されています。元マスタを選んで下さい"));
    FlexGrid* g = sel->MasterSelectGrid();
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("004"));
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("標準"));
    EXPECT_EQ(g->TextMatrix(2, 0), QStringLiteral("006"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("標準改"));
    EXPECT_TRUE(g->TextMatrix(3, 0).isEmpty());
    EXPECT_FALSE(s->GridKojiList->isVisible());

    // The user clicks 標準改 and 決定: that set, and only that one, becomes the project's copy.
    clickCell(g, 2);
    QTest::mouseClick(sel->ComMasterKettei(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(sel->isVisible());
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(drives->treeBytes(QStringLiteral("C/KDM_siageMaster/T6M006_標準改")), copyBytes);
    EXPECT_EQ(drives->treeBytes(QStringLiteral("C/KDM_siageMaster/T6M004_標準")), set004);
}

// The write-back's 決定 closes the project: a name typed into its name box meanwhile, and not
// Entered, renames it first, and the write-back goes on from the renamed folder.
TEST_F(StartMenu, AWriteBacksKetteiStoresTheNameTypedFirst)
{
    masterSet(4, QStringLiteral("標準"));
    frmKDMsiageStart* s = openProject();
    QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton);  // no message box: the list asks
    QApplication::processEvents();
    auto* sel = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
    ASSERT_TRUE(sel && sel->isVisible());
    ASSERT_TRUE(s->KojiMeiInpPic->isVisible());
    s->KojiMeiText->setFocus();
    s->KojiMeiText->selectAll();
    typeAsUser(s->KojiMeiText, QStringLiteral("新支店"));

    MsgScript msg;  // no message
    QTest::mouseClick(sel->ComMasterKettei(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageデータ/t6d_002_支店")));
    core::KojiTytleRec t;
    core::KojiTytle_ReadRec(QStringLiteral("C:\\KDM_siageデータ\\t6d_002_新支店"), t);
    EXPECT_EQ(t.KojiName, QStringLiteral("新支店"));
    EXPECT_EQ(t.MasterNo, QStringLiteral("004"));
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_002_新支店/T6M004_標準/MasterName.t6d")));
}
