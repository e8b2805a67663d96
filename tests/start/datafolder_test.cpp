/*
 * Tests how a data folder choice is judged and applied. DataFolder_Refusal sorts a path into its
 * first matching refusal, and refusalText turns that refusal into a message. DataFolder_Check runs
 * a scripted folder browser and shows refusals through MsgScript until a path is accepted or the
 * browser returns an empty string. The Choice fixture starts every check from a scanned
 * D:\KDM_siageデータ with one project in slot 1, so each test can see whether the store, the settings
 * files and the project list changed. Settings are written as quoted CP932 lines ending in CRLF.
 */
#include "start/datafolder.h"
#include "start/scan.h"
#include "core/settings.h"
#include "start_fixture.h"

using namespace start;

namespace {

// Drive C holds the install and drive E is an extra drive for new choices, while the store and the
// scanned list point at D.
class Choice : public StartTest {
protected:
    void SetUp() override
    {
        StartTest::SetUp();
        install(QStringLiteral("C"));
        // Without this drive, choices on E: would fail for want of a drive, not for the reason
        // each test checks.
        drives->addDrive(QChar(u'E'));
        auto& s = st().store;
        s.ProgDrv = QStringLiteral("C:");
        s.DataDrv = QStringLiteral("D:");
        s.DataFolder = QStringLiteral("\\KDM_siageデータ");
        s.DataPath = QStringLiteral("D:\\KDM_siageデータ");
        // The folder number 001 puts the title 旧 in KojiNameList[1], which later tests read to
        // tell whether the list was replaced.
        project(QStringLiteral("D/KDM_siageデータ"), QStringLiteral("t6d_001_旧"), QStringLiteral("旧"));
        // Asserted so a failed scan stops the test before any check reads slot 1.
        ASSERT_EQ(DataFolder_Scan(s.DataPath), ScanResult::Ok);
    }
    QByteArray setting(const QString& file) const
    {
        // The tests compare these bytes before and after a choice, and take an empty result to
        // mean the file was not written.
        return drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/") + file);
    }
};

}  // namespace

TEST(DataFolderRefusal, TestsThePathInOrderAndInExactCase)
{
    // Within one path the order of checks decides the result: Master\t6d_001 gives Reserved, not
    // ProjectFolder, and Master😀 gives Reserved before BadName. Letter case counts: kty is refused
    // but KTY is not.
    struct Case { const char16_t* path; FolderRefusal r; } cases[] = {
        {u"C:\\", FolderRefusal::DriveRoot},
        {u"D:", FolderRefusal::DriveRoot},
        {u"D:\\Program Files\\data", FolderRefusal::Reserved},
        {u"D:\\KDM_siageMaster", FolderRefusal::Reserved},
        {u"D:\\kty\\x", FolderRefusal::Reserved},
        {u"D:\\MSTR", FolderRefusal::Reserved},
        {u"D:\\躯体データ", FolderRefusal::Reserved},
        {u"D:\\KDM_siageデータ\\t6d_001_本社", FolderRefusal::ProjectFolder},
        {u"D:\\T6D_x", FolderRefusal::ProjectFolder},
        {u"D:\\t6D_x", FolderRefusal::ProjectFolder},
        {u"D:\\T6d", FolderRefusal::ProjectFolder},
        {u"D:\\Master\\t6d_001", FolderRefusal::Reserved},  // only the first refusal counts
        {u"D:\\program\\data", FolderRefusal::None},
        {u"D:\\KTY\\T6D", FolderRefusal::None},
        {u"E:\\仕上データ", FolderRefusal::None},
        {u"E:\\a\\..\\b", FolderRefusal::Reserved},           // not a plain folder path
        {u"\\\\server\\share", FolderRefusal::Reserved},
        {u"E:\\写真😀", FolderRefusal::BadName},             // the settings cannot hold it
        {u"E:\\A〜B", FolderRefusal::BadName},               // would read back as A～B
        {u"E:\\a?b", FolderRefusal::BadName},
        {u"E:\\a*", FolderRefusal::BadName},
        {u"E:\\a\tb\\c", FolderRefusal::BadName},           // a control character
        {u"E:\\Master😀", FolderRefusal::Reserved},          // the table's refusals come first
    };
    // The path is streamed so that a failing row names its own path.
    for (const auto& c : cases)
        EXPECT_EQ(DataFolder_Refusal(QString::fromUtf16(c.path)), c.r)
            << QString::fromUtf16(c.path).toStdString();
    // Each message uses a lone \r as its line break.
    EXPECT_EQ(refusalText(FolderRefusal::DriveRoot),
              QStringLiteral("ドライブのルートは指示できません\rフォルダを指定して下さい"));
    EXPECT_EQ(refusalText(FolderRefusal::Reserved),
              QStringLiteral("使用できないフォルダです\r別フォルダを指定して下さい"));
    EXPECT_EQ(refusalText(FolderRefusal::ProjectFolder),
              QStringLiteral("1つ上のフォルダと思われます。\r上のフォルダを指定して下さい"));
}

