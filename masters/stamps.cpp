#include "masters/stamps.h"

#include "core/state.h"

#include <QStringList>

namespace masters {
namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> c;
    return c;
}

QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

}  // namespace

QString Stamp_Digits(const QString& stored)
{
    // Runs of digits; texts with separators are read as year, month, day and an optional
    // hour and minute, as the stamp reader of the set files reads them.
    QStringList runs;
    QString cur;
    for (QChar c : stored) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            cur += c;
        } else if (!cur.isEmpty()) {
            runs << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty()) runs << cur;
    if (runs.isEmpty()) return QStringLiteral("000000000000");
    auto two = [](const QString& t) { return t.rightJustified(2, QLatin1Char('0')); };
    auto small = [](const QString& t) { return t.size() <= 2; };
    if (runs.size() >= 3 && runs[0].size() == 4 && small(runs[1]) && small(runs[2])) {
        QString time;
        if (runs.size() == 3) time = QStringLiteral("0000");
        else if (runs.size() == 4 && runs[3].size() == 4) time = runs[3];
        else if (small(runs[3]) && (runs.size() == 4 || small(runs[4])))
            time = two(runs[3]) + (runs.size() >= 5 ? two(runs[4]) : QStringLiteral("00"));
        if (!time.isEmpty()) return runs[0] + two(runs[1]) + two(runs[2]) + time;
    }
    return runs.join(QString()).left(12).leftJustified(12, QLatin1Char('0'));
}

int Stamp_Compare(const QString& a, const QString& b)
{
    // Both are twelve digits: comparing the texts compares the numbers.
    const int c = Stamp_Digits(a).compare(Stamp_Digits(b));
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
