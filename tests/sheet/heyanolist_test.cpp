// The room list of the calculation sheet: what it shows, the jump, and the room operations
// it starts (part copy, room move, room and part delete, room insert) on a small project.
#include "sheet/heyanolist.h"

#include "core/blockrows.h"
#include "core/syukei2file.h"
#include "platform/atomicfile.h"
#include "platform/printer.h"
#include "printing/printcontrol.h"
#include "sheet/ksansheet.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/ordinary_user_tree.h"
#include "support/qt_print.h"

#include "sheet/sheet_project.h"

#include <QDir>
#include <QFile>

#include <filesystem>

#include <gtest/gtest.h>

using namespace sheet;
using namespace sheettest;

namespace {

constexpr int kEnter = 13, kEsc = 27, kUp = 38, kDown = 40;

// Rooms 1..5: room 1 (multiplier 001) with a block of (計) 12.50 in 床 and a formula row in
// 壁; room 2 with a header only; room 3 (multiplier 003) with a formula row in 巾木; room 4
// with data in 天井 only; room 5 named, empty. The sheet shows room 1, part 床.
struct HeyaNoTest : ::testing::Test {
    SheetProject project;
    std::unique_ptr<KsanSheet> sheet;

    void SetUp() override
    {
        project.writeRoom(1, S("1F"), S("事務室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
            fixture::fill(d, 1, 1, QStringLiteral("I12.50__ I12.50__ F10.00__ F2.50__ K12.50__ B12.50__"),
                          QStringLiteral("001"));
            fixture::fill(d, 3, 1, QStringLiteral("F4.00__"));
        });
        project.writeRoom(2, S("1F"), S("廊下"), QStringLiteral("001"));
        project.writeRoom(3, QString(), QString(), QStringLiteral("003"), [](core::KsanGyoData& d) {
            fixture::fill(d, 2, 1, QStringLiteral("F7.00__"));
        });
        project.writeRoom(4, S("2F"), S("会議室"), QStringLiteral("002"), [](core::KsanGyoData& d) {
            fixture::fill(d, 5, 1, QStringLiteral("F9.00__"));
        });
        project.writeRoom(5, S("2F"), S("倉庫"), QStringLiteral("001"));
        sheet = std::make_unique<KsanSheet>(core::state());
        sheet->Load();
        sheet->Activate();
        open();
    }
    HeyaNoList& list() { return sheet->heyaNo(); }
    void open()
    {
        int k = kEnter;
        sheet->ComRoomNb_KeyDown(k, 0);
        ASSERT_TRUE(list().shown());
    }
    void key(int code)
    {
        int k = code;
        list().HeyaNoGrid_KeyDown(k, 0);
    }
    void enter()
    {
        int k = kEnter;
        list().HeyaNoGrid_KeyPress(k);
        EXPECT_EQ(k, 0);
    }
    void moveTo(int row, int col) { list().HeyaNoGrid_UserMove(row, col); }
    QString name(int room)
    {
        core::RoomPlateRec h;
        core::RoomPlate_Read(project.koji, room, h);
        return h.RM_NM;
    }
    // A second-order table as the totals save it, with the user's own conversion and unit.
    QByteArray secondOrderFile()
    {
        const QByteArray bytes = plat::cp932::encode(
            S("1\r\n\"内装\",1\r\n\"床\",\"F01\",\"床タイル\",\"\",\"\",\"m2\",\"189.31__\",\"189.31*1.05\",\"m2\","
              "\"198.78\",\"\",\"\",\"198.78\",\"\",\"\",\"\",\"\"\r\n"));
        project.drives.writeBytes(project.rel + QStringLiteral("/Syukei2Dat.t6d"), bytes);
        EXPECT_EQ(core::Syukei2Dat_Check(project.koji), 1);
        return bytes;
    }
    bool secondOrderExists() { return plat::fileExists(project.koji + QStringLiteral("Syukei2Dat.t6d")); }
    // Every file of the project, by its path below the project folder, with its bytes.
    std::map<QString, QByteArray> files() const { return project.drives.treeBytes(project.rel); }
};

TEST_F(HeyaNoTest, TheListShowsEveryRoomWithItsMarksAndLocksTheSheet)
{
    EXPECT_EQ(list().row(), 1);
    EXPECT_EQ(list().col(), 4);
    EXPECT_EQ(list().HeyaMotoGyo, 1);
    EXPECT_EQ(list().HeyaMotoCol, 4);
    EXPECT_TRUE(list().takeRefill());
    EXPECT_EQ(list().takeFocus(), HeyaFocus::None);
    EXPECT_EQ(sheet->takeFocus(), SheetFocus::RoomList);
    const QStringList headings = {S("室№"), S("階"), S("部 屋 名"), S("倍数"), S("床"), S("巾木"), S("壁"), S("壁見切"), S("天井")};
    for (int c = 0; c < kHeyaCols; ++c) EXPECT_EQ(list().heading(c), headings[c]);
    struct Row {
        int room;
        QStringList cells;
    };
    const Row rows[] = {
        {1, {"001", "1F", "事務室", "001", "◎", "", "◎", "", ""}},
        {3, {"003", "", "", "003", "", "◎", "", "", ""}},
        {4, {"004", "2F", "会議室", "002", "", "", "", "", "◎"}},
        {256, {"256", "", "", "", "", "", "", "", ""}},
    };
    for (const Row& r : rows)
        for (int c = 0; c < kHeyaCols; ++c) EXPECT_EQ(list().cellText(r.room, c), r.cells[c]) << r.room << c;
    EXPECT_EQ(list().labelCaption(), HeyaNoList::jumpHint());
    EXPECT_TRUE(list().printButtonsShown());
    // The part headings follow renamed part tabs.
    key(kEsc);
    sheet->SiageTab_MouseDown(2, 1);
    sheet->TabNameText_Enter(S("幅木"));
    open();
    EXPECT_EQ(list().heading(5), S("幅木"));
    // The sheet's buttons and room changes wait while the list is open.
    EXPECT_FALSE(sheet->endEnabled());
    EXPECT_FALSE(sheet->rowButtonsEnabled());
    EXPECT_FALSE(sheet->roomButtonsEnabled());
    sheet->ComRoomAto_Click();
    EXPECT_EQ(sheet->room(), 1);
}

TEST_F(HeyaNoTest, TheJumpOpensTheRoomAndPartOfTheCursorCell)
{
    moveTo(4, 8);
    enter();
    EXPECT_FALSE(list().shown());
    EXPECT_EQ(sheet->room(), 4);
    EXPECT_EQ(sheet->currentTab(), 4);
    EXPECT_EQ(sheet->rows().at(5, 1).TekiyoAtai, QStringLiteral("9.00__"));
    EXPECT_EQ(core::state().sheet.CurBuiName, S("天井"));
    EXPECT_TRUE(sheet->endEnabled());
    EXPECT_TRUE(sheet->roomButtonsEnabled());

    // A column that names no part keeps the part on the sheet; ESC with nothing waiting
    // opens the remembered cell.
    open();
    moveTo(3, 2);
    list().HeyaNoGrid_DblClick();
    EXPECT_EQ(sheet->room(), 3);
    EXPECT_EQ(sheet->currentTab(), 4);
    open();
    moveTo(1, 5);
    key(kEsc);
    EXPECT_FALSE(list().shown());
    EXPECT_EQ(sheet->room(), 3);
    EXPECT_EQ(sheet->currentTab(), 4);
}

TEST_F(HeyaNoTest, AKeyOnTheSheetGridWhileTheListIsOpenOnlyClosesIt)
{
    int k = 46;  // Delete
    sheet->KsanGrid_KeyDown(0, k, 0);
    EXPECT_EQ(k, 0);
    EXPECT_FALSE(list().shown());
    EXPECT_EQ(sheet->rows().at(1, 1).GyoSyu, core::kGyoItem);  // nothing deleted
    // With a copy waiting, the key ends the copy and leaves the list open.
    open();
    key('C');
    ASSERT_EQ(sheet->HeyaCopyFlag, 1);
    int a = 'x';
    sheet->rowEditor().KsanGrid_KeyPress(0, a);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(sheet->HeyaCopyFlag, 0);
    EXPECT_TRUE(list().shown());
}

TEST_F(HeyaNoTest, CopyingFloorOfRoom1ToRoom3RecomputesWithTheTargetsMultiplier)
{
    secondOrderFile();
    key('C');
    EXPECT_EQ(sheet->HeyaCopyFlag, 1);
    EXPECT_EQ(list().labelCaption(), S("この床のデータをコピーします。コピー先で←┘して下さい(中止→[ESC])"));
    EXPECT_EQ(list().labelBack(), kHeyaMarkColor);
    EXPECT_FALSE(list().printButtonsShown());
    EXPECT_EQ(list().cellBack(1, 4), kHeyaMarkColor);
    // Left and right keep the source column; the target is the same part of another room.
    moveTo(3, 6);
    EXPECT_EQ(list().col(), 4);
    EXPECT_EQ(list().row(), 3);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("2次集計表削除警告"));
        enter();
    }

    const auto rows = project.readRoom(3);
    EXPECT_EQ(rows->at(1, 6).SmkMeiSiki, core::baiKeiText(QStringLiteral("12.50__"), QStringLiteral("003")));
    EXPECT_TRUE(rows->at(1, 6).SmkMeiSiki.endsWith(S("12.50__×003倍計=")));
    EXPECT_EQ(rows->at(1, 6).TekiyoAtai, QStringLiteral("37.50__"));
    EXPECT_EQ(rows->at(1, 1).Suryo, QStringLiteral("37.50__"));
    EXPECT_EQ(rows->at(1, 2).Suryo, QStringLiteral("37.50__"));
    EXPECT_EQ(rows->at(1, 3).SmkMeiSiki, QStringLiteral("10.00"));
    EXPECT_EQ(rows->at(2, 1).TekiyoAtai, QStringLiteral("7.00__"));  // its own 巾木 stays
    EXPECT_EQ(rows->at(3, 1), core::KsanGyoRec());                     // 壁 is not copied
    // Empty header texts take the source's; the multiplier stays.
    EXPECT_EQ(sheet->headers().RM_NM[3], S("事務室"));
    EXPECT_EQ(sheet->headers().FLR_NM[3], S("1F"));
    EXPECT_EQ(sheet->headers().BySu[3], QStringLiteral("003"));
    EXPECT_EQ(name(3), S("事務室"));
    EXPECT_EQ(list().cellText(3, 4), S("◎"));
    EXPECT_FALSE(secondOrderExists());
    // The copy has ended, the cursor stands on the target.
    EXPECT_EQ(sheet->HeyaCopyFlag, 0);
    EXPECT_EQ(list().cellBack(1, 4), kHeyaWhite);
    EXPECT_EQ(list().labelCaption(), HeyaNoList::jumpHint());
    EXPECT_TRUE(list().printButtonsShown());
    EXPECT_EQ(list().row(), 3);
    EXPECT_EQ(list().col(), 4);
    // The source keeps its rows.
    EXPECT_EQ(project.readRoom(1)->at(1, 6).TekiyoAtai, QStringLiteral("12.50__"));
}

