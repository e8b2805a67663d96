// 躯体楓丸呼出 from the calculator pad and the rows the plan screen hands back, with the plan
// screen played by the hand-over's own protocol.
#include "pad_fixture.h"

#include "handover/handover.h"
#include "sheet/heyanolist.h"

#include <QDir>

#include <map>

using namespace padtest;

namespace {

struct HandOverSheet : PadTest {
    core::T5HandOver& t5() { return core::state().t5; }
    // Room `room`'s folder cannot be written: a plain file stands in its place.
    void roomFolderUnwritable(int room)
    {
        QDir(project.drives.real(project.roomRel(room))).removeRecursively();
        project.drives.writeBytes(project.roomRel(room), "x");
    }
    // Room 1 on the sheet: an item on row 1 whose block goes on at the open formula row 2, and a
    // registered block of 1.00 on rows 10..13.
    void openWithABlockBelow()
    {
        open([](core::KsanGyoData& d) {
            fixture::fill(d, 1, 1, QStringLiteral("I O"));
            fixture::fill(d, 1, 10, QStringLiteral("I1.00__ F1.00__ K1.00__ B1.00__"));
        });
    }
    // The plain file goes; the next save makes the room's folder again.
    void roomFolderPutRight(int room) { ASSERT_TRUE(QFile::remove(project.drives.real(project.roomRel(room)))); }
    // The plan screen makes rows and adopts them with 採用し終了.
    void planScreenAdopts(const std::vector<std::pair<const char*, const char*>>& made)
    {
        handover::T5MakeSiki_Reset(t5());
        for (auto [name, siki] : made) ASSERT_TRUE(handover::T5MakeSiki_Add(t5(), S(name), S(siki)));
        handover::T5HandOver_Adopt(t5());
    }
};

TEST_F(HandOverSheet, AFakePlanScreenHandsBackThreeRowsThatLandEvaluated)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    pad->CalcDspCombo_Change(QStringLiteral("9"));  // typed, not stored: the call takes the row
    ASSERT_TRUE(pad->t5CallEnabled());
    sheet->ComT5call_Click();
    EXPECT_TRUE(sheet->takeShowPlanScreen());
    EXPECT_FALSE(pad->shown());
    EXPECT_TRUE(t5().pending());
    EXPECT_EQ(t5().T5Call_HeyaNo, QStringLiteral("001"));
    EXPECT_EQ(t5().T5Call_SansyoNo, QStringLiteral("001"));
    EXPECT_EQ(t5().T5Call_Bui, 0);
    EXPECT_EQ(t5().T5Call_Gyo, 2);
    EXPECT_EQ(t5().T5Call_AkiGyo, 0);
    // The whole room was saved before the plan screen opened.
    EXPECT_EQ(project.readRoom(1)->at(1, 2).GyoSyu, core::kGyoFormula);

    planScreenAdopts({{"[2]1-③", "3.6*2.4"}, {"[2]1-④", "▲0.9*2.1"}, {"[3]2-①", "1.5*2"}});
    sheet->Activate();  // the plan screen hid itself: the sheet comes back
    EXPECT_EQ(row(2).SikiBiko, S("1-③"));
    EXPECT_EQ(row(2).SmkMeiSiki, QStringLiteral("3.6*2.4"));
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("8.64__"));
    EXPECT_EQ(row(3).SikiBiko, S("1-④"));
    EXPECT_EQ(row(3).TekiyoAtai, QStringLiteral("-1.89__"));
    EXPECT_EQ(row(4).SikiBiko, S("2-①"));
    EXPECT_EQ(row(4).TekiyoAtai, QStringLiteral("3.00__"));
    for (int r : {2, 3, 4}) EXPECT_EQ(row(r).GyoSyu, core::kGyoFormula) << r;
    // The next row waits as an empty formula row, where Enter closes the block.
    EXPECT_EQ(row(5).GyoSyu, core::kGyoFormula);
    EXPECT_TRUE(row(5).SmkMeiSiki.isEmpty());
    EXPECT_EQ(sheet->gridRow(1), 5);
    EXPECT_FALSE(t5().pending());
    EXPECT_FALSE(t5().T5Ret_Adopted);
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridCol(1, 3);
    int enter = 13;
    sheet->rowEditor().KsanGrid_KeyPress(0, enter);
    EXPECT_EQ(row(5).TekiyoAtai, QStringLiteral("9.75__"));
    EXPECT_EQ(row(1).Suryo, QStringLiteral("9.75__"));
}

TEST_F(HandOverSheet, TheCallComesBackToItsRoomAndPart)
{
    project.writeRoom(3, S("2F"), S("会議室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        fixture::fill(d, 3, 10, QStringLiteral("I O"));
        d.at(3, 14).GyoSyu = core::kGyoItem;  // rows 11..13 free below the call
        d.at(3, 14).SmkMeiSiki = S("次の細目");
    });
    open();
    ASSERT_TRUE(sheet->HeyaJump(3));
    sheet->SiageTab_UserClick(2);
    ASSERT_EQ(sheet->currentTab(), 2);
    padOn(11);
    sheet->ComT5call_Click();
    EXPECT_EQ(t5().T5Call_HeyaNo, QStringLiteral("003"));
    EXPECT_EQ(t5().T5Call_Bui, 2);
    EXPECT_EQ(t5().T5Call_Gyo, 11);
    EXPECT_EQ(t5().T5Call_AkiGyo, 3);
    planScreenAdopts({{"[1]1-①", "2"}, {"[1]1-②", "3"}, {"[1]1-③", "4"}});
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("空き行がなく"));
        EXPECT_FALSE(handover::T5MakeSiki_Add(t5(), S("[1]1-④"), QStringLiteral("5")));
    }
    sheet->Activate();
    EXPECT_EQ(sheet->room(), 3);
    EXPECT_EQ(sheet->currentTab(), 2);
    EXPECT_EQ(row(11, 3).TekiyoAtai, QStringLiteral("2.00__"));
    EXPECT_EQ(row(13, 3).TekiyoAtai, QStringLiteral("4.00__"));
    EXPECT_EQ(row(14, 3).SmkMeiSiki, S("次の細目"));  // the used row below stays as it was
    EXPECT_EQ(row(14, 3).GyoSyu, core::kGyoItem);
    EXPECT_EQ(sheet->gridRow(3), 13);
}

