#pragma once
// What the fittings panel of the start screen decides: the grid of the fittings table with
// its cursor, the editor box laid over a cell for names and formulas, the door-type panel
// with its eight pictures and dimension boxes, and the help line. The screen turns its Qt
// events into the handlers below and shows the state they leave; messages go through
// plat::MsgBox. Nothing here knows a widget.

#include "fittings/doortype.h"
#include "fittings/tategu.h"
#include "platform/keycodes.h"

#include <QString>

#include <array>
#include <vector>

namespace fittings {

// The help line's texts.
namespace tategu_help {
extern const QString Name;        // column 1
extern const QString PickType;    // column 2 while the door-type panel is shown
extern const QString ShowType;    // column 2 of a named row
extern const QString Area;        // column 3
extern const QString Perimeter;   // column 4
extern const QString Base;        // column 5
extern const QString Dimensions;  // while dimensions are typed
}  // namespace tategu_help

// Where the screen is to put the keyboard focus after a handler.
enum class TateguFocus { None, Grid, Editor, Box, Menu };

// One entry box of the fittings panel (建具) and what it shows.
struct TateguEditorBox {
    bool open = false;
    int row = 0, col = 0;  // the cell it lies over
    QString text;
};

struct DoorTypePanel {
    bool shown = false;
    int row = 0;    // the fittings row it serves
    int type = 0;   // the door type whose dimensions are being typed; 0 while choosing
    std::array<bool, kDoorTypes + 1> enabled{};        // pictures 1..8
    std::array<bool, kSunpoCount> boxShown{};
    std::array<QString, kSunpoCount> boxText;
    bool cancelShown = false;
};

// The fittings panel (建具): its rows and every decision, without widgets.
class TateguPanelLogic {
public:
    // An empty panel; Load fills it from the project.
    TateguPanelLogic();

    // Opens the panel (the menu button 建具データ設定): reads the project's file afresh. A file
    // that is there but cannot be read (a link in its place, another owner's, a read error) is
    // told, naming it and why, and the panel stays as it was: closed, with the focus on the
    // menu, so that no way out can save an empty table over it.
    void ComTateguSet_Click(const QString& kojiFolder);
    // The close button 終了[ESC] acts as ESC on the grid: an open door-type panel closes first;
    // else the text standing in the open box is stored as Enter would store it (a refusal keeps
    // the panel), the table is saved and the panel closes. A failed save is told, then the
    // user is asked whether to close without saving; No keeps the panel as it stands.
    void ComTateguEnd_Click() { TateguGrid_KeyDown(plat::vbKeyEscape, 0); }
    // The start screen is left (its window closed, another screen shown): the text standing in
    // the open box is stored as Enter in the box would store it, then the table of an open
    // panel is saved. True when the panel may go: nothing was open, the save succeeded, or it
    // failed (its message shown) and the user chose to go without saving. False when the panel
    // stays: a refused text (its message shown, the box open over its cell) or No to that
    // question.
    bool saveOnLeave();

    // Grid events. RowColChange is called after the user moved the cursor (the column left
    // is the one the cursor stood on); Click after a click has moved it onto the clicked cell.
    void TateguGrid_RowColChange(int row, int col);
    // A click in the fittings grid: acts as Enter on the clicked cell. The open box's text is
    // stored into its own cell first, as Enter would; a refusal puts the cursor back on the
    // box's cell and nothing else happens.
    void TateguGrid_Click();
    // A key down in the fittings grid.
    void TateguGrid_KeyDown(int keyCode, int shift);
    // A typed character in the fittings grid.
    void TateguGrid_KeyPress(int& keyAscii);

    // The editor box.
    void TateguText_Change(const QString& text);
    // A typed character in the fitting's name box.
    void TateguText_KeyPress(int& keyAscii);

    // The door-type panel.
    void Doorimage_Click(int index) { pickDoorType(index, false); }
    void ComSnpoEnd_Click();
    // A change in dimension box `box` (寸法 A..F).
    void SunpoText_Change(int box, const QString& text);
    // A typed character in dimension box `box`.
    void SunpoText_KeyPress(int box, int& keyAscii);

    // State for the screen.
    bool shown() const { return shown_; }
    // The project folder (工事) whose table is shown.
    const QString& kojiFolder() const { return folder_; }
    const TateguTable& table() const { return table_; }
    TateguTable& table() { return table_; }
    int row() const { return row_; }
    int col() const { return col_; }
    const TateguEditorBox& editor() const { return editor_; }
    const DoorTypePanel& door() const { return door_; }
    const QString& help() const { return help_; }

    // One-shot requests the screen takes after each handler.
    TateguFocus takeFocus(int* box = nullptr);
    // Rows 1..256 whose cells are to be shown afresh (all of them after opening).
    std::vector<int> takeChangedRows();
    // Whether the caret of the editor box or of a dimension box goes to the end of its text.
    bool takeCaretToEnd();

private:
    void pickDoorType(int index, bool fromKey);
    void setCursor(int row, int col);
    void enterOnCell(int row, int col);
    void openEditor(int row, int col);
    void closeEditor();
    void editorEnter();
    // Stores the text of the open box into the box's own cell as Enter in the box would;
    // true when no box stays open. A refusal keeps the box and the cursor on its cell, with
    // the message of Enter or, where Enter says nothing, one that tells why.
    bool storeOpenEditor();
    void showDoorPanel(int row);
    void hideDoorPanel();
    void endEntry(bool restore);
    void buildFormulas(int row, int type, const std::array<QString, kSunpoCount>& formatted);
    void setHelpForColumn();
    void focus(TateguFocus f, int box = 0);
    void changed(int row);
    bool save();

    TateguTable table_;
    QString folder_;  // the project folder the table was read from
    bool shown_ = false;
    int row_ = 1, col_ = 1;
    int leaveCol_ = 1;
    TateguEditorBox editor_;
    DoorTypePanel door_;
    QString help_;

    // What 取消し gives back: the row's type and dimensions before the entry began.
    bool entryActive_ = false;
    QString entryOldTyp_;
    std::array<QString, kSunpoCount> entryOldSunpo_;

    TateguFocus focus_ = TateguFocus::None;
    int focusBox_ = 0;
    std::vector<bool> changed_;
    bool caretToEnd_ = false;
};

// The characters the editor box leaves out in every column: the double quote, the apostrophe,
// the colon, the semicolon and the comma. The box drops them however they arrive (typed,
// pasted, dropped, from the input method), so that it shows the text Enter stores.
QString TateguText_Dropped();

// The value of a formula typed into the editor box, after the evaluator has checked it (it
// shows its own message when the formula cannot be evaluated); blanks are taken out of the
// text. Returns 0 when the formula gives no number.
double TateguSiki_Value(QString& formula);

// The message on opening the panel when lines of the file could not be read (rows 1..256,
// TateguTable::unreadRows): they show empty and stay in the file as they stood until named.
void TateguDat_WarnUnread(const std::vector<int>& rows);

// The message on opening the panel when its file is there but cannot be read: it names the
// file and why, and says that the panel does not open.
void TateguDat_WarnUnreadable(const plat::FsResult& why);

// The warning for a dimension above 99 (probably typed in millimetres or centimetres).
void TateguSunpo_Warn();

}  // namespace fittings
