// Taking regions on the plan: the rectangle region, the boundary-line region and the whole
// perimeter on the sample building, the finder and the deduction sides on hand-made sets, the
// row limits, the made-rows panel and 採用し終了.

#include "core/evaluator.h"
#include "handover/handover.h"
#include "plan_data/draw_fixture.h"
#include "plan_screen/cmd_region.h"
#include "plan_screen/cmd_regionline.h"
#include "plan_screen/cmd_regionperimeter.h"
#include "plan_screen/cmd_regionrect.h"
#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using plan_geometry::KyokaiLine;
using plan_geometry::Point;
using plan_geometry::Sides;
using plan_screen::Quadrant;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
KyokaiLine seg(double x1, double y1, double x2, double y2) { return {float(x1), float(y1), 0, float(x2), float(y2)}; }

// The sample building's first floor (walls 200 thick on the grid, ending at the faces of the
// columns 600 square at the crossings): the hall runs between the wall faces x 8100..13900,
// y 6100..10900, the office two bays wide beside it x 14100..23900.
constexpr double kRoomW = 13900 - 8100, kRoomH = 10900 - 6100;
constexpr double kOfficeW = 23900 - 14100, kOfficeH = kRoomH;

// The value of a formula as the calculation sheet evaluates it (a leading ▲ deducts).
double valueOf(QString siki)
{
    QString result;
    core::KeisanSiki_Eval(siki, result);
    return result.toDouble();
}

double lengthOf(const Sides& sides)
{
    double m = 0;
    for (const KyokaiLine& e : sides) m += plan_geometry::Yoso_Nagasa_Text(e).metres;
    return m;
}

struct RegionScreen : ScreenFixture {
    plan_screen::PlanScreen& s;
    core::T5HandOver& h;
    std::unique_ptr<core::KsanGyoData> rows = std::make_unique<core::KsanGyoData>();

    // The screen on floor 1, called from row `row` of 床.
    explicit RegionScreen(int row = 12) : s(opened()), h(st.t5)
    {
        plan_screen::registerRegionCommands(s);
        handover::T5Call_Start(h, *rows, 1, row, QStringLiteral("001"), QStringLiteral("001"));
    }
    void start(const char* name) { s.startCommand(S(name), u' ' + S(name) + u' '); }
    template <typename C>
    C& command()
    {
        return dynamic_cast<C&>(*s.command());
    }
};

// The part of a room's rectangle that the square columns of its floor stand in.
double columnCorners(const benchgen::PlanRoom& r, const plan_data::FloorSets& floor)
{
    double area = 0;
    for (const plan_data::TogoClum& c : floor.TogoClumData) {
        if (c.sides.size() != 4) continue;
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
        for (const KyokaiLine& e : c.sides) {
            x1 = std::min({x1, double(e.X1), double(e.X2)});
            x2 = std::max({x2, double(e.X1), double(e.X2)});
            y1 = std::min({y1, double(e.Y1), double(e.Y2)});
            y2 = std::max({y2, double(e.Y1), double(e.Y2)});
        }
        const double w = std::min(x2, double(r.x2)) - std::max(x1, double(r.x1));
        const double h = std::min(y2, double(r.y2)) - std::max(y1, double(r.y1));
        if (w > 0 && h > 0) area += w * h / 1e6;
    }
    return area;
}

}  // namespace

