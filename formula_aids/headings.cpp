/*
 * Carries the heading (式備考) rules and the heading combo's state for a part grid. The free
 * functions give the upper-case rule, the check that a heading reads back as typed, and the lookup
 * of a fittings formula by heading. HeadingCombo loads a row's heading in open and updates text_,
 * shownIndex_ and listIndex_ on each combo event. commit checks the heading, adds it to the
 * remembered list, may ask to delete a list entry, stores the heading in the row and opens the
 * calculator on formula rows. The screen reads the wanted focus once through takeFocus after each
 * handler.
 */
#include "formula_aids/headings.h"

#include "core/texthelpers.h"
#include "fittings/tategu.h"
#include "platform/keycodes.h"
#include "platform/msgbox.h"
#include "sheet/combolists.h"
#include "sheet/ksansheet.h"

#include <algorithm>
#include <utility>

namespace formula_aids {
namespace {

// Put before a fittings formula so that the calculator receives it as a deduction.
const QString kDeduct = QStringLiteral("▲");

// Only '0' to '9' count, so a heading with only full-width digits is still upper-cased.
bool holdsAsciiDigit(const QString& text)
{
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
    return false;
}

}  // namespace

// For example "abc" becomes "ABC", while "ab1" stays "ab1".
QString headingCase(const QString& text)
{
    return holdsAsciiDigit(text) ? text : text.toUpper();
}

bool headingStorable(const QString& text)
{
    // For example "A***B" and "AB*" are refused, while "A**B" and "A*B" are accepted.
    return !text.contains(QStringLiteral("***")) && !text.endsWith(QLatin1Char('*'));
}

FittingsFormula fittingsFormula(const fittings::TateguTable& table, int part, const QString& unit,
                                const QString& heading)
{
    // Only parts 2 to 4 have a fittings formula, and an empty heading never matches a row.
    if (heading.isEmpty() || part < 2 || part > 4) return {};
    // The unit is accepted in half-width or full-width letters and digits.
    const bool area = unit == QStringLiteral("m2") || unit == QStringLiteral("ｍ2") ||
                      unit == QStringLiteral("ｍ２");
    const bool length = unit == QStringLiteral("m") || unit == QStringLiteral("ｍ");
    for (int r = 1; r <= fittings::kTateguRows; ++r) {
        const fittings::TateguRec& t = table.at(r);
        // Rows are searched from 1 to kTateguRows, and the first row with this name that gives a
        // formula wins.
        if (t.建具名.isEmpty() || t.建具名 != heading) continue;
        switch (part) {
        case 2: return {kDeduct + t.底辺計算式, kDeduct + t.底辺計算式};
        case 3:
            if (area) return {kDeduct + t.面積計算式, kDeduct + t.面積計算式};
            // Under a length unit the cell shows the marked perimeter, while the calculator line
            // gets the bare perimeter formula.
            if (length) return {kDeduct + t.周長計算式, t.周長計算式};
            break;  // no formula for this unit: a later row of that name may serve
        // Part 4 takes the perimeter whatever the unit is.
        case 4: return {kDeduct + t.周長計算式, t.周長計算式};
        }
    }
    // No row matched, so both texts are empty and found() is false.
    return {};
}

HeadingCombo::HeadingCombo(sheet::KsanSheet& sheet) : s_(sheet) {}

const QStringList& HeadingCombo::list() const { return s_.comboList(sheet::kComboBiko); }

// Returns the pending focus request and resets it to None, so a second call yields None.
HeadingFocus HeadingCombo::takeFocus() { return std::exchange(focus_, HeadingFocus::None); }

void HeadingCombo::open(int row)
{
    // Tabs count from 0 and parts from 1.
    const int p = s_.currentTab() + 1;
    if (row < 1 || row > core::kRowCount) return;
    row_ = row;
    text_ = s_.rows().at(p, row).SikiBiko;
    listIndex_ = -1;
    // listIndex_ starts at -1, so the delete question can come only after an entry has been picked
    // or stepped to.
    shownIndex_ = text_.isEmpty() ? -1 : int(list().indexOf(text_));
    shown_ = true;
    focus_ = HeadingFocus::Combo;
}

void HeadingCombo::BikoCombo_Change(const QString& text)
{
    text_ = headingCase(text);
    // A typed text is an entry of the list only when it is that entry's very text.
    shownIndex_ = text_.isEmpty() ? -1 : int(list().indexOf(text_));
}

void HeadingCombo::BikoCombo_Click(int listIndex)
{
    listIndex_ = listIndex;
    // The index is remembered even when it is out of range; commit checks the range before using
    // it.
    if (listIndex >= 0 && listIndex < list().size()) {
        text_ = list().at(listIndex);
        shownIndex_ = listIndex;
    }
}

void HeadingCombo::BikoCombo_KeyDown(int& keyCode, int shift)
{
    // Alt with an arrow is left to the box, which uses it to drop its list.
    if (!shown_ || (keyCode != plat::vbKeyUp && keyCode != plat::vbKeyDown) || (shift & plat::vbAltMask))
        return;
    const bool down = keyCode == plat::vbKeyDown;
    // The arrow is consumed even when the list is empty.
    keyCode = 0;
    const int n = int(list().size());
    if (n == 0) return;
    // From a text that is no entry either arrow starts at the first entry; the ends hold.
    int i = 0;
    // With 3 entries and entry 2 shown, Down stays on 2, and with entry 0 shown, Up stays on 0.
    if (shownIndex_ >= 0 && shownIndex_ < n)
        i = down ? std::min(shownIndex_ + 1, n - 1) : std::max(shownIndex_ - 1, 0);
    BikoCombo_Click(i);
}

void HeadingCombo::BikoCombo_KeyUp()
{
    // A typed text that matches no entry leaves the remembered entry unchanged.
    if (shownIndex_ != -1) listIndex_ = shownIndex_;
}

void HeadingCombo::BikoCombo_KeyPress(int& keyAscii)
{
    if (!shown_) return;
    if (keyAscii == 27) {
        keyAscii = 0;
        closeCombo();
    } else if (keyAscii == 13) {
        keyAscii = 0;
        commit();
    }
}

void HeadingCombo::BikoCombo_LostFocus()
{
    if (!shown_) return;
    const int p = s_.currentTab() + 1;
    // commit stores only while the grid is in column 1, so the column is set back before
    // committing.
    s_.flags().RowChange_Skip = 1;
    s_.setGridCol(p, 1);
    commit();
}

bool HeadingCombo::storeForLeave()
{
    if (!shown_) return true;
    BikoCombo_LostFocus();
    // Only a refused heading leaves shown_ true.
    return !shown_;
}

void HeadingCombo::closeCombo()
{
    shown_ = false;
    focus_ = HeadingFocus::None;
    s_.focusGrid(s_.currentTab() + 1);
}

void HeadingCombo::commit()
{
    const int p = s_.currentTab() + 1;
    const int r = row_;
    const QString T = text_;
    // When the heading is refused, the combo stays shown and asks for its focus back.
    if (!headingStorable(T)) {
        // What is stored must read back as it was typed.
        plat::MsgBox(QStringLiteral("式備考の途中に「***」、末尾に「*」は使えません。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("式備考入力エラー"));
        focus_ = HeadingFocus::Combo;
        return;
    }
    QStringList& list = s_.comboListRef(sheet::kComboBiko);
    if (core::comboEntryAllowed(T)) core::ComboItem_Add(list, 0, T);

    // The question comes only when the box was emptied while a non-empty entry is remembered; if
    // the answer is No, an empty heading is stored.
    if (T.isEmpty() && listIndex_ >= 0 && listIndex_ < list.size() && !list.at(listIndex_).isEmpty()) {
        // The combo is left while the question is open: its focus loss commits nothing more.
        shown_ = false;
        const int a = plat::MsgBox(QStringLiteral("凡例データ[") + list.at(listIndex_) +
                                       QStringLiteral("]は削除されます。よろしいですか？"),
                                   plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2,
                                   QStringLiteral("削除警告"));
        if (a == plat::vbYes) {
            list.removeAt(listIndex_);
            listIndex_ = -1;
            s_.saveComboList(sheet::kComboBiko);
            return closeCombo();
        }
    }
    shown_ = false;
    // If the grid left column 1 or the row is out of range, the combo closes without storing.
    if (s_.gridCol(p) != 1 || r < 1 || r > core::kRowCount) return closeCombo();

    core::KsanGyoData& d = s_.rows();
    QString unit;
    // The unit is taken from the nearest item row at or above r; if there is none, the unit stays
    // empty and only parts 2 and 4 can give a formula.
    for (int i = r; i >= 1; --i) {
        if (d.at(p, i).GyoSyu == core::kGyoItem) {
            unit = d.at(p, i).Tani;
            break;
        }
    }
    d.at(p, r).SikiBiko = T;
    s_.setCellText(p, r, 1, T);
    s_.flags().RowChange_Skip = 1;
    s_.setGridCol(p, 2);

    const core::KsanGyoRec& rec = d.at(p, r);
    // Rows that are not formula rows, and formula rows holding 計, get no calculator.
    if (rec.GyoSyu != core::kGyoFormula || rec.SmkMeiSiki.contains(QStringLiteral("計")))
        return closeCombo();

    const FittingsFormula f = fittingsFormula(s_.tategu(), p, unit, T);
    if (f.found()) {
        // Only the cell shows the deduction; the row keeps its formula until "=" stores it.
        s_.openCalcPadAt(r, f.line);
        s_.showCellText(p, r, 2, f.cell);
        focus_ = HeadingFocus::None;
        return;
    }
    if (T.isEmpty()) return closeCombo();
    // An empty formula opens the line with the deduction mark alone.
    s_.openCalcPadAt(r, rec.SmkMeiSiki.isEmpty() ? kDeduct : rec.SmkMeiSiki);
    focus_ = HeadingFocus::None;
}

}  // namespace formula_aids
