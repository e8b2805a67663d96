#pragma once
// What the two item panels beside the calculation sheet decide: the work-item panel (the 256
// work items of the project's master copy with the usable items of each for the part being
// filled, and the in-place rename of a work item) and the item panel (the items of the
// chosen work item for that part, chosen into the sheet row, or edited as the master in its
// edit mode, E, and saved with the master's stamp). The screen turns its Qt events into the
// handlers below and shows the state they leave; messages go through plat::MsgBox. Nothing
// here knows a widget.
//
// The panels act on the sheet through sheet::KsanSheet; the master copy is read and written
// through masters/.

#include "core/itemmaster.h"
#include "core/state.h"
#include "item_select/smkeditors.h"
#include "masters/insertprompt.h"

#include <QString>

#include <array>
#include <vector>

namespace sheet {
class KsanSheet;
}

namespace item_select {

constexpr int kKmkSlots = 256;   // work-item slots 1..256
constexpr int kSmkRows = 256;    // item rows 1..256 of a part
constexpr int kKmkCols = 4;      // №, name, count, and the column that closes the panel
constexpr int kSmkCols = 9;      // №, code, name/description, attribute, unit, ①②③, basis

// Colours (&HBBGGRR as the grids take them).
constexpr quint32 kKmkSelBlue = 0xFF0000;    // the work-item grid's selection: choosing
constexpr quint32 kKmkSelRed = 0x8080FF;     // ... renaming
constexpr quint32 kSmkSelChoose = 0xFF0000;  // the item grid's selection: choosing
constexpr quint32 kSmkSelEdit = 0x8080FF;    // ... editing the master
constexpr quint32 kSmkHintBack = 0xC0E0FF;   // the item panel's hint while choosing
constexpr quint32 kSmkHintEdit = 0x8080FF;   // ... in edit mode
constexpr quint32 kSmkHintDeleted = 0x0000FF;  // ... in edit mode after a row was deleted

// The work-item panel's modes, told by its hint.
enum class KmkMode { Choose, Rename, Naming };

// Where the screen puts the keyboard focus after a handler.
enum class PanelFocus { None, KmkGrid, KmkEditor, SmkGrid, SmkEditor, InsPrompt, Sheet };

// The item panel's hint label.
struct SmkHint {
    QString caption;
    quint32 back = kSmkHintBack;
    quint32 fore = 0x000000;
    bool large = false;  // edit mode: the sheet's font size + 4, else − 1
};

class ItemPanels {
public:
    // `app` is the program's shared state: the project and master state are read from it,
    // the work-item names (KmkNameList) and the master's stamp written to it.
    explicit ItemPanels(core::AppState& app);

    // The sheet opens the work-item panel on the row it fills (Edit_TabNo, Edit_GyoNo):
    // counts the part's items when they are not counted yet and shows the panel choosing,
    // its cursor on work item 1.
    void open(sheet::KsanSheet& sheet);

    // --- the work-item panel
    // The user moved the cursor to (row, col): column 1 renames, column 2 chooses, column 3
    // closes the panel (as ESC) and puts the sheet's cursor into column 3.
    void KsanMstSlectGrid_UserMove(int row, int col);
    // A click, or the grid getting the focus: back to choosing (column 2).
    void KsanMstSlectGrid_Click();
    // A double click chooses the work item under the cursor.
    void KsanMstSlectGrid_DblClick();
    // Enter: chooses the work item, or opens the name box in rename mode.
    void KsanMstSlectGrid_KeyPress(int& keyAscii);
    // ESC closes the panel (in choosing mode only); Insert and Delete insert and delete a
    // work item (in rename mode only).
    void KsanMstSlectGrid_KeyDown(int keyCode);
    void ComKMKEnd_Click() { KsanMstSlectGrid_KeyDown(27); }
    void ComKMK_INS_Click() { KsanMstSlectGrid_KeyDown(45); }
    void ComKMK_DEL_Click() { KsanMstSlectGrid_KeyDown(46); }
    // The answer of the insert prompt laid over the work-item grid's name cell.
    void INStext_KmkAnswer(masters::InsertAnswer answer);
    // A character typed into the name box: ' " ; : , are refused (keyAscii becomes 0); Enter
    // commits `text` as the work item's name (an empty text keeps the old name).
    void KmkInpText_KeyPress(int& keyAscii, const QString& text);

    // --- the item panel
    void SMK_MST_Grid_UserMove(int row, int col);
    // E, Enter, ESC, Insert and Delete; other keys are the grid's own. E in edit mode saves
    // the items; a save that fails asks whether to leave edit mode without saving, which
    // gives the edits up and shows the items as the set holds them.
    void SMK_MST_Grid_KeyDown(int keyCode);
    // A double click acts as Enter while choosing and opens the cell's editor in edit mode.
    void SMK_MST_Grid_DblClick();
    // A click: while a cell editor is open the cursor stays on its cell.
    void SMK_MST_Grid_Click();
    // Acts as E, unless a cell editor is open in edit mode.
    void LabelKsanMst_IFM_Click();
    void ComSMKEnd_Click() { SMK_MST_Grid_KeyDown(27); }
    void ComSMK_INS_Click() { SMK_MST_Grid_KeyDown(45); }
    void ComSMK_DEL_Click() { SMK_MST_Grid_KeyDown(46); }
    // The answer of the insert prompt laid over the name cell in edit mode.
    void INStext_Answer(masters::InsertAnswer answer);

