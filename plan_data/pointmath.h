#pragma once
// Small point arithmetic of the drawing routines: sums, multiples, mid points, an element's
// ends and the segment between two points.

#include "plan_geometry/elements.h"

namespace plan_data {

using plan_geometry::Point;

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }
inline Point mid(Point a, Point b) { return 0.5 * (a + b); }
// X moved by d towards Y (nowhere when the two coincide).
inline Point toward(Point x, Point y, double d) { return x + plan_geometry::OffsetVector_Get(x, y, d); }
// First and second point of a segment (centre and radius for an arc: only used on segments).
inline Point start(const plan_geometry::KyokaiLine& e) { return {e.X1, e.Y1}; }
inline Point end(const plan_geometry::KyokaiLine& e) { return {e.X2, e.Y2}; }
inline plan_geometry::KyokaiLine segment(Point a, Point b)
{
    return {float(a.x), float(a.y), 0, float(b.x), float(b.y)};
}

}  // namespace plan_data
