// The calculation sheet's window closed as a user closes it (its close button, Alt+F4): the
// close event runs what leaving the sheet runs, or the window stays with a message.
#include "sheet_screen_fixture.h"

#include "core/posname.h"
#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "fittings/tategu.h"
#include "formula_aids/ui/bikocombo.h"
#include "formula_aids/ui/calcpicture.h"
#include "item_select/ui/itempictures.h"
#include "support/as_ordinary_user.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QWindow>

#include <filesystem>

using namespace plat::ui;

namespace {

class SheetCloseScreen : public SheetScreenTest {
protected:
    // Each test starts with the project open and no sheet shown; the test writes its room file and
    // then shows the sheet itself.
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
    }
    // Room 1 on 1F with a registered block (multiplier 2) on rows 1..6 of 床.
    void writeRegisteredRoom() { writeRoom1(QStringLiteral("I10.00__ I10.00__ F3.00__ F2.00__ K5.00__ B10.00__")); }
    frmKDMsiageKeisan* sheetShown()
    {
        // showSheet can return null, which each test catches with ASSERT_NE before it uses the
        // sheet.
        frmKDMsiageKeisan* s = showSheet();
        if (s) s->activateWindow();
        // Draining events after activation lets focus settle before the test sends any keys.
        QApplication::processEvents();
        return s;
    }
    static void press(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, k, m);
        // Processing events after each key lets whatever the key sets off run before the test
        // looks at the result.
        QApplication::processEvents();
    }
    // The close the window system sends for the close button or Alt+F4.
    static void closeTheWindow(frmKDMsiageKeisan* s)
    {
        // Going through the QWindow sends the close event that the window system sends, so the
        // sheet's own close handling decides whether the window stays.
        s->windowHandle()->close();
        QApplication::processEvents();
    }
    static frmKDMsiageKeisan* sheetLeft()
    {
        // The sheet is looked up by name in the form manager; null means it has been unloaded,
        // which is how these tests tell that the window went.
        return forms().form<frmKDMsiageKeisan>(QString::fromLatin1(frmKDMsiageKeisan::kName));
    }
    core::RoomPlateRec plate() const
    {
        core::RoomPlateRec h;
        // A failed read counts as a test failure, and the default record is then returned.
        EXPECT_EQ(core::RoomPlate_Read(koji, 1, h), core::FileStatus::Ok);
        return h;
    }
    std::unique_ptr<core::KsanGyoData> roomOnDisk() const
    {
        auto rows = std::make_unique<core::KsanGyoData>();
        QString rm, fl, by;
        core::DKaz scratch;
        (void)core::RoomData_INP(koji, QStringLiteral("001"), rm, fl, by, *rows, scratch);
        return rows;
    }
};

}  // namespace

TEST_F(SheetCloseScreen, ARoomNameTypedIsInTheRoomFileWhenTheWindowHasGone)
{
    // One pass presses Return in the room-name box and one only types, so a name left un-entered
    // must also be saved by the close.
    for (bool entered : {true, false}) {
        SCOPED_TRACE(entered ? "Entered" : "not Entered");
        writeRegisteredRoom();
        frmKDMsiageKeisan* s = sheetShown();
        ASSERT_NE(s, nullptr);
        // The spy is made fresh on each pass, so a count of 1 means this one close unloaded all
        // forms once.
        QSignalSpy programEnds(&forms(), &FormManager::allUnloaded);
        clickInto(s->RoomNameCombo);
        s->RoomNameCombo->lineEdit()->selectAll();
        QTest::keyClicks(s->RoomNameCombo, QStringLiteral("Lobby"));
        if (entered) press(s->RoomNameCombo, Qt::Key_Return);
        closeTheWindow(s);
        EXPECT_EQ(sheetLeft(), nullptr);
        EXPECT_EQ(programEnds.count(), 1);
        EXPECT_EQ(plate().RM_NM, QStringLiteral("Lobby"));
        // Besides the plate, the name goes into the remembered room-name list file.
        EXPECT_TRUE(exists(QStringLiteral("C/VODudoraRuvuvaz/RM_ComboName")));
    }
}

