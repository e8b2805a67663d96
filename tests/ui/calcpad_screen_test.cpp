// The calculator pad and the heading combo on the real calculation sheet, typed as a user
// types, at the two display sizes.
#include "sheet_screen_fixture.h"

#include "core/screennames.h"
#include "core/roomstore.h"
#include "formula_aids/ui/bikocombo.h"
#include "formula_aids/ui/calcpicture.h"
#include "handover/handover.h"
#include "layout_check.h"
#include "platform/ui/controls.h"
#include "support/grid_boxes.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>

using namespace plat::ui;

namespace {

// The plan screen as the hand-over sees it: on its activation it makes three rows, adopts
// them with 採用し終了 and hides itself.
class FakePlanScreen : public plat::ui::Form {
public:
    // Counts calls to Activate; the test sets it to zero before showing the sheet and expects
    // exactly one call after the pad's T5call button.
    static inline int activations = 0;
    // Resets the hand-over, adds three tagged rows with their formulas, adopts them, then queues
    // its own hide so the hide runs from the event loop after Activate returns, not inside it.
    void Activate() override
    {
        ++activations;
        core::T5HandOver& h = core::state().t5;
        handover::T5MakeSiki_Reset(h);
        handover::T5MakeSiki_Add(h, QStringLiteral("[2]1-③"), QStringLiteral("1.2*2"));
        // The sheet shows this row as -0.50__, and 1.2*2 as 2.40__.
        handover::T5MakeSiki_Add(h, QStringLiteral("[2]1-④"), QStringLiteral("▲0.5"));
        handover::T5MakeSiki_Add(h, QStringLiteral("[3]2-①"), QStringLiteral("3"));
        handover::T5HandOver_Adopt(h);
        QMetaObject::invokeMethod(
            this, [] { forms().Hide(QString::fromLatin1(core::screens::kPlanScreen)); }, Qt::QueuedConnection);
    }
};

class CalcPadScreen : public SheetScreenTest {
protected:
    // Each test starts from a fresh start screen with a project open and an item room written, so
    // row 2 of the first grid is the formula row under the item.
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        writeItemRoom();
    }
    // Events are processed after every key, so slots queued by that key have run before the next
    // assertion reads the sheet.
    static void press(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, k, m);
        QApplication::processEvents();
    }
    // The editable combo's line edit, where the typed text and the caret are read.
    static QLineEdit* line(frmKDMsiageKeisan* s) { return s->CalcPicture->CalcDspCombo->lineEdit(); }
    // Keys go to the box that holds the focus, as the window sends them.
    static QComboBox* box(frmKDMsiageKeisan* s) { return s->CalcPicture->CalcDspCombo; }

    // The user opens the pad on the formula row under the item, types 3.6*2.4 and "=".
    void typeAFormula(frmKDMsiageKeisan* s, const QString& size)
    {
        // The helper relies on the sheet having just opened with the cursor on row 2; Right must
        // land on column 3 before Return opens the pad.
        s->activateWindow();
        FlexGrid* g = s->KsanGrid[0];
        ASSERT_EQ(g->Row(), 2);
        press(g->view(), Qt::Key_Right);
        ASSERT_EQ(g->Col(), 3);
        press(g->view(), Qt::Key_Return);  // the calculator on a new formula row
        ASSERT_TRUE(s->CalcPicture->isVisible()) << size.toStdString();
        EXPECT_TRUE(line(s)->hasFocus());
        // While the pad is open the sheet's end button is disabled and the pad's T5call button is
        // enabled.
        EXPECT_FALSE(s->ComKsanEnd->isEnabled());
        EXPECT_TRUE(s->CalcPicture->ComT5call->isEnabled());
        // Beside the part tabs, level with their top, inside the screen.
        EXPECT_EQ(s->CalcPicture->x(), s->SiageTab->geometry().right() + 1);
        EXPECT_EQ(s->CalcPicture->y(), s->SiageTab->y());
        EXPECT_LE(s->CalcPicture->geometry().right(), s->width());
        EXPECT_LE(s->CalcPicture->geometry().bottom(), s->height());

        // Part of the number is typed and the last digit comes from a pad button, so both paths
        // feed the same line.
        QTest::keyClicks(box(s), QStringLiteral("3.6*2."));
        QApplication::processEvents();
        QTest::mouseClick(s->CalcPicture->CalcCom[4], Qt::LeftButton);  // the key "4"
        QApplication::processEvents();
        EXPECT_EQ(line(s)->text(), QStringLiteral("3.6*2.4"));
        EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("3.6*2.4"));  // shown while typed
        EXPECT_TRUE(line(s)->hasFocus());
        shot(s, QStringLiteral("calcpad_typing_%1.png").arg(size));

        press(box(s), Qt::Key_Return);  // "="
        // 3.6 × 2.4 = 8.64, shown to two decimals with the fractional field padded by underscores
        // to four places (compare 0.333_ with the switch at 4).
        EXPECT_EQ(s->logic().rows().at(1, 2).SmkMeiSiki, QStringLiteral("3.6*2.4"));
        EXPECT_EQ(s->logic().rows().at(1, 2).TekiyoAtai, QStringLiteral("8.64__"));
        EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("8.64__"));
        // After "=" the row below becomes a new formula row, and the pad stays open on it with an
        // empty line that keeps the focus.
        EXPECT_EQ(g->Row(), 3);  // on to the next formula row
        EXPECT_EQ(s->logic().rows().at(1, 3).GyoSyu, core::kGyoFormula);
        EXPECT_TRUE(s->CalcPicture->isVisible());
        EXPECT_TRUE(line(s)->text().isEmpty());
        EXPECT_TRUE(line(s)->hasFocus());
    }
};

