#pragma once
// The item editor (細目マスター編集): the 256 item rows of one work item and one part held in
// memory, the grid's texts, the field editors' entry checks, row insert and delete, and the
// save of the part file when the editor closes. The screen shows what this decides. The
// editor works on the state it is given: the current set's index and stamps (master), the
// open project and the master drive that say where the set folder is, and CurBuiName.

#include "core/state.h"
#include "masters/insertprompt.h"
#include "masters/itementry.h"
#include "masters/masterfiles.h"

#include <QStringList>
#include <QtCore/qnamespace.h>

#include <array>

namespace masters {

// Columns of the item grid.
enum ItemColumn {
    kColNo = 0, kColCode = 1, kColName = 2, kColDesc = 3, kColAttr = 4, kColUnit = 5,
    kColPrice1 = 6, kColPrice2 = 7, kColPrice3 = 8, kColBasis = 9, kItemColumns = 10
};

struct ItemGridColumn {
    QString heading;
    int widthUnits;               // width in U = the start screen's scale width / 150
    Qt::Alignment alignment;      // of the data cells (headings are centred)
};
const ItemGridColumn& ItemGrid_Column(int col);

// The field editor of a grid column, and the row field (0..8) a column shows (-1 for 0).
FieldEditor FieldEditor_OfColumn(int col);
int ItemField_OfColumn(int col);

// What the double-click (or Enter) on a cell asks the screen to do.
struct FieldOpen {
    FieldEditor editor = FieldEditor::None;  // None: open nothing
    QString text;                            // the cell's text, put into the editor
    bool japaneseInput = false;              // input method on (columns 2, 3, 4, 9)
    int moveToColumn = -1;                   // >= 0: put the grid cursor there
};

// What a key in a field editor asks the screen to do.
struct FieldKeyResult {
    enum Action {
        Ignored,    // not Enter or Esc: ordinary typing
        Closed,     // Esc: hide the editor, focus the grid; nothing stored
        StayOpen,   // refused, or a list entry was handled: the editor stays, with editorText
        Refused,    // refused and the editor is hidden (a code with a full-width character)
        Stored,     // stored: cell shows the text, cursor to nextColumn, editor hidden
    } action = Ignored;
    QString editorText;   // the editor's text afterwards
    int nextColumn = -1;  // after a store
};

// Outcome of closing the editor.
struct ItemSaveResult {
    enum Outcome {
        PromptClosed,  // only the insert prompt was closed; the editor stays
        Saved,         // the part file is written; the editor closes
        Failed,        // the part file could not be written (message shown) and the user chose
                       // to keep the editor: it stays with its rows
        Unsaved,       // the part file could not be written (message shown) and the user chose
                       // to close without saving: nothing is written, the editor closes
        Refused,       // a row has a name or a unit alone (message shown); nothing is written,
                       // the editor stays with its cursor on row, column
    } outcome = Failed;
    int row = 0, column = 0;            // Refused: the missing cell
    bool stampWritten = false;          // MasterName.t6d was written with the new stamp
    bool refreshMasterDisplay = false;  // a project is open and its stamp changed
    int count = 0;                      // rows holding data, now in SaimokuCountTbl
    int kmkGridColumn = 0;              // the work-item grid's column of this part (2..6)
};

// The check of the item rows before any editor of the master saves them. An item with a name
// and no unit cannot be chosen on the sheet (its quantity would reach no total), and a unit
// without a name is no item: the first row (1..256) holding exactly one of the two is
// reported with "細目名称と単位はどちらかが欠けると登録できません" and returned, so that the
// editor puts the user on the missing cell and saves nothing. Rows with both, or with
// neither (a row holding only a code or a price, say), pass: row 0 and no message.
struct ItemRowGap {
    int row = 0;               // 0: every row may be saved
    bool nameMissing = false;  // the name is the missing half, else the unit
};
ItemRowGap ItemRows_SaveCheck(const SaimokuArray& rows);

// Deletes item row `row` (1..256) of `rows`: a row holding data is deleted only after the
// question "細目名［…］のデータは削除されます。よろしいですか？" is answered Yes; the rows below
// move up one and row 256 takes the spare row. True when the rows moved.
bool ItemRows_Delete(SaimokuArray& rows, int row);
// Frees item row `row` (Above) or `row` + 1 (Below) by moving the rows from there down one;
// refused with its message when row 256 holds data (nothing is pushed off the end). False
// when nothing changed.
bool ItemRows_Insert(SaimokuArray& rows, InsertAnswer answer, int row);

class ItemEditor {
public:
    explicit ItemEditor(core::AppState& app);

