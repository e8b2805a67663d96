#pragma once
// The row editor of the calculation sheet. Its decisions on a part grid are made from the
// rows alone: what Enter does in a cell, what INS and DEL do to a row, and whether a cursor
// move may stand; each returns a plan. RowEditor carries the Enter, INS and DEL plans out on
// the sheet that owns it (messages, the panels, the cursor), with the insert-direction
// prompt and the drop of reference rows. Nothing here knows a widget.

#include "core/blockrows.h"
#include "core/records.h"

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace sheet {

class KsanSheet;

// Whether a row's text marks a total row: "(計)" and "(倍計)" rows hold "計", the (倍計) row
// also "倍計". Plain substring tests, as the sheet has always made them.
bool isTotalText(const QString& text);
bool isBaiKeiText(const QString& text);

// ---------------------------------------------------------------- Enter
enum class EnterAction {
    None,          // the Enter is consumed
    HeadingCombo,  // the formula-heading combo over column 1
    ItemPanel,     // the work-item panel on the row (the row's item is chosen again)
    NewBlock,      // the new-block check, then the work-item panel on the row
    CalcCol2,      // the calculator on the row, opened from column 2
    CalcCol3,      // the row becomes a formula row and the calculator opens on it
    Col2Only,      // the cursor goes to column 2 of the row
    GoOn,          // the cursor goes to column 2 of `row`
    CloseBlock,    // the block's (計) and (倍計) rows are written
};
struct EnterPlan {
    EnterAction action = EnterAction::None;
    int row = 0;  // the target of GoOn
    bool operator==(const EnterPlan&) const = default;
};
// Enter in column `col` of row `row` (1..256) of `part`; `b` is the block around the row as
// Block_Range_Get gives it for that column. A target past row 256 stays on row 256.
EnterPlan enterDecision(const core::KsanGyoData& rows, int part, int row, int col,
                        const core::BlockRange& b);

// The room a new block needs: the row and the three below it free.
enum class NewBlockRoom {
    Ok,
    PartFull,  // the part's last used row is past 250, or the block would run past row 256
    RowsUsed,  // one of the three rows below is not empty
};
NewBlockRoom newBlockCheck(const core::KsanGyoData& rows, int part, int row);

// ---------------------------------------------------------------- INS
enum class InsAction {
    PartFull,     // "これ以上行挿入はできません。"
    OnBaiKei,     // "[倍計]表示行には行挿入はできません。"
    AboveKei,     // a formula row goes in above the (計) row at once
    Prompt,       // the insert-direction prompt decides
    InsertEmpty,  // an empty row goes in at the row at once
};
InsAction insDecision(const core::KsanGyoData& rows, int part, int row);

// ---------------------------------------------------------------- DEL
// What DEL does. The sheet applies it in this order: the second-order warning, the removal
// of `row` or the blanking of `blank` (in order), the kind resets, the item quantities, the
// cursor, the reference refresh.
struct DelPlan {
    bool confirmSecondOrder = false;  // Syukei2Dat_DelConfirm first
    bool removeRow = false;           // KsanGyo_Delete on the row
    std::vector<int> blank;           // rows emptied whole, kind 0
    int formulaKindRow = 0;           // a row that, once blanked, is an empty formula row
    std::vector<int> clearQuantity;   // item rows whose quantity the removed (計) row gave
    int cursorRow = 0, cursorCol = 0; // where the cursor goes (0: where blanking leaves it)
    bool refresh = false;             // the reference panel follows
    bool operator==(const DelPlan&) const = default;
};
// DEL on row `row` of `part`; `b` is the block around it.
DelPlan delDecision(const core::KsanGyoData& rows, int part, int row, const core::BlockRange& b);

// ---------------------------------------------------------------- reference-row drop
enum class DropAction {
    Refuse,  // "このコピー先には計算式コピーはできません。": the copy ends
    Wait,    // the row above is empty: nothing happens, the copy goes on
    Drop,    // the rows are pasted from the row down
};
// A drop of `count` reference rows on row `row`, wherever in the row it was clicked. Refused
// in or right below a closed block, and unless every target row is free (no heading, formula
// or value text, whatever its kind) and the last of them is no later than row 256.
DropAction dropDecision(const core::KsanGyoData& rows, int part, int row, int count);

// ---------------------------------------------------------------- ESC
enum class EscAction { None, Refuse, Save };
// ESC with the legend shown, the block flag, and whether Block_InputCheck allows.
EscAction escDecision(bool legendShown, int blockKanryo, bool inputCheckOk);

// ---------------------------------------------------------------- cursor rules
enum class CursorRule {
    None,  // the move stands; the hint below applies
    A,     // out of an unfinished block: back silently
    B1, B2, B3,  // a blank formula row in the block: back to it, formula entry there
    C1,    // an inserted formula row left blank: back, formula entry
    C2,    // an inserted item row left blank: back
    C3,    // an inserted item row left blank before an item row: ask whether it may stay empty
    D1, D2 // an empty row while a block is entered: back
};
struct CursorPlan {
    CursorRule rule = CursorRule::None;
    int restoreRow = 0;     // where the cursor goes back to
    bool col2 = false;      // and its column becomes 2
    bool enter = false;     // then Enter is pressed there (when the column is 2)
    QString message;        // the warning or question; empty for none
    // With rule None: whether the hint changes, and to what.
    bool hintSet = false;
    QString hint;
    bool calcPadRow = false;  // CalcPad_Gyo becomes the new row
    bool operator==(const CursorPlan&) const = default;
};
struct CursorMove {
    int leaveGyo = 0;  // the row the cursor left
    int newRow = 0;
    int newCol = 0;
    bool insPending = false;
    int blockKanryo = 1;  // the block's registered (完了) flag
    bool gridVisible = true;
};
CursorPlan cursorDecision(const core::KsanGyoData& rows, int part, const CursorMove& m);

// The title of every cursor-rule message.
QString cursorRuleTitle();  // "行移動警告"

// ---------------------------------------------------------------- the editor on the sheet
// Enter, INS and DEL on the part grids of the sheet that owns it, the insert-direction
// prompt, the heading combo's row and the drop of reference rows.
class RowEditor {
public:
    explicit RowEditor(KsanSheet& sheet) : s_(sheet) {}

    // A character typed on part grid `tab`; Enter (13) is the row editor's verb and becomes 0.
    void KsanGrid_KeyPress(int tab, int& keyAscii);
    // A double click on a cell acts as Enter.
    void KsanGrid_DblClick(int tab)
    {
        int k = 13;
        KsanGrid_KeyPress(tab, k);
    }
    // A click on part grid `tab` (the cursor already on the clicked cell): with the item panel
    // (column 2) or the calculator open the cursor goes back to the edited row; with reference
    // rows being dragged they are dropped on the clicked row.
    void KsanGrid_Click(int tab);
    // INS and DEL on row `row` of part `part` (the sheet's keys, once no panel takes them).
    void insKey(int part, int row);
    void delKey(int part, int row);

    // The reference panel starts dragging its rows stt..end of the part on its tab; the next
    // click on the sheet grid drops them. disarm ends the drag without a drop.
    void armReferenceDrop(int stt, int end) { dropStt_ = stt, dropEnd_ = end; }
    void disarmReferenceDrop() { dropStt_ = dropEnd_ = 0; }
    bool referenceDropArmed() const { return dropStt_ > 0; }
    // The reference panel's end of a copy, run when a drop was made or refused; none until set.
    std::function<void()> onReferenceDropEnd;

    // The insert-direction prompt over the current cell.
    bool insPromptShown() const { return insPrompt_; }
    static QString insPromptText();  // "▲上に挿入↑・下に挿入↓▼"
    // A key in the prompt: Up inserts above, Down below, ESC cancels; others are ignored.
    void INStext_KeyDown(int keyCode);
    // A click leaving the caret at `selStart` in the prompt's text.
    void INStext_Click(int selStart);
    // The row whose heading combo is to be opened over column 1 (0 for none), once.
    int takeHeadingCombo() { return std::exchange(headingRow_, 0); }

private:
    // Inserts an empty row of kind `kind` at row `n`, rows from n on moving down; false
    // when the part's last row holds a text or n is past the sheet.
    bool insertRow(int part, int n, int kind);
    void blankRow(int part, int row);
    void referenceDrop(int part, int row);

    KsanSheet& s_;
    bool insPrompt_ = false;
    int headingRow_ = 0;
    int dropStt_ = 0, dropEnd_ = 0;
};

}  // namespace sheet
