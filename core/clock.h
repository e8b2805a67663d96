#pragma once
// The one clock of the program: the default name and date of a new project and the change
// stamps of master sets all read it. Tests fix it.

#include <QDateTime>
#include <QString>

#include <functional>

namespace core {

// Local time now.
QDateTime Now();
// Fixes the clock; an empty function returns to the system clock.
void setClock(std::function<QDateTime()> clock);

// Now as the date text yyyy-mm-dd, the time text hh:mm:ss and the edit stamp yyyymmddhhmm.
QString DateText_Now();
QString TimeText_Now();
QString EditStamp_Now();

}  // namespace core
