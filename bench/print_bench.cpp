// The calculation-sheet print of every room of the maximal project (256 rooms, five full
// parts each) into one PDF file: pages per second, laid out alone and laid out and written.

#include "gen_project.h"

#include "core/state.h"
#include "platform/ui/qtprinter.h"
#include "printing/sheetprint.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Project {
    QTemporaryDir root;
    QString koji;
    Project()
    {
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root.path());
        koji = benchgen::writeProject(QStringLiteral("D:\\KDM_siageデータ"));
        if (koji.isEmpty()) std::abort();
        core::state().project.KojiFolder = koji;
    }
};

Project& project()
{
    static Project p;
    return p;
}

printing::SheetPrintInput input()
{
    return {benchgen::kProjectName, QStringLiteral("2024-01-05"),
            {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"), QStringLiteral("壁見切"),
             QStringLiteral("天井")}};
}

// All rooms of the maximal project laid out into pages and, when `toPdf`, printed to a PDF
// file as one document.
void sheetPrintAllRooms(benchmark::State& s, const QString& fileName, bool toPdf)
{
    project();
    plat::ui::QtPrinter pr;
    plat::PrinterChoice c;
    c.outputFile = project().root.path() + QLatin1Char('/') + fileName;
    pr.restore(c);
    double pages = 0;
    for (auto _ : s) {
        printing::SheetPrint sp(pr, input(),
                                printing::roomStoreReader(core::state().project.KojiFolder));
        const plat::PrintDocument doc = sp.allRooms();
        if (toPdf && !pr.print(doc)) std::abort();
        pages += double(doc.pages.size());
        benchmark::DoNotOptimize(doc.pages.data());
    }
    s.counters["pages"] = benchmark::Counter(pages / double(s.iterations()));
    s.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}

void BM_SheetPrint_AllRooms_Layout(benchmark::State& s)
{
    sheetPrintAllRooms(s, QStringLiteral("layout.pdf"), false);
}
BENCHMARK(BM_SheetPrint_AllRooms_Layout)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_SheetPrint_AllRooms_Pdf(benchmark::State& s)
{
    sheetPrintAllRooms(s, QStringLiteral("all.pdf"), true);
}
BENCHMARK(BM_SheetPrint_AllRooms_Pdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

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