TEST_F(HeyaNoTest, CopyRefusalsAndTheOverwriteQuestion)
{
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("コピーするデータがありません"));
        moveTo(1, 2);  // the room-name column
        key('C');
        msg.expect(plat::vbOK, S("コピーするデータがありません"));
        moveTo(2, 4);  // a part without data
        key('C');
    }
    EXPECT_EQ(sheet->HeyaCopyFlag, 0);

    // 壁 of room 1 onto room 1 itself holds data: No keeps the copy waiting, and while it
    // waits the operation keys do nothing.
    moveTo(1, 6);
    key('C');
    {
        MsgScript msg;
        msg.expect(plat::vbNo, S("上書きしますか"));
        enter();
        EXPECT_EQ(sheet->HeyaCopyFlag, 1);
        for (int k : {45, 46, 77, 67}) key(k);
        EXPECT_EQ(sheet->HeyaCopyFlag, 1);
        EXPECT_EQ(sheet->HeyaIdoFlag, 0);
        EXPECT_FALSE(list().insPromptShown());
    }
    moveTo(5, 6);
    enter();
    EXPECT_EQ(project.readRoom(5)->at(3, 1).TekiyoAtai, QStringLiteral("4.00__"));
    EXPECT_EQ(sheet->headers().RM_NM[5], S("倉庫"));

    // ESC ends a waiting copy without writing anything.
    moveTo(4, 8);
    key('C');
    moveTo(2, 8);
    key(kEsc);
    EXPECT_EQ(sheet->HeyaCopyFlag, 0);
    EXPECT_TRUE(list().shown());
    EXPECT_EQ(list().row(), 4);
    EXPECT_EQ(list().col(), 8);
    EXPECT_EQ(project.readRoom(2)->at(5, 1), core::KsanGyoRec());
}