TEST_F(CalcPadScreen, AFormulaTypedAndEqualsStoresTheTaggedValueAndMovesOn)
{
    // The whole scenario runs once per display size; each pass shows its own sheet and drops it at
    // the end.
    for (QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString size = QStringLiteral("%1x%2").arg(display.width()).arg(display.height());
        plat::ui::setScreenPixels(display);
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        typeAFormula(s, size);
        // The two switch labels are passed to allow, and any other layout fault inside the pad
        // fails the test with its display size.
        const QStringList faults = LayoutCheck()
                                       .allow(s->CalcPicture->Label45Sin1, s->CalcPicture->Label45Sin2)
                                       .faults(s->CalcPicture);
        EXPECT_TRUE(faults.isEmpty()) << size.toStdString() << ": " << faults.join(u'\n').toStdString();
        shot(s, QStringLiteral("calcpad_sheet_%1.png").arg(size));

        // ESC on the empty line closes the pad; the grid has the keys again and the cell
        // shows its row's own colour.
        FlexGrid* g = s->KsanGrid[0];
        press(box(s), Qt::Key_Escape);
        EXPECT_FALSE(s->CalcPicture->isVisible());
        EXPECT_TRUE(g->view()->hasFocus());
        EXPECT_EQ(g->Col(), 1);
        EXPECT_TRUE(s->ComKsanEnd->isEnabled());
        EXPECT_TRUE(s->logic().extraColors(1).empty());
        // The sheet is dropped so the next pass's showSheet builds it again at the next screen
        // size.
        dropSheet();
    }
}

// Return on the pad's empty row 3 must not store anything, open the item panel, move the cursor or
// turn row 4 into a formula row.
TEST_F(CalcPadScreen, EnterOnTheEmptyLineThroughTheWindowChangesNothing)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    typeAFormula(s, QStringLiteral("window"));
    // As a real window delivers it: to whatever holds the focus when the key arrives.
    QTest::keyClick(s->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(s->CalcPicture->isVisible());
    EXPECT_FALSE(s->logic().itemPanelOpen());
    EXPECT_EQ(s->KsanGrid[0]->Row(), 3);
    EXPECT_EQ(s->logic().rows().at(1, 4).GyoSyu, 0);
}

