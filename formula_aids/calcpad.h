#pragma once
// What the calculator pad of the calculation sheet decides: the formula line with its list,
// the twenty keys, "=" (evaluate, round with the rounding switch, tag, store, then move on to
// the next formula row or register the block again), the keys that close the pad, and the
// rounding switch with its two place labels. The pad works on the sheet through KsanSheet;
// whether it is shown is the sheet's own flag (calcPadVisible). Nothing here knows a widget:
// the panel forwards its events to the handlers below and shows the state they leave.
//
// The formula being typed is the sheet's CalcSiki; the row it goes to is the sheet's
// Edit_GyoNo of the current part.

#include "core/calckeys.h"

#include <QString>
#include <QStringList>

namespace core {
struct BlockRange;
struct KsanGyoData;
}

namespace sheet {
class KsanSheet;
}

namespace formula_aids {

// The formula line takes at most this many bytes (a double-byte character counts 2).
constexpr int kCalcSikiBytes = 30;

// Key indexes of the pad.
enum CalcKey : int {
    kKeyComma = 10,   // "，", disabled
    kKeyPoint = 11,
    kKeyPlus = 12,
    kKeyMinus = 13,
    kKeyTimes = 14,
    kKeyDivide = 15,
    kKeyEquals = 16,  // "=": shows a picture, no caption
    kKeyBack = 17,    // "BS"
    kKeyClose = 18,   // "）"
    kKeyOpen = 19,    // "（"
};
constexpr int kCalcKeys = 20;
// The caption of a key ("0".."9", "，", "．", "＋", "－", "×", "÷", "", "BS", "）", "（").
QString calcKeyCaption(int index);
// What a key appends to the formula: the same on the plan screen's pad.
using core::calcKeyText;
static_assert(int(kKeyComma) == int(core::kPadComma) && int(kKeyEquals) == int(core::kPadEnter) &&
              int(kKeyBack) == int(core::kPadBack) && int(kKeyOpen) == int(core::kPadOpen) &&
              int(kCalcKeys) == int(core::kPadKeys));

// Whether the timber rule reads the first two factors of a formula as millimetres: the
// block's first item row names a work item with "木" measured in exactly "m3" or "M3", the
// value is at least 100, and the formula is number*number*… (any other formula keeps its
// value).
bool timberRuleApplies(const QString& kmkMei, const QString& tani, double value,
                       const QString& formula);
// The formula with its first two factors turned into metres: "150*300*4" gives
// "0.150*0.300*4".
QString timberRewrite(const QString& formula);

// Whether text typed in front of an "=" ends in one of the evaluator's labels (面積, 周長,
// 捨ｺﾝ面積), so that the "=" completes the label rather than standing for the "=" key.
bool completesLabel(const QString& textBefore);
// Where a change of the formula line from `line` to `changed` typed one "=" (or the
// full-width "＝" an input method gives) that is the "=" key: its position, or -1 when the
// change is anything else or the "=" completes a label.
int typedEqualsAt(const QString& line, const QString& changed);

// The value text of a value at a rounding place (3, 4 or 5): rounded half up to 2, 3 or 4
// decimals and tagged ("8.64__", "0.180_", "0.1800").
QString calcValueText(int place, double value);

// How "=" ended.
enum class EqualsResult {
    Nothing,      // empty line, a formula the evaluator refused, or a value out of range
    Advanced,     // stored; the pad stands on the next formula row
    Reregistered  // stored in a registered block, which was registered again
};

// Where the screen is to put the keyboard focus after a handler of the pad.
enum class PadFocus { None, LineEnd, LineKeep };

class CalcPad {
public:
    explicit CalcPad(sheet::KsanSheet& sheet);

    // KsanCalcPicture_Open: the sheet opened the pad on its Edit_GyoNo row with `text` typed.
    void open(const QString& text);
    bool shown() const;

    // --- the panel's events
    // A key 0..19; 16 is "=".
    void CalcCom_Click(int index);
    // The line's text changed (typed or picked from the list). A typed "=" that completes no
    // label is the "=" key: the line keeps its formula and "=" runs on it.
    void CalcDspCombo_Change(const QString& text);
    // A key in the line; `caret` is the caret's position. Enter is "="; Left, Right, Up and
    // Down may close the pad. The key becomes 0 when the pad took it.
    //
    // Left at the line's start, ESC and 終了[ESC] close the pad onto the row's heading. A line
    // that differs from the row's formula is evaluated and stored first as "=" stores it (a
    // registered block is registered again), without moving on; a line the user emptied
    // empties the row, and a registered block is registered again with the row adding
    // nothing. A line "=" emptied after refusing it leaves the row as it stood. A line "="
    // would not store keeps the pad open with the line as typed and the row as it was. Right,
    // Up and Down store nothing.
    void CalcDspCombo_KeyDown(int& keyCode, int shift, int caret);
    // ESC (27) closes the pad wherever the caret stands, as Left at the line's start does.
    void CalcDspCombo_KeyPress(int& keyAscii);
    void CalcDspCombo_KeyUp(int listIndex);
    // 終了[ESC].
    void ComCalcEnd_Click() { int k = 27; CalcDspCombo_KeyPress(k); }
    // The user set the rounding switch to `place`.
    void Slider45_UserChange(int place);

    // "=" as an operation of the sheet: evaluates CalcSiki into row Edit_GyoNo of the current
    // part, the pad shown or not.
    EqualsResult equals();

    // --- state for the panel
    const QString& line() const { return line_; }
    const QStringList& list() const { return list_; }
    int listIndex() const { return listIndex_; }
    // The place the switch stands on and the digit its two labels show.
    int slider() const;
    QString placeLabel() const { return QString::number(slider()); }
    bool keyEnabled(int index) const { return index != kKeyComma; }
    // Whether the line differs from the formula its row holds.
    bool lineChanged() const;
    // 躯体楓丸呼出 can be pressed while the pad stands on a formula row.
    bool t5CallEnabled() const;
    PadFocus takeFocus();

private:
    // Steps of "=": the evaluation of CalcSiki for a row of the block around `blockRow` (the
    // timber rule included; false after its message when nothing is to be stored), the
    // formula and value into row `r`, and the registration of the row's block again.
    bool evaluate(int part, int blockRow, double& value);
    void store(int part, int r, double value);
    bool inRegisteredBlock(int part, int r) const;
    // The block of row `r` registered again over the rows `b` gives (RegisteredBlock_Range_Get
    // before the row was stored), else over the block around the cursor.
    void reregister(int part, int r, const core::BlockRange& b);
    // The pad's closing keys that keep what the line holds; false when the pad stays open.
    bool closeStoring();
    bool storeOnClose(int part, int r);
    void setLine(const QString& text);
    void showFormulaCell();
    void close(int row, int col);
    void nothingToStore();
    void nextRow(int part);
    void rowOver();
    void refreshReference();
    void refuseLong(int bytes);
    int row() const;

    sheet::KsanSheet& s_;
    QString line_;
    QStringList list_;
    int listIndex_ = -1;
    PadFocus focus_ = PadFocus::None;
    // The line is empty because "=" refused what it held, and the user has not changed it
    // since: closing the pad then leaves the row as it stands.
    bool refusedEmpty_ = false;
};

}  // namespace formula_aids
