// The master-list print on the recording printer.
#include "printing/masterprint.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using plat::PrintCmd;
using plat::PrintDocument;
using plat::PrintPage;

namespace {

// A master set held in memory: counts per work item and part, and the items they stand for.
struct Master {
    // Indexed directly by work-item number; each row of counts has one slot per part, and slot 0
    // is never written because kmk and the reader only use parts 1 to 5.
    std::array<QString, 258> names;
    std::array<std::array<qint16, 6>, 258> counts{};
    // Lets a test check which work items the print asked the reader for, and how often.
    std::map<int, int> reads;  // work item -> times read

    // perPart[0] is ignored, so {0, 3, 0, 7, 2, 0} gives part 1 three rows, part 3 seven and part
    // 4 two.
    void kmk(int k, const QString& name, std::array<int, 6> perPart)
    {
        names[size_t(k)] = name;
        for (int p = 1; p <= 5; ++p) counts[size_t(k)][size_t(p)] = qint16(perPart[size_t(p)]);
    }
    // The input points into this object's arrays and its reader captures this, so the Master must
    // outlive every MasterPrint built from it.
    printing::MasterPrintInput input()
    {
        return {QStringLiteral("003"), QStringLiteral("標準"), &names, &counts,
                [this](int k, masters::MasterParts& parts) {
                    ++reads[k];
                    for (int p = 1; p <= 5; ++p)
                        for (int j = 1; j <= counts[size_t(k)][size_t(p)]; ++j) {
                            core::SaimokuMasterRec& r = parts[size_t(p)][j];
                            r.CD_Nb = QStringLiteral("K%1P%2R%3").arg(k).arg(p).arg(j);
                            r.SM_Nm = QStringLiteral("品%1-%2-%3").arg(k).arg(p).arg(j);
                            // Odd rows carry a description and even rows none, so any part of two
                            // or more rows prints the empty-description mark.
                            r.TK_Yo = j % 2 ? QStringLiteral("摘要%1").arg(j) : QString();
                            r.TN_I = QStringLiteral("m2");
                        }
                }};
    }
};

QStringList texts(const PrintPage& p)
{
    // Trimmed because the print pads its fields to their widths.
    QStringList out;
    for (const PrintCmd& c : p.cmds)
        if (c.kind == PrintCmd::Text) out << c.text.trimmed();
    return out;
}

int countOf(const PrintDocument& d, const QString& text)
{
    // Summed over all pages, so a row lost at a page break counts 0 and a repeated one counts 2.
    int n = 0;
    for (const PrintPage& p : d.pages) n += int(texts(p).count(text));
    return n;
}

}  // namespace

TEST(MasterPrint, WorkItemsWithoutItemsAreSkippedAndRowsFollowTheLongestPart)
{
    Master m;
    // Part 3 is the longest at 7 rows, so the item takes 7 rows and its last row number prints as
    // "007".
    m.kmk(1, QStringLiteral("内装"), {0, 3, 0, 7, 2, 0});
    m.kmk(2, QStringLiteral("空き"), {0, 0, 0, 0, 0, 0});
    m.kmk(3, QStringLiteral("外装"), {0, 1, 0, 0, 0, 0});
    plat::RecordingPrinter pr;
    const PrintDocument d = printing::MasterPrint(pr, m.input()).allKmk();
    ASSERT_EQ(d.pages.size(), 1u);
    const QStringList p = texts(d.pages[0]);
    EXPECT_TRUE(p.contains(QStringLiteral("科目=№001:内装")));
    EXPECT_FALSE(p.contains(QStringLiteral("科目=№002:空き")));
    EXPECT_TRUE(p.contains(QStringLiteral("科目=№003:外装")));
    EXPECT_LT(p.indexOf(QStringLiteral("科目=№001:内装")), p.indexOf(QStringLiteral("科目=№003:外装")));
    // Item 2 has no row in any part, so its reader is never called.
    EXPECT_EQ(m.reads.count(2), 0u);
    EXPECT_TRUE(p.contains(QStringLiteral("[ﾏｽﾀｰ名称：№003標準]")));
    EXPECT_TRUE(p.contains(QStringLiteral("品1-3-7")));
    EXPECT_FALSE(p.contains(QStringLiteral("品1-3-8")));
    EXPECT_TRUE(p.contains(QStringLiteral("007")));
    // an empty description prints "-----"
    EXPECT_TRUE(p.contains(QStringLiteral("-----")));
    EXPECT_TRUE(p.contains(QStringLiteral("-1-")));
}

