#include "masters/masterfiles.h"
#include "masters/setcommands.h"
#include "support/as_ordinary_user.h"
#include "support/fail_step.h"
#include "support/ordinary_user_tree.h"
#include "support/tree_state.h"
#include "platform/userdelete.h"
#include "support/msg_script.h"
#include "support/tmpfs_mount.h"
#include "tests/masters/library_fixture.h"

#include <gtest/gtest.h>

using namespace masters;

namespace {

QString nameFile(const QString& set)
{
    MasterNameRec r;
    MasterName_Read(set, r);
    return r.name + QLatin1Char('|') + r.stamp;
}

}  // namespace

TEST(LibraryCopy, WaitsForAnEmptySlotThenCopiesTheWholeSet)
{
    LibraryFixture f;
    auto& m = core::state().master;
    CopyStart c = ComMasterCopy_Click(f.list, 1);
    ASSERT_TRUE(c.started);
    EXPECT_EQ(c.labelName, QStringLiteral("内装"));
    EXPECT_EQ(c.labelTime, QStringLiteral("2024-05-20 10:30"));
    EXPECT_EQ(f.list.caption(), caption::CopyTarget());
    EXPECT_TRUE(f.list.copyLabelShown);
    EXPECT_EQ(f.list.CopyMotoMstDrv, QStringLiteral("E:"));
    EXPECT_EQ(m.MasterFolder, QStringLiteral("T6M001_内装"));
    const SetListView& v = f.list.view();
    EXPECT_FALSE(v.kettei.enabled);
    EXPECT_FALSE(v.copy.enabled);
    EXPECT_FALSE(v.kill.enabled);
    EXPECT_FALSE(v.highlightAlways);

    // An occupied slot leaves the copy waiting.
    ASSERT_TRUE(f.list.click(3, 3));
    EXPECT_EQ(MasterCopy_Place(f.list, 3), CopyPlace::Pending);
    EXPECT_EQ(f.list.caption(), caption::CopyTarget());
    EXPECT_TRUE(f.list.copyLabelShown);

    FakeBar bar;
    ASSERT_TRUE(f.list.click(7, 7));
    EXPECT_EQ(MasterCopy_Place(f.list, 7), CopyPlace::Placed);
    EXPECT_EQ(bar.values, (std::vector<int>{3, 9}));
    EXPECT_FALSE(bar.visible);
    const QString copy = f.setPath(QStringLiteral("T6M007_内装"));
    EXPECT_EQ(f.tree(copy), f.tree(f.setPath(QStringLiteral("T6M001_内装"))));
    EXPECT_EQ(nameFile(copy), QStringLiteral("内装|202405201030"));  // name and stamp kept
    EXPECT_EQ(f.dirs(f.lib), (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M003_外装"),
                                          QStringLiteral("T6M007_内装"), QStringLiteral("T6M010_基本")}));
    EXPECT_EQ(f.row(7)[1], QStringLiteral("内装"));
    EXPECT_EQ(f.row(7)[2], QStringLiteral(" 2"));
    EXPECT_EQ(m.MasterCount, 4);
    EXPECT_EQ(m.MasterFolder, QString());
    EXPECT_EQ(f.list.caption(), caption::Edit());
    EXPECT_FALSE(f.list.copyLabelShown);
    EXPECT_EQ(f.list.CopyMotoMstDrv, QString());
    EXPECT_TRUE(v.highlightAlways);
}

TEST(LibraryCopy, NoSetOnTheRowStartsNothing)
{
    LibraryFixture f;
    EXPECT_FALSE(ComMasterCopy_Click(f.list, 2).started);
    EXPECT_FALSE(f.list.copyLabelShown);
    EXPECT_EQ(f.list.caption(), caption::Edit());
    EXPECT_EQ(MasterCopy_Place(f.list, 2), CopyPlace::NoCopy);
}

TEST(LibraryCopy, ADeleteWhileACopyWaitsEndsTheCopy)
{
    LibraryFixture f;
    ASSERT_TRUE(ComMasterCopy_Click(f.list, 3).started);
    {
        MsgScript s;
        s.expect(plat::vbOK).expect(plat::vbOK);
        ASSERT_EQ(ComMasterKILL_Click(f.list, 3, {}), KillResult::Deleted);
    }
    EXPECT_FALSE(f.list.copyLabelShown);
    // The caption still asks for a target until the grid gets the focus; a click places nothing.
    ASSERT_TRUE(f.list.click(5, 5));
    EXPECT_EQ(MasterCopy_Place(f.list, 5), CopyPlace::NoCopy);
    EXPECT_EQ(f.dirs(f.lib).size(), 2);
    f.list.gotFocus(5);
    EXPECT_EQ(f.list.caption(), caption::New());
}

