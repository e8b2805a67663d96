/*
 * Traces the whole outline round a click. leftClick first runs the rectangle finder
 * KukeiRyoiki_Get and then restores the command step, which the finder may change. When the result
 * kind is Touroku::Perimeter, its sides become rect_ and are widened into band_. ZenSyu_Candidates
 * gathers the elements that reach into the band, Line_Kasanari_Merge merges them, and Ryoiki_Make
 * walks the outline from the click. rect_, band_ and outline_ hold the results of the last click.
 */
#include "plan_screen/cmd_regionperimeter.h"

#include "handover/handover.h"
#include "plan_data/primitives.h"
#include "plan_geometry/insidepoint.h"
#include "plan_screen/cmd_regionrect.h"

namespace plan_screen {

using plan_geometry::ElementList;
using plan_geometry::KyokaiLine;
using plan_geometry::Point;
using plan_geometry::Sides;

namespace {

constexpr double kBandDistance = -2000;  // outwards
constexpr plan_geometry::Colour kBandColour = plan_geometry::kRed;

}  // namespace

QString perimeterName() { return QStringLiteral("領域全周"); }

ElementList ZenSyu_Candidates(const Sides& band, const plan_data::FloorSets& floor, const plan_geometry::PlanScale& scale)
{
    // An element counts when either end point lies inside the band; an element whose end points
    // cannot be had never counts.
    auto inside = [&](const KyokaiLine& e) {
        const std::optional<plan_geometry::Ends> ends = plan_geometry::Yoso_Tanten_Get(e);
        return ends && (plan_geometry::Ryoiki_Naiten_CHK(ends->start, band, scale) ||
                        plan_geometry::Ryoiki_Naiten_CHK(ends->end, band, scale));
    };
    ElementList list;
    for (const auto* lines : {&floor.KyokaiLineT6, &floor.KyokaiLineT5})
        for (const KyokaiLine& e : *lines)
            if (inside(e)) plan_geometry::Yoso_Add(e, list);
    for (const auto* walls : {&floor.WallData, &floor.JnkWallData})
        for (const plan_data::WallRec& w : *walls)
            if (inside(w.center)) {
                plan_geometry::Yoso_Add(w.face1, list);
                plan_geometry::Yoso_Add(w.face2, list);
            }
    // A column is taken whole: the search stops at the first side with an end in the band, and
    // then every side is added, straightened.
    for (const plan_data::TogoClum& c : floor.TogoClumData) {
        bool any = false;
        for (KyokaiLine e : c.sides) {
            e.R = 0;
            if ((any = inside(e))) break;
        }
        if (!any) continue;
        for (KyokaiLine e : c.sides) {
            e.R = 0;
            plan_geometry::Yoso_Add(e, list);
        }
    }
    return list;
}

void PerimeterCommand::start()
{
    if (s_.cmdMsg().waiting()) return;
    s_.cmdMsg().show(QStringLiteral(" 領域を指示。"));
    s_.editCmd().step = 0;
}

void PerimeterCommand::leftClick(double x, double y)
{
    // With no free row the click is ignored, and the previous results stay.
    if (!handover::T5MakeSiki_Room(s_.state().t5)) return;
    rect_.clear();
    band_.clear();
    outline_ = {};
    const int step = s_.editCmd().step;
    const TourokuResult found = KukeiRyoiki_Get(s_, x, y);
    // Tracing an outline is no step of the command.
    s_.editCmd().step = step;
    const plan_data::PlanPictures& p = s_.pictures();
    const plan_geometry::PlanScale scale = p.planScale();
    plan_data::PicturesCanvas canvas(p);
    // Without a rectangle round the click (the finder or the registration has said why) the band
    // is empty and nothing is a candidate: the walk then says that it found no outline either.
    if (found.kind == Touroku::Perimeter) {
        rect_ = found.sides;
        band_ = plan_geometry::Ryoiki_NaiSen_Make(rect_, kBandDistance, scale, canvas, kBandColour, 0);
    }
    // An empty band gives an empty candidate list without any search.
    ElementList candidates = band_.empty() ? ElementList{} : ZenSyu_Candidates(band_, s_.floor().sets, scale);
    const ElementList merged = plan_geometry::Line_Kasanari_Merge(candidates, scale, &canvas);
    outline_ = plan_geometry::Ryoiki_Make({x, y}, merged, canvas, scale);
}

}  // namespace plan_screen
