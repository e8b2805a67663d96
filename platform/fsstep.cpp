#include "platform/fsstep.h"

#include <utility>

namespace plat {
namespace {

FsStepWatcher& watcher()
{
    static FsStepWatcher w;
    return w;
}

}  // namespace

FsStepWatcher setFsStepWatcher(FsStepWatcher w) { return std::exchange(watcher(), std::move(w)); }

void fsStepDone()
{
    if (const FsStepWatcher& w = watcher()) w();
}

}  // namespace plat
