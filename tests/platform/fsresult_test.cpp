/*
 * Checks FsResult, the value each file operation of the platform layer returns. On failure it
 * carries a cause, a fixed Japanese cause text, the drive-form path of the failing step and, when
 * built from a system error, that error's number. On success all of these are empty. A Fixture
 * builds a small data folder on TempDrives, and a table of rows lists what each failing operation
 * must report and that it changes nothing. Further tests map errno values to causes, place the
 * cause line under a message, and move a path to another folder with under(). Tests run as an
 * ordinary user check refusals in read-only folders.
 */
#include "platform/drives.h"
#include "platform/fsresult.h"
#include "platform/treecopy.h"
#include "support/as_ordinary_user.h"
#include "support/temp_drives.h"

#include <QFile>

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace plat;

namespace {

// Builds a QString from UTF-8 so the Japanese expected texts in the tables compare as text.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// A folder D:\data holding a project folder with a file and a room folder, a loose file and a
// link to the project folder.
struct Fixture {
    // Each Fixture makes its own temporary drives, so every row starts from the same untouched
    // tree.
    TempDrives t;
    Fixture()
    {
        t.writeBytes(QStringLiteral("D/data/t6d_001_a/tytle.T6d"), "t");
        t.writeBytes(QStringLiteral("D/data/t6d_001_a/Room001/Bui01.t6d"), "b");
        t.writeBytes(QStringLiteral("D/data/loose.t6d"), "l");
        // t6d_002_l points at the project folder, so the rows can pass through a link or act on
        // one.
        QFile::link(t.real(QStringLiteral("D/data/t6d_001_a")), t.real(QStringLiteral("D/data/t6d_002_l")));
    }
};

// One row of a failure table: a label printed with each check, the operation, and the cause, cause
// text and path its FsResult must report.
struct Failing {
    const char* what;
    // Held as a function so the operation runs only after the row's own Fixture exists.
    std::function<FsResult()> op;
    FsCause cause;
    const char* text;
    const char* path;
};

}  // namespace

