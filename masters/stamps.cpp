/*
 * Reads stored change stamps through the item-master stamp reader, compares and formats them by
 * their twelve-digit form, and marks a set as edited with the current edit stamp.
 */
#include "masters/stamps.h"

#include "core/itemmaster.h"

#include <QStringList>

namespace masters {
QString Stamp_Digits(const QString& stored) { return core::MasterStamp_Digits(stored); }

int Stamp_Compare(const QString& a, const QString& b)
{
    // Both are twelve digits: comparing the texts compares the numbers.
    const int c = Stamp_Digits(a).compare(Stamp_Digits(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString Stamp_Text(const QString& stored)
{
    const QString d = Stamp_Digits(stored);
    // Cuts the twelve digits into fields: 202405201430 gives "2024-05-20 14:30", and a bare date
    // shows 00:00.
    return d.mid(0, 4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2) +
           QLatin1Char(' ') + d.mid(8, 2) + QLatin1Char(':') + d.mid(10, 2);
}

void MasterStamp_Touch(core::MasterState& master) { master.MasterStamp = EditStamp_Now(); }

}  // namespace masters
