// The boundary-line commands on the sample structural project, driven through the screen as
// the mouse and the plan calculator drive them: provisional lines by a typed distance, on a
// parallel wall face and turned in 15-degree steps; crossings and real lines; copying and
// deleting own lines; the file written at once and drawn again after a reopening; the limits
// and a failed write.

#include "core/evaluator.h"
#include "handover/handover.h"
#include "plan_data/floorsets.h"
#include "plan_geometry/crossings.h"
#include "plan_screen/cmd_kyokai.h"
#include "plan_screen/cmd_kyokai_copy.h"
#include "plan_screen/cmd_kyokai_draw.h"
#include "plan_screen/cmd_kyokai_real.h"
#include "plan_screen/cmd_region.h"
#include "plan_screen/cmd_regionline.h"
#include "screen_fixture.h"
#include "support/as_ordinary_user.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>
#include <filesystem>
#include <functional>

using namespace plan_screen;
using benchgen::kGridX;
using benchgen::kGridY;
using plan_data::SurfaceOp;

namespace {

constexpr quint32 kTeal = 0x808000;

struct KyokaiFixture : ScreenFixture {
    std::shared_ptr<KyokaiWork> work;
    MsgScript msgs;  // every message box must be expected

    // The screen with the boundary-line commands, opened on floor 1 of the sample project.
    PlanScreen& open()
    {
        st.plan.T5KojiFolder = t5;
        make();
        work = registerKyokaiCommands(*screen);
        screen->Load();
        screen->Activate();
        return *screen;
    }
    void start(const QString& name) { screen->startCommand(name, name); }
    // Keys of the plan calculator, then Ret.
    void type(const QString& digits)
    {
        for (QChar c : digits) screen->CalcCom_Click(c.digitValue());
        screen->CalcCom_Click(kKeyRet);
    }
    std::vector<KyokaiLine> fileLines(int floor = 1) const
    {
        std::vector<KyokaiLine> l;
        plan_data::KyoKaiSenT6_Get(koji, floor, l);
        return l;
    }
    void writeOwn(const std::vector<KyokaiLine>& lines) const
    {
        ASSERT_EQ(plan_data::KyoKaiSenFile_Save(koji, 1, lines), core::FileStatus::Ok);
    }
    // A provisional line `distance` from grid line Y2 on the side of `sideY`.
    void offsetFromY2(double sideY, const QString& distance)
    {
        click(11000, kGridY[1]);  // the reference: grid line Y2, away from every crossing
        click(11000, sideY);      // no crossing there: parallel, and the side
        type(distance);
    }
    // A provisional line on the face of the wall on grid line X2 (x = 13900).
    void onWallFaceOfX2()
    {
        click(kGridX[1], 8500);
        click(kGridX[1] - 95, 9000);
    }
};

bool near(const KyokaiLine& a, const KyokaiLine& b, double tol = 0.5)
{
    return std::abs(a.X1 - b.X1) < tol && std::abs(a.Y1 - b.Y1) < tol && std::abs(a.R - b.R) < tol &&
           std::abs(a.X2 - b.X2) < tol && std::abs(a.Y2 - b.Y2) < tol;
}

// Segments drawn (alone or batched) with those ends, in a colour, since the picture was last cleared.
int drawnSince(const plan_data::RecordingSurface& s, QPointF a, QPointF b, quint32 colour)
{
    int n = 0;
    for (const SurfaceOp& op : s.ops) {
        if (op.kind == SurfaceOp::Clear) n = 0;
        if (op.kind == SurfaceOp::Line && op.pen.color == colour && !op.pen.xorMode &&
            ((op.points[0] == a && op.points[1] == b) || (op.points[0] == b && op.points[1] == a)))
            ++n;
    }
    return n;
}

// Whether the XOR lines drawn cancel out (markers left by snapping aside).
bool xorLinesBalanced(const plan_data::RecordingSurface& s, std::size_t from)
{
    plan_data::RecordingSurface r;
    for (std::size_t i = from; i < s.ops.size(); ++i)
        if (s.ops[i].kind == SurfaceOp::Line && s.ops[i].pen.xorMode) r.ops.push_back(s.ops[i]);
    return r.xorBalanced();
}

// The ways the floor is drawn anew in the middle of a command: 清, 基 and 縮, a zoom and a pan
// of two clicks each, and a floor change. The sample floors have openings and fittings in
// straight walls, so each of them starts the command in progress again.
struct Redraw {
    const char* name;
    std::function<void(KyokaiFixture&, PlanScreen&)> run;
    bool floorChange = false;  // the opening puts the menu prompt up after the drawing
};
const std::vector<Redraw>& redraws()
{
    static const std::vector<Redraw> all = {
        {"清", [](KyokaiFixture&, PlanScreen& s) { s.WariCom_Click(0); }},
        {"基", [](KyokaiFixture&, PlanScreen& s) { s.WariCom_Click(3); }},
        {"縮", [](KyokaiFixture&, PlanScreen& s) { s.WariCom_Click(4); }},
        {"拡",
         [](KyokaiFixture& f, PlanScreen& s) {
             s.WariCom_Click(2);
             f.click(6000, 4000);
             f.click(27000, 17000);
         }},
        {"移",
         [](KyokaiFixture& f, PlanScreen& s) {
             s.WariCom_Click(1);
             f.click(kGridX[0], kGridY[0]);
             f.click(kGridX[1], kGridY[0]);
         }},
        {"▲上階へ", [](KyokaiFixture&, PlanScreen& s) { s.mnuTojyokai_Click(); }, true},
    };
    return all;
}

}  // namespace

// ---- Provisional lines ----

