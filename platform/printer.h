#pragma once
// The printer seam. Reports lay out documents as pages of drawing commands, measured with the
// metrics of the printer they go to; the printer prints one document, its pages drawn one by
// one as the report finishes them, so that a report of a thousand pages never waits whole in
// memory. The program installs the real printer (platform/ui), tests install a recording
// printer that keeps the documents it was given.
//
// Every length is in twips (1440 to the inch), measured from the top-left corner of the
// printable area, x along the long side of the landscape page and y downwards.

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace plat {

// One drawing command of a page.
struct PrintCmd {
    enum Kind { Text, Line, Box };
    Kind kind = Text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // text: (x1, y1) is the top-left of its cell
    QString text;
    QString font;          // text only: the font's name as the reports give it
    double fontSize = 0;   // text only: points
    int lineWidth = 1;     // lines and boxes: device pixels
};

struct PrintPage {
    std::vector<PrintCmd> cmds;
};

struct PrintDocument {
    QString title;
    std::vector<PrintPage> pages;
};

// The printable area of the current paper in landscape, and the device's resolution.
struct PaperArea {
    double scaleWidth = 0;   // printable width
    double scaleHeight = 0;  // printable height
    double paperWidth = 0;   // the whole paper along the printable width, whole twips
    double twipsPerPixelX = 15;
};

// Text measures at one font size on the printer.
struct FontMeasure {
    double size = 0;     // the size the printer took
    double height = 0;   // TextHeight of a text: its line height
    double charWidth = 0;  // width of one single-byte cell ("8")
};

// The kept choice of printer and paper, remembered between the prints of a run.
struct PrinterChoice {
    QString deviceName;   // empty: the default printer
    int paperSize = 9;    // 9 = A4 (Windows paper codes); 256 = user-defined
    int orientation = 2;  // 1 portrait, 2 landscape
    int paperBin = 0;
    QString outputFile;   // set: print to this PDF file instead of a queue
    QString documentName; // what the set-up dialog names a new PDF file after

    static PrinterChoice of(const QString& device)
    {
        PrinterChoice c;
        c.deviceName = device;
        return c;
    }
};

// What the print set-up dialog answered: confirmed on OK; `refused` names a paper the printer
// did not take ("指定された用紙サイズが不正です").
struct SetupAnswer {
    bool confirmed = false;
    QString refused;
    // The dialog asked whether the existing file it names is to be replaced (askReplace), and
    // the user said yes.
    bool replaceAgreed = false;
};

// Asks whether the existing PDF file `file` is to be replaced ("No" is the default). True
// when the user says yes.
bool askReplace(const QString& file);

// One document on its way to the printer.
class PrintJob {
public:
    virtual ~PrintJob() = default;  // a job neither finished nor abandoned is abandoned
    // Draws the next page. False, with the printer's errorText() naming the cause, when the
    // printer refused it; the job is then to be abandoned.
    virtual bool page(const PrintPage& page) = 0;
    // Ends the document: the job goes to the printer's queue, or the PDF file takes its
    // place. False, with errorText() naming the cause, when that failed; nothing then counts
    // as printed and a PDF file is left as it was.
    virtual bool finish() = 0;
    // Ends the document without it counting: nothing of it stays in the queue and a PDF file
    // is left as it was before the print.
    virtual void abandon() = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Selects the kept printer (by name, ignoring case; one no longer installed leaves the
    // current printer) and its paper. A paper the printer refuses is left as it was and named
    // in the result ("指定された用紙サイズが不正です"), empty when all was taken.
    virtual QString restore(const PrinterChoice& choice) = 0;
    // The current printer and paper, to keep for the next print.
    virtual PrinterChoice save() const = 0;
    // The print set-up dialog on the current printer, owned by `owner`.
    virtual SetupAnswer setupDialog(QWidget* owner) = 0;
    // The printable area of the current paper turned landscape.
    virtual PaperArea area() = 0;
    // Measures `font` at `size` points as the printer would take it.
    virtual FontMeasure measure(const QString& font, double size) = 0;
    // Opens a document titled `title` for its pages to follow; nullptr, with errorText()
    // naming the cause, when the printer or the file cannot be opened.
    virtual std::unique_ptr<PrintJob> begin(const QString& title) = 0;
    virtual QString errorText() const = 0;
    // Cancels the jobs this program has sent that still wait in the printer's queue.
    virtual void purgeOwnJobs() = 0;

    // Prints a whole document at once. Returns false, with errorText() naming the cause, when
    // the printer refused it; nothing is then reported printed. A document without pages
    // sends nothing.
    bool print(const PrintDocument& doc);
};

// The printer the reports print on: installed once by the program, once per test scope.
Printer* printer();
void setPrinter(Printer* p);

// A printer that keeps what it is given, with the metrics of a fixed-pitch font whose
// single-byte cell is half its em and whose line is one em: the layout tests pin pages and
// measures on it. The area and the resolution can be set; its set-up dialog answers from a
// script (Cancel when the script is empty).
class RecordingPrinter : public Printer {
public:
    PaperArea paper{16838 - 2 * 340, 11906 - 2 * 340, 16838, 2.4};  // A4 at 600 dpi
    QString failWith;     // set: a document cannot be begun, for this cause
    int failAtPage = 0;   // set: the printer refuses the document's page of this number
    std::vector<PrintDocument> documents;
    int purges = 0;
    int abandoned = 0;    // documents begun and then abandoned
    // Called as each page is drawn, with the number of the page.
    std::function<void(int)> onPage;

    // The installed printers and the current choice (the first printer at the start).
    QStringList installed{QStringLiteral("Printer A"), QStringLiteral("Printer B")};
    PrinterChoice current = PrinterChoice::of(QStringLiteral("Printer A"));
    // The dialog's script: each answer, and on OK the printer and paper the user chose.
    struct DialogStep {
        SetupAnswer answer;
        PrinterChoice chosen;
    };
    std::deque<DialogStep> dialog;
    std::vector<PrinterChoice> dialogOpenedOn;  // the current choice each time it opened

    QString restore(const PrinterChoice& choice) override;
    PrinterChoice save() const override { return current; }
    SetupAnswer setupDialog(QWidget* owner) override;
    PaperArea area() override { return paper; }
    FontMeasure measure(const QString& font, double size) override;
    std::unique_ptr<PrintJob> begin(const QString& title) override;
    QString errorText() const override { return error_; }
    void purgeOwnJobs() override { ++purges; }

private:
    friend class RecordingJob;
    QString error_;
};

}  // namespace plat