TEST_F(SheetCloseScreen, AFormulaStoredInABlockBeingEnteredKeepsTheWindowUntilTheBlockIsDone)
{
    writeItemRoom();
    frmKDMsiageKeisan* s = sheetShown();
    ASSERT_NE(s, nullptr);
    FlexGrid* g = s->KsanGrid[0];
    press(g->view(), Qt::Key_Right);
    press(g->view(), Qt::Key_Return);  // the calculator on the row under the item
    ASSERT_TRUE(s->CalcPicture->isVisible());
    QTest::keyClicks(s->CalcPicture->CalcDspCombo, QStringLiteral("3.6*2.4"));
    press(s->CalcPicture->CalcDspCombo, Qt::Key_Return);  // "=": row 2 stored, the pad on row 3
    ASSERT_EQ(g->TextMatrix(2, 3), QStringLiteral("8.64__"));
    {
        MsgScript msg;
        // The scripted answer is set up before the close, so the refusal message is answered with
        // OK rather than waiting for a user.
        msg.expect(plat::vbOK, QStringLiteral("このブロックの入力が未完成です。"));
        closeTheWindow(s);
    }
    // The pad closed as its 終了 closes it, onto its row's heading.
    ASSERT_EQ(sheetLeft(), s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->CalcPicture->isVisible());
    // After the refusal the stored value is untouched and the cursor sits on row 3's heading
    // column, where the pad was.
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("8.64__"));
    EXPECT_TRUE(g->view()->hasFocus());
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), 1);
    shot(s, QStringLiteral("sheet_close_refused.png"));

    // Enter on the empty formula row's value closes the block; now the window goes.
    press(g->view(), Qt::Key_Right);
    press(g->view(), Qt::Key_Right);
    // Two presses of Right move from the heading in column 1 to the value in column 3 of the empty
    // formula row.
    ASSERT_EQ(g->Row(), 3);
    ASSERT_EQ(g->Col(), 3);
    press(g->view(), Qt::Key_Return);
    closeTheWindow(s);
    EXPECT_EQ(sheetLeft(), nullptr);
    auto disk = roomOnDisk();
    // Row 2 of block 1 keeps the formula and its value, and row 1's quantity equals that single
    // formula's value, 8.64.
    EXPECT_EQ(disk->at(1, 2).SmkMeiSiki, QStringLiteral("3.6*2.4"));
    EXPECT_EQ(disk->at(1, 2).TekiyoAtai, QStringLiteral("8.64__"));
    EXPECT_EQ(disk->at(1, 1).Suryo, QStringLiteral("8.64__"));
}

TEST_F(SheetCloseScreen, AFailedSaveAsksAndNoKeepsTheWindowYesLetsItGo)
{
    writeRegisteredRoom();
    frmKDMsiageKeisan* s = sheetShown();
    ASSERT_NE(s, nullptr);
    // The room folder replaced by a plain file: no room file can be written.
    const QString room = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/Room001");
    ASSERT_TRUE(QDir(drives->real(room)).removeRecursively());
    // A one-byte file now stands where the room folder was, so the save fails when it tries to
    // write inside it.
    drives->writeBytes(room, "x");
    {
        MsgScript msg;
        // The failure is shown first and then the question; No keeps the sheet, which is checked
        // before the second close.
        msg.expect(plat::vbOK, QStringLiteral("部屋のデータを保存できませんでした。"));
        msg.expect(plat::vbNo, plat::kCloseWithoutSavingText);
        closeTheWindow(s);
    }
    ASSERT_EQ(sheetLeft(), s);
    EXPECT_TRUE(s->isVisible());
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("部屋のデータを保存できませんでした。"));
        // The second close meets the same failure, and this time Yes lets the window go without
        // saving.
        msg.expect(plat::vbYes, plat::kCloseWithoutSavingText);
        closeTheWindow(s);
    }
    EXPECT_EQ(sheetLeft(), nullptr);
}

