#pragma once
// The plan takeoff screen's stand-in while the program has none: it shows itself and its
// close button ---終了--- (Enter or ESC act alike), which hides it without handing anything
// back, so the calculation sheet comes back as it was. The real plan screen takes its name
// (core::kPlanScreenName) in the screen manager.

#include "platform/ui/forms.h"

class QPushButton;

namespace formula_aids::ui {

class EmptyPlanScreen : public plat::ui::Form {
    Q_OBJECT
public:
    EmptyPlanScreen();

    void Load() override;
    void KeyDown(int& keyCode, int shift) override;

    QPushButton* KtyGamenEnd = nullptr;

private:
    void leave();
};

}  // namespace formula_aids::ui
