// The calculation-sheet print of a small project on disk, through Qt's printer into PDF files
// (checked with the poppler tools), and through a CUPS queue of a server the test starts.
#include "printing/sheetprint.h"

#include "core/roomstore.h"
#include "core/state.h"
#include "platform/ui/qtprinter.h"
#include "support/temp_drives.h"
#include "tests/printing/cupsserver.h"
#include "tests/printing/pdftools.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A project of three rooms: 1 and 3 hold rows (3 without name or floor), 2 has only its header.
struct Fixture {
    TempDrives drives;
    QString koji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_見本\\");
    Fixture()
    {
        core::state().project.KojiFolder = koji;
        QDir().mkpath(drives.real(QStringLiteral("D/KDM_siageデータ/t6d_001_見本")));
        auto rows = std::make_unique<core::KsanGyoData>();
        core::DKaz dKaz;
        QString part;
        auto put = [&](int room, const QString& name, const QString& floor) {
            for (int p = 1; p <= core::kPartCount; ++p)
                EXPECT_EQ(
                    core::RoomBuiData_Out(core::state().project.KojiFolder, core::threeDigits(room),
                                          p, name, floor, QStringLiteral("2"), *rows, dKaz, part),
                    core::FileStatus::Ok);
        };
        auto& a = rows->at(1, 1);
        a.GyoSyu = core::kGyoItem;
        a.SmkNo = QStringLiteral("001");
        a.SmkMeiSiki = QStringLiteral("ビニル床タイル");
        a.TekiyoAtai = QStringLiteral("t=2.0 300角");
        a.Tani = QStringLiteral("m2");
        auto& f = rows->at(1, 2);
        f.GyoSyu = core::kGyoFormula;
        f.SikiBiko = QStringLiteral("北面");
        f.SmkMeiSiki = QStringLiteral("3.60*2.40");
        f.TekiyoAtai = QStringLiteral("8.64__");
        put(1, QStringLiteral("事務室"), QStringLiteral("2F"));
        rows->clear();
        put(2, QStringLiteral("倉庫"), QStringLiteral("1F"));
        for (int r = 1; r <= 90; ++r) {
            auto& w = rows->at(3, r);
            w.GyoSyu = core::kGyoFormula;
            w.SmkMeiSiki = QStringLiteral("%1.25*2.70").arg(r);
            w.TekiyoAtai = QStringLiteral("%1.00__").arg(r * 3);
        }
        rows->at(5, 4).GyoSyu = core::kGyoFormula;
        rows->at(5, 4).SmkMeiSiki = QStringLiteral("1.50*1.50");
        rows->at(5, 4).TekiyoAtai = QStringLiteral("2.25__");
        put(3, QString(), QString());
    }
    ~Fixture() { core::state().project.KojiFolder.clear(); }
    // A digest of every file of the project.
    QByteArray digest() const
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        QDirIterator it(drives.root(), QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext()) files << it.next();
        files.sort();
        for (const QString& f : files) {
            QFile file(f);
            if (file.open(QIODevice::ReadOnly)) h.addData(f.toUtf8() + file.readAll());
        }
        return h.result();
    }
};

printing::SheetPrintInput input()
{
    return {QStringLiteral("見本ビル新築工事"), QStringLiteral("2026/12/14"),
            {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"), QStringLiteral("壁見切"),
             QStringLiteral("天井")}};
}

// Prints into a PDF file of the build folder and returns its path.
QString printPdf(const QString& name, bool all, int room = 1)
{
    const QString path = QDir::currentPath() + QLatin1Char('/') + name;
    QFile::remove(path);
    plat::ui::QtPrinter pr;
    plat::PrinterChoice c;
    c.outputFile = path;
    EXPECT_EQ(pr.restore(c), QString());
    printing::SheetPrint sp(pr, input(),
                            printing::roomStoreReader(core::state().project.KojiFolder));
    const plat::PrintDocument doc = all ? sp.allRooms() : sp.oneRoom(room);
    EXPECT_TRUE(pr.print(doc)) << pr.errorText().toStdString();
    return path;
}

}  // namespace

