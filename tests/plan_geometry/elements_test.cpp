/*
 * Tests the geometry of single plan elements: angles in radians and degrees, distances, arc
 * sweeps, pieces cut from or grown on an element, perpendiculars, relations between two elements,
 * and the rounding and text of lengths. Arcs are given by centre, radius, start angle and a signed
 * sweep in degrees, with positive sweeps increasing the angle. An element with a negative radius
 * is expected to yield none, zero, false or itself.
 */
#include "plan_geometry/elements.h"

#include "plan_fixture.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plan_geometry;
using plan_test::arc;
using plan_test::at;
using plan_test::seg;

namespace {

void expectNear(Point got, Point want, double tol = 0.01) { plan_test::expectNear(got, want, tol); }

// Positions and angles are compared within tol, but the radius must match exactly.
void expectElement(const KyokaiLine& got, const KyokaiLine& want, double tol = 0.001)
{
    EXPECT_NEAR(got.X1, want.X1, tol);
    EXPECT_NEAR(got.Y1, want.Y1, tol);
    EXPECT_EQ(got.R, want.R);
    EXPECT_NEAR(got.X2, want.X2, tol);
    EXPECT_NEAR(got.Y2, want.Y2, tol);
}

TEST(PlanAngles, VectorAngleUsesThePlanConstants)
{
    struct Case { double dx, dy, want; };
    const Case cases[] = {
        {0, 0, 0},          {-1, 0, kPi},                {0, -5, -kHalfPi},     {0, 5, kHalfPi},
        {1, 1, std::atan(1.0)}, {-1, -1, std::atan(1.0) - kPi}, {-1, 1, std::atan(-1.0) + kPi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // Radians in the atan2 sense: (-1, 0) gives kPi, (-1, -1) gives atan(1) − π = −3π/4, and
        // the zero vector gives 0.
        EXPECT_DOUBLE_EQ(VectorAngle_Get(c.dx, c.dy), c.want);
    }
}

TEST(PlanAngles, LineAngleIsTheDirectionFromTheCentreUnderThreeSixty)
{
    struct Case { Point p, c; double want; };
    const Point far{12345, -6789};
    const Case cases[] = {
        {at(359.5), {}, 359.5},                  // not folded to 0
        {at(358.5), {}, 358.5},
        {{0, -1000}, {}, 270},
        {{}, {}, 0},                             // zero vector
        {at(-0.00001), {}, 0},                   // rounding noise below 360 reads 0
        {{1000, 0}, {}, 0},
        {{-1000, 0}, {}, 180},
        {at(30, 500, far), far, 30},             // away from the origin
        {{0, 5000}, {0, 0}, 90},                 // on the axes
        {{-3000, 0}, {0, 0}, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_NEAR(LineAngle_Get(c.p, c.c), c.want, 1e-4);
        EXPECT_GE(LineAngle_Get(c.p, c.c), 0);
        EXPECT_LT(LineAngle_Get(c.p, c.c), 360);
    }
}

TEST(PlanAngles, DirectionsCompareRoundTheCircle)
{
    struct Case { double a, b; bool parallel; };
    const Case cases[] = {
        {359.6, 0.5, true}, {179.5, 359.5, true}, {359.5, 0.5, false}, {10, 10.9, true}, {10, 11, false},
        {0, 180.9, true},   {0, 181, false},      {90, 270, true},  {45, 135, false},
        {0, 359.1, true},   {0, 358.9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        // Two directions are parallel when they differ by under 1 degree, directly or against the
        // opposite direction, measured round 0. 359.6 and 0.5 are 0.9 apart and pass, 359.5 and
        // 0.5 are 1.0 apart and fail, and 0 and 180.9 pass.
        EXPECT_EQ(Houkou_Heiko(c.a, c.b), c.parallel);
        EXPECT_EQ(Houkou_Heiko(c.b, c.a), c.parallel);
    }
}

TEST(PlanDistances, DistanceOffsetVectorAndPointTowards)
{
    EXPECT_DOUBLE_EQ(Ten_Kyori_Get({0, 0}, {3, 4}), 5);
    EXPECT_DOUBLE_EQ(Ten_Kyori_Get({1000, 2000}, {1003, 1996}), 5);
    EXPECT_EQ(OffsetVector_Get({5, 5}, {5, 5}, 100), (Point{0, 0}));
    // The direction from the first point to the second is scaled to the length: (3, 4) has unit
    // (0.6, 0.8), so 10 gives (6, 8). A negative length points back, and equal points give the
    // zero vector.
    expectNear(OffsetVector_Get({0, 0}, {3, 4}, 10), {6, 8}, 1e-9);
    expectNear(OffsetVector_Get({0, 0}, {3, 4}, -10), {-6, -8}, 1e-9);

    expectNear(*Ten_Kyori_Idou({0, 0}, {3, 4}, 10), {6, 8}, 1e-9);
    // Moving from (100, 100) towards (103, 104) by -5 goes back along (0.6, 0.8): (100 − 3, 100 −
    // 4) = (97, 96).
    expectNear(*Ten_Kyori_Idou({100, 100}, {103, 104}, -5), {97, 96}, 1e-9);
    // Points only 0.005 apart give no direction and so no point.
    EXPECT_FALSE(Ten_Kyori_Idou({0, 0}, {0, 0.005}, 10));
    // (0, 0) is a real answer, not "none".
    expectNear(*Ten_Kyori_Idou({-3, -4}, {3, 4}, 5), {0, 0}, 1e-9);
}

TEST(PlanEnds, SegmentAndArcEnds)
{
    const auto s = Yoso_Tanten_Get(seg(0, 0, 1000, 0));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->start, (Point{0, 0}));
    EXPECT_EQ(s->end, (Point{1000, 0}));

    const auto a = Yoso_Tanten_Get(arc(0, 0, 1000, 90, -90));
    ASSERT_TRUE(a);
    expectNear(a->start, {0, 1000});
    expectNear(a->end, {1000, 0});

    // Arc ends lie at the start angle and at start plus sweep, so 350 sweeping 20 ends at 10
    // degrees.
    const auto b = Yoso_Tanten_Get(arc(5000, 7000, 500, 350, 20));
    ASSERT_TRUE(b);
    expectNear(b->start, at(350, 500, {5000, 7000}));
    expectNear(b->end, at(10, 500, {5000, 7000}));

    EXPECT_FALSE(Yoso_Tanten_Get(arc(0, 0, -1, 0, 90)));
}

TEST(PlanArcs, SweepPartsOfTheSixOrderings)
{
    struct Case { double s, m, e, s1, s2; };
    const Case cases[] = {
        {10, 20, 40, -10, 20},      // anticlockwise
        {350, 355, 10, -5, 15},     // anticlockwise across 0
        {300, 10, 20, -70, 10},     // anticlockwise across 0, middle past 0
        {40, 20, 10, 20, -10},      // clockwise
        {10, 350, 20, 20, -330},    // clockwise across 0
        {10, 5, 350, 5, -15},       // clockwise across 0
        {10, 10.0004, 40, 0, 0},    // middle at the start
        {10, 39.9996, 40, 0, 0},    // middle at the end
        {20, 30, 20, 0, 0},         // start and end equal
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s << " " << c.m << " " << c.e);
        // The cases fit s1 as the start and s2 as the end, each measured from the middle angle
        // with opposite signs, and sweep() as s2 − s1. For 350, 355, 10: s1 = −5, s2 = 15, sweep
        // 20. A middle within 0.0004 of an end, or equal start and end, gives zeros.
        const SweepParts p = Enko_Sweep_Get(c.s, c.m, c.e);
        EXPECT_NEAR(p.s1, c.s1, 1e-9);
        EXPECT_NEAR(p.s2, c.s2, 1e-9);
    }
    EXPECT_NEAR(Enko_Sweep_Get(350, 355, 10).sweep(), 20, 1e-9);
    EXPECT_NEAR(Enko_Sweep_Get(10, 350, 20).sweep(), -350, 1e-9);
}

TEST(PlanArcs, ArcAnglesFromTwoPoints)
{
    struct Case { Point c; double turn; Point p1, p2; double start, end, sweep; };
    const Point far{-25000, 8000};
    const Case cases[] = {
        {{}, 1, {1000, 0}, {0, 1000}, 0, 90, 90},
        {{}, -1, {1000, 0}, {0, 1000}, 0, 90, -270},
        {{}, 1, {1000, 0}, {1000, 0}, 0, 0, 0},
        {{}, -1, {1000, 0}, {1000, 0}, 0, 0, 0},
        {{}, 0, {1000, 0}, {0, 1000}, 0, 90, 0},
        // A nearly full arc keeps its sweep in both turning directions.
        {{}, 1, at(0.5), {1000, 0}, 0.5, 0, 359.5},
        {{}, -1, {1000, 0}, at(0.5), 0, 0.5, -359.5},
        // Away from the origin.
        {far, 1, at(200, 700, far), at(290, 700, far), 200, 290, 90},
        {far, -1, at(200, 700, far), at(290, 700, far), 200, 290, -270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.end << " " << c.turn);
        // Turn 1 sweeps from the first angle to the second increasing, and -1 decreasing, so 0 to
        // 90 gives 90 or −270. Turn 0 or equal points give sweep 0.
        const ArcAngles a = Enko_Kakudo_Make(c.c, c.turn, c.p1, c.p2);
        EXPECT_NEAR(a.start, c.start, 1e-4);
        EXPECT_NEAR(a.end, c.end, 1e-4);
        EXPECT_NEAR(a.sweep, c.sweep, 1e-4);
    }
    // The same point but for rounding is no arc, not a full turn.
    EXPECT_EQ(Enko_Kakudo_Make({}, 1, at(0.0001), at(0.00005)).sweep, 0);
}

TEST(PlanPieces, PieceInTheElementsTurningDirection)
{
    struct Case { KyokaiLine e; Point p1, p2; KyokaiLine want; };
    const Case cases[] = {
        {arc(0, 0, 1000, 0, 90), at(60), at(30), arc(0, 0, 1000, 60, 330)},
        {arc(0, 0, 1000, 0, -90), at(60), at(30), arc(0, 0, 1000, 60, -30)},
        {arc(0, 0, 1000, 0, 90), at(60), at(60), arc(0, 0, 1000, 60, 360)},
        {arc(0, 0, 1000, 0, -90), at(60), at(60), arc(0, 0, 1000, 60, -360)},
        {arc(0, 0, 1000, 0, 0), at(60), at(60), arc(0, 0, 1000, 60, -360)},
        {arc(0, 0, 1000, 0, 90), at(359.5), at(20), arc(0, 0, 1000, 359.5, 20.5)},
        {arc(4000, -3000, 500, 0, 90), at(90, 500, {4000, -3000}), at(180, 700, {4000, -3000}),
         arc(4000, -3000, 500, 90, 90)},
        {seg(0, 0, 1000, 0), {200, 0}, {700, 0}, seg(200, 0, 700, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.want.X2 << " " << c.want.Y2);
        // The piece runs from p1 to p2 turning the element's way: 60 to 30 sweeps 330 on a
        // positive arc and −30 on a negative one. Equal points give a full turn, and a 0 sweep
        // element turns negatively (−360). The point at radius 700 supplies only its angle, and
        // for a segment the piece joins the two points.
        expectElement(Yoso_KukanMuki_Get(c.e, c.p1, c.p2), c.want);
    }
}

TEST(PlanPieces, Reversal)
{
    struct Case { KyokaiLine e, want; };
    const Case cases[] = {
        {arc(0, 0, 1000, 0, 90), arc(0, 0, 1000, 90, -90)},
        {arc(0, 0, 1000, 90, -90), arc(0, 0, 1000, 0, 90)},
        {arc(0, 0, 1000, 0, 360), arc(0, 0, 1000, 0, -360)},
        {arc(0, 0, 1000, 0, -360), arc(0, 0, 1000, 0, 360)},
        {arc(0, 0, 1000, 30, 0), arc(0, 0, 1000, 30, -360)},
        {arc(2500, 2500, 800, 300, 100), arc(2500, 2500, 800, 40, -100)},
        {seg(0, 0, 1000, 0), seg(1000, 0, 0, 0)},
        {arc(0, 0, -1, 10, 20), arc(0, 0, -1, 10, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e.X2 << " " << c.e.Y2);
        // Reversal starts at the old end angle and negates the sweep, so 300 sweeping 100 becomes
        // 40 sweeping −100. A 0 sweep becomes −360 from the same start, and a segment swaps its
        // ends.
        expectElement(Yoso_Hanten(c.e), c.want);
    }
}

TEST(PlanPieces, PieceThroughAMiddlePoint)
{
    struct Case { KyokaiLine e; double a1, am, a2; double start, sweep; };
    const Case cases[] = {
        {arc(0, 0, 1000, 0, -90), 350, 10, 40, 350, 50},
        {arc(0, 0, 1000, 0, 90), 350, 200, 40, 350, -310},
        {arc(0, 0, 1000, 0, 90), 350, 350, 40, 350, 0},
        {arc(0, 0, 1000, 0, 90), 350, 40, 40, 350, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.am);
        const KyokaiLine got = Yoso_Kukan_Get(c.e, at(c.a1), at(c.am), at(c.a2));
        // The direction is the one from p1 to p2 that passes the middle point, whatever the
        // element's own turn. 350 through 10 to 40 sweeps 50 on a negative arc, and 350 through
        // 200 to 40 sweeps −310. A middle at either end yields 0.
        expectElement(got, arc(0, 0, 1000, c.start, c.sweep));
    }
    // For a segment the middle point is ignored.
    expectElement(Yoso_Kukan_Get(seg(0, 0, 9, 9), {1, 2}, {50, 50}, {3, 4}), seg(1, 2, 3, 4));
}

TEST(PlanPieces, ExtensionAndMidPoint)
{
    expectElement(Yoso_Entyo_Get(seg(0, 0, 1000, 0), 100), seg(-100, 0, 1100, 0));
    expectElement(Yoso_Entyo_Get(seg(0, 0, 1000, 0), -100), seg(100, 0, 900, 0));
    expectElement(Yoso_Entyo_Get(seg(5000, 5000, 5000, 5000), 100), seg(5000, 5000, 5000, 5000));
    // Each end moves by the distance along the segment: (1000, 1000)→(4000, 5000) has unit (0.6,
    // 0.8), so 500 moves the ends by (300, 400). A negative distance shortens the segment, and a
    // zero-length segment stays put.
    expectElement(Yoso_Entyo_Get(seg(1000, 1000, 4000, 5000), 500), seg(700, 600, 4300, 5400));
    // A very large extension on an arc gives start 225 and a 350-degree sweep, keeping the sweep's
    // sign. Yoso_Heiko_Offset gives the same arc and extends a segment at both ends.
    expectElement(Yoso_Entyo_Get(arc(0, 0, 1000, 0, 90), 100000), arc(0, 0, 1000, 225, 350));
    expectElement(Yoso_Entyo_Get(arc(0, 0, 1000, 90, -90), 100000), arc(0, 0, 1000, 225, -350));
    expectElement(Yoso_Heiko_Offset(seg(1000, 0, 1000, 2000), 100000), seg(1000, -100000, 1000, 102000));
    expectElement(Yoso_Heiko_Offset(arc(0, 0, 1000, 0, 90), 100000), arc(0, 0, 1000, 225, 350));

    expectNear(*Yoso_Tyuten_Get(arc(0, 0, 1000, 0, 180)), {0, 1000});
    // 270 sweeping 90 has its middle at 315 degrees.
    expectNear(*Yoso_Tyuten_Get(arc(-3000, 2000, 1000, 270, 90)), at(315, 1000, {-3000, 2000}));
    EXPECT_EQ(*Yoso_Tyuten_Get(seg(-500, 0, 500, 0)), (Point{0, 0}));
    EXPECT_FALSE(Yoso_Tyuten_Get(arc(0, 0, -1, 0, 90)));
}

TEST(PlanPieces, DirectionsAlongAndAcrossAnElement)
{
    // f1 and f2 lie 50000 along the element either way, g lies 50000 along a right angle, and
    // angle gives that right angle's direction in degrees.
    const auto h = Yoso_Houkou_Ten({500, 0}, seg(0, 0, 1000, 0));
    ASSERT_TRUE(h);
    expectNear(h->f1, {500 - 50000, 0});
    expectNear(h->f2, {500 + 50000, 0});
    expectNear(h->g, {500, 50000});
    EXPECT_NEAR(h->angle, 90, 1e-3);

    // Away from the axes, on a diagonal.
    const auto d = Yoso_Houkou_Ten({2000, 2000}, seg(1000, 1000, 3000, 3000));
    ASSERT_TRUE(d);
    expectNear(d->g, at(135, 50000, {2000, 2000}));
    EXPECT_NEAR(d->angle, 135, 1e-3);

    // On an arc: the tangents and the right angle pointing away from the centre.
    const auto a = Yoso_Houkou_Ten({1000, 0}, arc(0, 0, 1000, 0, 90));
    ASSERT_TRUE(a);
    expectNear(a->f1, {1000, 50000});
    expectNear(a->f2, {1000, -50000});
    expectNear(a->g, {51000, 0});

    // At an end of the segment: nothing.
    EXPECT_FALSE(Yoso_Houkou_Ten({0, 0}, seg(0, 0, 1000, 0)));
    EXPECT_FALSE(Yoso_Houkou_Ten({1000, 0}, seg(0, 0, 1000, 0)));

    // On the extension both right angles lie on one side: 90 and the second one.
    const auto e = Yoso_Houkou_Ten({1500, 0}, seg(0, 0, 1000, 0));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->angle, 90);
    expectNear(e->g, {1500, 50000});
}

TEST(PlanFeet, FootOnLinesAndCircles)
{
    struct Case { Point p; KyokaiLine e; Point want; };
    const Case cases[] = {
        {{500, 700}, seg(0, 0, 1000, 0), {500, 0}},
        {{500, 700}, seg(0, 0, 0, 0), {500, 700}},
        {{2000, 300}, seg(0, 0, 1000, 0), {2000, 0}},
        {{1000, 3000}, seg(1000, 1000, 3000, 3000), {2000, 2000}},
        {{-700, 400}, seg(0, -5000, 0, 5000), {0, 400}},
        {{300, 400}, arc(0, 0, 1000, 0, 90), {600, 800}},
        {{300, 400}, arc(0, 0, 1000, 200, -30), {600, 800}},
        {{5000, 5000}, arc(2000, 1000, 0.5, 0, 90), {2000, 1000}},
        {{5000, 5000}, arc(2000, 1000, 1000, 0, 90), {2600, 1800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        const auto f = FootPoint_Get(c.p, c.e);
        ASSERT_TRUE(f);
        // Feet are taken on the unbounded line or the full circle, so (2000, 300) drops to (2000,
        // 0) past the end, and an arc's angle range does not matter. On a circle the foot lies on
        // the ray from the centre: (5000, 5000) seen from (2000, 1000) is along (0.6, 0.8), giving
        // (2600, 1800). A zero-length segment returns the point itself, and the radius 0.5 circle
        // returns its centre.
        expectNear(*f, c.want, 1e-6);
    }
    // A point at the centre has no ray, so there is no foot.
    EXPECT_FALSE(FootPoint_Get({0, 0}, arc(0, 0, 1000, 0, 90)));
    EXPECT_FALSE(FootPoint_Get({0, 0}, arc(0, 0, -1, 0, 90)));
}

TEST(PlanFeet, DistanceToLineOrCircle)
{
    EXPECT_NEAR(*Yoso_Kyori_Get({300, 400}, arc(0, 0, 1000, 0, 90)), 500, 1e-9);
    EXPECT_NEAR(*Yoso_Kyori_Get({2000, 300}, seg(0, 0, 1000, 0)), 300, 1e-9);
    EXPECT_NEAR(*Yoso_Kyori_Get({0, 0}, arc(0, 0, 1000, 0, 90)), 1000, 1e-9);
    // The distance from (0, 0) to the line x + y = 1000 is 1000/√2 ≈ 707.1; (300, 400) is 500 from
    // the origin, so it lies 500 inside radius 1000.
    EXPECT_NEAR(*Yoso_Kyori_Get({0, 0}, seg(1000, 0, 0, 1000)), std::sqrt(2.0) * 500, 1e-6);
    EXPECT_FALSE(Yoso_Kyori_Get({0, 0}, arc(0, 0, -5, 0, 90)));
}

TEST(PlanRelations, ParallelSegmentsAndConcentricArcs)
{
    struct Case { KyokaiLine a, b; bool parallel; };
    const Case cases[] = {
        {arc(0, 0, 1000, 0, 90), arc(0.9, -0.9, 50, 10, 10), true},
        {arc(0, 0, 1000, 0, 90), arc(1, 0, 1000, 0, 90), false},
        {seg(0, 0, 1000, 10), seg(0, 500, 1000, 500), true},
        // Points at x = 0 or y = 0 are points like any other.
        {seg(10, 10, 1000, 0), seg(10, 500, 1000, 500), true},
        {seg(0, 0, 1000, 0), seg(0, 500, 2000, 500), true},
        {seg(0, 0, 0, 1000), seg(500, 3000, 500, 0), true},
        {seg(0, 0, 1000, 0), seg(0, 0, 0, 1000), false},
        // Directions near the +x axis compare round the circle.
        {seg(0, 0, 1000, -8), seg(0, 500, 1000, 508), true},
        {seg(1000, 8, 0, 0), seg(1000, 492, 0, 500), true},
        {seg(1000, 1000, 2000, 2000), seg(5000, 5000, 4000, 4000.5), true},
        {seg(0, 0, 1000, 0), arc(0, 0, 1000, 0, 90), false},
        {seg(100, 100, 100, 100), seg(0, 0, 1000, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.X1 << "," << c.a.Y1 << " " << c.b.X1 << "," << c.b.Y1);
        // Arcs are parallel when their centres are within 0.9, whatever the radii and angles, and
        // a centre 1 away is not. Segments are parallel when their directions are within 1 degree,
        // read round 0: (0, 0)→(1000, −8) at about −0.46 degrees and (0, 500)→(1000, 508) at +0.46
        // pass. A zero-length segment, or a segment against an arc, does not.
        EXPECT_EQ(Yoso_Heiko_CHK(c.a, c.b), c.parallel);
        EXPECT_EQ(Yoso_Heiko_CHK(c.b, c.a), c.parallel);
    }
}

TEST(PlanRelations, SameElementEitherWay)
{
    struct Case { KyokaiLine a, b; bool same; };
    const Case cases[] = {
        {seg(0, 0, 1000, 0), seg(1000.5, 0.5, 0.5, 0.5), true},
        {seg(0, 0, 1000, 0), seg(0.5, 0.5, 1000.5, 0.5), true},
        {seg(0, 0, 1000, 0), {0, 0, 0.0001f, 1000, 0}, false},
        {seg(0, 0, 1000, 0), seg(0, 0, 1001, 0), false},
        {arc(0, 0, 1000, 0, 90), arc(0, 0, 1000, 90, -90), true},
        {arc(0, 0, 1000, 0, 90), arc(0, 0, 1000, 0, -270), false},
        {arc(0, 0, -1, 0, 90), arc(0, 0, -1, 0, 90), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.X1 << "," << c.b.Y1 << " " << c.b.Y2);
        // Segments match with ends in either order when each end is 0.5 off in both coordinates,
        // but an end 1 off fails, and a radius of 0.0001 already makes them differ. Arcs match
        // when reversed over the same range but not over the other 270 degrees. A negative-radius
        // element matches nothing, not even itself.
        EXPECT_EQ(Yoso_Onaji_CHK(c.a, c.b), c.same);
    }
}

TEST(PlanLengths, RoundingOnTheDecimalValue)
{
    struct Case { double step, value, want; };
    const Case cases[] = {
        {0.01, 8.6449, 8.64},  {0.01, 8.645, 8.65},     {0.01, 1.235, 1.24},
        {0.01, 1.234996, 1.24}, {0.01, 2.3449, 2.34},   {0.01, 5, 5},
        {0.01, -1.235, -1.24}, {0.01, 0.004, 0},        {0.01, 123456.785, 123456.79},
        {0.001, 1.2345, 1.235}, {0.001, 0.00049, 0},    {0.001, 2.34449, 2.344},
        {0.05, 1.23456, 1.23456}, {0.1, 8.645, 8.645},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << c.value);
        // Values round half away from zero at the step: 8.645 gives 8.65 and −1.235 gives −1.24.
        // 1.234996 also rounds up to 1.24, while 8.6449 and 2.3449 round down. Steps 0.05 and 0.1
        // return the value unchanged.
        EXPECT_DOUBLE_EQ(KetaCut_Round(c.step, c.value), c.want);
    }
    EXPECT_DOUBLE_EQ(KetaCut_Round(0.01f, 1.235), 1.24);  // a step held in single precision
}

TEST(PlanLengths, ElementLengthAndText)
{
    struct Case { KyokaiLine e; double metres; const char* text; };
    const Case cases[] = {
        {seg(0, 0, 3000, 4000), 5, "5.0"},
        {arc(0, 0, 1000, 0, -90), 1.57, "1.57"},
        {seg(0, 0, 1234.4, 0), 1.23, "1.23"},
        {seg(0, 0, 1235.0, 0), 1.24, "1.24"},
        {seg(5000, 5000, 5000, 17500), 12.5, "12.5"},
        {seg(0, 0, 0.4, 0), 0, "0.0"},
        {arc(0, 0, -1, 0, 90), 0, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Lengths are divided by 1000 into metres and rounded to 0.01: the quarter arc of radius
        // 1000 is 1570.8 long, so it gives 1.57. The text keeps at least one decimal, as in "5.0"
        // and "12.5".
        const NagasaText n = Yoso_Nagasa_Text(c.e);
        EXPECT_DOUBLE_EQ(n.metres, c.metres);
        EXPECT_EQ(n.text, QString::fromLatin1(c.text));
    }
}

}  // namespace
