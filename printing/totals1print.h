#pragma once
// The first-order totals print: the table of one part cut into pages of 18 item columns across
// and 40 rooms (first room page) or 50 rooms (later room pages) down, column page by column
// page and within one from the top rooms down, each page ending with its footer
// 一次集計-<part>→<column page>枚目↓<room page>枚目. The heading block (title, part, project,
// the eight heading rows of the page's columns and the totals row) stands on the first room
// page of each column page.
//
// The print reads the totals screen's tables and changes nothing in them: the totals row is
// recomputed from the room values on paper only.

#include "platform/printer.h"
#include "printing/pagemodel.h"
#include "totals/syukei1.h"

#include <QString>

#include <array>
#include <functional>

namespace printing {

constexpr int kTotals1GridLines = 75;
constexpr int kTotals1Slots = 18;       // item columns a page holds
constexpr int kTotals1FirstRooms = 40;  // rooms on the first room page
constexpr int kTotals1MoreRooms = 50;   // rooms on every later room page

// Column pages of a part of `cols` item columns (1 for none), room pages for the highest room
// with data in any part.
int Syukei1ColPages(int cols);
// How many pages the rooms of the first-order totals (集計1) take.
int Syukei1RoomPages(int maxRoom);

struct Totals1PrintInput {
    QString kojiName;  // the project's name (工事名)
    std::array<QString, 5> posNames;  // the part captions, printed as the part name
    const totals::Syukei1Table* table = nullptr;
    std::function<QString(int part, int j)> togo;  // 統合値 of item column j
};

// The measures of the print, taken at fp + 4 (T) and fp + 1 (the rest).
struct Totals1Measures {
    PageState page;
    double T = 0;  // title height: 1.2 × TextHeight at fp + 4
    double H = 0;  // text height at fp + 1
    double K = 0;  // the room block on the left: 28 cells
    double C = 0;  // one item column: 11 cells
    double A = 0;  // one cell, the margin unit
};

class Totals1Print {
public:
    // With `out`, each page goes to it as soon as it is laid out (see PageWriter).
    Totals1Print(plat::Printer& printer, Totals1PrintInput input, PageOut* out = nullptr);

    const Totals1Measures& measures() const { return m_; }

    // Every page of part p (1..5); no page when no part has item columns or no room has data.
    plat::PrintDocument onePart(int part);
    // Parts 1 to 5, all pages of a part before the next part.
    plat::PrintDocument allParts();

private:
    void part(int p);
    int pages(int p) const;  // the pages of part p
    double heading(int p, int h);
    void rows(int p, int h, int v, double y);
    void cellLines(double x, const std::array<double, 3>& ys, const QString& text, int kind);

    PageWriter pw_;
    Totals1PrintInput in_;
    Totals1Measures m_;
    double rowTopY_ = 0;
    int done_ = 0, total_ = 0;  // pages laid out, pages of the print
};

// A number text right-aligned in a field of `width` characters: a precision tag ("_") that
// does not fit is dropped first; a value still too wide fills the field with "*".
QString wholeValue(const QString& value, int width);

}  // namespace printing
