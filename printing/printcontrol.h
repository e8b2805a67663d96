#pragma once
// The print control shared by the screens that print: the steps behind a print button (the
// question, the printer set-up, the print-in-progress box and the printer-stop button, the
// report) and the stop button's action.
//
// A print run is one document sent once. When the printer refuses it, the user is told the
// cause and nothing counts as printed: the stop button disappears with nothing to stop.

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
struct SetupResult {
    bool confirmed = false;
    QString refused;
};
using PrinterSetup = std::function<SetupResult()>;

// How one print button runs.
struct PrintButton {
    QString question;        // asked with OK and Cancel
    QString title;
    bool hideOnCancel = false;  // Cancel also hides the box and the stop button
    bool showsBox = true;       // the box "印刷中！" shows while the report runs
};

// The questions of the calculation sheet's two print buttons.
PrintButton sheetAllRoomsButton();
PrintButton sheetEachRoomButton();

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