TEST(MasterPrint, LongWorkItemsGoOnUnderTheContinuationHeading)
{
    Master m;
    m.kmk(5, QStringLiteral("内装"), {0, 80, 0, 0, 0, 0});
    m.kmk(6, QStringLiteral("外装"), {0, 3, 0, 0, 0, 0});
    plat::RecordingPrinter pr;
    printing::MasterPrint mp(pr, m.input());
    // Rows per page come from the print's own measures; the 80 rows of item 5 must overflow onto a
    // second page.
    const int perPage = int((mp.rowLimit()) / mp.rowHeight());
    ASSERT_LT(perPage, 80);
    const PrintDocument all = mp.allKmk();
    ASSERT_GE(all.pages.size(), 2u);
    for (int j = 1; j <= 80; ++j) EXPECT_EQ(countOf(all, QStringLiteral("品5-1-%1").arg(j)), 1) << j;
    EXPECT_TRUE(texts(all.pages[1]).contains(QStringLiteral("№005:内装つづき")));
    EXPECT_TRUE(texts(all.pages[1]).contains(QStringLiteral("細  目")));
    // every page numbered in order
    for (size_t i = 0; i < all.pages.size(); ++i)
        EXPECT_TRUE(texts(all.pages[i]).contains(QStringLiteral("-%1-").arg(i + 1))) << i;

    // 科目別印刷: the same work item without page numbers
    printing::MasterPrint one(pr, m.input());
    const PrintDocument d = one.oneKmk(5);
    ASSERT_GE(d.pages.size(), 2u);
    for (const PrintPage& p : d.pages) EXPECT_FALSE(texts(p).contains(QStringLiteral("-1-")));
    // Printing one item leaves every other item out.
    EXPECT_EQ(countOf(d, QStringLiteral("品6-1-1")), 0);
}

TEST(MasterPrint, NothingToPrintSendsNoPage)
{
    Master m;
    m.kmk(1, QStringLiteral("空き"), {0, 0, 0, 0, 0, 0});
    plat::RecordingPrinter pr;
    EXPECT_TRUE(printing::MasterPrint(pr, m.input()).allKmk().pages.empty());
    EXPECT_TRUE(printing::MasterPrint(pr, m.input()).oneKmk(1).pages.empty());
    // Index 0 names no work item, and the print still sends no page.
    EXPECT_TRUE(printing::MasterPrint(pr, m.input()).oneKmk(0).pages.empty());
}

TEST(MasterPrint, FieldsKeepTheirWidths)
{
    Master m;
    m.kmk(1, QStringLiteral("内装"), {0, 1, 0, 0, 0, 0});
    printing::MasterPrintInput in = m.input();
    // This reader fills only the rows under test; counts still say item 1 has one row in part 1.
    in.read = [](int, masters::MasterParts& parts) {
        // Cut to its first 10 bytes.
        parts[1][1].CD_Nb = QStringLiteral("ABCDEFGHIJKL");          // 12 bytes: 10 print
        parts[1][1].SM_Nm = QString(15, QChar(u'壁'));               // 30 bytes: whole
        // 14 壁 take 28 bytes and X makes 29, so the next 壁 would end at byte 31: it is dropped
        // whole rather than split.
        parts[2][1].SM_Nm = QString(14, QChar(u'壁')) + QStringLiteral("X壁");  // the last 壁 passes byte 30
        parts[1][1].TN_I = QStringLiteral("ｶ所");
    };
    plat::RecordingPrinter pr;
    const QStringList p = texts(printing::MasterPrint(pr, in).allKmk().pages.at(0));
    EXPECT_TRUE(p.contains(QStringLiteral("ABCDEFGHIJ")));
    EXPECT_TRUE(p.contains(QString(15, QChar(u'壁'))));
    EXPECT_TRUE(p.contains(QString(14, QChar(u'壁')) + QStringLiteral("X")));
    EXPECT_TRUE(p.contains(QStringLiteral("ｶ所")));
}
