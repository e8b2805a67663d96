#pragma once
// The print control shared by the screens that print: the steps behind a print button (the
// question, the printer set-up, the print-in-progress box and the printer-stop button, the
// report) and the stop button's action.
//
// A print run is one document; its pages go to the printer as the report lays them out. When
// the printer refuses it, the user is told the cause and nothing counts as printed: the stop
// button disappears with nothing to stop. A print that takes longer than a second shows how
// far it has come on the screen's wait display and lets the stop button through, which then
// stops it: what was sent of it is withdrawn.

#include "core/state.h"
#include "platform/printer.h"
#include "printing/pagemodel.h"

#include <QString>

#include <functional>

namespace printing {

// What a screen shows of a print: the box "印刷中！" and the stop button.
class PrintPanel {
public:
    virtual ~PrintPanel() = default;
    virtual void showPrinting(bool on) = 0;
    virtual void showStop(bool on) = 0;
    // While a long print lets window events run, only the stop button answers the user.
    virtual void stopOnlyAnswers(bool on) { (void)on; }
};

// The printer set-up before a print: restore the kept printer, show the set-up dialog and
// keep what the user chose. `refused` names a paper the printer refused. `fileName` is the
// name (without ".pdf") a print to a file is offered under.
using SetupResult = plat::SetupAnswer;
using PrinterSetup = std::function<SetupResult(const QString& fileName)>;

// Selects the kept printer and paper again; what the printer refuses is skipped. A print to a
// file is offered `fileName` + ".pdf" in the folder of the file printed last.
void Printer_Restore(plat::Printer& printer, const core::PrinterKeep& kept, const QString& fileName = {});
// Keeps the current printer and paper for the next print.
void Printer_Save(const plat::Printer& printer, core::PrinterKeep& kept);
// The set-up of every print button: Printer_Restore, the set-up dialog owned by `owner`, and on
// OK Printer_Save. A PDF file chosen that exists already is replaced only when the user says
// so; otherwise the dialog opens again for another name. The kept choice is the program's
// shared one (or a test's).
PrinterSetup keptPrinterSetup(plat::Printer& printer, core::PrinterKeep& kept, QWidget* owner);

// The name a print to a file is offered under: the project's name and the report's, joined by
// "_", made a safe file name (no path separator or other character a file name cannot hold).
QString PrintFileName(const QString& kojiName, const QString& report);

// How one print button runs.
struct PrintButton {
    QString question;        // asked with OK and Cancel
    QString title;
    bool hideOnCancel = false;  // Cancel also hides the box and the stop button
    bool showsBox = true;       // the box "印刷中！" shows while the report runs
    bool showsStop = true;      // the stop button shows from the report on
    // Where the one pass of pending window events lies: after the box and the button are
    // shown (so that they are drawn), before the printer set-up, or nowhere.
    enum Events { AfterShowing, BeforeSetup, NoEvents };
    Events events = AfterShowing;
    QString fileName;  // the name a print to a file is offered under (PrintFileName)
};

// The calculation sheet's two print buttons, on project `kojiName`; 室別印刷 of `room`.
PrintButton sheetAllRoomsButton(const QString& kojiName);
PrintButton sheetEachRoomButton(const QString& kojiName, int room);
// The totals screen's buttons: 床～天井 印刷, one part's だけ印刷 (`part` 1..5, asked by its fixed
// name), 全科目印刷 and この科目だけ印刷 of the second-order view (`kmkName` the work item shown).
PrintButton totalsAllPartsButton(const QString& kojiName);
PrintButton totalsOnePartButton(const QString& kojiName, int part);
PrintButton totals2AllButton(const QString& kojiName);
PrintButton totals2OneButton(const QString& kojiName, const QString& kmkName);
// The master editor's 全科目印刷 and 科目別印刷 (of work item `kmkName`).
PrintButton masterAllButton(const QString& kojiName);
PrintButton masterOneButton(const QString& kojiName, const QString& kmkName);

// A report: lays its document out on the printer, its pages going to `out` as they are done.
// It returns the pages it did not hand to `out` (none when it streams them all).
using Report = std::function<plat::PrintDocument(PageOut* out)>;

class PrintControl {
public:
    PrintControl(plat::Printer& printer, PrintPanel& panel, PrinterSetup setup);

    // Runs a print button. Returns true when the document went to the printer.
    bool run(const PrintButton& button, const Report& report);
    // The printer-stop button: stops the print that runs (its pages are withdrawn), cancels
    // this program's jobs still waiting, hides the button.
    void stop();

    // How long a print runs before it shows its progress, in milliseconds, and how often it
    // lets window events run after that.
    static constexpr qint64 kShowAfterMs = 1000;
    static constexpr qint64 kEventsEveryMs = 100;

private:
    friend class Sending;
    plat::Printer& printer_;
    PrintPanel& panel_;
    PrinterSetup setup_;
    bool stopAsked_ = false;
};

}  // namespace printing
