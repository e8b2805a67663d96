#pragma once
// The region around a clicked point: the closed outline of candidate elements (walls, columns,
// boundary lines) that surrounds the click, traced anticlockwise.
// Conventions as in plan_geometry/region.h.

#include "plan_geometry/elementlist.h"
#include "plan_geometry/planhost.h"
#include "plan_geometry/region.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace plan_geometry {

// The failure message and its title.
QString ryoikiMakeFailedText();
// The title of the message that a region (領域) could not be made.
QString ryoikiMakeFailedTitle();

// The most sides one walk takes; a walk that has not closed by then fails.
constexpr std::size_t kMaxWalkSides = 128;

struct RegionTrace {
    bool ok = false;
    // The outline, anticlockwise, each side ending where the next begins; empty on failure.
    Sides sides;
    // A point inside the outline, once it has closed (also when its area is too small).
    std::optional<Point> inside;
    // The candidate the walk started from: the nearest one straight below the click.
    std::optional<std::size_t> firstElement;
};

// Traces the region around `click`. The first side lies on the candidate nearest straight below
// the click, between the crossings of that candidate (extended by 10000) with the others nearest
// on either side of the ray, run left to right; from there the walk follows the connected
// candidates, taking at every junction the sharpest turn to the left (inside a side only a turn
// to the left, at its end any), and on each side the junction nearest its start, until it comes
// back to the start of the first side. Turns are judged by the directions in which the walker
// heads: along a segment, and along an arc's tangent (so an arc and its chord part at a corner).
// An arc followed back from a junction towards its start is taken reversed, from the junction
// to that start. Of several branches at one junction only the best is kept; a branch it
// supersedes is never taken. The corners of the outline are the crossings of the lines and
// circles carrying neighbouring sides.
// Fails when nothing lies below the click, when a side has no junction (or none within 100000
// of its start), when the walk has not closed after kMaxWalkSides sides, or when the area is
// under 0.1 m². A failure shows the failure message (critical, OK) and draws the sides taken in
// black. While it works it draws each side walked in red, the sides kept in blue and the walked
// parts beyond the junctions in black.
RegionTrace Ryoiki_Make(Point click, const ElementList& candidates, PlanCanvas& canvas,
                        const PlanScale& scale);

}  // namespace plan_geometry