TEST_F(HeyaNoTest, MovingRoom3ToRoom7)
{
    secondOrderFile();
    moveTo(3, 5);
    key('M');
    EXPECT_EQ(sheet->HeyaIdoFlag, 1);
    EXPECT_TRUE(list().wholeRows());
    for (int c = 3; c < kHeyaCols; ++c) EXPECT_EQ(list().cellBack(3, c), kHeyaMarkColor);
    EXPECT_FALSE(list().printButtonsShown());
    // ESC ends the waiting move: label, colours, selection and print buttons come back.
    key(kEsc);
    EXPECT_EQ(sheet->HeyaIdoFlag, 0);
    EXPECT_FALSE(list().wholeRows());
    EXPECT_TRUE(list().printButtonsShown());
    EXPECT_EQ(list().labelCaption(), HeyaNoList::jumpHint());
    for (int c = 3; c < kHeyaCols; ++c) EXPECT_EQ(list().cellBack(3, c), kHeyaWhite);
    EXPECT_EQ(list().row(), 3);
    EXPECT_EQ(list().col(), 5);
    EXPECT_TRUE(list().shown());
    key('M');
    EXPECT_EQ(list().labelCaption(), S("この部屋のデータを移動します。移動先を指示して下さい(中止→[ESC])"));
    // Onto itself nothing happens.
    enter();
    EXPECT_EQ(sheet->HeyaIdoFlag, 1);
    EXPECT_EQ(project.readRoom(3)->at(2, 1).TekiyoAtai, QStringLiteral("7.00__"));

    moveTo(7, 1);
    enter();
    EXPECT_EQ(sheet->HeyaIdoFlag, 0);
    EXPECT_FALSE(list().wholeRows());
    EXPECT_EQ(list().cellBack(3, 3), kHeyaWhite);
    QString by;
    EXPECT_EQ(project.readRoom(7, &by)->at(2, 1).TekiyoAtai, QStringLiteral("7.00__"));
    EXPECT_EQ(by, QStringLiteral("003"));
    EXPECT_EQ(project.readRoom(3, &by)->at(2, 1), core::KsanGyoRec());
    EXPECT_EQ(by, QString());
    EXPECT_TRUE(QDir(project.drives.real(project.roomRel(3))).exists());
    EXPECT_EQ(list().cellText(7, 3), QStringLiteral("003"));
    EXPECT_EQ(list().cellText(7, 5), S("◎"));
    EXPECT_EQ(list().cellText(3, 3), QString());
    EXPECT_EQ(list().cellText(3, 5), QString());
    EXPECT_EQ(list().row(), 7);
    EXPECT_EQ(list().col(), 5);
    EXPECT_TRUE(secondOrderExists());  // a move onto an empty room leaves the totals alone
}

TEST_F(HeyaNoTest, AMoveOntoARoomWithDataAsksAndKeepsOnlyTheMovedParts)
{
    secondOrderFile();
    moveTo(4, 1);
    key('M');
    {
        MsgScript msg;
        msg.expect(plat::vbNo, S("上書きしますか"));
        moveTo(1, 1);
        enter();
    }
    EXPECT_EQ(sheet->HeyaIdoFlag, 1);
    EXPECT_EQ(name(1), S("事務室"));
    EXPECT_TRUE(secondOrderExists());
    {
        MsgScript msg;
        msg.expect(plat::vbYes, S("上書きしますか")).expect(plat::vbOK, S("2次集計表削除警告"));
        enter();
    }
    EXPECT_EQ(name(1), S("会議室"));
    // The overwritten room's quantities leave the totals with it.
    EXPECT_FALSE(secondOrderExists());
    EXPECT_EQ(project.readRoom(1)->at(1, 1), core::KsanGyoRec());
    for (int c = 4; c < kHeyaCols; ++c) EXPECT_EQ(list().cellText(1, c), c == 8 ? S("◎") : QString()) << c;
    // The sheet shows room 1 as it now stands on disk.
    EXPECT_EQ(sheet->rows().at(5, 1).TekiyoAtai, QStringLiteral("9.00__"));
    EXPECT_EQ(sheet->rows().at(1, 1), core::KsanGyoRec());

    MsgScript msg;
    msg.expect(plat::vbOK, S("移動するデータがありません"));
    moveTo(2, 1);
    key('M');
    EXPECT_EQ(sheet->HeyaIdoFlag, 0);
}

TEST_F(HeyaNoTest, AMoveOntoDataWhoseSecondOrderTableCannotBeDeletedWaits)
{
    // A folder where the second-order file stands: it cannot go, so the room it counts must
    // not be overwritten either.
    QDir().mkpath(project.drives.real(project.rel + QStringLiteral("/Syukei2Dat.t6d/x")));
    moveTo(4, 1);
    key('M');
    moveTo(1, 1);
    {
        MsgScript msg;
        msg.expect(plat::vbYes, S("上書きしますか"));
        msg.expect(plat::vbOK, S("二次集計表のファイルを削除できませんでした。"));
        enter();
    }
    EXPECT_EQ(sheet->HeyaIdoFlag, 1);
    EXPECT_EQ(name(1), S("事務室"));
    EXPECT_EQ(name(4), S("会議室"));
}

TEST_F(HeyaNoTest, ATargetThatCannotBeWrittenKeepsEveryRoomAsItWas)
{
    // A file where the target's folder belongs: nothing can be written there.
    project.drives.writeBytes(project.roomRel(7), "not a folder");
    moveTo(3, 1);
    key('M');
    moveTo(7, 1);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("移動先の部屋に書き込めませんでした。"));
        enter();
    }
    EXPECT_EQ(project.readRoom(3)->at(2, 1).TekiyoAtai, QStringLiteral("7.00__"));
    EXPECT_EQ(list().cellText(3, 5), S("◎"));
    EXPECT_EQ(sheet->HeyaIdoFlag, 1);
    key(kEsc);

    moveTo(1, 4);
    key('C');
    moveTo(7, 4);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("コピー先の部屋に書き込めませんでした。"));
        enter();
    }
    EXPECT_EQ(sheet->HeyaCopyFlag, 1);
    EXPECT_EQ(list().cellText(7, 4), QString());
}

TEST_F(HeyaNoTest, TheListStaysClosedWhenThePartOnScreenCannotBeSaved)
{
    key(kEsc);
    sheet->rows().at(1, 20).SikiBiko = S("未保存");
    QDir(project.drives.real(project.roomRel(1))).removeRecursively();
    project.drives.writeBytes(project.roomRel(1), "not a folder");
    MsgScript msg;
    msg.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
    int k = kEnter;
    sheet->ComRoomNb_KeyDown(k, 0);
    EXPECT_FALSE(list().shown());
    // The rows stay on the sheet, never replaced by a jump.
    EXPECT_EQ(sheet->rows().at(1, 20).SikiBiko, S("未保存"));
}

