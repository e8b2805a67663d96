/*
 * Checks region measurement and set-up. Arcs become chord chains and outlines, and area comes from
 * corners in square metres. Ryoiki_Siki_Make writes the area as a formula text with a rounded
 * value, a point-inside test is checked on rooms and circles, and Ryoiki_Muki_Set trims and
 * orients picked sides into a closed outline. Most cases repeat at every entry of kOffsets, so
 * results must not depend on where the region lies. Random cases use fixed seeds, so each failure
 * repeats.
 */
#include "plan_geometry/region.h"

#include "plan_fixture.h"

#include "support/qt_print.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace plan_geometry;
using plan_test::arc;
using plan_test::seg;

namespace {

// The closed chain of segments through the corners, moved by (dx, dy).
Sides polygon(const std::vector<Point>& corners, double dx = 0, double dy = 0)
{
    Sides s;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i];
        // The index wraps, so the last side closes the chain back to the first corner.
        const Point b = corners[(i + 1) % corners.size()];
        s.push_back(seg(a.x + dx, a.y + dy, b.x + dx, b.y + dy));
    }
    return s;
}

// An independent area in square metres: the sum of the trapezoids under each edge.
double trapezoidArea(const std::vector<Point>& p)
{
    // Each edge adds (a.x - b.x)(a.y + b.y), twice its signed trapezoid. The absolute value drops
    // the winding and dividing by 1e6 turns mm² into m², so 3600 by 2400 gives 8.64.
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Point a = p[i];
        const Point b = p[(i + 1) % p.size()];
        twice += (a.x - b.x) * (a.y + b.y);
    }
    return std::fabs(twice) / 2 / 1e6;
}

const PlanScale kScale;

// Placements on the axes (a corner at the origin, sides along x = 0 or y = 0) and away from them.
const Point kOffsets[] = {{0, 0}, {-3600, 0}, {0, -2400}, {-1800, -1200}, {12345, -6789}, {-40000, 25000}};

TEST(PlanRegionArea, ChordCountsOfArcs)
{
    struct Case { double sweep; int chords; };
    // Sweeps up to 10° take one chord, and a negative sweep counts as its size. The count does not
    // rise with the sweep: 90° gives 29 chords but 91° only 14.
    const Case cases[] = {{5, 1},    {10, 1},   {10.5, 2}, {45, 14},   {90, 29},  {91, 14},
                          {180, 29}, {181, 17}, {360, 35}, {-90, 29},  {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sweep);
        EXPECT_EQ(Enko_Chord_Count(c.sweep), c.chords);
    }
}

TEST(PlanRegionArea, OutlineOfAHalfDisc)
{
    const Sides halfDisc{seg(-1000, 0, 1000, 0), arc(0, 0, 1000, 0, 180)};
    const auto outline = Ryoiki_Outline_Get(halfDisc);
    // The 31 points are the segment's start, then the arc's start at x = 1000 and its 29 chord
    // ends, the last at x = -1000.
    ASSERT_EQ(outline.size(), 31u);
    EXPECT_EQ(outline[0].p, (Point{-1000, 0}));
    EXPECT_EQ(outline[0].next, (Point{1000, 0}));
    EXPECT_NEAR(outline[1].p.x, 1000, 1e-3);
    EXPECT_NEAR(outline[30].p.x, -1000, 1e-3);
    // Half of π m² rounds to 1.57, and a negative radius yields no outline at all.
    EXPECT_NEAR(Ryoiki_Menseki_Get(halfDisc), 1.57, 1e-12);
    EXPECT_TRUE(Ryoiki_Outline_Get({arc(0, 0, -1, 0, 90)}).empty());
}

TEST(PlanRegionArea, ShoelaceEitherWayRound)
{
    const std::vector<Point> ccw{{0, 0}, {3600, 0}, {3600, 2400}, {0, 2400}};
    std::vector<Point> cw(ccw.rbegin(), ccw.rend());
    // Reversed corners give the same area, and a single corner or none gives 0.
    EXPECT_NEAR(Ryoiki_Menseki(ccw), 8.64, 1e-12);
    EXPECT_NEAR(Ryoiki_Menseki(cw), 8.64, 1e-12);
    EXPECT_EQ(Ryoiki_Menseki({{5000, 5000}}), 0);
    EXPECT_EQ(Ryoiki_Menseki({}), 0);
}

