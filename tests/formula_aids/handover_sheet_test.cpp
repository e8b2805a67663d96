// 躯体楓丸呼出 from the calculator pad and the rows the plan screen hands back, with the plan
// screen played by the hand-over's own protocol.
#include "pad_fixture.h"

#include "handover/handover.h"

#include <QDir>

using namespace padtest;

namespace {

struct HandOverSheet : PadTest {
    core::T5HandOver& t5() { return core::state().t5; }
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
// the sheet as it stands, the adopted rows waiting for the next return.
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
            EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("2.00__"));
            EXPECT_FALSE(t5().pending());
            EXPECT_EQ(project.readRoom(1)->at(1, 8).SmkMeiSiki, S("追加の細目"));
        } else {
            // Room 1's folder cannot be written: a plain file stands in its place.
            QDir(project.drives.real(project.roomRel(1))).removeRecursively();
            project.drives.writeBytes(project.roomRel(1), "x");
            MsgScript msg;
            msg.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
            sheet->Activate();
            EXPECT_TRUE(t5().pending());
            EXPECT_TRUE(row(2).SmkMeiSiki.isEmpty());
        }
        EXPECT_EQ(row(8).SmkMeiSiki, S("追加の細目"));
        EXPECT_EQ(sheet->header().text(sheet::kHeaderRoomName), S("応接室"));
        if (!saves) continue;
        core::RoomPlateRec plate;
        ASSERT_EQ(core::RoomPlate_Read(project.koji, 1, plate), core::FileStatus::Ok);
        EXPECT_EQ(plate.RM_NM, S("応接室"));
    }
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
