// One click of the region command on a large floor: the region around the click traced among
// every element of the floor, and the overlap merge that prepares the candidates.
#include "plan_geometry/elementlist.h"
#include "plan_geometry/regiontrace.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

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

}  // namespace

BENCHMARK_MAIN();
