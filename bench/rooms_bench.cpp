// The room store and the item-master reader on a maximal project: 256 rooms of five full
// parts and a full master set, generated once into a temporary drive root, and on the same
// project with every part empty. The scans, the room read and the room save each run beside
// their floor (floor.h).

#include "floor.h"
#include "gen_project.h"

#include "core/itemmaster.h"
#include "core/roomstore.h"
#include "core/state.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <cstdio>
#include <cstdlib>

namespace {

// The generated projects, made on first use and shared by every benchmark: the full one in
// slot 1, the one with empty parts in slot 2.
struct Project {
    QTemporaryDir root;
    QString full, empty;
    Project()
    {
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        plat::setDriveRoot(root.path());
        QElapsedTimer t;
        t.start();
        full = benchgen::writeProject(QStringLiteral("D:\\KDM_siageデータ"), 1);
        empty = benchgen::writeProject(QStringLiteral("D:\\KDM_siageデータ"), 2, true);
        if (full.isEmpty() || empty.isEmpty()) std::abort();
        std::fprintf(stderr, "generated two 256-room projects in %lld ms\n",
                     static_cast<long long>(t.elapsed()));
        open(full);
    }
    // Makes `koji` the open project.
    static void open(const QString& koji)
    {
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

// The files of one room: its header and its five parts.
QStringList roomFiles(const QString& koji, int room)
{
    const QString folder = koji + core::roomFolderName(room) + QLatin1Char('\\');
    QStringList files{folder + QStringLiteral("RoomPlate.t6d")};
    for (int p = 1; p <= core::kPartCount; ++p) files << folder + core::partFileName(p);
    return files;
}

// Every file a scan of all rooms opens.
std::vector<std::string> scanFiles(const QString& koji)
{
    QStringList files;
    for (int room = 1; room <= core::kRoomCount; ++room) files << roomFiles(koji, room);
    return benchfloor::realPaths(files);
}

// The project of a benchmark: the full one, or with `empty` the one whose parts are empty.
const QString& openProject(bool empty)
{
    Project& p = project();
    const QString& koji = empty ? p.empty : p.full;
    Project::open(koji);
    return koji;
}

void BM_Get_All_Room_BuiDataALU(benchmark::State& s, bool empty)
{
    const auto files = scanFiles(openProject(empty));
    core::RoomHeaders headers;
    core::DKaz dKaz;
    benchfloor::againstFloor(
        s,
        [&] {
            core::Get_All_Room_BuiDataALU(core::state().project.KojiFolder, headers, dKaz);
            benchmark::DoNotOptimize(dKaz);
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(files, false)); });
    if (!empty && dKaz(256, 5) != 1) s.SkipWithError("room 256 not flagged");
    if (headers.RM_NM[256] != QStringLiteral("部屋256")) s.SkipWithError("room 256 not read");
    Project::open(project().full);
}
BENCHMARK_CAPTURE(BM_Get_All_Room_BuiDataALU, full, false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Get_All_Room_BuiDataALU, empty, true)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AllRoomPlate_INP(benchmark::State& s, bool empty)
{
    const auto files = scanFiles(openProject(empty));
    core::RoomHeaders headers;
    core::DKaz dKaz;
    auto rows = std::make_unique<core::KsanGyoData>();
    benchfloor::againstFloor(
        s,
        [&] {
            core::AllRoomPlate_INP(core::state().project.KojiFolder, headers, *rows, dKaz,
                                   core::state().sheet.CurBuiName);
            benchmark::DoNotOptimize(dKaz);
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(files, false)); });
    if (!empty && dKaz(256, 5) != 1) s.SkipWithError("room 256 not flagged");
    Project::open(project().full);
}
BENCHMARK_CAPTURE(BM_AllRoomPlate_INP, full, false)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_AllRoomPlate_INP, empty, true)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RoomData_INP(benchmark::State& s)
{
    const auto files = benchfloor::realPaths(roomFiles(openProject(false), 128));
    auto rows = std::make_unique<core::KsanGyoData>();
    core::DKaz dKaz;
    QString name, floor, mult;
    benchfloor::againstFloor(
        s,
        [&] {
            core::RoomData_INP(core::state().project.KojiFolder, QStringLiteral("128"), name, floor,
                               mult, *rows, dKaz);
            benchmark::DoNotOptimize(rows->at(5, 256));
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(files, true)); });
    if (rows->at(5, 256).GyoSyu != core::kGyoFormula) s.SkipWithError("room 128 not read");
}
BENCHMARK(BM_RoomData_INP)->Unit(benchmark::kMillisecond)->UseManualTime();

// The save of a whole room beside the write of the same bytes, pushed to disk and renamed
// into place.
void BM_RoomData_Out(benchmark::State& s)
{
    const QStringList winFiles = roomFiles(openProject(false), 128);
    auto rows = std::make_unique<core::KsanGyoData>();
    benchgen::fillRoom(*rows, 128);
    core::DKaz dKaz;
    const auto save = [&] {
        if (core::RoomData_Out(core::state().project.KojiFolder, QStringLiteral("128"),
                               QStringLiteral("部屋128"), QStringLiteral("5F"),
                               QStringLiteral("003"), *rows, dKaz) != core::FileStatus::Ok)
            s.SkipWithError("save failed");
    };
    save();
    const auto files = benchfloor::realPaths(winFiles);
    std::vector<QByteArray> bytes;
    for (const std::string& f : files) {
        QFile in(QFile::decodeName(f.c_str()));
        if (!in.open(QIODevice::ReadOnly)) std::abort();
        bytes.push_back(in.readAll());
    }
    benchfloor::againstFloor(s, save, [&] {
        if (!benchfloor::writeFlushRename(files, bytes)) s.SkipWithError("floor write failed");
    });
}
BENCHMARK(BM_RoomData_Out)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SaimokuMaster_INP(benchmark::State& s)
{
    project();
    core::SaimokuMasterData items;
    for (auto _ : s) {
        auto& st = core::state();
        core::SaimokuMaster_INP(core::CurrentSetFolder(st), 3, 128, items,
                                st.master.KmkNameList, st.sheet.CurBuiName);
        benchmark::DoNotOptimize(items[256]);
    }
    if (items[256].CD_Nb.isEmpty()) s.SkipWithError("master not read");
}
BENCHMARK(BM_SaimokuMaster_INP)->Unit(benchmark::kMillisecond);

// One full part file of 256 rows, read and written on its own.
QString partFile() { return project().full + QStringLiteral("Room128\\") + core::partFileName(3); }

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
