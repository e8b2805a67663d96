// Snapping clicks onto the building's grid.

#include "plan_data/plan_fixture.h"
#include "plan_data/recordingsurface.h"
#include "plan_screen/snap.h"

#include <gtest/gtest.h>

using namespace plan_screen;
using benchgen::kGridX;
using benchgen::kGridY;

namespace {

// Wires a recording picture and view state to the drive root's t5 folder, so each snap reads the
// Line.t5d written under it and draws onto pic.
struct SnapFixture : PlanDrives {
    plan_data::RecordingSurface pic;
    plan_data::ViewState view;
    plan_data::PlanPictures p;
    SnapMark marks;
    SnapFixture()
    {
        // Scale 100 at zoom 1 gives a point tolerance of 100 in each axis.
        view.ZuScale = 100;
        view.ZoomRate = 1;
        p.t5Picture = &pic;
        p.view = &view;
    }
    bool snap(double& x, double& y) { return ToorisinSnap(p, t5, marks, x, y); }
    std::vector<plan_data::SurfaceOp> circles() const { return pic.ofKind(plan_data::SurfaceOp::Circle); }
};

}  // namespace

TEST(TenSnap, ToleranceIsTheScaleOverTheZoomInEachAxis)
{
    struct Case {
        double zoom, dx, dy;
        bool snaps;
    } cases[] = {
        {1, 99, 99, true}, {1, 100, 0, false}, {1, -99.9, 50, true},
        {2, 49, -49, true}, {2, 50, 0, false}, {2, 0, 50, false},
    };
    // The tolerance is scale over zoom and exclusive, checked per axis: at zoom 2 it is 50, so
    // (49, -49) snaps while 50 in either axis does not.
    for (const Case& c : cases) {
        double x = 1000 + c.dx, y = 2000 + c.dy;
        EXPECT_EQ(Ten_Snap(x, y, 1000, 2000, {100, c.zoom}), c.snaps) << c.zoom << " " << c.dx << " " << c.dy;
        // A snap moves the point onto the target; a miss leaves it untouched.
        if (c.snaps) EXPECT_EQ(x, 1000);
        else EXPECT_EQ(x, 1000 + c.dx);
    }
}

TEST(ToorisinSnap, EndPointFirstInFileOrderMarkedRed)
{
    SnapFixture f;
    // Both records' first points, (1000,1000) and (1050,1050), lie within 100 of the click; file
    // order decides.
    f.t5File(QStringLiteral("Line.t5d"),
             QStringLiteral("2,1000,1000,0,5000,1000,0\r\n2,1050,1050,0,1050,9000,0\r\n"));
    double x = 1040, y = 1040;  // near both first points
    ASSERT_TRUE(f.snap(x, y));
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 1000);
    EXPECT_EQ(f.marks.SnapMark_Count, 1);
    // The mark table starts at index 1.
    EXPECT_EQ(f.marks.SnapMark_X[1], 1000);
    const auto c = f.circles();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].pen.color, 0x0000FFu);
    EXPECT_TRUE(c[0].pen.xorMode);
    // At scale 100 and zoom 1 the mark circle's radius is expected to be 100/3.
    EXPECT_NEAR(c[0].r, 100.0 / 3, 1e-4);
}

TEST(ToorisinSnap, CrossingOfTheSampleGridWithinTheScaleWhateverTheZoom)
{
    SnapFixture f;
    f.writeSample();
    f.view.ZoomRate = 2;  // the point and line tolerances are 50 mm, the crossing's stays 100
    double x = kGridX[1] + 40, y = kGridY[1] + 30;
    ASSERT_TRUE(f.snap(x, y));
    EXPECT_EQ(x, kGridX[1]);
    EXPECT_EQ(y, kGridY[1]);
    // Farther than the scale from the crossing: no snap, the point unchanged.
    double fx = kGridX[1] + 150, fy = kGridY[1];
    EXPECT_FALSE(f.snap(fx, fy));
    EXPECT_EQ(fx, kGridX[1] + 150);
    // The failed snap adds no mark.
    EXPECT_EQ(f.marks.SnapMark_Count, 1);
}

TEST(ToorisinSnap, CrossingOnAnAxisIsNeverTakenAndAMissingFileSnapsNothing)
{
    SnapFixture f;
    f.t5File(QStringLiteral("Line.t5d"),
             QStringLiteral("2,0,-50000,0,0,50000,0\r\n2,-50000,3000,0,50000,3000,0\r\n"));
    double x = 40, y = 3000;
    EXPECT_FALSE(f.snap(x, y));
    EXPECT_EQ(x, 40);
    EXPECT_TRUE(f.circles().empty());
    // This fixture writes no Line.t5d.
    SnapFixture none;
    double a = 10, b = 10;
    EXPECT_FALSE(none.snap(a, b));
}

TEST(ToorisinSnap, TheTableKeepsItsSizeAndSnapsGoOn)
{
    SnapFixture f;
    // A single point record, kind 1, at (500,500).
    f.t5File(QStringLiteral("Line.t5d"), QStringLiteral("1,500,500,0,0,0,0\r\n"));
    for (int i = 0; i < SnapMark::kCapacity + 3; ++i) {
        double x = 510, y = 490;
        ASSERT_TRUE(f.snap(x, y));
    }
    // The count stops at kCapacity, yet each of the kCapacity+3 snaps still draws its circle.
    EXPECT_EQ(f.marks.SnapMark_Count, SnapMark::kCapacity);
    EXPECT_EQ(f.circles().size(), size_t(SnapMark::kCapacity + 3));
    SnapMarks_Clear(f.marks);
    EXPECT_EQ(f.marks.SnapMark_Count, 0);
}

TEST(ToorisinPick, FirstLineUnderTheClickDrawnGreyPointsNever)
{
    SnapFixture f;
    f.t5File(QStringLiteral("Line.t5d"),
             QStringLiteral("1,3000,1000,0,0,0,0\r\n2,1000,1000,0,5000,1000,0\r\n2,3000,-9000,0,3000,9000,0\r\n"));
    const ToorisinPicked hit = ToorisinPick(f.p, f.t5, 3000, 1000);
    EXPECT_EQ(hit.kind, 2);
    EXPECT_EQ(hit.e, (KyokaiLine{1000, 1000, 0, 5000, 1000}));
    ASSERT_EQ(f.pic.ofKind(plan_data::SurfaceOp::Line).size(), 1u);
    EXPECT_EQ(f.pic.ops.back().pen.color, 0xC0C0C0u);
    const ToorisinPicked miss = ToorisinPick(f.p, f.t5, 2000, 4000);
    EXPECT_FALSE(miss.hit());
    // A miss returns a default KyokaiLine.
    EXPECT_EQ(miss.e, KyokaiLine{});
}
