#include "sheet/ksansheet.h"

#include "core/blockrows.h"
#include "core/posname.h"
#include "sheet/combolists.h"
#include "sheet/entrypanels.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/ordinary_user_tree.h"
#include "support/qt_print.h"

#include "sheet/sheet_project.h"

#include <QDir>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using namespace sheet;
using namespace sheettest;

namespace {

// A project of three rooms: room 1 with a registered block in 床 and a formula row in 壁,
// room 2 with a block in 天井, room 5 with a header only.
struct KsanSheetTest : ::testing::Test {
    SheetProject project;
    std::unique_ptr<KsanSheet> sheet;

    void SetUp() override
    {
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
            registeredBlock(d, 1);
            fixture::fill(d, 3, 1, QStringLiteral("F4.00__"));
        });
        project.writeRoom(2, S("2F"), S("会議室"), QStringLiteral("003"), [](core::KsanGyoData& d) {
            registeredBlock(d, 5, 3);
        });
        project.writeRoom(5, S("B1F"), S("倉庫"), QStringLiteral("001"));
        sheet = open();
    }
    std::unique_ptr<KsanSheet> open()
    {
        auto s = std::make_unique<KsanSheet>(core::state());
        s->Load();
        s->Activate();
        return s;
    }
};

TEST_F(KsanSheetTest, ActivationShowsRoomOneWithItsHeaderAndPartFloor)
{
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(sheet->CurHeyaNoText(), QStringLiteral("001"));
    EXPECT_EQ(sheet->currentTab(), 0);
    EXPECT_EQ(sheet->rows().at(1, 1).GyoSyu, core::kGyoItem);
    EXPECT_EQ(sheet->rows().at(1, 6).TekiyoAtai, QStringLiteral("10.00__"));
    EXPECT_EQ(sheet->rows().at(3, 1).TekiyoAtai, QStringLiteral("4.00__"));
    EXPECT_EQ(sheet->header().text(kHeaderFloor), S("1F"));
    EXPECT_EQ(sheet->header().text(kHeaderRoomName), S("事務室"));
    EXPECT_EQ(sheet->header().text(kHeaderBaisu), QStringLiteral("002"));
    // Headers and data flags of every room.
    EXPECT_EQ(sheet->headers().RM_NM[2], S("会議室"));
    EXPECT_EQ(sheet->headers().FLR_NM[5], S("B1F"));
    EXPECT_EQ(sheet->dKaz()(2, 5), 1);
    EXPECT_EQ(sheet->dKaz()(2, 1), 0);
    // The cursor below the last used row of 床, the grid has the focus and is filled afresh.
    EXPECT_EQ(sheet->gridRow(1), 7);
    EXPECT_EQ(sheet->gridCol(1), 2);
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Grid);
    EXPECT_TRUE(sheet->takeRefill());
    EXPECT_EQ(sheet->BlockKanryoFlag(), 1);
    EXPECT_TRUE(sheet->endEnabled());
    EXPECT_EQ(sheet->RoundKeta(), 3);
    EXPECT_EQ(sheet->caption(), S("仕上積算「楓丸くん」計算書入力 工事名［№001 試験工事]"));
    for (int t = 0; t < kTabs; ++t) EXPECT_EQ(sheet->PosNameList()[t], core::partName(t + 1));
    // The reference panel shows room 1 too.
    EXPECT_EQ(sheet->SansyoHeyaNo(), 1);
    EXPECT_EQ(sheet->sansyo().at(1, 6), sheet->rows().at(1, 6));
}

TEST_F(KsanSheetTest, ActivationOnARoomWithoutFloorAsksForTheFloor)
{
    project.writeRoom(1, QString(), S("事務室"), QStringLiteral("002"));
    sheet = open();
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Floor);
    // The grid's own focus shows the placeholders, which are never stored.
    sheet->KsanGrid_GotFocus(0);
    EXPECT_EQ(sheet->header().text(kHeaderFloor), S("…"));
    sheet->header().FlrNmbCombo_LostFocus();
    EXPECT_EQ(sheet->headers().FLR_NM[1], QString());
}

TEST_F(KsanSheetTest, ActivationOnAnEmptyPartPutsTheCursorOnRowTwo)
{
    project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"));
    sheet = open();
    EXPECT_EQ(sheet->gridRow(1), 2);
}

TEST_F(KsanSheetTest, NextRoomSavesThePartOnScreenAndShowsRoomTwo)
{
    sheet->rows().at(1, 8).SikiBiko = S("北面");
    sheet->rows().at(1, 8).GyoSyu = core::kGyoFormula;
    sheet->rows().at(1, 8).SmkMeiSiki = QStringLiteral("1+1");
    sheet->takeRefill();
    sheet->ComRoomAto_Click();

    EXPECT_EQ(project.readRoom(1)->at(1, 8).SikiBiko, S("北面"));
    EXPECT_EQ(sheet->room(), 2);
    EXPECT_EQ(sheet->CurHeyaNoText(), QStringLiteral("002"));
    EXPECT_EQ(sheet->DspHeyaNo(), 2);
    EXPECT_EQ(sheet->rows().at(1, 8), core::KsanGyoRec());
    EXPECT_EQ(sheet->rows().at(5, 3).GyoSyu, core::kGyoItem);
    EXPECT_EQ(sheet->header().text(kHeaderFloor), S("2F"));
    EXPECT_EQ(sheet->header().text(kHeaderBaisu), QStringLiteral("003"));
    EXPECT_TRUE(sheet->takeRefill());
    // 床 of room 2 is empty: the cursor stands on row 1.
    EXPECT_EQ(sheet->gridRow(1), 1);
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Grid);

    sheet->ComRoomMae_Click();
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(sheet->rows().at(1, 8).SikiBiko, S("北面"));
}

TEST_F(KsanSheetTest, RoomChangesThatAreRefusedSaveNothing)
{
    sheet->rows().at(1, 10).SikiBiko = S("未保存");
    sheet->ComRoomMae_Click();  // room 1 has no room before it
    EXPECT_EQ(sheet->room(), 1);
    sheet->HeyaCopyFlag = 1;
    sheet->ComRoomAto_Click();
    EXPECT_EQ(sheet->room(), 1);
    sheet->HeyaCopyFlag = 0;
    sheet->HeyaIdoFlag = 1;
    sheet->ComRoomAto_Click();
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(project.readRoom(1)->at(1, 10).SikiBiko, QString());

    sheet->HeyaIdoFlag = 0;
    ASSERT_TRUE(sheet->HeyaJump(256));
    sheet->ComRoomAto_Click();
    EXPECT_EQ(sheet->room(), 256);
}

