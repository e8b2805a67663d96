// The choice of the data folder from the start screen, with the real folder browser scripted.
#include "start_fixture.h"

using namespace plat::ui;

namespace {
class StartDataFolder : public StartScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        // The program is installed before the project is written, so each test starts with C: set
        // up and one project in slot 1 of the default data folder.
        install();
        project(1, QStringLiteral("本社"));
    }
};
}  // namespace

TEST_F(StartDataFolder, CancelShowsTheListAsItWas)
{
    frmKDMsiageStart* s = showStart();
    FolderScript browser;
    // The browser's only answer is an empty folder, which the screen takes as a cancel.
    browser.expect(QString());
    QTest::mouseClick(s->DataDrvCHNGcom, Qt::LeftButton);
    ASSERT_EQ(browser.shown.size(), 1u);
    EXPECT_EQ(browser.shown[0].title, QStringLiteral("C:\\KDM_siageデータ"));
    EXPECT_EQ(browser.shown[0].startFolder, QStringLiteral("c:\\temp"));
    EXPECT_EQ(browser.shown[0].flags, 1);
    // After a cancel the data path stays at the default folder on C:.
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\KDM_siageデータ"));
    for (QWidget* w : std::initializer_list<QWidget*>{s->GridKojiList, s->KojiOkCom, s->DataDrvCHNGcom, s->KojiEndCom,
                                                      s->DataDELCom, s->copyfilecom, s->ComMaster, s->KojiSelectIfmLabel})
        EXPECT_TRUE(w->isVisible());
    // The prompt of the choice gives way to the list's own hint (a prompt of two lines would
    // stand over the list's headings).
    EXPECT_FALSE(hint(s).startsWith(QStringLiteral("楓丸仕上データのドライブ/フォルダを選んで下さい")));
    EXPECT_LE(s->KojiSelectIfmLabel->geometry().bottom(), s->GridKojiList->geometry().top());
    EXPECT_EQ(listCell(s, 1, 1), QStringLiteral("本社"));
    // A cancel writes no drive file.
    EXPECT_FALSE(exists(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")));
}

TEST_F(StartDataFolder, RefusedFolderAsksAgainThenTheChosenFolderIsListed)
{
    writeRecord(QStringLiteral("D/仕上データ/t6d_007_別館/tytle.T6d"),
                {QStringLiteral("別館"), QStringLiteral("2023_12_01"), QStringLiteral("C:"), QString(), QString()});
    frmKDMsiageStart* s = showStart();
    FolderScript browser;
    // The answers are taken in order: a drive root is refused, then a project folder (one level
    // too deep) is refused, then its parent is taken; each refusal needs its own scripted message
    // below.
    browser.expect(QStringLiteral("C:\\")).expect(QStringLiteral("D:\\仕上データ\\t6d_007_別館"))
        .expect(QStringLiteral("D:\\仕上データ"));
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("ドライブのルートは指示できません"));
    msg.expect(plat::vbOK, QStringLiteral("1つ上のフォルダと思われます。"));
    QTest::mouseClick(s->DataDrvCHNGcom, Qt::LeftButton);
    EXPECT_EQ(msg.shown.at(0).title, QStringLiteral("仕上積算 フォルダ指定不適"));
    // The taken folder D:\仕上データ is split into a drive D: and a folder \仕上データ, and the data path
    // joins the two again.
    EXPECT_EQ(st().store.DataDrv, QStringLiteral("D:"));
    EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\仕上データ"));
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\仕上データ"));
    // The drive file holds a single quoted record ended by CR LF.
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")), QByteArray("\"D:\"\r\n"));
    EXPECT_TRUE(exists(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat")));
    EXPECT_EQ(s->DataDrvCHNGcom->text(), QStringLiteral("ドライブ変更(現在D:\\仕上データ)"));
    // The project lands in slot 7 from the 007 in its folder name, and slot 1 is empty because the
    // C: project is not in the new folder.
    EXPECT_EQ(listCell(s, 7, 1), QStringLiteral("別館"));
    EXPECT_TRUE(listCell(s, 1, 1).isEmpty());
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(hint(s), QStringLiteral("新規データです。"));
}

// At start, a file that is not a project folder in the default data folder brings a message naming
// it, then the folder browser.
TEST_F(StartDataFolder, StrayFileAtStartAsksForAnotherFolder)
{
    drives->writeBytes(QStringLiteral("C/KDM_siageデータ/memo.txt"), "x");
    FolderScript browser;
    // Both scripts are set before the screen is shown, because the message and the browser come up
    // during Show.
    browser.expect(QString());
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("』 を"));
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(msg.shown.at(0).text.contains(QStringLiteral("\\memo.txt")));
    // Cancelled: the list is shown with empty slots.
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_TRUE(listCell(s, 1, 1).isEmpty());
}

TEST_F(StartDataFolder, AGoneDataDriveIsToldAndTheChosenFolderIsListed)
{
    // The recorded data drive Q: does not exist, so Show reports it and then opens the browser
    // before listing anything.
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("Q:")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\積算データ")});
    writeRecord(QStringLiteral("D/仕上データ/t6d_007_別館/tytle.T6d"),
                {QStringLiteral("別館"), QStringLiteral("2023_12_01"), QStringLiteral("C:"), QString(), QString()});
    FolderScript browser;
    browser.expect(QStringLiteral("D:\\仕上データ"));
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("データのドライブ Q: が見つかりません。"));
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(msg.shown.at(0).title, QStringLiteral("仕上積算 ﾃﾞｰﾀﾄﾞﾗｲﾌﾞ"));
    ASSERT_EQ(browser.shown.size(), 1u);
    EXPECT_EQ(browser.shown[0].title, QStringLiteral("C:\\KDM_siageデータ"));
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(listCell(s, 7, 1), QStringLiteral("別館"));
    EXPECT_TRUE(listCell(s, 1, 1).isEmpty());  // not the program drive's 本社
    EXPECT_EQ(s->DataDrvCHNGcom->text(), QStringLiteral("ドライブ変更(現在D:\\仕上データ)"));
    // The picture is saved after the checks, with the chosen folder's project already listed.
    shot(s, QStringLiteral("start_gonedatadrive_1024x768.png"));
}
