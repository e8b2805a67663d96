#include "start/projectlist.h"
#include "start/scan.h"
#include "start_fixture.h"
#include "support/as_ordinary_user.h"

#include <filesystem>
#include <optional>

using namespace start;

namespace {

const QString kData = QStringLiteral("D:\\KDM_siageデータ");
const QString kDataRel = QStringLiteral("D/KDM_siageデータ");

class Scan : public StartTest {
protected:
    const core::ProjectList& list() { return st().projects; }
    int filledSlots()
    {
        int n = 0;
        for (int i = 1; i <= 512; ++i) n += !list().KojiFolderList[i].isEmpty();
        return n;
    }
};

}  // namespace

TEST(SlotNumber, ReadsTheLeadingNumberOfAKey)
{
    struct Case { const char16_t* key; double n; } cases[] = {
        {u"001_本社ビル", 1}, {u"3_x", 3}, {u"abc", 0}, {u"", 0}, {u"  12_a", 12},
        {u"007", 7}, {u"1.5_a", 1.5}, {u"2e1_a", 20}, {u"2e_a", 2}, {u"-4_a", -4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slotNumberOf(QString::fromUtf16(c.key)), c.n) << QString::fromUtf16(c.key).toStdString();
}

TEST_F(Scan, MissingDataFolderIsMadeAndEmptyFolderGivesEmptySlots)
{
    st().projects.KojiNameList[5] = QStringLiteral("前の一覧");
    EXPECT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_TRUE(QFileInfo(drives->real(kDataRel)).isDir());
    EXPECT_EQ(filledSlots(), 0);
    EXPECT_EQ(list().KojiNameList[5], QString());
}

TEST_F(Scan, DataFolderThatCannotBeMadeIsReported)
{
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("D:\\no\\such"));
    EXPECT_EQ(DataFolder_Scan(QStringLiteral("D:\\no\\such")), ScanResult::NoFolder);
    EXPECT_FALSE(exists(QStringLiteral("D/no")));
    // The message ends with why.
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_TRUE(msg.shown[0].text.endsWith(
        QStringLiteral("\r原因：ファイルまたはフォルダが見つかりません 「D:\\no\\such」")))
        << msg.shown[0].text.toStdString();
}

TEST_F(Scan, ReadsEveryTitleIntoItsSlot)
{
    project(kDataRel, QStringLiteral("t6d_001_本社ビル"), QStringLiteral("本社ビル"));
    project(kDataRel, QStringLiteral("T6d_002_旧館"), QStringLiteral("旧館"), QStringLiteral("1998/08/15"));
    project(kDataRel, QStringLiteral("t6d_512_最後"), QStringLiteral("最後"));
    mkdir(kDataRel + QStringLiteral("/t6d_007_"));          // no title file
    mkdir(kDataRel + QStringLiteral("/other folder"));      // ignored
    drives->writeBytes(kDataRel + QStringLiteral("/Desktop.INI"), "[x]");

    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(list().KojiNameList[1], QStringLiteral("本社ビル"));
    EXPECT_EQ(list().KojiDayList[1], QStringLiteral("2024_05_01"));
    EXPECT_EQ(list().KojiMstDrvList[1], QStringLiteral("C:"));
    EXPECT_EQ(list().KojiMstNoList[1], QStringLiteral("001"));
    EXPECT_EQ(list().KojiMstNameList[1], QStringLiteral("標準"));
    EXPECT_EQ(list().KojiFolderList[1], QStringLiteral("t6d_001_本社ビル"));
    EXPECT_EQ(list().KojiNameList[2], QStringLiteral("旧館"));
    EXPECT_EQ(list().KojiDayList[2], QStringLiteral("1998_08_15"));  // cleaned
    EXPECT_EQ(list().KojiFolderList[2], QStringLiteral("T6d_002_旧館"));
    EXPECT_EQ(list().KojiNameList[512], QStringLiteral("最後"));
    EXPECT_EQ(list().KojiFolderList[7], QStringLiteral("t6d_007_"));
    EXPECT_EQ(list().KojiNameList[7], QString());
    EXPECT_EQ(filledSlots(), 4);
}

