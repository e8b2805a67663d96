#include "platform/drives.h"
#include "platform/fsstep.h"
#include "platform/userdelete.h"
#include "support/as_ordinary_user.h"
#include "support/fail_step.h"
#include "support/ordinary_user_tree.h"
#include "support/temp_drives.h"
#include "support/tree_state.h"

#include <QDir>
#include <QFile>

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat;

namespace {

const QString kParent = QStringLiteral("D:\\data");
const QString kProject = QStringLiteral("D:\\data\\t6d_001_a");
const QString kAside = QStringLiteral("D:\\data\\~siage_delete\\t6d_001_a");
const QString kPattern = QStringLiteral("t6d_???_*");

// A project of the user's: its title, two rooms, and a photo folder of the user's own.
void makeProject(const TempDrives& t)
{
    t.writeBytes(QStringLiteral("D/data/t6d_001_a/tytle.T6d"), "title");
    t.writeBytes(QStringLiteral("D/data/t6d_001_a/Room001/RoomPlate.t6d"), "room 1");
    t.writeBytes(QStringLiteral("D/data/t6d_001_a/Room001/床.T6d"), "floor 1");
    t.writeBytes(QStringLiteral("D/data/t6d_001_a/Room004/RoomPlate.t6d"), "room 4");
    t.writeBytes(QStringLiteral("D/data/t6d_001_a/Room004/写真/p.jpg"), "photo");
}

void setMode(const TempDrives& t, const QString& rel, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(t.real(rel)).constData(), mode), 0) << rel.toStdString();
}

// A folder made by root, after the tree was given to the ordinary user: another owner's.
void makeRootsFolder(const TempDrives& t, const QString& rel, mode_t mode, bool withFile)
{
    ASSERT_TRUE(QDir().mkpath(t.real(rel)));
    if (withFile) t.writeBytes(rel + QStringLiteral("/root.txt"), "root's");
    setMode(t, rel, mode);
}

struct Refusal {
    const char* what;
    bool needsRoot;  // another owner's entries: only root can make them
    std::function<void(const TempDrives&)> arrange;
    FsCause cause;
    QString named;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

const Refusal kRefusals[] = {
    {"a read-only file", false,
     [](const TempDrives& t) { setMode(t, QStringLiteral("D/data/t6d_001_a/Room004/写真/p.jpg"), 0444); },
     FsCause::ReadOnly, QStringLiteral("D:\\data\\t6d_001_a\\Room004\\写真\\p.jpg")},
    {"a read-only folder holding a file", false,
     [](const TempDrives& t) { setMode(t, QStringLiteral("D/data/t6d_001_a/Room004/写真"), 0555); },
     FsCause::ReadOnly, QStringLiteral("D:\\data\\t6d_001_a\\Room004\\写真")},
    {"an empty read-only folder", false,
     [](const TempDrives& t) {
         ASSERT_TRUE(QDir().mkpath(t.real(QStringLiteral("D/data/t6d_001_a/Room001/空"))));
         setMode(t, QStringLiteral("D/data/t6d_001_a/Room001/空"), 0555);
     },
     FsCause::ReadOnly, QStringLiteral("D:\\data\\t6d_001_a\\Room001\\空")},
    {"the project's folder itself read-only", false,
     [](const TempDrives& t) { setMode(t, QStringLiteral("D/data/t6d_001_a"), 0555); }, FsCause::ReadOnly, kProject},
    {"another owner's folder holding a file", true,
     [](const TempDrives& t) { makeRootsFolder(t, QStringLiteral("D/data/t6d_001_a/Room004/共有"), 0755, true); },
     FsCause::NotRemovable, QStringLiteral("D:\\data\\t6d_001_a\\Room004\\共有")},
    {"another owner's folder the user may not look into", true,
     [](const TempDrives& t) { makeRootsFolder(t, QStringLiteral("D/data/t6d_001_a/Room004/共有"), 0700, false); },
     FsCause::NotRemovable, QStringLiteral("D:\\data\\t6d_001_a\\Room004\\共有")},
    {"another owner's file in a folder with the sticky bit", true,
     [](const TempDrives& t) { makeRootsFolder(t, QStringLiteral("D/data/t6d_001_a/Room004/共有"), 01777, true); },
     FsCause::NotRemovable, QStringLiteral("D:\\data\\t6d_001_a\\Room004\\共有\\root.txt")},
};

}  // namespace

