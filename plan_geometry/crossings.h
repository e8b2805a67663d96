#pragma once
// Point-on-element and pick tests, crossings of two elements, and the arc through three points.
// Conventions as in plan_geometry/elements.h.

#include "plan_geometry/elements.h"

#include <optional>

namespace plan_geometry {

// ---- Point tests ----

// Whether p lies on e, for computed points.
// Segment: less than f * (|dx| + |dy|) / L from its line and at most that far before its first
// or past its second point, with f = zuScale / 1000 (0.1 mm for an axis-parallel segment at
// 1:100, up to 1.41 times that on the diagonal). A segment of length 0 holds no point.
// Arc: the distance from the centre lies within R - 0.1 (not below 0) and R + 0.1, and the
// direction from the centre lies on the sweep from X2 to X2 + Y2 (either turning way, across 0°
// as well), or within 0.01 degree of either end angle measured round the circle (a point at
// 359.995° is at the end of an arc that starts at 0). R < 0 holds no point.
bool Yoso_TenOn_CHK(Point p, const KyokaiLine& e, const PlanScale& scale);

// Whether a click at p picks e: the same tests with the tolerances of about 1 mm of the printed
// sheet at the current zoom: factor zuScale / zoomRate for a segment, radius band
// zuScale * 1.5 / zoomRate for an arc, end angles within 0.1 degree. A zoomRate of 0 counts as 1.
bool Yoso_Hit_CHK(Point p, const KyokaiLine& e, const PlanScale& scale);

// ---- Crossings ----

// The crossings of two elements. Mode 0 crosses the figures that carry them (segments as
// unbounded lines, arcs as full circles); mode 1 keeps only crossings that lie on both elements
// (segments within their ends extended by about 1 mm, arcs by Yoso_TenOn_CHK).
// count is 0, 1 or 2; p1 holds the first crossing found, p2 the second; unused points are (0, 0)
// and mean nothing.
struct Kouten {
    int count = 0;
    Point p1;
    Point p2;
};

// No crossing for parallel segments or concentric arcs (Yoso_Heiko_CHK), for an element with
// R < 0, and for two segments whose direction vectors (second point minus first) differ by less
// than 30 in both components, whose cross product is below 30, or whose lines meet farther than
// 2000000 from the origin in x or y.
// A segment and an arc: a segment shorter than 1 mm gives none; a line within 1 mm of tangent
// touches at the foot of the centre (one point, in mode 1 only if it lies on both); a line at
// least 1 mm inside the circle gives two points, the first towards the segment's first point. Two arcs with centres at least 1 mm apart:
// circles within 1 mm of touching give the touching point; crossing circles give two points, the
// first to the left of the way from A's centre to B's, also when the radii are equal.
// Mode 1 keeps those of the points that lie on both, in that order.
Kouten Yoso_Kouten(int mode, const KyokaiLine& a, const KyokaiLine& b, const PlanScale& scale);

// The one crossing of two elements near a reference point, or nothing. Rules as Yoso_Kouten
// except: two segments are refused only when their direction vectors differ by less than 2 in
// both components or their cross product is below 3; of two arcs one whose radius is over 100
// times the other's is crossed as its chord; a segment of length 0 crosses no circle.
// Of two crossings: one within 3 of `ref` (the second when both are), else the nearer one;
// nothing when both lie equally far. In mode 1 the crossing must lie on both elements; for a
// segment and an arc the first of the two that does is taken, whatever its distance.
std::optional<Point> Yoso_Kouten_Near(Point ref, int mode, const KyokaiLine& a,
                                      const KyokaiLine& b, const PlanScale& scale);

// The arc that starts at p1, passes p2's direction and ends at p3: its centre is the crossing of
// the perpendicular bisectors of p1-p2 and p2-p3, its start the angle of p1, its sweep positive
// when the points follow each other anticlockwise. Nothing when the points lie on one line
// (or the centre lies farther than 2000000 from the origin). The sweep is 0 when p2 lies at the
// angle of p1 or p3. Example: (1000, 0), (0, 1000), (-1000, 0) -> centre (0, 0), R 1000, start 0,
// sweep 180; reversed -> start 180, sweep -180.
std::optional<KyokaiLine> Enko_3Ten_Get(Point p1, Point p2, Point p3);

}  // namespace plan_geometry
