#pragma once
// The heading combo laid over column 1 of a part grid (式備考): typed or picked from the
// remembered headings. What happens is decided by formula_aids::HeadingCombo; this box
// passes its events on and shows the text and list the logic leaves.

#include "formula_aids/headings.h"
#include "formula_aids/ui/pickcombo.h"

#include <functional>

namespace formula_aids::ui {

// The heading (備考, 見出し) combo box of a formula row on the sheet.
class BikoComboBox : public PickCombo {
    Q_OBJECT
public:
    using Runner = std::function<void(const std::function<void()>&)>;
    // A combo box over the heading logic; run wraps each handler.
    BikoComboBox(QWidget* parent, HeadingCombo& logic, Runner run);

    // Shows the logic's text and list, and hides the box when the logic closed it.
    void sync();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    HeadingCombo& logic_;
    Runner run_;
    bool syncing_ = false;
};

}  // namespace formula_aids::ui
