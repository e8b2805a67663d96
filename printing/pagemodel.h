#pragma once
// The page model every report prints on: a landscape page on which a grid of 265 character
// cells across and GridLines lines down is centred, in "ＭＳ 明朝" at the largest size (in
// tenths of a point, from 20 down to 3) whose line stays below 0.8 of the line pitch.
//
// Lengths are twips. Reports draw in grid coordinates (the grid's top-left corner is (0, 0));
// the page writer moves every command to the printable area's coordinates.

#include "platform/printer.h"

#include <QString>

#include <map>

namespace printing {

inline const QString kReportFont = QStringLiteral("ＭＳ 明朝");
constexpr int kGridCells = 265;

// Rounds halves to even, as the printer's pixel widths are taken.
int roundHalfEven(double v);

// The rule weights in device pixels: about 16 and 4 twips. Neither is ever thinner than one
// device pixel, so a low-resolution printer still draws every rule.
int ruleThick(double twipsPerPixelX);
int ruleThin(double twipsPerPixelX);

// The measures of one set-up, the same for every page of a run on one printer.
struct PageState {
    double S = 0;   // short side of the printable area
    double L = 0;   // the extent the grid is centred on across
    double fp = 0;  // fitted base font size, as the printer took it
    double W = 0;   // one single-byte cell at fp
    double P = 0;   // line pitch S * 90 / 100 / 72
    double left = 0, top = 0;  // the grid's top-left corner in the printable area
    int gridLines = 0;
    int thick = 1, thin = 1;
};

// Runs the set-up on a printer's area and metrics.
PageState pageSetup(plat::Printer& printer, int gridLines);

// The y (grid coordinates) at which page numbers print: on A4 (a printable short side of
// 11,500 twips) 10,300 below the grid's top; on other papers the same distance above the
// printable area's bottom edge.
double pageNumberY(const PageState& st);

// Where a report's pages go as they are finished: to the printer at once, while the report
// lays out the next one.
class PageOut {
public:
    virtual ~PageOut() = default;
    // Takes the next finished page of the document `title`. False when no more pages are
    // wanted (the printer refused one, or the user stopped the print): the report then ends.
    virtual bool page(const QString& title, plat::PrintPage&& page) = 0;
    // How far the report has come: `done` of `total` steps.
    virtual void progress(int done, int total) = 0;
};

// Builds the pages of one document: the report draws in grid coordinates, in the current
// font size and line width, and starts each page with newPage(). Given a PageOut, each page
// goes to it as soon as the next one starts (the last one with take()); without, take()
// returns them all.
class PageWriter {
public:
    PageWriter(plat::Printer& printer, int gridLines, const QString& title, PageOut* out = nullptr);

    const PageState& state() const { return st_; }
    // Starts a page with the set-up: font at fp, Y = 0. The page is made by the first command
    // drawn on it, so a page that ends with nothing on it is never sent.
    void newPage();
    int pageCount() const { return sent_ + int(doc_.pages.size()); }
    // Whether the current page holds anything yet.
    bool pageStarted() const { return !doc_.pages.empty() && !pending_; }
    // Whether the pages are no longer wanted: the report may stop laying them out.
    bool stopped() const { return stopped_; }
    // Tells how far the report has come (`done` of `total` steps).
    void progress(int done, int total)
    {
        if (out_) out_->progress(done, total);
    }
    // Moves the origin of the drawing coordinates to (left, top) of the printable area, for a
    // report that places its pages itself.
    void setOrigin(double left, double top);

    double Y = 0;

    void setFontSize(double size);
    double fontSize() const { return size_; }
    // Measures at the current size (TextHeight("国"), TextWidth("8")) or at another.
    double textHeight() const { return cur_.height; }
    double charWidth() const { return cur_.charWidth; }
    const plat::FontMeasure& measureAt(double size);
    // Width of a text at the current size: its bytes in cells.
    double textWidth(const QString& text) const;
    // The size at which `text` is at most `room` wide: the current size when it fits there,
    // else the largest smaller one, in tenths of a point, that does.
    double fitSize(const QString& text, double room);

    void setLineWidth(int px) { lineWidth_ = px; }
    int lineWidth() const { return lineWidth_; }
    void text(double x, double y, const QString& text);
    enum class Align { Left, Centre };
    // Prints `text` at the current size with its top-left at (x, y), or centred on x: a text
    // wider than `room` prints whole at fitSize(), on the same middle line (centred on the
    // same x), and the current size stays for what follows.
    void textWithin(double x, double y, double room, const QString& text, Align align = Align::Left);
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2);

    // The pages not yet handed to the PageOut (all of them without one).
    plat::PrintDocument take()
    {
        flush();
        return std::move(doc_);
    }

private:
    void flush();

    plat::Printer& printer_;
    PageOut* out_;
    int sent_ = 0;
    bool stopped_ = false;
    PageState st_;
    plat::PrintDocument doc_;
    std::map<int, plat::FontMeasure> cache_;  // by tenths of a point
    plat::FontMeasure cur_;
    double size_ = 0;
    int lineWidth_ = 1;
    bool pending_ = true;
    plat::PrintPage& page();
};

}  // namespace printing
