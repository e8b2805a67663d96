/*
 * Holds one replaceable clock function, and every date, time and stamp text is formatted from Now,
 * so fixing the clock fixes them all.
 */
#include "core/clock.h"

namespace core {
namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

}  // namespace

// An empty function, including the unset default, falls back to the system's local time.
QDateTime Now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

void setClock(std::function<QDateTime()> c) { clock() = std::move(c); }

QString DateText_Now() { return Now().toString(QStringLiteral("yyyy-MM-dd")); }
QString TimeText_Now() { return Now().toString(QStringLiteral("HH:mm:ss")); }
QString EditStamp_Now() { return Now().toString(QStringLiteral("yyyyMMddHHmm")); }

}  // namespace core