// The project folder moved away while the sheet is open: leaving the room (次室) is told that
// the project's folder is not there; every way out of the sheet (ESC, 終了, the window's close)
// is told the same, then asks: No keeps the window, the room and the keyboard on the grid, Yes
// leaves without saving. No folder is made in the project's place.
TEST_F(SheetCloseScreen, WithTheProjectFolderMovedAwayEveryWayOutIsToldAndAsksAndMakesNoFolder)
{
    const QString projectRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル");
    const QString movedRel = QStringLiteral("C/KDM_siageデータ/移動先");
    // This is the full expected text: the save failure, the missing-folder line and the project
    // name, joined with carriage returns.
    const QString told = QStringLiteral("部屋のデータを保存できませんでした。\r工事のフォルダがありません（移動または削除されています）。\r") + koji;
    // Each way out pairs a name for SCOPED_TRACE with an action on the sheet; closeTheWindow
    // already fits that signature.
    const struct {
        const char* name;
        std::function<void(frmKDMsiageKeisan*)> leave;
    } ways[] = {
        {"ESC", [](frmKDMsiageKeisan* s) { press(s->KsanGrid[0]->view(), Qt::Key_Escape); }},
        {"終了", [](frmKDMsiageKeisan* s) {
             QTest::mouseClick(s->ComKsanEnd, Qt::LeftButton);
             QApplication::processEvents();
         }},
        {"the window's close", closeTheWindow},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        writeRegisteredRoom();
        frmKDMsiageKeisan* s = sheetShown();
        ASSERT_NE(s, nullptr);
        // The cursor is put on row 7 so that the No answer can be checked to keep the same row.
        s->logic().cursorBack(7);
        s->sync();
        s->KsanGrid[0]->SetFocus();
        // Renaming keeps the project's files, so the last check finds RoomPlate.t6d in the moved
        // folder, and the rename back restores the project for the next way.
        ASSERT_TRUE(QDir().rename(drives->real(projectRel), drives->real(movedRel)));
        {
            MsgScript msg;
            msg.expect(plat::vbOK, told);
            // Moving to the next room (次室) only shows the failure with OK: the room stays 1 and no
            // project folder is made.
            QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_EQ(s->logic().room(), 1);
        EXPECT_FALSE(exists(projectRel));
        s->KsanGrid[0]->SetFocus();
        // No comes first because it must leave the sheet open for the Yes pass; after Yes the
        // sheet is gone.
        for (const int answer : {plat::vbNo, plat::vbYes}) {
            {
                MsgScript msg;
                msg.expect(plat::vbOK, told);
                msg.expect(answer, plat::kCloseWithoutSavingText);
                way.leave(s);
            }
            if (answer == plat::vbNo) {
                ASSERT_EQ(sheetLeft(), s);
                EXPECT_TRUE(s->isVisible());
                EXPECT_EQ(s->logic().room(), 1);
                EXPECT_EQ(s->KsanGrid[0]->Row(), 7);
                EXPECT_EQ(QApplication::focusWidget(), s->KsanGrid[0]->view());
                if (std::string(way.name) == "ESC") shot(s, QStringLiteral("sheet_leave_unsaved_no.png"));
            } else {
                EXPECT_EQ(sheetLeft(), nullptr);
            }
            // This is checked after both answers: neither the refused leave nor the unsaved leave
            // recreates the project folder.
            EXPECT_FALSE(exists(projectRel));
        }
        EXPECT_TRUE(exists(movedRel + QStringLiteral("/Room001/RoomPlate.t6d")));
        // The folder is moved back at the end of each pass, so the next way starts from the same
        // project.
        ASSERT_TRUE(QDir().rename(drives->real(movedRel), drives->real(projectRel)));
    }
}

// The program folder read-only: the remembered lists cannot be written. One message names them;
// the room is saved and the window goes without the question.
TEST_F(SheetCloseScreen, ListsThatCannotBeWrittenAreToldOnceAndTheWindowGoes)
{
    writeRegisteredRoom();
    frmKDMsiageKeisan* s = sheetShown();
    ASSERT_NE(s, nullptr);
    s->logic().rows().at(1, 3).SikiBiko = QStringLiteral("北面");
    namespace fs = std::filesystem;
    const fs::path root = drives->root().toStdString();
    // Every file and folder on the fake drive is first made writable, and then only the program
    // folder is set to 0555, so only the list files there cannot be written.
    fs::permissions(root, fs::perms(0777));
    for (const auto& e : fs::recursive_directory_iterator(root))
        fs::permissions(e.path(), e.is_directory() ? fs::perms(0777) : fs::perms(0666));
    fs::permissions(drives->real(QStringLiteral("C/VODudoraRuvuvaz")).toStdString(), fs::perms(0555));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("入力履歴を保存できませんでした。\rC:\\VODudoraRuvuvaz\\FL_ComboName\r"));
        // The close runs as an ordinary user, for whom the 0555 mode blocks writing.
        AsOrdinaryUser user;
        closeTheWindow(s);
        // The expected text matches the start of the single message, and its end names
        // By_ComboName, so both lists are reported in that one message.
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_TRUE(msg.shown[0].text.endsWith(QStringLiteral("\rC:\\VODudoraRuvuvaz\\By_ComboName")));
    }
    fs::permissions(drives->real(QStringLiteral("C/VODudoraRuvuvaz")).toStdString(), fs::perms(0755));
    EXPECT_EQ(sheetLeft(), nullptr);
    // The room was saved even though the lists were not.
    EXPECT_EQ(roomOnDisk()->at(1, 3).SikiBiko, QStringLiteral("北面"));
}