// A typed "=" evaluates what came before it into the current row and leaves the rest on the line:
// (1.8 + 0.9) × 2.7 = 2.7 × 2.7 = 7.29 goes to row 3 and "2*3" waits.
TEST_F(CalcPadScreen, ATypedEqualsSignIsTheEqualsKeyAndALabelKeepsItsOwn)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    typeAFormula(s, QStringLiteral("typed_equals"));
    FlexGrid* g = s->KsanGrid[0];
    QTest::keyClicks(box(s), QStringLiteral("(1.8+0.9)*2.7=2*3"));
    QApplication::processEvents();
    EXPECT_EQ(s->logic().rows().at(1, 3).SmkMeiSiki, QStringLiteral("(1.8+0.9)*2.7"));
    EXPECT_EQ(s->logic().rows().at(1, 3).TekiyoAtai, QStringLiteral("7.29__"));
    EXPECT_EQ(g->TextMatrix(3, 3), QStringLiteral("7.29__"));
    EXPECT_EQ(line(s)->text(), QStringLiteral("2*3"));
    press(box(s), Qt::Key_Return);
    EXPECT_EQ(s->logic().rows().at(1, 4).SmkMeiSiki, QStringLiteral("2*3"));
    // 2 × 3 = 6.00 goes to row 4 and the cursor moves on to row 5.
    EXPECT_EQ(s->logic().rows().at(1, 4).TekiyoAtai, QStringLiteral("6.00__"));
    EXPECT_EQ(g->Row(), 5);
    // Typed after 面積 (as the input method gives it) the sign is the label's.
    QInputMethodEvent ime;
    ime.setCommitString(QStringLiteral("面積"));
    QApplication::sendEvent(line(s), &ime);
    QApplication::processEvents();
    ASSERT_EQ(line(s)->text(), QStringLiteral("面積"));
    QTest::keyClicks(box(s), QStringLiteral("=3*4"));
    QApplication::processEvents();
    EXPECT_EQ(line(s)->text(), QStringLiteral("面積=3*4"));
    press(box(s), Qt::Key_Return);
    // The whole line, label and sign included, is stored as the formula, and 3 × 4 = 12.00 is its
    // value.
    EXPECT_EQ(s->logic().rows().at(1, 5).SmkMeiSiki, QStringLiteral("面積=3*4"));
    EXPECT_EQ(s->logic().rows().at(1, 5).TekiyoAtai, QStringLiteral("12.00__"));
}

