/*
 * Deletes own boundary lines of the floor shown. YosoSakujyo takes those hit by a click, and
 * KuiSakujyo those that WakuCHK finds for a rectangle of two clicks. Each passes a predicate to
 * OwnLines_Drop, which erases the matching lines and writes the rest to the floor's file. Each
 * then resets the shared EditCmd step and points so that the next click starts over.
 */
#include "plan_screen/cmd_kyokai_delete.h"

#include "plan_data/primitives.h"
#include "plan_geometry/crossings.h"

namespace plan_screen {

void OwnLines_Drop(PlanScreen& s, const std::function<bool(const KyokaiLine&)>& gone)
{
    std::vector<KyokaiLine> kept;
    // Lines are erased from the picture as they are found, before the file is written, so a failed
    // write redraws the whole floor to bring them back.
    for (const KyokaiLine& l : s.KyokaiLineT6()) {
        if (gone(l))
            plan_data::Yoso_Draw(s.pictures(), plan_data::Yoso_Kind(l), l, plan_data::kPlanBackground, plan_data::kSolid);
        else
            kept.push_back(l);
    }
    // Unwritten, the lines are still there: the floor shows its file again.
    if (!KyoKaiSenFile_Save(s, kept)) s.t5HeimenDraw();
}

namespace {

// A delete command's start: from its first click, with its first prompt (not while the wait
// text shows).
void startDelete(PlanScreen& s, const QString& prompt)
{
    if (s.cmdMsg().waiting()) return;
    SnapMarks_Clear(s.snapMarks());
    EditCmd& e = s.editCmd();
    e.step = 0;
    e.rect1 = e.rect2 = Point{};
    s.cmdMsg().show(prompt);
    s.controls.helpVisible = false;
}

}  // namespace

void YosoSakujyo::start() { startDelete(s_, QStringLiteral("削除する境界線を指示して下さい。")); }

void YosoSakujyo::leftClick(double x, double y)
{
    s_.cmdMsg().Wait_Msg_Dsp();
    const plan_geometry::PlanScale scale = s_.pictures().planScale();
    const Point click{x, y};
    OwnLines_Drop(s_, [&](const KyokaiLine& l) { return plan_geometry::Yoso_Hit_CHK(click, l, scale); });
    s_.cmdMsg().show(QStringLiteral("削除する境界線を指示して下さい。"));
    s_.editCmd().step = 0;
    s_.editCmd().pick1 = Point{};
}

void KuiSakujyo::start() { startDelete(s_, QStringLiteral(" 矩形の第1点を指示して下さい。")); }

void KuiSakujyo::leftClick(double x, double y)
{
    EditCmd& e = s_.editCmd();
    if (e.step == 0) {
        e.step = 1;
        e.rect1 = Point{x, y};
        s_.cmdMsg().show(QStringLiteral(" 矩形の第２点を指示して下さい。"));
        return;
    }
    // Step 2 is held only while a deletion runs; a click at any step other than 0 or 1 is ignored.
    if (e.step != 1) return;
    // The rectangle's band comes off the picture before any line is erased.
    s_.removeEditBand();
    e.step = 2;
    e.rect2 = Point{x, y};
    s_.cmdMsg().Wait_Msg_Dsp();
    const plan_geometry::PlanScale scale = s_.pictures().planScale();
    const Point c1 = e.rect1, c2 = e.rect2;
    OwnLines_Drop(s_, [&](const KyokaiLine& l) { return WakuCHK(c1, c2, plan_data::Yoso_Kind(l), l, scale); });
    s_.cmdMsg().show(QStringLiteral(" 矩形の第１点を指示して下さい。"));
    e.step = 0;
    e.pick1 = e.rect1 = e.rect2 = Point{};
}

}  // namespace plan_screen