TEST_F(SheetCloseScreen, ThePadWithAChangedLineClosesFirstAndItsRowIsSaved)
{
    writeRegisteredRoom();
    frmKDMsiageKeisan* s = sheetShown();
    ASSERT_NE(s, nullptr);
    FlexGrid* g = s->KsanGrid[0];
    s->logic().cursorBack(3);
    s->sync();
    press(g->view(), Qt::Key_4, Qt::KeypadModifier);  // the pad on 3.00 with 4 typed
    ASSERT_TRUE(s->CalcPicture->isVisible());
    ASSERT_EQ(s->CalcPicture->CalcDspCombo->currentText(), QStringLiteral("4"));
    // Closing applies the pad's changed line first: row 3 becomes 4.00, so the sum row goes from
    // 5.00 to 6.00, and with the multiplier 2 the 10.00 rows become 12.00.
    closeTheWindow(s);
    EXPECT_EQ(sheetLeft(), nullptr);
    auto disk = roomOnDisk();
    EXPECT_EQ(fixture::layout(*disk, 1, 1, 6), QStringLiteral("I12.00__ I12.00__ F4.00__ F2.00__ K6.00__ B12.00__"));
}

TEST_F(SheetCloseScreen, TheWorkItemPanelClosesAsItsEscClosesItFirst)
{
    writeRegisteredRoom();
    frmKDMsiageKeisan* s = sheetShown();
    ASSERT_NE(s, nullptr);
    FlexGrid* g = s->KsanGrid[0];
    // Row 7 is the first row after the registered block, the empty row where Return starts a new
    // block.
    ASSERT_EQ(g->Row(), 7);
    s->logic().rows().at(1, 3).SikiBiko = QStringLiteral("北面");
    press(g->view(), Qt::Key_Return);  // a new block: the work-item panel
    ASSERT_TRUE(s->itemPanels().KsanMstSelectPic->isVisible());
    ASSERT_TRUE(s->logic().itemPanelOpen());
    closeTheWindow(s);
    EXPECT_EQ(sheetLeft(), nullptr);
    auto disk = roomOnDisk();
    EXPECT_EQ(disk->at(1, 3).SikiBiko, QStringLiteral("北面"));
    // The block the panel was opened for is not kept: row 7 is still empty on disk.
    EXPECT_EQ(disk->at(1, 7).GyoSyu, core::kGyoEmpty);
}

