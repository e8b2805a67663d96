#pragma once
// An editable combo box that tells a pick from its list apart from a typed text: Qt reports
// both as activated (a typed text that matches an entry when the box loses the focus).

#include <QComboBox>

namespace formula_aids::ui {

class PickCombo : public QComboBox {
    Q_OBJECT
public:
    explicit PickCombo(QWidget* parent = nullptr) : QComboBox(parent) {}
    // True while the activation being reported comes from the list shown.
    bool picked() const { return picked_; }

    void showPopup() override;
    void hidePopup() override;

private:
    bool picked_ = false;
};

}  // namespace formula_aids::ui
