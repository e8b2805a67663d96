/*
 * Paints the eight door-type pictures and wraps each in a clickable widget. drawDoorType lays out
 * every shape in twips through the local Art helper, which scales each coordinate by one over the
 * twips per pixel, so the letters keep their place under the dimension boxes at any pixel density.
 * DoorImage::paintEvent calls drawDoorType with its own index and size, fades the picture when it
 * is disabled, then frames it. A left-button release inside an enabled picture emits clicked with
 * that index, and changeEvent repaints on enable changes so the fade follows setEnabled.
 */
#include "fittings/ui/doorimage.h"

#include "platform/ui/metrics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <initializer_list>

namespace fittings::ui {
namespace {

// Draws in twips of the picture; every length is mapped to device pixels here.
class Art {
public:
    // k_ is pixels per twip: at 15 twips per pixel, a twip coordinate of 560 lands at about 37.3
    // pixels.
    Art(QPainter& p, double tpp) : p_(p), k_(1.0 / tpp) {}

    // One factor serves both axes, so shapes keep their proportions; drawDoorType's caller passes
    // the horizontal twips per pixel.
    QPointF at(double x, double y) const { return QPointF(x * k_, y * k_); }

    void outline(std::initializer_list<QPointF> twips)
    {
        QPolygonF poly;
        for (const QPointF& q : twips) poly << at(q.x(), q.y());
        p_.setPen(outlinePen());
        p_.setBrush(Qt::NoBrush);
        p_.drawPolygon(poly);
    }
    void outlinePath(const QPainterPath& twipsPath)
    {
        p_.setPen(outlinePen());
        p_.setBrush(Qt::NoBrush);
        // The whole path is mapped in one transform, so arcs scale together with their end points.
        p_.drawPath(QTransform::fromScale(k_, k_).map(twipsPath));
    }
    void circle(double cx, double cy, double r)
    {
        p_.setPen(outlinePen());
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(at(cx, cy), r * k_, r * k_);
    }
    // A thin solid line from a corner of the shape out to its dimension line.
    void ext(double x1, double y1, double x2, double y2)
    {
        // Widths of 1 here and in dim are device pixels, not twips, so thin lines stay one pixel
        // at any scale.
        p_.setPen(QPen(QColor(110, 110, 110), 1));
        p_.drawLine(at(x1, y1), at(x2, y2));
    }
    // Dashed dimension line with an arrow head at the second end (and the first, when asked).
    void dim(double x1, double y1, double x2, double y2, bool bothEnds = true)
    {
        QPen pen(QColor(0, 0, 0), 1, Qt::CustomDashLine);
        // The pattern is counted in pen widths: three pixels drawn, two left out.
        pen.setDashPattern({3, 2});
        p_.setPen(pen);
        p_.drawLine(at(x1, y1), at(x2, y2));
        arrow(x1, y1, x2, y2);
        if (bothEnds) arrow(x2, y2, x1, y1);
    }
    // The capital letter of a dimension, centred on (x, y), on a white ground that breaks
    // the dashed line.
    void letter(char c, double x, double y)
    {
        QFont f = p_.font();
        f.setFamily(QStringLiteral("IPAGothic"));
        f.setPixelSize(11);
        f.setBold(true);
        p_.setFont(f);
        const QString s{QLatin1Char(c)};
        QRectF r = p_.fontMetrics().boundingRect(s);
        r.moveCenter(at(x, y));
        // One extra pixel on each side lets the white ground cover the dash ends that would touch
        // the letter.
        r.adjust(-1, 0, 1, 0);
        p_.fillRect(r, Qt::white);
        p_.setPen(QColor(0, 0, 170));
        p_.drawText(r, Qt::AlignCenter, s);
    }
    void badge(int type)
    {
        QFont f = p_.font();
        f.setFamily(QStringLiteral("IPAGothic"));
        f.setPixelSize(15);
        f.setBold(false);
        p_.setFont(f);
        p_.setPen(QColor(230, 0, 0));
        // U+2460 is the circled digit one, so types 1 to 8 give the circled digits one to eight;
        // drawDoorType calls this only for that range.
        p_.drawText(QRectF(2, 1, 20, 18), Qt::AlignLeft | Qt::AlignTop,
                    QString(QChar(0x2460 + type - 1)));
    }

private:
    QPen outlinePen() const
    {
        QPen pen(Qt::black, 3);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }
    void arrow(double fromX, double fromY, double tipX, double tipY)
    {
        const QPointF tip = at(tipX, tipY), from = at(fromX, fromY);
        const double len = std::hypot(tip.x() - from.x(), tip.y() - from.y());
        // A zero-length dimension has no direction; returning here avoids dividing by zero.
        if (len <= 0) return;
        const QPointF u((tip.x() - from.x()) / len, (tip.y() - from.y()) / len);
        const QPointF n(-u.y(), u.x());
        // u points along the line and n across it; the head's base lies 5 pixels back from the tip
        // and 2.5 pixels to each side, fixed in pixels so arrows keep their size at any scale.
        const double l = 5, w = 2.5;
        QPolygonF head;
        head << tip << tip - u * l + n * w << tip - u * l - n * w;
        p_.setPen(Qt::NoPen);
        p_.setBrush(Qt::black);
        p_.drawPolygon(head);
    }

