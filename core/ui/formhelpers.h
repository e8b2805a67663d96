#pragma once
// Form, grid and combo helpers of the screens, and the opening of the calculation sheet's
// calculator pad.

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace plat::ui {
class FlexGrid;
}

namespace core::ui {

// Index of cell (row, col) in the grid's text array: Cols * row + col.
qint32 GridIndex_Get(const plat::ui::FlexGrid& grid, int row, int col);

// Sets a control's Width, Height, Left and Top, in this order, in twips of its container.
void Control_Move(QWidget* control, double width, double height, double left, double top);

// Adds `text` to a combo box's list once: nothing when it is empty, holds "…", or equals an
// entry exactly; at the end when index < 0, else at index. The text shown and the chosen
// entry stay as they were.
void ComboItem_Add(QComboBox* combo, int index, const QString& text);
// Appends `text` unless it is empty or equals an entry from position 1 on (entry 0 is not
// compared). `row` is the master row being loaded.
void ComboList_Add(QComboBox* combo, const QString& text, int row);

// The calculation sheet's calculator pad and the controls around it, as far as opening the
// pad reaches them. The sheet implements it.
class KsanCalcPad {
public:
    virtual ~KsanCalcPad() = default;  // the calculation sheet's (計算) pad side
    virtual void CalcPicture_Move(double left, double top) = 0;  // in the sheet's units
    virtual void CalcPicture_SetVisible(bool on) = 0;
    virtual void CalcPicture_SetEnabled(bool on) = 0;
    virtual void SiageTab_SetEnabled(bool on) = 0;  // the part tabs (仕上 tabs)
    virtual void CalcDspCombo_Clear() = 0;
    virtual void CalcDspCombo_AddItem(const QString& text, int index) = 0;
    virtual void CalcDspCombo_SetFocus() = 0;
    virtual void ComKsanEnd_SetBackColor(quint32 color) = 0;  // the sheet's end button (計算 終了)
    virtual void ComKsanEnd_SetEnabled(bool on) = 0;  // the same button, enabled or not
    virtual void ComT5call_SetEnabled(bool on) = 0;
};

// Opens the pad at (left, top) over the sheet with the formula `text` listed under "▲":
// the part tabs and the end button are locked while it is open, the plan-screen button is
// disabled and the formula combo gets the focus. The combo's own text is left to the caller.
void KsanCalcPicture_Open(const QString& text, KsanCalcPad& sheet, double left, double top);

// A button of a panel that stands for a key of its grid: named, and never taking the focus
// from the grid.
QPushButton* keyButton(QWidget* parent, const QString& caption, const char* name);
// A named label.
QLabel* namedLabel(QWidget* parent, const QString& caption, const char* name);

}  // namespace core::ui
