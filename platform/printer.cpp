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
