/*
 * These tests cover how the set list reacts when the user picks a master drive, working on the E:
 * library fixture with an extra drive F:. FakeDriveScreen stands in for the drive box. Its pick
 * stores the chosen text and calls MstDriveCNGbox_Change, whose result is ListShown, Restored or
 * Nothing. When the handler sets the box back, setBoxDrive raises the change event again, as a
 * real box would. The tests check the stored MasterDrv, the drive settings file, the list and
 * captions, the message boxes answered through MsgScript, the copying of old KDMsiageMSTR_0n
 * folders, and a pending set copy that spans drive changes.
 */
#include "core/settings.h"
#include "masters/masterdrive.h"
#include "masters/masterfiles.h"
#include "masters/setcommands.h"
#include "support/msg_script.h"
#include "tests/masters/library_fixture.h"

#include <gtest/gtest.h>

using namespace masters;

namespace {

// The drive box, and the wait display around it. Setting the box raises the change event
// again, as the real box does.
struct FakeDriveScreen : MasterDriveBox {
    // Stays null until DriveFixture points it at the fixture's list, and setBoxDrive raises the
    // change event only when it is set.
    SetList* list = nullptr;
    SetListScreen editors;  // the editors shown over the list
    QString drive = QStringLiteral("e:");
    QStringList setTo;
    FakeBar bar;
    // Aliases bar.hints, so the hint texts shown through the wait display can be read here.
    QStringList& hints = bar.hints;
    // Limits re-raised change events to five nested levels, so a handler that keeps resetting the
    // box cannot recurse without end.
    int nested = 0;

    QString boxDrive() const override { return drive; }
    // Each value the handler writes to the box is recorded in setTo before it becomes the box's
    // text. The Restored tests use this to check that the box was set exactly once.
    void setBoxDrive(const QString& d) override
    {
        setTo << d;
        drive = d;
        if (list && nested < 5) {
            ++nested;
            MstDriveCNGbox_Change(*list, *this, editors);
            --nested;
        }
    }

    // The user picks a drive.
    DriveChange pick(const QString& d)
    {
        // The raw box text is stored as it stands, label included. For example, "d: [DATA]" must
        // still come out as MasterDrv "d:" in the test below.
        drive = d;
        return MstDriveCNGbox_Change(*list, *this, editors);
    }
};

struct DriveFixture : LibraryFixture {
    FakeDriveScreen screen;
    DriveFixture()
    {
        // Adding F makes the drive map c: to f:, which is the four-entry list expected by the
        // first test.
        drives.addDrive(QLatin1Char('F'));
        screen.list = &list;
    }
    // Reads the saved master drive from the settings file, which lives in the program folder on
    // C:.
    QString setting() const { return core::settingRead(core::masterDrvFileName()); }
};

}  // namespace

TEST(MasterDrive, TheBoxListsTheDrivesOfTheDriveMap)
{
    DriveFixture f;
    EXPECT_EQ(MasterDrive_List(),
              (QStringList{QStringLiteral("c:"), QStringLiteral("d:"), QStringLiteral("e:"), QStringLiteral("f:")}));
}

TEST(MasterDrive, ADriveWithALibraryIsTakenWithoutAQuestion)
{
    DriveFixture f;
    auto& st = core::state();
    // Making a set folder on D: first means D: already has a library, so choosing it asks no
    // question.
    const QString dSet = QStringLiteral("D:\\KDM_siageMaster\\T6M002_D側");
    ASSERT_TRUE(plat::makePath(dSet));
    MasterName_Write(dSet, {QStringLiteral("D側"), QStringLiteral("2024-02-02")});
    st.project.KojiNo = QStringLiteral("001");  // a project being opened is left
    f.list.setMode(SetListMode::LibraryNew);
    // A nonzero row is set here so the test can show that the project list's selection survives
    // the drive change.
    st.projects.KojiSelRow = 7;

    DriveChange r = f.screen.pick(QStringLiteral("d: [DATA]"));
    EXPECT_EQ(r.action, DriveChange::ListShown);
    EXPECT_EQ(st.store.MasterDrv, QStringLiteral("d:"));
    EXPECT_EQ(f.setting(), QStringLiteral("d:"));
    // The copy source drive is recorded in upper case, while MasterDrv keeps the case of the pick.
    EXPECT_EQ(f.list.CopyMotoMstDrv, QStringLiteral("E:"));
    EXPECT_EQ(st.project.KojiNo, QStringLiteral("0"));
    EXPECT_EQ(st.projects.KojiSelRow, 7);  // the project list comes back on its row
    EXPECT_EQ(f.listed(), QStringList{QStringLiteral("T6M002_D側")});
    const SetListView& v = f.list.view();
    EXPECT_TRUE(v.panelVisible);
    EXPECT_EQ(f.list.caption(), caption::Edit());
    EXPECT_EQ(f.row(2)[1], QStringLiteral("D側"));
    EXPECT_EQ(f.row(1)[1], QString());
    EXPECT_FALSE(v.highlightAlways);
    EXPECT_FALSE(f.screen.bar.visible);
}

