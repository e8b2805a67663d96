// The room store and the item-master reader on a maximal project: 256 rooms of five full
// parts and a full master set, generated once into a temporary drive root.

#include "gen_project.h"

#include "core/itemmaster.h"
#include "core/roomstore.h"
#include "core/state.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "tests/support/no_progress.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The generated project, made on first use and shared by every benchmark.
struct Project {
    QTemporaryDir root;
    QString koji;
    Project()
    {
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root.path());
        QElapsedTimer t;
        t.start();
        koji = benchgen::writeProject(QStringLiteral("D:\\KDM_siageデータ"));
        if (koji.isEmpty()) std::abort();
        std::fprintf(stderr, "generated a 256-room project in %lld ms\n",
                     static_cast<long long>(t.elapsed()));
        core::AppState& st = core::state();
        st.project.KojiFolder = koji;
        st.project.KojiNo = QStringLiteral("001");
        st.master.MasterFolder = benchgen::kSetFolder;
    }
};

Project& project()
{
    static Project p;
    return p;
}

void BM_Get_All_Room_BuiDataALU(benchmark::State& s)
{
    project();
    NoSheetProgress sheet;
    core::RoomHeaders headers;
    core::DKaz dKaz;
    for (auto _ : s) {
        core::Get_All_Room_BuiDataALU(sheet, headers, dKaz);
        benchmark::DoNotOptimize(dKaz);
    }
    if (dKaz(256, 5) != 1) s.SkipWithError("room 256 not flagged");
}
BENCHMARK(BM_Get_All_Room_BuiDataALU)->Unit(benchmark::kMillisecond);

void BM_AllRoomPlate_INP(benchmark::State& s)
{
    project();
    NoSheetProgress sheet;
    core::RoomHeaders headers;
    core::DKaz dKaz;
    auto rows = std::make_unique<core::KsanGyoData>();
    for (auto _ : s) {
        core::AllRoomPlate_INP(sheet, headers, *rows, dKaz);
        benchmark::DoNotOptimize(dKaz);
    }
}
BENCHMARK(BM_AllRoomPlate_INP)->Unit(benchmark::kMillisecond);

void BM_RoomData_INP(benchmark::State& s)
{
    project();
    auto rows = std::make_unique<core::KsanGyoData>();
    core::DKaz dKaz;
    QString name, floor, mult;
    for (auto _ : s) {
        core::RoomData_INP(QStringLiteral("128"), name, floor, mult, *rows, dKaz);
        benchmark::DoNotOptimize(rows->at(5, 256));
    }
    if (rows->at(5, 256).GyoSyu != core::kGyoFormula) s.SkipWithError("room 128 not read");
}
BENCHMARK(BM_RoomData_INP)->Unit(benchmark::kMillisecond);

void BM_RoomData_Out(benchmark::State& s)
{
    project();
    NoSheetProgress sheet;
    auto rows = std::make_unique<core::KsanGyoData>();
    benchgen::fillRoom(*rows, 128);
    core::DKaz dKaz;
    for (auto _ : s) {
        if (core::RoomData_Out(sheet, QStringLiteral("128"), QStringLiteral("部屋128"),
                               QStringLiteral("5F"), QStringLiteral("003"), *rows, dKaz) !=
            core::FileStatus::Ok)
            s.SkipWithError("save failed");
    }
}
BENCHMARK(BM_RoomData_Out)->Unit(benchmark::kMillisecond);

void BM_SaimokuMaster_INP(benchmark::State& s)
{
    project();
    NoSheetProgress bar;
    core::SaimokuMasterData items;
    for (auto _ : s) {
        core::SaimokuMaster_INP(bar, 3, 128, items);
        benchmark::DoNotOptimize(items[256]);
    }
    if (items[256].CD_Nb.isEmpty()) s.SkipWithError("master not read");
}
BENCHMARK(BM_SaimokuMaster_INP)->Unit(benchmark::kMillisecond);

// One full part file of 256 rows, read and written on its own.
QString partFile() { return project().koji + QStringLiteral("Room128\\") + core::partFileName(3); }

void BM_PartFile_Read(benchmark::State& s)
{
    const QString path = partFile();
    auto rows = std::make_unique<core::KsanGyoData>();
    for (auto _ : s) {
        core::SeqReader rd;
        if (rd.open(path) != core::FileStatus::Ok) s.SkipWithError("open failed");
        for (int r = 1; r <= core::kRowCount; ++r) {
            rows->at(3, r).clear();
            core::readPartLine(rd, rows->at(3, r));
        }
        benchmark::DoNotOptimize(rows->at(3, 256));
    }
}
BENCHMARK(BM_PartFile_Read)->Unit(benchmark::kMicrosecond);

void BM_PartFile_Write(benchmark::State& s)
{
    const QString path = partFile();
    auto rows = std::make_unique<core::KsanGyoData>();
    benchgen::fillRoom(*rows, 128);
    for (auto _ : s) {
        core::SeqWriter w;
        if (w.open(path) != core::FileStatus::Ok) s.SkipWithError("open failed");
        for (int r = 1; r <= core::kRowCount; ++r) core::writePartLine(w, rows->at(3, r));
        if (w.commit() != core::FileStatus::Ok) s.SkipWithError("commit failed");
    }
}
BENCHMARK(BM_PartFile_Write)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
