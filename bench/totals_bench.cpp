// The totals of the maximal project (256 rooms of five full parts, a master copy of 256 work
// items with 256 items in every part), phase by phase: reading the room files, merging the
// master, writing the merged master files, building the first-order tables, and the screen's
// whole activation with its first paint (the showing and the paint also apart); beside them
// the floor: the same files only read whole, and read and decoded from CP932. Reading the
// rooms and the whole screen also run in turns with their floor (floor.h: the same files read
// whole and split into lines), which they report as floor_ms and ratio.

#include "floor.h"
#include "gen_project.h"

#include "core/records.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/ui/platform.h"
#include "totals/syukei1.h"
#include "totals/ui/frmkdmsiagesyukey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

struct Project {
    QTemporaryDir root;
    QString koji;
    QStringList files;  // real paths of every file the totals read
    std::vector<std::string> roomFiles, allFiles;  // the same, for the floor: rooms, all
    Project()
    {
        QDir().mkpath(root.path() + QStringLiteral("/D"));
        QDir().mkpath(root.path() + QStringLiteral("/C/VODudoraRuvuvaz"));
        plat::setDriveRoot(root.path());
        QElapsedTimer t;
        t.start();
        koji = benchgen::writeProject(QStringLiteral("D:\\KDM_siageデータ"));
        if (koji.isEmpty()) std::abort();
        std::fprintf(stderr, "generated a 256-room project in %lld ms\n", static_cast<long long>(t.elapsed()));
        core::AppState& st = core::state();
        st.project.KojiFolder = koji;
        st.project.KojiName = benchgen::kProjectName;
        st.project.KojiNo = QStringLiteral("001");
        st.master.MasterFolder = benchgen::kSetFolder;
        st.store.ProgDrv = QStringLiteral("C:");
        for (int room = 1; room <= core::kRoomCount; ++room) {
            const QString folder = plat::joinPath(koji, core::roomFolderName(room));
            files << *plat::realPath(plat::joinPath(folder, QStringLiteral("RoomPlate.t6d")));
            for (int p = 1; p <= core::kPartCount; ++p)
                files << *plat::realPath(plat::joinPath(folder, core::partFileName(p)));
        }
        const QString set = plat::joinPath(koji, benchgen::kSetFolder);
        for (int k = 1; k <= 256; ++k) {
            const QString kmk = plat::joinPath(set, QStringLiteral("JKkmk") + core::threeDigits(k));
            files << *plat::realPath(plat::joinPath(kmk, QStringLiteral("KmkName.t6d")));
            for (int p = 1; p <= core::kPartCount; ++p)
                files << *plat::realPath(plat::joinPath(plat::joinPath(kmk, core::partName(p)),
                                                        QStringLiteral("SMKmaster.T6d")));
        }
        for (const QString& f : files) {
            allFiles.push_back(QFile::encodeName(f).toStdString());
            if (allFiles.size() <= size_t(core::kRoomCount) * 6) roomFiles.push_back(allFiles.back());
        }
    }
};

Project& project()
{
    static Project p;
    return p;
}

QByteArray readWhole(const QString& path)
{
    QByteArray bytes;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buf[65536];
    ssize_t got;
    while ((got = ::read(fd, buf, sizeof buf)) > 0) bytes.append(buf, got);
    ::close(fd);
    return bytes;
}

void BM_Floor_ReadRaw(benchmark::State& s)
{
    const Project& pj = project();
    qint64 total = 0;
    for (auto _ : s) {
        total = 0;
        for (const QString& f : pj.files) total += readWhole(f).size();
        benchmark::DoNotOptimize(total);
    }
    s.counters["MB"] = double(total) / 1e6;
    s.counters["files"] = double(pj.files.size());
}
BENCHMARK(BM_Floor_ReadRaw)->Unit(benchmark::kMillisecond);