TEST(SampleBuilding, EveryRoomIsTakenByAClickAtItsCentreAndTracedWhole)
{
    const std::vector<benchgen::PlanRoom> rooms = benchgen::sampleRooms();
    const benchgen::PlanRoom& tile = rooms[1];
    ASSERT_EQ(tile.name, S("玄関ホール タイル部"));
    for (int floor : {1, 2}) {
        RegionScreen f;
        if (floor == 2) f.s.mnuTojyokai_Click();
        ASSERT_EQ(f.s.floor().floor, floor);
        int made = 0;
        for (const benchgen::PlanRoom& r : rooms) {
            if (r.floor != floor) continue;
            const std::string what = r.name.toStdString();
            // 矩形領域: the room's area; the tiled part of the hall, taken after the hall, is
            // deducted from it.
            f.start("矩形領域");
            f.click(r.cx, r.cy);
            ASSERT_EQ(f.h.MakeSiki_Count, ++made) << what;
            const QString siki = f.h.MakeSiki_Siki[made];
            EXPECT_EQ(siki.startsWith(S("▲")), &r == &tile) << what << " " << siki.toStdString();
            EXPECT_NEAR(std::abs(valueOf(siki)), r.area, 0.005) << what << " " << siki.toStdString();

            // 領域全周: the outline of everything round the click closes: the faces, the corners
            // of the columns standing in the room, in the hall the quarter circle of the tiles.
            f.start("領域全周");
            f.click(r.cx, r.cy);
            const auto& cmd = f.command<plan_screen::PerimeterCommand>();
            ASSERT_TRUE(cmd.outline().ok) << what;
            double inside = r.area - columnCorners(r, f.s.floor().sets);
            if (r.name == S("玄関ホール")) inside -= tile.area - 0.2 * 0.2;  // the corner column is in both
            if (&r == &tile) inside = tile.area - 0.2 * 0.2;
            EXPECT_NEAR(plan_geometry::Ryoiki_Menseki_Get(cmd.outline().sides), inside, 0.01) << what;
            EXPECT_EQ(f.h.MakeSiki_Count, made) << what;
        }
        EXPECT_EQ(made, floor == 1 ? 7 : 5);
    }
}

TEST(SampleBuilding, BoundaryLineRegionsOfWallFacesAndOfTheQuarterCircle)
{
    using namespace benchgen::sample;
    const std::vector<benchgen::PlanRoom> rooms = benchgen::sampleRooms();
    const benchgen::PlanRoom& office = rooms[2];
    const benchgen::PlanRoom& tile = rooms[1];
    ASSERT_EQ(office.name, S("事務室"));
    RegionScreen f;
    f.start("境界線領域");
    // The office, two bays wide: its four faces, picked between the columns.
    for (const Point& p : {Point{office.x1, office.cy}, Point{office.cx - 1000, office.y1}, Point{office.x2, office.cy},
                           Point{office.cx - 1000, office.y2}})
        f.click(p.x, p.y);
    f.s.SijiEndCom_Click();
    ASSERT_EQ(f.h.MakeSiki_Count, 1);
    EXPECT_EQ(f.h.MakeSiki_Siki[1], QStringLiteral("4.80*9.80"));
    EXPECT_NEAR(valueOf(f.h.MakeSiki_Siki[1]), office.area, 1e-9);
    // The tiles: the quarter circle, the hall's left face, its bottom face.
    const double r = kTileArc.R, a = 30 * plan_geometry::kDegToRad;
    for (const Point& p : {Point{kTileArc.X1 + r * std::cos(a), kTileArc.Y1 + r * std::sin(a)},
                           Point{tile.x1, tile.y1 + 1000}, Point{tile.x1 + 1000, tile.y1}})
        f.click(p.x, p.y);
    f.s.SijiEndCom_Click();
    ASSERT_EQ(f.h.MakeSiki_Count, 2);
    EXPECT_NEAR(valueOf(f.h.MakeSiki_Siki[2]), tile.area, 0.005) << f.h.MakeSiki_Siki[2].toStdString();
}