TEST(LibraryCopy, AVanishedSourceIsReportedAndLeavesNoFolder)
{
    LibraryFixture f;
    ASSERT_TRUE(ComMasterCopy_Click(f.list, 3).started);
    ASSERT_TRUE(plat::deleteTree(f.setPath(QStringLiteral("T6M003_外装")), f.lib, QStringLiteral("T6M*")));
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("コピー元のマスターデータ"));
    EXPECT_EQ(MasterCopy_Place(f.list, 5), CopyPlace::Failed);
    EXPECT_EQ(f.dirs(f.lib), (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M010_基本")}));
    EXPECT_EQ(f.list.caption(), caption::Edit());
    EXPECT_FALSE(f.list.copyLabelShown);
}

TEST(LibraryCopy, AFullLibraryRefusesTheCopyAndKeepsItWaiting)
{
    LibraryFixture f;
    ASSERT_TRUE(ComMasterCopy_Click(f.list, 1).started);
    // The library on disk fills up while the copy waits (the list still counts 3).
    f.makeMany(12, 509, QStringLiteral("x"));
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("512"));
    EXPECT_EQ(MasterCopy_Place(f.list, 11), CopyPlace::Pending);
    EXPECT_EQ(f.list.caption(), caption::CopyTarget());
    EXPECT_FALSE(plat::dirExists(f.setPath(QStringLiteral("T6M011_内装"))));
}

TEST(LibraryDelete, AskedTwiceCancelKeepsTheSet)
{
    LibraryFixture f;
    struct Case { std::vector<int> answers; bool deleted; } cases[] = {
        {{plat::vbCancel}, false},
        {{plat::vbOK, plat::vbCancel}, false},
        {{plat::vbOK, plat::vbOK}, true},
    };
    for (const Case& c : cases) {
        MsgScript s;
        for (int a : c.answers) s.expect(a);
        f.list.click(3, 3);
        const KillResult r = ComMasterKILL_Click(f.list, 3, {});
        EXPECT_EQ(r, c.deleted ? KillResult::Deleted : KillResult::Kept);
        EXPECT_EQ(plat::dirExists(f.setPath(QStringLiteral("T6M003_外装"))), !c.deleted);
        ASSERT_GE(s.shown.size(), 1u);
        EXPECT_EQ(s.shown[0].text, QStringLiteral("マスターデータ №003 [T6M003_外装] を削除します。"));
        EXPECT_EQ(s.shown[0].title, QStringLiteral("仕上積算マスターデータ削除"));
        EXPECT_EQ(s.shown[0].style, plat::vbOKCancel | plat::vbExclamation);
        if (s.shown.size() > 1) {
            EXPECT_EQ(s.shown[1].text, QStringLiteral("もう一度確認します。№003 [T6M003_外装]  を削除します。"));
            EXPECT_EQ(s.shown[1].title, QStringLiteral("データ削除確認！！"));
            EXPECT_EQ(s.shown[1].style, plat::vbOKCancel | plat::vbCritical);
        }
        if (!c.deleted) {
            // Refused: the three buttons stay disabled until the list is clicked.
            EXPECT_FALSE(f.list.view().kettei.enabled);
            EXPECT_FALSE(f.list.view().copy.enabled);
            EXPECT_FALSE(f.list.view().kill.enabled);
        }
    }
    EXPECT_EQ(f.listed(), (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M010_基本")}));
    EXPECT_EQ(f.row(3)[1], QString());
    EXPECT_EQ(core::state().master.MasterFolder, QString());
    // An empty slot asks nothing; so does a shown work-item editor.
    EXPECT_EQ(ComMasterKILL_Click(f.list, 3, {}), KillResult::Nothing);
    EXPECT_EQ(ComMasterKILL_Click(f.list, 1, {true, false}), KillResult::Nothing);
}

TEST(LibraryDelete, NeverThroughASymbolicLink)
{
    LibraryFixture f;
    // A set folder elsewhere that a link in the library points to is not a set of the library.
    const QString outside = QStringLiteral("D:\\outside\\T6M005_外");
    ASSERT_TRUE(plat::makePath(outside));
    MasterName_Write(outside, {QStringLiteral("外"), QStringLiteral("2024-01-01")});
    ASSERT_TRUE(QFile::link(*plat::realPath(outside), *plat::realPath(f.setPath(QStringLiteral("T6M005_外")))));
    f.relist();
    EXPECT_EQ(ComMasterKILL_Click(f.list, 5, {}), KillResult::Nothing);
    EXPECT_TRUE(plat::fileExists(MasterNamePath(outside)));

    // A library that is itself a link: nothing is reached through it, so no set of it is
    // listed, and nothing is deleted.
    const QString real = *plat::realPath(f.lib);
    ASSERT_TRUE(QDir().rename(real, real + QStringLiteral("_real")));
    ASSERT_TRUE(QFile::link(real + QStringLiteral("_real"), real));
    f.relist();
    EXPECT_EQ(ComMasterKILL_Click(f.list, 3, {}), KillResult::Nothing);
    EXPECT_TRUE(QFileInfo(real + QStringLiteral("_real/T6M003_外装")).isDir());
}

// A file system mounted inside a set holds the user's files: the delete removes nothing of the
// set, the message names the mount, and the set stays listed as it stands on the disk.
TEST(LibraryDelete, AFileSystemMountedInsideTheSetIsNamedAndNothingIsRemoved)
{
    LibraryFixture f;
    const QString set = f.setPath(QStringLiteral("T6M001_内装"));
    const QString mountWin = set + QStringLiteral("\\JKkmk001\\共有");
    ASSERT_TRUE(plat::makePath(mountWin));
    TmpfsMount mount(*plat::realPath(mountWin));
    if (!mount.ok()) GTEST_SKIP() << "needs root and a machine that lets it mount";
    const QStringList onMount = mount.putUserFiles();
    ASSERT_FALSE(onMount.isEmpty());
    const QStringList before = f.tree(set);
    {
        MsgScript s;
        s.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK);
        f.list.click(1, 1);
        EXPECT_EQ(ComMasterKILL_Click(f.list, 1, {}), KillResult::Failed);
        ASSERT_EQ(s.shown.size(), 3u);
        EXPECT_EQ(s.shown[2].text,
                  QStringLiteral("マスターデータ №001 [T6M001_内装] を削除できませんでした。\r何も削除していません。\r\r"
                                 "削除するときは、マウントを解除するか、\r中のデータを別の場所へ移して下さい。\r"
                                 "原因：別のファイルシステムがマウントされているため、中には触れませんでした 「") +
                      mountWin + QStringLiteral("」"));
        EXPECT_EQ(s.shown[2].title, QStringLiteral("仕上積算マスターデータ削除"));
    }
    EXPECT_EQ(mount.content(), onMount);
    EXPECT_EQ(f.tree(set), before);
    EXPECT_EQ(f.listed(), (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M003_外装"),
                                       QStringLiteral("T6M010_基本")}));
    EXPECT_EQ(f.row(1)[1], QStringLiteral("内装"));
}

