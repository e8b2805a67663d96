// The totals and master-list prints through Qt's printer into PDF files, checked with the
// poppler tools; a page of each rendered into the build folder to look at.
#include "printing/masterprint.h"
#include "printing/sheetprint.h"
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
#include <utility>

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

// Where the word `word` stands across the first page of a PDF file (points): its left and
// right ends, both -1 when the page does not hold it.
std::pair<double, double> wordAcross(const QString& name, const QString& word)
{
    const QString path = QDir::currentPath() + QLatin1Char('/') + name + QStringLiteral(".pdf");
    const QString boxes = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                                QStringLiteral("1"), QStringLiteral("-l"),
                                                                QStringLiteral("1"), path, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(boxes);
    if (!m.hasMatch()) return {-1, -1};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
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

// Captions wider than the place the prints give them (a project may keep 天井仕上 and longer):
// each prints whole, smaller, inside its column or box. A page of each to look at.
TEST(ReportsPdf, WideCaptionsPrintWholeInsideTheirPlace)
{
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdffonts) not installed";
    const std::array<QString, 5> pos = {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                        QStringLiteral("壁見切り用アルミ見切縁"), QStringLiteral("天井仕上げ材岩綿吸音板")};
    auto rows = std::make_shared<core::KsanGyoData>();
    for (int k = 1; k <= 5; ++k) {
        auto& r = rows->at(k, 1);
        r.GyoSyu = core::kGyoFormula;
        r.SmkMeiSiki = QStringLiteral("3.60*2.40");
        r.TekiyoAtai = QStringLiteral("8.64__");
    }
    checkPdf(QStringLiteral("caption_sheet"),
             [&](plat::Printer& p) {
                 return printing::SheetPrint(p, {QStringLiteral("見本ビル新築工事"), QStringLiteral("2026/12/14"), pos},
                                             [rows](int, core::RoomPlateRec& h, core::KsanGyoData& d) {
                                                 h = {QStringLiteral("事務室"), QStringLiteral("2F"), QStringLiteral("1")};
                                                 d = *rows;
                                                 return core::RoomUnread();
                                             })
                     .oneRoom(1);
             },
             1, {pos[3], pos[4], QStringLiteral("壁")});
    {
        // the part columns are 53 cells wide; 床 stands at 25 cells, 巾木 at 77
        const auto floor = wordAcross(QStringLiteral("caption_sheet"), pos[0]);
        const double W = (wordAcross(QStringLiteral("caption_sheet"), pos[1]).first - floor.first) / 52;
        const double origin = floor.first - 25 * W;
        EXPECT_GT(W, 0);
        EXPECT_LE(wordAcross(QStringLiteral("caption_sheet"), pos[3]).second, origin + 212 * W);
        EXPECT_LE(wordAcross(QStringLiteral("caption_sheet"), pos[4]).second, origin + 265 * W);
    }

    auto t1 = std::make_unique<totals::Syukei1Table>();
    totals::Syukei1Column c;
    c.Code = QStringLiteral("C-01");
    c.KmkName = QStringLiteral("内装");
    c.SmkName = QStringLiteral("岩綿吸音板");
    c.Tekiyo = QStringLiteral("t=12 目透し");
    c.Tani = QStringLiteral("m2");
    c.Suryo.resize(totals::kSyukeiRooms + 1);
    for (int r = 1; r <= 5; ++r) c.Suryo[size_t(r)] = QStringLiteral("%1.50__").arg(r);
    t1->cols[5].push_back(c);
    for (int r = 1; r <= 5; ++r) t1->RM_NM[size_t(r)] = QStringLiteral("事務室%1").arg(r);
    t1->MaxCol = 1;
    t1->MaxRoom = 5;
    std::array<QString, 5> pos1 = pos;
    pos1[4] = QStringLiteral("天井仕上げ材");
    checkPdf(QStringLiteral("caption_totals1"),
             [&](plat::Printer& p) {
                 return printing::Totals1Print(p, {QStringLiteral("見本ビル新築工事"), pos1, t1.get(), {}}).onePart(5);
             },
             1, {QStringLiteral("天井仕上げ材"), QStringLiteral("工事名：見本ビル新築工事"), QStringLiteral("一次集計-天井仕上げ材→1枚目↓1枚目")});
    {
        // the part box stands right of the 15-cell title box and 2 cells left of the project line
        const auto title = wordAcross(QStringLiteral("caption_totals1"), QStringLiteral("仕上積算集計表"));
        const double D4 = (title.second - title.first) / 14;
        const double boxLeft = title.first - D4 / 2 + 15 * D4;
        const double boxRight = wordAcross(QStringLiteral("caption_totals1"), QStringLiteral("工事名：見本ビル新築工事")).first - 2 * D4;
        const auto caption = wordAcross(QStringLiteral("caption_totals1"), pos1[4]);
        EXPECT_GT(caption.first, boxLeft);
        EXPECT_LT(caption.second, boxRight);
        EXPECT_NEAR(caption.first - boxLeft, boxRight - caption.second, 0.1);  // centred
    }

    totals::Syukei2Table t2;
    t2.kmk.push_back({QStringLiteral("内装"), {}});
    const char* parts[] = {"床", "壁見切", "天井仕上", "天井仕上げ材"};
    for (int i = 0; i < 4; ++i) {
        totals::Syukei2Rec r;
        r.Bui = QString::fromUtf8(parts[i]);
        r.Code = QStringLiteral("F-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        r.SmkName = QStringLiteral("岩綿吸音板%1").arg(i + 1);
        r.Tekiyo = QStringLiteral("t=12");
        r.Tani = QStringLiteral("m2");
        r.Kei1 = QStringLiteral("%1.50__").arg(i + 1);
        r.Kei2 = r.Kei1;
        t2.kmk.back().rows.push_back(r);
    }
    checkPdf(QStringLiteral("caption_totals2"),
             [&](plat::Printer& p) { return printing::Totals2Print(p, {QStringLiteral("見本ビル新築工事"), &t2}).oneKmk(1); },
             1, {QStringLiteral("天井仕上げ材"), QStringLiteral("天井仕上"), QStringLiteral("岩綿吸音板4")});
    {
        // コード at 6 cells, 細目名称 at 24, the rule between 部位 and 細目名称 at 23
        const auto code = wordAcross(QStringLiteral("caption_totals2"), QStringLiteral("F-04"));
        const auto smk = wordAcross(QStringLiteral("caption_totals2"), QStringLiteral("岩綿吸音板4"));
        const double W = (smk.first - code.first) / 18;
        EXPECT_GT(W, 0);
        for (const char* part : {"壁見切", "天井仕上", "天井仕上げ材"}) {
            const auto at = wordAcross(QStringLiteral("caption_totals2"), QString::fromUtf8(part));
            EXPECT_NEAR(at.first, smk.first - 7 * W, 0.01) << part;
            EXPECT_LE(at.second, smk.first - W + 0.01) << part;
        }
    }
}