TEST_F(HeyaNoTest, DeletingRoom2RenumbersTheLaterRoomsDown)
{
    secondOrderFile();
    // Room 2 holds no part data: it goes without a question of its own.
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("2次集計表削除警告"));
        moveTo(2, 4);
        key(46);
    }
    EXPECT_FALSE(secondOrderExists());
    EXPECT_EQ(name(2), QString());  // old room 3 had no name
    EXPECT_EQ(project.readRoom(2)->at(2, 1).TekiyoAtai, QStringLiteral("7.00__"));
    EXPECT_EQ(name(3), S("会議室"));
    EXPECT_EQ(name(4), S("倉庫"));
    EXPECT_FALSE(QDir(project.drives.real(project.roomRel(5))).exists());
    EXPECT_EQ(list().cellText(3, 2), S("会議室"));
    EXPECT_EQ(list().cellText(2, 5), S("◎"));
    EXPECT_EQ(list().cellText(5, 2), QString());
    EXPECT_EQ(list().row(), 2);
    EXPECT_EQ(list().col(), 4);
    EXPECT_TRUE(list().shown());
}

TEST_F(HeyaNoTest, DeleteQuestionsWholeRoomOrOnePart)
{
    secondOrderFile();
    // Cancel at either question deletes nothing, the second-order totals included.
    moveTo(1, 6);
    {
        MsgScript msg;
        msg.expect(plat::vbCancel, S("［いいえ］を押すと壁のデータのみ削除されます。"));
        key(46);
        msg.expect(plat::vbYes).expect(plat::vbCancel, S("もう１度確認します。"));
        key(46);
    }
    EXPECT_EQ(name(1), S("事務室"));
    EXPECT_TRUE(secondOrderExists());
    // No: only the cursor column's part.
    {
        MsgScript msg;
        msg.expect(plat::vbNo)
            .expect(plat::vbOK, S("部屋名［事務室］の壁データのみ削除されます。"))
            .expect(plat::vbOK, S("2次集計表削除警告"));
        key(46);
    }
    EXPECT_EQ(project.readRoom(1)->at(3, 1), core::KsanGyoRec());
    EXPECT_FALSE(secondOrderExists());
    EXPECT_EQ(project.readRoom(1)->at(1, 6).TekiyoAtai, QStringLiteral("12.50__"));
    EXPECT_EQ(list().cellText(1, 6), QString());
    EXPECT_EQ(list().cellText(1, 4), S("◎"));
    // The sheet shows room 1 as it now stands on disk.
    EXPECT_EQ(sheet->rows().at(3, 1), core::KsanGyoRec());
    // A room without a name is named so; on the name column only the whole room is offered.
    moveTo(3, 2);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋名［部屋名なし］床～天井のデータは削除されます。"))
            .expect(plat::vbOK, S("もう１度確認します。"));
        key(46);
    }
    EXPECT_EQ(name(3), S("会議室"));
}

TEST_F(HeyaNoTest, DeletingTheRoomOnTheSheetReloadsTheSheet)
{
    MsgScript msg;
    msg.expect(plat::vbYes).expect(plat::vbOK);
    moveTo(1, 4);
    key(46);
    // Room 1 is now the old room 2: the sheet never keeps the deleted rows to save them.
    EXPECT_EQ(sheet->room(), 1);
    EXPECT_EQ(sheet->rows().at(1, 1), core::KsanGyoRec());
    EXPECT_EQ(sheet->headers().RM_NM[1], S("廊下"));
    key(kEsc);  // back to the remembered cell: room 1, 床
    EXPECT_EQ(sheet->header().text(kHeaderRoomName), S("廊下"));
}

TEST_F(HeyaNoTest, AFailedRenameWhileDeletingLosesNoRoom)
{
    int calls = 0;
    list().rename = [&](const QString& from, const QString& to) {
        return ++calls != 3 && plat::renameNoReplace(from, to);
    };
    MsgScript msg;
    msg.expect(plat::vbOK, S("元の番号のまま"));
    moveTo(2, 4);
    key(46);
    for (int r : {1, 2, 4, 5}) EXPECT_FALSE(name(r).isEmpty()) << r;
    EXPECT_EQ(name(2), S("廊下"));
    EXPECT_EQ(project.readRoom(3)->at(2, 1).TekiyoAtai, QStringLiteral("7.00__"));
    EXPECT_EQ(list().cellText(2, 2), S("廊下"));
}

TEST_F(HeyaNoTest, ADeleteAKillCutShortIsFinishedAndToldWhenTheSheetOpensAgain)
{
    // The job file of a delete of room 2 among rooms 1..5, written before any rename.
    project.drives.writeBytes(project.rel + QStringLiteral("/RoomJob.t6d"), "1,2,0,0,5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    key(kEsc);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋の削除（室№002）が途中で止まっていました。"));
        sheet->Activate();
    }
    EXPECT_EQ(name(2), QString());  // room 3 had no name
    EXPECT_EQ(name(3), S("会議室"));
    EXPECT_EQ(name(4), S("倉庫"));
    EXPECT_FALSE(plat::fileExists(project.koji + QStringLiteral("RoomJob.t6d")));
    EXPECT_EQ(sheet->headers().RM_NM[3], S("会議室"));
}

TEST_F(HeyaNoTest, InsertingBeforeRoom2RenumbersUp)
{
    moveTo(2, 6);
    key(45);
    EXPECT_TRUE(list().insPromptShown());
    EXPECT_EQ(list().takeFocus(), HeyaFocus::Prompt);
    EXPECT_EQ(list().col(), 2);
    EXPECT_FALSE(list().printButtonsShown());
    EXPECT_EQ(list().labelCaption(), S("行を挿入します。上(↑)か下(↓)か矢印ｷｰを押して下さい(中止→[ESC])"));
    // ESC: back to the cell, nothing moved.
    list().INStext_KeyDown(kEsc);
    EXPECT_FALSE(list().insPromptShown());
    EXPECT_EQ(list().col(), 6);
    EXPECT_TRUE(list().printButtonsShown());
    EXPECT_EQ(name(2), S("廊下"));

    key(45);
    list().INStext_KeyDown(kUp);
    EXPECT_FALSE(QDir(project.drives.real(project.roomRel(2))).exists());
    EXPECT_EQ(name(3), S("廊下"));
    EXPECT_EQ(name(5), S("会議室"));
    EXPECT_EQ(name(6), S("倉庫"));
    EXPECT_EQ(list().cellText(2, 2), QString());
    EXPECT_EQ(list().cellText(5, 8), S("◎"));
    EXPECT_EQ(list().row(), 1);  // the room on the sheet
    EXPECT_EQ(list().col(), 3);
    EXPECT_EQ(list().labelCaption(), HeyaNoList::jumpHint());

    // Down inserts after the cursor row; a click left of the middle acts as Up.
    moveTo(6, 1);
    key(45);
    list().INStext_KeyDown(kDown);
    EXPECT_EQ(name(6), S("倉庫"));
    EXPECT_FALSE(QDir(project.drives.real(project.roomRel(7))).exists());
    moveTo(1, 1);
    key(45);
    list().INStext_Click(1);
    EXPECT_EQ(name(2), S("事務室"));
}

