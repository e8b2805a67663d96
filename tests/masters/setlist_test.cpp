/*
 * Tests SetList, the grid of master sets, in its library-edit, project and write-back modes,
 * against the three-set library that MasterFixture builds. The tests check the cells, captions and
 * buttons its view exposes, and what kettei, close and the name box do to the shared state, the
 * project's title record and the folders on the fake drives. SetListFixture binds the list to
 * core::state(), so anything a test sets there before a call is what the list reads. One test
 * calls the tree-copy helpers directly, and one shows that a list given its own AppState reads and
 * writes only that.
 */
#include "core/itemmaster.h"
#include "core/state.h"
#include "core/title.h"
#include "masters/masterindex.h"
#include "masters/setcommands.h"
#include "masters/setlist.h"
#include "masters/writeback.h"
#include "platform/treecopy.h"
#include "support/msg_script.h"
#include "support/qt_print.h"
#include "support/wait_display.h"
#include "tests/masters/fixture.h"

#include <gtest/gtest.h>

using namespace masters;
using K = SetList::Kettei;

namespace {

// Read once for all tests. Most paths below are built by appending folder names straight onto it.
const QString kProject = MasterFixture::projectFolder();

// The list is a member, so it is built on core::state() before the constructor body makes the
// three sets. Tests then fill the grid through ComMaster_Click or MasterSelect_Dsp.
struct SetListFixture : MasterFixture {
    SetList list{core::state()};
    SetListFixture()
    {
        makeThreeSets();
    }
    // Reads the title record from disk on every call, so it shows what kettei or close last wrote
    // there.
    core::KojiTytleRec title() const
    {
        core::KojiTytleRec r;
        core::KojiTytle_ReadRec(kProject, r);
        return r;
    }
    // Row 0 holds the headings and data rows start at 1, each with the number, name, count and
    // update-time columns.
    const std::array<QString, 4>& row(int r) const { return list.view().cells[r]; }
};

}  // namespace

// In library mode the grid lists every slot, occupied or not, with the same heading as project
// mode.
TEST(SetList, LibraryModeShowsEverySlot)
{
    SetListFixture f;
    f.list.setMode(SetListMode::LibraryEdit);
    // The argument lands in KojiSelRow, and KojiNo becomes "0".
    ASSERT_TRUE(f.list.ComMaster_Click(7));
    EXPECT_EQ(core::state().project.KojiNo, QStringLiteral("0"));
    EXPECT_EQ(core::state().projects.KojiSelRow, 7);
    const SetListView& v = f.list.view();
    // 257 is the heading row plus slots 001 to 256.
    ASSERT_EQ(v.cells.size(), 257u);
    EXPECT_EQ(v.cells[0], (std::array<QString, 4>{QStringLiteral("№"), QStringLiteral("ﾏｽﾀｰデータ名称"),
                                                   QStringLiteral("科目数"), QStringLiteral("最終更新日")}));
    // The count column is padded to two characters, so 2 shows as " 2".
    EXPECT_EQ(f.row(1), (std::array<QString, 4>{QStringLiteral("001"), QStringLiteral("内装"),
                                                 QStringLiteral(" 2"), QStringLiteral("2024-05-20 10:30")}));
    EXPECT_EQ(f.row(3), (std::array<QString, 4>{QStringLiteral("003"), QStringLiteral("外装"),
                                                 QStringLiteral(" 0"), QStringLiteral("2024-01-15 00:00")}));
    EXPECT_EQ(f.row(10)[1], QStringLiteral("基本"));
    // Slot 002 holds no set, so only its number is filled.
    EXPECT_EQ(f.row(2), (std::array<QString, 4>{QStringLiteral("002"), {}, {}, {}}));
    EXPECT_EQ(f.row(256)[0], QStringLiteral("256"));
    EXPECT_TRUE(v.libraryLayout);
    EXPECT_DOUBLE_EQ(v.gridHeightRows, 10.3);
    for (const SetListButton* b : {&v.kettei, &v.copy, &v.namCng, &v.kill, &v.end})
        EXPECT_TRUE(b->visible && b->enabled) << b->caption.toStdString();
    EXPECT_EQ(v.namCng.caption, QStringLiteral("名称変更"));
    EXPECT_EQ(v.end.caption, QStringLiteral("閉じる"));
    EXPECT_FALSE(f.list.ComMaster_Click(7));  // already shown
}

