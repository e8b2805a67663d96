/*
 * DoEvents calls the installed watcher, then processes pending Qt events when an application
 * exists. BusyGuard shares one process-wide flag: only the guard that found it clear owns and
 * later clears it.
 */
#include "platform/doevents.h"

#include <QCoreApplication>

#include <utility>

namespace plat {
namespace {
bool& busyFlag()
{
    static bool b = false;
    return b;
}

DoEventsWatcher& watcher()
{
    static DoEventsWatcher w;
    return w;
}
}  // namespace

DoEventsWatcher setDoEventsWatcher(DoEventsWatcher w) { return std::exchange(watcher(), std::move(w)); }

void DoEvents()
{
    if (watcher()) watcher()();
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// A guard made while another is held owns nothing, so its destruction leaves the flag set for the
// outer guard.
BusyGuard::BusyGuard() : owner_(!busyFlag())
{
    if (owner_) busyFlag() = true;
}

BusyGuard::~BusyGuard()
{
    if (owner_) busyFlag() = false;
}

bool BusyGuard::busy() { return busyFlag(); }

}  // namespace plat
