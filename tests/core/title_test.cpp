#include "core/state.h"
#include "core/title.h"
#include "platform/cp932.h"
#include "support/as_ordinary_user.h"
#include "support/ordinary_user_tree.h"
#include "support/temp_drives.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace core;

namespace {
QByteArray sjis(const QString& s) { return plat::cp932::encode(s); }
}  // namespace

TEST(KojiTytle, WritesOneLineOfFiveQuotedItems)
{
    TempDrives d;
    d.writeBytes(QStringLiteral("D/data/t6d_001_本社ビル/.keep"), "");
    const KojiTytleRec rec{QStringLiteral("本社ビル"), QStringLiteral("2024_05_01"),
                           QStringLiteral("D:"), QStringLiteral("003"), QStringLiteral("標準")};
    // The folder as projects keep it, with its trailing separator.
    ASSERT_EQ(KojiTytle_Write(QStringLiteral("D:\\data\\t6d_001_本社ビル\\"), rec), FileStatus::Ok);
    EXPECT_EQ(d.readBytes(QStringLiteral("D/data/t6d_001_本社ビル/tytle.T6d")),
              sjis(QStringLiteral("\"本社ビル\",\"2024_05_01\",\"D:\",\"003\",\"標準\"\r\n")));

    KojiTytleRec back;
    ASSERT_EQ(KojiTytle_ReadRec(QStringLiteral("D:\\data\\t6d_001_本社ビル"), back), FileStatus::Ok);
    EXPECT_EQ(back, rec);
}

TEST(KojiTytle, ProjectWithoutSetKeepsTheCurrentMasterNumberAndAnEmptyName)
{
    TempDrives d;
    d.writeBytes(QStringLiteral("C/p/.keep"), "");
    resetState();
    state().project.KojiName = QStringLiteral("新館");
    state().project.SekiDay = QStringLiteral("2001_02_03");
    state().store.MasterDrv = QStringLiteral("c:");
    state().master.MasterNo = QStringLiteral("007");
    ASSERT_EQ(KojiTytle_Write(QStringLiteral("C:\\p"), KojiTytleRec::fromState(state())),
              FileStatus::Ok);
    EXPECT_EQ(d.readBytes(QStringLiteral("C/p/tytle.T6d")),
              sjis(QStringLiteral("\"新館\",\"2001_02_03\",\"c:\",\"007\",\"\"\r\n")));
    resetState();
}

TEST(KojiTytle, WriteIntoAMissingFolderFailsAndCreatesNothing)
{
    TempDrives d;
    EXPECT_EQ(KojiTytle_Write(QStringLiteral("D:\\nowhere\\"), KojiTytleRec()),
              FileStatus::MissingPath);
    EXPECT_FALSE(QFileInfo::exists(d.real(QStringLiteral("D/nowhere"))));
}

TEST(KojiTytle, ReadForTheListCleansNameAndDateAndFindsTheFileInAnyCase)
{
    TempDrives d;
    d.writeBytes(QStringLiteral("D/x/TYTLE.T6D"),
                 sjis(QStringLiteral("\"Ａ棟 改修|2期  \",\"1998/08/15\",\"d:\",\"2\",\"標準\"\r\n")));
    QString name = QStringLiteral("old"), date = QStringLiteral("old");
    QString drv, no, mst;
    KojiTytle_Read(QStringLiteral("D:\\x\\tytle.t6d"), name, date, drv, no, mst);
    EXPECT_EQ(name, QStringLiteral("Ａ棟_改修_2期"));  // trailing blanks go before the cleaning
    EXPECT_EQ(date, QStringLiteral("1998_08_15"));
    EXPECT_EQ(drv, QStringLiteral("d:"));
    EXPECT_EQ(no, QStringLiteral("2"));
    EXPECT_EQ(mst, QStringLiteral("標準"));
}

TEST(KojiTytle, UnreadableFileGivesEmptyNameAndDateAndKeepsTheMasterFields)
{
    TempDrives d;
    // A title cut short after the name: what was read stays, the rest keeps its value.
    d.writeBytes(QStringLiteral("D/short/tytle.t6d"), sjis(QStringLiteral("\"倉庫\"\r\n")));
    struct Case { QString path; QString name; } cases[] = {
        {QStringLiteral("D:\\missing\\tytle.t6d"), QString()},
        {QStringLiteral("Q:\\nodrive\\tytle.t6d"), QString()},
        {QStringLiteral("D:\\short\\tytle.t6d"), QStringLiteral("倉庫")},
    };
    for (const auto& c : cases) {
        QString name = QStringLiteral("x"), date = QStringLiteral("x");
        QString drv = QStringLiteral("E:"), no = QStringLiteral("004"), mst = QStringLiteral("M");
        KojiTytle_Read(c.path, name, date, drv, no, mst);
        EXPECT_EQ(name, c.name) << c.path.toStdString();
        EXPECT_EQ(date, QString()) << c.path.toStdString();
        EXPECT_EQ(drv, QStringLiteral("E:"));
        EXPECT_EQ(no, QStringLiteral("004"));
        EXPECT_EQ(mst, QStringLiteral("M"));
    }
}