TEST_F(HandOverSheet, WithoutAdoptionNothingComesBackAndTheCallRowKeepsItsFormula)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__")); });
    padOn(2);
    sheet->ComT5call_Click();
    // ---終了--- after making two rows: nothing was adopted.
    handover::T5MakeSiki_Add(t5(), S("[1]1-①"), QStringLiteral("7"));
    handover::T5MakeSiki_Add(t5(), S("[1]1-②"), QStringLiteral("8"));
    sheet->Activate();
    EXPECT_EQ(row(2).SmkMeiSiki, QStringLiteral("3.00"));
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("3.00__"));
    EXPECT_TRUE(row(2).SikiBiko.isEmpty());
    EXPECT_EQ(row(3).GyoSyu, core::kGyoEmpty);
    EXPECT_FALSE(t5().pending());
}

TEST_F(HandOverSheet, RowsTakenMeanwhileRefuseTheWholeHandBack)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    sheet->ComT5call_Click();
    planScreenAdopts({{"[1]1-①", "2"}, {"[1]1-②", "3"}});
    // The user typed a row in the way on the sheet under the plan screen: it is saved with the
    // room as the sheet comes back, and it is what the hand-back finds there.
    row(3).GyoSyu = core::kGyoItem;
    row(3).SmkMeiSiki = S("割込み");
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("計算式は書き込まれませんでした。"));
        sheet->Activate();
    }
    EXPECT_TRUE(row(2).SmkMeiSiki.isEmpty());
    EXPECT_EQ(row(3).SmkMeiSiki, S("割込み"));
    EXPECT_FALSE(t5().pending());
}

// The sheet stays in use under the plan screen. What the user typed there meanwhile is saved as
// the sheet comes back, before the rooms are read afresh; a save that fails is told and keeps
// the sheet as it stands, with the adopted rows written onto it at once.
TEST_F(HandOverSheet, WhatIsTypedOnTheSheetUnderThePlanScreenIsKeptWhenItIsLeft)
{
    for (const bool saves : {true, false}) {
        SCOPED_TRACE(saves ? "saved" : "save fails");
        open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
        padOn(2);
        sheet->ComT5call_Click();
        ASSERT_TRUE(sheet->takeShowPlanScreen());
        row(8).GyoSyu = core::kGyoItem;
        row(8).SmkMeiSiki = S("追加の細目");
        sheet->header().setText(sheet::kHeaderRoomName, S("応接室"));
        planScreenAdopts({{"[1]1-①", "2"}});
        if (saves) {
            sheet->Activate();
            EXPECT_EQ(project.readRoom(1)->at(1, 8).SmkMeiSiki, S("追加の細目"));
        } else {
            roomFolderUnwritable(1);
            MsgScript msg;
            msg.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
            sheet->Activate();
        }
        EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("2.00__"));
        EXPECT_FALSE(t5().pending());
        EXPECT_EQ(row(8).SmkMeiSiki, S("追加の細目"));
        EXPECT_EQ(sheet->header().text(sheet::kHeaderRoomName), S("応接室"));
        if (!saves) continue;
        core::RoomPlateRec plate;
        ASSERT_EQ(core::RoomPlate_Read(project.koji, 1, plate), core::FileStatus::Ok);
        EXPECT_EQ(plate.RM_NM, S("応接室"));
    }
}

// The save on the way back fails: the two rows adopted go onto the sheet at once, where the call
// was made. Once the folder is put right, a second 躯体楓丸呼出 from the same row saves them, and
// leaving the plan screen without adopting keeps them.
TEST_F(HandOverSheet, RowsAdoptedWhenTheSaveOnTheWayBackFailsGoOntoTheSheetAndASecondCallKeepsThem)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    sheet->ComT5call_Click();
    ASSERT_TRUE(sheet->takeShowPlanScreen());
    planScreenAdopts({{"[1]1-①", "3.6*2.4"}, {"[1]1-②", "▲0.9*2.1"}});
    roomFolderUnwritable(1);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
        sheet->Activate();
    }
    EXPECT_FALSE(t5().pending());
    EXPECT_EQ(row(2).SikiBiko, S("1-①"));
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("8.64__"));
    EXPECT_EQ(row(3).SikiBiko, S("1-②"));
    EXPECT_EQ(row(3).TekiyoAtai, QStringLiteral("-1.89__"));

    roomFolderPutRight(1);
    padOn(2);
    sheet->ComT5call_Click();
    ASSERT_TRUE(sheet->takeShowPlanScreen());
    handover::T5MakeSiki_Reset(t5());  // ---終了---: nothing adopted
    sheet->Activate();
    const std::unique_ptr<core::KsanGyoData> onDisk = project.readRoom(1);
    for (const core::KsanGyoData* rows : {&sheet->rows(), onDisk.get()}) {
        EXPECT_EQ(rows->at(1, 2).SmkMeiSiki, QStringLiteral("3.6*2.4"));
        EXPECT_EQ(rows->at(1, 2).TekiyoAtai, QStringLiteral("8.64__"));
        EXPECT_EQ(rows->at(1, 3).SmkMeiSiki, S("▲0.9*2.1"));
        EXPECT_EQ(rows->at(1, 3).TekiyoAtai, QStringLiteral("-1.89__"));
        EXPECT_EQ(rows->at(1, 1).GyoSyu, core::kGyoItem);
    }
}

