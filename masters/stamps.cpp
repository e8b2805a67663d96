#include "masters/stamps.h"

#include "core/state.h"

namespace masters {
namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

// The digits without leading zeros ("" for zero), so that texts compare as numbers.
QString significant(const QString& digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits.at(i) == QLatin1Char('0')) ++i;
    return digits.mid(i);
}

}  // namespace

QString Stamp_Digits(const QString& stored)
{
    QString d;
    for (QChar c : stored)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
    if (d.isEmpty()) return QStringLiteral("000000000000");
    if (d.size() < 10) d += QStringLiteral("0000");
    return d;
}

int Stamp_Compare(const QString& a, const QString& b)
{
    const QString x = significant(Stamp_Digits(a));
    const QString y = significant(Stamp_Digits(b));
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QString Stamp_Text(const QString& stored)
{
    const QString d = Stamp_Digits(stored);
    return d.mid(0, 4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2) +
           QLatin1Char(' ') + d.mid(8, 2) + QLatin1Char(':') + d.mid(10, 2);
}

QString EditStamp_Now() { return now().toString(QStringLiteral("yyyyMMddHHmm")); }

QString DateText_Now() { return now().toString(QStringLiteral("yyyy-MM-dd")); }

void setStampClock(std::function<QDateTime()> c) { clock() = std::move(c); }

void MasterStamp_Touch() { core::state().master.MasterStamp = EditStamp_Now(); }

}  // namespace masters
