#pragma once
// The chain of sides of the boundary-line region command: the estimator picks the sides of a
// region one after another; each pick adds a side and cuts the previous one at their corner.
// Conventions as in plan_geometry/elements.h.

#include "plan_geometry/planhost.h"
#include "plan_geometry/region.h"

#include <QString>

namespace plan_geometry {

// The open side at the end of the chain reaches this far past the click (a segment), or turns
// this far (an arc), so that the next pick anywhere along its course meets it.
constexpr double kChainReach = 100000;
constexpr double kOpenArcSweep = 300;
constexpr double kCornerMarkerRadius = 50;

// The prompt for side `next` of the chain, e.g. " 領域境界の第 2 線を指示。".
QString chainPrompt(const QString& commandText, int next);

enum class ChainPick {
    Added,     // the chain grew by one side
    Repeated,  // the pick repeats a side of the chain: nothing changed
    NoCorner,  // the pick does not cross the open side: nothing changed
    NoElement, // the pick has no geometry (R < 0): nothing changed
};

// Adds the picked element to the chain. Sides 1 to n - 1 of a chain end at the corner with the
// next side and sides 2 to n start at the corner with the previous one; side n is open.
// The first pick: a segment lengthened by kChainReach at each end (away from the foot of the
// click), an arc turned into the arc of its circle from 150 degrees before the click's
// direction, sweeping +300.
// Later picks: refused when each of the five values of the pick is within 1 of some side of the
// chain, or when the pick has no crossing with the open side (as lines and circles, nearest the
// click). Otherwise the open side is cut at that corner (side 1 keeps its longer piece, a later
// side its start), and the pick becomes the new open side: from the corner through the foot of
// the click on a segment and kChainReach beyond, or 300 degrees of an arc from the corner
// turning towards the click.
// The chain is kept drawn in exclusive-or mode in `colour`, each corner with a white circle of
// radius 50; after each accepted pick the prompt asks for the next side, and the 指示終了 button
// is offered from the third side on (and from the second when two sides, one an arc, already
// cross twice). A refused pick changes nothing, neither the chain nor the drawing nor the prompt.
ChainPick KyokaiRyoiki_Line_Add(const QString& commandText, Point click, const KyokaiLine& picked,
                                Sides& chain, Colour colour, PlanCanvas& canvas,
                                PlanPromptLine& prompt, const PlanScale& scale);

}  // namespace plan_geometry
