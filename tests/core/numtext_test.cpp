/*
 * Pins down how numbers become text and back. NumText_Read takes the number at the start of a
 * text. NumText_Plain gives a fifteen-digit form with a sign place, and NumText_Mask formats
 * through '#' and '0' masks; their Single variants work at seven digits. The tag helpers write
 * values whose trailing underscores, blanks or digits record how many decimals were kept. Several
 * tests chain these calls: masked or tagged texts are read back, and the decimals recovered from a
 * tag must match those written.
 */
#include "core/numtext.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core;

namespace {

struct ReadCase { const char* text; double value; };

TEST(NumTextRead, ReadsTheNumberAtTheStart)
{
    // Blanks, tabs and newlines inside the number are skipped, but a carriage return ends it
    // ("\r5" reads 0). A comma, a second point or a second sign ends the number. D and E both
    // start an exponent, and an exponent with no digits is ignored. A text with no digits reads 0,
    // as does an underflow such as 1E-400.
    const ReadCase cases[] = {
        {"8.64__", 8.64},   {"12m", 12},        {".5", 0.5},         {"6.", 6},
        {"1 2", 12},        {"1,234", 1},       {"1D2", 100},        {"-", 0},
        {"ERROR", 0},       {"", 0},            {"-2.00__", -2},     {".", 0},
        {"8.64  ", 8.64},   {"1.2.3", 1.2},     {"+5", 5},           {"\t-\n3", -3},
        {"1e3", 1000},      {"1E-2", 0.01},     {"2d+1", 20},        {"1E", 1},
        {"1E+", 1},         {" -1.5e+1x", -15}, {"--5", 0},          {"12345000.", 12345000},
        {"3.000_", 3},      {".3333333333", 0.3333333333},           {"0E999999", 0},
        {"1E-400", 0},      {"\r5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so decimal fractions such as 8.64
        // compare as the nearest double.
        EXPECT_DOUBLE_EQ(NumText_Read(QString::fromUtf8(c.text)), c.value);
    }
}

TEST(NumTextRead, TooLargeForADoubleReadsAsZeroAndSaysSo)
{
    // This overload reports overflow through its bool reference and returns 0 when the number is
    // too large.
    bool overflow = false;
    EXPECT_EQ(NumText_Read(QStringLiteral("1E400"), overflow), 0);
    EXPECT_TRUE(overflow);
    // Reading stops at '*', and 400 nines alone already exceed the largest double, about 1.8e308.
    EXPECT_EQ(NumText_Read(QString(400, u'9') + QStringLiteral("*2"), overflow), 0);
    EXPECT_TRUE(overflow);
    // The flag goes back to false here, so each call writes it rather than only setting it on
    // overflow.
    EXPECT_EQ(NumText_Read(QStringLiteral("1E-400"), overflow), 0);
    EXPECT_FALSE(overflow);
    EXPECT_EQ(NumText_Read(QStringLiteral("1.5"), overflow), 1.5);
    EXPECT_FALSE(overflow);
    // A long run of digits that still fits is read whole.
    EXPECT_DOUBLE_EQ(NumText_Read(QStringLiteral("0.") + QString(300, u'0') + QStringLiteral("1")),
                     1e-301);
}

struct PlainCase { double value; const char* text; };

// There is a blank where a minus would go, no zero before the point and no point after an integer.
// For example, sqrt(2) rounds at fifteen digits to 1.41421356237310, and the trailing zero is
// dropped. A value needing a sixteenth digit, such as 1e15, or smaller than 0.0001 switches to
// exponent form with a signed exponent of at least two digits. Rounding to fifteen digits hides
// 0.1 + 0.2's binary error.
TEST(NumTextPlain, FifteenDigitsAndASignPlace)
{
    const PlainCase cases[] = {
        {12, " 12"},
        {0.5, " .5"},
        {-0.5, "-.5"},
        {1.0 / 3, " .333333333333333"},
        {std::sqrt(2.0), " 1.4142135623731"},
        {0, " 0"},
        {-0.0, " 0"},
        {-1.08, "-1.08"},
        {8.645, " 8.645"},
        {0.1 + 0.2, " .3"},
        {123456.78 + 0.01 + 0.01 + 0.01, " 123456.81"},
        {999999999999999, " 999999999999999"},
        {1e15, " 1E+15"},
        {1e100, " 1E+100"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-1.5e-7, "-1.5E-07"},
        // An exact half at the sixteenth digit goes away from zero.
        {12345678901234.25, " 12345678901234.3"},
        {-12345678901234.25, "-12345678901234.3"},
        {99999999999999.95, " 100000000000000"},  // the double lies above the half: a carry
        {99999999999999.94, " 99999999999999.9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumText_Plain(c.value), QString::fromLatin1(c.text));
    }
}

TEST(NumTextPlain, SinglePrecisionKeepsSevenDigits)
{
    // 1234567.8 keeps seven digits and rounds to 1234568.
    EXPECT_EQ(NumText_PlainSingle(1234567.8f), QStringLiteral(" 1234568"));
    EXPECT_EQ(NumText_PlainSingle(0.1f), QStringLiteral(" .1"));
    EXPECT_EQ(NumText_PlainSingle(1.0f / 3), QStringLiteral(" .3333333"));
    // Eight integer digits do not fit in seven, so the value switches to exponent form.
    EXPECT_EQ(NumText_PlainSingle(-12345678.0f), QStringLiteral("-1.234568E+07"));
}

TEST(NumTextPlain, NonFiniteValuesNeverPassAsNumbers)
{
    // Non-finite values print as "ERROR", which NumText_Read reads back as 0.
    EXPECT_EQ(NumText_Plain(std::numeric_limits<double>::infinity()), QStringLiteral("ERROR"));
    EXPECT_EQ(NumText_Mask(std::nan(""), QStringLiteral("#####0.##")), QStringLiteral("ERROR"));
}

struct MaskCase { double value; const char* mask; const char* text; };

TEST(NumTextMask, MasksOfTheSystem)
{
    // A '#' writes a digit only when needed, while a '0' always writes one. An underscore is
    // written as itself, and the point is kept even with no decimals. Integer digits beyond the
    // mask's places are still written. A "0" after a '#' after the point forces that many
    // decimals: 1.5 with "#####0.##0" gives "1.500". An empty mask gives the plain form with its
    // leading blank removed.
    const MaskCase cases[] = {
        // tagged texts, both the sheet's and the totals' masks
        {8.64, "######0.00__", "8.64__"},
        {0.5, "######0.00__", "0.50__"},
        {-2, "######0.00__", "-2.00__"},
        {3, "######0.000_", "3.000_"},
        {3, "######0.0000", "3.0000"},
        {8.64, "#####0.00__", "8.64__"},
        {3, "#####0.000_", "3.000_"},
        {3, "#####0.0000", "3.0000"},
        {12.3456, "######0.00__", "12.35__"},
        {12.3456, "######0.000_", "12.346_"},
        {12.3456, "######0.0000", "12.3456"},
        {123456.78 + 0.01 + 0.01 + 0.01, "######0.00__", "123456.81__"},
        {1234567.8, "######0.00__", "1234567.80__"},
        // first and second rounding of the rounding places
        {12.345678, "#####0.##", "12.35"},
        {6, "#####0.##", "6."},
        {1.5, "#####0.#0", "1.50"},
        {1.5, "#####0.##0", "1.500"},
        {1.5, "#####0.###0", "1.5000"},
        // one or two decimals
        {1, "#####0.0#", "1.0"},
        {1.25, "#####0.0#", "1.25"},
        {0.125, "#####0.0#", "0.13"},
        {-1.5, "#####0.0#", "-1.5"},
        // the evaluator's results
        {8.64, "##########.##########", "8.64"},
        {6, "##########.##########", "6."},
        {0.5, "##########.##########", ".5"},
        {0, "##########.##########", "."},
        {1.0 / 3, "##########.##########", ".3333333333"},
        {2.0 / 3, "##########.##########", ".6666666667"},
        {-0.004, "##########.##########", "-.004"},
        {1e20, "##########.##########", "100000000000000000000."},
        // halves away from zero on the decimal value, never on the binary one
        {8.645, "#####0.##", "8.65"},
        {-8.645, "#####0.##", "-8.65"},
        {0.125, "#####0.##", "0.13"},
        {1.005, "#####0.##", "1.01"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        // carries and integer digits beyond the placeholders
        {0.999, "#####0.##", "1."},
        {9.995, "#####0.##", "10."},
        {99999.995, "#####0.##", "100000."},
        {123456789, "#####0.0#", "123456789.0"},
        // a value that rounds to zero has no sign
        {-0.001, "#####0.00", "0.00"},
        {-0.0000000000001, "##########.##########", "."},
        // an empty mask gives the plain text without its sign place
        {0.5, "", ".5"},
        {-2, "", "-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.text);
        // Each row is traced by its mask and expected text.
        EXPECT_EQ(NumText_Mask(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.text));
    }
}

TEST(NumTextMask, SinglePrecisionValuesKeepSevenDigits)
{
    // A block sum held in single precision.
    EXPECT_EQ(NumText_MaskSingle(1234567.8f, QStringLiteral("######0.00__")),
              QStringLiteral("1234568.00__"));
    EXPECT_EQ(NumText_MaskSingle(8.64f, QStringLiteral("######0.00__")), QStringLiteral("8.64__"));
    EXPECT_EQ(NumText_MaskSingle(0.125f, QStringLiteral("#####0.##")), QStringLiteral("0.13"));
}

TEST(NumTextMask, ZeroReadsBackAsZero)
{
    // The evaluator mask writes zero as a bare "."; NumText_Read must still take it as 0.
    EXPECT_EQ(NumText_Read(NumText_Mask(0, QStringLiteral("##########.##########"))), 0);
    // Tag underscores after the digits do not change the value read.
    EXPECT_EQ(NumText_Read(QStringLiteral("-2.00__")), -2);
}

TEST(TaggedMasks, OnePerPlaceInBothWidths)
{
    // For place p, the text has p - 1 decimals, padded with underscores to four columns after the
    // point. The totals form has one fewer leading '#', and places outside 3 to 5 give an empty
    // mask.
    EXPECT_EQ(TagMask(3), QStringLiteral("######0.00__"));
    EXPECT_EQ(TagMask(4), QStringLiteral("######0.000_"));
    EXPECT_EQ(TagMask(5), QStringLiteral("######0.0000"));
    EXPECT_EQ(TagMaskTotals(3), QStringLiteral("#####0.00__"));
    EXPECT_EQ(TagMaskTotals(4), QStringLiteral("#####0.000_"));
    EXPECT_EQ(TagMaskTotals(5), QStringLiteral("#####0.0000"));
    EXPECT_TRUE(TagMask(0).isEmpty());
    EXPECT_TRUE(TagMaskTotals(6).isEmpty());
    // The two masks of a place write the same text.
    for (int place = 3; place <= 5; ++place)
        for (double v : {0.0, 0.5, -2.0, 12.3456, 123456.789})
            EXPECT_EQ(NumText_Mask(v, TagMask(place)), NumText_Mask(v, TagMaskTotals(place)));
}

struct PlaceCase { const char* text; int place; };

TEST(MarumeKetaGet, PlaceFromTheTail)
{
    // Two trailing underscores or blanks give 3, and a digit then one underscore gives 4. Anything
    // else gives 5, including "", "_" and "a_".
    const PlaceCase cases[] = {
        {"8.64__", 3}, {"8.64  ", 3}, {"8.640_", 4}, {"8.6400", 5}, {"12", 5},
        {"1.00__", 3}, {"1.00  ", 3}, {"1.000_", 4}, {"1.0000", 5}, {"5_", 4},
        {"a_", 5},     {"__", 3},     {"", 5},       {"_", 5},      {" ", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MarumeKeta_Get(QString::fromLatin1(c.text)), c.place);
    }
}

struct TaggedTextCase { double value; int decimals; const char* text; double readBack; };

TEST(TaggedValue, WritesItsTagAndReadsItBack)
{
    const TaggedTextCase cases[] = {
        {12.3456, 2, "12.35__", 12.35},   {12.3456, 3, "12.346_", 12.346},
        {12.3456, 4, "12.3456", 12.3456}, {0, 2, "0.00__", 0},
        {0, 4, "0.0000", 0},              {-2, 3, "-2.000_", -2},
        {0.5, 2, "0.50__", 0.5},          {1234567.8, 2, "1234567.80__", 1234567.8},
        {8.645, 2, "8.65__", 8.65},       {-0.00001, 4, "0.0000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A TaggedValue of value and decimals has place decimals + 1. Its text rounds to that many
        // decimals and pads to four decimal columns; -0.00001 at four decimals drops its sign.
        const TaggedValue v{c.value, c.decimals};
        EXPECT_EQ(v.place(), c.decimals + 1);
        EXPECT_EQ(v.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(v.totalsText(), v.text());
        // Reading the text must recover the same decimals and an equal text, so writing and
        // reading round-trip.
        const TaggedValue back = TaggedValue::read(v.text());
        EXPECT_DOUBLE_EQ(back.value, c.readBack);
        EXPECT_EQ(back.decimals, c.decimals);
        EXPECT_EQ(back.text(), v.text());
    }
}

// What the end of a text says, with "0" to "9" as digits and with any script's digits; 0 for
// an end that carries no tag. The sheet and the totals take no tag as four decimals.
struct TagEndCase { const char* text; int ascii; int anyScript; };

TEST(TaggedValue, ReadsTheTagFromTheEnd)
{
    // The tag is read from the last two characters. Two underscores or two blanks mean 2, and a
    // digit then an underscore means 3. Two digits mean 4, so "12" is 4 while "5" and "12.5" carry
    // no tag. With ASCII digits only, "1２_" has no tag; any script's digits make it 3.
    const TagEndCase cases[] = {
        {"8.64__", 2, 2}, {"8.64  ", 2, 2}, {"8.640_", 3, 3}, {"8.6400", 4, 4},
        {"12", 4, 4},     {"5_", 3, 3},     {"__", 2, 2},     {"  ", 2, 2},
        {"   ", 2, 2},    {"", 0, 0},       {"_", 0, 0},      {" ", 0, 0},
        {"5", 0, 0},      {"a_", 0, 0},     {"12.5", 0, 0},   {"12.5 ", 0, 0},
        {"1.5_ ", 0, 0},  {"-", 0, 0},      {"abc", 0, 0},    {"12.5x", 0, 0},
        {"1._", 0, 0},    {"ERROR", 0, 0},
        // Full-width digits count only where any script's digits do.
        {"1２_", 0, 3},   {"1.２３", 0, 4},  {"1.2３", 0, 4},  {"１２__", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TaggedValue::tagDecimals(text).value_or(0), c.ascii);
        EXPECT_EQ(TaggedValue::tagDecimals(text, TagDigits::AnyScript).value_or(0), c.anyScript);
        const int decimals = c.ascii ? c.ascii : 4;
        // decimalsOf falls back to four decimals when there is no tag, and MarumeKeta_Get is
        // always that count plus one.
        EXPECT_EQ(TaggedValue::decimalsOf(text), decimals);
        EXPECT_EQ(MarumeKeta_Get(text), decimals + 1);
        const TaggedValue v = TaggedValue::read(text);
        EXPECT_EQ(v.decimals, decimals);
        // The value read ignores the tag, so it equals NumText_Read of the same text.
        EXPECT_DOUBLE_EQ(v.value, NumText_Read(text));
    }
}

struct RoundedCase { int place; double value; const char* text; };

TEST(TaggedValue, RoundsForAPlace)
{
    const RoundedCase cases[] = {
        {3, 12.3456, "12.35__"}, {4, 0.06249, "0.063_"}, {5, 0.031249, "0.0313"},
        {3, 123456.789, "123456.79__"}, {3, -0.125, "-0.13__"}, {5, 1.5, "1.5000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // rounded gives p - 1 decimals for places 3 to 5 and nothing for any other place. Each
        // rounding step uses the same two-stage rounding as Marume_Format: 0.06249 goes to 0.0625,
        // then to 0.063.
        const std::optional<TaggedValue> v = TaggedValue::rounded(c.place, c.value);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->decimals, c.place - 1);
        EXPECT_EQ(v->text(), QString::fromLatin1(c.text));
    }
    for (int place : {0, 2, 6, -1}) EXPECT_FALSE(TaggedValue::rounded(place, 1.5).has_value());
}

struct MarumeCase { int place; double value; const char* text; };

TEST(MarumeFormat, RoundsForThePlace)
{
    const MarumeCase cases[] = {
        {3, 12.3456, "12.35"},
        {3, 0.125, "0.13"},       // halves go up, not to even
        {4, 0.06249, "0.063"},    // two roundings: 0.0625, then 0.063
        {5, 0.031249, "0.0313"},  // 0.03125, then 0.0313
        // Sums are kept in double precision, so the seventh digit no longer swallows the
        // decimals: this was "123456.80" when the value went through single precision.
        {3, 123456.789, "123456.79"},  // mend
        {3, 8.645, "8.65"},
        {3, 1.5, "1.50"},
        {4, 1.5, "1.500"},
        {5, 1.5, "1.5000"},
        {3, -2, "-2.00"},
        {3, -0.125, "-0.13"},
        {3, 0, "0.00"},
        {5, 12.3456, "12.3456"},
        {4, 12.3456, "12.346"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Out starts as "old" to show the call overwrites it and returns true.
        QString out = QStringLiteral("old");
        EXPECT_TRUE(Marume_Format(c.place, c.value, out));
        EXPECT_EQ(out, QString::fromLatin1(c.text));
    }
}

TEST(MarumeFormat, OtherPlacesLeaveTheValue)
{
    for (int place : {0, 2, 6, -1}) {
        QString out = QStringLiteral("12.3456");
        // An unknown place returns false and leaves out exactly as it was.
        EXPECT_FALSE(Marume_Format(place, 99.999, out));
        EXPECT_EQ(out, QStringLiteral("12.3456"));
    }
}

TEST(ValueTextFormat, OneOrTwoDecimals)
{
    // These texts match what the mask "#####0.0#" gives: at least one decimal and at most two.
    const PlainCase cases[] = {
        {2, "2.0"}, {0.125, "0.13"}, {12.3456, "12.35"}, {1, "1.0"}, {1.25, "1.25"}, {-1.5, "-1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ValueText_Format(c.value), QString::fromLatin1(c.text));
    }
}

}  // namespace
