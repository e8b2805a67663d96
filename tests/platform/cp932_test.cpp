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
    EXPECT_EQ(decode(QByteArray("\x81\x60", 2)).at(0).unicode(), 0xFF5E);
}

TEST(Cp932, BadBytesReadAsReplacementAndDecodingGoesOn)
{
    // 0x85 0x40 is unassigned, 0xA0 alone is not a character, the tail is a lone lead byte.
    const QString s = decode(QByteArray("a\xA0" "b\x82", 4));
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
    EXPECT_EQ(encode(emoji, &ok), QByteArray("a?b"));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(canEncode(QString::fromUtf8("한")));
    EXPECT_TRUE(canEncode(QString::fromUtf8("仕上積算㎡①")));
    EXPECT_EQ(byteLen(QString::fromUtf8("한")), 2);
    EXPECT_EQ(byteLen(emoji), 4);
    EXPECT_EQ(byteLen(QString::fromUtf8("ab漢")), 4);
    EXPECT_EQ(byteLen(QString::fromUtf8("ｶ")), 1);
    EXPECT_EQ(byteLen(QString::fromUtf8("カ")), 2);
}
