#pragma once
// What the heading combo of the calculation sheet decides (式備考, column 1 of a part grid):
// the upper-case rule while typing, the commit of a heading with its list of remembered
// headings, the delete question for a list entry, and the calculator opened on a formula
// row, preloaded with a fittings formula as a deduction where the heading names a fittings
// row. Works on the sheet through KsanSheet, which opens the pad through its entry panels;
// nothing here knows a widget.

#include <QString>
#include <QStringList>

namespace fittings {
class TateguTable;
}

namespace sheet {
class KsanSheet;
}

namespace formula_aids {

// The text as the upper-case rule leaves it: upper case unless it holds an ASCII digit.
QString headingCase(const QString& text);

// Whether a heading can be stored as typed: the part file marks a heading with "***" and
// reads it back up to the first "***", so a heading holding "***" or ending in "*" would
// come back shorter.
bool headingStorable(const QString& text);

// What a fittings row gives a formula row (both texts empty when nothing).
struct FittingsFormula {
    QString cell;  // what the formula cell shows
    QString line;  // what the calculator line receives
    bool found() const { return !cell.isEmpty(); }
};
// The formula a heading gives on part 2 (巾木), 3 (壁) or 4 (壁見切) under a block of unit
// `unit`: the first fittings row named `heading` whose formula the table gives.
FittingsFormula fittingsFormula(const fittings::TateguTable& table, int part, const QString& unit,
                                const QString& heading);

// Where the screen is to put the keyboard focus after a handler of the combo.
enum class HeadingFocus { None, Combo };

class HeadingCombo {
public:
    explicit HeadingCombo(sheet::KsanSheet& sheet);

    // The sheet asked for the combo over row `row` of the current part.
    void open(int row);
    bool shown() const { return shown_; }
    int row() const { return row_; }
    const QString& text() const { return text_; }
    // The entry remembered for the delete question (-1 for none).
    int listIndex() const { return listIndex_; }
    // The entry whose text the box shows (-1 when its text is typed and matches none).
    int shownIndex() const { return shownIndex_; }
    // The list is the sheet's remembered heading list.
    const QStringList& list() const;

    // --- the combo's events
    // The text changed; the combo shows text() afterwards with the caret at its end when
    // the rule changed it.
    void BikoCombo_Change(const QString& text);
    // An entry picked from the list.
    void BikoCombo_Click(int listIndex);
    // Up (38) and Down (40) step through the list as a drop-down combo's arrows do: the
    // entry's text goes into the box, so Enter takes it as the heading. They become 0.
    void BikoCombo_KeyDown(int& keyCode, int shift);
    // A key was released: the entry the box shows, if any, is the one remembered.
    void BikoCombo_KeyUp();
    // Enter (13) commits, ESC (27) closes without storing; both become 0.
    void BikoCombo_KeyPress(int& keyAscii);
    // The combo lost the focus while shown: the heading is committed as by Enter.
    void BikoCombo_LostFocus();
    // The sheet changes under the open combo while it keeps the focus: the heading is
    // committed as the focus loss commits it. False while the combo stays open (refused).
    bool storeForLeave();

    HeadingFocus takeFocus();

private:
    void commit();
    void closeCombo();

    sheet::KsanSheet& s_;
    bool shown_ = false;
    int row_ = 0;
    QString text_;
    int listIndex_ = -1;
    int shownIndex_ = -1;
    HeadingFocus focus_ = HeadingFocus::None;
};

}  // namespace formula_aids
