#include "project_fixture.h"

#include "start/copydelete.h"
#include "start/projectfolder.h"
#include "start/startup.h"
#include "support/as_ordinary_user.h"
#include "support/fail_step.h"
#include "support/ordinary_user_tree.h"
#include "support/tmpfs_mount.h"
#include "support/tree_state.h"

#include <optional>

using namespace start;

namespace {

class CopyDelete : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        projectWith(kSource, {QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("C:"),
                              QStringLiteral("001"), QStringLiteral("標準")});
        masterSet(kDataRel + QLatin1Char('/') + kSource, QStringLiteral("T6M001_標準"),
                  QStringLiteral("標準"));
        scan();
        sourceTitle = titleOf(kSource);
    }
    const QString kSource = QStringLiteral("t6d_001_本社");
    QByteArray sourceTitle;
    KojiCopyState cs;
};

}  // namespace

TEST_F(CopyDelete, CopyGoesIntoTheClickedEmptySlotUnchanged)
{
    CopyStart c = KojiCopy_Start(core::state(), 1, cs);
    EXPECT_TRUE(c.started);
    EXPECT_EQ(c.markerName, QStringLiteral("本社"));
    EXPECT_EQ(c.markerDate, QStringLiteral("2024_05_01"));
    EXPECT_EQ(cs.CopyMotoFolder, QStringLiteral("\\t6d_001_本社"));
    EXPECT_EQ(cs.CopyMotoPath, kData);
    EXPECT_TRUE(cs.active);

    // A taken slot changes nothing but the buttons; copy mode stays.
    ListClick taken = KojiList_Click(core::state(), 1, 1, cs, services);
    EXPECT_TRUE(taken.buttonsEnabled);
    EXPECT_EQ(taken.copy, CopyOutcome::SlotTaken);
    EXPECT_TRUE(cs.active);
    EXPECT_TRUE(wait.log.isEmpty());

    ListClick done = KojiList_Click(core::state(), 5, 5, cs, services);
    EXPECT_EQ(done.copy, CopyOutcome::Copied);
    EXPECT_FALSE(cs.active);
    EXPECT_TRUE(cs.CopyMotoFolder.isEmpty());
    EXPECT_EQ(tree(kDataRel + QStringLiteral("/t6d_005_本社")), tree(kDataRel + QLatin1Char('/') + kSource));
    EXPECT_EQ(titleOf(QStringLiteral("t6d_005_本社")), sourceTitle);  // the title is copied as it is
    EXPECT_EQ(titleOf(kSource), sourceTitle);
    EXPECT_EQ(entries(kDataRel), (QStringList{QStringLiteral("t6d_001_本社"), QStringLiteral("t6d_005_本社")}));
    EXPECT_EQ(st().projects.KojiNameList[5], QStringLiteral("本社"));  // listed again
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社"));
    EXPECT_EQ(wait.log, (QStringList{QStringLiteral("bar under hint"), QStringLiteral("events"),
                                     QStringLiteral("bar 3"), QStringLiteral("bar show"),
                                     QStringLiteral("bar 9"), QStringLiteral("events"),
                                     QStringLiteral("bar hide"), QStringLiteral("hint ")}));
}

TEST_F(CopyDelete, EmptySlotStartsNothingAndSeveralRowsDisableTheButtons)
{
    EXPECT_FALSE(KojiCopy_Start(core::state(), 2, cs).started);
    EXPECT_FALSE(cs.active);
    EXPECT_EQ(KojiData_Delete(core::state(), 2, cs, services), DeleteOutcome::NoProject);
    ListClick several = KojiList_Click(core::state(), 1, 3, cs, services);
    EXPECT_FALSE(several.buttonsEnabled);
    EXPECT_EQ(several.copy, CopyOutcome::NotInCopyMode);
}