TEST(KyokaiDraw, ATypedDistanceLaysALineOnTheSideOfTheClick)
{
    KyokaiFixture f;
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    EXPECT_EQ(f.lastMsg(), QStringLiteral("基準線又は柱･壁の線を指示"));
    EXPECT_FALSE(s.controls.kariEndVisible);

    f.click(11000, kGridY[1]);
    EXPECT_EQ(s.editCmd().step, 1);
    EXPECT_FALSE(s.controls.viewButtonsVisible);
    f.click(11000, 12500);
    EXPECT_EQ(s.editCmd().step, 3);
    EXPECT_TRUE(s.calc().visible);
    EXPECT_EQ(f.lastMsg(), QStringLiteral("境界線までの距離を入力(例→1200[Ret])。"));
    f.click(11000, 14000);  // clicks wait while the distance is typed
    EXPECT_EQ(s.editCmd().step, 3);
    f.type(QStringLiteral("1200"));

    // The grid line (6000..26000 on Y2) moved 1200 up, lengthened by 100 m at both ends.
    const float y = kGridY[1];
    ASSERT_EQ(f.work->KariLine.size(), 1u);
    EXPECT_TRUE(near(f.work->KariLine[0], {6000 - 100000, y + 1200, 0, 26000 + 100000, y + 1200}));
    EXPECT_EQ(drawnSince(*f.pic, {6000 - 100000, y + 1200}, {26000 + 100000, y + 1200}, 0x800000), 1);
    EXPECT_EQ(s.editCmd().step, 0);
    EXPECT_FALSE(s.calc().visible);
    EXPECT_TRUE(s.controls.kariEndVisible);
    EXPECT_TRUE(s.controls.viewButtonsVisible);
    EXPECT_EQ(f.lastMsg(), QStringLiteral("基準線又は柱･壁の端点を指示"));

    // Below the grid line; then Ret alone repeats the last distance; a formula is worked out.
    struct Case {
        double sideY;
        const char* typed;
        float lineY;
    } cases[] = {{9500, "1200", y - 1200}, {12500, "", y + 1200}, {9000, "3*400", y - 1200}};
    for (const Case& c : cases) {
        f.click(11000, y);
        f.click(11000, c.sideY);
        if (QString::fromUtf8(c.typed) == QStringLiteral("3*400")) {
            for (int k : {3, int(kKeyTimes), 4, 0, 0}) s.CalcCom_Click(k);
            s.CalcCom_Click(kKeyRet);
        } else {
            f.type(QString::fromUtf8(c.typed));
        }
        EXPECT_FLOAT_EQ(f.work->KariLine.back().Y1, c.lineY) << c.typed;
        EXPECT_FLOAT_EQ(f.work->KariLine.back().Y2, c.lineY) << c.typed;
    }
    // A line laid twice is held twice.
    EXPECT_EQ(f.work->KariLine.size(), 4u);
    EXPECT_EQ(f.work->KariLine[1], f.work->KariLine[3]);
    // None of them is in the file, and a redraw does not show them.
    EXPECT_TRUE(f.fileLines().empty());
}

TEST(KyokaiDraw, TheFirstEmptyDistanceOfTheRunLaysTheLineOnTheGridLine)
{
    KyokaiFixture f;
    f.open();
    f.start(kyokaiDrawName());
    f.offsetFromY2(12500, QString());
    ASSERT_EQ(f.work->KariLine.size(), 1u);
    EXPECT_FLOAT_EQ(f.work->KariLine[0].Y1, kGridY[1]);
}

TEST(KyokaiDraw, AParallelWallFaceTakesTheLineAtOnceAnotherOneAsksForADistance)
{
    KyokaiFixture f;
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    f.onWallFaceOfX2();
    // The face x = 13900 of the wall on X2 between the columns of Y1 and Y2 (6300..10700),
    // lengthened.
    ASSERT_EQ(f.work->KariLine.size(), 1u);
    EXPECT_TRUE(near(f.work->KariLine[0], {13900, 6300 - 100000, 0, 13900, 10700 + 100000}));
    EXPECT_EQ(s.editCmd().step, 0);
    EXPECT_FALSE(s.calc().visible);
    EXPECT_TRUE(s.controls.kariEndVisible);
    EXPECT_EQ(f.lastMsg(), QStringLiteral("基準線又は柱･壁の線を指示"));

    // The outline wall's face at y = 6100 stands at right angles to X2: a distance is asked.
    f.click(kGridX[1], 8500);
    f.click(11000, 6095);
    EXPECT_EQ(s.editCmd().step, 3);
    EXPECT_TRUE(s.calc().visible);
    EXPECT_EQ(f.work->KariLine.size(), 1u);
}

TEST(KyokaiDraw, TurnsSnapToTheBandsOf15Degrees)
{
    struct Case {
        double m;
        int turn;
    } cases[] = {{0, 0},     {7.5, 0},     {7.6, 15},    {22.5, 15},  {35, 30},   {42.5, 30},  {42.6, 45},
                 {45, 45},   {52.5, 45},   {60, 60},     {90, 90},    {127.5, 120}, {142.5, 135}, {150, 150},
                 {160, 150}, {162.5, 150}, {162.6, 165}, {172.5, 165}, {175, 0},   {180, 0}};
    for (const Case& c : cases) EXPECT_EQ(Kakudo_Snap(c.m), c.turn) << c.m;
}

