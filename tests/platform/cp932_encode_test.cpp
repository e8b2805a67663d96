/*
 * Compares the table-driven CP932 encoder with encodeWithIconv, unit by unit and over random mixed
 * texts, bytes and ok flag alike, and checks that encodeAppend adds to what its buffer holds and
 * only ever clears its flag.
 */
#include "platform/cp932.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <random>

using namespace plat::cp932;

TEST(Cp932Encode, EveryUnitEncodesAsIconvEncodesIt)
{
    // The test stops here unless encodesByTable() reports true, as the comparisons below set
    // encode against encodeWithIconv.
    ASSERT_TRUE(encodesByTable());
    // All 65536 UTF-16 units are tried alone, lone surrogates included.
    for (int u = 0; u < 65536; ++u) {
        const QString one{QChar(char16_t(u))};
        // Both flags start true, so a false one was cleared by the call.
        bool okTable = true, okIconv = true;
        const QByteArray table = encode(one, &okTable);
        const QByteArray iconv = encodeWithIconv(one, &okIconv);
        ASSERT_EQ(table, iconv) << "unit " << u;
        ASSERT_EQ(okTable, okIconv) << "unit " << u;
    }
}

TEST(Cp932Encode, MixedTextsWithRefusedCharactersEncodeAsIconvEncodesThem)
{
    // Characters of every width, the ones written as their twins or refused, surrogate pairs
    // and lone surrogates, mixed at random.
    std::mt19937 rng(22);
    // Surrogates form a pair only when a high one is drawn just before a low one; otherwise they
    // stay lone.
    const char16_t picks[] = {u'a', u'"', u',', u' ', u'\r', u'ｱ', u'ﾟ', u'あ', u'漢', u'①',
                              u'㎡', u'～', u'〜', u'∥', u'‖', u'¥', u'‾', u'é', 0xD83D, 0xDE00,
                              0xDBFF, 0xDC00, u'髙', u'﨑', u'ⅰ', u'≒', 0xFFFD, 0x0000};
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int n = 1 + int(rng() % 30);
        for (int i = 0; i < n; ++i) text += QChar(picks[rng() % std::size(picks)]);
        bool okTable = true, okIconv = true;
        ASSERT_EQ(encode(text, &okTable), encodeWithIconv(text, &okIconv)) << text.toStdString();
        ASSERT_EQ(okTable, okIconv) << text.toStdString();
    }
}

TEST(Cp932Encode, AppendingKeepsWhatIsThereAndOnlyEverClearsTheFlag)
{
    // The buffer starts non-empty and the flag true: each append keeps the earlier bytes, and the
    // flag goes false at the first refused character and stays false after the fully encodable
    // "m2".
    QByteArray out("x,");
    bool ok = true;
    encodeAppend(u"床㎡", out, ok);
    EXPECT_EQ(out, QByteArray("x,\x8F\xB0\x87\x75"));
    EXPECT_TRUE(ok);
    encodeAppend(u"¥1", out, ok);
    EXPECT_EQ(out, QByteArray("x,\x8F\xB0\x87\x75?1"));
    EXPECT_FALSE(ok);
    encodeAppend(u"m2", out, ok);
    EXPECT_EQ(out, QByteArray("x,\x8F\xB0\x87\x75?1m2"));
    EXPECT_FALSE(ok);
}
