/*
 * Implements the geometry of plan elements: angles and directions, end and mid points, pieces,
 * reversals and extensions of segments and arcs, feet and distances, parallel and sameness tests,
 * and length text. VectorAngle_Get is the base of every direction, and LineAngle_Get and
 * directionDeg turn its result into degrees from 0 to 360. The arc routines (Enko_Kakudo_Make,
 * Yoso_Kukan_Get, Yoso_Hanten through Yoso_KukanMuki_Get) build start and sweep from those angles,
 * mostly through Enko_Sweep_Get. Lengths are rounded through the text routines of core/numtext.
 */
#include "plan_geometry/elements.h"

#include "core/numtext.h"

#include <cmath>

namespace plan_geometry {

namespace {

// Gives 0 for 0, so a sweep of 0 stays 0 wherever it is multiplied by the sign.
double sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// An arc stores its centre in X1, Y1.
Point centreOf(const KyokaiLine& e) { return {e.X1, e.Y1}; }

// The point of e's circle at the angle a (degrees).
Point onCircle(const KyokaiLine& e, double a)
{
    return {e.X1 + e.R * std::cos(a * kDegToRad), e.Y1 + e.R * std::sin(a * kDegToRad)};
}

// Direction of v in degrees, 0 to under 360, taken as the multiple of 90 when it lies within
// half a degree of one, so that right angles along the axes stay exact.
double snappedAngle(double dx, double dy)
{
    double a = VectorAngle_Get(dx, dy) / kDegToRad;
    if (a < 0)
        a += 360;
    // 89.7 rounds to 90, a multiple of 90, so it is taken as 90; 45.3 rounds to 45, which is not,
    // so it stays 45.3.
    const double whole = std::round(a);
    if (std::fmod(whole, 90.0) == 0)
        a = whole;
    return a;
}

// Unlike LineAngle_Get, a direction just below 360 is not folded to 0.
double directionDeg(double dx, double dy)
{
    double a = VectorAngle_Get(dx, dy) / kDegToRad;
    if (a < 0)
        a += 360;
    return a;
}

bool sameWithin1(Point a, Point b)
{
    // Truncation makes any difference between -1 and 1 (exclusive) count as equal, e.g. 0.9 and
    // -0.9.
    return std::trunc(a.x - b.x) == 0 && std::trunc(a.y - b.y) == 0;
}

}  // namespace

double Ten_Kyori_Get(Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

Point OffsetVector_Get(Point from, Point to, double length)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The zero vector lets a zero-length segment stay put when its ends are moved by it.
    if (d == 0)
        return {};
    return {dx * length / d, dy * length / d};
}

double VectorAngle_Get(double dx, double dy)
{
    if (dx > 0)
        return std::atan(dy / dx);
    if (dx == 0) {
        if (dy > 0)
            return kHalfPi;
        if (dy < 0)
            return -kHalfPi;
        return 0;
    }
    // The sign of dy picks the half-turn: (-1, 0) gives atan(0) + kPi = kPi, while (-1, -1) gives
    // kPi/4 - kPi.
    return dy >= 0 ? std::atan(dy / dx) + kPi : std::atan(dy / dx) - kPi;
}

double LineAngle_Get(Point point, Point centre)
{
    double a = VectorAngle_Get(point.x - centre.x, point.y - centre.y) / kDegToRad;
    if (a < 0)
        a += 360;
    // A tiny negative angle plus 360 can round to exactly 360, which this folds back to 0.
    if (a >= 360)
        a -= 360;
    if (a > 360 - kSameAngle)
        a = 0;
    return a;
}

bool Houkou_Heiko(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    // 359.6 and 0.5 give d = 359.1, over 359, so they are equal; 10 and 190.5 give |d - 180| =
    // 0.5, so they are opposite.
    return d < 1 || d > 359 || std::fabs(d - 180) < 1;
}

std::optional<Ends> Yoso_Tanten_Get(const KyokaiLine& e)
{
    if (e.R == 0)
        return Ends{{e.X1, e.Y1}, {e.X2, e.Y2}};
    if (e.R > 0)
        return Ends{onCircle(e, e.X2), onCircle(e, double(e.X2) + double(e.Y2))};
    return std::nullopt;
}

// A zero s2 makes the whole sweep 0, whatever s1 holds.
double SweepParts::sweep() const { return (std::fabs(s1) + std::fabs(s2)) * sgn(s2); }

SweepParts Enko_Sweep_Get(double s, double m, double e)
{
    SweepParts r;
    // One branch for each strict order of the three angles. With a tie none matches, so r stays
    // zero: s = e = 10, m = 20 gives 0.
    if (s < m && m < e) {
        r = {s - m, e - m};
    } else if (s < m && e < s) {
        r = {s - m, 360 - m + e};
    } else if (m < e && e < s) {
        r = {-(360 - s + m), e - m};
    } else if (e < m && m < s) {
        r = {s - m, e - m};
    } else if (s < e && e < m) {
        r = {360 - m + s, e - m};
    } else if (m < s && s < e) {
        r = {s - m, -(360 - e + m)};
    }
    // This overrides the branch result, so an m just off s or e also gives no arc.
    if (std::fabs(m - s) < kSameAngle || std::fabs(m - e) < kSameAngle)
        r = {};
    return r;
}

ArcAngles Enko_Kakudo_Make(Point centre, double turn, Point p1, Point p2)
{
    ArcAngles r;
    r.start = directionDeg(p1.x - centre.x, p1.y - centre.y);
    r.end = directionDeg(p2.x - centre.x, p2.y - centre.y);
    const double t = sgn(turn);
    // The middle lies 0.05 degree past the start in the turning direction, which tells
    // Enko_Sweep_Get which way round to go.
    double middle = r.start + t / 20;
    if (middle < 0)
        middle += 360;
    if (middle >= 360)
        middle -= 360;
    // Start 0, end 90, turn -1: middle 359.95, so the branch s < e < m gives s1 = 0.05, s2 =
    // -269.95, sweep -270.
    r.sweep = (t == 0) ? 0 : std::fabs(Enko_Sweep_Get(r.start, middle, r.end).sweep()) * t;
    // Two points at the same angle but for rounding make no arc, not a full turn.
    if (std::fabs(r.sweep) > 360 - kSameAngle)
        r.sweep = 0;
    return r;
}

KyokaiLine Yoso_KukanMuki_Get(const KyokaiLine& e, Point p1, Point p2)
{
    if (e.R == 0)
        return {float(p1.x), float(p1.y), 0, float(p2.x), float(p2.y)};
    const Point c = centreOf(e);
    const double a1 = LineAngle_Get(p1, c);
    const double a2 = LineAngle_Get(p2, c);
    double d = a2 - a1;
    // Two directions that differ only by rounding are the same angle: a full turn.
    if (std::fabs(d) < kSameAngle || std::fabs(std::fabs(d) - 360) < kSameAngle)
        d = 0;
    double sweep;
    // Anticlockwise pieces take d into (0, 360], clockwise ones into [-360, 0): start 30, end 60
    // with e.Y2 < 0 gives d = 30, sweep -330.
    if (e.Y2 > 0)
        sweep = d > 0 ? d : d + 360;
    else
        sweep = d < 0 ? d : d - 360;
    return {e.X1, e.Y1, e.R, float(a1), float(sweep)};
}

KyokaiLine Yoso_Hanten(const KyokaiLine& e)
{
    if (e.R == 0)
        return {e.X2, e.Y2, 0, e.X1, e.Y1};
    const auto ends = Yoso_Tanten_Get(e);
    if (!ends)
        return e;
    // The negated sweep makes Yoso_KukanMuki_Get turn the opposite way, from the old end point
    // back to the old start.
    return Yoso_KukanMuki_Get({e.X1, e.Y1, e.R, e.X2, -e.Y2}, ends->end, ends->start);
}

KyokaiLine Yoso_Kukan_Get(const KyokaiLine& e, Point p1, Point m, Point p2)
{
    if (e.R == 0)
        return {float(p1.x), float(p1.y), 0, float(p2.x), float(p2.y)};
    const Point c = centreOf(e);
    const double a1 = LineAngle_Get(p1, c);
    // LineAngle_Get keeps all three angles in [0, 360), the range Enko_Sweep_Get's ordering tests
    // assume.
    const double sweep = Enko_Sweep_Get(a1, LineAngle_Get(m, c), LineAngle_Get(p2, c)).sweep();
    return {e.X1, e.Y1, e.R, float(a1), float(sweep)};
}

KyokaiLine Yoso_Entyo_Get(const KyokaiLine& e, double d)
{
    const auto mid = Yoso_Tyuten_Get(e);
    // The mid point is missing only for R < 0, which leaves e unchanged.
    if (!mid)
        return e;
    if (e.R == 0) {
        const Point a{e.X1, e.Y1};
        const Point b{e.X2, e.Y2};
        const Point va = OffsetVector_Get(*mid, a, d);
        const Point vb = OffsetVector_Get(*mid, b, d);
        // (0, 0)-(1000, 0) with d = 100 gives (-100, 0)-(1100, 0).
        return {float(a.x + va.x), float(a.y + va.y), 0, float(b.x + vb.x), float(b.y + vb.y)};
    }
    const Point c = centreOf(e);
    const Point opposite{2 * c.x - mid->x, 2 * c.y - mid->y};
    // Start 0 sweep 90: mid at 45, opposite 225, so the new arc runs from 225 for 350 degrees to
    // 215, covering all of the old arc.
    return {e.X1, e.Y1, e.R, float(LineAngle_Get(opposite, c)), float(350 * sgn(e.Y2))};
}

KyokaiLine Yoso_Heiko_Offset(const KyokaiLine& e, double l) { return Yoso_Entyo_Get(e, l); }

std::optional<Point> Yoso_Tyuten_Get(const KyokaiLine& e)
{
    if (e.R == 0)
        return Point{(double(e.X1) + e.X2) / 2, (double(e.Y1) + e.Y2) / 2};
    if (e.R > 0)
        return onCircle(e, e.X2 + double(e.Y2) / 2);
    return std::nullopt;
}

std::optional<Point> Ten_Kyori_Idou(Point p, Point q, double distance)
{
    const double l = Ten_Kyori_Get(p, q);
    // The 0.01 floor keeps the division by l away from a near-zero length.
    if (l < 0.01)
        return std::nullopt;
    return Point{p.x + (q.x - p.x) / l * distance, p.y + (q.y - p.y) / l * distance};
}

std::optional<HoukouTen> Yoso_Houkou_Ten(Point p, const KyokaiLine& e)
{
    Point d1, d2;
    if (e.R > 0) {
        const double phi = snappedAngle(p.x - e.X1, p.y - e.Y1);
        // d1 and d2 lie at distance R from p along the two tangents, so f1 and f2 follow the arc's
        // two directions at p.
        d1 = {p.x + e.R * std::cos((phi + 90) * kDegToRad), p.y + e.R * std::sin((phi + 90) * kDegToRad)};
        d2 = {p.x + e.R * std::cos((phi - 90) * kDegToRad), p.y + e.R * std::sin((phi - 90) * kDegToRad)};
    } else if (e.R == 0) {
        d1 = {e.X1, e.Y1};
        d2 = {e.X2, e.Y2};
    } else {
        return std::nullopt;
    }
    const auto f1 = Ten_Kyori_Idou(p, d1, 50000);
    if (!f1)
        return std::nullopt;
    const auto f2 = Ten_Kyori_Idou(p, d2, 50000);
    if (!f2)
        return std::nullopt;

    auto rightAngle = [&](Point f) {
        // The direction from f back to p, turned by 90, so for f1 and f2 on opposite sides of p
        // the two results point opposite ways.
        const double a = snappedAngle(p.x - f.x, p.y - f.y) + 90;
        return Point{p.x + 50000 * std::cos(a * kDegToRad), p.y + 50000 * std::sin(a * kDegToRad)};
    };
    const Point g1 = rightAngle(*f1);
    const Point g2 = rightAngle(*f2);
    const float b1 = float(directionDeg(g1.x - p.x, g1.y - p.y));
    const float b2 = float(directionDeg(g2.x - p.x, g2.y - p.y));

    HoukouTen r;
    r.f1 = *f1;
    r.f2 = *f2;
    // For p (500, 0) on (0, 0)-(1000, 0): b1 = 90, b2 = 270, so g1 at (500, 50000) and angle 90
    // are taken.
    if (b2 > b1) {
        r.g = g1;
        r.angle = b1;
    } else if (b1 > b2) {
        r.g = g2;
        r.angle = b2;
    } else {
        r.g = g2;
        r.angle = 90;
    }
    return r;
}

std::optional<Point> FootPoint_Get(Point p, const KyokaiLine& e)
{
    if (e.R == 0) {
        const double a = double(e.Y2) - e.Y1;
        const double b = double(e.X1) - e.X2;
        // The line is a x + b y = c and the perpendicular through p is n x + a y = d. Cramer's
        // rule solves them with det = a² + n², which is 0 only when the two points coincide.
        const double c = double(e.X1) * e.Y2 - double(e.X2) * e.Y1;
        const double n = double(e.X2) - e.X1;
        const double d = n * p.x + a * p.y;
        const double det = a * a - n * b;
        if (det == 0)
            return p;
        return Point{(a * c - d * b) / det, (a * d - n * c) / det};
    }
    if (e.R < 0)
        return std::nullopt;
    const Point c = centreOf(e);
    const double dist = Ten_Kyori_Get(c, p);
    // From the centre every point of the circle is equally near, so there is none to return.
    if (dist == 0)
        return std::nullopt;
    if (e.R < 1)
        return c;
    return Point{c.x + e.R * (p.x - c.x) / dist, c.y + e.R * (p.y - c.y) / dist};
}

std::optional<double> Yoso_Kyori_Get(Point p, const KyokaiLine& e)
{
    if (e.R < 0)
        return std::nullopt;
    if (e.R > 0)
        return std::fabs(Ten_Kyori_Get(centreOf(e), p) - e.R);
    // For a segment the foot is always found, so this only guards the optional.
    const auto foot = FootPoint_Get(p, e);
    if (!foot)
        return std::nullopt;
    return Ten_Kyori_Get(p, *foot);
}

bool Yoso_Heiko_CHK(const KyokaiLine& a, const KyokaiLine& b)
{
    if (a.R > 0 && b.R > 0)
        return std::trunc(double(a.X1) - b.X1) == 0 && std::trunc(double(a.Y1) - b.Y1) == 0;
    if (a.R != 0 || b.R != 0)
        return false;
    // A zero-length segment would read direction 0 and match every horizontal segment.
    if ((a.X1 == a.X2 && a.Y1 == a.Y2) || (b.X1 == b.X2 && b.Y1 == b.Y2))
        return false;
    // The argument order gives the direction from the second point to the first; opposite
    // directions count as parallel anyway.
    return Houkou_Heiko(LineAngle_Get({a.X1, a.Y1}, {a.X2, a.Y2}),
                        LineAngle_Get({b.X1, b.Y1}, {b.X2, b.Y2}));
}

bool Yoso_Onaji_CHK(const KyokaiLine& a, const KyokaiLine& b)
{
    if (a.R != b.R)
        return false;
    const auto ea = Yoso_Tanten_Get(a);
    const auto eb = Yoso_Tanten_Get(b);
    const auto ma = Yoso_Tyuten_Get(a);
    const auto mb = Yoso_Tyuten_Get(b);
    if (!ea || !eb || !ma || !mb)
        return false;
    // Mid points first: the two arcs of one circle that share their ends differ here.
    if (!sameWithin1(*ma, *mb))
        return false;
    return (sameWithin1(ea->start, eb->start) && sameWithin1(ea->end, eb->end))
           || (sameWithin1(eb->start, ea->end) && sameWithin1(eb->end, ea->start));
}

double KetaCut_Round(double step, double value)
{
    int decimals;
    QString mask;
    // Comparing as float matches a step that arrives as 0.01 computed in double.
    if (float(step) == 0.01f) {
        decimals = 3;
        mask = QStringLiteral("#####0.##");
    } else if (float(step) == 0.001f) {
        decimals = 4;
        mask = QStringLiteral("#####0.###");
    } else {
        return value;
    }
    QString text = core::NumText_Mask(value, QStringLiteral("######0.#####"));
    const qsizetype point = text.indexOf(u'.');
    // A text without a decimal point is a whole number and is kept whole.
    if (point >= 0)
        text = text.left(point + 1 + decimals);
    return core::NumText_Read(core::NumText_Mask(core::NumText_Read(text), mask));
}

NagasaText Yoso_Nagasa_Text(const KyokaiLine& e)
{
    double mm = 0;
    if (e.R == 0)
        mm = Ten_Kyori_Get({e.X1, e.Y1}, {e.X2, e.Y2});
    else if (e.R > 0)
        mm = std::fabs(e.R * 2 * kDegToRad * 180 * e.Y2 / 360);
    const double wholeMm = core::NumText_Read(core::NumText_Mask(mm, QStringLiteral("########")));
    NagasaText r;
    r.metres = KetaCut_Round(0.01, wholeMm / 1000);
    r.text = core::ValueText_Format(r.metres);
    return r;
}

}  // namespace plan_geometry