TEST_F(HeyaNoTest, InsertIsRefusedAt256Rooms)
{
    project.writeRoom(256, S("RF"), S("屋上"), QStringLiteral("001"));
    MsgScript msg;
    msg.expect(plat::vbOK, S("部屋の挿入ができません"));
    moveTo(2, 1);
    key(45);
    list().INStext_KeyDown(kUp);
    EXPECT_EQ(name(2), S("廊下"));
    EXPECT_EQ(name(256), S("屋上"));
    EXPECT_EQ(list().row(), 2);
    EXPECT_EQ(list().col(), 1);
    EXPECT_TRUE(list().printButtonsShown());
    EXPECT_EQ(list().labelCaption(), HeyaNoList::jumpHint());
    // Down on the last row has no number for the new room either.
    msg.expect(plat::vbOK, S("部屋の挿入ができません"));
    moveTo(256, 1);
    key(45);
    list().INStext_KeyDown(kDown);
    EXPECT_EQ(name(256), S("屋上"));
}

// A job that would remove a room folder holding the user's own files (a memo, a photo) is
// refused before anything changes, and before any question that leads only to it: the message
// names the folder and the files and says to move them out.
TEST_F(HeyaNoTest, AJobThatWouldRemoveAFolderHoldingTheUsersFilesIsRefusedBeforeItsQuestions)
{
    struct Answer {
        int result;
        const char* mustContain;
    };
    struct Case {
        const char* what;
        const char* foreign;  // below the project folder
        std::function<void()> run;
        std::vector<Answer> questions;  // asked before the refusal
        const char* title;
        const char* why;
    };
    const Case cases[] = {
        {"DEL on a room without part data", "Room002/memo.txt", [&] { moveTo(2, 4); key(46); }, {}, "削除警告",
         "部屋を削除すると、このフォルダは中のファイルごと削除されるため、\r削除を中止しました。"},
        {"DEL, Yes to the whole room", "Room001/memo.txt", [&] { moveTo(1, 4); key(46); },
         {{plat::vbYes, "［いいえ］を押すと床のデータのみ削除されます。"}}, "削除警告", "削除を中止しました。"},
        {"DEL on the room-name column", "Room001/写真/1.jpg", [&] { moveTo(1, 2); key(46); }, {}, "削除警告",
         "削除を中止しました。"},
        {"move button onto a room with data", "Room001/memo.txt",
         [&] {
             moveTo(3, 1);
             list().ComRoomIDO_Click();
             moveTo(1, 1);
             enter();
         },
         {}, "移動警告", "移動すると、移動先の部屋のフォルダは中のファイルごと削除されるため、\r移動を中止しました。"},
        {"move button onto a room with a name only", "Room005/memo.txt",
         [&] {
             moveTo(3, 1);
             list().ComRoomIDO_Click();
             moveTo(5, 1);
             enter();
         },
         {}, "移動警告", "移動を中止しました。"},
        {"insert that drops an empty room 256", "Room256/memo.txt",
         [&] {
             moveTo(2, 1);
             key(45);
             list().INStext_KeyDown(kUp);
         },
         {}, "部屋挿入不可", "最終の部屋(256)のフォルダは中のファイルごと\r削除されるため、挿入を中止しました。"},
    };
    project.writeRoom(256, QString(), QString(), QString());
    secondOrderFile();
    for (const Case& c : cases) {
        const QString file = S(c.foreign);
        project.drives.writeBytes(project.rel + QLatin1Char('/') + file, "kept");
        const auto before = project.drives.treeBytes(project.rel);
        MsgScript msg;
        for (const Answer& a : c.questions) msg.expect(a.result, S(a.mustContain));
        msg.expect(plat::vbOK, S("このプログラムが作成していないファイルがあります。"));
        c.run();
        ASSERT_EQ(msg.shown.size(), c.questions.size() + 1) << c.what;
        const plat::MsgRequest& shown = msg.shown.back();
        EXPECT_EQ(shown.title, S(c.title)) << c.what;
        const QString folder = project.koji + file.left(7);
        EXPECT_TRUE(shown.text.contains(folder + QStringLiteral("\r　") + file.mid(8).section(QLatin1Char('/'), 0, 0)))
            << c.what << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(S(c.why))) << c.what;
        EXPECT_TRUE(shown.text.endsWith(S("これらをこのフォルダの外へ移してから、もう一度行って下さい。"))) << c.what;
        // Nothing changed, the second-order totals included.
        EXPECT_TRUE(project.drives.treeBytes(project.rel) == before) << c.what;
        EXPECT_TRUE(list().shown()) << c.what;
        // A move refused keeps waiting for another target.
        if (sheet->HeyaIdoFlag == 1) key(kEsc);
        QFile::remove(project.drives.real(project.rel + QLatin1Char('/') + file));
        QDir(project.drives.real(project.roomRel(1) + S("/写真"))).removeRecursively();
    }
    // With the files moved out the same jobs run.
    MsgScript msg;
    msg.expect(plat::vbOK, S("2次集計表削除警告"));
    moveTo(2, 4);
    key(46);
    EXPECT_EQ(name(2), QString());  // old room 3 had no name
}

TEST_F(HeyaNoTest, APartOnlyDeleteRemovesNoFolderAndKeepsTheUsersFiles)
{
    project.drives.writeBytes(project.roomRel(1) + S("/memo.txt"), "kept");
    MsgScript msg;
    msg.expect(plat::vbNo).expect(plat::vbOK, S("部屋名［事務室］の床データのみ削除されます。"));
    moveTo(1, 4);
    key(46);
    EXPECT_EQ(project.readRoom(1)->at(1, 1), core::KsanGyoRec());
    EXPECT_EQ(project.readRoom(1)->at(3, 1).TekiyoAtai, QStringLiteral("4.00__"));
    EXPECT_EQ(project.drives.readBytes(project.roomRel(1) + S("/memo.txt")), QByteArray("kept"));
}

TEST_F(HeyaNoTest, ACopyWhoseSourceCannotBeReadAnyMoreWritesNothing)
{
    moveTo(1, 4);
    key('C');
    ASSERT_EQ(sheet->HeyaCopyFlag, 1);
    // Between the two steps the source's part file goes.
    QFile::remove(project.drives.real(project.roomRel(1) + S("/床.T6d")));
    const auto before = project.drives.treeBytes(project.rel);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("コピー元の部屋（室№001）の床のデータを読めませんでした。"));
        moveTo(3, 4);
        enter();
        EXPECT_EQ(msg.shown.at(0).title, S("ｺﾋﾟｰ警告"));
        EXPECT_TRUE(msg.shown.at(0).text.contains(S("コピー先の部屋は元のままです。")));
    }
    EXPECT_TRUE(project.drives.treeBytes(project.rel) == before);
    // Nothing is left to copy from: the copy has ended.
    EXPECT_EQ(sheet->HeyaCopyFlag, 0);
    EXPECT_EQ(list().cellBack(1, 4), kHeyaWhite);
    EXPECT_EQ(list().labelCaption(), HeyaNoList::jumpHint());
}