TEST(MaximalPlan, ItsRoomsAreTakenAtTheirCentresAmongEverySetFilled)
{
    ScreenFixture f(false);
    ASSERT_TRUE(benchgen::writeMaximalPlan(f.t5));
    plan_screen::PlanScreen& s = f.opened();
    plan_screen::registerRegionCommands(s);
    auto rows = std::make_unique<core::KsanGyoData>();
    handover::T5Call_Start(f.st.t5, *rows, 1, 12, QStringLiteral("001"), QStringLiteral("001"));
    ASSERT_EQ(s.floor().sets.WallData.size(), 399u);
    ASSERT_EQ(s.floor().sets.JnkWallData.size(), 399u);
    ASSERT_EQ(s.floor().sets.KyokaiLineT5.size(), 1024u);
    const std::vector<benchgen::PlanRoom> rooms = benchgen::maximalRooms();
    ASSERT_EQ(rooms.size(), 144u);
    // The corner rooms, one in the middle and one beside the field of partitions.
    int made = 0;
    for (std::size_t k : {std::size_t(0), std::size_t(11), std::size_t(77), std::size_t(132), std::size_t(143)}) {
        const benchgen::PlanRoom& r = rooms[k];
        s.startCommand(S("矩形領域"), S(" 矩形領域 "));
        f.click(r.cx, r.cy);
        ASSERT_EQ(f.st.t5.MakeSiki_Count, ++made) << r.name.toStdString();
        EXPECT_NEAR(valueOf(f.st.t5.MakeSiki_Siki[made]), r.area, 1e-9) << r.name.toStdString();
        s.startCommand(S("領域全周"), S(" 領域全周 "));
        f.click(r.cx, r.cy);
        EXPECT_TRUE(dynamic_cast<plan_screen::PerimeterCommand&>(*s.command()).outline().ok) << r.name.toStdString();
    }
}

TEST(RegionTakeoff, RoomColumnRepeatAndNothingOnTheSampleFloor)
{
    RegionScreen f;
    f.start("矩形領域");
    EXPECT_EQ(f.lastMsg(), S(" 領域を指示。"));
    const std::size_t grey = f.pic->inColor(0xC0C0C0).size();

    // A click in the hall: its four wall faces make its area row.
    f.click(12800, 9000);
    ASSERT_EQ(f.h.MakeSiki_Count, 1);
    EXPECT_EQ(f.h.MakeSiki_Name[1], S("[1]1-①"));
    EXPECT_EQ(f.h.MakeSiki_GyoNo[1], QStringLiteral("12"));
    EXPECT_EQ(f.h.MakeSiki_Siki[1], QStringLiteral("4.80*5.80"));
    EXPECT_EQ(f.s.editCmd().step, 1);
    EXPECT_TRUE(f.s.regions.panelVisible);
    EXPECT_EQ(f.s.regions.panelCorner, Quadrant::UpperLeft);  // the click lay lower right
    // Its sides in light grey and its short label in yellow.
    EXPECT_EQ(f.pic->inColor(0xC0C0C0).size(), grey + 4);
    EXPECT_EQ(f.pic->texts().back(), S("1①"));

    // The corner of the column at X2/Y1 that stands in the room, between the sides of the hall
    // and of the column: a deduction.
    f.click(13800, 6200);
    ASSERT_EQ(f.h.MakeSiki_Count, 2);
    EXPECT_EQ(f.h.MakeSiki_Name[2], S("[2]1-②"));
    EXPECT_EQ(f.h.MakeSiki_GyoNo[2], QStringLiteral("13"));
    EXPECT_EQ(f.h.MakeSiki_Siki[2], S("▲0.20*0.20"));

    // The room again, elsewhere in it (clear of the tiles' quarter circle): the same region,
    // refused.
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("前の領域と重なりました"));
        f.click(12000, 10000);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, S("領域指定エラー"));
        EXPECT_EQ(msg.shown[0].style, int(plat::vbOKOnly | plat::vbExclamation));
    }
    // Far outside the building nothing lies round the click.
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("この位置で領域指定はできません"));
        f.click(90000, 90000);
    }
    EXPECT_EQ(f.h.MakeSiki_Count, 2);
    EXPECT_EQ(f.s.regions.regions.size(), 2u);
    EXPECT_EQ(f.s.editCmd().step, 0);

    // The rows evaluate to the areas of the room and of the column's corner.
    EXPECT_NEAR(valueOf(f.h.MakeSiki_Siki[1]), kRoomW * kRoomH / 1e6, 1e-9);
    EXPECT_NEAR(valueOf(f.h.MakeSiki_Siki[2]), -(13900 - 13700) * (6300 - 6100) / 1e6, 1e-9);

    // 採用し終了: the rows are handed back, the panel and the screen go.
    plan_screen::ComKsanGyoOKend_Click(f.s);
    EXPECT_TRUE(f.h.T5Ret_Adopted);
    ASSERT_EQ(f.h.T5Ret_Count, 2);
    EXPECT_EQ(f.h.T5Ret_SikiBiko[1], S("1-①"));
    EXPECT_EQ(f.h.T5Ret_Siki[2], S("▲0.20*0.20"));
    EXPECT_FALSE(f.s.regions.panelVisible);
    EXPECT_TRUE(f.s.takeHide());
    EXPECT_EQ(f.st.plan.CurFlrNo, 1);

    // Back on the screen: a new stay, a new take; the same room may be taken again.
    f.s.Activate();
    f.click(12800, 9000);
    EXPECT_EQ(f.h.MakeSiki_Name[1], S("[1]2-①"));
}

