// The room store and the item-master reader on projects of 16, 64 and 256 rooms of five full
// parts with a full master set, generated once into a temporary drive root, and on a project
// of 256 rooms with every part empty. The scans of every room, the room read and the room save
// each run beside their floor (floor.h).

#include "floor.h"
#include "gen_project.h"
#include "sized_projects.h"

#include "core/itemmaster.h"
#include "core/roomstore.h"
#include "core/state.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <cstdio>
#include <cstdlib>

namespace {

// The full projects of 16, 64 and 256 rooms (sized_projects.h) and, made on first use, one of
// 256 rooms whose parts are empty.
struct Project {
    QString empty;
    Project()
    {
        benchgen::sizedProjects().of(256);
        empty = benchgen::writeProject(QStringLiteral("D:\\KDM_siageデータ"), 9, true);
        if (empty.isEmpty()) std::abort();
        open(benchgen::sizedProjects().of(256));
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

// Every file a scan of all rooms opens, for all 256 room numbers (a room that is not there
// is a failed open).
std::vector<std::string> scanFiles(const QString& koji)
{
    const QString base = *plat::realPath(koji);
    std::vector<std::string> files;
    for (int room = 1; room <= core::kRoomCount; ++room) {
        const QString folder = base + QLatin1Char('/') + core::roomFolderName(room) + QLatin1Char('/');
        files.push_back(QFile::encodeName(folder + QStringLiteral("RoomPlate.t6d")).toStdString());
        for (int p = 1; p <= core::kPartCount; ++p)
            files.push_back(QFile::encodeName(folder + core::partFileName(p)).toStdString());
    }
    return files;
}

// The project of a benchmark: a full one of `rooms` rooms, or (rooms 0) the one whose parts
// are empty.
const QString& openProject(int rooms)
{
    Project& p = project();
    const QString& koji = rooms == 0 ? p.empty : benchgen::sizedProjects().of(rooms);
    Project::open(koji);
    return koji;
}

// The bytes of a part line of an empty row, as the files hold it.
QByteArray emptyPartLine() { return plat::cp932::encode(core::partLineText(core::KsanGyoRec())); }

// The scans of every room stop at each part's first data line; their floor reads the same
// files as far (floor.h readToFirstData).
void BM_Get_All_Room_BuiDataALU(benchmark::State& s)
{
    const int rooms = int(s.range(0));
    const auto files = scanFiles(openProject(rooms));
    const QByteArray emptyLine = emptyPartLine();
    core::RoomHeaders headers;
    core::DKaz dKaz;
    benchfloor::againstFloor(
        s,
        [&] {
            (void)core::Get_All_Room_BuiDataALU(core::state().project.KojiFolder, headers, dKaz);
            benchmark::DoNotOptimize(dKaz);
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readToFirstData(files, emptyLine)); });
    const int last = rooms == 0 ? 256 : rooms;
    if (rooms != 0 && dKaz(last, 5) != 1) s.SkipWithError("the last room not flagged");
    if (headers.RM_NM[last] != QStringLiteral("部屋%1").arg(last)) s.SkipWithError("the last room not read");
    Project::open(benchgen::sizedProjects().of(256));
}
// 0: the 256 rooms whose parts are empty.
BENCHMARK(BM_Get_All_Room_BuiDataALU)->Arg(16)->Arg(64)->Arg(256)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AllRoomPlate_INP(benchmark::State& s)
{
    const int rooms = int(s.range(0));
    const auto files = scanFiles(openProject(rooms));
    const QByteArray emptyLine = emptyPartLine();
    core::RoomHeaders headers;
    core::DKaz dKaz;
    auto rows = std::make_unique<core::KsanGyoData>();
    benchfloor::againstFloor(
        s,
        [&] {
            (void)core::AllRoomPlate_INP(core::state().project.KojiFolder, headers, *rows, dKaz,
                                   core::state().sheet.CurBuiName);
            benchmark::DoNotOptimize(dKaz);
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readToFirstData(files, emptyLine)); });
    if (rooms != 0 && dKaz(rooms, 5) != 1) s.SkipWithError("the last room not flagged");
    Project::open(benchgen::sizedProjects().of(256));
}
BENCHMARK(BM_AllRoomPlate_INP)->Arg(16)->Arg(64)->Arg(256)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RoomData_INP(benchmark::State& s)
{
    const auto files = benchfloor::realPaths(roomFiles(openProject(256), 128));
    auto rows = std::make_unique<core::KsanGyoData>();
    core::DKaz dKaz;
    QString name, floor, mult;
    benchfloor::againstFloor(
        s,
        [&] {
            (void)core::RoomData_INP(core::state().project.KojiFolder, QStringLiteral("128"), name, floor,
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
    const QStringList winFiles = roomFiles(openProject(256), 128);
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
QString partFile() { return benchgen::sizedProjects().of(256) + QStringLiteral("Room128\\") + core::partFileName(3); }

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
