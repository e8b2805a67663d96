// The totals of projects of 16, 64 and 256 full rooms (a master copy of 256 work items with 256
// items in every part; the rooms' items spread over many work items), phase by phase, each
// whole-project step at the three sizes and in turns with its floor (floor.h): reading the
// room files (floor: the same files read whole and split into lines); merging the master and
// writing the merged master files; building the first-order tables; building the second-order
// table over the many work items (floor: the same columns put under their work items with one
// hash lookup each, their texts copied into the rows); and the screen's whole opening with its
// first paint (floor: every file it reads read whole and split, and the five merged master
// files it writes written, pushed to disk and renamed into place).

#include "floor.h"
#include "gen_project.h"
#include "sized_projects.h"

#include "core/itemmaster.h"
#include "core/records.h"
#include "core/state.h"
#include "platform/msgbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/ui/platform.h"
#include "totals/masterdmy.h"
#include "totals/syukei1.h"
#include "totals/syukei2.h"
#include "totals/ui/frmkdmsiagesyukey.h"

#include <QApplication>
#include <QFile>
#include <QHash>

#include <benchmark/benchmark.h>

#include "screen_bench_main.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

const std::array<QString, 5> kPosNames = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                          QStringLiteral("壁見切"), QStringLiteral("天井")};

// A project of the benchmark, open in the shared state, with the files the totals read.
struct Project {
    QString koji;
    std::vector<std::string> roomFiles, allFiles;  // the rooms' files; with the master's
    explicit Project(int roomCount) : koji(benchgen::sizedProjects().of(roomCount))
    {
        core::AppState& st = core::state();
        st.project.KojiFolder = koji;
        st.project.KojiName = benchgen::kProjectName;
        st.project.KojiNo = QStringLiteral("001");
        st.master.MasterFolder = benchgen::kSetFolder;
        st.store.ProgDrv = QStringLiteral("C:");
        QStringList rooms, master;
        for (int room = 1; room <= roomCount; ++room) {
            const QString folder = plat::joinPath(koji, core::roomFolderName(room));
            rooms << plat::joinPath(folder, QStringLiteral("RoomPlate.t6d"));
            for (int p = 1; p <= core::kPartCount; ++p) rooms << plat::joinPath(folder, core::partFileName(p));
        }
        const QString set = plat::joinPath(koji, benchgen::kSetFolder);
        for (int k = 1; k <= 256; ++k) {
            master << core::KmkNamePath(set, k);
            for (int p = 1; p <= core::kPartCount; ++p) master << core::SMKmasterPath(set, k, p);
        }
        roomFiles = benchfloor::realPaths(rooms);
        allFiles = benchfloor::realPaths(rooms + master);
    }
};

void BM_Totals_ReadRooms(benchmark::State& s)
{
    const Project pj(int(s.range(0)));
    benchfloor::againstFloor(
        s, [&] { benchmark::DoNotOptimize(totals::Syukei1_Read(pj.koji)); },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(pj.roomFiles, false)); });
}
BENCHMARK(BM_Totals_ReadRooms)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Totals_MergeMaster(benchmark::State& s)
{
    const Project pj(256);
    for (auto _ : s) benchmark::DoNotOptimize(totals::MasterDMY_Build(pj.koji, benchgen::kSetFolder));
}
BENCHMARK(BM_Totals_MergeMaster)->Unit(benchmark::kMillisecond);