TEST(PlanRegionArea, RandomSimplePolygonsAgreeWithTrapezoids)
{
    std::mt19937 rng(26);
    std::uniform_int_distribution<int> corners(3, 24);
    std::uniform_real_distribution<double> angle(0, 360);
    std::uniform_int_distribution<int> radius(300, 9000);
    for (int n = 0; n < 400; ++n) {
        // A star-shaped polygon about a centre is simple when its corners follow by angle.
        const Point c = kOffsets[n % std::size(kOffsets)];
        std::vector<double> angles(corners(rng));
        for (double& a : angles)
            a = angle(rng);
        std::sort(angles.begin(), angles.end());
        std::vector<Point> p;
        for (double a : angles) {
            const double r = radius(rng);
            // Corners are rounded to whole millimetres, so the reference area and the tested one
            // see the same points.
            p.push_back({std::round(c.x + r * std::cos(a * kDegToRad)),
                         std::round(c.y + r * std::sin(a * kDegToRad))});
        }
        // Every odd polygon is reversed, so both windings are covered.
        if (n % 2)
            std::reverse(p.begin(), p.end());
        SCOPED_TRACE(n);
        const double want = trapezoidArea(p);
        // Ryoiki_Menseki must agree to a relative 1e-9.
        EXPECT_NEAR(Ryoiki_Menseki(p), want, 1e-9 * std::max(1.0, want));
        // Rounded to 0.01 after a first rounding to five decimals (which may carry).
        EXPECT_NEAR(Ryoiki_Menseki_Get(polygon(p)), want, 0.005 + 0.000005 + 1e-9);
    }
}

// One formula case: a name for the trace, the sides, the expected formula and value texts, and the
// area.
struct SikiCase {
    const char* name;
    Sides sides;
    const char* formula;
    const char* value;
    double area;
};

void expectSiki(const SikiCase& c)
{
    SCOPED_TRACE(c.name);
    // The result is asserted present before its texts are read. Both texts are compared as strings
    // and the area within 1e-12.
    const auto s = Ryoiki_Siki_Make(c.sides, kScale);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->formula, QString::fromUtf8(c.formula));
    EXPECT_EQ(s->value, QString::fromUtf8(c.value));
    EXPECT_NEAR(s->area, c.area, 1e-12);
}

TEST(PlanRegionFormula, WorkedExamplesOnAndOffTheAxes)
{
    for (const Point o : kOffsets) {
        SCOPED_TRACE(testing::Message() << "offset " << o.x << "," << o.y);
        // Worked numbers: the triangle's base is its 5.00 m hypotenuse, with height 12/5 = 2.40.
        // The quadrilateral splits on its 5.00 m diagonal from (4000, 0) to (0, 3000), which lies
        // 1.60 and 2.40 from the other two corners. The L-shape and the half disc come out as
        // their area alone.
        const SikiCase cases[] = {
            {"rectangle", polygon({{0, 0}, {3600, 0}, {3600, 2400}, {0, 2400}}, o.x, o.y),
             "3.60*2.40", "8.64", 8.64},
            {"rectangle clockwise", polygon({{0, 0}, {0, 2400}, {3600, 2400}, {3600, 0}}, o.x, o.y),
             "2.40*3.60", "8.64", 8.64},
            {"rotated rectangle", polygon({{0, 0}, {3000, 4000}, {-1200, 7150}, {-4200, 3150}}, o.x, o.y),
             "5.00*5.25", "26.25", 26.25},
            {"triangle", polygon({{0, 0}, {4000, 0}, {0, 3000}}, o.x, o.y), "5.00*2.40/2", "6.00", 6},
            {"right triangle", polygon({{0, 0}, {0, 3000}, {4000, 3000}}, o.x, o.y),
             "4.00*3.00/2", "6.00", 6},
            {"quadrilateral", polygon({{0, 0}, {4000, 0}, {4000, 2000}, {0, 3000}}, o.x, o.y),
             "(5.00*1.60+5.00*2.40)/2", "10.00", 10},
            {"l-shape", polygon({{0, 0}, {6000, 0}, {6000, 2000}, {2000, 2000}, {2000, 5000}, {0, 5000}},
                                o.x, o.y),
             "18.00", "18.00", 18},
            {"half disc", {seg(o.x - 1000, o.y, o.x + 1000, o.y), arc(o.x, o.y, 1000, 0, 180)},
             "1.57", "1.57", 1.57},
        };
        for (const auto& c : cases)
            expectSiki(c);
    }
}