TEST(FsResult, EachFailingOperationNamesItsCauseAndThePathOfTheFailingStep)
{
    // Cause texts shared by several rows are named once.
    const char* notFound = "ファイルまたはフォルダが見つかりません";
    const char* exists = "同じ名前のファイルまたはフォルダが既にあります";
    // Names match without regard to case: T6D_001_A is taken as the existing t6d_001_a, D:\DATA
    // reaches the link, and tytle.t6d is taken as tytle.T6d. The reported path keeps the caller's
    // spelling.
    const Failing cases[] = {
        {"folder exists", [] { return makeDir(S("D:\\data\\T6D_001_A")); }, FsCause::Exists, exists,
         "D:\\data\\T6D_001_A"},
        {"parent missing", [] { return makeDir(S("D:\\none\\x")); }, FsCause::NotFound, notFound,
         "D:\\none\\x"},
        {"no such drive", [] { return makePath(S("Q:\\x")); }, FsCause::NoDrive,
         "ドライブが見つかりません", "Q:\\x"},
        {"dot dot", [] { return makeDir(S("D:\\data\\..\\x")); }, FsCause::BadPath,
         "パスの形式が正しくありません", "D:\\data\\..\\x"},
        // The link on the way is named, not the entry beyond it: it is what the user can act on.
        {"through a link", [] { return makeDir(S("D:\\data\\t6d_002_l\\x")); }, FsCause::SymLink,
         "シンボリックリンクを通したファイル操作はできません", "D:\\data\\t6d_002_l"},
        {"a link in place of the entry", [] { return removeDir(S("D:\\DATA\\t6d_002_l")); }, FsCause::SymLink,
         "シンボリックリンクを通したファイル操作はできません", "D:\\DATA\\t6d_002_l"},
        {"below a file", [] { return makePath(S("D:\\data\\loose.t6d\\x")); }, FsCause::NotAFolder,
         "フォルダではなくファイルがあります", "D:\\data\\loose.t6d\\x"},
        {"rename missing source", [] { return renamePath(S("D:\\data\\gone"), S("D:\\data\\new")); },
         FsCause::NotFound, notFound, "D:\\data\\gone"},
        {"rename onto an entry", [] { return renamePath(S("D:\\data\\loose.t6d"), S("D:\\data\\t6d_001_a")); },
         FsCause::Exists, exists, "D:\\data\\t6d_001_a"},
        {"remove missing file", [] { return removeFile(S("D:\\data\\gone.t6d")); }, FsCause::NotFound,
         notFound, "D:\\data\\gone.t6d"},
        {"remove a folder as a file", [] { return removeFile(S("D:\\data\\t6d_001_a")); },
         FsCause::IsAFolder, "ファイルではなくフォルダがあります", "D:\\data\\t6d_001_a"},
        {"remove a full folder", [] { return removeDir(S("D:\\data\\t6d_001_a\\Room001")); },
         FsCause::NotEmpty, "フォルダが空ではありません", "D:\\data\\t6d_001_a\\Room001"},
        {"remove a file as a folder", [] { return removeDir(S("D:\\data\\loose.t6d")); },
         FsCause::NotAFolder, "フォルダではなくファイルがあります", "D:\\data\\loose.t6d"},
        {"copy missing tree", [] { return copyTree(S("D:\\data\\gone"), S("D:\\data\\t6d_003_c")); },
         FsCause::NotFound, notFound, "D:\\data\\gone"},
        {"copy onto a file", [] { return copyTree(S("D:\\data\\t6d_001_a"), S("D:\\data\\loose.t6d")); },
         FsCause::Exists, exists, "D:\\data\\loose.t6d"},
        {"copy file onto a file", [] { return copyFile(S("D:\\data\\loose.t6d"), S("D:\\data\\t6d_001_a\\tytle.t6d")); },
         FsCause::Exists, exists, "D:\\data\\t6d_001_a\\tytle.t6d"},
        {"copy a folder as a file", [] { return copyFile(S("D:\\data\\t6d_001_a"), S("D:\\data\\x")); },
         FsCause::IsAFolder, "ファイルではなくフォルダがあります", "D:\\data\\t6d_001_a"},
        {"delete outside the pattern", [] { return deleteTree(S("D:\\data\\t6d_001_a"), S("D:\\data"), S("T6M*")); },
         FsCause::NotDeletable, "削除してよい名前のフォルダではないため、削除しませんでした",
         "D:\\data\\t6d_001_a"},
        {"delete below its parent", [] { return deleteTree(S("D:\\data\\t6d_001_a\\Room001"), S("D:\\data"), S("Room*")); },
         FsCause::NotDirectChild, "削除してよい場所にあるフォルダではないため、削除しませんでした",
         "D:\\data\\t6d_001_a\\Room001"},
        {"delete a link", [] { return deleteTree(S("D:\\data\\t6d_002_l"), S("D:\\data"), S("t6d_???_*")); },
         FsCause::SymLink, "シンボリックリンクを通したファイル操作はできません", "D:\\data\\t6d_002_l"},
        {"new copy of a missing tree", [] { return copyTreeNew(S("D:\\data\\gone"), S("D:\\data\\t6d_003_c")); },
         FsCause::NotFound, notFound, "D:\\data\\gone"},
        {"new copy of a file", [] { return copyTreeNew(S("D:\\data\\loose.t6d"), S("D:\\data\\t6d_003_c")); },
         FsCause::NotAFolder, "フォルダではなくファイルがあります", "D:\\data\\loose.t6d"},
        {"new copy onto an entry", [] { return copyTreeNew(S("D:\\data\\t6d_001_a"), S("D:\\data\\loose.t6d")); },
         FsCause::Exists, exists, "D:\\data\\loose.t6d"},
        {"copy over from nothing", [] { return copyTreeOver(S("D:\\data\\gone"), S("D:\\data\\t6d_001_a")); },
         FsCause::NotFound, notFound, "D:\\data\\gone"},
    };
    // A fresh Fixture per row means each failure is judged against the tree as built.
    for (const Failing& c : cases) {
        Fixture f;
        // QDir::System is added so entries other than plain files and folders also count in the
        // comparison.
        const QStringList before = QDir(f.t.real(QStringLiteral("D/data")))
                                       .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        const FsResult r = c.op();
        EXPECT_FALSE(r.ok()) << c.what;
        // The bool conversion must agree with ok().
        EXPECT_FALSE(bool(r)) << c.what;
        EXPECT_EQ(r.cause(), c.cause) << c.what;
        EXPECT_EQ(r.causeText(), S(c.text)) << c.what;
        EXPECT_EQ(r.path(), S(c.path)) << c.what;
        // failureLine joins the parts as 原因：, the cause text, a space, then the path in corner
        // brackets, e.g. 原因：ドライブが見つかりません 「Q:\x」.
        EXPECT_EQ(r.failureLine(), S("原因：") + S(c.text) + S(" 「") + S(c.path) + S("」")) << c.what;
        // A failure leaves the folder as it was: nothing made, nothing removed.
        EXPECT_EQ(QDir(f.t.real(QStringLiteral("D/data")))
                      .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  before)
            << c.what;
    }
}

