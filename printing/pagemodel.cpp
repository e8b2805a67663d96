/*
 * Sets up a report page from the printer's area and font measures, then records drawing commands
 * page by page. pageSetup fixes the pitch, font size and grid origin once. PageWriter shifts each
 * command by that origin and makes a page only on its first command. Finished pages go to a
 * PageOut when the next page is made, or on take.
 */
#include "printing/pagemodel.h"

#include "core/texthelpers.h"

#include <algorithm>
#include <cmath>

namespace printing {

// nearbyint follows the current rounding mode, round-half-to-even by default: 2.5 gives 2.
int roundHalfEven(double v) { return int(std::nearbyint(v)); }

// At 15 twips per pixel, 16/15 rounds to 1 and 4/15 to 0, which is raised to 1.
int ruleThick(double twipsPerPixelX) { return std::max(1, roundHalfEven(16 / twipsPerPixelX)); }
int ruleThin(double twipsPerPixelX) { return std::max(1, roundHalfEven(4 / twipsPerPixelX)); }

PageState pageSetup(plat::Printer& printer, int gridLines)
{
    PageState st;
    st.gridLines = gridLines;
    const plat::PaperArea a = printer.area();
    // In landscape the short side is the scale height and L the rounded paper width; otherwise the
    // scale width is the short side.
    if (a.scaleWidth >= a.scaleHeight) {
        st.S = a.scaleHeight;
        st.L = std::round(a.paperWidth);
    } else {  // the printer stayed portrait
        st.S = a.scaleWidth;
        st.L = a.scaleHeight;
    }
    // Computed in float; S = 11500 gives 10350 / 72 = 143.75.
    st.P = float(float(st.S) * 90 / 100 / 72);
    const float limit = 0.8f * float(st.P);
    plat::FontMeasure m;
    // Sizes are tried from 20.0 down in tenths; the first whose height is below 0.8·P is kept, and
    // if none is, the 3.0 measure stays.
    for (int tenths = 200; tenths >= 30; --tenths) {
        m = printer.measure(kReportFont, tenths / 10.0);
        if (m.height < limit) break;
    }
    st.fp = m.size;
    st.W = m.charWidth;
    // Centres the grid: with L 16000 and W 50, left = (16000 − 13250) / 2 = 1375.
    st.left = (st.L - kGridCells * st.W) / 2;
    st.top = (st.S - gridLines * st.P) / 2;
    st.thick = ruleThick(a.twipsPerPixelX);
    st.thin = ruleThin(a.twipsPerPixelX);
    return st;
}

double pageNumberY(const PageState& st)
{
    constexpr double a4S = 11500, a4Y = 10300;
    // The A4 top margin is rebuilt from the same pitch formula, which gives the distance from the
    // bottom that y = 10300 leaves on A4; that distance is then mapped into this page's grid
    // coordinates.
    const double a4Top = (a4S - st.gridLines * (a4S * 90 / 100 / 72)) / 2;
    const double fromBottom = a4S - a4Top - a4Y;
    return st.S - fromBottom - st.top;
}

PageWriter::PageWriter(plat::Printer& printer, int gridLines, const QString& title, PageOut* out)
    : printer_(printer), out_(out), st_(pageSetup(printer, gridLines))
{
    doc_.title = title;
}

void PageWriter::flush()
{
    if (!out_) return;
    for (plat::PrintPage& p : doc_.pages) {
        // After one refusal no further page is sent, yet each is still counted in sent_ and
        // dropped from the document.
        if (!stopped_ && !out_->page(doc_.title, std::move(p))) stopped_ = true;
        ++sent_;
    }
    doc_.pages.clear();
}

void PageWriter::newPage()
{
    // Only marks a page as due; page() makes it on the first draw, so an empty page never reaches
    // the document.
    pending_ = true;
    setFontSize(st_.fp);
    lineWidth_ = st_.thick;
    Y = 0;
}

plat::PrintPage& PageWriter::page()
{
    if (pending_) {
        flush();
        doc_.pages.emplace_back();
        pending_ = false;
    }
    return doc_.pages.back();
}

void PageWriter::setOrigin(double left, double top)
{
    st_.left = left;
    st_.top = top;
}

const plat::FontMeasure& PageWriter::measureAt(double size)
{
    // Cached by tenths of a point, so 10.04 and 10.0 share one measure.
    const int key = int(std::lround(size * 10));
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, printer_.measure(kReportFont, size)).first;
    return it->second;
}

void PageWriter::setFontSize(double size)
{
    cur_ = measureAt(size);
    size_ = cur_.size;
}

double PageWriter::textWidth(const QString& text) const
{
    return core::ByteLen_Get(text) * cur_.charWidth;
}

double PageWriter::fitSize(const QString& text, double room)
{
    const int bytes = core::ByteLen_Get(text);
    if (bytes * cur_.charWidth <= room) return size_;
    // Starts one tenth below the current size (10.0 gives 99); the 1e-6 keeps tiny float noise
    // above a whole tenth from rounding up. The loop stops at one tenth if nothing fits.
    int tenths = int(std::ceil(size_ * 10 - 1e-6)) - 1;
    for (; tenths > 1; --tenths)
        if (bytes * measureAt(tenths / 10.0).charWidth <= room) break;
    return measureAt(tenths / 10.0).size;
}

void PageWriter::textWithin(double x, double y, double room, const QString& t, Align align)
{
    const double size = fitSize(t, room);
    if (size == size_) {
        text(align == Align::Centre ? x - textWidth(t) / 2 : x, y, t);
        return;
    }
    // The smaller text moves down by half the height difference so that its middle stays on the
    // current line; the size is restored afterwards.
    const double keep = size_, height = cur_.height;
    setFontSize(size);
    text(align == Align::Centre ? x - textWidth(t) / 2 : x, y + (height - cur_.height) / 2, t);
    setFontSize(keep);
}

void PageWriter::text(double x, double y, const QString& text)
{
    plat::PrintCmd c;
    c.kind = plat::PrintCmd::Text;
    c.x1 = x + st_.left;
    c.y1 = y + st_.top;
    c.text = text;
    c.font = kReportFont;
    c.fontSize = size_;
    page().cmds.push_back(std::move(c));
}

void PageWriter::line(double x1, double y1, double x2, double y2)
{
    plat::PrintCmd c;
    c.kind = plat::PrintCmd::Line;
    c.x1 = x1 + st_.left;
    c.y1 = y1 + st_.top;
    c.x2 = x2 + st_.left;
    c.y2 = y2 + st_.top;
    c.lineWidth = lineWidth_;
    page().cmds.push_back(std::move(c));
}

void PageWriter::box(double x1, double y1, double x2, double y2)
{
    line(x1, y1, x2, y2);
    // A box is recorded as a line with its corners, then its kind is changed.
    page().cmds.back().kind = plat::PrintCmd::Box;
}

}  // namespace printing
