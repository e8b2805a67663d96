/*
 * Checks CP932 round trips of the Windows extensions, replacement and recovery on bad bytes, and
 * refusal of characters outside the code page with the byte counts byteLen gives. It also covers
 * the one-way characters normalize turns into twins, and checks that every BMP character canEncode
 * accepts after normalize encodes, decodes back to itself and is counted right.
 */
#include "platform/cp932.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace plat::cp932;

TEST(Cp932, MapsWindowsExtensionsBothWays)
{
    struct Case { const char* utf8; QByteArray bytes; } cases[] = {
        {"㎡", QByteArray("\x87\x75", 2)},
        {"①", QByteArray("\x87\x40", 2)},
        {"～", QByteArray("\x81\x60", 2)},
        {"ｶ所", QByteArray("\xB6\x8F\x8A", 3)},
        {"abc", QByteArray("abc")},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(encode(text), c.bytes) << c.utf8;
        EXPECT_EQ(decode(c.bytes), text) << c.utf8;
    }
    // Decoding gives the full-width tilde U+FF5E, not the wave dash U+301C.
    EXPECT_EQ(decode(QByteArray("\x81\x60", 2)).at(0).unicode(), 0xFF5E);
}

TEST(Cp932, BadBytesReadAsReplacementAndDecodingGoesOn)
{
    // 0x85 0x40 is unassigned, 0xA0 alone is not a character, the tail is a lone lead byte.
    const QString s = decode(QByteArray("a\xA0" "b\x82", 4));
    // Four bytes give four units: the lone byte and the trailing lead byte each become one U+FFFD,
    // and the 'b' between them still decodes.
    EXPECT_EQ(s.size(), 4);
    EXPECT_EQ(s.at(0), QLatin1Char('a'));
    EXPECT_EQ(s.at(1).unicode(), 0xFFFD);
    EXPECT_EQ(s.at(2), QLatin1Char('b'));
    EXPECT_EQ(s.at(3).unicode(), 0xFFFD);
}

TEST(Cp932, CharactersOutsideTheCodePageAreRefusedAndCountTwo)
{
    const QString emoji = QString::fromUtf8("a😀b");
    bool ok = true;
    // The surrogate pair of the emoji is written as a single '?', and ok is cleared.
    EXPECT_EQ(encode(emoji, &ok), QByteArray("a?b"));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(canEncode(QString::fromUtf8("한")));
    EXPECT_TRUE(canEncode(QString::fromUtf8("仕上積算㎡①")));
    // A refused character counts two bytes: the emoji text gives 1 + 2 + 1 = 4, just as "ab漢"
    // gives 1 + 1 + 2.
    EXPECT_EQ(byteLen(QString::fromUtf8("한")), 2);
    EXPECT_EQ(byteLen(emoji), 4);
    EXPECT_EQ(byteLen(QString::fromUtf8("ab漢")), 4);
    EXPECT_EQ(byteLen(QString::fromUtf8("ｶ")), 1);
    EXPECT_EQ(byteLen(QString::fromUtf8("カ")), 2);
}

TEST(Cp932, OneWayCharactersBecomeTheirTwinsAndAsciiLookAlikesAreRefused)
{
    struct Case { char16_t c, twin; } pairs[] = {
        {0x301C, 0xFF5E}, {0x2016, 0x2225}, {0x2212, 0xFF0D}, {0x00A2, 0xFFE0},
        {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x2014, 0x2015},
    };
    for (const Case& p : pairs) {
        const QString one(QChar(p.c)), twin(QChar(p.twin));
        EXPECT_EQ(normalize(QStringLiteral("A") + one + QStringLiteral("B")),
                  QStringLiteral("A") + twin + QStringLiteral("B"));
        EXPECT_FALSE(canEncode(one)) << int(p.c);  // it would not read back as typed
        EXPECT_TRUE(canEncode(twin)) << int(p.twin);
        // Normalizing, encoding and decoding lands on the twin, not on the character as typed.
        EXPECT_EQ(decode(encode(normalize(one))), twin);
    }
    // "¥" and "‾" have no twin: written as "\" and "~" they would come back as those.
    for (char16_t c : {char16_t(0x00A5), char16_t(0x203E)}) {
        bool ok = true;
        const QByteArray b = encode(QStringLiteral("a") + QChar(c) + QStringLiteral("漢"), &ok);
        EXPECT_FALSE(ok) << int(c);
        // The refused character leaves neither a backslash nor a tilde in the bytes.
        EXPECT_FALSE(b.contains('\\') || b.contains('~')) << int(c);
        EXPECT_FALSE(canEncode(QString(QChar(c))));
        EXPECT_EQ(normalize(QString(QChar(c))), QString(QChar(c)));
    }
}

TEST(Cp932, EveryCharacterTheEntryCheckTakesReadsBackAsItselfInTheBytesCounted)
{
    int taken = 0;
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        // Surrogates are skipped, and each other unit is normalized before canEncode judges it.
        if (u >= 0xD800 && u <= 0xDFFF) continue;
        const QString c = normalize(QString(QChar(char16_t(u))));
        if (!canEncode(c)) continue;
        ++taken;
        bool ok = false;
        const QByteArray bytes = encode(c, &ok);
        ASSERT_TRUE(ok) << std::hex << unsigned(u);
        ASSERT_EQ(decode(bytes), c) << std::hex << unsigned(u);
        // byteLen must equal the bytes encode writes, so a count taken without encoding agrees
        // with the encoded size.
        ASSERT_EQ(byteLen(c), bytes.size()) << std::hex << unsigned(u);
    }
    // ASCII, half-width kana and the two-byte table: several thousand characters.
    EXPECT_GT(taken, 7000);
}
