// Folder swaps and the removal of what they set aside: the old entries a swap exchanges out,
// and what an earlier run left, go whatever the modes of the folders in them, never through a
// symbolic link and never changing the mode of a file; what cannot be removed never blocks the
// next swap and is named once.
#include "platform/atomicfile.h"

#include "platform/drives.h"
#include "support/as_ordinary_user.h"
#include "support/ordinary_user_tree.h"
#include "support/temp_drives.h"
#include "support/tmpfs_mount.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kParentRel = QStringLiteral("D/p");
const QString kFolderRel = QStringLiteral("D/p/Room001");
const QString kFolder = QStringLiteral("D:\\p\\Room001");
const QString kShadow = QStringLiteral("D:\\p\\~siage_new_Room001");

struct Swapped {
    bool begun = false, committed = false;
    QString shadow, left;
    plat::FsResult why;
};

// One swap of the folder that replaces its data.t6d with `bytes`.
Swapped swapWith(const QByteArray& bytes)
{
    Swapped out;
    plat::FolderSwap swap(kFolder);
    out.begun = swap.begin();
    if (!out.begun) return out;
    out.shadow = swap.shadow();
    plat::AtomicFile f;
    if (f.open(plat::joinPath(swap.shadow(), QStringLiteral("data.t6d"))) != plat::AtomicFile::Open::Ok ||
        !f.writeAll(bytes) || !f.commit())
        return out;
    out.committed = swap.commit();
    out.left = swap.oldLeft();
    out.why = swap.oldLeftCause();
    return out;
}

// The same swap made as the ordinary user, for whom the modes of the folders count.
Swapped swapAsUser(const QByteArray& bytes)
{
    AsOrdinaryUser user;
    return swapWith(bytes);
}

struct FolderSwapRemoval : ::testing::Test {
    TempDrives drives;

