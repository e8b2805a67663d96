/*
 * Keeps the step watcher and the step fault in function-local statics; each setter swaps in the
 * new one and returns the old; with none installed, fsStepDone does nothing and fsStepFault
 * answers 0.
 */
#include "platform/fsstep.h"

#include <utility>

namespace plat {
namespace {

FsStepWatcher& watcher()
{
    static FsStepWatcher w;
    return w;
}

FsStepFault& fault()
{
    static FsStepFault f;
    return f;
}

}  // namespace

FsStepWatcher setFsStepWatcher(FsStepWatcher w) { return std::exchange(watcher(), std::move(w)); }

void fsStepDone()
{
    if (const FsStepWatcher& w = watcher()) w();
}

FsStepFault setFsStepFault(FsStepFault f) { return std::exchange(fault(), std::move(f)); }

int fsStepFault()
{
    const FsStepFault& f = fault();
    return f ? f() : 0;
}

}  // namespace plat
