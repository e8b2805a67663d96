#pragma once
// Snapping a click onto the building's grid: a clicked point near a grid point (an end of a
// grid line, a grid point, or the crossing of two grid lines under the click) moves onto it and
// is marked with a red circle; the pick of the grid line under a click. Line.t5d is read afresh
// at every call, so a snap always follows the file as it stands.

#include "plan_data/planview.h"
#include "plan_geometry/elements.h"

#include <QString>

#include <array>

namespace plan_screen {

using plan_geometry::KyokaiLine;

// The snap markers recorded since the last clear. The table holds 128; a snap beyond that is
// still made and marked on the picture, only not recorded.
struct SnapMark {
    static constexpr int kCapacity = 128;
    int SnapMark_Count = 0;
    std::array<float, kCapacity + 1> SnapMark_X{};
    std::array<float, kCapacity + 1> SnapMark_Y{};
};

// Moves (x, y) onto (tx, ty) when both offsets lie below zuScale / zoomRate (strictly).
bool Ten_Snap(double& x, double& y, double tx, double ty, const plan_geometry::PlanScale& scale);

// Moves (x, y) onto the first grid point of Line.t5d near it: an end point of a grid line or a
// grid point within Ten_Snap's tolerance, else the crossing of the first two grid lines under
// the click that cross, when it lies nearer than ZuScale (a crossing with x or y exactly 0 is
// never taken). A point found is recorded and marked with a red circle of ZuScale / 3. False,
// and the point unchanged, when none is found or the file cannot be read.
bool ToorisinSnap(const plan_data::PlanPictures& p, const QString& t5KojiFolder, SnapMark& marks,
                  double& x, double& y);

// The first grid line (not a grid point) under a click, drawn in light grey; nothing found:
// kind 0 and a zero element.
struct ToorisinPicked {
    int kind = 0;
    KyokaiLine e;
    bool hit() const { return kind != 0; }
};
// The grid line (通り芯) of the structure nearest a click at (x, y), if one is near.
ToorisinPicked ToorisinPick(const plan_data::PlanPictures& p, const QString& t5KojiFolder, double x,
                            double y);

// Forgets the recorded markers; the circles on the picture stay until it is drawn anew.
void SnapMarks_Clear(SnapMark& marks);

}  // namespace plan_screen
