#pragma once
// Colours, fonts and sizes shared by the master panels of the start screen.

#include "core/state.h"
#include "core/ui/screenfit.h"
#include "platform/ui/metrics.h"

#include <QFont>
#include <QString>

#include <functional>

class QComboBox;
class QFrame;
class QPushButton;
class QWidget;

namespace plat::ui {
class FlexGrid;
}

namespace masters::ui {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// Colours the master panels share.
constexpr quint32 kPanelGrey = 0x00808080;  // set list and work-item editor panels
constexpr quint32 kOrange = 0x000080FF;     // titles and the current-master panel
constexpr quint32 kFixedBack = 0x004080FF;  // fixed cells of the editor grids
constexpr quint32 kSelBack = 0x00FF0000;    // the selection of the editor grids
constexpr quint32 kEntryBack = 0x00FFFF80;  // name boxes and entry combos

using plat::ui::setBackColor;
using plat::ui::setForeColor;
using core::ui::fontsOf;

// The screen's own font: "ＭＳ ゴシック" at F.
QFont screenFont(const QWidget* screen);

// Places a control inside a panel in Control_Move order (width, height, left, top), in
// twips from the panel's inner top left corner (inside its border).
void placeIn(QFrame* panel, QWidget* w, double width, double height, double left, double top);
// The inner width and height of a panel (inside its border), twips.
double innerWidthTw(const QFrame* panel);
double innerHeightTw(const QFrame* panel);

// The keys both master editors share: the INS and DEL buttons and keys go to `keyDown`, Enter
// and a double click to `enter`, the close button and ESC to `close`.
void wireEditorKeys(plat::ui::FlexGrid* grid, QPushButton* close, QPushButton* ins,
                    QPushButton* del, std::function<void(int&)> keyDown,
                    std::function<void()> enter, std::function<void()> close_);

// An editor grid of the master panels: one fixed row and column, a vertical scroll bar,
// the panels' fixed and selection colours, the selection always shown, centred headings.
plat::ui::FlexGrid* newEditorGrid(QWidget* parent, int rows, int cols);

// A field editor of the item grids: an editable combo box in the entry colour with the
// entry boxes' character check, no completer and no insert of its own, hidden.
QComboBox* newFieldCombo(QWidget* parent);
// The list position of a field editor as the entry checks see it: the chosen entry while
// the text is that entry, else none (-1).
int fieldListPosition(const QComboBox* combo);
// Shows `list` in the field editor when it shows another, keeping its text.
void showFieldList(QComboBox* combo, const QStringList& list);

// Scrolls the grid so that `row` is shown.
void scrollRowIntoView(plat::ui::FlexGrid* grid, int row);

}  // namespace masters::ui