// The five merged master files written, against the same bytes written, pushed to disk and
// renamed into place.
void BM_Totals_WriteMergedFiles(benchmark::State& s)
{
    const Project pj(256);
    const totals::MergedMasters m = totals::MasterDMY_Build(pj.koji, benchgen::kSetFolder);
    if (totals::MasterDMY_Write(QStringLiteral("C:"), m) != core::FileStatus::Ok) std::abort();
    std::vector<std::string> files;
    std::vector<QByteArray> bytes;
    for (int p = 1; p <= core::kPartCount; ++p) {
        const QString real = *plat::realPath(totals::MasterDMY_Path(QStringLiteral("C:"), p));
        QFile f(real);
        if (!f.open(QIODevice::ReadOnly)) std::abort();
        bytes.push_back(f.readAll());
        files.push_back(QFile::encodeName(real).toStdString() + ".floor-copy");
    }
    benchfloor::againstFloor(
        s,
        [&] {
            if (totals::MasterDMY_Write(QStringLiteral("C:"), m) != core::FileStatus::Ok) s.SkipWithError("write failed");
        },
        [&] {
            if (!benchfloor::writeFlushRename(files, bytes)) s.SkipWithError("floor write failed");
        });
    for (const std::string& f : files) std::remove(f.c_str());
}
BENCHMARK(BM_Totals_WriteMergedFiles)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_Totals_Build(benchmark::State& s)
{
    const Project pj(int(s.range(0)));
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
BENCHMARK(BM_Totals_Build)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// The second-order table built from the first-order tables: one work item per name (the
// master's 256 first), one row per column of the name with a total. The floor puts the same
// columns under their names with one hash lookup each and copies their texts into the rows.
void BM_Totals2_Build(benchmark::State& s)
{
    const Project pj(int(s.range(0)));
    const auto t1 = std::make_unique<totals::Syukei1Table>(
        totals::Syukei1_Make(totals::Syukei1_Read(pj.koji), totals::MasterDMY_Build(pj.koji, benchgen::kSetFolder)));
    const QStringList names = totals::Syukei2_MasterKmkNames(pj.koji, benchgen::kSetFolder);
    const totals::Syukei2Source source{*t1, {}, kPosNames};
    int kmks = 0, rows = 0;
    benchfloor::againstFloor(
        s,
        [&] {
            const totals::Syukei2Table t = totals::Syukei2_Make(source, names);
            kmks = t.count();
            rows = 0;
            for (const totals::Syukei2Kmk& k : t.kmk) rows += int(k.rows.size());
        },
        [&] {
            QHash<QString, qsizetype> index;
            std::vector<totals::Syukei2Kmk> kmk;
            for (const QString& n : names)
                if (!index.contains(n)) {
                    index.insert(n, qsizetype(kmk.size()));
                    kmk.push_back({n, {}});
                }
            for (int p = 1; p <= core::kPartCount; ++p)
                for (int j = 1; j <= t1->colCount(p); ++j) {
                    const totals::Syukei1Column& c = t1->col(p, j);
                    auto it = index.constFind(c.KmkName);
                    if (it == index.constEnd()) {
                        it = index.insert(c.KmkName, qsizetype(kmk.size()));
                        kmk.push_back({c.KmkName, {}});
                    }
                    totals::Syukei2Rec r;
                    r.Bui = kPosNames[size_t(p - 1)];
                    r.Code = c.Code;
                    r.SmkName = c.SmkName;
                    r.Tekiyo = c.Tekiyo;
                    r.Biko = c.Biko;
                    r.Tani = c.Tani;
                    r.Kei1 = r.Kei2 = c.Gokei;
                    r.Tanka1 = c.Tanka1;
                    r.Tanka2 = c.Tanka2;
                    r.Tanka3 = c.Tanka3;
                    r.Konkyo = c.Konkyo;
                    kmk[size_t(*it)].rows.push_back(std::move(r));
                }
            benchmark::DoNotOptimize(kmk.data());
        });
    s.counters["work_items"] = kmks;
    s.counters["rows"] = rows;
    if (kmks < 2) s.SkipWithError("the table has one work item");
}
BENCHMARK(BM_Totals2_Build)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();

// The screen shown by the screen manager: Load, the activation (the merged master built and
// its five files written, the rooms read, the tables built) and the first paint of the 床 tab,
// as 仕上げ集計表 does it; closing it (which deletes the merged files) is timed by neither. Its
// floor reads every file the screen reads and writes the five files it writes.
void BM_Totals_ScreenFirstPaint(benchmark::State& s)
{
    const Project pj(int(s.range(0)));
    plat::ui::setScreenPixels(QSize(1024, 768));
    plat::ui::FormManager& forms = plat::ui::forms();
    const QString name = QString::fromLatin1(frmKDMsiageSYUKEY::kName);
    if (!forms.isRegistered(name)) forms.registerForm(name, [] { return new frmKDMsiageSYUKEY; });
    // The maximal master has more items per part than the merged master holds: the notice
    // is answered at once.
    const plat::MsgHandler previous = plat::setMsgHandler([](const plat::MsgRequest&) { return int(plat::vbOK); });
    // The bytes of the five merged master files, written by the floor beside them.
    std::vector<std::string> merged;
    std::vector<QByteArray> mergedBytes;
    {
        const totals::MergedMasters m = totals::MasterDMY_Build(pj.koji, benchgen::kSetFolder);
        for (int p = 1; p <= core::kPartCount; ++p) {
            core::SeqWriter w;
            QString text;
            for (const totals::MasterDMYRec& r : m[size_t(p)])
                text += core::SeqWriter::formatRecord({r.CD_Nb, r.BuiNo, r.KmkMei, r.SM_Nm, r.TK_Yo, r.ZK_sei, r.TN_I,
                                                       r.TN_ka1, r.TN_ka2, r.TN_ka3, r.KN_ky});
            mergedBytes.push_back(plat::cp932::encode(text));
            merged.push_back(QFile::encodeName(benchgen::sizedProjects().root()).toStdString() +
                             "/C/VODudoraRuvuvaz/MasterDMY-floor" + std::to_string(p) + ".t6d");
        }
    }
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
        [&] {
            benchmark::DoNotOptimize(benchfloor::readSplit(pj.allFiles, false));
            if (!benchfloor::writeFlushRename(merged, mergedBytes)) s.SkipWithError("floor write failed");
        },
        [&] {
            if (f->logic().table().MaxRoom != int(s.range(0))) s.SkipWithError("a room is missing");
            forms.Unload(name);
            QCoreApplication::processEvents();
        });
    const double n = double(std::max<benchmark::IterationCount>(1, s.iterations()));
    s.counters["show_ms"] = showSeconds * 1e3 / n;
    s.counters["paint_ms"] = paintSeconds * 1e3 / n;
    for (const std::string& m : merged) std::remove(m.c_str());
    forms.reset();
    plat::setMsgHandler(previous);
}
BENCHMARK(BM_Totals_ScreenFirstPaint)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv); }
