#include "platform/cp932.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <random>

using namespace plat::cp932;

namespace {

QString tableDecode(const QByteArray& b) { return decode(b.constData(), b.size()); }
QString iconvDecode(const QByteArray& b) { return decodeWithIconv(b.constData(), b.size()); }
QByteArray bytePair(int a, int b)
{
    const char p[2] = {char(a), char(b)};
    return QByteArray(p, 2);
}

}  // namespace

TEST(Cp932Decode, EveryByteAndEveryPairDecodesAsIconvDecodesIt)
{
    ASSERT_TRUE(decodesByTable());
    for (int a = 0; a < 256; ++a) {
        const QByteArray one(1, char(a));
        ASSERT_EQ(tableDecode(one), iconvDecode(one)) << "byte " << a;
        for (int b = 0; b < 256; ++b) {
            const QByteArray two = bytePair(a, b);
            ASSERT_EQ(tableDecode(two), iconvDecode(two)) << "bytes " << a << " " << b;
        }
    }
}

TEST(Cp932Decode, LongDamagedSequencesDecodeAsIconvDecodesThem)
{
    // Lead bytes, trail bytes and bytes that are no character, mixed at random, so that bad
    // pairs, lone lead bytes at the end and runs of double-byte characters all occur.
    std::mt19937 rng(14);
    const unsigned char picks[] = {0x81, 0x82, 0x87, 0x88, 0x9F, 0xE0, 0xEA, 0xED, 0xFA, 0xFC,
                                   0x40, 0x7F, 0x80, 0xA0, 0xA1, 0xDF, 0xFD, 0xFE, 0xFF, 0x00,
                                   '"', ',', '\r', '\n', ' ', 'a'};
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int n = 1 + int(rng() % 40);
        for (int i = 0; i < n; ++i)
            bytes += char(rng() % 3 == 0 ? rng() % 256 : picks[rng() % sizeof picks]);
        ASSERT_EQ(tableDecode(bytes), iconvDecode(bytes)) << bytes.toHex().constData();
    }
}

// Text is what decodes without a replacement: no byte or pair that is a character decodes to
// U+FFFD, so a replacement always marks bytes that are no text.
TEST(Cp932Decode, TextIsWhatDecodesWithoutAReplacement)
{
    const QChar replacement(0xFFFD);
    for (int a = 0; a < 256; ++a) {
        const QByteArray one(1, char(a));
        ASSERT_EQ(isText(one), !tableDecode(one).contains(replacement)) << "byte " << a;
        for (int b = 0; b < 256; ++b) {
            const QByteArray two = bytePair(a, b);
            ASSERT_EQ(isText(two), !tableDecode(two).contains(replacement)) << "bytes " << a << " " << b;
        }
    }
    struct Case {
        QByteArray bytes;
        bool text;
    };
    const Case cases[] = {
        {"", true},
        {"AW-1", true},
        {"\x8C\x9A\x8B\xEF", true},        // 建具
        {"\x87\x90\xEE\xEF\xFA\x5B", true}, // second codes of ≒ ⅰ ∵
        {"\xB1\xB2", true},                 // half-width kana
        {"AW\x83", false},                  // a lone lead byte at the end
        {"\x83\"", false},                  // a lead byte before a quote
        {"A\xA0", false},
        {"\xFD", false},
        {"\x80", false},
        {"\x8C\x9A\x8C", false},            // a character, then a lone lead byte
    };
    for (const Case& c : cases) EXPECT_EQ(isText(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(Cp932Decode, SeparatorsAreNeverPartOfAnotherCharacter)
{
    // The file reader finds items by these bytes before it decodes them: none of them may be
    // the second byte of a character, and no other byte or pair may decode to one of them.
    const char seps[] = {'"', ',', '\r', '\n', ' ', '\t'};
    for (int a = 0; a < 256; ++a) {
        for (char s : seps) {
            const QByteArray two = bytePair(a, s);
            const QString t = iconvDecode(two);
            ASSERT_EQ(t.back(), QLatin1Char(s)) << "byte " << a << " before " << int(s);
            if (a != s && a < 0x80) ASSERT_EQ(t.size(), 2);
        }
        for (int b = 0; b < 256; ++b) {
            const QString t = iconvDecode(bytePair(a, b));
            for (qsizetype i = 0; i < t.size(); ++i) {
                const char16_t u = t.at(i).unicode();
                const char expected = i == 0 && t.size() == 2 ? char(a) : char(b);
                for (char s : seps)
                    if (u == char16_t(s)) ASSERT_EQ(expected, s) << a << " " << b;
            }
        }
    }
}

TEST(Cp932Decode, DecodingIntoReusesTheTargetAndReplacesItsText)
{
    QString out = QStringLiteral("一二三四五六七八九十");
    decodeInto("\x8F\xB0", 2, out);
    EXPECT_EQ(out, QStringLiteral("床"));
    decodeInto("m2", 2, out);
    EXPECT_EQ(out, QStringLiteral("m2"));
    decodeInto("", 0, out);
    EXPECT_TRUE(out.isEmpty());
}
