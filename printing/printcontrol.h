#pragma once
// The print control shared by the screens that print: the steps behind a print button (the
// question, the printer set-up, the print-in-progress box and the printer-stop button, the
// report) and the stop button's action.
//
// A print run is one document sent once. When the printer refuses it, the user is told the
// cause and nothing counts as printed: the stop button disappears with nothing to stop.

#include "core/state.h"
#include "platform/printer.h"

#include <QString>

#include <functional>

namespace printing {

// What a screen shows of a print: the box "印刷中！" and the stop button.
class PrintPanel {
public:
    virtual ~PrintPanel() = default;
    virtual void showPrinting(bool on) = 0;
    virtual void showStop(bool on) = 0;
};

// The printer set-up before a print: restore the kept printer, show the set-up dialog and
// keep what the user chose. `refused` names a paper the printer refused.
using SetupResult = plat::SetupAnswer;
using PrinterSetup = std::function<SetupResult()>;

// Selects the kept printer and paper again; what the printer refuses is skipped.
void Printer_Restore(plat::Printer& printer, const core::PrinterKeep& kept);
// Keeps the current printer and paper for the next print.
void Printer_Save(const plat::Printer& printer, core::PrinterKeep& kept);
// The set-up of every print button: Printer_Restore, the set-up dialog owned by `owner`, and on
// OK Printer_Save. The kept choice is the program's shared one (or a test's).
PrinterSetup keptPrinterSetup(plat::Printer& printer, core::PrinterKeep& kept, QWidget* owner);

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
};

// The calculation sheet's two print buttons.
PrintButton sheetAllRoomsButton();
PrintButton sheetEachRoomButton();
// The totals screen's buttons: 床～天井 印刷, one part's だけ印刷 (`part` 1..5, asked by its fixed
// name), 全科目印刷 and この科目だけ印刷 of the second-order view (`kmkName` the work item shown).
PrintButton totalsAllPartsButton();
PrintButton totalsOnePartButton(int part);
PrintButton totals2AllButton();
PrintButton totals2OneButton(const QString& kmkName);
// The master editor's 全科目印刷 and 科目別印刷.
PrintButton masterAllButton();
PrintButton masterOneButton();

class PrintControl {
public:
    PrintControl(plat::Printer& printer, PrintPanel& panel, PrinterSetup setup);

    // Runs a print button. Returns true when the document went to the printer.
    bool run(const PrintButton& button, const std::function<plat::PrintDocument()>& report);
    // The printer-stop button: cancels this program's jobs still waiting, hides the button.
    void stop();

private:
    plat::Printer& printer_;
    PrintPanel& panel_;
    PrinterSetup setup_;
};

}  // namespace printing
