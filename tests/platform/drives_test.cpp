/*
 * Exercises the Windows-style path layer over a temporary root in which each existing letter
 * folder stands for a drive, so "D:\x" maps to a folder D beneath it. Paths resolve component by
 * component ignoring case, with any dot component refused and nothing reached through a symbolic
 * link except the drive folder itself. The tests cover wildcard matching, case-blind creation,
 * renaming and sorted listing, and copyTree leaving out the leftovers an OwnNames describes. They
 * also cover deleteTree confined to a pattern-matched child of a parent and stopping at a mounted
 * file system, including one mounted mid-run through setFsStepWatcher.
 */
#include "platform/drives.h"
#include "platform/fsstep.h"
#include "support/temp_drives.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <optional>

using namespace plat;

TEST(Drives, OnlyExistingLetterFoldersAreDrives)
{
    // Only folders C and E exist under the root, so only those letters are drives.
    TempDrives t(QStringLiteral("CE"));
    EXPECT_EQ(driveList(), (QStringList{QStringLiteral("C:"), QStringLiteral("E:")}));
    // The drive letter is matched ignoring case.
    EXPECT_TRUE(driveExists(QStringLiteral("e:")));
    EXPECT_FALSE(driveExists(QStringLiteral("D:")));
    EXPECT_FALSE(realPath(QStringLiteral("D:\\x")).has_value());
    // A path with no drive letter resolves to nothing.
    EXPECT_FALSE(realPath(QStringLiteral("\\x")).has_value());
}

TEST(Drives, ComponentsResolveIgnoringCaseAndDotsAreRefused)
{
    TempDrives t;
    QDir().mkpath(t.real(QStringLiteral("D/KDM_siageデータ/X")));
    // Every component is looked up ignoring case, and the result takes the spelling on disk.
    auto p = realPath(QStringLiteral("d:\\kdm_SIAGEデータ\\x"));
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, t.real(QStringLiteral("D/KDM_siageデータ/X")));
    // A missing tail is taken as spelled.
    EXPECT_EQ(*realPath(QStringLiteral("D:\\kdm_siageデータ\\New\\f.T6d")),
              t.real(QStringLiteral("D/KDM_siageデータ/New/f.T6d")));
    // A . or .. component makes the path unresolvable even where its target exists.
    EXPECT_FALSE(realPath(QStringLiteral("D:\\KDM_siageデータ\\..\\x")));
    EXPECT_FALSE(realPath(QStringLiteral("D:\\.\\x")));
}