TEST(KojiTytle, ReadRecGivesEmptyItemsForWhatIsMissing)
{
    TempDrives d;
    d.writeBytes(QStringLiteral("D/p/tytle.t6d"), sjis(QStringLiteral("\"a\",\"b\"\r\n")));
    KojiTytleRec rec{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"),
                     QStringLiteral("x"), QStringLiteral("x")};
    EXPECT_NE(KojiTytle_ReadRec(QStringLiteral("D:\\p\\"), rec), FileStatus::Ok);
    EXPECT_EQ(rec, (KojiTytleRec{QStringLiteral("a"), QStringLiteral("b"), {}, {}, {}}));
    EXPECT_EQ(KojiTytle_ReadRec(QStringLiteral("D:\\none\\"), rec), FileStatus::MissingPath);
    EXPECT_EQ(rec, KojiTytleRec());
}

// What stands in place of a project's title file that the program cannot read: a link to the
// user's own title elsewhere, a folder, another owner's file (read as the ordinary user).
struct UnreadableTitle {
    const char* what;
    plat::FsCause cause;
    bool asUser;
};
constexpr UnreadableTitle kUnreadableTitles[] = {
    {"link", plat::FsCause::SymLink, false},
    {"folder", plat::FsCause::IsAFolder, false},
    {"another owner's file", plat::FsCause::AccessDenied, true},
};

// Puts one of them in place of D:\p\tytle.T6d, holding (or pointing at) `bytes`.
void putUnreadableTitle(const TempDrives& d, const UnreadableTitle& c, const QByteArray& bytes)
{
    namespace fs = std::filesystem;
    const fs::path file(d.real(QStringLiteral("D/p/tytle.T6d")).toStdString());
    fs::remove_all(file);
    d.writeBytes(QStringLiteral("D/elsewhere/tytle.T6d"), bytes);
    if (c.cause == plat::FsCause::SymLink)
        fs::create_symlink(d.real(QStringLiteral("D/elsewhere/tytle.T6d")).toStdString(), file);
    if (c.cause == plat::FsCause::IsAFolder) fs::create_directory(file);
    if (c.asUser) {
        d.writeBytes(QStringLiteral("D/p/tytle.T6d"), bytes);
        fs::permissions(file, fs::perms(0600));
    }
}

// A title file that is there but cannot be read is told apart from a missing one by both
// readers, naming it and why; its name and date read as nothing.
TEST(KojiTytle, ReadersTellATitleThatIsThereButCannotBeRead)
{
    TempDrives d;
    const QByteArray title = sjis(QStringLiteral("\"本社\",\"2024_05_01\",\"C:\",\"001\",\"標準\"\r\n"));
    d.writeBytes(QStringLiteral("D/p/.keep"), "");
    QFile::setPermissions(d.root(), QFileDevice::Permissions(0x7755));  // the user passes through
    for (const UnreadableTitle& c : kUnreadableTitles) {
        if (c.asUser && geteuid() != 0) continue;  // the test's own file opens for its owner
        putUnreadableTitle(d, c, title);
        std::optional<AsOrdinaryUser> user;
        if (c.asUser) user.emplace();
        QString name, date, drv, no, mst;
        plat::FsResult why;
        EXPECT_EQ(KojiTytle_Read(QStringLiteral("D:\\p\\tytle.T6d"), name, date, drv, no, mst, &why),
                  FileStatus::Unreadable) << c.what;
        EXPECT_EQ(why.cause(), c.cause) << c.what;
        EXPECT_EQ(why.path(), QStringLiteral("D:\\p\\tytle.T6d")) << c.what;
        EXPECT_TRUE(name.isEmpty() && date.isEmpty()) << c.what;
        KojiTytleRec rec;
        plat::FsResult whyRec;
        EXPECT_EQ(KojiTytle_ReadRec(QStringLiteral("D:\\p\\"), rec, &whyRec), FileStatus::Unreadable) << c.what;
        EXPECT_EQ(whyRec.cause(), c.cause) << c.what;
        EXPECT_EQ(rec, KojiTytleRec()) << c.what;
    }
}

