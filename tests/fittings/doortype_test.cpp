/*
 * Checks the door-type rules that turn typed dimensions into formulas. It covers which of boxes A
 * to F each of the eight types needs, and where each box sits. It also covers how box text is
 * cleaned and formatted, and which values are refused for reaching past the opening's outline. The
 * area, perimeter and base formulas are built from the formatted texts, so every test sends its
 * inputs through sunpoFormat first.
 */
#include "fittings/doortype.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace fittings;

namespace {
// Formats the typed texts in order into boxes A, B and so on. Boxes past the end of the list stay
// empty, unformatted QStrings.
std::array<QString, kSunpoCount> fmt(std::initializer_list<const char*> typed)
{
    std::array<QString, kSunpoCount> f;
    int i = 0;
    for (const char* t : typed) f[i++] = sunpoFormat(QString::fromUtf8(t));
    return f;
}
}  // namespace

TEST(DoorType, FormulasOfTheEightTypes)
{
    struct Case {
        int type;
        std::initializer_list<const char*> dims;  // A.. as typed
        const char* area;
        const char* perimeter;
        const char* base;
    } cases[] = {
        {1, {"2", "1.234"}, "2.0*1.23", "(2.0+1.23)*2", "2.0"},
        {2, {"1.8", "2.1", "0.9", "0.65"}, "1.8*2.1-0.9*0.65", "(1.8+2.1)*2", "1.8-0.65"},
        {3, {"3", "2.4", ".6", ".5", ".75", "1.2"}, "3.0*2.4-0.6*0.5-0.75*1.2", "(3.0+2.4)*2",
         "3.0-0.5-0.75"},
        {4, {"2.4", "2.1", "0.5", "0.9", "0.3"}, "2.4*2.1-0.9*0.3", "(2.4+2.1)*2+0.3*2", "2.4-0.9"},
        {5, {"0.45"}, "0.45*0.45*3.14", "0.45*2*3.14", "0"},
        {6, {"2", "1.2", "0.8"}, "(2.0+1.2)*0.8/2", "", "2.0"},
        {7, {"1.5", "0.6"}, "1.5*0.6/2", "", "1.5"},
        {8, {"0.45", "1.8"}, "1.8*0.45*2+0.45*0.45*3.14/2", "0.45*3.14+1.8*2+0.45*2", "0.45*2"},
    };
    // Worked case: type 1 with "2" and "1.234" formats to "2.0" and "1.23", which gives area
    // "2.0*1.23", perimeter "(2.0+1.23)*2" and base "2.0". Types 6 and 7 build no perimeter.
    for (const Case& c : cases) {
        TateguSiki s = TateguSiki_Build(c.type, fmt(c.dims));
        EXPECT_EQ(s.面積計算式, QString::fromUtf8(c.area)) << c.type;
        EXPECT_EQ(s.周長計算式, QString::fromUtf8(c.perimeter)) << c.type;
        EXPECT_EQ(s.底辺計算式, QString::fromUtf8(c.base)) << c.type;
    }
    // A type outside the eight builds a default TateguSiki, so all three formulas are empty.
    EXPECT_EQ(TateguSiki_Build(0, fmt({"1", "1"})), TateguSiki());
    EXPECT_EQ(TateguSiki_Build(9, fmt({"1", "1"})), TateguSiki());
}

TEST(DoorType, NeededDimensions)
{
    // Index 0 and the type one past the last must need no box at all.
    const char* needed[kDoorTypes + 1] = {"", "AB", "ABCD", "ABCDEF", "ABCDE", "A", "ABC", "AB", "AB"};
    for (int type = 0; type <= kDoorTypes + 1; ++type) {
        QString want = type <= kDoorTypes ? QString::fromLatin1(needed[type]) : QString();
        QString got;
        for (int box = 0; box < kSunpoCount; ++box) {
            if (sunpoNeeded(type, box)) got += sunpoLetter(box);
            // A box gets a placed offset, with x zero or more, exactly when its type needs it.
            EXPECT_EQ(sunpoBoxOffset(type, box).x() >= 0, sunpoNeeded(type, box)) << type << box;
        }
        EXPECT_EQ(got, want) << type;
    }
    EXPECT_EQ(sunpoBoxOffset(3, SunpoF), QPoint(1100, 720));
    EXPECT_EQ(sunpoBoxOffset(5, SunpoA), QPoint(860, 480));
}

