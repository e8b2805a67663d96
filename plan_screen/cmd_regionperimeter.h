#pragma once
// 領域全周, the whole perimeter: traces the complete outline of the region round a click from
// every element near it. The rectangle found round the click is widened into a band 2000 mm
// outside it; every element with an end inside the band is a candidate; overlapping straight
// candidates are merged, and the closed outline round the click is walked through them. Each
// stage is drawn on the plan (band red, candidates cyan, outline red); no row is made.

#include "plan_geometry/regiontrace.h"
#include "plan_screen/planscreen.h"

namespace plan_screen {

QString perimeterName();  // "領域全周"

// The elements with an end inside `band` (for walls and secondary walls an end of the centre
// line, giving both faces; for a column an end of any side, giving all its sides), in the order
// own boundary lines, structural boundary lines, walls, secondary walls, columns.
plan_geometry::ElementList ZenSyu_Candidates(const plan_geometry::Sides& band, const plan_data::FloorSets& floor,
                                             const plan_geometry::PlanScale& scale);

class PerimeterCommand : public EditCommand {
public:
    explicit PerimeterCommand(PlanScreen& s) : s_(s) {}
    void start() override;
    void leftClick(double x, double y) override;

    // ZenSyuLine: the rectangle round the last click and its band; and the outline walked.
    const plan_geometry::Sides& rectangle() const { return rect_; }
    const plan_geometry::Sides& band() const { return band_; }
    const plan_geometry::RegionTrace& outline() const { return outline_; }

private:
    PlanScreen& s_;
    plan_geometry::Sides rect_;
    plan_geometry::Sides band_;
    plan_geometry::RegionTrace outline_;
};

}  // namespace plan_screen
