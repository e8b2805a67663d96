#include "plan_geometry/regiontrace.h"

#include "plan_fixture.h"

#include "support/msg_script.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plan_geometry;
using plan_test::arc;
using plan_test::seg;

namespace {

const PlanScale kScale;

// The segment from a to b, or from b to a.
KyokaiLine way(Point a, Point b, bool reversed)
{
    return reversed ? seg(b.x, b.y, a.x, a.y) : seg(a.x, a.y, b.x, b.y);
}

// The rectangle (1000, 1000)-(5000, 4000) as four lines, each drawn one way or the other as
// the bits of `directions` say.
ElementList rectangle(int directions = 0)
{
    const Point c[] = {{1000, 1000}, {5000, 1000}, {5000, 4000}, {1000, 4000}};
    ElementList l;
    for (int i = 0; i < 4; ++i)
        l.push_back(way(c[i], c[(i + 1) % 4], (directions >> i) & 1));
    return l;
}

// Twice the signed area of the outline's corners: positive when it runs anticlockwise.
double signedTwiceArea(const Sides& s)
{
    double t = 0;
    for (const KyokaiLine& e : s)
        t += double(e.X1) * e.Y2 - double(e.X2) * e.Y1;
    return t;
}

// Each side ends where the next begins.
void expectClosed(const Sides& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const Point end = Yoso_Tanten_Get(s[i])->end;
        const Point next = Yoso_Tanten_Get(s[(i + 1) % s.size()])->start;
        plan_test::expectNear(end, next, 0.5);
    }
}

// A closed regular polygon of n sides about (20000, 20000) with sides of about 1.4 m, one side
// lying flat at the bottom.
ElementList polygon(int n)
{
    const double r = 1400.0 * n / (2 * 3.14159265);
    ElementList l;
    for (int i = 0; i < n; ++i) {
        const Point a = plan_test::at(-90 + 360.0 * (i - 0.5) / n, r, {20000, 20000});
        const Point b = plan_test::at(-90 + 360.0 * (i + 0.5) / n, r, {20000, 20000});
        l.push_back(seg(a.x, a.y, b.x, b.y));
    }
    return l;
}

TEST(PlanRegionTrace, RectangleDrawnInAnyDirections)
{
    for (int directions = 0; directions < 16; ++directions) {
        SCOPED_TRACE(directions);
        RecordingCanvas canvas;
        const RegionTrace r = Ryoiki_Make({2000, 2000}, rectangle(directions), canvas, kScale);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.sides.size(), 4u);
        plan_test::expectSegment(r.sides[0], {1000, 1000}, {5000, 1000});
        plan_test::expectSegment(r.sides[1], {5000, 1000}, {5000, 4000});
        plan_test::expectSegment(r.sides[2], {5000, 4000}, {1000, 4000});
        plan_test::expectSegment(r.sides[3], {1000, 4000}, {1000, 1000});
        ASSERT_TRUE(r.inside);
        EXPECT_TRUE(Ryoiki_Naiten_CHK(*r.inside, r.sides, kScale));
        EXPECT_EQ(r.firstElement, 0u);
        EXPECT_NEAR(Ryoiki_Menseki_Get(r.sides), 12.0, 1e-9);
    }
}

TEST(PlanRegionTrace, DrawsTheWalkAndKeepsTheOutlineBlue)
{
    RecordingCanvas canvas;
    const RegionTrace r = Ryoiki_Make({2000, 2000}, rectangle(), canvas, kScale);
    ASSERT_TRUE(r.ok);
    // The first side in blue, then per side: red while walked, black before and blue after the
    // cut at its junction.
    ASSERT_EQ(canvas.calls.size(), 1u + 4 * 3);
    EXPECT_EQ(canvas.calls[0].colour, kBlue);
    for (size_t i = 1; i < canvas.calls.size(); i += 3) {
        EXPECT_EQ(canvas.calls[i].colour, kRed);
        EXPECT_EQ(canvas.calls[i + 1].colour, kBlack);
        EXPECT_EQ(canvas.calls[i + 2].colour, kBlue);
    }
    for (const auto& c : canvas.calls) {
        EXPECT_FALSE(c.rubber);
        EXPECT_EQ(c.kind, kDrawLine);
    }
}

TEST(PlanRegionTrace, BothHalvesOfADividedRectangle)
{
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        ElementList l = rectangle();
        l.push_back(way({3000, 1000}, {3000, 4000}, reversed));
        RecordingCanvas canvas;
        const RegionTrace left = Ryoiki_Make({2000, 2000}, l, canvas, kScale);
        ASSERT_TRUE(left.ok);
        ASSERT_EQ(left.sides.size(), 4u);
        plan_test::expectSegment(left.sides[0], {1000, 1000}, {3000, 1000});
        plan_test::expectSegment(left.sides[1], {3000, 1000}, {3000, 4000});
        plan_test::expectSegment(left.sides[2], {3000, 4000}, {1000, 4000});
        plan_test::expectSegment(left.sides[3], {1000, 4000}, {1000, 1000});

        const RegionTrace right = Ryoiki_Make({4000, 2000}, l, canvas, kScale);
        ASSERT_TRUE(right.ok);
        ASSERT_EQ(right.sides.size(), 4u);
        plan_test::expectSegment(right.sides[0], {3000, 1000}, {5000, 1000});
        plan_test::expectSegment(right.sides[1], {5000, 1000}, {5000, 4000});
        plan_test::expectSegment(right.sides[2], {5000, 4000}, {3000, 4000});
        plan_test::expectSegment(right.sides[3], {3000, 4000}, {3000, 1000});
        EXPECT_NEAR(Ryoiki_Menseki_Get(left.sides) + Ryoiki_Menseki_Get(right.sides), 12.0, 1e-9);
    }
}

