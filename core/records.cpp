#include "core/records.h"

#include "platform/cp932.h"

namespace core {
namespace {
const QString kMark = QStringLiteral("***");
}

QString partName(int part)
{
    static const QString names[] = {QString(), QStringLiteral("床"), QStringLiteral("巾木"),
                                    QStringLiteral("壁"), QStringLiteral("壁見切"),
                                    QStringLiteral("天井")};
    return (part >= 1 && part <= kPartCount) ? names[part] : QString();
}

QString partFileName(int part) { return partName(part) + QStringLiteral(".T6d"); }

QString threeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

QString roomFolderName(int room) { return QStringLiteral("Room") + threeDigits(room); }

bool KsanGyoRec::holdsData() const
{
    return !SikiBiko.isEmpty() || !KmkMei.isEmpty() || !SmkMeiSiki.isEmpty() ||
           !TekiyoAtai.isEmpty() || !Tani.isEmpty() || !Tanka1.isEmpty() ||
           !Zokusei.isEmpty() || !Konkyo.isEmpty();
}

void KsanGyoData::clear()
{
    for (auto& part : rows)
        for (auto& r : part) r.clear();
}

bool KsanGyoData::partHoldsData(int part) const
{
    for (int row = 1; row <= kRowCount; ++row)
        if (rows[part][row].holdsData()) return true;
    return false;
}

void RoomHeaders::clear()
{
    RM_NM.fill(QString());
    FLR_NM.fill(QString());
    BySu.fill(QString());
}

QString normalizeUnit(const QString& unit)
{
    static const QString kasho[] = {QStringLiteral("ヶ所"), QStringLiteral("か所"),
                                    QStringLiteral("カ所"), QStringLiteral("ｹ所"),
                                    QStringLiteral("箇所")};
    for (const QString& k : kasho)
        if (unit == k) return QStringLiteral("ｶ所");
    if (unit == QStringLiteral("㎡")) return QStringLiteral("m2");
    return unit;
}

static QString markedHeading(const QString& h) { return h.contains(kMark) ? h : h + kMark; }

QString partLineText(const KsanGyoRec& r)
{
    return SeqWriter::formatRecord({int(r.GyoSyu), markedHeading(r.SikiBiko), r.KmkNo, r.KmkMei,
                                    r.SmkNo, r.SmkMeiSiki, r.TekiyoAtai, normalizeUnit(r.Tani),
                                    r.Tanka1, r.Tanka2, r.Tanka3, r.Zokusei, r.Konkyo,
                                    r.Suryo});
}

void writePartLine(SeqWriter& w, KsanGyoRec& r)
{
    r.Tani = normalizeUnit(r.Tani);
    w.write({int(r.GyoSyu), markedHeading(r.SikiBiko), r.KmkNo, r.KmkMei, r.SmkNo, r.SmkMeiSiki,
             r.TekiyoAtai, r.Tani, r.Tanka1, r.Tanka2, r.Tanka3, r.Zokusei, r.Konkyo, r.Suryo});
}

bool readEmptyPartLine(SeqReader& rd, KsanGyoRec& r)
{
    // The writer's own line for an empty row, without its line end.
    static const QByteArray empty = plat::cp932::encode(partLineText(KsanGyoRec())).chopped(2);
    if (!rd.skipLine(empty)) return false;
    r.clear();
    return true;
}

FileStatus readPartLine(SeqReader& rd, KsanGyoRec& r)
{
    if (readEmptyPartLine(rd, r)) return FileStatus::Ok;
    FileStatus first = rd.read(r.GyoSyu);
    if (first == FileStatus::EndOfFile) return first;
    if (rd.read(r.SikiBiko) == FileStatus::EndOfFile) return FileStatus::Ok;
    const qsizetype mark = r.SikiBiko.indexOf(kMark);
    QString* current[] = {&r.KmkNo, &r.KmkMei, &r.SmkNo, &r.SmkMeiSiki, &r.TekiyoAtai, &r.Tani,
                          &r.Tanka1, &r.Tanka2, &r.Tanka3, &r.Zokusei, &r.Konkyo, &r.Suryo};
    QString* old[] = {&r.KmkNo, &r.KmkMei, &r.SmkNo, &r.SmkMeiSiki, &r.TekiyoAtai,
                      &r.Tani, &r.Tanka1, &r.Zokusei, &r.Konkyo, &r.Suryo};
    if (mark >= 0) {
        for (QString* t : current)
            if (rd.read(*t) == FileStatus::EndOfFile) break;
        r.SikiBiko.truncate(mark);
    } else {
        for (QString* t : old)
            if (rd.read(*t) == FileStatus::EndOfFile) break;
        r.Tanka2.clear();
        r.Tanka3.clear();
    }
    return FileStatus::Ok;
}

}  // namespace core
