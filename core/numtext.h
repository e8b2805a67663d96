#pragma once
// Number texts: the conversions between numbers and texts that the whole program uses, and the
// precision-tagged value texts.
//
// A quantity travels as text. Its last four characters after the point are the decimals kept
// followed by "_" up to four, so the text itself remembers the rounding place it was made with:
//   place 3 (2 decimals) "12.35__", place 4 (3 decimals) "12.346_", place 5 (4 decimals) "12.3456".
//
// Every rounding rounds halves away from zero on the decimal value (8.645 -> 8.65): a double is
// first taken to its 15 significant decimal digits (7 for a single-precision value), and the
// rounding works on those digits, never on the binary value.

#include <QString>
#include <QStringView>

#include <optional>

namespace core {

// The number at the start of a text: blanks, tabs and line feeds anywhere are skipped; then an
// optional sign, digits with at most one point and an optional exponent ("E" or "D", either
// case, optional sign, digits). Reading stops at the first character that does not fit; 0 when
// nothing readable comes first. A number too large for a double reads as 0.
double NumText_Read(const QString& text);
// The same, telling whether the number was too large for a double (it then reads as 0).
double NumText_Read(QStringView text, bool& overflow);
double NumText_Read(QLatin1StringView text, bool& overflow);

// The plain text of a number: at most 15 significant digits, trailing zeros and a trailing point
// dropped, no "0" before the point, "-" or one blank in front; exponent form ("1E-05",
// " 1.5E+15") for magnitudes below 0.0001 or from 10^15 on.
QString NumText_Plain(double v);
// The same for a value held in single precision: at most 7 significant digits.
QString NumText_PlainSingle(float v);

// A number written with a mask of digit placeholders "#" and "0", at most one "." and literal
// characters (copied as they stand). All integer digits are written; an integer part of 0 is
// written only where a "0" placeholder stands before the point; one digit per placeholder after
// the point, trailing zeros dropped except up to the last "0" placeholder; the point is always
// written. A value that rounds to zero is written without "-". An empty mask gives the plain
// text without its sign blank.
QString NumText_Mask(double v, const QString& mask);
// The same for a value held in single precision (7 significant digits).
QString NumText_MaskSingle(float v, const QString& mask);

// The mask of the tagged value text of a rounding place (3, 4 or 5) on the calculation sheet:
// "######0.00__", "######0.000_", "######0.0000"; empty for any other place.
QString TagMask(int place);
// The same masks as the totals tables write them: "#####0.00__", "#####0.000_", "#####0.0000".
QString TagMaskTotals(int place);

// The rounding place of a tagged text: 3 when it ends in "__" or two blanks, 4 when it ends in
// "_" after a digit, else 5 (also for a text shorter than two characters).
int MarumeKeta_Get(const QString& text);

// The characters that count as a tag's digits: "0" to "9" on the sheet and in the totals; the
// printed totals table also takes the digits of other scripts (a full-width "１").
enum class TagDigits { Ascii, AnyScript };

// A quantity with the decimals it is kept to, as its tagged text carries them. Every place that
// reads or writes a tagged text goes through this one type, so the sheet, the pad, the totals
// and the prints agree on what a text's end means.
struct TaggedValue {
    double value = 0;
    int decimals = 4;  // 2, 3 or 4

    // The decimals the end of a text stands for: 2 for "__" or two blanks, 3 for "_" after a
    // digit, 4 for two digits; nothing for any other end (or a text shorter than two
    // characters), which the sheet and the totals take as 4.
    static std::optional<int> tagDecimals(QStringView text, TagDigits digits = TagDigits::Ascii);
    // The decimals of a text on the sheet and in the totals: those of its tag, 4 when it has none.
    static int decimalsOf(QStringView text) { return tagDecimals(text).value_or(4); }
    // A tagged text: its leading number (NumText_Read) and the decimals of its tag, 4 when it
    // has none.
    static TaggedValue read(const QString& text);
    // A value rounded for a rounding place (3, 4 or 5) as Marume_Format rounds it; nothing for
    // any other place.
    static std::optional<TaggedValue> rounded(int place, double value);

    // The rounding place of the decimals: 3, 4 or 5.
    int place() const { return decimals + 1; }
    // The text as the calculation sheet writes it ("12.35__", "12.346_", "12.3456").
    QString text() const;
    // The text as the totals tables write it (the same characters in a narrower mask).
    QString totalsText() const;
};

// Rounds a value for a rounding place and writes it with exactly 2, 3 or 4 decimals:
// place 3 once to two decimals; places 4 and 5 first to 4 (5) decimals and then to 3 (4), so
// 0.06249 gives "0.063". Returns false and leaves out untouched for any other place.
bool Marume_Format(int place, double value, QString& out);

// A value with one or two decimals (mask "#####0.0#"): 1 -> "1.0", 0.125 -> "0.13".
QString ValueText_Format(double value);

}  // namespace core
