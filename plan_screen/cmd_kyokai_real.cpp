/*
 * Draws real boundary lines between crossings of the provisional lines. start computes the
 * crossings into the shared KyokaiWork and marks each one with an XOR circle. Every click then
 * snaps to the nearest crossing: the first click holds the start point, and the next ends a
 * segment or, off any crossing, picks a provisional arc whose end the following click gives.
 * Finished lines collect in JissenLine until KariEndCom_Click appends them to the floor's own
 * lines, saves them, erases the marks and provisional lines, resets the work and starts the
 * provisional-line command again.
 */
#include "plan_screen/cmd_kyokai_real.h"

#include "plan_data/primitives.h"
#include "plan_geometry/crossings.h"
#include "plan_geometry/elementlist.h"

#include <cmath>

namespace plan_screen {

using plan_data::kSolid;

namespace {

constexpr double kMarkSize = 25;

}  // namespace

std::vector<Point> KariSen_Kouten_Get(const std::vector<KyokaiLine>& kari, const plan_data::FloorSets& sets,
                                      const plan_geometry::PlanScale& scale, bool& overflow, int capacity)
{
    std::vector<Point> out;
    overflow = false;
    // A point that Ten_Onaji finds equal to one already held is dropped before the capacity test,
    // so a repeat never sets overflow; with capacity 2, the sequence A, B, A, C keeps A and B and
    // sets overflow at C.
    auto offer = [&](Point p) {
        for (const Point& q : out)
            if (Ten_Onaji(p, q)) return;
        if (int(out.size()) >= capacity) {
            overflow = true;
            return;
        }
        out.push_back(p);
    };
    auto crossings = [&](const KyokaiLine& a, const KyokaiLine& b) {
        const plan_geometry::Kouten k = plan_geometry::Yoso_Kouten(1, a, b, scale);
        // A crossing on either axis of the model is not taken.
        if (k.count >= 1 && k.p1.x != 0 && k.p1.y != 0) offer(k.p1);
        if (k.count >= 2 && k.p2.x != 0 && k.p2.y != 0) offer(k.p2);
    };
    for (const KyokaiLine& e : kari) {
        if (const std::optional<plan_geometry::Ends> ends = plan_geometry::Yoso_Tanten_Get(e)) {
            offer(ends->start);
            offer(ends->end);
        }
    }
    // Every ordered pair is tried, a with b and b with a, and offer absorbs the duplicates this
    // gives.
    for (std::size_t i = 0; i < kari.size(); ++i)
        for (std::size_t j = 0; j < kari.size(); ++j)
            if (i != j) crossings(kari[i], kari[j]);
    for (const KyokaiLine& e : kari)
        for (const KyokaiLine& t5 : sets.KyokaiLineT5) crossings(e, t5);
    for (const KyokaiLine& e : kari) {
        for (const plan_data::WallRec& w : sets.WallData) {
            crossings(e, w.face1);
            crossings(e, w.face2);
        }
    }
    for (const KyokaiLine& e : kari)
        for (const plan_data::TogoClum& c : sets.TogoClumData)
            for (const KyokaiLine& side : c.sides) crossings(e, side);
    return out;
}

std::optional<KyokaiLine> JissenArc_Pick(const std::vector<KyokaiLine>& kari, Point start, Point click,
                                         const plan_geometry::PlanScale& scale)
{
    for (const KyokaiLine& e : kari) {
        // Only an arc (R above 0) that lies under the click and has the start point on it
        // qualifies.
        if (e.R <= 0 || !plan_geometry::Yoso_Hit_CHK(click, e, scale) || !plan_geometry::Yoso_TenOn_CHK(start, e, scale))
            continue;
        const Point centre{e.X1, e.Y1};
        const double from = plan_geometry::LineAngle_Get(start, centre);
        double sweep = plan_geometry::LineAngle_Get(click, centre) - from;
        // The sweep is folded into -180 to 180: a start at 350 degrees and a click at 10 give
        // -340, then 20; a start at 10 and a click at 350 give -20.
        if (sweep > 180) sweep -= 360;
        if (sweep < -180) sweep += 360;
        if (sweep == 0) continue;
        // For an arc, X1 and Y1 hold the centre, X2 the start angle and Y2 the sweep; lineTo and
        // the zero check in leftClick read the fields this way.
        return KyokaiLine{e.X1, e.Y1, e.R, float(from), float(sweep)};
    }
    return std::nullopt;
}

void JissenSakuzu::start()
{
    KariSen_Kouten_Make();
    s_.controls.kariEndReal = true;
    s_.cmdMsg().show(QStringLiteral(" 境界線の始点を指示"));
    SnapMarks_Clear(s_.snapMarks());
    EditCmd& e = s_.editCmd();
    e.step = 0;
    e.pick1 = Point{};
    w_->startHeld = false;
    w_->start = Point{};
    w_->arc.reset();
}

void JissenSakuzu::startAgain()
{
    // The rubber line went with the old picture, so its flag is cleared without drawing.
    rubberShown_.clear();
    w_->startHeld = false;
    w_->start = Point{};
    w_->arc.reset();
    markCrossings();
    SnapMarks_Clear(s_.snapMarks());
    s_.WariCom_Show();
    s_.cmdMsg().show(QStringLiteral(" 境界線の始点を指示"));
}

void JissenSakuzu::KariSen_Kouten_Make()
{
    bool overflow = false;
    w_->KariKouten = KariSen_Kouten_Get(w_->KariLine, s_.floor().sets, s_.pictures().planScale(), overflow);
    markCrossings();
    if (overflow)
        Kyokai_Refuse(QStringLiteral("交点が%1個を超えました。\r超えた交点は使えません。").arg(kKariKoutenCapacity),
                      QStringLiteral("境界線作図エラー"));
}

void JissenSakuzu::markCrossings()
{
    // Drawing the same circles again takes them off, as KariEndCom_Click does.
    for (const Point& p : w_->KariKouten) plan_data::CircleMark_Draw(s_.pictures(), p.x, p.y, kRedXor, kMarkSize);
    marksShown_.set(s_);
}

KyokaiLine JissenSakuzu::lineTo(Point to) const
{
    if (!w_->arc) return KyokaiLine{float(w_->start.x), float(w_->start.y), 0, float(to.x), float(to.y)};
    const KyokaiLine& a = *w_->arc;
    // Enko_Kakudo_Make gets the centre, the sweep picked (Y2), the start point and to, and gives
    // the start angle and sweep of the arc in progress.
    const plan_geometry::ArcAngles g = plan_geometry::Enko_Kakudo_Make({a.X1, a.Y1}, a.Y2, w_->start, to);
    return KyokaiLine{a.X1, a.Y1, a.R, float(g.start), float(g.sweep)};
}

void JissenSakuzu::showRubber(Point to)
{
    removeRubber();
    // rubber_ keeps the drawn shape, so removeRubber can XOR the very same figure off.
    rubber_ = lineTo(to);
    plan_data::Rubber_Draw(s_.pictures(), plan_data::Yoso_Kind(rubber_), rubber_, kRedXor);
    rubberShown_.set(s_);
    s_.editCmd().pick1 = to;
}

void JissenSakuzu::removeRubber()
{
    if (rubberShown_.on(s_)) plan_data::Rubber_Draw(s_.pictures(), plan_data::Yoso_Kind(rubber_), rubber_, kRedXor);
    rubberShown_.clear();
    s_.editCmd().pick1 = Point{};
}

void JissenSakuzu::leftClick(double x, double y)
{
    // With no crossings no click counts, and this also keeps the index call below from meeting an
    // empty list.
    if (w_->KariKouten.empty()) return;
    const plan_geometry::PlanScale scale = s_.pictures().planScale();
    const Point click{x, y};
    // The nearest crossing is used as the start and, for a segment, as the end, however far the
    // click is.
    const std::size_t k = *plan_geometry::Get_NearTen_Index(click, w_->KariKouten);
    const Point c = w_->KariKouten[k];
    if (!w_->startHeld) {
        w_->startHeld = true;
        w_->start = c;
        s_.WariCom_Hide();
        s_.cmdMsg().show(QStringLiteral(" 境界線の終点を指示。円弧の場合→円弧をｸﾘｯｸ"));
        return;
    }
    // A click on a crossing picks it, as the nearest one at any distance does elsewhere; a click
    // elsewhere on a provisional arc through the start point lays the line along that arc.
    const double zoom = scale.zoomRate == 0 ? 1 : scale.zoomRate;
    // The tolerance is in picture units: zuScale 10 at zoom 2 gives 7.5, and a zoom rate of 0
    // counts as 1.
    const bool onCrossing = plan_geometry::Ten_Kyori_Get(click, c) <= scale.zuScale * 1.5 / zoom;
    // An arc can be picked only while a start is held, no arc is held yet and the click is off the
    // nearest crossing.
    if (!w_->arc && !onCrossing) {
        if (const std::optional<KyokaiLine> arc = JissenArc_Pick(w_->KariLine, w_->start, click, scale)) {
            w_->arc = *arc;
            showRubber(click);
            s_.cmdMsg().show(QStringLiteral(" 円弧の終点を指示。"));
            return;
        }
    }
    KyokaiLine line;
    if (w_->arc) {
        // The arc ends at the crossing clicked when that lies on its circle (so that it meets
        // the line through that crossing), else where the click's direction meets the circle.
        const KyokaiLine& a = *w_->arc;
        // The circle test uses the full circle of the arc, 0 to 360 degrees.
        const bool onCircle = plan_geometry::Yoso_TenOn_CHK(c, KyokaiLine{a.X1, a.Y1, a.R, 0, 360}, scale);
        line = lineTo(onCrossing && onCircle ? c : click);
        if (line.Y2 == 0) return;  // no arc of no length
    } else {
        if (Ten_Onaji(c, w_->start)) return;  // no line of no length
        line = lineTo(c);
    }
    // At capacity the click is refused, while the start point, the arc and the rubber stay held.
    if (int(w_->JissenLine.size()) >= kJissenLineCapacity) {
        Kyokai_Refuse(QStringLiteral("実線は%1本までです。\r実線終了で境界線に加えて下さい。").arg(kJissenLineCapacity),
                      QStringLiteral("境界線作図エラー"));
        return;
    }
    removeRubber();
    w_->JissenLine.push_back(line);
    plan_data::Yoso_Draw(s_.pictures(), plan_data::Yoso_Kind(line), line, kRealLineColour, kSolid);
    w_->startHeld = false;
    w_->start = Point{};
    w_->arc.reset();
    s_.WariCom_Show();
    s_.cmdMsg().show(QStringLiteral(" 境界線の始点を指示。"));
}

void JissenSakuzu::mouseMove(double x, double y)
{
    // Before a start point is held there is nothing to stretch.
    if (!w_->startHeld) return;
    showRubber(Point{x, y});
}

void JissenSakuzu::KariEndCom_Click()
{
    if (s_.cmdMsg().waiting()) return;
    std::vector<KyokaiLine> lines = s_.KyokaiLineT6();
    // The floor's set holds 1024 lines: the real lines are added all together or not at all.
    if (lines.size() + w_->JissenLine.size() > std::size_t(kOwnLineCapacity)) {
        Kyokai_Refuse(QStringLiteral("境界線は1つの階に%1本までです。\r実線を加えると%2本になります。")
                          .arg(kOwnLineCapacity)
                          .arg(lines.size() + w_->JissenLine.size()),
                      QStringLiteral("境界線作図エラー"));
        return;
    }
    lines.insert(lines.end(), w_->JissenLine.begin(), w_->JissenLine.end());
    // Unsaved, the real lines stay held for another try.
    if (!KyoKaiSenFile_Save(s_, lines)) return;

    const plan_data::PlanPictures& p = s_.pictures();
    s_.controls.kariEndReal = false;
    s_.controls.kariEndVisible = false;
    SnapMarks_Clear(s_.snapMarks());
    removeRubber();
    // The crossing marks are XOR-drawn again to take them off, but only if they are still shown.
    if (marksShown_.on(s_))
        for (const Point& c : w_->KariKouten) plan_data::CircleMark_Draw(p, c.x, c.y, kRedXor, kMarkSize);
    marksShown_.clear();
    for (const KyokaiLine& e : w_->KariLine)
        plan_data::Yoso_Draw(p, plan_data::Yoso_Kind(e), e, plan_data::kPlanBackground, kSolid);
    // Each real line is painted over in background, then redrawn in the own-line colour, as it now
    // belongs to the floor.
    for (const KyokaiLine& e : w_->JissenLine) {
        plan_data::Yoso_Draw(p, plan_data::Yoso_Kind(e), e, plan_data::kPlanBackground, kSolid);
        plan_data::Yoso_Draw(p, plan_data::Yoso_Kind(e), e, kOwnLineColour, kSolid);
    }
    *w_ = KyokaiWork{};
    PlanScreen& s = s_;  // this command ends with the next call
    s.startCommand(kyokaiDrawName(), s.controls.cmdName);
    s.Menu_Botn_Enable();
    s.cmdMsg().show(QStringLiteral("基準線又は柱･壁の端点を指示"));
}

}  // namespace plan_screen
