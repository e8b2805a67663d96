// The program start on a drive root: the install probe, the first activation and the project
// list it shows.
#include "start_fixture.h"

#include "masters/ui/selmasterpic.h"

#include <QFontInfo>
#include <QLabel>

using namespace plat::ui;

// Needs only the install from the fixture: the start screen probes it, creates both the data and
// master folders on drive C:, and lists every slot empty.
TEST_F(StartScreenTest, FreshDriveRootShowsAnEmptyProjectList)
{
    install();
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Caption(), QStringLiteral("「楓丸くん」仕上げ積算スタート"));
    EXPECT_EQ(s->size(), QSize(998, 730));
    // With the 1024×768 screen that the shot's name refers to: x = (1024 − 998) / 2 = 13, and y =
    // (768 − 730) / 2 − 14 = 5.
    EXPECT_EQ(s->pos(), QPoint(13, 5));  // centred across, 14 pixels above the middle
    EXPECT_EQ(st().store.ProgDrv, QStringLiteral("C:"));
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\KDM_siageデータ"));
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ")));
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageMaster")));

    EXPECT_TRUE(s->GridKojiList->isVisible());
    // One heading row plus 512 slots, labelled №001 to №512; the cursor starts on row 1, the first
    // slot.
    EXPECT_EQ(s->GridKojiList->Rows(), 513);
    EXPECT_EQ(listCell(s, 1, 0), QStringLiteral(" №001  "));
    EXPECT_EQ(listCell(s, 512, 0), QStringLiteral(" №512  "));
    EXPECT_TRUE(listCell(s, 1, 1).isEmpty());
    EXPECT_EQ(s->GridKojiList->Row(), 1);
    EXPECT_EQ(hint(s), QStringLiteral("新規データです。"));
    EXPECT_EQ(s->DataDrvCHNGcom->text(), QStringLiteral("ドライブ変更(現在C:\\KDM_siageデータ)"));
    for (QWidget* w : {static_cast<QWidget*>(s->VerLabel1), static_cast<QWidget*>(s->VerLabel4)})
        EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(s->MenuPicture->isVisible());
    EXPECT_EQ(QFontInfo(s->font()).family(), QStringLiteral("IPAGothic"));
    shot(s, QStringLiteral("start_empty_1024x768.png"));
}

// install() is left out, so the probe fails. The one scripted OK answers its message, and the
// program ends before any start form exists.
TEST_F(StartScreenTest, NoInstallShowsTheMessageAndEndsTheProgram)
{
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("「VODudoraRuvuvaz」"));
    showStart();
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(msg.shown.at(0).title, QStringLiteral("ｲﾝｽﾄｰﾙｴﾗｰ"));
}

TEST_F(StartScreenTest, TooSmallDisplayShowsTheScreenSettingMessageOnceAndEnds)
{
    install();
    // Smaller than the 1024×768 that the message names, so the check fails and the program ends.
    setScreenPixels(QSize(800, 600));
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("1024×768"));
    showStart();
    EXPECT_TRUE(forms().ended());
    // Exactly one message: the check must not repeat it while the program ends.
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].title, QStringLiteral("vave ﾃﾞｽｸトップ領域不適合"));
    EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly + plat::vbCritical);
}

TEST_F(StartScreenTest, MasterDriveWithoutRoomForTheLibraryFallsBackToTheProgramDrive)
{
    install();
    // The master drive's root is a file: the library can be neither found nor made there.
    drives->addDrive(QChar(u'E'));
    // The stored master drive points at E:, but E:'s root holds a file by the library's folder
    // name, so that folder can neither be found nor created there.
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat"), {QStringLiteral("e:")});
    drives->writeBytes(QStringLiteral("E/KDM_siageMaster"), "not a folder");
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("ドライブ E:"));
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("C:"));
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageMaster")));
    EXPECT_TRUE(s->GridKojiList->isVisible());
}

TEST_F(StartScreenTest, AGoneMasterDriveIsToldAndTheProgramDrivesLibraryIsUsed)
{
    install();
    // No drive Q: is added, so the stored master drive is missing. The set made next lands in the
    // program drive's library.
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat"), {QStringLiteral("q:")});
    masterSet(1, QStringLiteral("標準"));
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("マスターデータのドライブ Q: が見つかりません。\rドライブ C: のマスターデータを使います。"));
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("C:"));
    EXPECT_TRUE(s->GridKojiList->isVisible());
    // The library the list of sets shows is the program drive's.
    QTest::mouseClick(s->ComMaster, Qt::LeftButton);
    // Lets the work queued by the click run before the set list's visibility is checked.
    QApplication::processEvents();
    auto* sel = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
    ASSERT_TRUE(sel && sel->isVisible());
    EXPECT_EQ(sel->MasterSelectGrid()->TextMatrix(1, 1), QStringLiteral("標準"));
}
