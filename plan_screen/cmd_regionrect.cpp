/*
 * Finds a room's sides from one click. KukeiRyoiki_Sides runs four test lines out from the click,
 * each through nearestAlong. nearestAlong draws the line, collects its crossings with every
 * element that forEachCandidate yields, and returns the element crossed nearest the click.
 * sameElement keeps a side from being added twice. KukeiRyoiki_Get wraps this with the free-row
 * check and registration through Ryoiki_Touroku, and RectRegionCommand sends each left click to
 * it.
 */
#include "plan_screen/cmd_regionrect.h"

#include "handover/handover.h"
#include "plan_data/primitives.h"
#include "plan_geometry/crossings.h"
#include "platform/msgbox.h"

#include <cmath>

namespace plan_screen {

using plan_geometry::KyokaiLine;
using plan_geometry::Point;
using plan_geometry::Sides;

namespace {

constexpr quint32 kTestColour = 0x0000FF;  // red
// Test lines reach this far from the click, so an element beyond this distance is never found.
constexpr double kTestLength = 50000;
constexpr double kMarkRadius = 200;

struct Crossing {
    Point at;
    KyokaiLine element;
};

// Every element the finder looks at, in its order: regions taken, own and structural boundary
// lines, both faces of each wall and secondary wall, column sides.
template <typename F>
void forEachCandidate(const plan_data::FloorSets& floor, const std::vector<RegionRec>& taken, F&& f)
{
    for (const RegionRec& r : taken)
        for (const KyokaiLine& e : r.sides) f(e);
    for (const KyokaiLine& e : floor.KyokaiLineT6) f(e);
    for (const KyokaiLine& e : floor.KyokaiLineT5) f(e);
    for (const plan_data::WallRec& w : floor.WallData) {
        f(w.face1);
        f(w.face2);
    }
    for (const plan_data::WallRec& w : floor.JnkWallData) {
        f(w.face1);
        f(w.face2);
    }
    for (const plan_data::TogoClum& c : floor.TogoClumData)
        for (KyokaiLine e : c.sides) {
            e.R = 0;
            f(e);
        }
}

// The element nearest to `from` that the test line to `to` crosses.
std::optional<KyokaiLine> nearestAlong(Point from, Point to, const plan_data::FloorSets& floor,
                                       const std::vector<RegionRec>& taken, const plan_data::PlanPictures& p)
{
    const KyokaiLine line{float(from.x), float(from.y), 0, float(to.x), float(to.y)};
    plan_data::Rubber_Draw(p, 2, line, kTestColour);
    p.events();
    const plan_geometry::PlanScale scale = p.planScale();
    std::vector<Crossing> found;
    forEachCandidate(floor, taken, [&](const KyokaiLine& e) {
        if (const std::optional<Point> c = plan_geometry::Yoso_Kouten_Near(from, 1, line, e, scale)) {
            found.push_back({*c, e});
            plan_data::CircleMark_Draw(p, c->x, c->y, kTestColour, kMarkRadius);
        }
    });
    if (found.empty()) return std::nullopt;
    // When something is crossed, the marks and the test line are drawn a second time, which takes
    // them off the plan; a line that crosses nothing has already returned, so it stays.
    for (const Crossing& c : found) plan_data::CircleMark_Draw(p, c.at.x, c.at.y, kTestColour, kMarkRadius);
    plan_data::Rubber_Draw(p, 2, line, kTestColour);
    const Crossing* best = &found.front();
    // Strict less-than keeps the earlier crossing on a tie, so at equal distance a region side
    // wins over a boundary line or a wall face.
    for (const Crossing& c : found)
        if (plan_geometry::Ten_Kyori_Get(from, c.at) < plan_geometry::Ten_Kyori_Get(from, best->at)) best = &c;
    return best->element;
}

bool sameElement(const KyokaiLine& a, const KyokaiLine& b)
{
    // Values count as equal when their difference is under 1 in size. 100.4 and 100.9 differ by
    // -0.5, which truncates to 0, so they are the same; 100 and 101.2 differ by -1.2, which
    // truncates to -1, so they are not.
    auto same = [](float u, float v) { return std::trunc(double(u) - v) == 0; };
    return same(a.X1, b.X1) && same(a.Y1, b.Y1) && same(a.R, b.R) && same(a.X2, b.X2) && same(a.Y2, b.Y2);
}

}  // namespace

QString rectRegionName() { return QStringLiteral("矩形領域"); }

Sides KukeiRyoiki_Sides(Point click, const plan_data::FloorSets& floor, const std::vector<RegionRec>& taken,
                        const plan_data::PlanPictures& p)
{
    Sides sides;
    auto take = [&](Point to) {
        const std::optional<KyokaiLine> e = nearestAlong(click, to, floor, taken, p);
        if (!e) return e;
        // An element already taken, such as a wall crossed by two test lines, is returned but not
        // added again.
        for (const KyokaiLine& s : sides)
            if (sameElement(s, *e)) return e;
        sides.push_back(*e);
        return e;
    };
    Point end{click.x + kTestLength, click.y};
    const std::optional<KyokaiLine> first = take(end);
    // A room at an angle: the other test lines turn with the first wall found.
    double theta = 0, d = 0;
    // Only a straight first side with a foot point turns the other lines: theta is the direction
    // from the foot to the click, and d is their distance.
    if (first && first->R == 0) {
        if (const std::optional<Point> f = plan_geometry::FootPoint_Get(click, *first)) {
            theta = plan_geometry::LineAngle_Get(*f, click);
            d = plan_geometry::Ten_Kyori_Get(click, *f);
        }
    }
    for (const double offset : {90.0, 180.0, 270.0}) {
        // With theta 0 (no such side, or a side giving angle 0) the lines run along the axes.
        if (theta > 0) {
            double a = theta + offset;
            // For example, theta 300 with offset 90 gives 390, which wraps to 30.
            if (a >= 360) a -= 360;
            const Point e{click.x + d * std::cos(a * plan_geometry::kDegToRad),
                          click.y + d * std::sin(a * plan_geometry::kDegToRad)};
            if (const std::optional<Point> far = plan_geometry::Ten_Kyori_Idou(click, e, kTestLength)) end = *far;
        } else {
            // k of 1, 2 and 3 gives up, left and down.
            const int k = int(offset) / 90;
            end = k == 1 ? Point{click.x, click.y + kTestLength}
                  : k == 2 ? Point{click.x - kTestLength, click.y}
                           : Point{click.x, click.y - kTestLength};
        }
        take(end);
    }
    return sides;
}

TourokuResult KukeiRyoiki_Get(PlanScreen& s, double x, double y)
{
    if (!handover::T5MakeSiki_Room(s.state().t5)) return {};
    const Sides sides = KukeiRyoiki_Sides({x, y}, s.floor().sets, s.regions.regions, s.pictures());
    if (sides.empty()) {
        plat::MsgBox(QStringLiteral("この位置で領域指定はできません"), plat::vbOKOnly, regionErrorTitle());
        return {};
    }
    return Ryoiki_Touroku(s, {x, y}, sides);
}

void RectRegionCommand::start()
{
    if (s_.cmdMsg().waiting()) return;
    s_.cmdMsg().show(QStringLiteral(" 領域を指示。"));
    s_.editCmd().step = 0;
}

}  // namespace plan_screen