TEST(RegionTakeoff, BoundaryLineRegionOfFourWallFaces)
{
    RegionScreen f;
    f.start("境界線領域");
    EXPECT_EQ(f.lastMsg(), S("境界の第1線を指示。"));
    const Point picks[] = {{8100, 9000}, {11000, 6100}, {13900, 9000}, {11000, 10900}};
    const char* prompts[] = {" 領域境界の第 2 線を指示。", " 領域境界の第 3 線を指示。", " 領域境界の第 4 線を指示。",
                             " 領域境界の第 5 線を指示。"};
    for (int i = 0; i < 4; ++i) {
        f.click(picks[i].x, picks[i].y);
        EXPECT_EQ(f.lastMsg(), S(prompts[i])) << i;
        EXPECT_EQ(f.s.controls.sijiEndVisible, i >= 2) << i;
    }
    // A click on nothing changes nothing.
    f.click(11000, 9000);
    EXPECT_EQ(f.command<plan_screen::LineRegionCommand>().chain().size(), 4u);

    f.s.SijiEndCom_Click();
    ASSERT_EQ(f.h.MakeSiki_Count, 1);
    EXPECT_EQ(f.h.MakeSiki_Name[1], S("[1]1-①"));
    EXPECT_NEAR(valueOf(f.h.MakeSiki_Siki[1]), kRoomW * kRoomH / 1e6, 1e-9);
    ASSERT_EQ(f.s.regions.regions.size(), 1u);
    EXPECT_NEAR(lengthOf(f.s.regions.regions[0].sides), 2 * (kRoomW + kRoomH) / 1000, 1e-9);
    // The chain's band and corner marks are gone; the command waits for the next region.
    EXPECT_TRUE(f.pic->xorBalanced());
    EXPECT_FALSE(f.s.controls.sijiEndVisible);
    EXPECT_TRUE(f.command<plan_screen::LineRegionCommand>().chain().empty());
    EXPECT_EQ(f.lastMsg(), S("境界の第1線を指示。"));
    EXPECT_EQ(f.s.editCmd().step, 0);

    // The same four faces again make the same region: refused, and the chain is emptied.
    for (const Point& p : picks) f.click(p.x, p.y);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("前の領域と重なりました"));
        f.s.SijiEndCom_Click();
    }
    EXPECT_EQ(f.h.MakeSiki_Count, 1);
    EXPECT_TRUE(f.command<plan_screen::LineRegionCommand>().chain().empty());
}

TEST(RegionTakeoff, APickBeyondSixteenSidesIsRefusedAndChangesNothing)
{
    ScreenFixture f;
    // Own boundary lines away from the building, crossing one another: eight upright, eight across,
    // and one more upright.
    std::vector<KyokaiLine> lines;
    for (int i = 0; i < 9; ++i) lines.push_back(seg(40000 + 500 * i, 40000, 40000 + 500 * i, 60000));
    for (int i = 0; i < 8; ++i) lines.push_back(seg(40000, 40000 + 500 * i, 60000, 40000 + 500 * i));
    ASSERT_EQ(plan_data::KyoKaiSenFile_Save(f.koji, 1, lines), core::FileStatus::Ok);
    plan_screen::PlanScreen& s = f.opened();
    plan_screen::registerRegionCommands(s);
    s.startCommand(S("境界線領域"), S(" 境界線領域 "));
    for (int i = 0; i < 8; ++i) {
        f.click(40000 + 500 * i, 59000);
        f.click(59000, 40000 + 500 * i);
    }
    auto& cmd = dynamic_cast<plan_screen::LineRegionCommand&>(*s.command());
    ASSERT_EQ(cmd.chain().size(), 16u);
    const Sides before = cmd.chain();
    const auto ops = f.pic->ops.size();
    const QString prompt = f.lastMsg();
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("16本まで"));
        f.click(40000 + 500 * 8, 59000);
    }
    EXPECT_EQ(cmd.chain(), before);
    EXPECT_EQ(f.pic->ops.size(), ops);
    EXPECT_EQ(f.lastMsg(), prompt);
}

