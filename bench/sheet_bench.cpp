// The calculation sheet on a maximal project (256 rooms of five full parts): its activation
// (headers and data flags of every room, the first room, the reference room, the fittings
// names and the five remembered lists, the part 床 filled into its grid), the same files read
// raw for comparison, 次室 (save the part on screen, read the next room, fill the grid) and a
// part-tab switch (save the part left, fill the grid of the new one).

#include "floor.h"
#include "gen_project.h"

#include "core/state.h"
#include "platform/drives.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/ui/platform.h"
#include "sheet/combolists.h"
#include "item_select/legend.h"
#include "item_select/ui/itempictures.h"
#include "masters/masterfiles.h"
#include "sheet/ui/frmkdmsiagekeisan.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kSheet = QString::fromLatin1(frmKDMsiageKeisan::kName);

// The generated project with its program folder, made on first use.
struct Project {
    QTemporaryDir root;
    QString koji;
    Project()
    {
        QDir().mkpath(root.path() + QStringLiteral("/C/VODudoraRuvuvaz"));
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root.path());
        QElapsedTimer t;
        t.start();
        koji = benchgen::writeProject(QStringLiteral("D:\\KDM_siageデータ"));
        if (koji.isEmpty()) std::abort();
        // Full remembered lists.
        for (int i = 0; i < sheet::kComboLists; ++i) {
            QStringList list;
            for (int k = 1; k <= 200; ++k) list << QStringLiteral("履歴%1").arg(k);
            sheet::ComboList_Save(sheet::comboFilePath(QStringLiteral("C:"), sheet::ComboId(i)),
                                  sheet::ComboId(i), list);
        }
        std::fprintf(stderr, "generated a 256-room project in %lld ms\n",
                     static_cast<long long>(t.elapsed()));
    }
    void setState() const
    {
        core::resetState();
        core::AppState& st = core::state();
        st.project.KojiFolder = koji;
        st.project.KojiNo = QStringLiteral("001");
        st.project.KojiName = benchgen::kProjectName;
        st.store.ProgDrv = QStringLiteral("C:");
        st.master.MasterFolder = benchgen::kSetFolder;
    }
    // Every file the activation opens, read whole.
    QStringList activationFiles() const
    {
        QStringList files{koji + QStringLiteral("PosName.T6d"), koji + QStringLiteral("TateguDat.t6d")};
        for (int room = 1; room <= core::kRoomCount; ++room) {
            const QString folder = koji + core::roomFolderName(room) + QLatin1Char('\\');
            files << folder + QStringLiteral("RoomPlate.t6d");
            for (int p = 1; p <= core::kPartCount; ++p) files << folder + core::partFileName(p);
        }
        for (int twice = 0; twice < 2; ++twice) {
            const QString folder = koji + core::roomFolderName(1) + QLatin1Char('\\');
            files << folder + QStringLiteral("RoomPlate.t6d");
            for (int p = 1; p <= core::kPartCount; ++p) files << folder + core::partFileName(p);
        }
        for (int i = 0; i < sheet::kComboLists; ++i)
            files << sheet::comboFilePath(QStringLiteral("C:"), sheet::ComboId(i));
        return files;
    }
};

Project& project()
{
    static Project p;
    return p;
}

frmKDMsiageKeisan* showSheet()
{
    plat::ui::FormManager& forms = plat::ui::forms();
    if (!forms.isRegistered(kSheet)) forms.registerForm(kSheet, [] { return new frmKDMsiageKeisan; });
    return qobject_cast<frmKDMsiageKeisan*>(forms.Show(kSheet));
}

void closeSheet()
{
    plat::ui::forms().reset();
    QCoreApplication::processEvents();
}

// The files of an activation, read raw: opened and read whole, nothing decoded.
void BM_ActivationFilesRaw(benchmark::State& s)
{
    const QStringList files = project().activationFiles();
    std::vector<QString> real;
    for (const QString& f : files)
        if (auto r = plat::realPath(f)) real.push_back(*r);
    qint64 bytes = 0;
    for (auto _ : s) {
        bytes = 0;
        for (const QString& path : real) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) bytes += f.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    s.counters["files"] = double(real.size());
    s.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_ActivationFilesRaw)->Unit(benchmark::kMillisecond);

// The sheet becoming the active screen again (the screen exists, as when the plan screen
// hands back): everything of the activation, the grid of 床 filled.
void BM_SheetActivate(benchmark::State& s, const QSize& screen)
{
    project().setState();
    plat::ui::setScreenPixels(screen);
    frmKDMsiageKeisan* sheet = showSheet();
    for (auto _ : s) {
        sheet->Activate();
        benchmark::DoNotOptimize(sheet->KsanGrid[0]->TextMatrix(256, 2));
    }
    if (sheet->KsanGrid[0]->TextMatrix(255, 2).isEmpty()) s.SkipWithError("grid not filled");
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK_CAPTURE(BM_SheetActivate, at1024x768, QSize(1024, 768))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SheetActivate, at1920x1080, QSize(1920, 1080))->Unit(benchmark::kMillisecond);

