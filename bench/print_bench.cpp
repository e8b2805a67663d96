// The prints into a PDF file, each in turns with its floor (pdf_floor.h: the same pages drawn
// straight through QPdfWriter): the calculation sheets of every room, the first-order totals
// of all five parts and the second-order totals of every work item, on projects of 16, 64 and
// 256 rooms whose five parts fill all 256 rows, and the master list of a set's first work
// items. A print's time is the whole print: the rooms read and the pages laid out (the sheets)
// or the pages laid out from the totals screen's tables (the totals, the master list), each
// page printed as soon as it is laid out, through the steps of the print button. The counters give pages, pages per second of the print and of the floor,
// the floor's time and the ratio. The layout of the sheets alone is measured apart.

#include "floor.h"
#include "gen_project.h"
#include "sized_projects.h"
#include "pdf_floor.h"

#include "core/state.h"
#include "masters/masterindex.h"
#include "platform/ui/qtprinter.h"
#include "printing/masterprint.h"
#include "printing/printcontrol.h"
#include "printing/sheetprint.h"
#include "printing/totals1print.h"
#include "printing/totals2print.h"
#include "totals/masterdmy.h"
#include "totals/syukei1.h"
#include "totals/syukei2.h"

#include <QDir>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const std::array<QString, 5> kPosNames = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                          QStringLiteral("壁見切"), QStringLiteral("天井")};

// The projects, with the open project's folder in the shared state as the prints read it.
struct Projects {
    const QString& of(int rooms)
    {
        const QString& k = benchgen::sizedProjects().of(rooms);
        core::state().project.KojiFolder = k;
        return k;
    }
    QString file(const QString& name) const { return benchgen::sizedProjects().file(name); }
};

Projects& projects()
{
    static Projects p;
    return p;
}

printing::SheetPrintInput sheetInput()
{
    return {benchgen::kProjectName, QStringLiteral("2024-01-05"), kPosNames};
}

// A Qt printer that prints into `file`.
std::unique_ptr<plat::ui::QtPrinter> pdfPrinter(const QString& file)
{
    auto pr = std::make_unique<plat::ui::QtPrinter>();
    plat::PrinterChoice c;
    c.outputFile = file;
    pr->restore(c);
    return pr;
}

// The program's print: the steps of a print button (no box or button to show, the question
// answered and the set-up confirmed, as the user does) and the report, its pages going to the
// printer as they are laid out.
bool programPrint(plat::Printer& pr, const printing::Report& report)
{
    struct NoPanel : printing::PrintPanel {
        void showPrinting(bool) override {}
        void showStop(bool) override {}
    } panel;
    printing::PrintControl control(pr, panel, [](const QString&) { return printing::SetupResult{true, {}}; });
    printing::PrintButton button;
    button.events = printing::PrintButton::NoEvents;
    return control.run(button, report);
}

// Runs the print (`report`, laying out and printing its pages) in turns with its floor, which
// draws the document the report lays out before timing.
template <class Layout>
void printAgainstFloor(benchmark::State& s, plat::ui::QtPrinter& pr, Layout report)
{
    const plat::PrintDocument laidOut = report(nullptr);
    const benchfloor::PdfFloor floor(laidOut, pr.qprinter().pageLayout(), pr.qprinter().resolution());
    const QString floorFile = projects().file(QStringLiteral("floor.pdf"));
    // Once each before timing: the fonts loaded, the files in the cache.
    programPrint(pr, report);
    floor.draw(floorFile);
    benchfloor::againstFloor(
        s,
        [&] {
            if (!programPrint(pr, report)) s.SkipWithError("the print failed");
        },
        [&] {
            if (!floor.draw(floorFile)) s.SkipWithError("the floor could not write");
        });
    const double pages = double(laidOut.pages.size());
    s.counters["pages"] = pages;
    const double floorSeconds = s.counters["floor_ms"] / 1e3;
    s.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    s.counters["floor_pages_per_s"] = floorSeconds > 0 ? pages / floorSeconds : 0;
}