TEST_F(CopyDelete, CopyWhoseSourceIsGoneIsReportedAndLeavesNothing)
{
    KojiCopy_Start(core::state(), 1, cs);
    QDir(drives->real(kDataRel + QLatin1Char('/') + kSource)).removeRecursively();
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("コピーできませんでした"));
    EXPECT_EQ(KojiCopy_Target(core::state(), 3, cs, services), CopyOutcome::Failed);
    EXPECT_FALSE(cs.active);
    EXPECT_TRUE(entries(kDataRel).isEmpty());
    EXPECT_TRUE(st().projects.KojiNameList[1].isEmpty());  // listed again
}

TEST_F(CopyDelete, AFailedCopySaysWhyUnderItsMessage)
{
    const QString source = kData + QStringLiteral("\\t6d_001_本社");
    const QString target = kData + QStringLiteral("\\t6d_003_本社");
    KojiCopy_Start(core::state(), 1, cs);
    QDir(drives->real(kDataRel + QLatin1Char('/') + kSource)).removeRecursively();
    MsgScript msg;
    msg.expect(plat::vbOK);
    EXPECT_EQ(KojiCopy_Target(core::state(), 3, cs, services), CopyOutcome::Failed);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].text,
              QStringLiteral("「") + source + QStringLiteral("」 を\r「") + target +
                  QStringLiteral("」 にコピーできませんでした。\r\rドライブの空きや書き込み禁止の設定を確認して下さい。"
                                 "\r原因：ファイルまたはフォルダが見つかりません 「") +
                  source + QStringLiteral("」"));
}

TEST_F(CopyDelete, ARefusedDeleteSaysWhyUnderItsMessage)
{
    mkdir(kDataRel + QStringLiteral("/other"));
    st().projects.KojiFolderList[1] = QStringLiteral("other");
    MsgScript msg;
    msg.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK);
    EXPECT_EQ(KojiData_Delete(core::state(), 1, cs, services), DeleteOutcome::Failed);
    ASSERT_EQ(msg.shown.size(), 3u);
    const QString other = kData + QStringLiteral("\\other");
    EXPECT_EQ(msg.shown[2].text,
              QStringLiteral("工事フォルダ 「") + other +
                  QStringLiteral("」 を削除できませんでした。\r何も削除していません。\r\r"
                                 "使用中のファイルや書き込み禁止の設定を確認して下さい。\r"
                                 "工事一覧を読み直します。\r原因：削除してよい名前のフォルダではないため、削除しませんでした 「") +
                  other + QStringLiteral("」"));
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/other")));
}

// A file system mounted inside a project holds the user's files: the delete removes nothing of
// the project, the message names the mount, and the project stays listed.
TEST_F(CopyDelete, AFileSystemMountedInsideTheProjectIsNamedAndNothingIsRemoved)
{
    const QString project = kData + QStringLiteral("\\t6d_001_本社");
    const QString mountWin = project + QStringLiteral("\\Room001\\共有");
    ASSERT_TRUE(plat::makePath(mountWin));
    TmpfsMount mount(*plat::realPath(mountWin));
    if (!mount.ok()) GTEST_SKIP() << "needs root and a machine that lets it mount";
    const QStringList onMount = mount.putUserFiles();
    ASSERT_FALSE(onMount.isEmpty());
    const auto before = tree(kDataRel);
    MsgScript msg;
    msg.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK);
    EXPECT_EQ(KojiData_Delete(core::state(), 1, cs, services), DeleteOutcome::Failed);
    ASSERT_EQ(msg.shown.size(), 3u);
    EXPECT_EQ(msg.shown[2].text,
              QStringLiteral("工事フォルダ 「") + project +
                  QStringLiteral("」 を削除できませんでした。\r何も削除していません。\r\r"
                                 "削除するときは、マウントを解除するか、\r中のデータを別の場所へ移して下さい。\r"
                                 "工事一覧を読み直します。\r原因：別のファイルシステムがマウントされているため、中には触れませんでした 「") +
                  mountWin + QStringLiteral("」"));
    EXPECT_EQ(msg.shown[2].style, plat::vbOKOnly + plat::vbExclamation);
    EXPECT_EQ(mount.content(), onMount);
    EXPECT_EQ(tree(kDataRel), before);
    EXPECT_EQ(st().projects.KojiFolderList[1], kSource);  // listed again
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社"));
}

