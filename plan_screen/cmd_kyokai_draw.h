#pragma once
// 境界線作図: laying provisional boundary lines. A grid line is picked as the reference; then
// either a wall face, column side or structural boundary line parallel to it takes a
// provisional line at once, or a distance typed on the plan calculator lays one parallel to
// the reference (or to the reference turned about one of its grid crossings by a multiple of
// 15 degrees). 境界仮線終了 then goes on to the real lines (境界実線作図).

#include "plan_screen/cmd_kyokai.h"

namespace plan_screen {

// The snapped turn, in degrees 0 to 165, for a mouse `m` degrees off the perpendicular of the
// reference line (0 to 180): steps of 15 with the bands of the table in the .cpp.
int Kakudo_Snap(double m);

// The first element under a click among the columns' sides, the structural boundary lines and
// the wall faces of the floor shown; nothing when none is hit.
std::optional<KyokaiLine> Get_Wall_Kyokai_Line_On_SijiTen(const PlanScreen& s, Point click);

// 境界線作図: draws boundary lines (境界線) as provisional lines, then ends them.
class KyokaiSenSakuzu : public EditCommand {
public:
    // A command of the screen s drawing into work.
    KyokaiSenSakuzu(PlanScreen& s, std::shared_ptr<KyokaiWork> work) : s_(s), w_(std::move(work)) {}
    void start() override;
    void leftClick(double x, double y) override;
    void mouseMove(double x, double y) override;
    void distanceEntered(const QString& distance) override;
    void KariEndCom_Click() override;  // 仮線終了: the provisional lines (仮線) end
    void startAgain() override;

private:
    bool turning() const { return hasDir_; }
    void step2(Point click);
    void Kakudo_Snap_Draw(Point mouse);
    void arrow(Point head, Point tail);
    // The arrow from the mouse, drawn anew where it now points.
    void moveArrow(Point head, Point tail);
    void removeArrow();
    // The turned construction line as last drawn, in XOR.
    void drawConstr();
    void removeConstr();
    // Takes the construction's figures off the picture and gives the reference line back its
    // grid look.
    void eraseConstruction();
    void clearConstruction();
    void addKariLine(const KyokaiLine& e);

    PlanScreen& s_;
    std::shared_ptr<KyokaiWork> w_;
    int refKind_ = 0;
    bool hasDir_ = false;  // turning mode: a direction point on the reference line
    double baseAngle_ = 0;
    Point farA_, farB_, perpEnd_;
    KyokaiLine constr_;
    bool constrSet_ = false;
    KyokaiLine drawnConstr_;
    Point side_;
    Point arrowHead_, arrowTail_;
    XorShown arrowShown_, perpShown_, constrShown_;
};

}  // namespace plan_screen
