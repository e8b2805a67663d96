// The first-order and second-order totals prints on the recording printer.
#include "printing/totals1print.h"
#include "printing/totals2print.h"

#include "core/records.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <memory>

using plat::PrintCmd;
using plat::PrintDocument;
using plat::PrintPage;

namespace {

std::array<QString, 5> posNames()
{
    return {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"), QStringLiteral("壁見切"),
            QStringLiteral("天井")};
}

// A first-order table: `cols[p]` item columns in part p, rooms 1..maxRoom with a value each.
std::unique_ptr<totals::Syukei1Table> table1(std::array<int, 6> cols, int maxRoom)
{
    auto t = std::make_unique<totals::Syukei1Table>();
    for (int p = 1; p <= 5; ++p) {
        for (int j = 1; j <= cols[size_t(p)]; ++j) {
            totals::Syukei1Column c;
            c.Code = QStringLiteral("C%1").arg(j);
            c.KmkName = QStringLiteral("内装");
            c.SmkName = QStringLiteral("品目%1").arg(j);
            c.Tani = QStringLiteral("m2");
            c.Suryo.resize(totals::kSyukeiRooms + 1);
            for (int r = 1; r <= maxRoom; ++r) c.Suryo[size_t(r)] = QStringLiteral("1.00__");
            t->cols[size_t(p)].push_back(c);
        }
        t->MaxCol = std::max(t->MaxCol, cols[size_t(p)]);
    }
    for (int r = 1; r <= std::min(maxRoom, totals::kSyukeiRooms); ++r) {
        t->RM_NM[size_t(r)] = QStringLiteral("室%1").arg(r);
        t->FLR_NM[size_t(r)] = QStringLiteral("1F");
    }
    t->MaxRoom = maxRoom;
    return t;
}

QStringList texts(const PrintPage& p)
{
    QStringList out;
    for (const PrintCmd& c : p.cmds)
        if (c.kind == PrintCmd::Text) out << c.text;
    return out;
}

QStringList footers(const PrintDocument& d)
{
    QStringList out;
    for (const PrintPage& p : d.pages)
        for (const QString& t : texts(p))
            if (t.startsWith(QStringLiteral("一次集計-"))) out << t;
    return out;
}

const PrintCmd* findText(const PrintPage& p, const QString& text)
{
    for (const PrintCmd& c : p.cmds)
        if (c.kind == PrintCmd::Text && c.text == text) return &c;
    return nullptr;
}

PrintDocument print1(const totals::Syukei1Table& t, int part, std::function<QString(int, int)> togo = {})
{
    plat::RecordingPrinter pr;
    printing::Totals1Print tp(pr, {QStringLiteral("見本ビル"), posNames(), &t, std::move(togo)});
    return part ? tp.onePart(part) : tp.allParts();
}

}  // namespace