// A read-only file of the user's in a work item, or a folder the user may not empty (the
// user's own at 0555 holding a file, or another owner's), keeps the whole set: nothing of it is
// removed, the message names the entry and what to do, and the set stays listed as it was.
TEST(LibraryDelete, WhatMayNotGoKeepsTheSetWholeAndListed)
{
    const QString readOnly = QStringLiteral("読み取り専用のファイルやフォルダは削除しません。\r削除するときは、読み取り専用を外して下さい。\r"
                                            "原因：読み取り専用のため、削除しませんでした 「");
    const QString photos = QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk002/写真");
    struct Case {
        const char* what;
        bool othersFolder;  // root makes a folder with a file in work item 2: another owner's
        QString modeRel;
        mode_t mode;
        QString tail;   // the message from its remedy on, up to the entry named
        QString named;  // below the set
    } cases[] = {
        {"a read-only file", false, photos + QStringLiteral("/p.jpg"), 0444, readOnly,
         QStringLiteral("\\JKkmk002\\写真\\p.jpg")},
        {"the user's own folder at 0555 holding a file", false, photos, 0555, readOnly,
         QStringLiteral("\\JKkmk002\\写真")},
        {"another owner's folder holding a file", true, QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk002/共有"), 0755,
         QStringLiteral("削除するときは、ファイルやフォルダの所有者とアクセス権を確かめて下さい。\r原因：削除する権限がありません 「"),
         QStringLiteral("\\JKkmk002\\共有")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.othersFolder && geteuid() != 0) continue;  // only root can make another owner's folder
        LibraryFixture f;
        f.drives.writeBytes(photos + QStringLiteral("/p.jpg"), "jpeg bytes");
        const QString set = f.setPath(QStringLiteral("T6M001_内装"));
        {
            OrdinaryUserTree owned(f.drives.root());
            if (c.othersFolder) f.drives.writeBytes(c.modeRel + QStringLiteral("/a.txt"), "root's");
            ASSERT_EQ(::chmod(QFile::encodeName(f.drives.real(c.modeRel)).constData(), c.mode), 0);
            const treestate::State before = treestate::of(f.drives.real(QStringLiteral("E/KDM_siageMaster")));
            MsgScript s;
            s.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK);
            f.list.click(1, 1);
            {
                AsOrdinaryUser user;
                EXPECT_EQ(ComMasterKILL_Click(f.list, 1, {}), KillResult::Failed);
            }
            ASSERT_EQ(s.shown.size(), 3u);
            EXPECT_EQ(s.shown[2].text, QStringLiteral("マスターデータ №001 [T6M001_内装] を削除できませんでした。\r"
                                                      "何も削除していません。\r\r") +
                                           c.tail + set + c.named + QStringLiteral("」"));
            EXPECT_EQ(s.shown[2].title, QStringLiteral("仕上積算マスターデータ削除"));
            EXPECT_EQ(treestate::of(f.drives.real(QStringLiteral("E/KDM_siageMaster"))), before);
        }
        EXPECT_EQ(f.drives.readBytes(photos + QStringLiteral("/p.jpg")), QByteArray("jpeg bytes"));
        EXPECT_EQ(f.listed(), (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M003_外装"),
                                           QStringLiteral("T6M010_基本")}));
        EXPECT_EQ(f.row(1)[1], QStringLiteral("内装"));
        EXPECT_EQ(f.row(1)[2], QStringLiteral(" 2"));  // both work items
    }
}

