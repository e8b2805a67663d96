/*
 * Tests pick checks and crossings between plan elements, here built as segments or as arcs given
 * by centre, radius, start angle and signed sweep in degrees. Yoso_TenOn_CHK and Yoso_Hit_CHK
 * decide whether a point lies on or near an element under a PlanScale. Yoso_Kouten finds up to two
 * crossings of two elements, and Yoso_Kouten_Near chooses one of them relative to a reference
 * point. Enko_3Ten_Get builds an arc through three points. An element with a negative radius is
 * treated as no element.
 */
#include "plan_geometry/crossings.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plan_geometry;
using plan_test::arc;
using plan_test::at;
using plan_test::seg;

namespace {

void expectNear(Point got, Point want, double tol = 0.1) { plan_test::expectNear(got, want, tol); }

// A full 360-degree arc of radius 1000 about the origin, so every angle lies on it.
const KyokaiLine kCircle = arc(0, 0, 1000, 0, 360);

TEST(PlanPointTests, OnElementAtScale100)
{
    // At scale 100 and zoom 1 the on-element band is about 0.1. A point 0.09 off the segment, or
    // 0.09 past its end, is on, and one 0.11 off is not. The same band holds radially for arcs. A
    // zero-length segment holds no point.
    const PlanScale s{100, 1};
    struct Case { Point p; KyokaiLine e; bool on; };
    const Case cases[] = {
        {{500, 0.09}, seg(0, 0, 1000, 0), true},
        {{500, 0.11}, seg(0, 0, 1000, 0), false},
        {{-0.09, 0}, seg(0, 0, 1000, 0), true},
        {{1000.11, 0}, seg(0, 0, 1000, 0), false},
        {{0, 0}, seg(0, 0, 0, 0), false},
        {{5000.09, 2500}, seg(5000, 1000, 5000, 4000), true},
        {{0, 1000.09}, arc(0, 0, 1000, 0, 90), true},
        {{0, 1000.11}, arc(0, 0, 1000, 0, 90), false},
        {{707.1, -707.1}, arc(0, 0, 1000, 0, 90), false},
        // Round the 0 degree direction: 359.5 lies on [270, 360] and not on [0, 90].
        {at(-0.5), arc(0, 0, 1000, 270, 90), true},
        {at(-0.5), arc(0, 0, 1000, 0, 90), false},
        {{1000, 0}, arc(0, 0, 1000, 270, 90), true},
        {at(-0.005), arc(0, 0, 1000, 0, 90), true},     // end snap across 0
        {at(20), arc(0, 0, 1000, 300, 100), true},
        {at(50), arc(0, 0, 1000, 300, 100), false},
        {at(330), arc(0, 0, 1000, 30, -90), true},      // clockwise across 0
        {at(20.005), arc(0, 0, 1000, 20, 0), true},     // sweep 0: only the end snap
        {at(135, 500, {3000, 3000}), arc(3000, 3000, 500, 90, 90), true},
        {{0, 0}, arc(0, 0, -1, 0, 360), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " R" << c.e.R << " " << c.e.X2);
        // The angle test wraps through 0. An arc from 300 sweeping 100 covers 20 but not 50, and
        // one from 30 sweeping -90 covers 330. A point 0.005 degrees past an end lies about 1000 ×
        // 0.005 × π / 180 ≈ 0.087 from the end point, inside the band.
        EXPECT_EQ(Yoso_TenOn_CHK(c.p, c.e, s), c.on);
    }
}

TEST(PlanPointTests, PickToleranceFollowsScaleAndZoom)
{
    // At zoom 2 the cases put the segment tolerance between 49 and 51 and the arc's radial
    // tolerance between 74 and 76. With zoom 0 read as 1 both widen: 99 off a segment and 149 off
    // an arc still hit.
    const PlanScale s{100, 2};
    struct Case { Point p; KyokaiLine e; bool hit; };
    const Case cases[] = {
        {{500, 49}, seg(0, 0, 1000, 0), true},
        {{500, 51}, seg(0, 0, 1000, 0), false},
        {{450.5, 549.5}, seg(0, 0, 1000, 1000), true},   // 70.0 off the diagonal
        {{449.5, 550.5}, seg(0, 0, 1000, 1000), false},  // 71.4 off, over 50 * 1.414
        {{1000 + 74, 0}, arc(0, 0, 1000, 0, 90), true},
        {{1000 + 76, 0}, arc(0, 0, 1000, 0, 90), false},
        {at(-0.5), arc(0, 0, 1000, 270, 90), true},
        {at(359.95), arc(0, 0, 1000, 0, 90), true},            // within 0.1 of the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(Yoso_Hit_CHK(c.p, c.e, s), c.hit);
    }
    // Zoom 0 counts as 1.
    EXPECT_TRUE(Yoso_Hit_CHK({500, 99}, seg(0, 0, 1000, 0), {100, 0}));
    EXPECT_TRUE(Yoso_Hit_CHK({0, 1149}, arc(0, 0, 1000, 0, 180), {100, 0}));
}

// One Yoso_Kouten case. The cases show mode 0 reporting crossings past a segment's ends, while
// mode 1 keeps only those lying on both elements as drawn. count says how many of p1 and p2 are
// compared.
struct KoutenCase {
    const char* name;
    int mode;
    KyokaiLine a, b;
    int count;
    Point p1, p2;
};

TEST(PlanCrossings, TwoPointCrossings)
{
    const KoutenCase cases[] = {
        {"cross", 0, seg(0, 0, 1000, 0), seg(500, -500, 500, 500), 1, {500, 0}, {}},
        {"cross on both", 1, seg(0, 0, 1000, 0), seg(500, -500, 500, 500), 1, {500, 0}, {}},
        {"beyond the end", 0, seg(0, 0, 1000, 0), seg(1500, -500, 1500, 500), 1, {1500, 0}, {}},
        {"beyond the end on both", 1, seg(0, 0, 1000, 0), seg(1500, -500, 1500, 500), 0, {}, {}},
        {"at the origin", 1, seg(-500, 0, 500, 0), seg(0, -500, 0, 500), 1, {0, 0}, {}},
        {"away from the axes", 1, seg(1000, 1000, 5000, 1000), seg(3000, -2000, 3000, 4000), 1,
         {3000, 1000}, {}},
        {"short segments", 0, seg(0, 0, 20, 0), seg(10, -10, 10, 10), 0, {}, {}},
        {"parallel", 0, seg(0, 0, 1000, 0), seg(0, 500, 1000, 500), 0, {}, {}},
        {"itself", 0, seg(0, 0, 1000, 0), seg(0, 0, 1000, 0), 0, {}, {}},
        {"nearly parallel", 0, seg(0, 0, 100000, 0), seg(0, 100, 100000, 96), 0, {}, {}},
        {"meeting too far away", 0, seg(0, 0, 100000, 0), seg(0, 60000, 100000, 57382), 0, {}, {}},
        {"line through circle", 0, seg(-2000, 0, 2000, 0), kCircle, 2, {-1000, 0}, {1000, 0}},
        {"line through circle on both", 1, seg(-2000, 0, 2000, 0), kCircle, 2, {-1000, 0}, {1000, 0}},
        {"circle and line", 0, kCircle, seg(-2000, 0, 2000, 0), 2, {-1000, 0}, {1000, 0}},
        {"quarter arc", 1, seg(-2000, 0, 2000, 0), arc(0, 0, 1000, 0, 90), 1, {1000, 0}, {}},
        {"tangent", 0, seg(-2000, 1000, 2000, 1000), kCircle, 1, {0, 1000}, {}},
        {"tangent on both", 1, seg(-2000, 1000, 2000, 1000), kCircle, 1, {0, 1000}, {}},
        {"tangent reversed", 1, kCircle, seg(-2000, 1000, 2000, 1000), 1, {0, 1000}, {}},
        {"near tangent", 0, seg(-2000, 1000.5, 2000, 1000.5), kCircle, 1, {0, 1000.5}, {}},
        {"near tangent on both", 1, seg(-2000, 1000.5, 2000, 1000.5), kCircle, 0, {}, {}},
        {"line misses", 0, seg(-2000, 1200, 2000, 1200), kCircle, 0, {}, {}},
        {"two circles", 0, kCircle, arc(1000, 0, 900, 0, 360), 2, {595, 803.7}, {595, -803.7}},
        {"equal radii", 0, kCircle, arc(1000, 0, 1000, 0, 360), 2, {500, 866.03}, {500, -866.03}},
        {"equal radii on both", 1, arc(0, 0, 1000, 0, 90), arc(1000, 0, 1000, 90, 90), 1,
         {500, 866.03}, {}},
        {"touch outside", 0, kCircle, arc(1500, 0, 500, 0, 360), 1, {1000, 0}, {}},
        {"touch inside", 0, kCircle, arc(500, 0, 500, 0, 360), 1, {1000, 0}, {}},
        {"touch inside reversed", 0, arc(500, 0, 500, 0, 360), kCircle, 1, {1000, 0}, {}},
        {"concentric", 0, kCircle, arc(0.5, 0, 500, 0, 360), 0, {}, {}},
        {"no element", 0, seg(-2000, 0, 2000, 0), arc(0, 0, -1, 0, 360), 0, {}, {}},
    };
    const PlanScale s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Kouten k = Yoso_Kouten(c.mode, c.a, c.b, s);
        // The count must match exactly before any point is compared; p2 is only checked when two
        // crossings are expected.
        ASSERT_EQ(k.count, c.count);
        if (c.count >= 1)
            expectNear(k.p1, c.p1);
        if (c.count >= 2)
            expectNear(k.p2, c.p2);
    }
}