// In this layout the row comes from the number in the folder name, so both entries aim at row 3
// and the later one is the one left showing.
TEST(SetList, TwoEntriesWithOneNumberTheLastFillsTheRow)
{
    SetListFixture f;
    // Set as ComMaster_Click leaves it.
    core::state().project.KojiNo = QStringLiteral("0");
    // Index 0 stays unused; candidate arrays start at 1 throughout these tests.
    std::array<QString, 3> l = {QString(), QStringLiteral("T6M003_外装"), QStringLiteral("T6M003_別名")};
    f.list.MasterSelect_Dsp(2, l);
    EXPECT_EQ(f.row(3)[1], QStringLiteral("別名"));
}

// The caption and button states follow whether the current slot holds a set and how many rows are
// selected.
TEST(SetList, CaptionFollowsTheSlotOfTheCurrentRow)
{
    SetListFixture f;
    f.list.ComMaster_Click(7);
    f.list.gotFocus(1);
    EXPECT_EQ(f.list.caption(), caption::Edit());
    // Moving the row alone is followed here by enterCell, after which the caption reads New for
    // the empty slot 2.
    f.list.rowColChange(2);
    f.list.enterCell(2);
    EXPECT_EQ(f.list.caption(), caption::New());
    EXPECT_FALSE(f.list.view().copy.enabled);  // nothing to copy, rename or delete there
    f.list.enterCell(3);
    EXPECT_TRUE(f.list.view().kill.enabled);
    f.list.rowColChange(3);
    EXPECT_EQ(f.list.caption(), caption::Edit());
    // A pending copy keeps its caption while the row moves.
    f.list.setMode(SetListMode::CopyPending);
    // Set directly so the pending-copy caption counts as shown.
    f.list.copyLabelShown = true;
    f.list.rowColChange(2);
    EXPECT_EQ(f.list.caption(), caption::CopyTarget());
    f.list.gotFocus(2);
    EXPECT_FALSE(f.list.view().highlightAlways);
    // A single-cell click on row 2 returns true.
    EXPECT_TRUE(f.list.click(2, 2));
    // A selection over several rows disables 決定, コピー and 削除.
    f.list.click(2, 5);
    EXPECT_FALSE(f.list.view().kettei.enabled);
    EXPECT_FALSE(f.list.view().kill.enabled);
    // Back to a single row, 決定 is enabled again.
    f.list.click(5, 5);
    EXPECT_TRUE(f.list.view().kettei.enabled);
}

// kettei on an occupied library slot loads that set into state().master and remembers the row in
// MasterEditRow for kmkEditorClosed.
TEST(SetList, KetteiOnALibrarySetOpensItForEditing)
{
    SetListFixture f;
    f.list.ComMaster_Click(7);
    f.list.gotFocus(1);
    K k = f.list.kettei(1, {});
    EXPECT_EQ(k.action, K::OpenEditor);
    EXPECT_EQ(k.selectRow, 0);
    const auto& m = core::state().master;
    EXPECT_EQ(m.MasterFolder, QStringLiteral("T6M001_内装"));
    EXPECT_EQ(m.MasterNo, QStringLiteral("001"));
    EXPECT_EQ(m.CurMasterName, QStringLiteral("内装"));
    // The stamp is the digits-only form of the time the grid shows in its last column.
    EXPECT_EQ(m.MasterSaveStamp, QStringLiteral("202405201030"));
    EXPECT_EQ(m.KmkNameList[2], QStringLiteral("壁"));
    EXPECT_EQ(m.SaimokuCountTbl[1][1], 2);
    EXPECT_EQ(f.list.MasterEditRow, 1);
    // While the work-item editor is shown 決定 does nothing.
    EXPECT_EQ(f.list.kettei(3, {true, false}).action, K::Nothing);
    // Closing the editor shows the library again on the remembered row.
    EXPECT_EQ(f.list.kmkEditorClosed(), 1);
    EXPECT_EQ(f.list.caption(), caption::Edit());

    // On an empty slot: the name box for a new set.
    f.list.rowColChange(5);
    // On empty slot 5, MasterNo takes the slot number in three digits and CurMasterName is
    // cleared.
    k = f.list.kettei(5, {});
    EXPECT_EQ(k.action, K::OpenNameBox);
    EXPECT_EQ(k.nameBox.row, 5);
    EXPECT_EQ(m.MasterNo, QStringLiteral("005"));
    EXPECT_EQ(m.CurMasterName, QString());
    // The key "e" opens it on any row with the name last read.
    NameBoxOpen e = f.list.keyE(1);
    EXPECT_EQ(e.text, QStringLiteral("内装"));
}