TEST(SheetPdf, OneRoomAndAllRooms)
{
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo, pdffonts) not installed";
    Fixture fx;
    const QByteArray before = fx.digest();

    const QString one = printPdf(QStringLiteral("sheet_room1.pdf"), false);
    const QString info1 = pdfTool(QStringLiteral("pdfinfo"), {one});
    EXPECT_TRUE(info1.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info1.toStdString();
    EXPECT_TRUE(info1.contains(QStringLiteral("842 x 595"))) << info1.toStdString();  // A4 landscape
    const QString text1 = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), one, QStringLiteral("-")});
    for (const char* t : {"仕上積算計算書", "工事名：見本ビル新築工事", "積算年月日：2026/12/14",
                          "部屋№【001】階[2F]《事務室》 倍数=2", "ビニル床タイル", "t=2.0 300角", "北面",
                          "3.60*2.40", "8.64__", "巾木", "壁見切", "天井", "-1-"})
        EXPECT_TRUE(text1.contains(QString::fromUtf8(t))) << t;
    const QString fonts = pdfTool(QStringLiteral("pdffonts"), {one});
    EXPECT_TRUE(fonts.contains(QStringLiteral("IPAMincho"))) << fonts.toStdString();
    for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2))
        if (!line.trimmed().isEmpty()) EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();

    // all rooms: room 1 on page 1, room 3 (its 90 rows) going on to page 2; room 2 has no rows
    const QString all = printPdf(QStringLiteral("sheet_all.pdf"), true);
    const QString info = pdfTool(QStringLiteral("pdfinfo"), {all});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    const QString text = pdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), all, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("部屋№【003】階[--]《部屋名なし》 倍数=2")));
    EXPECT_TRUE(text.contains(QStringLiteral("《部屋名なし(つづき)》")));
    EXPECT_FALSE(text.contains(QStringLiteral("【002】")));
    for (int r = 1; r <= 90; ++r) EXPECT_EQ(text.count(QStringLiteral(" %1.25*2.70").arg(r)), 1) << r;
    const int p1 = text.indexOf(QStringLiteral("-1-")), p2 = text.indexOf(QStringLiteral("-2-"));
    EXPECT_TRUE(p1 >= 0 && p2 > p1);

    // a page to look at
    pdfTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QStringLiteral("1"), all, QStringLiteral("sheet_all_page")});
    // printing wrote nothing into the project
    EXPECT_EQ(fx.digest(), before);
}

TEST(SheetPdf, AFileThatCannotBeWrittenStopsWithItsCause)
{
    TempDrives drives;
    plat::ui::QtPrinter pr;
    plat::PrinterChoice c;
    c.outputFile = drives.root() + QStringLiteral("/no/such/folder/out.pdf");
    pr.restore(c);
    plat::PrintDocument doc;
    doc.pages.emplace_back();
    EXPECT_FALSE(pr.print(doc));
    EXPECT_TRUE(pr.errorText().contains(QStringLiteral("out.pdf"))) << pr.errorText().toStdString();
}

