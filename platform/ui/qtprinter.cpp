#include "platform/ui/qtprinter.h"

#include "platform/ui/metrics.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <cmath>

#ifdef SIAGE_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace plat::ui {

namespace {

// Windows paper codes and the sizes they name.
struct Paper {
    int code;
    QPageSize::PageSizeId id;
};
const Paper kPapers[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4},
    {11, QPageSize::A5},    {12, QPageSize::JisB4}, {13, QPageSize::JisB5},
};

double toTwips(double px, int dpi) { return px * 1440.0 / dpi; }
double toPx(double twips, int dpi) { return twips * dpi / 1440.0; }

QFont printFont(const QString& name, double size)
{
    QFont f(name);
    f.setPointSizeF(size);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

}  // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution)
{
    installFontSubstitutes();
    printer_.setPageOrientation(QPageLayout::Landscape);
}

QStringList QtPrinter::queues() { return QPrinterInfo::availablePrinterNames(); }

QString QtPrinter::restore(const PrinterChoice& choice)
{
    if (!choice.outputFile.isEmpty()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(choice.outputFile);
    } else if (!choice.deviceName.isEmpty()) {
        for (const QString& name : queues()) {
            if (name.compare(choice.deviceName, Qt::CaseInsensitive) == 0) {
                printer_.setOutputFileName(QString());
                printer_.setOutputFormat(QPrinter::NativeFormat);
                printer_.setPrinterName(name);
                break;
            }
        }
    }
    QString refused;
    for (const Paper& p : kPapers) {
        if (p.code != choice.paperSize) continue;
        if (!printer_.setPageSize(QPageSize(p.id)) ||
            !printer_.pageLayout().pageSize().isEquivalentTo(QPageSize(p.id)))
            refused = QStringLiteral("指定された用紙サイズが不正です");
    }
    printer_.setPageOrientation(choice.orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
    return refused;
}

PrinterChoice QtPrinter::save() const
{
    PrinterChoice c;
    if (printer_.outputFormat() == QPrinter::PdfFormat) c.outputFile = printer_.outputFileName();
    else c.deviceName = printer_.printerName();
    c.paperSize = 256;
    const QPageSize::PageSizeId id = printer_.pageLayout().pageSize().id();
    for (const Paper& p : kPapers)
        if (p.id == id) c.paperSize = p.code;
    c.orientation = printer_.pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2;
    return c;
}

SetupAnswer QtPrinter::setupDialog(QWidget* owner)
{
    QPrintDialog dlg(&printer_, owner);
    dlg.setWindowTitle(QStringLiteral("プリンタの設定"));
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    SetupAnswer a;
    a.confirmed = dlg.exec() == QDialog::Accepted;
    if (a.confirmed && !printer_.pageLayout().isValid())
        a.refused = QStringLiteral("指定された用紙サイズが不正です");
    return a;
}

PaperArea QtPrinter::area()
{
    printer_.setPageOrientation(QPageLayout::Landscape);
    const int dpi = printer_.resolution();
    const QRect paint = printer_.pageLayout().paintRectPixels(dpi);
    const QRect full = printer_.pageLayout().fullRectPixels(dpi);
    PaperArea a;
    a.scaleWidth = toTwips(paint.width(), dpi);
    a.scaleHeight = toTwips(paint.height(), dpi);
    a.paperWidth = std::round(toTwips(full.width(), dpi));
    a.twipsPerPixelX = 1440.0 / dpi;
    return a;
}

FontMeasure QtPrinter::measure(const QString& font, double size)
{
    const QFont f = printFont(font, size);
    const QFontMetricsF fm(f, &printer_);
    const int dpi = printer_.resolution();
    return {f.pointSizeF(), toTwips(fm.height(), dpi), toTwips(fm.horizontalAdvance(QLatin1Char('8')), dpi)};
}

bool QtPrinter::print(const PrintDocument& doc)
{
    error_.clear();
    if (doc.pages.empty()) return true;  // no blank page is ever sent
    static int serial = 0;
    const QString title = QStringLiteral("kdmSiageMain-%1-%2 %3")
                              .arg(QCoreApplication::applicationPid())
                              .arg(++serial)
                              .arg(doc.title);
    // Queued jobs carry a title of this program's own, which the stop button goes by.
    printer_.setDocName(printer_.outputFormat() == QPrinter::NativeFormat ? title : doc.title);
    printer_.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer_)) {
        error_ = printer_.outputFormat() == QPrinter::PdfFormat
                     ? QStringLiteral("ファイル %1 に書き込めません").arg(printer_.outputFileName())
                     : QStringLiteral("プリンタ %1 を開けません").arg(printer_.printerName());
        return false;
    }
    const int dpi = printer_.resolution();
    QFont font;
    double fontSize = -1;
    QString fontName;
    double ascent = 0;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0 && !printer_.newPage()) {
            p.end();
            error_ = QStringLiteral("プリンタが次のページを受け付けません");
            return false;
        }
        for (const PrintCmd& c : doc.pages[i].cmds) {
            if (c.kind == PrintCmd::Text) {
                if (c.fontSize != fontSize || c.font != fontName) {
                    fontSize = c.fontSize;
                    fontName = c.font;
                    font = printFont(fontName, fontSize);
                    p.setFont(font);
                    ascent = p.fontMetrics().ascent();
                }
                p.drawText(QPointF(toPx(c.x1, dpi), toPx(c.y1, dpi) + ascent), c.text);
                continue;
            }
            QPen pen(Qt::black, c.lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            const QPointF a(toPx(c.x1, dpi), toPx(c.y1, dpi)), b(toPx(c.x2, dpi), toPx(c.y2, dpi));
            if (c.kind == PrintCmd::Line) p.drawLine(a, b);
            else p.drawRect(QRectF(a, b));
        }
    }
    if (!p.end() || printer_.printerState() == QPrinter::Error) {
        error_ = QStringLiteral("印刷に失敗しました");
        return false;
    }
    if (printer_.outputFormat() == QPrinter::NativeFormat) sentTitles_ << title;
    return true;
}

void QtPrinter::purgeOwnJobs()
{
#ifdef SIAGE_HAVE_CUPS
    if (sentTitles_.isEmpty()) return;
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs(&jobs, nullptr, 1, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < n; ++i)
        if (sentTitles_.contains(QString::fromUtf8(jobs[i].title)))
            cupsCancelJob(jobs[i].dest, jobs[i].id);
    cupsFreeJobs(n, jobs);
#endif
    sentTitles_.clear();
}

}  // namespace plat::ui
