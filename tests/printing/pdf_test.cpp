// The calculation-sheet print of a small project on disk, through Qt's printer into PDF files
// (checked with the poppler tools), and through a CUPS queue where one is set up.
#include "printing/sheetprint.h"

#include "core/roomstore.h"
#include "core/state.h"
#include "platform/ui/qtprinter.h"
#include "support/temp_drives.h"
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

// Through a real CUPS queue: only where a CUPS server runs with a queue to print on.
TEST(SheetCups, PrintsOneRoomOnAQueue)
{
    if (QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty())
        GTEST_SKIP() << "CUPS is not installed";
    QProcess lp;
    lp.start(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    if (!lp.waitForFinished(5000) || !lp.readAllStandardOutput().contains("is running"))
        GTEST_SKIP() << "no CUPS server runs here (lpstat -r)";
    const QStringList queues = plat::ui::QtPrinter::queues();
    if (queues.isEmpty()) GTEST_SKIP() << "the CUPS server has no queue";
    Fixture fx;
    plat::ui::QtPrinter pr;
    plat::PrinterChoice c;
    c.deviceName = queues.contains(QStringLiteral("PDF")) ? QStringLiteral("pdf") : queues.first();
    EXPECT_EQ(pr.restore(c), QString());
    EXPECT_EQ(pr.save().deviceName.toLower(), c.deviceName.toLower());
    printing::SheetPrint sp(pr, input(),
                            printing::roomStoreReader(core::state().project.KojiFolder));
    ASSERT_TRUE(pr.print(sp.oneRoom(1))) << pr.errorText().toStdString();
    // the stop button's purge cancels our job if it still waits, and nothing else
    pr.purgeOwnJobs();
}
