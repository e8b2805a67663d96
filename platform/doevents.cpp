#include "platform/doevents.h"

#include <QCoreApplication>

namespace plat {
namespace {
bool& busyFlag()
{
    static bool b = false;
    return b;
}
}  // namespace

void DoEvents()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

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