// The diagonal is √10 m ≈ 3.16, and the far corners lie 10/√10 ≈ 3.16 and 8/√10 ≈ 2.53 from it.
// The value 8.99 is worked from these rounded factors, while the area stays 9.
TEST(PlanRegionFormula, ConcaveQuadrilateralUsesTheDiagonalInside)
{
    // An arrowhead: only the diagonal from (0, 0) to (3000, 1000) has its mid point inside.
    expectSiki({"arrowhead", polygon({{0, 0}, {4000, -2000}, {3000, 1000}, {4000, 4000}}),
                "(3.16*3.16+3.16*2.53)/2", "8.99", 9});
}

TEST(PlanRegionFormula, DegenerateRegionsFail)
{
    struct Case { const char* name; Sides sides; };
    const Case cases[] = {
        {"three points on a line", polygon({{0, 0}, {4000, 0}, {8000, 0}})},
        {"too small to measure", polygon({{0, 0}, {4, 0}, {0, 3}})},
        {"height under 5 mm", polygon({{0, 0}, {10000, 0}, {5000, 1}})},
        // Crossed sides: neither diagonal has its mid point inside.
        {"bow tie", polygon({{0, 0}, {4000, 4000}, {4000, 0}, {0, 2000}})},
        {"no sides", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Ryoiki_Siki_Make(c.sides, kScale));
    }
}

TEST(PlanRegionFormula, RandomRectanglesAndTrianglesMatchTheirArea)
{
    // The fixed seed keeps the 300 cases reproducible. Each rectangle has sides a and b along the
    // perpendicular unit vectors u and v, turned by t and placed at the current offset.
    std::mt19937 rng(2026);
    std::uniform_int_distribution<int> len(500, 12000);
    std::uniform_real_distribution<double> turn(0, 360);
    for (int n = 0; n < 300; ++n) {
        const Point o = kOffsets[n % std::size(kOffsets)];
        const double a = len(rng), b = len(rng);
        // Axis-parallel for a third of them, turned for the rest.
        const double t = (n % 3 == 0) ? 0 : turn(rng) * kDegToRad;
        const Point u{std::cos(t), std::sin(t)}, v{-std::sin(t), std::cos(t)};
        auto corner = [&](double i, double j) {
            return Point{o.x + i * u.x + j * v.x, o.y + i * u.y + j * v.y};
        };
        SCOPED_TRACE(n);
        const std::vector<Point> rect{corner(0, 0), corner(a, 0), corner(a, b), corner(0, b)};
        const auto r = Ryoiki_Siki_Make(polygon(rect), kScale);
        ASSERT_TRUE(r);
        // Two neighbouring sides, each written to the centimetre.
        const QStringList ab = r->formula.split(u'*');
        ASSERT_EQ(ab.size(), 2) << r->formula.toStdString();
        EXPECT_NEAR(ab[0].toDouble(), a / 1000, 0.005 + 1e-6);
        EXPECT_NEAR(ab[1].toDouble(), b / 1000, 0.005 + 1e-6);
        // The area may be off by 0.005 m². The value, however, is worked from sides each off by up
        // to 0.005 m, so its slack grows with a + b.
        EXPECT_NEAR(r->area, a * b / 1e6, 0.005 + 1e-9);
        EXPECT_NEAR(r->value.toDouble(), a * b / 1e6, 0.005 * (a + b) / 1000 + 0.01);

        const std::vector<Point> tri{corner(0, 0), corner(a, 0), corner(0, b)};
        const auto s = Ryoiki_Siki_Make(polygon(tri), kScale);
        ASSERT_TRUE(s);
        // Right triangles on the same two sides give a formula ending in /2 and half the
        // rectangle's area.
        EXPECT_TRUE(s->formula.endsWith(QStringLiteral("/2"))) << s->formula.toStdString();
        EXPECT_NEAR(s->area, a * b / 2e6, 0.005 + 1e-9);
        EXPECT_NEAR(s->value.toDouble(), a * b / 2e6, 0.005 * (a + b) / 1000 + 0.01);
    }
}

