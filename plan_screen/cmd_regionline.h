#pragma once
// 境界線領域, the boundary-line region: the estimator picks the sides of a region one by one
// (wall faces, column sides, boundary lines, sides of regions taken), each pick cutting the
// previous side at their corner, and 指示終了 closes the chain and registers it as a region.

#include "plan_screen/planscreen.h"

namespace plan_screen {

QString lineRegionName();  // "境界線領域"

// The most sides one chain takes.
constexpr int kChainMax = 16;

// The element under a click, searched in the order walls (each face 1, then face 2), secondary
// walls, column sides, structural and own boundary lines, sides of the regions taken.
std::optional<plan_geometry::KyokaiLine> KyokaiRyoiki_Pick(plan_geometry::Point click,
                                                           const plan_data::FloorSets& floor,
                                                           const std::vector<RegionRec>& taken,
                                                           const plan_geometry::PlanScale& scale);

class LineRegionCommand : public EditCommand {
public:
    explicit LineRegionCommand(PlanScreen& s) : s_(s) {}
    void start() override;
    void leftClick(double x, double y) override;
    // Closes the chain into a region.
    void SijiEndCom_Click() override;
    // The chain's band is gone with the drawing: the region is picked again from its first side.
    void startAgain() override;

    const plan_geometry::Sides& chain() const { return chain_; }

private:
    // The chain's rubber band and its corner marks drawn once more, which takes them away.
    void removeBand();
    // After a close: an empty chain and the prompt for the first side of the next region.
    void finish();

    PlanScreen& s_;
    plan_geometry::Sides chain_;     // KyokaiRyoikiSen
    plan_geometry::Point lastPick_;  // KyokaiRyoikiSiji
};

}  // namespace plan_screen
