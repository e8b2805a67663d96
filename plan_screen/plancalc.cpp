/*
 * Backs the plan screen's calculator panel and the placing of its floating controls. Key indices
 * map to captions and grid cells. PlanCalc edits CalcSiki key by key, and Ret evaluates it with
 * core::KeisanSiki_Eval, records the input in history, and either shows the result or hands it on
 * as a distance. CalcSiki and CalcSikiMae are references into strings the constructor is given, so
 * their owner sees every change. The quadrant functions choose which corner of the picture a
 * control goes to.
 */
#include "plan_screen/plancalc.h"

#include "core/calckeys.h"
#include "core/evaluator.h"
#include "platform/msgbox.h"

#include <QPoint>

#include <algorithm>
#include <cmath>

namespace plan_screen {

// The screen's key indices are passed straight to core::calcKeyText, so they must match the pad's.
static_assert(int(kKeyComma) == int(core::kPadComma) && int(kKeyRet) == int(core::kPadEnter) &&
              int(kKeyBS) == int(core::kPadBack) && int(kKeyOpen) == int(core::kPadOpen) &&
              int(kKeyCount) == int(core::kPadKeys));

QString CalcKey_Caption(int index)
{
    if (index >= 0 && index <= 9) return QString::number(index);
    switch (index) {
    case kKeyComma: return QStringLiteral(",");
    case kKeyPoint: return QStringLiteral(".");
    case kKeyPlus: return QStringLiteral("＋");
    case kKeyMinus: return QStringLiteral("－");
    case kKeyTimes: return QStringLiteral("×");
    case kKeyDivide: return QStringLiteral("÷");
    case kKeyBS: return QStringLiteral("BS");
    case kKeyClose: return QStringLiteral("）");
    case kKeyOpen: return QStringLiteral("（");
    default: return QString();
    }
}

KeyCell CalcKey_Cell(int index)
{
    // Rows from the top: 7 8 9 ÷ （ / 4 5 6 × ） / 1 2 3 － BS / 0 , . ＋ Ret.
    static const int grid[4][5] = {
        {0, kKeyComma, kKeyPoint, kKeyPlus, kKeyRet},
        {1, 2, 3, kKeyMinus, kKeyBS},
        {4, 5, 6, kKeyTimes, kKeyClose},
        {7, 8, 9, kKeyDivide, kKeyOpen},
    };
    // The grid is stored bottom row first, so row 0 is the bottom: kKeyRet is at column 4, row 0,
    // and 7 is at column 0, row 3.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            if (grid[r][c] == index) return {c, r};
    // An index not in the grid gets column 0, row 0, which is also the cell of key 0.
    return {};
}

void PlanCalc::T5CalcPicture_Set()
{
    CalcSiki.clear();
    CalcSikiMae.clear();
    comboText.clear();
    history.clear();
    visible = false;
}

void PlanCalc::show()
{
    comboText.clear();
    visible = true;
}

void PlanCalc::T5CalcHistory_Add(const QString& text)
{
    // A repeated input is neither added nor moved: history [b, a] stays [b, a] when a is entered
    // again.
    if (std::find(history.begin(), history.end(), text) != history.end()) return;
    history.insert(history.begin(), text);
}

PlanCalc::Ret PlanCalc::refuse(Ret ret)
{
    // The input stays on the panel to be mended; nothing is handed on.
    comboText = CalcSiki;
    return ret;
}

PlanCalc::Ret PlanCalc::CalcCom_Click(int index, bool forDistance)
{
    Ret ret;
    if (index == kKeyBS) {
        if (!CalcSiki.isEmpty()) CalcSiki.chop(1);
        comboText = CalcSiki;
        return ret;
    }
    if (index != kKeyRet) {
        CalcSiki += core::calcKeyText(index);
        comboText = CalcSiki;
        return ret;
    }
    if (!CalcSiki.isEmpty()) {
        // A comma is a thousands separator here, as the evaluator takes it inside a formula.
        QString formula = CalcSiki, result;
        formula.remove(QLatin1Char(','));
        core::KeisanSiki_Eval(formula, result);
        // "ERROR", an empty result or a value out of range: the evaluator has said why.
        if (result.isEmpty() || result == QStringLiteral("ERROR")) return refuse(ret);
        bool ok = false;
        // A result of "." counts as 0 and leaves ok false, which is why the check below excludes
        // it.
        const double value = result == QStringLiteral(".") ? 0 : result.toDouble(&ok);
        if (std::abs(value) > 9999999) return refuse(ret);
        if (!ok && result != QStringLiteral(".")) {
            // A text without operators that is no number ("1.2.3").
            plat::MsgBox(core::sikiErrorText(), plat::vbOKOnly | plat::vbCritical, core::sikiErrorTitle());
            return refuse(ret);
        }
        // The formula as typed goes into history and its result replaces it: "3*2" is kept, and
        // CalcSiki becomes "6".
        T5CalcHistory_Add(CalcSiki);
        CalcSiki = result;
    }
    // Ret on an empty input also hides the panel.
    visible = false;
    ret.hidden = true;
    if (forDistance) {
        // An empty Ret for a distance reuses the previous distance when that is non-zero, so with
        // CalcSikiMae "1500" it hands on "1500"; otherwise the empty text itself is handed on.
        if (CalcSiki.isEmpty() && CalcSikiMae.toDouble() != 0) CalcSiki = CalcSikiMae;
        CalcSikiMae = CalcSiki;
        ret.distance = CalcSiki;
    } else {
        comboText = CalcSiki;
    }
    return ret;
}

Quadrant Click_Quadrant(double x, double y, const plan_data::PlanSurface& pic)
{
    const double cx = pic.scaleLeft() + pic.scaleWidth() / 2;
    const double cy = pic.scaleTop() + pic.scaleHeight() / 2;
    // The <= tests put the centre point and the lower and left halves of the centre lines into
    // LowerLeft.
    if (x <= cx && y <= cy) return Quadrant::LowerLeft;
    if (x < cx && y > cy) return Quadrant::UpperLeft;
    if (x > cx && y > cy) return Quadrant::UpperRight;
    if (x > cx && y < cy) return Quadrant::LowerRight;
    return Quadrant::None;
}

Quadrant Opposite(Quadrant q)
{
    switch (q) {
    case Quadrant::LowerLeft: return Quadrant::UpperRight;
    case Quadrant::UpperLeft: return Quadrant::LowerRight;
    case Quadrant::UpperRight: return Quadrant::LowerLeft;
    case Quadrant::LowerRight: return Quadrant::UpperLeft;
    default: return Quadrant::None;
    }
}

std::optional<QPoint> Corner_Place(Quadrant q, QSize picture, QSize size, int margin)
{
    const int left = margin, right = picture.width() - margin - size.width();
    const int top = margin, bottom = picture.height() - margin - size.height();
    switch (q) {
    case Quadrant::LowerLeft: return QPoint(left, bottom);
    case Quadrant::UpperLeft: return QPoint(left, top);
    case Quadrant::UpperRight: return QPoint(right, top);
    case Quadrant::LowerRight: return QPoint(right, bottom);
    default: return std::nullopt;
    }
}

}  // namespace plan_screen