TEST_F(HeyaNoTest, AJobRecordThatDoesNotFitIsKeptAsideAndTheListWorksAgain)
{
    // A move of room 9, which has no folder, onto room 2.
    project.drives.writeBytes(project.rel + QStringLiteral("/RoomJob.t6d"), "3,9,2,0,5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    key(kEsc);
    const auto before = project.drives.treeBytes(project.rel);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("移動元の部屋（室№009）にはフォルダがありません。"));
        sheet->Activate();
        EXPECT_EQ(msg.shown.at(0).title, S("部屋データの復旧"));
        EXPECT_TRUE(msg.shown.at(0).text.contains(project.koji + S("RoomJob_保留.t6d")));
        EXPECT_TRUE(msg.shown.at(0).text.contains(S("部屋はどれも変更していません。")));
    }
    auto after = before;
    after[S("RoomJob_保留.t6d")] = after.extract(S("RoomJob.t6d")).mapped();
    EXPECT_TRUE(project.drives.treeBytes(project.rel) == after);
    EXPECT_EQ(sheet->headers().RM_NM[2], S("廊下"));
    // The next opening says nothing, and rooms can be deleted again.
    {
        MsgScript none;
        sheet->Activate();
    }
    open();
    moveTo(2, 4);
    key(46);
    EXPECT_EQ(name(3), S("会議室"));
}

// The print buttons run the print control with the sheet print of all rooms or of the
// cursor row's room.
struct NoPanel : printing::PrintPanel {
    bool stop = false;
    void showPrinting(bool) override {}
    void showStop(bool on) override { stop = on; }
};

TEST_F(HeyaNoTest, ThePrintButtonsPrintAllMarkedRoomsOrTheCursorRoom)
{
    plat::RecordingPrinter printer;
    NoPanel panel;
    printing::PrintControl control(printer, panel, [](const QString&) { return printing::SetupResult{true, {}}; });
    list().setPrinting(&printer, &control, &panel);
    MsgScript msg;
    msg.expect(plat::vbOK, S("◎印のある部屋全部を印刷します。"));
    list().ComKsanALLinsatu_Click();
    msg.expect(plat::vbOK, S("現在選択されている部屋だけ"));
    moveTo(4, 1);
    list().ComKsanECHinsatu_Click();
    ASSERT_EQ(printer.documents.size(), 2u);
    const auto text = [](const plat::PrintDocument& d) {
        QString all;
        for (const auto& page : d.pages)
            for (const auto& c : page.cmds) all += c.text;
        return all;
    };
    EXPECT_TRUE(text(printer.documents[0]).contains(S("事務室")));
    EXPECT_TRUE(text(printer.documents[0]).contains(S("会議室")));
    EXPECT_TRUE(text(printer.documents[1]).contains(S("会議室")));
    EXPECT_FALSE(text(printer.documents[1]).contains(S("事務室")));
    EXPECT_EQ(list().takeFocus(), HeyaFocus::List);
    // The stop button stays after the print; the jump hides it.
    EXPECT_TRUE(panel.stop);
    enter();
    EXPECT_FALSE(list().shown());
    EXPECT_FALSE(panel.stop);
}

}  // namespace

// A job left from before that its settling cannot finish holds back the next one: after the
// operation's own questions the settling tells why, and nothing more is said (no message
// claiming a record or a room could not be written, or that room 256 holds data) and nothing
// changes: the second-order table keeps its bytes with every room. A copy or move held back
// still waits for its target.
TEST_F(HeyaNoTest, AJobHeldBackByOneLeftFromBeforeIsToldOnceAndChangesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> start;  // on the list as it opened; the last key meets the hold
        std::vector<std::pair<int, const char*>> questions;  // the operation's own, answered first
        int copyFlag, moveFlag;  // what waits afterwards
    };
    const Case cases[] = {
        {"delete of a room without part data", [&] { moveTo(5, 4); key(46); }, {}, 0, 0},
        {"delete of a whole room", [&] { moveTo(1, 4); key(46); },
         {{plat::vbYes, "［いいえ］を押すと床のデータのみ削除されます。"}, {plat::vbOK, "もう１度確認します。"}}, 0, 0},
        {"delete of one part", [&] { moveTo(1, 6); key(46); },
         {{plat::vbNo, "［いいえ］を押すと壁のデータのみ削除されます。"}, {plat::vbOK, "壁データのみ削除されます。"}}, 0, 0},
        {"insert", [&] { moveTo(5, 4); key(45); list().INStext_KeyDown(kUp); }, {}, 0, 0},
        {"move onto a room with data", [&] { moveTo(4, 1); key('M'); moveTo(1, 1); enter(); },
         {{plat::vbYes, "上書きしますか"}}, 0, 1},
        {"move onto an empty room", [&] { moveTo(4, 1); key('M'); moveTo(9, 1); enter(); }, {}, 0, 1},
        {"part copy", [&] { moveTo(1, 4); key('C'); moveTo(3, 4); enter(); }, {}, 1, 0},
        {"part copy over data", [&] { moveTo(3, 5); key('C'); moveTo(1, 5); enter(); }, {}, 1, 0},
        {"part copy over data, asked", [&] { moveTo(1, 6); key('C'); moveTo(1, 6); enter(); },
         {{plat::vbYes, "上書きしますか"}}, 1, 0},
    };
    const QByteArray table = secondOrderFile();
    // A delete of room 2 cut short after its folder was set aside; no rename goes through now,
    // so the settling cannot finish it and its file stays.
    ASSERT_TRUE(QDir(project.drives.real(project.rel)).rename(QStringLiteral("Room002"), QStringLiteral("~siage_del_Room002")));
    const QByteArray job = "1,2,0,0,5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
    project.drives.writeBytes(project.rel + QStringLiteral("/RoomJob.t6d"), job);
    list().rename = [](const QString&, const QString&) { return false; };
    const auto before = files();
    ASSERT_EQ(before.at(QStringLiteral("Syukei2Dat.t6d")), table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            MsgScript msg;
            for (const auto& [answer, text] : c.questions) msg.expect(answer, S(text));
            msg.expect(plat::vbOK, S("最後まで行えませんでした"));
            c.start();
            ASSERT_EQ(msg.shown.size(), c.questions.size() + 1);
            EXPECT_EQ(msg.shown.back().title, S("部屋データの復旧"));
        }
        EXPECT_TRUE(files() == before);
        EXPECT_EQ(sheet->HeyaCopyFlag, c.copyFlag);
        EXPECT_EQ(sheet->HeyaIdoFlag, c.moveFlag);
        EXPECT_TRUE(list().shown());
        EXPECT_EQ(list().cellText(1, 2), S("事務室"));
        EXPECT_EQ(list().cellText(5, 2), S("倉庫"));
        if (c.copyFlag || c.moveFlag) key(kEsc);
    }
}

