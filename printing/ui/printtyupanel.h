#pragma once
// What a printing screen shows of a print: the box "印刷中！" (cyan, its label centred in
// "ＭＳ ゴシック") while the report runs, and the printer-stop button that stays until it is
// clicked. The screen places both (each screen has its own place for them) and runs its print
// buttons through run(): the question, the kept printer, the set-up dialog, the box and the
// button, the report on the program's printer.

#include "printing/printcontrol.h"

#include <QObject>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace printing::ui {

// The program's printer: the installed one (a test's recording printer), else Qt's printer,
// made and installed on first use.
plat::Printer& programPrinter();
// What a screen keeps as its printer: every call goes to programPrinter() as it is then, so a
// screen made before a printer is installed prints on the one installed at the print.
plat::Printer& installedPrinter();

// The printing-in-progress panel (印刷中) with its stop button.
class PrintTyuPanel : public QObject, public PrintPanel {
    Q_OBJECT
public:
    // Makes the box and the button (caption `stopCaption`) on `parent`, both hidden.
    PrintTyuPanel(QWidget* parent, const QString& stopCaption);
    // Over a box, its label and a stop button that the screen made itself.
    PrintTyuPanel(QFrame* box, QLabel* label, QPushButton* stop);

    QFrame* PicPrintTyuu() const { return box_; }
    QLabel* LabelPrintTyu() const { return label_; }  // its label
    QPushButton* comPrintStop() const { return stop_; }

    // Size and place the box (label size in points) and the button before they show.
    std::function<void(QFrame* box, QLabel* label)> placeBox;
    std::function<void(QPushButton* stop)> placeStop;

    // Runs a print button of the screen `owner`; `report` lays its document out on the printer
    // it is given, its pages going to the PageOut as they are done. The kept printer choice is
    // the shared state's. True when it was printed.
    bool run(const PrintButton& button, QWidget* owner,
             const std::function<plat::PrintDocument(plat::Printer&, PageOut*)>& report);
    // The stop button: stops the print that runs, cancels this program's jobs still waiting
    // and hides the button.
    void comPrintStop_Click();

    void showPrinting(bool on) override;
    void showStop(bool on) override;
    // While on, every click and key of the program but those on the stop button is dropped.
    void stopOnlyAnswers(bool on) override;

    // Centres the label in the box, in "ＭＳ ゴシック" at `points`.
    static void centreLabel(QFrame* box, QLabel* label, double points);
    // The stop button's font: "ＭＳ ゴシック" at `points`.
    static void stopFont(QPushButton* stop, double points);

private:
    void wire();

    bool eventFilter(QObject* watched, QEvent* event) override;

    QFrame* box_;
    QLabel* label_;
    QPushButton* stop_;
    bool stopOnly_ = false;
};

}  // namespace printing::ui
