/*
 * Draws one floor of the structural project onto the plan picture and any open view windows,
 * reading every set from its files again on each call. t5HeimenDraw sets the order.
 * Zumen_Waku_Draw clears the surfaces and sets the plan picture's scale first. The grid, walls,
 * columns, boundary lines, secondary walls, fittings and openings are then drawn over it. Drawing
 * goes through PlanPictures, whose forOpen visits each open surface with its window index, 0 being
 * the plan picture with its own font size. Every reader's ReadReport is merged so the caller
 * learns which files were read only in part.
 */
#include "plan_data/floordraw.h"

#include "core/numtext.h"
#include "plan_data/pointmath.h"
#include "plan_geometry/crossings.h"
#include "plan_geometry/insidepoint.h"

#include <cmath>

namespace plan_data {
namespace {

constexpr quint32 kLightGrey = 0xC0C0C0;  // colour 7 of the 16-colour table
constexpr quint32 kYellow = vbRGB(255, 255, 0);
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kGrey = vbRGB(128, 128, 128);
// The colour of dimension lines and their extension lines.
constexpr quint32 kDimLine = vbRGB(128, 128, 0);

// The label of a wall type or material code: from its first capital H on, at most 10
// characters; empty when it holds none.
QString hLabel(const QString& type)
{
    // indexOf is case-sensitive, so a lower-case h never starts a label; "W2H150" gives "H150".
    const qsizetype h = type.indexOf(QLatin1Char('H'));
    return h < 0 ? QString() : type.mid(h, 10);
}

}  // namespace

// ---- Sheet frame and title block ----

QString ZuScale_Text(float zuScale)
{
    QString s = core::NumText_PlainSingle(zuScale);
    // A leading space of the number text is dropped, so 50 reads "1/50" rather than "1/ 50".
    if (s.startsWith(QLatin1Char(' '))) s.remove(0, 1);
    return (QStringLiteral("1/") + s).left(5);
}

void Zumen_Waku_Draw(const PlanPictures& p, const QString& t5KojiName)
{
    // Every open surface is cleared before the plan picture is checked, so with no plan picture
    // the call leaves blank surfaces and the view untouched.
    p.forOpen([](PlanSurface& c, int) { c.clear(); });
    p.events();
    ViewState& v = *p.view;
    // A zoom rate of 0 would make every font below zero-sized; it is set to 1 in the shared view
    // state itself.
    if (v.ZoomRate == 0) v.ZoomRate = 1;
    if (!p.t5Picture) return;
    PlanSurface& pic = *p.t5Picture;
    // The origin offset is added into ViewLeft and ViewTop of the shared view, and setScale
    // receives the shifted values.
    v.ViewLeft += v.ZuOrgX;
    v.ViewTop += v.ZuOrgY;
    pic.setScale(v.ViewLeft, v.ViewTop, v.ViewWidth, v.ViewHeight);

    const double s = v.ZuScale;
    p.forOpen([&](PlanSurface& c, int) {
        // The frame is 260 by 195 sheet units times ZuScale (26000 by 19500 at a scale of 100);
        // the dotted border reaches 22 units left of it, 15 right and 7.5 above and below.
        c.box(QPointF(0, 0), QPointF(260 * s, 195 * s), PlanPen{kLightGrey});
        c.box(QPointF(-22 * s, -7.5 * s), QPointF(275 * s, 202.5 * s), PlanPen{kYellow, kDot});
    });

    // All cell widths are measured once on the plan picture in the M6 size; the windows draw in
    // the M5 size times their WinZoom but keep these widths.
    const PlanFont picFont = GothicFont(p.fonts.FontSize_M6 * v.ZoomRate);
    const QString label1 = QStringLiteral(" 工事名称"), label3 = QStringLiteral(" 縮 尺");
    const QString scaleText = ZuScale_Text(v.ZuScale);
    const double W1 = pic.textSize(label1, picFont).width();
    // The project-name cell is as wide as a fixed sample of twenty full-width digits padded with
    // spaces, whatever the real name's length.
    const double W2 = pic.textSize(QStringLiteral(" １２３４５６７８９０１２３４５６７８９０ "), picFont).width();
    const double W3 = pic.textSize(label3, picFont).width();
    const double W4 = pic.textSize(scaleText, picFont).width();
    const double H = pic.textSize(QStringLiteral("縮尺"), picFont).height();
    // The title block hangs from the frame's top-right corner and runs leftwards: name label,
    // name, scale label, scale, the cells split by vertical lines of height H.
    const double right = 260 * s;

    p.forOpen([&](PlanSurface& c, int w) {
        const PlanFont f = w == 0 ? picFont : GothicFont(p.fonts.FontSize_M5 * v.ZoomRate * v.WinZoom[w]);
        const PlanPen frame{kLightGrey};
        auto vertical = [&](double x) { c.line(QPointF(x, 0), QPointF(x, H), frame); };
        c.box(QPointF(right, 0), QPointF(right - (W1 + W2 + W3 + W4), H), frame);
        c.text(QPointF(right - (W1 + W2 + W3 + W4), H), label1, f, kLightGrey);
        vertical(right - (W2 + W3 + W4));
        c.text(QPointF(right - (W2 + W3 + W4), H), t5KojiName, f, kWhite);
        vertical(right - (W3 + W4));
        c.text(QPointF(right - (W3 + W4), H), label3, f, kLightGrey);
        vertical(right - W4);
        c.text(QPointF(right - W4, H), scaleText, f, kWhite);
    });
}

// ---- Grid ----

void KaitenMoji_Print(PlanSurface& target, const QString& text, double x, double y, double height,
                      double angle10, quint32 colour)
{
    // std::nearbyint rounds in the current rounding mode; with the default, an angle10 of 452.5
    // becomes 452 and the text turns 45.2 degrees.
    const double escapement = std::nearbyint(angle10);
    const double pixels = std::nearbyint(height);
    target.text(QPointF(x, y), text, PlanFont{QStringLiteral("ＭＳ ゴシック"), pixels}, colour, escapement / 10);
}

void Sunpo_Draw(const PlanPictures& p, const SunpoRec& dim)
{
    // The dimension's main element goes first, in the kind its record gives.
    Yoso_Draw(p, dim.drawKind(), dim.e, kDimLine, kSolid);
    const double zoom = p.zoomRate();
    const size_t n = dim.points.size();
    for (size_t i = 0; i < n; ++i) {
        const SunpoPoint& q = dim.points[i];
        // Each point's extension line is drawn as a straight segment (kind 2, R 0) from its start
        // to its end.
        Yoso_Draw(p, 2, KyokaiLine{q.startX, q.startY, 0, q.endX, q.endY}, kDimLine, kSolid);
        // The last point carries no text: with 3 points, texts stand at points 0 and 1. Text
        // height is 6 times the zoom rate, and q.angle in degrees becomes tenths.
        if (i + 1 < n && p.t5Picture)
            KaitenMoji_Print(*p.t5Picture, q.text, q.textX, q.textY, 6 * zoom, 10.0 * q.angle, kYellow);
    }
    // Windows 1 and 2 get the texts in a pass of their own, the height scaled by each window's
    // WinZoom.
    for (int w = 1; w <= 2; ++w) {
        if (!p.winOpen(w)) continue;
        for (size_t i = 0; i + 1 < n; ++i) {
            const SunpoPoint& q = dim.points[i];
            KaitenMoji_Print(*p.PicWindow[w], q.text, q.textX, q.textY, 6 * zoom * p.view->WinZoom[w],
                             10.0 * q.angle, kYellow);
        }
    }
}

void Ball_Draw(const PlanPictures& p, double x, double y, const QString& label, quint32 colour)
{
    // Radius 1.5 sheet units times ZuScale, so 150 at a scale of 100; the label height is 3 times
    // the zoom rate and ignores the sheet scale.
    const double r = 1.5 * p.view->ZuScale;
    p.forOpen([&](PlanSurface& c, int) { c.circle(QPointF(x, y), r, PlanPen{colour}); });
    Moji_Center_Draw(p, x, y, label, 3 * p.zoomRate(), colour);
}

ReadReport ToorisinZu_Draw(const PlanPictures& p, const QString& t5KojiFolder)
{
    // Grid lines (red, dash-dot), then dimensions, then bubbles, so bubbles lie over the rest;
    // whatever a file yielded is drawn even when it was read only in part.
    ReadReport report;
    std::vector<ToorisinRec> lines;
    report.merge(Toorisin_Read(t5KojiFolder, lines));
    for (const ToorisinRec& g : lines) {
        p.events();
        Yoso_Draw(p, g.drawKind(), g.e, vbRGB(255, 0, 0), kDashDot);
    }
    std::vector<SunpoRec> dims;
    report.merge(Sunpo_Read(t5KojiFolder, dims));
    for (const SunpoRec& d : dims) {
        p.events();
        Sunpo_Draw(p, d);
    }
    std::vector<BallRec> balls;
    report.merge(BaLLData_Get(t5KojiFolder, balls));
    for (const BallRec& b : balls) {
        p.events();
        Ball_Draw(p, b.X, b.Y, b.label, kYellow);
    }
    return report;
}

// ---- Fittings and openings ----

TateguDrawn TateguOneHeimenDraw(const PlanPictures& p, const std::vector<WallRec>& walls,
                                const DoorRec& door, double width)
{
    TateguDrawn out;
    const plan_geometry::PlanScale scale = p.planScale();
    const Point P{door.DWx, door.DWy};
    const double h = width / 2;
    const WallRec* wall = nullptr;
    // The first wall in list order whose centre line holds P takes the fitting; list order decides
    // between walls meeting there.
    for (const WallRec& w : walls)
        if (plan_geometry::Yoso_TenOn_CHK(P, w.center, scale)) {
            wall = &w;
            break;
        }
    auto label = [&] { Moji_Center_Draw(p, P.x, P.y, door.Dkigo + door.DNumb, 5, kYellow); };
    out.onWall = wall != nullptr;
    // For an arc wall the circle C (centre P, radius h, 0 to 360) is crossed with each line; only
    // lines crossing it at least twice yield a piece.
    if (wall && wall->center.R != 0) {
        // An arc wall: the pieces of its centre line and faces inside the circle of the
        // fitting's half width round the placement point.
        const KyokaiLine C{float(P.x), float(P.y), float(h), 0, 360};
        auto piece = [&](const KyokaiLine& e) -> std::optional<KyokaiLine> {
            const plan_geometry::Kouten k = plan_geometry::Yoso_Kouten(0, e, C, scale);
            if (k.count < 2) return std::nullopt;
            return plan_geometry::Yoso_Kukan_Get(e, k.p1, P, k.p2);
        };
        const auto centre = piece(wall->center), f1 = piece(wall->face1), f2 = piece(wall->face2);
        if (centre) {
            out.piece = *centre;
            Yoso_Draw(p, Yoso_Kind(*centre), *centre, kGrey, kSolid);
        }
        if (f1) Yoso_Draw(p, Yoso_Kind(*f1), *f1, kGrey, kSolid);
        // The jambs join the two face pieces start to start and end to end, and are drawn only
        // when both faces gave a piece.
        const auto e1 = f1 ? plan_geometry::Yoso_Tanten_Get(*f1) : std::nullopt;
        const auto e2 = f2 ? plan_geometry::Yoso_Tanten_Get(*f2) : std::nullopt;
        if (e1 && e2) Yoso_Draw(p, 2, segment(e1->start, e2->start), kWhite, kSolid);
        if (f2) Yoso_Draw(p, Yoso_Kind(*f2), *f2, kGrey, kSolid);
        if (e1 && e2) Yoso_Draw(p, 2, segment(e1->end, e2->end), kWhite, kSolid);
        label();
        // An arc-wall fitting returns with resetEditCmd false; every other case, a fitting on no
        // wall included, sets it.
        return out;
    }
    out.resetEditCmd = true;
    // On no wall: only the label, with onWall false and the piece left default.
    if (!wall) {
        label();
        return out;
    }
    const KyokaiLine& face1 = wall->face1;
    // The feet of P on each face, or P itself when a face gives none.
    const Point F1 = plan_geometry::FootPoint_Get(P, face1).value_or(P);
    const Point F2 = plan_geometry::FootPoint_Get(P, wall->face2).value_or(P);
    // v has length h along face1 towards its start; a1 and a2 are the start-side corners on face1
    // and face2, b1 and b2 the end-side ones.
    Point v = plan_geometry::OffsetVector_Get(F1, start(face1), h);
    Point a1 = F1 + v, b1 = F1 - v, a2 = F2 + v, b2 = F2 - v;
    // The piece runs across from the middle of the start-side jamb to the middle of the end-side
    // jamb, and is rebuilt after every move of the corners.
    auto rebuild = [&] { out.piece = segment(mid(a1, a2), mid(b1, b2)); };
    rebuild();
    auto onFace = [&](Point q) { return plan_geometry::Yoso_TenOn_CHK(q, face1, scale); };
    auto onCentre = [&](float x, float y) { return plan_geometry::Yoso_TenOn_CHK(Point{x, y}, wall->center, scale); };
    const bool a1On = onFace(a1), b1On = onFace(b1);
    if (!a1On && b1On) {
        // Past the start of the face: moved towards its end, each step a tenth of the half
        // width longer than the one before.
        for (int k = 1; k <= 10; ++k) {
            // The shift after k steps totals (1 + ... + k) tenths of v, so 4 steps move the
            // fitting by h and all 10 by 5.5 h; it stops once the piece's start lies on the centre
            // line.
            const Point d = (-k / 10.0) * v;
            a1 = a1 + d, b1 = b1 + d, a2 = a2 + d, b2 = b2 + d;
            rebuild();
            if (onCentre(out.piece.X1, out.piece.Y1)) break;
        }
    } else if (a1On && !b1On) {
        for (int k = 1; k <= 10; ++k) {
            const Point d = (k / 10.0) * v;
            a1 = a1 + d, b1 = b1 + d, a2 = a2 + d, b2 = b2 + d;
            rebuild();
            Yoso_Draw(p, 2, out.piece, vbRGB(0, 255, 255), kSolid);
            if (onCentre(out.piece.X2, out.piece.Y2)) break;
        }
    } else if (!a1On && !b1On) {
        // Wider than the face: centred on the middle of the face instead.
        const auto m = plan_geometry::Yoso_Tyuten_Get(face1);
        v = plan_geometry::OffsetVector_Get(m.value_or(F1), start(face1), h);
        a1 = F1 + v, b1 = F1 - v, a2 = F2 + v, b2 = F2 - v;
        rebuild();
    }
    // Final outline: the centre piece and both face sides a1-b1 and a2-b2 in grey, the jambs a1-a2
    // and b1-b2 in white.
    Yoso_Draw(p, 2, out.piece, kGrey, kSolid);
    Yoso_Draw(p, 2, segment(a1, b1), kGrey, kSolid);
    Yoso_Draw(p, 2, segment(a1, a2), kWhite, kSolid);
    Yoso_Draw(p, 2, segment(a2, b2), kGrey, kSolid);
    Yoso_Draw(p, 2, segment(b1, b2), kWhite, kSolid);
    label();
    return out;
}

bool OneKaikoHeimenDraw(const PlanPictures& p, const std::vector<WallRec>& jnkWalls, JnkDoorRec& opening)
{
    const plan_geometry::PlanScale scale = p.planScale();
    Point P{opening.Drmx, opening.Drmy};
    const double h = JnkDoorWidth_Get(opening) / 2;
    const WallRec* wall = nullptr;
    // The first secondary wall whose centre line holds P; an arc wall or no wall gets no outline,
    // only the label.
    for (const WallRec& w : jnkWalls)
        if (plan_geometry::Yoso_TenOn_CHK(P, w.center, scale)) {
            wall = &w;
            break;
        }
    if (wall && wall->center.R == 0) {
        const KyokaiLine& face1 = wall->face1;
        const Point F1 = plan_geometry::FootPoint_Get(P, face1).value_or(P);
        const Point F2 = plan_geometry::FootPoint_Get(P, wall->face2).value_or(P);
        Point c1, c2, d1, d2;
        auto onFace = [&](Point q) { return plan_geometry::Yoso_TenOn_CHK(q, face1, scale); };
        auto show = [&] {
            for (const auto& [a, b] : {std::pair{c1, c2}, {c2, d2}, {d2, d1}, {d1, c1}})
                Rubber_Draw(p, 2, segment(a, b), vbRGB(255, 0, 0));
        };
        // Moves the outline back onto the face in ten equal steps at most, each shown and
        // removed again; whether the corner `test` reached the face.
        auto search = [&](Point step, Point& test) {
            // The starting outline is drawn and at once removed before the first step.
            show();
            show();
            for (int k = 1; k <= 10; ++k) {
                // The step stays the same each time, so ten steps of a tenth of the offset move
                // the outline back by exactly h at most.
                c1 = c1 + step, c2 = c2 + step, d1 = d1 + step, d2 = d2 + step;
                p.events();
                show();
                p.events();
                show();
                if (onFace(test)) return true;
            }
            return false;
        };
        bool moved = false, inPlace = false;
        // u has length h towards face1's start, and c1 is the start-side corner on face1; when c1
        // lies off the face, the outline is searched back towards the end.
        const Point u = plan_geometry::OffsetVector_Get(F1, start(face1), h);
        c1 = F1 + u;
        if (!onFace(c1)) {
            c2 = F1 - u, d1 = F2 + u, d2 = F2 - u;
            moved = search(-0.1 * u, c1);
        }
        // When nothing moved, the end side is tried with w towards face1's end; c2 already on the
        // face sets inPlace, otherwise the outline is searched back towards the start.
        if (!moved) {
            const Point w = plan_geometry::OffsetVector_Get(F1, end(face1), h);
            c2 = F1 + w;
            if (onFace(c2)) {
                inPlace = true;
            } else {
                c1 = F1 - w, d1 = F2 - w, d2 = F2 + w;
                moved = search(-0.1 * w, c2);
            }
        }
        if (inPlace) {
            // In place, the face2 corners are taken from F2 along face2's own start and end
            // directions.
            d1 = F2 + plan_geometry::OffsetVector_Get(F2, start(wall->face2), h);
            d2 = F2 + plan_geometry::OffsetVector_Get(F2, end(wall->face2), h);
        }
        const plan_geometry::Sides outline = {segment(c1, c2), segment(c2, d2), segment(d2, d1), segment(d1, c1)};
        if (moved) {
            // A point inside the moved outline becomes the opening's placement point (the mean
            // of its corners when the outline is too thin to hold one 10 mm from its sides).
            P = plan_geometry::Ryoiki_NaiTen_Get(outline, scale).value_or(0.25 * (c1 + c2 + d1 + d2));
            // The moved point is written back into the record, so the caller's opening keeps it
            // after the drawing.
            opening.Drmx = float(P.x);
            opening.Drmy = float(P.y);
        }
        Ryoiki_Fill(p, outline, vbRGB(0, 0, 128), kPlanBackground);
    }
    // The label stands at P, which is the moved point when the outline moved.
    Moji_Center_Draw(p, P.x, P.y, opening.jDkg + opening.jDnb, 5, kYellow);
    return true;
}

// ---- The floor ----

HeimenDrawn t5HeimenDraw(const PlanPictures& p, PlanFloor& f)
{
    HeimenDrawn out;
    ReadReport report;
    // The frame goes first: it clears every surface and sets the plan picture's scale that all
    // later drawing uses.
    Zumen_Waku_Draw(p, f.t5KojiName);
    // f.BaLLData keeps the bubbles for the caller; ToorisinZu_Draw reads Ball.t5d again for its
    // own drawing.
    report.merge(BaLLData_Get(f.t5KojiFolder, f.BaLLData));
    report.merge(ToorisinZu_Draw(p, f.t5KojiFolder));
    // t5HeimenData_Get returns no report; its partly read files arrive through sets.partFiles.
    t5HeimenData_Get(f.t5KojiFolder, f.kojiFolder, f.floor, f.sets);
    report.partFiles += f.sets.partFiles;

    WallList_Draw(p, f.sets.WallData, kStructureColour);
    for (const WallRec& w : f.sets.WallData) {
        // Only types holding a capital H are labelled, at height 6.
        const QString l = hLabel(w.type);
        if (!l.isEmpty()) YosoLabel_Print(p, w.center, l, 6, kStructureColour);
    }
    ClumList_Draw(p, f.sets.TogoClumData, kStructureColour);
    LineArcList_Draw(p, kStructureColour, f.sets.KyokaiLineT5);
    LineArcList_Draw(p, kStructureColour, f.sets.KyokaiLineT6);
    for (const WallRec& w : f.sets.JnkWallData) {
        p.events();
        JnkWall_Draw(p, w, kStructureColour, kSecondJnkColour);
        const QString l = hLabel(w.type);
        if (!l.isEmpty()) YosoLabel_Print(p, w.center, l, 6, kStructureColour);
        p.events();
    }

    // Both sets are emptied here so they hold only what this reading finds.
    f.DoorListData.clear();
    report.merge(DoorList_Get(f.t5KojiFolder, f.DoorListData));
    f.DoorData.clear();
    report.merge(DoorDaTaGet(f.t5KojiFolder, f.floor, f.DoorData));
    for (const DoorRec& d : f.DoorData) {
        // The fitting's width comes from the door-list row matching its symbol and number.
        const DoorListRec& row = DoorList_Find(f.DoorListData, d.Dkigo, d.DNumb);
        if (TateguOneHeimenDraw(p, f.sets.WallData, d, DoorWidth_Get(row)).resetEditCmd) out.resetEditCmd = true;
    }
    for (JnkDoorRec& o : f.sets.JnkDoorData)
        if (OneKaikoHeimenDraw(p, f.sets.JnkWallData, o)) out.resetEditCmd = true;
    out.partFiles = report.partFiles;
    // A file can be reported more than once (Ball.t5d is read by both calls above), so duplicates
    // are removed.
    out.partFiles.removeDuplicates();
    return out;
}

}  // namespace plan_data
