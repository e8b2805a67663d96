/*
 * Runs the boundary-line region command. Each left click picks the element under it with
 * KyokaiRyoiki_Pick and hands it to KyokaiRyoiki_Line_Add, together with the chain so far, a
 * canvas and a prompt adapter; chain_ and lastPick_ carry the state from click to click.
 * SijiEndCom_Click closes the chain: two elements are cut at their two crossings and turned into
 * chorded outline pieces, while longer chains have their first and last elements trimmed to the
 * crossing nearest the last click. Either way the band is erased, an inner point is sought, the
 * outline goes to Ryoiki_Touroku, and finish readies the next region.
 */
#include "plan_screen/cmd_regionline.h"

#include "handover/handover.h"
#include "plan_data/primitives.h"
#include "plan_geometry/boundarychain.h"
#include "plan_geometry/crossings.h"
#include "plan_geometry/insidepoint.h"
#include "platform/msgbox.h"

#include <cmath>

namespace plan_screen {

using plan_geometry::KyokaiLine;
using plan_geometry::Point;
using plan_geometry::Sides;

namespace {

constexpr plan_geometry::Colour kChainColour = plan_geometry::kMagenta;
// Each arc piece is outlined by this many equal chords, so a 90-degree sweep gives chords of 9
// degrees each.
constexpr int kArcChords = 10;
const QString kChainText = QStringLiteral("領域境界");

QString firstPrompt() { return QStringLiteral("境界の第1線を指示。"); }

// The region engine's prompt line and 指示終了 on the screen.
class ScreenPrompt : public plan_geometry::PlanPromptLine {
public:
    // Sends the region engine's prompt text to the screen's message line, and its placing of the
    // 指示終了 button to PlanScreen::SijiEndCom_Place.
    explicit ScreenPrompt(PlanScreen& s) : s_(s) {}
    void setCmdMsg(const QString& text) override { s_.cmdMsg().show(text); }
    void SijiEndCom_Place(Point click) override { s_.SijiEndCom_Place(click.x, click.y); }

private:
    PlanScreen& s_;
};

// A straight element has R 0, X1,Y1 as its start and X2,Y2 as its end; an arc reuses X1,Y1 as its
// centre, X2 as its start angle and Y2 as its sweep in degrees, which is how pieceBetween and
// addOutline read them.
KyokaiLine segment(Point a, Point b) { return {float(a.x), float(a.y), 0, float(b.x), float(b.y)}; }

// The piece of side `e` between the crossings a and b: a segment, or the arc of e's circle from
// a to b that lies on e (turning e's way when its middle lies on e, else the other way).
KyokaiLine pieceBetween(const KyokaiLine& e, Point a, Point b, const plan_geometry::PlanScale& scale)
{
    if (e.R == 0) return segment(a, b);
    const Point centre{e.X1, e.Y1};
    // The arc from a to b is tried first turning the way e turns (the sign of its sweep Y2), then
    // the other way; the first arc whose midpoint lies on e is kept.
    for (const double turn : {double(e.Y2), -double(e.Y2)}) {
        const plan_geometry::ArcAngles k = plan_geometry::Enko_Kakudo_Make(centre, turn, a, b);
        const KyokaiLine arc{e.X1, e.Y1, e.R, float(k.start), float(k.sweep)};
        const std::optional<Point> m = plan_geometry::Yoso_Tyuten_Get(arc);
        if (m && plan_geometry::Yoso_TenOn_CHK(*m, e, scale)) return arc;
    }
    // When neither midpoint checks out on e, e's own turn is used.
    const plan_geometry::ArcAngles k = plan_geometry::Enko_Kakudo_Make(centre, e.Y2, a, b);
    return {e.X1, e.Y1, e.R, float(k.start), float(k.sweep)};
}

// A piece as outline segments: itself when straight, ten chords when an arc.
void addOutline(const KyokaiLine& piece, Sides& out)
{
    if (piece.R == 0) {
        out.push_back(piece);
        return;
    }
    auto at = [&](double deg) {
        const double a = deg * plan_geometry::kDegToRad;
        return Point{piece.X1 + piece.R * std::cos(a), piece.Y1 + piece.R * std::sin(a)};
    };
    // Chord m runs from start + sweep*m/10 to start + sweep*(m+1)/10, so a piece starting at 30
    // degrees with a sweep of 90 gives chords 30–39, 39–48 and so on up to 111–120.
    for (int m = 0; m < kArcChords; ++m)
        out.push_back(segment(at(piece.X2 + double(piece.Y2) * m / kArcChords),
                              at(piece.X2 + double(piece.Y2) * (m + 1) / kArcChords)));
}

}  // namespace

QString lineRegionName() { return QStringLiteral("境界線領域"); }

std::optional<KyokaiLine> KyokaiRyoiki_Pick(Point click, const plan_data::FloorSets& floor,
                                            const std::vector<RegionRec>& taken,
                                            const plan_geometry::PlanScale& scale)
{
    auto hit = [&](const KyokaiLine& e) { return plan_geometry::Yoso_Hit_CHK(click, e, scale); };
    // The first hit wins, so where elements overlap, a wall face is returned before a column side,
    // boundary line or region side at the same spot.
    for (const auto* walls : {&floor.WallData, &floor.JnkWallData})
        for (const plan_data::WallRec& w : *walls) {
            if (hit(w.face1)) return w.face1;
            if (hit(w.face2)) return w.face2;
        }
    for (const plan_data::TogoClum& c : floor.TogoClumData)
        for (KyokaiLine e : c.sides) {
            // Column sides are copied with R set to 0, so the chain always takes them as straight.
            e.R = 0;
            if (hit(e)) return e;
        }
    for (const auto* lines : {&floor.KyokaiLineT5, &floor.KyokaiLineT6})
        for (const KyokaiLine& e : *lines)
            if (hit(e)) return e;
    for (const RegionRec& r : taken)
        for (const KyokaiLine& e : r.sides)
            if (hit(e)) return e;
    return std::nullopt;
}

void LineRegionCommand::start()
{
    chain_.clear();
    s_.cmdMsg().show(firstPrompt());
    s_.editCmd().step = 0;
}

void LineRegionCommand::startAgain()
{
    // start empties the chain, so the 指示終了 button is hidden first: nothing is left for it to
    // close.
    s_.controls.sijiEndVisible = false;
    start();
}

void LineRegionCommand::leftClick(double x, double y)
{
    // lastPick_ is updated even when the click hits nothing. Closing uses it to choose the
    // crossing nearest the last click, and as the inner point when none is found.
    lastPick_ = {x, y};
    const plan_geometry::PlanScale scale = s_.pictures().planScale();
    const std::optional<KyokaiLine> picked = KyokaiRyoiki_Pick(lastPick_, s_.floor().sets, s_.regions.regions, scale);
    if (!picked) return;
    // The limit is checked only after a hit, so a miss gives no message; a pick past kChainMax
    // leaves the chain unchanged.
    if (int(chain_.size()) >= kChainMax) {
        plat::MsgBox(QStringLiteral("領域の境界線は%1本までです。").arg(kChainMax), plat::vbOKOnly, regionErrorTitle());
        return;
    }
    plan_data::PicturesCanvas canvas(s_.pictures());
    ScreenPrompt prompt(s_);
    plan_geometry::KyokaiRyoiki_Line_Add(kChainText, lastPick_, *picked, chain_, kChainColour, canvas, prompt, scale);
}

void LineRegionCommand::removeBand()
{
    const plan_data::PlanPictures& p = s_.pictures();
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        plan_data::Rubber_Draw(p, plan_data::Yoso_Kind(chain_[i]), chain_[i], kChainColour);
        // Each element after the first also has a white circle at its start point, and that circle
        // is drawn again here to take it away.
        if (i == 0) continue;
        const std::optional<plan_geometry::Ends> ends = plan_geometry::Yoso_Tanten_Get(chain_[i]);
        if (ends)
            plan_data::Rubber_Draw(p, 3,
                                   {float(ends->start.x), float(ends->start.y),
                                    float(plan_geometry::kCornerMarkerRadius), 0, 360},
                                   plan_geometry::kWhite);
    }
    p.events();
}