TEST_F(Scan, TitleFilesSpelledInAnotherCaseAreStillRead)
{
    // The scan opens the title file by the name the program writes; one that an older
    // version or another system spelled otherwise is found ignoring case.
    for (const char* file : {"tytle.t6d", "TYTLE.T6D"}) {
        const QString folder = QStringLiteral("t6d_00%1_x").arg(file[0] == 't' ? 1 : 2);
        writeRecord(kDataRel + "/" + folder + "/" + QString::fromUtf8(file),
                    {QString::fromUtf8(file), QStringLiteral("2024_05_01"), QStringLiteral("C:"),
                     QStringLiteral("001"), QStringLiteral("標準")});
    }
    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(list().KojiNameList[1], QStringLiteral("tytle.t6d"));
    EXPECT_EQ(list().KojiNameList[2], QStringLiteral("TYTLE.T6D"));
    EXPECT_EQ(filledSlots(), 2);
}

TEST_F(Scan, StrayFileIsRefusedWithItsMessageAndEmptySlots)
{
    project(kDataRel, QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    project(kDataRel, QStringLiteral("t6d_003_a"), QStringLiteral("a"));
    mkdir(kDataRel + QStringLiteral("/t6d_003_b"));  // would be renumbered: refused before that
    drives->writeBytes(kDataRel + QStringLiteral("/memo.txt"), "x");
    MsgScript msg;
    msg.expect(plat::vbOK);
    EXPECT_EQ(DataFolder_Scan(kData), ScanResult::StrayFile);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text,
              QStringLiteral("申し訳ありません。\r\rﾌｫﾙﾀﾞ 「D:\\KDM_siageデータ」 にある 『 \\memo.txt 』 を\r\r"
                             "エクスプローラで、削除するか他のﾌｫﾙﾀﾞに移動し、再起動して下さい。"));
    EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly + plat::vbExclamation);
    EXPECT_EQ(msg.shown[0].title, QString());  // the program's own title
    EXPECT_EQ(filledSlots(), 0);
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/t6d_003_b")));
}

TEST_F(Scan, StrayFileNameIsCutTo50Characters)
{
    const QString longName = QString(60, QChar(u'あ')) + QStringLiteral(".txt");
    drives->writeBytes(kDataRel + "/" + longName, "x");
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("『 \\") + QString(49, QChar(u'あ')) + QStringLiteral(" 』"));
    EXPECT_EQ(DataFolder_Scan(kData), ScanResult::StrayFile);
}

TEST_F(Scan, RepeatedNumberMovesToTheFirstFreeSlotUnderItsTitleName)
{
    // The listing is sorted ignoring case, so 支店 (U+652F) comes before 本社 (U+672C): the
    // first keeps 003, the second moves to the first free slot, 001.
    project(kDataRel, QStringLiteral("t6d_003_本社"), QStringLiteral("本社 新館"));
    project(kDataRel, QStringLiteral("t6d_003_支店"), QStringLiteral("支店"));
    drives->writeBytes(kDataRel + QStringLiteral("/t6d_003_本社/Room001/床.T6d"), "\"data\"\r\n");

    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(entries(kDataRel),
              (QStringList{QStringLiteral("t6d_001_本社_新館"), QStringLiteral("t6d_003_支店")}));
    // Nothing lost: the moved folder holds all it held.
    EXPECT_EQ(drives->readBytes(kDataRel + QStringLiteral("/t6d_001_本社_新館/Room001/床.T6d")),
              QByteArray("\"data\"\r\n"));
    EXPECT_EQ(list().KojiNameList[3], QStringLiteral("支店"));
    EXPECT_EQ(list().KojiNameList[1], QStringLiteral("本社_新館"));
    EXPECT_EQ(list().KojiFolderList[1], QStringLiteral("t6d_001_本社_新館"));

    // A second scan finds nothing left to move.
    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(entries(kDataRel).size(), 2);
}

TEST_F(Scan, SeveralRepeatsTakeTheFreeSlotsInTurn)
{
    for (auto n : {u"a", u"b", u"c"})
        project(kDataRel, QStringLiteral("t6d_007_") + QString::fromUtf16(n), QString::fromUtf16(n));
    mkdir(kDataRel + QStringLiteral("/t6d_003_x"));
    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(entries(kDataRel), (QStringList{QStringLiteral("t6d_001_b"), QStringLiteral("t6d_002_c"),
                                              QStringLiteral("t6d_003_x"), QStringLiteral("t6d_007_a")}));
}

