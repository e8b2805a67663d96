/*
 * Tests whether a point lies on a segment or an arc, and crosses pairs of elements. Two segments
 * meet by line elimination, and a segment meets an arc by its normalised line against the circle.
 * Two arcs meet by the radical line of their circles, which reuses the same half-chord
 * construction. Yoso_Kouten returns every crossing and Yoso_Kouten_Near the one nearest a
 * reference point; a nonzero mode keeps only points on both elements.
 */
#include "plan_geometry/crossings.h"

#include <cmath>

namespace plan_geometry {

namespace {

// Line crossings farther than this on either axis count as none.
constexpr double kFar = 2000000;

// The shared test of both point tests on a segment: |cross| < m, -m < dot < L² + m.
bool onSegment(Point p, const KyokaiLine& e, double factor)
{
    const double dx = double(e.X2) - e.X1;
    const double dy = double(e.Y2) - e.Y1;
    const double l2 = dx * dx + dy * dy;
    const double cross = dx * (p.y - e.Y1) - dy * (p.x - e.X1);
    const double dot = dx * (p.x - e.X1) + dy * (p.y - e.Y1);
    // cross and dot are L times the distance off the line and along it, so the band is m/L. With
    // factor 1 and a horizontal segment of length 1000, m is 1000, so points under 1 off the line
    // and from x = -1 to 1001 pass.
    const double m = (std::fabs(dx) + std::fabs(dy)) * factor;
    return std::fabs(cross) < m && dot > -m && dot < l2 + m;
}

// Angular distance of two angles round the circle, 0 to 180.
double roundDistance(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

bool onArc(Point p, const KyokaiLine& e, double band, double endTolerance)
{
    if (e.R < 0)
        return false;
    const double s = e.X2;
    const double w = e.Y2;
    // The end is wrapped into [0, 360]: start 300 with sweep 120 ends at 60.
    double end = s + w;
    if (end < 0)
        end += 360;
    if (end > 360)
        end -= 360;
    const double inner = std::max(e.R - band, 0.0);
    const double outer = e.R + band;
    const double dx = p.x - e.X1;
    const double dy = p.y - e.Y1;
    const double d2 = dx * dx + dy * dy;
    if (d2 < inner * inner || d2 > outer * outer)
        return false;
    double a = VectorAngle_Get(dx, dy) / kDegToRad;
    if (a < 0)
        a += 360;
    if (a > 360)
        a -= 360;
    // Four cases by sweep sign and whether the arc passes 0 degrees: start 300, end 60 and a
    // positive sweep accept 300 to 360 and 0 to 60.
    if (w > 0 && s < end && s <= a && a <= end)
        return true;
    if (w > 0 && s > end && ((s <= a && a <= 360) || (0 <= a && a <= end)))
        return true;
    if (w < 0 && s > end && end <= a && a <= s)
        return true;
    if (w < 0 && s < end && ((end <= a && a <= 360) || (0 <= a && a <= s)))
        return true;
    // Outside the sweep, a point still counts within endTolerance degrees of either end; 350 and
    // 10 are 20 apart, not 340.
    return roundDistance(a, s) < endTolerance || roundDistance(a, end) < endTolerance;
}

bool onBoth(Point p, const KyokaiLine& a, const KyokaiLine& b, const PlanScale& scale)
{
    return Yoso_TenOn_CHK(p, a, scale) && Yoso_TenOn_CHK(p, b, scale);
}

// What crossing the carrying figures of two elements gives: nothing, one touching point, or two
// secant points.
struct Secant {
    int count = 0;  // 0, 1 (touching: q1) or 2
    Point q1;
    Point q2;
};

// The crossing of the unbounded lines of two segments, with the two rejection thresholds.
std::optional<Point> lineLine(const KyokaiLine& a, const KyokaiLine& b, double t1, double t2)
{
    // Each line is a·x + b·y = c, which both of its points satisfy.
    const double a1 = double(a.Y2) - a.Y1, b1 = double(a.X1) - a.X2;
    const double c1 = double(a.X1) * a.Y2 - double(a.X2) * a.Y1;
    const double a2 = double(b.Y2) - b.Y1, b2 = double(b.X1) - b.X2;
    const double c2 = double(b.X1) * b.Y2 - double(b.X2) * b.Y1;
    // t1 refuses pairs whose coefficients nearly agree, meaning nearly equal direction vectors,
    // and t2 a near-zero determinant; neither threshold is scaled by length.
    if (std::fabs(a1 - a2) < t1 && std::fabs(b1 - b2) < t1)
        return std::nullopt;
    const double det = a1 * b2 - a2 * b1;
    if (std::fabs(det) < t2)
        return std::nullopt;
    const Point p{(c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det};
    if (std::fabs(p.x) > kFar || std::fabs(p.y) > kFar)
        return std::nullopt;
    return p;
}

// Whether p lies on segment e extended at each end by s / L (about 1 mm).
bool withinSegment(Point p, const KyokaiLine& e)
{
    const double dx = double(e.X2) - e.X1;
    const double dy = double(e.Y2) - e.Y1;
    const double s = std::fabs(dx) + std::fabs(dy);
    // s/L, between 1 and 1.41, is the slack allowed past each end.
    return dx * (p.x - e.X1) + dy * (p.y - e.Y1) > -s && dx * (p.x - e.X2) + dy * (p.y - e.Y2) < s;
}

// The line of segment `seg` against the circle of arc `arc`; q1 lies towards seg's first point.
Secant lineCircle(const KyokaiLine& seg, const KyokaiLine& arc, bool refuseUnder1mm)
{
    double e = double(seg.Y1) - seg.Y2;
    double f = double(seg.X2) - seg.X1;
    const double l = std::sqrt(e * e + f * f);
    // Without the flag, only a zero-length segment is dropped, since l divides below.
    if (refuseUnder1mm ? std::trunc(l) == 0 : l == 0)
        return {};
    double g = e * seg.X1 + f * seg.Y1;
    e /= l;
    f /= l;
    g /= l;
    const double dist = e * arc.X1 + f * arc.Y1 - g;
    const double ad = std::fabs(dist);
    const double r = arc.R;
    // After dividing by l, dist is the signed distance from the centre to the line. Within 1 of
    // the radius counts as touching, and the point is the centre's foot on the segment, or none
    // when FootPoint_Get finds none.
    if (std::fabs(ad - r) < 1) {
        const auto foot = FootPoint_Get({arc.X1, arc.Y1}, seg);
        return foot ? Secant{1, *foot, {}} : Secant{};
    }
    if (r - 1 >= ad) {
        const double h = std::sqrt(r * r - dist * dist);
        const Point foot{arc.X1 - dist * e, arc.Y1 - dist * f};
        // (f, -e) is the segment's direction.
        return {2, {foot.x - h * f, foot.y + h * e}, {foot.x + h * f, foot.y - h * e}};
    }
    return {};
}

Secant circleCircle(const KyokaiLine& a, const KyokaiLine& b)
{
    const double ax = a.X1, ay = a.Y1, ra = a.R;
    const double bx = b.X1, by = b.Y1, rb = b.R;
    double e = bx - ax;
    double f = by - ay;
    // Subtracting the circle equations gives the radical line e·x + f·y = g through both
    // crossings. dist is then a's centre's distance to it, and the points are built as for a line.
    double g = (ra * ra - ax * ax - ay * ay - rb * rb + bx * bx + by * by) / 2;
    const double l = std::sqrt(e * e + f * f);
    // Centres less than 1 apart, concentric circles included, give no crossing.
    if (std::trunc(l) == 0)
        return {};
    e /= l;
    f /= l;
    g /= l;
    const double dist = e * ax + f * ay - g;
    const double ad = std::fabs(dist);
    if (std::fabs(ad - ra) < 1) {
        // Touching from outside when the centre distance is nearer the sum of the radii than
        // their difference; from inside the touching point lies on the larger circle's far side.
        const Point ca{ax, ay}, cb{bx, by};
        Point t;
        if (std::fabs(l - (ra + rb)) <= std::fabs(l - std::fabs(ra - rb)) || ra >= rb) {
            const Point v = OffsetVector_Get(ca, cb, ra);
            t = {ax + v.x, ay + v.y};
        } else {
            const Point v = OffsetVector_Get(cb, ca, rb);
            t = {bx + v.x, by + v.y};
        }
        return {1, t, {}};
    }
    if (ra - 1 >= ad) {
        const double h = std::sqrt(ra * ra - dist * dist);
        const Point foot{ax - dist * e, ay - dist * f};
        return {2, {foot.x - h * f, foot.y + h * e}, {foot.x + h * f, foot.y - h * e}};
    }
    return {};
}

// The carrying figures of a and b crossed; segments are handled apart by the callers.
Secant figures(const KyokaiLine& a, const KyokaiLine& b, bool refuseUnder1mm)
{
    if (a.R == 0 && b.R > 0)
        return lineCircle(a, b, refuseUnder1mm);
    if (a.R > 0 && b.R == 0)
        return lineCircle(b, a, refuseUnder1mm);
    if (a.R > 0 && b.R > 0)
        return circleCircle(a, b);
    return {};
}

KyokaiLine chordOf(const KyokaiLine& arc)
{
    const auto ends = Yoso_Tanten_Get(arc);
    return {float(ends->start.x), float(ends->start.y), 0, float(ends->end.x), float(ends->end.y)};
}

}  // namespace

bool Yoso_TenOn_CHK(Point p, const KyokaiLine& e, const PlanScale& scale)
{
    // The segment band scales with zuScale; arcs allow 0.1 off the radius and 0.01 degree past an
    // end.
    if (e.R == 0)
        return onSegment(p, e, scale.zuScale / 1000);
    return onArc(p, e, 0.1, 0.01);
}

bool Yoso_Hit_CHK(Point p, const KyokaiLine& e, const PlanScale& scale)
{
    // A zoom rate of 0 counts as 1. Higher zoom narrows the band, and arcs get 1.5 times the
    // segment band and 0.1 degree past an end.
    const double zoom = scale.zoomRate == 0 ? 1 : scale.zoomRate;
    if (e.R == 0)
        return onSegment(p, e, scale.zuScale / zoom);
    return onArc(p, e, scale.zuScale * 1.5 / zoom, 0.1);
}

Kouten Yoso_Kouten(int mode, const KyokaiLine& a, const KyokaiLine& b, const PlanScale& scale)
{
    Kouten r;
    if (Yoso_Heiko_CHK(a, b) || a.R < 0 || b.R < 0)
        return r;
    if (a.R == 0 && b.R == 0) {
        // Mode 0 takes unbounded lines; any other mode also needs the point within about 1 past
        // each segment's ends.
        const auto p = lineLine(a, b, 30, 30);
        if (p && (mode == 0 || (withinSegment(*p, a) && withinSegment(*p, b)))) {
            r.count = 1;
            r.p1 = *p;
        }
        return r;
    }
    // Segments shorter than 1 are refused here, and kept candidates fill p1 before p2.
    const Secant s = figures(a, b, true);
    const Point candidates[2] = {s.q1, s.q2};
    for (int i = 0; i < s.count; ++i) {
        if (mode != 0 && !onBoth(candidates[i], a, b, scale))
            continue;
        (r.count == 0 ? r.p1 : r.p2) = candidates[i];
        ++r.count;
    }
    return r;
}

std::optional<Point> Yoso_Kouten_Near(Point ref, int mode, const KyokaiLine& a0,
                                      const KyokaiLine& b0, const PlanScale& scale)
{
    if (Yoso_Heiko_CHK(a0, b0) || a0.R < 0 || b0.R < 0)
        return std::nullopt;
    KyokaiLine a = a0, b = b0;
    if (a.R > 0 && b.R > 0) {
        // An arc whose radius exceeds 100 times the other's is crossed as its chord: for radii 50
        // and 6000, 5000 < 6000 turns the larger into a chord.
        if (double(b.R) * 100 < a.R)
            a = chordOf(a);
        else if (double(a.R) * 100 < b.R)
            b = chordOf(b);
    }
    if (a.R == 0 && b.R == 0) {
        // Thresholds 2 and 3, far below Yoso_Kouten's 30, let nearly parallel segments still meet
        // here.
        const auto p = lineLine(a, b, 2, 3);
        if (p && (mode == 0 || (withinSegment(*p, a) && withinSegment(*p, b))))
            return p;
        return std::nullopt;
    }
    const Secant s = figures(a, b, false);
    if (s.count == 0)
        return std::nullopt;
    if (s.count == 1) {
        if (mode != 0 && !onBoth(s.q1, a, b, scale))
            return std::nullopt;
        return s.q1;
    }
    const bool segmentAndArc = (a.R == 0) != (b.R == 0);
    // For a segment and an arc under a nonzero mode, the first of q1 and q2 on both elements wins,
    // whatever ref is.
    if (mode != 0 && segmentAndArc) {
        if (onBoth(s.q1, a, b, scale))
            return s.q1;
        if (onBoth(s.q2, a, b, scale))
            return s.q2;
        return std::nullopt;
    }
    const float d1 = float(Ten_Kyori_Get(s.q1, ref));
    const float d2 = float(Ten_Kyori_Get(s.q2, ref));
    std::optional<Point> chosen;
    // A point within 3 of ref wins outright, q2 before q1; otherwise the nearer wins, and equal
    // float distances give none.
    if (d2 < 3)
        chosen = s.q2;
    else if (d1 < 3)
        chosen = s.q1;
    else if (d1 < d2)
        chosen = s.q1;
    else if (d1 > d2)
        chosen = s.q2;
    if (chosen && mode != 0 && !onBoth(*chosen, a, b, scale))
        return std::nullopt;
    return chosen;
}

std::optional<KyokaiLine> Enko_3Ten_Get(Point p1, Point p2, Point p3)
{
    // The bisector of u and v as a segment: the midpoint plus u and v each turned 90 degrees about
    // it.
    auto bisector = [](Point u, Point v) {
        const Point m{(u.x + v.x) / 2, (u.y + v.y) / 2};
        return KyokaiLine{float(m.x - (u.y - m.y)), float(m.y + (u.x - m.x)), 0,
                          float(m.x - (v.y - m.y)), float(m.y + (v.x - m.x))};
    };
    // The centre is where the bisectors of p1p2 and p2p3 cross; collinear points make them
    // parallel, so no centre is found.
    const auto c = Yoso_Kouten_Near(p3, 0, bisector(p1, p2), bisector(p2, p3), PlanScale{});
    if (!c)
        return std::nullopt;
    const Point centre{float(c->x), float(c->y)};
    auto angle = [&](Point p) {
        double a = VectorAngle_Get(p.x - centre.x, p.y - centre.y) / kDegToRad;
        return a < 0 ? a + 360 : a;
    };
    const double a1 = angle(p1);
    const double sweep = Enko_Sweep_Get(a1, angle(p2), angle(p3)).sweep();
    // The radius is p1's distance from the float-rounded centre, and the arc starts at p1's angle
    // with the sweep Enko_Sweep_Get gives through p2's and p3's angles.
    return KyokaiLine{float(centre.x), float(centre.y), float(Ten_Kyori_Get(p1, centre)),
                      float(a1), float(sweep)};
}

}  // namespace plan_geometry
