#include "plan_geometry/regiontrace.h"

#include "plan_geometry/insidepoint.h"
#include "plan_geometry/neighbours.h"

#include "platform/msgbox.h"

#include <cmath>

namespace plan_geometry {

namespace {

constexpr double kRayLength = 100000;
constexpr double kExtension = 10000;
constexpr double kJunctionLimit = 100000;
// Turn values above these may be taken: at the end of a side any direction, inside a side only
// a turn to the left.
constexpr double kAnyTurn = -500;
constexpr double kLeftTurn = -180;

double normalisedAngle(double a)
{
    a = std::fmod(a, 360.0);
    if (a < 0)
        a += 360;
    return a > 360 - kSameAngle ? 0 : a;
}

// The direction (degrees) in which a walker at p on e heads when it goes along e towards the
// end `to`: for a segment the direction of `to`; for an arc the tangent at p, the way the arc
// turns when `to` is its end and the other way when it is its start.
double heading(Point p, const KyokaiLine& e, Point to, bool toEnd)
{
    if (e.R == 0)
        return LineAngle_Get(to, p);
    const double radial = LineAngle_Get(p, {e.X1, e.Y1});
    const double turn = (e.Y2 > 0) == toEnd ? 90 : -90;
    return normalisedAngle(radial + turn);
}

// How sharply a walker turns to the left that arrives heading opposite to `back` and leaves
// heading `out`: from -360 (back the way it came) through -270 (right), -180 (straight on),
// -90 (left) to just under 0.
double turnValue(double back, double out)
{
    const double d = out - back;
    return d < 0 ? d : d - 360;
}

Point startOf(const KyokaiLine& e) { return Yoso_Tanten_Get(e)->start; }
Point endOf(const KyokaiLine& e) { return Yoso_Tanten_Get(e)->end; }

struct Branch {
    Point junction;
    double distance = 0;
    double value = 0;
    KyokaiLine piece;
    bool superseded = false;
};

// The branches the walk could take off side `side` (from s to c): for each candidate crossing
// it, the better of its two ends when that is a turn the walk may take there, and of several
// branches at one junction only the best one unsuperseded. Along an arc the walker heads along
// its tangent, so an arc and its chord leave a corner in different directions.
std::vector<Branch> branchesOf(const KyokaiLine& side, const ElementList& candidates,
                               const PlanScale& scale)
{
    const Point s = startOf(side);
    const Point c = endOf(side);
    std::vector<Branch> branches;
    for (const KyokaiLine& cand : candidates) {
        const auto ends = Yoso_Tanten_Get(cand);
        if (!ends)
            continue;
        const auto p = Kouten_Select(1, c, side, cand, scale);
        if (!p || Ten_Onaji(*p, s))
            continue;
        const double threshold = Ten_Onaji(*p, c) ? kAnyTurn : kLeftTurn;
        const double back = heading(*p, side, s, false);
        double vS = turnValue(back, heading(*p, cand, ends->start, false));
        double vE = turnValue(back, heading(*p, cand, ends->end, true));
        if (Ten_Onaji(*p, ends->start))
            vS = -360;
        if (Ten_Onaji(*p, ends->end))
            vE = -360;
        bool toEnd;
        double value;
        if (vS > vE && vS > threshold) {
            toEnd = false;
            value = vS;
        } else if (vE > vS && vE > threshold) {
            toEnd = true;
            value = vE;
        } else {
            continue;
        }

        bool dropped = false;
        for (Branch& b : branches) {
            if (!Ten_Onaji(b.junction, *p))
                continue;
            if (value <= b.value) {
                dropped = true;
                break;
            }
            b.superseded = true;
        }
        if (dropped)
            continue;
        // The piece runs along the candidate from the junction to the chosen end: an arc
        // followed back towards its start is taken reversed.
        const KyokaiLine piece = toEnd ? Yoso_KukanMuki_Get(cand, *p, ends->end)
                                       : Yoso_KukanMuki_Get(Yoso_Hanten(cand), *p, ends->start);
        branches.push_back({*p, Ten_Kyori_Get(s, *p), value, piece});
    }
    return branches;
}

}  // namespace

QString ryoikiMakeFailedText()
{
    return QStringLiteral("領域作成に失敗しました。ｸﾘｯｸポイントをずらすか「点指示」で再度行って下さい");
}

QString ryoikiMakeFailedTitle() { return QStringLiteral("領域作成失敗"); }

RegionTrace Ryoiki_Make(Point click, const ElementList& candidates, PlanCanvas& canvas,
                        const PlanScale& scale)
{
    RegionTrace result;
    Sides sides;
    auto fail = [&]() {
        plat::MsgBox(ryoikiMakeFailedText(), plat::vbOKOnly + plat::vbCritical,
                     ryoikiMakeFailedTitle());
        for (const KyokaiLine& e : sides)
            canvas.Yoso_Draw(drawKindOf(e), e, kBlack, 0);
        result.ok = false;
        result.sides.clear();
        return result;
    };

    // The first side: on the candidate nearest straight below the click.
    struct Hit {
        Point p;
        std::size_t k;
        double distance;
    };
    const KyokaiLine ray{float(click.x), float(click.y), 0, float(click.x),
                         float(click.y - kRayLength)};
    std::vector<Hit> hits;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
        if (const auto p = Kouten_Select(1, click, ray, candidates[k], scale))
            hits.push_back({*p, k, float(Ten_Kyori_Get(click, *p))});
    }
    if (hits.empty())
        return fail();
    Kyori_Sort(hits, [](const Hit& h) { return h.distance; });
    result.firstElement = hits.front().k;
    KyokaiLine first = candidates[hits.front().k];
    const Point g = hits.front().p;