TEST_F(KsanSheetTest, DirectRoomEntryReadsThatRoom)
{
    ASSERT_TRUE(sheet->HeyaJump(5));
    EXPECT_EQ(sheet->room(), 5);
    EXPECT_EQ(sheet->CurHeyaNoText(), QStringLiteral("005"));
    EXPECT_EQ(sheet->header().text(kHeaderRoomName), S("倉庫"));
    EXPECT_EQ(sheet->rows().at(1, 1), core::KsanGyoRec());
    for (int bad : {0, -1, 257}) EXPECT_FALSE(sheet->HeyaJump(bad)) << bad;
    EXPECT_EQ(sheet->room(), 5);
    // A room never written reads as empty and asks for its floor.
    ASSERT_TRUE(sheet->HeyaJump(9));
    EXPECT_EQ(sheet->header().text(kHeaderFloor), QString());
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Floor);
}

TEST_F(KsanSheetTest, AFailedSaveKeepsTheRoomOnTheSheet)
{
    sheet->rows().at(1, 8).SikiBiko = S("北面");
    // Room 1's folder cannot be written: a plain file stands in its place.
    QDir(project.drives.real(project.roomRel(1))).removeRecursively();
    project.drives.writeBytes(project.roomRel(1), "x");
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("保存できませんでした"));
    sheet->ComRoomAto_Click();
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(sheet->rows().at(1, 8).SikiBiko, S("北面"));

    // Leaving the sheet fails the same way, then asks: No keeps the sheet, the room and the
    // focus; Yes leaves with the room unsaved.
    for (const int answer : {plat::vbNo, plat::vbYes}) {
        msgs.expect(plat::vbOK, S("保存できませんでした"));
        msgs.expect(answer, plat::kCloseWithoutSavingText);
        sheet->takeFocus();
        int esc = 27;
        sheet->KsanGrid_KeyDown(0, esc, 0);
        EXPECT_EQ(sheet->takeLeave(), answer == plat::vbYes);
        EXPECT_EQ(sheet->room(), 1);
        EXPECT_EQ(sheet->rows().at(1, 8).SikiBiko, S("北面"));
        if (answer == plat::vbNo) EXPECT_EQ(sheet->takeFocus(), SheetFocus::Grid);
    }
    EXPECT_EQ(msgs.shown.back().style & plat::vbDefaultButton2, plat::vbDefaultButton2);
}

// A file of another owner in the room's folder, which the user may not read, cannot go into
// the room's new folder: the save's message names it and why, and the room stays on the sheet.
TEST_F(KsanSheetTest, ASaveThatCannotTakeAnEntryOfTheRoomNamesIt)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    OrdinaryUserTree owned(project.drives.root());
    project.drives.writeBytes(project.roomRel(1) + S("/他人.txt"), "another's");
    std::filesystem::permissions(project.drives.real(project.roomRel(1) + S("/他人.txt")).toStdString(),
                                 std::filesystem::perms(0600));
    sheet->rows().at(1, 8).SikiBiko = S("北面");
    const plat::FsResult why =
        plat::FsResult::failure(plat::FsCause::AccessDenied, project.koji + S("Room001\\他人.txt"));
    MsgScript msgs;
    msgs.expect(plat::vbOK, why.failureLine());
    {
        AsOrdinaryUser user;
        sheet->ComRoomAto_Click();
    }
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(msgs.shown[0].text.startsWith(S("部屋のデータを保存できませんでした。"))) << msgs.shown[0].text.toStdString();
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(sheet->rows().at(1, 8).SikiBiko, S("北面"));
}

// A symbolic link of the user's in place of the room's own file: the save message names the
// link and why under the room's folder; the sheet stays on the room with its rows, and the
// link and what it points to stay as they were.
TEST_F(KsanSheetTest, ASaveWithALinkInPlaceOfTheRoomsFileNamesTheLink)
{
    namespace fs = std::filesystem;
    project.drives.writeBytes(S("D/別の場所/部屋.t6d"), "elsewhere");
    const std::string target = project.drives.real(S("D/別の場所/部屋.t6d")).toStdString();
    const std::string link = project.drives.real(project.roomRel(1) + S("/RoomPlate.t6d")).toStdString();
    fs::remove(link);
    fs::create_symlink(target, link);
    sheet->rows().at(1, 8).SikiBiko = S("北面");
    const QChar CR(13);
    const QString told = S("部屋のデータを保存できませんでした。") + CR + S("保存先のフォルダを確かめて下さい。") + CR +
                         project.koji + S("Room001") + CR +
                         S("原因：シンボリックリンクを通したファイル操作はできません 「") + project.koji +
                         S("Room001\\RoomPlate.t6d」");
    MsgScript msgs;
    msgs.expect(plat::vbOK);
    sheet->ComRoomAto_Click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, told);
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(sheet->rows().at(1, 8).SikiBiko, S("北面"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(project.drives.readBytes(S("D/別の場所/部屋.t6d")), QByteArray("elsewhere"));
}

TEST_F(KsanSheetTest, EscSavesTheRoomAndTheListsAndLeaves)
{
    sheet->rows().at(3, 2).SikiBiko = S("南面");
    core::state().master.MasterStamp = QStringLiteral("202401051230");
    core::state().master.MasterSaveStamp = QStringLiteral("202301010000");
    sheet->takeFocus();
    sheet->ComKsanEnd_Click();
    EXPECT_TRUE(sheet->takeLeave());
    EXPECT_EQ(project.readRoom(1)->at(3, 2).SikiBiko, S("南面"));
    EXPECT_EQ(core::state().master.MasterSaveStamp, QStringLiteral("202401051230"));
    for (int i = 0; i < kComboLists; ++i)
        EXPECT_FALSE(project.programFile(comboFileName(ComboId(i))).isEmpty()) << i;
}

TEST_F(KsanSheetTest, EscWithAnUnfinishedBlockStays)
{
    fixture::fill(sheet->rows(), 1, 10, QStringLiteral("I F1.00__"));
    sheet->KsanGrid_UserMove(0, 10, 2);
    sheet->KsanGrid_UserMove(0, 11, 2);
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("終了できません"));
    sheet->ComKsanEnd_Click();
    EXPECT_FALSE(sheet->takeLeave());
}

// ---- the window's close ---------------------------------------------------------------------------

// An item panel beside the sheet whose ESC closes it, or (`refuses`) keeps it open.
struct ClosingItemPanel : EntryPanels {
    bool refuses = false;
    int escs = 0;
    void openItemPanel(KsanSheet&) override {}
    void openCalcPad(KsanSheet&, const QString&) override {}
    void itemPanelEsc(KsanSheet& s) override
    {
        ++escs;
        if (!refuses) s.itemPanelClosed(true);
    }
};