TEST_F(Scan, RepeatNamesFollowTheirTitleFiles)
{
    struct Case { QString title; QString newName; } cases[] = {
        {QString(), QStringLiteral("t6d_001_")},                                   // no title file
        {QString(60, QChar(u'長')), QStringLiteral("t6d_001_") + QString(50, QChar(u'長'))},
        // A quoted item may hold a tab or a line end, which no folder name may hold.
        {QStringLiteral("A\tB\r\nC"), QStringLiteral("t6d_001_A_B__C")},
    };
    for (const auto& c : cases) {
        SetUp();
        mkdir(kDataRel + QStringLiteral("/t6d_004_a"));
        if (c.title.isEmpty()) mkdir(kDataRel + QStringLiteral("/t6d_004_b"));
        else project(kDataRel, QStringLiteral("t6d_004_b"), c.title);
        ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
        EXPECT_EQ(entries(kDataRel), (QStringList{c.newName, QStringLiteral("t6d_004_a")}));
    }
}

TEST_F(Scan, OnlyTheLowerCasePrefixIsRenumbered)
{
    // A migrated folder and a folder of the system with the same number both stay; slot 005
    // shows the one the listing gives first.
    project(kDataRel, QStringLiteral("T6d_005_x"), QStringLiteral("x"));
    project(kDataRel, QStringLiteral("t6d_005_y"), QStringLiteral("y"));
    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(entries(kDataRel), (QStringList{QStringLiteral("T6d_005_x"), QStringLiteral("t6d_005_y")}));
    EXPECT_EQ(list().KojiNameList[5], QStringLiteral("x"));
}

TEST_F(Scan, KeysWithoutAThreeDigitNumber)
{
    // t6d_abc (number 0) keeps its name; t6d_xyz repeats 0 and moves. t6d_3_x is not listed
    // under 003 and leaves the slot free: the moved folder takes 001 first.
    mkdir(kDataRel + QStringLiteral("/t6d_3_x"));
    mkdir(kDataRel + QStringLiteral("/t6d_abc"));
    project(kDataRel, QStringLiteral("t6d_xyz"), QStringLiteral("xyz"));
    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(entries(kDataRel), (QStringList{QStringLiteral("t6d_001_xyz"), QStringLiteral("t6d_3_x"),
                                              QStringLiteral("t6d_abc")}));
    EXPECT_EQ(list().KojiNameList[1], QStringLiteral("xyz"));
    EXPECT_EQ(list().KojiFolderList[3], QString());
    EXPECT_EQ(filledSlots(), 1);
}

TEST_F(Scan, ARepeatThatCannotBeRenamedIsReportedWithTheCause)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    project(kDataRel, QStringLiteral("t6d_003_本社"), QStringLiteral("本社"));
    project(kDataRel, QStringLiteral("t6d_003_支店"), QStringLiteral("支店"));
    // The ordinary user may read the data folder but not change it.
    namespace fs = std::filesystem;
    fs::permissions(drives->real(QString()).toStdString(), fs::perms(0755));
    fs::permissions(drives->real(kDataRel).toStdString(), fs::perms(0555));
    MsgScript msg;
    msg.expect(plat::vbOK);
    {
        AsOrdinaryUser user;
        ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    }
    fs::permissions(drives->real(kDataRel).toStdString(), fs::perms(0755));
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_TRUE(msg.shown[0].text.contains(QStringLiteral("『 \\t6d_003_本社 』")));
    EXPECT_TRUE(msg.shown[0].text.endsWith(QStringLiteral("\r原因：アクセスが拒否されました 「") + kData +
                                           QStringLiteral("\\t6d_003_本社」")))
        << msg.shown[0].text.toStdString();
    EXPECT_EQ(entries(kDataRel), (QStringList{QStringLiteral("t6d_003_支店"), QStringLiteral("t6d_003_本社")}));
}