TEST_F(CalcPadScreen, EscAndEndWithTheCaretAfterAChangedLineStoreItsOwnValueAndClose)
{
    plat::ui::setScreenPixels(QSize(1024, 768));
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    typeAFormula(s, QStringLiteral("close_keys"));
    FlexGrid* g = s->KsanGrid[0];
    // Up on the empty new row closes the pad and puts the cursor back on row 2, column 2.
    press(box(s), Qt::Key_Up);  // back onto row 2 (3.6*2.4 = 8.64)
    ASSERT_FALSE(s->CalcPicture->isVisible());
    ASSERT_EQ(g->Row(), 2);
    ASSERT_EQ(g->Col(), 2);

    // A digit on the formula row opens the pad with it; ESC with the caret after it stores it.
    press(g->view(), Qt::Key_5, Qt::KeypadModifier);
    ASSERT_TRUE(s->CalcPicture->isVisible());
    ASSERT_EQ(line(s)->text(), QStringLiteral("5"));
    ASSERT_EQ(line(s)->cursorPosition(), 1);
    press(box(s), Qt::Key_Escape);
    EXPECT_FALSE(s->CalcPicture->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("5"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("5.00__"));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_TRUE(g->view()->hasFocus());
    EXPECT_TRUE(s->ComKsanEnd->isEnabled());
    shot(s, QStringLiteral("calcpad_esc_after_changed_line.png"));

    // Left with the caret after the text is the line's own key; 終了[ESC] closes from there.
    press(g->view(), Qt::Key_Right);
    // The keypad 7 replaces the stored 5, and "*2" makes 7*2; Left only moves the caret from 3 to
    // 2 without closing the pad.
    press(g->view(), Qt::Key_7, Qt::KeypadModifier);
    ASSERT_TRUE(s->CalcPicture->isVisible());
    QTest::keyClicks(box(s), QStringLiteral("*2"));
    press(box(s), Qt::Key_Left);
    EXPECT_TRUE(s->CalcPicture->isVisible());
    EXPECT_EQ(line(s)->cursorPosition(), 2);
    // The pad's end button stores the line as ESC does: 7 × 2 = 14.00.
    QTest::mouseClick(s->CalcPicture->ComCalcEnd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(s->CalcPicture->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("7*2"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("14.00__"));
    EXPECT_TRUE(g->view()->hasFocus());

    // A line "=" refuses keeps the pad with what was typed.
    press(g->view(), Qt::Key_Right);
    // "3*" is not a complete formula, so ESC answers with the message below and the pad keeps the
    // line.
    press(g->view(), Qt::Key_3, Qt::KeypadModifier);
    QTest::keyClicks(box(s), QStringLiteral("*"));
    {
        // The message script expects that message and answers it with OK; its braces cover only
        // the one key press.
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("計算式が正確ではありません"));
        press(box(s), Qt::Key_Escape);
    }
    EXPECT_TRUE(s->CalcPicture->isVisible());
    EXPECT_EQ(line(s)->text(), QStringLiteral("3*"));
    EXPECT_TRUE(line(s)->hasFocus());
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("14.00__"));
}

TEST_F(CalcPadScreen, ARowOfARegisteredBlockEmptiedOrRefusedThenEscKeepsItsTotalsTrue)
{
    plat::ui::setScreenPixels(QSize(1024, 768));
    // Item, 3.00 and 2.00, (計) 5.00 and (倍計) 10.00 with the multiplier 2.
    writeRoom1(QStringLiteral("I10.00__ F3.00__ F2.00__ K5.00__ B10.00__"));
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    FlexGrid* g = s->KsanGrid[0];
    g->SetFocus();
    // Moves the cursor to row 2, column 2 from wherever it stands, opens the pad there and checks
    // that the line starts with the row's 3.00; a failed ASSERT returns only from this lambda.
    const auto padOnRow2 = [&] {
        while (g->Row() > 2) press(g->view(), Qt::Key_Up);
        while (g->Col() < 2) press(g->view(), Qt::Key_Right);
        ASSERT_EQ(g->Row(), 2);
        ASSERT_EQ(g->Col(), 2);
        press(g->view(), Qt::Key_Return);
        ASSERT_TRUE(s->CalcPicture->isVisible());
        ASSERT_EQ(line(s)->text(), QStringLiteral("3.00"));
    };

    // "=" refuses 4*/ and empties the line; ESC then leaves the row as it stood.
    padOnRow2();
    line(s)->selectAll();
    QTest::keyClicks(box(s), QStringLiteral("4*/"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("計算式が正確ではありません"));
        press(box(s), Qt::Key_Return);
    }
    ASSERT_TRUE(s->CalcPicture->isVisible());
    EXPECT_TRUE(line(s)->text().isEmpty());
    EXPECT_TRUE(g->TextMatrix(2, 2).isEmpty());  // the grid shows the line while the pad is open
    press(box(s), Qt::Key_Escape);
    EXPECT_FALSE(s->CalcPicture->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("3.00"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("3.00__"));
    EXPECT_EQ(g->TextMatrix(4, 3), QStringLiteral("5.00__"));
    EXPECT_EQ(g->TextMatrix(5, 3), QStringLiteral("10.00__"));

    // The user empties the line: ESC empties the row and registers the block again.
    padOnRow2();
    line(s)->selectAll();
    press(box(s), Qt::Key_Backspace);
    ASSERT_EQ(line(s)->cursorPosition(), 0);
    press(box(s), Qt::Key_Escape);
    EXPECT_FALSE(s->CalcPicture->isVisible());
    EXPECT_TRUE(g->TextMatrix(2, 2).isEmpty());
    EXPECT_TRUE(g->TextMatrix(2, 3).isEmpty());
    EXPECT_EQ(g->TextMatrix(4, 3), QStringLiteral("2.00__"));
    EXPECT_EQ(g->TextMatrix(5, 3), QStringLiteral("4.00__"));
    EXPECT_TRUE(g->TextMatrix(5, 2).endsWith(QStringLiteral("2.00__×002倍計=")));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 1);
    EXPECT_TRUE(g->view()->hasFocus());
    EXPECT_TRUE(s->ComKsanEnd->isEnabled());
    shot(s, QStringLiteral("calcpad_block_row_emptied.png"));

    // Leaving the sheet writes the rows and totals that agree.
    press(g->view(), Qt::Key_Escape);
    EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    auto disk = std::make_unique<core::KsanGyoData>();
    QString rm, fl, by;
    core::DKaz scratch;
    (void)core::RoomData_INP(koji, QStringLiteral("001"), rm, fl, by, *disk, scratch);
    // The item's value follows the (倍計) total, from 10.00 to 4.00, and the emptied row 2 is
    // written with the code O.
    EXPECT_EQ(fixture::layout(*disk, 1, 1, 6), QStringLiteral("I4.00__ O F2.00__ K2.00__ B4.00__ ."));
}

// While the pad is open, the grid takes no editing keys of its own.
TEST_F(CalcPadScreen, KeysOnTheGridGoToTheOpenPadFirst)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    typeAFormula(s, QStringLiteral("keys"));
    FlexGrid* g = s->KsanGrid[0];
    // A click on the grid takes the cursor back to the pad's row and the keys to its line.
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {},
                      g->view()->visualRect(g->view()->model()->index(6, 2)).center());
    QApplication::processEvents();
    EXPECT_EQ(g->Row(), 3);
    EXPECT_TRUE(line(s)->hasFocus());
    // INS, DEL and a numeric-pad digit sent to the grid change no row.
    const core::KsanGyoData before = s->logic().rows();
    for (Qt::Key k : {Qt::Key_Insert, Qt::Key_Delete}) press(g->view(), k);
    press(g->view(), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_TRUE(s->logic().rows().rows == before.rows);
    EXPECT_TRUE(s->CalcPicture->isVisible());
    EXPECT_FALSE(s->INStext->isVisible());
    EXPECT_TRUE(line(s)->hasFocus());
}