TEST_F(KsanSheetTest, TheWindowsCloseSavesTheRoomAndTheListsAsLeavingDoes)
{
    // A room name Entered and a heading changed: neither is in a file yet.
    sheet->header().setText(kHeaderRoomName, QStringLiteral("Lobby"));
    int enter = 13;
    sheet->header().RoomNameCombo_KeyDown(enter, 0, 5);
    sheet->rows().at(3, 2).SikiBiko = S("南面");
    core::state().master.MasterStamp = QStringLiteral("202401051230");
    core::state().master.MasterSaveStamp = QStringLiteral("202301010000");
    EXPECT_TRUE(sheet->closeWindow());
    core::RoomPlateRec plate;
    ASSERT_EQ(core::RoomPlate_Read(project.koji, 1, plate), core::FileStatus::Ok);
    EXPECT_EQ(plate.RM_NM, QStringLiteral("Lobby"));
    EXPECT_EQ(project.readRoom(1)->at(3, 2).SikiBiko, S("南面"));
    EXPECT_EQ(core::state().master.MasterSaveStamp, QStringLiteral("202401051230"));
    for (int i = 0; i < kComboLists; ++i)
        EXPECT_FALSE(project.programFile(comboFileName(ComboId(i))).isEmpty()) << i;
    EXPECT_TRUE(project.programFile(comboFileName(kComboRM)).contains("Lobby"));
}

TEST_F(KsanSheetTest, AHeaderTextTypedAndNotEnteredIsKeptAsLeavingItsBoxKeepsIt)
{
    struct Case {
        HeaderBox box;
        const char* typed;
        const char* floor, *name, *bySu;  // the room's plate afterwards
    };
    const Case cases[] = {
        {kHeaderFloor, "2F", "2F", "事務室", "002"},
        {kHeaderRoomName, "応接室", "1F", "応接室", "002"},
        {kHeaderBaisu, "3", "1F", "事務室", "003"},
        {kHeaderBaisu, "2", "1F", "事務室", "002"},  // the same multiplier: nothing recomputed
    };
    for (const Case& c : cases) {
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
            registeredBlock(d, 1);
        });
        sheet = open();
        sheet->header().setText(c.box, S(c.typed));
        EXPECT_TRUE(sheet->closeWindow()) << c.typed;
        core::RoomPlateRec plate;
        ASSERT_EQ(core::RoomPlate_Read(project.koji, 1, plate), core::FileStatus::Ok);
        EXPECT_EQ(plate.FLR_NM, S(c.floor)) << c.typed;
        EXPECT_EQ(plate.RM_NM, S(c.name)) << c.typed;
        EXPECT_EQ(plate.BySu, S(c.bySu)) << c.typed;
        // The block's (倍計) follows the multiplier stored.
        EXPECT_EQ(project.readRoom(1)->at(1, 6).TekiyoAtai,
                  QString::number(5 * S(c.bySu).toInt()) + QStringLiteral(".00__"))
            << c.typed;
    }

    // A multiplier the box refuses keeps the window, with the box's own message.
    sheet = open();
    sheet->header().setText(kHeaderBaisu, QStringLiteral("abc"));
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("倍数は1から999までの数字で入力して下さい。"));
    EXPECT_FALSE(sheet->closeWindow());
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Baisu);
}

// 前室, 次室 and 終了 leave the keyboard in a room header box: what it holds and was not
// Entered is kept for the room it was typed for, as leaving the box keeps it; a multiplier the
// box refuses keeps the room on the sheet with the box's message.
TEST_F(KsanSheetTest, ARoomHeaderTypedAndNotEnteredStaysWithItsRoom)
{
    const struct Case {
        const char* way;
        HeaderBox box;
        const char* typed;
        const char* name, *bySu;  // room 1's plate afterwards
    } cases[] = {
        {"次室", kHeaderRoomName, "応接室", "応接室", "002"},
        {"次室", kHeaderBaisu, "3", "事務室", "003"},
        {"前室", kHeaderRoomName, "応接室", "応接室", "002"},
        {"終了", kHeaderRoomName, "応接室", "応接室", "002"},
        {"終了", kHeaderBaisu, "3", "事務室", "003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.way) + " " + c.typed);
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
            registeredBlock(d, 1);
        });
        sheet = open();
        if (std::string(c.way) == "前室") {
            sheet->ComRoomAto_Click();
            sheet->header().setText(c.box, S(c.typed));
            sheet->ComRoomMae_Click();
            EXPECT_EQ(sheet->room(), 1);
            core::RoomPlateRec two;
            ASSERT_EQ(core::RoomPlate_Read(project.koji, 2, two), core::FileStatus::Ok);
            EXPECT_EQ(two.RM_NM, S(c.name));
            continue;
        }
        sheet->header().setText(c.box, S(c.typed));
        if (std::string(c.way) == "次室") {
            sheet->ComRoomAto_Click();
            EXPECT_EQ(sheet->room(), 2);
            EXPECT_EQ(sheet->header().text(kHeaderRoomName), S("会議室"));
        } else {
            sheet->ComKsanEnd_Click();
            EXPECT_TRUE(sheet->takeLeave());
        }
        core::RoomPlateRec plate;
        ASSERT_EQ(core::RoomPlate_Read(project.koji, 1, plate), core::FileStatus::Ok);
        EXPECT_EQ(plate.RM_NM, S(c.name));
        EXPECT_EQ(plate.BySu, S(c.bySu));
        EXPECT_EQ(project.readRoom(1)->at(1, 6).TekiyoAtai,
                  QString::number(5 * S(c.bySu).toInt()) + QStringLiteral(".00__"));
    }

    // A multiplier the box refuses: its message, and the room stays.
    sheet = open();
    sheet->header().setText(kHeaderBaisu, QStringLiteral("abc"));
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("倍数は1から999までの数字で入力して下さい。"));
    sheet->ComRoomAto_Click();
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Baisu);
}

TEST_F(KsanSheetTest, AnUnfinishedBlockKeepsTheWindowWithAMessage)
{
    // The cursor left a block that has no totals yet.
    fixture::fill(sheet->rows(), 1, 10, QStringLiteral("I F1.00__"));
    sheet->KsanGrid_UserMove(0, 10, 2);
    sheet->KsanGrid_UserMove(0, 11, 2);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("このブロックの入力が未完成です。\r終了できません。"));
        EXPECT_FALSE(sheet->closeWindow());
    }
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Grid);
    EXPECT_EQ(project.readRoom(1)->at(1, 10).GyoSyu, core::kGyoEmpty);

    // A block being entered, where ESC says nothing: the close says what to finish.
    sheet->setBlockKanryoFlag(0);
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("このブロックの入力が未完成です。\r最後まで入力してから閉じて下さい。"));
        EXPECT_FALSE(sheet->closeWindow());
        EXPECT_EQ(msgs.shown.at(0).title, S("入力エラー"));
    }
    EXPECT_EQ(project.readRoom(1)->at(1, 10).GyoSyu, core::kGyoEmpty);
    EXPECT_EQ(sheet->rows().at(1, 10).GyoSyu, core::kGyoItem);
}

