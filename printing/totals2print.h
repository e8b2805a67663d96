#pragma once
// The second-order totals print: for one work item a title line, a ruled heading of 13
// columns and one ruled block per row, where a row whose 経過計算式 holds several entries takes
// one line per entry. The print of every work item runs the tables down continuous pages.
// Unlike the other reports it prints at fixed sizes (10 points for the title, 8.75 for the
// table) from a fixed origin 500 twips right of and 800 below the printable area's corner.
//
// Values print whole: an entry of the 経過計算式 is printed to its end, and a value too wide
// for its field of ten characters drops its precision tag first and is printed as a field of
// "*" only when it still does not fit.

#include "platform/printer.h"
#include "printing/pagemodel.h"
#include "totals/syukei2.h"

#include <QString>
#include <QStringList>

namespace printing {

constexpr double kTotals2Left = 500, kTotals2Top = 800;
constexpr double kTotals2Size = 8.75, kTotals2TitleSize = 10;
constexpr int kTotals2Width = 175;  // the table's width in cells

// The y (below the origin) past which a page ends: 9,700 on a printable short side of 11,500
// twips; other papers keep the same distance from the printable area's bottom edge.
double totals2Limit(double printableShortSide);

// The entries of a 経過計算式: each from its "(" to the next one or the end of its line.
QStringList Syukei2_KeikaEntries(const QString& keika);
// The title line: "仕上積算 №", the work-item number (two digits below 100), a space, the name
// and " ２次集計表".
QString Syukei2_PrintTitle(int kmk, const QString& name);

struct Totals2PrintInput {
    QString kojiName;  // the project's name (工事名)
    const totals::Syukei2Table* table = nullptr;
};

class Totals2Print {
public:
    // With `out`, each page goes to it as soon as it is laid out (see PageWriter).
    Totals2Print(plat::Printer& printer, Totals2PrintInput input, PageOut* out = nullptr);

    double limit() const { return limit_; }
    double lineHeight() const { return 1.2 * H10_; }  // a one-line row: 1.2 × TextHeight at 10 pt
    double entryHeight() const { return 1.2 * Hr_; }  // a line of a row of several entries

    // この科目だけ印刷: work item k (1..count); nothing for any other number.
    plat::PrintDocument oneKmk(int k);
    // 全科目印刷: every work item in order, each table going on where the last one ended.
    plat::PrintDocument allKmk();

private:
    void KMK_onlyPrint(int k, double& prnY);
    void pageStart();
    void pageBreak(double& prnY);
    void ruleAcross(double y);
    void rowRules(double y);
    void rowText(int i, const totals::Syukei2Rec& r, double y, bool withKeika);

    PageWriter pw_;
    Totals2PrintInput in_;
    double limit_ = 0;
    double W_ = 0, W10_ = 0, H10_ = 0, Hr_ = 0;
};

}  // namespace printing