TEST(RegionTakeoff, WholePerimeterTracesTheRoomRoundItsColumnsAndMakesNoRow)
{
    RegionScreen f;
    f.start("領域全周");
    EXPECT_EQ(f.lastMsg(), S(" 領域を指示。"));
    f.click(17000, 9000);  // in the office, two bays wide
    auto& cmd = f.command<plan_screen::PerimeterCommand>();
    EXPECT_EQ(cmd.rectangle().size(), 4u);
    ASSERT_EQ(cmd.band().size(), 4u);
    EXPECT_NEAR(lengthOf(cmd.band()), 2 * (kOfficeW + kOfficeH + 8000) / 1000, 1e-9);
    ASSERT_TRUE(cmd.outline().ok);
    // The room's outline: its four faces, round the corners of the four columns in its corners
    // (which leave the length as it is) and the two columns on X3 halfway along its long sides,
    // which stand 200 into the room and 600 along it.
    EXPECT_NEAR(lengthOf(cmd.outline().sides), 2 * (kOfficeW + kOfficeH) / 1000 + 4 * 0.2, 1e-9);
    EXPECT_NEAR(plan_geometry::Ryoiki_Menseki_Get(cmd.outline().sides),
                (kOfficeW * kOfficeH - 4 * 200 * 200 - 2 * 200 * 600) / 1e6, 1e-9);
    // The band is drawn in red, the candidates in cyan; no row, no region.
    EXPECT_FALSE(f.pic->inColor(0x0000FF).empty());
    EXPECT_FALSE(f.pic->inColor(0xFFFF00).empty());
    EXPECT_EQ(f.h.MakeSiki_Count, 0);
    EXPECT_TRUE(f.s.regions.regions.empty());
    EXPECT_FALSE(f.s.regions.panelVisible);
}

TEST(RegionTakeoff, WholePerimeterWithoutARectangleSaysSoAndThenThatTheWalkFailed)
{
    const struct {
        const char* name;
        Point click;
        const char* finder;  // the rectangle finder's or the registration's message
    } cases[] = {
        {"nothing round the click", {90000, 90000}, "この位置で領域指定はできません"},
        // Between the building and the block fence: two parallel faces, which never close.
        {"sides found but refused", {24600, 8500}, "領域を作図できません。境界線をｸﾘｯｸして下さい。"},
    };
    for (const auto& c : cases) {
        RegionScreen f;
        f.start("領域全周");
        MsgScript msg;
        msg.expect(plat::vbOK, S(c.finder));
        msg.expect(plat::vbOK, S("領域作成に失敗しました。ｸﾘｯｸポイントをずらすか「点指示」で再度行って下さい"));
        f.click(c.click.x, c.click.y);
        ASSERT_EQ(msg.shown.size(), 2u) << c.name;
        EXPECT_EQ(msg.shown[0].title, S("領域指定エラー")) << c.name;
        EXPECT_EQ(msg.shown[1].title, S("領域作成失敗")) << c.name;
        EXPECT_EQ(msg.shown[1].style, int(plat::vbOKOnly | plat::vbCritical)) << c.name;
        auto& cmd = f.command<plan_screen::PerimeterCommand>();
        EXPECT_TRUE(cmd.rectangle().empty()) << c.name;
        EXPECT_TRUE(cmd.band().empty()) << c.name;
        EXPECT_FALSE(cmd.outline().ok) << c.name;
        EXPECT_EQ(f.h.MakeSiki_Count, 0) << c.name;
    }
}

