/*
 * Tests helpers over lists of elements: an exchange sort that carries two companion lists, a
 * nearest-point search, overlap checks, and Line_Kasanari_Merge. The merge joins collinear
 * segments that overlap or touch, working in place on its input. It writes each joined segment
 * into one entry, clears the absorbed entry to an empty KyokaiLine, and returns only the non-empty
 * entries. Arcs pass through unchanged, and an optional canvas records the drawing.
 */
#include "plan_geometry/elementlist.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace plan_geometry;
using plan_test::arc;
using plan_test::seg;

namespace {

// Default scale shared by every overlap and merge call here.
const PlanScale kScale;

TEST(PlanElementList, ExchangeSortMovesTheCompanions)
{
    std::vector<double> key{3, 1, 2};
    std::vector<std::string> a{"a", "b", "c"};
    std::vector<int> b{10, 20, 30};
    // Sorting 3, 1, 2 applies the same swaps to the companions, so "a", keyed 3, ends last. With
    // equal keys nothing moves, and the original order stays.
    Yoso_Sort3(key, a, b);
    EXPECT_EQ(key, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(a, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(b, (std::vector<int>{20, 30, 10}));

    std::vector<double> equal{5, 5};
    std::vector<std::string> ea{"x", "y"};
    std::vector<int> eb{1, 2};
    Yoso_Sort3(equal, ea, eb);
    EXPECT_EQ(ea, (std::vector<std::string>{"x", "y"}));
}

TEST(PlanElementList, NearestPoint)
{
    const std::vector<Point> pts{{10, 0}, {3, 4}, {0, 5}};
    // (3, 4) and (0, 5) are both 5 away; the first of them, index 1, wins, and the input keeps its
    // order.
    EXPECT_EQ(Get_NearTen_Index({0, 0}, pts), 1u);
    EXPECT_EQ(pts, (std::vector<Point>{{10, 0}, {3, 4}, {0, 5}}));
    EXPECT_EQ(Get_NearTen_Index({0, 0}, {{5, 0}, {0, 5}}), 0u);  // equal: the first
    // An empty list yields no index.
    EXPECT_FALSE(Get_NearTen_Index({0, 0}, {}));

    // Far more points than a fixed work list would hold: the nearest is still found.
    std::vector<Point> many;
    for (int i = 0; i < 1024; ++i)
        many.push_back({double(1000 + i), 0});
    // Index 900 is the point (1900, 0), 0.2 from the reference.
    EXPECT_EQ(Get_NearTen_Index({1900.2, 0}, many), 900u);
}

TEST(PlanElementList, OverlapOfTwoLines)
{
    struct Case { KyokaiLine a, b; bool overlap; };
    const Case cases[] = {
        {seg(1000, 1000, 3000, 1000), seg(2000, 1000, 5000, 1000), true},
        {seg(1000, 1000, 2000, 1000), seg(2000, 1000, 3000, 1000), true},   // touching
        {seg(1000, 1000, 2000, 1000), seg(3000, 1000, 2000, 1000), true},   // touching, reversed
        {seg(1000, 1000, 2000, 1000), seg(1000, 1500, 2000, 1500), false},  // 500 apart
        {seg(1000, 1000, 2000, 1000), seg(2500, 1000, 3000, 1000), false},  // a gap
        {seg(1000, 1000, 2000, 1000), arc(1500, 2000, 1000, 180, 180), false},
        {seg(0, 0, 0, 3000), seg(0, 2000, 0, 5000), true},                  // on the y axis
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b.X1);
        EXPECT_EQ(Line_Kasanari_CHK(c.a, c.b, kScale), c.overlap);
        EXPECT_EQ(Yoso_Kasanari_CHK(c.a, c.b, kScale), c.overlap);
    }
}

TEST(PlanElementList, OverlapOfTwoArcs)
{
    struct Case { KyokaiLine a, b; bool overlap; };
    const Case cases[] = {
        {arc(5000, 5000, 1000, 0, 90), arc(5000, 5000, 1000, 60, 90), true},
        {arc(5000, 5000, 1000, 0, 90), arc(5000, 5000, 1200, 60, 90), false},
        {arc(5000, 5000, 1000, 0, 90), arc(5000.9f, 5000, 1000, 60, 90), true},
        {arc(5000, 5000, 1000, 0, 90), arc(5000, 5000, 1000, 180, 90), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.b.X2);
        EXPECT_EQ(Yoso_Kasanari_CHK(c.a, c.b, kScale), c.overlap);
        // Arcs overlap when they share centre and radius and their angle ranges meet, as 0 to 90
        // and 60 to 150 do. A centre 0.9 away still counts as shared. Line_Kasanari_CHK rejects
        // every arc case here.
        EXPECT_FALSE(Line_Kasanari_CHK(c.a, c.b, kScale));
    }
}

TEST(PlanElementList, MergeOfOverlappingLines)
{
    ElementList in{seg(1000, 1000, 3000, 1000), seg(2000, 1000, 5000, 1000), seg(6000, 1000, 7000, 1000)};
    RecordingCanvas canvas;
    const ElementList out = Line_Kasanari_Merge(in, kScale, &canvas);
    EXPECT_EQ(out, (ElementList{seg(1000, 1000, 5000, 1000), seg(6000, 1000, 7000, 1000)}));
    // The first two join into 1000 to 5000, written back into in[0] with in[1] cleared; the third,
    // 1000 away, stays separate.
    EXPECT_EQ(in[0], seg(1000, 1000, 5000, 1000));
    EXPECT_EQ(in[1], KyokaiLine{});
    // One merge in red, then every element examined in cyan.
    ASSERT_EQ(canvas.calls.size(), 3u);
    EXPECT_EQ(canvas.calls[0].colour, kRed);
    EXPECT_EQ(canvas.calls[0].e, seg(1000, 1000, 5000, 1000));
    EXPECT_EQ(canvas.calls[1].colour, kCyan);
    EXPECT_EQ(canvas.calls[2].colour, kCyan);
    EXPECT_EQ(canvas.calls[2].e, seg(6000, 1000, 7000, 1000));
}

TEST(PlanElementList, MergeOfAChainInAnyOrder)
{
    ElementList in{seg(1000, 1000, 2000, 1000), seg(3000, 1000, 4000, 1000), seg(2000, 1000, 3000, 1000)};
    const ElementList out = Line_Kasanari_Merge(in, kScale);
    EXPECT_EQ(out, (ElementList{seg(1000, 1000, 4000, 1000)}));
    EXPECT_EQ(in[0], KyokaiLine{});
    // The whole chain lands in the middle slot, in[1], and the outer pieces are cleared.
    EXPECT_EQ(in[1], seg(1000, 1000, 4000, 1000));
    EXPECT_EQ(in[2], KyokaiLine{});
}

TEST(PlanElementList, MergeKeepsEveryPartWhereverTheLineLies)
{
    // Keyed by the distance from the origin, (-1000, 0) would be nearest and (-3000, 0)
    // farthest, losing the part up to (2000, 0). Along the line nothing is lost.
    struct Case { KyokaiLine a, b, merged; };
    const Case cases[] = {
        {seg(-3000, 0, -1000, 0), seg(-2000, 0, 2000, 0), seg(-3000, 0, 2000, 0)},
        {seg(2000, 0, -2000, 0), seg(-1000, 0, -3000, 0), seg(2000, 0, -3000, 0)},
        {seg(0, -500, 0, 500), seg(0, 400, 0, -4000), seg(0, -4000, 0, 500)},
        {seg(1000, 1000, 3000, 3000), seg(4000, 4000, 2000, 2000), seg(1000, 1000, 4000, 4000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.X1);
        ElementList in{c.a, c.b};
        // Each merged segment keeps the first element's direction and runs between the extreme
        // points along it. For example, (0, -500)→(0, 500) with (0, 400)→(0, -4000) gives (0,
        // -4000)→(0, 500).
        EXPECT_EQ(Line_Kasanari_Merge(in, kScale), ElementList{c.merged});
    }
}

TEST(PlanElementList, MergeLeavesArcsAndDropsEmptyEntries)
{
    const ElementList arcs{arc(0, 0, 1000, 0, 90), arc(0, 0, 1000, 60, 90), arc(500, 0, 300, 0, -45)};
    ElementList in = arcs;
    // Even overlapping arcs come back as given, and an empty entry is left out of the result.
    EXPECT_EQ(Line_Kasanari_Merge(in, kScale), arcs);

    ElementList withEmpty{seg(1000, 1000, 2000, 1000), KyokaiLine{}, seg(0, 0, 0, 1000)};
    EXPECT_EQ(Line_Kasanari_Merge(withEmpty, kScale),
              (ElementList{seg(1000, 1000, 2000, 1000), seg(0, 0, 0, 1000)}));
}

TEST(PlanElementList, MergeOfALongList)
{
    // 2000 pieces of one wall, shuffled by a stride, and 2000 separate parallel lines.
    ElementList in;
    for (int i = 0; i < 2000; ++i) {
        // 7919 shares no factor with 2000, so k takes each value 0 to 1999 once and the pieces
        // cover 1000 to 201000 without gaps. For example, i = 1 gives k = 1919, the piece 192900
        // to 193000.
        const int k = (i * 7919) % 2000;
        in.push_back(seg(1000 + k * 100, 1000, 1100 + k * 100, 1000));
        in.push_back(seg(1000 + i * 100, 3000 + i * 50, 1050 + i * 100, 3000 + i * 50));
    }
    const ElementList out = Line_Kasanari_Merge(in, kScale);
    // One merged wall plus the 2000 parallel lines, each on its own y.
    ASSERT_EQ(out.size(), 2001u);
    const KyokaiLine wall = *std::find_if(out.begin(), out.end(), [](const KyokaiLine& e) { return e.Y1 == 1000; });
    EXPECT_EQ(std::min(wall.X1, wall.X2), 1000);
    EXPECT_EQ(std::max(wall.X1, wall.X2), 201000);
}

}  // namespace