// A set delete stopped by a failing step: before the set stepped aside it is whole and listed;
// after, it is off the list at once and the message says what remains and where; the rest is
// never listed and goes with the next start.
TEST(LibraryDelete, ADeleteStoppedMidwayNeverLeavesAPartOfTheSetListed)
{
    const QString set = QStringLiteral("T6M001_内装");
    const QString aside = QStringLiteral("E:\\KDM_siageMaster\\~siage_delete\\T6M001_内装");
    {
        LibraryFixture f;
        const auto before = f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster"));
        FailStep fail(1);  // the step aside
        MsgScript s;
        s.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK, QStringLiteral("何も削除していません。"));
        f.list.click(1, 1);
        EXPECT_EQ(ComMasterKILL_Click(f.list, 1, {}), KillResult::Failed);
        EXPECT_EQ(f.drives.treeBytes(QStringLiteral("E/KDM_siageMaster")), before);
        EXPECT_EQ(f.row(1)[1], QStringLiteral("内装"));
        EXPECT_EQ(f.listed().size(), 3);
    }
    LibraryFixture f;
    {
        FailStep fail(3);  // the second removal
        MsgScript s;
        s.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK);
        f.list.click(1, 1);
        EXPECT_EQ(ComMasterKILL_Click(f.list, 1, {}), KillResult::Failed);
        ASSERT_EQ(s.shown.size(), 3u);
        const QString text = s.shown[2].text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("マスターデータ №001 [T6M001_内装] の削除が途中で止まりました。\r"
                                                   "マスターデータの一覧からは外れています。\r削除できなかった残り（ファイル ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("は次のフォルダにあります。\r") + aside + QStringLiteral("\r")));
        EXPECT_TRUE(text.contains(QStringLiteral("原因：ファイル操作でシステムのエラーが発生しました（エラー番号 5） 「") + aside));
    }
    EXPECT_FALSE(plat::dirExists(f.setPath(set)));
    EXPECT_EQ(f.listed(), (QStringList{QStringLiteral("T6M003_外装"), QStringLiteral("T6M010_基本")}));
    EXPECT_EQ(f.row(1)[1], QString());
    EXPECT_TRUE(plat::dirExists(aside));
    // What the next start does.
    EXPECT_TRUE(plat::clearDeleteRemains(f.lib, QStringLiteral("T6M???_*")).empty());
    EXPECT_EQ(f.dirs(f.lib), (QStringList{QStringLiteral("T6M003_外装"), QStringLiteral("T6M010_基本")}));
}

TEST(LibraryName, NewSetOnAnEmptySlot)
{
    LibraryFixture f;
    auto& m = core::state().master;
    f.list.rowColChange(2);
    ASSERT_EQ(f.list.kettei(2, {}).action, SetList::Kettei::OpenNameBox);
    NameEnter e = MSTR_NameText_Enter(f.list, 2, QStringLiteral("内装A"));
    EXPECT_TRUE(e.changed);
    EXPECT_FALSE(e.boxOpen);
    const QString set = f.setPath(QStringLiteral("T6M002_内装A"));
    EXPECT_EQ(f.dirs(set), QStringList());
    EXPECT_EQ(nameFile(set), QStringLiteral("内装A|2024-05-20"));
    EXPECT_EQ(m.MasterCount, 4);
    EXPECT_EQ(m.MasterFolderList[4], QStringLiteral("T6M002_内装A"));
    EXPECT_EQ(m.MasterFolder, QStringLiteral("T6M002_内装A"));
    EXPECT_EQ(m.MasterNo, QStringLiteral("002"));
    EXPECT_EQ(m.CurMasterName, QStringLiteral("内装A"));
    EXPECT_EQ(m.MasterSelRow, 2);
    EXPECT_EQ(f.row(2)[1], QStringLiteral("内装A"));
    EXPECT_EQ(f.list.caption(), caption::Edit());
    EXPECT_FALSE(f.list.view().nameBoxVisible);
    // After the next listing: no work items, today at 00:00.
    f.relist();
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    EXPECT_EQ(f.row(2)[2], QStringLiteral(" 0"));
    EXPECT_EQ(f.row(2)[3], QStringLiteral("2024-05-20 00:00"));
}

