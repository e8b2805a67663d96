#pragma once
// The master-list print: the item masters of one work item of the current master set as one
// table (a heading naming the list, the set and the work item; a band of part and column
// headings; one row per item number with the items of that number of the five parts side by
// side; a closing rule), page after page. 全科目印刷 prints every work item that has items and
// numbers its pages; 科目別印刷 prints one work item without page numbers. A work item that
// does not fit goes on under a continuation heading (№NNN:<name>つづき).
//
// A job with nothing to print sends no page.

#include "masters/masterindex.h"
#include "platform/printer.h"
#include "printing/pagemodel.h"

#include <QString>

#include <array>
#include <functional>

namespace printing {

constexpr int kMasterGridLines = 70;
constexpr double kMasterRowRoom = 1500;   // a row starts only this far above the printable bottom
constexpr double kMasterKmkRoom = 4500;   // a work item ending below this starts a new page

struct MasterPrintInput {
    QString masterNo;    // the set's three-digit number
    QString masterName;  // its name
    const std::array<QString, 258>* kmkNames = nullptr;                   // work items 1..256
    const std::array<std::array<qint16, 6>, 258>* counts = nullptr;       // items per work item, part
    std::function<void(int kmk, masters::MasterParts& parts)> read;       // the five part lists
};

class MasterPrint {
public:
    // With `out`, each page goes to it as soon as it is laid out (see PageWriter).
    MasterPrint(plat::Printer& printer, MasterPrintInput input, PageOut* out = nullptr);

    const PageState& page() const { return pw_.state(); }
    // The y from which rows move to a new page, and from which a work item ends its page.
    double rowLimit() const { return pw_.state().S - kMasterRowRoom; }
    // The lowest place a work item (科目) may start on the page.
    double kmkLimit() const { return pw_.state().S - kMasterKmkRoom; }
    // The height a row takes: the width of "国" at fp / 5 + that width + TextHeight at fp − 1.
    double rowHeight() const;

    // 全科目印刷.
    plat::PrintDocument allKmk();
    // 科目別印刷 of work item k; nothing for a work item without items or no work item.
    plat::PrintDocument oneKmk(int k);

private:
    void kmkTable(int k, bool numbered);
    void kmkHeading(int k);
    void tuzukiHeading(int k);
    void band(bool first);
    void itemRow(int j, const masters::MasterParts& parts);
    void closingRule();
    void pageNumber();
    void verticalRules(double y, double length);
    int itemRows(int k) const;

    PageWriter pw_;
    MasterPrintInput in_;
    double topY_ = 0;  // where continuation pages begin
    int pageNo_ = 0;
};

}  // namespace printing
