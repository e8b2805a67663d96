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