// The plan screen called from formula row 3 of a registered block hands one row back; the save on
// the way back fails. The row goes into the block at once and registers it again; ESC, once the
// folder is put right, saves it. Another project opened next takes nothing of it.
TEST_F(HandOverSheet, ARowAdoptedIntoARegisteredBlockWhenTheSaveFailsIsWrittenThereAndNoWhereElse)
{
    const auto block = [](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1); };
    open(block, QStringLiteral("002"));
    padOn(3);
    sheet->ComT5call_Click();
    ASSERT_TRUE(sheet->takeShowPlanScreen());
    EXPECT_EQ(t5().T5Call_AkiGyo, 1);
    planScreenAdopts({{"[1]1-①", "7"}});
    roomFolderUnwritable(1);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
        sheet->Activate();
    }
    EXPECT_FALSE(t5().pending());
    EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 7), QStringLiteral("I18.00__ I18.00__ F7.00__ F2.00__ K9.00__ B18.00__ ."));

    roomFolderPutRight(1);
    int esc = 27;
    sheet->KsanGrid_KeyDown(0, esc, 0);
    ASSERT_TRUE(sheet->takeLeave());
    EXPECT_EQ(fixture::layout(*project.readRoom(1), 1, 1, 7), QStringLiteral("I18.00__ I18.00__ F7.00__ F2.00__ K9.00__ B18.00__ ."));
    EXPECT_EQ(project.readRoom(1)->at(1, 3).SmkMeiSiki, QStringLiteral("7"));

    // Another project, its room 1 with a block of its own, is opened and its sheet shown.
    const QString otherRel = S("D/KDM_siageデータ/t6d_002_別工事");
    project.drives.writeBytes(otherRel + QStringLiteral("/tytle.T6d"), "");
    core::state().project.KojiFolder = S("D:\\KDM_siageデータ\\t6d_002_別工事\\");
    open(block, QStringLiteral("002"));
    const QByteArray before = project.drives.readBytes(otherRel + S("/Room001/床.T6d"));
    EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 7), QStringLiteral("I10.00__ I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ ."));
    sheet->KsanGrid_KeyDown(0, esc, 0);
    ASSERT_TRUE(sheet->takeLeave());
    EXPECT_EQ(project.drives.readBytes(otherRel + S("/Room001/床.T6d")), before);
}

// Where the sheet stays as it stands on the way back (its save failed, or an entry stays open on
// it), the rows handed back go onto it by the rules of a normal return, or the user is told they
// were not written. Nothing is left waiting. A pad left open closes first as its 終了[ESC] does.
TEST_F(HandOverSheet, WhereTheSheetStaysAsItStandsTheRowsAreWrittenThereOrTold)
{
    const QString notWritten = S("\r計算式は書き込まれませんでした。");
    const struct Case {
        const char* what;
        std::function<void(HandOverSheet&)> meanwhile;  // on the sheet, under the plan screen
        bool adopted, saveFails;
        std::vector<QString> told;  // after the save's own message, when it fails
        bool written;
        std::function<void(HandOverSheet&)> check;
    } cases[] = {
        {"the call's room and part shown", {}, true, true, {}, true, {}},
        {"another part shown", [](HandOverSheet& t) { t.sheet->SiageTab_UserClick(2); }, true, true,
         {S("躯体楓丸を呼び出した部屋（001 床）が表示されていません。") + notWritten}, false,
         [](HandOverSheet& t) { EXPECT_EQ(t.sheet->currentTab(), 2); }},
        {"a row below the call taken",
         [](HandOverSheet& t) {
             t.row(3).GyoSyu = core::kGyoItem;
             t.row(3).SmkMeiSiki = S("割込み");
         },
         true, true, {S("躯体楓丸から戻った計算式の行が空いていません。") + notWritten}, false,
         [](HandOverSheet& t) { EXPECT_EQ(t.row(3).SmkMeiSiki, S("割込み")); }},
        {"the pad left open with a formula",
         [](HandOverSheet& t) {
             t.padOn(11);
             t.type(QStringLiteral("+1"));
         },
         true, false, {}, true,
         [](HandOverSheet& t) {
             EXPECT_FALSE(t.pad->shown());
             EXPECT_EQ(fixture::layout(t.sheet->rows(), 1, 10, 13), QStringLiteral("I2.00__ F2.00__ K2.00__ B2.00__"));
             EXPECT_EQ(fixture::layout(*t.project.readRoom(1), 1, 10, 13), QStringLiteral("I2.00__ F2.00__ K2.00__ B2.00__"));
         }},
        {"the pad left open with a line it refuses",
         [](HandOverSheet& t) {
             t.padOn(11);
             t.type(QStringLiteral("*/"));
         },
         true, false,
         {S("計算式が正確ではありません｡"), S("入力中の項目があるため、躯体楓丸から戻った計算式を書き込めません。") + notWritten},
         false,
         [](HandOverSheet& t) {
             EXPECT_TRUE(t.pad->shown());
             EXPECT_EQ(t.pad->line(), QStringLiteral("1.00*/"));
             EXPECT_EQ(t.padRow(), 11);
         }},
        {"the pad left open, nothing adopted",
         [](HandOverSheet& t) {
             t.padOn(11);
             t.type(QStringLiteral("+"));
         },
         false, false, {}, false,
         [](HandOverSheet& t) {
             EXPECT_TRUE(t.pad->shown());
             EXPECT_EQ(t.pad->line(), QStringLiteral("1.00+"));
             EXPECT_EQ(t.padRow(), 11);
         }},
        {"an item panel left open",
         [](HandOverSheet& t) { t.sheet->itemPanelReopened(); }, true, false,
         {S("入力中の項目があるため、躯体楓丸から戻った計算式を書き込めません。") + notWritten}, false,
         [](HandOverSheet& t) { EXPECT_TRUE(t.sheet->itemPanelOpen()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openWithABlockBelow();
        padOn(2);
        sheet->ComT5call_Click();
        ASSERT_TRUE(sheet->takeShowPlanScreen());
        if (c.meanwhile) c.meanwhile(*this);
        if (c.adopted)
            planScreenAdopts({{"[1]1-①", "2"}, {"[1]1-②", "3"}});
        else
            handover::T5MakeSiki_Reset(t5());
        if (c.saveFails) roomFolderUnwritable(1);
        {
            MsgScript msg;
            if (c.saveFails) msg.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
            for (const QString& text : c.told) msg.expect(plat::vbOK, text);
            sheet->Activate();
        }
        EXPECT_FALSE(t5().pending());
        EXPECT_EQ(row(2).SmkMeiSiki, c.written ? QStringLiteral("2") : QString());
        EXPECT_EQ(row(2).TekiyoAtai, c.written ? QStringLiteral("2.00__") : QString());
        if (c.written) EXPECT_EQ(row(3).TekiyoAtai, QStringLiteral("3.00__"));
        if (c.check) c.check(*this);
        if (c.saveFails) roomFolderPutRight(1);
    }
}

// While the plan screen stands shown, a second 躯体楓丸呼出 from the sheet is refused: the rows
// made there stay for the row they were made for.
TEST_F(HandOverSheet, ASecondCallWhileThePlanScreenStandsShownIsRefused)
{
    openWithABlockBelow();
    bool planShown = false;
    sheet->planScreenShown = [&planShown] { return planShown; };
    padOn(2);
    sheet->ComT5call_Click();
    ASSERT_TRUE(sheet->takeShowPlanScreen());
    planShown = true;
    handover::T5MakeSiki_Reset(t5());
    ASSERT_TRUE(handover::T5MakeSiki_Add(t5(), S("[1]1-①"), QStringLiteral("2")));
    padOn(11);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("楓丸躯体画面が開いています。"));
        sheet->ComT5call_Click();
    }
    EXPECT_FALSE(sheet->takeShowPlanScreen());
    EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::CalcLine);
    EXPECT_TRUE(pad->shown());
    EXPECT_EQ(t5().T5Call_Gyo, 2);
    EXPECT_EQ(t5().MakeSiki_Count, 1);
    handover::T5HandOver_Adopt(t5());
    planShown = false;
    pad->ComCalcEnd_Click();
    sheet->Activate();
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("2.00__"));
}

