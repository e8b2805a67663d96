/*
 * Holds the installed printer, the shared print loop and the recording printer the tests use.
 * Printer::print opens a job with begin, feeds it the pages in order and finishes it, abandoning
 * the job at the first refused page. RecordingJob gathers pages in its own document and hands it
 * to the printer's documents only on finish. An abandon, whether explicit or from the destructor
 * of an unended job, is counted instead.
 */
#include "platform/printer.h"

#include "platform/msgbox.h"

#include <cmath>

namespace plat {

namespace {
Printer* g_printer = nullptr;
}

Printer* printer() { return g_printer; }

bool askReplace(const QString& file)
{
    return MsgBox(QStringLiteral("ファイル「%1」は既にあります。\r置き換えますか？").arg(file),
                  vbYesNo | vbExclamation | vbDefaultButton2, QStringLiteral("印刷先のファイル")) == vbYes;
}
void setPrinter(Printer* p) { g_printer = p; }

FontMeasure RecordingPrinter::measure(const QString&, double size)
{
    // Sizes are taken to a tenth of a point, as a printer driver rounds them.
    const double taken = std::round(size * 10) / 10;
    // Size 9.04 gives 90.4, rounded to 90, so the size taken is 9.0. The line is then 180 twips
    // (one em at 20 twips a point) and a cell is 90 twips, half the em.
    return {taken, taken * 20, taken * 10};
}

QString RecordingPrinter::restore(const PrinterChoice& choice)
{
    // A match takes the installed spelling; with no match the current device stays.
    for (const QString& name : installed)
        if (name.compare(choice.deviceName, Qt::CaseInsensitive) == 0) current.deviceName = name;
    // A paper size or orientation of zero leaves the current one as it is.
    if (choice.paperSize != 0) current.paperSize = choice.paperSize;
    if (choice.orientation != 0) current.orientation = choice.orientation;
    current.paperBin = choice.paperBin;
    current.outputFile = choice.outputFile;
    current.documentName = choice.documentName;
    return QString();
}

SetupAnswer RecordingPrinter::setupDialog(QWidget*)
{
    // Records the choice the dialog opened on, even when the script is empty and the answer is
    // Cancel.
    dialogOpenedOn.push_back(current);
    if (dialog.empty()) return {};
    const DialogStep step = dialog.front();
    dialog.pop_front();
    // Only a confirmed step changes the current choice.
    if (step.answer.confirmed) current = step.chosen;
    return step.answer;
}

bool Printer::print(const PrintDocument& doc)
{
    if (doc.pages.empty()) return true;  // no blank page is ever sent
    const std::unique_ptr<PrintJob> job = begin(doc.title);
    if (!job) return false;
    for (const PrintPage& page : doc.pages) {
        if (!job->page(page)) {
            // Abandoned so that nothing of a half-drawn document counts as printed.
            job->abandon();
            return false;
        }
    }
    return job->finish();
}

class RecordingJob : public PrintJob {
public:
    RecordingJob(RecordingPrinter& printer, const QString& title) : printer_(printer) { doc_.title = title; }
    ~RecordingJob() override
    {
        if (!ended_) abandon();
    }
    bool page(const PrintPage& page) override
    {
        // Pages are numbered from 1 by how many were kept, so failAtPage 0 never matches.
        const int number = int(doc_.pages.size()) + 1;
        if (printer_.onPage) printer_.onPage(number);
        if (number == printer_.failAtPage) {
            printer_.error_ = QStringLiteral("プリンタが次のページを受け付けません");
            return false;
        }
        doc_.pages.push_back(page);
        return true;
    }
    bool finish() override
    {
        ended_ = true;
        // The document goes to documents only here; a job that never finishes leaves nothing
        // there.
        printer_.documents.push_back(std::move(doc_));
        return true;
    }
    void abandon() override
    {
        // A second abandon does nothing, so the destructor after an explicit abandon does not
        // count the job twice.
        if (ended_) return;
        ended_ = true;
        ++printer_.abandoned;
    }

private:
    RecordingPrinter& printer_;
    PrintDocument doc_;
    bool ended_ = false;
};

std::unique_ptr<PrintJob> RecordingPrinter::begin(const QString& title)
{
    // A set failWith refuses every begin. Otherwise the previous error is cleared, so errorText
    // speaks only of this document.
    if (!failWith.isEmpty()) {
        error_ = failWith;
        return nullptr;
    }
    error_.clear();
    return std::make_unique<RecordingJob>(*this, title);
}

}  // namespace plat
