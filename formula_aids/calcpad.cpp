#include "formula_aids/calcpad.h"

#include "core/evaluator.h"
#include "core/numtext.h"
#include "core/texthelpers.h"
#include "platform/msgbox.h"
#include "sheet/blocks.h"
#include "sheet/ksansheet.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace formula_aids {
namespace {

constexpr int kEnter = 13, kEsc = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
// Values from this size on are not stored: they would not fit the sheet's value column.
constexpr double kValueLimit = 999999;
// Above this the evaluator itself has said that the formula is wrong.
constexpr double kEvaluatorLimit = 9999999;

const QChar CR(13);

bool isTotalText(const QString& text) { return text.contains(QStringLiteral("計")); }

// The leading number of a text as the timber rule reads a factor: its decimal text without
// sign, at most 10 characters of it, in metres.
QString metres(const QString& factor)
{
    const QString digits = core::NumText_Plain(std::abs(core::NumText_Read(factor))).trimmed();
    return core::NumText_Mask(core::NumText_Read(digits.left(10)) / 1000, QStringLiteral("#0.000"));
}

}  // namespace

// ---- pure helpers -------------------------------------------------------------------------------

QString calcKeyCaption(int index)
{
    static const QString captions[kCalcKeys] = {
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("，"), QStringLiteral("．"),
        QStringLiteral("＋"), QStringLiteral("－"), QStringLiteral("×"), QStringLiteral("÷"),
        QString(),           QStringLiteral("BS"), QStringLiteral("）"), QStringLiteral("（")};
    return index >= 0 && index < kCalcKeys ? captions[index] : QString();
}

bool timberRuleApplies(const QString& kmkMei, const QString& tani, double value,
                       const QString& formula)
{
    if (!kmkMei.contains(QStringLiteral("木"))) return false;
    if (tani != QStringLiteral("m3") && tani != QStringLiteral("M3")) return false;
    if (!(value >= 100)) return false;
    // Two plain numbers before the second "*": only such a formula has millimetre factors
    // to read.
    static const QRegularExpression form(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)\\*(\\d+\\.?\\d*|\\.\\d+)\\*."));
    return form.match(formula).hasMatch();
}

QString timberRewrite(const QString& formula)
{
    const qsizetype first = formula.indexOf(QLatin1Char('*'));
    const qsizetype second = formula.indexOf(QLatin1Char('*'), first + 1);
    if (first < 0 || second < 0) return formula;
    const QString a = metres(formula.left(first));
    const QString b = metres(formula.mid(first + 1).left(10));
    const QString c = formula.mid(second + 1).left(30);
    return a + QLatin1Char('*') + b + QLatin1Char('*') + c;
}

bool completesLabel(const QString& textBefore)
{
    // 捨ｺﾝ面積 ends in 面積 as well.
    return textBefore.endsWith(QStringLiteral("面積")) || textBefore.endsWith(QStringLiteral("周長"));
}

int typedEqualsAt(const QString& line, const QString& changed)
{
    if (changed.size() != line.size() + 1) return -1;
    qsizetype at = 0;
    while (at < line.size() && line.at(at) == changed.at(at)) ++at;
    const QChar c = changed.at(at);
    if (c != QLatin1Char('=') && c != QChar(0xFF1D)) return -1;
    if (QStringView(changed).mid(at + 1) != QStringView(line).mid(at)) return -1;
    return completesLabel(line.left(at)) ? -1 : int(at);
}

QString calcValueText(int place, double value)
{
    const std::optional<core::TaggedValue> rounded = core::TaggedValue::rounded(place, value);
    return rounded ? rounded->text() : QString();
}

// ---- the pad ------------------------------------------------------------------------------------

CalcPad::CalcPad(sheet::KsanSheet& sheet) : s_(sheet) {}

bool CalcPad::shown() const { return s_.calcPadVisible(); }

int CalcPad::row() const { return s_.flags().Edit_GyoNo; }

int CalcPad::slider() const { return s_.slider45(); }

PadFocus CalcPad::takeFocus() { return std::exchange(focus_, PadFocus::None); }

