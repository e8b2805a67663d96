// Qt's printer into PDF files: a file is replaced only by a whole document, and the printed
// texts stand exactly where a plain drawText of each would put them (the printer shapes each
// text once and draws it again from its glyphs).
#include "bench/pdf_floor.h"

#include "platform/atomicfile.h"
#include "platform/ui/qtprinter.h"
#include "tests/printing/pdftools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

plat::PrintCmd text(double x, double y, const QString& t, double size)
{
    plat::PrintCmd c;
    c.x1 = x;
    c.y1 = y;
    c.text = t;
    c.font = QStringLiteral("ＭＳ 明朝");
    c.fontSize = size;
    return c;
}

plat::PrintCmd rule(plat::PrintCmd::Kind kind, double x1, double y1, double x2, double y2, int width)
{
    plat::PrintCmd c;
    c.kind = kind;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.lineWidth = width;
    return c;
}

// Two pages of the texts the reports print: full-width and half-width characters, padded
// fields, units, values, texts repeated at other places and sizes, and rules.
plat::PrintDocument sample()
{
    plat::PrintDocument d;
    d.title = QStringLiteral("仕上積算計算書");
    const QStringList texts = {QStringLiteral("仕上積算計算書"), QStringLiteral("部屋№【007】階[2F]《事務室》 倍数=1"),
                               QStringLiteral("北面      "), QStringLiteral("(1.35+0.30)*2.45"),
                               QStringLiteral("[A       ]"), QStringLiteral("  m2"), QStringLiteral("  ｶ所"),
                               QStringLiteral("       12.34__"), QStringLiteral("t=12.5 GL工法 ﾄﾗﾊﾞｰﾁﾝ"),
                               QStringLiteral("                       (計)="), QStringLiteral("- -"),
                               QStringLiteral("一次集計-床→2枚目↓1枚目"), QStringLiteral("-12-")};
    for (int p = 0; p < 2; ++p) {
        d.pages.emplace_back();
        auto& cmds = d.pages.back().cmds;
        for (int i = 0; i < 30; ++i) {
            const QString& t = texts[(i + p) % texts.size()];
            const double size = i % 3 == 0 ? 9.7 : i % 3 == 1 ? 8.7 : 13.7;
            cmds.push_back(text(500 + 37.5 * (i % 7), 700 + 330.25 * i, t, size));
            cmds.push_back(rule(i % 2 ? plat::PrintCmd::Line : plat::PrintCmd::Box, 400, 650 + 330.25 * i,
                                15000, 650 + 330.25 * i + (i % 2 ? 0 : 300), i % 2 ? 2 : 7));
        }
    }
    return d;
}

// What pdftotext reads off a file: every word and its box, without the file's own title.
QString words(const QString& pdf)
{
    QStringList lines = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\n'));
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString& l) { return l.contains(QStringLiteral("<title>")) || l.contains(QStringLiteral("<meta")); }),
                lines.end());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TEST(PdfFile, AFileIsReplacedOnlyByAWholeDocument)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("見本ビル_計算書.pdf"));
    put(target, "printed before");
    plat::ui::QtPrinter pr;
    plat::PrinterChoice c;
    c.outputFile = target;
    pr.restore(c);
    const plat::PrintDocument doc = sample();
    const auto entries = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };

    // Abandoned half way (stopped, or a page refused): the file is as it was, nothing is left.
    {
        std::unique_ptr<plat::PrintJob> job = pr.begin(doc.title);
        ASSERT_NE(job, nullptr) << pr.errorText().toStdString();
        ASSERT_TRUE(job->page(doc.pages[0]));
        job->abandon();
    }
    EXPECT_EQ(bytes(target), QByteArray("printed before"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("見本ビル_計算書.pdf")});
    // A job dropped without an end counts as abandoned.
    {
        std::unique_ptr<plat::PrintJob> job = pr.begin(doc.title);
        ASSERT_NE(job, nullptr);
        ASSERT_TRUE(job->page(doc.pages[0]));
    }
    EXPECT_EQ(bytes(target), QByteArray("printed before"));
    EXPECT_EQ(entries().size(), 1);

    // What a print of the file killed half way left beside it goes with the next print of it;
    // the program's temporary files of other names stay.
    put(dir.filePath(QStringLiteral("~siage_見本ビル_計算書.pdf.0123ab")), "cut short");
    put(dir.filePath(QStringLiteral("~siage_他の工事_計算書.pdf.0123ab")), "another print's");

    // Finished: the whole document takes the file's place, under the name the user chose.
    ASSERT_TRUE(pr.print(doc)) << pr.errorText().toStdString();
    EXPECT_TRUE(bytes(target).startsWith("%PDF"));
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("~siage_他の工事_計算書.pdf.0123ab"), QStringLiteral("見本ビル_計算書.pdf")}));
    EXPECT_EQ(pr.save().outputFile, target);
    if (havePoppler()) {
        const QString info = pdfTool(QStringLiteral("pdfinfo"), {target});
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2"))) << info.toStdString();
    }
}

TEST(PdfFile, TextsStandWhereDrawTextPutsThem)
{
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm) not installed";
    QTemporaryDir dir;
    plat::ui::QtPrinter pr;
    plat::PrinterChoice c;
    c.outputFile = dir.filePath(QStringLiteral("printed.pdf"));
    pr.restore(c);
    const plat::PrintDocument doc = sample();
    ASSERT_TRUE(pr.print(doc)) << pr.errorText().toStdString();
    const benchfloor::PdfFloor plain(doc, pr.qprinter().pageLayout(), pr.qprinter().resolution());
    ASSERT_TRUE(plain.draw(dir.filePath(QStringLiteral("plain.pdf"))));

    const QString printed = words(dir.filePath(QStringLiteral("printed.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral(">(1.35+0.30)*2.45</word>")));
    EXPECT_TRUE(printed.contains(QStringLiteral(">12.34__</word>")));
    EXPECT_EQ(printed, words(dir.filePath(QStringLiteral("plain.pdf"))));
    // Rendered, the pages are the same to the pixel.
    for (const char* name : {"printed", "plain"})
        pdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                            dir.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")),
                                            dir.filePath(QString::fromLatin1(name))});
    for (int page = 1; page <= 2; ++page) {
        const QImage a(dir.filePath(QStringLiteral("printed-%1.png").arg(page)));
        const QImage b(dir.filePath(QStringLiteral("plain-%1.png").arg(page)));
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a == b) << "page " << page;
    }
}
