/*
 * Draws plan elements, texts, XOR figures and filled regions on the plan picture and the two view
 * windows. elementOn picks a cross, segment or arc for each picture, and Arc_Pieces cuts arcs into
 * anticlockwise pieces. Elements and batches reach every existing window through onAll, while
 * texts, XOR figures and fills go through forOpen, which skips windows whose WinZoom is 0.
 */
#include "plan_data/primitives.h"

#include <cmath>

namespace plan_data {

using plan_geometry::kDegToRad;

namespace {

constexpr double kTurnEnd = 6.283;  // the end of a full turn, as the arcs are drawn

void arcOn(PlanSurface& c, const KyokaiLine& e, const PlanPen& pen)
{
    for (const ArcPiece& a : Arc_Pieces(e.X2, e.Y2)) c.arc(QPointF(e.X1, e.Y1), e.R, a.from, a.to, pen);
}

void crossOn(PlanSurface& c, double x, double y, double h, const PlanPen& pen)
{
    c.line(QPointF(x - h, y - h), QPointF(x + h, y + h), pen);
    c.line(QPointF(x - h, y + h), QPointF(x + h, y - h), pen);
}

// The element on one picture, as Yoso_Draw draws it there.
void elementOn(PlanSurface& c, int kind, const KyokaiLine& e, quint32 colour, int style, double zuScale)
{
    // A positive radius forces the arc case, so kind 1 or 2 on an arc still draws an arc.
    if (e.R > 0) kind = 3;
    const PlanPen pen{colour, style};
    switch (kind) {
    case 1: crossOn(c, e.X1, e.Y1, zuScale * 0.5, PlanPen{colour}); break;
    case 2: c.line(QPointF(e.X1, e.Y1), QPointF(e.X2, e.Y2), pen); break;
    case 3:
        if (e.X2 == 0 && e.Y2 == 360) {
            // The styled circle, then the same circle solid: a full circle always ends up solid.
            c.circle(QPointF(e.X1, e.Y1), e.R, pen);
            arcOn(c, e, PlanPen{colour});
        } else {
            arcOn(c, e, pen);
        }
        break;
    default: break;
    }
}

// Unlike PlanPictures::forOpen, this visits a view window whenever it exists, even when its
// WinZoom is 0.
template <typename F>
void onAll(const PlanPictures& p, F&& f)
{
    if (p.t5Picture) f(*p.t5Picture);
    for (int w = 1; w <= 2; ++w)
        if (p.PicWindow[w]) f(*p.PicWindow[w]);
}

}  // namespace

// The end angle v = X2 + Y2 is wrapped into [0, 360). A positive sweep runs from the start to v,
// and a negative one runs from v back to the start; either one is split at 0° when it crosses it.
// For (10, -30), v = -20 becomes 340 and w - v < 0, so the pieces are 0..10° and 340°..6.283.
std::vector<ArcPiece> Arc_Pieces(double X2, double Y2)
{
    std::vector<ArcPiece> out;
    if (Y2 == 0) return out;
    const double w = X2 == 360 ? 0 : X2;
    double v = X2 + Y2;
    if (v >= 360) v -= 360;
    // An end that rounds to 0 at three decimals counts as 0, so start 0 with sweep 360.0003 still
    // gives one piece with equal ends.
    if (std::floor(v * 1000 + 0.5) / 1000 == 0) v = 0;
    if (v < 0) {
        v += 360;
        if (v == 360) v = 0;
    }
    const double wr = w * kDegToRad, vr = v * kDegToRad;
    if (Y2 > 0) {
        if (v - w >= 0) {
            out.push_back({wr, vr});
        } else {
            out.push_back({wr, kTurnEnd});
            if (v != 0) out.push_back({0, vr});
        }
    } else {
        if (w - v >= 0) {
            out.push_back({vr, wr});
        } else {
            // A start below 1° gets no piece 0..w, so (0.5, -90) gives only 270.5°..6.283.
            if (std::trunc(w) > 0) out.push_back({0, wr});
            out.push_back({vr, kTurnEnd});
        }
    }
    return out;
}

PlanFont GothicFont(double points)
{
    return PlanFont{QStringLiteral("ＭＳ ゴシック"), points * kPixelsPerPoint};
}

// Converts the measured size to pixels with the absolute pixels per unit, moves the centre half of
// it towards smaller pixel coordinates and maps back, so the shift does not depend on the sign of
// the axes.
QPointF TextCentre_TopLeft(const PlanSurface& c, QPointF centre, const QString& text, const PlanFont& font)
{
    const QSizeF s = c.textSize(text, font);
    const QPointF px = c.toPixel(centre);
    const double w = s.width() * std::abs(c.pixelsPerUnitX()), h = s.height() * std::abs(c.pixelsPerUnitY());
    return c.toModel(QPointF(px.x() - w / 2, px.y() - h / 2));
}

void Yoso_Draw(const PlanPictures& p, int kind, const KyokaiLine& e, quint32 colour, int style)
{
    const double s = p.view->ZuScale;
    onAll(p, [&](PlanSurface& c) { elementOn(c, kind, e, colour, style, s); });
}

void Lines_GDI_Draw(const PlanPictures& p, const std::vector<QLineF>& segments, quint32 colour)
{
    onAll(p, [&](PlanSurface& c) { c.lines(segments, colour); });
}

void LineArcList_Draw(const PlanPictures& p, quint32 colour, const std::vector<KyokaiLine>& list)
{
    // Arcs are drawn as they are met and the segments go in one batch at the end, which is sent
    // even when it is empty.
    std::vector<QLineF> batch;
    batch.reserve(list.size());
    for (const KyokaiLine& e : list) {
        if (e.R > 0)
            Yoso_Draw(p, 3, e, colour, kSolid);
        else
            batch.emplace_back(e.X1, e.Y1, e.X2, e.Y2);
    }
    Lines_GDI_Draw(p, batch, colour);
}

void Moji_Center_Draw(const PlanPictures& p, double x, double y, const QString& text, double size,
                      quint32 colour)
{
    const double zoom = p.zoomRate();
    p.forOpen([&](PlanSurface& c, int w) {
        // ZoomRate 4 and size 10 give √4 × 10 = 20 points on the plan picture, and 2 × 4 × 10 = 80
        // points on window 1 at WinZoom 2.
        const PlanFont f = GothicFont(w == 0 ? std::sqrt(zoom) * size : p.view->WinZoom[w] * zoom * size);
        c.text(TextCentre_TopLeft(c, QPointF(x, y), text, f), text, f, colour);
    });
}

void YosoLabel_Print(const PlanPictures& p, const KyokaiLine& e, const QString& text, double size,
                     quint32 colour)
{
    QPointF at((e.X1 + e.X2) / 2.0, (e.Y1 + e.Y2) / 2.0);
    // A zero-radius element whose end is (0, 0) is labelled at its first point rather than
    // half-way to the origin.
    if (e.R == 0 && e.X2 == 0 && e.Y2 == 0) at = QPointF(e.X1, e.Y1);
    if (e.R > 0) {
        // An arc is labelled on its circle at mid-sweep: start 300 with sweep 90 gives 345°, and
        // start 10 with sweep -40 gives -10, wrapped to 350°.
        double a = e.X2 + e.Y2 / 2.0;
        if (a < 0) a += 360;
        if (a >= 360) a -= 360;
        at = QPointF(e.X1 + e.R * std::cos(a * kDegToRad), e.Y1 + e.R * std::sin(a * kDegToRad));
    }
    const double zoom = p.zoomRate();
    p.forOpen([&](PlanSurface& c, int w) {
        const PlanFont f = GothicFont(w == 0 ? (zoom + 1) * 6 / 2 : p.view->WinZoom[w] * zoom * size);
        c.text(TextCentre_TopLeft(c, at, text, f), text, f, colour);
    });
}

void Rubber_Draw(const PlanPictures& p, int kind, const KyokaiLine& e, quint32 colour)
{
    const PlanPen pen{colour, kSolid, true};
    const double h = 0.5 * p.view->ZuScale;
    p.forOpen([&](PlanSurface& c, int) {
        switch (kind) {
        case 1: crossOn(c, e.X1, e.Y1, h, pen); break;
        case 2: c.line(QPointF(e.X1, e.Y1), QPointF(e.X2, e.Y2), pen); break;
        case 3:
            // A full circle is drawn once here, because a second XOR pass, like the solid one in
            // Yoso_Draw, would cancel it.
            if (e.X2 == 0 && e.Y2 == 360)
                c.circle(QPointF(e.X1, e.Y1), e.R, pen);
            else
                arcOn(c, e, pen);
            break;
        case 4: c.box(QPointF(e.X1, e.Y1), QPointF(e.X2, e.Y2), pen); break;
        default: break;
        }
    });
}

void Yajirusi_Xor_Draw(const PlanPictures& p, double x1, double y1, double x2, double y2,
                       double angle, double length)
{
    const double dx = x2 - x1, dy = y2 - y1, L = std::sqrt(dx * dx + dy * dy);
    if (L == 0) return;
    const double ux = dx / L, uy = dy / L;
    const double c = std::cos(angle * kDegToRad), sn = std::sin(angle * kDegToRad);
    const PlanPen pen{vbRGB(255, 0, 0), kSolid, true};
    p.forOpen([&](PlanSurface& cv, int w) {
        // The plan picture divides by ZoomRate and a window by its WinZoom alone: length 300 at
        // ZoomRate 2 gives sides 150 long.
        const double m = w == 0 ? p.zoomRate() : p.view->WinZoom[w];
        const double k = length / m;
        const QPointF head(x1, y1);
        // p1 and p2 are the shaft direction turned by -angle and by +angle.
        const QPointF p1(x1 + k * (ux * c + uy * sn), y1 + k * (uy * c - ux * sn));
        const QPointF p2(x1 + k * (ux * c - uy * sn), y1 + k * (uy * c + ux * sn));
        cv.line(head, QPointF(x2, y2), pen);
        cv.line(head, p1, pen);
        cv.line(head, p2, pen);
        cv.line(p1, p2, pen);
    });
}

void CircleMark_Draw(const PlanPictures& p, double x, double y, quint32 colour, double radius)
{
    p.forOpen([&](PlanSurface& c, int) { c.circle(QPointF(x, y), radius, PlanPen{colour, kSolid, true}); });
}

void PicturesCanvas::Yoso_Draw(int kind, const KyokaiLine& e, plan_geometry::Colour colour, int drawStyle)
{
    plan_data::Yoso_Draw(p_, kind, e, colour, drawStyle);
}

void PicturesCanvas::Rubber_Draw(int kind, const KyokaiLine& e, plan_geometry::Colour colour)
{
    plan_data::Rubber_Draw(p_, kind, e, colour);
}

void Ryoiki_Fill(const PlanPictures& p, const plan_geometry::Sides& sides, quint32 outline, quint32 fill)
{
    // The sides are outlined on every existing picture before the fill, which then covers only the
    // open ones.
    for (const KyokaiLine& s : sides) Yoso_Draw(p, Yoso_Kind(s), s, outline, kSolid);
    std::vector<QPointF> corners;
    for (const plan_geometry::OutlinePoint& o : plan_geometry::Ryoiki_Outline_Get(sides))
        corners.emplace_back(o.p.x, o.p.y);
    const double s = p.view->ZuScale;
    p.forOpen([&](PlanSurface& c, int) {
        c.fillPolygon(corners, fill);
        // The fill stops at the outline, which stays.
        for (const KyokaiLine& side : sides) elementOn(c, Yoso_Kind(side), side, outline, kSolid, s);
    });
}

}  // namespace plan_data
