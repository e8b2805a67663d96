#pragma once
// The totals screen, for now only its frame: it fits itself to the display, stands where the
// start screen was left, and goes back to the start screen on ESC (集計表閉じる).

#include "platform/ui/forms.h"

class QPushButton;

class frmKDMsiageSYUKEY : public plat::ui::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmKDMsiageSYUKEY";
    frmKDMsiageSYUKEY();
    void Load() override;
    void KeyDown(int& keyCode, int shift) override;
    // 集計表閉じる[ESC]: unloads the totals screen and shows the start screen again.
    void ComSyukeiEnd_Click();

    QPushButton* ComSyukeiEnd = nullptr;
};
