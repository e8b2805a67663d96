#include "platform/ui/qtprinter.h"

#include "platform/atomicfile.h"
#include "platform/ui/metrics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTextLayout>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// One font at one size on the printer, with each text shaped once: a report prints the same
// texts (headings, units, item names, values) on page after page, and the shaping of a text
// costs more than sending its glyphs. Each text is drawn from its glyph runs exactly where a
// drawText at its top-left corner would put it: the runs are those of the same text engine,
// moved so that their baseline lies at y = 0.
class ShapedFont {
public:
    ShapedFont(const QString& name, double size, QPaintDevice* device)
        : font_(printFont(name, size)), device_(device)
    {
        // drawText takes the painter's whole-pixel ascent from the top-left corner.
        ascent_ = QFontMetrics(font_, device_).ascent();
    }

    void draw(QPainter& p, const QPointF& topLeft, const QString& text)
    {
        auto it = runs_.constFind(text);
        if (it == runs_.constEnd()) {
            // Most texts that repeat, repeat soon (units, headings, the values of one room):
            // a full cache starts again rather than grow with the document.
            if (runs_.size() >= kMaxTexts) runs_.clear();
            it = runs_.insert(text, shape(text));
        }
        const QPointF baseline(topLeft.x(), topLeft.y() + ascent_);
        for (const QGlyphRun& run : *it) p.drawGlyphRun(baseline, run);
    }

private:
    QList<QGlyphRun> shape(const QString& text) const
    {
        QTextLayout layout(text, font_, device_);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        QList<QGlyphRun> runs = layout.glyphRuns();
        const qreal lineBaseline = line.ascent();
        for (QGlyphRun& run : runs) {
            QList<QPointF> at = run.positions();
            for (QPointF& q : at) q.ry() -= lineBaseline;
            run.setPositions(at);
        }
        return runs;
    }

    static constexpr qsizetype kMaxTexts = 8192;
    QFont font_;
    QPaintDevice* device_;
    int ascent_ = 0;
    QHash<QString, QList<QGlyphRun>> runs_;
};

}  // namespace

QtPrinter::QtPrinter() : printer_(QPrinter::HighResolution)
{
    installFontSubstitutes();
    printer_.setPageOrientation(QPageLayout::Landscape);
}

QStringList QtPrinter::queues() { return QPrinterInfo::availablePrinterNames(); }