TEST_F(CopyDelete, CopyOfALongNamedFolderIsCutToTheNameLimit)
{
    const QString longName = QString(30, QChar(0x9928));  // 館 × 30 = 60 bytes
    projectWith(QStringLiteral("T6d_002_") + longName, {longName, QString(), QStringLiteral("C:"),
                                                         QString(), QString()});
    scan();
    KojiCopy_Start(core::state(), 2, cs);
    EXPECT_EQ(KojiCopy_Target(core::state(), 3, cs, services), CopyOutcome::Copied);
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/t6d_003_") + QString(20, QChar(0x9928)) +
                       QStringLiteral("/Room001/RoomPlate.t6d")));
}

TEST_F(CopyDelete, DeleteAsksTwiceAndCancelAtEitherQuestionKeepsTheProject)
{
    const QString first = QStringLiteral("データ №001 [\\t6d_001_本社] を削除します。");
    const QString second = QStringLiteral("もう一度確認します。№001 [\\t6d_001_本社]  を削除します。");
    struct Case { std::vector<int> answers; DeleteOutcome outcome; } cases[] = {
        {{plat::vbCancel}, DeleteOutcome::Cancelled},
        {{plat::vbOK, plat::vbCancel}, DeleteOutcome::Cancelled},
        {{plat::vbOK, plat::vbOK}, DeleteOutcome::Deleted},
    };
    for (const Case& c : cases) {
        MsgScript msg;
        for (int a : c.answers) msg.expect(a);
        EXPECT_EQ(KojiData_Delete(core::state(), 1, cs, services), c.outcome);
        ASSERT_GE(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, first);
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("仕上積算データ削除"));
        EXPECT_EQ(msg.shown[0].style, plat::vbOKCancel + plat::vbExclamation);
        if (msg.shown.size() > 1) {
            EXPECT_EQ(msg.shown[1].text, second);
            EXPECT_EQ(msg.shown[1].title, QStringLiteral("データ削除確認！！"));
            EXPECT_EQ(msg.shown[1].style, plat::vbOKCancel + plat::vbCritical);
        }
        if (c.outcome == DeleteOutcome::Cancelled) {
            EXPECT_EQ(titleOf(kSource), sourceTitle);
            EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社"));
        }
    }
    EXPECT_TRUE(entries(kDataRel).isEmpty());
    EXPECT_TRUE(st().projects.KojiNameList[1].isEmpty());
    EXPECT_TRUE(st().projects.KojiFolderList[1].isEmpty());
}

TEST_F(CopyDelete, DeleteActsOnlyOnTheScannedProjectFolder)
{
    // A stored folder name that would leave the data folder is never used.
    mkdir(QStringLiteral("D/keep"));
    for (const QString& bad : {QStringLiteral("..\\keep"), QStringLiteral(".."), QStringLiteral("t6d_001_本社\\..")}) {
        st().projects.KojiFolderList[1] = bad;
        EXPECT_EQ(KojiData_Delete(core::state(), 1, cs, services), DeleteOutcome::NoProject);
    }
    EXPECT_TRUE(exists(QStringLiteral("D/keep")));
    EXPECT_TRUE(exists(kDataRel + QLatin1Char('/') + kSource));

    // A folder that is not named as a project folder is refused by the delete itself.
    mkdir(kDataRel + QStringLiteral("/other"));
    st().projects.KojiFolderList[1] = QStringLiteral("other");
    {
        MsgScript msg;
        msg.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK, QStringLiteral("削除できませんでした"));
        EXPECT_EQ(KojiData_Delete(core::state(), 1, cs, services), DeleteOutcome::Failed);
    }
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/other")));
    EXPECT_EQ(st().projects.KojiFolderList[1], kSource);  // listed again
}

