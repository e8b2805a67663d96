#pragma once
// One plan element in millimetres, stored as the plan files store it: five single-precision
// numbers. R = 0 is the segment (X1,Y1)-(X2,Y2); R > 0 is an arc with centre (X1,Y1),
// radius R, start angle X2 and signed sweep Y2, both in degrees (anticlockwise, y up).
// Computations work in double; only storage is single.

namespace plan_geometry {

// A boundary line (境界線) of a plan: a segment or an arc.
struct KyokaiLine {
    float X1 = 0;
    float Y1 = 0;
    float R = 0;
    float X2 = 0;
    float Y2 = 0;

    bool isArc() const { return R > 0; }
    bool operator==(const KyokaiLine&) const = default;
};

}  // namespace plan_geometry