TEST(RegionTakeoff, NoRegionBeyondTheFreeRowsOrTheTwentyRows)
{
    struct Case {
        const char* name;
        int akiGyo;  // rows the call may receive; 0: all 20 below are free
        int made;
        bool refused;
    } cases[] = {
        {"one free row, one made", 1, 1, true},
        {"three free rows, two made", 3, 2, false},
        {"twenty made", 0, 20, true},
        {"nineteen made", 0, 19, false},
    };
    for (const Case& c : cases) {
        for (const char* command : {"矩形領域", "領域全周", "境界線領域"}) {
            RegionScreen f(200);
            f.h.T5Call_AkiGyo = c.akiGyo;
            f.h.MakeSiki_Count = c.made;
            f.start(command);
            const bool line = S(command) == S("境界線領域");
            if (line)
                for (const Point& p : {Point{8100, 9000}, Point{11000, 6100}, Point{13900, 9000}, Point{11000, 10900}})
                    f.click(p.x, p.y);
            const auto ops = f.pic->ops.size();
            MsgScript msg;
            if (c.refused) msg.expect(plat::vbOK, S("空き行がなく、行挿入できません。"));
            if (line) f.s.SijiEndCom_Click();
            else f.click(12800, 9000);
            const std::string what = std::string(c.name) + " / " + command;
            if (c.refused) {
                // Nothing searched, drawn or registered; a chain stays as it was.
                EXPECT_EQ(f.pic->ops.size(), ops) << what;
                EXPECT_EQ(f.h.MakeSiki_Count, c.made) << what;
                EXPECT_TRUE(f.s.regions.regions.empty()) << what;
                if (line) EXPECT_EQ(f.command<plan_screen::LineRegionCommand>().chain().size(), 4u) << what;
            } else if (S(command) != S("領域全周")) {
                EXPECT_EQ(f.h.MakeSiki_Count, c.made + 1) << what;
                EXPECT_EQ(f.h.MakeSiki_GyoNo[c.made + 1], QString::number(200 + c.made)) << what;
            }
        }
    }
}

TEST(RegionTakeoff, AFloorChangeDropsTheRegionsRowsAndPanel)
{
    RegionScreen f;
    f.start("矩形領域");
    f.click(12800, 9000);
    ASSERT_TRUE(f.s.regions.panelVisible);
    {
        MsgScript msg;
        msg.expect(plat::vbYes, S("採用していない計算式が1行あります。"));
        f.s.mnuTojyokai_Click();
    }
    EXPECT_EQ(f.h.MakeSiki_Count, 0);
    EXPECT_TRUE(f.s.regions.regions.empty());
    EXPECT_FALSE(f.s.regions.panelVisible);
    // On floor 2 the command goes on: row 1 of a second take.
    f.click(10000, 9000);
    ASSERT_EQ(f.h.MakeSiki_Count, 1);
    EXPECT_EQ(f.h.MakeSiki_Name[1], S("[1]2-①"));
}

