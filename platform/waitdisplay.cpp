/*
 * Holds the installed display in a function-local static; Wait() falls back to a static do-nothing
 * display when none is installed.
 */
#include "platform/waitdisplay.h"

#include <utility>

namespace plat {
namespace {

WaitDisplay*& installed()
{
    static WaitDisplay* d = nullptr;
    return d;
}

}  // namespace

WaitDisplay& Wait()
{
    static WaitDisplay nothing;
    WaitDisplay* d = installed();
    return d ? *d : nothing;
}

WaitDisplay* setWaitDisplay(WaitDisplay* display) { return std::exchange(installed(), display); }

}  // namespace plat