// 仕上げ計算書 from nothing: the screen made and laid out, then activated.
void BM_SheetLoadAndActivate(benchmark::State& s)
{
    project().setState();
    plat::ui::setScreenPixels(QSize(1024, 768));
    for (auto _ : s) {
        benchmark::DoNotOptimize(showSheet());
        s.PauseTiming();
        closeSheet();
        project().setState();
        s.ResumeTiming();
    }
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK(BM_SheetLoadAndActivate)->Unit(benchmark::kMillisecond);

// 次室 and 前室 in turn between rooms 128 and 129: the part on screen saved, the other room
// read, its grid filled.
void BM_NextRoom(benchmark::State& s)
{
    project().setState();
    plat::ui::setScreenPixels(QSize(1024, 768));
    frmKDMsiageKeisan* sheet = showSheet();
    sheet->logic().HeyaJump(128);
    sheet->sync();
    bool forward = true;
    for (auto _ : s) {
        (forward ? sheet->ComRoomAto : sheet->ComRoomMae)->click();
        forward = !forward;
    }
    if (sheet->logic().room() != 128 && sheet->logic().room() != 129) s.SkipWithError("room lost");
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK(BM_NextRoom)->Unit(benchmark::kMillisecond);

// A part-tab switch: the part left saved, the new part's grid filled.
void BM_TabSwitch(benchmark::State& s)
{
    project().setState();
    plat::ui::setScreenPixels(QSize(1024, 768));
    frmKDMsiageKeisan* sheet = showSheet();
    int tab = 0;
    for (auto _ : s) {
        tab = (tab + 1) % sheet::kTabs;
        sheet->SiageTab->setTab(tab);
    }
    if (sheet->logic().currentTab() != tab) s.SkipWithError("tab not switched");
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK(BM_TabSwitch)->Unit(benchmark::kMillisecond);

}  // namespace


namespace {

// The work-item panel opened on the sheet and shown (its 256 rows filled). With `recount`
// every opening reads the work-item names and counts the items of part 床 of all 256 work
// items again, as the first opening on a sheet does; without, the counts read once serve
// every later opening. Measured in turns with its floor: the 256 name files and the 256 part
// files of 床 read whole and split into lines.
void BM_WorkItemPanelOpen(benchmark::State& s, bool recount)
{
    project().setState();
    plat::ui::setScreenPixels(QSize(1024, 768));
    frmKDMsiageKeisan* sheet = showSheet();
    item_select::ui::ItemPictures& panels = sheet->itemPanels();
    QStringList files;
    const QString set = project().koji + benchgen::kSetFolder;
    for (int k = 1; k <= 256; ++k)
        files << masters::KmkNamePath(set, k) << masters::SMKmasterPath(set, k, 1);
    const auto real = benchfloor::realPaths(files);
    benchfloor::againstFloor(
        s,
        [&] {
            if (recount) panels.logic().forgetCounts();
            panels.logic().open(sheet->logic());
            sheet->sync();
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(real, false)); },
        [&] {
            sheet->logic().itemPanelClosed(false);
            sheet->sync();
        });
    if (panels.logic().count(256, 1) != 256) s.SkipWithError("work item 256 not counted");
    closeSheet();
    plat::ui::setScreenPixels(QSize());
}
BENCHMARK_CAPTURE(BM_WorkItemPanelOpen, counting, true)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_WorkItemPanelOpen, counted, false)->Unit(benchmark::kMillisecond)->UseManualTime();

// The stacked-item legend over the 256 full rooms: every room's header and part 床 read and
// its item runs collected, beside its floor (the same 512 files read whole and split).
void BM_LegendCollect(benchmark::State& s)
{
    project().setState();
    std::array<QString, core::kRoomCount + 1> names;
    QStringList files;
    for (int room = 1; room <= core::kRoomCount; ++room) {
        names[size_t(room)] = QStringLiteral("部屋%1").arg(room);
        const QString folder = project().koji + core::roomFolderName(room) + QLatin1Char('\\');
        files << folder + QStringLiteral("RoomPlate.t6d") << folder + core::partFileName(1);
    }
    const auto real = benchfloor::realPaths(files);
    int samples = 0;
    benchfloor::againstFloor(
        s, [&] { samples = item_select::Get_Bui_AllData(project().koji, 1, names).SampleCount(); },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(real, false)); });
    s.counters["samples"] = samples;
    if (samples == 0) s.SkipWithError("no sample found");
}
BENCHMARK(BM_LegendCollect)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv); }