TEST(RegionTakeoff, RowsMadeAreDroppedOnlyWhenTheEstimatorSaysSo)
{
    // Each way off the screen or floor that drops the rows made: ---終了---, the floor items and
    // the switch to another structural project.
    const struct {
        const char* way;
        const char* asked;
        std::function<void(RegionScreen&)> go;
        bool hides;
    } cases[] = {
        {"---終了---", "採用せずに終了する", [](RegionScreen& f) { f.s.KtyGamenEnd_Click(); }, true},
        {"▲上階へ", "階を移る", [](RegionScreen& f) { f.s.mnuTojyokai_Click(); }, false},
        {"▼下階へ", "階を移る", [](RegionScreen& f) { f.s.mnuToKakai_Click(); }, false},
        {"他躯体データへ切替", "他の躯体データへ切り替える",
         [](RegionScreen& f) {
             FolderScript folders;
             folders.expect(f.t5);
             f.s.mnuAnotherData_Click();
         },
         false},
    };
    for (const auto& c : cases) {
        for (const bool yes : {false, true}) {
            RegionScreen f;
            if (S(c.way) == S("▼下階へ")) f.s.mnuTojyokai_Click();  // nothing made yet: not asked
            const int floor = f.s.floor().floor;
            f.start("矩形領域");
            f.click(12800, 9000);
            f.click(17000, 9000);
            ASSERT_EQ(f.h.MakeSiki_Count, 2) << c.way;
            const std::string what = std::string(c.way) + (yes ? " / yes" : " / no");
            {
                MsgScript msg;
                msg.expect(yes ? plat::vbYes : plat::vbNo, S("採用していない計算式が2行あります。") + QChar(13) + S(c.asked));
                if (yes || S(c.way) != S("他躯体データへ切替")) c.go(f);
                else f.s.mnuAnotherData_Click();  // no: the folder is not asked for
                ASSERT_EQ(msg.shown.size(), 1u) << what;
                EXPECT_EQ(msg.shown[0].style, int(plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2)) << what;
            }
            if (!yes) {
                // Everything as it was: the rows, the regions, the floor, the screen.
                EXPECT_EQ(f.h.MakeSiki_Count, 2) << what;
                EXPECT_EQ(f.s.regions.regions.size(), 2u) << what;
                EXPECT_EQ(f.s.floor().floor, floor) << what;
                EXPECT_FALSE(f.s.takeHide()) << what;
                continue;
            }
            EXPECT_EQ(f.h.MakeSiki_Count, 0) << what;
            EXPECT_EQ(f.s.takeHide(), c.hides) << what;
        }
    }
    // 採用し終了 hands the rows back without a question.
    RegionScreen f;
    f.start("矩形領域");
    f.click(12800, 9000);
    plan_screen::ComKsanGyoOKend_Click(f.s);
    EXPECT_TRUE(f.s.takeHide());
    EXPECT_EQ(f.h.T5Ret_Count, 1);
}

TEST(RegionTakeoff, ThePanelGoesOppositeTheClick)
{
    RegionScreen f;
    // The base view at 1:100 is centred on (12650, 9800).
    const struct {
        Point click;
        Quadrant corner;
    } cases[] = {
        {{1000, 1000}, Quadrant::UpperRight}, {{1000, 20000}, Quadrant::LowerRight},
        {{20000, 20000}, Quadrant::LowerLeft}, {{20000, 1000}, Quadrant::UpperLeft},
        {{12650, 1000}, Quadrant::UpperRight},  // on the centre line, lower half
        {{12650, 20000}, Quadrant::UpperRight}, // on the centre line, upper half: stays
    };
    for (const auto& c : cases) {
        plan_screen::KsanGridPicture_Dsp(f.s, c.click.x, c.click.y);
        EXPECT_EQ(f.s.regions.panelCorner, c.corner) << c.click.x << " " << c.click.y;
    }
    // The panel's lines: sheet row, heading (five characters after "]"), formula.
    handover::T5MakeSiki_Add(f.h, S("[12]10-⑳"), S("▲2.40*1.50"));
    handover::T5MakeSiki_Add(f.h, S("ラベル123456"), S("1.00"));
    const std::vector<plan_screen::MadeRow> rows = plan_screen::MakeSiki_Rows(f.h);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].gyoNo, QStringLiteral("12"));
    EXPECT_EQ(rows[0].heading, S("10-⑳"));
    EXPECT_EQ(rows[0].siki, S("▲2.40*1.50"));
    EXPECT_EQ(rows[1].gyoNo, QStringLiteral("13"));
    EXPECT_EQ(rows[1].heading, S("ラベル12"));
}

