/*
 * Routes the program's wait display to whichever screen is in front, and lets a screen that has
 * only a progress bar act as a wait display. installWaitDisplay registers one static forwarder.
 * Each forwarded call looks up the front form again, so the hint and the bar calls of one step can
 * reach different screens. ScreenBar drives the screen's bar directly: it places the bar by twips
 * or through the screen's own callback, and it reports the screen's scale size.
 */
#include "platform/ui/waitdisplay.h"

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"

#include <utility>

namespace plat::ui {
namespace {

// Forwards to the screen in front, which may change between two calls of one step.
class FrontScreenWait : public plat::WaitDisplay {
public:
    void hintShow(const QString& caption) override { to().hintShow(caption); }
    void hintCaption(const QString& caption) override { to().hintCaption(caption); }
    void hintHide() override { to().hintHide(); }
    void barUnderHint() override { to().barUnderHint(); }
    void barPlace(double width, double height, double left, double top) override
    {
        to().barPlace(width, height, left, top);
    }
    void barRange(int min, int max) override { to().barRange(min, max); }
    void barValue(int value) override { to().barValue(value); }
    void barVisible(bool visible) override { to().barVisible(visible); }
    plat::WaitMeasures barMeasures() const override { return to().barMeasures(); }

private:
    static plat::WaitDisplay& to()
    {
        // This base WaitDisplay, kept for the whole run, takes the calls when no form is in front
        // or the front form gives no wait display.
        static plat::WaitDisplay nothing;
        Form* f = forms().frontForm();
        plat::WaitDisplay* d = f ? f->waitDisplay() : nullptr;
        return d ? *d : nothing;
    }
};

}  // namespace

void installWaitDisplay()
{
    // Being static, the object handed to setWaitDisplay stays valid for the whole run. Repeated
    // calls register the same object again.
    static FrontScreenWait front;
    plat::setWaitDisplay(&front);
}

ScreenBar::ScreenBar(Form* screen, ProgressBar* bar, std::function<double()> barHeight, Place place)
    : screen_(screen), bar_(bar), barHeight_(std::move(barHeight)), place_(std::move(place))
{
}

void ScreenBar::barPlace(double width, double height, double left, double top)
{
    // When a place callback is set, the screen places the bar itself. Otherwise moveTw is given
    // left and top before width and height.
    if (place_) place_(width, height, left, top);
    else moveTw(bar_, left, top, width, height);
}

void ScreenBar::barRange(int min, int max)
{
    bar_->setMin(min);
    bar_->setMax(max);
}

void ScreenBar::barValue(int value) { bar_->setValue(value); }

void ScreenBar::barVisible(bool visible)
{
    bar_->setVisible(visible);
    // Raising the bar puts it above sibling controls that overlap it.
    if (visible) bar_->raise();
}

plat::WaitMeasures ScreenBar::barMeasures() const
{
    plat::WaitMeasures m;
    m.width = screen_->ScaleWidth();
    m.height = screen_->ScaleHeight();
    // Without a callback, barHeight keeps the default value of WaitMeasures.
    if (barHeight_) m.barHeight = barHeight_();
    return m;
}

}  // namespace plat::ui
