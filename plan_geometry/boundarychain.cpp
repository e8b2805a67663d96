/*
 * Builds the chain of region sides one pick at a time. The first pick becomes an open side through
 * firstSide. Each later pick is checked against every side with repeats, and its corner with the
 * open side is found by Yoso_Kouten_Near. cutAt then trims the open side to that corner, and
 * openSide makes the pick the new open side. The vector and the exclusive-or drawing move in step,
 * because drawing a side a second time erases it.
 */
#include "plan_geometry/boundarychain.h"

#include "plan_geometry/crossings.h"

#include <cmath>

namespace plan_geometry {

namespace {

// True when a and b differ by less than 1 either way: trunc(0.9) and trunc(-0.9) are both 0, while
// trunc(1.0) is 1.
bool within1(float a, float b) { return std::trunc(double(a) - b) == 0; }

bool repeats(const KyokaiLine& a, const KyokaiLine& b)
{
    return within1(a.X1, b.X1) && within1(a.Y1, b.Y1) && within1(a.R, b.R) && within1(a.X2, b.X2)
           && within1(a.Y2, b.Y2);
}

// Folds any angle into [0, 360): -30 gives 330 and 725 gives 5.
double normalised(double angle)
{
    angle = std::fmod(angle, 360.0);
    return angle < 0 ? angle + 360 : angle;
}

KyokaiLine segment(Point a, Point b)
{
    return {float(a.x), float(a.y), 0, float(b.x), float(b.y)};
}

Point plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// The first side: open at both ends.
KyokaiLine firstSide(Point click, const KyokaiLine& picked)
{
    if (picked.R == 0) {
        const Point f = *FootPoint_Get(click, picked);
        const Point a{picked.X1, picked.Y1}, b{picked.X2, picked.Y2};
        // Each end moves kChainReach further out along the direction from the click's foot to that
        // end, so the side covers the pick and far beyond it.
        return segment(plus(a, OffsetVector_Get(f, a, kChainReach)),
                       plus(b, OffsetVector_Get(f, b, kChainReach)));
    }
    // A click direction of 100 gives -50, then 310. A direction of 150 gives 0, which becomes 360
    // and then 0 again, so the start stays in [0, 360).
    double start = LineAngle_Get(click, {picked.X1, picked.Y1}) - 150;
    if (start <= 0)
        start += 360;
    if (start == 360)
        start = 0;
    // Arcs keep centre and radius in X1, Y1 and R, and carry the start angle in X2 and the sweep
    // in Y2.
    return {picked.X1, picked.Y1, picked.R, float(start), float(kOpenArcSweep)};
}

// The open side `side` (side `n` of the chain, 1-based) cut so that it ends at the corner p.
KyokaiLine cutAt(const KyokaiLine& side, std::size_t n, Point p)
{
    const Point centre{side.X1, side.Y1};
    // Only side 1 is open at both ends, so only there must a piece be chosen. The end farther from
    // the corner stays, and the corner becomes the second point.
    if (n == 1 && side.R == 0) {
        const Point s{side.X1, side.Y1}, e{side.X2, side.Y2};
        const float d1 = float(Ten_Kyori_Get(s, p));
        const float d2 = float(Ten_Kyori_Get(e, p));
        return d1 >= d2 ? segment(s, p) : segment(e, p);
    }
    if (n == 1) {
        // The longer of the two pieces of the open arc on either side of the corner.
        const double a = normalised(side.X2);
        const double b = normalised(double(side.X2) + side.Y2);
        const double m = LineAngle_Get(p, centre);
        const SweepParts parts = Enko_Sweep_Get(a, m, b);
        KyokaiLine r = side;
        if (parts.s1 == 0 && parts.s2 == 0) {
            // The corner lies at an end of the arc: all of it remains, run so as to end there.
            const bool atStart = std::fabs(m - a) < 1 || std::fabs(std::fabs(m - a) - 360) < 1;
            if (atStart)
                r = {side.X1, side.Y1, side.R, float(b), -side.Y2};
            return r;
        }
        // The kept piece restarts at the arc end matching the larger part and runs over that part
        // with its sign reversed.
        if (std::fabs(parts.s2) > std::fabs(parts.s1)) {
            r.X2 = float(b);
            r.Y2 = float(-parts.s2);
        } else {
            r.X2 = float(a);
            r.Y2 = float(-parts.s1);
        }
        return r;
    }
    // Later sides already start at their corner with the previous side, so only the end moves to
    // p.
    if (side.R == 0)
        return {side.X1, side.Y1, 0, float(p.x), float(p.y)};
    const ArcAngles k = Enko_Kakudo_Make(centre, side.Y2, Yoso_Tanten_Get(side)->start, p);
    return {side.X1, side.Y1, side.R, float(k.start), float(k.sweep)};
}

// The new open side from the corner p along the pick, towards the click.
KyokaiLine openSide(Point click, const KyokaiLine& picked, Point p)
{
    if (picked.R == 0) {
        const Point f = *FootPoint_Get(click, picked);
        Point towards = f;
        if (Ten_Kyori_Get(f, p) == 0) {
            // Clicked at the corner itself: go on towards the farther end of the pick.
            const Point a{picked.X1, picked.Y1}, b{picked.X2, picked.Y2};
            towards = Ten_Kyori_Get(a, p) >= Ten_Kyori_Get(b, p) ? a : b;
        }
        return segment(p, plus(towards, OffsetVector_Get(p, towards, kChainReach)));
    }
    const Point centre{picked.X1, picked.Y1};
    const double ap = LineAngle_Get(p, centre);
    // The click's angle from the corner is folded into [-180, 180] so its sign gives the turn:
    // corner 350 and click 10 give -340, then 20, so the sweep is +300.
    double w = LineAngle_Get(click, centre) - ap;
    if (w > 180)
        w -= 360;
    if (w < -180)
        w += 360;
    return {picked.X1, picked.Y1, picked.R, float(ap), float(w < 0 ? -kOpenArcSweep : kOpenArcSweep)};
}

}  // namespace

QString chainPrompt(const QString& commandText, int next)
{
    return u' ' + commandText + QStringLiteral("の第 ") + QString::number(next)
           + QStringLiteral(" 線を指示。");
}

ChainPick KyokaiRyoiki_Line_Add(const QString& commandText, Point click, const KyokaiLine& picked,
                                Sides& chain, Colour colour, PlanCanvas& canvas,
                                PlanPromptLine& prompt, const PlanScale& scale)
{
    // R below zero marks an element without geometry, refused before anything is drawn or changed.
    if (picked.R < 0)
        return ChainPick::NoElement;
    if (chain.empty()) {
        chain.push_back(firstSide(click, picked));
        canvas.Rubber_Draw(drawKindOf(chain.back()), chain.back(), colour);
        prompt.setCmdMsg(chainPrompt(commandText, 2));
        return ChainPick::Added;
    }

    for (const KyokaiLine& side : chain) {
        if (repeats(picked, side))
            return ChainPick::Repeated;
    }
    // n is taken before the push, so cutAt gets the open side's own number.
    const std::size_t n = chain.size();
    // Mode 0 crosses unbounded lines and whole circles, so a corner beyond the drawn ends is still
    // found; of two crossings the one nearer the click wins.
    const auto corner = Yoso_Kouten_Near(click, 0, chain.back(), picked, scale);
    if (!corner)
        return ChainPick::NoCorner;

    // The first draw erases the old open side in exclusive-or mode and the second draws its cut
    // form; skipping the first would leave the old side on screen.
    canvas.Rubber_Draw(drawKindOf(chain.back()), chain.back(), colour);
    chain.back() = cutAt(chain.back(), n, *corner);
    canvas.Rubber_Draw(drawKindOf(chain.back()), chain.back(), colour);

    chain.push_back(openSide(click, picked, *corner));
    // Mode 1 counts only crossings lying on both sides, so the end button appears early only when
    // the drawn figures really meet twice.
    if (chain.size() == 2 && (chain[0].R > 0 || chain[1].R > 0)
        && Yoso_Kouten(1, chain[0], chain[1], scale).count == 2)
        prompt.SijiEndCom_Place(click);

    canvas.Rubber_Draw(drawKindOf(chain.back()), chain.back(), colour);
    canvas.Rubber_Draw(kDrawArc,
                       {float(corner->x), float(corner->y), float(kCornerMarkerRadius), 0, 360},
                       kWhite);
    prompt.setCmdMsg(chainPrompt(commandText, int(chain.size()) + 1));
    if (chain.size() >= 3)
        prompt.SijiEndCom_Place(click);
    return ChainPick::Added;
}

}  // namespace plan_geometry
