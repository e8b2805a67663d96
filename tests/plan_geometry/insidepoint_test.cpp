/*
 * Checks two region helpers on closed chains of sides. Ryoiki_NaiSen_Make moves every side by a
 * distance, positive inwards and negative outwards whichever way the chain runs, and can draw the
 * result. Ryoiki_NaiTen_Get returns an optional point inside the region, and none for an empty
 * chain.
 */
#include "plan_geometry/insidepoint.h"

#include "plan_fixture.h"

#include <gtest/gtest.h>

using namespace plan_geometry;
using plan_test::arc;
using plan_test::seg;

namespace {

const PlanScale kScale;

// Each corner starts one side and the next corner ends it. The index wraps, so n corners give n
// sides and the last side returns to the first corner.
Sides chain(const std::vector<Point>& corners)
{
    Sides s;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i], b = corners[(i + 1) % corners.size()];
        s.push_back(seg(a.x, a.y, b.x, b.y));
    }
    return s;
}

// The count is asserted first so the indexing stays in range. Side i must start at corner i and
// end at corner i + 1 (wrapping), within 1e-3.
void expectCorners(const Sides& got, const std::vector<Point>& corners)
{
    ASSERT_EQ(got.size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        SCOPED_TRACE(i);
        plan_test::expectNear({got[i].X1, got[i].Y1}, corners[i], 1e-3);
        plan_test::expectNear({got[i].X2, got[i].Y2}, corners[(i + 1) % corners.size()], 1e-3);
    }
}

TEST(PlanInnerOutline, RectangleMovedInAndOut)
{
    const std::vector<Point> ccw{{1000, 1000}, {5000, 1000}, {5000, 3000}, {1000, 3000}};
    // Anticlockwise, a distance of 10 shrinks 4000 by 2000 to 3980 by 1980, and -10 grows it to
    // 4020 by 2020.
    expectCorners(Ryoiki_NaiSen_Make(chain(ccw), 10, kScale),
                  {{1010, 1010}, {4990, 1010}, {4990, 2990}, {1010, 2990}});
    expectCorners(Ryoiki_NaiSen_Make(chain(ccw), -10, kScale),
                  {{990, 990}, {5010, 990}, {5010, 3010}, {990, 3010}});
    const std::vector<Point> cw{{1000, 1000}, {1000, 3000}, {5000, 3000}, {5000, 1000}};
    expectCorners(Ryoiki_NaiSen_Make(chain(cw), 10, kScale),
                  {{1010, 1010}, {1010, 2990}, {4990, 2990}, {4990, 1010}});
    // On the axes too.
    const std::vector<Point> atOrigin{{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}};
    // Moving out by 2000 carries the corners across both axes into negative coordinates.
    expectCorners(Ryoiki_NaiSen_Make(chain(atOrigin), -2000, kScale),
                  {{-2000, -2000}, {6000, -2000}, {6000, 4000}, {-2000, 4000}});
}

TEST(PlanInnerOutline, NarrowerThanTheProbes)
{
    // 100 mm wide: both probes of the long sides fall outside; the way round decides.
    const std::vector<Point> strip{{1000, 1000}, {5000, 1000}, {5000, 1100}, {1000, 1100}};
    // The 100 mm strip still loses 10 on each side, leaving 80 mm between y = 1010 and y = 1090.
    expectCorners(Ryoiki_NaiSen_Make(chain(strip), 10, kScale),
                  {{1010, 1010}, {4990, 1010}, {4990, 1090}, {1010, 1090}});
}

TEST(PlanInnerOutline, ArcSideChangesItsRadius)
{
    // A half disc: the arc moves inwards to radius 1990, the line up to y = 10.
    const Sides halfDisc{seg(-1000 * 2, 0, 2000, 0), arc(0, 0, 2000, 0, 180)};
    const Sides in = Ryoiki_NaiSen_Make(halfDisc, 10, kScale);
    ASSERT_EQ(in.size(), 2u);
    EXPECT_NEAR(in[0].Y1, 10, 1e-3);
    EXPECT_NEAR(in[0].Y2, 10, 1e-3);
    EXPECT_NEAR(in[1].R, 1990, 1e-3);
    // The moved line's end and the moved arc's start stay within 0.01 of each other, so the chain
    // stays joined.
    EXPECT_NEAR(Ten_Kyori_Get({in[0].X2, in[0].Y2}, Yoso_Tanten_Get(in[1])->start), 0, 0.01);
    EXPECT_NEAR(Ryoiki_NaiSen_Make(halfDisc, -10, kScale)[1].R, 2010, 1e-3);
}

TEST(PlanInnerOutline, DrawnWhenACanvasIsGiven)
{
    RecordingCanvas canvas;
    // With a canvas, each of the four moved sides is drawn once as a plain line in the given
    // colour, never as a rubber band.
    Ryoiki_NaiSen_Make(chain({{1000, 1000}, {5000, 1000}, {5000, 3000}, {1000, 3000}}), -2000, kScale,
                       canvas, kRed, 0);
    ASSERT_EQ(canvas.calls.size(), 4u);
    for (const auto& c : canvas.calls) {
        EXPECT_EQ(c.colour, kRed);
        EXPECT_EQ(c.kind, kDrawLine);
        EXPECT_FALSE(c.rubber);
    }
}

TEST(PlanInsidePoint, RectangleAndC)
{
    const auto r = Ryoiki_NaiTen_Get(chain({{1000, 1000}, {5000, 1000}, {5000, 3000}, {1000, 3000}}), kScale);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (Point{3000, 2000}));

    // The middle of the C's extent, (4000, 3000), lies in its open notch. The point therefore
    // comes from the lower arm: x = 4000, and y = 1500, halfway between 1000 and 2000.
    const Sides c = chain({{7000, 5000}, {1000, 5000}, {1000, 1000}, {7000, 1000}, {7000, 2000},
                           {2000, 2000}, {2000, 4000}, {7000, 4000}});
    const auto inC = Ryoiki_NaiTen_Get(c, kScale);
    ASSERT_TRUE(inC);
    EXPECT_EQ(*inC, (Point{4000, 1500}));

    // Taller than wide: a horizontal test line through the middle.
    const auto tall = Ryoiki_NaiTen_Get(chain({{1000, 1000}, {2000, 1000}, {2000, 5000}, {1000, 5000}}), kScale);
    ASSERT_TRUE(tall);
    EXPECT_EQ(*tall, (Point{1500, 3000}));
    EXPECT_FALSE(Ryoiki_NaiTen_Get({}, kScale));
}

TEST(PlanInsidePoint, RegionsWithArcs)
{
    // With an arc side no exact point is fixed. The result need only pass Ryoiki_Naiten_CHK, or,
    // for a full disc, lie within its radius.
    const Sides halfDisc{seg(1000, 1000, 5000, 1000), arc(3000, 1000, 2000, 0, 180)};
    const auto p = Ryoiki_NaiTen_Get(halfDisc, kScale);
    ASSERT_TRUE(p);
    EXPECT_TRUE(Ryoiki_Naiten_CHK(*p, halfDisc, kScale));
    const Sides disc{arc(0, 0, 1000, 0, 360)};
    const auto centre = Ryoiki_NaiTen_Get(disc, kScale);
    ASSERT_TRUE(centre);
    EXPECT_LT(Ten_Kyori_Get(*centre, {0, 0}), 1000);
}

}  // namespace