TEST_F(KsanSheetTest, AFailedSaveAsksWhetherToCloseWithoutSaving)
{
    sheet->rows().at(1, 8).SikiBiko = S("北面");
    // Room 1's folder cannot be written: a plain file stands in its place.
    QDir(project.drives.real(project.roomRel(1))).removeRecursively();
    project.drives.writeBytes(project.roomRel(1), "x");
    for (int answer : {plat::vbNo, plat::vbYes}) {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
        msgs.expect(answer, plat::kCloseWithoutSavingText);
        EXPECT_EQ(sheet->closeWindow(), answer == plat::vbYes) << answer;
        ASSERT_EQ(msgs.shown.size(), 2u);
        EXPECT_EQ(msgs.shown[1].style, int(plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2));
        // Nothing on the sheet is lost while the window stays.
        EXPECT_EQ(sheet->rows().at(1, 8).SikiBiko, S("北面"));
    }
}

namespace {

// The three ways out of the sheet: true when the sheet is left (the window may go).
struct WayOut {
    const char* name;
    std::function<bool(KsanSheet&)> leave;
};
const WayOut kWaysOut[] = {
    {"ESC",
     [](KsanSheet& s) {
         int esc = 27;
         s.KsanGrid_KeyDown(s.currentTab(), esc, 0);
         return s.takeLeave();
     }},
    {"終了",
     [](KsanSheet& s) {
         s.ComKsanEnd_Click();
         return s.takeLeave();
     }},
    {"the window's close", [](KsanSheet& s) { return s.closeWindow(); }},
};

// The program folder may not be written (AsOrdinaryUser), everything else may.
void programFolderReadOnly(const TempDrives& drives)
{
    namespace fs = std::filesystem;
    const fs::path root = drives.root().toStdString();
    fs::permissions(root, fs::perms(0777));
    for (const auto& e : fs::recursive_directory_iterator(root))
        fs::permissions(e.path(), e.is_directory() ? fs::perms(0777) : fs::perms(0666));
    fs::permissions(drives.real(QStringLiteral("C/VODudoraRuvuvaz")).toStdString(), fs::perms(0555));
}

}  // namespace

// The plan screen called from the sheet stands shown over it: no way out leaves the sheet, and
// nothing is saved or closed; one message says how to end the plan screen. Once it is ended
// (only hidden), each way leaves as before.
TEST_F(KsanSheetTest, TheSheetIsNotLeftWhileThePlanScreenStandsOverIt)
{
    for (const WayOut& w : kWaysOut) {
        SCOPED_TRACE(w.name);
        for (int i = 0; i < kComboLists; ++i)
            QFile::remove(project.drives.real(QStringLiteral("C/VODudoraRuvuvaz/") + comboFileName(ComboId(i))));
        sheet = open();
        bool planShown = true;
        sheet->planScreenShown = [&planShown] { return planShown; };
        sheet->rows().at(3, 2).SikiBiko = S("南面");
        sheet->SiageTab_MouseDown(2, 1);
        sheet->TabNameText_Change(S("幅木"));
        sheet->takeFocus();
        {
            MsgScript msgs;
            msgs.expect(plat::vbOK, S("楓丸躯体画面が開いています。\r先に楓丸躯体画面を「採用し終了」か「---終了---」で終了して下さい。"));
            EXPECT_FALSE(w.leave(*sheet));
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.shown[0].title, S("終了エラー"));
        }
        EXPECT_EQ(sheet->takeFocus(), SheetFocus::None);
        EXPECT_TRUE(sheet->tabNameOpen());
        EXPECT_EQ(sheet->tabNameText(), S("幅木"));
        EXPECT_EQ(project.readRoom(1)->at(3, 2).SikiBiko, QString());
        EXPECT_EQ(core::PosName_Load(project.koji)[1], S("巾木"));
        EXPECT_TRUE(project.programFile(comboFileName(kComboFL)).isEmpty());

        planShown = false;  // ---終了--- hides it
        EXPECT_TRUE(w.leave(*sheet));
        EXPECT_EQ(project.readRoom(1)->at(3, 2).SikiBiko, S("南面"));
        EXPECT_EQ(core::PosName_Load(project.koji)[1], S("幅木"));
        ASSERT_EQ(core::PosName_Save(project.koji, {S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井")}),
                  core::FileStatus::Ok);
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
            registeredBlock(d, 1);
            fixture::fill(d, 3, 1, QStringLiteral("F4.00__"));
        });
    }
}

// Leaving the sheet while the remembered lists cannot be written (the program folder read-only)
// or the project folder has moved away: the lists are named in one message; only a room that
// was not saved asks, on every way out alike, whether to leave without saving (No keeps the
// sheet, the room and the focus), and the project folder is never made again.
TEST_F(KsanSheetTest, ListsThatCannotBeWrittenAreToldOnceAndOnlyAnUnsavedRoomIsAskedAbout)
{
    const QString listsText = S("入力履歴を保存できませんでした。");
    const QString roomText = S("部屋のデータを保存できませんでした。\r工事のフォルダがありません（移動または削除されています）。\r") + project.koji;
    const QString movedRel = S("D/KDM_siageデータ/移動先");
    const struct Case {
        bool listsWritable, projectThere;
        int answer;  // to the close question; 0: not asked
        bool left[3];  // ESC, 終了, the window's close
    } cases[] = {
        {false, true, 0, {true, true, true}},
        {true, false, plat::vbNo, {false, false, false}},
        {false, false, plat::vbYes, {true, true, true}},
    };
    for (const Case& c : cases) {
        for (int way = 0; way < 3; ++way) {
            SCOPED_TRACE(std::string(kWaysOut[way].name) + (c.listsWritable ? "" : " lists read-only") +
                         (c.projectThere ? "" : " project moved"));
            sheet = open();
            sheet->rows().at(3, 2).SikiBiko = S("南面");
            if (!c.projectThere) ASSERT_TRUE(QDir().rename(project.drives.real(project.rel), project.drives.real(movedRel)));
            if (!c.listsWritable) programFolderReadOnly(project.drives);
            MsgScript msgs;
            if (!c.listsWritable) msgs.expect(plat::vbOK, listsText);
            if (!c.projectThere) msgs.expect(plat::vbOK, roomText);
            if (c.answer) msgs.expect(c.answer, plat::kCloseWithoutSavingText);
            sheet->takeFocus();
            {
                AsOrdinaryUser user;
                EXPECT_EQ(kWaysOut[way].leave(*sheet), c.left[way]);
            }
            EXPECT_EQ(msgs.shown.size(), size_t(!c.listsWritable) + size_t(!c.projectThere) + size_t(c.answer != 0));
            if (!c.left[way]) EXPECT_EQ(sheet->takeFocus(), SheetFocus::Grid);
            if (!c.listsWritable) {
                const QString& text = msgs.shown.at(0).text;
                for (int i = 0; i < kComboLists; ++i)
                    EXPECT_TRUE(text.contains(S("C:\\VODudoraRuvuvaz\\") + comboFileName(ComboId(i)))) << text.toStdString();
            }
            EXPECT_EQ(sheet->rows().at(3, 2).SikiBiko, S("南面"));
            EXPECT_EQ(QFileInfo::exists(project.drives.real(project.rel)), c.projectThere);
            namespace fs = std::filesystem;
            fs::permissions(project.drives.real(QStringLiteral("C/VODudoraRuvuvaz")).toStdString(), fs::perms(0777));
            if (!c.projectThere) ASSERT_TRUE(QDir().rename(project.drives.real(movedRel), project.drives.real(project.rel)));
            EXPECT_EQ(project.readRoom(1)->at(3, 2).SikiBiko, c.projectThere ? S("南面") : QString());
            project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
                registeredBlock(d, 1);
                fixture::fill(d, 3, 1, QStringLiteral("F4.00__"));
            });
        }
    }
}

