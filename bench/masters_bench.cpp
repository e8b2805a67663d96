// The index load of a full master set (256 work items, five parts of 256 named rows each:
// 1 + 256 + 1280 files) beside its floor (floor.h), the save of one part file, and the change
// of one part through a swap of the whole set.
#include "floor.h"

#include "core/records.h"
#include "core/state.h"
#include "masters/masterfiles.h"
#include "masters/masterindex.h"
#include "platform/drives.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const QString kSet = QStringLiteral("E:\\KDM_siageMaster\\T6M001_標準");

masters::SaimokuArray fullPart()
{
    masters::SaimokuArray rows;
    for (int r = 1; r <= 256; ++r)
        rows[r] = {QStringLiteral("A-%1").arg(r), QStringLiteral("ビニル床シート%1").arg(r),
                   QStringLiteral("t=2.5 ノンスキッド"), QStringLiteral("m2"), QStringLiteral("3500"),
                   QStringLiteral("3200"), QString(), QStringLiteral("防滑"), QStringLiteral("公共")};
    return rows;
}

struct FullSet {
    QTemporaryDir root;
    FullSet()
    {
        QDir().mkpath(root.path() + QStringLiteral("/E"));
        plat::setDriveRoot(root.path());
        if (!plat::makePath(kSet)) std::abort();
        masters::MasterName_Write(kSet, {QStringLiteral("標準"), QStringLiteral("202405201030")});
        const masters::SaimokuArray rows = fullPart();
        for (int k = 1; k <= 256; ++k) {
            masters::KmkName_Write(kSet, k, QStringLiteral("科目%1").arg(k));
            for (int p = 1; p <= 5; ++p) {
                if (!plat::makePath(masters::PartFolderPath(kSet, k, p))) std::abort();
                masters::SMKmaster_Write(masters::SMKmasterPath(kSet, k, p), rows);
            }
        }
        core::resetState();
        core::state().store.MasterDrv = QStringLiteral("E:");
        core::state().master.MasterFolder = QStringLiteral("T6M001_標準");
    }
    ~FullSet() { plat::setDriveRoot(QString()); }
};

void BM_MasterIndexLoadFullSet(benchmark::State& bs)
{
    FullSet set;
    QStringList winFiles{masters::MasterNamePath(kSet)};
    for (int k = 1; k <= 256; ++k) {
        winFiles << masters::KmkNamePath(kSet, k);
        for (int p = 1; p <= 5; ++p) winFiles << masters::SMKmasterPath(kSet, k, p);
    }
    const auto files = benchfloor::realPaths(winFiles);
    masters::MasterIndex_Load(core::state());  // warm the file system caches
    benchfloor::againstFloor(
        bs, [] { masters::MasterIndex_Load(core::state()); },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(files, true)); });
    if (core::state().master.SaimokuCountTbl[256][5] != 256)
        bs.SkipWithError("the load did not count work item 256");
}
BENCHMARK(BM_MasterIndexLoadFullSet)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SavePartFile(benchmark::State& bs)
{
    FullSet set;
    const masters::SaimokuArray rows = fullPart();
    const QString path = masters::SMKmasterPath(kSet, 1, 1);
    for (auto _ : bs) {
        if (masters::SMKmaster_Write(path, rows) != core::FileStatus::Ok)
            bs.SkipWithError("the part could not be written");
    }
}
BENCHMARK(BM_SavePartFile)->Unit(benchmark::kMillisecond);

// The save of one part as the item editor makes it: the whole set goes through a folder swap
// (a new tree of hard links, the part written into it, the folders given their modes, the
// exchange and the removal of the old tree).
void BM_SetChangeOfOnePart(benchmark::State& bs)
{
    FullSet set;
    const masters::SaimokuArray rows = fullPart();
    for (auto _ : bs) {
        const QString fault = masters::SetFiles_Change(kSet, [&](const QString& w) -> QString {
            return masters::SMKmaster_Write(masters::SMKmasterPath(w, 1, 1), rows) == core::FileStatus::Ok
                       ? QString()
                       : QStringLiteral("write");
        });
        if (!fault.isEmpty()) bs.SkipWithError("the set could not be changed");
    }
}
BENCHMARK(BM_SetChangeOfOnePart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