TEST(LibraryName, RefusedNamesKeepTheBoxOpen)
{
    LibraryFixture f;
    struct Case { QString name; QString message; } cases[] = {
        {QStringLiteral("内\\装"), QStringLiteral("使えない文字")},
        {QStringLiteral("内/装"), QStringLiteral("使えない文字")},
        {QStringLiteral(".."), QStringLiteral("「.」")},
        {QString(31, QLatin1Char('a')), QStringLiteral("長過ぎます")},
        {QString(16, QChar(0x58C1)), QStringLiteral("長過ぎます")},
        {QStringLiteral("基本"), QStringLiteral("既にあります（№010）")},  // another set's name
    };
    for (const Case& c : cases) {
        f.list.keyE(4);
        MsgScript s;
        s.expect(plat::vbOK, c.message);
        NameEnter e = MSTR_NameText_Enter(f.list, 4, c.name);
        EXPECT_TRUE(e.boxOpen) << c.name.toStdString();
        EXPECT_FALSE(e.changed);
    }
    EXPECT_EQ(f.dirs(f.lib).size(), 3);
    EXPECT_EQ(core::state().master.MasterCount, 3);
    // 30 bytes pass.
    MSTR_NameText_Enter(f.list, 4, QString(15, QChar(0x58C1)));
    EXPECT_TRUE(plat::dirExists(f.setPath(QStringLiteral("T6M004_") + QString(15, QChar(0x58C1)))));
}

TEST(LibraryName, RenameKeepsTheWorkItems)
{
    LibraryFixture f;
    auto& m = core::state().master;
    NamCng n = ComNamCNG_Click(f.list, 1);
    ASSERT_EQ(n.action, NamCng::OpenNameBox);
    EXPECT_EQ(n.nameBox.text, QStringLiteral("内装"));
    EXPECT_EQ(f.list.caption(), caption::Rename());
    EXPECT_EQ(f.list.MasterOldFolder, QStringLiteral("T6M001_内装"));
    const QStringList before = f.tree(f.setPath(QStringLiteral("T6M001_内装")));

    NameEnter e = MSTR_NameText_Enter(f.list, 1, QStringLiteral("内装2"));
    EXPECT_TRUE(e.changed);
    const QString set = f.setPath(QStringLiteral("T6M001_内装2"));
    EXPECT_FALSE(plat::dirExists(f.setPath(QStringLiteral("T6M001_内装"))));
    EXPECT_EQ(nameFile(set), QStringLiteral("内装2|2024-05-20"));
    QStringList after = f.tree(set);
    QStringList beforeItems = before.filter(QStringLiteral("JKkmk"));
    EXPECT_EQ(after.filter(QStringLiteral("JKkmk")), beforeItems);
    EXPECT_EQ(m.MasterFolderList[1], QStringLiteral("T6M001_内装2"));
    EXPECT_EQ(m.MasterCount, 3);
    EXPECT_EQ(f.row(1)[1], QStringLiteral("内装2"));
    EXPECT_EQ(f.list.caption(), caption::Edit());
    EXPECT_EQ(f.list.MasterOldName, QString());

    // A change of letter case only is a rename of the same set.
    f.makeSet(QStringLiteral("T6M020_abc"), QStringLiteral("abc"), QStringLiteral("2024-01-01"));
    f.relist();
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    ASSERT_EQ(ComNamCNG_Click(f.list, 20).action, NamCng::OpenNameBox);
    EXPECT_TRUE(MSTR_NameText_Enter(f.list, 20, QStringLiteral("ABC")).changed);
    EXPECT_TRUE(f.dirs(f.lib).contains(QStringLiteral("T6M020_ABC")));
}

TEST(LibraryName, EmptyOrUnchangedNameClosesTheBoxAndChangesNothing)
{
    LibraryFixture f;
    for (const QString& t : {QString(), QStringLiteral("外装")}) {
        ASSERT_EQ(ComNamCNG_Click(f.list, 3).action, NamCng::OpenNameBox);
        NameEnter e = MSTR_NameText_Enter(f.list, 3, t);
        EXPECT_FALSE(e.boxOpen);
        EXPECT_FALSE(e.changed);
        EXPECT_EQ(f.list.caption(), caption::Edit());
        EXPECT_EQ(f.list.MasterOldName, QString());
        EXPECT_EQ(nameFile(f.setPath(QStringLiteral("T6M003_外装"))), QStringLiteral("外装|2024-01-15"));
    }
    // A later Enter in a box opened by the key "e" makes a new set, renaming nothing.
    f.list.keyE(5);
    EXPECT_TRUE(MSTR_NameText_Enter(f.list, 5, QStringLiteral("外装B")).changed);
    EXPECT_TRUE(plat::dirExists(f.setPath(QStringLiteral("T6M003_外装"))));
    EXPECT_TRUE(plat::dirExists(f.setPath(QStringLiteral("T6M005_外装B"))));
}

