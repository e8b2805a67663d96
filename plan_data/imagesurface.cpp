/*
 * Draws the plan onto a QImage, mapping model points to pixels through PlanSurface::toPixel.
 * painter() creates a QPainter on the image only when first needed, and image() and clear()
 * destroy it, so the image handed out is finished. use() remembers the last pen, so a run of
 * figures in one pen does not set up the painter again. Figures whose pixel box lies off the image
 * are skipped before any painter is made. Fonts and their metrics are cached in fonts_, keyed by
 * family and whole pixel height.
 */
#include "plan_data/imagesurface.h"

#include <QFontMetricsF>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace plan_data {
namespace {

// Colour numbers are &HBBGGRR, so red is the low byte: 0x0000FF gives QColor(255, 0, 0).
QColor qcolor(quint32 c) { return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF)); }

// Style numbers 1 and 4 have no LineStyle name; any other unknown number draws solid.
Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case kDot: return Qt::DotLine;
    case kDashDot: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

}  // namespace

bool ImageSurface::missesImage(const QRectF& pixels) const
{
    // One pixel of margin for the one-pixel pen; a box that is not a number misses nothing.
    const QSize s = pixelSize();
    // The image spans 0..width and 0..height, so with a width of 100, a box whose left edge is
    // 101.5 misses and one at 101 does not.
    return pixels.right() < -1 || pixels.bottom() < -1 || pixels.left() > s.width() + 1 ||
           pixels.top() > s.height() + 1;
}

ImageSurface::ImageSurface(QSize pixels) : PlanSurface(pixels), image_(pixelSize(), QImage::Format_RGB32)
{
    // QImage leaves its pixels uninitialised, so a new image is filled before anything is drawn or
    // XORed onto it.
    image_.fill(qcolor(kPlanBackground));
}

ImageSurface::~ImageSurface() = default;

const QImage& ImageSurface::image()
{
    // Destroying the painter ends it, so all drawing is in image_ before the caller reads it; the
    // next painter starts with default state, hence penSet_ is reset.
    painter_.reset();
    penSet_ = false;
    return image_;
}

QPainter& ImageSurface::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        penSet_ = false;
    }
    return *painter_;
}

