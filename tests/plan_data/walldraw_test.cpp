// Walls, columns and the patterns of secondary walls, on recording surfaces.

#include "plan_data/walldraw.h"

#include "draw_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace plan_data;

namespace {

// A straight wall along the x axis from 0 to L, face 1 at y = t/2, face 2 at y = -t/2.
WallRec straightWall(const QString& code, float L, float t)
{
    // The fields run code, centre line, face 1, face 2, each given as X1, Y1, R, X2, Y2 with R 0
    // for a straight piece; face 1 lies on the positive y side.
    return WallRec{code, {0, 0, 0, L, 0}, {0, t / 2, 0, L, t / 2}, {0, -t / 2, 0, L, -t / 2}};
}

// The hatch lines lying on face 1, as (from x, to x) sorted.
std::vector<std::pair<double, double>> onFace1(const RecordingSurface& c, double y, quint32 colour)
{
    std::vector<std::pair<double, double>> out;
    for (const SurfaceOp& op : c.ops)
        if (op.kind == SurfaceOp::Line && op.pen.color == colour && std::abs(op.points[0].y() - y) < 1e-3 &&
            std::abs(op.points[1].y() - y) < 1e-3) {
            const double a = op.points[0].x(), b = op.points[1].x();
            // Taking min and max first makes the drawing direction irrelevant, and rounding to a
            // tenth absorbs float error so whole pairs can be compared with EXPECT_EQ.
            out.emplace_back(std::round(std::min(a, b) * 10) / 10, std::round(std::max(a, b) * 10) / 10);
        }
    // Sorting removes any dependence on the order in which the pattern emits its lines.
    std::sort(out.begin(), out.end());
    return out;
}

// Passed as the first colour of JnkWall_Draw in every test below; the hatch lines are expected in
// it.
constexpr quint32 kHatch = vbRGB(0, 128, 128);
// Never passed by these tests: JnkWall_Draw itself uses this colour for cores and LGS faces, which
// the assertions check.
constexpr quint32 kCore = vbRGB(128, 128, 0);

}  // namespace

TEST(JnkWallNumber, ThicknessOrPitchFromTheCode)
{
    // The expected values show a number taken from after an underscore when there is one, and a
    // code without a recognised upper-case prefix or underscore giving 0, as with "cb150", "RC200"
    // and "WD455".
    const std::pair<const char*, double> cases[] = {
        {"ALC100", 100}, {"CB150", 150}, {"A_PC60", 60}, {"LGS65_455", 455}, {"WD_455", 455},
        {"WD45_303x", 303}, {"WD455", 0}, {"cb150", 0}, {"RC200", 0},
    };
    for (const auto& [code, n] : cases) EXPECT_EQ(JnkWall_Number(QString::fromUtf8(code)), n) << code;
}

TEST(AlcHatch, PanelsOf600ShareTheRestAtBothEnds)
{
    RecordedPictures r;
    JnkWall_Draw(r.p, straightWall(QStringLiteral("ALC100"), 2450, 100), kHatch, vbRGB(255, 0, 255));
    // n = 4, r = 50, e = 325: the start piece to 320, full pieces of 590 with gaps of 10,
    // the end piece from 2130.
    const std::vector<std::pair<double, double>> expect = {
        {0, 320}, {330, 920}, {930, 1520}, {1530, 2120}, {2130, 2450}};
    // Face 1 of a wall 100 thick lies at y = 50.
    EXPECT_EQ(onFace1(r.pic, 50, kHatch), expect);
    // Each full piece has its V-groove on the face-2 side: a line 550 long on face 2 from I to H.
    EXPECT_EQ(onFace1(r.pic, -50, kHatch).size(), 3u + 2u);
}

TEST(AlcHatch, WholePanelsHaveNoEndCaps)
{
    RecordedPictures r;
    JnkWall_Draw(r.p, straightWall(QStringLiteral("ALC100"), 1200, 100), kHatch, 0);
    // 1200 is exactly two panels of 600, so each piece is only inset by 5 from its panel's edges,
    // e.g. the second panel 600..1200 becomes 605..1195.
    const std::vector<std::pair<double, double>> expect = {{5, 595}, {605, 1195}};
    EXPECT_EQ(onFace1(r.pic, 50, kHatch), expect);
    // A cap would be a line across the wall at x = 0, both ends sharing that x.
    for (const SurfaceOp& op : r.pic.ops)
        EXPECT_FALSE(op.points[0].x() == 0 && op.points[1].x() == 0) << "a cap line at the start";

    RecordedPictures s;
    JnkWall_Draw(s.p, straightWall(QStringLiteral("ALC100"), 600, 100), kHatch, 0);
    // A single whole panel leaves no hatch at all, only the four outline lines.
    EXPECT_EQ(s.pic.ops.size(), 4u);  // the outline only
}