TEST(KyokaiDraw, AroundAGridCrossingTheLineTurnsWithTheMouseThenMovesByTheDistance)
{
    KyokaiFixture f;
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    const Point dir{kGridX[1], kGridY[1]};
    f.click(11000, kGridY[1]);
    const std::size_t from = f.pic->ops.size();
    f.click(dir.x + 30, dir.y + 20);  // snaps onto the crossing X2/Y2
    EXPECT_EQ(s.editCmd().dirPoint, dir);
    EXPECT_EQ(s.editCmd().step, 2);
    EXPECT_TRUE(s.controls.angleVisible);
    // The perpendicular, dotted grey in XOR, 50 m up from the crossing.
    const auto perp = f.pic->where([&](const SurfaceOp& op) {
        return op.kind == SurfaceOp::Line && op.pen.xorMode && op.pen.style == plan_data::kDot;
    });
    ASSERT_EQ(perp.size(), 1u);
    EXPECT_NEAR(perp[0].points[1].x(), dir.x, 0.01);
    EXPECT_NEAR(perp[0].points[1].y(), dir.y + 50000, 0.01);

    // The mouse `off` degrees clockwise from the perpendicular (90°): the label shows the turn.
    struct Case {
        double off;
        const char* label;
    } cases[] = {{35, "30度"}, {45, "45度"}, {150, "150度"}, {160, "150度"}, {175, "0度"}, {-35, "30度"}, {10, "15度"}};
    for (const Case& c : cases) {
        const double a = (90 - c.off) * plan_geometry::kDegToRad;
        s.t5Picture_MouseMove(dir.x + 3000 * std::cos(a), dir.y + 3000 * std::sin(a));
        EXPECT_EQ(s.controls.angleText, QString::fromUtf8(c.label)) << c.off;
    }
    // At 35° the construction line runs at -30° through the crossing; 1000 from it is the line.
    const double a = 55 * plan_geometry::kDegToRad;
    const Point side{dir.x + 3000 * std::cos(a), dir.y + 3000 * std::sin(a)};
    f.click(side.x, side.y);
    EXPECT_EQ(s.editCmd().step, 3);
    f.type(QStringLiteral("1000"));
    ASSERT_EQ(f.work->KariLine.size(), 1u);
    const KyokaiLine& k = f.work->KariLine[0];
    EXPECT_NEAR(std::atan2(k.Y2 - k.Y1, k.X2 - k.X1) / plan_geometry::kDegToRad, -30, 0.01);
    EXPECT_NEAR(*plan_geometry::Yoso_Kyori_Get(dir, k), 1000, 0.5);
    // On the side of the click: the click and the line lie on the same side of the crossing.
    const std::optional<Point> foot = plan_geometry::FootPoint_Get(dir, k);
    EXPECT_GT((foot->x - dir.x) * (side.x - dir.x) + (foot->y - dir.y) * (side.y - dir.y), 0);
    // Perpendicular, arrow and construction line are gone from the picture.
    EXPECT_TRUE(xorLinesBalanced(*f.pic, from));
    EXPECT_FALSE(s.controls.angleVisible);
}

TEST(KyokaiDraw, TurningThenAParallelFaceLeavesNoConstructionOnThePicture)
{
    KyokaiFixture f;
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    f.click(kGridX[1], 8500);  // X2
    const std::size_t from = f.pic->ops.size();
    f.click(kGridX[1] + 20, kGridY[1] - 30);  // snaps onto X2/Y2
    ASSERT_EQ(s.editCmd().step, 2);
    s.t5Picture_MouseMove(kGridX[1] - 2000, kGridY[1] - 500);
    f.click(kGridX[1] - 95, 9000);  // the wall face on X2
    ASSERT_EQ(f.work->KariLine.size(), 1u);
    EXPECT_FLOAT_EQ(f.work->KariLine[0].X1, 13900);
    EXPECT_TRUE(xorLinesBalanced(*f.pic, from));
}

TEST(KyokaiDraw, AnEndOfTheReferenceLineIsNoCrossingToTurnAbout)
{
    KyokaiFixture f;
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    f.click(11000, kGridY[1]);           // Y2 runs from x = 6000 to 26000
    f.click(6000 + 20, kGridY[1] + 20);  // snaps onto its first end: no direction there
    EXPECT_EQ(s.editCmd().step, 1);
    EXPECT_EQ(s.editCmd().dirPoint, Point{});
    EXPECT_TRUE(f.work->KariLine.empty());
}

TEST(KyokaiDraw, AnArcGridLineGivesAConcentricArcOnTheSideOfTheClick)
{
    KyokaiFixture f;
    // A grid arc about (17000, 11000) of radius 2000, the upper half.
    f.t5File(QStringLiteral("Line.t5d"), QStringLiteral("3,17000,11000,2000,0,180,0\r\n"));
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    struct Case {
        double sideY;  // the click above the centre: inside or outside the arc
        const char* typed;
        float radius;  // 0: refused
    } cases[] = {{12500, "500", 1500}, {14000, "500", 2500}, {12500, "2000", 0}, {12500, "3000", 0}};
    for (const Case& c : cases) {
        f.click(17000, 13000);  // the top of the arc
        ASSERT_EQ(s.editCmd().step, 1) << c.typed;
        f.click(17000, c.sideY);
        ASSERT_EQ(s.editCmd().step, 3) << c.typed;
        const std::size_t before = f.work->KariLine.size();
        if (c.radius == 0) f.msgs.expect(plat::vbOK, QStringLiteral("円弧の半径"));
        f.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(s.editCmd().step, 0);
        if (c.radius == 0) {
            EXPECT_EQ(f.work->KariLine.size(), before) << c.typed;
            continue;
        }
        ASSERT_EQ(f.work->KariLine.size(), before + 1) << c.typed;
        const KyokaiLine& k = f.work->KariLine.back();
        EXPECT_EQ(k.X1, 17000);
        EXPECT_EQ(k.Y1, 11000);
        EXPECT_EQ(k.R, c.radius) << c.typed;
        EXPECT_NEAR(std::abs(k.Y2), 350, 0.01);  // turned into its 350-degree arc
    }
}