// A list built on a private AppState must read and write only that state.
TEST(SetList, WorksOnTheStateItIsGivenAndLeavesTheSharedOneAlone)
{
    MasterFixture f;
    f.makeThreeSets();
    // The list's own state knows the library of E:; the shared one points at a drive with
    // none and at another set.
    core::AppState own;
    own.store.MasterDrv = QStringLiteral("E:");
    // Fills own.master from own.store's drive, which holds the fixture's three sets.
    core::MasterSets_List(own.store, own.master);
    // Clears whatever the fixture left in the shared state, so the zeros and empty values checked
    // at the end show the list wrote nothing there.
    core::resetState();
    core::state().store.MasterDrv = QStringLiteral("D:");
    core::state().master.MasterFolder = QStringLiteral("T6M003_外装");

    SetList list{own};
    list.setMode(SetListMode::LibraryEdit);
    // The 4 ends up in own.projects.KojiSelRow, as the check below confirms.
    ASSERT_TRUE(list.ComMaster_Click(4));
    EXPECT_EQ(list.view().cells[1][1], QStringLiteral("内装"));
    EXPECT_EQ(list.view().cells[10][1], QStringLiteral("基本"));
    EXPECT_EQ(list.kettei(1, {}).action, K::OpenEditor);
    EXPECT_EQ(own.master.MasterFolder, QStringLiteral("T6M001_内装"));
    EXPECT_EQ(own.master.KmkNameList[2], QStringLiteral("壁"));
    EXPECT_EQ(own.master.SaimokuCountTbl[1][1], 2);
    EXPECT_EQ(own.projects.KojiSelRow, 4);

    // Every value read here is one this test set or resetState left.
    const core::AppState& shared = core::state();
    EXPECT_EQ(shared.master.MasterFolder, QStringLiteral("T6M003_外装"));
    EXPECT_EQ(shared.master.MasterCount, 0);
    EXPECT_EQ(shared.master.KmkNameList[2], QString());
    EXPECT_EQ(shared.projects.KojiSelRow, 0);
    EXPECT_EQ(shared.project.KojiNo, QString());
}

