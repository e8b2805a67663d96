/*
 * Checks that installWheelToKeys turns vertical wheel turns into arrow keys posted to the focused
 * control, whatever widget is under the cursor, and delivered only once events are processed. Each
 * test installs the filter, shows an active window and sets focus before turning the wheel. The
 * first test records key codes through setKeyHandlers; the second watches a FlexGrid's row.
 */
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/wheelfilter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vector>

using namespace plat::ui;

namespace {

// Sends the wheel event synchronously at the widget's centre with a vertical angle delta; 120 is
// one notch.
void turnWheel(QWidget* over, int delta)
{
    const QPointF pos(over->width() / 2.0, over->height() / 2.0);
    QWheelEvent e(pos, over->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(over, &e);
}

}  // namespace

TEST(WheelToKeys, EachNotchIsAnArrowKeyForTheFocusedControl)
{
    installWheelToKeys();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* focused = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(focused);
    layout->addWidget(other);
    std::vector<int> keys;
    setKeyHandlers(focused, {[&](int& code, int) { keys.push_back(code); }, {}, {}});
    // Codes from this control are negated, so any negative entry would show the key went to the
    // control under the wheel instead of the focused one.
    setKeyHandlers(other, {[&](int& code, int) { keys.push_back(-code); }, {}, {}});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focused);

    turnWheel(other, 120);   // over another control: the focused one gets the key
    turnWheel(other, -240);
    turnWheel(focused, 60);
    // Two half-notches of 60 add up to one notch, giving the single final 38.
    turnWheel(focused, 60);
    EXPECT_TRUE(keys.empty());  // queued like typed keys
    QCoreApplication::processEvents();
    EXPECT_EQ(keys, (std::vector<int>{38, 40, 40, 38}));

    // A window that keeps the wheel for itself.
    keys.clear();
    // With this set on the window, the wheel is not turned into keys.
    setNativeWheel(&window, true);
    turnWheel(focused, 120);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keys.empty());
}

TEST(WheelToKeys, TheWheelMovesTheCursorOfAFocusedGrid)
{
    installWheelToKeys();
    QWidget window;
    window.resize(300, 200);
    FlexGrid grid(&window);
    grid.setGeometry(0, 0, 300, 200);
    grid.setRows(20);
    grid.setCols(3);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid.SetFocus();
    int changes = 0;
    grid.RowColChange = [&] { ++changes; };
    // Turned over the viewport, the widget that gets a table view's wheel events; two downward
    // notches end on row 3, and each fires RowColChange once.
    turnWheel(grid.view()->viewport(), -120);
    turnWheel(grid.view()->viewport(), -120);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(changes, 2);
    turnWheel(grid.view()->viewport(), 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.Row(), 2);
}