// ---- Crossings and real lines, saved and drawn again ----

TEST(KyokaiReal, CrossingsThenRealLinesAreSavedAndDrawnAgainAfterAReopening)
{
    KyokaiFixture f;
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    f.offsetFromY2(12500, QStringLiteral("1200"));  // y = 12200
    f.onWallFaceOfX2();                             // x = 13900
    ASSERT_EQ(f.work->KariLine.size(), 2u);

    s.KariEndCom_Click();
    EXPECT_EQ(s.editCmd().name, kyokaiRealName());
    EXPECT_TRUE(s.controls.kariEndReal);
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 境界線の始点を指示"));
    const std::vector<Point> k = f.work->KariKouten;
    // The far ends first, then the crossing of the two lines, then those with walls and columns.
    ASSERT_GT(k.size(), 5u);
    EXPECT_EQ(k[0], (Point{6000 - 100000, 12200}));
    EXPECT_EQ(k[4], (Point{13900, 12200}));
    // With the wall faces of X1 and X4, and with the sides of the columns at X2 (the walls end at
    // them).
    for (const Point& p : {Point{8100, 12200}, Point{23900, 12200}, Point{13900, 6300}, Point{13900, 14700}})
        EXPECT_NE(std::find(k.begin(), k.end(), p), k.end()) << p.x << "," << p.y;
    // Each crossing is marked once with a red XOR circle.
    const auto marks = f.pic->where([](const SurfaceOp& op) {
        return op.kind == SurfaceOp::Circle && op.pen.xorMode && op.r == 25;
    });
    EXPECT_EQ(marks.size(), k.size());

    // Start near one crossing, the same crossing again is ignored, end near another.
    f.click(13950, 12250);
    EXPECT_TRUE(f.work->startHeld);
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 境界線の終点を指示。円弧の場合→円弧をｸﾘｯｸ"));
    f.click(13920, 12210);
    EXPECT_TRUE(f.work->JissenLine.empty());
    s.t5Picture_MouseMove(9000, 12000);
    f.click(8150, 12180);
    ASSERT_EQ(f.work->JissenLine.size(), 1u);
    const KyokaiLine real{13900, 12200, 0, 8100, 12200};
    EXPECT_EQ(f.work->JissenLine[0], real);
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 境界線の始点を指示。"));
    EXPECT_TRUE(f.fileLines().empty());  // not an own line yet

    // 実線終了: added, saved, and laying provisional lines again.
    s.KariEndCom_Click();
    EXPECT_EQ(f.fileLines(), std::vector<KyokaiLine>{real});
    EXPECT_EQ(s.KyokaiLineT6(), std::vector<KyokaiLine>{real});
    EXPECT_EQ(s.editCmd().name, kyokaiDrawName());
    EXPECT_EQ(s.editCmd().step, 0);
    EXPECT_FALSE(s.controls.kariEndVisible);
    EXPECT_FALSE(s.controls.kariEndReal);
    EXPECT_TRUE(f.work->KariLine.empty() && f.work->KariKouten.empty() && f.work->JissenLine.empty());
    EXPECT_EQ(f.lastMsg(), QStringLiteral("基準線又は柱･壁の端点を指示"));
    EXPECT_EQ(drawnSince(*f.pic, {13900, 12200}, {8100, 12200}, kTeal), 1);
    const auto circles = f.pic->where([](const SurfaceOp& op) { return op.kind == SurfaceOp::Circle && op.r == 25; });
    EXPECT_EQ(circles.size(), 2 * k.size());  // every mark taken away again

    // Another screen on the same project draws the line from the file; floor 2 has none.
    f.screen.reset();
    f.open();
    EXPECT_EQ(drawnSince(*f.pic, {13900, 12200}, {8100, 12200}, kTeal), 1);
    EXPECT_FALSE(QFile::exists(f.real(f.kojiRel + QStringLiteral("/KyoKaiSen02.t6d"))));
}

TEST(KyokaiReal, ARealLineAlongAProvisionalArcClosesARoomWithACurvedSide)
{
    // Away from the building: a provisional line on y = 30000 and a provisional arc round
    // (43000, 30000) of radius 3000 with its gap at the bottom, crossing at x = 40000 and 46000.
    KyokaiFixture f;
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    f.work->KariLine = {{-70000, 30000, 0, 130000, 30000}, {43000, 30000, 3000, 275, 350}};
    s.KariEndCom_Click();
    ASSERT_EQ(s.editCmd().name, kyokaiRealName());
    const std::size_t from = f.pic->ops.size();

    // From the left crossing, a click on the top of the arc lays the line along the arc.
    f.click(40040, 30030);
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 境界線の終点を指示。円弧の場合→円弧をｸﾘｯｸ"));
    f.click(43000, 33020);
    ASSERT_TRUE(f.work->arc.has_value());
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 円弧の終点を指示。"));
    EXPECT_TRUE(f.work->JissenLine.empty());
    // The rubber band follows the mouse along the arc, clockwise as the pick went.
    s.t5Picture_MouseMove(45000, 32500);
    const auto arcs = f.pic->where([](const SurfaceOp& op) { return op.kind == SurfaceOp::Arc && op.pen.xorMode; });
    ASSERT_FALSE(arcs.empty());
    // A click on the right crossing, which lies on the circle, ends the arc there.
    f.click(45960, 30040);
    ASSERT_EQ(f.work->JissenLine.size(), 1u);
    EXPECT_TRUE(near(f.work->JissenLine[0], {43000, 30000, 3000, 180, -180}, 0.01));
    EXPECT_FALSE(f.work->arc.has_value());
    EXPECT_FALSE(f.work->startHeld);
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 境界線の始点を指示。"));
    EXPECT_TRUE(xorLinesBalanced(*f.pic, from));

    // The chord: a click on a crossing that lies on the arc picks the crossing, not the arc.
    f.click(40100, 30100);
    f.click(46000, 30000);
    ASSERT_EQ(f.work->JissenLine.size(), 2u);
    EXPECT_EQ(f.work->JissenLine[1], (KyokaiLine{40000, 30000, 0, 46000, 30000}));

    // 実線終了 keeps both as own lines, and the half disc they close is taken with one click.
    s.KariEndCom_Click();
    ASSERT_EQ(f.fileLines().size(), 2u);
    EXPECT_TRUE(f.fileLines()[0].isArc());
    plan_screen::registerRegionCommands(s);
    auto rows = std::make_unique<core::KsanGyoData>();
    handover::T5Call_Start(f.st.t5, *rows, 1, 5, QStringLiteral("001"), QStringLiteral("001"));
    s.startCommand(QStringLiteral("矩形領域"), QStringLiteral(" 矩形領域 "));
    f.click(43000, 31000);
    ASSERT_EQ(f.st.t5.MakeSiki_Count, 1);
    QString siki = f.st.t5.MakeSiki_Siki[1], value;
    core::KeisanSiki_Eval(siki, value);
    EXPECT_NEAR(value.toDouble(), 3.1415927 * 3 * 3 / 2, 0.05) << siki.toStdString();
}