// In project mode the grid shows only the candidates passed in, and the count decides the caption,
// the grid height and which buttons show.
TEST(SetList, ProjectModeCaptionsRowsAndButtons)
{
    SetListFixture f;
    f.openProject();
    auto& m = core::state().master;
    std::array<QString, 65> cand{};
    cand[1] = QStringLiteral("T6M003_外装");
    // One candidate gives the UseOne caption and a two-row grid: the heading plus the candidate.
    f.list.MasterSelect_Dsp(1, cand);
    EXPECT_EQ(f.list.caption(), caption::UseOne());
    const SetListView& v = f.list.view();
    ASSERT_EQ(v.cells.size(), 2u);
    // A set without work items shows no count and no update time.
    EXPECT_EQ(f.row(1), (std::array<QString, 4>{QStringLiteral("003"), QStringLiteral("外装"), {}, {}}));
    EXPECT_DOUBLE_EQ(v.gridHeightRows, 2.2);
    EXPECT_FALSE(v.libraryLayout);
    EXPECT_FALSE(v.copy.visible);
    EXPECT_FALSE(v.kill.visible);
    EXPECT_TRUE(v.namCng.visible);
    EXPECT_EQ(v.namCng.caption, QStringLiteral("他ﾏｽﾀ-に変更"));
    EXPECT_EQ(v.kettei.caption, QStringLiteral("決定"));

    // Every library set: the third button goes.
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    EXPECT_EQ(f.list.caption(), caption::UseMany());
    EXPECT_FALSE(v.namCng.visible);
    // Rows follow list order, not slot number, so set 010, the third listed, lands on row 3.
    EXPECT_EQ(f.row(3), (std::array<QString, 4>{QStringLiteral("010"), QStringLiteral("基本"),
                                                 QStringLiteral(" 1"), QStringLiteral("2023-12-31 23:59")}));
    // Ten or more sets: the grid stops growing.
    std::array<QString, 65> many{};
    // Builds T6M001_x to T6M012_x; arg pads the index to three digits with zeros.
    for (int i = 1; i <= 12; ++i) many[i] = QStringLiteral("T6M%1_x").arg(i, 3, 10, QLatin1Char('0'));
    f.list.MasterSelect_Dsp(12, many);
    EXPECT_DOUBLE_EQ(v.gridHeightRows, 10.3);
    // Nothing to offer: one row offers a new set under the first free number of the library.
    f.list.MasterSelect_Dsp(0, many);
    EXPECT_EQ(f.list.caption(), caption::New());
    ASSERT_EQ(v.cells.size(), 2u);
    EXPECT_EQ(f.list.NewSetSlot, FreeSetNumber(f.lib));
    EXPECT_EQ(f.row(1), (std::array<QString, 4>{core::threeDigits(FreeSetNumber(f.lib)), {}, {}, {}}));
    EXPECT_EQ(f.row(0)[1], QStringLiteral("ﾏｽﾀｰデータ名称"));
    EXPECT_FALSE(v.namCng.visible);
    EXPECT_TRUE(v.kettei.visible);
}

// In project mode kettei copies the row's set into the project under the same folder name and
// writes the title record.
TEST(SetList, KetteiInProjectModeCopiesExactlyTheSetOfTheRow)
{
    SetListFixture f;
    f.openProject();
    auto& m = core::state().master;
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    // While bar is alive, the wait display's barVisible calls reach this override, which counts
    // shows and hides.
    struct Bar : ScopedWaitDisplay {
        int shown = 0, hidden = 0;
        void barVisible(bool v) override { v ? ++shown : ++hidden; }
    } bar;
    K k = f.list.kettei(1, {});
    EXPECT_EQ(k.action, K::UsedForProject);
    // The bar is shown once and hidden once around the copy.
    EXPECT_EQ(bar.shown, 1);
    EXPECT_EQ(bar.hidden, 1);
    EXPECT_FALSE(f.list.view().panelVisible);
    EXPECT_EQ(m.MasterFolder, QStringLiteral("T6M001_内装"));
    EXPECT_EQ(m.MasterNo, QStringLiteral("001"));
    EXPECT_EQ(m.CurMasterName, QStringLiteral("内装"));
    // MasterHyoji_Texts gives the number, the name and the formatted time of the set in use.
    EXPECT_EQ(MasterHyoji_Texts(core::state().master), (std::array<QString, 3>{QStringLiteral("001"), QStringLiteral("内装"),
                                                            QStringLiteral("2024-05-20 10:30")}));
    EXPECT_TRUE(plat::fileExists(kProject + QStringLiteral("T6M001_内装\\JKkmk001\\床\\SMKmaster.T6d")));
    // The temporary folder must be gone once the copy has succeeded.
    EXPECT_FALSE(plat::dirExists(kProject + QStringLiteral("~siage_copy")));
    const core::KojiTytleRec t = f.title();
    EXPECT_EQ(t.KojiName, QStringLiteral("ビル"));
    EXPECT_EQ(t.MasterDrv, QStringLiteral("E:"));
    EXPECT_EQ(t.MasterNo, QStringLiteral("001"));
    EXPECT_EQ(t.MasterName, QStringLiteral("内装"));
}