// A rename whose box the list closed by showing itself again (the set deleted, the list
// closed and opened again) is over: a box opened later by the key "e" on another row makes a
// new set there and renames nothing.
TEST(LibraryName, ARenameEndsWhenTheListShowsAgain)
{
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "the set deleted" : "the list closed and opened again");
        LibraryFixture f;
        ASSERT_EQ(ComNamCNG_Click(f.list, deleted ? 3 : 1).action, NamCng::OpenNameBox);
        if (deleted) {
            MsgScript msg;
            msg.expect(plat::vbOK).expect(plat::vbOK);
            ASSERT_EQ(ComMasterKILL_Click(f.list, 3, {}), KillResult::Deleted);
        } else {
            ASSERT_TRUE(f.list.close());
            ASSERT_TRUE(f.list.ComMaster_Click(1));
        }
        EXPECT_FALSE(f.list.view().nameBoxVisible);
        f.list.keyE(5);
        MsgScript msg;  // no message
        EXPECT_TRUE(MSTR_NameText_Enter(f.list, 5, QStringLiteral("新規")).changed);
        EXPECT_TRUE(plat::dirExists(f.setPath(QStringLiteral("T6M005_新規"))));
        if (!deleted) EXPECT_TRUE(plat::dirExists(f.setPath(QStringLiteral("T6M001_内装"))));
    }
}

TEST(LibraryName, ARenameWhoseNameFileCannotBeWrittenKeepsTheOldName)
{
    LibraryFixture f;
    const QString old = f.setPath(QStringLiteral("T6M003_外装"));
    // A folder where the name file should be.
    ASSERT_TRUE(plat::removeFile(MasterNamePath(old)));
    ASSERT_TRUE(plat::makeDir(MasterNamePath(old)));
    const QStringList before = f.dirs(f.lib);
    ASSERT_EQ(ComNamCNG_Click(f.list, 3).action, NamCng::OpenNameBox);
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("マスターデータの名称ファイルを保存できませんでした。"));
    NameEnter e = MSTR_NameText_Enter(f.list, 3, QStringLiteral("外装2"));
    EXPECT_FALSE(e.changed);
    EXPECT_EQ(f.dirs(f.lib), before);
    EXPECT_TRUE(plat::dirExists(MasterNamePath(old)));
    EXPECT_EQ(core::state().master.MasterFolderList[2], QStringLiteral("T6M003_外装"));
}

TEST(LibraryName, ANewSetIsMadeWithItsNameFileOrNotAtAll)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    LibraryFixture f;
    const QStringList before = f.dirs(f.lib);
    f.list.keyE(5);
    {
        // The library may not be written: nothing is made, and the cause is named.
        AsOrdinaryUser user;
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("マスターデータの作業用フォルダを作成できませんでした。"));
        EXPECT_FALSE(MSTR_NameText_Enter(f.list, 5, QStringLiteral("新規")).changed);
    }
    EXPECT_EQ(f.dirs(f.lib), before);
    EXPECT_EQ(core::state().master.MasterCount, 3);
    f.list.keyE(5);
    EXPECT_TRUE(MSTR_NameText_Enter(f.list, 5, QStringLiteral("新規")).changed);
    EXPECT_EQ(nameFile(f.setPath(QStringLiteral("T6M005_新規"))), QStringLiteral("新規|2024-05-20"));
    EXPECT_EQ(f.dirs(f.lib).size(), before.size() + 1);  // and nothing beside it
}

TEST(LibraryName, RenameOfAVanishedSetIsReported)
{
    LibraryFixture f;
    ASSERT_EQ(ComNamCNG_Click(f.list, 3).action, NamCng::OpenNameBox);
    ASSERT_TRUE(plat::deleteTree(f.setPath(QStringLiteral("T6M003_外装")), f.lib, QStringLiteral("T6M*")));
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("見つかりません"));
    NameEnter e = MSTR_NameText_Enter(f.list, 3, QStringLiteral("外装2"));
    EXPECT_FALSE(e.changed);
    EXPECT_FALSE(plat::dirExists(f.setPath(QStringLiteral("T6M003_外装2"))));
    EXPECT_EQ(f.row(3)[1], QString());  // the list shows the library as it is
}