TEST(KyokaiReal, AnArcWhoseCircleMissesTheStartIsNoArcPick)
{
    KyokaiFixture f;
    PlanScreen& s = f.open();
    f.start(kyokaiDrawName());
    // The arc of the first test, and a line on y = 36000 that does not meet it.
    f.work->KariLine = {{-70000, 36000, 0, 130000, 36000}, {43000, 30000, 3000, 275, 350}, {-70000, 30000, 0, 130000, 30000}};
    s.KariEndCom_Click();
    f.click(-69950, 36020);  // the far end of the upper line
    f.click(43000, 33020);   // on the arc, whose circle does not pass through that end
    EXPECT_FALSE(f.work->arc.has_value());
    ASSERT_EQ(f.work->JissenLine.size(), 1u);
    EXPECT_EQ(f.work->JissenLine[0].R, 0);
}

TEST(KyokaiReal, CrossingsOnAnAxisAreDroppedNearOnesHeldOnce)
{
    plan_data::FloorSets none;
    const plan_geometry::PlanScale scale{100, 1};
    auto seg = [](float x1, float y1, float x2, float y2) { return KyokaiLine{x1, y1, 0, x2, y2}; };
    struct Case {
        std::vector<KyokaiLine> lines;
        std::size_t count;  // crossings held besides the end points
    } cases[] = {
        {{seg(0, 0, 7200, 0), seg(3600, -500, 3600, 500)}, 0},          // at (3600, 0): y is 0
        {{seg(0, 5, 7200, 5), seg(3600, -500, 3600, 500)}, 1},          // at (3600, 5)
        {{seg(0, 1000, 7200, 1000), seg(3600, 0, 3600, 2000), seg(3600.5f, 100, 3600.5f, 2100)}, 1},  // 0.5 apart
        {{seg(0, 1000, 7200, 1000), seg(3600, 0, 3600, 2000), seg(3601.5f, 0, 3601.5f, 2000)}, 2},  // 1.5 apart
    };
    for (const Case& c : cases) {
        bool overflow = true;
        const std::vector<Point> k = KariSen_Kouten_Get(c.lines, none, scale, overflow);
        EXPECT_FALSE(overflow);
        EXPECT_EQ(k.size(), 2 * c.lines.size() + c.count) << c.lines.size();
    }
    bool overflow = false;
    EXPECT_EQ(KariSen_Kouten_Get(cases[3].lines, none, scale, overflow, 7).size(), 7u);
    EXPECT_TRUE(overflow);
}

// ---- Copy ----

