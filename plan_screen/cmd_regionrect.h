#pragma once
// 矩形領域, the rectangle region: one click inside a room takes it. Four test lines run from
// the click at right angles to each other; on each the nearest element crossed (a side of a
// region already taken, a boundary line, a wall or secondary-wall face, a column side) becomes
// a side of the region, which Ryoiki_Touroku closes and turns into an area row.

#include "plan_screen/planscreen.h"

namespace plan_screen {

QString rectRegionName();  // "矩形領域"

// The sides found round `click`, at most four, each once, in the order of the test lines
// (right first; the others at 90, 180 and 270 degrees from the direction of the first side found
// when it is straight and not straight ahead, else up, left and down). Each test line is shown
// while it is searched; one that crosses nothing stays on the plan.
plan_geometry::Sides KukeiRyoiki_Sides(plan_geometry::Point click, const plan_data::FloorSets& floor,
                                       const std::vector<RegionRec>& taken, const plan_data::PlanPictures& p);

// One click of the finder, shared with 領域全周: the free-row check, the sides, and their
// registration under the command in progress. Refused (after the message) when no row is
// free or no side lies round the click.
TourokuResult KukeiRyoiki_Get(PlanScreen& s, double x, double y);

class RectRegionCommand : public EditCommand {
public:
    explicit RectRegionCommand(PlanScreen& s) : s_(s) {}
    void start() override;
    void leftClick(double x, double y) override { KukeiRyoiki_Get(s_, x, y); }

private:
    PlanScreen& s_;
};

}  // namespace plan_screen