TEST_F(SheetCloseScreen, TheHeadingBoxKeepsItsTextAndAFormulaItBringsIsShownFirst)
{
    // A window AW1 whose area the heading box brings into the pad on 壁 as a deduction.
    fittings::TateguTable t;
    fittings::TateguDat_Load(t, koji);
    // Entry 3 of the fittings table becomes a type-1 fitting named AW1 with an area formula, saved
    // before the room is written.
    t.at(3).建具名 = QStringLiteral("AW1");
    t.at(3).TYP = QStringLiteral("1");
    t.at(3).面積計算式 = QStringLiteral("1.8*1.2");
    ASSERT_EQ(fittings::TateguDat_Save(t, koji), core::FileStatus::Ok);
    writeRoom1(QStringLiteral("I10.00__ F3.00__ F2.00__ K5.00__ B10.00__"), QStringLiteral("002"), 3);
    frmKDMsiageKeisan* s = sheetShown();
    ASSERT_NE(s, nullptr);
    // The tab is chosen with a real click on its tab rectangle, so the sheet's tab-change handling
    // runs.
    QTest::mouseClick(s->SiageTab->findChild<QTabBar*>(), Qt::LeftButton, {},
                      s->SiageTab->findChild<QTabBar*>()->tabRect(2).center());
    QApplication::processEvents();
    ASSERT_EQ(s->logic().currentTab(), 2);
    FlexGrid* g = s->KsanGrid[2];
    // Moves to the row's heading column, opens the heading box and types the text without entering
    // it.
    const auto headingOn = [&](int row, const QString& text) {
        s->logic().cursorBack(row);
        s->sync();
        press(g->view(), Qt::Key_Left);
        press(g->view(), Qt::Key_Return);
        ASSERT_TRUE(s->BikoCombo->isVisible());
        QTest::keyClicks(s->BikoCombo, text);
        QApplication::processEvents();
    };
    headingOn(3, QStringLiteral("AW1"));
    {
        MsgScript msg;
        // The close is refused while the formula that the heading brought waits in the pad; the
        // heading stays, the pad shows the formula with ▲, and the row still holds the old 2.00.
        msg.expect(plat::vbOK, QStringLiteral("計算式の入力中です。"));
        closeTheWindow(s);
    }
    ASSERT_EQ(sheetLeft(), s);
    EXPECT_EQ(g->TextMatrix(3, 1), QStringLiteral("AW1"));
    ASSERT_TRUE(s->CalcPicture->isVisible());
    EXPECT_EQ(s->CalcPicture->CalcDspCombo->currentText(), QStringLiteral("▲1.8*1.2"));
    EXPECT_EQ(s->logic().rows().at(3, 3).TekiyoAtai, QStringLiteral("2.00__"));
    EXPECT_TRUE(s->CalcPicture->CalcDspCombo->lineEdit()->hasFocus());
    press(s->CalcPicture->CalcDspCombo, Qt::Key_Up);  // out without storing
    ASSERT_FALSE(s->CalcPicture->isVisible());

    // A heading without a fittings formula opens the pad on the row's own formula: nothing
    // waits, and the window goes.
    headingOn(2, QStringLiteral("SE"));
    // With no formula waiting the close goes through, and both headings reach disk: SE, typed but
    // not entered, on row 2, and AW1 on row 3 with its value still 2.00.
    closeTheWindow(s);
    EXPECT_EQ(sheetLeft(), nullptr);
    auto disk = roomOnDisk();
    EXPECT_EQ(disk->at(3, 2).SikiBiko, QStringLiteral("SE"));
    EXPECT_EQ(disk->at(3, 3).SikiBiko, QStringLiteral("AW1"));
    EXPECT_EQ(disk->at(3, 3).TekiyoAtai, QStringLiteral("2.00__"));
}

TEST_F(SheetCloseScreen, TheLegendClosesWithTheWindow)
{
    writeRegisteredRoom();
    frmKDMsiageKeisan* s = sheetShown();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->ComKsan_IFM, Qt::LeftButton);
    QApplication::processEvents();
    // An open legend does not hold up the close.
    ASSERT_TRUE(s->logic().legendOpen());
    closeTheWindow(s);
    EXPECT_EQ(sheetLeft(), nullptr);
}

TEST_F(SheetCloseScreen, ATabCaptionTypedAndNotEnteredIsKeptWhenTheWindowCloses)
{
    writeRegisteredRoom();
    frmKDMsiageKeisan* s = sheetShown();
    ASSERT_NE(s, nullptr);
    QTabBar* bar = s->SiageTab->findChild<QTabBar*>();
    // A right click on the second tab opens the caption box for that tab.
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(1).center());
    ASSERT_TRUE(s->TabNameText->isVisible());
    QTest::keyClicks(s->TabNameText, QStringLiteral("HABA"));
    closeTheWindow(s);
    EXPECT_EQ(sheetLeft(), nullptr);
    // Index 1 of the loaded captions is the tab that was right-clicked, so the typed caption was
    // stored by the close.
    EXPECT_EQ(core::PosName_Load(koji)[1], QStringLiteral("HABA"));
}
