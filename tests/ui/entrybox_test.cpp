// The one entry filter of the program's text boxes and combo boxes: what a typed, input-method
// or pasted text becomes in a box, the message that names a character no file can hold, the
// combo boxes that complete nothing, and every box of every screen going through it. On the
// sheet, a heading, a formula and a room name typed with 〜 reach the room's files as ～.
#include "plan_screen_fixture.h"
#include "sheet_screen_fixture.h"

#include "formula_aids/ui/bikocombo.h"
#include "formula_aids/ui/calcpicture.h"
#include "platform/entrytext.h"
#include "platform/ui/entrybox.h"
#include "support/typing.h"

#include <QComboBox>
#include <QLineEdit>

using namespace plat::ui;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The name of a box for a failure message: its own, or its combo box's.
QString boxName(const QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (!w->objectName().isEmpty()) return w->objectName();
    return S("?");
}

// The boxes of a screen a user can type into that do not pass the entry filter, and the
// editable combo boxes that complete typed text from their lists.
QStringList boxesOutsideTheFilter(const QWidget* screen)
{
    QStringList out;
    for (const QLineEdit* e : screen->findChildren<QLineEdit*>())
        if (!e->isReadOnly() && !hasEntryFilter(e)) out << boxName(e);
    for (const QComboBox* c : screen->findChildren<QComboBox*>())
        if (c->isEditable() && c->completer()) out << boxName(c) + S(" (completes)");
    return out;
}

// Lets the message that follows a refused character come, as it does after the key.
void afterTheKey() { QApplication::processEvents(); }

}  // namespace

TEST(EntryBox, TypedAndPastedTextKeepsWhatAFileHoldsAndNamesWhatItCannot)
{
    QLineEdit edit;
    entryBox(&edit);
    {
        MsgScript none;
        typeAsUser(&edit, S("1.8〜2.7\"m"));  // the input method's 〜, a double quote
        afterTheKey();
    }
    EXPECT_EQ(edit.text(), S("1.8～2.7m"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("「😀」（U+1F600）は入力できない文字です。"));
        typeAsUser(&edit, S("😀"));
        afterTheKey();
        EXPECT_EQ(msg.shown.at(0).title, S("入力文字エラー"));
    }
    EXPECT_EQ(edit.text(), S("1.8～2.7m"));
    EXPECT_EQ(edit.cursorPosition(), 8);
    // A paste: one message names every refused character, the rest is kept at the cursor.
    edit.setCursorPosition(3);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("「😀」（U+1F600）、「é」（U+00E9）は"));
        edit.insert(S("x\"y\r\n😀z—é😀"));
        afterTheKey();
    }
    EXPECT_EQ(edit.text(), S("1.8xyz―～2.7m"));
    EXPECT_EQ(edit.cursorPosition(), 7);
    edit.insert(S("㎡①"));
    EXPECT_EQ(edit.text(), S("1.8xyz―㎡①～2.7m"));
}

TEST(EntryBox, AStoredTextShowsAsItStandsAndOnlyWhatTheUserEntersIsFiltered)
{
    // A box that leaves out , and ; shows a name read back from a file as stored, TAB and all,
    // without a message; what the user types or pastes into it is filtered, the rest stays.
    QLineEdit edit;
    entryBox(&edit, S(",;"));
    {
        MsgScript none;
        setStoredText(&edit, S("本,社;\t1"));
        afterTheKey();
    }
    EXPECT_EQ(edit.text(), S("本,社;\t1"));
    EXPECT_TRUE(hasEntryFilter(&edit));
    edit.setCursorPosition(int(edit.text().size()));
    {
        MsgScript none;
        typeAsUser(&edit, S("2,"));
        afterTheKey();
    }
    EXPECT_EQ(edit.text(), S("本,社;\t12"));
    EXPECT_EQ(edit.cursorPosition(), 7);
    edit.setCursorPosition(1);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, plat::entryRefusedMessage(S("\t")));
        edit.insert(S("\t店;"));
        afterTheKey();
    }
    EXPECT_EQ(edit.text(), S("本店,社;\t12"));
    EXPECT_EQ(edit.cursorPosition(), 2);
    // The program's own setText still goes through the filter.
    edit.setText(S("a,b"));
    EXPECT_EQ(edit.text(), S("ab"));
    // An entry combo shows a stored text the same way.
    QComboBox combo;
    entryCombo(&combo);
    {
        MsgScript none;
        setStoredText(&combo, S("会議\t室"));
        afterTheKey();
    }
    EXPECT_EQ(combo.currentText(), S("会議\t室"));
}