TEST(KyokaiCopy, SelectedLinesAreCopiedBetweenTwoGridCrossingsAndARepeatIsRefused)
{
    KyokaiFixture f;
    const KyokaiLine a{9000, 7000, 0, 12000, 7000}, b{9000, 9000, 0, 12000, 9000}, far{20000, 14000, 0, 24000, 14000};
    f.writeOwn({a, b, far});
    PlanScreen& s = f.open();
    f.start(kyokaiCopyName());
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 平行コピー領域の第1点を指示。"));
    f.click(8500, 6500);
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 矩形の第２点を指示して下さい。"));
    f.click(12500, 9500);  // a and b inside, far not
    EXPECT_EQ(s.editCmd().step, 2);
    EXPECT_TRUE(s.controls.sijiEndVisible);
    f.click(10000, 9000);  // b out of the selection again
    s.SijiEndCom_Click();
    EXPECT_EQ(s.copySelection, std::vector<KyokaiLine>{a});
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" コピー元の基点(通芯交点)を指示して下さい。"));
    f.click(10000, 10000);  // no grid crossing: ignored
    EXPECT_EQ(s.editCmd().step, 4);
    f.click(kGridX[0] + 30, kGridY[0] - 20);
    EXPECT_EQ(s.editCmd().step, 5);
    const std::size_t from = f.pic->ops.size();
    s.t5Picture_MouseMove(kGridX[1] + 500, kGridY[0] + 400);  // the preview follows the mouse
    EXPECT_FALSE(s.copyPreview.empty());
    f.click(kGridX[1] + 30, kGridY[0] + 30);

    const KyokaiLine copied{15000, 7000, 0, 18000, 7000};
    EXPECT_EQ(f.fileLines(), (std::vector<KyokaiLine>{a, b, far, copied}));
    EXPECT_EQ(s.KyokaiLineT6(), f.fileLines());
    EXPECT_TRUE(xorLinesBalanced(*f.pic, from));
    EXPECT_EQ(drawnSince(*f.pic, {15000, 7000}, {18000, 7000}, kTeal), 1);
    EXPECT_EQ(s.editCmd().step, 0);
    EXPECT_EQ(s.editCmd().name, kyokaiCopyName());
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 平行コピー領域の第1点を指示。"));

    // The same copy again would lie on the copy: refused as a whole, nothing written.
    f.msgs.expect(plat::vbOK, QStringLiteral("前の基礎と重なりました。平行コピーを中止します。"));
    f.click(8500, 6500);
    f.click(12500, 9500);
    s.SijiEndCom_Click();
    f.click(kGridX[0], kGridY[0]);
    f.click(kGridX[1], kGridY[0]);
    EXPECT_EQ(f.msgs.shown.back().title, QStringLiteral("基礎平行コピーエラー"));
    EXPECT_EQ(f.fileLines().size(), 4u);
    EXPECT_EQ(s.editCmd().step, 0);
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 平行コピー領域の第1点を指示。"));

    // Both base points on one crossing: nothing copied.
    f.click(8500, 6500);
    f.click(12500, 7500);
    s.SijiEndCom_Click();
    f.click(kGridX[0], kGridY[0]);
    f.click(kGridX[0] + 20, kGridY[0] + 20);
    EXPECT_EQ(f.fileLines().size(), 4u);
    EXPECT_EQ(s.editCmd().step, 0);
}

TEST(KyokaiCopy, ARedrawInTheMiddleStartsTheCopyAgainFromItsFirstCorner)
{
    // Every redraw of the sample floor (it has openings and fittings in straight walls) after
    // the first corner: the corner is dropped with its band, and the next click is a first
    // corner again.
    for (const Redraw& c : redraws()) {
        KyokaiFixture f;
        PlanScreen& s = f.open();
        f.start(kyokaiCopyName());
        f.click(30000, 18000);
        s.t5Picture_MouseMove(31000, 19000);
        ASSERT_EQ(s.editCmd().step, 1) << c.name;
        c.run(f, s);
        EXPECT_EQ(s.editCmd().name, kyokaiCopyName()) << c.name;
        EXPECT_EQ(s.editCmd().step, 0) << c.name;
        EXPECT_EQ(s.editCmd().rect1, Point{}) << c.name;
        if (!c.floorChange) EXPECT_EQ(f.lastMsg(), QStringLiteral(" 平行コピー領域の第1点を指示。")) << c.name;
        // The next click is the first corner, and the band runs from it.
        f.click(31000, 17000);
        EXPECT_EQ(s.editCmd().step, 1) << c.name;
        EXPECT_EQ(s.editCmd().rect1, (Point{31000, 17000})) << c.name;
        const std::size_t from = f.pic->ops.size();
        s.t5Picture_MouseMove(32000, 18000);
        const auto band = f.pic->where([](const SurfaceOp& op) { return op.kind == SurfaceOp::Box && op.pen.xorMode; });
        ASSERT_FALSE(band.empty()) << c.name;
        EXPECT_EQ(band.back().points[0], QPointF(31000, 17000)) << c.name;
        EXPECT_GT(f.pic->ops.size(), from) << c.name;
    }
}