TEST(PlanRegionTrace, ASpurDoesNotDisturb)
{
    // Lines coming up from below to the corners (5000, 1000) and (1000, 1000), where the walk
    // turns and where it closes: neither belongs to the outline.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        ElementList l = rectangle();
        l.push_back(way({7000, -1000}, {5000, 1000}, reversed));
        l.push_back(way({-1000, -1000}, {1000, 1000}, reversed));
        RecordingCanvas canvas;
        const RegionTrace r = Ryoiki_Make({2000, 2000}, l, canvas, kScale);
        ASSERT_TRUE(r.ok);
        ASSERT_GE(r.sides.size(), 4u);
        EXPECT_NEAR(Ryoiki_Menseki_Get(r.sides), 12.0, 1e-9);
        plan_test::expectSegment(r.sides[0], {1000, 1000}, {5000, 1000});
        plan_test::expectSegment(r.sides[1], {5000, 1000}, {5000, 4000});
        expectClosed(r.sides);
    }
}

TEST(PlanRegionTrace, ASupersededBranchNeverWinsOnALongSide)
{
    // A room 20 m wide: at its far corner the right wall (a left turn) beats a spur going down
    // (a right turn) that was listed first; the spur must not be taken although the bottom side
    // is longer than 10 m.
    ElementList l{seg(23000, -1000, 21000, 1000),  // the spur, listed first
                  seg(1000, 1000, 21000, 1000), seg(21000, 1000, 21000, 9000),
                  seg(21000, 9000, 1000, 9000), seg(1000, 9000, 1000, 1000)};
    RecordingCanvas canvas;
    const RegionTrace r = Ryoiki_Make({2000, 2000}, l, canvas, kScale);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.sides.size(), 4u);
    plan_test::expectSegment(r.sides[1], {21000, 1000}, {21000, 9000});
    EXPECT_NEAR(Ryoiki_Menseki_Get(r.sides), 160.0, 1e-9);
}

TEST(PlanRegionTrace, AClickStraightAboveAJunctionBelow)
{
    // The ray from the click runs down along a line that meets the bottom wall where the ray
    // does: the first side still runs from corner to corner and the outline closes.
    ElementList l = rectangle();
    l.push_back(seg(3000, 1000, 3000, -1000));
    RecordingCanvas canvas;
    const RegionTrace r = Ryoiki_Make({3000, 2000}, l, canvas, kScale);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(Ryoiki_Menseki_Get(r.sides), 12.0, 1e-9);
    expectClosed(r.sides);
}

TEST(PlanRegionTrace, OnTheAxesAndAwayFromThem)
{
    // A corner at the origin is a real corner.
    for (Point o : {Point{0, 0}, Point{-1000, -1000}, Point{-3000, -500}, Point{25000, 40000}}) {
        SCOPED_TRACE(o.x);
        ElementList l;
        for (const KyokaiLine& e : rectangle())
            l.push_back(seg(e.X1 - 1000 + o.x, e.Y1 - 1000 + o.y, e.X2 - 1000 + o.x, e.Y2 - 1000 + o.y));
        RecordingCanvas canvas;
        const RegionTrace r = Ryoiki_Make({o.x + 1000, o.y + 1000}, l, canvas, kScale);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.sides.size(), 4u);
        plan_test::expectSegment(r.sides[0], o, {o.x + 4000, o.y});
        EXPECT_GT(signedTwiceArea(r.sides), 0);
    }
}

TEST(PlanRegionTrace, AQuarterDiscWithTheArcDrawnEitherWay)
{
    // Walked against its own direction, the arc is followed back from the corner to its start,
    // not round the rest of its circle.
    for (const KyokaiLine& a : {arc(1000, 1000, 4000, 0, 90), arc(1000, 1000, 4000, 90, -90)}) {
        SCOPED_TRACE(a.Y2);
        const ElementList l{seg(1000, 1000, 5000, 1000), seg(1000, 5000, 1000, 1000), a};
        RecordingCanvas canvas;
        const RegionTrace r = Ryoiki_Make({2000, 2000}, l, canvas, kScale);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.sides.size(), 3u);
        plan_test::expectSegment(r.sides[0], {1000, 1000}, {5000, 1000});
        EXPECT_EQ(r.sides[1].R, 4000);
        EXPECT_NEAR(r.sides[1].X2, 0, 1e-3);
        EXPECT_NEAR(r.sides[1].Y2, 90, 1e-3);
        plan_test::expectSegment(r.sides[2], {1000, 5000}, {1000, 1000});
        EXPECT_NEAR(Ryoiki_Menseki_Get(r.sides), 12.56, 0.02);
        ASSERT_TRUE(r.inside);
        EXPECT_TRUE(Ryoiki_Naiten_CHK(*r.inside, r.sides, kScale));
        // Arc sides are drawn as arcs.
        bool arcDrawn = false;
        for (const auto& c : canvas.calls)
            arcDrawn = arcDrawn || (c.kind == kDrawArc && c.e.R == 4000);
        EXPECT_TRUE(arcDrawn);
    }
}

