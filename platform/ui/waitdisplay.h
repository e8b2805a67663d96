#pragma once
// The program's wait display and the wait display of a screen that has only a progress bar.

#include "platform/waitdisplay.h"

#include <functional>

namespace plat::ui {

class Form;
class ProgressBar;

// Installs the program's wait display: every call goes to the wait display of the screen in
// front (FormManager::frontForm); a screen without one shows nothing.
void installWaitDisplay();

// A screen's progress bar as its wait display (the screen has no hint label). The bar is
// raised when shown. `barHeight` gives the height the screen gives its bar (twips); `place`
// replaces the default placing by twips (moveTw).
class ScreenBar : public plat::WaitDisplay {
public:
    using Place = std::function<void(double width, double height, double left, double top)>;
    ScreenBar(Form* screen, ProgressBar* bar, std::function<double()> barHeight = {}, Place place = {});

    void barPlace(double width, double height, double left, double top) override;
    void barRange(int min, int max) override;
    void barValue(int value) override;
    void barVisible(bool visible) override;
    plat::WaitMeasures barMeasures() const override;

private:
    Form* screen_;
    ProgressBar* bar_;
    std::function<double()> barHeight_;
    Place place_;
};

}  // namespace plat::ui