bool CalcPad::t5CallEnabled() const
{
    if (!shown()) return false;
    const int p = s_.currentTab() + 1, r = row();
    if (r < 1 || r > core::kRowCount) return false;
    const core::KsanGyoRec& rec = s_.rows().at(p, r);
    return rec.GyoSyu == core::kGyoFormula && !isTotalText(rec.SmkMeiSiki);
}

bool CalcPad::lineChanged() const
{
    const int r = row();
    return r >= 1 && r <= core::kRowCount && s_.rows().at(s_.currentTab() + 1, r).SmkMeiSiki != line_;
}

void CalcPad::open(const QString& text)
{
    list_ = {QStringLiteral("▲"), text};
    listIndex_ = -1;
    line_ = text;
    s_.sheet().CalcSiki = text;
    refusedEmpty_ = false;
    // The tabs stay held until the first key or change of the line.
    s_.setTabsEnabled(false);
    focus_ = PadFocus::LineEnd;
}

void CalcPad::setLine(const QString& text)
{
    line_ = text;
    // Setting the line runs its change handling at once.
    CalcDspCombo_Change(text);
}

void CalcPad::showFormulaCell()
{
    const int p = s_.currentTab() + 1;
    s_.flags().RowChange_Skip = 1;
    s_.setGridCol(p, 2);
    s_.flags().RowChange_Skip = 1;
    s_.setGridRow(p, row());
    s_.showCellText(p, row(), 2, s_.sheet().CalcSiki);
}

void CalcPad::refuseLong(int bytes)
{
    plat::MsgBox(QStringLiteral("計算式が長過ぎます。(現在") + QString::number(bytes) +
                     QStringLiteral("文字)") + CR + QStringLiteral("半角３０文字以下で登録して下さい。"),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("計算式入力エラー"));
}

void CalcPad::CalcDspCombo_Change(const QString& text)
{
    if (!shown()) {
        line_ = text;
        return;
    }
    // Whatever the user does to the line is the user's own change.
    refusedEmpty_ = false;
    if (typedEqualsAt(line_, text) >= 0) {
        // A calculator's "=" ends the formula: it never becomes part of it, where the
        // evaluator would pass over it and join the numbers on either side.
        s_.sheet().CalcSiki = line_;
        equals();
        return;
    }
    const int n = core::ByteLen_Get(text);
    if (n > kCalcSikiBytes) {
        refuseLong(n);
        line_ = s_.sheet().CalcSiki;
        focus_ = PadFocus::LineEnd;
        return;
    }
    line_ = text;
    s_.sheet().CalcSiki = text;
    showFormulaCell();
    s_.KsanEdit_Unlock();
    focus_ = PadFocus::LineKeep;
}

void CalcPad::CalcCom_Click(int index)
{
    if (index < 0 || index >= kCalcKeys || !keyEnabled(index)) return;
    if (index == kKeyEquals) {
        equals();
        return;
    }
    refusedEmpty_ = false;
    QString text = s_.sheet().CalcSiki;
    if (index == kKeyBack)
        text.chop(1);
    else
        text += calcKeyText(index);
    const int n = core::ByteLen_Get(text);
    if (n > kCalcSikiBytes) {
        refuseLong(n);
        focus_ = PadFocus::LineEnd;
        return;
    }
    s_.sheet().CalcSiki = text;
    setLine(text);
    s_.KsanEdit_Unlock();
    showFormulaCell();
    s_.KsanEdit_Lock();
    focus_ = PadFocus::LineEnd;
}

void CalcPad::close(int r, int col)
{
    const int p = s_.currentTab() + 1;
    s_.hideCalcPad();
    s_.KsanEdit_Unlock();
    s_.flags().RowChange_Skip = 1;
    s_.setGridCol(p, col);
    s_.flags().RowChange_Skip = 1;
    s_.setGridRow(p, r);
    s_.focusGrid(p);
    focus_ = PadFocus::None;
}

