// The region commands on a large floor. Through the plan screen on the maximal plan (two floors
// that fill every set, its 144 closed rooms): a click of 矩形領域 at a room's centre (the sides
// found, the region registered and drawn, its formula row made), in turns with its floor, the
// four test lines alone; a click of 領域全周 (the rectangle, the band, the candidates merged and
// the outline walked, each drawn on the plan), in turns with its floor, the same geometry drawn
// on nothing. And the engine alone on a floor of many rooms: the region around the click traced
// among every element, and the overlap merge that prepares the candidates.
#include "floor.h"
#include "gen_plan.h"

#include "core/records.h"
#include "core/state.h"
#include "handover/handover.h"
#include "plan_data/planview.h"
#include "plan_data/recordingsurface.h"
#include "plan_geometry/elementlist.h"
#include "plan_geometry/insidepoint.h"
#include "plan_geometry/regiontrace.h"
#include "plan_screen/cmd_region.h"
#include "plan_screen/cmd_regionperimeter.h"
#include "plan_screen/cmd_regionrect.h"
#include "plan_screen/planscreen.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace plan_geometry;

constexpr double kPitchX = 3600;
constexpr double kPitchY = 2700;
constexpr double kHalfWall = 75;

KyokaiLine seg(double x1, double y1, double x2, double y2)
{
    return {float(x1), float(y1), 0, float(x2), float(y2)};
}

// A floor of cols x rows rooms between walls 150 thick: the four wall faces of every room,
// listed in a scrambled order. With `splitBottoms` each bottom face comes in two overlapping
// pieces, as faces of wall pieces drawn apart do.
ElementList floorPlan(int cols, int rows, bool splitBottoms)
{
    ElementList rooms;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const double x0 = c * kPitchX + kHalfWall, x1 = (c + 1) * kPitchX - kHalfWall;
            const double y0 = r * kPitchY + kHalfWall, y1 = (r + 1) * kPitchY - kHalfWall;
            if (splitBottoms) {
                rooms.push_back(seg(x0, y0, (x0 + x1) / 2 + 200, y0));
                rooms.push_back(seg(x1, y0, (x0 + x1) / 2 - 200, y0));
            } else {
                rooms.push_back(seg(x0, y0, x1, y0));
            }
            rooms.push_back(seg(x1, y0, x1, y1));
            rooms.push_back(seg(x1, y1, x0, y1));
            rooms.push_back(seg(x0, y1, x0, y0));
        }
    }
    ElementList scrambled;
    const std::size_t n = rooms.size();
    for (std::size_t i = 0; i < n; ++i)
        scrambled.push_back(rooms[(i * 7919) % n]);
    return scrambled;
}

// A click in the room in the middle of the floor.
Point middleClick(int cols, int rows)
{
    return {(cols / 2 + 0.3) * kPitchX, (rows / 2 + 0.4) * kPitchY};
}

void BM_RegionClick(benchmark::State& state)
{
    const ElementList floor = floorPlan(30, 25, false);  // 3000 elements
    const Point click = middleClick(30, 25);
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.calls.clear();
        const RegionTrace r = Ryoiki_Make(click, floor, canvas, PlanScale{});
        if (!r.ok || r.sides.size() != 4)
            std::abort();
        benchmark::DoNotOptimize(r.sides.data());
    }
    state.counters["elements"] = double(floor.size());
}
BENCHMARK(BM_RegionClick)->Unit(benchmark::kMillisecond);

void BM_MergeThenRegionClick(benchmark::State& state)
{
    const ElementList floor = floorPlan(25, 24, true);  // 3000 elements, 600 of them merged away
    const Point click = middleClick(25, 24);
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.calls.clear();
        ElementList candidates = floor;
        const ElementList merged = Line_Kasanari_Merge(candidates, PlanScale{});
        const RegionTrace r = Ryoiki_Make(click, merged, canvas, PlanScale{});
        if (merged.size() != 2400 || !r.ok || r.sides.size() != 4)
            std::abort();
        benchmark::DoNotOptimize(r.sides.data());
    }
    state.counters["elements"] = double(floor.size());
}
BENCHMARK(BM_MergeThenRegionClick)->Unit(benchmark::kMillisecond);

// The plan screen on the maximal plan's first floor, called from row 1 of 床 of a project.
struct PlanOnScreen {
    struct Labels : plan_geometry::CmdMsgLabels {
        double nameLeft() const override { return 1000; }
        double nameWidth() const override { return 600; }
        void showMessage(const plan_geometry::CmdMsgLook&) override {}
    } labels;
    QTemporaryDir root;
    core::AppState st;
    plan_data::RecordingSurface* pic = nullptr;
    std::unique_ptr<plan_screen::PlanScreen> screen;
    std::unique_ptr<core::KsanGyoData> rows = std::make_unique<core::KsanGyoData>();
    const std::vector<benchgen::PlanRoom> rooms = benchgen::maximalRooms();

