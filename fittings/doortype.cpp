/*
 * Checks the dimension boxes A to F of types 1 to 8 and turns them into formula texts. kNeeded
 * says which boxes each type takes; sunpoNeeded reads it, and sunpoBoxOffset reads it together
 * with kOffsets to give where each box stands. sunpoClean filters what is typed into a box, and
 * sunpoRefused compares boxes in hundredths. TateguSiki_Build hands the boxes' texts to the type's
 * builder, which joins them into three texts without evaluating them.
 */
#include "fittings/doortype.h"

#include "core/numtext.h"

#include <cmath>
#include <cstdlib>

namespace fittings {
namespace {

// Needed dimensions per type, bits A (1) .. F (32); index 0 unused.
constexpr int kNeeded[kDoorTypes + 1] = {0, 0b000011, 0b001111, 0b111111, 0b011111,
                                         0b000001, 0b000111, 0b000011, 0b000011};

// Box offsets in twips per type (1..8) and box (A..F); {-1, -1} where there is no box.
constexpr int kNone[2] = {-1, -1};
struct Off { int x, y; };
// Row 0 is empty and never read, since sunpoNeeded refuses type 0 before kOffsets is indexed.
constexpr Off kOffsets[kDoorTypes + 1][kSunpoCount] = {
    {},
    {{650, 100}, {20, 660}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}},
    {{650, 100}, {20, 660}, {650, 770}, {950, 535}, {-1, -1}, {-1, -1}},
    {{650, 120}, {30, 600}, {280, 730}, {625, 465}, {1000, 465}, {1100, 720}},
    {{730, 100}, {30, 560}, {660, 890}, {870, 420}, {870, 685}, {-1, -1}},
    {{860, 480}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}},
    {{770, 815}, {790, 50}, {60, 450}, {-1, -1}, {-1, -1}, {-1, -1}},
    {{800, 800}, {150, 430}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}},
    {{950, 400}, {350, 700}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}},
};

// Hundredths of a formatted value, so that sums compare exactly (0.7 + 0.2 against 0.9).
long long cents(const QString& formatted) { return std::llround(sunpoValue(formatted) * 100.0); }

}  // namespace

double sunpoValue(const QString& text) { return core::NumText_Read(text); }

QString sunpoFormat(const QString& text)
{
    return core::NumText_Mask(sunpoValue(text), QStringLiteral("##0.0#"));
}

// A box outside 0..5 reads as A.
QChar sunpoLetter(int box) { return QChar(u'A' + (box >= 0 && box < kSunpoCount ? box : 0)); }

bool sunpoNeeded(int type, int box)
{
    if (type < 1 || type > kDoorTypes || box < 0 || box >= kSunpoCount) return false;
    // Bit `box` of the type's mask: type 2 has 0b001111, so boxes A to D are needed and E and F
    // are not.
    return (kNeeded[type] >> box) & 1;
}

QString sunpoClean(int box, const QString& text)
{
    QString t = text;
    qsizetype own = t.indexOf(sunpoLetter(box));
    // Only the first occurrence of the box's own letter is removed.
    if (own >= 0) t.remove(own, 1);
    // Box F keeps any text but line ends; the other boxes keep only digits and dots, so box B
    // "B12a.5" becomes "12.5".
    if (box == SunpoF) {
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
        return t;
    }
    QString kept;
    for (QChar c : t)
        if ((c >= u'0' && c <= u'9') || c == u'.') kept += c;
    return kept;
}

bool sunpoRefused(int type, int box, const std::array<QString, kSunpoCount>& f)
{
    // Hundredths compare exactly: "0.7" and "0.2" give 70 + 20 = 90, equal to "0.9", where the
    // doubles would differ.
    const long long A = cents(f[0]), B = cents(f[1]), C = cents(f[2]), D = cents(f[3]),
                    E = cents(f[4]), F = cents(f[5]);
    switch (box) {
    case SunpoC:
        // A limit box of zero refuses nothing. Type 2 with B 0.9 and C 0.9 gives 90 >= 90, so it
        // is refused.
        if (type == 2 || type == 3) return B > 0 && C >= B;
        // Type 4 with A 1.8, C 0.8 and D 1.0 gives 80 + 100 >= 180, so it is refused; boxes C and
        // D check the same sum.
        if (type == 4) return A > 0 && C + D >= A;
        return false;
    case SunpoD:
        if (type == 2) return A > 0 && D >= A;
        if (type == 3) return A > 0 && D + E >= A;
        if (type == 4) return A > 0 && C + D >= A;
        return false;
    case SunpoE:
        if (type == 3) return A > 0 && D + E >= A;
        if (type == 4) return B > 0 && E >= B;
        return false;
    case SunpoF:
        return type == 3 && B > 0 && F >= B;
    default:
        return false;
    }
}