void LineRegionCommand::finish()
{
    s_.controls.sijiEndVisible = false;
    s_.editCmd().step = 0;
    chain_.clear();
    s_.cmdMsg().show(firstPrompt());
}

void LineRegionCommand::SijiEndCom_Click()
{
    if (chain_.empty()) return;
    // Closing is refused when T5MakeSiki_Room reports no free row; the chain and its band stay.
    if (!handover::T5MakeSiki_Room(s_.state().t5)) return;
    const plan_geometry::PlanScale scale = s_.pictures().planScale();
    KyokaiLine& first = chain_.front();
    KyokaiLine& last = chain_.back();
    if (chain_.size() == 2) {
        // Two elements crossing twice: the region between their two crossings.
        const plan_geometry::Kouten k = plan_geometry::Yoso_Kouten(0, first, last, scale);
        // With fewer than two crossings the chain stays, and the 指示終了 button is placed again by
        // the first element's X2,Y2.
        if (k.count < 2) {
            s_.SijiEndCom_Place(first.X2, first.Y2);
            return;
        }
        Sides outline;
        // The first element gives the piece from p1 to p2 and the last gives the piece from p2
        // back to p1, so the two pieces run on round the outline.
        addOutline(pieceBetween(first, k.p1, k.p2, scale), outline);
        addOutline(pieceBetween(last, k.p2, k.p1, scale), outline);
        removeBand();
        // The region is registered at the inner point found in the outline; without one, the last
        // click is used.
        const std::optional<Point> inner = plan_geometry::Ryoiki_NaiTen_Get(outline, scale);
        Ryoiki_Touroku(s_, inner ? *inner : lastPick_, outline);
        finish();
        return;
    }
    // Any other chain closes at the crossing of its first and last elements nearest the last
    // click.
    const std::optional<Point> p = plan_geometry::Yoso_Kouten_Near(lastPick_, 0, first, last, scale);
    if (!p) {
        // The first and last sides do not meet: the chain stays open for more sides.
        s_.SijiEndCom_Place(first.X2, first.Y2);
        return;
    }
    removeBand();
    // The last element is cut to end at p. A segment takes p as its end; an arc gets a new start
    // angle and sweep from its start point to p, keeping its turn.
    if (last.R == 0) {
        last.X2 = float(p->x);
        last.Y2 = float(p->y);
    } else {
        const plan_geometry::ArcAngles k =
            plan_geometry::Enko_Kakudo_Make({last.X1, last.Y1}, last.Y2, plan_geometry::Yoso_Tanten_Get(last)->start, *p);
        last.X2 = float(k.start);
        last.Y2 = float(k.sweep);
    }
    // The first element is cut to begin at p in the same way, with an arc keeping its end point.
    if (first.R == 0) {
        first.X1 = float(p->x);
        first.Y1 = float(p->y);
    } else {
        const plan_geometry::ArcAngles k =
            plan_geometry::Enko_Kakudo_Make({first.X1, first.Y1}, first.Y2, *p, plan_geometry::Yoso_Tanten_Get(first)->end);
        first.X2 = float(k.start);
        first.Y2 = float(k.sweep);
    }
    // Here the trimmed chain itself, arcs included, is registered; only the two-element case
    // passes chords.
    const std::optional<Point> inner = plan_geometry::Ryoiki_NaiTen_Get(chain_, scale);
    Ryoiki_Touroku(s_, inner ? *inner : lastPick_, chain_);
    finish();
}

}  // namespace plan_screen
