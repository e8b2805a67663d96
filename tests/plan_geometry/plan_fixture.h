#pragma once
// Small builders of plan elements and points shared by the plan geometry tests.

#include "plan_geometry/elements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plan_test {

using plan_geometry::KyokaiLine;
using plan_geometry::Point;

// The point at `deg` degrees and distance r from c.
inline Point at(double deg, double r = 1000, Point c = {})
{
    return {c.x + r * std::cos(deg * plan_geometry::kDegToRad),
            c.y + r * std::sin(deg * plan_geometry::kDegToRad)};
}

inline KyokaiLine seg(double x1, double y1, double x2, double y2)
{
    return {float(x1), float(y1), 0, float(x2), float(y2)};
}

inline KyokaiLine arc(double cx, double cy, double r, double start, double sweep)
{
    return {float(cx), float(cy), float(r), float(start), float(sweep)};
}

inline void expectNear(Point got, Point want, double tol)
{
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// got is the segment from a to b, within 0.01.
inline void expectSegment(const KyokaiLine& got, Point a, Point b)
{
    ASSERT_EQ(got.R, 0);
    expectNear({got.X1, got.Y1}, a, 0.01);
    expectNear({got.X2, got.Y2}, b, 0.01);
}

}  // namespace plan_test