// The second browser entry is empty, so after the single refusal the check ends as Cancelled.
TEST_F(Choice, AFolderNameTheSettingsCannotHoldIsRefusedNamingItsCharacters)
{
    // The folder holds a valid project, so only its name can cause the refusal.
    drives->writeBytes(QStringLiteral("E/写真😀/t6d_001_x/tytle.T6d"), "\"x\"\r\n");
    StartServices sv = scriptedBrowser({QString::fromUtf8("E:\\写真😀"), QString()});
    MsgScript msg;
    // Answers the one expected message box with OK. The size check below shows that no other box
    // appeared.
    msg.expect(plat::vbOK);
    EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Cancelled);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text, QString::fromUtf8("フォルダ名に使えない文字 「😀」（U+1F600） が含まれています\r"
                                                   "別フォルダを指定して下さい"));
    EXPECT_EQ(msg.shown[0].title, QStringLiteral("仕上積算 フォルダ指定不適"));
    // The store, the folder settings file and slot 1 all keep their fixture values after the
    // refusal.
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\KDM_siageデータ"));
    EXPECT_TRUE(setting(QStringLiteral("SiageFrd.dat")).isEmpty());
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("旧"));
}

TEST_F(Choice, SettingsValuesThatAreNoFolderAreNotUsed)
{
    // Each value is written as a settings line and read back. It must leave DataFolder at the
    // value the fixture set, not take the stored value.
    for (const char* bad : {"\\?", "\\a*b", "\\写真?", "\\a:b", "\\a<b>", "\\a|b"}) {
        drives->writeBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"),
                           plat::cp932::encode(QStringLiteral("\"%1\"\r\n").arg(QString::fromUtf8(bad))));
        core::StoreSettings_Read();
        EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\KDM_siageデータ")) << bad;
    }
    // The emoji cannot pass as a settings folder, while 写真 alone is accepted.
    EXPECT_FALSE(core::settingFolderValid(QString::fromUtf8("\\写真😀")));
    EXPECT_TRUE(core::settingFolderValid(QStringLiteral("\\写真")));
}

TEST(DataFolderRefusal, TheBadNameMessageNamesEachCharacterOnce)
{
    // 〜 appears twice but is named once. Several characters are listed in order of first
    // appearance. Control characters are shown as 制御文字 with their code point, for example \r as
    // U+000D.
    struct Case { const char16_t* path; const char16_t* text; } cases[] = {
        {u"E:\\A〜B\\C〜", u"フォルダ名に使えない文字 「〜」（U+301C） が含まれています"},
        {u"E:\\a?b*", u"フォルダ名に使えない文字 「?」（U+003F）、「*」（U+002A） が含まれています"},
        {u"E:\\x\r\n", u"フォルダ名に使えない文字 制御文字（U+000D）、制御文字（U+000A） が含まれています"},
        {u"E:\\a\x7f", u"フォルダ名に使えない文字 制御文字（U+007F） が含まれています"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf16(c.path);
        ASSERT_EQ(DataFolder_Refusal(path), FolderRefusal::BadName) << path.toStdString();
        EXPECT_EQ(refusalText(FolderRefusal::BadName, path),
                  QString::fromUtf16(c.text) + QStringLiteral("\r別フォルダを指定して下さい"));
    }
}

TEST_F(Choice, SavingAFolderNameTheFileCannotHoldNamesTheNamesFault)
{
    // The first save stores the fixture pair, and those bytes are the baseline that the failing
    // save must not touch.
    ASSERT_TRUE(core::DataDrvFrd_Save());  // D:\KDM_siageデータ
    const QByteArray drv = setting(QStringLiteral("SiageDrv.dat"));
    const QByteArray frd = setting(QStringLiteral("SiageFrd.dat"));
    auto& s = st().store;
    s.DataDrv = QStringLiteral("E:");
    s.DataFolder = QString::fromUtf8("\\写真😀");
    // DataPath is built as drive plus folder, E: + \写真😀, so it matches the pair being saved.
    s.DataPath = s.DataDrv + s.DataFolder;
    MsgScript msg;
    msg.expect(plat::vbOK);
    // The save fails with a message naming the path, the settings file and the character. It does
    // not mention free space or write protection.
    EXPECT_FALSE(core::DataDrvFrd_Save());
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text,
              QString::fromUtf8("データフォルダ「E:\\写真😀」を\r設定ファイル「C:\\VODudoraRuvuvaz\\SiageFrd.dat」に保存できません。\r"
                                "フォルダ名に使えない文字 「😀」（U+1F600） が含まれています。"));
    EXPECT_FALSE(msg.shown[0].text.contains(QStringLiteral("空き")));
    EXPECT_FALSE(msg.shown[0].text.contains(QStringLiteral("書き込み禁止")));
    // Neither file changes: the drive and the folder stay the pair that was chosen together.
    EXPECT_EQ(setting(QStringLiteral("SiageDrv.dat")), drv);
    EXPECT_EQ(setting(QStringLiteral("SiageFrd.dat")), frd);
}