    const KyokaiLine ext = Yoso_Entyo_Get(first, kExtension);
    const std::vector<Point> crossings = Yoso_KoutenList_Get(1, ext, candidates, scale);
    Neighbours nb = Yoso_RinsetuTen_Get(g, crossings, ext);
    if (!nb.a || !nb.b)
        return fail();
    if (nb.b->x - g.x < 0) {
        first = Yoso_Hanten(first);
        std::swap(nb.a, nb.b);
    }
    sides.push_back(Yoso_KukanMuki_Get(first, *nb.a, *nb.b));
    canvas.Yoso_Draw(drawKindOf(sides.back()), sides.back(), kBlue, 0);
    const Point s0 = startOf(sides.front());

    // The walk.
    for (;;) {
        KyokaiLine& side = sides.back();
        canvas.Yoso_Draw(drawKindOf(side), side, kRed, 0);
        const std::vector<Branch> branches = branchesOf(side, candidates, scale);
        const Branch* chosen = nullptr;
        for (const Branch& b : branches) {
            if (!b.superseded && b.distance < kJunctionLimit
                && (!chosen || b.distance < chosen->distance))
                chosen = &b;
        }
        if (!chosen)
            return fail();
        canvas.Yoso_Draw(drawKindOf(side), side, kBlack, 0);
        side = Yoso_KukanMuki_Get(side, startOf(side), chosen->junction);
        canvas.Yoso_Draw(drawKindOf(side), side, kBlue, 0);
        if (Ten_Onaji(endOf(side), s0))
            break;
        if (sides.size() >= kMaxWalkSides)
            return fail();
        sides.push_back(chosen->piece);
    }

    // Closing: the corners are the crossings of the carriers of neighbouring sides.
    const std::size_t n = sides.size();
    std::vector<Point> corner(n);
    for (std::size_t m = 0; m < n; ++m) {
        const Point end = endOf(sides[m]);
        corner[m] = Kouten_Select(0, end, sides[m], sides[(m + 1) % n], scale).value_or(end);
    }
    Sides outline(n);
    outline[0] = Yoso_KukanMuki_Get(sides[0], corner[n - 1], endOf(sides[0]));
    for (std::size_t m = 1; m < n; ++m)
        outline[m] = Yoso_KukanMuki_Get(sides[m], startOf(sides[m]), corner[m]);

    result.inside = Ryoiki_NaiTen_Get(sides, scale);
    const double area = Ryoiki_Menseki_Get(sides);
    if (std::trunc(area * 10) <= 0)
        return fail();
    result.ok = true;
    result.sides = outline;
    return result;
}

}  // namespace plan_geometry
