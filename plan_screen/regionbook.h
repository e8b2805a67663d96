#pragma once
// The regions taken during one stay on the plan screen and the formula rows they make: every
// region command ends in Ryoiki_Touroku, which closes the region, refuses a repeat, marks a
// region inside an earlier one as a deduction, draws and labels it and makes its area row; the
// made-rows panel shows those rows, and 採用し終了 hands them to the calculation sheet.

#include "plan_geometry/region.h"
#include "plan_screen/plancalc.h"

#include <QString>

#include <vector>

namespace core {
struct T5HandOver;
}
namespace plan_data {
struct FloorSets;
}

namespace plan_screen {

class PlanScreen;

// One region taken.
struct RegionRec {
    QString label;               // "[" region "]" take "-" circled row, e.g. "[3]2-⑤"
    plan_geometry::Point inner;  // a point inside it
    plan_geometry::Sides sides;  // in order round it
};

// The regions of the stay and the made-rows panel.
struct RegionBook {
    std::vector<RegionRec> regions;
    // Stays that made a row since the screen was loaded: each such stay is one take.
    int takeNumber = 0;
    bool panelVisible = false;
    Quadrant panelCorner = Quadrant::None;

    // The screen's opening: no region taken, and the panel hidden, since the rows it showed
    // are dropped with them (the take number stays).
    void Reset();
};

QString regionErrorTitle();     // "領域指定エラー"
QString regionNotClosedText();  // "領域を作図できません。境界線をｸﾘｯｸして下さい。"
QString regionRepeatText();     // "前の領域と重なりました"

// ① for 1 up to ⑳ for 20.
QString circledNumber(int n);

// A deduction region's sides moved onto the wall faces inside the region `container` contains
// it in: a side on one face of a wall (or secondary wall) goes to the other face when that face
// lies inside the container, unless the side lies on a side of a region already taken; then the
// corners are the crossings of neighbouring sides and every side is cut back to them. A corner
// whose sides no longer meet stays where the earlier side ended.
plan_geometry::Sides Get_Ryoiki_Kouten(const plan_geometry::Sides& sides, const RegionRec& container,
                                       const std::vector<RegionRec>& taken, const plan_data::FloorSets& floor,
                                       const plan_geometry::PlanScale& scale);

// What registering (登録) a region came to.
enum class Touroku {
    Registered,  // a region and its row were made
    Perimeter,   // 領域全周: only the closed, oriented outline is given back
    Refused,     // a message was shown; nothing changed
};
// The outcome of registering (登録) a region.
struct TourokuResult {
    Touroku kind = Touroku::Refused;
    plan_geometry::Sides sides;  // the region's sides as recorded (or the perimeter's outline)
};

// Registers the region whose sides were picked round `click` by the command in progress. A
// region that does not close, has no inside or no area, repeats one of the stay, or would
// make a row beyond the free rows is refused with its message before anything changes.
TourokuResult Ryoiki_Touroku(PlanScreen& s, plan_geometry::Point click, const plan_geometry::Sides& sides);

// The made-rows panel: one line per made row (its sheet row, its heading, its formula).
struct MadeRow {
    QString gyoNo;  // the sheet row (行)
    QString heading;
    QString siki;  // the formula (式)
};
// The made rows (作成 式) of the hand-over, one line each.
std::vector<MadeRow> MakeSiki_Rows(const core::T5HandOver& h);

// Shows the panel in the corner of the plan opposite the click that made the last row.
void KsanGridPicture_Dsp(PlanScreen& s, double x, double y);

// 採用し終了: the made rows become the rows handed back; the panel and the screen are hidden
// and the calculation sheet, shown again, takes them.
void ComKsanGyoOKend_Click(PlanScreen& s);

}  // namespace plan_screen
