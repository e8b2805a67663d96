#pragma once
// The seven cell editors of the item panel's edit mode: which editor stands over which cell,
// the name cell's two halves (item name and description) with the switch between them, the
// lists of values the editors offer, and what Enter, ESC, Delete and Backspace do in them.
// The entry checks themselves are the item master's (masters::ItemField_Commit), the same as
// in the item editor of the start screen. Nothing here knows a widget.

#include "core/itemmaster.h"
#include "masters/itementry.h"

#include <QString>
#include <QStringList>

#include <array>

namespace item_select {

// The switch button and its indicator beside the name cell while the name cell is edited.
struct SmkSwitch {
    bool shown = false;
    // Towards the description: "摘要→" right of the cell, "現在細目" left of it, the cell's
    // height. Back towards the name: "←細目" left of the cell, "現在摘要" right of it, 0.8 of
    // the cell's height.
    bool towardsDescription = true;
    QString caption() const;
    QString indicator() const;
};

// The entry boxes of the item panel (細目) in edit mode: which one is open, on which cell.
class SmkEditors {
public:
    SmkEditors();  // none open

    // The unit editor offers the sheet's remembered unit list: it is kept there.
    void setUnitList(QStringList* units) { unitList_ = units ? units : &ownUnits_; }
    const QStringList& list(masters::FieldEditor e) const;

    // A work item was chosen: the code, name and price lists are emptied and the values of its
    // items are offered to every list.
    void workItemChosen(const core::SaimokuMasterData& rows);

    // The editor of grid column `col` (1..8) over item row `row`; None for other columns.
    static masters::FieldEditor editorOfColumn(int col);
    // The field of the row that a column's editor fills (the name cell: the item name).
    static int fieldOfColumn(int col);
    static int nextColumn(int col) { return col >= 8 ? 1 : col + 1; }

    // Opens the editor of (row, col) with the cell's text; false when the column has none.
    bool open(const core::SaimokuMasterData& rows, int row, int col);
    // Hides every editor and the switch.
    void close();

    bool isOpen() const { return shown_ != masters::FieldEditor::None; }
    masters::FieldEditor shown() const { return shown_; }
    int row() const { return row_; }  // SmkEdit_Row
    int col() const { return col_; }  // SmkEdit_Col
    int SmkTky_Mode() const { return tkyMode_; }  // which description (摘要) edit mode
    int OpenComboListIdx() const { return listIdx_; }
    const SmkSwitch& switchButton() const { return switch_; }

    // The text the program puts into the shown editor, and where its caret goes, once.
    enum class Caret { Keep, Start, End, SelectAll };
    struct Placed {
        bool placed = false;
        QString text;
        Caret caret = Caret::Keep;
    };
    Placed takePlaced();

    // A key went down in the shown editor with `text` in it and the caret at `caret`.
    enum class KeyResult {
        Ignored,   // ordinary typing
        Closed,    // ESC, or a refused code: the editor is hidden, the grid takes the focus
        StayOpen,  // refused or a list entry handled: the editor keeps the focus
        Stored,    // stored: the row changed, the cursor goes to nextColumn(col())
        Switched,  // the name cell's other half is shown and takes the focus
    };
    KeyResult keyDown(core::SaimokuMasterData& rows, int keyCode, const QString& text, int caret);
    // A key came up in the shown editor: Right in the name editor shows the switch.
    void keyUp(int keyCode);
    // The switch button was clicked while the shown half holds `text`.
    KeyResult switchClicked(const QString& text);

private:
    masters::FieldLists lists();
    void place(const QString& text, Caret caret);
    void toDescription(const QString& nameText);
    void toName(const QString& descText);

    std::array<QStringList, masters::kFieldEditors> own_;
    QStringList ownUnits_;
    QStringList* unitList_ = &ownUnits_;

    masters::FieldEditor shown_ = masters::FieldEditor::None;
    int row_ = 0, col_ = 0;
    int tkyMode_ = 1;
    QString editName_, editDesc_;  // EditSM_Nm, EditTK_Yo
    int listIdx_ = -1;
    SmkSwitch switch_;
    Placed placed_;
};

}  // namespace item_select
