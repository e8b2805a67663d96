// The data-folder scan over a full data folder: 512 project folders, each with its title file,
// beside its floor: reading the 512 title files (floor.h).
#include "floor.h"
#include "project_list_fixture.h"
#include "core/records.h"
#include "core/state.h"
#include "core/title.h"
#include "platform/drives.h"
#include "start/scan.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kData = QStringLiteral("D:\\KDM_siageデータ");

void BM_DataFolderScan512(benchmark::State& bs)
{
    QTemporaryDir root;
    QDir().mkpath(root.path() + QStringLiteral("/D"));
    plat::setDriveRoot(root.path());
    writeProjectList512(kData, QStringLiteral("D:"));
    QStringList titles;
    for (int i = 1; i <= 512; ++i)
        titles << core::KojiTytle_Path(kData + QStringLiteral("\\t6d_") + core::threeDigits(i) +
                                       QStringLiteral("_工事") + QString::number(i));
    const auto files = benchfloor::realPaths(titles);
    start::DataFolder_Scan(kData);  // warm the file system caches
    benchfloor::againstFloor(
        bs,
        [] {
            const auto r = start::DataFolder_Scan(kData);
            benchmark::DoNotOptimize(r);
        },
        [&] { benchmark::DoNotOptimize(benchfloor::readSplit(files, false)); });
    if (core::state().projects.KojiNameList[512] != QStringLiteral("工事512"))
        bs.SkipWithError("the scan did not list slot 512");
    plat::setDriveRoot(QString());
}
BENCHMARK(BM_DataFolderScan512)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