TEST(PlanCrossings, CrossingNearAReferencePoint)
{
    struct Case {
        const char* name;
        Point ref;
        int mode;
        KyokaiLine a, b;
        std::optional<Point> want;
    };
    // Ties: in "equally far" both crossings are about √(1000² + 5000²) ≈ 5099 from (0, 5000), and
    // none is returned. In "within 3 the second wins" both are 1 from the origin, and the second
    // is returned. In "arcs on both" the circles cross at (500, ±866.03), but the upper point at
    // 60 degrees lies outside the first arc's 270 to 330. The lower point, at 240 degrees round
    // (1000, 0), lies outside the second arc's 90 to 180.
    const Case cases[] = {
        {"short segments", {}, 0, seg(0, 0, 20, 0), seg(10, -10, 10, 10), Point{10, 0}},
        {"lines at the origin", {5, 5}, 0, seg(0, 0, 0, 1000), seg(1000, 0, 2000, 0), Point{0, 0}},
        {"nearer one", {-900, 0}, 0, seg(-2000, 0, 2000, 0), kCircle, Point{-1000, 0}},
        {"nearer one too", {900, 100}, 0, seg(-2000, 0, 2000, 0), kCircle, Point{1000, 0}},
        {"equally far", {0, 5000}, 0, seg(-2000, 0, 2000, 0), kCircle, std::nullopt},
        {"within 3 the second wins", {0, 0}, 0, seg(-2, 0, 2, 0), arc(0, 0, 1, 0, 360),
         Point{1, 0}},
        {"on both, whatever the distance", {-1000, 0}, 1, seg(-2000, 0, 2000, 0),
         arc(0, 0, 1000, 0, 90), Point{1000, 0}},
        {"on neither", {0, 0}, 1, seg(-500, 0, 500, 0), arc(0, 0, 1000, 0, 90), std::nullopt},
        {"equal radii", {0, 1000}, 0, kCircle, arc(1000, 0, 1000, 0, 360), Point{500, 866.03}},
        {"equal radii below", {0, -1000}, 0, kCircle, arc(1000, 0, 1000, 0, 360),
         Point{500, -866.03}},
        {"arcs on both", {0, 1000}, 1, arc(0, 0, 1000, 270, 60), arc(1000, 0, 1000, 90, 90),
         std::nullopt},
        {"tangent", {0, 0}, 0, kCircle, seg(-2000, 1000, 2000, 1000), Point{0, 1000}},
        {"parallel", {0, 0}, 0, seg(0, 0, 1000, 0), seg(0, 10, 1000, 10), std::nullopt},
        // The large arc is crossed as its chord y = -759.61 (its circle lies far above).
        {"chord of a large arc", {300, -759}, 0, arc(0, -50000, 50000, 80, 20),
         arc(0, -759.61, 300, 0, 360), Point{300, -759.61}},
    };
    const PlanScale s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = Yoso_Kouten_Near(c.ref, c.mode, c.a, c.b, s);
        // An empty result means no crossing was chosen, so presence must agree before the point is
        // compared.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got)
            expectNear(*got, *c.want);
    }
}

