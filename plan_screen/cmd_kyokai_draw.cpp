/*
 * Lays provisional boundary lines through the steps kept in EditCmd::step. Step 0 takes a
 * reference grid line; step 1 takes either a grid crossing on it (turning mode) or any other point
 * (parallel mode); step 2 takes the side or a parallel element; step 3 waits for a typed distance.
 * The arrow, the perpendicular and the construction line are XOR figures, each with an XorShown
 * flag, so drawing one again removes it only when it is on the picture. Each line made is pushed
 * onto the KariLine of the KyokaiWork shared with the real-line command, and clearConstruction
 * empties every field before the next reference.
 */
#include "plan_screen/cmd_kyokai_draw.h"

#include "plan_data/primitives.h"
#include "plan_geometry/crossings.h"

#include <QRegularExpression>

#include <cmath>

namespace plan_screen {

using plan_data::kDashDot;
using plan_data::kDot;
using plan_data::kSolid;
using plan_geometry::kDegToRad;

namespace {

const QString kPickRef = QStringLiteral("基準線又は柱･壁の線を指示");
const QString kPickRefAgain = QStringLiteral("基準線又は柱･壁の端点を指示");
// Distance from the direction point to each end of a turned construction line.
constexpr double kFar = 50000;
// Passed to Yoso_Heiko_Offset for every provisional line added.
constexpr double kProvisional = 100000;

// The number a distance text starts with, in millimetres; 0 when it starts with none.
double leadingNumber(const QString& text)
{
    // An optional sign, then digits with an optional point, or a point with digits: "1200[Ret]"
    // gives 1200, " -3.5m" gives -3.5, ".5" gives 0.5 and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

}  // namespace

int Kakudo_Snap(double m)
{
    // Upper bounds of the bands (each includes its bound) and their turns. The bands of 30 and
    // 150 are 20 degrees wide, those of 45 and 165 only 10.
    static const struct {
        double upTo;
        int turn;
    } bands[] = {{7.5, 0},     {22.5, 15},   {42.5, 30},   {52.5, 45},   {67.5, 60},
                 {82.5, 75},   {97.5, 90},   {112.5, 105}, {127.5, 120}, {142.5, 135},
                 {162.5, 150}, {172.5, 165}};
    // The first band whose bound m does not pass wins: m = 40 gives 30, m = 42.5 gives 30 and m =
    // 45 gives 45; past 172.5 the turn is 0 again.
    for (const auto& b : bands)
        if (m <= b.upTo) return b.turn;
    return 0;
}

std::optional<KyokaiLine> Get_Wall_Kyokai_Line_On_SijiTen(const PlanScreen& s, Point click)
{
    const plan_geometry::PlanScale scale = s.pictures().planScale();
    const plan_data::FloorSets& sets = s.floor().sets;
    // Columns are tried before structural boundary lines, and these before walls with face1 before
    // face2, so where elements overlap the first one found wins.
    for (const plan_data::TogoClum& c : sets.TogoClumData)
        for (const KyokaiLine& side : c.sides)
            if (plan_geometry::Yoso_Hit_CHK(click, side, scale)) return side;
    for (const KyokaiLine& e : sets.KyokaiLineT5)
        if (plan_geometry::Yoso_Hit_CHK(click, e, scale)) return e;
    for (const plan_data::WallRec& w : sets.WallData) {
        if (plan_geometry::Yoso_Hit_CHK(click, w.face1, scale)) return w.face1;
        if (plan_geometry::Yoso_Hit_CHK(click, w.face2, scale)) return w.face2;
    }
    return std::nullopt;
}

void KyokaiSenSakuzu::start()
{
    SnapMarks_Clear(s_.snapMarks());
    EditCmd& e = s_.editCmd();
    e.step = 0;
    e.pick1 = e.pick2 = Point{};
    s_.controls.kariEndReal = false;
    s_.cmdMsg().show(kPickRef);
    s_.controls.helpVisible = true;
}

void KyokaiSenSakuzu::startAgain()
{
    // The reference, the arrow and the construction line were on the picture only.
    clearConstruction();
    s_.controls.angleVisible = false;
    s_.calc().hide();
    s_.WariCom_Show();
    start();
}

void KyokaiSenSakuzu::arrow(Point head, Point tail)
{
    // The arrow is drawn in XOR, so the same call with the same ends takes it off again;
    // removeArrow relies on this.
    plan_data::Yajirusi_Xor_Draw(s_.pictures(), head.x, head.y, tail.x, tail.y, 15, 3 * s_.viewState().ZuScale);
}

void KyokaiSenSakuzu::moveArrow(Point head, Point tail)
{
    removeArrow();
    arrow(head, tail);
    arrowHead_ = head;
    arrowTail_ = tail;
    arrowShown_.set(s_);
    s_.editCmd().pick1 = head;
}

void KyokaiSenSakuzu::drawConstr()
{
    XorLine_Draw(s_.pictures(), Point{drawnConstr_.X1, drawnConstr_.Y1}, Point{drawnConstr_.X2, drawnConstr_.Y2},
                 kRedXor, kDashDot);
}

void KyokaiSenSakuzu::removeConstr()
{
    // The line is drawn again only when the flag says it is on the picture; otherwise a second XOR
    // draw would add it instead of removing it.
    if (constrShown_.on(s_)) drawConstr();
    constrShown_.clear();
}

void KyokaiSenSakuzu::removeArrow()
{
    if (arrowShown_.on(s_)) arrow(arrowHead_, arrowTail_);
    arrowShown_.clear();
    s_.editCmd().pick1 = s_.editCmd().pick2 = Point{};
}

void KyokaiSenSakuzu::leftClick(double x, double y)
{
    EditCmd& e = s_.editCmd();
    const plan_data::PlanPictures& p = s_.pictures();
    switch (e.step) {
    case 0: {
        // A full set of provisional lines takes no further construction.
        if (int(w_->KariLine.size()) >= kKariLineCapacity) {
            Kyokai_Refuse(QStringLiteral("仮線は%1本までです。\r境界仮線終了で実線の作図に進んで下さい。").arg(kKariLineCapacity),
                          QStringLiteral("境界線作図エラー"));
            return;
        }
        const ToorisinPicked pick = ToorisinPick(p, s_.T5KojiFolder(), x, y);
        // A click off every reference line is ignored, and the step stays 0.
        if (!pick.hit()) return;
        refKind_ = pick.kind;
        e.refLine = pick.e;
        e.step = 1;
        s_.WariCom_Hide();
        s_.cmdMsg().show(QStringLiteral("境界線の方向を指示(基準線の交点ｸﾘｯｸ→回転)"));
        return;
    }
    case 1: {
        double sx = x, sy = y;
        const bool snapped = ToorisinSnap(p, s_.T5KojiFolder(), s_.snapMarks(), sx, sy);
        SnapMarks_Clear(s_.snapMarks());
        if (snapped) {
            const Point at{sx, sy};
            // The crossing must lie on the picked reference; a crossing on another grid line only
            // is ignored.
            if (!plan_geometry::Yoso_TenOn_CHK(at, e.refLine, p.planScale())) return;
            // At an end of a reference segment the line has no direction to turn from.
            const std::optional<plan_geometry::HoukouTen> h = plan_geometry::Yoso_Houkou_Ten(at, e.refLine);
            if (!h) return;
            // The reference is painted over in background and redrawn dash-dotted in the grid
            // colour before the turning figures are drawn.
            plan_data::Yoso_Draw(p, refKind_, e.refLine, plan_data::kPlanBackground, kSolid);
            plan_data::Yoso_Draw(p, refKind_, e.refLine, kGridColour, kDashDot);
            removeArrow();
            hasDir_ = true;
            e.dirPoint = at;
            // Kakudo_Snap_Draw turns towards farA_ and farB_ relative to baseAngle_, and the
            // dotted perpendicular runs from the crossing to perpEnd_.
            farA_ = h->f1;
            farB_ = h->f2;
            baseAngle_ = h->angle;
            perpEnd_ = h->g;
            XorLine_Draw(p, at, perpEnd_, kPerpendicularColour, kDot);
            perpShown_.set(s_);
            e.step = 2;
            s_.cmdMsg().show(QStringLiteral("境界線の方向を指示"));
            s_.controls.angleVisible = true;
            return;
        }
        // Away from a grid crossing: a line parallel to the reference, and this click is the
        // side (or the element) already.
        constr_ = e.refLine;
        constrSet_ = true;
        drawnConstr_ = e.refLine;
        e.step = 2;
        // step2 runs with this same click, so in parallel mode the side point needs no second
        // click.
        step2(Point{x, y});
        return;
    }
    case 2:
        step2(Point{x, y});
        return;
    default:
        return;  // a distance is being typed
    }
}

void KyokaiSenSakuzu::step2(Point click)
{
    EditCmd& e = s_.editCmd();
    // In the turning mode the construction line follows the mouse; a click without a move
    // before it turns it here.
    if (turning() && !constrSet_) Kakudo_Snap_Draw(click);
    const std::optional<KyokaiLine> hit = Get_Wall_Kyokai_Line_On_SijiTen(s_, click);
    // Only an element parallel to the reference becomes a provisional line at once; any other
    // click is the side for a typed distance.
    if (hit && plan_geometry::Yoso_Heiko_CHK(*hit, e.refLine)) {
        eraseConstruction();
        addKariLine(*hit);
        s_.cmdMsg().show(kPickRef);
        s_.controls.helpVisible = true;
        // The calculator's result and formula are emptied for the next distance.
        s_.state().sheet.CalcKekka.clear();
        s_.state().sheet.CalcSiki.clear();
        s_.controls.kariEndVisible = true;
        // The view buttons stay hidden until a distance ends a construction.
        clearConstruction();
        return;
    }
    s_.controls.angleVisible = false;
    s_.cmdMsg().show(QStringLiteral("境界線までの距離を入力(例→1200[Ret])。"));
    e.step = 3;
    s_.state().sheet.CalcKekka.clear();
    s_.state().sheet.CalcSiki.clear();
    side_ = click;
    e.rect1 = click;
    s_.controls.kariEndVisible = false;
    // In turning mode the calculator is placed at the direction point; otherwise 0, 0 is passed.
    s_.T5CalcPicture_Place(turning() ? e.dirPoint.x : 0, turning() ? e.dirPoint.y : 0);
    s_.calc().comboText = s_.state().sheet.CalcSikiMae;
}

void KyokaiSenSakuzu::distanceEntered(const QString& distance)
{
    EditCmd& e = s_.editCmd();
    // A distance arriving at any other step is ignored.
    if (e.step != 3) return;
    s_.calc().hide();
    eraseConstruction();
    s_.WariCom_Show();
    const double d = leadingNumber(distance);
    // made starts as a copy of the construction line, so its kind carries over and only the offset
    // or the radius changes.
    KyokaiLine made = constr_;
    if (constr_.R == 0) {
        // v comes from the foot of the side point on the line, the side point and d; with no foot,
        // v stays zero and the copy lies on the construction line itself.
        const std::optional<Point> f = plan_geometry::FootPoint_Get(side_, constr_);
        const Point v = f ? plan_geometry::OffsetVector_Get(*f, side_, d) : Point{};
        made.X1 = float(constr_.X1 + v.x);
        made.Y1 = float(constr_.Y1 + v.y);
        made.X2 = float(constr_.X2 + v.x);
        made.Y2 = float(constr_.Y2 + v.y);
    } else {
        // An arc grid line: a concentric arc on the side of the click. A click on the arc
        // itself takes the outer side.
        const double out = plan_geometry::Ten_Kyori_Get(Point{constr_.X1, constr_.Y1}, side_);
        // A side inside the circle shrinks the radius, and any other side grows it: with R = 3000,
        // a side 2000 from the centre and d = 1200, the radius becomes 1800; with a side 3500 away
        // it becomes 4200.
        const double r = out < constr_.R ? constr_.R - d : constr_.R + d;
        // R = 3000 on the inner side with d = 2999.5 gives 0.5, which is under 1, so the command
        // refuses and adds nothing.
        if (r < 1) {
            Kyokai_Refuse(QStringLiteral("円弧の半径が無くなる距離です。\r仮線は作図しません。"),
                          QStringLiteral("境界線作図エラー"));
            clearConstruction();
            s_.controls.kariEndVisible = !w_->KariLine.empty();
            s_.cmdMsg().show(kPickRefAgain);
            s_.Menu_Botn_Enable();
            return;
        }
        made.R = float(r);
    }
    addKariLine(made);
    s_.KariEndCom_Place(turning() ? e.dirPoint.x : 0, turning() ? e.dirPoint.y : 0);
    s_.cmdMsg().show(kPickRefAgain);
    s_.controls.angleVisible = false;
    clearConstruction();
    s_.Menu_Botn_Enable();
}

void KyokaiSenSakuzu::addKariLine(const KyokaiLine& e)
{
    // The stored and drawn line is the offset result k, not e itself.
    const KyokaiLine k = plan_geometry::Yoso_Heiko_Offset(e, kProvisional);
    w_->KariLine.push_back(k);
    plan_data::Yoso_Draw(s_.pictures(), plan_data::Yoso_Kind(k), k, kKariLineColour, kSolid);
}

void KyokaiSenSakuzu::eraseConstruction()
{
    const plan_data::PlanPictures& p = s_.pictures();
    const KyokaiLine& ref = s_.editCmd().refLine;
    // In parallel mode the reference was not redrawn at step 1, so it is painted over in
    // background here before the grid look is put back below.
    if (!turning()) {
        removeArrow();
        plan_data::Yoso_Draw(p, refKind_, ref, plan_data::kPlanBackground, kSolid);
    } else {
        if (perpShown_.on(s_)) XorLine_Draw(p, s_.editCmd().dirPoint, perpEnd_, kPerpendicularColour, kDot);
        perpShown_.clear();
        removeArrow();
        removeConstr();
    }
    // refKind_ 0 means no reference is held, so nothing is redrawn.
    if (refKind_ != 0) plan_data::Yoso_Draw(p, refKind_, ref, kGridColour, kDashDot);
}

void KyokaiSenSakuzu::clearConstruction()
{
    EditCmd& e = s_.editCmd();
    e.step = 0;
    e.pick1 = e.pick2 = e.rect1 = e.dirPoint = Point{};
    e.refLine = KyokaiLine{};
    refKind_ = 0;
    hasDir_ = false;
    baseAngle_ = 0;
    farA_ = farB_ = perpEnd_ = side_ = Point{};
    constr_ = drawnConstr_ = KyokaiLine{};
    constrSet_ = false;
    // The flags are cleared without drawing, because the figures are either already erased or gone
    // with the picture.
    arrowShown_.clear();
    perpShown_.clear();
    constrShown_.clear();
}

void KyokaiSenSakuzu::mouseMove(double x, double y)
{
    const EditCmd& e = s_.editCmd();
    const Point mouse{x, y};
    // At step 1 the arrow runs from the mouse to its foot on the reference: the perpendicular foot
    // on a segment, or on an arc the circle point in the mouse's direction from the centre.
    if (e.step == 1) {
        Point foot;
        if (e.refLine.R == 0) {
            const std::optional<Point> f = plan_geometry::FootPoint_Get(mouse, e.refLine);
            if (!f) return;
            foot = *f;
        } else {
            const double a = plan_geometry::VectorAngle_Get(x - e.refLine.X1, y - e.refLine.Y1);
            foot = Point{e.refLine.X1 + e.refLine.R * std::cos(a), e.refLine.Y1 + e.refLine.R * std::sin(a)};
        }
        moveArrow(mouse, foot);
        s_.editCmd().pick2 = foot;
    } else if (e.step == 2 && turning()) {
        Kakudo_Snap_Draw(mouse);
    }
}

void KyokaiSenSakuzu::Kakudo_Snap_Draw(Point mouse)
{
    const Point dir = s_.editCmd().dirPoint;
    const double a = plan_geometry::VectorAngle_Get(mouse.x - dir.x, mouse.y - dir.y) / kDegToRad;
    double diff = a - baseAngle_;
    // Only differences below -180 are wrapped: with base 170 and the mouse at -170, the difference
    // -340 becomes 20.
    if (diff < -180) diff += 360;
    const int sign = diff > 0 ? 1 : diff < 0 ? -1 : 0;
    // This is the signed snapped turn: with base 90 and the mouse at 130, diff is 40 and t = 30;
    // with the mouse at 50, diff is -40 and t = -30.
    const int t = sign * Kakudo_Snap(std::abs(diff));

    moveArrow(mouse, dir);
    removeConstr();

    // Each end lies kFar from the direction point, along a far point's direction turned by t
    // degrees; a negative far angle is first moved into 0 to 360.
    auto towards = [&](Point far) {
        double g = plan_geometry::VectorAngle_Get(far.x - dir.x, far.y - dir.y) / kDegToRad;
        if (g < 0) g += 360;
        const double r = (t + g) * kDegToRad;
        return Point{dir.x + kFar * std::cos(r), dir.y + kFar * std::sin(r)};
    };
    const Point a1 = towards(farA_), b1 = towards(farB_);
    constr_ = KyokaiLine{float(a1.x), float(a1.y), 0, float(b1.x), float(b1.y)};
    constrSet_ = true;
    s_.controls.angleText = QString::number(std::abs(t)) + QStringLiteral("度");
    drawnConstr_ = constr_;
    drawConstr();
    constrShown_.set(s_);
}

void KyokaiSenSakuzu::KariEndCom_Click()
{
    if (s_.cmdMsg().waiting()) return;
    // What the construction left on the picture goes before the crossings are marked.
    if (s_.editCmd().step == 1 || s_.editCmd().step == 2) eraseConstruction();
    s_.controls.angleVisible = false;
    PlanScreen& s = s_;  // this command ends with the next call
    s.startCommand(kyokaiRealName(), s.controls.cmdName);
}

}  // namespace plan_screen