    QStringList entries(const QString& rel) const
    {
        return QDir(drives.real(rel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                QDir::Name);
    }
    int modeOf(const QString& rel) const
    {
        struct stat st;
        return ::lstat(QFile::encodeName(drives.real(rel)).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    void setMode(const QString& rel, int mode) const
    {
        fs::permissions(QFile::encodeName(drives.real(rel)).toStdString(), fs::perms(mode));
    }
    std::string realStd(const QString& rel) const { return QFile::encodeName(drives.real(rel)).toStdString(); }
    // What a symbolic link holds, as written; empty for an entry that is no link.
    std::string linkText(const QString& rel) const
    {
        std::error_code ec;
        const fs::path p = fs::read_symlink(realStd(rel), ec);
        return ec ? std::string() : p.string();
    }
    ino_t inodeOf(const QString& rel) const
    {
        struct stat st;
        return ::lstat(realStd(rel).c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

TEST_F(FolderSwapRemoval, OldEntriesGoWhateverTheModesOfTheFoldersInThem)
{
    struct File {
        const char* path;  // below the folder
        int mode;
    };
    struct Case {
        const char* what;
        std::vector<File> files;
        std::vector<const char*> readOnly;  // folders below the folder, given mode 0555
        bool linkOut;                       // a link to a read-only folder outside the folder
    };
    const Case cases[] = {
        {"a read-only folder", {{"写真/p.jpg", 0644}}, {"写真"}, false},
        {"read-only folders nested", {{"a/b/c/f.t6d", 0644}, {"a/g.t6d", 0644}}, {"a", "a/b", "a/b/c"}, false},
        {"a read-only folder deep in writable ones", {{"x/y/z/f.t6d", 0644}}, {"x/y/z"}, false},
        {"a read-only file in a read-only folder", {{"写真/p.jpg", 0444}}, {"写真"}, false},
        {"a link to a read-only folder outside", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(drives.real(QStringLiteral("D"))).removeRecursively();
        drives.writeBytes(kFolderRel + QStringLiteral("/data.t6d"), "old");
        for (const File& f : c.files) drives.writeBytes(kFolderRel + QLatin1Char('/') + S(f.path), S(f.path).toUtf8());
        drives.writeBytes(QStringLiteral("D/outside/o.t6d"), "outside");
        if (c.linkOut)
            fs::create_directory_symlink(QFile::encodeName(drives.real(QStringLiteral("D/outside"))).toStdString(),
                                         QFile::encodeName(drives.real(kFolderRel + S("/外"))).toStdString());
        OrdinaryUserTree owned(drives.root());
        for (const File& f : c.files) setMode(kFolderRel + QLatin1Char('/') + S(f.path), f.mode);
        for (const char* d : c.readOnly) setMode(kFolderRel + QLatin1Char('/') + S(d), 0555);
        setMode(QStringLiteral("D/outside"), 0555);

        for (const QByteArray bytes : {QByteArray("first"), QByteArray("second")}) {
            const Swapped s = swapAsUser(bytes);
            EXPECT_TRUE(s.committed) << bytes.constData();
            EXPECT_EQ(s.left, QString());
            EXPECT_EQ(entries(kParentRel), QStringList{QStringLiteral("Room001")});
            EXPECT_EQ(drives.readBytes(kFolderRel + QStringLiteral("/data.t6d")), bytes);
            for (const File& f : c.files) {
                const QString rel = kFolderRel + QLatin1Char('/') + S(f.path);
                EXPECT_EQ(drives.readBytes(rel), S(f.path).toUtf8()) << f.path;
                EXPECT_EQ(modeOf(rel), f.mode) << f.path;
            }
            EXPECT_EQ(modeOf(QStringLiteral("D/outside")), 0555);
            EXPECT_EQ(drives.readBytes(QStringLiteral("D/outside/o.t6d")), QByteArray("outside"));
        }
    }
}

// A shadow an earlier run left, with a read-only folder in it, is cleared and its name taken
// again by the next swap.
TEST_F(FolderSwapRemoval, ALeftoverWithAReadOnlyFolderInItIsClearedByTheNextSwap)
{
    drives.writeBytes(kFolderRel + QStringLiteral("/data.t6d"), "old");
    drives.writeBytes(QStringLiteral("D/p/~siage_new_Room001/写真/p.jpg"), "photo");
    OrdinaryUserTree owned(drives.root());
    setMode(QStringLiteral("D/p/~siage_new_Room001/写真"), 0555);
    setMode(QStringLiteral("D/p/~siage_new_Room001"), 0555);
    const Swapped s = swapAsUser("new");
    EXPECT_TRUE(s.committed);
    EXPECT_EQ(s.shadow, kShadow);
    EXPECT_EQ(s.left, QString());
    EXPECT_EQ(entries(kParentRel), QStringList{QStringLiteral("Room001")});
    EXPECT_EQ(drives.readBytes(kFolderRel + QStringLiteral("/data.t6d")), QByteArray("new"));
}

// Old entries holding a folder of another owner that the user may not change stay: the swap
// stands and names the folder that stays and why, once. The next swap takes another name,
// tries the removal again without naming it, and clears it once it can be removed.
TEST_F(FolderSwapRemoval, OldEntriesThatCannotBeRemovedAreNamedOnceAndBlockNoSwap)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    drives.writeBytes(kFolderRel + QStringLiteral("/data.t6d"), "old");
    drives.writeBytes(kFolderRel + QStringLiteral("/locked/f.t6d"), "locked");
    OrdinaryUserTree owned(drives.root());
    const QByteArray locked = QFile::encodeName(drives.real(kFolderRel + QStringLiteral("/locked")));
    ASSERT_EQ(::lchown(locked.constData(), 0, 0), 0);
    ASSERT_EQ(::lchown((locked + "/f.t6d").constData(), 0, 0), 0);
    setMode(kFolderRel + QStringLiteral("/locked"), 0555);

    const Swapped first = swapAsUser("first");
    const Swapped second = swapAsUser("second");
    EXPECT_TRUE(first.committed);
    EXPECT_EQ(first.shadow, kShadow);
    EXPECT_EQ(first.left, kShadow);
    EXPECT_EQ(first.why.cause(), plat::FsCause::AccessDenied);
    EXPECT_EQ(first.why.path(), kShadow + QStringLiteral("\\locked\\f.t6d"));
    const QString text = plat::oldEntriesLeftText(first.left, first.why);
    EXPECT_TRUE(text.contains(kShadow)) << text.toStdString();
    EXPECT_TRUE(text.contains(first.why.failureLine())) << text.toStdString();

    EXPECT_TRUE(second.committed);
    EXPECT_EQ(second.shadow, kShadow + QStringLiteral(".2"));
    EXPECT_EQ(second.left, QString());
    EXPECT_EQ(entries(kParentRel), (QStringList{QStringLiteral("Room001"), QStringLiteral("~siage_new_Room001")}));
    EXPECT_EQ(drives.readBytes(kFolderRel + QStringLiteral("/data.t6d")), QByteArray("second"));
    EXPECT_EQ(drives.readBytes(kFolderRel + QStringLiteral("/locked/f.t6d")), QByteArray("locked"));

    // Once the user may remove what is in it, the next swap clears it.
    setMode(QStringLiteral("D/p/~siage_new_Room001/locked"), 0777);
    const Swapped third = swapAsUser("third");
    EXPECT_TRUE(third.committed);
    EXPECT_EQ(third.shadow, kShadow);
    EXPECT_EQ(entries(kParentRel), QStringList{QStringLiteral("Room001")});
}

// What interrupted runs left beside the data goes by the exact forms of the names the program
// writes and swaps in the folder, and the user's entries named alike stay: a clearing of the
// folder, a swap given the names of its parent (one told nothing clears only its own shadows)
// and a write, which clears only what writes of the same file left.
TEST_F(FolderSwapRemoval, OnlyTheProgramsOwnLeftoversAreClearedAndTheUsersLookAlikesStay)
{
    const plat::OwnNames project{{QStringLiteral("tytle.T6d"), QStringLiteral("PosName.T6d")}, {QStringLiteral("Room???")}};
    const QStringList users = {S("~siage_工程.abcdef"), S("~siage_写真/a.jpg"), S("~siage_new_控え/f.txt"),
                               S("~siage_kept_Room003/memo.txt"), S("~siage_tytle.T6d.backup1"),
                               S("~Siage_tytle.T6d.Ab12Cd"), S("Room001/data.t6d")};
    const auto leave = [&](const QStringList& ours) {
        for (const QString& f : users + ours) drives.writeBytes(kParentRel + QLatin1Char('/') + f, f.toUtf8());
    };
    const auto tops = [](const QStringList& files) {
        QStringList out;
        for (const QString& f : files)
            if (!out.contains(f.section(QLatin1Char('/'), 0, 0))) out << f.section(QLatin1Char('/'), 0, 0);
        out.sort();
        return out;
    };
    const QStringList ours = {S("~siage_tytle.T6d.Ab12Cd"), S("~siage_PosName.T6d.zzzzzz"),
                              S("~siage_new_Room002/RoomPlate.t6d"), S("~siage_new_Room001.3/RoomPlate.t6d")};
    leave(ours);
    plat::clearLeftovers(QStringLiteral("D:\\p"), project);
    EXPECT_EQ(entries(kParentRel), tops(users));
    for (const QString& f : users) EXPECT_EQ(drives.readBytes(kParentRel + QLatin1Char('/') + f), f.toUtf8());

    // A swap told nothing of its parent clears its own shadows only; told, the others' too.
    leave(ours);
    {
        plat::FolderSwap swap(kFolder);
        ASSERT_TRUE(swap.begin());
        ASSERT_TRUE(swap.commit());
    }
    EXPECT_EQ(entries(kParentRel), tops(users + ours.mid(0, 3)));
    {
        plat::FolderSwap swap(kFolder, project);
        ASSERT_TRUE(swap.begin());
        ASSERT_TRUE(swap.commit());
    }
    EXPECT_EQ(entries(kParentRel), tops(users));

    // A write clears what writes of its own file left.
    leave(ours.mid(0, 2));
    plat::AtomicFile f;
    ASSERT_EQ(f.open(QStringLiteral("D:\\p\\tytle.T6d")), plat::AtomicFile::Open::Ok);
    ASSERT_TRUE(f.writeAll("title") && f.commit());
    EXPECT_EQ(entries(kParentRel), tops(users + QStringList{S("tytle.T6d"), ours[1]}));
    for (const QString& u : users) EXPECT_EQ(drives.readBytes(kParentRel + QLatin1Char('/') + u), u.toUtf8());
}

// The new tree a swap puts in place keeps what the user had in the old one: every folder its
// mode (also one the swap wrote into, made read-only by the user), every symbolic link its
// target as written, without following it, and every other entry its inode. Two swaps in a
// row, as an ordinary user.
TEST_F(FolderSwapRemoval, ANewTreeKeepsTheFolderModesLinksAndEntriesOfTheOld)
{
    drives.writeBytes(kFolderRel + QStringLiteral("/data.t6d"), "old");
    drives.writeBytes(kFolderRel + S("/写真/p.jpg"), "photo");
    drives.writeBytes(kFolderRel + S("/a/b/f.t6d"), "deep");
    drives.writeBytes(kFolderRel + S("/私用/m.txt"), "memo");
    drives.writeBytes(QStringLiteral("D/outside/o.t6d"), "outside");
    const std::string outside = realStd(QStringLiteral("D/outside"));
    const std::vector<std::pair<QString, std::string>> links = {
        {S("外"), outside},                       // a folder elsewhere
        {S("相対"), "写真/p.jpg"},                // a file of the folder, relative
        {S("切れ"), "../どこにもない"},           // pointing at nothing
    };
    for (const auto& [name, target] : links)
        fs::create_symlink(target, realStd(kFolderRel + QLatin1Char('/') + name));
    ASSERT_EQ(::mkfifo(realStd(kFolderRel + S("/pipe")).c_str(), 0640), 0);
    const ino_t fifo = inodeOf(kFolderRel + S("/pipe"));
    OrdinaryUserTree owned(drives.root());
    const std::vector<std::pair<QString, int>> modes = {
        {S("写真"), 0555}, {S("a"), 0700}, {S("a/b"), 0555}, {S("私用"), 0750}};
    for (const auto& [rel, mode] : modes) setMode(kFolderRel + QLatin1Char('/') + rel, mode);
    setMode(QStringLiteral("D/outside"), 0555);

    for (const QByteArray bytes : {QByteArray("first"), QByteArray("second")}) {
        SCOPED_TRACE(bytes.constData());
        bool committed = false;
        {
            AsOrdinaryUser user;
            plat::FolderSwap swap(kFolder);
            ASSERT_TRUE(swap.begin()) << swap.failure().failureLine().toStdString();
            // The program writes into the folder the user made read-only.
            plat::AtomicFile f;
            ASSERT_EQ(f.open(plat::joinPath(swap.shadow(), S("写真\\new.t6d"))), plat::AtomicFile::Open::Ok);
            ASSERT_TRUE(f.writeAll(bytes) && f.commit());
            committed = swap.commit();
            EXPECT_TRUE(swap.oldLeft().isEmpty());
        }
        EXPECT_TRUE(committed);
        EXPECT_EQ(entries(kParentRel), QStringList{QStringLiteral("Room001")});
        EXPECT_EQ(drives.readBytes(kFolderRel + S("/写真/new.t6d")), bytes);
        for (const auto& [rel, mode] : modes) EXPECT_EQ(modeOf(kFolderRel + QLatin1Char('/') + rel), mode) << rel.toStdString();
        for (const auto& [name, target] : links) EXPECT_EQ(linkText(kFolderRel + QLatin1Char('/') + name), target);
        EXPECT_EQ(drives.readBytes(kFolderRel + S("/相対")), QByteArray("photo"));
        EXPECT_EQ(drives.readBytes(kFolderRel + S("/a/b/f.t6d")), QByteArray("deep"));
        EXPECT_EQ(drives.readBytes(kFolderRel + S("/私用/m.txt")), QByteArray("memo"));
        EXPECT_EQ(inodeOf(kFolderRel + S("/pipe")), fifo);
        EXPECT_EQ(modeOf(QStringLiteral("D/outside")), 0555);
        EXPECT_EQ(entries(QStringLiteral("D/outside")), QStringList{QStringLiteral("o.t6d")});
        EXPECT_EQ(drives.readBytes(QStringLiteral("D/outside/o.t6d")), QByteArray("outside"));
    }
}

// Another file system mounted inside the folder, or on the folder itself, cannot go into a
// new tree: the swap does not begin, names where it is mounted, and leaves it untouched.
// One that comes into the old entries while a swap runs stays with them: the swap stands and
// names it once, its content is never entered, and no later swap is blocked.
TEST_F(FolderSwapRemoval, AFileSystemMountedInsideIsNeverEnteredAndIsNamed)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount";
    const auto fill = [&](const QString& rel) {
        drives.writeBytes(rel + QStringLiteral("/f.txt"), "mounted");
        drives.writeBytes(rel + QStringLiteral("/sub/g.txt"), "sub");
        for (const char* p : {"", "/f.txt", "/sub", "/sub/g.txt"})
            ASSERT_EQ(::lchown(realStd(rel + S(p)).c_str(), 65534, 65534), 0);
        setMode(rel + QStringLiteral("/sub"), 0555);
        setMode(rel + QStringLiteral("/f.txt"), 0640);
    };
    const auto untouched = [&](const QString& rel) {
        EXPECT_EQ(drives.readBytes(rel + QStringLiteral("/f.txt")), QByteArray("mounted"));
        EXPECT_EQ(drives.readBytes(rel + QStringLiteral("/sub/g.txt")), QByteArray("sub"));
        EXPECT_EQ(modeOf(rel + QStringLiteral("/sub")), 0555);
        EXPECT_EQ(modeOf(rel + QStringLiteral("/f.txt")), 0640);
    };

    for (const QString& at : {S("/共有"), QString()}) {
        SCOPED_TRACE(at.toStdString());
        QDir(drives.real(QStringLiteral("D"))).removeRecursively();
        drives.writeBytes(kFolderRel + QStringLiteral("/data.t6d"), "old");
        const QString mountRel = kFolderRel + at;
        ASSERT_TRUE(QDir().mkpath(drives.real(mountRel)));
        OrdinaryUserTree owned(drives.root());
        TmpfsMount mount(drives.real(mountRel));
        if (!mount.ok()) GTEST_SKIP() << "this machine refuses the mount";
        ASSERT_NO_FATAL_FAILURE(fill(mountRel));
        {
            AsOrdinaryUser user;
            plat::FolderSwap swap(kFolder);
            EXPECT_FALSE(swap.begin());
            EXPECT_EQ(swap.failure().cause(), plat::FsCause::MountPoint);
            EXPECT_EQ(swap.failure().path(), kFolder + QString(at).replace(QLatin1Char('/'), QLatin1Char('\\')));
        }
        EXPECT_EQ(entries(kParentRel), QStringList{QStringLiteral("Room001")});
        EXPECT_EQ(drives.readBytes(kFolderRel + QStringLiteral("/data.t6d")), at.isEmpty() ? QByteArray() : QByteArray("old"));
        untouched(mountRel);
    }

    // Mounted while a swap runs: it goes with the old entries.
    QDir(drives.real(QStringLiteral("D"))).removeRecursively();
    drives.writeBytes(kFolderRel + QStringLiteral("/data.t6d"), "old");
    ASSERT_TRUE(QDir().mkpath(drives.real(kFolderRel + S("/共有"))));
    OrdinaryUserTree owned(drives.root());
    std::optional<TmpfsMount> mount;
    Swapped first, second;
    {
        AsOrdinaryUser user;
        plat::FolderSwap swap(kFolder);
        ASSERT_TRUE(swap.begin());
        {
            plat::AtomicFile f;
            ASSERT_EQ(f.open(plat::joinPath(swap.shadow(), QStringLiteral("data.t6d"))), plat::AtomicFile::Open::Ok);
            ASSERT_TRUE(f.writeAll("first") && f.commit());
        }
        setfsuid(0);
        mount.emplace(drives.real(kFolderRel + S("/共有")));
        if (!mount->ok()) GTEST_SKIP() << "this machine refuses the mount";
        ASSERT_NO_FATAL_FAILURE(fill(kFolderRel + S("/共有")));
        setfsuid(65534);
        first.committed = swap.commit();
        first.left = swap.oldLeft();
        first.why = swap.oldLeftCause();
    }
    mount->movedTo(drives.real(S("D/p/~siage_new_Room001/共有")));
    EXPECT_TRUE(first.committed);
    EXPECT_EQ(first.left, kShadow);
    EXPECT_EQ(first.why.cause(), plat::FsCause::MountPoint);
    EXPECT_EQ(first.why.path(), kShadow + S("\\共有"));
    const QString text = plat::oldEntriesLeftText(first.left, first.why);
    EXPECT_TRUE(text.contains(first.why.failureLine())) << text.toStdString();
    EXPECT_TRUE(text.contains(S("マウントを解除"))) << text.toStdString();
    untouched(S("D/p/~siage_new_Room001/共有"));
    second = swapAsUser("second");
    EXPECT_TRUE(second.committed);
    EXPECT_EQ(second.shadow, kShadow + QStringLiteral(".2"));
    EXPECT_EQ(second.left, QString());  // told once, by the swap that left it
    EXPECT_EQ(drives.readBytes(kFolderRel + QStringLiteral("/data.t6d")), QByteArray("second"));
    untouched(S("D/p/~siage_new_Room001/共有"));
    mount.reset();

    // Unmounted, what is left goes with the next swap.
    const Swapped third = swapAsUser("third");
    EXPECT_TRUE(third.committed);
    EXPECT_EQ(entries(kParentRel), QStringList{QStringLiteral("Room001")});
}

}  // namespace
