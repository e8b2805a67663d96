/*
 * Names parts and room folders, tests and empties calculation-sheet rows, and writes and reads one
 * part line. Writing always gives the current form, whose heading carries "***". Reading tells
 * that form from the older one, which lacks Tanka2 and Tanka3, by looking for the mark in the
 * heading's raw bytes. An empty row's line is taken whole by byte comparison; any other line is
 * read item by item, skipping what the options leave out.
 */
#include "core/records.h"

#include "platform/cp932.h"

#include <span>

namespace core {
namespace {
// This mark tells a current-form heading from an old one; readPartLine looks for these three bytes
// in the raw heading.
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

// The width is a minimum: 7 gives "007", and 1234 keeps all four digits.
QString threeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

QString roomFolderName(int room) { return QStringLiteral("Room") + threeDigits(room); }

bool KsanGyoRec::holdsData() const
{
    return !SikiBiko.isEmpty() || !KmkMei.isEmpty() || !SmkMeiSiki.isEmpty() ||
           !TekiyoAtai.isEmpty() || !Tani.isEmpty() || !Tanka1.isEmpty() ||
           !Zokusei.isEmpty() || !Konkyo.isEmpty();
}

namespace {

// A text whose storage no other QString shares is shrunk to length 0 and keeps its capacity. A
// shared text is replaced by a null string, so the other holder keeps its text.
void clearKeepingStorage(QString& s)
{
    if (s.isDetached()) s.resize(0);
    else s = QString();
}

}  // namespace

void KsanGyoRec::clearKeepingStorage()
{
    GyoSyu = 0;
    // These are all thirteen text fields of KsanGyoRec. A field added to the row but not listed
    // here would keep its old text through this clear.
    for (QString* s : {&SikiBiko, &KmkNo, &KmkMei, &SmkNo, &SmkMeiSiki, &TekiyoAtai, &Tani,
                       &Tanka1, &Tanka2, &Tanka3, &Zokusei, &Konkyo, &Suryo})
        core::clearKeepingStorage(*s);
}

void KsanGyoData::clear()
{
    for (auto& part : rows)
        for (auto& r : part) r.clear();
}

void KsanGyoData::clearKeepingStorage()
{
    for (auto& part : rows)
        for (auto& r : part) r.clearKeepingStorage();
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
    // The test compares the whole text: "ヶ所 " with a trailing blank, or "2ヶ所", comes back
    // unchanged.
    static const QString kasho[] = {QStringLiteral("ヶ所"), QStringLiteral("か所"),
                                    QStringLiteral("カ所"), QStringLiteral("ｹ所"),
                                    QStringLiteral("箇所")};
    for (const QString& k : kasho)
        if (unit == k) return QStringLiteral("ｶ所");
    if (unit == QStringLiteral("㎡")) return QStringLiteral("m2");
    return unit;
}

// Adds the mark only once: "A" becomes "A***", while "A***" and "A***B" stay as they are.
static QString markedHeading(const QString& h) { return h.contains(kMark) ? h : h + kMark; }

QString partLineText(const KsanGyoRec& r)
{
    return SeqWriter::formatRecord({int(r.GyoSyu), markedHeading(r.SikiBiko), r.KmkNo, r.KmkMei,
                                    r.SmkNo, r.SmkMeiSiki, r.TekiyoAtai, normalizeUnit(r.Tani),
                                    r.Tanka1, r.Tanka2, r.Tanka3, r.Zokusei, r.Konkyo,
                                    r.Suryo});
}

// Only the unit changes in the row itself; the mark goes into the written line, and the row's
// SikiBiko stays without it.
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
    // The comparison is byte for byte, so an empty row in any other spelling, such as the old form
    // without the mark, is read item by item instead.
    if (!rd.skipLine(empty)) return false;
    r.clearKeepingStorage();
    return true;
}

FileStatus readPartLine(SeqReader& rd, KsanGyoRec& r, const PartLineRead& how)
{
    if (readEmptyPartLine(rd, r)) return FileStatus::Ok;
    // A cut line ends the reading only when it must read whole.
    // A read error ends it always: what follows is not known.
    const auto cut = [&how](FileStatus s) {
        return how.whole || s == FileStatus::Unreadable ? s : FileStatus::Ok;
    };
    const FileStatus first = rd.read(r.GyoSyu);
    // EndOfFile before the first item and a disk error end the reading in every mode. Reading
    // whole, any other failure of GyoSyu ends it too; otherwise the line goes on to the heading.
    if (first == FileStatus::EndOfFile || first == FileStatus::Unreadable ||
        (how.whole && first != FileStatus::Ok))
        return first;
    // With totalsOnly, any row that is not an item row, such as a formula row with GyoSyu 2, is
    // passed over undecoded.
    const bool decode = !how.totalsOnly || r.GyoSyu == kGyoItem;
    const auto text = [&](QString& target) {
        return how.pool ? rd.read(target, *how.pool) : rd.read(target);
    };

    // The heading's mark tells the current form from the old. "*" is never part of a two-byte
    // character, so the mark is found among the bytes, and the bytes before it decode to the
    // heading without it.
    QByteArrayView heading;
    FileStatus s = rd.readRaw(heading);
    if (s != FileStatus::Ok) return cut(s);
    // The first "***" is the mark. For raw heading bytes "AB***" the loop stops at i = 2, so the
    // heading shown is "AB". A heading without the mark means the old form.
    qsizetype mark = -1;
    for (qsizetype i = 0; i + 2 < heading.size() && mark < 0; ++i)
        if (heading[i] == '*' && heading[i + 1] == '*' && heading[i + 2] == '*') mark = i;
    if (decode && !how.totalsOnly) {
        const QByteArrayView shown = mark >= 0 ? heading.first(mark) : heading;
        if (how.pool) r.SikiBiko = how.pool->text(shown);
        else plat::cp932::decodeInto(shown.data(), shown.size(), r.SikiBiko);
    }

    // The fields in file order, and whether the totals use each.
    struct Field { QString KsanGyoRec::*field; bool totals; };
    // Together with GyoSyu and the heading, these twelve make the current form's fourteen items;
    // the old form's ten lack Tanka2 and Tanka3.
    static constexpr Field current[] = {
        {&KsanGyoRec::KmkNo, false},     {&KsanGyoRec::KmkMei, true},
        {&KsanGyoRec::SmkNo, false},     {&KsanGyoRec::SmkMeiSiki, true},
        {&KsanGyoRec::TekiyoAtai, true}, {&KsanGyoRec::Tani, true},
        {&KsanGyoRec::Tanka1, true},     {&KsanGyoRec::Tanka2, true},
        {&KsanGyoRec::Tanka3, true},     {&KsanGyoRec::Zokusei, true},
        {&KsanGyoRec::Konkyo, true},     {&KsanGyoRec::Suryo, true}};
    static constexpr Field old[] = {
        {&KsanGyoRec::KmkNo, false},     {&KsanGyoRec::KmkMei, true},
        {&KsanGyoRec::SmkNo, false},     {&KsanGyoRec::SmkMeiSiki, true},
        {&KsanGyoRec::TekiyoAtai, true}, {&KsanGyoRec::Tani, true},
        {&KsanGyoRec::Tanka1, true},     {&KsanGyoRec::Zokusei, true},
        {&KsanGyoRec::Konkyo, true},     {&KsanGyoRec::Suryo, true}};
    const std::span<const Field> fields = mark >= 0 ? std::span<const Field>(current)
                                                    : std::span<const Field>(old);
    if (!decode) {
        // The count follows the form, so an undecoded row still takes as many items as reading it
        // would, and the next line starts where it should.
        s = rd.skipItems(int(fields.size()));
        return s == FileStatus::Ok ? s : cut(s);
    }
    if (mark < 0) {
        // The old form holds no second or third unit price, so those two fields are emptied rather
        // than kept.
        r.Tanka2.clear();
        r.Tanka3.clear();
    }
    for (const Field& f : fields) {
        // A field the totals do not use is passed over without decoding and keeps what it held.
        s = f.totals || !how.totalsOnly ? text(r.*f.field) : rd.skipItems(1);
        if (s != FileStatus::Ok) return cut(s);
    }
    return FileStatus::Ok;
}

}  // namespace core