// The insert prompt asks where a row of the part on screen goes: another part or room shown,
// or the room list opened, answers it as its ESC does, and no row is inserted anywhere.
TEST_F(KsanSheetTest, ATabSwitchARoomChangeOrTheRoomListCancelsTheInsertPrompt)
{
    const std::function<bool(KsanSheet&)> presses[] = {
        [](KsanSheet& s) {
            s.SiageTab_UserClick(2);
            return s.currentTab() == 2;
        },
        [](KsanSheet& s) {
            s.ComRoomAto_Click();
            return s.room() == 2;
        },
        [](KsanSheet& s) {
            s.ComRoomNb_Click();
            return s.heyaNoShown();
        }};
    for (const auto& press : presses) {
        sheet = open();
        const std::unique_ptr<core::KsanGyoData> before = project.readRoom(1);
        sheet->KsanGrid_UserMove(0, 3, 2);
        sheet->ComK_Gyo_INS_Click();
        ASSERT_TRUE(sheet->rowEditor().insPromptShown());
        EXPECT_TRUE(press(*sheet));
        EXPECT_FALSE(sheet->rowEditor().insPromptShown());
        EXPECT_EQ(sheet->InsGyoPending(), 0);
        EXPECT_EQ(fixture::layout(*project.readRoom(1), 1, 1, 7), fixture::layout(*before, 1, 1, 7));
        EXPECT_EQ(fixture::layout(*project.readRoom(1), 3, 1, 2), fixture::layout(*before, 3, 1, 2));
    }
}

TEST_F(KsanSheetTest, TheItemPanelsKeepTheRoomUntilTheyClose)
{
    ClosingItemPanel panel;
    sheet->setEntryPanels(&panel);
    sheet->KsanGrid_UserMove(0, 7, 2);
    int enter = 13;
    sheet->rowEditor().KsanGrid_KeyPress(0, enter);  // a new block under the registered one
    ASSERT_TRUE(sheet->itemPanelOpen());
    sheet->takeFocus();
    const QByteArray part = project.drives.readBytes(project.roomRel(1) + S("/床.T6d"));
    sheet->ComRoomAto_Click();
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_TRUE(sheet->itemPanelOpen());
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::ItemPanel);
    EXPECT_EQ(project.drives.readBytes(project.roomRel(1) + S("/床.T6d")), part);
    // Closed, the panel lets the room go.
    panel.itemPanelEsc(*sheet);
    sheet->ComRoomAto_Click();
    EXPECT_EQ(sheet->room(), 2);
}

TEST_F(KsanSheetTest, TheRoomListAndTheItemPanelsCloseAsTheirEscClosesThemFirst)
{
    // The room list: its ESC closes it, back on the room it was opened on.
    sheet->rows().at(1, 8).SikiBiko = S("南面");
    sheet->ComRoomNb_Click();
    ASSERT_TRUE(sheet->heyaNoShown());
    EXPECT_TRUE(sheet->closeWindow());
    EXPECT_FALSE(sheet->heyaNoShown());
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(project.readRoom(1)->at(1, 8).SikiBiko, S("南面"));

    // The work-item panel opened for a new block under the registered one.
    ClosingItemPanel panel;
    for (bool refuses : {true, false}) {
        sheet = open();
        sheet->setEntryPanels(&panel);
        panel.refuses = refuses;
        panel.escs = 0;
        sheet->KsanGrid_UserMove(0, 7, 2);
        int enter = 13;
        sheet->rowEditor().KsanGrid_KeyPress(0, enter);
        ASSERT_TRUE(sheet->itemPanelOpen());
        MsgScript msgs;
        if (refuses) msgs.expect(plat::vbOK, S("科目・細目の選択パネルが開いています。"));
        EXPECT_EQ(sheet->closeWindow(), !refuses) << refuses;
        EXPECT_GE(panel.escs, 1) << refuses;
        EXPECT_EQ(sheet->itemPanelOpen(), refuses) << refuses;
        if (refuses) EXPECT_EQ(sheet->takeFocus(), SheetFocus::ItemPanel);
    }
}

// ---- multiplier -------------------------------------------------------------------------------

TEST_F(KsanSheetTest, MultiplierChangeRecomputesEveryBlockAndSavesTheRoom)
{
    sheet->takeRefill();
    sheet->header().setText(kHeaderBaisu, QStringLiteral("3"));
    int enter = 13;
    sheet->header().BaisuCombo_KeyDown(enter, 0, 1);

    EXPECT_EQ(sheet->headers().BySu[1], QStringLiteral("003"));
    EXPECT_EQ(sheet->header().text(kHeaderBaisu), QStringLiteral("003"));
    const core::KsanGyoRec& bai = sheet->rows().at(1, 6);
    EXPECT_EQ(bai.TekiyoAtai, QStringLiteral("15.00__"));
    EXPECT_TRUE(bai.SmkMeiSiki.endsWith(S("×003倍計="))) << bai.SmkMeiSiki.toStdString();
    EXPECT_EQ(sheet->rows().at(1, 1).Suryo, QStringLiteral("15.00__"));
    EXPECT_EQ(sheet->rows().at(1, 2).Suryo, QStringLiteral("15.00__"));
    EXPECT_FALSE(sheet->takeChangedRows().empty());
    EXPECT_TRUE(sheet->comboList(kComboBy).contains(QStringLiteral("003")));
    // The cursor goes to row 1 of the grid.
    EXPECT_EQ(sheet->gridRow(1), 1);
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Grid);

    QString bySu;
    auto disk = project.readRoom(1, &bySu);
    EXPECT_EQ(bySu, QStringLiteral("003"));
    EXPECT_EQ(disk->at(1, 6).TekiyoAtai, QStringLiteral("15.00__"));
    EXPECT_EQ(disk->at(1, 1).Suryo, QStringLiteral("15.00__"));
}