// No title is ever written over a title file that is there but cannot be read: the write says
// Unreadable, names it and why, and the file (a link's target too) stays byte for byte. The
// folder is the user's own, so that only the title's own state refuses the write.
TEST(KojiTytle, WriteNeverReplacesATitleThatCannotBeRead)
{
    namespace fs = std::filesystem;
    TempDrives d;
    const QByteArray theirs = sjis(QStringLiteral("\"本社\",\"2024_05_01\",\"C:\",\"001\",\"標準\"\r\n"));
    const KojiTytleRec ours{QStringLiteral("別"), QStringLiteral("2025_01_01"), QStringLiteral("C:"),
                            QString(), QString()};
    for (const UnreadableTitle& c : kUnreadableTitles) {
        if (c.asUser && geteuid() != 0) continue;
        d.writeBytes(QStringLiteral("D/p/.keep"), "");
        std::optional<OrdinaryUserTree> owned;
        if (c.asUser) owned.emplace(d.root());
        putUnreadableTitle(d, c, theirs);  // made after the tree was given: another owner's file
        std::optional<AsOrdinaryUser> user;
        if (c.asUser) user.emplace();
        plat::FsResult why;
        EXPECT_EQ(KojiTytle_Write(QStringLiteral("D:\\p\\"), ours, &why), FileStatus::Unreadable) << c.what;
        EXPECT_EQ(why.cause(), c.cause) << c.what;
        EXPECT_EQ(why.path(), QStringLiteral("D:\\p\\tytle.T6d")) << c.what;
        user.reset();
        EXPECT_EQ(d.readBytes(QStringLiteral("D/elsewhere/tytle.T6d")), theirs) << c.what;
        if (c.asUser) EXPECT_EQ(d.readBytes(QStringLiteral("D/p/tytle.T6d")), theirs) << c.what;
        const fs::path file(d.real(QStringLiteral("D/p/tytle.T6d")).toStdString());
        if (c.cause == plat::FsCause::SymLink) EXPECT_TRUE(fs::is_symlink(file)) << c.what;
        if (c.cause == plat::FsCause::IsAFolder) EXPECT_TRUE(fs::is_directory(file)) << c.what;
    }
}

TEST(KojiNameClean, ReplacesTheSeventeenCharactersAndNonDigitsOfTheDate)
{
    struct Case { QString name, date, cleanName, cleanDate; } cases[] = {
        {QStringLiteral("a b<c>d|e:f-g*h?i\\j/k;l"), QString(),
         QStringLiteral("a_b_c_d_e_f_g_h_i_j_k_l"), QString()},
        {QStringLiteral("本社－＊？￥／　棟"), QString(), QStringLiteral("本社______棟"), QString()},
        // The double quote, the comma and other marks stay.
        {QStringLiteral("A\"B,C.D_E（F）"), QString(), QStringLiteral("A\"B,C.D_E（F）"), QString()},
        {QString(), QStringLiteral("1998/08/15"), QString(), QStringLiteral("1998_08_15")},
        {QString(), QStringLiteral("１９９８-08-15"), QString(), QStringLiteral("_____08_15")},
        {QString(), QStringLiteral("2024_05_01"), QString(), QStringLiteral("2024_05_01")},
    };
    for (auto c : cases) {
        KojiName_Clean(c.name, c.date);
        EXPECT_EQ(c.name, c.cleanName);
        EXPECT_EQ(c.date, c.cleanDate);
    }
}

TEST(FolderName, RefusesWhatCannotBeAFolderName)
{
    struct Case { QString name; int maxBytes; bool valid; } cases[] = {
        {QStringLiteral("本社ビル"), 40, true},
        {QStringLiteral("a,b.c"), 0, true},
        {QString(), 0, false},
        {QStringLiteral("."), 0, false},
        {QStringLiteral(".."), 0, false},
        {QStringLiteral("a\"b"), 0, false},
        {QStringLiteral("a/b"), 0, false},
        {QStringLiteral("a\\b"), 0, false},
        {QStringLiteral("a\tb"), 0, false},
        {QStringLiteral("a\x7f"), 0, false},
        {QStringLiteral("a|b"), 0, false},
        {QString(QChar(0xFFFD)), 0, false},          // no place in the data files
        {QString(20, QChar(0x56FD)), 40, true},      // 国 × 20 = 40 bytes
        {QString(21, QChar(0x56FD)), 40, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderName_Valid(c.name, c.maxBytes), c.valid) << c.name.toStdString();
    EXPECT_TRUE(FolderName_Valid(QString(), 0, true));
    EXPECT_EQ(FolderName_Safe(QStringLiteral("a\"b\x01<c>本")), QStringLiteral("a_b__c_本"));
    EXPECT_EQ(FolderName_Safe(QStringLiteral("x😀y")), QStringLiteral("x_y"));
}