void CalcPad::CalcDspCombo_KeyDown(int& keyCode, int, int caret)
{
    if (!shown()) return;
    s_.sheet().CalcSiki = line_;
    const int p = s_.currentTab() + 1;
    const int r = row();
    const int g = s_.gridRow(p);
    switch (keyCode) {
    case kEnter:
        keyCode = 0;
        equals();
        return;
    case kLeft:
        if (caret != 0) return;
        keyCode = 0;
        closeStoring();
        return;
    case kRight:
        if (!line_.isEmpty() || s_.gridCol(p) != 2) return;
        keyCode = 0;
        close(r, 3);
        return;
    case kUp:
    case kDown: {
        const int to = keyCode == kUp ? g - 1 : g + 1;
        if (to < 1 || to > core::kRowCount || s_.rows().at(p, to).GyoSyu != core::kGyoFormula)
            return;
        keyCode = 0;
        close(to, 2);
        return;
    }
    default:
        return;
    }
}

void CalcPad::CalcDspCombo_KeyPress(int& keyAscii)
{
    if (keyAscii != kEsc) return;
    keyAscii = 0;
    // Wherever the caret stands: a button named 終了 closes what it is on.
    if (!shown()) return;
    s_.sheet().CalcSiki = line_;
    closeStoring();
}

bool CalcPad::closeStoring()
{
    const int p = s_.currentTab() + 1;
    const int r = row();
    // A line that "=" emptied after refusing it was not emptied by the user: the row stays as
    // it stood.
    if (lineChanged() && !(line_.isEmpty() && refusedEmpty_)) {
        core::KsanGyoRec& rec = s_.rows().at(p, r);
        if (line_.isEmpty()) {
            // An emptied line empties the row. Its block, when registered, is registered again
            // over its rows: the emptied row adds nothing to its totals and item quantities.
            const core::BlockRange b = core::RegisteredBlock_Range_Get(s_.rows(), p, r);
            rec.SmkMeiSiki.clear();
            rec.TekiyoAtai.clear();
            s_.setCellText(p, r, 3, QString());
            if (b.KeiGyo > 0) reregister(p, r, b);
        } else if (!storeOnClose(p, r)) {
            // Nothing typed is dropped: the pad stays with the line as typed, so that it can be
            // put right (the evaluator has said what is wrong).
            s_.sheet().CalcSiki = line_;
            s_.sheet().CalcKekka.clear();
            focus_ = PadFocus::LineEnd;
            return false;
        }
    }
    close(r, 1);
    return true;
}

bool CalcPad::storeOnClose(int p, int r)
{
    // A formula is never kept beside another formula's value: the line is evaluated and
    // stored as "=" stores it, and the pad then closes where it is instead of moving on.
    double v = 0;
    if (!evaluate(p, r, v)) return false;
    const core::BlockRange b = core::RegisteredBlock_Range_Get(s_.rows(), p, r);
    store(p, r, v);
    if (b.KeiGyo > 0 || inRegisteredBlock(p, r)) {
        reregister(p, r, b);
        return true;
    }
    s_.rows().at(p, r).GyoSyu = core::kGyoFormula;
    s_.setCellBackColor(p, r, 2, sheet::kFormulaCellColor);
    refreshReference();
    return true;
}

void CalcPad::CalcDspCombo_KeyUp(int listIndex)
{
    if (listIndex != -1) listIndex_ = listIndex;
}

