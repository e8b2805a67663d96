// Copying a maximal project (256 rooms whose five parts fill all 256 rows, with its own copy of
// a full master set) into an empty slot, as the project list's copy does it: the tree under a
// temporary name, the rename into place and the scan of the data folder that follows. Also
// the copy of a full master set from the library into a project when it is opened.
#include "gen_project.h"

#include "core/state.h"
#include "core/title.h"
#include "platform/drives.h"
#include "start/copydelete.h"
#include "start/project.h"
#include "start/scan.h"
#include "start/services.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kData = QStringLiteral("D:\\KDM_siageデータ");

struct Root {
    QTemporaryDir dir;
    Root()
    {
        QDir().mkpath(dir.path() + QStringLiteral("/C"));
        QDir().mkpath(dir.path() + QStringLiteral("/D"));
        plat::setDriveRoot(dir.path());
        core::resetState();
        core::StoreState& s = core::state().store;
        s.ProgDrv = s.MasterDrv = s.DataDrv = QStringLiteral("D:");
        s.DataFolder = QStringLiteral("\\KDM_siageデータ");
        s.DataPath = kData;
        if (!plat::makeDir(kData)) std::abort();
    }
    ~Root()
    {
        plat::setDriveRoot(QString());
        core::resetState();
    }
};

void BM_ProjectCopy256Rooms(benchmark::State& bs)
{
    Root root;
    if (benchgen::writeProject(kData, 1).isEmpty()) {
        bs.SkipWithError("the project could not be written");
        return;
    }
    start::DataFolder_Scan(kData);
    const start::StartServices services;
    const QString copy = kData + QStringLiteral("\\t6d_002_") + benchgen::kProjectName;
    for (auto _ : bs) {
        start::KojiCopyState cs;
        start::KojiCopy_Start(1, cs);
        if (start::KojiCopy_Target(2, cs, services) != start::CopyOutcome::Copied) {
            bs.SkipWithError("the copy failed");
            break;
        }
        bs.PauseTiming();
        const bool cleared = bool(plat::deleteTree(copy, kData, QStringLiteral("t6d_???_*")));
        start::DataFolder_Scan(kData);
        bs.ResumeTiming();
        if (!cleared) {
            bs.SkipWithError("the copy could not be deleted");
            break;
        }
    }
}
BENCHMARK(BM_ProjectCopy256Rooms)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MasterSetCopyOnOpening(benchmark::State& bs)
{
    Root root;
    const QString library = QStringLiteral("D:\\KDM_siageMaster");
    if (!plat::makeDir(library)) {
        bs.SkipWithError("the library could not be made");
        return;
    }
    if (!benchgen::writeMasterSet(plat::joinPath(library, benchgen::kSetFolder))) {
        bs.SkipWithError("the master set could not be written");
        return;
    }
    const QString koji = kData + QStringLiteral("\\t6d_001_工事");
    if (!plat::makeDir(koji)) {
        bs.SkipWithError("the project folder could not be made");
        return;
    }
    core::KojiTytle_Write(koji, {QStringLiteral("工事"), QString(), QStringLiteral("D:"),
                                 QStringLiteral("001"), QStringLiteral("ベンチマスター")});
    start::DataFolder_Scan(kData);
    const start::StartServices services;
    for (auto _ : bs) {
        if (start::KojiOk_Click(1, services).face != start::StartFace::Menu) {
            bs.SkipWithError("the set was not copied in");
            break;
        }
        bs.PauseTiming();
        const bool cleared = bool(plat::deleteTree(plat::joinPath(koji, benchgen::kSetFolder), koji, QStringLiteral("T6M*")));
        bs.ResumeTiming();
        if (!cleared) {
            bs.SkipWithError("the copied set could not be deleted");
            break;
        }
    }
}
BENCHMARK(BM_MasterSetCopyOnOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
