#pragma once
// The real printer: Qt's printer on a CUPS queue or into a PDF file. One document is one
// print job (or one PDF file) with all its pages in order; the report fonts "ＭＳ 明朝" and
// "ＭＳ ゴシック" print as the IPA fonts, embedded in a PDF.

#include "platform/printer.h"

#include <QPrinter>
#include <QStringList>

class QWidget;

namespace plat::ui {

class QtPrinter : public Printer {
public:
    QtPrinter();

    QPrinter& qprinter() { return printer_; }

    // Selects the kept printer (by name, ignoring case; a printer no longer installed leaves
    // the current one) and its paper. Returns an empty text, or the cause when the printer
    // refuses the paper ("指定された用紙サイズが不正です").
    QString restore(const PrinterChoice& choice);
    // The current printer and paper, to keep for the next print.
    PrinterChoice save() const;
    // Qt's print set-up dialog on the current printer; true when confirmed.
    bool setupDialog(QWidget* owner);

    PaperArea area() override;
    FontMeasure measure(const QString& font, double size) override;
    bool print(const PrintDocument& doc) override;
    QString errorText() const override { return error_; }
    void purgeOwnJobs() override;

    // The names of the CUPS queues this computer knows.
    static QStringList queues();

private:
    QPrinter printer_;
    QString error_;
    QStringList sentTitles_;  // the job titles of this program's own jobs
};

}  // namespace plat::ui