TEST(PlanRegionTrace, AnArcClosedByItsChord)
{
    // A half disc over its diameter, clicked above the line and below it the other way up: the
    // walker heads along the arc's tangent, not along its chord, which would be the line itself.
    {
        const ElementList l{seg(1000, 1000, 5000, 1000), arc(3000, 1000, 2000, 0, 180)};
        RecordingCanvas canvas;
        const RegionTrace r = Ryoiki_Make({3000, 2000}, l, canvas, kScale);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.sides.size(), 2u);
        plan_test::expectSegment(r.sides[0], {1000, 1000}, {5000, 1000});
        EXPECT_NEAR(r.sides[1].X2, 0, 1e-3);
        EXPECT_NEAR(r.sides[1].Y2, 180, 1e-3);
        EXPECT_NEAR(Ryoiki_Menseki_Get(r.sides), 6.27, 0.01);
    }
    {
        const ElementList l{seg(1000, 5000, 5000, 5000), arc(3000, 5000, 2000, 180, 180)};
        RecordingCanvas canvas;
        const RegionTrace r = Ryoiki_Make({3000, 4000}, l, canvas, kScale);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.sides.size(), 2u);
        EXPECT_EQ(r.sides[0].R, 2000);
        plan_test::expectSegment(r.sides[1], {5000, 5000}, {1000, 5000});
        EXPECT_NEAR(Ryoiki_Menseki_Get(r.sides), 6.27, 0.01);
    }
}

TEST(PlanRegionTrace, AnOpenUFails)
{
    const ElementList u{seg(1000, 4000, 1000, 1000), seg(1000, 1000, 5000, 1000),
                        seg(5000, 1000, 5000, 4000)};
    MsgScript msgs;
    msgs.expect(plat::vbOK, ryoikiMakeFailedText());
    RecordingCanvas canvas;
    const RegionTrace r = Ryoiki_Make({2000, 2000}, u, canvas, kScale);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.sides.empty());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, ryoikiMakeFailedTitle());
    EXPECT_EQ(msgs.shown[0].style, plat::vbOKOnly + plat::vbCritical);
    // The sides taken are drawn black at the end: the bottom and the right side.
    ASSERT_GE(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 1].colour, kBlack);
    EXPECT_EQ(canvas.calls[canvas.calls.size() - 2].colour, kBlack);
}

TEST(PlanRegionTrace, NothingBelowTheClick)
{
    MsgScript msgs;
    msgs.expect(plat::vbOK, ryoikiMakeFailedText());
    RecordingCanvas canvas;
    const RegionTrace r = Ryoiki_Make({2000, 500}, rectangle(), canvas, kScale);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.sides.empty());
    EXPECT_FALSE(r.firstElement);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST(PlanRegionTrace, SmallestArea)
{
    struct Case { double side; bool ok; };
    for (const Case c : {Case{300, false}, Case{400, true}}) {
        SCOPED_TRACE(c.side);
        const Point o{1000, 1000};
        const ElementList sq{seg(o.x, o.y, o.x + c.side, o.y),
                             seg(o.x + c.side, o.y, o.x + c.side, o.y + c.side),
                             seg(o.x + c.side, o.y + c.side, o.x, o.y + c.side),
                             seg(o.x, o.y + c.side, o.x, o.y)};
        MsgScript msgs;
        if (!c.ok)
            msgs.expect(plat::vbOK, ryoikiMakeFailedText());
        RecordingCanvas canvas;
        const RegionTrace r = Ryoiki_Make({o.x + 100, o.y + 100}, sq, canvas, kScale);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.sides.size(), c.ok ? 4u : 0u);
        // The inside point is found once the outline has closed, also when it is too small.
        EXPECT_TRUE(r.inside);
    }
}

TEST(PlanRegionTrace, TheSideCap)
{
    {
        RecordingCanvas canvas;
        const RegionTrace r = Ryoiki_Make({20000, 20000}, polygon(int(kMaxWalkSides)), canvas, kScale);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.sides.size(), kMaxWalkSides);
        expectClosed(r.sides);
    }
    MsgScript msgs;
    msgs.expect(plat::vbOK, ryoikiMakeFailedText());
    RecordingCanvas canvas;
    const RegionTrace r = Ryoiki_Make({20000, 20000}, polygon(int(kMaxWalkSides) + 1), canvas, kScale);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.sides.empty());
    EXPECT_FALSE(r.inside);
}

}  // namespace