void ImageSurface::use(const PlanPen& pen)
{
    QPainter& p = painter();
    // penSet_ is false after a new painter or a fill, so the first use() after either always sets
    // the pen, even when it equals current_.
    if (penSet_ && pen == current_) return;
    // One-pixel pens whatever the scale; an XOR pen must hit every pixel exactly once per
    // figure, so nothing is smoothed.
    QPen q(qcolor(pen.color), 0, penStyle(pen.style));
    p.setPen(q);
    p.setBrush(Qt::NoBrush);
    p.setCompositionMode(pen.xorMode ? QPainter::RasterOp_SourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
    current_ = pen;
    penSet_ = true;
}

void ImageSurface::clear()
{
    painter_.reset();
    penSet_ = false;
    image_.fill(qcolor(kPlanBackground));
}

void ImageSurface::line(QPointF a, QPointF b, const PlanPen& pen)
{
    const QPointF p = toPixel(a), q = toPixel(b);
    // normalized() makes the box valid whichever end lies further left or up, so a line drawn
    // right to left is tested correctly.
    if (missesImage(QRectF(p, q).normalized())) return;
    use(pen);
    painter().drawLine(p, q);
}

void ImageSurface::lines(const std::vector<QLineF>& segments, quint32 color)
{
    if (segments.empty()) return;
    // PlanPen{color} is solid and not XOR, which gives the copy mode these segments are drawn in.
    use(PlanPen{color});
    std::vector<QLineF> px;
    px.reserve(segments.size());
    for (const QLineF& s : segments) px.emplace_back(toPixel(s.p1()), toPixel(s.p2()));
    painter().drawLines(px.data(), int(px.size()));
}

void ImageSurface::arc(QPointF c, double r, double from, double to, const PlanPen& pen)
{
    const QPointF m = toPixel(c);
    const double rx = std::abs(r * pixelsPerUnitX()), ry = std::abs(r * pixelsPerUnitY());
    const QRectF rect(m.x() - rx, m.y() - ry, 2 * rx, 2 * ry);
    if (missesImage(rect)) return;
    use(pen);
    double start = from * kRadToDeg;
    // Equal angles ask for the whole circle, so the span becomes 360 degrees.
    double span = to == from ? 360 : (to - from) * kRadToDeg;
    // Qt counts angles anticlockwise as seen on the screen, which is the model's way round when
    // y points upwards; a picture with y downwards or x leftwards mirrors them.
    if (pixelsPerUnitY() > 0) {
        // With y downwards, an arc from 0 to pi/2 becomes start 0 and span -90, so it still turns
        // anticlockwise on the page.
        start = -start;
        span = -span;
    }
    if (pixelsPerUnitX() < 0) {
        // Mirroring x reflects angles about the vertical: a start of 30 becomes 150, and the span
        // reverses.
        start = 180 - start;
        span = -span;
    }
    // QPainter::drawArc takes whole sixteenths of a degree: 90 degrees gives 1440.
    painter().drawArc(rect, int(std::lround(start * 16)), int(std::lround(span * 16)));
}

void ImageSurface::circle(QPointF c, double r, const PlanPen& pen)
{
    const QPointF m = toPixel(c);
    const double rx = std::abs(r * pixelsPerUnitX()), ry = std::abs(r * pixelsPerUnitY());
    if (missesImage(QRectF(m.x() - rx, m.y() - ry, 2 * rx, 2 * ry))) return;
    use(pen);
    // rx and ry differ when the scale differs in x and y, and the circle is then drawn as an
    // ellipse.
    painter().drawEllipse(m, rx, ry);
}

void ImageSurface::box(QPointF a, QPointF b, const PlanPen& pen)
{
    // use() leaves no brush, so drawPolygon draws only the outline, closing the fourth side back
    // to p.
    use(pen);
    const QPointF p = toPixel(a), q = toPixel(b);
    const QPointF corners[] = {p, QPointF(q.x(), p.y()), q, QPointF(p.x(), q.y())};
    painter().drawPolygon(corners, 4);
}

void ImageSurface::fillPolygon(const std::vector<QPointF>& corners, quint32 color)
{
    if (corners.size() < 3) return;
    QPolygonF poly;
    for (const QPointF& c : corners) poly << toPixel(c);
    QPainter& p = painter();
    // The fill sets the mode, pen and brush directly instead of going through use(), so penSet_ is
    // cleared to make the next use() set its pen again.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(Qt::NoPen);
    p.setBrush(qcolor(color));
    p.drawPolygon(poly);
    p.setBrush(Qt::NoBrush);
    penSet_ = false;
}

const ImageSurface::FontEntry& ImageSurface::entry(const PlanFont& font) const
{
    // QFont::setPixelSize takes a positive int, so the size is rounded and kept at least 1; 11.6
    // and 12.4 both share the key for 12.
    const int px = std::max(1, int(std::lround(font.pixels)));
    const QString key = font.family + QLatin1Char('/') + QString::number(px);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        QFont f(font.family);
        f.setPixelSize(px);
        it = fonts_.insert(key, FontEntry{f, QFontMetricsF(f)});
    }
    return *it;
}

const QFont& ImageSurface::qfont(const PlanFont& font) const { return entry(font).font; }

void ImageSurface::text(QPointF topLeft, const QString& text, const PlanFont& font, quint32 color,
                       double angle)
{
    if (text.isEmpty()) return;
    use(PlanPen{color});
    QPainter& p = painter();
    const FontEntry& f = entry(font);
    p.setFont(f.font);
    const double ascent = f.metrics.ascent();
    const QPointF at = toPixel(topLeft);
    // The ascent moves from the top of the cell down to the baseline that drawText expects.
    if (angle == 0) {
        p.drawText(QPointF(at.x(), at.y() + ascent), text);
        return;
    }
    // save() and restore() keep the translation and rotation from reaching later figures.
    p.save();
    p.translate(at);
    // A positive QPainter rotation turns clockwise on the screen, so the angle is negated to turn
    // the text anticlockwise about its corner.
    p.rotate(-angle);
    p.drawText(QPointF(0, ascent), text);
    p.restore();
}

QSizeF ImageSurface::textSize(const QString& text, const PlanFont& font) const
{
    const QFontMetricsF& fm = entry(font).metrics;
    // Dividing by the absolute scale keeps both sizes positive even when y points upwards.
    return {fm.horizontalAdvance(text) / std::abs(pixelsPerUnitX()), fm.height() / std::abs(pixelsPerUnitY())};
}

}  // namespace plan_data