TEST_F(KsanSheetTest, AnEmptyMultiplierIsOne)
{
    sheet->header().setText(kHeaderBaisu, QString());
    sheet->header().BaisuCombo_LostFocus();
    EXPECT_EQ(sheet->headers().BySu[1], QStringLiteral("001"));
    EXPECT_EQ(sheet->rows().at(1, 6).TekiyoAtai, QStringLiteral("5.00__"));
    EXPECT_TRUE(sheet->rows().at(1, 6).SmkMeiSiki.endsWith(S("×001倍計=")));
}

TEST_F(KsanSheetTest, MultipliersOutsideOneTo999AreRefused)
{
    for (const char* typed : {"0", "000", "1000", "-2", "2a", "２"}) {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("倍数"));
        sheet->header().setText(kHeaderBaisu, S(typed));
        int enter = 13;
        sheet->header().BaisuCombo_KeyDown(enter, 0, 0);
        EXPECT_EQ(sheet->headers().BySu[1], QStringLiteral("002")) << typed;
        EXPECT_EQ(sheet->header().text(kHeaderBaisu), QStringLiteral("002")) << typed;
        EXPECT_EQ(sheet->takeFocus(), SheetFocus::Baisu) << typed;
    }
    EXPECT_EQ(project.readRoom(1)->at(1, 6).TekiyoAtai, QStringLiteral("10.00__"));
}

TEST_F(KsanSheetTest, TheSameMultiplierTextRecomputesNothing)
{
    // A saved second-order totals file would be warned about by any recomputation.
    project.drives.writeBytes(project.rel + QStringLiteral("/Syukei2Dat.t6d"), "0\r\n");
    sheet->header().setText(kHeaderBaisu, QStringLiteral("002"));
    int enter = 13;
    sheet->header().BaisuCombo_KeyDown(enter, 0, 3);
    EXPECT_EQ(sheet->headers().BySu[1], QStringLiteral("002"));
}

TEST_F(KsanSheetTest, MultiplierChangeWithSecondOrderTotalsAsksFirst)
{
    const QString file = project.rel + QStringLiteral("/Syukei2Dat.t6d");
    project.drives.writeBytes(file, "0\r\n");
    {
        MsgScript msgs;
        msgs.expect(plat::vbCancel, S("二次集計表"));
        sheet->header().setText(kHeaderBaisu, QStringLiteral("4"));
        int enter = 13;
        sheet->header().BaisuCombo_KeyDown(enter, 0, 1);
    }
    EXPECT_EQ(sheet->headers().BySu[1], QStringLiteral("002"));
    EXPECT_EQ(sheet->rows().at(1, 6).TekiyoAtai, QStringLiteral("10.00__"));
    EXPECT_TRUE(QFile::exists(project.drives.real(file)));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("二次集計表"));
        sheet->header().setText(kHeaderBaisu, QStringLiteral("4"));
        int enter = 13;
        sheet->header().BaisuCombo_KeyDown(enter, 0, 1);
    }
    EXPECT_EQ(sheet->rows().at(1, 6).TekiyoAtai, QStringLiteral("20.00__"));
    EXPECT_FALSE(QFile::exists(project.drives.real(file)));
}

// ---- tabs -------------------------------------------------------------------------------------

TEST_F(KsanSheetTest, TabSwitchSavesThePartLeftAndShowsTheNewOne)
{
    sheet->rows().at(1, 9).SikiBiko = S("東面");
    sheet->takeRefill();
    sheet->SiageTab_UserClick(2);
    EXPECT_EQ(sheet->currentTab(), 2);
    EXPECT_EQ(project.readRoom(1)->at(1, 9).SikiBiko, S("東面"));
    EXPECT_TRUE(sheet->takeRefill());
    EXPECT_EQ(sheet->gridRow(3), 2);
    EXPECT_EQ(sheet->gridCol(3), 2);
    EXPECT_FALSE(sheet->header().enabled());
    EXPECT_EQ(core::state().sheet.CurBuiName, S("壁"));
    sheet->SiageTab_UserClick(0);
    EXPECT_TRUE(sheet->header().enabled());
}

TEST_F(KsanSheetTest, TabSwitchWithAnUnfinishedBlockIsUndone)
{
    fixture::fill(sheet->rows(), 1, 10, QStringLiteral("I F1.00__"));
    sheet->KsanGrid_UserMove(0, 10, 2);
    sheet->KsanGrid_UserMove(0, 11, 2);
    sheet->takeRefill();
    MsgScript msgs;
    msgs.expect(plat::vbOK, S("部位切り替えはできません"));
    sheet->SiageTab_UserClick(3);
    EXPECT_EQ(sheet->currentTab(), 0);
    EXPECT_FALSE(sheet->takeRefill());
    EXPECT_EQ(sheet->flags().RowChange_Skip, 0);
}

TEST_F(KsanSheetTest, TabIndexOutsideTheTabsIsIgnored)
{
    for (int t : {-1, 5, 9}) {
        sheet->SiageTab_UserClick(t);
        EXPECT_EQ(sheet->currentTab(), 0);
        sheet->SiageTab_MouseDown(2, t);
        EXPECT_FALSE(sheet->tabNameOpen()) << t;
    }
}

TEST_F(KsanSheetTest, RenamedTabCaptionSurvivesAReopen)
{
    sheet->SiageTab_MouseDown(2, 1);
    ASSERT_TRUE(sheet->tabNameOpen());
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::TabName);
    sheet->TabNameText_Enter(S("幅木"));
    EXPECT_FALSE(sheet->tabNameOpen());
    EXPECT_EQ(sheet->PosNameList()[1], S("幅木"));

    sheet = open();
    EXPECT_EQ(sheet->PosNameList()[1], S("幅木"));
    EXPECT_EQ(sheet->PosNameList()[0], S("床"));
    // The part files keep their fixed names.
    sheet->ComRoomAto_Click();
    EXPECT_TRUE(QFile::exists(project.drives.real(project.roomRel(1) + S("/巾木.T6d"))));
}

