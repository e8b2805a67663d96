#pragma once
// The floor of a print: the pages of a laid-out document drawn straight through QPdfWriter,
// each text one drawText in a font made once per size before the drawing starts, each rule one
// drawLine or drawRect, on the page layout and at the resolution of the printer the document
// was laid out for. Nothing else is done: no room is read, nothing is laid out, no font is
// looked up while drawing. The print benchmark runs it in turns with the program's print; the
// PDF tests compare the program's printed texts and their places with what it draws.

#include "platform/printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QString>

#include <map>
#include <utility>

namespace benchfloor {

class PdfFloor {
public:
    PdfFloor(const plat::PrintDocument& doc, const QPageLayout& layout, int dpi)
        : doc_(doc), layout_(layout), dpi_(dpi)
    {
        for (const plat::PrintPage& page : doc.pages)
            for (const plat::PrintCmd& c : page.cmds)
                if (c.kind == plat::PrintCmd::Text && !fonts_.count({c.font, c.fontSize})) {
                    QFont f(c.font);
                    f.setPointSizeF(c.fontSize);
                    f.setHintingPreference(QFont::PreferNoHinting);
                    f.setStyleStrategy(QFont::PreferOutline);
                    fonts_.emplace(std::make_pair(c.font, c.fontSize), f);
                }
    }

    // Writes the pages into `file`; false when it cannot be written.
    bool draw(const QString& file) const
    {
        QPdfWriter w(file);
        w.setResolution(dpi_);
        w.setPageLayout(layout_);
        QPainter p;
        if (!p.begin(&w)) return false;
        const double px = dpi_ / 1440.0;
        const QFont* font = nullptr;
        double ascent = 0;
        int width = -1;
        for (size_t i = 0; i < doc_.pages.size(); ++i) {
            if (i > 0) w.newPage();
            for (const plat::PrintCmd& c : doc_.pages[i].cmds) {
                if (c.kind == plat::PrintCmd::Text) {
                    const QFont& f = fonts_.at({c.font, c.fontSize});
                    if (&f != font) {
                        font = &f;
                        p.setFont(f);
                        ascent = p.fontMetrics().ascent();
                    }
                    p.drawText(QPointF(c.x1 * px, c.y1 * px + ascent), c.text);
                    continue;
                }
                if (c.lineWidth != width) {
                    width = c.lineWidth;
                    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                    p.setBrush(Qt::NoBrush);
                }
                const QPointF a(c.x1 * px, c.y1 * px), b(c.x2 * px, c.y2 * px);
                if (c.kind == plat::PrintCmd::Line) p.drawLine(a, b);
                else p.drawRect(QRectF(a, b));
            }
        }
        return p.end();
    }

private:
    const plat::PrintDocument& doc_;
    QPageLayout layout_;
    int dpi_;
    std::map<std::pair<QString, double>, QFont> fonts_;
};

}  // namespace benchfloor