// If the project already has a folder for the chosen set, kettei does not copy; whether it accepts
// the row depends on MasterNameRead and MasterSelRow.
TEST(SetList, AProjectThatHoldsTheSetKeepsIt)
{
    SetListFixture f;
    f.openProject();
    auto& m = core::state().master;
    // An empty folder, so no JKkmk001 exists inside it.
    ASSERT_TRUE(plat::makePath(kProject + QStringLiteral("T6M003_外装")));
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    // No set name read: the message; the title file was rewritten, nothing copied.
    {
        MsgScript s;
        // MsgScript answers the expected message with vbOK.
        s.expect(plat::vbOK, QStringLiteral("ここにはマスターがありません。"));
        EXPECT_EQ(f.list.kettei(2, {}).action, K::Nothing);
    }
    // The title record was written with 003 even though the message was shown.
    EXPECT_EQ(f.title().MasterNo, QStringLiteral("003"));
    EXPECT_FALSE(plat::dirExists(kProject + QStringLiteral("T6M003_外装\\JKkmk001")));
    // With a name read: another row than the one in use is refused, the same row kept.
    m.MasterNameRead = QStringLiteral("外装");
    // The project uses row 1, so choosing row 2 is refused and the selection returns to 1.
    m.MasterSelRow = 1;
    {
        MsgScript s;
        s.expect(plat::vbOK, QStringLiteral("工事ファイルのマスターを切り替えることはできません。"));
        K k = f.list.kettei(2, {});
        EXPECT_EQ(k.selectRow, 1);
    }
    m.MasterSelRow = 2;
    // The same row as MasterSelRow hides the panel and takes the name read.
    EXPECT_EQ(f.list.kettei(2, {}).action, K::PanelHidden);
    EXPECT_EQ(m.CurMasterName, QStringLiteral("外装"));
}

// If the library set has gone by the time kettei runs, nothing in the state or the project is
// changed.
TEST(SetList, AFailedCopyIntoTheProjectChangesNothing)
{
    SetListFixture f;
    f.openProject();
    auto& m = core::state().master;
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    // The set vanished from the library after it was listed.
    ASSERT_TRUE(plat::deleteTree(f.setPath(QStringLiteral("T6M003_外装")), f.lib, QStringLiteral("T6M*")));
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("マスターデータを工事フォルダにコピーできませんでした。"));
    EXPECT_EQ(f.list.kettei(2, {}).action, K::Nothing);
    EXPECT_EQ(m.MasterFolder, QString());
    EXPECT_EQ(m.MasterNo, QString());
    EXPECT_FALSE(plat::fileExists(core::KojiTytle_Path(kProject)));
    // The project folder holds no subfolder at all afterwards, partial or temporary.
    EXPECT_EQ(f.dirs(kProject), QStringList());
    // The message says why, under its own lines.
    ASSERT_EQ(s.shown.size(), 1u);
    // The message is the headline, the target path, then the cause with the missing source path
    // inside 「」.
    EXPECT_EQ(s.shown[0].text, QStringLiteral("マスターデータを工事フォルダにコピーできませんでした。\n") +
                                   plat::joinPath(kProject, QStringLiteral("T6M003_外装")) +
                                   QStringLiteral("\n原因：ファイルまたはフォルダが見つかりません 「") +
                                   f.setPath(QStringLiteral("T6M003_外装")) + QStringLiteral("」"));
}

