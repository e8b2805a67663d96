#include "platform/printer.h"

#include <cmath>

namespace plat {

namespace {
Printer* g_printer = nullptr;
}

Printer* printer() { return g_printer; }
void setPrinter(Printer* p) { g_printer = p; }

FontMeasure RecordingPrinter::measure(const QString&, double size)
{
    // Sizes are taken to a tenth of a point, as a printer driver rounds them.
    const double taken = std::round(size * 10) / 10;
    return {taken, taken * 20, taken * 10};
}

QString RecordingPrinter::restore(const PrinterChoice& choice)
{
    for (const QString& name : installed)
        if (name.compare(choice.deviceName, Qt::CaseInsensitive) == 0) current.deviceName = name;
    if (choice.paperSize != 0) current.paperSize = choice.paperSize;
    if (choice.orientation != 0) current.orientation = choice.orientation;
    current.paperBin = choice.paperBin;
    current.outputFile = choice.outputFile;
    return QString();
}

SetupAnswer RecordingPrinter::setupDialog(QWidget*)
{
    dialogOpenedOn.push_back(current);
    if (dialog.empty()) return {};
    const DialogStep step = dialog.front();
    dialog.pop_front();
    if (step.answer.confirmed) current = step.chosen;
    return step.answer;
}

bool RecordingPrinter::print(const PrintDocument& doc)
{
    if (!failWith.isEmpty()) {
        error_ = failWith;
        return false;
    }
    error_.clear();
    documents.push_back(doc);
    return true;
}

}  // namespace plat