TEST(PlanRegionInside, RayCrossingCount)
{
    const Sides room = polygon({{1000, 1000}, {4600, 1000}, {4600, 3400}, {1000, 3400}});
    const Sides atOrigin = polygon({{0, 0}, {3600, 0}, {3600, 2400}, {0, 2400}});
    const Sides leftOfTheAxis = polygon({{-3600, -1200}, {0, -1200}, {0, 1200}, {-3600, 1200}});
    const Sides circle{arc(5000, 5000, 1000, 0, 360)};
    struct Case { const char* name; Point p; const Sides& sides; bool inside; };
    // Besides points around the room, these cases cover a ray through a corner, a point beside the
    // origin corner, a crossing at (0, 0), and a circle made of one full arc.
    const Case cases[] = {
        {"inside", {2800, 2200}, room, true},
        {"right of it", {5000, 2200}, room, false},
        {"left of it", {500, 2200}, room, false},
        {"below it", {2800, 500}, room, false},
        {"first ray through a corner", {1800, 2340}, atOrigin, true},
        {"near the origin corner", {50, 50}, atOrigin, true},
        {"crossing at (0, 0)", {-1800, -60}, leftOfTheAxis, true},
        {"circle centre", {5000, 5000}, circle, true},
        {"beyond the circle", {6500, 5000}, circle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ryoiki_Naiten_CHK(c.p, c.sides, kScale), c.inside);
    }
    EXPECT_FALSE(Ryoiki_Naiten_CHK({0, 0}, {}, kScale));
}

// The radius is compared exactly, so a segment (R = 0) never matches an arc. The ends need only be
// within tol.
void expectSides(const Sides& got, const Sides& want, double tol = 0.01)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].X1, want[i].X1, tol);
        EXPECT_NEAR(got[i].Y1, want[i].Y1, tol);
        EXPECT_EQ(got[i].R, want[i].R);
        EXPECT_NEAR(got[i].X2, want[i].X2, tol);
        EXPECT_NEAR(got[i].Y2, want[i].Y2, tol);
    }
}

TEST(PlanRegionSides, WholeLinesAreCutAtTheirCorners)
{
    for (const Point o : kOffsets) {
        SCOPED_TRACE(testing::Message() << "offset " << o.x << "," << o.y);
        // x = 1000, y = 1000, x = 4600, y = 3400, picked round the room, longer than it.
        const double l = 1000 + o.x, b = 1000 + o.y, r = 4600 + o.x, t = 3400 + o.y;
        const Sides picked{seg(l, t + 5000, l, b - 5000), seg(l - 5000, b, r + 5000, b),
                           seg(r, b - 5000, r, t + 5000), seg(r + 5000, t, l - 5000, t)};
        // Each picked line is cut where its neighbours cross it. That leaves the four room sides,
        // running anticlockwise from the left side downwards, with the formula 2.40*3.60.
        const auto got = Ryoiki_Muki_Set(QStringLiteral("矩形領域"), {l + 100, b + 100}, picked);
        ASSERT_TRUE(got);
        expectSides(*got, {seg(l, t, l, b), seg(l, b, r, b), seg(r, b, r, t), seg(r, t, l, t)});
        const auto siki = Ryoiki_Siki_Make(*got, kScale);
        ASSERT_TRUE(siki);
        EXPECT_EQ(siki->formula, QStringLiteral("2.40*3.60"));
    }
}