namespace {

// An operation of the room list that would discard a readable second-order table (the user's
// conversions, units and moves) asks the sheet's own question after its own questions: Cancel
// changes no file and a copy or move still waits; OK goes on, the table deleted.
struct SecondOrderCase {
    const char* what;
    std::function<void(HeyaNoTest&)> start;  // from the list as it opened, to the key that acts
    std::vector<std::pair<int, const char*>> questions;  // its own, answered Yes/OK first
    bool waits;                                 // a copy or move still waits after Cancel
    std::function<void(HeyaNoTest&)> done;      // what the operation leaves after OK
};

class SecondOrderQuestion : public HeyaNoTest, public ::testing::WithParamInterface<SecondOrderCase> {};

TEST_P(SecondOrderQuestion, CancelChangesNoFileAndOkGoesOnWithoutTheTable)
{
    const SecondOrderCase& c = GetParam();
    secondOrderFile();
    const auto before = files();
    const auto run = [&](int answer) {
        MsgScript msg;
        for (const auto& [a, text] : c.questions) msg.expect(a, S(text));
        msg.expect(answer, S("2次集計表削除警告"));
        c.start(*this);
        ASSERT_EQ(msg.shown.size(), c.questions.size() + 1);
        // The very question Enter on the sheet asks.
        const plat::MsgRequest& q = msg.shown.back();
        EXPECT_EQ(q.title, S("2次集計表削除警告"));
        EXPECT_EQ(q.text, S("以前作成した二次集計表があります。計算書を再入力すると\r"
                            "二次集計表の手入力部分は削除されます。よろしいですか？"));
        EXPECT_EQ(q.style, plat::vbOKCancel | plat::vbCritical);
    };
    run(plat::vbCancel);
    EXPECT_TRUE(files() == before);
    EXPECT_EQ(sheet->HeyaCopyFlag + sheet->HeyaIdoFlag, c.waits ? 1 : 0);
    EXPECT_TRUE(list().shown());
    if (c.waits) key(kEsc);

    run(plat::vbOK);
    EXPECT_FALSE(secondOrderExists());
    EXPECT_EQ(sheet->HeyaCopyFlag + sheet->HeyaIdoFlag, 0);
    c.done(*this);
}

INSTANTIATE_TEST_SUITE_P(
    RoomList, SecondOrderQuestion,
    ::testing::Values(
        SecondOrderCase{"DeleteOfAWholeRoom", [](HeyaNoTest& t) { t.moveTo(1, 4); t.key(46); },
                        {{plat::vbYes, "［いいえ］を押すと床のデータのみ削除されます。"}, {plat::vbOK, "もう１度確認します。"}},
                        false, [](HeyaNoTest& t) { EXPECT_EQ(t.name(1), S("廊下")); }},
        SecondOrderCase{"DeleteOfOnePart", [](HeyaNoTest& t) { t.moveTo(1, 6); t.key(46); },
                        {{plat::vbNo, "［いいえ］を押すと壁のデータのみ削除されます。"}, {plat::vbOK, "壁データのみ削除されます。"}},
                        false,
                        [](HeyaNoTest& t) {
                            EXPECT_EQ(t.project.readRoom(1)->at(3, 1), core::KsanGyoRec());
                            EXPECT_EQ(t.project.readRoom(1)->at(1, 6).TekiyoAtai, QStringLiteral("12.50__"));
                        }},
        SecondOrderCase{"DeleteOfARoomWithoutPartData", [](HeyaNoTest& t) { t.moveTo(5, 4); t.key(46); }, {}, false,
                        [](HeyaNoTest& t) { EXPECT_FALSE(QDir(t.project.drives.real(t.project.roomRel(5))).exists()); }},
        SecondOrderCase{"PartCopy",
                        [](HeyaNoTest& t) {
                            t.moveTo(1, 4);
                            t.key('C');
                            t.moveTo(3, 4);
                            t.enter();
                        },
                        {}, true,
                        [](HeyaNoTest& t) {
                            EXPECT_EQ(t.project.readRoom(3)->at(1, 6).TekiyoAtai, QStringLiteral("37.50__"));
                            EXPECT_EQ(t.list().cellText(3, 4), S("◎"));
                        }},
        SecondOrderCase{"PartCopyOverData",
                        [](HeyaNoTest& t) {
                            t.moveTo(1, 6);
                            t.key('C');
                            t.moveTo(1, 6);
                            t.enter();
                        },
                        {{plat::vbYes, "上書きしますか"}}, true,
                        [](HeyaNoTest& t) { EXPECT_EQ(t.project.readRoom(1)->at(3, 1).TekiyoAtai, QStringLiteral("4.00__")); }},
        SecondOrderCase{"MoveOntoARoomWithData",
                        [](HeyaNoTest& t) {
                            t.moveTo(4, 1);
                            t.key('M');
                            t.moveTo(1, 1);
                            t.enter();
                        },
                        {{plat::vbYes, "上書きしますか"}}, true,
                        [](HeyaNoTest& t) {
                            EXPECT_EQ(t.name(1), S("会議室"));
                            EXPECT_EQ(t.project.readRoom(1)->at(5, 1).TekiyoAtai, QStringLiteral("9.00__"));
                        }}),
    [](const ::testing::TestParamInfo<SecondOrderCase>& info) { return std::string(info.param.what); });

// Without a table to read, nothing is asked: with no file the operations go on as they did; a
// file that does not read as a table holds nothing of the user's to lose, and goes with them.
TEST_F(HeyaNoTest, NoSecondOrderQuestionWithoutAReadableTable)
{
    struct Case {
        const char* what;
        QByteArray file;  // empty: none
        int target;       // of a copy of 床 of room 1, whose 床 is then deleted
    };
    const Case cases[] = {{"no file", {}, 6}, {"a file that does not read as a table", "x,y\r\n", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.file.isEmpty()) {
            project.drives.writeBytes(project.rel + QStringLiteral("/Syukei2Dat.t6d"), c.file);
            ASSERT_EQ(core::Syukei2Dat_Check(project.koji), 0);
        }
        moveTo(1, 4);
        key('C');
        moveTo(c.target, 4);
        enter();  // no box: none is scripted
        EXPECT_EQ(list().cellText(c.target, 4), S("◎"));
        EXPECT_FALSE(secondOrderExists());
        if (!c.file.isEmpty()) project.drives.writeBytes(project.rel + QStringLiteral("/Syukei2Dat.t6d"), c.file);
        {
            MsgScript msg;
            msg.expect(plat::vbNo).expect(plat::vbOK, S("床データのみ削除されます。"));
            key(46);
        }
        EXPECT_EQ(list().cellText(c.target, 4), QString());
        EXPECT_FALSE(secondOrderExists());
    }
}

}  // namespace

