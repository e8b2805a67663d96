#pragma once
// 境界実線作図: the real boundary lines, each drawn between two crossings of the provisional
// lines. Started by 境界仮線終了, which marks every crossing; 実線終了 adds the real lines to the
// floor's own boundary lines, saves them and goes back to laying provisional lines.

#include "plan_screen/cmd_kyokai.h"

namespace plan_screen {

// The crossings of the provisional lines: their own end points, then their crossings with one
// another, with the structural boundary lines, the wall faces and the column sides, in that
// order; a crossing with x or y exactly 0 is not taken, one within 1 mm of a point held is held
// once. At most `capacity` points; `overflow` tells whether more were found.
std::vector<Point> KariSen_Kouten_Get(const std::vector<KyokaiLine>& kari, const plan_data::FloorSets& sets,
                                      const plan_geometry::PlanScale& scale, bool& overflow,
                                      int capacity = kKariKoutenCapacity);

// The arc a real line takes after a click at `click` on a provisional line of `kari`: the first
// provisional arc under the click whose circle passes through `start`, as an arc from `start`
// turning towards the click by less than a half turn; nothing when no such arc lies there.
std::optional<KyokaiLine> JissenArc_Pick(const std::vector<KyokaiLine>& kari, Point start, Point click,
                                         const plan_geometry::PlanScale& scale);

// 実線作図: turns the provisional lines into solid lines (実線) of the floor.
class JissenSakuzu : public EditCommand {
public:
    // A command of the screen s finishing the lines of work.
    JissenSakuzu(PlanScreen& s, std::shared_ptr<KyokaiWork> work) : s_(s), w_(std::move(work)) {}
    void start() override;  // the 境界仮線終了 face of the button
    void leftClick(double x, double y) override;
    void mouseMove(double x, double y) override;
    void KariEndCom_Click() override;  // 実線終了
    // The crossings stay held and are marked again; the line begun is dropped.
    void startAgain() override;

private:
    void KariSen_Kouten_Make();
    void markCrossings();
    // The line in progress from its start point to `to`: a segment, or along the arc picked.
    KyokaiLine lineTo(Point to) const;
    void showRubber(Point to);
    void removeRubber();

    PlanScreen& s_;
    std::shared_ptr<KyokaiWork> w_;
    XorShown marksShown_;
    XorShown rubberShown_;
    KyokaiLine rubber_;
};

}  // namespace plan_screen