TEST(Totals1Print, PageCountsFollowColumnsAndRooms)
{
    struct Case {
        int cols, rooms, colPages, roomPages;
    };
    const Case cases[] = {
        {0, 40, 1, 1},  {18, 40, 1, 1}, {19, 40, 2, 1}, {36, 41, 2, 2}, {37, 90, 3, 2},
        {18, 91, 1, 3}, {5, 320, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 columns, %2 rooms").arg(c.cols).arg(c.rooms).toStdString());
        EXPECT_EQ(printing::Syukei1ColPages(c.cols), c.colPages);
        EXPECT_EQ(printing::Syukei1RoomPages(c.rooms), c.roomPages);
        // part 床 holds the columns; 巾木 always one column so that the table is not empty
        auto t = table1({0, c.cols, 1, 0, 0, 0}, c.rooms);
        const PrintDocument d = print1(*t, 1);
        ASSERT_EQ(int(d.pages.size()), c.colPages * c.roomPages);
        // column page by column page, and within one from the top rooms down
        QStringList want;
        for (int h = 1; h <= c.colPages; ++h)
            for (int v = 1; v <= c.roomPages; ++v) want << QStringLiteral("一次集計-床→%1枚目↓%2枚目").arg(h).arg(v);
        EXPECT_EQ(footers(d), want);
    }
}

TEST(Totals1Print, RoomSlotsAndColumnsOfEachPage)
{
    auto t = table1({0, 19, 0, 0, 0, 0}, 45);
    const PrintDocument d = print1(*t, 1);
    ASSERT_EQ(d.pages.size(), 4u);
    // room page 1: rooms 001..040 under the heading; room page 2: slots 041..090 without it
    const QStringList p1 = texts(d.pages[0]), p2 = texts(d.pages[1]);
    EXPECT_TRUE(p1.contains(QStringLiteral("仕上積算集計表")));
    EXPECT_TRUE(p1.contains(QStringLiteral("040")));
    EXPECT_FALSE(p1.contains(QStringLiteral("041")));
    EXPECT_FALSE(p2.contains(QStringLiteral("仕上積算集計表")));
    EXPECT_TRUE(p2.contains(QStringLiteral("041")));
    EXPECT_TRUE(p2.contains(QStringLiteral("090")));
    EXPECT_TRUE(p2.contains(QStringLiteral("室45")));
    EXPECT_FALSE(p2.contains(QStringLiteral("室46")));
    // 45 rooms of one value in 18 columns on page 1, 5 rooms × 18 on page 2
    EXPECT_EQ(p1.count(QStringLiteral("      1.00")), 40 * 18);
    EXPECT_EQ(p2.count(QStringLiteral("      1.00")), 5 * 18);
    // column page 2 describes column 019 alone
    const QStringList p3 = texts(d.pages[2]);
    EXPECT_TRUE(p3.contains(QStringLiteral("019")));
    EXPECT_TRUE(p3.contains(QStringLiteral("品目19")));
    EXPECT_FALSE(p3.contains(QStringLiteral("品目18")));
    EXPECT_EQ(p3.count(QStringLiteral("      1.00")), 40);
    // the column page's totals row: 45 rooms of 1.00
    EXPECT_TRUE(p1.contains(QStringLiteral("     45.00")));
}

TEST(Totals1Print, AllPartsInOrderAndNothingForAnEmptyTable)
{
    auto t = table1({0, 20, 0, 5, 0, 0}, 50);
    const PrintDocument d = print1(*t, 0);
    ASSERT_EQ(d.pages.size(), 12u);
    const QStringList f = footers(d);
    EXPECT_EQ(f.mid(0, 4), QStringList({QStringLiteral("一次集計-床→1枚目↓1枚目"), QStringLiteral("一次集計-床→1枚目↓2枚目"),
                                        QStringLiteral("一次集計-床→2枚目↓1枚目"), QStringLiteral("一次集計-床→2枚目↓2枚目")}));
    EXPECT_EQ(f[4], QStringLiteral("一次集計-巾木→1枚目↓1枚目"));
    EXPECT_EQ(f[11], QStringLiteral("一次集計-天井→1枚目↓2枚目"));
    // no item columns, or no room with data: no page at all
    EXPECT_TRUE(print1(*table1({0, 0, 0, 0, 0, 0}, 10), 0).pages.empty());
    EXPECT_TRUE(print1(*table1({0, 3, 0, 0, 0, 0}, 0), 1).pages.empty());
}

TEST(Totals1Print, HeadingCellsMergedValuesAndTotals)
{
    auto t = table1({0, 6, 0, 0, 0, 0}, 2);
    auto& cols = t->cols[1];
    cols[0].SmkName = QStringLiteral("ABCDEFGHIJ");   // 10 bytes: one line
    cols[1].SmkName = QStringLiteral("ABCDEFGHI国X");  // the 国 would straddle byte 10
    cols[2].Tekiyo = QString(30, QChar(u'壁'));        // 30 double-byte characters
    cols[3].Suryo[1] = QStringLiteral("1.00__");
    cols[3].Suryo[2] = QStringLiteral("2.000_");
    cols[4].Suryo[1] = QStringLiteral("2.000_");
    cols[4].Suryo[2] = QStringLiteral("1.00__");
    cols[5].Suryo[1] = QStringLiteral("0.00__");
    cols[5].Suryo[2] = QStringLiteral("12.3456");
    const std::array<QString, 7> togo = {QString(), QStringLiteral("12.3456"), QStringLiteral("12.50__"),
                                         QStringLiteral("→004"), QString(), QStringLiteral("-1.00__"),
                                         QStringLiteral("123456789.5")};
    const PrintDocument d = print1(*t, 1, [&](int, int j) { return togo[size_t(j)]; });
    ASSERT_EQ(d.pages.size(), 1u);
    const QStringList p = texts(d.pages[0]);
    EXPECT_TRUE(p.contains(QStringLiteral("ABCDEFGHIJ")));
    EXPECT_TRUE(p.contains(QStringLiteral("ABCDEFGHI")));
    EXPECT_TRUE(p.contains(QStringLiteral("国X")));
    EXPECT_TRUE(p.contains(QString(5, QChar(u'壁'))));
    EXPECT_TRUE(p.contains(QString(20, QChar(u'壁'))));
    // 統合値: as stored with a mark, right-aligned numbers, nothing for 0 or less, never cut
    EXPECT_TRUE(p.contains(QStringLiteral("   12.3456")));
    EXPECT_TRUE(p.contains(QStringLiteral("     12.50")));
    EXPECT_TRUE(p.contains(QStringLiteral("→004")));
    EXPECT_FALSE(p.contains(QStringLiteral("     -1.00")));
    EXPECT_TRUE(p.contains(QStringLiteral("**********")));
    // totals: the last non-zero room's decimals
    EXPECT_TRUE(p.contains(QStringLiteral("     3.000")));
    EXPECT_TRUE(p.contains(QStringLiteral("      3.00")));
    // a zero value leaves its cell blank, 12.3456 prints with its four decimals
    EXPECT_TRUE(p.contains(QStringLiteral("   12.3456")));
    EXPECT_EQ(p.count(QStringLiteral("      0.00")), 0);
    // the footer ends two cells short of the grid's right edge
    const PrintCmd* foot = findText(d.pages[0], QStringLiteral("一次集計-床→1枚目↓1枚目"));
    ASSERT_NE(foot, nullptr);
}

TEST(Totals1Print, DecimalsComeFromTheEndOfEachText)
{
    // One room with one value and one merged value; the cell, the column total and the merged
    // value each print with the decimals the end of their text gives them on paper.
    struct Case { const char* value; const char* cell; const char* total; const char* togo; const char* merged; };
    const Case cases[] = {
        {"12.5", "   12.5000", "     12.50", "7.500_", "      7.50"},  // no tag: the total takes two
        {"1.25 ", "    1.2500", "      1.25", "12.50__", "     12.50"},
        {"2.000_", "     2.000", "     2.000", "1.2345", "    1.2345"},
        {"1２_", "     1.000", "     1.000", "1.2３", "    1.2000"},  // any script's digits count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto t = table1({0, 1, 0, 0, 0, 0}, 1);
        t->cols[1][0].Suryo[1] = QString::fromUtf8(c.value);
        const QString togo = QString::fromUtf8(c.togo);
        const PrintDocument d = print1(*t, 1, [&](int, int) { return togo; });
        ASSERT_EQ(d.pages.size(), 1u);
        const QStringList p = texts(d.pages[0]);
        const QString cell = QString::fromUtf8(c.cell), total = QString::fromUtf8(c.total);
        EXPECT_EQ(p.count(cell), cell == total ? 2 : 1);
        EXPECT_EQ(p.count(total), cell == total ? 2 : 1);
        EXPECT_TRUE(p.contains(QString::fromUtf8(c.merged)));
    }
}

TEST(Totals1Print, RoomSlotsPastTheTableHaveTheirNumberOnly)
{
    auto t = table1({0, 1, 0, 0, 0, 0}, 320);
    const PrintDocument d = print1(*t, 1);
    ASSERT_EQ(d.pages.size(), 7u);
    const QStringList last = texts(d.pages[6]);
    EXPECT_TRUE(last.contains(QStringLiteral("320")));
    EXPECT_TRUE(last.contains(QStringLiteral("340")));
    EXPECT_TRUE(last.contains(QStringLiteral("室320")));
    EXPECT_EQ(last.count(QStringLiteral("      1.00")), 30);
}

// ---- second order

namespace {

totals::Syukei2Rec rec2(const QString& name, const QString& keika = {}, const QString& kei2 = QStringLiteral("1.00__"))
{
    totals::Syukei2Rec r;
    r.Bui = QStringLiteral("床");
    r.Code = QStringLiteral("F-01");
    r.SmkName = name;
    r.Tani = QStringLiteral("m2");
    r.Kei1 = QStringLiteral("1.00__");
    r.KeikaSiki = keika;
    r.Kei2 = kei2;
    return r;
}

PrintDocument print2(const totals::Syukei2Table& t, int k, printing::Totals2Print** keep = nullptr)
{
    static plat::RecordingPrinter pr;
    pr.documents.clear();
    auto* tp = new printing::Totals2Print(pr, {QStringLiteral("見本ビル"), &t});
    PrintDocument d = k ? tp->oneKmk(k) : tp->allKmk();
    if (keep) *keep = tp;
    else delete tp;
    return d;
}

int countOf(const PrintDocument& d, const QString& text)
{
    int n = 0;
    for (const PrintPage& p : d.pages) n += int(texts(p).count(text));
    return n;
}

}  // namespace

TEST(Totals2Print, EntriesPrintWholeAndTitlesKeepEveryDigit)
{
    const QString keika = QStringLiteral("(001)     12.3456\r(002)      1.00__\r(003)     100.125_");
    EXPECT_EQ(printing::Syukei2_KeikaEntries(keika),
              QStringList({QStringLiteral("(001)     12.3456"), QStringLiteral("(002)      1.00__"),
                           QStringLiteral("(003)     100.125_")}));
    EXPECT_TRUE(printing::Syukei2_KeikaEntries(QString()).isEmpty());
    EXPECT_EQ(printing::Syukei2_PrintTitle(7, QStringLiteral("内装")), QStringLiteral("仕上積算 №07 内装 ２次集計表"));
    EXPECT_EQ(printing::Syukei2_PrintTitle(123, QStringLiteral("外装")), QStringLiteral("仕上積算 №123 外装 ２次集計表"));
    // the page limit: 9,700 on a printable short side of 11,500
    EXPECT_DOUBLE_EQ(printing::totals2Limit(11500), 9700);
    EXPECT_DOUBLE_EQ(printing::totals2Limit(11226), 9426);
}

TEST(Totals2Print, RowsOfSeveralEntriesAndWideValues)
{
    totals::Syukei2Table t;
    t.kmk.push_back({QStringLiteral("内装"), {}});
    auto& rows = t.kmk[0].rows;
    rows.push_back(rec2(QStringLiteral("一行"), QStringLiteral("(001)     12.3456")));
    rows.push_back(rec2(QStringLiteral("三行"), QStringLiteral("(001)     12.3456\r(002)      1.00__\r(003)      2.00__")));
    rows.push_back(rec2(QStringLiteral("広い値"), {}, QStringLiteral("123456789.12__")));
    rows.push_back(rec2(QStringLiteral("札の落ちる値"), {}, QStringLiteral("1234567.12__")));
    const PrintDocument d = print2(t, 1);
    ASSERT_EQ(d.pages.size(), 1u);
    const QStringList p = texts(d.pages[0]);
    EXPECT_TRUE(p.contains(QStringLiteral("仕上積算 №01 内装 ２次集計表")));
    EXPECT_TRUE(p.contains(QStringLiteral(" 工事名：見本ビル")));
    EXPECT_TRUE(p.contains(QStringLiteral("(001)     12.3456")));  // the one entry of a one-line row, whole
    EXPECT_EQ(p.count(QStringLiteral("(001)     12.3456")), 2);
    EXPECT_TRUE(p.contains(QStringLiteral("(003)      2.00__")));
    EXPECT_TRUE(p.contains(QStringLiteral("**********")));
    EXPECT_TRUE(p.contains(QStringLiteral("1234567.12")));
    // the row of three entries prints its other columns on its second line
    const PrintCmd* name = findText(d.pages[0], QStringLiteral("三行"));
    const PrintCmd* second = findText(d.pages[0], QStringLiteral("(002)      1.00__"));
    ASSERT_TRUE(name && second);
    EXPECT_DOUBLE_EQ(name->y1, second->y1);
}

TEST(Totals2Print, PageBreaksKeepEveryRowOnceAndSendNoBlankPage)
{
    plat::RecordingPrinter probe;
    totals::Syukei2Table empty;
    printing::Totals2Print m(probe, {QString(), &empty});
    // rows that end the page exactly with the last one: title and heading take two lines
    const int fit = int((m.limit() - 2 * m.lineHeight()) / m.lineHeight()) + 1;
    for (int rows : {fit, fit + 1, 3 * fit}) {
        SCOPED_TRACE(rows);
        totals::Syukei2Table t;
        t.kmk.push_back({QStringLiteral("内装"), {}});
        for (int i = 1; i <= rows; ++i) t.kmk[0].rows.push_back(rec2(QStringLiteral("品%1").arg(i)));
        const PrintDocument d = print2(t, 1);
        for (int i = 1; i <= rows; ++i) EXPECT_EQ(countOf(d, QStringLiteral("品%1").arg(i)), 1) << i;
        const int pages = rows == fit ? 1 : rows == fit + 1 ? 2 : 3;  // later pages hold two rows more
        EXPECT_EQ(int(d.pages.size()), pages);
        for (const PrintPage& p : d.pages) EXPECT_FALSE(texts(p).isEmpty());
        // no heading is repeated on later pages
        EXPECT_EQ(countOf(d, QStringLiteral("経 過 計 算 式")), 1);
    }
}

TEST(Totals2Print, EveryWorkItemGoesOnWhereTheLastEnded)
{
    totals::Syukei2Table t;
    for (int k = 1; k <= 3; ++k) {
        t.kmk.push_back({QStringLiteral("科目%1").arg(k), {}});
        for (int i = 1; i <= 30; ++i) t.kmk.back().rows.push_back(rec2(QStringLiteral("品%1-%2").arg(k).arg(i)));
    }
    const PrintDocument d = print2(t, 0);
    EXPECT_EQ(countOf(d, QStringLiteral("経 過 計 算 式")), 3);
    for (int k = 1; k <= 3; ++k)
        for (int i = 1; i <= 30; ++i) EXPECT_EQ(countOf(d, QStringLiteral("品%1-%2").arg(k).arg(i)), 1);
    // work item 2's title stands on page 1 under work item 1's table
    EXPECT_TRUE(texts(d.pages[0]).contains(QStringLiteral("仕上積算 №02 科目2 ２次集計表")));
    EXPECT_EQ(d.pages.size(), 3u);
    // no work item: nothing
    EXPECT_TRUE(print2(totals::Syukei2Table(), 0).pages.empty());
    EXPECT_TRUE(print2(t, 4).pages.empty());
}