// Enter on the heading column opens the heading combo; committing it reopens the calculator on the
// row's formula.
TEST_F(CalcPadScreen, EnterOnAHeadingOpensTheComboAndItsCommitTheCalculator)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    typeAFormula(s, QStringLiteral("heading"));
    FlexGrid* g = s->KsanGrid[0];
    // Up on the empty new row closes the pad and returns the cursor to row 2, which holds 3.6*2.4.
    press(box(s), Qt::Key_Up);  // back to the formula row above: the pad closes
    ASSERT_FALSE(s->CalcPicture->isVisible());
    ASSERT_EQ(g->Row(), 2);
    press(g->view(), Qt::Key_Left);
    ASSERT_EQ(g->Col(), 1);
    press(g->view(), Qt::Key_Return);
    ASSERT_TRUE(s->BikoCombo->isVisible());
    EXPECT_TRUE(s->BikoCombo->hasFocus());
    QTest::keyClicks(s->BikoCombo, QStringLiteral("aw"));
    QApplication::processEvents();
    // The typed lowercase "aw" shows as "AW", and that is what gets stored.
    EXPECT_EQ(s->BikoCombo->currentText(), QStringLiteral("AW"));
    shot(s, QStringLiteral("calcpad_heading.png"));
    press(s->BikoCombo, Qt::Key_Return);
    EXPECT_FALSE(s->BikoCombo->isVisible());
    EXPECT_EQ(s->logic().rows().at(1, 2).SikiBiko, QStringLiteral("AW"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("AW"));
    ASSERT_TRUE(s->CalcPicture->isVisible());
    EXPECT_EQ(line(s)->text(), QStringLiteral("3.6*2.4"));
    EXPECT_TRUE(line(s)->hasFocus());
}

