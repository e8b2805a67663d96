#include "printing/printcontrol.h"

#include "core/clock.h"
#include "core/names.h"
#include "core/records.h"
#include "platform/doevents.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace printing {

PrintButton sheetAllRoomsButton(const QString& kojiName)
{
    return {QStringLiteral("◎印のある部屋全部を印刷します。よろしいですか？"), QStringLiteral("全印刷確認"),
            true, true, true, PrintButton::AfterShowing, PrintFileName(kojiName, QStringLiteral("計算書"))};
}

PrintButton sheetEachRoomButton(const QString& kojiName, int room)
{
    return {QStringLiteral("現在選択されている部屋だけ(床～天井)印刷します。よろしいですか？\r"
                           "部屋別印刷は、設計変更などによる再印刷を想定しており、\r"
                           "１つの部屋を用紙１㌻(ｵｰﾊﾞｰする場合２㌻)に出力します。"),
            QStringLiteral("全部屋別印刷確認"), false, false, true, PrintButton::NoEvents,
            PrintFileName(kojiName, QStringLiteral("計算書_部屋") + core::threeDigits(room))};
}

PrintButton totalsAllPartsButton(const QString& kojiName)
{
    // This print shows neither the box nor the stop button.
    return {QStringLiteral("床～天井まで全部の集計表を印刷します。よろしいですか？"), QStringLiteral("全印刷確認"), true,
            false, false, PrintButton::AfterShowing, PrintFileName(kojiName, QStringLiteral("集計表"))};
}

PrintButton totalsOnePartButton(const QString& kojiName, int part)
{
    return {core::partName(part) + QStringLiteral("の集計表だけを印刷します。よろしいですか？"),
            QStringLiteral("室別印刷確認"), true, true, true, PrintButton::BeforeSetup,
            PrintFileName(kojiName, QStringLiteral("集計表_") + core::partName(part))};
}

PrintButton totals2AllButton(const QString& kojiName)
{
    return {QStringLiteral("全科目の２次集計表を印刷します。よろしいですか？"), QStringLiteral("全印刷確認"), true, true,
            true, PrintButton::AfterShowing, PrintFileName(kojiName, QStringLiteral("２次集計表"))};
}

PrintButton totals2OneButton(const QString& kojiName, const QString& kmkName)
{
    return {QStringLiteral("２次集計表の") + kmkName + QStringLiteral("だけを印刷します。よろしいですか？"),
            QStringLiteral("室別印刷確認"), true, true, true, PrintButton::AfterShowing,
            PrintFileName(kojiName, QStringLiteral("２次集計表") + (kmkName.isEmpty() ? QString() : u'_' + kmkName))};
}

PrintButton masterAllButton(const QString& kojiName)
{
    return {QStringLiteral("全ての科目マスタを印刷します。よろしいですか？"), QStringLiteral("全科目印刷確認"), false,
            true, true, PrintButton::AfterShowing, PrintFileName(kojiName, QStringLiteral("マスター一覧"))};
}

PrintButton masterOneButton(const QString& kojiName, const QString& kmkName)
{
    return {QStringLiteral("現在選ばれている科目だけのマスタを印刷します。よろしいですか？"),
            QStringLiteral("科目別印刷確認"), false, true, true, PrintButton::AfterShowing,
            PrintFileName(kojiName, QStringLiteral("マスター一覧") + (kmkName.isEmpty() ? QString() : u'_' + kmkName))};
}

QString PrintFileName(const QString& kojiName, const QString& report)
{
    return core::FileName_Safe(kojiName.isEmpty() ? report : kojiName + QLatin1Char('_') + report);
}

void Printer_Restore(plat::Printer& printer, const core::PrinterKeep& kept, const QString& fileName)
{
    plat::PrinterChoice c;
    c.deviceName = kept.PrnDeviceName;
    c.paperSize = kept.PrnPaperSize;
    c.orientation = kept.PrnOrientation;
    c.paperBin = kept.PrnPaperBin;
    c.outputFile = kept.PrnOutputFile;
    // A print to a file is offered under the name of what it prints, in the folder the last
    // file went to: the name of the last print would silently take the place of that file.
    if (!fileName.isEmpty() && !c.outputFile.isEmpty())
        c.outputFile = QFileInfo(c.outputFile).dir().filePath(fileName + QStringLiteral(".pdf"));
    c.documentName = fileName;
    printer.restore(c);  // a refused paper stays as it was, without a message
}

void Printer_Save(const plat::Printer& printer, core::PrinterKeep& kept)
{
    const plat::PrinterChoice c = printer.save();
    kept.PrnDeviceName = c.deviceName;
    kept.PrnPaperSize = c.paperSize;
    kept.PrnOrientation = c.orientation;
    kept.PrnPaperBin = c.paperBin;
    kept.PrnOutputFile = c.outputFile;
}

namespace {

// Whether the PDF file `file` may be written: it does not exist, or the user answers that it is
// to be replaced.
bool mayWrite(const QString& file)
{
    return file.isEmpty() || !QFileInfo::exists(file) || plat::askReplace(file);
}

}  // namespace