TEST_F(Scan, RepeatWithNoFreeSlotKeepsItsNameAndIsReported)
{
    for (int i = 1; i <= 512; ++i)
        mkdir(kDataRel + QStringLiteral("/t6d_") + QString::number(i).rightJustified(3, u'0') + "_p");
    mkdir(kDataRel + QStringLiteral("/t6d_512_q"));
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("t6d_512_q"));
    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/t6d_512_q")));
    EXPECT_EQ(filledSlots(), 512);
    EXPECT_EQ(list().KojiFolderList[512], QStringLiteral("t6d_512_p"));
}

TEST_F(Scan, OpenRunsTheFolderChoiceAfterAStrayFile)
{
    drives->writeBytes(kDataRel + QStringLiteral("/memo.txt"), "x");
    project(QStringLiteral("D/新データ"), QStringLiteral("t6d_002_b"), QStringLiteral("b"));
    install(QStringLiteral("C"));
    st().store.ProgDrv = QStringLiteral("C:");
    st().store.DataDrv = QStringLiteral("D:");
    st().store.DataFolder = QStringLiteral("\\KDM_siageデータ");
    st().store.DataPath = kData;
    StartServices sv = scriptedBrowser({QStringLiteral("D:\\新データ")});
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("memo.txt"));
    EXPECT_EQ(SijiDrvSiageFile_Open(kData, sv), ScanResult::StrayFile);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\新データ"));
    EXPECT_EQ(list().KojiNameList[2], QStringLiteral("b"));
    EXPECT_EQ(browseTitles, QStringList{kData});
}

