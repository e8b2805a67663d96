/*
 * Tests for the reading and writing of part lines, the comma-separated quoted rows a room's part
 * file holds, together with unit normalisation and the rule for whether a row holds data. Rows are
 * written with partLineText or writePartLine and encoded to CP932 bytes, then read back through a
 * SeqReader with readPartLine, readEmptyPartLine or the totals-only read. Old 12-field lines and
 * current 14-field lines can stand in one file, and each reads to the same fields. Each test
 * checks the fields that come back against the row that was written.
 */
#include "core/records.h"

#include "platform/cp932.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace core;

TEST(PartLine, EmptyRowIsExactly43CharactersAndCrLf)
{
    KsanGyoRec r;
    const QString line = partLineText(r);
    EXPECT_EQ(line, QStringLiteral("0,\"***\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    // 43 characters of fields, plus the two of the CR LF line end.
    EXPECT_EQ(line.size(), 45);

    SeqReader rd;
    rd.openBytes(plat::cp932::encode(line));
    KsanGyoRec back;
    back.SikiBiko = QStringLiteral("stale");
    // The row is dirtied and then cleared, so that the read below must give a row equal to a fresh
    // one.
    back.clear();
    ASSERT_EQ(readPartLine(rd, back), FileStatus::Ok);
    EXPECT_EQ(back, KsanGyoRec());
    EXPECT_FALSE(back.holdsData());
}

TEST(PartLine, EmptyRowLinesAreTakenWholeOnlyWhenExactlyAsWritten)
{
    // Whether the line is taken whole or parsed, the row reads the same and the next line
    // starts where it should.
    const QByteArray empty = plat::cp932::encode(partLineText(KsanGyoRec())).chopped(2);
    // A following line, appended only where a case ends in a line end, shows whether the reader
    // stopped exactly at the end of the empty line.
    const QByteArray next = plat::cp932::encode(QStringLiteral("1,\"***\",\"001\",\"内装\"\r\n"));
    struct Case { QByteArray line; bool whole; } cases[] = {
        {empty + "\r\n", true},
        {empty + "\n", true},
        {empty + "\r", true},
        {empty, true},  // the last line without its line end
        {empty + " \r\n", false},
        {" " + empty + "\r\n", false},
        {empty + ",\"\"\r\n", false},
        {"0,\"\"" + QByteArray(",\"\"").repeated(10) + "\r\n", false},  // the old form
    };
    for (const auto& c : cases) {
        // A line without its line end must be the last line, so nothing is appended to it.
        const QByteArray bytes = c.line + (c.line.endsWith('\r') || c.line.endsWith('\n') ? next : "");
        SeqReader probe;
        probe.openBytes(bytes);
        KsanGyoRec stale;
        stale.SikiBiko = QStringLiteral("stale");
        stale.Suryo = QStringLiteral("1.00__");
        // A line taken whole also resets a row holding stale values to a fresh one.
        EXPECT_EQ(readEmptyPartLine(probe, stale), c.whole) << c.line.constData();
        if (c.whole) EXPECT_EQ(stale, KsanGyoRec());

        SeqReader rd;
        rd.openBytes(bytes);
        KsanGyoRec row, after;
        ASSERT_EQ(readPartLine(rd, row), FileStatus::Ok);
        EXPECT_EQ(row.GyoSyu, 0);
        EXPECT_FALSE(row.holdsData()) << c.line.constData();
        // This runs only where the next line was appended.
        if (c.whole && bytes.size() > c.line.size()) {
            ASSERT_EQ(readPartLine(rd, after), FileStatus::Ok);
            EXPECT_EQ(after.GyoSyu, 1);
            EXPECT_EQ(after.KmkMei, QStringLiteral("内装"));
        }
    }
}

TEST(PartLine, HeadingMarkAndUnitNormalisation)
{
    KsanGyoRec r;
    r.GyoSyu = 2;
    r.SikiBiko = QStringLiteral("見出し");
    r.SmkMeiSiki = QStringLiteral("3.6*2.4");
    r.TekiyoAtai = QStringLiteral("8.64");
    r.Tani = QStringLiteral("㎡");
    SeqWriter w;
    writePartLine(w, r);
    // writePartLine takes the row by reference and normalises its unit in place, not only in the
    // written text.
    EXPECT_EQ(r.Tani, QStringLiteral("m2"));  // changed in the caller's row too
    const QByteArray bytes = w.bytes();
    // A heading gets the *** mark after its text when written, and the read strips it again (see
    // below).
    EXPECT_TRUE(bytes.contains(plat::cp932::encode(QStringLiteral("\"見出し***\""))));

    SeqReader rd;
    rd.openBytes(bytes);
    KsanGyoRec back;
    ASSERT_EQ(readPartLine(rd, back), FileStatus::Ok);
    EXPECT_EQ(back.SikiBiko, QStringLiteral("見出し"));
    EXPECT_EQ(back, r);

    // A heading that holds the mark already is written unchanged.
    r.SikiBiko = QStringLiteral("a***b");
    // Here the text already holds the mark, so none is added.
    EXPECT_TRUE(partLineText(r).startsWith(QStringLiteral("2,\"a***b\",")));
}

TEST(PartLine, OldAndCurrentFormsMixLineByLine)
{
    const QString text =
        QStringLiteral("1,\"\",\"001\",\"内装\",\"002\",\"床ﾀｲﾙ\",\"摘要\",\"箇所\",\"1200\",\"属\",\"根\",\"3.00__\"\r\n"
                       "2,\"h***\",\"\",\"\",\"\",\"1+2\",\"3.00__\",\"\",\"\",\"t2\",\"t3\",\"\",\"\",\"\"\r\n");
    SeqReader rd;
    rd.openBytes(plat::cp932::encode(text));
    KsanGyoRec a, b, c;
    ASSERT_EQ(readPartLine(rd, a), FileStatus::Ok);
    ASSERT_EQ(readPartLine(rd, b), FileStatus::Ok);
    // After the two lines the reader reports EndOfFile, not an empty row.
    EXPECT_EQ(readPartLine(rd, c), FileStatus::EndOfFile);
    EXPECT_EQ(a.GyoSyu, 1);
    EXPECT_EQ(a.SmkMeiSiki, QStringLiteral("床ﾀｲﾙ"));
    EXPECT_EQ(a.Tanka1, QStringLiteral("1200"));
    // An old-form line has no Tanka2 or Tanka3 field, so both stay empty.
    EXPECT_EQ(a.Tanka2, QString());
    EXPECT_EQ(a.Zokusei, QStringLiteral("属"));
    EXPECT_EQ(a.Suryo, QStringLiteral("3.00__"));
    EXPECT_EQ(b.SikiBiko, QStringLiteral("h"));
    EXPECT_EQ(b.Tanka2, QStringLiteral("t2"));
    EXPECT_EQ(b.Tanka3, QStringLiteral("t3"));
    // The next save writes the old row in the current form.
    EXPECT_TRUE(partLineText(a).startsWith(QStringLiteral("1,\"***\",\"001\"")));
    // 13 commas give the 14 fields of the current form.
    EXPECT_EQ(partLineText(a).count(QLatin1Char(',')), 13);
}

TEST(PartLine, TheTotalsReadingTakesItemRowsAndPassesOverTheRestAsManyItemsAsTheSheets)
{
    // Item and formula rows in the current and the old form, a heading with its mark inside,
    // the writer's empty line, and a last line cut short.
    const QString text = QStringLiteral(
        "1,\"***\",\"001\",\"内装\",\"002\",\"床ﾀｲﾙ\",\"摘要\",\"㎡\",\"1200\",\"1300\",\"1400\",\"属\",\"根\",\"3.00__\"\r\n"
        "2,\"北面***\",\"\",\"\",\"\",\"3.6*2.4\",\"8.64__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "1,\"\",\"001\",\"内装\",\"002\",\"巾木\",\"H=60\",\"m\",\"850\",\"属\",\"根\",\"12.50__\"\r\n"
        "2,\"a***b\",\"\",\"\",\"\",\"1+2\",\"3.00__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "0,\"***\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "2,\"\",\"\",\"\",\"\",\"1\",\"1.00__\",\"\",\"\",\"\",\"\",\"extra\"\r\n"
        "1,\"***\",\"001\",\"内装\",\"003\",\"天井\",\"t=9\",\"m2\",\"1\",\"2\",\"3\",\"\",\"\",\"4.00__\"\r\n"
        "1,\"***\",\"001\",\"内装\"\r\n");
    const QByteArray bytes = plat::cp932::encode(text);
    SeqReader sheet, totals;
    sheet.openBytes(bytes);
    totals.openBytes(bytes);
    TextPool pool;
    // The totals reading leaves SikiBiko, KmkNo and SmkNo empty, and it decodes only item rows.
    const PartLineRead how{.whole = true, .totalsOnly = true, .pool = &pool};
    int items = 0;
    for (int line = 1;; ++line) {
        KsanGyoRec a, b;
        const FileStatus sa = readPartLine(sheet, a);
        const FileStatus sb = readPartLine(totals, b, how);
        if (sa == FileStatus::EndOfFile) {
            EXPECT_EQ(sb, FileStatus::EndOfFile);
            break;
        }
        ASSERT_EQ(sa, FileStatus::Ok) << line;
        // The last line is cut short: the sheet keeps what it read, the totals drop it.
        if (line == 8) {
            EXPECT_EQ(sb, FileStatus::EndOfFile);
            EXPECT_EQ(a.KmkMei, QStringLiteral("内装"));
            continue;
        }
        ASSERT_EQ(sb, FileStatus::Ok) << line;
        EXPECT_EQ(b.GyoSyu, a.GyoSyu) << line;
        EXPECT_TRUE(b.SikiBiko.isEmpty() && b.KmkNo.isEmpty() && b.SmkNo.isEmpty()) << line;
        if (a.GyoSyu != kGyoItem) {
            EXPECT_FALSE(b.holdsData()) << line;  // passed over, nothing decoded
            continue;
        }
        ++items;
        // These fields are cleared so that the sheet's row compares equal to the totals row, which
        // never fills them.
        a.SikiBiko.clear();
        a.KmkNo.clear();
        a.SmkNo.clear();
        EXPECT_EQ(b, a) << line;
    }
    EXPECT_EQ(items, 3);

    // Reading whole, the first item that does not read is the outcome.
    SeqReader bad;
    bad.openBytes("x,\"***\"\r\n");
    KsanGyoRec r;
    // The kind field "x" is not a number: a whole read stops with BadItem.
    EXPECT_EQ(readPartLine(bad, r, how), FileStatus::BadItem);
    // Opening the bytes again starts the reader over from the first line.
    bad.openBytes("x,\"***\"\r\n");
    EXPECT_EQ(readPartLine(bad, r), FileStatus::Ok);  // the sheet reads on
}

TEST(PartLine, ARowClearedKeepingStorageEqualsAFreshOne)
{
    KsanGyoRec r;
    r.GyoSyu = 2;
    r.SikiBiko = QStringLiteral("見出し");
    r.Suryo = QStringLiteral("1.00__");
    // QString shares its data on copy, so clearKeepingStorage must leave the other holder's text
    // as it is.
    const QString shared = r.SikiBiko;  // shared with another holder: left to it, not emptied in place
    r.clearKeepingStorage();
    EXPECT_EQ(r, KsanGyoRec());
    EXPECT_EQ(shared, QStringLiteral("見出し"));
}

TEST(Units, WholeTextNormalisation)
{
    // Only a whole text that matches is replaced; a trailing space, an inner space or another form
    // of the unit is left unchanged.
    struct Case { const char* in; const char* out; } cases[] = {
        {"ヶ所", "ｶ所"}, {"か所", "ｶ所"}, {"カ所", "ｶ所"}, {"ｹ所", "ｶ所"}, {"箇所", "ｶ所"},
        {"㎡", "m2"}, {"m2", "m2"}, {"箇所 ", "箇所 "}, {"ｹ 所", "ｹ 所"}, {"m²", "m²"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeUnit(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(RowRule, OnlyTheEightFieldsCount)
{
    KsanGyoRec r;
    r.GyoSyu = 2;
    r.KmkNo = QStringLiteral("001");
    r.SmkNo = QStringLiteral("002");
    r.Tanka2 = QStringLiteral("5");
    r.Tanka3 = QStringLiteral("6");
    r.Suryo = QStringLiteral("1.00__");
    // The kind, both numbers, Tanka2, Tanka3 and Suryo are all set, yet the row still counts as
    // holding no data.
    EXPECT_FALSE(r.holdsData());
    QString KsanGyoRec::*fields[] = {&KsanGyoRec::SikiBiko, &KsanGyoRec::KmkMei,
                                     &KsanGyoRec::SmkMeiSiki, &KsanGyoRec::TekiyoAtai,
                                     &KsanGyoRec::Tani, &KsanGyoRec::Tanka1,
                                     &KsanGyoRec::Zokusei, &KsanGyoRec::Konkyo};
    // Each of the eight fields, set on its own in a fresh row, is enough for holdsData.
    for (auto f : fields) {
        KsanGyoRec x;
        x.*f = QStringLiteral("x");
        EXPECT_TRUE(x.holdsData());
    }
}