TEST(LibraryName, AFullLibraryTakesNoNewSet)
{
    LibraryFixture f;
    // The list counts 512 sets (a full listing), whatever the disk holds now.
    auto& m = core::state().master;
    for (int i = 4; i <= 512; ++i) m.MasterFolderList[i] = QStringLiteral("T6M%1_x").arg(i, 3, 10, QLatin1Char('0'));
    m.MasterCount = 512;
    f.list.keyE(2);
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("512"));
    NameEnter e = MSTR_NameText_Enter(f.list, 2, QStringLiteral("新"));
    EXPECT_FALSE(e.changed);
    EXPECT_FALSE(plat::dirExists(f.setPath(QStringLiteral("T6M002_新"))));
}

// ---- the name box when the list or the window closes -------------------------------------

namespace {

enum class BoxOpen { None, Rename3, NewSet5 };
// What stands in the way of the name: nothing, a folder where the set's name file goes, or
// the set's folder removed while the box was open.
enum class Fault { None, NameFileBlocked, SetFolderGone };

struct NameCloseCase {
    const char* name;
    BoxOpen open;
    QString typed;
    Fault fault;
    std::vector<std::pair<int, QString>> answers;  // the messages shown, with their answers
    bool closes;
    bool boxOpenAfter;
    QStringList setsAfter;  // the library's set folders afterwards
};

void PrintTo(const NameCloseCase& c, std::ostream* os) { *os << c.name; }

const QString k1 = QStringLiteral("T6M001_内装");
const QString k3 = QStringLiteral("T6M003_外装");
const QString k10 = QStringLiteral("T6M010_基本");
const QString kTaken = QStringLiteral("既にあります");
const QString kNameFile = QStringLiteral("名称ファイルを保存できませんでした");
const QString kGone = QStringLiteral("名称を変更するマスターデータ「T6M003_外装」が見つかりません。");

const NameCloseCase kNameCloseCases[] = {
    {"NoBoxOpen", BoxOpen::None, {}, Fault::None, {}, true, false, {k1, k3, k10}},
    {"ARenameTyped", BoxOpen::Rename3, QStringLiteral("外装2"), Fault::None, {}, true, false,
     {k1, QStringLiteral("T6M003_外装2"), k10}},
    {"ANewSetTyped", BoxOpen::NewSet5, QStringLiteral("新規"), Fault::None, {}, true, false,
     {k1, k3, QStringLiteral("T6M005_新規"), k10}},
    {"TheNameUnchanged", BoxOpen::Rename3, QStringLiteral("外装"), Fault::None, {}, true, false, {k1, k3, k10}},
    {"AnEmptiedBox", BoxOpen::Rename3, QString(), Fault::None, {}, true, false, {k1, k3, k10}},
    {"ANameAnotherSetHas", BoxOpen::Rename3, QStringLiteral("内装"), Fault::None, {{plat::vbOK, kTaken}}, false,
     true, {k1, k3, k10}},
    {"ANameThatCannotBeStoredClosedWithoutIt", BoxOpen::Rename3, QStringLiteral("外装2"), Fault::NameFileBlocked,
     {{plat::vbOK, kNameFile}, {plat::vbYes, plat::kCloseWithoutSavingText}}, true, false, {k1, k3, k10}},
    {"ANameThatCannotBeStoredKeepsTheListAndTheBox", BoxOpen::Rename3, QStringLiteral("外装2"),
     Fault::NameFileBlocked, {{plat::vbOK, kNameFile}, {plat::vbNo, plat::kCloseWithoutSavingText}}, false, true,
     {k1, k3, k10}},
    {"ARenameOfASetGoneClosedWithoutIt", BoxOpen::Rename3, QStringLiteral("外装2"), Fault::SetFolderGone,
     {{plat::vbOK, kGone}, {plat::vbYes, plat::kCloseWithoutSavingText}}, true, false, {k1, k10}},
    {"ARenameOfASetGoneKeepsTheListAndTheBox", BoxOpen::Rename3, QStringLiteral("外装2"), Fault::SetFolderGone,
     {{plat::vbOK, kGone}, {plat::vbNo, plat::kCloseWithoutSavingText}}, false, true, {k1, k10}},
};

}  // namespace

class NameBoxOnClosing : public ::testing::TestWithParam<NameCloseCase> {};