    // Opening: empties the rows and the code, name and price lists (SaimokuArray_Clear,
    // SaimokuCombo_Clear), takes the rows read for work item `kmk` and part `part`, offers
    // every field value to the lists, and sets CurBuiName.
    void SaimokuArray_Clear();
    // Empties the item list (細目) of the editor.
    void SaimokuCombo_Clear();
    void open(int kmk, int part, const SaimokuArray& rows);
    bool isOpen() const { return kmk_ > 0; }

    // The work item (科目) being edited, 1..256.
    int kmk() const { return kmk_; }
    int part() const { return part_; }
    const SaimokuArray& rows() const { return rows_; }
    SaimokuArray& rows() { return rows_; }

    // The grid: captions above it and the text of a cell (row 0 the headings, column 0 the
    // row numbers).
    QString workItemCaption() const;  // "№" + NNN + work-item name
    QString partCaption() const;      // two blanks + part name + two blanks
    QString cellText(int row, int col) const;

    // Double-click or Enter on a cell.
    FieldOpen openField(int row, int col);

    // The field editors' events. `listPos` is the editor's list position (-1 for none).
    void fieldChanged();
    void fieldKeyUp(int listPos);
    // Checks a key in an item's (細目) entry box of row `row`, column `col`.
    FieldKeyResult SaimokuInput_Check(int keyCode, int row, int col, const QString& text);
    // Closing the editor while an entry box stands open over (row, col) with `text` typed in
    // it: the text is judged and stored as Enter would store it, with the same checks and
    // messages, except that an empty text is stored, never taken as the question to delete a
    // list entry. Stored, or StayOpen / Refused with the message shown.
    FieldKeyResult commitOnClose(int row, int col, const QString& text);
    int comboIndex() const { return comboIndex_; }
    const QStringList& list(FieldEditor e) const { return lists_[int(e)]; }

    // Delete key: asks when the row holds data; true when the rows moved up.
    bool deleteRow(int row);

    // The insert prompt over the name cell of a row.
    void showInsertPrompt() { promptOpen_ = true; }
    bool insertPromptOpen() const { return promptOpen_; }
    // An answer of the prompt for the current row; returns the row to put the cursor on
    // (column 1), or -1 when nothing changed. A refusal shows its message.
    int insertAnswer(InsertAnswer answer, int row);

    // 閉じる or Esc: closes the prompt when open, else checks the rows (ItemRows_SaveCheck)
    // and saves the part and the stamp as one change of the set; a refusal writes nothing,
    // a failure leaves both files as they were, each with its message. After a failure the
    // user is asked whether to close without saving (a set folder gone must not trap the user
    // in the editor): Yes gives up the part's edits and the stamp they set (Unsaved), No keeps
    // the editor as it stands (Failed).
    ItemSaveResult close();

private:
    FieldKeyResult commit(int row, int col, const QString& text, bool offerListDelete);

    core::AppState& app_;
    SaimokuArray rows_;
    int kmk_ = 0;
    int part_ = 0;
    int comboIndex_ = 0;  // SaimokuComboIndex
    bool promptOpen_ = false;
    QString stampAtOpen_;  // the set's MasterStamp when the part was opened
    std::array<QStringList, kFieldEditors> lists_;
};

}  // namespace masters
