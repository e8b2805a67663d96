#pragma once
// The calculation-sheet screen, for now only its frame: it fits itself to the display, stands
// where the start screen was left, and goes back to the start screen on ESC.

#include "platform/ui/forms.h"

class QPushButton;

class frmKDMsiageKeisan : public plat::ui::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmKDMsiageKeisan";
    frmKDMsiageKeisan();
    void Load() override;
    void KeyDown(int& keyCode, int shift) override;
    // ESC and the end button: unloads the sheet and shows the start screen again.
    void ComKsanEnd_Click();

    QPushButton* ComKsanEnd = nullptr;
};
