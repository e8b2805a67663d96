#include "platform/doevents.h"
#include "platform/wheel.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

TEST(Wheel, AnyTurnAwayIsUpAndEverythingElseDown)
{
    struct Case { int zDelta; int key; } cases[] = {
        {120, 38}, {-120, 40}, {0, 40}, {1, 38}, {-1, 40}, {240, 38},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::wheelKeyCode(c.zDelta), c.key) << c.zDelta;
}

TEST(Wheel, MovementsGatherIntoWholeNotches)
{
    struct Case { std::vector<int> deltas; std::vector<int> notches; } cases[] = {
        {{120}, {120}},
        {{-120}, {-120}},
        {{240}, {120, 120}},            // two notches in one event
        {{60, 60}, {120}},              // a fine wheel: two halves make one notch
        {{60, -60, -60}, {-120}},       // turning back drops the half notch gathered
        {{15, 15, 15, 15, 15, 15, 15, 15, 15}, {120}},
        {{0}, {}},
        {{-100}, {}},
    };
    for (const Case& c : cases) {
        plat::WheelNotches w;
        std::vector<int> got;
        for (int d : c.deltas) {
            for (int n : w.feed(d)) got.push_back(n);
        }
        EXPECT_EQ(got, c.notches);
    }
}

TEST(DoEvents, ASecondClickCannotReenterWorkThatLetsEventsRun)
{
    int started = 0, refused = 0, finished = 0;
    std::function<void()> longWork = [&] {
        plat::BusyGuard busy;
        if (!busy) {
            ++refused;
            return;
        }
        ++started;
        // A second click arrives while the work lets events run.
        QTimer::singleShot(0, longWork);
        for (int step = 0; step < 5; ++step) plat::DoEvents();
        ++finished;
    };
    longWork();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(plat::BusyGuard::busy());
    // Once the work is over, the next click is served again.
    longWork();
    EXPECT_EQ(started, 2);
    plat::DoEvents();
}

TEST(DoEvents, UnguardedHandlersStillRunMeanwhile)
{
    // The printer-stop button takes no guard: it runs while the print lets events run.
    bool stopped = false;
    {
        plat::BusyGuard busy;
        ASSERT_TRUE(busy);
        QTimer::singleShot(0, [&] { stopped = true; });
        plat::DoEvents();
    }
    EXPECT_TRUE(stopped);
}