// The heading box goes with its cell while the user pages the sheet's scroll bar, and Enter
// stores the heading typed in its own row.
TEST_F(CalcPadScreen, TheHeadingBoxGoesWithItsCellWhenTheGridScrolls)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    typeAFormula(s, QStringLiteral("heading scroll"));
    FlexGrid* g = s->KsanGrid[0];
    press(box(s), Qt::Key_Up);
    press(g->view(), Qt::Key_Left);
    press(g->view(), Qt::Key_Return);
    ASSERT_TRUE(s->BikoCombo->isVisible());
    QTest::keyClicks(s->BikoCombo, QStringLiteral("aw"));
    // Takes the box, the grid, the heading cell at row 2, column 1 and the text expected to
    // survive the paging.
    pageAwayFromBoxAndBack(s->BikoCombo, g, 2, 1, QStringLiteral("AW"));
    press(s->BikoCombo, Qt::Key_Return);
    EXPECT_FALSE(s->BikoCombo->isVisible());
    EXPECT_EQ(s->logic().rows().at(1, 2).SikiBiko, QStringLiteral("AW"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("AW"));
}

TEST_F(CalcPadScreen, TheHeadingBoxArrowsShowTheEntryAndEnterTakesIt)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    typeAFormula(s, QStringLiteral("heading_arrows"));
    FlexGrid* g = s->KsanGrid[0];
    press(box(s), Qt::Key_Up);
    ASSERT_EQ(g->Row(), 2);
    press(g->view(), Qt::Key_Left);
    // The heading list is set straight into the sheet's logic before Return, so the box opens with
    // exactly these two entries and an empty text.
    s->logic().comboListRef(sheet::kComboBiko) = {QStringLiteral("SD0"), QStringLiteral("SD1")};
    press(g->view(), Qt::Key_Return);
    ASSERT_TRUE(s->BikoCombo->isVisible());
    EXPECT_EQ(s->BikoCombo->currentText(), QString());
    press(s->BikoCombo, Qt::Key_Down);
    EXPECT_EQ(s->BikoCombo->currentText(), QStringLiteral("SD0"));
    press(s->BikoCombo, Qt::Key_Down);
    EXPECT_EQ(s->BikoCombo->currentText(), QStringLiteral("SD1"));
    shot(s, QStringLiteral("heading_down.png"));
    // Enter takes what the box shows; no question about any entry.
    press(s->BikoCombo, Qt::Key_Return);
    EXPECT_FALSE(s->BikoCombo->isVisible());
    EXPECT_EQ(s->logic().rows().at(1, 2).SikiBiko, QStringLiteral("SD1"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("SD1"));
    EXPECT_TRUE(s->CalcPicture->isVisible());
    // Taking an entry leaves the list as it was.
    EXPECT_EQ(s->logic().comboList(sheet::kComboBiko),
              (QStringList{QStringLiteral("SD0"), QStringLiteral("SD1")}));

    // Shown, then erased: the question names that entry.
    press(box(s), Qt::Key_Escape);
    ASSERT_FALSE(s->CalcPicture->isVisible());
    ASSERT_EQ(g->Col(), 1);
    press(g->view(), Qt::Key_Return);
    ASSERT_TRUE(s->BikoCombo->isVisible());
    // Up from the list shows SD0; erasing the text and pressing Return then asks about SD0 before
    // anything is removed.
    press(s->BikoCombo, Qt::Key_Up);
    EXPECT_EQ(s->BikoCombo->currentText(), QStringLiteral("SD0"));
    s->BikoCombo->lineEdit()->selectAll();
    press(s->BikoCombo, Qt::Key_Backspace);
    EXPECT_EQ(s->BikoCombo->currentText(), QString());
    {
        MsgScript msg;
        // The question is answered No, and the row's heading is left empty.
        msg.expect(plat::vbNo, QStringLiteral("凡例データ[SD0]は削除されます。よろしいですか？"));
        press(s->BikoCombo, Qt::Key_Return);
    }
    EXPECT_TRUE(s->logic().rows().at(1, 2).SikiBiko.isEmpty());
}