TEST(FsResult, SuccessCarriesNoCause)
{
    Fixture f;
    // The operations run in order on one tree, each building on the ones before. new is made, then
    // deepened and renamed to t6d_003_n, and b inside it is removed later. A makePath over folders
    // that already exist also counts as success.
    const FsResult results[] = {
        makeDir(S("D:\\data\\new")),
        makePath(S("D:\\data\\new\\a\\b")),
        makePath(S("D:\\data\\new\\a")),  // there already
        renamePath(S("D:\\data\\new"), S("D:\\data\\t6d_003_n")),
        copyFile(S("D:\\data\\loose.t6d"), S("D:\\data\\copy.t6d")),
        removeFile(S("D:\\data\\copy.t6d")),
        removeDir(S("D:\\data\\t6d_003_n\\a\\b")),
        copyTree(S("D:\\data\\t6d_001_a"), S("D:\\data\\t6d_004_c")),
        copyTreeNew(S("D:\\data\\t6d_001_a"), S("D:\\data\\t6d_005_d")),
        copyTreeOver(S("D:\\data\\t6d_004_c"), S("D:\\data\\t6d_005_d")),
        deleteTree(S("D:\\data\\t6d_004_c"), S("D:\\data"), S("t6d_???_*")),
    };
    // A success must carry cause None, number 0, no path and no failure line.
    for (const FsResult& r : results) {
        EXPECT_TRUE(r.ok()) << r.failureLine().toStdString();
        EXPECT_EQ(r.cause(), FsCause::None);
        EXPECT_EQ(r.errorNumber(), 0);
        EXPECT_TRUE(r.path().isEmpty());
        EXPECT_TRUE(r.failureLine().isEmpty());
    }
    EXPECT_TRUE(f.t.readBytes(QStringLiteral("D/data/t6d_005_d/Room001/Bui01.t6d")) == "b");
    EXPECT_FALSE(QFileInfo::exists(f.t.real(QStringLiteral("D/data/t6d_004_c"))));
}

