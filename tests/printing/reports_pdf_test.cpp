// The totals and master-list prints through Qt's printer into PDF files, checked with the
// poppler tools; a page of each rendered into the build folder to look at.
#include "printing/masterprint.h"
#include "printing/totals1print.h"
#include "printing/totals2print.h"

#include "platform/ui/qtprinter.h"
#include "tests/printing/pdftools.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Prints a document made on a PDF printer and checks the file: A4 landscape, `pages` pages,
// the texts, the IPA font embedded. Its first page is rendered to <name>_page-1.png.
void checkPdf(const QString& name, const std::function<plat::PrintDocument(plat::Printer&)>& report, int pages,
              const QStringList& mustHold)
{
    const QString path = QDir::currentPath() + QLatin1Char('/') + name + QStringLiteral(".pdf");
    QFile::remove(path);
    plat::ui::QtPrinter pr;
    plat::PrinterChoice c;
    c.outputFile = path;
    EXPECT_EQ(pr.restore(c), QString());
    ASSERT_TRUE(pr.print(report(pr))) << pr.errorText().toStdString();
    const QString info = pdfTool(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
    const QString text = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    for (const QString& t : mustHold) EXPECT_TRUE(text.contains(t)) << t.toStdString();
    const QString fonts = pdfTool(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.contains(QStringLiteral("IPAMincho"))) << fonts.toStdString();
    for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2))
        if (!line.trimmed().isEmpty()) EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();
    pdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                      QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                      QStringLiteral("1"), path, name + QStringLiteral("_page")});
}

}  // namespace

TEST(ReportsPdf, FirstOrderTotals)
{
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdffonts) not installed";
    auto t = std::make_unique<totals::Syukei1Table>();
    const char* items[][5] = {{"F-01", "内装", "ビニル床タイル", "t=2.0 300角", "m2"},
                              {"F-02", "内装", "長尺塩ビシート", "t=2.5", "m2"},
                              {"F-03", "木工事", "フローリング", "t=15 複合", "m2"},
                              {"F-04", "内装", "床点検口", "450角", "ｶ所"}};
    for (int j = 0; j < 4; ++j) {
        totals::Syukei1Column c;
        c.Code = QString::fromUtf8(items[j][0]);
        c.KmkName = QString::fromUtf8(items[j][1]);
        c.SmkName = QString::fromUtf8(items[j][2]);
        c.Tekiyo = QString::fromUtf8(items[j][3]);
        c.Tani = QString::fromUtf8(items[j][4]);
        c.Suryo.resize(totals::kSyukeiRooms + 1);
        for (int r = 1; r <= 45; ++r) c.Suryo[size_t(r)] = QStringLiteral("%1.50__").arg(r + j);
        t->cols[1].push_back(c);
    }
    for (int r = 1; r <= 45; ++r) {
        t->RM_NM[size_t(r)] = QStringLiteral("事務室%1").arg(r);
        t->FLR_NM[size_t(r)] = QStringLiteral("%1F").arg((r - 1) / 10 + 1);
    }
    t->MaxCol = 4;
    t->MaxRoom = 45;
    const std::array<QString, 5> pos = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                        QStringLiteral("壁見切"), QStringLiteral("天井")};
    checkPdf(QStringLiteral("totals1_floor"),
             [&](plat::Printer& p) {
                 return printing::Totals1Print(p, {QStringLiteral("見本ビル新築工事"), pos, t.get(),
                                                   [](int, int j) { return j == 2 ? QStringLiteral("→001") : QString(); }})
                     .onePart(1);
             },
             2,
             {QStringLiteral("仕上積算集計表"), QStringLiteral("工事名：見本ビル新築工事"), QStringLiteral("ビニル床タ"),
              QStringLiteral("事務室45"), QStringLiteral("1.50"), QStringLiteral("一次集計-床→1枚目↓1枚目"),
              QStringLiteral("一次集計-床→1枚目↓2枚目"), QStringLiteral("→001")});
}

TEST(ReportsPdf, SecondOrderTotals)
{
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdffonts) not installed";
    totals::Syukei2Table t;
    for (int k = 1; k <= 2; ++k) {
        t.kmk.push_back({k == 1 ? QStringLiteral("内装") : QStringLiteral("木工事"), {}});
        for (int i = 1; i <= 12; ++i) {
            totals::Syukei2Rec r;
            r.Bui = QStringLiteral("床");
            r.Code = QStringLiteral("F-%1").arg(i, 2, 10, QLatin1Char('0'));
            r.SmkName = QStringLiteral("ビニル床タイル%1").arg(i);
            r.Tekiyo = QStringLiteral("t=2.0");
            r.Tani = QStringLiteral("m2");
            r.Kei1 = QStringLiteral("%1.50__").arg(i);
            r.HenkanSiki = QStringLiteral("%1.50*1.05").arg(i);
            r.SinTani = QStringLiteral("m2");
            r.HenkanAtai = QStringLiteral("12.3456");
            r.Kei2 = QStringLiteral("12.3456");
            if (i == 3) r.KeikaSiki = QStringLiteral("(003)      12.3456\r(004)      12.3456\r(005)       1.00__");
            t.kmk.back().rows.push_back(r);
        }
    }
    checkPdf(QStringLiteral("totals2_all"),
             [&](plat::Printer& p) { return printing::Totals2Print(p, {QStringLiteral("見本ビル新築工事"), &t}).allKmk(); },
             1,
             {QStringLiteral("仕上積算 №01 内装 ２次集計表"), QStringLiteral("仕上積算 №02 木工事 ２次集計表"),
              QStringLiteral("工事名：見本ビル新築工事"), QStringLiteral("経 過 計 算 式"), QStringLiteral("(005)"), QStringLiteral("1.00__"),
              QStringLiteral("12.3456"), QStringLiteral("ビニル床タイル12")});
}

TEST(ReportsPdf, MasterList)
{
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdffonts) not installed";
    std::array<QString, 258> names;
    std::array<std::array<qint16, 6>, 258> counts{};
    names[1] = QStringLiteral("内装");
    names[5] = QStringLiteral("木工事");
    counts[1] = {0, 3, 2, 60, 1, 4};
    counts[5] = {0, 2, 0, 0, 0, 0};
    printing::MasterPrintInput in{QStringLiteral("003"), QStringLiteral("標準"), &names, &counts,
                                  [&](int k, masters::MasterParts& parts) {
                                      for (int p = 1; p <= 5; ++p)
                                          for (int j = 1; j <= counts[size_t(k)][size_t(p)]; ++j) {
                                              auto& r = parts[size_t(p)][j];
                                              r.CD_Nb = QStringLiteral("%1-%2").arg(p).arg(j, 3, 10, QLatin1Char('0'));
                                              r.SM_Nm = QStringLiteral("石膏ボード張り%1").arg(j);
                                              r.TK_Yo = j % 3 ? QStringLiteral("t=12.5 GL工法") : QString();
                                              r.TN_I = QStringLiteral("m2");
                                              r.ZK_sei = QStringLiteral("準不燃");
                                          }
                                  }};
    checkPdf(QStringLiteral("master_all"), [&](plat::Printer& p) { return printing::MasterPrint(p, in).allKmk(); }, 2,
             {QStringLiteral("マスターデータ"), QStringLiteral("[ﾏｽﾀｰ名称：№003標準]"), QStringLiteral("科目=№001:内装"),
              QStringLiteral("№001:内装つづき"), QStringLiteral("石膏ボード張り60"), QStringLiteral("-----"),
              QStringLiteral("-1-"), QStringLiteral("-2-"), QStringLiteral("科目=№005:木工事")});
}
