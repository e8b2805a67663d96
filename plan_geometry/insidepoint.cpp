/*
 * Builds a copy of a region's outline moved inwards or outwards, and finds a point well inside a
 * region. Each side is moved on its own, and a point-in-region probe picks which way is inward,
 * with the outline's turning sense used when the probe cannot decide. Every moved side is then
 * trimmed against its two moved neighbours. The inside-point search cuts arcs into chords and
 * crosses a long test line with the sides. It then tries midpoints between those crossings against
 * the outline moved 10 mm inwards.
 */
#include "plan_geometry/insidepoint.h"

#include "plan_geometry/crossings.h"

#include <algorithm>
#include <cmath>

namespace plan_geometry {

namespace {

// Whether the outline runs anticlockwise (its signed area is positive).
bool anticlockwise(const Sides& sides)
{
    const std::vector<OutlinePoint> outline = Ryoiki_Outline_Get(sides);
    // Shoelace sum over the outline points, which is twice the signed area. An empty outline gives
    // 0 and so counts as clockwise.
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Point a = outline[i].p;
        const Point b = outline[(i + 1) % outline.size()].p;
        twice += a.x * b.y - b.x * a.y;
    }
    return twice > 0;
}

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// Side s moved parallel to itself by d towards the inside (d > 0) or the outside (d < 0).
KyokaiLine movedSide(const KyokaiLine& e, double d, const Sides& region, bool ccw,
                     const PlanScale& scale)
{
    if (e.R == 0) {
        const Point a{e.X1, e.Y1}, b{e.X2, e.Y2};
        const Point q{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const double dx = b.x - a.x, dy = b.y - a.y;
        // This is the perpendicular on the right of a→b (y up), taken to length 1 so that the
        // probes below sit 140 mm out.
        const Point right = OffsetVector_Get({0, 0}, {dy, -dx}, 1);
        const Point left{-right.x, -right.y};
        const bool inRight = Ryoiki_Naiten_CHK(plus(q, {right.x * 140, right.y * 140}), region, scale);
        const bool inLeft = Ryoiki_Naiten_CHK(plus(q, {left.x * 140, left.y * 140}), region, scale);
        // If exactly one probe is inside, it decides. If both or neither are inside, the inside of
        // an anticlockwise outline is on the left of each side.
        const Point inward = inRight != inLeft ? (inRight ? right : left) : (ccw ? left : right);
        const Point o{inward.x * d, inward.y * d};
        return {float(a.x + o.x), float(a.y + o.y), 0, float(b.x + o.x), float(b.y + o.y)};
    }
    if (e.R < 0)
        return {};
    KyokaiLine r = e;
    if (std::trunc(double(r.X2) - 360) == 0)
        r.X2 = 0;
    const Point c{r.X1, r.Y1};
    // The arc's middle angle is the start plus half the sweep; for example, start 0 and sweep 90
    // give 45 degrees.
    const double mid = (double(r.Y2) / 2 + r.X2) * kDegToRad;
    const Point q{c.x + r.R * std::cos(mid), c.y + r.R * std::sin(mid)};
    const Point out = OffsetVector_Get(c, q, 50);
    const bool inOuter = Ryoiki_Naiten_CHK(plus(q, out), region, scale);
    const bool inInner = Ryoiki_Naiten_CHK(plus(q, {-out.x, -out.y}), region, scale);
    // An anticlockwise arc has its centre on its left, the inside of an anticlockwise outline.
    const bool inwardIsCentre = inOuter != inInner ? inInner : ((r.Y2 > 0) == ccw);
    // Moving towards the centre shrinks the radius: R 1000 with d 10 gives 990, and with d -10
    // gives 1010. fabs keeps a radius that passes through the centre positive.
    r.R = float(std::fabs(r.R + (inwardIsCentre ? -d : d)));
    return r;
}

}  // namespace

Sides Ryoiki_NaiSen_Make(const Sides& sides, double d, const PlanScale& scale)
{
    const std::size_t n = sides.size();
    const bool ccw = anticlockwise(sides);
    Sides moved(n);
    for (std::size_t s = 0; s < n; ++s)
        moved[s] = movedSide(sides[s], d, sides, ccw, scale);

    Sides out(n);
    for (std::size_t s = 0; s < n; ++s) {
        const KyokaiLine& p = moved[s];
        const KyokaiLine& prev = moved[(s + n - 1) % n];
        const KyokaiLine& next = moved[(s + 1) % n];
        const auto ends = Yoso_Tanten_Get(p);
        // A side without end points stays a default entry, so entry s still matches side s.
        if (!ends)
            continue;
        // In the rectangle example, the bottom side moved to y 1010 meets the left side moved to x
        // 1010. Its start therefore becomes (1010, 1010).
        const Point start = Yoso_Kouten_Near(ends->start, 0, p, prev, scale).value_or(ends->start);
        const Point end = Yoso_Kouten_Near(ends->end, 0, p, next, scale).value_or(ends->end);
        if (p.R == 0)
            out[s] = {float(start.x), float(start.y), 0, float(end.x), float(end.y)};
        else
            out[s] = Yoso_Kukan_Get(p, start, *Yoso_Tyuten_Get(p), end);
    }
    return out;
}

Sides Ryoiki_NaiSen_Make(const Sides& sides, double d, const PlanScale& scale, PlanCanvas& canvas,
                         Colour colour, int drawStyle)
{
    Sides out = Ryoiki_NaiSen_Make(sides, d, scale);
    for (const KyokaiLine& e : out)
        canvas.Yoso_Draw(drawKindOf(e), e, colour, drawStyle);
    return out;
}

std::optional<Point> SenList_NaiTen_Get(const Sides& segments, const PlanScale& scale)
{
    if (segments.empty())
        return std::nullopt;
    // Using the inset outline rejects a midpoint that is inside the region but within about 10 mm
    // of its outline.
    const Sides inner = Ryoiki_NaiSen_Make(segments, 10, scale);

    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    for (const KyokaiLine& e : segments) {
        xmin = std::min<double>(xmin, e.X1);
        xmax = std::max<double>(xmax, e.X1);
        ymin = std::min<double>(ymin, e.Y1);
        ymax = std::max<double>(ymax, e.Y1);
    }
    const double cx = (xmax + xmin) / 2, cy = (ymax + ymin) / 2;
    // Example: first points spanning 0 to 4000 in x and 0 to 2000 in y give a vertical line x =
    // 2000. It crosses the sides at y 0 and y 2000, so the midpoint is (2000, 1000).
    const bool horizontal = ymax - ymin > xmax - xmin;
    const KyokaiLine test = horizontal
        ? KyokaiLine{float(cx - 100000), float(cy), 0, float(cx + 100000), float(cy)}
        : KyokaiLine{float(cx), float(cy - 100000), 0, float(cx), float(cy + 100000)};

    std::vector<Point> crossings;
    for (const KyokaiLine& e : segments) {
        const auto c = Yoso_Kouten_Near({0, 0}, 1, test, e, scale);
        if (!c)
            continue;
        const bool known = std::any_of(crossings.begin(), crossings.end(), [&](Point q) {
            return std::trunc(c->x - q.x) == 0 && std::trunc(c->y - q.y) == 0;
        });
        if (!known)
            crossings.push_back(*c);
    }

    // Crossings are kept in segment order, not in order along the test line, so pairs are tried in
    // the order they were found.
    for (std::size_t s = 0; s + 1 < crossings.size(); ++s) {
        const Point m{float((crossings[s].x + crossings[s + 1].x) / 2),
                      float((crossings[s].y + crossings[s + 1].y) / 2)};
        if (Ryoiki_Naiten_CHK(m, inner, scale))
            return m;
    }
    return std::nullopt;
}

std::optional<Point> Ryoiki_NaiTen_Get(const Sides& sides, const PlanScale& scale)
{
    Sides segments;
    for (const KyokaiLine& e : sides) {
        if (e.R == 0) {
            segments.push_back(e);
        } else if (e.R > 0) {
            const double length = Yoso_Nagasa_Text(e).metres;
            // This is the length in metres of 15 degrees of arc: the circumference 2πR/1000 over
            // 24. For R 1000 and sweep 90, 1.571 over 0.262 gives k 6, so 7 chords of about 12.9
            // degrees.
            const double per15 = double(e.R) * 2 / 1000 * 180 * kDegToRad / 24;
            const int k = int(std::nearbyint(length / per15));
            auto at = [&](int c) {
                const double a = (e.X2 + double(e.Y2) * c / (k + 1)) * kDegToRad;
                return Point{float(e.X1 + e.R * std::cos(a)), float(e.Y1 + e.R * std::sin(a))};
            };
            // There are k + 1 chords from the start angle to the start plus the sweep; k 0 gives
            // one chord between the arc's ends. Arcs with R < 0 are dropped.
            for (int c = 0; c <= k; ++c) {
                const Point p = at(c), q = at(c + 1);
                segments.push_back({float(p.x), float(p.y), 0, float(q.x), float(q.y)});
            }
        }
    }
    return SenList_NaiTen_Get(segments, scale);
}

}  // namespace plan_geometry