// The size of a PDF's first page in points, its turn, and the box its drawing fills (by
// Ghostscript, which cups-pdf needs anyway).
struct PdfPage {
    int width = 0, height = 0, turn = 0, pages = 0;
    QRectF drawn;
};
PdfPage pdfPage(const QString& path)
{
    PdfPage p;
    const QString info = pdfTool(QStringLiteral("pdfinfo"), {path});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    if (size.hasMatch()) {
        p.width = qRound(size.captured(1).toDouble());
        p.height = qRound(size.captured(2).toDouble());
    }
    const QRegularExpressionMatch rot = QRegularExpression(QStringLiteral("Page rot:\\s+(\\d+)")).match(info);
    if (rot.hasMatch()) p.turn = rot.captured(1).toInt();
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (pages.hasMatch()) p.pages = pages.captured(1).toInt();
    QProcess gs;
    gs.start(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                                    QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=bbox"), path});
    if (gs.waitForFinished(60000)) {
        const QRegularExpressionMatch box =
            QRegularExpression(QStringLiteral("%%HiResBoundingBox: ([0-9.]+) ([0-9.]+) ([0-9.]+) ([0-9.]+)"))
                .match(QString::fromLatin1(gs.readAllStandardError()));
        if (box.hasMatch())
            p.drawn = QRectF(QPointF(box.captured(1).toDouble(), box.captured(2).toDouble()),
                             QPointF(box.captured(3).toDouble(), box.captured(4).toDouble()));
    }
    return p;
}

// Through a real CUPS queue: a server of the test's own with a cups-pdf queue. The room goes
// through the program's printer path (the queue chosen by name, the job sent by Qt's printer).
// What the program sent is one A4 landscape page; what lands is that page on the printer's A4
// sheet, turned a quarter as a printer prints landscape. cups-pdf's Ghostscript output holds no
// text to extract: pages, sizes and the box the drawing fills are what is checked.
TEST(SheetCups, PrintsOneRoomOnAQueue)
{
    if (!havePoppler()) GTEST_SKIP() << "poppler-utils (pdfinfo) not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty()) GTEST_SKIP() << "ghostscript not installed";
    OwnCupsServer cups;
    const QString why = cups.start();
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    Fixture fx;
    {
        plat::ui::QtPrinter pr;
        ASSERT_TRUE(plat::ui::QtPrinter::queues().contains(cups.queue()));
        plat::PrinterChoice c;
        c.deviceName = cups.queue().toLower();  // chosen by name, as the settings keep it
        EXPECT_EQ(pr.restore(c), QString());
        EXPECT_EQ(pr.save().deviceName, cups.queue());
        printing::SheetPrint sp(pr, input(), printing::roomStoreReader(core::state().project.KojiFolder));
        ASSERT_TRUE(pr.print(sp.oneRoom(1))) << pr.errorText().toStdString();
    }
    ASSERT_TRUE(cups.waitIdle(120)) << cups.activeJobs().toStdString() << "\n" << cups.log().toStdString();
    EXPECT_TRUE(cups.completedJobs().contains(cups.queue())) << cups.log().toStdString();

    const QStringList sentFiles = cups.jobFiles();
    ASSERT_EQ(sentFiles.size(), 1) << cups.log().toStdString();
    const PdfPage sent = pdfPage(sentFiles.front());
    EXPECT_EQ(sent.pages, 1);
    EXPECT_EQ(sent.width, 842);  // A4 landscape
    EXPECT_EQ(sent.height, 595);
    EXPECT_EQ(sent.turn, 0);

    const QStringList pdfs = QDir(cups.outFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(QLatin1Char(' ')).toStdString() << "\n" << cups.log().toStdString();
    const PdfPage landed = pdfPage(cups.outFolder() + QLatin1Char('/') + pdfs.front());
    EXPECT_EQ(landed.pages, 1);
    EXPECT_EQ(qMin(landed.width, landed.height), 595);  // A4
    EXPECT_EQ(qMax(landed.width, landed.height), 842);
    // The landscape drawing, whole and unscaled, turned a quarter onto the sheet.
    ASSERT_FALSE(sent.drawn.isEmpty());
    ASSERT_FALSE(landed.drawn.isEmpty());
    const bool turned = (landed.turn % 180 == 90) != (landed.width < landed.height);
    EXPECT_TRUE(turned) << landed.width << " x " << landed.height << " turn " << landed.turn;
    const QSizeF expected = landed.turn % 180 == 90 ? sent.drawn.size() : sent.drawn.size().transposed();
    EXPECT_NEAR(landed.drawn.width(), expected.width(), 3);
    EXPECT_NEAR(landed.drawn.height(), expected.height(), 3);

    // Nothing is left behind: no job waits, and the queue and the server go with the test.
    EXPECT_TRUE(cups.activeJobs().isEmpty());
    const qint64 pid = cups.pid();
    cups.stop();
    EXPECT_FALSE(cups.running());
    EXPECT_NE(::kill(pid_t(pid), 0), 0);
}