    // --- the cell editors of edit mode
    // A key went down in the open editor holding `text` with the caret at `caret`; true
    // when the key was taken (it does nothing more in the editor).
    bool SmkCombo_KeyDown(int keyCode, const QString& text, int caret);
    void SmkCombo_KeyUp(int keyCode);
    // The open editor's text changed (typed or put there): the master counts as edited.
    void SmkCombo_Change();
    // The name/description switch beside the name cell.
    void ComSMK_TKYcng_Click(const QString& text);
    const SmkEditors& editors() const { return editors_; }
    SmkEditors& editors() { return editors_; }

    // --- the sheet's window closing while the panels are open
    // What was typed into the panels and kept is not dropped: an open insert prompt is
    // answered as its ESC answers it, a name typed into the name box (`nameText`) and an entry
    // typed into the open cell editor (`editorText`) are stored as Enter stores them, edit
    // mode is left as E leaves it (the items saved; a failed save asks whether to leave without
    // saving), and the work-item list is back to choosing, where ESC closes it. False while
    // the panels stay as they are for the user to see: an entry or a row refused, an entry's
    // question asked, or No to leaving without saving (each with its message).
    bool storeForClose(const QString& editorText, const QString& nameText);

    // --- state for the screen
    bool kmkShown() const;
    bool kmkEnabled() const { return !smkShown_; }
    int kmkRow() const { return kmkRow_; }
    int kmkCol() const { return kmkCol_; }
    KmkMode kmkMode() const { return kmkMode_; }
    QString kmkHint() const;
    quint32 kmkSelColor() const { return kmkMode_ == KmkMode::Choose ? kKmkSelBlue : kKmkSelRed; }
    bool kmkEndEnabled() const { return kmkMode_ == KmkMode::Choose; }
    bool kmkInsDelEnabled() const { return kmkMode_ == KmkMode::Rename; }
    bool kmkInsPromptShown() const { return kmkInsPrompt_; }
    bool nameBoxOpen() const { return kmkMode_ == KmkMode::Naming; }
    QString nameBoxText() const;
    QString masterName() const { return app_.master.CurMasterName; }
    QString kmkCell(int row, int col) const;
    int KmkSel_Row() const { return kmkSel_; }

    // The item panel (細目) and what it shows: whether it is open, its cursor, its edit mode.
    bool smkShown() const;
    int smkRow() const { return smkRow_; }
    int smkCol() const { return smkCol_; }
    int SmkEdit_Mode() const { return editMode_; }
    QString smkTitle() const;     // "№" NNN " " and the work-item name in 20 bytes
    QString smkPartName() const;  // the part's tab caption, padded to 6 bytes, never cut
    const SmkHint& smkHint() const { return hint_; }
    quint32 smkSelColor() const { return editMode_ ? kSmkSelEdit : kSmkSelChoose; }
    bool smkWholeRows() const { return editMode_ == 0; }
    bool smkEndEnabled() const { return editMode_ == 0; }
    bool smkInsDelEnabled() const { return editMode_ == 1; }
    bool smkIfmEnabled() const { return editMode_ == 0; }
    bool insPromptShown() const { return insPrompt_; }
    // The item panel's (細目) column headings and cells.
    static QString smkHeading(int col);
    QString smkCell(int row, int col) const;
    const core::SaimokuMasterData& master() const { return rows_; }
    core::SaimokuMasterData& master() { return rows_; }

    // The usable items (name and unit) of work item `kmk` in part `part`, as counted. A name
    // or a part file that could not be read is in the master's Unread: its cell says so, and
    // the work item is neither chosen, renamed nor saved until it reads.
    int count(int kmk, int part) const;
    // Forgets the counts and names read: the next opening reads them again.
    void forgetCounts();

    // --- one-shot requests
    PanelFocus takeFocus();
    // Whether every row of the work-item grid / the item grid is to be shown afresh.
    bool takeKmkRefill();
    bool takeSmkRefill();
    // Rows of the work-item grid / the item grid whose cells changed.
    std::vector<int> takeKmkChangedRows();
    std::vector<int> takeSmkChangedRows();

private:
    QString setFolder() const;
    int part() const;
    void KmkSmkCount_Get(int part);
    void chooseKmk(int row);
    void closeKmkPanel();
    void chooseItem();
    void closeSmkPanel();
    void enterEditMode();
    void leaveEditMode();
    // The items of the chosen work item and part read from the set as it holds them. False,
    // with no item held and the user told, when the file is there but cannot be read.
    bool readItems();
    // Tells which of the names and the files of part `p` of the project's copy could not be
    // read, when any.
    void tellUnread(int p) const;
    bool KsanMaster_Save();
    void setHint();
    void focus(PanelFocus f) { focus_ = f; }
    void kmkChanged(int row);
    void deleteKmk();
    void kmkRenumbered();
    void openEditor();

    core::AppState& app_;
    sheet::KsanSheet* sheet_ = nullptr;

    // The work-item panel.
    bool kmkShown_ = false;
    int kmkRow_ = 1, kmkCol_ = 2;
    KmkMode kmkMode_ = KmkMode::Choose;
    QString nameBox_;
    int kmkSel_ = 0;
    bool namesRead_ = false;
    bool kmkInsPrompt_ = false;
    std::array<bool, 6> counted_{};
    std::array<std::array<int, 6>, kKmkSlots + 1> counts_{};

    // The item panel.
    bool smkShown_ = false;
    int smkPart_ = 1;
    core::SaimokuMasterData rows_;
    int smkRow_ = 0, smkCol_ = 0;
    int editMode_ = 0;
    QString editStamp_;  // the stamp of the edit, taken by the master once it is saved
    SmkHint hint_;
    bool insPrompt_ = false;
    SmkEditors editors_;

    PanelFocus focus_ = PanelFocus::None;
    bool kmkRefill_ = false, smkRefill_ = false;
    std::vector<int> kmkChanged_, smkChanged_;
};

}  // namespace item_select