void BM_Floor_ReadDecode(benchmark::State& s)
{
    const Project& pj = project();
    for (auto _ : s) {
        qint64 chars = 0;
        for (const QString& f : pj.files) chars += plat::cp932::decode(readWhole(f)).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_Floor_ReadDecode)->Unit(benchmark::kMillisecond);

void BM_Totals_ReadRooms(benchmark::State& s)
{
    const Project& pj = project();
    benchfloor::againstFloor(
        s, [&] { benchmark::DoNotOptimize(totals::Syukei1_Read(pj.koji)); },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(pj.roomFiles, false)); });
}
BENCHMARK(BM_Totals_ReadRooms)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Totals_MergeMaster(benchmark::State& s)
{
    const Project& pj = project();
    for (auto _ : s)
        benchmark::DoNotOptimize(totals::MasterDMY_Build(pj.koji, benchgen::kSetFolder));
}
BENCHMARK(BM_Totals_MergeMaster)->Unit(benchmark::kMillisecond);

void BM_Totals_WriteMergedFiles(benchmark::State& s)
{
    const Project& pj = project();
    const totals::MergedMasters m = totals::MasterDMY_Build(pj.koji, benchgen::kSetFolder);
    for (auto _ : s)
        if (totals::MasterDMY_Write(QStringLiteral("C:"), m) != core::FileStatus::Ok) s.SkipWithError("write failed");
}
BENCHMARK(BM_Totals_WriteMergedFiles)->Unit(benchmark::kMillisecond);

void BM_Totals_Build(benchmark::State& s)
{
    const Project& pj = project();
    const totals::MergedMasters m = totals::MasterDMY_Build(pj.koji, benchgen::kSetFolder);
    const totals::SyukeiRooms rooms = totals::Syukei1_Read(pj.koji);
    int cols = 0;
    for (auto _ : s) {
        const totals::Syukei1Table t = totals::Syukei1_Make(rooms, m);
        cols = t.MaxCol;
        benchmark::DoNotOptimize(t.MaxRoom);
    }
    s.counters["maxcol"] = cols;
}
BENCHMARK(BM_Totals_Build)->Unit(benchmark::kMillisecond);

// The screen shown by the screen manager: Load, the activation build and the first paint of
// the 床 tab, as 仕上げ集計表 does it.
void BM_Totals_ScreenFirstPaint(benchmark::State& s)
{
    project();
    plat::ui::setScreenPixels(QSize(1024, 768));
    plat::ui::FormManager& forms = plat::ui::forms();
    const QString name = QString::fromLatin1(frmKDMsiageSYUKEY::kName);
    forms.registerForm(name, [] { return new frmKDMsiageSYUKEY; });
    // The maximal master has more items per part than the merged master holds: the notice
    // is answered at once.
    const plat::MsgHandler previous = plat::setMsgHandler([](const plat::MsgRequest&) { return int(plat::vbOK); });
    const Project& pj = project();
    // The screen shown and painted against the floor; closing it is timed by neither. The
    // showing (Load and the activation) and the first paint are also timed apart.
    frmKDMsiageSYUKEY* f = nullptr;
    using clock = std::chrono::steady_clock;
    double showSeconds = 0, paintSeconds = 0;
    benchfloor::againstFloor(
        s,
        [&] {
            const auto t0 = clock::now();
            f = qobject_cast<frmKDMsiageSYUKEY*>(forms.Show(name));
            const auto t1 = clock::now();
            benchmark::DoNotOptimize(f->grab());
            const auto t2 = clock::now();
            showSeconds += std::chrono::duration<double>(t1 - t0).count();
            paintSeconds += std::chrono::duration<double>(t2 - t1).count();
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(pj.allFiles, false)); },
        [&] {
            if (f->logic().table().MaxRoom != 256) s.SkipWithError("room 256 missing");
            forms.Unload(name);
            QCoreApplication::processEvents();
        });
    const double n = double(std::max<benchmark::IterationCount>(1, s.iterations()));
    s.counters["show_ms"] = showSeconds * 1e3 / n;
    s.counters["paint_ms"] = paintSeconds * 1e3 / n;
    forms.reset();
    plat::setMsgHandler(previous);
}
BENCHMARK(BM_Totals_ScreenFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv); }