// In write-back mode, kettei replaces the chosen library set with the project's copy, then renames
// that copy to the library folder's name.
TEST(SetList, WriteBackCopiesOverTheChosenSetAndRenamesTheCopy)
{
    SetListFixture f;
    f.openProject();
    auto& m = core::state().master;
    // The project's copy of a set 004 that the library now holds as 010.
    const QString copy = kProject + QStringLiteral("T6M004_基本");
    ASSERT_TRUE(plat::makePath(copy));
    // The copy's stamp travels to the library set and into MasterSaveStamp.
    MasterName_Write(copy, {QStringLiteral("基本"), QStringLiteral("202406011200")});
    f.makeKmk(copy, 1, QStringLiteral("床改"), 1, 3);
    // An item only the library set holds, used to show that the whole set is replaced.
    f.makeKmk(f.setPath(QStringLiteral("T6M010_基本")), 9, QStringLiteral("ライブラリのみ"));
    m.MasterFolder = QStringLiteral("T6M004_基本");
    m.MasterKohoCount = 1;
    m.MasterKohoList[1] = QStringLiteral("T6M010_基本");
    // The candidate list holds just the library set 010.
    f.list.MasterSelect_Dsp(m.MasterKohoCount, m.MasterKohoList);
    // The mode is switched after the grid is filled.
    f.list.setMode(SetListMode::WriteBack);

    K k = f.list.kettei(1, {});
    EXPECT_EQ(k.action, K::ShowProjectList);
    const QString libSet = f.setPath(QStringLiteral("T6M010_基本"));
    QString name;
    KmkName_Read(libSet, 1, name);
    EXPECT_EQ(name, QStringLiteral("床改"));
    KmkName_Read(libSet, 9, name);
    EXPECT_EQ(name, QString());  // the library set is replaced whole: what only it held is gone
    EXPECT_EQ(core::MasterStamp_Read(MasterNamePath(libSet)), QStringLiteral("202406011200"));
    // The project folder is renamed from T6M004 to T6M010, matching the library number.
    EXPECT_TRUE(plat::dirExists(kProject + QStringLiteral("T6M010_基本")));
    EXPECT_FALSE(plat::dirExists(copy));
    EXPECT_EQ(m.MasterFolder, QStringLiteral("T6M010_基本"));
    EXPECT_EQ(m.MasterSaveStamp, QStringLiteral("202406011200"));
    EXPECT_EQ(f.title().MasterNo, QStringLiteral("010"));
    EXPECT_FALSE(plat::dirExists(f.lib + QStringLiteral("\\~siage_copy")));
}

// close clears CopyMotoMstDrv and hides the panel; with a project open it also writes the title
// record and clears KojiFolder.
TEST(SetList, CloseWritesTheTitleOnlyWithAProjectOpen)
{
    SetListFixture f;
    f.list.ComMaster_Click(7);
    f.list.CopyMotoMstDrv = QStringLiteral("F:");
    EXPECT_TRUE(f.list.close());
    EXPECT_EQ(f.list.CopyMotoMstDrv, QString());
    EXPECT_FALSE(f.list.view().panelVisible);

    f.openProject();
    auto& m = core::state().master;
    f.list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    EXPECT_TRUE(f.list.close());
    EXPECT_EQ(f.title().KojiName, QStringLiteral("ビル"));
    EXPECT_EQ(f.title().MasterName, QString());  // closed without a set
    EXPECT_EQ(core::state().project.KojiFolder, QString());
}