// A room whose header is there but cannot be read (a link in its place) is no free room: the
// list shows （読み込めません） for its name, and a part that cannot be read shows ？ (its data
// unknown). The sheet's opening has told them; the jump to the room tells again; a part copy
// onto the room is refused naming the file and waits for another target, writing nothing;
// a later rescan tells only what was not told yet.
TEST_F(HeyaNoTest, ARoomWhoseFilesCannotBeReadIsShownAsSuchAndNothingIsCopiedOverThem)
{
    namespace fs = std::filesystem;
    project.writeRoom(6, S("3F"), S("物置"), QStringLiteral("001"));
    project.drives.writeBytes(S("D/別の場所/held"), "held");
    const auto linkIn = [&](int room, const char* file) {
        const std::string entry = project.drives.real(project.roomRel(room) + QLatin1Char('/') + S(file)).toStdString();
        fs::remove(entry);
        fs::create_symlink(project.drives.real(S("D/別の場所/held")).toStdString(), entry);
        return S("原因：シンボリックリンクを通したファイル操作はできません 「") + project.koji + core::roomFolderName(room) +
               QLatin1Char('\\') + S(file) + S("」");
    };
    const QString header6 = linkIn(6, "RoomPlate.t6d");
    const QString ceiling4 = linkIn(4, "天井.T6d");
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        sheet = std::make_unique<KsanSheet>(core::state());
        sheet->Load();
        sheet->Activate();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, KsanSheet::unreadText({ceiling4, header6}));
    }
    open();
    EXPECT_EQ(list().cellText(6, 2), S("（読み込めません）"));
    EXPECT_EQ(list().cellText(6, 1), QString());
    EXPECT_EQ(list().cellText(6, 3), QString());
    EXPECT_EQ(list().cellText(4, 2), S("会議室"));
    EXPECT_EQ(list().cellText(4, 8), S("？"));
    EXPECT_EQ(list().cellText(4, 4), QString());
    EXPECT_EQ(list().cellText(7, 2), QString());

    // 床 of room 1 onto room 6 would write room 6's header; 天井 of room 4 is no source.
    moveTo(1, 4);
    key('C');
    const auto before = project.drives.treeBytes(project.rel);
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        moveTo(6, 4);
        enter();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, S("コピー先の部屋（室№006）のファイルを読み込めないため、\r") +
                                         S("コピーは行いませんでした。コピー先の部屋は元のままです。\r") + header6);
        EXPECT_EQ(msg.shown[0].title, S("ｺﾋﾟｰ警告"));
    }
    EXPECT_EQ(sheet->HeyaCopyFlag, 1);
    EXPECT_TRUE(project.drives.treeBytes(project.rel) == before);
    EXPECT_TRUE(fs::is_symlink(project.drives.real(project.roomRel(6) + S("/RoomPlate.t6d")).toStdString()));
    EXPECT_EQ(list().cellText(6, 2), S("（読み込めません）"));
    key(kEsc);
    EXPECT_EQ(sheet->HeyaCopyFlag, 0);
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        moveTo(4, 8);
        key('C');
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, S("コピー元の部屋（室№004）の天井のファイルを読み込めないため、\rコピーできません。\r") + ceiling4);
        EXPECT_EQ(sheet->HeyaCopyFlag, 0);
    }

    // A delete of room 2 renumbers rooms 4 and 6 to 3 and 5: the rescan tells their files under
    // the new names, once.
    moveTo(2, 2);
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        key(46);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text,
                  KsanSheet::unreadText({QString(ceiling4).replace(S("Room004"), S("Room003")),
                                         QString(header6).replace(S("Room006"), S("Room005"))}));
    }
    EXPECT_EQ(list().cellText(5, 2), S("（読み込めません）"));
    EXPECT_EQ(list().cellText(3, 8), S("？"));

    // The jump to the room tells its file again, every time.
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("Room005\\RoomPlate.t6d"));
        moveTo(5, 4);
        enter();
    }
    EXPECT_EQ(sheet->room(), 5);
    EXPECT_EQ(sheet->header().text(kHeaderRoomName), QString());
    EXPECT_EQ(list().cellText(5, 3), QString());
    EXPECT_EQ(list().cellText(5, 2), S("（読み込めません）"));
}

// Run as an ordinary user, a room holding only a name and a part file of another owner's at
// 0600 may hold anything: its delete asks, twice, as for a room with data, and a move onto it
// asks whether to overwrite, naming that file; Cancel and No leave it.
TEST_F(HeyaNoTest, ARoomWithAFileThatCannotBeReadIsDeletedOrOverwrittenOnlyAfterTheQuestions)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    namespace fs = std::filesystem;
    OrdinaryUserTree owned(project.drives.root());
    const QString rel = project.roomRel(5) + S("/天井.T6d");
    fs::remove(project.drives.real(rel).toStdString());
    project.drives.writeBytes(rel, "x");  // made anew as root: another owner's
    fs::permissions(project.drives.real(rel).toStdString(), fs::perms(0600));
    AsOrdinaryUser user;
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("原因：アクセスが拒否されました 「") + project.koji + S("Room005\\天井.T6d」"));
        sheet = std::make_unique<KsanSheet>(core::state());
        sheet->Load();
        sheet->Activate();
    }
    open();
    EXPECT_EQ(list().cellText(5, 8), S("？"));
    EXPECT_EQ(list().cellText(5, 2), S("倉庫"));
    moveTo(5, 2);
    const auto before = project.drives.treeBytes(project.roomRel(5));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋名［倉庫］床～天井のデータは削除されます。"))
            .expect(plat::vbCancel, S("もう１度確認します。"));
        key(46);
    }
    EXPECT_EQ(project.drives.treeBytes(project.roomRel(5)), before);
    EXPECT_EQ(name(5), S("倉庫"));

    // Room 1 moved onto room 5.
    moveTo(1, 4);
    key('M');
    ASSERT_EQ(sheet->HeyaIdoFlag, 1);
    {
        MsgScript msg;
        msg.expect(plat::vbNo);
        moveTo(5, 2);
        enter();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, S("ここには既にデータがあります。\r（次のファイルは読み込めませんでした）\r") +
                                         S("原因：アクセスが拒否されました 「") + project.koji +
                                         S("Room005\\天井.T6d」\r上書きしますか"));
    }
    EXPECT_EQ(sheet->HeyaIdoFlag, 1);
    EXPECT_EQ(project.drives.treeBytes(project.roomRel(5)), before);
    EXPECT_EQ(name(1), S("事務室"));
    key(kEsc);
}