PrinterSetup keptPrinterSetup(plat::Printer& printer, core::PrinterKeep& kept, QWidget* owner)
{
    return [&printer, &kept, owner](const QString& fileName) {
        Printer_Restore(printer, kept, fileName);
        for (;;) {
            const SetupResult r = printer.setupDialog(owner);
            if (!r.confirmed) return r;
            // Another name is chosen in the dialog, opened again on what the user chose.
            if (!r.replaceAgreed && !mayWrite(printer.save().outputFile)) continue;
            Printer_Save(printer, kept);
            return r;
        }
    };
}

PrintControl::PrintControl(plat::Printer& printer, PrintPanel& panel, PrinterSetup setup)
    : printer_(printer), panel_(panel), setup_(std::move(setup))
{
}

namespace {
PrintControl* g_running = nullptr;  // the print that runs now: only one runs at a time
}

// The pages of a running print on their way to the printer. Once the print has taken a
// second, it shows how far the report has come on the wait display and lets window events
// run now and then, with only the stop button answering, so that the user sees it go on and
// can stop it.
class Sending : public PageOut {
public:
    Sending(PrintControl& control) : c_(control), started_(core::Now()) {}
    ~Sending() override
    {
        if (shown_) {
            plat::Wait().barVisible(false);
            c_.panel_.stopOnlyAnswers(false);
        }
    }

    bool page(const QString& title, plat::PrintPage&& page) override
    {
        if (failed_ || c_.stopAsked_) return false;
        if (!job_) {
            job_ = c_.printer_.begin(title);
            if (!job_) {
                failed_ = true;
                return false;
            }
        }
        if (!job_->page(page)) {
            failed_ = true;
            return false;
        }
        letEventsRun();
        return !c_.stopAsked_;
    }

    void progress(int done, int total) override
    {
        done_ = done;
        total_ = total;
        if (shown_) plat::Wait().barValue(done);
        letEventsRun();
    }

    // Sends the pages the report did not hand over, then ends the document. False when it
    // did not go to the printer (failed, or stopped).
    bool finish(const plat::PrintDocument& rest)
    {
        for (const plat::PrintPage& p : rest.pages) {
            plat::PrintPage copy = p;
            if (!page(rest.title, std::move(copy))) break;
        }
        if (failed_ || c_.stopAsked_) {
            if (job_) job_->abandon();
            return false;
        }
        return !job_ || job_->finish();
    }

private:
    void letEventsRun()
    {
        const qint64 ms = started_.msecsTo(core::Now());
        if (!shown_) {
            if (ms < PrintControl::kShowAfterMs || total_ <= 0) return;
            shown_ = true;
            plat::WaitDisplay& wait = plat::Wait();
            wait.barRange(0, total_);
            wait.barValue(done_);
            // Under the print-in-progress box in the middle of the screen.
            const plat::WaitMeasures m = wait.barMeasures();
            wait.barPlace(m.width / 2, m.barHeight, m.width / 4, m.height / 2 + 3 * m.barHeight);
            wait.barVisible(true);
            c_.panel_.stopOnlyAnswers(true);
        } else if (ms - eventsAt_ < PrintControl::kEventsEveryMs) {
            return;
        }
        eventsAt_ = ms;
        plat::DoEvents();
    }

    PrintControl& c_;
    std::unique_ptr<plat::PrintJob> job_;
    QDateTime started_;
    qint64 eventsAt_ = 0;
    int done_ = 0, total_ = 0;
    bool shown_ = false, failed_ = false;
};

bool PrintControl::run(const PrintButton& button, const Report& report)
{
    if (plat::MsgBox(button.question, plat::vbOKCancel | plat::vbQuestion, button.title) != plat::vbOK) {
        if (button.hideOnCancel) {
            panel_.showPrinting(false);
            panel_.showStop(false);
        }
        return false;
    }
    if (button.events == PrintButton::BeforeSetup) plat::DoEvents();
    const SetupResult s = setup_(button.fileName);
    if (!s.confirmed) return false;
    if (!s.refused.isEmpty()) {
        // A paper the printer refuses would print on some other paper: the print stops.
        plat::MsgBox(s.refused, plat::vbOKOnly | plat::vbExclamation, QStringLiteral("プリンタの設定"));
        return false;
    }
    if (button.showsStop) panel_.showStop(true);
    if (button.showsBox) panel_.showPrinting(true);
    if (button.events == PrintButton::AfterShowing) plat::DoEvents();
    stopAsked_ = false;
    g_running = this;
    bool ok = false;
    {
        Sending out(*this);
        ok = out.finish(report(&out));
    }
    g_running = nullptr;
    panel_.showPrinting(false);
    if (!ok && !stopAsked_) {
        panel_.showStop(false);
        plat::MsgBox(QStringLiteral("印刷できませんでした。\r") + printer_.errorText(),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("印刷"));
    }
    return ok;
}

void PrintControl::stop()
{
    if (g_running) g_running->stopAsked_ = true;
    printer_.purgeOwnJobs();
    panel_.showStop(false);
}

}  // namespace printing
