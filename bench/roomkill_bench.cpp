// The long run of the room-save kill test: a child process saves rooms in a loop and is
// killed with SIGKILL at random moments, hundreds of times; after each kill every room must
// read back wholly old or wholly new and the next save must leave no temporary entry. The
// counters report the kills, the saves that landed between kills, and the faults (0).

#include "core/state.h"
#include "platform/drives.h"
#include "tests/support/room_kill.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_RoomSaveKills(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir root;
        QDir().mkpath(root.path() + QStringLiteral("/D/KDM_siageデータ/t6d_001_kill"));
        plat::setDriveRoot(root.path());
        core::resetState();
        core::state().project.KojiFolder = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_kill\\");
        const roomkill::Result r = roomkill::run(int(state.range(0)), 20000, 4711);
        for (const QString& f : r.faults) std::fprintf(stderr, "%s\n", qPrintable(f));
        state.counters["kills"] = r.kills;
        state.counters["saves_between_kills"] = r.savesSeen;
        state.counters["faults"] = double(r.faults.size());
        plat::setDriveRoot(QString());
    }
}
BENCHMARK(BM_RoomSaveKills)->Arg(800)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