// A name typed and not Entered is stored as Enter would store it before the list or the
// window closes; a refused name keeps the box open and the close with it; a name that cannot
// be stored is told and the user may close without it (Yes) or keep the box with the name
// typed and the rename it serves (No).
TEST_P(NameBoxOnClosing, StoresTheNameAsEnterWouldOrKeepsTheClose)
{
    const NameCloseCase& c = GetParam();
    LibraryFixture f;
    if (c.fault == Fault::NameFileBlocked) {
        const QString set = f.setPath(k3);
        ASSERT_TRUE(plat::removeFile(MasterNamePath(set)));
        ASSERT_TRUE(plat::makeDir(MasterNamePath(set)));
    }
    if (c.open == BoxOpen::Rename3) ASSERT_EQ(ComNamCNG_Click(f.list, 3).action, NamCng::OpenNameBox);
    if (c.open == BoxOpen::NewSet5) f.list.keyE(5);
    if (c.fault == Fault::SetFolderGone)
        ASSERT_TRUE(plat::deleteTree(f.setPath(k3), f.lib, QStringLiteral("T6M*")));
    const int row = c.open == BoxOpen::NewSet5 ? 5 : 3;
    const std::array<QString, 4> rowBefore = f.row(row);
    {
        MsgScript msg;
        for (const auto& [answer, text] : c.answers) msg.expect(answer, text);
        EXPECT_EQ(MSTR_NameText_Close(f.list, row, c.typed), c.closes);
    }
    EXPECT_EQ(f.list.view().nameBoxVisible, c.boxOpenAfter);
    EXPECT_EQ(f.dirs(f.lib), c.setsAfter);
    if (c.closes) {
        EXPECT_EQ(f.list.MasterOldName, QString());
        EXPECT_EQ(f.list.mode(), masters::SetListMode::LibraryEdit);
    } else if (c.open == BoxOpen::Rename3) {
        // The rename waits for its name as it did, over the row as it stood; a name Entered
        // later is judged afresh.
        EXPECT_EQ(f.list.MasterOldName, QStringLiteral("外装"));
        EXPECT_EQ(f.list.MasterOldFolder, k3);
        EXPECT_EQ(f.list.mode(), masters::SetListMode::RenamePending);
        EXPECT_EQ(f.row(row), rowBefore);
    }
    // A set gone is listed as gone once the box has closed.
    if (c.fault == Fault::SetFolderGone && c.closes) EXPECT_EQ(f.row(3)[1], QString());
}

INSTANTIATE_TEST_SUITE_P(LibraryName, NameBoxOnClosing, ::testing::ValuesIn(kNameCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The new set a project is offered: a set that cannot be made keeps the box open with its
// name until the user chooses to close without it.
TEST(LibraryName, ANewSetOfTheProjectThatCannotBeMadeIsClosedWithoutOnlyOnYes)
{
    MasterFixture f;
    SetList list{core::state()};
    f.openProject();
    auto& m = core::state().master;
    core::MasterSets_List(core::state().store, m);
    list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    ASSERT_EQ(list.NewSetSlot, 1);
    ASSERT_EQ(list.kettei(1, {}).action, SetList::Kettei::OpenNameBox);
    // A folder of the new set's name stands there already.
    ASSERT_TRUE(plat::makePath(f.setPath(QStringLiteral("T6M001_標準"))));
    for (const int answer : {plat::vbNo, plat::vbYes}) {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("作成できませんでした"));
        msg.expect(answer, plat::kCloseWithoutSavingText);
        EXPECT_EQ(MSTR_NameText_Close(list, 1, QStringLiteral("標準")), answer == plat::vbYes);
        EXPECT_EQ(list.view().nameBoxVisible, answer == plat::vbNo);
    }
    EXPECT_FALSE(plat::dirExists(MasterFixture::projectFolder() + QStringLiteral("T6M001_標準")));
}

TEST(LibraryName, RenameButtonByRowAndMode)
{
    LibraryFixture f;
    // An empty row: only the current column moves.
    EXPECT_EQ(ComNamCNG_Click(f.list, 2).action, NamCng::Column1);
    EXPECT_EQ(f.list.caption(), caption::Edit());
    // While a copy waits: nothing.
    ComMasterCopy_Click(f.list, 1);
    EXPECT_EQ(ComNamCNG_Click(f.list, 3).action, NamCng::Nothing);
}

TEST(LibraryName, OtherMasterInProjectModeOffersEveryLibrarySet)
{
    LibraryFixture g;
    auto& p = core::state().project;
    p.KojiNo = QStringLiteral("001");
    p.KojiFolder = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ビル\\");
    auto& m = core::state().master;
    m.MasterKohoCount = 1;
    m.MasterKohoList[1] = QStringLiteral("T6M003_外装");
    g.list.MasterSelect_Dsp(m.MasterKohoCount, m.MasterKohoList);
    ASSERT_EQ(g.list.view().namCng.caption, QStringLiteral("他ﾏｽﾀ-に変更"));
    EXPECT_EQ(ComNamCNG_Click(g.list, 1).action, NamCng::ListShown);
    EXPECT_EQ(g.list.view().cells.size(), 4u);
    EXPECT_EQ(g.list.caption(), caption::UseMany());
    EXPECT_FALSE(g.list.view().namCng.visible);
}
