// The data-folder scan over a full data folder: 512 project folders, each with its title file.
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
    start::DataFolder_Scan(kData);  // warm the file system caches
    for (auto _ : bs) {
        const auto r = start::DataFolder_Scan(kData);
        benchmark::DoNotOptimize(r);
    }
    if (core::state().projects.KojiNameList[512] != QStringLiteral("工事512"))
        bs.SkipWithError("the scan did not list slot 512");
    plat::setDriveRoot(QString());
}
BENCHMARK(BM_DataFolderScan512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
