/*
 * Snaps a click onto the structure's grid and picks the grid line under a click. ToorisinSnap and
 * ToorisinPick each read the grid file afresh, go through its records in order and stop at the
 * first match. Ten_Snap sets the tolerance for points and takeCrossing the one for crossings. A
 * snap stays recorded in the caller's SnapMark table until SnapMarks_Clear.
 */
#include "plan_screen/snap.h"

#include "plan_data/gridfiles.h"
#include "plan_data/primitives.h"
#include "plan_geometry/crossings.h"

#include <cmath>

namespace plan_screen {

using plan_geometry::Point;

namespace {

constexpr quint32 kMarkColour = 0x0000FF;
constexpr quint32 kLightGrey = 0xC0C0C0;
constexpr double kDegToRad = 0.01745329277777778;

// Takes a crossing as the grid point when it is usable and near enough.
bool takeCrossing(Point c, Point& p, double zuScale)
{
    // A crossing with either coordinate exactly zero counts as no crossing, and one at a distance
    // of zuScale or more is too far.
    if (c.x == 0 || c.y == 0) return false;
    if (plan_geometry::Ten_Kyori_Get(c, p) >= zuScale) return false;
    p = c;
    return true;
}

}  // namespace

bool Ten_Snap(double& x, double& y, double tx, double ty, const plan_geometry::PlanScale& scale)
{
    // A zoom rate of zero counts as 1, and the tolerance shrinks as the plan is zoomed. For
    // example, zuScale 300 at zoom 2 gives 150, so offsets of 100 and 149 snap while 100 and 150
    // do not.
    const double zoom = scale.zoomRate == 0 ? 1 : scale.zoomRate;
    const double tol = scale.zuScale / zoom;
    if (std::abs(x - tx) < tol && std::abs(y - ty) < tol) {
        x = tx;
        y = ty;
        return true;
    }
    return false;
}

bool ToorisinSnap(const plan_data::PlanPictures& p, const QString& t5KojiFolder, SnapMark& marks,
                  double& x, double& y)
{
    std::vector<plan_data::ToorisinRec> lines;
    plan_data::Toorisin_Read(t5KojiFolder, lines);
    const plan_geometry::PlanScale scale = p.planScale();
    double px = x, py = y;
    bool found = false;
    int hits = 0;
    KyokaiLine a;
    for (const plan_data::ToorisinRec& rec : lines) {
        const KyokaiLine& e = rec.e;
        // Kind 1 is a grid point and kind 2 a line snapped at either end. Kind 3 is an arc with
        // centre (X1, Y1), radius R, start angle X2 and sweep Y2 in degrees, so X2 30 and Y2 60
        // put its ends at 30 and 90 degrees.
        if (rec.kind == 1) {
            found = Ten_Snap(px, py, e.X1, e.Y1, scale);
        } else if (rec.kind == 2) {
            found = Ten_Snap(px, py, e.X1, e.Y1, scale) || Ten_Snap(px, py, e.X2, e.Y2, scale);
        } else if (rec.kind == 3) {
            const double sa = e.X2 * kDegToRad, ea = (e.X2 + e.Y2) * kDegToRad;
            found = Ten_Snap(px, py, e.X1 + e.R * std::cos(sa), e.Y1 + e.R * std::sin(sa), scale) ||
                    Ten_Snap(px, py, e.X1 + e.R * std::cos(ea), e.Y1 + e.R * std::sin(ea), scale);
        }
        if (found) break;
        // Grid points cannot cross anything, so a line or arc counts only when the click lies on
        // it.
        if (rec.kind < 2 || !plan_geometry::Yoso_Hit_CHK(Point{px, py}, e, scale)) continue;
        ++hits;
        if (hits == 1) {
            a = e;
        } else if (hits == 2) {
            const plan_geometry::Kouten k = plan_geometry::Yoso_Kouten(1, a, e, scale);
            if (k.count == 0) {
                // When two elements do not cross, the first stays remembered and the search waits
                // for another. Once a pair does cross but neither crossing is near, later elements
                // are checked only for end points.
                hits = 1;
                continue;
            }
            Point q{px, py};
            if (takeCrossing(k.p1, q, scale.zuScale) || (k.count > 1 && takeCrossing(k.p2, q, scale.zuScale))) {
                px = q.x;
                py = q.y;
                found = true;
                break;
            }
        }
    }
    if (!found) return false;
    // Slot 0 of the tables is unused: the first mark goes to index 1 and the 128th to index 128.
    if (marks.SnapMark_Count < SnapMark::kCapacity) {
        ++marks.SnapMark_Count;
        marks.SnapMark_X[marks.SnapMark_Count] = float(px);
        marks.SnapMark_Y[marks.SnapMark_Count] = float(py);
    }
    plan_data::CircleMark_Draw(p, px, py, kMarkColour, p.view->ZuScale / 3);
    x = px;
    y = py;
    return true;
}

ToorisinPicked ToorisinPick(const plan_data::PlanPictures& p, const QString& t5KojiFolder, double x,
                            double y)
{
    std::vector<plan_data::ToorisinRec> lines;
    plan_data::Toorisin_Read(t5KojiFolder, lines);
    const plan_geometry::PlanScale scale = p.planScale();
    for (const plan_data::ToorisinRec& rec : lines) {
        // Records of kind 1 or below are passed over. The first element under the click is drawn
        // solid and returned.
        if (rec.kind <= 1 || !plan_geometry::Yoso_Hit_CHK(Point{x, y}, rec.e, scale)) continue;
        plan_data::Yoso_Draw(p, rec.kind, rec.e, kLightGrey, plan_data::kSolid);
        return {rec.kind, rec.e};
    }
    return {};
}

void SnapMarks_Clear(SnapMark& marks) { marks.SnapMark_Count = 0; }

}  // namespace plan_screen