TEST(RegionFinder, SidesRoundAClick)
{
    // A square of 4000 turned by 30 degrees about (10000, 10000).
    std::vector<KyokaiLine> turned;
    const double c = std::cos(30 * plan_geometry::kDegToRad), sn = std::sin(30 * plan_geometry::kDegToRad);
    auto corner = [&](double u, double v) { return Point{10000 + u * c - v * sn, 10000 + u * sn + v * c}; };
    const Point q[] = {corner(-2000, -2000), corner(2000, -2000), corner(2000, 2000), corner(-2000, 2000)};
    for (int i = 0; i < 4; ++i) turned.push_back(seg(q[i].x, q[i].y, q[(i + 1) % 4].x, q[(i + 1) % 4].y));

    const struct {
        const char* name;
        std::vector<KyokaiLine> lines;
        Point click;
        std::vector<int> found;  // the lines found, in the order of the test lines
    } cases[] = {
        {"axis room: right, up, left, down",
         {seg(0, 0, 6000, 0), seg(6000, 0, 6000, 4000), seg(6000, 4000, 0, 4000), seg(0, 4000, 0, 0)},
         {1000, 1000},
         {1, 2, 3, 0}},
        {"turned room: the others follow the first wall", turned, {10500, 10200}, {1, 2, 3, 0}},
        {"triangle: one side found twice is listed once",
         {seg(-1000, 0, 7000, 0), seg(0, -1000, 0, 6000), seg(0, 5000, 6000, 0)},
         {1000, 1000},
         {2, 1, 0}},
        {"nothing round the click", {}, {1000, 1000}, {}},
    };
    for (const auto& k : cases) {
        RecordedPictures p;
        plan_data::FloorSets floor;
        floor.KyokaiLineT6 = k.lines;
        const Sides sides = plan_screen::KukeiRyoiki_Sides(k.click, floor, {}, p.p);
        ASSERT_EQ(sides.size(), k.found.size()) << k.name;
        for (std::size_t i = 0; i < sides.size(); ++i) EXPECT_EQ(sides[i], k.lines[size_t(k.found[i])]) << k.name << " " << i;
        // Test lines that found a side are taken off the plan; one that found nothing stays.
        EXPECT_EQ(p.pic.xorBalanced(), !k.found.empty()) << k.name;
    }
}

TEST(RegionDeduction, SidesOnAWallFaceGoToTheFaceInsideTheContainer)
{
    // A wall on x = 5000, 200 thick; the new region's right side lies on its face x = 4900.
    plan_data::FloorSets floor;
    floor.WallData.push_back({QStringLiteral("W20"), seg(5000, 0, 5000, 8000), seg(4900, 0, 4900, 8000),
                              seg(5100, 0, 5100, 8000)});
    auto rect = [](double x1, double y1, double x2, double y2) {
        return Sides{seg(x1, y1, x2, y1), seg(x2, y1, x2, y2), seg(x2, y2, x1, y2), seg(x1, y2, x1, y1)};
    };
    const Sides region = rect(3000, 2000, 4900, 4000);
    const struct {
        const char* name;
        Sides container;
        std::vector<plan_screen::RegionRec> taken;
        double right;  // where the right side ends up
    } cases[] = {
        {"the other face inside: moved", rect(0, 0, 10000, 8000), {}, 5100},
        {"the other face outside: stays", rect(0, 0, 4950, 8000), {}, 4900},
        {"on a side of a region taken: stays", rect(0, 0, 10000, 8000),
         {{S("[1]1-①"), {4000, 3000}, rect(4900, 0, 6000, 8000)}}, 4900},
    };
    for (const auto& c : cases) {
        std::vector<plan_screen::RegionRec> taken = c.taken;
        const plan_screen::RegionRec container{S("[9]1-⑨"), {1, 1}, c.container};
        taken.push_back(container);
        const Sides out = plan_screen::Get_Ryoiki_Kouten(region, container, taken, floor, {});
        ASSERT_EQ(out.size(), 4u) << c.name;
        // The neighbours meet the side where it now lies.
        EXPECT_EQ(out[0], seg(3000, 2000, c.right, 2000)) << c.name;
        EXPECT_EQ(out[1], seg(c.right, 2000, c.right, 4000)) << c.name;
        EXPECT_EQ(out[2], seg(c.right, 4000, 3000, 4000)) << c.name;
        EXPECT_EQ(out[3], seg(3000, 4000, 3000, 2000)) << c.name;
    }
}
