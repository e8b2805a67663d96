#pragma once
// The panels that the row editor opens on the calculation sheet and that live in folders of
// their own: the work-item panel that chooses an item for a row, and the calculator pad that
// takes a formula. Each acts on the sheet through KsanSheet; tests fake them.

#include <QString>

namespace sheet {

class KsanSheet;

class EntryPanels {
public:
    virtual ~EntryPanels() = default;
    // The work-item panel opens to fill row flags().Edit_GyoNo of tab flags().Edit_TabNo.
    virtual void openItemPanel(KsanSheet& sheet) = 0;
    // The calculator pad opens on row flags().Edit_GyoNo of the current part with `text`
    // typed and the caret behind it.
    virtual void openCalcPad(KsanSheet& sheet, const QString& text) = 0;
};

}  // namespace sheet
