/*
 * Reads numeric text into doubles and writes doubles as plain or masked text, each rounding half
 * away from zero on decimal digits. toDecimal gives a Decimal rounded to 15 significant digits for
 * doubles or 7 for floats, roundDecimals cuts it to a mask's places, and plainText or maskText
 * lays it out. The tag masks carry a value's places in their trailing fill, which tagDecimals
 * reads back.
 */
#include "core/numtext.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace core {
namespace {

// A non-negative decimal number: value = 0.digits x 10^point. digits has no leading and no
// trailing zeros; it is empty for zero.
struct Decimal {
    // The sign is kept apart so rounding works on the magnitude; 123.45 is digits "12345", point
    // 3, and 0.05 is digits "5", point -1.
    bool neg = false;
    std::string digits;
    int point = 0;
};

void stripTrailingZeros(std::string& d)
{
    size_t n = d.size();
    while (n > 0 && d[n - 1] == '0') --n;
    d.resize(n);
}

// Adds one unit in the last place of d.digits; a carry out of the first digit moves the point.
void incrementLast(Decimal& d)
{
    // Nines turn to zeros from the right until a digit can be raised; "999" at point 3 becomes
    // "1000" at point 4, which is 1000, and the caller strips the zeros.
    for (size_t i = d.digits.size(); i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.point;
}

// Writes a (finite, > 0) in scientific form with `precision` digits after the point and splits
// it into its mantissa digits and decimal exponent.
void scientific(double a, int precision, std::string& mant, int& exp10)
{
    char buf[820];
    // The text has the form d.ddd…e±xx; 820 characters hold the first digit, the point, the 780
    // digits toDecimal asks for and the exponent.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific,
                                   precision);
    const char* end = res.ptr;
    const char* e = static_cast<const char*>(std::memchr(buf, 'e', size_t(end - buf)));
    mant.clear();
    mant.push_back(buf[0]);
    if (e > buf + 2) mant.append(buf + 2, size_t(e - (buf + 2)));
    int x = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, x);
    exp10 = x;
}

// The decimal value of v rounded half away from zero to `sig` significant digits. The rounding
// decides on the exact binary value: a 25-digit text settles it unless its tail sits right at
// the half, and then the exact expansion (at most 767 digits for a double) does.
Decimal toDecimal(double v, int sig)
{
    Decimal d;
    if (v == 0 || !std::isfinite(v)) return d;
    d.neg = v < 0;
    const double a = std::fabs(v);
    std::string mant;
    int x = 0;
    // For 0.1 at sig 15 the 25 digits are 1000000000000000055511151 with exponent -1; the digit at
    // index 15 is 0, so the first 15 digits stay and strip to "1" at point 0.
    scientific(a, 24, mant, x);
    bool up = false;
    if (int(mant.size()) > sig) {
        const char* tail = mant.data() + sig;
        const size_t n = mant.size() - size_t(sig);
        const bool nearHalf = (tail[0] == '5' && std::string_view(tail + 1, n - 1)
                                                         .find_first_not_of('0') == std::string_view::npos)
                              || (tail[0] == '4' && std::string_view(tail + 1, n - 1)
                                                            .find_first_not_of('9') == std::string_view::npos);
        if (nearHalf) {
            std::string exact;
            int ex = 0;
            scientific(a, 780, exact, ex);
            // The 25-digit text may have carried into a new leading digit; the exact one has not.
            if (ex != x) {
                mant = exact;
                x = ex;
            }
            up = exact[size_t(sig)] >= '5';
        } else {
            up = tail[0] >= '5';
        }
        mant.resize(size_t(sig));
    }
    d.digits = std::move(mant);
    // Scientific d.ddd×10^x is 0.dddd×10^(x+1). 1.005, held in binary just below, has digits
    // 100499999999999989…; at sig 15 the next digit 9 rounds them up to 100500000000000, which
    // strips to "1005" at point 1.
    d.point = x + 1;
    if (up) incrementLast(d);
    stripTrailingZeros(d.digits);
    return d;
}

