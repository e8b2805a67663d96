/*
 * Registers the regions picked on the plan screen. Ryoiki_Touroku checks that the picked sides
 * close into an oriented outline with an inside point and an area formula, and refuses a region
 * whose inside point repeats an earlier one. When the inside point falls in an earlier region, the
 * sides are moved onto wall faces by Get_Ryoiki_Kouten and the formula is marked as a deduction.
 * Free rows in the hand-over are checked before anything is recorded. After that the region is
 * appended to the RegionBook, its row is added, it is drawn and labelled, and the made-rows panel
 * is shown.
 */
#include "plan_screen/regionbook.h"

#include "handover/handover.h"
#include "plan_data/primitives.h"
#include "plan_geometry/crossings.h"
#include "plan_geometry/elementlist.h"
#include "plan_geometry/insidepoint.h"
#include "plan_screen/planscreen.h"
#include "platform/msgbox.h"

#include <cmath>

namespace plan_screen {

using plan_geometry::KyokaiLine;
using plan_geometry::PlanScale;
using plan_geometry::Point;
using plan_geometry::Sides;

namespace {

constexpr quint32 kRegionColour = 0xC0C0C0;  // light grey
constexpr quint32 kLabelColour = 0x00FFFF;   // yellow
constexpr quint32 kMovedColour = 0x0000FF;   // red
const QString kPerimeterName = QStringLiteral("領域全周");

bool sameWithin1(Point a, Point b) { return std::trunc(a.x - b.x) == 0 && std::trunc(a.y - b.y) == 0; }

// Side `side` moved to the other face of the first wall of `walls` whose face it lies on, when
// that other face runs inside the container.
bool toOtherFace(KyokaiLine& side, const std::vector<plan_data::WallRec>& walls, const Sides& container,
                 const PlanScale& scale)
{
    // The side's midpoint is what gets dropped onto the other face; a side with no midpoint is
    // left where it is.
    const std::optional<Point> m = plan_geometry::Yoso_Tyuten_Get(side);
    if (!m) return false;
    // Walls are tried in order, and a wall whose other face falls outside the container does not
    // end the search; the next wall is tried.
    for (const plan_data::WallRec& w : walls) {
        const KyokaiLine* other = nullptr;
        if (plan_geometry::Yoso_Kasanari_CHK(side, w.face1, scale)) other = &w.face2;
        else if (plan_geometry::Yoso_Kasanari_CHK(side, w.face2, scale)) other = &w.face1;
        if (!other) continue;
        const std::optional<Point> f = plan_geometry::FootPoint_Get(*m, *other);
        // The foot of the perpendicular from the midpoint decides whether the other face runs
        // inside the container. The side becomes the whole other face and is cut back to its
        // corners later.
        if (f && plan_geometry::Ryoiki_Naiten_CHK(*f, container, scale)) {
            side = *other;
            return true;
        }
    }
    return false;
}

// Shows the message under the region error title, puts the edit command back to its first step and
// returns a default result, whose kind is Refused.
TourokuResult refuse(PlanScreen& s, const QString& text, int style)
{
    plat::MsgBox(text, style, regionErrorTitle());
    s.editCmd().step = 0;
    return {};
}

}  // namespace

void RegionBook::Reset()
{
    regions.clear();
    panelVisible = false;
}

QString regionErrorTitle() { return QStringLiteral("領域指定エラー"); }
QString regionNotClosedText() { return QStringLiteral("領域を作図できません。境界線をｸﾘｯｸして下さい。"); }
QString regionRepeatText() { return QStringLiteral("前の領域と重なりました"); }

QString circledNumber(int n) { return QString(QChar(0x2460 + n - 1)); }

Sides Get_Ryoiki_Kouten(const Sides& sides, const RegionRec& container, const std::vector<RegionRec>& taken,
                        const plan_data::FloorSets& floor, const PlanScale& scale)
{
    Sides moved = sides;
    // Sides are moved one by one on a copy. Walls are tried first, and secondary walls only when
    // no wall moved the side.
    for (KyokaiLine& side : moved) {
        bool onTaken = false;
        for (const RegionRec& r : taken)
            for (const KyokaiLine& t : r.sides) onTaken = onTaken || plan_geometry::Yoso_Kasanari_CHK(side, t, scale);
        if (onTaken) continue;
        if (!toOtherFace(side, floor.WallData, container.sides, scale))
            toOtherFace(side, floor.JnkWallData, container.sides, scale);
    }
    const std::size_t n = moved.size();
    // corner[k] is where side k ends and side k + 1 (the first after the last) begins.
    std::vector<Point> corner(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::optional<plan_geometry::Ends> ends = plan_geometry::Yoso_Tanten_Get(moved[k]);
        // The crossing nearest the end of side k becomes its corner with the next side, wrapping
        // from the last side to the first. With no crossing, the end point itself stays as the
        // corner, or the origin when the side has no ends.
        const Point ref = ends ? ends->end : Point{};
        const std::optional<Point> c = plan_geometry::Yoso_Kouten_Near(ref, 0, moved[k], moved[(k + 1) % n], scale);
        corner[k] = c ? *c : ref;
    }
    Sides cut(n);
    // Side k runs from the previous corner to its own, so with four sides cut[0] runs from
    // corner[3] to corner[0]. An empty list skips both loops and comes back empty.
    for (std::size_t k = 0; k < n; ++k) cut[k] = plan_geometry::Yoso_KukanMuki_Get(moved[k], corner[(k + n - 1) % n], corner[k]);
    return cut;
}

TourokuResult Ryoiki_Touroku(PlanScreen& s, Point click, const Sides& sides)
{
    const PlanScale scale = s.pictures().planScale();
    const QString& name = s.editCmd().name;
    // The perimeter command needs only the orientation, so it returns before any inside point,
    // repeat check or drawing.
    const std::optional<Sides> oriented = plan_geometry::Ryoiki_Muki_Set(name, click, sides);
    if (!oriented) return refuse(s, regionNotClosedText(), plat::vbOKOnly);
    if (name == kPerimeterName) return {Touroku::Perimeter, *oriented};

    const std::optional<Point> inner = plan_geometry::Ryoiki_NaiTen_Get(*oriented, scale);
    if (!inner) return refuse(s, regionNotClosedText(), plat::vbOKOnly);
    RegionBook& book = s.regions;
    // Repeats are judged by inside points within one unit of each other, not by comparing sides.
    for (const RegionRec& r : book.regions)
        if (sameWithin1(r.inner, *inner)) return refuse(s, regionRepeatText(), plat::vbOKOnly | plat::vbExclamation);

    const RegionRec* container = nullptr;
    // The container is the first earlier region, in the order taken, that holds the new inside
    // point.
    for (const RegionRec& r : book.regions) {
        if (plan_geometry::Ryoiki_Naiten_CHK(*inner, r.sides, scale)) {
            container = &r;
            break;
        }
    }
    const Sides recorded =
        container ? Get_Ryoiki_Kouten(*oriented, *container, book.regions, s.floor().sets, scale) : *oriented;
    const std::optional<plan_geometry::RyoikiSiki> siki = plan_geometry::Ryoiki_Siki_Make(recorded, scale);
    if (!siki) return refuse(s, regionNotClosedText(), plat::vbOKOnly);
    core::T5HandOver& h = s.state().t5;
    // Without a free row the command goes back to its first step and the result is Refused, with
    // no region recorded.
    if (!handover::T5MakeSiki_Room(h)) {
        s.editCmd().step = 0;
        return {};
    }

    // Registered from here on.
    const int r = int(book.regions.size()) + 1;
    s.editCmd().step = 1;
    // n is the row this region takes among the made rows, and the first row of a hand-over starts
    // a new take. With two regions taken, take 2 and four rows made, the label reads [3]2-⑤.
    const int n = h.MakeSiki_Count + 1;
    if (n == 1) ++book.takeNumber;
    const QString row = circledNumber(n);
    const QString label = u'[' + QString::number(r) + u']' + QString::number(book.takeNumber) + u'-' + row;
    handover::T5MakeSiki_Add(h, label, (container ? QStringLiteral("▲") : QString()) + siki->formula);
    book.regions.push_back({label, *inner, recorded});

    const plan_data::PlanPictures& p = s.pictures();
    for (const KyokaiLine& e : recorded) {
        if (container) plan_data::Yoso_Draw(p, plan_data::Yoso_Kind(e), e, kMovedColour, 0);
        plan_data::Yoso_Draw(p, plan_data::Yoso_Kind(e), e, kRegionColour, 0);
    }
    // The label at the inside point is the take followed by the circled row, for example 2⑤.
    plan_data::YosoLabel_Print(p, KyokaiLine{float(inner->x), float(inner->y), 0, 0, 0},
                               QString::number(book.takeNumber) + row, p.fonts.FontSize_M5, kLabelColour);
    KsanGridPicture_Dsp(s, click.x, click.y);
    return {Touroku::Registered, recorded};
}

std::vector<MadeRow> MakeSiki_Rows(const core::T5HandOver& h)
{
    std::vector<MadeRow> rows;
    // The hand-over's arrays are read from index 1, up to the smaller of the count and
    // kMakeSikiMax.
    for (int i = 1; i <= h.MakeSiki_Count && i <= core::kMakeSikiMax; ++i)
        rows.push_back({h.MakeSiki_GyoNo[i], handover::T5Label_Cut(h.MakeSiki_Name[i]), h.MakeSiki_Siki[i]});
    return rows;
}

void KsanGridPicture_Dsp(PlanScreen& s, double x, double y)
{
    RegionBook& book = s.regions;
    const Quadrant q = Opposite(Click_Quadrant(x, y, s.picture()));
    // A click with no opposite quadrant leaves the panel in its last corner.
    if (q != Quadrant::None) book.panelCorner = q;
    book.panelVisible = true;
}

void ComKsanGyoOKend_Click(PlanScreen& s)
{
    handover::T5HandOver_Adopt(s.state().t5);
    s.regions.panelVisible = false;
    s.Screen_Hide();
}

}  // namespace plan_screen