TEST_F(Choice, CancelChangesNothing)
{
    // A single empty string stands for a cancelled browse.
    StartServices sv = scriptedBrowser({QString()});
    EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Cancelled);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\KDM_siageデータ"));
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("旧"));
    EXPECT_TRUE(setting(QStringLiteral("SiageDrv.dat")).isEmpty());
    // The browser title shows the DataPath the store holds when the browse opens.
    EXPECT_EQ(browseTitles, QStringList{QStringLiteral("D:\\KDM_siageデータ")});
}

TEST_F(Choice, RefusedFoldersAskAgainUntilAGoodOne)
{
    project(QStringLiteral("E/仕上データ"), QStringLiteral("t6d_004_新"), QStringLiteral("新"));
    StartServices sv = scriptedBrowser({QStringLiteral("C:\\"), QStringLiteral("D:\\KDM_siageMaster"),
                                        QStringLiteral("E:\\仕上データ")});
    MsgScript msg;
    // Messages are expected in order, one for each refused pick.
    msg.expect(plat::vbOK, QStringLiteral("ドライブのルートは指示できません"))
        .expect(plat::vbOK, QStringLiteral("使用できないフォルダです"));
    EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Listed);
    EXPECT_EQ(msg.shown[0].title, QStringLiteral("仕上積算 フォルダ指定不適"));
    EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly + plat::vbExclamation);
    EXPECT_EQ(st().store.DataDrv, QStringLiteral("E:"));
    EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\仕上データ"));
    EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\仕上データ"));
    // The drive file holds plain ASCII, while the folder file is CP932-encoded.
    EXPECT_EQ(setting(QStringLiteral("SiageDrv.dat")), QByteArray("\"E:\"\r\n"));
    EXPECT_EQ(setting(QStringLiteral("SiageFrd.dat")), plat::cp932::encode(QStringLiteral("\"\\仕上データ\"\r\n")));
    // Slot 1 is empty and slot 4 is filled, so the old list was replaced by the scan of the new
    // folder.
    EXPECT_EQ(st().projects.KojiNameList[1], QString());
    EXPECT_EQ(st().projects.KojiNameList[4], QStringLiteral("新"));
}

TEST_F(Choice, RefusalsThenCancelLeaveTheOldList)
{
    // The pick is a project folder inside the data folder, so it is refused as ProjectFolder
    // before the cancel.
    StartServices sv = scriptedBrowser({QStringLiteral("D:\\KDM_siageデータ\\t6d_001_旧"), QString()});
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("1つ上のフォルダと思われます。"));
    EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Cancelled);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\KDM_siageデータ"));
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("旧"));
}

TEST_F(Choice, NewEmptyFolderGivesEmptySlotsAndTrailingSeparatorIsDropped)
{
    // The trailing backslash is dropped from DataFolder, and the missing folder is created on
    // disk.
    StartServices sv = scriptedBrowser({QStringLiteral("E:\\空\\")});
    EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Listed);
    EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\空"));
    EXPECT_TRUE(QFileInfo(drives->real(QStringLiteral("E/空"))).isDir());
    EXPECT_EQ(st().projects.KojiNameList[1], QString());
}