TEST(MasterDrive, AMissingLibraryIsMadeAfterTheQuestion)
{
    DriveFixture f;
    MsgScript s;
    // Answers OK to the folder question, so the missing \KDM_siageMaster is created on F: and an
    // empty list is shown.
    s.expect(plat::vbOK);
    EXPECT_EQ(f.screen.pick(QStringLiteral("f:")).action, DriveChange::ListShown);
    const plat::MsgRequest& q = s.shown.at(0);
    EXPECT_EQ(q.title, QStringLiteral("ﾏｽﾀｰ格納ﾌｫﾙﾀ作成"));
    EXPECT_EQ(q.style, plat::vbOKCancel | plat::vbExclamation);
    EXPECT_EQ(q.text, QStringLiteral("ドライブf:にﾏｽﾀｰ格納ﾌｫﾙﾀﾞ「\\KDM_siageMaster」がありません。\r\n\r\n"
                                     "新しく、格納ﾌｫﾙﾀﾞを作成してよろしいですか？"));
    EXPECT_TRUE(plat::dirExists(QStringLiteral("F:\\KDM_siageMaster")));
    EXPECT_EQ(f.setting(), QStringLiteral("f:"));
    EXPECT_EQ(core::state().master.MasterCount, 0);
    EXPECT_EQ(f.row(1)[1], QString());
}

TEST(MasterDrive, CancelInTheFolderQuestionRestoresThePreviousDrive)
{
    DriveFixture f;
    // Saves e: to the settings file first, so the test can show that cancelling leaves the file
    // untouched.
    core::StoreState saved = core::state().store;
    saved.MasterDrv = QStringLiteral("e:");
    core::MasterDrvFile_Save(saved);
    MsgScript s;
    s.expect(plat::vbCancel, QStringLiteral("ﾏｽﾀｰ格納ﾌｫﾙﾀﾞ"));
    EXPECT_EQ(f.screen.pick(QStringLiteral("f:")).action, DriveChange::Restored);
    EXPECT_EQ(core::state().store.MasterDrv, QStringLiteral("E:"));
    // The box is reset once to "E:". The change event raised by that reset must not set it again.
    EXPECT_EQ(f.screen.setTo, QStringList{QStringLiteral("E:")});  // the box, once, no loop
    EXPECT_EQ(f.screen.drive, QStringLiteral("E:"));
    EXPECT_FALSE(plat::dirExists(QStringLiteral("F:\\KDM_siageMaster")));
    EXPECT_EQ(f.setting(), QStringLiteral("e:"));
    EXPECT_EQ(f.list.CopyMotoMstDrv, QString());
    EXPECT_EQ(f.listed().size(), 3);  // the list is not redrawn
    EXPECT_EQ(f.row(1)[1], QStringLiteral("内装"));
}

// While a set name is typed, or an editor works on a set of the library in use (its saves
// follow the master drive), the drive stays.
TEST(MasterDrive, NoChangeWhileASetNameIsTypedOrAnEditorIsOpen)
{
    // Runs three cases: held 0 types a set name in row 2, held 1 opens the work-item editor, and
    // held 2 opens both editors.
    for (int held = 0; held < 3; ++held) {
        SCOPED_TRACE(held == 0 ? "a set name typed" : held == 1 ? "the work-item editor" : "the item editor");
        DriveFixture f;
        if (held == 0) f.list.keyE(2);
        if (held >= 1) f.screen.editors.kmkEditorShown = true;
        if (held == 2) f.screen.editors.itemEditorShown = true;
        EXPECT_EQ(f.screen.pick(QStringLiteral("d:")).action, DriveChange::Restored);
        EXPECT_EQ(core::state().store.MasterDrv, QStringLiteral("E:"));
        EXPECT_EQ(f.screen.setTo, QStringList{QStringLiteral("E:")});  // back to the master drive
        // No settings file is written while the drive is held.
        EXPECT_FALSE(plat::fileExists(core::progFilePath(core::masterDrvFileName())));
        EXPECT_EQ(core::state().master.MasterCount, 3);  // the library in use, as listed
    }
}

TEST(MasterDrive, NothingWhileTheListIsHidden)
{
    DriveFixture f;
    // While the list panel is hidden the pick is ignored: nothing is stored and the box is not
    // reset.
    f.list.hidePanel();
    EXPECT_EQ(f.screen.pick(QStringLiteral("d:")).action, DriveChange::Nothing);
    EXPECT_EQ(core::state().store.MasterDrv, QStringLiteral("E:"));
    EXPECT_TRUE(f.screen.setTo.isEmpty());
}

