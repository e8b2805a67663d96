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

// How sharply a walker arriving at p from s turns to the left when it goes on towards t: from
// -360 (back towards s) through -270 (right), -180 (straight on), -90 (left) to just under 0.
double turnValue(Point p, Point s, Point t)
{
    const double d = LineAngle_Get(t, p) - LineAngle_Get(s, p);
    return d < 0 ? d : d - 360;
}

Point startOf(const KyokaiLine& e) { return Yoso_Tanten_Get(e)->start; }
Point endOf(const KyokaiLine& e) { return Yoso_Tanten_Get(e)->end; }

struct Branch {
    Point junction;
    double distance = 0;
    KyokaiLine piece;
    bool superseded = false;
};

// The branches the walk could take off side `side` (from s to c): for each candidate crossing
// it, the better of its two ends when that is a turn the walk may take there, and of several
// branches at one junction only the best one unsuperseded.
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
        double vS, vE;
        if (!Ten_Onaji(*p, ends->start) && !Ten_Onaji(*p, ends->end)) {
            vS = turnValue(*p, s, ends->start);
            vE = turnValue(*p, s, ends->end);
        } else {
            vS = vE = -360;
            if (Ten_Onaji(*p, ends->start)) {
                vE = turnValue(*p, s, ends->end);
                vS = -360;
            }
            if (Ten_Onaji(*p, ends->end)) {
                vS = turnValue(*p, s, ends->start);
                vE = -360;
            }
        }
        Point target;
        double value;
        if (vS > vE && vS > threshold) {
            target = ends->start;
            value = vS;
        } else if (vE > vS && vE > threshold) {
            target = ends->end;
            value = vE;
        } else {
            continue;
        }

        bool dropped = false;
        for (Branch& b : branches) {
            if (!Ten_Onaji(b.junction, *p))
                continue;
            if (value <= turnValue(b.junction, s, endOf(b.piece))) {
                dropped = true;
                break;
            }
            b.superseded = true;
        }
        if (!dropped)
            branches.push_back({*p, Ten_Kyori_Get(s, *p), Yoso_KukanMuki_Get(cand, *p, target)});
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
