/*
 * Checks how crossings between plan elements are found, chosen and thinned, and how the listed
 * points nearest a given point on either side are picked along a line or an arc. It also checks a
 * sort by a computed distance key. Every case compares against coordinates worked by hand from
 * elements built with the shared fixture.
 */
#include "plan_geometry/neighbours.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_geometry;
using plan_test::arc;
using plan_test::at;
using plan_test::seg;

namespace {

const PlanScale kScale;

TEST(PlanNeighbours, OneCrossingOfTwoElements)
{
    // A horizontal line at y = 500 and the vertical axis cross once, at (0, 500). The parallel
    // pair below gives no crossing.
    const auto p = Kouten_Select(1, {0, 0}, seg(-1000, 500, 1000, 500), seg(0, -1000, 0, 1000), kScale);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Point{0, 500}));
    EXPECT_FALSE(Kouten_Select(1, {0, 0}, seg(0, 0, 1000, 0), seg(0, 500, 1000, 500), kScale));
    // Of two crossings the one nearer the reference; on a tie the first reported.
    const KyokaiLine circle = arc(0, 0, 1000, 0, 360);
    const KyokaiLine line = seg(-2000, 0, 2000, 0);
    // The line meets the circle at x = 1000 and x = -1000. A reference at x = 900 picks the first
    // and one at x = -900 the second.
    plan_test::expectNear(*Kouten_Select(1, {900, 10}, line, circle, kScale), {1000, 0}, 1e-3);
    plan_test::expectNear(*Kouten_Select(1, {-900, 10}, line, circle, kScale), {-1000, 0}, 1e-3);
    const Kouten both = Yoso_Kouten(1, line, circle, kScale);
    plan_test::expectNear(*Kouten_Select(1, {0, 10}, line, circle, kScale), both.p1, 1e-3);
    // Mode 0 crosses the carrying lines.
    EXPECT_TRUE(Kouten_Select(0, {0, 0}, seg(0, 0, 1000, 0), seg(2000, -10, 2000, -500), kScale));
    EXPECT_FALSE(Kouten_Select(1, {0, 0}, seg(0, 0, 1000, 0), seg(2000, -10, 2000, -500), kScale));
}

TEST(PlanNeighbours, DistinctCrossingsOfAList)
{
    const KyokaiLine e = seg(0, 50, 1000, 50);
    // Crossings at (100.2, 50) and (100.9, 50): one point.
    const ElementList close{seg(100.2, 0, 100.2, 100), seg(100.9, 0, 100.9, 100)};
    // Only 0.7 apart, the two crossings merge, and the first, at x = 100.2, is kept.
    const auto one = Yoso_KoutenList_Get(1, e, close, kScale);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].x, 100.2, 1e-3);
    const ElementList apart{seg(100, 0, 100, 100), seg(101, 0, 101, 100), seg(0, 0, 1000, 0)};
    // One millimetre apart, x = 100 and x = 101 stay distinct. The third element runs parallel to
    // e and adds nothing.
    EXPECT_EQ(Yoso_KoutenList_Get(1, e, apart, kScale).size(), 2u);

    // Offsets of 0.5 and 0.9 count as the same point, an offset of 1 does not, and an empty list
    // never holds the point.
    EXPECT_TRUE(Ten_Sonzai_CHK({10.5, 20}, {{10, 20.9}}));
    EXPECT_FALSE(Ten_Sonzai_CHK({10, 20}, {{11, 20}}));
    EXPECT_FALSE(Ten_Sonzai_CHK({10, 20}, {}));
}

TEST(PlanNeighbours, NeighboursOnALine)
{
    // The nearest points are -100 on one side and 200 on the other; -300 and 500 lie further out.
    const auto n = Sen_RinsetuTen_Get({0, 0}, {{-300, 0}, {200, 0}, {-100, 0}, {500, 0}});
    EXPECT_EQ(n.a, (Point{-100, 0}));
    EXPECT_EQ(n.b, (Point{200, 0}));

    // With points on one side only, the nearer fills a and b stays empty.
    const auto oneSide = Sen_RinsetuTen_Get({0, 0}, {{200, 0}, {500, 0}});
    EXPECT_EQ(oneSide.a, (Point{200, 0}));
    EXPECT_FALSE(oneSide.b);

    // A listed point at g itself lies on neither side, whatever way the line runs.
    const auto slanted = Sen_RinsetuTen_Get({1000, 1000}, {{1000.3, 1000.2}, {3000, 3000}, {-500, -500}, {2000, 2000}});
    // (1000.3, 1000.2) lies under a millimetre from g and is skipped, so the nearest points beyond
    // are (2000, 2000) and (-500, -500).
    EXPECT_EQ(slanted.a, (Point{2000, 2000}));
    EXPECT_EQ(slanted.b, (Point{-500, -500}));

    EXPECT_FALSE(Sen_RinsetuTen_Get({0, 0}, {}).a);
    EXPECT_EQ(Yoso_RinsetuTen_Get({0, 0}, {{-300, 0}, {200, 0}}, seg(-1000, 0, 1000, 0)).b, (Point{200, 0}));
}

TEST(PlanNeighbours, NeighboursOnAnArc)
{
    const std::vector<Point> list{at(30), at(60), at(120), at(150)};
    // Along an anticlockwise arc, b is the next point in the arc's direction (120°) and a the one
    // before it (60°). The clockwise arc swaps them.
    const auto ccw = Yoso_RinsetuTen_Get(at(90), list, arc(0, 0, 1000, 0, 180));
    ASSERT_TRUE(ccw.a && ccw.b);
    plan_test::expectNear(*ccw.b, at(120), 1e-3);
    plan_test::expectNear(*ccw.a, at(60), 1e-3);
    const auto cw = Yoso_RinsetuTen_Get(at(90), list, arc(0, 0, 1000, 180, -180));
    plan_test::expectNear(*cw.b, at(60), 1e-3);
    plan_test::expectNear(*cw.a, at(120), 1e-3);
    // Points off the circle come back on it; an empty list gives none.
    const auto off = Yoso_RinsetuTen_Get(at(90), {at(45, 1001), at(135, 999)}, arc(0, 0, 1000, 0, 180));
    plan_test::expectNear(*off.b, at(135), 1e-3);
    EXPECT_FALSE(Yoso_RinsetuTen_Get(at(90), {}, arc(0, 0, 1000, 0, 180)).a);
}

TEST(PlanNeighbours, SortByDistance)
{
    struct Entry { double key; int index; };
    std::vector<Entry> l{{3, 1}, {1, 2}, {1, 3}};
    // Keys are ascending, and the two equal keys of 1 keep index 2 before index 3.
    Kyori_Sort(l, [](const Entry& e) { return e.key; });
    EXPECT_EQ(l[0].index, 2);
    EXPECT_EQ(l[1].index, 3);
    EXPECT_EQ(l[2].index, 1);
    // Equal keys keep the order the exchanges leave: (2, 2, 1) becomes 1, 2, 2 with the first 2
    // last.
    std::vector<Entry> m{{2, 1}, {2, 2}, {1, 3}};
    Kyori_Sort(m, [](const Entry& e) { return e.key; });
    EXPECT_EQ(m[0].index, 3);
    EXPECT_EQ(m[1].index, 2);
    EXPECT_EQ(m[2].index, 1);
}

}  // namespace
