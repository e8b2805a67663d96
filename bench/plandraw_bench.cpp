// Drawing a maximal floor (floor 2 of the maximal plan: 399 walls and secondary walls, 256
// columns of 64 sides, 2 × 1024 boundary lines, 399 fittings and openings, 64 grid lines,
// 32 dimensions of 128 points, 256 bubbles) into the plan picture's image, reading its files
// as every redraw does; and showing the image once drawn, as the screen does at every paint.

#include "gen_plan.h"

#include "plan_data/floordraw.h"
#include "plan_data/imagesurface.h"
#include "platform/ui/metrics.h"
#include "core/screenfit.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const QSize kPicture(1268, 896);

struct MaximalFloor {
    QTemporaryDir root;
    plan_data::PlanFloor floor;
    MaximalFloor()
    {
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root.path());
        floor.t5KojiFolder = QStringLiteral("D:\\構造\\t5d_001_最大平面");
        floor.kojiFolder = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ベンチ工事\\");
        floor.t5KojiName = QStringLiteral("最大平面");
        floor.floor = 2;
        if (!plat::makePath(floor.kojiFolder)) std::abort();
        if (!benchgen::writeMaximalPlan(floor.t5KojiFolder) ||
            plan_data::KyoKaiSenFile_Save(floor.kojiFolder, 2, benchgen::maximalOwnLines()) != core::FileStatus::Ok)
            std::abort();
    }
};

MaximalFloor& maximal()
{
    static MaximalFloor m;
    return m;
}

struct Pictures {
    plan_data::ViewState view;
    plan_data::ImageSurface pic{kPicture};
    plan_data::PlanPictures p;
    explicit Pictures(float zoom)
    {
        view.ZuScale = 100;
        view.setBaseView();
        // Zoomed on the middle of the building, or the base view for zoom 1.
        if (zoom != 1) {
            view.ZoomRate = zoom;
            view.ViewWidth /= zoom;
            view.ViewHeight /= zoom;
            view.ViewLeft = 8000;
            view.ViewTop = 6000 - view.ViewHeight;
        }
        p.t5Picture = &pic;
        p.view = &view;
        p.fonts = core::fontSizeSetFor(14);
    }
};

// One full redraw: the frame, the grid files, the floor's sets and fittings read again, and
// everything drawn into the image.
void BM_FloorFullRedraw(benchmark::State& state)
{
    MaximalFloor& m = maximal();
    Pictures pics(float(state.range(0)));
    for (auto _ : state) {
        plan_data::t5HeimenDraw(pics.p, m.floor);
        benchmark::DoNotOptimize(pics.pic.image().constBits());
    }
    if (m.floor.sets.WallData.size() != 399 || m.floor.sets.JnkDoorData.size() != 399 || m.floor.DoorData.size() != 399)
        state.SkipWithError("the maximal floor did not read whole");
}
BENCHMARK(BM_FloorFullRedraw)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The secondary walls of one floor at what a floor holds (kJnkWallFigureCapacity figures in all),
// all of one material, drawn into the plan picture at the base view: the longest a redraw of
// secondary walls can take. Walls of 20 m in rows 200 apart over the sheet (drawn over one
// another once the rows are full); first arg 0 CB, 1 ALC, 2 A_PC, 3 LGS. Second arg 1: the same
// walls 5 km off the sheet, where a damaged coordinate puts them (nothing of them is seen).
void BM_SecondaryWallsAtTheirBound(benchmark::State& state)
{
    static const QString codes[] = {QStringLiteral("CB150"), QStringLiteral("ALC100"), QStringLiteral("A_PC60"),
                                    QStringLiteral("LGS65_455")};
    static const double modules[] = {400, 600, 1000, 455}, figures[] = {11, 6, 19, 5};
    const QString code = codes[state.range(0)];
    std::vector<plan_data::WallRec> walls;
    double pieces = 0, drawn = 0;
    for (int i = 0; drawn < plan_data::kJnkWallFigureCapacity; ++i) {
        const float y = 1000 + 200.0f * float(i % 100), x = state.range(1) ? 5.0e6f : 1000;
        plan_data::WallRec w;
        w.type = code;
        w.center = {x, y, 0, x + 20000, y};
        w.face1 = {x, y + 50, 0, x + 20000, y + 50};
        w.face2 = {x, y - 50, 0, x + 20000, y - 50};
        walls.push_back(w);
        pieces += 20000 / modules[state.range(0)] + 2;
        drawn += (20000 / modules[state.range(0)] + 2) * figures[state.range(0)];
    }
    Pictures pics(1);
    for (auto _ : state) {
        for (const plan_data::WallRec& w : walls)
            plan_data::JnkWall_Draw(pics.p, w, plan_data::kStructureColour, plan_data::kSecondJnkColour);
        benchmark::DoNotOptimize(pics.pic.image().constBits());
    }
    state.counters["walls"] = double(walls.size());
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_SecondaryWallsAtTheirBound)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// A redraw of the sample building's floor 2 whose secondary walls were damaged: a stud wall
// with an end point at 1.35e9 mm and a block wall starting at X1 = 2232767000. Both are drawn as
// their outlines; the rest of the floor as usual.
void BM_FloorWithDamagedSecondaryWalls(benchmark::State& state)
{
    QTemporaryDir root;
    QDir().mkpath(root.path() + QStringLiteral("/D"));
    plat::setDriveRoot(root.path());
    plan_data::PlanFloor floor;
    floor.t5KojiFolder = QStringLiteral("D:\\構造\\t5d_001_見本");
    floor.floor = 2;
    if (!benchgen::writeSamplePlan(floor.t5KojiFolder)) std::abort();
    benchgen::PlanFolder folder{floor.t5KojiFolder};
    benchgen::writeWalls(folder, QStringLiteral("JnkWall02.t5d"),
                         {benchgen::wall(QStringLiteral("LGS65_455"), 8100, 11000, 1350000000, 11000, 100),
                          benchgen::wall(QStringLiteral("CB150"), 2232767000, 7000, 14000, 7000, 150)});
    if (!folder.ok) std::abort();
    Pictures pics(1);
    for (auto _ : state) {
        const plan_data::HeimenDrawn drawn = plan_data::t5HeimenDraw(pics.p, floor);
        benchmark::DoNotOptimize(pics.pic.image().constBits());
        if (drawn.partFiles != QStringList{QStringLiteral("JnkWall02.t5d")}) state.SkipWithError("not reported");
    }
}
BENCHMARK(BM_FloorWithDamagedSecondaryWalls)->Unit(benchmark::kMillisecond);

// The screen's paint: the drawn image copied onto the window's surface.
void BM_CachedImageBlit(benchmark::State& state)
{
    MaximalFloor& m = maximal();
    Pictures pics(1);
    plan_data::t5HeimenDraw(pics.p, m.floor);
    const QImage& drawn = pics.pic.image();
    QImage surface(kPicture, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.drawImage(0, 0, drawn);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_CachedImageBlit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    plat::ui::installFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