void CalcPad::Slider45_UserChange(int place)
{
    if (place < 3 || place > 5) return;
    core::SheetState& st = s_.sheet();
    s_.setSlider45(place);
    if (place == 4 && st.RoundKeta != 4) {
        plat::MsgBox(QStringLiteral("小数第4位を四捨五入するよう切り替えます。") + CR +
                         QStringLiteral("これは『補償積算』業務に対処した機能です。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("数値表記変更警告"));
        if (s_.slider45() == 4) st.RoundKeta = 4;
        return;
    }
    st.RoundKeta = place;
    if (shown()) focus_ = PadFocus::LineEnd;
}

void CalcPad::nothingToStore()
{
    core::SheetState& st = s_.sheet();
    st.CalcKekka.clear();
    st.CalcSiki.clear();
    setLine(QString());
}

void CalcPad::refreshReference()
{
    if (s_.sansyoTab() == s_.currentTab() && s_.flags().SansyoHeyaNo == s_.sheet().CurHeyaNo)
        s_.refreshSansyo();
}

bool CalcPad::evaluate(int p, int blockRow, double& value)
{
    core::SheetState& st = s_.sheet();
    core::KsanGyoData& d = s_.rows();
    // The evaluator shows its own message when it fails. Unpaired brackets give an empty
    // result: that is a failure as well, never a stored 0. A text with "≦" is a note, not a
    // formula, and keeps the value 0.
    auto failed = [&] {
        return st.CalcKekka == QStringLiteral("ERROR") ||
               (st.CalcKekka.isEmpty() && !st.CalcSiki.contains(QStringLiteral("≦")));
    };
    st.CalcKekka.clear();
    core::KeisanSiki_Eval(st.CalcSiki, st.CalcKekka);
    if (failed()) return false;

    const core::BlockRange b = core::Block_Range_Get(d, p, blockRow, s_.gridCol(p));
    if (b.SmkSttGyo >= 1 && b.SmkSttGyo <= core::kRowCount) {
        const core::KsanGyoRec& item = d.at(p, b.SmkSttGyo);
        if (timberRuleApplies(item.KmkMei, item.Tani, core::NumText_Read(st.CalcKekka), st.CalcSiki)) {
            st.CalcSiki = timberRewrite(st.CalcSiki);
            st.CalcKekka.clear();
            core::KeisanSiki_Eval(st.CalcSiki, st.CalcKekka);
            // The block keeps four decimals until it is registered.
            s_.setSlider45(5);
            if (failed()) return false;
        }
    }

    value = core::NumText_Read(st.CalcKekka);
    if (std::abs(value) >= kValueLimit) {
        // Too large for the value column. Past the evaluator's own limit it has said so.
        if (std::abs(value) <= kEvaluatorLimit)
            plat::MsgBox(core::sikiErrorText(), plat::vbOKOnly | plat::vbCritical, core::sikiErrorTitle());
        return false;
    }
    return true;
}

void CalcPad::store(int p, int r, double value)
{
    const int k = std::clamp(s_.slider45(), 3, 5);
    core::KsanGyoRec& rec = s_.rows().at(p, r);
    rec.SmkMeiSiki = s_.sheet().CalcSiki;
    rec.TekiyoAtai = calcValueText(k, value);
    s_.dropCellText(p, r, 2);
    s_.setCellText(p, r, 3, rec.TekiyoAtai);
}

bool CalcPad::inRegisteredBlock(int p, int r) const
{
    const core::KsanGyoData& d = s_.rows();
    if (d.at(p, r).GyoSyu != core::kGyoFormula) return false;
    int first = r;
    while (first > 1 && d.at(p, first - 1).GyoSyu == core::kGyoFormula) --first;
    int last = first;
    while (last < core::kRowCount && d.at(p, last + 1).GyoSyu == core::kGyoFormula) ++last;
    // A registered block ends in its (計) and (倍計) rows; a "計" inside a formula or a
    // heading does not make one.
    return last >= 2 && d.at(p, last).SmkMeiSiki.contains(QStringLiteral("倍計")) &&
           d.at(p, last - 1).SmkMeiSiki.contains(QStringLiteral("(計)"));
}

void CalcPad::reregister(int p, int r, const core::BlockRange& b)
{
    s_.setBlockKanryoFlag(1);
    s_.enableEndButton();
    s_.KsanEdit_Unlock();
    s_.flags().RowChange_Skip = 1;
    s_.setGridCol(p, 3);
    // Over the rows the block had before the store; a block known only by its run of formula
    // rows is found again from the cursor.
    if (b.KeiGyo > 0)
        sheet::Block_Touroku(s_, b);
    else
        sheet::Block_Touroku(s_);
    s_.flags().RowChange_Skip = 1;
    s_.setGridRow(p, r);
    refreshReference();
}

EqualsResult CalcPad::equals()
{
    core::SheetState& st = s_.sheet();
    core::KsanGyoData& d = s_.rows();
    const int t = s_.currentTab(), p = t + 1;
    const int e = s_.gridRow(p);
    const int r = row();
    st.CalcKekka.clear();
    double v = 0;
    if (st.CalcSiki.isEmpty() || r < 1 || r > core::kRowCount || !evaluate(p, e, v)) {
        // A line emptied here was not emptied by the user (an empty line stays the user's).
        const bool refused = !line_.isEmpty() || refusedEmpty_;
        nothingToStore();
        refusedEmpty_ = refused && shown();
        return EqualsResult::Nothing;
    }

    // The registered block around the row as it stands before the store: a row of it left
    // emptied, or its total row written over, still belongs to it.
    const core::BlockRange b = core::RegisteredBlock_Range_Get(d, p, e);
    // Formula and value into the row.
    store(p, r, v);
    core::KsanGyoRec& rec = d.at(p, r);
    if (shown()) focus_ = PadFocus::LineEnd;

    if (d.at(p, e).GyoSyu == core::kGyoFormula) {
        if (b.KeiGyo > 0 || inRegisteredBlock(p, e)) {
            reregister(p, r, b);
            return EqualsResult::Reregistered;
        }
        int first = e;
        while (first > 1 && d.at(p, first - 1).GyoSyu == core::kGyoFormula) --first;
        int last = first;
        while (last < core::kRowCount && d.at(p, last + 1).GyoSyu == core::kGyoFormula) ++last;
        rec.GyoSyu = core::kGyoFormula;
        s_.setCellBackColor(p, r, 2, sheet::kFormulaCellColor);
        int next = s_.gridRow(p);
        if (r == last) {
            next = last + 1;
        } else if (r < last) {
            next = last;
        }
        if (next > core::kRowCount) {
            rowOver();
            next = core::kRowCount;
        } else if (r == last) {
            // Only an empty row becomes the next formula row: the item row of a block below
            // stays what it is, and the pad stays on the row just stored.
            if (d.at(p, next).GyoSyu == core::kGyoEmpty) {
                d.at(p, next).GyoSyu = core::kGyoFormula;
                s_.setCellText(p, next, 2, QString());
            } else {
                next = r;
            }
        }
        s_.flags().RowChange_Skip = 1;
        s_.setGridRow(p, next);
        if (s_.gridTopRow(p) + 33 < next) s_.setGridTopRow(p, next - 33);
    } else {
        rec.GyoSyu = core::kGyoFormula;
        s_.setCellBackColor(p, r, 2, sheet::kFormulaCellColor);
        int next = r + 1;
        if (next > core::kRowCount) {
            rowOver();
            next = core::kRowCount;
        } else if (d.at(p, next).GyoSyu == core::kGyoEmpty) {
            d.at(p, next).GyoSyu = core::kGyoFormula;
            s_.setCellText(p, next, 2, QString());
        } else if (d.at(p, next).GyoSyu != core::kGyoFormula) {
            next = r;
        }
        s_.flags().RowChange_Skip = 1;
        s_.setGridRow(p, next);
    }
    nextRow(p);
    return EqualsResult::Advanced;
}

void CalcPad::rowOver()
{
    // Row 256 keeps what was stored; there is no row after it for the block's totals.
    plat::MsgBox(QStringLiteral("最終行が256を越えました。このブロックは登録できません"),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("行オーバー"));
}

void CalcPad::nextRow(int p)
{
    int& r = s_.flags().Edit_GyoNo;
    r = s_.gridRow(p);
    s_.setCellBackColor(p, r, 2, sheet::kFormulaCellColor);
    listIndex_ = -1;
    // The row's own formula, as stored: no length check applies to what is already there.
    const QString text = s_.rows().at(p, r).SmkMeiSiki;
    line_ = text;
    s_.sheet().CalcSiki = text;
    if (shown()) {
        showFormulaCell();
        s_.KsanEdit_Unlock();
    }
    refreshReference();
    if (shown()) focus_ = PadFocus::LineEnd;
}

}  // namespace formula_aids