TateguSiki TateguSiki_Typ1(const QString& A, const QString& B)
{
    // Boxes "1.8" and "0.9" give "1.8*0.9", "(1.8+0.9)*2" and "1.8".
    return {A + u'*' + B, u'(' + A + u'+' + B + u')' + QStringLiteral("*2"), A};
}

TateguSiki TateguSiki_Typ2(const QString& A, const QString& B, const QString& C, const QString& D)
{
    return {A + u'*' + B + u'-' + C + u'*' + D, u'(' + A + u'+' + B + QStringLiteral(")*2"),
            A + u'-' + D};
}

TateguSiki TateguSiki_Typ3(const QString& A, const QString& B, const QString& C, const QString& D,
                           const QString& E, const QString& F)
{
    return {A + u'*' + B + u'-' + C + u'*' + D + u'-' + E + u'*' + F,
            u'(' + A + u'+' + B + QStringLiteral(")*2"), A + u'-' + D + u'-' + E};
}

// C is in no formula here; in this file only sunpoRefused uses it, checking C + D against A.
TateguSiki TateguSiki_Typ4(const QString& A, const QString& B, const QString& /*C*/,
                           const QString& D, const QString& E)
{
    return {A + u'*' + B + u'-' + D + u'*' + E,
            u'(' + A + u'+' + B + QStringLiteral(")*2+") + E + QStringLiteral("*2"), A + u'-' + D};
}

TateguSiki TateguSiki_Typ5(const QString& A)
{
    return {A + u'*' + A + QStringLiteral("*3.14"), A + QStringLiteral("*2*3.14"),
            QStringLiteral("0")};
}

TateguSiki TateguSiki_Typ6(const QString& A, const QString& B, const QString& C)
{
    return {u'(' + A + u'+' + B + QStringLiteral(")*") + C + QStringLiteral("/2"), QString(), A};
}

TateguSiki TateguSiki_Typ7(const QString& A, const QString& B)
{
    return {A + u'*' + B + QStringLiteral("/2"), QString(), A};
}

TateguSiki TateguSiki_Typ8(const QString& A, const QString& B)
{
    return {B + u'*' + A + QStringLiteral("*2+") + A + u'*' + A + QStringLiteral("*3.14/2"),
            A + QStringLiteral("*3.14+") + B + QStringLiteral("*2+") + A + QStringLiteral("*2"),
            A + QStringLiteral("*2")};
}

TateguSiki TateguSiki_Build(int type, const std::array<QString, kSunpoCount>& f)
{
    // f[0]..f[5] are boxes A..F; an unknown type gives a default TateguSiki.
    switch (type) {
    case 1: return TateguSiki_Typ1(f[0], f[1]);
    case 2: return TateguSiki_Typ2(f[0], f[1], f[2], f[3]);
    case 3: return TateguSiki_Typ3(f[0], f[1], f[2], f[3], f[4], f[5]);
    case 4: return TateguSiki_Typ4(f[0], f[1], f[2], f[3], f[4]);
    case 5: return TateguSiki_Typ5(f[0]);
    case 6: return TateguSiki_Typ6(f[0], f[1], f[2]);
    case 7: return TateguSiki_Typ7(f[0], f[1]);
    case 8: return TateguSiki_Typ8(f[0], f[1]);
    default: return {};
    }
}

QPoint sunpoBoxOffset(int type, int box)
{
    // A box the type does not need, or one out of range, gives (-1, -1).
    if (!sunpoNeeded(type, box)) return QPoint(kNone[0], kNone[1]);
    return QPoint(kOffsets[type][box].x, kOffsets[type][box].y);
}

}  // namespace fittings