TEST(CbHatch, BlocksOf400WithCoresAndHalfRoundJoints)
{
    RecordedPictures r;
    JnkWall_Draw(r.p, straightWall(QStringLiteral("CB150"), 1000, 150), kHatch, 0);
    // The gaps of 20 centred on 300 and 700 split the 1000 into a 400 block in the middle and
    // shorter end pieces.
    const std::vector<std::pair<double, double>> expect = {{0, 290}, {310, 690}, {710, 1000}};
    EXPECT_EQ(onFace1(r.pic, 75, kHatch), expect);
    std::vector<double> cores;
    for (const SurfaceOp& op : r.pic.ofKind(SurfaceOp::Circle)) {
        EXPECT_EQ(op.pen.color, kCore);
        EXPECT_NEAR(op.r, 30, 1e-6);
        EXPECT_NEAR(op.points[0].y(), 0, 1e-3);
        cores.push_back(std::round(op.points[0].x()));
    }
    std::sort(cores.begin(), cores.end());
    EXPECT_EQ(cores, (std::vector<double>{90, 190, 405, 500, 595, 810, 910}));
    // Every half-round joint bulges into a block, never into a joint's gap.
    int joints = 0;
    for (const SurfaceOp& op : r.pic.ofKind(SurfaceOp::Arc)) {
        // Only the radius-40 arcs are joints; other arcs are ignored here.
        if (std::abs(op.r - 40) > 1e-6) continue;
        ++joints;
        const double mid = (op.from + op.to) / 2;
        // The bulge's farthest point is the centre moved by the radius along the mid angle of the
        // arc.
        const double x = op.points[0].x() + 40 * std::cos(mid);
        // A point inside either gap, such as x = 300, would mean the joint bulges into the joint
        // rather than the block.
        EXPECT_FALSE((x > 290 && x < 310) || (x > 690 && x < 710)) << x;
    }
    EXPECT_GE(joints, 4);
}

TEST(CbHatch, ShortWallHasLargerCores)
{
    RecordedPictures r;
    JnkWall_Draw(r.p, straightWall(QStringLiteral("CB100"), 400, 100), kHatch, 0);
    std::vector<double> cores;
    for (const SurfaceOp& op : r.pic.ofKind(SurfaceOp::Circle)) {
        EXPECT_NEAR(op.r, 40, 1e-6);
        cores.push_back(std::round(op.points[0].x()));
    }
    std::sort(cores.begin(), cores.end());
    // A wall of one 400 block gets three cores of radius 40 at its quarter points, against radius
    // 30 on the 1000-long wall above.
    EXPECT_EQ(cores, (std::vector<double>{100, 200, 300}));
}

TEST(ApcHatch, ShortPanelCoresThatFit)
{
    RecordedPictures r;
    JnkWall_Draw(r.p, straightWall(QStringLiteral("A_PC60"), 800, 60), kHatch, 0);
    const auto cores = r.pic.ofKind(SurfaceOp::Circle);
    ASSERT_EQ(cores.size(), 8u);  // thresholds 140, 224, ... 728 lie below 800
    EXPECT_NEAR(cores[0].points[0].x(), 980.0 / 12, 1e-3);
    // Cores of an A_PC60 wall have radius 15, a quarter of its 60 thickness.
    EXPECT_NEAR(cores[0].r, 15, 1e-6);
}