void BM_SheetPrintAllRooms(benchmark::State& s)
{
    const QString koji = projects().of(int(s.range(0)));
    auto pr = pdfPrinter(projects().file(QStringLiteral("sheets.pdf")));
    printAgainstFloor(s, *pr, [&](printing::PageOut* out) {
        return printing::SheetPrint(*pr, sheetInput(), printing::roomStoreReader(koji), out).allRooms();
    });
}
BENCHMARK(BM_SheetPrintAllRooms)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3);

// The layout of every room's sheets alone: the rooms read and the pages laid out.
void BM_SheetPrintAllRooms_Layout(benchmark::State& s)
{
    const QString koji = projects().of(int(s.range(0)));
    auto pr = pdfPrinter(projects().file(QStringLiteral("layout.pdf")));
    double pages = 0;
    for (auto _ : s) {
        const plat::PrintDocument doc =
            printing::SheetPrint(*pr, sheetInput(), printing::roomStoreReader(koji)).allRooms();
        pages = double(doc.pages.size());
        benchmark::DoNotOptimize(doc.pages.data());
    }
    s.counters["pages"] = pages;
}
BENCHMARK(BM_SheetPrintAllRooms_Layout)->Arg(256)->Unit(benchmark::kMillisecond);

// The totals screen's tables of a project, built once.
struct Tables {
    std::unique_ptr<totals::Syukei1Table> first = std::make_unique<totals::Syukei1Table>();
    totals::Syukei2Table second;
    explicit Tables(const QString& koji)
    {
        const totals::MergedMasters m = totals::MasterDMY_Build(koji, benchgen::kSetFolder);
        *first = totals::Syukei1_Make(totals::Syukei1_Read(koji), m);
        second = totals::Syukei2_Make({*first, {}, kPosNames}, totals::Syukei2_MasterKmkNames(koji, benchgen::kSetFolder));
    }
};

void BM_Totals1PrintAllParts(benchmark::State& s)
{
    const Tables t(projects().of(int(s.range(0))));
    auto pr = pdfPrinter(projects().file(QStringLiteral("totals1.pdf")));
    printAgainstFloor(s, *pr, [&](printing::PageOut* out) {
        return printing::Totals1Print(*pr, {benchgen::kProjectName, kPosNames, t.first.get(), {}}, out).allParts();
    });
    s.counters["columns"] = t.first->MaxCol;
}
BENCHMARK(BM_Totals1PrintAllParts)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Totals2PrintAll(benchmark::State& s)
{
    const Tables t(projects().of(int(s.range(0))));
    auto pr = pdfPrinter(projects().file(QStringLiteral("totals2.pdf")));
    printAgainstFloor(s, *pr, [&](printing::PageOut* out) {
        return printing::Totals2Print(*pr, {benchgen::kProjectName, &t.second}, out).allKmk();
    });
    s.counters["work_items"] = t.second.count();
}
BENCHMARK(BM_Totals2PrintAll)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();

// 全科目印刷 of a master set whose first `range(0)` work items hold 256 items in every part.
void BM_MasterPrintAll(benchmark::State& s)
{
    const QString koji = projects().of(16);
    const QString set = koji + benchgen::kSetFolder;
    const int kmks = int(s.range(0));
    std::array<QString, 258> names;
    std::array<std::array<qint16, 6>, 258> counts{};
    for (int k = 1; k <= kmks; ++k) {
        names[size_t(k)] = benchgen::workItemName(k);
        counts[size_t(k)] = {0, 256, 256, 256, 256, 256};
    }
    const printing::MasterPrintInput in{QStringLiteral("001"), QStringLiteral("ベンチマスター"), &names, &counts,
                                        [&](int k, masters::MasterParts& parts) {
                                            QString part;
                                            masters::Master_1to5_INP(set, k, parts, part);
                                        }};
    auto pr = pdfPrinter(projects().file(QStringLiteral("master.pdf")));
    printAgainstFloor(s, *pr, [&](printing::PageOut* out) { return printing::MasterPrint(*pr, in, out).allKmk(); });
}
BENCHMARK(BM_MasterPrintAll)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->UseManualTime();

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
