#pragma once
// The real printer: Qt's printer on a CUPS queue or into a PDF file. One document is one
// print job (or one PDF file) with all its pages in order; the report fonts "ＭＳ 明朝" and
// "ＭＳ ゴシック" print as the IPA fonts, embedded in a PDF. A PDF file is replaced only by a
// whole document.

#include "platform/printer.h"

#include <QPrinter>
#include <QStringList>

#include <map>
#include <tuple>

class QWidget;

namespace plat::ui {

class QtPrinter : public Printer {
public:
    QtPrinter();

    QPrinter& qprinter() { return printer_; }

    QString restore(const PrinterChoice& choice) override;
    PrinterChoice save() const override;
    // Qt's print set-up dialog on the current printer.
    SetupAnswer setupDialog(QWidget* owner) override;

    PaperArea area() override;
    FontMeasure measure(const QString& font, double size) override;
    std::unique_ptr<PrintJob> begin(const QString& title) override;
    QString errorText() const override { return error_; }
    void purgeOwnJobs() override;

    // The names of the CUPS queues this computer knows.
    static QStringList queues();

private:
    friend class QtPrintJob;
    QPrinter printer_;
    QString error_;
    QStringList sentTitles_;  // the job titles of this program's own jobs
    std::map<std::tuple<QString, double, int>, FontMeasure> measures_;  // font, size, resolution
};

}  // namespace plat::ui