TEST_F(Choice, FolderWithAStrayFileAsksAgain)
{
    drives->writeBytes(QStringLiteral("E/散らかり/memo.txt"), "x");
    project(QStringLiteral("E/整理済"), QStringLiteral("t6d_002_b"), QStringLiteral("b"));
    {
        // The stray memo.txt causes a refusal that names the file. The store then names the
        // refused folder until the next pick.
        StartServices sv = scriptedBrowser({QStringLiteral("E:\\散らかり"), QStringLiteral("E:\\整理済")});
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("memo.txt"));
        EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Listed);
        EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\整理済"));
        EXPECT_EQ(st().projects.KojiNameList[2], QStringLiteral("b"));
        // The second browse shows the folder the store names by then.
        EXPECT_EQ(browseTitles.last(), QStringLiteral("E:\\散らかり"));
    }
    {
        // Cancelled after the refused scan: the store keeps the refused folder, slots empty.
        StartServices sv = scriptedBrowser({QStringLiteral("E:\\散らかり"), QString()});
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("memo.txt"));
        // Cancelling after a refused scan still returns Listed, because the store already holds
        // the refused folder, whose slots are empty.
        EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Listed);
        EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\散らかり"));
        EXPECT_EQ(st().projects.KojiNameList[2], QString());
    }
}

TEST_F(Choice, ConversionRunsOnTheAcceptedFolderBeforeTheScan)
{
    project(QStringLiteral("E/仕上データ"), QStringLiteral("T6d01"), QStringLiteral("旧形式"));
    StartServices sv = scriptedBrowser({QStringLiteral("E:\\仕上データ")});
    QStringList converted;
    // The callback records each path it is given and renames the old-style folder so that the
    // following scan finds slot 1.
    sv.oldKojiFolderConvert = [&](const QString& path) {
        converted << path;
        // What the conversion of old project folders does to this one.
        return plat::renamePath(path + QStringLiteral("\\T6d01"), path + QStringLiteral("\\T6d_001_旧形式")).ok();
    };
    EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Listed);
    // Conversion runs once, on the accepted path only.
    EXPECT_EQ(converted, QStringList{QStringLiteral("E:\\仕上データ")});
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("旧形式"));
}

TEST_F(Choice, FolderThatCannotBeConvertedDeletesTheSettingsAndAsksAgain)
{
    StartServices sv = scriptedBrowser({QStringLiteral("E:\\壊れ"), QStringLiteral("E:\\良")});
    // Conversion fails only for paths ending in 壊れ, so that pick is refused and the second pick is
    // used.
    sv.oldKojiFolderConvert = [](const QString& path) { return !path.endsWith(QStringLiteral("壊れ")); };
    EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Listed);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\良"));
    EXPECT_EQ(setting(QStringLiteral("SiageFrd.dat")), plat::cp932::encode(QStringLiteral("\"\\良\"\r\n")));

    // Cancelled after such a failure: the settings files are gone and the folder the store
    // names is listed as it stands.
    project(QStringLiteral("E/壊れ"), QStringLiteral("t6d_009_z"), QStringLiteral("z"));
    sv = scriptedBrowser({QStringLiteral("E:\\壊れ"), QString()});
    // Every conversion fails here. After the cancel, both settings files are gone, yet the folder
    // the store names is still scanned, so slot 9 holds z.
    sv.oldKojiFolderConvert = [](const QString&) { return false; };
    EXPECT_EQ(DataFolder_Check(sv), ChoiceResult::Listed);
    EXPECT_TRUE(setting(QStringLiteral("SiageDrv.dat")).isEmpty());
    EXPECT_TRUE(setting(QStringLiteral("SiageFrd.dat")).isEmpty());
    EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\壊れ"));
    EXPECT_EQ(st().projects.KojiNameList[9], QStringLiteral("z"));
}

TEST_F(Choice, NoBrowserCountsAsCancel)
{
    // No folder browser installed at all.
    const plat::FolderBrowseHandler previous = plat::setFolderBrowseHandler({});
    EXPECT_EQ(DataFolder_Check(StartServices{}), ChoiceResult::Cancelled);
    // Restores the previous handler so that later tests keep their browser.
    plat::setFolderBrowseHandler(previous);
}
