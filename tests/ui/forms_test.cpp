#include "platform/ui/flexgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgdialog.h"

#include "support/msg_script.h"
#include "support/qt_print.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat::ui;

namespace {

std::vector<std::string> events;

class Probe : public Form {
public:
    int cancelUnload = 0;
    void Load() override { events.push_back(formName().toStdString() + " Load"); }
    void Activate() override { events.push_back(formName().toStdString() + " Activate"); }
    void Unload(int& cancel) override
    {
        events.push_back(formName().toStdString() + " Unload");
        cancel = cancelUnload;
    }
    void KeyDown(int& keyCode, int shift) override
    {
        events.push_back("KeyDown " + std::to_string(keyCode) + " " + std::to_string(shift));
    }
    void KeyPress(int& keyAscii) override { events.push_back("KeyPress " + std::to_string(keyAscii)); }
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        events.clear();
        forms().reset();
        for (const char* n : {"frmA", "frmB", "frmC"})
            forms().registerForm(QString::fromLatin1(n), [] { return new Probe; });
    }
    void TearDown() override
    {
        forms().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static std::vector<std::string> take()
    {
        std::vector<std::string> e;
        e.swap(events);
        return e;
    }
    using V = std::vector<std::string>;
};

}  // namespace

TEST_F(FormsTest, ShowCreatesLoadsAndActivatesAScreenOnce)
{
    Form* a = forms().Show(QStringLiteral("frmA"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(forms().form(QStringLiteral("frmA")), a);
    EXPECT_EQ(take(), (V{"frmA Load", "frmA Activate"}));
    // Showing the active screen again does nothing more.
    EXPECT_EQ(forms().Show(QStringLiteral("frmA")), a);
    EXPECT_EQ(take(), V{});
    // Load alone creates without showing or activating.
    Form* b = forms().Load(QStringLiteral("frmB"));
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(take(), V{"frmB Load"});
    EXPECT_EQ(forms().form(QStringLiteral("frmC")), nullptr);
    EXPECT_EQ(forms().Show(QStringLiteral("unknown")), nullptr);
}

TEST_F(FormsTest, ActivateRunsOnReturnButNotOnQtsWindowActivation)
{
    const plat::MsgHandler testRun = plat::setMsgHandler(&showMessageBox);
    Form* a = forms().Show(QStringLiteral("frmA"));
    QApplication::setActiveWindow(a);
    take();

    // A message box over the screen: closing it activates the window again in Qt.
    QTimer::singleShot(20, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().first()->click();
    });
    plat::MsgBox(QStringLiteral("確認"), plat::vbOKOnly);
    QApplication::setActiveWindow(a);
    a->activateWindow();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(a, &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(take(), V{});
    plat::setMsgHandler(testRun);

    // Another screen over it, then hidden: the first one is brought back.
    forms().Show(QStringLiteral("frmB"));
    forms().Hide(QStringLiteral("frmB"));
    EXPECT_EQ(take(), (V{"frmB Load", "frmB Activate", "frmA Activate"}));
    // Shown again after hiding: Activate, no Load.
    forms().Show(QStringLiteral("frmB"));
    EXPECT_EQ(take(), V{"frmB Activate"});
    // Showing a screen that is shown but not active activates it.
    forms().Show(QStringLiteral("frmA"));
    EXPECT_EQ(take(), V{"frmA Activate"});
    EXPECT_EQ(forms().activeForm(), a);
    // Unloading the active screen brings back the one shown before it.
    forms().Show(QStringLiteral("frmB"));
    forms().Unload(QStringLiteral("frmB"));
    EXPECT_EQ(take(), (V{"frmB Activate", "frmB Unload", "frmA Activate"}));
}

TEST_F(FormsTest, UnloadClearsTheReferenceAndMayBeCancelled)
{
    QSignalSpy allGone(&forms(), &FormManager::allUnloaded);
    auto* a = static_cast<Probe*>(forms().Show(QStringLiteral("frmA")));
    QPointer<Form> watch(a);
    take();
    a->cancelUnload = 1;
    EXPECT_FALSE(forms().Unload(QStringLiteral("frmA")));
    EXPECT_EQ(forms().form(QStringLiteral("frmA")), a);
    EXPECT_TRUE(a->isVisible());
    a->cancelUnload = 0;
    EXPECT_TRUE(forms().Unload(QStringLiteral("frmA")));
    EXPECT_EQ(take(), (V{"frmA Unload", "frmA Unload"}));
    EXPECT_EQ(forms().form(QStringLiteral("frmA")), nullptr);
    EXPECT_EQ(allGone.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    // Unloading or hiding a screen that does not exist does nothing.
    EXPECT_TRUE(forms().Unload(QStringLiteral("frmA")));
    forms().Hide(QStringLiteral("frmB"));
    EXPECT_EQ(take(), V{});
}

TEST_F(FormsTest, TheWorkingScreensAreGoneEvenWhileACalledScreenStaysLoadedHidden)
{
    // frmA and frmB are worked in; frmC stands for a screen called from one of them and only
    // hidden when the user leaves it.
    forms().setWorkingScreens({QStringLiteral("frmA"), QStringLiteral("frmB")});
    QSignalSpy gone(&forms(), &FormManager::workingScreensGone);
    forms().Show(QStringLiteral("frmA"));
    forms().Show(QStringLiteral("frmC"));
    forms().Hide(QStringLiteral("frmC"));

    // A switch unloads one working screen before it shows the next: nothing is over.
    forms().Unload(QStringLiteral("frmA"));
    forms().Show(QStringLiteral("frmB"));
    QCoreApplication::processEvents();
    EXPECT_EQ(gone.count(), 0);

    forms().Unload(QStringLiteral("frmB"));
    EXPECT_EQ(gone.count(), 0);  // told once the switch could be over
    QCoreApplication::processEvents();
    EXPECT_EQ(gone.count(), 1);
    EXPECT_NE(forms().form(QStringLiteral("frmC")), nullptr);
}

// A screen still shown keeps the program, whatever became of the screens worked in; once it is
// hidden too, the program is over.
TEST_F(FormsTest, TheProgramDoesNotEndWhileAScreenIsShown)
{
    forms().setWorkingScreens({QStringLiteral("frmA"), QStringLiteral("frmB")});
    QSignalSpy gone(&forms(), &FormManager::workingScreensGone);
    forms().Show(QStringLiteral("frmA"));
    forms().Show(QStringLiteral("frmC"));
    forms().Unload(QStringLiteral("frmA"));
    QCoreApplication::processEvents();
    EXPECT_EQ(gone.count(), 0);
    ASSERT_NE(forms().form(QStringLiteral("frmC")), nullptr);
    EXPECT_TRUE(forms().form(QStringLiteral("frmC"))->isVisible());

    forms().Hide(QStringLiteral("frmC"));
    EXPECT_EQ(gone.count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(gone.count(), 1);
}

TEST_F(FormsTest, SwitchingScreensMakesAFreshScreenEachTime)
{
    // The menu: unload the start screen, show the sheet; leaving the sheet unloads it and
    // shows the start screen again, which is a new screen with a new Load.
    Form* first = forms().Show(QStringLiteral("frmA"));
    forms().Hide(QStringLiteral("frmA"));
    forms().Unload(QStringLiteral("frmA"));
    forms().Unload(QStringLiteral("frmC"));
    forms().Show(QStringLiteral("frmB"));
    forms().Unload(QStringLiteral("frmB"));
    Form* second = forms().Show(QStringLiteral("frmA"));
    EXPECT_EQ(take(), (V{"frmA Load", "frmA Activate", "frmA Unload", "frmB Load", "frmB Activate",
                         "frmB Unload", "frmA Load", "frmA Activate"}));
    EXPECT_NE(second, nullptr);
    (void)first;
}

TEST_F(FormsTest, TheCloseButtonUnloadsThroughTheManager)
{
    auto* a = static_cast<Probe*>(forms().Show(QStringLiteral("frmA")));
    take();
    a->cancelUnload = 1;
    a->close();
    EXPECT_TRUE(a->isVisible());
    a->cancelUnload = 0;
    a->close();
    EXPECT_EQ(take(), (V{"frmA Unload", "frmA Unload"}));
    EXPECT_EQ(forms().form(QStringLiteral("frmA")), nullptr);
}

TEST_F(FormsTest, EndProgramRunsNoFurtherEvents)
{
    QSignalSpy ended(&forms(), &FormManager::programEnded);
    forms().Show(QStringLiteral("frmA"));
    forms().Show(QStringLiteral("frmB"));
    take();
    forms().EndProgram();
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(forms().form(QStringLiteral("frmA")), nullptr);
    EXPECT_EQ(forms().Show(QStringLiteral("frmC")), nullptr);
    EXPECT_EQ(take(), V{});
}

TEST_F(FormsTest, KeysThatReachTheScreenRaiseItsKeyEvents)
{
    Form* a = forms().Show(QStringLiteral("frmA"));
    take();
    QTest::keyClick(a, Qt::Key_Return);
    QTest::keyClick(a, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(a, Qt::Key_F1, Qt::ControlModifier | Qt::AltModifier);
    // The modifier keys raise KeyDown of their own (16 Shift, 17 Ctrl, 18 Alt) before the key
    // they modify, so a handler sees every key as it goes down.
    EXPECT_EQ(take(), (V{"KeyDown 13 0", "KeyPress 13", "KeyDown 16 1", "KeyDown 46 1",
                         "KeyDown 17 2", "KeyDown 18 6", "KeyDown 112 6"}));
}

TEST_F(FormsTest, KeysOfAControlDoNotReachTheScreen)
{
    Form* a = forms().Show(QStringLiteral("frmA"));
    auto* edit = new QLineEdit(a);
    edit->show();
    a->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(a));
    edit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    take();
    QTest::keyClick(edit, Qt::Key_F5);  // the box does not use it and passes it on
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(take(), V{});
}

namespace {

// A screen with two boxes side by side, a panel laid over the left one holding a box and a
// grid, and a box below, outside the panel: a = left (covered), b = right, c = below.
struct CoveredScreen {
    Form screen;
    QLineEdit* a = new QLineEdit(&screen);
    QLineEdit* b = new QLineEdit(&screen);
    QFrame* panel = new QFrame(&screen);
    QLineEdit* inPanel = new QLineEdit(panel);
    FlexGrid* grid = new FlexGrid(panel);
    QLineEdit* c = new QLineEdit(&screen);

    CoveredScreen()
    {
        screen.resize(400, 300);
        a->setGeometry(10, 10, 100, 20);
        b->setGeometry(250, 10, 100, 20);
        c->setGeometry(10, 250, 100, 20);
        panel->setGeometry(0, 0, 200, 200);
        inPanel->setGeometry(10, 10, 100, 20);
        grid->setGeometry(10, 50, 150, 100);
        screen.addCoveringPanel(panel);
        screen.show();
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // The controls Tab (or Shift+Tab) gives the focus to, `n` presses from `from`.
    std::vector<QWidget*> tabs(QWidget* from, int n, bool back = false)
    {
        from->setFocus();
        std::vector<QWidget*> out;
        for (int i = 0; i < n; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            out.push_back(QApplication::focusWidget());
        }
        return out;
    }
};

}  // namespace

// A shown panel covers the controls stacked under it whose place it overlaps: Tab and
// Shift+Tab pass over them, and a box of the panel that is hidden with the focus gives it to
// the next control in sight. A hidden panel, or one stacked under a control, covers nothing.
TEST(CoveringPanels, TabAndAHiddenBoxPassOverTheControlsAPanelCovers)
{
    CoveredScreen s;
    QWidget* view = s.grid->view();
    EXPECT_TRUE(s.screen.coveredByPanel(s.a));
    EXPECT_FALSE(s.screen.coveredByPanel(s.b));
    EXPECT_FALSE(s.screen.coveredByPanel(s.inPanel));
    EXPECT_EQ(s.tabs(s.inPanel, 4), (std::vector<QWidget*>{view, s.c, s.b, s.inPanel}));
    EXPECT_EQ(s.tabs(s.inPanel, 4, true), (std::vector<QWidget*>{s.b, s.c, view, s.inPanel}));

    // The box of the panel hidden while it has the focus: the focus goes on to the grid.
    s.inPanel->setFocus();
    s.inPanel->hide();
    EXPECT_EQ(QApplication::focusWidget(), view);
    // Alone in the panel with everything else covered or hidden, Tab keeps the focus there.
    s.b->hide();
    s.c->hide();
    EXPECT_EQ(s.tabs(view, 2), (std::vector<QWidget*>{view, view}));
    s.b->show();
    s.c->show();
    s.inPanel->show();

    // Hidden, the panel covers nothing; stacked under the box, it does not cover that box.
    s.panel->hide();
    EXPECT_FALSE(s.screen.coveredByPanel(s.a));
    EXPECT_EQ(s.tabs(s.a, 2), (std::vector<QWidget*>{s.b, s.c}));
    s.panel->show();
    s.panel->stackUnder(s.a);
    EXPECT_FALSE(s.screen.coveredByPanel(s.a));
    s.panel->raise();
    EXPECT_TRUE(s.screen.coveredByPanel(s.a));
}

TEST(KeyCodes, QtKeysMapToWindowsKeyCodes)
{
    struct Case { int key; Qt::KeyboardModifiers mods; const char* text; int code; int ascii; } cases[] = {
        {Qt::Key_Return, {}, "\r", 13, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 13},
        {Qt::Key_Escape, {}, "\x1b", 27, 27},
        {Qt::Key_Insert, {}, "", 45, 0},
        {Qt::Key_Delete, {}, "\x7f", 46, 0},
        {Qt::Key_Up, {}, "", 38, 0},
        {Qt::Key_Down, {}, "", 40, 0},
        {Qt::Key_Left, {}, "", 37, 0},
        {Qt::Key_Right, {}, "", 39, 0},
        {Qt::Key_F1, {}, "", 112, 0},
        {Qt::Key_F12, {}, "", 123, 0},
        {Qt::Key_Backspace, {}, "\b", 8, 8},
        {Qt::Key_5, {}, "5", 53, 53},
        {Qt::Key_0, Qt::KeypadModifier, "0", 96, 48},
        {Qt::Key_9, Qt::KeypadModifier, "9", 105, 57},
        {Qt::Key_Asterisk, Qt::KeypadModifier, "*", 106, 42},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", 107, 43},
        {Qt::Key_Minus, Qt::KeypadModifier, "-", 109, 45},
        {Qt::Key_Period, Qt::KeypadModifier, ".", 110, 46},
        {Qt::Key_Slash, Qt::KeypadModifier, "/", 111, 47},
        {Qt::Key_Home, Qt::KeypadModifier, "", 36, 0},  // keypad without Num Lock
        {Qt::Key_A, {}, "a", 65, 97},
        {Qt::Key_A, Qt::ShiftModifier, "A", 65, 65},
        {Qt::Key_C, Qt::ControlModifier, "\x03", 67, 3},
        {Qt::Key_A, Qt::AltModifier, "a", 65, 0},
        {Qt::Key_unknown, {}, "国", 0, 0x56FD},
    };
    for (const auto& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
        EXPECT_EQ(keyCodeOf(&e), c.code) << c.key;
        EXPECT_EQ(keyAsciiOf(&e), c.ascii) << c.key;
        if (c.code) EXPECT_EQ(qtKeyOf(c.code), c.key == Qt::Key_Enter ? int(Qt::Key_Return) : c.key) << c.code;
    }
}

TEST(KeyHandlers, KeyDownAndKeyPressMaySwallowOrChangeAKey)
{
    QLineEdit edit;
    std::vector<std::string> log;
    setKeyHandlers(&edit, {[&](int& code, int shift) {
                               log.push_back("down " + std::to_string(code) + " " + std::to_string(shift));
                               if (code == vbKeyDelete) code = 0;  // swallowed
                           },
                           [&](int& ascii) {
                               log.push_back("press " + std::to_string(ascii));
                               if (ascii == 'x') ascii = 0;         // refused
                               if (ascii == 'a') ascii = 'A';       // typed as another
                           },
                           {}});
    QTest::keyClicks(&edit, QStringLiteral("axb"));
    EXPECT_EQ(edit.text(), QStringLiteral("Ab"));
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("Ab"));
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(log, (std::vector<std::string>{"down 65 0", "press 97", "down 88 0", "press 120",
                                             "down 66 0", "press 98", "down 46 0", "down 13 0",
                                             "press 13"}));
}

TEST(KeyHandlers, SentKeysArriveQueuedLikeTypedOnes)
{
    QLineEdit edit;
    std::vector<int> codes;
    setKeyHandlers(&edit, {[&](int& code, int) { codes.push_back(code); }, {}, {}});
    sendKey(&edit, vbKeyEscape);
    sendKey(&edit, vbKeyUp);
    EXPECT_TRUE(codes.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(codes, (std::vector<int>{27, 38}));
}

namespace {

// A parent that notes every key its children pass on to it.
class KeyParent : public QWidget {
public:
    std::vector<int> reached;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        reached.push_back(e->key());
        e->ignore();
    }
};

// A screen whose KeyDown may show a message box.
class BoxForm : public Form {
public:
    bool boxOnKeyDown = false;
    std::vector<std::string> log;
    void KeyDown(int& keyCode, int) override
    {
        log.push_back("down " + std::to_string(keyCode));
        if (boxOnKeyDown) plat::MsgBox(QStringLiteral("KeyDown"));
    }
    void KeyPress(int& keyAscii) override { log.push_back("press " + std::to_string(keyAscii)); }
};

}  // namespace

// A key whose handler showed a message box has been answered there: it raises no KeyPress
// after its KeyDown, takes no default action of the control and is not passed on to the screen
// (which, a real box just closed, has not got the focus back and would take it for its own).
TEST(KeyHandlers, AKeyWhoseHandlerShowedAMessageBoxGoesNoFurther)
{
    enum Box { None, OnKeyDown, OnKeyPress };
    struct Case { Box box; std::vector<std::string> log; bool passedOn; } cases[] = {
        {None, {"down 13", "press 13"}, true},
        {OnKeyDown, {"down 13"}, false},
        {OnKeyPress, {"down 13", "press 13"}, false},
    };
    for (const Case& c : cases) {
        KeyParent parent;
        auto* edit = new QLineEdit(&parent);
        auto* grid = new FlexGrid(&parent);
        grid->setRows(5);
        grid->setCols(3);
        grid->setGeometry(0, 40, 300, 120);
        parent.resize(300, 200);
        parent.show();
        std::vector<std::string> log;
        const auto down = [&](int& code, int) {
            log.push_back("down " + std::to_string(code));
            if (c.box == OnKeyDown) plat::MsgBox(QStringLiteral("KeyDown"));
        };
        const auto press = [&](int& ascii) {
            log.push_back("press " + std::to_string(ascii));
            if (c.box == OnKeyPress) plat::MsgBox(QStringLiteral("KeyPress"));
        };
        setKeyHandlers(edit, {down, press, {}});
        grid->KeyDown = down;
        grid->KeyPress = press;
        for (QWidget* target : {static_cast<QWidget*>(edit), static_cast<QWidget*>(grid->view())}) {
            SCOPED_TRACE(std::string(target == edit ? "text box" : "grid") + ", box " + std::to_string(c.box));
            MsgScript msg;
            if (c.box != None) msg.expect(plat::vbOK);
            log.clear();
            parent.reached.clear();
            QTest::keyClick(target, Qt::Key_Return);
            EXPECT_EQ(log, c.log);
            EXPECT_EQ(parent.reached, c.passedOn ? std::vector<int>{Qt::Key_Return} : std::vector<int>{});
        }
        // The grid's own move waits for the answer too: a box on Down leaves the cursor.
        MsgScript msg;
        if (c.box == OnKeyDown) msg.expect(plat::vbOK);
        grid->setRow(1);
        QTest::keyClick(grid->view(), Qt::Key_Down);
        EXPECT_EQ(grid->Row(), c.box == OnKeyDown ? 1 : 2) << c.box;
    }
    // A screen's own key: no KeyPress after a box on its KeyDown.
    BoxForm form;
    form.show();
    QTest::keyClick(&form, Qt::Key_Return);
    form.boxOnKeyDown = true;
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        QTest::keyClick(&form, Qt::Key_Return);
    }
    EXPECT_EQ(form.log, (std::vector<std::string>{"down 13", "press 13", "down 13"}));
}