// A hand-over never outlives the sheet it was made for: a sheet opened afresh (another project,
// say) tells that rows handed back were not written and keeps none of them.
TEST_F(HandOverSheet, ASheetOpenedAfreshTakesNoRowsMeantForAnotherSheet)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    sheet->ComT5call_Click();
    ASSERT_TRUE(sheet->takeShowPlanScreen());
    planScreenAdopts({{"[1]1-①", "2"}});
    MsgScript msg;
    msg.expect(plat::vbOK, S("躯体楓丸を呼び出した計算書は閉じられています。\r計算式は書き込まれませんでした。"));
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    EXPECT_FALSE(t5().pending());
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_TRUE(row(2).SmkMeiSiki.isEmpty());
    EXPECT_TRUE(project.readRoom(1)->at(1, 2).SmkMeiSiki.isEmpty());
}

TEST_F(HandOverSheet, AnEmptyFloorOrRoomNameAsksForItAfterTheRowsAreWritten)
{
    const struct {
        const char* floor;
        const char* name;
        sheet::SheetFocus asked;
    } cases[] = {{"", "事務室", sheet::SheetFocus::Floor}, {"1F", "", sheet::SheetFocus::RoomName}};
    for (const auto& c : cases) {
        auto fill = [](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); };
        open(fill);
        project.writeRoom(1, S(c.floor), S(c.name), QStringLiteral("001"), fill);
        sheet->Load();  // the sheet opened again, on the room as written
        sheet->Activate();
        EXPECT_EQ(sheet->takeFocus(), c.asked);
        padOn(2);
        sheet->ComT5call_Click();
        ASSERT_TRUE(sheet->takeShowPlanScreen());
        planScreenAdopts({{"[1]1-①", "2"}, {"[2]1-②", "▲0.5"}});
        sheet->Activate();
        // The rows are there, evaluated, the hand-over is done, and the header is asked for.
        EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("2.00__")) << c.floor;
        EXPECT_EQ(row(3).TekiyoAtai, QStringLiteral("-0.50__")) << c.floor;
        EXPECT_FALSE(t5().pending()) << c.floor;
        EXPECT_EQ(sheet->takeFocus(), c.asked) << c.floor;
    }
}

// The plan screen's call leaves the keyboard in a room header box: the name typed there and not
// Entered is in the room saved for the call, and on the sheet when the plan screen is left.
TEST_F(HandOverSheet, ARoomNameTypedAndNotEnteredGoesIntoTheRoomSavedForTheCall)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    sheet->header().setText(sheet::kHeaderRoomName, S("応接室"));
    sheet->ComT5call_Click();
    ASSERT_TRUE(sheet->takeShowPlanScreen());
    core::RoomPlateRec plate;
    ASSERT_EQ(core::RoomPlate_Read(project.koji, 1, plate), core::FileStatus::Ok);
    EXPECT_EQ(plate.RM_NM, S("応接室"));
    handover::T5MakeSiki_Reset(t5());  // left without adopting
    sheet->Activate();
    EXPECT_EQ(sheet->header().text(sheet::kHeaderRoomName), S("応接室"));

    // A multiplier the box refuses keeps the pad and the sheet, with the box's message.
    padOn(2);
    sheet->header().setText(sheet::kHeaderBaisu, QStringLiteral("x"));
    MsgScript msg;
    msg.expect(plat::vbOK, S("倍数は1から999までの数字で入力して下さい。"));
    sheet->ComT5call_Click();
    EXPECT_FALSE(sheet->takeShowPlanScreen());
    EXPECT_FALSE(t5().pending());
    EXPECT_TRUE(pad->shown());
}