QString QtPrinter::restore(const PrinterChoice& choice)
{
    // The set-up dialog offers a print to a file under the document's name.
    if (!choice.documentName.isEmpty()) printer_.setDocName(choice.documentName);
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

namespace {

// Qt's print dialog asks on its own, in its own box, before it accepts a file name that exists.
// The program asks its question (askReplace) in that box's place and answers the box with the
// user's answer: one question, in the program's words, and "No" returns to the dialog.
class ReplaceQuestion : public QObject {
public:
    explicit ReplaceQuestion(QDialog* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~ReplaceQuestion() override { qApp->removeEventFilter(this); }

    QString agreedFile;  // the file the user agreed to replace

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || box->standardButtons() != (QMessageBox::Yes | QMessageBox::No) || !fromDialog(box))
            return false;
        const auto* name = dialog_->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!name || !box->text().contains(name->text())) return false;
        const QString file = name->text();
        box->move(-32000, -32000);  // out of sight: the program's own box takes its place
        QMetaObject::invokeMethod(
            box,
            [this, box, file] {
                const bool yes = askReplace(file);
                if (yes) agreedFile = file;
                if (QAbstractButton* b = box->button(yes ? QMessageBox::Yes : QMessageBox::No)) b->click();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool fromDialog(const QWidget* w) const
    {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == dialog_) return true;
        return false;
    }

    QDialog* dialog_;
};

}  // namespace

SetupAnswer QtPrinter::setupDialog(QWidget* owner)
{
    QPrintDialog dlg(&printer_, owner);
    dlg.setWindowTitle(QStringLiteral("プリンタの設定"));
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    ReplaceQuestion question(&dlg);
    SetupAnswer a;
    a.confirmed = dlg.exec() == QDialog::Accepted;
    a.replaceAgreed = a.confirmed && printer_.outputFormat() == QPrinter::PdfFormat &&
                      !question.agreedFile.isEmpty() && question.agreedFile == printer_.outputFileName();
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
    // Every report fits its font afresh, through the same sizes on the same printer.
    const int dpi = printer_.resolution();
    const auto key = std::make_tuple(font, size, dpi);
    const auto known = measures_.find(key);
    if (known != measures_.end()) return known->second;
    const QFont f = printFont(font, size);
    const QFontMetricsF fm(f, &printer_);
    const FontMeasure m{f.pointSizeF(), toTwips(fm.height(), dpi),
                        toTwips(fm.horizontalAdvance(QLatin1Char('8')), dpi)};
    measures_.emplace(key, m);
    return m;
}

// Makes an empty file of a new name beside `target` (the program's temporary file of it,
// "~siage_<name>.XXXXXX"), with the permissions a new file of the user gets, and returns its
// path; empty when none can be made.
static QString reserveBeside(const QString& target)
{
    const QFileInfo t(target);
    // What a print of this file cut short by a kill left beside it goes first; nothing else
    // in the user's folder is taken for ours.
    const QDir folder = t.absoluteDir();
    const plat::OwnNames own{{t.fileName()}, {}};
    const QStringList ours = {plat::tempPrefix() + QLatin1Char('*')};
    for (const QString& left : folder.entryList(ours, QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (plat::tempEntryOf(left, false, own) == plat::TempEntry::WriteFile) QFile::remove(folder.filePath(left));
    QByteArray templ = QFile::encodeName(t.absolutePath() + QLatin1Char('/') + plat::tempFileTemplate(t.fileName()));
    const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) return QString();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return QFile::decodeName(templ);
}

// A document on its way to Qt's printer. A PDF file is written under a temporary name in its
// folder and renamed into place when the document is finished, so that a print that fails or
// is stopped leaves the file that was there before as it was.
class QtPrintJob : public PrintJob {
public:
    QtPrintJob(QtPrinter& printer, QString queueTitle) : pr_(printer), queueTitle_(std::move(queueTitle)) {}
    ~QtPrintJob() override
    {
        if (!ended_) abandon();
    }

    // Opens the painter on the printer (on the temporary file of a PDF); false with the cause.
    bool open()
    {
        QPrinter& q = pr_.printer_;
        if (q.outputFormat() == QPrinter::PdfFormat) {
            target_ = q.outputFileName();
            temp_ = reserveBeside(target_);
            if (temp_.isEmpty()) {
                pr_.error_ = QStringLiteral("ファイル %1 に書き込めません").arg(target_);
                return false;
            }
            q.setOutputFileName(temp_);
        }
        q.setPageOrientation(QPageLayout::Landscape);
        if (!painter_.begin(&q)) {
            pr_.error_ = q.outputFormat() == QPrinter::PdfFormat
                             ? QStringLiteral("ファイル %1 に書き込めません").arg(target_)
                             : QStringLiteral("プリンタ %1 を開けません").arg(q.printerName());
            dropTemp();
            ended_ = true;
            return false;
        }
        dpi_ = q.resolution();
        return true;
    }

    bool page(const PrintPage& page) override
    {
        if (ended_) return false;
        if (pages_++ > 0 && !pr_.printer_.newPage()) {
            pr_.error_ = QStringLiteral("プリンタが次のページを受け付けません");
            return false;
        }
        for (const PrintCmd& c : page.cmds) {
            if (c.kind == PrintCmd::Text) {
                if (c.fontSize != fontSize_ || c.font != fontName_) {
                    fontSize_ = c.fontSize;
                    fontName_ = c.font;
                    std::unique_ptr<ShapedFont>& f = fonts_[{fontName_, fontSize_}];
                    if (!f) f = std::make_unique<ShapedFont>(fontName_, fontSize_, &pr_.printer_);
                    font_ = f.get();
                }
                font_->draw(painter_, QPointF(toPx(c.x1, dpi_), toPx(c.y1, dpi_)), c.text);
                continue;
            }
            if (c.lineWidth != penWidth_) {
                penWidth_ = c.lineWidth;
                painter_.setPen(QPen(Qt::black, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter_.setBrush(Qt::NoBrush);
            }
            const QPointF a(toPx(c.x1, dpi_), toPx(c.y1, dpi_)), b(toPx(c.x2, dpi_), toPx(c.y2, dpi_));
            if (c.kind == PrintCmd::Line) painter_.drawLine(a, b);
            else painter_.drawRect(QRectF(a, b));
        }
        return true;
    }

    bool finish() override
    {
        if (ended_) return false;
        ended_ = true;
        QPrinter& q = pr_.printer_;
        const bool ended = painter_.end() && q.printerState() != QPrinter::Error;
        if (temp_.isEmpty()) {
            if (!ended) {
                pr_.error_ = QStringLiteral("印刷に失敗しました");
                return false;
            }
            pr_.sentTitles_ << queueTitle_;
            return true;
        }
        q.setOutputFileName(target_);
        if (!ended || std::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0) {
            pr_.error_ = ended ? QStringLiteral("ファイル %1 に書き込めません").arg(target_)
                               : QStringLiteral("印刷に失敗しました");
            QFile::remove(temp_);
            return false;
        }
        return true;
    }

    void abandon() override
    {
        if (ended_) return;
        ended_ = true;
        // Qt's printer cannot take back what it began: the document is ended, then its job
        // cancelled or its file dropped.
        painter_.end();
        if (!temp_.isEmpty()) {
            dropTemp();
        } else {
            pr_.sentTitles_ << queueTitle_;
            pr_.purgeOwnJobs();
        }
    }

private:
    void dropTemp()
    {
        if (temp_.isEmpty()) return;
        QFile::remove(temp_);
        pr_.printer_.setOutputFileName(target_);
    }

    QtPrinter& pr_;
    QString queueTitle_;
    QString target_, temp_;  // a PDF file and the temporary file it is written as
    QPainter painter_;
    int dpi_ = 1200;
    int pages_ = 0;
    bool ended_ = false;
    std::map<std::pair<QString, double>, std::unique_ptr<ShapedFont>> fonts_;
    ShapedFont* font_ = nullptr;
    double fontSize_ = -1;
    QString fontName_;
    int penWidth_ = -1;
};

std::unique_ptr<PrintJob> QtPrinter::begin(const QString& docTitle)
{
    error_.clear();
    static int serial = 0;
    const QString title = QStringLiteral("kdmSiageMain-%1-%2 %3")
                              .arg(QCoreApplication::applicationPid())
                              .arg(++serial)
                              .arg(docTitle);
    // Queued jobs carry a title of this program's own, which the stop button goes by.
    printer_.setDocName(printer_.outputFormat() == QPrinter::NativeFormat ? title : docTitle);
    auto job = std::make_unique<QtPrintJob>(*this, title);
    if (!job->open()) return nullptr;
    return job;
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
