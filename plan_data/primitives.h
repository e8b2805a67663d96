#pragma once
// The drawing primitives of the plan: one element, a batch of segments, an element list,
// centred texts and element labels; the XOR figures that follow the mouse (rubber bands,
// arrows, circle marks); and the fill of a region. Each draws on the plan picture and then on
// the view windows (texts, fills and XOR figures only on open ones).

#include "plan_data/planview.h"
#include "plan_geometry/planhost.h"
#include "plan_geometry/region.h"

#include <QLineF>

#include <vector>

namespace plan_data {

using plan_geometry::KyokaiLine;

// Drawing kinds: 1 a cross marker at (X1, Y1), 2 a segment, 3 an arc or circle. An element is
// drawn with kind Sgn(R) + 2.
inline int Yoso_Kind(const KyokaiLine& e) { return (e.R > 0 ? 1 : e.R < 0 ? -1 : 0) + 2; }

// The pieces an arc of start X2 and sweep Y2 (degrees) is drawn in, each anticlockwise from
// `from` to `to` in radians; a full turn ends at 6.283. A sweep of 0 gives none; a sweep that
// comes back to its start gives one piece with equal ends (the whole circle).
// (300, +90) -> 300°..6.283, 0..30°; (30, -90) -> 0..30°, 300°..6.283; (0, -90) -> 270°..6.283.
struct ArcPiece {
    double from = 0;
    double to = 0;
};
std::vector<ArcPiece> Arc_Pieces(double X2, double Y2);

// One element on the plan picture and both view windows, in the colour and line style. An
// element with R > 0 is an arc whatever the kind; a full circle (start 0, sweep 360) always
// ends up solid. The cross marker is half a sheet millimetre each way.
void Yoso_Draw(const PlanPictures& p, int kind, const KyokaiLine& e, quint32 colour, int style);
// Segments in one batch, solid, on the plan picture and both view windows.
void Lines_GDI_Draw(const PlanPictures& p, const std::vector<QLineF>& segments, quint32 colour);
// An element list: arcs one by one, the segments in one batch (however many there are).
void LineArcList_Draw(const PlanPictures& p, quint32 colour, const std::vector<KyokaiLine>& list);
// Text centred on (x, y) in "ＭＳ ゴシック" of √ZoomRate × size points (on an open view window
// WinZoom × ZoomRate × size).
void Moji_Center_Draw(const PlanPictures& p, double x, double y, const QString& text, double size,
                      quint32 colour);
// Text centred on the middle of an element (a point for R = 0 and X2 = Y2 = 0). On the plan
// picture its size is (ZoomRate + 1) × 3 points whatever `size` says.
void YosoLabel_Print(const PlanPictures& p, const KyokaiLine& e, const QString& text, double size,
                     quint32 colour);

// ---- XOR figures: drawing one twice with the same arguments removes it ----

// Kinds 1 a cross, 2 a segment, 3 an arc or circle, 4 the box with corners (X1, Y1), (X2, Y2).
void Rubber_Draw(const PlanPictures& p, int kind, const KyokaiLine& e, quint32 colour);
// A red arrow with its head at (x1, y1) and its tail at (x2, y2); the head's sides are
// `length` / magnification long at `angle` degrees to the shaft, so it keeps its size on screen.
void Yajirusi_Xor_Draw(const PlanPictures& p, double x1, double y1, double x2, double y2,
                       double angle, double length);
void CircleMark_Draw(const PlanPictures& p, double x, double y, quint32 colour, double radius);

// The sides of a region in the outline colour on the plan picture and both view windows, and
// its inside filled in the fill colour (the outline kept) on the plan picture and the open view
// windows. The inside is the polygon of the region's outline (arcs by chords), so nothing
// outside the region is ever filled.
void Ryoiki_Fill(const PlanPictures& p, const plan_geometry::Sides& sides, quint32 outline, quint32 fill);

// The region engine's canvas on the plan pictures: its elements drawn by Yoso_Draw and its
// exclusive-or figures by Rubber_Draw.
class PicturesCanvas : public plan_geometry::PlanCanvas {
public:
    explicit PicturesCanvas(const PlanPictures& p) : p_(p) {}
    // Draws a plan element (要素) in a colour and style.
    void Yoso_Draw(int kind, const KyokaiLine& e, plan_geometry::Colour colour, int drawStyle) override;
    void Rubber_Draw(int kind, const KyokaiLine& e, plan_geometry::Colour colour) override;

private:
    const PlanPictures& p_;
};

// The top-left corner at which a text is centred on a point of a surface.
QPointF TextCentre_TopLeft(const PlanSurface& c, QPointF centre, const QString& text, const PlanFont& font);
// The "ＭＳ ゴシック" font of a size in points.
PlanFont GothicFont(double points);

}  // namespace plan_data