class UserDeleteRefusal : public ::testing::TestWithParam<Refusal> {};

// Whatever the delete must not or cannot remove stops it before anything goes: the project
// stands as it stood, every byte and mode, and the entry in the way is named.
TEST_P(UserDeleteRefusal, RemovesNothingAndNamesTheEntry)
{
    const Refusal& c = GetParam();
    if (c.needsRoot && geteuid() != 0) GTEST_SKIP() << "needs root to make another owner's entries";
    TempDrives t;
    makeProject(t);
    OrdinaryUserTree owned(t.root());
    c.arrange(t);
    const treestate::State before = treestate::of(t.real(QStringLiteral("D/data")));
    UserDelete d;
    {
        AsOrdinaryUser user;
        d = deleteUserTree(kProject, kParent, kPattern);
    }
    EXPECT_EQ(d.result.cause(), c.cause);
    EXPECT_EQ(d.result.path(), c.named);
    EXPECT_TRUE(d.remains.isEmpty());
    EXPECT_EQ(treestate::of(t.real(QStringLiteral("D/data"))), before);
}

INSTANTIATE_TEST_SUITE_P(UserDelete, UserDeleteRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// An immutable file (chattr +i) can be removed by no one: it stops the delete before anything
// goes, as a read-only one does.
TEST(UserDelete, AnImmutableFileIsNamedAndNothingIsRemoved)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file immutable";
    TempDrives t;
    makeProject(t);
    const QByteArray file = QFile::encodeName(t.real(QStringLiteral("D/data/t6d_001_a/Room004/写真/p.jpg")));
    struct Immutable {
        int fd, flags = 0;
        bool on = false;
        explicit Immutable(const QByteArray& path) : fd(::open(path.constData(), O_RDONLY | O_CLOEXEC))
        {
            if (fd < 0 || ::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return;
            int set = flags | FS_IMMUTABLE_FL;
            on = ::ioctl(fd, FS_IOC_SETFLAGS, &set) == 0;
        }
        ~Immutable()
        {
            if (on) (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            if (fd >= 0) ::close(fd);
        }
    } immutable(file);
    if (!immutable.on) GTEST_SKIP() << "the file system takes no immutable flag";
    const treestate::State before = treestate::of(t.real(QStringLiteral("D/data")));
    const UserDelete d = deleteUserTree(kProject, kParent, kPattern);
    EXPECT_EQ(d.result.cause(), FsCause::NotRemovable);
    EXPECT_EQ(d.result.path(), kProject + QStringLiteral("\\Room004\\写真\\p.jpg"));
    EXPECT_TRUE(d.remains.isEmpty());
    EXPECT_EQ(treestate::of(t.real(QStringLiteral("D/data"))), before);
}

// Without anything in the way the whole tree goes, links inside as links, and nothing of the
// delete stays beside the projects.
TEST(UserDelete, ATreeWithNothingInTheWayGoesWhole)
{
    TempDrives t;
    makeProject(t);
    t.writeBytes(QStringLiteral("D/keep/precious.txt"), "keep");
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/keep")), t.real(QStringLiteral("D/data/t6d_001_a/link"))));
    t.writeBytes(QStringLiteral("D/data/t6d_002_b/tytle.T6d"), "other");
    OrdinaryUserTree owned(t.root());
    UserDelete d;
    {
        AsOrdinaryUser user;
        d = deleteUserTree(kProject, kParent, kPattern);
    }
    EXPECT_TRUE(d.result) << d.result.failureLine().toStdString();
    EXPECT_TRUE(d.remains.isEmpty());
    EXPECT_EQ(QDir(t.real(QStringLiteral("D/data"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("t6d_002_b")});
    EXPECT_EQ(t.readBytes(QStringLiteral("D/keep/precious.txt")), QByteArray("keep"));
}

// The same confinement as any tree delete: a name off the pattern, a folder that is not
// directly in the parent, a link in the folder's place.
TEST(UserDelete, OnlyADirectChildOfItsNameIsDeleted)
{
    TempDrives t;
    makeProject(t);
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/data/t6d_001_a")), t.real(QStringLiteral("D/data/t6d_002_l"))));
    const treestate::State before = treestate::of(t.real(QStringLiteral("D/data")));
    EXPECT_EQ(deleteUserTree(kProject, kParent, QStringLiteral("T6M*")).result.cause(), FsCause::NotDeletable);
    EXPECT_EQ(deleteUserTree(kProject + QStringLiteral("\\Room001"), kParent, QStringLiteral("*")).result.cause(),
              FsCause::NotDirectChild);
    EXPECT_EQ(deleteUserTree(QStringLiteral("D:\\data\\t6d_002_l"), kParent, kPattern).result.cause(), FsCause::SymLink);
    EXPECT_EQ(treestate::of(t.real(QStringLiteral("D/data"))), before);
}

// A failure of the step aside itself removes nothing; a failure of a removal after it leaves
// the project off the list with its rest aside, named with where it stands and how much of it
// is left, and the next start clears it.
TEST(UserDelete, AFailureMidwayLeavesTheRestAsideAndTheNextStartClearsIt)
{
    {
        TempDrives t;
        makeProject(t);
        const treestate::State before = treestate::of(t.real(QStringLiteral("D/data")));
        FailStep fail(1);
        const UserDelete d = deleteUserTree(kProject, kParent, kPattern);
        EXPECT_EQ(d.result.errorNumber(), EIO);
        EXPECT_EQ(d.result.path(), kProject);
        EXPECT_TRUE(d.remains.isEmpty());
        EXPECT_EQ(treestate::of(t.real(QStringLiteral("D/data"))), before);
    }
    for (const int k : {2, 5, 9}) {
        SCOPED_TRACE(k);
        TempDrives t;
        makeProject(t);
        UserDelete d;
        {
            FailStep fail(k);
            d = deleteUserTree(kProject, kParent, kPattern);
        }
        EXPECT_EQ(d.result.errorNumber(), EIO);
        EXPECT_TRUE(d.result.path().startsWith(kAside)) << d.result.path().toStdString();
        EXPECT_EQ(d.remains, kAside);
        EXPECT_FALSE(QFileInfo::exists(t.real(QStringLiteral("D/data/t6d_001_a"))));
        const auto rest = t.treeBytes(QStringLiteral("D/data/~siage_delete/t6d_001_a"));
        EXPECT_EQ(d.remainingFiles, int(rest.size()));
        if (k == 2) EXPECT_EQ(d.remainingFiles, 5);  // the first removal failed: every file stays
        // Only files that were the project's, with their bytes.
        for (const auto& [path, bytes] : rest)
            EXPECT_EQ(bytes, t.readBytes(QStringLiteral("D/data/~siage_delete/t6d_001_a/") + path));

        EXPECT_TRUE(clearDeleteRemains(kParent, kPattern).empty());
        EXPECT_TRUE(QDir(t.real(QStringLiteral("D/data"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }
}

// What the start cannot clear is named and stays for the next start; entries of the aside
// folder that no delete of this list put there are left alone.
TEST(UserDelete, RemainsTheStartCannotClearAreNamed)
{
    TempDrives t;
    makeProject(t);
    t.writeBytes(QStringLiteral("D/data/~siage_delete/T6M001_x/MasterName.t6d"), "a set's");
    {
        FailStep fail(2);
        ASSERT_EQ(deleteUserTree(kProject, kParent, kPattern).remains, kAside);
    }
    ASSERT_TRUE(QFileInfo::exists(t.real(QStringLiteral("D/data/~siage_delete/t6d_001_a/Room004/写真/p.jpg"))));
    setMode(t, QStringLiteral("D/data/~siage_delete/t6d_001_a/Room004/写真/p.jpg"), 0444);
    std::vector<DeleteRemains> left;
    {
        OrdinaryUserTree owned(t.root());
        AsOrdinaryUser user;
        left = clearDeleteRemains(kParent, kPattern);
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].path, kAside);
    EXPECT_EQ(left[0].why.cause(), FsCause::ReadOnly);
    EXPECT_EQ(left[0].why.path(), kAside + QStringLiteral("\\Room004\\写真\\p.jpg"));
    EXPECT_EQ(t.readBytes(QStringLiteral("D/data/~siage_delete/t6d_001_a/Room004/写真/p.jpg")), QByteArray("photo"));
    EXPECT_EQ(t.readBytes(QStringLiteral("D/data/~siage_delete/T6M001_x/MasterName.t6d")), QByteArray("a set's"));
}

// A delete of the same name while an earlier one's rest still stands aside takes the next
// name; the start clears both.
TEST(UserDelete, AnEarlierRestOfTheSameNameTakesNothingAway)
{
    TempDrives t;
    makeProject(t);
    t.writeBytes(QStringLiteral("D/data/~siage_delete/t6d_001_a/old.txt"), "old");
    const UserDelete d = deleteUserTree(kProject, kParent, kPattern);
    EXPECT_TRUE(d.result) << d.result.failureLine().toStdString();
    EXPECT_FALSE(QFileInfo::exists(t.real(QStringLiteral("D/data/t6d_001_a"))));
    EXPECT_EQ(t.readBytes(QStringLiteral("D/data/~siage_delete/t6d_001_a/old.txt")), QByteArray("old"));
    EXPECT_TRUE(clearDeleteRemains(kParent, kPattern).empty());
    EXPECT_TRUE(QDir(t.real(QStringLiteral("D/data"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// The program's own removals of its own trees keep clearing the read-only files it copied.
TEST(UserDelete, TheProgramsOwnTreeRemovalStillClearsReadOnlyFiles)
{
    TempDrives t;
    makeProject(t);
    OrdinaryUserTree owned(t.root());
    setMode(t, QStringLiteral("D/data/t6d_001_a/Room004/写真/p.jpg"), 0444);
    AsOrdinaryUser user;
    EXPECT_TRUE(deleteTree(kProject, kParent, kPattern));
    EXPECT_FALSE(QFileInfo::exists(t.real(QStringLiteral("D/data/t6d_001_a"))));
}

// The messages: nothing removed, or what remains and where; each with what to do.
TEST(UserDelete, TheMessageSaysWhatWasRemovedWhatRemainsAndWhatToDo)
{
    const QString what = QStringLiteral("工事フォルダ 「D:\\data\\t6d_001_a」");
    UserDelete refused{FsResult::failure(FsCause::ReadOnly, kProject + QStringLiteral("\\Room004\\写真\\p.jpg"))};
    EXPECT_EQ(userDeleteFailedText(what, QStringLiteral("工事一覧"), refused),
              what + QStringLiteral(" を削除できませんでした。\r何も削除していません。\r\r"
                                    "読み取り専用のファイルやフォルダは削除しません。\r"
                                    "削除するときは、読み取り専用を外して下さい。"));
    UserDelete stopped{FsResult::fromErrno(EIO, kAside + QStringLiteral("\\tytle.T6d")), kAside, 7};
    EXPECT_EQ(userDeleteFailedText(what, QStringLiteral("工事一覧"), stopped),
              what + QStringLiteral(" の削除が途中で止まりました。\r工事一覧からは外れています。\r"
                                    "削除できなかった残り（ファイル 7 個）は次のフォルダにあります。\r") +
                  kAside +
                  QStringLiteral("\r\r使用中のファイルや書き込み禁止の設定を確認して下さい。\r"
                                 "残りは、次に起動するときにもう一度削除します。"));
    for (const FsCause c : {FsCause::NotRemovable, FsCause::AccessDenied})
        EXPECT_EQ(userDeleteRemedy(FsResult::failure(c, kProject)),
                  QStringLiteral("削除するときは、ファイルやフォルダの所有者とアクセス権を確かめて下さい。"));
    EXPECT_TRUE(userDeleteRemedy(FsResult::failure(FsCause::MountPoint, kProject)).contains(QStringLiteral("マウントを解除")));
}