TEST_F(CopyDelete, ACancelledDeleteLeavesAPendingCopyItsOwnSource)
{
    projectWith(QStringLiteral("t6d_002_別館"), {QStringLiteral("別館"), QString(), QStringLiteral("C:"),
                                                 QString(), QString()});
    scan();
    KojiCopy_Start(core::state(), 1, cs);
    {
        MsgScript msg;
        msg.expect(plat::vbCancel);
        EXPECT_EQ(KojiData_Delete(core::state(), 2, cs, services), DeleteOutcome::Cancelled);
    }
    EXPECT_TRUE(cs.active);
    EXPECT_EQ(KojiCopy_Target(core::state(), 3, cs, services), CopyOutcome::Copied);
    EXPECT_EQ(titleOf(QStringLiteral("t6d_003_本社")), sourceTitle);
}

namespace {

// The user's photo folder in room 4 of the project.
const QString kPhotoRel = QStringLiteral("/t6d_001_本社/Room004/写真");

}  // namespace

// A read-only file of the user's, or a folder the user may not empty (the user's own at 0555
// holding a file, or another owner's), keeps the whole project: nothing of it is removed, the
// message names the entry and what to do, and the project stays listed as it was.
TEST_F(CopyDelete, WhatMayNotGoKeepsTheProjectWholeAndListed)
{
    const QString readOnly = QStringLiteral("読み取り専用のファイルやフォルダは削除しません。\r削除するときは、読み取り専用を外して下さい。\r"
                                            "工事一覧を読み直します。\r原因：読み取り専用のため、削除しませんでした 「");
    struct Case {
        const char* what;
        bool othersFolder;  // root makes a folder with a file in room 4: another owner's
        QString modeRel;    // below the data folder: the entry given `mode`
        mode_t mode;
        QString tail;  // the message from its remedy on, up to the entry named
        QString named;  // below the data folder
    } cases[] = {
        {"a read-only file", false, kPhotoRel + QStringLiteral("/p.jpg"), 0444, readOnly,
         QStringLiteral("\\t6d_001_本社\\Room004\\写真\\p.jpg")},
        {"the user's own folder at 0555 holding a file", false, kPhotoRel, 0555, readOnly,
         QStringLiteral("\\t6d_001_本社\\Room004\\写真")},
        {"another owner's folder holding a file", true, QStringLiteral("/t6d_001_本社/Room004/共有"), 0755,
         QStringLiteral("削除するときは、ファイルやフォルダの所有者とアクセス権を確かめて下さい。\r"
                        "工事一覧を読み直します。\r原因：削除する権限がありません 「"),
         QStringLiteral("\\t6d_001_本社\\Room004\\共有")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.othersFolder && geteuid() != 0) continue;  // only root can make another owner's folder
        SetUp();
        writeRecord(kDataRel + QStringLiteral("/t6d_001_本社/Room004/RoomPlate.t6d"),
                    {QStringLiteral("2F"), QStringLiteral("会議室"), QStringLiteral("001")});
        drives->writeBytes(kDataRel + kPhotoRel + QStringLiteral("/p.jpg"), "jpeg bytes");
        scan();
        std::optional<OrdinaryUserTree> owned(std::in_place, drives->root());
        if (c.othersFolder) drives->writeBytes(kDataRel + c.modeRel + QStringLiteral("/a.txt"), "root's");
        ASSERT_EQ(::chmod(QFile::encodeName(drives->real(kDataRel + c.modeRel)).constData(), c.mode), 0);
        const treestate::State before = treestate::of(drives->real(kDataRel));
        MsgScript msg;
        msg.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK);
        {
            AsOrdinaryUser user;
            EXPECT_EQ(KojiData_Delete(core::state(), 1, cs, services), DeleteOutcome::Failed);
        }
        ASSERT_EQ(msg.shown.size(), 3u);
        EXPECT_EQ(msg.shown[2].text, QStringLiteral("工事フォルダ 「") + kData + QStringLiteral("\\t6d_001_本社") +
                                         QStringLiteral("」 を削除できませんでした。\r何も削除していません。\r\r") + c.tail +
                                         kData + c.named + QStringLiteral("」"));
        EXPECT_EQ(msg.shown[2].style, plat::vbOKOnly + plat::vbExclamation);
        EXPECT_EQ(treestate::of(drives->real(kDataRel)), before);
        EXPECT_EQ(drives->readBytes(kDataRel + kPhotoRel + QStringLiteral("/p.jpg")), QByteArray("jpeg bytes"));
        EXPECT_EQ(st().projects.KojiFolderList[1], kSource);
        EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社"));
        owned.reset();  // the folders writable again before the drives go
        TearDown();
    }
}