TEST(DoorType, DimensionTextsFormatWithOneOrTwoDecimals)
{
    // Values round to two decimals and keep at least one, so "1.236" gives "1.24" and "0.004"
    // gives "0.0". Only the leading number counts, so "1.2.3" gives "1.2". Empty text gives "0.0".
    struct Case { const char* typed; const char* formatted; } cases[] = {
        {"2", "2.0"},     {"1.234", "1.23"}, {"1.236", "1.24"}, {".5", "0.5"},
        {"1.005", "1.01"}, {"99", "99.0"},   {"1.5m", "1.5"},   {"", "0.0"},
        {"0.004", "0.0"}, {"1.2.3", "1.2"},  {"12.", "12.0"},   {"2.345", "2.35"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sunpoFormat(QString::fromUtf8(c.typed)), QString::fromUtf8(c.formatted)) << c.typed;
    EXPECT_DOUBLE_EQ(sunpoValue(QStringLiteral("1.5m")), 1.5);
    // Text before the number leaves nothing to read, so the value is 0.
    EXPECT_DOUBLE_EQ(sunpoValue(QStringLiteral("m1.5")), 0.0);
}

TEST(DoorType, BoxesKeepOnlyWhatADimensionCanHold)
{
    // A minus sign, quotes, full-width digits, line ends and other box letters are all dropped. In
    // box A a lowercase a goes too, yet in box F an x or a lowercase f survives while an uppercase
    // F is dropped.
    struct Case { int box; const char* typed; const char* kept; } cases[] = {
        {SunpoA, "A1", "1"},       {SunpoA, "1.5m", "1.5"}, {SunpoA, "1a", "1"},
        {SunpoA, "1１", "1"},      {SunpoB, "B", ""},        {SunpoC, "2C", "2"},
        {SunpoD, "1A2", "12"},     {SunpoE, "-0.5", "0.5"},  {SunpoA, "1\"2", "12"},
        {SunpoF, "F1x", "1x"},     {SunpoF, "1xF", "1x"},    {SunpoF, "1fF", "1f"},
        {SunpoF, "1\r\n2", "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sunpoClean(c.box, QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept))
            << c.box << " " << c.typed;
}

TEST(DoorType, PlausibilityKeepsCutsAndNotchesInsideTheOutline)
{
    struct Case {
        int type, box;
        std::initializer_list<const char*> dims;  // A..F as typed
        bool refused;
    } cases[] = {
        {2, SunpoC, {"1.8", "2.0", "2.5", ""}, true},     // cut higher than the opening
        {2, SunpoC, {"1.8", "2.0", "2.0", ""}, true},     // as high: refused too
        {2, SunpoC, {"1.8", "2.0", "1.99", ""}, false},
        {2, SunpoC, {"1.8", "", "2.5", ""}, false},       // B not yet known
        {2, SunpoD, {"1.8", "2.0", "", "1.8"}, true},
        {2, SunpoD, {"1.8", "2.0", "", "0.65"}, false},
        {3, SunpoE, {"2.0", "", "", "1.5", "0.8"}, true},  // cuts wider than the opening
        {3, SunpoD, {"2.0", "", "", "1.5", "0.8"}, true},
        {3, SunpoD, {"2.0", "", "", "1.1", "0.8"}, false},
        {3, SunpoC, {"2.0", "2.4", "2.4"}, true},
        {3, SunpoF, {"2.0", "2.4", "", "", "", "2.5"}, true},
        {3, SunpoF, {"2.0", "2.4", "", "", "", "1.2"}, false},
        {4, SunpoC, {"2.4", "2.1", "1.5", "0.9"}, true},   // notch runs out at the right
        {4, SunpoD, {"2.4", "2.1", "1.5", "0.9"}, true},
        {4, SunpoD, {"0.9", "2.1", "0.7", "0.2"}, true},   // 0.7 + 0.2 reaches 0.9 exactly
        {4, SunpoD, {"2.4", "2.1", "0.5", "0.9"}, false},
        {4, SunpoE, {"2.4", "2.1", "", "", "2.1"}, true},
        {4, SunpoE, {"2.4", "2.1", "", "", "0.3"}, false},
        {6, SunpoC, {"1", "1", "9"}, false},
        {1, SunpoB, {"1", "9"}, false},
        {2, SunpoC, {"1.8", "2.004", "2.0", ""}, true},    // values compare as formatted
    };
    // A value is refused when it reaches the bound or passes it, so equality counts. The values
    // compare as formatted, so "2.004" acts as "2.0".
    for (const Case& c : cases) {
        std::array<QString, kSunpoCount> f;
        int i = 0;
        for (const char* t : c.dims) f[i++] = sunpoFormat(QString::fromUtf8(t));
        // The remaining boxes are filled with formatted empty text. A bound that is still empty
        // refuses nothing, as in the type 2 case with no B.
        for (; i < kSunpoCount; ++i) f[i] = sunpoFormat(QString());
        // Types 1 and 6 put no bound on these boxes, so even 9 passes.
        EXPECT_EQ(sunpoRefused(c.type, c.box, f), c.refused)
            << "type " << c.type << " box " << sunpoLetter(c.box).toLatin1();
    }
}
