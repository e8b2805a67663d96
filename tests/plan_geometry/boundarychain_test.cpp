#include "plan_geometry/boundarychain.h"

#include "plan_fixture.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace plan_geometry;
using plan_test::arc;
using plan_test::at;
using plan_test::seg;

namespace {

const PlanScale kScale;
const QString kCmd = QStringLiteral("領域境界");

struct Picker {
    Sides chain;
    RecordingCanvas canvas;
    RecordingPrompt prompt;

    ChainPick pick(Point click, const KyokaiLine& e)
    {
        return KyokaiRyoiki_Line_Add(kCmd, click, e, chain, kMagenta, canvas, prompt, kScale);
    }

    // The figures left on the picture: those drawn an odd number of times in exclusive-or.
    std::map<std::tuple<float, float, float, float, float, Colour>, int> onPicture() const
    {
        std::map<std::tuple<float, float, float, float, float, Colour>, int> m;
        for (const auto& c : canvas.calls) {
            EXPECT_TRUE(c.rubber);
            const auto key = std::make_tuple(c.e.X1, c.e.Y1, c.e.R, c.e.X2, c.e.Y2, c.colour);
            if (++m[key] == 2)
                m.erase(key);
        }
        return m;
    }
};

TEST(PlanBoundaryChain, FirstAndSecondSegment)
{
    Picker p;
    EXPECT_EQ(p.pick({300, 5}, seg(0, 0, 1000, 0)), ChainPick::Added);
    ASSERT_EQ(p.chain.size(), 1u);
    plan_test::expectSegment(p.chain[0], {-100000, 0}, {101000, 0});
    ASSERT_EQ(p.canvas.calls.size(), 1u);
    EXPECT_EQ(p.canvas.calls[0].colour, kMagenta);
    EXPECT_EQ(p.prompt.messages.back(), QStringLiteral(" 領域境界の第 2 線を指示。"));

    EXPECT_EQ(p.pick({805, 200}, seg(800, -500, 800, 500)), ChainPick::Added);
    ASSERT_EQ(p.chain.size(), 2u);
    plan_test::expectSegment(p.chain[0], {-100000, 0}, {800, 0});
    plan_test::expectSegment(p.chain[1], {800, 0}, {800, 100200});
    EXPECT_EQ(p.prompt.messages.back(), QStringLiteral(" 領域境界の第 3 線を指示。"));
    EXPECT_TRUE(p.prompt.endButtonPlaces.empty());
    // Removed, cut, new side, then the corner marker: a white circle of radius 50.
    ASSERT_EQ(p.canvas.calls.size(), 5u);
    EXPECT_EQ(p.canvas.calls[1].e, p.canvas.calls[0].e);
    const auto& marker = p.canvas.calls[4];
    EXPECT_EQ(marker.kind, kDrawArc);
    EXPECT_EQ(marker.colour, kWhite);
    EXPECT_EQ(marker.e, (KyokaiLine{800, 0, 50, 0, 360}));
    EXPECT_EQ(p.onPicture().size(), 3u);  // two sides and one marker
}

TEST(PlanBoundaryChain, ARectangleOffersTheEndButtonFromTheThirdSide)
{
    Picker p;
    p.pick({2000, 1000}, seg(1000, 1000, 5000, 1000));
    p.pick({5000, 2000}, seg(5000, 1000, 5000, 4000));
    EXPECT_TRUE(p.prompt.endButtonPlaces.empty());
    p.pick({3000, 4000}, seg(5000, 4000, 1000, 4000));
    ASSERT_EQ(p.prompt.endButtonPlaces.size(), 1u);
    EXPECT_EQ(p.prompt.endButtonPlaces[0], (Point{3000, 4000}));
    p.pick({1000, 3000}, seg(1000, 4000, 1000, 1000));
    EXPECT_EQ(p.prompt.endButtonPlaces.size(), 2u);
    EXPECT_EQ(p.prompt.messages.back(), QStringLiteral(" 領域境界の第 5 線を指示。"));
    ASSERT_EQ(p.chain.size(), 4u);
    // The first side keeps the piece that holds the picked segment's middle.
    plan_test::expectSegment(p.chain[0], {-99000, 1000}, {5000, 1000});
    plan_test::expectSegment(p.chain[1], {5000, 1000}, {5000, 4000});
    plan_test::expectSegment(p.chain[2], {5000, 4000}, {1000, 4000});
    EXPECT_EQ(p.chain[3].X1, 1000);
    EXPECT_EQ(p.chain[3].Y1, 4000);
    // On the picture: the four sides as they now stand and the three corner markers.
    EXPECT_EQ(p.onPicture().size(), 7u);
}

TEST(PlanBoundaryChain, RefusedPicksChangeNothing)
{
    Picker p;
    p.pick({2000, 1000}, seg(1000, 1000, 5000, 1000));
    p.pick({5000, 2000}, seg(5000, 1000, 5000, 4000));
    const Sides before = p.chain;
    const size_t calls = p.canvas.calls.size();
    const size_t messages = p.prompt.messages.size();

    // Parallel to the open side: no corner.
    EXPECT_EQ(p.pick({6000, 2000}, seg(6000, 1000, 6000, 4000)), ChainPick::NoCorner);
    // A finished side picked again, stored between its corners.
    EXPECT_EQ(p.pick({3000, 1000}, p.chain[0]), ChainPick::Repeated);
    // No geometry at all.
    EXPECT_EQ(p.pick({3000, 1000}, KyokaiLine{3000, 1000, -1, 0, 90}), ChainPick::NoElement);
    EXPECT_EQ(p.chain, before);
    EXPECT_EQ(p.canvas.calls.size(), calls);
    EXPECT_EQ(p.prompt.messages.size(), messages);
}

TEST(PlanBoundaryChain, AFirstPickWithoutGeometryStartsNothing)
{
    Picker p;
    EXPECT_EQ(p.pick({0, 0}, KyokaiLine{0, 0, -1, 0, 0}), ChainPick::NoElement);
    EXPECT_TRUE(p.chain.empty());
    EXPECT_TRUE(p.canvas.calls.empty());
    EXPECT_TRUE(p.prompt.messages.empty());
}

TEST(PlanBoundaryChain, FirstArc)
{
    struct Case { double clickDeg; float start; };
    for (const Case c : {Case{10, 220}, Case{150, 0}, Case{200, 50}}) {
        SCOPED_TRACE(c.clickDeg);
        Picker p;
        p.pick(at(c.clickDeg, 1000, {3000, 3000}), arc(3000, 3000, 1000, 0, 90));
        ASSERT_EQ(p.chain.size(), 1u);
        EXPECT_NEAR(p.chain[0].X2, c.start, 1e-3);
        EXPECT_EQ(p.chain[0].Y2, 300);
        EXPECT_EQ(p.chain[0].R, 1000);
        EXPECT_EQ(p.canvas.calls[0].kind, kDrawArc);
    }
}

TEST(PlanBoundaryChain, ArcCutAtTheCorner)
{
    // A circle picked at 90 degrees (side 1 from 300 degrees, sweeping 300), then a line across
    // it with the corner at 0 degrees: the longer piece remains, the one that holds the first
    // click, run so that it ends at the corner.
    Picker p;
    p.pick({3000, 4000}, arc(3000, 3000, 1000, 0, 360));
    EXPECT_NEAR(p.chain[0].X2, 300, 1e-3);
    p.pick({4500, 3000}, seg(0, 3000, 6000, 3000));
    ASSERT_EQ(p.chain.size(), 2u);
    EXPECT_NEAR(p.chain[0].X2, 240, 1e-3);
    EXPECT_NEAR(p.chain[0].Y2, -240, 1e-3);
    plan_test::expectNear(Yoso_Tanten_Get(p.chain[0])->end, {4000, 3000}, 0.01);
    plan_test::expectSegment(p.chain[1], {4000, 3000}, {104500, 3000});
    EXPECT_TRUE(p.prompt.endButtonPlaces.empty());
}

TEST(PlanBoundaryChain, ACircleAfterASegmentClosesAtOnce)
{
    // The open arc leaves the corner turning towards the click; it and the cut segment cross a
    // second time, so the two already enclose a region and the end button is offered.
    Picker p;
    p.pick({1000, 3000}, seg(0, 3000, 6000, 3000));
    const Point click = at(60, 1000, {3000, 3000});
    p.pick(click, arc(3000, 3000, 1000, 0, 360));
    ASSERT_EQ(p.chain.size(), 2u);
    plan_test::expectSegment(p.chain[0], {-100000, 3000}, {4000, 3000});
    EXPECT_EQ(p.chain[1].R, 1000);
    EXPECT_NEAR(p.chain[1].X2, 0, 1e-3);
    EXPECT_EQ(p.chain[1].Y2, 300);
    ASSERT_EQ(p.prompt.endButtonPlaces.size(), 1u);
    EXPECT_EQ(p.prompt.endButtonPlaces[0], click);
}

TEST(PlanBoundaryChain, TheChainGrowsPastSixteenSides)
{
    // A zigzag of 20 picks, each crossing the last.
    Picker p;
    for (int i = 0; i < 20; ++i) {
        const double x = 1000.0 * i;
        const KyokaiLine e = i % 2 == 0 ? seg(x, 0, x + 1000, 1000) : seg(x, 1000, x + 1000, 0);
        EXPECT_EQ(p.pick({x + 500, 500}, e), ChainPick::Added) << i;
    }
    EXPECT_EQ(p.chain.size(), 20u);
    EXPECT_EQ(p.prompt.messages.back(), QStringLiteral(" 領域境界の第 21 線を指示。"));
}

}  // namespace