TEST(KyokaiRedraw, EveryCommandWithAStepBeginsAgainAfterEachRedraw)
{
    // In the middle of each command, each redraw: the command stays, its step and picked points
    // go back to 0, what it had begun is dropped, it shows its first prompt, and the next click
    // is taken as its first step again. (平行コピー has a test of its own.)
    const Point crossing{40040, 30030};  // near the left crossing of the line and the arc
    const struct {
        const char* name;
        std::function<void(KyokaiFixture&, PlanScreen&)> begin;  // started, and one step taken
        std::function<bool(KyokaiFixture&, PlanScreen&)> atFirstStep;
        const char* firstPrompt;
        Point firstClick;
        const char* secondPrompt;  // after that click
    } commands[] = {
        {"境界線作図",
         [](KyokaiFixture& f, PlanScreen&) {
             f.start(kyokaiDrawName());
             f.click(11000, kGridY[1]);  // grid line Y2 as the reference
         },
         [](KyokaiFixture&, PlanScreen& s) {
             return s.editCmd().step == 0 && s.controls.viewButtonsVisible && !s.calc().visible;
         },
         "基準線又は柱･壁の線を指示", {11000, kGridY[1]}, "境界線の方向を指示(基準線の交点ｸﾘｯｸ→回転)"},
        {"境界実線作図",
         [crossing](KyokaiFixture& f, PlanScreen& s) {
             f.start(kyokaiDrawName());
             f.work->KariLine = {{-70000, 30000, 0, 130000, 30000}, {43000, 30000, 3000, 275, 350}};
             s.KariEndCom_Click();
             f.click(crossing.x, crossing.y);  // a start point held
         },
         [](KyokaiFixture& f, PlanScreen& s) {
             // The crossings stay held and are marked again on the new drawing.
             std::size_t marks = 0;
             for (const SurfaceOp& op : f.pic->ops) {
                 if (op.kind == SurfaceOp::Clear) marks = 0;
                 if (op.kind == SurfaceOp::Circle && op.pen.xorMode && op.r == 25) ++marks;
             }
             return !f.work->startHeld && !f.work->arc && !f.work->KariKouten.empty() &&
                    marks == f.work->KariKouten.size() && s.controls.viewButtonsVisible;
         },
         " 境界線の始点を指示", crossing, " 境界線の終点を指示。円弧の場合→円弧をｸﾘｯｸ"},
        {"境界線矩囲削除",
         [](KyokaiFixture& f, PlanScreen&) {
             f.start(kyokaiAreaDelName());
             f.click(30000, 18000);  // the first corner
         },
         [](KyokaiFixture&, PlanScreen& s) { return s.editCmd().step == 0 && s.editCmd().rect1 == Point{}; },
         " 矩形の第1点を指示して下さい。", {31000, 17000}, " 矩形の第２点を指示して下さい。"},
        {"境界線領域",
         [](KyokaiFixture& f, PlanScreen& s) {
             registerRegionCommands(s);
             s.startCommand(lineRegionName(), lineRegionName());
             f.click(8100, 13000);  // the first side: a wall face
         },
         [](KyokaiFixture&, PlanScreen& s) {
             return dynamic_cast<LineRegionCommand&>(*s.command()).chain().empty() && !s.controls.sijiEndVisible;
         },
         "境界の第1線を指示。", {8100, 13000}, " 領域境界の第 2 線を指示。"},
    };
    for (const auto& c : commands)
        for (const Redraw& r : redraws()) {
            const std::string what = std::string(c.name) + " / " + r.name;
            KyokaiFixture f;
            PlanScreen& s = f.open();
            c.begin(f, s);
            const QString name = s.editCmd().name;
            ASSERT_FALSE(c.atFirstStep(f, s)) << what;
            r.run(f, s);
            EXPECT_EQ(s.editCmd().name, name) << what;
            EXPECT_EQ(s.editCmd().step, 0) << what;
            EXPECT_EQ(s.editCmd().pick1, Point{}) << what;
            EXPECT_TRUE(c.atFirstStep(f, s)) << what;
            if (!r.floorChange) EXPECT_EQ(f.lastMsg(), QString::fromUtf8(c.firstPrompt)) << what;
            f.click(c.firstClick.x, c.firstClick.y);
            EXPECT_EQ(f.lastMsg(), QString::fromUtf8(c.secondPrompt)) << what;
        }
}

TEST(KyokaiCopy, OnlyALineWithTheSameEndsInTheSameOrderIsAnOverlap)
{
    const Point v{3600, 0};
    const KyokaiLine s{0, 1000, 0, 1000, 1000};
    const KyokaiLine arc{500, 500, 300, 0, 90};
    struct Case {
        const char* what;
        std::vector<KyokaiLine> own;
        std::vector<KyokaiLine> selected;
        bool refused;
    } cases[] = {
        {"same way", {s, {3600, 1000, 0, 4600, 1000}}, {s}, true},
        {"other way", {s, {4600, 1000, 0, 3600, 1000}}, {s}, false},
        {"within 1 mm", {s, {3600.5f, 1000.4f, 0, 4600.5f, 1000}}, {s}, true},
        {"1.5 mm off", {s, {3601.5f, 1000, 0, 4601.5f, 1000}}, {s}, false},
        {"arc on an arc", {arc, {4100, 500, 300, 0, 90}}, {arc}, true},
        {"nothing selected", {s}, {}, false},
    };
    for (const Case& c : cases) {
        const auto copies = HeikoCopy_Lines(c.own, c.selected, v);
        EXPECT_EQ(!copies.has_value(), c.refused) << c.what;
    }
    // An arc moves by its centre and keeps its angles.
    const auto moved = HeikoCopy_Lines({}, {arc}, v);
    EXPECT_EQ(*moved, std::vector<KyokaiLine>{(KyokaiLine{4100, 500, 300, 0, 90})});
}

// ---- Delete ----

TEST(KyokaiDelete, AClickTakesEveryLineUnderItARectangleTheLinesInside)
{
    KyokaiFixture f;
    const KyokaiLine a{9000, 7000, 0, 12000, 7000}, b{15000, 9000, 0, 18000, 9000}, c{15000, 12000, 0, 25000, 12000};
    f.writeOwn({a, a, b, c});
    PlanScreen& s = f.open();
    f.start(kyokaiPickDelName());
    EXPECT_EQ(f.lastMsg(), QStringLiteral("削除する境界線を指示して下さい。"));
    f.click(10000, 7010);  // both copies of a
    EXPECT_EQ(f.fileLines(), (std::vector<KyokaiLine>{b, c}));
    EXPECT_EQ(drawnSince(*f.pic, {9000, 7000}, {12000, 7000}, plan_data::kPlanBackground), 2);
    f.click(10000, 10000);  // nothing there: the file holds the same lines
    EXPECT_EQ(f.fileLines(), (std::vector<KyokaiLine>{b, c}));

    f.start(kyokaiAreaDelName());
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 矩形の第1点を指示して下さい。"));
    f.click(14000, 8000);
    s.t5Picture_MouseMove(20000, 13000);
    f.click(20000, 13000);  // b inside; c sticks out
    EXPECT_EQ(f.fileLines(), std::vector<KyokaiLine>{c});
    EXPECT_EQ(f.lastMsg(), QStringLiteral(" 矩形の第１点を指示して下さい。"));
    EXPECT_EQ(s.editCmd().step, 0);
    f.click(14000, 11000);
    f.click(25000, 13000);  // c's end on the border counts as inside
    EXPECT_TRUE(f.fileLines().empty());
    EXPECT_EQ(f.kojiBytes(QStringLiteral("KyoKaiSen01.t6d")), QByteArray("0\r\n"));
    EXPECT_TRUE(s.KyokaiLineT6().empty());
}

