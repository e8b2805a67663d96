#pragma once
// The plan screen's small calculator: a display combo and 20 keys. Boundary-line drawing shows
// it to ask for the distance of an offset line, and its Ret key hands the value over; without
// such a command it is a plain calculator. Also where the floating controls go on the plan:
// by the quarter of the picture the calling click lies in.

#include "plan_data/plansurface.h"

#include <QString>

#include <optional>
#include <vector>

namespace plan_screen {

// Key indices of CalcCom: 0..9 the digits, then these.
enum CalcKey : int {
    kKeyComma = 10, kKeyPoint = 11, kKeyPlus = 12, kKeyMinus = 13, kKeyTimes = 14,
    kKeyDivide = 15, kKeyRet = 16, kKeyBS = 17, kKeyClose = 18, kKeyOpen = 19,
    kKeyCount = 20,
};

// The caption of a key (full-width signs; Ret has a picture and no caption).
QString CalcKey_Caption(int index);
// Column (0..4) and row (0 at the bottom .. 3) of a key in the key grid.
struct KeyCell {
    int col = 0;
    int row = 0;
};
KeyCell CalcKey_Cell(int index);

class PlanCalc {
public:
    // The typed input and the previous distance are shared with the calculation sheet's pad.
    PlanCalc(QString& calcSiki, QString& calcSikiMae) : CalcSiki(calcSiki), CalcSikiMae(calcSikiMae) {}

    QString& CalcSiki;  // the typed formula (計算式), the pad's own
    QString& CalcSikiMae;  // the previous distance typed (前)
    QString comboText;             // what the display combo shows
    std::vector<QString> history;  // inputs entered with Ret, newest first, no repeats
    bool visible = false;          // the panel is shown

    // At load: input, previous distance, combo and its list emptied.
    void T5CalcPicture_Set();
    // Shown for a distance: combo text emptied (the screen places the panel and gives the
    // combo the focus).
    void show();
    void hide() { visible = false; }

    // The distance a Ret hands to boundary-line drawing.
    struct Ret {
        bool hidden = false;               // the panel was hidden by this key
        std::optional<QString> distance;   // for boundary-line drawing only
    };
    // A key. `forDistance`: boundary-line drawing is the command in progress.
    // Ret evaluates a non-empty input with the formula evaluator, so "3*2" is 6 and "1,200" is
    // 1200 (a comma separates thousands); an input that is no formula gets the evaluator's
    // message and stays on the panel to be mended, and nothing is handed on.
    Ret CalcCom_Click(int index, bool forDistance);

    void T5CalcHistory_Add(const QString& text);

    // The display line takes typing and picks from its list as input too: the line shows what
    // Ret will take, so a distance typed there is never passed over for an older one.
    void CalcDspCombo_Change(const QString& text)
    {
        CalcSiki = text;
        comboText = text;
    }

private:
    Ret refuse(Ret ret);
};

// The quarter of the plan picture that holds a click (model units, y up); none for a click on
// a centre line that no quarter takes (x = centre above it, or y = centre right of it).
enum class Quadrant { None, LowerLeft, UpperLeft, UpperRight, LowerRight };
Quadrant Click_Quadrant(double x, double y, const plan_data::PlanSurface& picture);
// The quarter diagonally opposite (where the calculator goes).
Quadrant Opposite(Quadrant q);
// The top-left corner (pixels of the picture) of a control of `size` pixels placed in the
// corner of quarter q with margin m; nothing for Quadrant::None (the control stays).
std::optional<QPoint> Corner_Place(Quadrant q, QSize picture, QSize size, int margin);

}  // namespace plan_screen
