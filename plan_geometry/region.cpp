/*
 * Measures and shapes regions given as ordered sides. Arcs are cut into chords whose count depends
 * on the sweep, and that outline feeds the area, the inside test and the area formula. The inside
 * test counts distinct crossings of a long, slightly sloped ray. The formula builder writes a
 * triangle, rectangle or two-triangle quadrilateral from lengths already formatted to two
 * decimals. The orientation step turns arcs by a click and trims each side between the corners it
 * shares with its neighbours.
 */
#include "plan_geometry/region.h"

#include "plan_geometry/crossings.h"

#include "core/numtext.h"

#include <cmath>

namespace plan_geometry {

namespace {

// Millimetres are shown as metres with two decimals. textValue reads such text back, so formula
// values use the lengths as displayed.
QString lengthText(double mm) { return core::NumText_Mask(mm / 1000, QStringLiteral("####0.00")); }

QString areaText(double m2) { return core::NumText_Mask(m2, QStringLiteral("####0.00")); }

double textValue(const QString& t) { return core::NumText_Read(t); }

bool sameWithin1(Point a, Point b)
{
    return std::trunc(a.x - b.x) == 0 && std::trunc(a.y - b.y) == 0;
}

// The height of c over the line through a and b.
double heightOver(Point c, Point a, Point b)
{
    const KyokaiLine line{float(a.x), float(a.y), 0, float(b.x), float(b.y)};
    return Ten_Kyori_Get(c, *FootPoint_Get(c, line));
}

Point midOf(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

int Enko_Chord_Count(double sweep)
{
    const double s = std::fabs(sweep);
    if (s <= 10)
        return 1;
    double per;
    if (s <= 90)
        per = 3;
    else if (s <= 180)
        per = 6;
    else
        per = 10;
    // Example: sweep 90 gives 90/3 = 30, less one, 29. Sweep 180 also gives 29, and sweep 360
    // gives 35. Any sweep over 10 gives at least 2.
    return int(std::trunc(float(s / per))) - 1;
}

std::vector<OutlinePoint> Ryoiki_Outline_Get(const Sides& sides)
{
    std::vector<OutlinePoint> out;
    for (const KyokaiLine& e : sides) {
        if (e.R == 0) {
            out.push_back({{e.X1, e.Y1}, {e.X2, e.Y2}});
        } else if (e.R > 0) {
            const int m = Enko_Chord_Count(e.Y2);
            // Each arc adds m + 1 points at equal steps from its start to its end. m is at least
            // 1, so the division is never by zero.
            const double step = double(e.Y2) / m;
            auto at = [&](int j) {
                const double a = (e.X2 + step * j) * kDegToRad;
                return Point{e.X1 + e.R * std::cos(a), e.Y1 + e.R * std::sin(a)};
            };
            for (int j = 0; j <= m; ++j)
                out.push_back({at(j), at(j + 1)});
        }
    }
    return out;
}

double Ryoiki_Menseki(const std::vector<Point>& points)
{
    if (points.size() < 3)
        return 0;
    double sum = 0;
    Point prev{points.front().x / 1000, points.front().y / 1000};
    const Point first = prev;
    for (size_t i = 1; i < points.size(); ++i) {
        const Point p{points[i].x / 1000, points[i].y / 1000};
        // The shoelace terms are in metres, so the result is in square metres; a 1000 mm square
        // gives 1.
        sum += p.y * prev.x - p.x * prev.y;
        prev = p;
    }
    sum += prev.x * first.y - prev.y * first.x;
    return std::fabs(sum) / 2;
}

double Ryoiki_Menseki_Get(const Sides& sides)
{
    std::vector<Point> points;
    for (const OutlinePoint& o : Ryoiki_Outline_Get(sides))
        points.push_back(o.p);
    return KetaCut_Round(0.01, Ryoiki_Menseki(points));
}

bool Ryoiki_Naiten_CHK(Point p, const Sides& sides, const PlanScale& scale)
{
    // The long ray is sloped 1 in 30. When it passes within 10 mm of a segment's first point, or
    // hits an arc's end, a steep ray is used instead.
    KyokaiLine ray{float(p.x), float(p.y), 0, float(p.x + 300000), float(p.y + 10000)};
    bool nearVertex = false;
    for (const KyokaiLine& e : sides) {
        if (e.R != 0) {
            const auto ends = Yoso_Tanten_Get(e);
            nearVertex = ends && (Yoso_Hit_CHK(ends->start, ray, scale)
                                  || Yoso_Hit_CHK(ends->end, ray, scale));
        } else {
            const auto d = Yoso_Kyori_Get({e.X1, e.Y1}, ray);
            nearVertex = d && *d < 10;
        }
        if (nearVertex)
            break;
    }
    if (nearVertex)
        ray = {float(p.x), float(p.y), 0, float(p.x + 10000), float(p.y + 300000)};

    std::vector<Point> crossings;
    auto add = [&](Point c) {
        for (const Point& q : crossings) {
            // Crossings less than 10 mm apart in both x and y count once. An odd number of
            // distinct crossings means p is inside.
            if (std::fabs(std::trunc(q.x - c.x)) < 10 && std::fabs(std::trunc(q.y - c.y)) < 10)
                return;
        }
        crossings.push_back(c);
    };
    for (const KyokaiLine& e : sides) {
        const Kouten k = Yoso_Kouten(1, ray, e, scale);
        if (k.count >= 1)
            add(k.p1);
        if (k.count >= 2)
            add(k.p2);
    }
    return crossings.size() % 2 == 1;
}

std::optional<RyoikiSiki> Ryoiki_Siki_Make(const Sides& sides, const PlanScale& scale)
{
    const std::vector<OutlinePoint> outline = Ryoiki_Outline_Get(sides);
    std::vector<Point> v;
    for (const OutlinePoint& o : outline)
        v.push_back(o.p);

    RyoikiSiki r;
    r.area = KetaCut_Round(0.01, Ryoiki_Menseki(v));
    if (areaText(r.area) == QLatin1String("0.00"))
        return std::nullopt;

    bool hasArc = false;
    // Any side with R other than 0 counts as an arc here, which makes the plain area the formula.
    for (const KyokaiLine& e : sides)
        hasArc = hasArc || e.R != 0;

    if (!hasArc && v.size() == 3) {
        // Triangle: the base runs from the second corner to the third, and the height is that of
        // the first corner over it. Example: (0,0), (4000,0), (0,3000) give base 5.00 and height
        // 2.40, so the formula is 5.00*2.40/2 with value 6.00.
        const QString a = lengthText(Ten_Kyori_Get(v[1], outline[1].next));
        const QString h = lengthText(heightOver(v[0], v[1], outline[1].next));
        r.formula = a + u'*' + h + QStringLiteral("/2");
        r.value = areaText(textValue(a) * textValue(h) / 2);
    } else if (!hasArc && v.size() == 4) {
        const double d13 = Ten_Kyori_Get(v[0], v[2]);
        const double d24 = Ten_Kyori_Get(v[1], v[3]);
        const Point m13 = midOf(v[0], v[2]);
        const Point m24 = midOf(v[1], v[3]);
        // Diagonals equal to under 1 mm with a shared midpoint mark a rectangle, written as two
        // adjacent sides multiplied.
        if (std::trunc(d13 - d24) == 0 && sameWithin1(m13, m24)) {
            const QString a = lengthText(Ten_Kyori_Get(v[0], v[1]));
            const QString b = lengthText(Ten_Kyori_Get(v[1], v[2]));
            r.formula = a + u'*' + b;
            r.value = areaText(textValue(a) * textValue(b));
        } else {
            const bool in13 = Ryoiki_Naiten_CHK(m13, sides, scale);
            const bool in24 = Ryoiki_Naiten_CHK(m24, sides, scale);
            if (!in13 && !in24)
                return std::nullopt;
            // The diagonal a-b and the two other corners c and d.
            const bool first = in13 && (!in24 || d13 >= d24);
            const Point a = first ? v[0] : v[1];
            const Point b = first ? v[2] : v[3];
            const Point c = first ? v[1] : v[2];
            const Point d = first ? v[3] : v[0];
            const QString h = lengthText(Ten_Kyori_Get(a, b));
            const QString ha = lengthText(heightOver(c, a, b));
            const QString hb = lengthText(heightOver(d, a, b));
            r.formula = u'(' + h + u'*' + ha + u'+' + h + u'*' + hb + QStringLiteral(")/2");
            r.value = areaText((textValue(hb) * textValue(h) + textValue(ha) * textValue(h)) / 2);
        }
    } else {
        r.formula = areaText(r.area);
        r.value = r.formula;
    }
    // The value comes from rounded lengths, so it can differ from area and can itself show as
    // 0.00.
    if (r.value == QLatin1String("0.00"))
        return std::nullopt;
    return r;
}

std::optional<Sides> Ryoiki_Muki_Set(const QString& commandName, Point click, const Sides& sides)
{
    // Commands whose name contains 境界 take the sides as they are.
    if (commandName.contains(QStringLiteral("境界")))
        return sides;
    const size_t n = sides.size();
    if (n == 0)
        return std::nullopt;

    Sides picked = sides;
    for (KyokaiLine& e : picked) {
        if (e.R <= 0)
            continue;
        const double d = Ten_Kyori_Get(click, {e.X1, e.Y1});
        // An arc with negative sweep goes through Yoso_Hanten when the click lies more than 0.5 mm
        // inside its circle. An arc with positive sweep does so when the click lies more than 0.5
        // mm outside.
        if (e.Y2 < 0 && e.R - d > 0.5)
            e = Yoso_Hanten(e);
        if (e.Y2 > 0 && e.R - d < -0.5)
            e = Yoso_Hanten(e);
    }

    // corner[i] is where side i ends and side i + 1 (side 0 after the last) begins.
    std::vector<Point> corner(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t next = (i + 1) % n;
        const auto ends = Yoso_Tanten_Get(picked[i]);
        if (!ends)
            return std::nullopt;
        // The corner is the crossing of the next side with this one nearest this side's end, found
        // with a default PlanScale. If there is no crossing, the whole result is nothing.
        const auto c = Yoso_Kouten_Near(ends->end, 0, picked[next], picked[i], PlanScale{});
        if (!c)
            return std::nullopt;
        corner[i] = *c;
    }

    Sides out(n);
    for (size_t i = 0; i < n; ++i) {
        const Point start = corner[(i + n - 1) % n];
        out[i] = Yoso_KukanMuki_Get(picked[i], start, corner[i]);
        const auto ends = Yoso_Tanten_Get(out[i]);
        // A side whose two corners fall within 1 mm of each other has collapsed, and the whole
        // result is dropped.
        if (!ends || sameWithin1(ends->start, ends->end))
            return std::nullopt;
    }
    return out;
}

}  // namespace plan_geometry
