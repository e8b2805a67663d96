// The program's wait display: every call goes to the screen in front (the one whose Load runs,
// else the active one); without such a screen, or with one that has no wait display, nothing
// shows and the bar is placed by a 1024 x 768 display.
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/ui/waitdisplay.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace plat::ui;

namespace {

// A screen with a progress bar as its wait display; `onLoad` runs in its Load.
class BarScreen : public Form {
public:
    BarScreen()
    {
        bar = new ProgressBar(this);
        bar->hide();
        wait = std::make_unique<ScreenBar>(this, bar, [] { return 345.0; });
        setWidth(9000);
        setHeight(6000);
    }
    plat::WaitDisplay* waitDisplay() override { return wait.get(); }
    void Load() override
    {
        if (onLoad) onLoad();
    }
    ProgressBar* bar = nullptr;
    std::unique_ptr<ScreenBar> wait;
    std::function<void()> onLoad;
};

class WaitDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setScreenPixels(QSize(1024, 768));
        forms().reset();
        forms().registerForm(QStringLiteral("frmBar"), [] { return new BarScreen; });
        forms().registerForm(QStringLiteral("frmLoading"), [] { return new BarScreen; });
        forms().registerForm(QStringLiteral("frmPlain"), [] { return new Form; });
        installWaitDisplay();
    }
    void TearDown() override
    {
        plat::setWaitDisplay(nullptr);
        forms().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setScreenPixels(QSize());
    }
    static BarScreen* screen(const char* name)
    {
        return dynamic_cast<BarScreen*>(forms().form(QString::fromLatin1(name)));
    }
    // A step as the logic runs it: range, value, shown.
    static void step()
    {
        plat::WaitDisplay& w = plat::Wait();
        w.barRange(0, 5);
        w.barValue(4);
        w.barVisible(true);
    }
};

}  // namespace

TEST_F(WaitDisplayTest, TheStepShowsOnTheScreenInFrontOnly)
{
    forms().Show(QStringLiteral("frmBar"));
    BarScreen* s = screen("frmBar");
    ASSERT_NE(s, nullptr);

    struct Case {
        const char* front;   // shown before the step ("" for the bar screen itself)
        bool barShown;       // the bar screen's bar after the step
    } cases[] = {
        {"", true},          // the bar screen in front
        {"frmPlain", false}, // a screen without a wait display in front: nothing shows
    };
    for (const Case& c : cases) {
        s->bar->hide();
        s->bar->setValue(0);
        if (*c.front) forms().Show(QString::fromLatin1(c.front));
        step();
        EXPECT_EQ(!s->bar->isHidden(), c.barShown) << c.front;
        EXPECT_EQ(s->bar->Value(), c.barShown ? 4 : 0) << c.front;
    }
}

TEST_F(WaitDisplayTest, TheBarIsPlacedByTheMeasuresOfTheScreenInFront)
{
    // No screen at all: a 1024 x 768 display, and nothing happens.
    forms().reset();
    const plat::WaitMeasures none = plat::Wait().barMeasures();
    EXPECT_EQ(none.width, 15360);
    EXPECT_EQ(none.height, 11520);
    EXPECT_EQ(none.barHeight, 300);
    step();

    forms().registerForm(QStringLiteral("frmBar"), [] { return new BarScreen; });
    forms().Show(QStringLiteral("frmBar"));
    BarScreen* s = screen("frmBar");
    const plat::WaitMeasures m = plat::Wait().barMeasures();
    EXPECT_EQ(m.width, s->ScaleWidth());
    EXPECT_EQ(m.height, s->ScaleHeight());
    EXPECT_EQ(m.barHeight, 345);
    plat::Wait().barPlace(m.width / 2, m.barHeight, m.width / 4, m.height / 2);
    EXPECT_EQ(s->bar->geometry(), QRect(pxX(m.width / 4), pxY(m.height / 2), pxX(m.width / 2), pxY(345)));
    plat::Wait().barVisible(false);
    EXPECT_TRUE(s->bar->isHidden());
}

TEST_F(WaitDisplayTest, AScreenWhoseLoadRunsIsInFront)
{
    forms().Show(QStringLiteral("frmBar"));
    BarScreen* other = screen("frmBar");
    // The loading screen is made by its factory before Load: the step goes to it, not to the
    // active screen behind.
    forms().registerForm(QStringLiteral("frmLoading"), [] {
        auto* s = new BarScreen;
        s->onLoad = [s] {
            step();
            EXPECT_FALSE(s->bar->isHidden());
            EXPECT_EQ(s->bar->Value(), 4);
        };
        return s;
    });
    forms().Show(QStringLiteral("frmLoading"));
    EXPECT_TRUE(other->bar->isHidden());
    EXPECT_EQ(forms().frontForm(), screen("frmLoading"));
}