TEST(FsResult, SystemErrorNumbersGiveTheirCauseAndOthersKeepTheNumber)
{
    // Several numbers share a cause: EACCES, EPERM and EROFS give AccessDenied, ENOSPC and EDQUOT
    // give DiskFull. Any number not listed, EIO and even 0 among them, gives Other.
    struct Case { int error; FsCause cause; } cases[] = {
        {ENOENT, FsCause::NotFound},     {EACCES, FsCause::AccessDenied}, {EPERM, FsCause::AccessDenied},
        {EROFS, FsCause::AccessDenied},  {ENOSPC, FsCause::DiskFull},     {EDQUOT, FsCause::DiskFull},
        {EEXIST, FsCause::Exists},       {ENOTEMPTY, FsCause::NotEmpty},  {EBUSY, FsCause::InUse},
        {ENAMETOOLONG, FsCause::NameTooLong}, {EIO, FsCause::Other},      {0, FsCause::Other},
    };
    for (const Case& c : cases) {
        // The number is kept whatever cause it maps to, so errorNumber is checked in every row.
        const FsResult r = FsResult::fromError(std::error_code(c.error, std::generic_category()),
                                               S("D:\\x"));
        EXPECT_FALSE(r.ok()) << c.error;
        EXPECT_EQ(r.cause(), c.cause) << c.error;
        EXPECT_EQ(r.errorNumber(), c.error);
    }
    EXPECT_EQ(FsResult::fromErrno(ENOSPC, S("D:\\x")).causeText(), S("ディスクの空き容量が不足しています"));
    EXPECT_EQ(FsResult::fromErrno(EACCES, S("D:\\x")).causeText(), S("アクセスが拒否されました"));
    // For Other the text takes the number through QString::arg, so an unmapped error still reads
    // with its number.
    EXPECT_EQ(FsResult::fromErrno(EIO, S("D:\\x")).causeText(),
              S("ファイル操作でシステムのエラーが発生しました（エラー番号 %1）").arg(EIO));
    // A failure is never taken for success, whatever it was made from.
    EXPECT_FALSE(FsResult::failure(FsCause::None, S("D:\\x")).ok());
}

