#pragma once
// A region's outline moved inwards or outwards, and a point well inside a region.
// Conventions as in plan_geometry/region.h (a region is its sides in order round it).

#include "plan_geometry/planhost.h"
#include "plan_geometry/region.h"

#include <optional>

namespace plan_geometry {

// The outline of the region moved by d: inwards for d > 0, outwards for d < 0. Every side moves
// parallel to itself (an arc keeps centre and angles and changes its radius); neighbouring
// moved sides are then cut at their crossing (as lines and circles, the one nearest the moved
// side's own end), and a moved side keeps its own end where its neighbour has no crossing with
// it (two neighbouring sides on one line). Which way is inside is told by two probes 140 mm
// (50 mm for an arc) either side of the side's middle; where both or neither of them lie inside
// (the region narrower than the probes there), by the way round the outline runs.
// Entry s of the result is side s moved. Example: (1000, 1000)-(5000, 1000)-(5000, 3000)-
// (1000, 3000) by 10 gives (1010, 1010)-(4990, 1010)-(4990, 2990)-(1010, 2990).
Sides Ryoiki_NaiSen_Make(const Sides& sides, double d, const PlanScale& scale);

// The same, drawing every moved side on the canvas in the colour and line style given.
Sides Ryoiki_NaiSen_Make(const Sides& sides, double d, const PlanScale& scale, PlanCanvas& canvas,
                         Colour colour, int drawStyle);

// A point inside a closed chain of segments: a test line through the middle of the extent of
// their first points, across its shorter dimension (vertical when the extent is as high as
// wide), is crossed with every segment (crossings within 1 mm in x and y count once); the mid
// points of crossings 1-2, 2-3, ... in the order of the segments are tried against the outline
// moved 10 mm inwards, and the first one inside is the result. Nothing when none is.
std::optional<Point> SenList_NaiTen_Get(const Sides& segments, const PlanScale& scale);

// A point inside a region whose sides may be arcs: each arc is cut into chords of about 15
// degrees (K + 1 chords, K its length over that of 15 degrees, halves to even) and the
// segments go to SenList_NaiTen_Get.
std::optional<Point> Ryoiki_NaiTen_Get(const Sides& sides, const PlanScale& scale);

}  // namespace plan_geometry