TEST(EntryBox, AnEntryComboKeepsWhatIsTypedAndAddsNothingByItself)
{
    QComboBox combo;
    combo.addItems({S("枚枚"), S("m2")});
    entryCombo(&combo);
    EXPECT_TRUE(combo.isEditable());
    EXPECT_EQ(combo.completer(), nullptr);
    EXPECT_TRUE(hasEntryFilter(combo.lineEdit()));
    combo.setEditText(QString());
    combo.setFocus();
    typeAsUser(combo.lineEdit(), S("枚"));
    EXPECT_EQ(combo.currentText(), S("枚"));  // not completed to 枚枚
    typeAsUser(combo.lineEdit(), S("\"見〜"));
    EXPECT_EQ(combo.currentText(), S("枚見～"));
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo.count(), 2);
}

TEST(EntryBox, AnEntryOfTheListIsAStoredTextWhetherFilledInOrPicked)
{
    // A list read from a file, its first entry holding a TAB: filling the combo shows it, and
    // the arrows pick the entries, as they stand and without a message; typing still filters.
    QComboBox combo;
    entryCombo(&combo);
    MsgScript none;
    combo.addItems({S("会議\t室"), S("m2"), S("本,社")});
    afterTheKey();
    EXPECT_EQ(combo.currentText(), S("会議\t室"));
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), S("本,社"));
    QTest::keyClick(&combo, Qt::Key_Up);
    QTest::keyClick(&combo, Qt::Key_Up);
    afterTheKey();
    EXPECT_EQ(combo.currentText(), S("会議\t室"));
    combo.lineEdit()->end(false);
    typeAsUser(combo.lineEdit(), S("A\""));
    afterTheKey();
    EXPECT_EQ(combo.currentText(), S("会議\t室A"));
}

class EntryBoxesOfTheScreens : public SheetScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        writeItemRoom();
    }
};

TEST_F(EntryBoxesOfTheScreens, EveryBoxOfTheStartSheetAndTotalsScreensGoesThroughTheFilter)
{
    struct Screen { const char* name; } screens[] = {
        {frmKDMsiageStart::kName}, {frmKDMsiageKeisan::kName}, {frmKDMsiageSYUKEY::kName},
        {frmKDMsiageUtiWake::kName}};
    for (const Screen& s : screens) {
        Form* f = forms().Show(QString::fromLatin1(s.name));
        QApplication::processEvents();
        ASSERT_NE(f, nullptr) << s.name;
        EXPECT_GE(f->findChildren<QLineEdit*>().size(), 1) << s.name;
        const QStringList outside = boxesOutsideTheFilter(f);
        EXPECT_TRUE(outside.isEmpty()) << s.name << ": " << outside.join(u' ').toStdString();
        // The room on the sheet holds a block still being entered: a user's close would keep
        // the sheet, so it is taken away without one.
        if (QString::fromLatin1(s.name) == QString::fromLatin1(frmKDMsiageKeisan::kName))
            dropSheet();
        else
            forms().Unload(QString::fromLatin1(s.name));
        QApplication::processEvents();
    }
}

TEST_F(EntryBoxesOfTheScreens, AHeadingAFormulaAndARoomNameTypedWithTheWaveDashReachTheFilesAsItsTwin)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    FlexGrid* g = s->KsanGrid[0];
    ASSERT_EQ(g->Row(), 2);
    auto press = [](QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    };
    // The formula on the calculator's line: 〜 shows as ～; an emoji is refused by name.
    press(g->view(), Qt::Key_Right);
    press(g->view(), Qt::Key_Return);
    ASSERT_TRUE(s->CalcPicture->isVisible());
    QLineEdit* line = s->CalcPicture->CalcDspCombo->lineEdit();
    typeAsUser(line, S("1.8〜"));
    EXPECT_EQ(line->text(), S("1.8～"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("「😀」（U+1F600）"));
        typeAsUser(line, S("😀"));
        afterTheKey();
    }
    EXPECT_EQ(line->text(), S("1.8～"));
    line->selectAll();
    QTest::keyClicks(line, S("1.8*2.7"));
    press(line, Qt::Key_Return);
    ASSERT_EQ(s->logic().rows().at(1, 2).SmkMeiSiki, S("1.8*2.7"));
    // The heading of that formula row.
    press(line, Qt::Key_Up);
    ASSERT_FALSE(s->CalcPicture->isVisible());
    press(g->view(), Qt::Key_Left);
    press(g->view(), Qt::Key_Return);
    ASSERT_TRUE(s->BikoCombo->isVisible());
    typeAsUser(s->BikoCombo->lineEdit(), S("1F〜2F"));
    EXPECT_EQ(s->BikoCombo->currentText(), S("1F～2F"));
    press(s->BikoCombo, Qt::Key_Return);
    EXPECT_EQ(s->logic().rows().at(1, 2).SikiBiko, S("1F～2F"));
    // The calculator that follows the heading stores the formula again; ESC on the next
    // row's empty line closes it.
    ASSERT_TRUE(s->CalcPicture->isVisible());
    press(s->CalcPicture->CalcDspCombo, Qt::Key_Return);
    press(s->CalcPicture->CalcDspCombo, Qt::Key_Escape);
    ASSERT_FALSE(s->CalcPicture->isVisible());
    // The room name.
    s->RoomNameCombo->setFocus();
    s->RoomNameCombo->lineEdit()->selectAll();
    typeAsUser(s->RoomNameCombo->lineEdit(), S("会議室〜A"));
    press(s->RoomNameCombo, Qt::Key_Return);
    EXPECT_EQ(s->logic().headers().RM_NM[1], S("会議室～A"));
    // The next room: room 1 is saved, whole, with the twins' bytes.
    QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(s->logic().room(), 2);
    const QString room = S("C/KDM_siageデータ/t6d_001_本社ビル/Room001/");
    const QByteArray plate = drives->readBytes(room + S("RoomPlate.t6d"));
    EXPECT_TRUE(plate.contains(plat::cp932::encode(S("会議室～A")))) << plate.toStdString();
    EXPECT_TRUE(plate.contains(QByteArray("\x81\x60", 2)));
    const QByteArray floor = drives->readBytes(room + S("床.T6d"));
    EXPECT_TRUE(floor.contains(plat::cp932::encode(S("\"1F～2F")))) << floor.left(200).toStdString();
}

