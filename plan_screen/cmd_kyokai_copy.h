#pragma once
// 平行コピー: own boundary lines selected with a rectangle (single lines added or taken out by
// a click), then copied by the vector between two grid crossings. A copy that would lie on an
// own line already there, ends in the same order, is refused as a whole.

#include "plan_screen/cmd_kyokai.h"

namespace plan_screen {

// The copies of `selected` moved by v (an arc by its centre), or nothing when one of them
// would lie on a line of `own` with the same ends in the same order, within 1 mm.
std::optional<std::vector<KyokaiLine>> HeikoCopy_Lines(const std::vector<KyokaiLine>& own,
                                                       const std::vector<KyokaiLine>& selected, Point v);

// 平行複写: copies boundary lines parallel at a typed distance.
class HeikoCopy : public EditCommand {
public:
    explicit HeikoCopy(PlanScreen& s) : s_(s) {}  // a command of the screen s
    void start() override;
    void leftClick(double x, double y) override;
    void SijiEndCom_Click() override;  // the selection is complete
    void startAgain() override;        // the selection shown is gone: chosen anew

    const std::vector<char>& selection() const { return flags_; }

private:
    void CopyYoso_Waku_Select(Point c1, Point c2);
    void CopyYoso_Tuika_Sakujyo(Point click);
    void HeikoCopy_Exec();
    // Back to the first corner after a copy or a refusal.
    void restart();
    void drawLine(std::size_t i, quint32 colour);

    PlanScreen& s_;
    std::vector<char> flags_;  // selection flag of each own line
};

}  // namespace plan_screen
