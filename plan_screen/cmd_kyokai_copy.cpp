/*
 * Runs 平行コピー: own boundary lines are framed by a rectangle, toggled one by one, confirmed with the
 * end button, and then copied by the shift from a source grid crossing to a destination one.
 * Progress lives in EditCmd.step (0 first corner, 1 second corner, 2 add or remove, 4 source, 5
 * destination), and flags_ marks which own lines are chosen, indexed like KyokaiLineT6. A refused
 * or failed copy redraws the plan and returns to step 0; a good one writes the whole enlarged set
 * and draws the copies.
 */
#include "plan_screen/cmd_kyokai_copy.h"

#include "plan_data/primitives.h"
#include "plan_geometry/crossings.h"

#include <cmath>

namespace plan_screen {

namespace {

const QString kFirstCorner = QStringLiteral(" 平行コピー領域の第1点を指示。");

}  // namespace

// Copies keep the order and kind of the selection. If any shifted line matches an own line start
// to start and end to end within 1 mm, nothing is copied: segment (0,0)-(1000,0) with v = (0,3000)
// becomes (0,3000)-(1000,3000), and is refused if that is already an own line.
std::optional<std::vector<KyokaiLine>> HeikoCopy_Lines(const std::vector<KyokaiLine>& own,
                                                       const std::vector<KyokaiLine>& selected, Point v)
{
    std::vector<KyokaiLine> copies;
    for (const KyokaiLine& s : selected) {
        const std::optional<plan_geometry::Ends> se = plan_geometry::Yoso_Tanten_Get(s);
        if (se) {
            const Point s1{se->start.x + v.x, se->start.y + v.y}, s2{se->end.x + v.x, se->end.y + v.y};
            for (const KyokaiLine& j : own) {
                const std::optional<plan_geometry::Ends> je = plan_geometry::Yoso_Tanten_Get(j);
                if (je && Ten_Onaji(je->start, s1) && Ten_Onaji(je->end, s2)) return std::nullopt;
            }
        }
        KyokaiLine c = s;
        c.X1 = float(s.X1 + v.x);
        c.Y1 = float(s.Y1 + v.y);
        // For an arc only the centre moves, because X2 and Y2 hold its angles; a segment moves
        // both ends.
        if (!s.isArc()) {
            c.X2 = float(s.X2 + v.x);
            c.Y2 = float(s.Y2 + v.y);
        }
        copies.push_back(c);
    }
    return copies;
}

void HeikoCopy::start()
{
    // While the command message is waiting, a start leaves everything as it is.
    if (s_.cmdMsg().waiting()) return;
    EditCmd& e = s_.editCmd();
    e.step = 0;
    e.pick1 = e.pick2 = e.rect1 = e.rect2 = Point{};
    // One cleared flag per own line.
    flags_.assign(s_.KyokaiLineT6().size(), 0);
    s_.cmdMsg().show(kFirstCorner);
    s_.controls.helpVisible = false;
}

void HeikoCopy::startAgain()
{
    s_.controls.sijiEndVisible = false;
    s_.copySelection.clear();
    start();
}

void HeikoCopy::drawLine(std::size_t i, quint32 colour)
{
    const KyokaiLine& l = s_.KyokaiLineT6()[i];
    plan_data::Yoso_Draw(s_.pictures(), plan_data::Yoso_Kind(l), l, colour, plan_data::kSolid);
}

void HeikoCopy::leftClick(double x, double y)
{
    EditCmd& e = s_.editCmd();
    const Point click{x, y};
    // The own set can grow between clicks; new lines get a cleared flag and existing flags are
    // kept.
    flags_.resize(s_.KyokaiLineT6().size(), 0);
    switch (e.step) {
    case 0:
        e.rect1 = click;
        e.step = 1;
        s_.cmdMsg().show(QStringLiteral(" 矩形の第２点を指示して下さい。"));
        return;
    case 1:
        e.rect2 = click;
        s_.removeEditBand();
        CopyYoso_Waku_Select(e.rect1, e.rect2);
        e.step = 2;
        e.pick1 = Point{};
        s_.cmdMsg().show(QStringLiteral(" 追加・削除があれば指示して下さい。"));
        e.rect1 = e.rect2 = Point{};
        // The end button appears at the second corner; its click moves the command to step 4.
        s_.SijiEndCom_Place(x, y);
        return;
    case 2:
        CopyYoso_Tuika_Sakujyo(click);
        return;
    case 4: {
        // The source base must snap to a grid crossing; when it cannot, the snap marks are cleared
        // and the step stays 4 for another click.
        double sx = x, sy = y;
        if (!ToorisinSnap(s_.pictures(), s_.T5KojiFolder(), s_.snapMarks(), sx, sy)) {
            SnapMarks_Clear(s_.snapMarks());
            return;
        }
        e.rect1 = Point{sx, sy};
        e.step = 5;
        e.pick1 = e.pick2 = Point{};
        s_.cmdMsg().show(QStringLiteral(" コピー先の基点(通芯交点)を指示。"));
        return;
    }
    case 5: {
        double sx = x, sy = y;
        // A destination that does not snap is ignored and the step stays 5.
        if (!ToorisinSnap(s_.pictures(), s_.T5KojiFolder(), s_.snapMarks(), sx, sy)) return;
        e.rect2 = Point{sx, sy};
        s_.removeEditBand();
        // The preview of the copy leaves the picture as it was last drawn.
        for (const KyokaiLine& l : s_.copyPreview)
            plan_data::Rubber_Draw(s_.pictures(), plan_data::Yoso_Kind(l), l, kRedXor);
        s_.copyPreview.clear();
        e.step = 0;
        e.pick1 = Point{};
        // HeikoCopy_Exec takes rect1 as the source and rect2 as the destination.
        HeikoCopy_Exec();
        return;
    }
    default:
        return;
    }
}

void HeikoCopy::CopyYoso_Waku_Select(Point c1, Point c2)
{
    const plan_geometry::PlanScale scale = s_.pictures().planScale();
    const std::vector<KyokaiLine>& own = s_.KyokaiLineT6();
    for (std::size_t i = 0; i < own.size(); ++i) {
        // Every flag is replaced, so lines chosen by an earlier rectangle are dropped; only the
        // chosen lines are repainted.
        flags_[i] = WakuCHK(c1, c2, plan_data::Yoso_Kind(own[i]), own[i], scale) ? 1 : 0;
        if (flags_[i]) drawLine(i, kSelectedColour);
    }
}

void HeikoCopy::CopyYoso_Tuika_Sakujyo(Point click)
{
    const plan_geometry::PlanScale scale = s_.pictures().planScale();
    const std::vector<KyokaiLine>& own = s_.KyokaiLineT6();
    for (std::size_t i = 0; i < own.size(); ++i) {
        // Only the first own line under the click is toggled, and it is repainted in the colour of
        // its new state.
        if (!plan_geometry::Yoso_Hit_CHK(click, own[i], scale)) continue;
        flags_[i] = flags_[i] ? 0 : 1;
        drawLine(i, flags_[i] ? kSelectedColour : kOwnLineColour);
        break;
    }
    // After the toggled line is repainted, all chosen lines are drawn again in the selected
    // colour.
    for (std::size_t i = 0; i < own.size(); ++i)
        if (flags_[i]) drawLine(i, kSelectedColour);
}

void HeikoCopy::SijiEndCom_Click()
{
    EditCmd& e = s_.editCmd();
    // The button has an effect only in the selection step.
    if (e.step != 2) return;
    const std::vector<KyokaiLine>& own = s_.KyokaiLineT6();
    std::vector<KyokaiLine> chosen;
    for (std::size_t i = 0; i < own.size() && i < flags_.size(); ++i)
        if (flags_[i]) chosen.push_back(own[i]);
    // With more than 256 chosen lines the box is shown and the step stays 2, so the selection can
    // be cut down.
    if (int(chosen.size()) > kCopyYosoCapacity) {
        Kyokai_Refuse(QStringLiteral("コピーできる境界線は%1本までです。\r選んだ線は%2本です。")
                          .arg(kCopyYosoCapacity)
                          .arg(chosen.size()),
                      QStringLiteral("基礎平行コピーエラー"));
        return;
    }
    s_.copySelection = std::move(chosen);
    s_.copyPreview.clear();
    e.step = 4;
    s_.controls.sijiEndVisible = false;
    s_.cmdMsg().show(QStringLiteral(" コピー元の基点(通芯交点)を指示して下さい。"));
}

void HeikoCopy::restart()
{
    // Redrawing the plan removes the selected colours; the flags and points return to the
    // first-corner state.
    s_.t5HeimenDraw();
    s_.cmdMsg().show(kFirstCorner);
    EditCmd& e = s_.editCmd();
    e.step = 0;
    e.pick1 = e.pick2 = e.rect1 = e.rect2 = Point{};
    flags_.assign(s_.KyokaiLineT6().size(), 0);
}

void HeikoCopy::HeikoCopy_Exec()
{
    s_.cmdMsg().Wait_Msg_Dsp();
    const EditCmd& e = s_.editCmd();
    const Point v{e.rect2.x - e.rect1.x, e.rect2.y - e.rect1.y};
    // A shift under 1 mm in both directions copies nothing: v = (0.6, -0.9) truncates to (0, 0).
    if (std::trunc(v.x) == 0 && std::trunc(v.y) == 0) {
        restart();
        return;
    }
    // This is a copy, because a successful save replaces the screen's set.
    const std::vector<KyokaiLine> own = s_.KyokaiLineT6();
    std::vector<KyokaiLine> selected;
    for (std::size_t i = 0; i < own.size() && i < flags_.size(); ++i) {
        if (!flags_[i]) continue;
        // Chosen lines get back the own colour before any check.
        drawLine(i, kOwnLineColour);
        selected.push_back(own[i]);
    }
    // Own lines plus chosen lines must fit 1024: 1000 own and 30 chosen is refused.
    if (own.size() + selected.size() > std::size_t(kOwnLineCapacity)) {
        Kyokai_Refuse(QStringLiteral("境界線は1つの階に%1本までです。\r平行コピーを中止します。").arg(kOwnLineCapacity),
                      QStringLiteral("基礎平行コピーエラー"));
        restart();
        return;
    }
    const std::optional<std::vector<KyokaiLine>> copies = HeikoCopy_Lines(own, selected, v);
    if (!copies) {
        Kyokai_Refuse(QStringLiteral("前の基礎と重なりました。平行コピーを中止します。"),
                      QStringLiteral("基礎平行コピーエラー"));
        restart();
        return;
    }
    std::vector<KyokaiLine> lines = own;
    lines.insert(lines.end(), copies->begin(), copies->end());
    // The save shows its own error box, so a failure here only restarts.
    if (!KyoKaiSenFile_Save(s_, lines)) {
        restart();
        return;
    }
    for (const KyokaiLine& c : *copies)
        plan_data::Yoso_Draw(s_.pictures(), plan_data::Yoso_Kind(c), c, kOwnLineColour, plan_data::kSolid);
    // The flags are sized to the grown set and cleared before the next selection.
    flags_.assign(s_.KyokaiLineT6().size(), 0);
    EditCmd& ed = s_.editCmd();
    ed.step = 0;
    ed.pick1 = ed.pick2 = ed.rect1 = ed.rect2 = Point{};
    s_.controls.sijiEndVisible = false;
    s_.Menu_Botn_Enable();
    s_.cmdMsg().show(kFirstCorner);
}

}  // namespace plan_screen