// The room list opened while the plan screen stands shown over the sheet. The plan screen's rows
// go back to the room of the call by its number, so the list's operations that renumber, move,
// delete or overwrite rooms are refused before they change or ask anything.
struct RoomListUnderPlan : HandOverSheet {
    bool planShown = false;
    std::map<QString, QByteArray> before;  // the project's files once the call has saved the room

    sheet::HeyaNoList& list() { return sheet->heyaNo(); }
    // Room 1 事務室 with a block registered on rows 1..6 of 床 (multiplier 002), room 2 倉庫
    // with a block of its own, room 5 empty; the sheet on room 1.
    void openRooms()
    {
        planShown = false;
        project.writeRoom(2, S("1F"), S("倉庫"), QStringLiteral("001"), [](core::KsanGyoData& d) {
            fixture::fill(d, 1, 1, QStringLiteral("I8.00__ I8.00__ F5.00__ F3.00__ K8.00__ B8.00__"),
                          QStringLiteral("001"));
        });
        open([](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1); }, QStringLiteral("002"));
        sheet->planScreenShown = [this] { return planShown; };
        ASSERT_EQ(sheet->room(), 1);
    }
    void openList()
    {
        int enter = 13;
        sheet->ComRoomNb_KeyDown(enter, 0);
        ASSERT_TRUE(list().shown());
    }
    // 躯体楓丸呼出 from formula row 3 of 床; the plan screen shows.
    void call()
    {
        ASSERT_TRUE(pad->shown());
        sheet->ComT5call_Click();
        ASSERT_TRUE(sheet->takeShowPlanScreen());
        planShown = true;
        before = project.drives.treeBytes(project.rel);
    }
    void key(int code)
    {
        int k = code;
        list().HeyaNoGrid_KeyDown(k, 0);
    }
    void enter()
    {
        int k = 13;
        list().HeyaNoGrid_KeyPress(k);
    }
    // 採用し終了 with one row "7", then the sheet comes back; no message on the way.
    void adoptSevenAndComeBack()
    {
        planShown = false;
        planScreenAdopts({{"[1]1-①", "7"}});
        MsgScript none;
        sheet->Activate();
    }
    // 事務室's block holds the adopted row at row 3, on the sheet and, once the sheet is left,
    // on disk; every other file of the project is as the call left it.
    void onlyTheCallRowChanged()
    {
        const QString block = QStringLiteral("I18.00__ I18.00__ F7.00__ F2.00__ K9.00__ B18.00__ .");
        EXPECT_EQ(sheet->room(), 1);
        EXPECT_EQ(sheet->currentTab(), 0);
        EXPECT_FALSE(t5().pending());
        EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 7), block);
        int esc = 27;
        sheet->KsanGrid_KeyDown(0, esc, 0);
        ASSERT_TRUE(sheet->takeLeave());
        const std::unique_ptr<core::KsanGyoData> onDisk = project.readRoom(1);
        EXPECT_EQ(fixture::layout(*onDisk, 1, 1, 7), block);
        EXPECT_EQ(onDisk->at(1, 3).SmkMeiSiki, QStringLiteral("7"));
        std::map<QString, QByteArray> after = project.drives.treeBytes(project.rel);
        const QString callPart = core::roomFolderName(1) + S("/床.T6d");
        ASSERT_TRUE(after.count(callPart));
        EXPECT_NE(after[callPart], before[callPart]);
        after.erase(callPart);
        before.erase(callPart);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(after.count(core::roomFolderName(2) + S("/床.T6d")));
    }
};