TEST(MasterDrive, OldMasterFoldersAreCopiedOnceByTheStartUpsRules)
{
    DriveFixture f;
    ASSERT_TRUE(plat::makePath(QStringLiteral("F:\\KDM_siageMaster\\T6M001_内装A")));
    // Makes an old-style folder KDMsiageMSTR_0i on F:. With a name it also gets a MasterName.t6d
    // and one work item, and with an empty name it is left bare.
    auto old = [&](int i, const QString& name) {
        const QString p = QStringLiteral("F:\\KDMsiageMSTR_0%1").arg(i);
        EXPECT_TRUE(plat::makePath(p));
        if (!name.isEmpty()) {
            MasterName_Write(p, {name, QStringLiteral("202001011200")});
            f.makeKmk(p, 1, name + QStringLiteral("床"), 1, 2);
        }
        return p;
    };
    old(1, QStringLiteral("内装A"));
    const QString o3 = old(3, QStringLiteral("外装B"));
    QString o4;
    old(2, QString());                       // no MasterName.t6d
    // Shares the name of 03, yet both are expected in the library as T6M003 and T6M004.
    o4 = old(4, QStringLiteral("外装B"));      // the same name as 03: not in the library before
    // This name holds path separators, so it cannot become a folder name; the folder is reported
    // in a message box and not copied.
    old(5, QStringLiteral("a\\..\\..\\x"));  // not a folder name: the start-up's message

    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("フォルダ名に使えません"));
    EXPECT_EQ(f.screen.pick(QStringLiteral("f:")).action, DriveChange::ListShown);
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_TRUE(msg.shown[0].text.contains(QStringLiteral("KDMsiageMSTR_05")));
    const QString lib = QStringLiteral("F:\\KDM_siageMaster");
    EXPECT_EQ(f.dirs(lib), (QStringList{QStringLiteral("T6M001_内装A"), QStringLiteral("T6M003_外装B"),
                                        QStringLiteral("T6M004_外装B")}));
    EXPECT_EQ(f.tree(lib + QStringLiteral("\\T6M004_外装B")), f.tree(o4));
    EXPECT_EQ(f.tree(lib + QStringLiteral("\\T6M003_外装B")), f.tree(o3));
    // The old folders are copied, not moved: all five stay on F:.
    EXPECT_EQ(f.dirs(QStringLiteral("F:\\")).filter(QStringLiteral("KDMsiageMSTR_0")).size(), 5);
    EXPECT_EQ(f.screen.bar.min, 0);
    EXPECT_EQ(f.screen.bar.max, 9);
    // The wait bar received the values 1 to 5 in order and is hidden once copying ends.
    EXPECT_EQ(f.screen.bar.values, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(f.screen.bar.visible);
    EXPECT_EQ(f.screen.hints.value(0), QStringLiteral("しばらくお待ち下さい"));
    EXPECT_EQ(f.row(3)[1], QStringLiteral("外装B"));

    // Back and forth: nothing is copied twice; the old folder of the unusable name stays and
    // is reported again.
    msg.expect(plat::vbOK, QStringLiteral("フォルダ名に使えません"));
    // Leaving F: and coming back copies nothing again (the library still has three sets), but the
    // unusable old folder is reported again.
    EXPECT_EQ(f.screen.pick(QStringLiteral("e:")).action, DriveChange::ListShown);
    EXPECT_EQ(f.screen.pick(QStringLiteral("f:")).action, DriveChange::ListShown);
    EXPECT_EQ(f.dirs(lib).size(), 3);
}

TEST(MasterDrive, APendingCopyKeepsItsSourceDriveAcrossChanges)
{
    DriveFixture f;
    ASSERT_TRUE(plat::makePath(QStringLiteral("D:\\KDM_siageMaster")));
    ASSERT_TRUE(plat::makePath(QStringLiteral("F:\\KDM_siageMaster")));
    // Starts a copy of set 010 out of the E: library, which puts the list into copy-target mode.
    ASSERT_TRUE(ComMasterCopy_Click(f.list, 10).started);

    EXPECT_EQ(f.screen.pick(QStringLiteral("d:")).action, DriveChange::ListShown);
    EXPECT_EQ(f.list.caption(), caption::CopyTarget());
    EXPECT_EQ(f.list.CopyMotoMstDrv, QStringLiteral("E:"));
    // Switching drives keeps both the copy-target caption and the source drive E:.
    EXPECT_EQ(f.screen.pick(QStringLiteral("f:")).action, DriveChange::ListShown);
    EXPECT_EQ(f.list.CopyMotoMstDrv, QStringLiteral("E:"));
    EXPECT_EQ(f.list.caption(), caption::CopyTarget());

    // Placing the copy at row 4 on F: writes T6M004_基本 with the same tree as E:'s T6M010_基本. The
    // source set stays, and the list returns to edit mode showing F:'s single set.
    ASSERT_TRUE(f.list.click(4, 4));
    EXPECT_EQ(MasterCopy_Place(f.list, 4), CopyPlace::Placed);
    EXPECT_EQ(f.tree(QStringLiteral("F:\\KDM_siageMaster\\T6M004_基本")), f.tree(f.setPath(QStringLiteral("T6M010_基本"))));
    EXPECT_TRUE(plat::dirExists(f.setPath(QStringLiteral("T6M010_基本"))));
    EXPECT_EQ(f.list.caption(), caption::Edit());
    EXPECT_EQ(f.listed(), QStringList{QStringLiteral("T6M004_基本")});
}