// The switch's label starts at 3; moving it to 4 shows a message, sets the rounding place in the
// shared sheet state, and changes how later values are shown.
TEST_F(CalcPadScreen, TheSwitchShowsItsPlaceAndAsksBeforeFour)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    typeAFormula(s, QStringLiteral("switch"));
    formula_aids::ui::CalcPicture* pic = s->CalcPicture;
    EXPECT_EQ(pic->Label45Sin1->text(), QStringLiteral("3"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("小数第4位を四捨五入"));
        // The value is set and Change is called to pass it on, with the message answered OK inside
        // the script's scope.
        pic->Slider45->setValue(4);
        pic->Slider45->Change();
        QApplication::processEvents();
    }
    EXPECT_EQ(pic->Label45Sin1->text(), QStringLiteral("4"));
    EXPECT_EQ(pic->Label45Sin2->text(), QStringLiteral("4"));
    EXPECT_EQ(core::state().sheet.RoundKeta, 4);
    QTest::keyClicks(box(s), QStringLiteral("1/3"));
    press(box(s), Qt::Key_Return);
    // 1 ÷ 3 = 0.3333…, rounded at the fourth decimal to 0.333, with the field padded by one
    // underscore; it lands on row 3, the new row typeAFormula left.
    EXPECT_EQ(s->logic().rows().at(1, 3).TekiyoAtai, QStringLiteral("0.333_"));
}

TEST_F(CalcPadScreen, ThePlanScreensRowsComeBackEvaluated)
{
    // The fake stands in for the plan screen under its registered name, so the pad's T5call button
    // activates it.
    forms().registerForm(QString::fromLatin1(core::screens::kPlanScreen), [] { return new FakePlanScreen; });
    FakePlanScreen::activations = 0;
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    FlexGrid* g = s->KsanGrid[0];
    press(g->view(), Qt::Key_Right);
    press(g->view(), Qt::Key_Return);
    ASSERT_TRUE(s->CalcPicture->ComT5call->isEnabled());
    QTest::mouseClick(s->CalcPicture->ComT5call, Qt::LeftButton);
    QApplication::processEvents();
    // A second pass lets events queued during the first, such as the fake's own hide, run before
    // the checks.
    QApplication::processEvents();
    EXPECT_EQ(FakePlanScreen::activations, 1);
    EXPECT_EQ(forms().activeForm(), s);
    EXPECT_FALSE(s->CalcPicture->isVisible());
    // The tag "[2]1-③" shows as "1-③" in the heading column, and the three rows land from row 2
    // on, leaving the cursor on row 5 with nothing pending in the hand-over.
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("1-③"));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("1.2*2"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("2.40__"));
    EXPECT_EQ(g->TextMatrix(3, 3), QStringLiteral("-0.50__"));
    EXPECT_EQ(g->TextMatrix(4, 3), QStringLiteral("3.00__"));
    EXPECT_EQ(g->Row(), 5);
    EXPECT_FALSE(core::state().t5.pending());
    shot(s, QStringLiteral("calcpad_handback.png"));
}

}  // namespace
