#include "formula_aids/ui/pickcombo.h"

#include <QTimer>

namespace formula_aids::ui {

void PickCombo::showPopup()
{
    picked_ = true;
    QComboBox::showPopup();
}

void PickCombo::hidePopup()
{
    QComboBox::hidePopup();
    // The list reports its pick right after it closes; later activations are typed texts.
    QTimer::singleShot(0, this, [this] { picked_ = false; });
}

}  // namespace formula_aids::ui