TEST(PlanCrossings, ArcThroughThreePoints)
{
    struct Case { Point p1, p2, p3; KyokaiLine want; };
    // The arc starts at the first point, and its sweep's sign follows the turn through the second
    // point to the third. Points at 10, 100 and 300 degrees give sweep 290, and the reverse order
    // gives -290.
    const Case cases[] = {
        {{1000, 0}, {0, 1000}, {-1000, 0}, arc(0, 0, 1000, 0, 180)},
        {{-1000, 0}, {0, 1000}, {1000, 0}, arc(0, 0, 1000, 180, -180)},
        {at(10, 2000, {7000, -4000}), at(100, 2000, {7000, -4000}), at(300, 2000, {7000, -4000}),
         arc(7000, -4000, 2000, 10, 290)},
        {at(300, 2000, {7000, -4000}), at(100, 2000, {7000, -4000}), at(10, 2000, {7000, -4000}),
         arc(7000, -4000, 2000, 300, -290)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.want.X2 << " " << c.want.Y2);
        const auto a = Enko_3Ten_Get(c.p1, c.p2, c.p3);
        ASSERT_TRUE(a);
        EXPECT_NEAR(a->X1, c.want.X1, 0.01);
        EXPECT_NEAR(a->Y1, c.want.Y1, 0.01);
        EXPECT_NEAR(a->R, c.want.R, 0.01);
        EXPECT_NEAR(a->X2, c.want.X2, 0.001);
        EXPECT_NEAR(a->Y2, c.want.Y2, 0.001);
    }
    // Three collinear points, whether along the x axis or the y axis, give no arc.
    EXPECT_FALSE(Enko_3Ten_Get({0, 0}, {1000, 0}, {2000, 0}));
    EXPECT_FALSE(Enko_3Ten_Get({0, 0}, {0, 1000}, {0, 3000}));
}

}  // namespace