    QPainter& p_;
    double k_;
};

}  // namespace

void drawDoorType(QPainter& p, int type, const QSize& pixels, double tpp)
{
    // Saving and restoring keeps the font, pens and antialiasing from reaching the caller, whose
    // paintEvent draws the fade and frame afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRect(QPoint(0, 0), pixels), Qt::white);
    // A non-positive twips per pixel would give a zero or infinite scale; 15 is used instead.
    Art a(p, tpp > 0 ? tpp : 15);
    using P = QPointF;
    switch (type) {
    case 1:  // rectangle: A width, B height
        a.outline({P(560, 380), P(1600, 380), P(1600, 1400), P(560, 1400)});
        a.ext(560, 380, 560, 150), a.ext(1600, 380, 1600, 150);
        a.ext(560, 380, 340, 380), a.ext(560, 1400, 340, 1400);
        a.dim(560, 190, 1600, 190), a.letter('A', 890, 190);
        a.dim(380, 380, 380, 1400), a.letter('B', 380, 750);
        break;
    case 2:  // lower right corner cut away: D wide along its top, C high along its left edge
        a.outline({P(560, 380), P(1600, 380), P(1600, 740), P(1160, 740), P(1160, 1400),
                   P(560, 1400)});
        a.ext(560, 380, 560, 150), a.ext(1600, 380, 1600, 150);
        a.ext(560, 380, 340, 380), a.ext(560, 1400, 340, 1400);
        a.ext(1160, 740, 1160, 560), a.ext(1160, 740, 1000, 740);
        a.dim(560, 190, 1600, 190), a.letter('A', 890, 190);
        a.dim(380, 380, 380, 1400), a.letter('B', 380, 750);
        a.dim(1040, 740, 1040, 1400), a.letter('C', 1040, 860);
        a.dim(1160, 600, 1600, 600), a.letter('D', 1310, 600);
        break;
    case 3:  // both lower corners cut away: left D wide and C high, right E wide and F high
        a.outline({P(560, 380), P(1660, 380), P(1660, 720), P(1060, 720), P(1060, 1400),
                   P(780, 1400), P(780, 720), P(560, 720)});
        a.ext(560, 380, 560, 170), a.ext(1660, 380, 1660, 170);
        a.ext(560, 380, 390, 380), a.ext(780, 1400, 390, 1400);
        a.ext(780, 720, 780, 550), a.ext(1060, 720, 1060, 550);
        a.ext(1060, 1400, 1500, 1400);
        a.dim(560, 210, 1660, 210), a.letter('A', 890, 210);
        a.dim(420, 380, 420, 1400), a.letter('B', 420, 690);
        a.dim(680, 720, 680, 1400), a.letter('C', 680, 820);
        a.dim(560, 590, 780, 590), a.letter('D', 680, 590);
        a.dim(1060, 590, 1660, 590), a.letter('E', 1350, 590);
        a.dim(1470, 720, 1470, 1400), a.letter('F', 1470, 810);
        break;
    case 4:  // notch in the bottom edge: D wide, E high, C from the left edge
        a.outline({P(560, 380), P(1640, 380), P(1640, 1400), P(1300, 1400), P(1300, 700),
                   P(960, 700), P(960, 1400), P(560, 1400)});
        a.ext(560, 380, 560, 150), a.ext(1640, 380, 1640, 150);
        a.ext(560, 380, 390, 380), a.ext(560, 1400, 390, 1400);
        a.ext(960, 700, 960, 470), a.ext(1300, 700, 1300, 470);
        a.dim(560, 190, 1640, 190), a.letter('A', 970, 190);
        a.dim(420, 380, 420, 1400), a.letter('B', 420, 650);
        a.dim(560, 980, 960, 980), a.letter('C', 760, 980);
        a.dim(960, 510, 1300, 510), a.letter('D', 1130, 510);
        a.dim(1130, 700, 1130, 1400), a.letter('E', 1130, 775);
        break;
    case 5: {  // circle: A the radius
        const double cx = 900, cy = 800, r = 600;
        a.circle(cx, cy, r);
        // The radius line points up and to the right: l is about 304.8, so its tip lies on the
        // circle at about (1293.7, 347.2), with an arrow head only there.
        const double dx = 200, dy = -230, l = std::hypot(dx, dy);
        a.dim(cx, cy, cx + r * dx / l, cy + r * dy / l, false);
        // A small cross marks the centre from which A is measured.
        a.ext(cx - 40, cy, cx + 40, cy), a.ext(cx, cy - 40, cx, cy + 40);
        a.letter('A', 1100, 570);
        break;
    }
    case 6:  // trapezoid: bottom A, top B, height C
        a.outline({P(750, 300), P(1300, 300), P(1500, 780), P(500, 780)});
        a.ext(500, 780, 500, 950), a.ext(1500, 780, 1500, 950);
        a.ext(750, 300, 750, 100), a.ext(1300, 300, 1300, 100);
        a.ext(750, 300, 260, 300), a.ext(500, 780, 260, 780);
        a.dim(500, 905, 1500, 905), a.letter('A', 1000, 905);
        a.dim(750, 140, 1300, 140), a.letter('B', 1030, 140);
        a.dim(300, 300, 300, 780), a.letter('C', 300, 540);
        break;
    case 7:  // triangle: base A, height B
        a.outline({P(900, 200), P(1620, 770), P(560, 770)});
        a.ext(560, 770, 560, 930), a.ext(1620, 770, 1620, 930);
        a.ext(900, 200, 410, 200), a.ext(560, 770, 410, 770);
        a.dim(560, 890, 1620, 890), a.letter('A', 1040, 890);
        a.dim(450, 200, 450, 770), a.letter('B', 450, 520);
        break;
    case 8: {  // arched opening: sides B high under a semicircle of radius A
        // A is (1650 - 850) / 2 = 400 and cx is 1250, so the semicircle spans the full width
        // between the sides.
        const double L = 850, R = 1650, s = 500, bottom = 1400, A = (R - L) / 2, cx = L + A;
        QPainterPath path(QPointF(L, bottom));
        path.lineTo(L, s);
        // The arc's square runs from (850, 100) with side 800; starting at 180 degrees (the left
        // side at height s) and sweeping -180 degrees carries it over the top through (1250, 100)
        // to (1650, 500).
        path.arcTo(QRectF(L, s - A, 2 * A, 2 * A), 180, -180);
        path.lineTo(R, bottom);
        path.closeSubpath();
        a.outlinePath(path);
        a.ext(cx, s - 40, cx, s + 40);
        a.ext(L, s, 720, s), a.ext(L, bottom, 720, bottom);
        a.dim(cx, s, R, s), a.letter('A', 1380, s);
        a.dim(760, s, 760, bottom), a.letter('B', 760, 790);
        break;
    }
    default:
        break;
    }
    if (type >= 1 && type <= 8) a.badge(type);
    p.restore();
}

DoorImage::DoorImage(int index, QWidget* parent) : QWidget(parent), index_(index)
{
    setCursor(Qt::PointingHandCursor);
}

void DoorImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawDoorType(p, index_, size(), plat::ui::twipsPerPixelX());
    // The translucent grey lies over the finished picture, so a disabled type still shows faintly.
    if (!isEnabled()) p.fillRect(rect(), QColor(235, 235, 235, 150));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the right and bottom edges of the frame inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DoorImage::mouseReleaseEvent(QMouseEvent* e)
{
    // Checking where the button is released means a press dragged off the picture emits nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && isEnabled())
        emit clicked(index_);
    QWidget::mouseReleaseEvent(e);
}

void DoorImage::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(e);
}

}  // namespace fittings::ui