// A control character brought into `box` every way text arrives: one message, the same in
// every box (the entry filter's), and the box keeps what came with it, without it.
void controlCharactersAreRefused(QLineEdit* box, const char* name)
{
    const QChar controls[] = {QChar(0), QChar(9), QChar(27), QChar(0x7F)};  // NUL TAB ESC DEL
    for (Arrival how : {Arrival::Paste, Arrival::InputMethod, Arrival::Drop, Arrival::SetText}) {
        for (QChar c : controls) {
            box->setFocus();
            box->selectAll();
            box->del();  // as a user empties it: the screen hears of the edit
            ASSERT_TRUE(box->text().isEmpty()) << name;
            const QString text = S("甲") + c + S("乙");
            MsgScript msg;
            msg.expect(plat::vbOK, plat::entryRefusedMessage(QString(c)));
            arriveAsUser(box, text, how);
            afterTheKey();
            const std::string where = std::string(name) + " " + arrivalName(how) + " U+" +
                                      std::to_string(c.unicode());
            ASSERT_EQ(msg.shown.size(), 1u) << where;
            EXPECT_EQ(msg.shown[0].text, plat::entryRefusedMessage(QString(c))) << where;
            EXPECT_EQ(msg.shown[0].title, S("入力文字エラー")) << where;
            EXPECT_EQ(box->text(), S("甲乙")) << where;
        }
    }
}

TEST_F(EntryBoxesOfTheScreens, AControlCharacterGivesOneAndTheSameMessageInEveryBoxAndIsNotKept)
{
    // A room name and a formula on the sheet.
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    FlexGrid* g = s->KsanGrid[0];
    controlCharactersAreRefused(s->RoomNameCombo->lineEdit(), "room name");
    QTest::keyClick(g->view(), Qt::Key_Right);
    QTest::keyClick(g->view(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s->CalcPicture->isVisible());
    controlCharactersAreRefused(s->CalcPicture->CalcDspCombo->lineEdit(), "formula");
    // The message names what it refuses: a control character shows as nothing.
    EXPECT_EQ(plat::entryRefusedMessage(QString(QChar(9))),
              S("制御文字（U+0009）は入力できない文字です。") + QChar(13) +
                  S("データに保存できない文字と、制御文字（タブなど）は入力できません。") + QChar(13) +
                  S("別の文字で入力して下さい。"));
}

class EntryBoxOfTheProjectName : public StartScreenTest {};

TEST_F(EntryBoxOfTheProjectName, AControlCharacterGivesTheSameMessageAndTheNameCheckNeverSeesIt)
{
    install();
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    clickCell(s->GridKojiList, 3);
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s->KojiMeiText->isVisible());
    controlCharactersAreRefused(s->KojiMeiText, "project name");
    // What the box keeps is a name the folder check takes: no second message on Enter.
    s->KojiMeiText->setText(S("本社"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, plat::entryRefusedMessage(S("\t")));
        arriveAsUser(s->KojiMeiText, S("\t"), Arrival::Paste);
        afterTheKey();
    }
    EXPECT_EQ(s->KojiMeiText->text(), S("本社"));
    {
        MsgScript none;
        QTest::keyClick(s->KojiMeiText, Qt::Key_Return);
        QApplication::processEvents();
    }
}

class PlanEntryBoxes : public PlanScreenUi {};

TEST_P(PlanEntryBoxes, ThePlanScreensCalculatorLineGoesThroughTheFilter)
{
    frmKtyT5* f = open();
    ASSERT_NE(f, nullptr);
    const QStringList outside = boxesOutsideTheFilter(f);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u' ').toStdString();
    typeAsUser(f->CalcDspCombo->lineEdit(), S("〜"));
    EXPECT_EQ(f->CalcDspCombo->currentText(), S("～"));
}

INSTANTIATE_TEST_SUITE_P(Display, PlanEntryBoxes, ::testing::Values(QSize(1024, 768)));