// copyTreeOver merges one tree into another, and copyTreeNew copies only into a folder that does
// not exist yet.
TEST(SetTree, CopyOverReplacesAndKeepsWhatOnlyTheTargetHas)
{
    MasterFixture f;
    // The drives helper takes "D/..." paths, while the plat calls take "D:\\..." paths for the
    // same files.
    f.drives.writeBytes(QStringLiteral("D/src/a.t6d"), "new a");
    f.drives.writeBytes(QStringLiteral("D/src/sub/b.t6d"), "new b");
    f.drives.writeBytes(QStringLiteral("D/dst/A.T6D"), "old a");
    f.drives.writeBytes(QStringLiteral("D/dst/only.t6d"), "only");
    ASSERT_TRUE(plat::copyTreeOver(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")));
    // The content of the source a.t6d is now what reads back at A.T6D.
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/A.T6D")), QByteArray("new a"));
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/sub/b.t6d")), QByteArray("new b"));
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/only.t6d")), QByteArray("only"));
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/src/a.t6d")), QByteArray("new a"));
    // Only the two folders sit at the drive root, so no temporary folder was left behind.
    EXPECT_EQ(f.dirs(QStringLiteral("D:\\")), (QStringList{QStringLiteral("dst"), QStringLiteral("src")}));
    // A missing source changes nothing.
    EXPECT_FALSE(plat::copyTreeOver(QStringLiteral("D:\\none"), QStringLiteral("D:\\dst")));
    // The failed call left the earlier result as it was.
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/dst/A.T6D")), QByteArray("new a"));
    // A new copy never lands on an existing folder.
    EXPECT_FALSE(plat::copyTreeNew(QStringLiteral("D:\\src"), QStringLiteral("D:\\dst")));
    // The same source copied to a folder that does not exist succeeds, subfolders included.
    EXPECT_TRUE(plat::copyTreeNew(QStringLiteral("D:\\src"), QStringLiteral("D:\\new")));
    EXPECT_EQ(f.drives.readBytes(QStringLiteral("D/new/sub/b.t6d")), QByteArray("new b"));
}

// With an empty library, project mode offers slot 1 and creates the set through the name box.
TEST(SetList, AProjectMeetingAnEmptyLibraryMakesAndUsesANewSet)
{
    MasterFixture f;
    // Built before openProject; the project and library it shows come from MasterSelect_Dsp below.
    SetList list{core::state()};
    f.openProject();
    auto& m = core::state().master;
    core::MasterSets_List(core::state().store, core::state().master);
    ASSERT_EQ(m.MasterCount, 0);
    list.MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
    EXPECT_EQ(list.NewSetSlot, 1);
    EXPECT_EQ(list.caption(), caption::New());

    // The headings are no row for a name; 決定 on the offered row opens the box and leaves
    // the set number alone.
    EXPECT_EQ(list.keyE(0).row, 0);
    EXPECT_FALSE(list.view().nameBoxVisible);
    // Preset so the check below shows kettei leaves MasterNo alone here, unlike library mode.
    m.MasterNo = QStringLiteral("007");
    const SetList::Kettei k = list.kettei(1, {});
    EXPECT_EQ(k.action, SetList::Kettei::OpenNameBox);
    EXPECT_EQ(k.nameBox.row, 1);
    EXPECT_EQ(m.MasterNo, QStringLiteral("007"));

    // A name the library cannot take keeps the box open and makes nothing.
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("長過ぎます"));
        // Sixteen copies of a single character, which the name check refuses with the expected
        // message.
        const NameEnter r = MSTR_NameText_Enter(list, 1, QString(16, QChar(0x56FD)));
        EXPECT_TRUE(r.boxOpen);
        EXPECT_FALSE(r.changed);
    }
    // The library folder is still completely empty.
    EXPECT_TRUE(plat::listDir(f.lib, QStringLiteral("*"), plat::ListKind::Both).isEmpty());

    // Nothing typed: the box closes, the row still offers the set.
    EXPECT_FALSE(MSTR_NameText_Enter(list, 1, QString()).boxOpen);
    EXPECT_EQ(list.NewSetSlot, 1);

    // A name: the set is made under the number shown, copied into the project and used.
    const NameEnter r = MSTR_NameText_Enter(list, 1, QStringLiteral("標準"));
    EXPECT_TRUE(r.usedForProject);
    EXPECT_FALSE(r.boxOpen);
    EXPECT_TRUE(plat::dirExists(f.setPath(QStringLiteral("T6M001_標準"))));
    EXPECT_TRUE(plat::fileExists(MasterFixture::projectFolder() + QStringLiteral("T6M001_標準\\MasterName.t6d")));
    EXPECT_EQ(m.MasterFolder, QStringLiteral("T6M001_標準"));
    EXPECT_EQ(m.MasterNo, QStringLiteral("001"));
    EXPECT_EQ(m.CurMasterName, QStringLiteral("標準"));
    EXPECT_EQ(m.MasterCount, 1);
    EXPECT_FALSE(list.view().panelVisible);
    core::KojiTytleRec t;
    // Read straight from disk to confirm the title record written by the name entry.
    core::KojiTytle_ReadRec(MasterFixture::projectFolder(), t);
    EXPECT_EQ(t.MasterNo, QStringLiteral("001"));
    EXPECT_EQ(t.MasterName, QStringLiteral("標準"));
}

// fromState leaves MasterNo empty when the state holds "000" and copies any other number as it is,
// such as "012".
TEST(SetList, NumberZeroIsNeverWrittenAsTheProjectsSet)
{
    MasterFixture f;
    f.openProject();
    core::state().master.MasterNo = QStringLiteral("000");
    EXPECT_TRUE(core::KojiTytleRec::fromState(core::state()).MasterNo.isEmpty());
    core::state().master.MasterNo = QStringLiteral("012");
    EXPECT_EQ(core::KojiTytleRec::fromState(core::state()).MasterNo, QStringLiteral("012"));
}