TEST(KyokaiDelete, InsideARectangle)
{
    const plan_geometry::PlanScale scale{100, 1};
    const Point c1{0, 0}, c2{4000, 3000};
    struct Case {
        const char* what;
        KyokaiLine e;
        bool inside;
    } cases[] = {
        {"segment inside", {500, 500, 0, 3500, 2500}, true},
        {"one end outside", {500, 500, 0, 4500, 2500}, false},
        {"end on the border", {500, 500, 0, 4000, 2500}, true},
        {"arc inside", {2000, 1500, 1000, 0, 180}, true},
        {"arc bulging across a side", {2000, 2500, 1000, 180, -180}, false},
        {"point inside", {100, 100, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        const int kind = std::string(c.what) == "point inside" ? 1 : plan_data::Yoso_Kind(c.e);
        EXPECT_EQ(WakuCHK(c1, c2, kind, c.e, scale), c.inside) << c.what;
        EXPECT_EQ(WakuCHK(c2, c1, kind, c.e, scale), c.inside) << c.what << " (corners the other way)";
    }
}

// ---- Limits and a failed write ----

TEST(KyokaiLimits, FullSetsRefuseWithAMessageBeforeAnythingChanges)
{
    KyokaiFixture f;
    std::vector<KyokaiLine> full = benchgen::maximalOwnLines();
    f.writeOwn(full);
    const QByteArray before = f.kojiBytes(QStringLiteral("KyoKaiSen01.t6d"));
    PlanScreen& s = f.open();

    // 256 provisional lines: no further construction starts.
    f.start(kyokaiDrawName());
    f.work->KariLine.assign(kKariLineCapacity, KyokaiLine{0, 500, 0, 1000, 500});
    f.msgs.expect(plat::vbOK, QStringLiteral("仮線は256本まで"));
    f.click(11000, kGridY[1]);
    EXPECT_EQ(s.editCmd().step, 0);
    EXPECT_EQ(f.work->KariLine.size(), std::size_t(kKariLineCapacity));

    // 1024 own lines: the real lines are not added and stay held.
    f.work->KariLine.clear();
    f.work->JissenLine = {KyokaiLine{9000, 7000, 0, 12000, 7000}};
    f.start(kyokaiRealName());
    f.msgs.expect(plat::vbOK, QStringLiteral("1024本まで"));
    s.KariEndCom_Click();
    EXPECT_EQ(s.editCmd().name, kyokaiRealName());
    EXPECT_EQ(f.work->JissenLine.size(), 1u);
    EXPECT_EQ(s.KyokaiLineT6().size(), 1024u);
    EXPECT_EQ(f.kojiBytes(QStringLiteral("KyoKaiSen01.t6d")), before);

    // A copy past 1024 lines is refused.
    f.start(kyokaiCopyName());
    f.click(full[0].X1 - 10, full[0].Y1 - 10);
    f.click(full[0].X2 + 10, full[0].Y2 + 10);
    s.SijiEndCom_Click();
    ASSERT_EQ(s.copySelection.size(), 1u);
    f.msgs.expect(plat::vbOK, QStringLiteral("1024本まで"));
    f.click(kGridX[0], kGridY[0]);
    f.click(kGridX[1], kGridY[0]);
    EXPECT_EQ(f.kojiBytes(QStringLiteral("KyoKaiSen01.t6d")), before);
    EXPECT_EQ(s.editCmd().step, 0);
}

TEST(KyokaiLimits, MoreThan256SelectedLinesAreNotTakenForACopy)
{
    KyokaiFixture f;
    std::vector<KyokaiLine> many;
    for (int i = 0; i < 300; ++i) many.push_back({9000, float(7000 + 10 * i), 0, 12000, float(7000 + 10 * i)});
    f.writeOwn(many);
    PlanScreen& s = f.open();
    f.start(kyokaiCopyName());
    f.click(8500, 6500);
    f.click(12500, 10500);
    f.msgs.expect(plat::vbOK, QStringLiteral("256本まで"));
    s.SijiEndCom_Click();
    EXPECT_EQ(s.editCmd().step, 2);
    EXPECT_TRUE(s.copySelection.empty());
}

TEST(KyokaiLimits, AFailedWriteIsReportedAndTheLinesStay)
{
    KyokaiFixture f;
    const KyokaiLine a{9000, 7000, 0, 12000, 7000};
    f.writeOwn({a});
    const QByteArray before = f.kojiBytes(QStringLiteral("KyoKaiSen01.t6d"));
    PlanScreen& s = f.open();
    f.start(kyokaiPickDelName());

    namespace fs = std::filesystem;
    const QString folder = f.real(f.kojiRel);
    for (const QString& p : {f.root(), f.real(QStringLiteral("D")), f.real(QStringLiteral("D/KDM_siageデータ"))})
        fs::permissions(p.toStdString(), fs::perms(0755));
    fs::permissions(folder.toStdString(), fs::perms(0555));
    f.msgs.expect(plat::vbOK, QStringLiteral("KyoKaiSen01.t6d"));
    {
        AsOrdinaryUser user;
        f.click(10000, 7000);
    }
    fs::permissions(folder.toStdString(), fs::perms(0755));
    EXPECT_EQ(f.msgs.shown.back().title, QStringLiteral("境界線保存エラー"));
    EXPECT_EQ(s.KyokaiLineT6(), std::vector<KyokaiLine>{a});
    EXPECT_EQ(f.kojiBytes(QStringLiteral("KyoKaiSen01.t6d")), before);
    // The picture shows the file again: the line erased in black is drawn anew.
    EXPECT_EQ(drawnSince(*f.pic, {9000, 7000}, {12000, 7000}, kTeal), 1);
}