TEST(Drives, WindowsWildcards)
{
    struct Case { const char* pattern; const char* name; bool match; } cases[] = {
        {"*.*", "noext", true},        {"*.t6d", "tytle.T6d", true},
        {"t6d_???_*", "T6D_001_工事", true}, {"t6d_???_*", "t6d_01_x", false},
        {"T6M*", "t6m001_set", true},  {"Room*", "room012", true},
        {"*.t6d", "a.t6dx", false},    {"a?c", "abc", true},
        {"a?c", "ac", false},          {"JKkmk*", "JKkmk001", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.match)
            << c.pattern << " " << c.name;
}

TEST(Drives, RenameFailsOnAnExistingTargetAndListIsSorted)
{
    TempDrives t;
    ASSERT_TRUE(makePath(QStringLiteral("D:\\d\\b")));
    ASSERT_TRUE(makeDir(QStringLiteral("D:\\d\\A")));
    // makeDir fails because "A" already exists, the names differing only in case.
    EXPECT_FALSE(makeDir(QStringLiteral("D:\\d\\a")));  // exists, whatever the case
    // renamePath never replaces a target, here one that exists under another case.
    EXPECT_FALSE(renamePath(QStringLiteral("D:\\d\\b"), QStringLiteral("D:\\d\\a")));
    EXPECT_TRUE(renamePath(QStringLiteral("D:\\d\\b"), QStringLiteral("D:\\d\\c")));
    // Names sort ignoring case, so "A" comes before "c".
    EXPECT_EQ(listDir(QStringLiteral("D:\\d"), QStringLiteral("*"), ListKind::Dirs),
              (QStringList{QStringLiteral("A"), QStringLiteral("c")}));
}

TEST(Drives, NothingIsResolvedThroughASymbolicLink)
{
    TempDrives t;
    QTemporaryDir outside;
    t.writeBytes(QStringLiteral("D/keep/tytle.T6d"), "keep");
    t.writeBytes(QStringLiteral("D/data/real/a.t6d"), "a");
    const QString data = t.real(QStringLiteral("D/data"));
    // Three links: a folder link within the drive, one leading outside the root and a file link.
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/keep")), data + QStringLiteral("/t6d_001_in")));
    ASSERT_TRUE(QFile::link(outside.path(), data + QStringLiteral("/t6d_002_out")));
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/keep/tytle.T6d")),
                            data + QStringLiteral("/real/b.t6d")));
    struct Case { const char* path; } links[] = {
        {"D:\\data\\t6d_001_in"}, {"D:\\DATA\\T6D_001_IN"}, {"D:\\data\\t6d_002_out"},
        {"D:\\data\\real\\b.t6d"}, {"d:\\data\\real\\B.T6D"},
    };
    // Each link, under any case spelling, resolves to nothing, and every query, change or listing
    // through it fails or comes back empty.
    for (const Case& c : links) {
        const QString p = QString::fromLatin1(c.path);
        EXPECT_FALSE(realPath(p)) << c.path;
        EXPECT_FALSE(realPath(p + QStringLiteral("\\tytle.T6d"))) << c.path;
        EXPECT_FALSE(realPath(p + QStringLiteral("\\new\\x"))) << c.path;
        EXPECT_TRUE(isSymLink(p)) << c.path;
        // isSymLink sees the link, while fileExists and dirExists report neither kind.
        EXPECT_FALSE(fileExists(p) || dirExists(p)) << c.path;
        EXPECT_FALSE(fileExists(p + QStringLiteral("\\tytle.T6d"))) << c.path;
        EXPECT_FALSE(makeDir(p + QStringLiteral("\\Room001"))) << c.path;
        EXPECT_FALSE(makePath(p + QStringLiteral("\\a\\b"))) << c.path;
        EXPECT_FALSE(renamePath(p, QStringLiteral("D:\\data\\t6d_009_z"))) << c.path;
        EXPECT_FALSE(renamePath(QStringLiteral("D:\\data\\real"), p)) << c.path;
        EXPECT_FALSE(copyFile(QStringLiteral("D:\\data\\real\\a.t6d"), p + QStringLiteral("\\c"))) << c.path;
        EXPECT_TRUE(listDir(p, QStringLiteral("*"), ListKind::Both).isEmpty()) << c.path;
    }
    // The targets of the links are untouched by the attempts above.
    EXPECT_EQ(t.readBytes(QStringLiteral("D/keep/tytle.T6d")), QByteArray("keep"));
    EXPECT_EQ(QDir(t.real(QStringLiteral("D/keep"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("tytle.T6d")});
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_FALSE(isSymLink(QStringLiteral("D:\\data\\real")));
    // A link is removed as a link; what it points to stays.
    EXPECT_TRUE(removeFile(QStringLiteral("D:\\data\\t6d_001_in")));
    EXPECT_FALSE(QFileInfo(data + QStringLiteral("/t6d_001_in")).isSymLink());
    EXPECT_EQ(t.readBytes(QStringLiteral("D/keep/tytle.T6d")), QByteArray("keep"));

    // The drive folder itself may be a link: it is how a drive is mapped.
    QTemporaryDir mapped;
    QDir().mkpath(mapped.path() + QStringLiteral("/x"));
    // E is a link to a folder elsewhere, and paths on E still resolve through it.
    ASSERT_TRUE(QFile::link(mapped.path(), t.root() + QStringLiteral("/E")));
    EXPECT_TRUE(dirExists(QStringLiteral("E:\\x")));
}

// A copy of a project leaves out what interrupted runs of the program left beside its room
// folders, of the exact forms it makes for what it writes and swaps there, and nothing else:
// the user's files and folders named like them, at the top or below, are copied with their
// bytes. An old folder stepped aside whose folder is missing holds that folder's only entries,
// and is carried.
TEST(Drives, TreeCopyLeavesOutOnlyWhatTheProgramLeftAtTheTop)
{
    TempDrives t;
    // project is handed to the first copyTree; the second copy, given none, leaves nothing out.
    const OwnNames project{{QStringLiteral("tytle.T6d")}, {QStringLiteral("Room???")}, true, false};
    const QString from = QStringLiteral("D/data/t6d_001_a/");
    // Leftovers at the top of the project: new, del and old folders named after rooms, a numbered
    // new folder, a copy folder and the title file with an added suffix.
    const QStringList left = {QStringLiteral("~siage_new_Room001/RoomPlate.t6d"),
                              QStringLiteral("~siage_new_Room001.2/RoomPlate.t6d"),
                              QStringLiteral("~siage_del_Room002/RoomPlate.t6d"),
                              QStringLiteral("~siage_old_Room001/RoomPlate.t6d"),
                              QStringLiteral("~siage_copy/Room001/RoomPlate.t6d"),
                              QStringLiteral("~siage_tytle.T6d.Ab12Cd")};
    // Look-alikes the copy must keep: such names below the top, other letter cases, other suffixes
    // or prefixes, and an old folder for Room005, which has no folder of its own.
    const QStringList users = {QString::fromUtf8("Room001/写真/~siage_p.jpg"),
                               QString::fromUtf8("Room001/写真/~Siage_メモ.txt"),
                               QString::fromUtf8("Room001/写真/~SIAGE_old/f.txt"),
                               QString::fromUtf8("Room001/~siage_new_控え/f.txt"),
                               QString::fromUtf8("Room001/~siage_RoomPlate.t6d.Ab12Cd"),
                               QString::fromUtf8("~Siage_工程表.xls"),
                               QString::fromUtf8("~siage_工程表.xls"),
                               QString::fromUtf8("~siage_写真/a.jpg"),
                               QString::fromUtf8("~siage_工程.abcdef"),
                               QString::fromUtf8("~siage_kept_Room003/memo.txt"),
                               QString::fromUtf8("~siage_new_控え/f.txt"),
                               QString::fromUtf8("~siage_old_Room005/RoomPlate.t6d")};
    // Each file holds its own relative path as bytes, so any file copied to the wrong place fails
    // the compare.
    for (const QString& f : left + users) t.writeBytes(from + f, f.toUtf8());
    ASSERT_TRUE(copyTree(QStringLiteral("D:\\data\\t6d_001_a"), QStringLiteral("D:\\data\\t6d_003_b"), project));
    for (const QString& f : users)
        EXPECT_EQ(t.readBytes(QStringLiteral("D/data/t6d_003_b/") + f), f.toUtf8()) << f.toStdString();
    // Only the first path component is checked, so the whole leftover folder or file must be
    // absent.
    for (const QString& f : left)
        EXPECT_FALSE(QFileInfo::exists(t.real(QStringLiteral("D/data/t6d_003_b/") + f.section(QLatin1Char('/'), 0, 0))))
            << f.toStdString();

    // A copy told nothing of the folder leaves nothing out.
    ASSERT_TRUE(copyTree(QStringLiteral("D:\\data\\t6d_001_a"), QStringLiteral("D:\\data\\t6d_004_c")));
    for (const QString& f : left + users)
        EXPECT_EQ(t.readBytes(QStringLiteral("D/data/t6d_004_c/") + f), f.toUtf8()) << f.toStdString();
}

TEST(Drives, TreeCopySkipsLinksAndTreeDeleteIsConfined)
{
    TempDrives t;
    t.writeBytes(QStringLiteral("D/data/t6d_001_a/Room001/f.t6d"), "x");
    t.writeBytes(QStringLiteral("D/keep/precious.txt"), "keep");
    // One link sits inside the project; the other stands as a project-named folder beside it.
    QFile::link(t.real(QStringLiteral("D/keep")), t.real(QStringLiteral("D/data/t6d_001_a/link")));
    QFile::link(t.real(QStringLiteral("D/keep")), t.real(QStringLiteral("D/data/t6d_002_l")));

    ASSERT_TRUE(copyTree(QStringLiteral("D:\\data\\t6d_001_a"), QStringLiteral("D:\\data\\t6d_003_b")));
    EXPECT_EQ(t.readBytes(QStringLiteral("D/data/t6d_003_b/Room001/f.t6d")), QByteArray("x"));
    // The copy skips the link rather than copying it or what it points to.
    EXPECT_FALSE(QFileInfo::exists(t.real(QStringLiteral("D/data/t6d_003_b/link"))));
    // A second copy onto the now existing destination fails.
    EXPECT_FALSE(copyTree(QStringLiteral("D:\\data\\t6d_001_a"), QStringLiteral("D:\\data\\t6d_003_b")));

    // A symlinked folder, a folder outside its parent and a name off the pattern are refused.
    EXPECT_FALSE(deleteTree(QStringLiteral("D:\\data\\t6d_002_l"), QStringLiteral("D:\\data"),
                            QStringLiteral("t6d_???_*")));
    // D:\keep is not inside D:\data, so it is refused even with the pattern "*".
    EXPECT_FALSE(deleteTree(QStringLiteral("D:\\keep"), QStringLiteral("D:\\data"), QStringLiteral("*")));
    // Room001 lies below D:\data but not directly in it, and is refused.
    EXPECT_FALSE(deleteTree(QStringLiteral("D:\\data\\t6d_001_a\\Room001"), QStringLiteral("D:\\data"),
                            QStringLiteral("*")));
    // The project name does not match "T6M*", so nothing is deleted.
    EXPECT_FALSE(deleteTree(QStringLiteral("D:\\data\\t6d_001_a"), QStringLiteral("D:\\data"),
                            QStringLiteral("T6M*")));
    // A proper delete removes the link inside as a link and leaves its target alone.
    EXPECT_TRUE(deleteTree(QStringLiteral("D:\\data\\t6d_001_a"), QStringLiteral("D:\\data"),
                           QStringLiteral("t6d_???_*")));
    // The proper delete removes the project, and the linked folder's file keeps its bytes.
    EXPECT_FALSE(QFileInfo::exists(t.real(QStringLiteral("D/data/t6d_001_a"))));
    EXPECT_EQ(t.readBytes(QStringLiteral("D/keep/precious.txt")), QByteArray("keep"));
}

// A file system mounted inside a project, or on its folder itself, holds the user's files: the
// delete refuses, naming the mount, and removes nothing of the project either.
TEST(Drives, TreeDeleteNeverEntersAFileSystemMountedInside)
{
    const QString project = QStringLiteral("D:\\data\\t6d_001_a");
    // Run twice: once with the mount in a room subfolder, once with it on the project folder
    // itself.
    for (const QString& at : {QStringLiteral("Room001\\共有"), QString()}) {
        SCOPED_TRACE(at.toStdString());
        TempDrives t;
        t.writeBytes(QStringLiteral("D/data/t6d_001_a/tytle.T6d"), "title");
        t.writeBytes(QStringLiteral("D/data/t6d_001_a/Room001/f.t6d"), "room");
        const QString mountWin = at.isEmpty() ? project : joinPath(project, at);
        // The mount point must exist as a folder before TmpfsMount can mount on it.
        ASSERT_TRUE(QDir().mkpath(*realPath(mountWin)));
        TmpfsMount mount(*realPath(mountWin));
        // Mounting needs privileges the run may lack; then the case is skipped rather than failed.
        if (!mount.ok()) GTEST_SKIP() << "needs root and a machine that lets it mount";
        const QStringList onMount = mount.putUserFiles();
        ASSERT_FALSE(onMount.isEmpty());
        // A snapshot of every byte under D:\data, compared after the refused delete to show
        // nothing was removed.
        const auto before = t.treeBytes(QStringLiteral("D/data"));

        const FsResult r = deleteTree(project, QStringLiteral("D:\\data"), QStringLiteral("t6d_???_*"));
        EXPECT_EQ(r.cause(), FsCause::MountPoint);
        // The result names the mount by its Windows-style path.
        EXPECT_EQ(r.path(), mountWin);
        EXPECT_EQ(mount.content(), onMount);
        EXPECT_EQ(t.treeBytes(QStringLiteral("D/data")), before);
    }
}

// A file system mounted while a delete runs stops the delete where it stands: what was removed
// before it has gone, nothing on it is entered, and the mount is named.
TEST(Drives, TreeDeleteStopsAtAFileSystemMountedWhileItRuns)
{
    TempDrives t;
    t.writeBytes(QStringLiteral("D/data/t6d_001_a/A/f.t6d"), "a");
    t.writeBytes(QStringLiteral("D/data/t6d_001_a/B/f.t6d"), "b");
    // Each folder holds one file, so the folder whose file still stands after the first removal
    // has not been entered yet: the mount goes there.
    std::optional<TmpfsMount> mounted;
    QString mountWin;
    QStringList onMount;
    // The watcher, called as the delete works, mounts only once: on its first call it picks the
    // first of A and B whose file still exists, mounts there and records the Windows path and the
    // files put on the mount.
    const FsStepWatcher before = setFsStepWatcher([&] {
        if (mounted) return;
        for (const char* folder : {"A", "B"}) {
            const QString rel = QStringLiteral("D/data/t6d_001_a/") + QLatin1String(folder);
            if (!QFileInfo::exists(t.real(rel + QStringLiteral("/f.t6d")))) continue;
            mounted.emplace(t.real(rel));
            mountWin = QStringLiteral("D:\\data\\t6d_001_a\\") + QLatin1String(folder);
            if (mounted->ok()) onMount = mounted->putUserFiles();
            return;
        }
    });
    const FsResult r = deleteTree(QStringLiteral("D:\\data\\t6d_001_a"), QStringLiteral("D:\\data"),
                                  QStringLiteral("t6d_???_*"));
    // The previous watcher is put back before any assertion can end the test.
    setFsStepWatcher(before);
    // The watcher must have run at least once during the delete.
    ASSERT_TRUE(mounted);
    if (!mounted->ok()) GTEST_SKIP() << "needs root and a machine that lets it mount";
    EXPECT_EQ(r.cause(), FsCause::MountPoint);
    EXPECT_EQ(r.path(), mountWin);
    ASSERT_FALSE(onMount.isEmpty());
    EXPECT_EQ(mounted->content(), onMount);
    // Only the mounted folder is left in the project: the other folder, whose file went first, is
    // gone.
    EXPECT_EQ(listDir(QStringLiteral("D:\\data\\t6d_001_a"), QStringLiteral("*"), ListKind::Both),
              QStringList{nameOf(mountWin)});
}

TEST(Drives, OneListingGivesEveryEntryWithItsKindSorted)
{
    TempDrives t;
    QDir().mkpath(t.real(QStringLiteral("D/f/b_dir")));
    QDir().mkpath(t.real(QStringLiteral("D/f/B_dir2")));
    t.writeBytes(QStringLiteral("D/f/a.txt"), "x");
    t.writeBytes(QStringLiteral("D/f/C.txt"), "x");
    ASSERT_TRUE(QFile::link(t.real(QStringLiteral("D/f/b_dir")), t.real(QStringLiteral("D/f/link"))));
    // The folder name is resolved ignoring case, and the listing sorts names ignoring case.
    const std::vector<DirEntry> got = listEntries(QStringLiteral("d:\\F"));
    struct Want { const char* name; bool isFile, isDir; } want[] = {
        {"a.txt", true, false}, {"b_dir", false, true}, {"B_dir2", false, true},
        {"C.txt", true, false}, {"link", false, false},  // a link is neither
    };
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, QString::fromUtf8(want[i].name));
        EXPECT_EQ(got[i].isFile, want[i].isFile) << want[i].name;
        EXPECT_EQ(got[i].isDir, want[i].isDir) << want[i].name;
    }
    // A missing folder lists as empty rather than failing.
    EXPECT_TRUE(listEntries(QStringLiteral("D:\\missing")).empty());
}

TEST(Drives, ExactPathIsThePathAsSpelledWithoutLookingAtTheDisk)
{
    TempDrives t;
    QDir().mkpath(t.real(QStringLiteral("D/Koji")));
    // exactPath keeps the spelling given, so "koji" stays lowercase beside the existing "Koji",
    // and both slash kinds separate components.
    EXPECT_EQ(*exactPath(QStringLiteral("d:/koji\\Tytle.T6d")), t.real(QStringLiteral("D/koji/Tytle.T6d")));
    // A bare drive root maps to the drive folder.
    EXPECT_EQ(*exactPath(QStringLiteral("D:\\")), t.real(QStringLiteral("D")));
    // A .. component or a missing drive letter gives no path.
    EXPECT_FALSE(exactPath(QStringLiteral("D:\\a\\..\\b")));
    EXPECT_FALSE(exactPath(QStringLiteral("\\a")));
}