// A project whose title file is there but cannot be read (a link in its place, a folder there,
// as the ordinary user another owner's file at 0600) keeps its slot: the folder stays listed,
// the slot is in use (no new project or copy takes its number), and its name cell says that
// the title cannot be read, with the name part of its folder, never a blank name. The scan
// itself says nothing; the list shows it.
TEST_F(Scan, ATitleThatCannotBeReadKeepsItsSlotAndSaysSoInTheList)
{
    namespace fs = std::filesystem;
    const bool asUser = geteuid() == 0;
    project(kDataRel, QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    project(QStringLiteral("D/別の場所"), QStringLiteral("t"), QStringLiteral("支店"));
    mkdir(kDataRel + QStringLiteral("/t6d_002_支店"));
    fs::create_symlink(drives->real(QStringLiteral("D/別の場所/t/tytle.T6d")).toStdString(),
                       drives->real(kDataRel + QStringLiteral("/t6d_002_支店/tytle.T6d")).toStdString());
    mkdir(kDataRel + QStringLiteral("/t6d_003_倉庫/tytle.T6d"));
    if (asUser) {
        project(kDataRel, QStringLiteral("t6d_004_他人"), QStringLiteral("他人"));
        fs::permissions(drives->real(kDataRel + QStringLiteral("/t6d_004_他人/tytle.T6d")).toStdString(),
                        fs::perms(0600));
        fs::permissions(drives->real(QString()).toStdString(), fs::perms(0755));
    }
    st().store.DataPath = kData;
    {
        MsgScript none;
        std::optional<AsOrdinaryUser> user;
        if (asUser) user.emplace();
        ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    }
    struct Case { int slot; plat::FsCause cause; const char16_t* folder; const char16_t* shown; } cases[] = {
        {2, plat::FsCause::SymLink, u"t6d_002_支店", u"［工事名を読めません］支店"},
        {3, plat::FsCause::IsAFolder, u"t6d_003_倉庫", u"［工事名を読めません］倉庫"},
        {4, plat::FsCause::AccessDenied, u"t6d_004_他人", u"［工事名を読めません］他人"},
    };
    for (const Case& c : cases) {
        if (c.slot == 4 && !asUser) continue;
        const QString folder = QString::fromUtf16(c.folder);
        EXPECT_EQ(list().KojiFolderList[c.slot], folder) << c.slot;
        EXPECT_EQ(list().KojiNameList[c.slot], QString()) << c.slot;
        EXPECT_EQ(list().KojiDayList[c.slot], QString()) << c.slot;
        EXPECT_EQ(list().KojiTytleUnread[c.slot].cause(), c.cause) << c.slot;
        EXPECT_EQ(list().KojiTytleUnread[c.slot].path(), kData + u'\\' + folder + QStringLiteral("\\tytle.T6d"))
            << c.slot;
        EXPECT_EQ(KojiList_Row(c.slot)[1], QString::fromUtf16(c.shown)) << c.slot;
        EXPECT_TRUE(KojiSlot_InUse(c.slot)) << c.slot;
    }
    // The project whose title reads is listed as ever.
    EXPECT_EQ(KojiList_Row(1)[1], QStringLiteral("本社"));
    EXPECT_TRUE(list().KojiTytleUnread[1].ok());
    EXPECT_EQ(filledSlots(), asUser ? 4 : 3);

    // Put right, the next scan reads it, and the mark goes.
    fs::remove(drives->real(kDataRel + QStringLiteral("/t6d_002_支店/tytle.T6d")).toStdString());
    project(kDataRel, QStringLiteral("t6d_002_支店"), QStringLiteral("支店"));
    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(KojiList_Row(2)[1], QStringLiteral("支店"));
    EXPECT_TRUE(list().KojiTytleUnread[2].ok());
}

// A repeated number whose title cannot be read still moves to a free slot, keeping the name
// part of its own folder: the name it would take from its title is unknown.
TEST_F(Scan, ARepeatWhoseTitleCannotBeReadKeepsItsFoldersName)
{
    project(kDataRel, QStringLiteral("t6d_003_支店"), QStringLiteral("支店"));
    mkdir(kDataRel + QStringLiteral("/t6d_003_本社/tytle.T6d"));  // a folder in the title's place
    drives->writeBytes(kDataRel + QStringLiteral("/t6d_003_本社/Room001/床.T6d"), "\"data\"\r\n");
    ASSERT_EQ(DataFolder_Scan(kData), ScanResult::Ok);
    EXPECT_EQ(entries(kDataRel), (QStringList{QStringLiteral("t6d_001_本社"), QStringLiteral("t6d_003_支店")}));
    EXPECT_EQ(drives->readBytes(kDataRel + QStringLiteral("/t6d_001_本社/Room001/床.T6d")),
              QByteArray("\"data\"\r\n"));
    EXPECT_EQ(list().KojiFolderList[1], QStringLiteral("t6d_001_本社"));
    EXPECT_EQ(list().KojiTytleUnread[1].cause(), plat::FsCause::IsAFolder);
}

// A data folder that stands there but cannot be read (a link in its place; as the ordinary
// user, another owner's folder at 0700) is told, naming it and why, instead of a list whose
// every slot looks free.
TEST_F(Scan, ADataFolderThatCannotBeReadIsToldAndListsNothing)
{
    namespace fs = std::filesystem;
    project(QStringLiteral("D/本物"), QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    fs::create_symlink(drives->real(QStringLiteral("D/本物")).toStdString(), drives->real(kDataRel).toStdString());
    struct Case { QString path; plat::FsCause cause; bool asUser; } cases[] = {
        {kData, plat::FsCause::SymLink, false},
        {QStringLiteral("D:\\本物"), plat::FsCause::AccessDenied, true},
    };
    fs::permissions(drives->real(QString()).toStdString(), fs::perms(0755));
    fs::permissions(drives->real(QStringLiteral("D/本物")).toStdString(), fs::perms(0700));
    for (const Case& c : cases) {
        if (c.asUser && geteuid() != 0) continue;
        st().projects.KojiNameList[1] = QStringLiteral("前の一覧");
        MsgScript msg;
        msg.expect(plat::vbOK, plat::FsResult::failure(c.cause, c.path).failureLine());
        std::optional<AsOrdinaryUser> user;
        if (c.asUser) user.emplace();
        EXPECT_EQ(DataFolder_Scan(c.path), ScanResult::NoFolder) << c.path.toStdString();
        user.reset();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_TRUE(msg.shown[0].text.startsWith(QStringLiteral("データフォルダ 「") + c.path +
                                                 QStringLiteral("」 を読めません。")))
            << msg.shown[0].text.toStdString();
        EXPECT_EQ(filledSlots(), 0);
        EXPECT_EQ(list().KojiNameList[1], QString());
    }
    fs::permissions(drives->real(QStringLiteral("D/本物")).toStdString(), fs::perms(0755));
    EXPECT_TRUE(fs::is_symlink(drives->real(kDataRel).toStdString()));
}
