#pragma once
// The start screen. For now it only fits itself to the display and shows its caption.

#include "platform/ui/forms.h"

class QLabel;

class frmKDMsiageStart : public plat::ui::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmKDMsiageStart";
    frmKDMsiageStart();
    void Load() override;

private:
    QLabel* caption_;
};
