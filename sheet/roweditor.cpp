/*
 * Holds the decisions of the calculation sheet's row editing, paired with the editor that carries
 * them out. The free functions only read the rows and a BlockRange and return a plan, and they
 * change nothing: what Enter does, whether a block fits, what Ins and Del do, whether a reference
 * drop may land, whether Esc saves, and where a cursor move must be sent back. RowEditor's
 * handlers build the BlockRange, ask for a plan, and then act on the sheet s_. They show messages,
 * move the cursor, rewrite rows and open the calculator pad or the item panel. Row kinds are read
 * as 0 (empty), 1 (item row) and 2 (formula row), as the cursor messages bear out.
 */
#include "sheet/roweditor.h"

#include "masters/insertprompt.h"
#include "platform/msgbox.h"
#include "sheet/blocks.h"
#include "sheet/ksansheet.h"
#include "sheet/rowdelete.h"

#include <QStringList>

#include <algorithm>

namespace sheet {

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kLastRow = core::kRowCount;

// Kind and text of a row; rows outside the arrays read as empty.
int kindAt(const core::KsanGyoData& d, int p, int r)
{
    // Reads at row 0 and at the spare row past the sheet are allowed, so r - 1 at row 1 and r + 1
    // at row 256 need no extra check. Rows outside the arrays read as kind 0 with empty text.
    return r >= 0 && r < core::KsanGyoData::kRows ? d.at(p, r).GyoSyu : 0;
}
QString textAt(const core::KsanGyoData& d, int p, int r)
{
    return r >= 0 && r < core::KsanGyoData::kRows ? d.at(p, r).SmkMeiSiki : QString();
}
bool onSheet(int r) { return r >= 1 && r <= kLastRow; }

// Column 2 of the row where the block goes on; never past the sheet's last row.
EnterPlan goOn(int row)
{
    // A bound of 0 gives a None plan. A move past the end is clamped, so BaiKeiGyo 256 gives
    // goOn(257), which lands on row 256.
    if (row < 1) return {};
    return {EnterAction::GoOn, std::min(row, kLastRow)};
}

EnterPlan enterColumn2(const core::KsanGyoData& d, int p, int r)
{
    const int kind = kindAt(d, p, r);
    const QString t = textAt(d, p, r);
    // Checked before the NewBlock case: an empty row right under a formula row that is not a total
    // continues that block's formulas in column 2. Example: row 10 is kind 2 "A*B" and row 11 is
    // kind 0, so Enter on row 11 gives CalcCol2.
    if (kind == 0 && kindAt(d, p, r - 1) == 2 && !isTotalText(textAt(d, p, r - 1)))
        return {EnterAction::CalcCol2};
    if (kind == 1) return {EnterAction::ItemPanel};
    if (kind == 0) return {EnterAction::NewBlock};
    if (kind == 2 && !isTotalText(t)) return {EnterAction::CalcCol2};
    return {};
}

EnterPlan enterColumn3(const core::KsanGyoData& d, int p, int r, const core::BlockRange& b)
{
    const int kind = kindAt(d, p, r);
    const bool empty = textAt(d, p, r).isEmpty();
    // A kind-0 row that holds text takes no Enter in column 3.
    if (kind == 0 && !empty) return {};
    if (b.BaiKeiGyo > 0) {
        if (kind == 2 && empty) {
            // An empty formula row closes the block only when its rows are in order, formulas
            // before (計) before (倍計). Example: formulas 5 to 7, Kei 8, BaiKei 9 is closable. Any
            // other row of a block that already has its 倍計 row jumps to the row below it.
            const bool closable = b.SikiSttGyo > 0 && b.SikiSttGyo <= b.SikiEndGyo &&
                                  b.SikiEndGyo < b.KeiGyo && b.KeiGyo < b.BaiKeiGyo;
            return closable ? EnterPlan{EnterAction::CloseBlock} : EnterPlan{};
        }
        return goOn(b.BaiKeiGyo + 1);
    }
    if (kind == 1 && !empty) {
        // After an item, the cursor goes to the last item row when that row is still empty.
        // Otherwise it goes to the end of the formulas, reusing an empty last formula row.
        // Otherwise it goes to the row after the items.
        if (textAt(d, p, b.SmkEndGyo).isEmpty() && b.SmkEndGyo > 0) return goOn(b.SmkEndGyo);
        if (b.SikiEndGyo > 0)
            return goOn(textAt(d, p, b.SikiEndGyo).isEmpty() ? b.SikiEndGyo : b.SikiEndGyo + 1);
        return goOn(b.SmkEndGyo + 1);
    }
    if (kind == 1 && empty) {
        // An empty item row between two item rows only moves to column 2, because it is a gap
        // inside the items and not a place for a formula.
        if (kindAt(d, p, r - 1) == 1 && kindAt(d, p, r + 1) == 1) return {EnterAction::Col2Only};
        return {EnterAction::CalcCol3};
    }
    if (kind == 0) {
        // An empty kind-0 row opens the pad only inside a block, and not directly under a 倍計 row,
        // where the block has already ended.
        if (b.SmkSttGyo > 0 && !isBaiKeiText(textAt(d, p, r - 1))) return {EnterAction::CalcCol3};
        return {};
    }
    if (kind == 2 && !empty) {
        if (b.SikiEndGyo < 1) return {};
        return goOn(textAt(d, p, b.SikiEndGyo).isEmpty() ? b.SikiEndGyo : b.SikiEndGyo + 1);
    }
    if (kind == 2) {
        if (kindAt(d, p, r - 1) == 2 && kindAt(d, p, r + 1) == 2) return {EnterAction::Col2Only};
        return {EnterAction::CalcCol3};
    }
    return {};
}

// Adds row r to a list when it lies on the sheet (a block bound of 0 is no row).
void addRow(std::vector<int>& list, int r)
{
    // Bounds of 0 and rows off the sheet are ignored, so a block without a Kei row adds nothing. A
    // row already listed is not added twice.
    if (onSheet(r) && std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}
void addQuantities(DelPlan& plan, const core::BlockRange& b)
{
    if (b.SmkSttGyo < 1) return;
    for (int i = b.SmkSttGyo; i <= b.SmkEndGyo; ++i) addRow(plan.clearQuantity, i);
}

CursorPlan restoreTo(CursorRule rule, int row, bool col2Enter, QString message)
{
    CursorPlan plan;
    plan.rule = rule;
    plan.restoreRow = row;
    plan.col2 = col2Enter;
    plan.enter = col2Enter;
    plan.message = std::move(message);
    return plan;
}

QString joinLines(std::initializer_list<const char*> lines)
{
    QStringList l;
    for (const char* s : lines) l << S(s);
    return l.join(QChar(13));
}

}  // namespace

// Any text containing 計 counts, so (計) and 倍計 rows are both total rows.
bool isTotalText(const QString& text) { return text.contains(S("計")); }
bool isBaiKeiText(const QString& text) { return text.contains(S("倍計")); }

EnterPlan enterDecision(const core::KsanGyoData& rows, int part, int row, int col,
                        const core::BlockRange& b)
{
    if (part < 1 || part > core::kPartCount || !onSheet(row)) return {};
    switch (col) {
    case 1: return {EnterAction::HeadingCombo};
    case 2: return enterColumn2(rows, part, row);
    case 3: return enterColumn3(rows, part, row, b);
    default: return {};
    }
}

NewBlockRoom newBlockCheck(const core::KsanGyoData& rows, int part, int row)
{
    // Rows past the sheet's end count as used, so a block never runs off it.
    if (Get_Each_Bui_EndGyo(rows, part) > 250 || row + 3 > kLastRow)
        return NewBlockRoom::PartFull;
    // Any row below with a non-zero kind counts as used, even when its text is empty.
    for (int i = row + 1; i <= row + 3; ++i)
        if (kindAt(rows, part, i) != 0) return NewBlockRoom::RowsUsed;
    return NewBlockRoom::Ok;
}

InsAction insDecision(const core::KsanGyoData& rows, int part, int row)
{
    if (Get_Each_Bui_EndGyo(rows, part) > 250) return InsAction::PartFull;
    // The checks run in order: part full first, then an empty row, then the 倍計 row, then a (計)
    // row, which inserts above it without a prompt.
    if (kindAt(rows, part, row) == 0) return InsAction::InsertEmpty;
    const QString t = textAt(rows, part, row);
    if (isBaiKeiText(t)) return InsAction::OnBaiKei;
    if (t.contains(S("(計)"))) return InsAction::AboveKei;
    return InsAction::Prompt;
}

DelPlan delDecision(const core::KsanGyoData& rows, int part, int r, const core::BlockRange& b)
{
    DelPlan plan;
    if (!onSheet(r)) return plan;
    const int kind = kindAt(rows, part, r);
    // An empty row is removed at once, with no confirmation.
    if (kind == 0) {
        plan.removeRow = true;
        plan.refresh = true;
        return plan;
    }
    if (kind != 1 && kind != 2) {
        plan.refresh = true;
        return plan;
    }
    // Deleting an item row or a formula row touches the second-order totals, so the plan asks for
    // confirmation first.
    plan.confirmSecondOrder = true;
    plan.refresh = true;
    if (kind == 1) {
        // When the block has several item rows, or no block is found, only this row is removed.
        // When this is the block's only item row, the whole block is emptied in place: the item,
        // the formulas, and the Kei and BaiKei rows.
        if (b.SmkSttGyo < 1 || b.SmkSttGyo != b.SmkEndGyo) {
            plan.removeRow = true;
            return plan;
        }
        addRow(plan.blank, r);
        if (b.SikiSttGyo > 0)
            for (int i = b.SikiSttGyo; i <= b.SikiEndGyo; ++i) addRow(plan.blank, i);
        if (b.KeiGyo >= 1) {
            addRow(plan.blank, b.KeiGyo);
            addRow(plan.blank, b.BaiKeiGyo);
            plan.cursorRow = r;
            plan.cursorCol = 2;
        } else {
            // With no Kei row, the cursor goes to column 3 of the last row emptied, which is where
            // formula input goes on.
            plan.cursorRow = plan.blank.back();
            plan.cursorCol = 3;
        }
        return plan;
    }
    const int P = kindAt(rows, part, r - 1);
    const int N = kindAt(rows, part, r + 1);
    // Emptying the totals reopens the block, so the item rows lose their quantities and the cursor
    // returns to column 2 of the row deleted.
    const auto takeBackTotals = [&] {
        addRow(plan.blank, b.KeiGyo);
        addRow(plan.blank, b.BaiKeiGyo);
        addQuantities(plan, b);
        plan.cursorRow = r;
        plan.cursorCol = 2;
    };
    if (P == 0 && N == 0) {
        // A lone kind-2 row: emptied whole, so no empty row keeps a text.
        addRow(plan.blank, r);
        return plan;
    }
    // A formula row that is the block's only formula, directly above the Kei row, is emptied
    // together with the totals rather than removed. Removing it would pull the (計) row up.
    if (P != 2 && r + 1 == b.KeiGyo) {
        addRow(plan.blank, r);
        takeBackTotals();
        return plan;
    }
    if (P != 2 || N == 2) {
        // A Kei or BaiKei row reaching this point is not removed. The totals are emptied, and the
        // Kei row is turned back into a formula row.
        if (r == b.KeiGyo || r == b.BaiKeiGyo) {
            takeBackTotals();
            plan.formulaKindRow = b.KeiGyo;
        } else {
            plan.removeRow = true;
        }
        return plan;
    }
    // This case is the last formula row after another formula row. It is emptied in place, and the
    // totals are dropped if they exist.
    addRow(plan.blank, r);
    if (b.KeiGyo > 0) {
        takeBackTotals();
    } else {
        plan.cursorRow = r;
        plan.cursorCol = 3;
    }
    return plan;
}

DropAction dropDecision(const core::KsanGyoData& rows, int part, int row, int count)
{
    if (!onSheet(row) || count < 1) return DropAction::Refuse;
    // The block as it stands: an open formula row clicked in its value column is where the
    // formulas go on, not yet the place where the block will close.
    const core::BlockRange b = core::Block_Range_Get(rows, part, row, 2);
    // Refused directly under a 倍計 row, and on any row at or above the 倍計 row of the block found
    // there.
    if (isBaiKeiText(textAt(rows, part, row - 1)) || b.BaiKeiGyo >= row) return DropAction::Refuse;
    // Pasting over rows in use, or past the sheet's end, would lose them.
    if (row + count - 1 > kLastRow) return DropAction::Refuse;
    // A row is free when it holds no text, whatever its kind: the open row an item choice
    // leaves below the item is the most common target of all.
    for (int t = row; t < row + count; ++t) {
        const core::KsanGyoRec& rec = rows.at(part, t);
        if (!rec.SikiBiko.isEmpty() || !rec.SmkMeiSiki.isEmpty() || !rec.TekiyoAtai.isEmpty())
            return DropAction::Refuse;
    }
    // Below an empty row, nothing happens and the drop stays armed, with no message.
    if (kindAt(rows, part, row - 1) == 0) return DropAction::Wait;
    return DropAction::Drop;
}

EscAction escDecision(bool legendShown, int blockKanryo, bool inputCheckOk)
{
    if (legendShown || blockKanryo == 0) return EscAction::None;
    return inputCheckOk ? EscAction::Save : EscAction::Refuse;
}

QString cursorRuleTitle() { return S("行移動警告"); }

CursorPlan cursorDecision(const core::KsanGyoData& d, int p, const CursorMove& m)
{
    const int leave = m.leaveGyo;
    const int newRow = m.newRow;
    const core::BlockRange lb = core::Block_Range_Get(d, p, leave, m.newCol);
    // Rule A: leaving an unfinished block is refused when the cursor goes above its first item row
    // or more than one row past its last item or formula row. Example: items 10 to 12 with no
    // formulas, leaving row 12; row 13 is allowed and row 14 is sent back.
    if (lb.SmkSttGyo >= 1 && !lb.complete()) {
        const bool up = newRow < leave && newRow < lb.SmkSttGyo;
        const bool down =
            newRow > leave && newRow > lb.SmkSttGyo &&
            ((lb.SikiSttGyo == 0 && newRow > lb.SmkEndGyo + 1) ||
             (lb.SikiSttGyo > 0 && lb.KeiGyo == 0 && newRow > lb.SikiEndGyo + 1));
        if (up || down) return restoreTo(CursorRule::A, leave, false, {});
    }
    const core::BlockRange nb = core::Block_Range_Get(d, p, newRow, m.newCol);
    const int kLeave = kindAt(d, p, leave);
    if (!m.insPending && leave > 0) {
        // The first empty formula row of the target block becomes the row the cursor is sent back
        // to, for rules B1 to B3.
        int blank = 0;
        if (nb.SikiSttGyo > 0)
            for (int i = nb.SikiSttGyo; i <= nb.SikiEndGyo && !blank; ++i)
                if (textAt(d, p, i).isEmpty()) blank = i;
        const bool closed = nb.SmkSttGyo > 0 && nb.SmkEndGyo > 0 && nb.KeiGyo > 0 &&
                            nb.BaiKeiGyo > 0;
        const bool b1 = kLeave == 2 && isTotalText(textAt(d, p, newRow));
        const bool b2 = closed && kindAt(d, p, leave - 1) == 1 && kLeave == 2;
        const bool b3 = closed && kLeave == 2 && newRow > nb.SikiEndGyo;
        const QString msg = S("空白の計算式行があります。");
        if (blank && b1) return restoreTo(CursorRule::B1, blank, true, msg);
        if (blank && b2) return restoreTo(CursorRule::B2, blank, true, msg);
        if (blank && b3) return restoreTo(CursorRule::B3, blank, true, msg);
    }
    // With an insertion pending, a freshly inserted row that was left empty sends the cursor back
    // to it. For rule C3, the message asks whether it may stay empty instead.
    if (m.gridVisible && m.insPending && leave > 0) {
        const bool leaveEmpty = textAt(d, p, leave).isEmpty();
        const int above = kindAt(d, p, leave - 1);
        const int below = kindAt(d, p, leave + 1);
        if (kLeave == 2 && leaveEmpty && newRow != leave)
            return restoreTo(CursorRule::C1, leave, true,
                             joinLines({"計算行を挿入して、空白行のまま行を移動しました。",
                                        "行を元に戻します。計算式を入力して下さい。",
                                        "細目→計算式→倍計までは空白行がないように注意して下さい。"}));
        if (above == 1 && kLeave == 1 && below > 0 && leaveEmpty)
            return restoreTo(CursorRule::C2, leave, false,
                             joinLines({"細目行を挿入して、空白行のまま行を移動しました。",
                                        "行を元に戻します。細目を入力して下さい。",
                                        "細目→計算式→倍計までは空白行がないように注意して下さい。"}));
        if (above != 1 && kLeave == 1 && below == 1 && leaveEmpty)
            return restoreTo(CursorRule::C3, leave, false,
                             joinLines({"細目行を挿入して、空白行のまま行を移動しました。",
                                        "挿入した行は空白行にすることができます。空白行にしますか？"}));
    }
    // Rule D: while the block is not finished, a move from an item row or a formula row onto an
    // empty row is undone.
    if (m.blockKanryo == 0 && (kLeave == 2 || kLeave == 1) && kindAt(d, p, newRow) == 0)
        return restoreTo(kLeave == 2 ? CursorRule::D1 : CursorRule::D2, leave, false,
                         S("ここには移動できません。行を元に戻します。"));

    CursorPlan plan;
    const int kind = kindAt(d, p, newRow);
    // Indexed by [column - 1][kind of the target row]. An empty string clears the hint.
    static const char* const hints[3][3] = {
        {"", "", "←┘で備考入力"},
        {"ｸﾘｯｸで細目凡例表示", "←┘で科目引出し表示", "←┘で計算式入力"},
        {"", "←┘で細目入力終了", "←┘で計算式入力終了"},
    };
    if (m.newCol >= 1 && m.newCol <= 3 && kind >= 0 && kind <= 2) {
        plan.hintSet = true;
        plan.hint = S(hints[m.newCol - 1][kind]);
        // The row is flagged for the calculator pad when column 1 of a formula row is selected.
        plan.calcPadRow = m.newCol == 1 && kind == 2;
    }
    return plan;
}

// ---------------------------------------------------------------- the editor on the sheet

namespace {

const QChar CR(13);

constexpr int kKeyEnter = 13, kKeyEsc = 27, kKeyUp = 38, kKeyDown = 40;

QString insRefusedTitle() { return QStringLiteral("行挿入不可警告"); }

}  // namespace

QString RowEditor::insPromptText() { return masters::InsertPrompt_ItemText(); }

void RowEditor::KsanGrid_KeyPress(int tab, int& keyAscii)
{
    // A key meant for the room list is swallowed here.
    if (s_.keyToRoomList()) {
        keyAscii = 0;
        return;
    }
    // Reference rows hang on the pointer: only a click drops them (or a right click ends the
    // drag), so no key may open a panel under them.
    if (referenceDropArmed()) return;
    // Only Enter on the current tab's grid is handled. Other keys keep their code.
    if (tab < 0 || tab >= kTabs || tab != s_.tab_) return;
    if (keyAscii != kKeyEnter) return;
    if (s_.calcPad_) {
        // The open pad has the row: Enter goes back to its line.
        keyAscii = 0;
        return s_.focus(SheetFocus::CalcLine);
    }
    // While the item panels are open they take the keys: Enter goes to the open panel.
    if (s_.legendOpen_) {
        keyAscii = 0;
        return;
    }
    if (s_.itemPanel_) {
        keyAscii = 0;
        return s_.focus(SheetFocus::ItemPanel);
    }
    const int p = tab + 1;
    const int r = s_.cur_[p].row;
    // When the second-order check fails, Enter is swallowed and nothing else happens.
    if (!s_.enterSecondOrderOk()) {
        keyAscii = 0;
        return;
    }
    keyAscii = 0;
    const core::BlockRange b = core::Block_Range_Get(*s_.rows_, p, r, s_.cur_[p].col);
    const EnterPlan plan = enterDecision(*s_.rows_, p, r, s_.cur_[p].col, b);
    const QString text = s_.rows_->at(p, r).SmkMeiSiki;
    switch (plan.action) {
    case EnterAction::None: return;
    case EnterAction::HeadingCombo:
        headingRow_ = r;
        s_.comboListIdx_ = -1;
        return;
    case EnterAction::NewBlock:
        switch (newBlockCheck(*s_.rows_, p, r)) {
        case NewBlockRoom::PartFull:
            plat::MsgBox(QStringLiteral("空き行が足りません。最低４行は必要です。"),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("行不足警告"));
            s_.KsanEdit_Unlock();
            return s_.focusGrid(p);
        case NewBlockRoom::RowsUsed:
            plat::MsgBox(QStringLiteral("空き行が足りません。最低４行は必要です。") + CR +
                             QStringLiteral("[INS]で計算行を挿入して充分の空き行を確保して下さい。"),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("行挿入警告"));
            s_.KsanEdit_Unlock();
            return s_.focusGrid(p);
        case NewBlockRoom::Ok: break;
        }
        // When there is room for a new block, the item panel opens, the same as on an item row.
        [[fallthrough]];
    case EnterAction::ItemPanel: return s_.openItemPanel(tab, r);
    case EnterAction::CalcCol2:
        s_.flags_.Edit_TabNo = tab;
        s_.flags_.Edit_GyoNo = r;
        s_.moveCursor(p, r, 2);
        s_.comboListIdx_ = -1;
        return s_.openCalcPad(tab, text);
    // Opening the pad from column 3 turns the row into a formula row and marks it changed before
    // the pad takes its text.
    case EnterAction::CalcCol3:
        s_.moveCursor(p, r, 2);
        s_.flags_.Edit_GyoNo = s_.cur_[p].row;
        s_.rows_->at(p, r).GyoSyu = core::kGyoFormula;
        s_.changed(p, r);
        return s_.openCalcPad(tab, text);
    case EnterAction::Col2Only:
        s_.moveCursor(p, r, 2);
        s_.flags_.Edit_GyoNo = s_.cur_[p].row;
        return;
    case EnterAction::GoOn:
        s_.moveCursor(p, r, 2);
        s_.moveCursor(p, plan.row, 2);
        // Keeps the cursor within 33 rows of the top row shown. Example: cursor row 50 with top 10
        // sets top to 17.
        if (s_.cur_[p].row > s_.cur_[p].top + 33) s_.cur_[p].top = s_.cur_[p].row - 33;
        s_.KsanEdit_Unlock();
        return s_.focusGrid(p);
    case EnterAction::CloseBlock:
        // The block is marked complete and the end button is enabled before the block is
        // registered.
        s_.blockKanryo_ = 1;
        s_.endBack_ = kEndButtonColor;
        s_.endEnabled_ = true;
        s_.KsanEdit_Unlock();
        sheet::Block_Touroku(s_);
        s_.sansyoFollow();
        return;
    }
}

bool RowEditor::insertRow(int part, int n, int kind)
{
    // Refused when row 256 holds text, because the shift would push it off the sheet. Otherwise
    // rows n to 255 move down one, row 256 takes row 255, and row n is cleared with the given
    // kind. Example: n = 5 moves rows 5 to 255 to rows 6 to 256.
    if (!s_.rows_->at(part, core::kRowCount).SmkMeiSiki.isEmpty() || n < 1 || n > core::kRowCount) {
        masters::InsertRefused_Msg();
        s_.focusGrid(part);
        return false;
    }
    for (int i = core::kRowCount; i > n; --i) s_.rows_->at(part, i) = s_.rows_->at(part, i - 1);
    s_.rows_->at(part, n).clear();
    s_.rows_->at(part, n).GyoSyu = static_cast<qint16>(kind);
    return true;
}

void RowEditor::INStext_KeyDown(int keyCode)
{
    if (keyCode != kKeyEsc && keyCode != kKeyUp && keyCode != kKeyDown) return;
    // A prompt left open over the call's part: it stays open, as it stood.
    if (keyCode != kKeyEsc && s_.planScreenHoldsRows(s_.tab_ + 1, insRefusedTitle())) return;
    insPrompt_ = false;
    if (keyCode == kKeyEsc) return s_.focusGrid(s_.tab_ + 1);
    const int p = s_.tab_ + 1;
    const int r = s_.cur_[p].row;
    // Up inserts at the cursor row and Down inserts below it. The new row takes the cursor row's
    // kind, and then a simulated Enter starts input on it.
    const int n = keyCode == kKeyUp ? r : r + 1;
    if (!insertRow(p, n, s_.rows_->at(p, r).GyoSyu)) return;
    s_.flags_.InsGyo_Flag = 1;
    s_.KsanGrid_Dsp();
    s_.skipMove(s_.cur_[p].row, 2);
    s_.skipMove(n, 2);
    s_.flags_.Edit_GyoNo = n;
    int k = kKeyEnter;
    KsanGrid_KeyPress(s_.tab_, k);
}

void RowEditor::INStext_Click(int selStart)
{
    // A click on the prompt's text is mapped to Above or Below. Any other answer does nothing.
    switch (masters::InsertPrompt_Click(insPromptText(), selStart)) {
    case masters::InsertAnswer::Above: return INStext_KeyDown(kKeyUp);
    case masters::InsertAnswer::Below: return INStext_KeyDown(kKeyDown);
    default: return;
    }
}

void RowEditor::KsanGrid_Click(int tab)
{
    if (tab != s_.tab_) return;
    const int p = s_.tab_ + 1;
    // While the item panel is open over column 2, or the pad is open, a click sends the cursor
    // back to the row being edited.
    if ((s_.itemPanel_ && s_.cur_[p].col == 2) || s_.calcPad_) {
        s_.skipMove(s_.flags_.Edit_GyoNo, s_.cur_[p].col);
        s_.selColor_ = kSelUnfocused;
        return s_.focus(s_.calcPad_ ? SheetFocus::CalcLine : SheetFocus::None);
    }
    if (referenceDropArmed()) referenceDrop(p, s_.cur_[p].row);
}

void RowEditor::referenceDrop(int p, int r)
{
    // Example: source rows 4 to 6 give count 3, and these land on rows r to r + 2.
    const int count = dropEnd_ - dropStt_ + 1;
    switch (dropDecision(*s_.rows_, p, r, count)) {
    case DropAction::Wait: return;
    case DropAction::Refuse:
        plat::MsgBox(QStringLiteral("このコピー先には計算式コピーはできません。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("計算式コピーエラー"));
        disarmReferenceDrop();
        if (onReferenceDropEnd) onReferenceDropEnd();
        return s_.focusGrid(p);
    case DropAction::Drop: break;
    }
    const int refPart = s_.sansyoTab_ + 1;
    for (int i = dropStt_; i <= dropEnd_; ++i) {
        const core::KsanGyoRec& from = s_.sansyo_->at(refPart, i);
        // Each target becomes a formula row and receives the listed fields from the reference
        // part. Other fields of the target are kept.
        core::KsanGyoRec& to = s_.rows_->at(p, r + i - dropStt_);
        to.GyoSyu = core::kGyoFormula;
        to.SikiBiko = from.SikiBiko;
        to.KmkMei = from.KmkMei;
        to.SmkMeiSiki = from.SmkMeiSiki;
        to.TekiyoAtai = from.TekiyoAtai;
        to.Tani = from.Tani;
        to.Zokusei = from.Zokusei;
        to.Konkyo = from.Konkyo;
        s_.changed(p, r + i - dropStt_);
    }
    const int last = r + count - 1;
    disarmReferenceDrop();
    if (onReferenceDropEnd) onReferenceDropEnd();
    s_.focusGrid(p);
    // The cursor moves to the last row pasted, and a simulated Enter lets the block go on from
    // there.
    s_.skipMove(last, 2);
    int k = kKeyEnter;
    KsanGrid_KeyPress(s_.tab_, k);
}

void RowEditor::insKey(int p, int r)
{
    // While the plan screen holds this part's rows, Ins does nothing but return the focus to the
    // grid.
    if (s_.planScreenHoldsRows(p, insRefusedTitle())) return s_.focusGrid(p);
    switch (insDecision(*s_.rows_, p, r)) {
    case InsAction::PartFull:
        plat::MsgBox(QStringLiteral("これ以上行挿入はできません。"),
                     plat::vbOKOnly | plat::vbExclamation, insRefusedTitle());
        return s_.focusGrid(p);
    case InsAction::OnBaiKei:
        plat::MsgBox(QStringLiteral("[倍計]表示行には行挿入はできません。"),
                     plat::vbOKOnly | plat::vbExclamation, insRefusedTitle());
        return s_.focusGrid(p);
    case InsAction::AboveKei: return INStext_KeyDown(kKeyUp);
    case InsAction::Prompt: insPrompt_ = true; return;
    case InsAction::InsertEmpty:
        // The empty row goes in at the cursor row, pushing the cursor's row down. The cursor is
        // then moved back onto the new row.
        insertRow(p, r, core::kGyoEmpty);
        s_.KsanGrid_Dsp();
        s_.moveCursor(p, s_.cur_[p].row, 2);
        s_.moveCursor(p, r, 2);
        s_.flags_.Edit_GyoNo = s_.cur_[p].row;
        s_.focusGrid(p);
        s_.flags_.InsGyo_Flag = 0;
        return s_.sansyoFollow();
    }
}

void RowEditor::blankRow(int part, int row)
{
    s_.rows_->at(part, row).clear();
    // Besides clearing the record, the extra cells of columns 1 to 3 of the row are removed.
    s_.extra_[part].erase({row, 1});
    s_.extra_[part].erase({row, 2});
    s_.extra_[part].erase({row, 3});
    s_.changed(part, row);
}

void RowEditor::delKey(int p, int r)
{
    if (s_.planScreenHoldsRows(p, QStringLiteral("行削除不可警告"))) return s_.focusGrid(p);
    const core::BlockRange b = core::Block_Range_Get(*s_.rows_, p, r, s_.cur_[p].col);
    const DelPlan plan = delDecision(*s_.rows_, p, r, b);
    // Cancel keeps the second-order totals file and the row alike.
    if (plan.confirmSecondOrder && !s_.Syukei2Dat_DelConfirm()) return s_.focusGrid(p);
    // In the plans delDecision builds, a plan that removes its row never also lists rows to empty,
    // so the rows in plan.blank have not been shifted by the removal.
    if (plan.removeRow) {
        sheet::KsanGyo_Delete(s_);
        s_.refill_ = true;
    }
    for (int row : plan.blank) blankRow(p, row);
    if (plan.formulaKindRow) s_.rows_->at(p, plan.formulaKindRow).GyoSyu = core::kGyoFormula;
    for (int row : plan.clearQuantity) {
        s_.rows_->at(p, row).Suryo.clear();
        s_.changed(p, row);
    }
    if (plan.cursorRow) {
        s_.skipMove(plan.cursorRow, plan.cursorCol);
        s_.focusGrid(p);
    }
    // The reference view is refreshed after the rows have changed.
    if (plan.refresh) s_.sansyoFollow();
}

}  // namespace sheet
