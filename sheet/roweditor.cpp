#include "sheet/roweditor.h"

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
    if (row < 1) return {};
    return {EnterAction::GoOn, std::min(row, kLastRow)};
}

EnterPlan enterColumn2(const core::KsanGyoData& d, int p, int r)
{
    const int kind = kindAt(d, p, r);
    const QString t = textAt(d, p, r);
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
    if (kind == 0 && !empty) return {};
    if (b.BaiKeiGyo > 0) {
        if (kind == 2 && empty) {
            const bool closable = b.SikiSttGyo > 0 && b.SikiSttGyo <= b.SikiEndGyo &&
                                  b.SikiEndGyo < b.KeiGyo && b.KeiGyo < b.BaiKeiGyo;
            return closable ? EnterPlan{EnterAction::CloseBlock} : EnterPlan{};
        }
        return goOn(b.BaiKeiGyo + 1);
    }
    if (kind == 1 && !empty) {
        if (textAt(d, p, b.SmkEndGyo).isEmpty() && b.SmkEndGyo > 0) return goOn(b.SmkEndGyo);
        if (b.SikiEndGyo > 0)
            return goOn(textAt(d, p, b.SikiEndGyo).isEmpty() ? b.SikiEndGyo : b.SikiEndGyo + 1);
        return goOn(b.SmkEndGyo + 1);
    }
    if (kind == 1 && empty) {
        if (kindAt(d, p, r - 1) == 1 && kindAt(d, p, r + 1) == 1) return {EnterAction::Col2Only};
        return {EnterAction::CalcCol3};
    }
    if (kind == 0) {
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
    for (int i = row + 1; i <= row + 3; ++i)
        if (kindAt(rows, part, i) != 0) return NewBlockRoom::RowsUsed;
    return NewBlockRoom::Ok;
}

InsAction insDecision(const core::KsanGyoData& rows, int part, int row)
{
    if (Get_Each_Bui_EndGyo(rows, part) > 250) return InsAction::PartFull;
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
    if (kind == 0) {
        plan.removeRow = true;
        plan.refresh = true;
        return plan;
    }
    if (kind != 1 && kind != 2) {
        plan.refresh = true;
        return plan;
    }
    plan.confirmSecondOrder = true;
    plan.refresh = true;
    if (kind == 1) {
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
            plan.cursorRow = plan.blank.back();
            plan.cursorCol = 3;
        }
        return plan;
    }
    const int P = kindAt(rows, part, r - 1);
    const int N = kindAt(rows, part, r + 1);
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
    if (P != 2 && r + 1 == b.KeiGyo) {
        addRow(plan.blank, r);
        takeBackTotals();
        return plan;
    }
    if (P != 2 || N == 2) {
        if (r == b.KeiGyo || r == b.BaiKeiGyo) {
            takeBackTotals();
            plan.formulaKindRow = b.KeiGyo;
        } else {
            plan.removeRow = true;
        }
        return plan;
    }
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
    if (m.blockKanryo == 0 && (kLeave == 2 || kLeave == 1) && kindAt(d, p, newRow) == 0)
        return restoreTo(kLeave == 2 ? CursorRule::D1 : CursorRule::D2, leave, false,
                         S("ここには移動できません。行を元に戻します。"));

    CursorPlan plan;
    const int kind = kindAt(d, p, newRow);
    static const char* const hints[3][3] = {
        {"", "", "←┘で備考入力"},
        {"ｸﾘｯｸで細目凡例表示", "←┘で科目引出し表示", "←┘で計算式入力"},
        {"", "←┘で細目入力終了", "←┘で計算式入力終了"},
    };
    if (m.newCol >= 1 && m.newCol <= 3 && kind >= 0 && kind <= 2) {
        plan.hintSet = true;
        plan.hint = S(hints[m.newCol - 1][kind]);
        plan.calcPadRow = m.newCol == 1 && kind == 2;
    }
    return plan;
}

}  // namespace sheet
