#pragma once
// The wait display: the hint label and the progress bar a screen shows while a long step runs
// (a folder copy, the reading of every room, the building of the totals). Logic reaches it
// through Wait(), as it reaches message boxes through MsgBox. The program installs one display
// that draws on the screen in front (plat::ui::installWaitDisplay); tests install their own
// for their scope. Without one nothing is shown.

#include <QString>

namespace plat {

// The measures a long step places the bar by: the screen's client width and height and the
// height it gives its bar, in twips. Without a screen: a 1024 x 768 display.
struct WaitMeasures {
    double width = 15360;
    double height = 11520;
    double barHeight = 300;
};

// Every member does nothing unless a screen (or a test) gives it something to do.
class WaitDisplay {
public:
    virtual ~WaitDisplay() = default;

    // The hint label: caption set, placed where the screen shows it and shown.
    virtual void hintShow(const QString& caption) { (void)caption; }
    // The caption only: the label keeps its place and visibility.
    virtual void hintCaption(const QString& caption) { (void)caption; }
    virtual void hintHide() {}

    // The bar takes the hint label's width, height and left edge and stands right under it.
    virtual void barUnderHint() {}
    // The bar's place, Control_Move order (width, height, left, top), in twips.
    virtual void barPlace(double width, double height, double left, double top)
    {
        (void)width, (void)height, (void)left, (void)top;
    }
    virtual void barRange(int min, int max) { (void)min, (void)max; }
    virtual void barValue(int value) { (void)value; }
    // Shows the bar where the screen keeps it while it waits, or hides it.
    virtual void barVisible(bool visible) { (void)visible; }

    virtual WaitMeasures barMeasures() const { return {}; }
};

// The installed display (one that shows nothing when none is).
WaitDisplay& Wait();
// Installs a display; nullptr: none. Returns the previous one.
WaitDisplay* setWaitDisplay(WaitDisplay* display);

// Runs `step` with the bar shown at `value` meanwhile and hidden after it, and returns what
// the step returns: a step that gives no progress of its own (a tree copy) still shows that
// it runs.
template <class Step>
auto withWaitBar(int value, Step step) -> decltype(step())
{
    struct Hide {
        ~Hide() { Wait().barVisible(false); }
    } hide;
    Wait().barValue(value);
    Wait().barVisible(true);
    return step();
}

}  // namespace plat