TEST_F(KsanSheetTest, TabNamesAreSixBytesAtMostAndEmptyRestoresTheFixedName)
{
    struct Case { const char* typed; bool accepted; const char* caption; };
    const Case cases[] = {
        {"四文字名", false, "巾木"},  // 8 bytes
        {"三文字", true, "三文字"},
        {"ABCDEF", true, "ABCDEF"},
        {"", true, "巾木"},
    };
    for (const Case& c : cases) {
        MsgScript msgs;
        if (!c.accepted) msgs.expect(plat::vbOK, S("部位名称は"));
        sheet->SiageTab_MouseDown(2, 1);
        sheet->TabNameText_Enter(S(c.typed));
        EXPECT_EQ(sheet->tabNameOpen(), !c.accepted) << c.typed;
        EXPECT_EQ(sheet->PosNameList()[1], S(c.caption)) << c.typed;
        if (!c.accepted) sheet->TabNameText_Enter(QString());
    }
}

TEST_F(KsanSheetTest, TheNameBoxKeepsTheTabItStandsOver)
{
    sheet->SiageTab_MouseDown(2, 1);
    ASSERT_TRUE(sheet->tabNameOpen());
    sheet->TabNameText_Change(S("幅木"));
    // Presses on other tabs, either button, while the box is open.
    sheet->SiageTab_MouseDown(1, 3);
    sheet->SiageTab_UserClick(3);
    sheet->SiageTab_MouseDown(2, 4);
    EXPECT_EQ(sheet->TabNameNo(), 1);
    EXPECT_EQ(sheet->tabNameText(), S("幅木"));
    sheet->TabNameText_Enter(S("幅木"));
    EXPECT_EQ(sheet->PosNameList()[1], S("幅木"));
    EXPECT_EQ(sheet->PosNameList()[3], S("壁見切"));
    EXPECT_EQ(sheet->PosNameList()[4], S("天井"));
}

// A name box left empty by a refused caption goes to the tab the user right-clicks next (a left
// press leaves it), and the caption Entered there names that tab only.
TEST_F(KsanSheetTest, AnEmptyNameBoxGoesToTheTabRightClicked)
{
    sheet->SiageTab_MouseDown(2, 0);
    sheet->TabNameText_Change(S("ビニル床"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("部位名称は半角６文字以下、全角３文字以下にして下さい"));
        sheet->TabNameText_Enter(S("ビニル床"));
    }
    ASSERT_TRUE(sheet->tabNameOpen());
    EXPECT_TRUE(sheet->tabNameText().isEmpty());
    EXPECT_EQ(sheet->TabNameNo(), 0);
    sheet->SiageTab_MouseDown(1, 3);
    EXPECT_EQ(sheet->TabNameNo(), 0);
    sheet->takeFocus();
    sheet->SiageTab_MouseDown(2, 3);
    ASSERT_TRUE(sheet->tabNameOpen());
    EXPECT_EQ(sheet->TabNameNo(), 3);
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::TabName);
    sheet->TabNameText_Change(S("ｶﾍﾞﾐｷﾘ"));
    sheet->TabNameText_Enter(S("ｶﾍﾞﾐｷﾘ"));
    EXPECT_FALSE(sheet->tabNameOpen());
    const core::PosNames names = core::PosName_Load(project.koji);
    EXPECT_EQ(names[3], S("ｶﾍﾞﾐｷﾘ"));
    EXPECT_EQ(names[0], S("床"));
    EXPECT_EQ(sheet->PosNameList()[0], S("床"));
}

// A caption typed into the name box and not Entered is kept as Enter keeps it when the sheet is
// left by ESC, by 終了 or by closing its window; an empty box renames nothing; a caption Enter
// refuses keeps the box (emptied) and the sheet, with Enter's message only.
TEST_F(KsanSheetTest, ACaptionTypedAndNotEnteredIsKeptWhenTheSheetIsLeft)
{
    const struct Case {
        const char* typed;
        bool left;
        const char* caption;  // of tab 2 afterwards, in the sheet and in the file
    } cases[] = {{"幅木", true, "幅木"}, {"", true, "巾木"}, {"四文字名", false, "巾木"}};
    for (const WayOut& w : kWaysOut) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.name) + " " + c.typed);
            ASSERT_EQ(core::PosName_Save(project.koji, {S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井")}),
                      core::FileStatus::Ok);
            sheet = open();
            sheet->SiageTab_MouseDown(2, 1);
            sheet->TabNameText_Change(S(c.typed));
            MsgScript msgs;
            if (!c.left) msgs.expect(plat::vbOK, S("部位名称は半角６文字以下"));
            EXPECT_EQ(w.leave(*sheet), c.left);
            EXPECT_EQ(sheet->tabNameOpen(), !c.left);
            EXPECT_EQ(sheet->PosNameList()[1], S(c.caption));
            EXPECT_EQ(core::PosName_Load(project.koji)[1], S(c.caption));
            if (!c.left) {
                EXPECT_TRUE(sheet->tabNameText().isEmpty());
                EXPECT_EQ(sheet->takeFocus(), SheetFocus::TabName);
            }
        }
    }
}

// ---- header boxes and their lists --------------------------------------------------------------

TEST_F(KsanSheetTest, FloorEnterStoresTheFloorAndGrowsTheList)
{
    sheet->header().FlrNmbCombo_GotFocus();
    sheet->header().setText(kHeaderFloor, S("地下2階"));
    int enter = 13;
    sheet->header().FlrNmbCombo_KeyDown(enter, 0, 0);
    EXPECT_EQ(sheet->headers().FLR_NM[1], S("地下2階"));
    EXPECT_EQ(sheet->comboList(kComboFL), QStringList{S("地下2階")});
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::RoomName);
}

TEST_F(KsanSheetTest, OnlyThePlaceholderIsNeverStoredAsAFloorOrRoomName)
{
    EXPECT_EQ(headerPlaceholder(kHeaderFloor), S("…"));
    EXPECT_EQ(headerPlaceholder(kHeaderRoomName), S("…………"));
    // What a box holds when it loses the focus, and what the room then holds.
    struct Case {
        const char* text;
        const char* stored;
    };
    const Case cases[] = {
        {"…………", ""},           // the room-name placeholder
        {"…", ""},                // the floor placeholder
        {"……", ""},               // what is left of one
        {"会議…室", "会議…室"},   // a name holding the character
        {"…室", "…室"},
        {"1…2階", "1…2階"},
        {"", ""},
    };
    for (const Case& c : cases) {
        for (HeaderBox box : {kHeaderFloor, kHeaderRoomName}) {
            sheet->header().setText(box, S(c.text));
            box == kHeaderFloor ? sheet->header().FlrNmbCombo_LostFocus() : sheet->header().RoomNameCombo_LostFocus();
            EXPECT_EQ(sheet->header().text(box), S(c.stored)) << c.text;
            EXPECT_EQ(box == kHeaderFloor ? sheet->headers().FLR_NM[1] : sheet->headers().RM_NM[1], S(c.stored))
                << c.text;
        }
    }
}