// A delete stopped by a failing step: before the project stepped aside it is whole and listed;
// after, it is off the list at once, the message says what remains and where, and the next
// start clears the rest without a word, or names what it cannot clear.
TEST_F(CopyDelete, ADeleteStoppedMidwayNeverLeavesAPartOfTheProjectListed)
{
    const QString aside = kData + QStringLiteral("\\~siage_delete\\t6d_001_本社");
    const auto before = tree(kDataRel);
    {
        FailStep fail(1);  // the step aside
        MsgScript msg;
        msg.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK, QStringLiteral("何も削除していません。"));
        EXPECT_EQ(KojiData_Delete(core::state(), 1, cs, services), DeleteOutcome::Failed);
    }
    EXPECT_EQ(tree(kDataRel), before);
    EXPECT_EQ(st().projects.KojiFolderList[1], kSource);

    for (const bool readOnlyLeft : {false, true}) {
        SCOPED_TRACE(readOnlyLeft ? "the rest holds a read-only file" : "the rest goes");
        SetUp();
        {
            FailStep fail(3);  // the second removal
            MsgScript msg;
            msg.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK);
            EXPECT_EQ(KojiData_Delete(core::state(), 1, cs, services), DeleteOutcome::Failed);
            ASSERT_EQ(msg.shown.size(), 3u);
            const QString text = msg.shown[2].text;
            EXPECT_TRUE(text.startsWith(QStringLiteral("工事フォルダ 「") + kData +
                                        QStringLiteral("\\t6d_001_本社」 の削除が途中で止まりました。\r工事一覧からは外れています。\r"
                                                       "削除できなかった残り（ファイル ")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("は次のフォルダにあります。\r") + aside + QStringLiteral("\r")));
            EXPECT_TRUE(text.contains(QStringLiteral("残りは、次に起動するときにもう一度削除します。\r工事一覧を読み直します。\r原因：")));
        }
        EXPECT_FALSE(exists(kDataRel + QLatin1Char('/') + kSource));
        EXPECT_TRUE(st().projects.KojiFolderList[1].isEmpty());
        EXPECT_TRUE(st().projects.KojiNameList[1].isEmpty());
        const QString restRel = kDataRel + QStringLiteral("/~siage_delete/t6d_001_本社");
        ASSERT_TRUE(exists(restRel));

        if (!readOnlyLeft) {
            MsgScript none;
            DataFolder_ClearDeleteRemains(kData);
            EXPECT_TRUE(entries(kDataRel).isEmpty());
        } else {
            const QString kept = restRel + QStringLiteral("/Room001/RoomPlate.t6d");
            if (!exists(kept)) drives->writeBytes(kept, "room");
            const QByteArray bytes = drives->readBytes(kept);
            ASSERT_EQ(::chmod(QFile::encodeName(drives->real(kept)).constData(), 0444), 0);
            MsgScript msg;
            msg.expect(plat::vbOK);
            DataFolder_ClearDeleteRemains(kData);
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_EQ(msg.shown[0].text,
                      QStringLiteral("前回、削除が途中で止まった工事フォルダの残りを削除できませんでした。\r  ") + aside +
                          QStringLiteral("\r  原因：読み取り専用のため、削除しませんでした 「") + aside +
                          QStringLiteral("\\Room001\\RoomPlate.t6d」\r\r読み取り専用のファイルやフォルダは削除しません。\r"
                                         "削除するときは、読み取り専用を外して下さい。\r次に起動するときに、もう一度削除します。"));
            EXPECT_EQ(msg.shown[0].title, QStringLiteral("仕上積算 工事データ"));
            EXPECT_EQ(drives->readBytes(kept), bytes);
            EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("~siage_delete")});
        }
        TearDown();
    }
}