TEST_F(RoomListUnderPlan, OperationsThatChangeRoomsAreRefusedAndTheRowsGoToTheCallsRoom)
{
    const QString ins = S("部屋挿入不可"), del = S("削除警告"), move = S("移動警告"), copy = S("ｺﾋﾟｰ警告");
    using Step = std::function<void(RoomListUnderPlan&)>;
    const auto at = [](int room, int col, Step then) {
        return [room, col, then](RoomListUnderPlan& t) {
            t.list().HeyaNoGrid_UserMove(room, col);
            then(t);
        };
    };
    const Step keyIns = [](RoomListUnderPlan& t) { t.key(45); };
    const Step keyDel = [](RoomListUnderPlan& t) { t.key(46); };
    const Step keyM = [](RoomListUnderPlan& t) { t.key('M'); };
    const Step keyC = [](RoomListUnderPlan& t) { t.key('C'); };
    const Step enter = [](RoomListUnderPlan& t) { t.enter(); };
    const struct Case {
        const char* what;
        Step beforeCall;  // on the list opened over the pad, before 躯体楓丸呼出 (none: the list is
                          // opened after the call)
        Step refused;     // under the plan screen
        QString title;
        sheet::HeyaFocus focus;
    } cases[] = {
        {"INS on room 1 (above it)", {}, at(1, 4, keyIns), ins, sheet::HeyaFocus::List},
        {"the INS button on room 1 (below it)", {}, at(1, 4, [](RoomListUnderPlan& t) { t.list().ComRoomINS_Click(); }),
         ins, sheet::HeyaFocus::List},
        {"DEL of room 1 whole", {}, at(1, 2, keyDel), del, sheet::HeyaFocus::List},
        {"the DEL button on 床 of room 1", {}, at(1, 4, [](RoomListUnderPlan& t) { t.list().ComRoomDEL_Click(); }),
         del, sheet::HeyaFocus::List},
        {"DEL of room 2 whole", {}, at(2, 2, keyDel), del, sheet::HeyaFocus::List},
        {"M on room 1", {}, at(1, 4, keyM), move, sheet::HeyaFocus::List},
        {"the M button on room 2", {}, at(2, 4, [](RoomListUnderPlan& t) { t.list().ComRoomIDO_Click(); }), move,
         sheet::HeyaFocus::List},
        {"C of 床 of room 1", {}, at(1, 4, keyC), copy, sheet::HeyaFocus::List},
        {"the C button on 床 of room 2, to be copied onto room 1",
         {}, at(2, 4, [](RoomListUnderPlan& t) { t.list().ComRoomCPY_Click(); }), copy, sheet::HeyaFocus::List},
        {"a move of room 1 waiting, Enter on room 5", at(1, 4, keyM), at(5, 2, enter), move, sheet::HeyaFocus::List},
        {"a move of room 2 waiting, double click on room 1", at(2, 4, keyM),
         at(1, 2, [](RoomListUnderPlan& t) { t.list().HeyaNoGrid_DblClick(); }), move, sheet::HeyaFocus::List},
        {"a copy of 床 of room 1 waiting, Enter on room 2", at(1, 4, keyC), at(2, 4, enter), copy,
         sheet::HeyaFocus::List},
        {"a copy of 床 of room 2 waiting, Enter on room 1", at(2, 4, keyC), at(1, 4, enter), copy,
         sheet::HeyaFocus::List},
        {"the insert prompt on room 1 waiting, Up", at(1, 4, keyIns),
         [](RoomListUnderPlan& t) { t.list().INStext_KeyDown(38); }, ins, sheet::HeyaFocus::Prompt},
        {"the insert prompt on room 1 waiting, a click on 下挿入", at(1, 4, keyIns),
         [](RoomListUnderPlan& t) { t.list().INStext_Click(7); }, ins, sheet::HeyaFocus::Prompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openRooms();
        padOn(3);
        if (c.beforeCall) {
            // Something left waiting in the list when the plan screen comes up: the sheet's logic
            // opens the list on the room button's Enter while the pad is open (on screen the pad
            // keeps Enter), and the operation is started there.
            openList();
            c.beforeCall(*this);
        }
        call();
        if (!c.beforeCall) openList();
        list().takeFocus();
        const int flags = sheet->HeyaCopyFlag * 10 + sheet->HeyaIdoFlag;
        const bool prompt = list().insPromptShown();
        const QString label = list().labelCaption();
        const int motoRow = list().HeyaMotoGyo, motoCol = list().HeyaMotoCol;
        {
            MsgScript msg;
            msg.expect(plat::vbOK, S("楓丸躯体画面が開いています。\r先に楓丸躯体画面を「採用し終了」か「---終了---」で終了して下さい。"));
            c.refused(*this);
            EXPECT_EQ(msg.shown.size(), 1u);
            if (!msg.shown.empty()) EXPECT_EQ(msg.shown[0].title, c.title);
        }
        // The list stands as it stood: what waited still waits.
        EXPECT_TRUE(list().shown());
        EXPECT_EQ(sheet->HeyaCopyFlag * 10 + sheet->HeyaIdoFlag, flags);
        EXPECT_EQ(list().insPromptShown(), prompt);
        EXPECT_EQ(list().labelCaption(), label);
        EXPECT_EQ(list().HeyaMotoGyo, motoRow);
        EXPECT_EQ(list().HeyaMotoCol, motoCol);
        EXPECT_EQ(list().takeFocus(), c.focus);
        EXPECT_EQ(project.drives.treeBytes(project.rel), before);
        // ESC ends what waits, then closes the list on the cell it opened with.
        if (prompt) list().INStext_KeyDown(27);
        for (int i = 0; i < 2 && list().shown(); ++i) key(27);
        ASSERT_FALSE(list().shown());
        adoptSevenAndComeBack();
        onlyTheCallRowChanged();
    }
}

// The jump needs no refusal: the rows go back to the call's room by its number, whatever room
// the sheet shows when the plan screen is left.
TEST_F(RoomListUnderPlan, AJumpToAnotherRoomUnderThePlanScreenLeavesTheRowsForTheCallsRoom)
{
    openRooms();
    padOn(3);
    call();
    openList();
    list().HeyaNoGrid_UserMove(2, 4);
    {
        MsgScript none;
        enter();
    }
    EXPECT_FALSE(list().shown());
    ASSERT_EQ(sheet->room(), 2);
    EXPECT_EQ(sheet->header().text(sheet::kHeaderRoomName), S("倉庫"));
    adoptSevenAndComeBack();
    onlyTheCallRowChanged();
    EXPECT_EQ(fixture::layout(*project.readRoom(2), 1, 1, 7), QStringLiteral("I8.00__ I8.00__ F5.00__ F3.00__ K8.00__ B8.00__ ."));
}

// The plan screen called from the open formula row 4 of 床 in room 1 stands shown while the user
// goes on on the sheet: rows 1..4 of 床 are an empty row, an item, the formula 2.00 and the open
// row of the call; 壁 of room 1 and 床 of room 2 hold an empty row and a registered block. Its rows
// go back onto row 4 of 床 by their number, so nothing may move the rows of that part meanwhile,
// and they go onto the call's row only while it holds what it held at the call.
struct RowsUnderPlan : HandOverSheet {
    bool planShown = false;

    void openAndCall(const std::function<void(RowsUnderPlan&)>& beforeCall)
    {
        static const QString kOtherBlock = QStringLiteral(". I5.00__ F5.00__ K5.00__ B5.00__");
        planShown = false;
        project.writeRoom(2, S("1F"), S("倉庫"), QStringLiteral("001"),
                          [](core::KsanGyoData& d) { fixture::fill(d, 1, 1, kOtherBlock, QStringLiteral("001")); });
        open([](core::KsanGyoData& d) {
            fixture::fill(d, 1, 1, QStringLiteral(". I F2.00__ O"));
            fixture::fill(d, 2, 1, kOtherBlock, QStringLiteral("001"));
        });
        sheet->planScreenShown = [this] { return planShown; };
        if (beforeCall) beforeCall(*this);
        padOn(4);
        sheet->ComT5call_Click();
        ASSERT_TRUE(sheet->takeShowPlanScreen());
        planShown = true;
    }
    int tab() const { return sheet->currentTab(); }
    // The user moves the cursor to column 2 of row `r` of the part on screen.
    void moveTo(int r) { sheet->KsanGrid_UserMove(tab(), r, 2); }
    // The cursor put on row `r` as the sheet's own moves put it: a click above the open block of
    // 床 is taken back by the cursor rules, yet an insert or delete there would move the block.
    void putAt(int r)
    {
        sheet->flags().RowChange_Skip = 1;
        sheet->setGridRow(tab() + 1, r);
    }
    void keyDown(int code)
    {
        int k = code;
        sheet->KsanGrid_KeyDown(tab(), k, 0);
    }
    void enter()
    {
        int k = 13;
        sheet->rowEditor().KsanGrid_KeyPress(tab(), k);
    }
    // The room list's jump to part tab `tab` of room `room`: the way to another part while the
    // block of the call stays open.
    void jumpTo(int room, int tab)
    {
        int k = 13;
        sheet->ComRoomNb_KeyDown(k, 0);
        ASSERT_TRUE(sheet->heyaNo().shown());
        sheet->heyaNo().HeyaNoGrid_UserMove(room, 4 + tab);
        k = 13;
        sheet->heyaNo().HeyaNoGrid_KeyPress(k);
        ASSERT_FALSE(sheet->heyaNo().shown());
        ASSERT_EQ(sheet->room(), room);
        ASSERT_EQ(this->tab(), tab);
    }
};

TEST_F(RowsUnderPlan, RowsOfTheCallsPartStayWhereTheyWereAndTheCallsRowIsWrittenOnlyAsItWasLeft)
{
    using Step = std::function<void(RowsUnderPlan&)>;
    const QString insTitle = S("行挿入不可警告"), delTitle = S("行削除不可警告");
    const QString untouched = QStringLiteral(". I F2.00__ F7.00__ O .");
    const QString changedRow4 = S("躯体楓丸を呼び出した行（4行目）は、呼び出した後に変更されています。\r"
                                  "計算式は書き込まれませんでした。");
    const Step ins = [](RowsUnderPlan& t) { t.keyDown(45); };
    const Step del = [](RowsUnderPlan& t) { t.keyDown(46); };
    const Step insButton = [](RowsUnderPlan& t) { t.sheet->ComK_Gyo_INS_Click(); };
    const Step delButton = [](RowsUnderPlan& t) { t.sheet->ComK_Gyo_DEL_Click(); };
    const auto at = [](int r, Step then) {
        return [r, then](RowsUnderPlan& t) {
            t.putAt(r);
            then(t);
        };
    };
    const auto movedTo = [](int r, Step then) {
        return [r, then](RowsUnderPlan& t) {
            t.moveTo(r);
            then(t);
        };
    };
    const struct Case {
        const char* what;
        Step beforeCall;       // on the sheet before 躯体楓丸呼出
        Step meanwhile;        // on the sheet under the plan screen
        QString refusedTitle;  // the plan screen's message under this title; empty: none
        QString told;          // on the return; empty: nothing
        QString floor;         // 床 of room 1, rows 1..6, on screen and on disk after the return
        const char* formula4;  // the formula of row 4 then
        Step check;
    } cases[] = {
        {"nothing done on the sheet", {}, {}, {}, {}, untouched, "7", {}},
        {"INS on row 1", {}, at(1, ins), insTitle, {}, untouched, "7", {}},
        {"the 行挿入 button on row 1", {}, at(1, insButton), insTitle, {}, untouched, "7", {}},
        {"INS on the formula row 3 (the prompt would ask)", {}, movedTo(3, ins), insTitle, {}, untouched, "7",
         {}},
        {"the prompt left open on row 3 before the call, Up",
         [](RowsUnderPlan& t) {
             t.moveTo(3);
             t.keyDown(45);
             ASSERT_TRUE(t.sheet->rowEditor().insPromptShown());
         },
         [](RowsUnderPlan& t) { t.sheet->rowEditor().INStext_KeyDown(38); }, insTitle, {}, untouched, "7",
         {}},
        {"the prompt left open on row 3 before the call, a click on 下に挿入",
         [](RowsUnderPlan& t) {
             t.moveTo(3);
             t.keyDown(45);
             ASSERT_TRUE(t.sheet->rowEditor().insPromptShown());
         },
         [](RowsUnderPlan& t) { t.sheet->rowEditor().INStext_Click(9); }, insTitle, {}, untouched, "7", {}},
        {"DEL of row 1", {}, at(1, del), delTitle, {}, untouched, "7", {}},
        {"the 行削除 button on row 1", {}, at(1, delButton), delTitle, {}, untouched, "7", {}},
        {"DEL of the formula row 3", {}, movedTo(3, del), delTitle, {}, untouched, "7", {}},
        {"a formula typed on the call's row",
         {},
         [](RowsUnderPlan& t) {
             t.moveTo(4);
             t.enter();
             ASSERT_TRUE(t.pad->shown());
             t.type(QStringLiteral("3"));
             t.pad->CalcCom_Click(16);
             t.pad->ComCalcEnd_Click();
             ASSERT_EQ(t.row(4).SmkMeiSiki, QStringLiteral("3"));
         },
         {}, changedRow4, QStringLiteral(". I F2.00__ F3.00__ O ."), "3",
         [](RowsUnderPlan& t) { EXPECT_EQ(t.row(4).TekiyoAtai, QStringLiteral("3.00__")); }},
        {"a heading typed on the call's row",
         {},
         [](RowsUnderPlan& t) {
             t.sheet->KsanGrid_UserMove(t.tab(), 4, 1);
             t.enter();
             t.heading->open(t.sheet->rowEditor().takeHeadingCombo());
             t.heading->BikoCombo_Change(QStringLiteral("A1"));
             int k = 13;
             t.heading->BikoCombo_KeyPress(k);
             // The pad opens on the row with a deduction mark; the user empties its line and
             // closes it.
             ASSERT_TRUE(t.pad->shown());
             t.replace(QString());
             t.pad->ComCalcEnd_Click();
             ASSERT_FALSE(t.pad->shown());
             ASSERT_EQ(t.row(4).SikiBiko, QStringLiteral("A1"));
         },
         {}, changedRow4, QStringLiteral(". I F2.00__ O . ."), "",
         [](RowsUnderPlan& t) { EXPECT_EQ(t.row(4).SikiBiko, QStringLiteral("A1")); }},
        {"INS on row 1 of 壁",
         {},
         [](RowsUnderPlan& t) {
             t.jumpTo(1, 1);
             t.moveTo(1);
             t.keyDown(45);
         },
         {}, {}, untouched, "7",
         [](RowsUnderPlan& t) {
             EXPECT_EQ(fixture::layout(*t.project.readRoom(1), 2, 1, 3), QStringLiteral(". . I5.00__"));
         }},
        {"DEL of row 1 of 壁",
         {},
         [](RowsUnderPlan& t) {
             t.jumpTo(1, 1);
             t.moveTo(1);
             t.sheet->ComK_Gyo_DEL_Click();
         },
         {}, {}, untouched, "7",
         [](RowsUnderPlan& t) {
             EXPECT_EQ(fixture::layout(*t.project.readRoom(1), 2, 1, 3), QStringLiteral("I5.00__ F5.00__ K5.00__"));
         }},
        {"INS on row 1 of 床 of room 2",
         {},
         [](RowsUnderPlan& t) {
             ASSERT_TRUE(t.sheet->HeyaJump(2));
             t.moveTo(1);
             t.sheet->ComK_Gyo_INS_Click();
         },
         {}, {}, untouched, "7",
         [](RowsUnderPlan& t) {
             EXPECT_EQ(fixture::layout(*t.project.readRoom(2), 1, 1, 3), QStringLiteral(". . I5.00__"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openAndCall(c.beforeCall);
        const bool prompt = sheet->rowEditor().insPromptShown();
        const auto before = std::make_unique<core::KsanGyoData>(sheet->rows());
        sheet->takeFocus();
        if (c.meanwhile) {
            MsgScript msg;
            if (!c.refusedTitle.isEmpty())
                msg.expect(plat::vbOK, S("楓丸躯体画面が開いています。\r先に楓丸躯体画面を「採用し終了」か「---終了---」で終了して下さい。"));
            c.meanwhile(*this);
            if (!c.refusedTitle.isEmpty() && msg.shown.size() == 1) EXPECT_EQ(msg.shown[0].title, c.refusedTitle);
        }
        if (!c.refusedTitle.isEmpty()) {
            // Nothing moved, nothing was asked, and the keyboard is where it was.
            EXPECT_TRUE(sheet->rows().rows == before->rows);
            EXPECT_EQ(sheet->rowEditor().insPromptShown(), prompt);
            EXPECT_EQ(sheet->takeFocus(), prompt ? sheet::SheetFocus::None : sheet::SheetFocus::Grid);
        }
        if (prompt) sheet->rowEditor().INStext_KeyDown(27);

        planShown = false;
        planScreenAdopts({{"[1]1-①", "7"}});
        {
            MsgScript msg;
            if (!c.told.isEmpty()) msg.expect(plat::vbOK, c.told);
            sheet->Activate();
            if (!c.told.isEmpty() && msg.shown.size() == 1) EXPECT_EQ(msg.shown[0].title, S("行挿入エラー"));
        }
        EXPECT_FALSE(t5().pending());
        EXPECT_EQ(sheet->room(), 1);
        EXPECT_EQ(sheet->currentTab(), 0);
        EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 6), c.floor);
        EXPECT_EQ(row(3).SmkMeiSiki, QStringLiteral("2.00"));
        if (c.check) c.check(*this);
        EXPECT_EQ(row(4).SmkMeiSiki, S(c.formula4));
        // 次室 saves 床 of room 1 (its block is still open: the sheet cannot be left).
        sheet->ComRoomAto_Click();
        ASSERT_EQ(sheet->room(), 2);
        const std::unique_ptr<core::KsanGyoData> onDisk = project.readRoom(1);
        EXPECT_EQ(fixture::layout(*onDisk, 1, 1, 6), c.floor);
        EXPECT_EQ(onDisk->at(1, 3).SmkMeiSiki, QStringLiteral("2.00"));
        EXPECT_EQ(onDisk->at(1, 4).SmkMeiSiki, S(c.formula4));
    }
}

TEST_F(HandOverSheet, AFailedSaveKeepsTheUserOnTheSheet)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    // Room 1's folder cannot be written: a plain file stands in its place.
    QDir(project.drives.real(project.roomRel(1))).removeRecursively();
    project.drives.writeBytes(project.roomRel(1), "x");
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
        sheet->ComT5call_Click();
    }
    EXPECT_FALSE(sheet->takeShowPlanScreen());
    EXPECT_FALSE(t5().pending());
    EXPECT_TRUE(pad->shown());
}

}  // namespace