    PlanOnScreen()
    {
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root.path());
        const QString t5 = QStringLiteral("D:\\構造データ\\t5d_001_最大平面");
        const QString koji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_工事\\");
        if (!benchgen::writeMaximalPlan(t5) || !plat::makePath(koji)) std::abort();
        st.project.KojiFolder = koji;
        st.plan.T5KojiFolder = t5;
        st.fonts.FontSize_M6 = 6;
        st.fonts.FontSize_M5 = 7;
        auto p = std::make_unique<plan_data::RecordingSurface>(QSize(1268, 896));
        pic = p.get();
        screen = std::make_unique<plan_screen::PlanScreen>(
            st, labels, std::move(p), [](QSize size) { return std::make_unique<plan_data::RecordingSurface>(size); },
            QStringList());
        plan_screen::registerRegionCommands(*screen);
        screen->Load();
        screen->Activate();
        if (screen->floor().sets.WallData.size() != 399u) std::abort();
        handover::T5Call_Start(st.t5, *rows, 1, 1, QStringLiteral("001"), QStringLiteral("001"));
    }
    void click(double x, double y)
    {
        screen->t5Picture_MouseMove(x, y);
        screen->t5Picture_MouseDown(1, x, y);
    }
    // Every row and region taken dropped, and what was drawn forgotten: the next 20 rooms
    // are taken afresh.
    void restart()
    {
        handover::T5MakeSiki_Reset(st.t5);
        screen->regions.Reset();
        pic->ops.clear();
    }
};

void BM_PlanRectRegionClick(benchmark::State& s)
{
    PlanOnScreen f;
    plan_screen::PlanScreen& screen = *f.screen;
    screen.startCommand(QStringLiteral("矩形領域"), QStringLiteral(" 矩形領域 "));
    std::size_t k = 0;
    int made = 0;
    const auto room = [&] { return f.rooms[(k * 37) % f.rooms.size()]; };
    benchfloor::againstFloor(
        s, [&] { f.click(room().cx, room().cy); },
        [&] {
            const plan_geometry::Sides sides = plan_screen::KukeiRyoiki_Sides(
                {room().cx, room().cy}, screen.floor().sets, {}, screen.pictures());
            if (sides.size() != 4) s.SkipWithError("the floor found no room");
        },
        [&] {
            made += f.st.t5.MakeSiki_Count > 0 ? 1 : 0;
            if (f.st.t5.MakeSiki_Count == 0) s.SkipWithError("no row made");
            ++k;
            if (f.st.t5.MakeSiki_Count >= 20) f.restart();
            f.pic->ops.clear();
        });
    s.counters["elements"] = double(screen.floor().sets.WallData.size() * 2 + screen.floor().sets.KyokaiLineT5.size());
}
BENCHMARK(BM_PlanRectRegionClick)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PlanPerimeterClick(benchmark::State& s)
{
    PlanOnScreen f;
    plan_screen::PlanScreen& screen = *f.screen;
    screen.startCommand(QStringLiteral("領域全周"), QStringLiteral(" 領域全周 "));
    auto* cmd = dynamic_cast<plan_screen::PerimeterCommand*>(screen.command());
    if (!cmd) {
        s.SkipWithError("no perimeter command");
        return;
    }
    std::size_t k = 0;
    const auto room = [&] { return f.rooms[(k * 37) % f.rooms.size()]; };
    const plan_geometry::PlanScale scale = screen.pictures().planScale();
    plan_geometry::RecordingCanvas canvas;
    plan_geometry::Point at;
    // The floor: the four test lines, then from the rectangle the command oriented, the band,
    // the candidates in it merged and the outline walked, drawn on nothing.
    benchfloor::againstFloor(
        s,
        [&] {
            at = {room().cx, room().cy};
            f.click(at.x, at.y);
        },
        [&] {
            canvas.calls.clear();
            const plan_geometry::Sides found =
                plan_screen::KukeiRyoiki_Sides(at, screen.floor().sets, {}, screen.pictures());
            benchmark::DoNotOptimize(found.data());
            const plan_geometry::Sides band = plan_geometry::Ryoiki_NaiSen_Make(cmd->rectangle(), -2000, scale);
            plan_geometry::ElementList candidates = plan_screen::ZenSyu_Candidates(band, screen.floor().sets, scale);
            const plan_geometry::ElementList merged = plan_geometry::Line_Kasanari_Merge(candidates, scale);
            const plan_geometry::RegionTrace r = plan_geometry::Ryoiki_Make(at, merged, canvas, scale);
            if (!r.ok) s.SkipWithError("the floor walked no outline");
        },
        [&] {
            if (!cmd->outline().ok) s.SkipWithError("no outline walked");
            ++k;
            f.pic->ops.clear();
        });
}
BENCHMARK(BM_PlanPerimeterClick)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
