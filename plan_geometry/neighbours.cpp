/*
 * Crossing and neighbour helpers for the region search, all built on one sameness test: two points
 * match when each coordinate difference truncates to zero, that is, is under 1 mm. Crossing lists
 * grow without duplicates by a linear search through what is kept. Neighbour search sorts listed
 * points onto the two sides of g: along a line by direction, along an arc by swept angle.
 */
#include "plan_geometry/neighbours.h"

#include <cmath>

namespace plan_geometry {

bool Ten_Onaji(Point a, Point b)
{
    return std::trunc(a.x - b.x) == 0 && std::trunc(a.y - b.y) == 0;
}

std::optional<Point> Kouten_Select(int mode, Point ref, const KyokaiLine& a, const KyokaiLine& b,
                                   const PlanScale& scale)
{
    const Kouten k = Yoso_Kouten(mode, a, b, scale);
    if (k.count <= 0)
        return std::nullopt;
    const Point p1{float(k.p1.x), float(k.p1.y)};
    if (k.count == 1)
        return p1;
    const Point p2{float(k.p2.x), float(k.p2.y)};
    const float d1 = float(Ten_Kyori_Get(ref, p1));
    const float d2 = float(Ten_Kyori_Get(ref, p2));
    return d2 < d1 ? p2 : p1;
}

bool Ten_Sonzai_CHK(Point p, const std::vector<Point>& list)
{
    for (const Point& q : list) {
        if (Ten_Onaji(p, q))
            return true;
    }
    return false;
}

std::vector<Point> Yoso_KoutenList_Get(int mode, const KyokaiLine& e, const ElementList& candidates,
                                       const PlanScale& scale)
{
    std::vector<Point> out;
    auto add = [&](Point p) {
        const Point q{float(p.x), float(p.y)};
        // Each new crossing is compared with every kept one, so building the list is quadratic in
        // its length.
        if (!Ten_Sonzai_CHK(q, out))
            out.push_back(q);
    };
    for (const KyokaiLine& c : candidates) {
        const Kouten k = Yoso_Kouten(mode, e, c, scale);
        if (k.count >= 1)
            add(k.p1);
        if (k.count >= 2)
            add(k.p2);
    }
    return out;
}

Neighbours Sen_RinsetuTen_Get(Point g, const std::vector<Point>& list)
{
    Neighbours r;
    Point dir{};
    bool haveDir = false;
    double bestA = 0, bestB = 0;
    for (const Point& p : list) {
        if (Ten_Onaji(p, g))
            continue;
        const double dx = p.x - g.x;
        const double dy = p.y - g.y;
        // The first point other than g fixes the reference direction. A point whose offset has a
        // positive dot product with it goes to side a; the rest go to side b, a perpendicular
        // offset included.
        if (!haveDir) {
            dir = {dx, dy};
            haveDir = true;
        }
        // Distances are rounded to single precision, and the strict < keeps the earlier of two
        // equal ones.
        const double d = float(std::sqrt(dx * dx + dy * dy));
        if (dir.x * dx + dir.y * dy > 0) {
            if (!r.a || d < bestA) {
                r.a = p;
                bestA = d;
            }
        } else if (!r.b || d < bestB) {
            r.b = p;
            bestB = d;
        }
    }
    return r;
}

Neighbours Yoso_RinsetuTen_Get(Point g, const std::vector<Point>& list, const KyokaiLine& e)
{
    if (e.R == 0)
        return Sen_RinsetuTen_Get(g, list);
    Neighbours r;
    if (e.R < 0)
        return r;
    const Point centre{e.X1, e.Y1};
    double vb = 1000, va = -1000;
    for (const Point& p : list) {
        if (Ten_Onaji(p, g))
            continue;
        // This is the absolute angle swept from g to p in the arc's turning direction. The
        // smallest gives b and the largest gives a, so a single listed point becomes both.
        const double v = std::fabs(Enko_Kakudo_Make(centre, e.Y2, g, p).sweep);
        if (v < vb) {
            vb = v;
            r.b = p;
        }
        if (v > va) {
            va = v;
            r.a = p;
        }
    }
    // A list that is empty or holds only g leaves both neighbours unset.
    if (!r.a || !r.b)
        return r;
    auto onCircle = [&](Point p) {
        const double a = LineAngle_Get(p, centre) * kDegToRad;
        return Point{float(centre.x + e.R * std::cos(a)), float(centre.y + e.R * std::sin(a))};
    };
    r.a = onCircle(*r.a);
    r.b = onCircle(*r.b);
    return r;
}

}  // namespace plan_geometry