// Rounds d half away from zero to `decimals` places after the point.
void roundDecimals(Decimal& d, int decimals)
{
    // keep counts the digits that stay: 0.125 ("125", point 0) to 2 places keeps 2, sees '5' and
    // gives "13"; below zero the value is under half a unit of the last place and becomes zero.
    const long keep = long(d.point) + decimals;
    if (keep >= long(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        // Every digit dropped yet rounding up: 0.005 ("5", point -2) to 2 places becomes "1" at
        // point -1, that is 0.01.
        if (keep == 0) {
            d.digits.assign(1, '1');
            d.point += 1;
        } else {
            incrementLast(d);
        }
    }
    stripTrailingZeros(d.digits);
}

QString plainText(double v, int sig)
{
    // The text starts with '-' or a blank, has no zero before the point, and takes E form when the
    // first digit's exponent is below -4 or reaches sig: 1.5e-5 gives " 1.5E-05", 0.001 gives "
    // .001", 1500 gives " 1500".
    if (!std::isfinite(v)) return QStringLiteral("ERROR");
    const Decimal d = toDecimal(v, sig);
    if (d.digits.empty()) return QStringLiteral(" 0");
    std::string out;
    out.reserve(32);
    out.push_back(d.neg ? '-' : ' ');
    const int x = d.point - 1;  // exponent of the first digit
    const int len = int(d.digits.size());
    if (x < -4 || x >= sig) {
        out.push_back(d.digits[0]);
        if (len > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out.push_back(x < 0 ? '-' : '+');
        const int ax = x < 0 ? -x : x;
        if (ax < 10) out.push_back('0');
        out.append(std::to_string(ax));
    } else if (d.point <= 0) {
        out.push_back('.');
        out.append(size_t(-d.point), '0');
        out.append(d.digits);
    } else if (d.point >= len) {
        out.append(d.digits);
        out.append(size_t(d.point - len), '0');
    } else {
        out.append(d.digits, 0, size_t(d.point));
        out.push_back('.');
        out.append(d.digits, size_t(d.point));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

bool isPlaceholder(QChar c) { return c == u'#' || c == u'0'; }

QString maskText(double v, const QString& mask, int sig)
{
    if (!std::isfinite(v)) return QStringLiteral("ERROR");
    if (mask.isEmpty()) {
        const QString t = plainText(v, sig);
        return t.startsWith(u' ') ? t.mid(1) : t;
    }
    const qsizetype dot = mask.indexOf(u'.');
    const QStringView intSection = dot < 0 ? QStringView(mask) : QStringView(mask).left(dot);
    const QStringView decSection = dot < 0 ? QStringView() : QStringView(mask).mid(dot + 1);

    // '#' and '0' are the digit placeholders of both sections; any other character is copied as it
    // stands, as the '_' fill of the tag masks is.
    int nInt = 0;
    for (QChar c : intSection) nInt += isPlaceholder(c);
    int nDec = 0, lastZeroDec = 0;
    for (QChar c : decSection) {
        if (isPlaceholder(c)) {
            ++nDec;
            // Fraction places up to the last '0' are always written, those after it only as far as
            // the last non-zero digit.
            if (c == u'0') lastZeroDec = nDec;
        }
    }

    Decimal d = toDecimal(v, sig);
    roundDecimals(d, nDec);
    const bool zero = d.digits.empty();
    const int len = int(d.digits.size());

    std::string intDigits;
    if (d.point > 0) {
        intDigits.assign(d.digits, 0, size_t(std::min(d.point, len)));
        if (d.point > len) intDigits.append(size_t(d.point - len), '0');
    }
    auto fracDigit = [&](int i) -> char {  // digit at 10^-i, i >= 1
        const long idx = long(d.point) + i - 1;
        return (idx < 0 || idx >= len) ? '0' : d.digits[size_t(idx)];
    };
    int keepDec = lastZeroDec;
    for (int i = nDec; i > keepDec; --i) {
        if (fracDigit(i) != '0') {
            keepDec = i;
            break;
        }
    }

    QString out;
    out.reserve(mask.size() + int(intDigits.size()) + 2);
    // A value that rounds to zero at the mask's places loses its minus sign: -0.001 under "0.00"
    // gives "0.00".
    if (d.neg && !zero) out += u'-';

    const int L = int(intDigits.size());
    int ph = 0;  // placeholders of the integer section seen so far
    for (QChar c : intSection) {
        if (!isPlaceholder(c)) {
            out += c;
            continue;
        }
        // With at least as many integer digits as placeholders, the first placeholder also writes
        // the surplus, so 12345 under "##0" is written whole. Otherwise digits align right and
        // placeholders to their left write '0' only where the mask has '0': 0.3 under
        // "######0.00__" gives "0.30__".
        if (L >= nInt) {
            if (ph == 0) out += QLatin1StringView(intDigits.data(), L - nInt + 1);
            else out += QChar(u'0' + (intDigits[size_t(L - nInt + ph)] - '0'));
        } else {
            const int from = nInt - L;
            if (ph >= from) out += QChar(u'0' + (intDigits[size_t(ph - from)] - '0'));
            else if (c == u'0') out += u'0';
        }
        ++ph;
    }
    if (nInt == 0) out += QLatin1StringView(intDigits.data(), L);
    if (dot < 0) return out;

    out += u'.';
    int i = 0;
    for (QChar c : decSection) {
        if (!isPlaceholder(c)) {
            out += c;
            continue;
        }
        ++i;
        if (i <= keepDec) out += QChar(u'0' + (fracDigit(i) - '0'));
    }
    return out;
}

inline bool skipped(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }

inline char16_t unit(QStringView s, qsizetype i) { return s[i].unicode(); }
inline char16_t unit(QLatin1StringView s, qsizetype i) { return char16_t(uchar(s[i].toLatin1())); }

template <typename View>
double readNumber(View s, bool& overflow)
{
    overflow = false;
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Blanks, tabs and line feeds are passed over before every character, even inside the number,
    // so " 1 2.5" reads 12.5.
    auto peek = [&]() -> char16_t {
        while (i < n && skipped(unit(s, i))) ++i;
        return i < n ? unit(s, i) : char16_t(0);
    };

    char small[64];
    std::string big;
    char* buf = small;
    size_t cap = sizeof small, used = 0;
    auto put = [&](char c) {
        if (used == cap) {
            big.assign(buf, used);
            big.resize(cap * 2);
            cap *= 2;
            buf = big.data();
        }
        buf[used++] = c;
    };

    bool neg = false;
    char16_t c = peek();
    if (c == u'+' || c == u'-') {
        neg = c == u'-';
        ++i;
    }
    bool anyDigit = false, point = false, nonZero = false;
    int intDigits = 0, leadFracZeros = 0;  // for telling overflow from underflow
    put('0');
    for (;;) {
        c = peek();
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            if (c != u'0') nonZero = true;
            // intDigits counts integer digits from the first non-zero one and leadFracZeros the
            // zeros just after the point, giving the first significant digit's exponent: "00012"
            // has 2, "0.003" has 2 zeros.
            if (!point && (nonZero || c != u'0')) ++intDigits;
            if (point && !nonZero) ++leadFracZeros;
            put(char(c));
            ++i;
        } else if (c == u'.' && !point) {
            point = true;
            put('.');
            ++i;
        } else {
            break;
        }
    }
    // Text with no digit, such as "", "-" or ".", reads as 0; reading stops at the first character
    // that cannot continue the number, so "12abc" reads 12 and "1.2.3" reads 1.2.
    if (!anyDigit) return 0;
    long long expValue = 0;
    c = peek();
    // The exponent may be marked by e, E, d or D; a marker with no digit after it is given back,
    // so "5e" reads 5.
    if (c == u'e' || c == u'E' || c == u'd' || c == u'D') {
        const qsizetype save = i;
        ++i;
        bool eneg = false;
        c = peek();
        if (c == u'+' || c == u'-') {
            eneg = c == u'-';
            ++i;
        }
        bool expDigit = false;
        std::string ex;
        while ((c = peek()) >= u'0' && c <= u'9') {
            expDigit = true;
            if (expValue < 100000000) expValue = expValue * 10 + (c - u'0');
            ex.push_back(char(c));
            ++i;
        }
        if (expDigit) {
            put('e');
            if (eneg) put('-');
            for (char e : ex) put(e);
            if (eneg) expValue = -expValue;
        } else {
            i = save;
        }
    }
    if (!nonZero) return 0;
    double value = 0;
    const auto res = std::from_chars(buf, buf + used, value);
    if (res.ec == std::errc::result_out_of_range) {
        // Out of range, that exponent tells the cases apart: "1e400" gives 400 and sets overflow,
        // "0.001e-400" gives -403 and is an underflow; both return 0.
        const long long mag = (intDigits > 0 ? intDigits - 1 : -(leadFracZeros + 1)) + expValue;
        if (mag > 0) overflow = true;
        return 0;
    }
    if (res.ec != std::errc() || !std::isfinite(value)) {
        overflow = !std::isfinite(value);
        return 0;
    }
    return neg ? -value : value;
}

}  // namespace

double NumText_Read(const QString& text)
{
    bool overflow = false;
    return readNumber(QStringView(text), overflow);
}

double NumText_Read(QStringView text, bool& overflow) { return readNumber(text, overflow); }

double NumText_Read(QLatin1StringView text, bool& overflow) { return readNumber(text, overflow); }

QString NumText_Plain(double v) { return plainText(v, 15); }

QString NumText_PlainSingle(float v) { return plainText(double(v), 7); }

QString NumText_Mask(double v, const QString& mask) { return maskText(v, mask, 15); }

QString NumText_MaskSingle(float v, const QString& mask) { return maskText(double(v), mask, 7); }

QString TagMask(int place)
{
    switch (place) {
    // Each mask holds twelve characters, the '_' fill standing for places not written, so the last
    // two characters tell the places: 1.5 gives "1.50__" at place 3, "1.500_" at 4, "1.5000" at 5.
    case 3: return QStringLiteral("######0.00__");
    case 4: return QStringLiteral("######0.000_");
    case 5: return QStringLiteral("######0.0000");
    default: return QString();
    }
}

QString TagMaskTotals(int place)
{
    switch (place) {
    case 3: return QStringLiteral("#####0.00__");
    case 4: return QStringLiteral("#####0.000_");
    case 5: return QStringLiteral("#####0.0000");
    default: return QString();
    }
}

int MarumeKeta_Get(const QString& text) { return TaggedValue::decimalsOf(text) + 1; }

std::optional<int> TaggedValue::tagDecimals(QStringView text, TagDigits digits)
{
    const qsizetype n = text.size();
    // Read from the last two characters: two '_' or two blanks mean 2 places, '_' after a digit 3,
    // two digits 4, anything else or a shorter text no tag. AnyScript also counts other scripts'
    // digits, such as full-width ones.
    if (n < 2) return std::nullopt;
    const auto isDigit = [digits](QChar c) {
        return digits == TagDigits::AnyScript ? c.isDigit() : (c >= u'0' && c <= u'9');
    };
    const QChar last = text[n - 1], before = text[n - 2];
    if ((last == u'_' && before == u'_') || (last == u' ' && before == u' ')) return 2;
    if (last == u'_' && isDigit(before)) return 3;
    if (isDigit(last) && isDigit(before)) return 4;
    return std::nullopt;
}

TaggedValue TaggedValue::read(const QString& text)
{
    return {NumText_Read(text), decimalsOf(text)};
}

std::optional<TaggedValue> TaggedValue::rounded(int place, double value)
{
    QString text;
    if (!Marume_Format(place, value, text)) return std::nullopt;
    return TaggedValue{NumText_Read(text), place - 1};
}

QString TaggedValue::text() const { return NumText_Mask(value, TagMask(place())); }

QString TaggedValue::totalsText() const { return NumText_Mask(value, TagMaskTotals(place())); }

bool Marume_Format(int place, double value, QString& out)
{
    const char* first = nullptr;
    const char* second = nullptr;
    switch (place) {
    // Place 3 rounds once to 2 decimals; places 4 and 5 round to 4 and 5 decimals, then to 3 and
    // 4. Each second mask ends in '0', so its places are always written: 1.005 at place 3 gives
    // "1.01", 2 at place 4 "2.000".
    case 3: first = "#####0.##"; second = "#####0.#0"; break;
    case 4: first = "#####0.####"; second = "#####0.##0"; break;
    case 5: first = "#####0.#####"; second = "#####0.###0"; break;
    default: return false;
    }
    // The first rounding's text is read back at 15 significant digits before the second one;
    // places 4 and 5 thus round twice (0.06249 -> 0.0625 -> 0.063).
    const double t = NumText_Read(NumText_Mask(value, QLatin1StringView(first)));
    const double d = NumText_Read(NumText_Plain(t));
    out = NumText_Mask(d, QLatin1StringView(second));
    return true;
}

// At least one decimal and at most two: 2 gives "2.0", 2.25 gives "2.25".
QString ValueText_Format(double value) { return NumText_Mask(value, QStringLiteral("#####0.0#")); }

}  // namespace core