TEST_F(KsanSheetTest, ABoxTakingTheFocusWithThePlaceholderEmptiesIt)
{
    project.writeRoom(1, QString(), QString(), QStringLiteral("001"));
    sheet = open();
    sheet->KsanGrid_GotFocus(0);
    ASSERT_EQ(sheet->header().text(kHeaderFloor), S("…"));
    ASSERT_EQ(sheet->header().text(kHeaderRoomName), S("…………"));
    sheet->header().FlrNmbCombo_GotFocus();
    EXPECT_EQ(sheet->header().text(kHeaderFloor), QString());
    sheet->header().RoomNameCombo_GotFocus();
    EXPECT_EQ(sheet->header().text(kHeaderRoomName), QString());
    // A name of the room's own stays as it is.
    sheet->header().setText(kHeaderRoomName, S("会議…室"));
    sheet->header().RoomNameCombo_GotFocus();
    EXPECT_EQ(sheet->header().text(kHeaderRoomName), S("会議…室"));
    // Enter on the placeholder (a box that took the focus without being told) stores no name
    // and lists nothing.
    sheet->header().setText(kHeaderRoomName, S("…………"));
    int enter = 13;
    sheet->header().RoomNameCombo_KeyDown(enter, 0, 0);
    EXPECT_EQ(sheet->headers().RM_NM[1], QString());
    EXPECT_TRUE(sheet->comboList(kComboRM).isEmpty());
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::Baisu);
}

TEST_F(KsanSheetTest, ErasingARememberedRoomNameAsksAndRemovesIt)
{
    for (const char* n : {"事務室", "会議室"}) {
        sheet->header().setText(kHeaderRoomName, S(n));
        int enter = 13;
        sheet->header().RoomNameCombo_KeyDown(enter, 0, 0);
    }
    ASSERT_EQ(sheet->comboList(kComboRM).size(), 2);
    sheet->header().RoomNameCombo_GotFocus();
    sheet->header().setText(kHeaderRoomName, S("事務室"));
    int back = 8;
    sheet->header().RoomNameCombo_KeyDown(back, 0, 3);
    sheet->header().setText(kHeaderRoomName, QString());
    MsgScript msgs;
    msgs.expect(plat::vbYes, S("凡例データ[事務室]は削除されます"));
    int enter = 13;
    sheet->header().RoomNameCombo_KeyDown(enter, 0, 0);
    EXPECT_EQ(sheet->comboList(kComboRM), QStringList{S("会議室")});
    EXPECT_EQ(sheet->headers().RM_NM[1], QString());
}

TEST_F(KsanSheetTest, HeaderKeysAreIgnoredOnOtherTabs)
{
    sheet->SiageTab_UserClick(1);
    sheet->header().setText(kHeaderFloor, S("9F"));
    int enter = 13;
    sheet->header().FlrNmbCombo_KeyDown(enter, 0, 0);
    EXPECT_EQ(sheet->headers().FLR_NM[1], S("1F"));
}

TEST_F(KsanSheetTest, HeadingListOffersEveryNamedFittingsRowLastFirst)
{
    fittings::TateguTable t;
    t.at(1).建具名 = S("片開き戸");
    t.at(3).建具名 = S("引違い窓");  // below a gap
    t.at(4).建具名 = QStringLiteral("AW-1");
    ASSERT_EQ(fittings::TateguDat_Save(t, project.koji), core::FileStatus::Ok);
    project.drives.writeBytes(QStringLiteral("C/VODudoraRuvuvaz/Biko_ComboName"),
                              plat::cp932::encode(S("2\r\n\"北面\"\r\n\"引違い窓\"\r\n")));
    sheet = open();
    EXPECT_EQ(sheet->TateguCount(), 3);
    EXPECT_EQ(sheet->comboList(kComboBiko),
              (QStringList{QStringLiteral("AW-1"), S("引違い窓"), S("片開き戸"), S("北面")}));
}

// ---- cells ------------------------------------------------------------------------------------

TEST(SheetCells, RowsShowByTheirKind)
{
    auto d = std::make_unique<core::KsanGyoData>();
    fixture::fill(*d, 1, 1, QStringLiteral("I10.00__ F3.00__ K5.00__ B10.00__ O T残り ."));
    d->at(1, 1).Zokusei = QStringLiteral("ABCDE");
    d->at(1, 6).SikiBiko = S("北面");

    const RowCells item = rowCells(d->at(1, 1), 1);
    EXPECT_EQ(item.text[0], QStringLiteral("001"));
    EXPECT_EQ(item.text[2], S("細目1\n摘要"));
    EXPECT_EQ(item.text[3], QStringLiteral("ABCDE   )  m2"));
    EXPECT_TRUE(item.tall);
    EXPECT_EQ(item.back[2], 0u);

    const RowCells formula = rowCells(d->at(1, 2), 2);
    EXPECT_EQ(formula.text[2], QStringLiteral("3.00"));
    EXPECT_EQ(formula.text[3], QStringLiteral("3.00__"));
    EXPECT_EQ(formula.back[2], kFormulaCellColor);
    EXPECT_EQ(formula.back[3], 0u);
    EXPECT_FALSE(formula.tall);

    const RowCells kei = rowCells(d->at(1, 3), 3);
    EXPECT_EQ(kei.back[2], 0u);
    EXPECT_EQ(kei.back[3], kFormulaCellColor);
    EXPECT_EQ(rowCells(d->at(1, 4), 4).back[3], kFormulaCellColor);

    // A kind-0 row shows only its number and heading.
    const RowCells leftover = rowCells(d->at(1, 6), 6);
    EXPECT_EQ(leftover.text[1], S("北面"));
    EXPECT_EQ(leftover.text[2], QString());
}

TEST(SheetCells, ItemUnitText)
{
    struct Case {
        const char* zokusei;
        const char* tani;
        const char* shows;
    };
    const Case cases[] = {
        {"", "m2", "           m2"},       // no attribute: no lone ")", the unit in its place
        {"", "ｶ所", "          ｶ所"},
        {"A", "ｶ所箇", "A       )ｶ所箇"},  // a unit of 4 bytes or more takes no blank
        {"防水", "m2", "防水    )  m2"},
        {"A", "", ""},                      // no unit: nothing
    };
    for (const Case& c : cases) {
        core::KsanGyoRec r;
        r.Zokusei = S(c.zokusei);
        r.Tani = S(c.tani);
        EXPECT_EQ(itemUnitText(r), S(c.shows)) << c.zokusei << c.tani;
    }
}

}  // namespace