TEST(StudHatch, LgsStudsAtTheirPitchAndBothEnds)
{
    RecordedPictures r;
    JnkWall_Draw(r.p, straightWall(QStringLiteral("LGS65_455"), 3000, 100), kHatch, 0);
    std::vector<double> flanges;
    for (const auto& [a, b] : onFace1(r.pic, 50, kHatch)) {
        // Each stud shows as a flange 50 long on face 1, so its centre is its start plus 25.
        EXPECT_NEAR(b - a, 50, 0.1);
        flanges.push_back(a + 25);
    }
    // A start stud at the start, six centred at 362.5 + k * 455, an end stud ending at 3000.
    std::vector<double> expect = {25};
    for (int k = 0; k < 6; ++k) expect.push_back(362.5 + 455 * k);
    expect.push_back(2975);
    ASSERT_EQ(flanges.size(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i) EXPECT_NEAR(flanges[i], expect[i], 0.1);
    // Both faces in the second colour, whole.
    EXPECT_EQ(onFace1(r.pic, 50, kCore), (std::vector<std::pair<double, double>>{{0, 3000}}));
}

TEST(StudHatch, WdBoxesCurvedAndUnknownCodes)
{
    RecordedPictures r;
    JnkWall_Draw(r.p, straightWall(QStringLiteral("WD_455"), 910, 100), kHatch, 0);
    // r = 0: two studs, a box with its diagonal each, the faces.
    EXPECT_EQ(r.pic.inColor(kHatch).size(), 2u * 5u);

    RecordedPictures c;
    // A curved wall is a centre line with R 5000 and faces at radius 5050 and 4950, all sweeping
    // 90 degrees from 0.
    const WallRec curved{QStringLiteral("LGS65_455"), {0, 0, 5000, 0, 90}, {0, 0, 5050, 0, 90}, {0, 0, 4950, 0, 90}};
    JnkWall_Draw(c.p, curved, kHatch, 0);
    // A curved secondary wall gets only its two face arcs, no studs.
    EXPECT_EQ(c.pic.ops.size(), 2u);
    EXPECT_EQ(c.pic.ofKind(SurfaceOp::Arc).size(), 2u);

    // Codes whose number reads as 0 draw no hatch at all.
    for (const char* code : {"cb150", "RC200", "WD455"}) {
        RecordedPictures n;
        JnkWall_Draw(n.p, straightWall(QString::fromUtf8(code), 3000, 100), kHatch, 0);
        EXPECT_EQ(n.pic.inColor(kHatch).size(), 0u) << code;
    }
}

TEST(Walls, OutlinesBatchedDottedBackFaces)
{
    RecordedPictures r;
    const std::vector<WallRec> walls = {straightWall(QStringLiteral("RC200"), 3000, 200),
                                        straightWall(QStringLiteral("RC200V"), 3000, 200),
                                        straightWall(QStringLiteral("rc200v"), 3000, 200),
                                        {QStringLiteral("RC"), {0, 0, 5000, 0, 90}, {0, 0, 5100, 0, 90}, {0, 0, 4900, 0, 90}}};
    WallList_Draw(r.p, walls, kHatch);
    EXPECT_EQ(r.pic.batchCalls, 1);
    // The total is summed over the three straight walls and the curved one, all sent through the
    // single batch call.
    EXPECT_EQ(r.pic.where([](const SurfaceOp& op) { return op.batched; }).size(), 4u + 1u + 4u + 2u);
    const auto dotted = r.pic.where([](const SurfaceOp& op) { return op.pen.style == kDot; });
    EXPECT_EQ(dotted.size(), 3u);
    EXPECT_EQ(r.pic.ofKind(SurfaceOp::Arc).size(), 2u);

    RecordedPictures e;
    WallList_Draw(e.p, {}, kHatch);
    // Even empty lists still make one batch call each, hence 2.
    ClumList_Draw(e.p, {}, kHatch);
    EXPECT_EQ(e.pic.batchCalls, 2);
}

TEST(Columns, KindOneBecomesItsInscribedCircle)
{
    RecordedPictures r;
    TogoClum square{QStringLiteral("P1"), 1, 1000, 1000,
                    {{700, 700, 0, 1300, 700}, {1300, 700, 0, 1300, 1300}, {1300, 1300, 0, 700, 1300},
                     {700, 1300, 0, 700, 700}}};
    TogoClum plain = square;
    plain.kind = 0;
    ClumList_Draw(r.p, {square, plain}, kHatch);
    // Both columns' four sides go into the batch, wiped or not.
    EXPECT_EQ(r.pic.where([](const SurfaceOp& op) { return op.batched; }).size(), 8u);
    EXPECT_EQ(r.pic.inColor(kPlanBackground).size(), 4u);  // the square of kind 1 wiped
    const auto circles = r.pic.ofKind(SurfaceOp::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(near(circles[0].points[0], QPointF(1000, 1000)));
    // The inscribed circle of the 600-wide square centred on (1000, 1000) has radius 300.
    EXPECT_EQ(circles[0].r, 300);
}

TEST(Columns, ManySidedOutlineMarkedFromAllItsCorners)
{
    // A round column of 16 sides: the circle sits in its middle, not in the corner that its
    // first four sides would suggest.
    RecordedPictures r;
    TogoClum round{QStringLiteral("P2"), 1, 5000, 5000, {}};
    for (int k = 0; k < 16; ++k) {
        // The corners lie on a circle of radius 300, 22.5 degrees apart.
        const double a1 = 2 * 3.14159265 * k / 16, a2 = 2 * 3.14159265 * (k + 1) / 16;
        round.sides.push_back({float(5000 + 300 * std::cos(a1)), float(5000 + 300 * std::sin(a1)), 0,
                               float(5000 + 300 * std::cos(a2)), float(5000 + 300 * std::sin(a2))});
    }
    Clum_Mark(r.p, round, kHatch);
    const auto circles = r.pic.ofKind(SurfaceOp::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_TRUE(near(circles[0].points[0], QPointF(5000, 5000), 1));
    EXPECT_EQ(circles[0].r, 294);  // 300 × cos(11.25°)
    // Every one of the 16 sides is wiped in the background colour before the circle replaces the
    // outline.
    EXPECT_EQ(r.pic.inColor(kPlanBackground).size(), 16u);
}