TEST(PlanRegionSides, CornersOnTheAxesAreCorners)
{
    // The room's lower left corner sits on the origin, where the picked lines also cross the axes.
    const Sides picked{seg(0, 5000, 0, -5000), seg(-5000, 0, 9000, 0), seg(3600, -5000, 3600, 9000),
                       seg(9000, 2400, -5000, 2400)};
    const auto got = Ryoiki_Muki_Set(QStringLiteral("矩形領域"), {100, 100}, picked);
    ASSERT_TRUE(got);
    expectSides(*got, {seg(0, 2400, 0, 0), seg(0, 0, 3600, 0), seg(3600, 0, 3600, 2400),
                       seg(3600, 2400, 0, 2400)});
}

TEST(PlanRegionSides, ArcsTurnByTheClickPoint)
{
    // A clockwise arc round a click inside its circle turns anticlockwise.
    const Sides halfDisc{seg(-5000, 0, 5000, 0), arc(0, 0, 1000, 180, -180)};
    // The line is trimmed to the circle, from -1000 to 1000, and the arc comes back as start 0
    // with sweep 180.
    const auto inside = Ryoiki_Muki_Set(QStringLiteral("矩形領域"), {0, 500}, halfDisc);
    ASSERT_TRUE(inside);
    expectSides(*inside, {seg(-1000, 0, 1000, 0), arc(0, 0, 1000, 0, 180)});
    EXPECT_EQ(Ryoiki_Siki_Make(*inside, kScale)->formula, QStringLiteral("1.57"));

    // Within 0.5 mm of the circle the arc keeps its turn; here the chain then cannot close.
    EXPECT_FALSE(Ryoiki_Muki_Set(QStringLiteral("矩形領域"), {0, 999.7}, halfDisc));

    // An anticlockwise arc seen from outside its circle turns clockwise: a room with a round
    // notch cut by a column centred on its corner (4000, 3000).
    const Sides notched{seg(-100, 0, 4100, 0), seg(4000, -100, 4000, 2100),
                        arc(4000, 3000, 1000, 180, 90), seg(3100, 3000, -100, 3000),
                        seg(0, 3100, 0, -100)};
    // The arc from 180° sweeping 90° turns into start 270 with sweep -90, linking (4000, 2000) to
    // (3000, 3000). The formula 11.21 is 12 m² less a quarter of π m².
    const auto outside = Ryoiki_Muki_Set(QStringLiteral("矩形領域"), {1000, 1000}, notched);
    ASSERT_TRUE(outside);
    expectSides(*outside, {seg(0, 0, 4000, 0), seg(4000, 0, 4000, 2000),
                           arc(4000, 3000, 1000, 270, -90), seg(3000, 3000, 0, 3000),
                           seg(0, 3000, 0, 0)});
    const auto siki = Ryoiki_Siki_Make(*outside, kScale);
    ASSERT_TRUE(siki);
    EXPECT_EQ(siki->formula, QStringLiteral("11.21"));
}

TEST(PlanRegionSides, RefusedAndUnchangedRegions)
{
    // Two neighbouring sides that never meet.
    const Sides parallel{seg(1000, -5000, 1000, 9000), seg(4600, -5000, 4600, 9000),
                         seg(-5000, 1000, 9000, 1000), seg(-5000, 3400, 9000, 3400)};
    // In list order the two vertical lines are neighbours, and parallel lines never meet, so
    // nothing is made. No sides at all fail the same way.
    EXPECT_FALSE(Ryoiki_Muki_Set(QStringLiteral("矩形領域"), {2000, 2000}, parallel));
    EXPECT_FALSE(Ryoiki_Muki_Set(QStringLiteral("矩形領域"), {2000, 2000}, {}));
    // A side cut to nothing: three lines through one point.
    const Sides pinched{seg(-5000, 0, 5000, 0), seg(0, -5000, 0, 5000), seg(-5000, -5000, 5000, 5000)};
    // All three lines pass through the origin, so cutting each at its neighbours leaves a side of
    // zero length.
    EXPECT_FALSE(Ryoiki_Muki_Set(QStringLiteral("矩形領域"), {100, 50}, pinched));

    // The boundary-line region's sides are exact pieces already.
    const auto same = Ryoiki_Muki_Set(QStringLiteral("境界線領域"), {0, 0}, parallel);
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, parallel);
}

}  // namespace