TEST(FsResult, TheCauseGoesUnderAMessageInItsOwnLineBreaks)
{
    const FsResult denied = FsResult::fromErrno(EACCES, S("D:\\a"));
    const QString line = S("原因：アクセスが拒否されました 「D:\\a」");
    // withCause puts the failure line after a break of the kind the message already uses: \r\n, \n
    // or \r, and \r\n when it has none. Given a success, it returns the message unchanged.
    struct Case { const char* message; const char* expected; } cases[] = {
        {"一行目\r\n二行目", "一行目\r\n二行目\r\n"},
        {"一行目\n二行目", "一行目\n二行目\n"},
        {"一行目\r二行目", "一行目\r二行目\r"},
        {"一行だけ", "一行だけ\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withCause(S(c.message), denied), S(c.expected) + line) << c.message;
        EXPECT_EQ(withCause(S(c.message), FsResult()), S(c.message)) << c.message;
    }
}

TEST(FsResult, AFailureInsideAStandInIsShownAtThePlaceItStandsFor)
{
    // under(from, to) moves a path below from to the same place below to. Here
    // D:\lib\~siage_copy\JKkmk001\a.t6d becomes D:\lib\T6M001_内装\JKkmk001\a.t6d.
    const FsResult r = FsResult::fromErrno(ENOSPC, S("D:\\lib\\~siage_copy\\JKkmk001\\a.t6d"));
    EXPECT_EQ(r.under(S("D:\\lib\\~siage_copy"), S("D:\\lib\\T6M001_内装")).path(),
              S("D:\\lib\\T6M001_内装\\JKkmk001\\a.t6d"));
    // Trailing backslashes on both folders still give a failure, and the cause carries over
    // unchanged.
    EXPECT_EQ(r.under(S("D:\\lib\\~siage_copy\\"), S("D:\\lib\\T6M001_内装\\")).cause(), FsCause::DiskFull);
    // Elsewhere, or a name that only begins alike, stays where it was.
    EXPECT_EQ(r.under(S("D:\\lib\\~siage"), S("D:\\x")).path(), r.path());
    EXPECT_EQ(r.under(S("D:\\other"), S("D:\\x")).path(), r.path());
    // under() on a success stays a success.
    EXPECT_TRUE(FsResult().under(S("D:\\lib"), S("D:\\x")).ok());
}

// Root passes every permission check: these run the operations as an ordinary user.
class FsResultDenied : public ::testing::Test {
protected:
    Fixture f;
    void SetUp() override
    {
        // The ordinary user may pass through the temporary root and write on drive D.
        QFile::setPermissions(f.t.root(), QFileDevice::Permissions(0x7755));
        // 0x7777 sets every read, write and pass-through bit of Qt's permission flags, so the
        // ordinary user may write on D itself.
        QFile::setPermissions(f.t.real(QStringLiteral("D")), QFileDevice::Permissions(0x7777));
        // 0x5555 keeps read and pass-through for everyone but write for no one, so making,
        // removing or renaming entries in D:\data is refused.
        QFile::setPermissions(f.t.real(QStringLiteral("D/data")), QFileDevice::Permissions(0x5555));
    }
    // Gives write back to D:\data, and read and write back to secret.t6d, which the second test
    // strips of every permission.
    void TearDown() override
    {
        QFile::setPermissions(f.t.real(QStringLiteral("D/data")), QFileDevice::Permissions(0x7755));
        QFile::setPermissions(f.t.real(QStringLiteral("D/src/sub/secret.t6d")), QFileDevice::Permissions(0x6644));
    }
};

TEST_F(FsResultDenied, AReadOnlyFolderIsNamedAsDenied)
{
    const char* denied = "アクセスが拒否されました";
    // A refusal names the entry inside the read-only folder. Moves and copies into it report the
    // destination, and the removal and the move out of it report the source.
    const Failing cases[] = {
        {"make in it", [] { return makeDir(S("D:\\data\\new")); }, FsCause::AccessDenied, denied,
         "D:\\data\\new"},
        {"rename out of it", [] { return renamePath(S("D:\\data\\loose.t6d"), S("D:\\moved.t6d")); },
         FsCause::AccessDenied, denied, "D:\\data\\loose.t6d"},
        {"rename into it", [] { return renamePath(S("D:\\free"), S("D:\\data\\free")); },
         FsCause::AccessDenied, denied, "D:\\data\\free"},
        {"remove from it", [] { return removeFile(S("D:\\data\\loose.t6d")); }, FsCause::AccessDenied,
         denied, "D:\\data\\loose.t6d"},
        {"copy a tree into it", [] { return copyTreeNew(S("D:\\free"), S("D:\\data\\t6d_009_x")); },
         FsCause::AccessDenied, denied, "D:\\data\\t6d_009_x"},  // where the copy was to stand
    };
    // D:\free lies outside the read-only folder and is written before any user change, as the
    // source of the moves and copies into D:\data.
    f.t.writeBytes(QStringLiteral("D/free/a.t6d"), "a");
    for (const Failing& c : cases) {
        // Each row gets its own AsOrdinaryUser, which ends with the row.
        AsOrdinaryUser user;
        const FsResult r = c.op();
        EXPECT_EQ(r.cause(), c.cause) << c.what;
        EXPECT_EQ(r.causeText(), S(c.text)) << c.what;
        EXPECT_EQ(r.path(), S(c.path)) << c.what;
    }
    // After all refusals, both sources still stand.
    EXPECT_TRUE(QFileInfo::exists(f.t.real(QStringLiteral("D/data/loose.t6d"))));
    EXPECT_TRUE(QFileInfo::exists(f.t.real(QStringLiteral("D/free/a.t6d"))));
}

TEST_F(FsResultDenied, ATreeCopyNamesTheFirstFileItCannotReadAndLeavesNothing)
{
    f.t.writeBytes(QStringLiteral("D/src/a.t6d"), "a");
    f.t.writeBytes(QStringLiteral("D/src/sub/secret.t6d"), "s");
    // An empty permission set takes all access away from secret.t6d, so the ordinary user can read
    // a.t6d but not this file.
    QFile::setPermissions(f.t.real(QStringLiteral("D/src/sub/secret.t6d")), QFileDevice::Permissions());
    FsResult r;
    {
        // The scope ends the ordinary user before the checks run.
        AsOrdinaryUser user;
        r = copyTreeNew(S("D:\\src"), S("D:\\dst"));
    }
    EXPECT_EQ(r.cause(), FsCause::AccessDenied);
    // The first unreadable file is named by its drive-form path inside the source.
    EXPECT_EQ(r.path(), S("D:\\src\\sub\\secret.t6d"));
    // D holds only data and src, so no dst and no partly copied tree was left behind.
    EXPECT_EQ(QDir(f.t.real(QStringLiteral("D"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{S("data"), S("src")}));
}
