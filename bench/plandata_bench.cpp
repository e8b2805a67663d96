// The plan readers on a maximal floor: everything that one drawing of floor 2 reads (its
// element sets with the column merge against floor 1, the estimator's 1024 own lines, the
// fittings schedule and fittings, the grid, dimensions and bubbles), generated once into a
// temporary drive root.

#include "gen_plan.h"

#include "plan_data/floorsets.h"
#include "plan_data/gridfiles.h"
#include "plan_data/openings.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Builds the maximal plan on first construction: a temporary folder with a D subfolder becomes the
// drive root, the structural project is written under t5, and floor 2's own lines are saved under
// koji; any failure aborts, as no benchmark could run on a partial plan.
struct MaximalPlan {
    QTemporaryDir root;
    const QString t5 = QStringLiteral("D:\\構造\\t5d_001_最大平面");
    const QString koji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ベンチ工事\\");
    MaximalPlan()
    {
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root.path());
        if (!plat::makePath(koji)) std::abort();
        if (!benchgen::writeMaximalPlan(t5) ||
            plan_data::KyoKaiSenFile_Save(koji, 2, benchgen::maximalOwnLines()) != core::FileStatus::Ok)
            std::abort();
    }
};

MaximalPlan& plan()
{
    // A function-local static, so the plan is generated once on first use and shared by every
    // benchmark here; its temporary folder lives until the program exits.
    static MaximalPlan p;
    return p;
}

void BM_FloorSets(benchmark::State& state)
{
    MaximalPlan& p = plan();
    // Declared outside the loop so each iteration refills the same object, and the check after the
    // loop sees the last fill.
    plan_data::FloorSets sets;
    for (auto _ : state) {
        plan_data::t5HeimenData_Get(p.t5, p.koji, 2, sets);
        benchmark::DoNotOptimize(sets.TogoClumData.data());
    }
    // The counts the generated floor 2 must give: 256 merged columns, 399 walls, the 1024 own
    // lines saved above, and no file named in partFiles.
    if (sets.TogoClumData.size() != 256 || sets.WallData.size() != 399 || sets.KyokaiLineT6.size() != 1024 ||
        !sets.partFiles.isEmpty())
        state.SkipWithError("the maximal floor did not read whole");
}
BENCHMARK(BM_FloorSets)->Unit(benchmark::kMillisecond);

// All that one redraw of the floor reads.
void BM_FloorRedrawReads(benchmark::State& state)
{
    MaximalPlan& p = plan();
    plan_data::FloorSets sets;
    std::vector<plan_data::DoorListRec> schedule;
    std::vector<plan_data::DoorRec> doors;
    std::vector<plan_data::ToorisinRec> grid;
    std::vector<plan_data::SunpoRec> dims;
    std::vector<plan_data::BallRec> balls;
    for (auto _ : state) {
        plan_data::t5HeimenData_Get(p.t5, p.koji, 2, sets);
        plan_data::DoorList_Get(p.t5, schedule);
        plan_data::DoorDaTaGet(p.t5, 2, doors);
        plan_data::Toorisin_Read(p.t5, grid);
        plan_data::Sunpo_Read(p.t5, dims);
        plan_data::BaLLData_Get(p.t5, balls);
        benchmark::DoNotOptimize(balls.data());
    }
    if (schedule.size() != 512 || doors.size() != 399 || dims.size() != 32 || balls.size() != 256)
        state.SkipWithError("the maximal floor did not read whole");
}
BENCHMARK(BM_FloorRedrawReads)->Unit(benchmark::kMillisecond);

void BM_OwnLinesSave(benchmark::State& state)
{
    MaximalPlan& p = plan();
    const auto lines = benchgen::maximalOwnLines();
    // Writes floor 3, so the floor 2 file that the readers use is left as generated.
    for (auto _ : state)
        if (plan_data::KyoKaiSenFile_Save(p.koji, 3, lines) != core::FileStatus::Ok)
            state.SkipWithError("save failed");
}
BENCHMARK(BM_OwnLinesSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
