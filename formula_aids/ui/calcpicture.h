#pragma once
// The calculator panel of the calculation sheet: the formula line, the twenty keys, the
// rounding switch with its two place digits and its scale, 躯体楓丸呼出 and 終了[ESC]. What
// happens is decided by formula_aids::CalcPad; this panel lays the controls out from the
// space right of the part tabs and the sheet's font size, passes their events on and shows
// the state the pad leaves.

#include "formula_aids/calcpad.h"

#include <QFrame>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace plat::ui {
class Slider;
}

namespace formula_aids::ui {

class CalcPicture : public QFrame {
    Q_OBJECT
public:
    // `run` runs a handler of the pad and then shows what it left on the sheet and here.
    using Runner = std::function<void(const std::function<void()>&)>;
    CalcPicture(QWidget* sheetScreen, CalcPad& pad, Runner run);

    // Lays the panel out for a panel width (twips) and the sheet's font size.
    void layOut(double panelWidth, double fontSize);
    // Shows the pad's state: the line and its list, the place digits, the switch, the keys.
    void sync();
    // The keyboard focus to the formula line, the caret at its end or where it stands.
    void focusLine(bool caretToEnd);

    // Press of 躯体楓丸呼出 (the hand-over to the plan screen); nothing until set.
    std::function<void()> T5Call;

    QComboBox* CalcDspCombo = nullptr;
    std::array<QPushButton*, kCalcKeys> CalcCom{};
    plat::ui::Slider* Slider45 = nullptr;
    QLabel* SliderLabel = nullptr;
    QLabel* Label45Sin1 = nullptr;
    QLabel* Label45Sin2 = nullptr;
    QPushButton* ComT5call = nullptr;
    QPushButton* ComCalcEnd = nullptr;

private:
    CalcPad& pad_;
    Runner run_;
    bool syncing_ = false;
};

}  // namespace formula_aids::ui
