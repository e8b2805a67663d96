#pragma once
// Plan elements: points, directions and angles, the ends and pieces of segments and arcs, feet,
// distances, parallel and coincidence tests, and element lengths in metres.
//
// Conventions shared by every routine of plan_geometry:
// - Plan coordinates are millimetres, x to the right, y upwards. Angles are degrees measured
//   anticlockwise from the +x axis; an arc (R > 0) starts at X2 and turns by the signed sweep
//   Y2 (positive anticlockwise), so it ends at X2 + Y2. An element with R < 0 is no geometric
//   element: routines that need its geometry report "not found" for it.
// - Degrees become radians by the factor kDegToRad (3.1415927 / 180); kPi and kHalfPi are the
//   constants the angle routines use, so angles agree with those stored in the plan files.
// - Computation is in double. Points are doubles; element results are KyokaiLine (singles),
//   as the element lists and files hold them.
// - A routine that may find nothing returns std::optional (or a count): a point at x = 0 or
//   y = 0 is a real point like any other.
// - "Equal within 1" means that the difference, truncated towards zero, is 0 (less than 1 mm
//   or 1 degree apart).

#include "plan_geometry/kyokailine.h"

#include <QString>

#include <optional>

namespace plan_geometry {

constexpr double kPi = 3.1415927;
constexpr double kHalfPi = 1.57079635;
constexpr double kDegToRad = 0.01745329277777778;

// Two angles closer than this (degrees) are the same angle for the arc routines; an angle this
// close below 360 is 0. At a radius of 100 m it is under 1 mm of arc.
constexpr double kSameAngle = 0.0005;

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// The scale the point tests depend on: the drawing scale denominator (ZuScale, 150 when the plan
// gives none) and the view magnification (ZoomRate, 1 at the base view).
struct PlanScale {
    double zuScale = 150;  // the drawing's (図) scale, 1:zuScale
    double zoomRate = 1;
};

// ---- Distances, vectors and angles ----

// Distance of two points.
double Ten_Kyori_Get(Point a, Point b);

// The vector of the given length pointing from `from` towards `to`; (0, 0) when the two points
// are equal. A negative length points away from `to`.
Point OffsetVector_Get(Point from, Point to, double length);

// Direction of the vector (dx, dy) in radians, from -kPi exclusive to kPi inclusive:
// atan(dy/dx) for dx > 0; kHalfPi, 0 or -kHalfPi for dx = 0 and dy > 0, = 0, < 0;
// atan(dy/dx) + kPi (dy >= 0) or - kPi (dy < 0) for dx < 0. The zero vector has angle 0.
double VectorAngle_Get(double dx, double dy);

// Direction in degrees, 0 to under 360, of the vector from `centre` to `point`. A direction
// within kSameAngle below 360 is 0 (so rounding noise of a point on the +x axis reads 0, while
// 359.5 stays 359.5). The zero vector gives 0.
double LineAngle_Get(Point point, Point centre);

// Whether two directions in degrees are equal or opposite within 1 degree, compared round the
// circle: less than 1 degree apart (359.6 and 0.5 are equal) or that close to 180 apart.
bool Houkou_Heiko(double a, double b);

// ---- End points and arc angles ----

struct Ends {
    Point start;
    Point end;
};

// Start and end point: a segment's two points; an arc's points at its start angle X2 and at
// X2 + Y2. Nothing for R < 0.
std::optional<Ends> Yoso_Tanten_Get(const KyokaiLine& e);

// The two partial sweeps of the arc from angle s (start) through m (middle) to e (end), all in
// [0, 360): s1 from m back to s and s2 from m on to e, signed (positive anticlockwise). The arc
// turns anticlockwise when m lies on the anticlockwise way from s to e, clockwise otherwise;
// its sweep is |s1| + |s2| with the sign of s2. Both are 0 when two of the angles are equal or
// m lies within kSameAngle of s or e. Examples: (350, 355, 10) -> -5, 15; (10, 5, 350) -> 5, -15.
struct SweepParts {
    double s1 = 0;
    double s2 = 0;
    double sweep() const;  // (|s1| + |s2|) * Sgn(s2)
};
// The sweep of an arc (円弧) from start s through m to end e.
SweepParts Enko_Sweep_Get(double s, double m, double e);

// Start angle, end angle and signed sweep of the arc about `centre` from p1 to p2, turning the
// way Sgn(turn) says (anticlockwise for turn > 0). The angles are directions from the centre,
// 0 to under 360. The sweep is 0 when turn is 0, when p1 and p2 lie at the same angle, or when
// it would come within kSameAngle of a full turn; a sweep of 359.5 stays 359.5.
struct ArcAngles {
    double start = 0;
    double end = 0;
    double sweep = 0;
};
// The start and end angles (角度) of an arc (円弧) through two points.
ArcAngles Enko_Kakudo_Make(Point centre, double turn, Point p1, Point p2);

// ---- Pieces, reversal, extension, mid points ----

// The piece of e from p1 to p2 that turns the way e turns. A segment gives (p1, 0, p2). An arc
// keeps centre and radius; its start is the angle of p1 seen from the centre and its sweep the
// angle from p1 to p2 in e's turning direction: more than 0 and at most 360 in size, +360 or
// -360 when both lie at the same angle (within kSameAngle). A sweep of 0 turns clockwise. Only the directions of
// p1 and p2 from the centre count. Example: the arc (0, 0) R 1000 start 0 sweep 90 from 60° to
// 30° gives start 60 sweep 330; with sweep -90 it gives start 60 sweep -30.
KyokaiLine Yoso_KukanMuki_Get(const KyokaiLine& e, Point p1, Point p2);

// e run the other way: a segment's ends exchanged; an arc of the same circle starting at the old
// end with the opposite sweep (start 0 sweep 90 -> start 90 sweep -90; a full circle 360 ->
// -360; a sweep of 0 becomes -360). An element with R < 0 comes back unchanged.
KyokaiLine Yoso_Hanten(const KyokaiLine& e);

// The piece of e from p1 through the direction of m to p2. A segment gives (p1, 0, p2) and m is
// not used. An arc keeps centre and radius, starts at the angle of p1 (0 to under 360) and has
// the sweep of Enko_Sweep_Get over the angles of p1, m and p2 (less than a full turn; 0 when m
// lies at the angle of p1 or p2). e's own sweep is not used.
KyokaiLine Yoso_Kukan_Get(const KyokaiLine& e, Point p1, Point m, Point p2);

// e extended so that crossings beyond its ends can be found. A segment: each end moved by d
// away from the mid point (a negative d shortens; a segment of length 0 stays). An arc: the arc
// of its circle of 350 degrees in its own turning direction, starting opposite its old mid
// point, so that its 10-degree gap closes at that start; d is not used. R < 0: unchanged.
KyokaiLine Yoso_Entyo_Get(const KyokaiLine& e, double d);

// The provisional line of an element, as the boundary-line commands make it with l = 100000:
// the same as Yoso_Entyo_Get(e, l) (a segment lengthened by l at each end, an arc turned into
// its 350-degree arc).
KyokaiLine Yoso_Heiko_Offset(const KyokaiLine& e, double l);

// The mid point: a segment's middle, an arc's point at half its sweep. Nothing for R < 0.
std::optional<Point> Yoso_Tyuten_Get(const KyokaiLine& e);

// The point at `distance` from p towards q (a negative distance moves away from q). Nothing when
// p and q are closer than 0.01.
std::optional<Point> Ten_Kyori_Idou(Point p, Point q, double distance);

// For a point p on e: the far points f1 and f2, 50000 along e's two directions from p (towards
// the first and the second point of a segment; along the two tangents of an arc, f1
// anticlockwise), and g, the far point 50000 at right angles to e on the side whose direction
// angle is the smaller, with that angle. Directions within half a degree of a multiple of 90 are
// taken as that multiple, so the right angles of axis-parallel lines stay exact. When p lies on
// the extension of a segment (both right angles on one side) the angle is 90 and g the second
// one. Nothing when p lies within 0.01 of a segment's end (or for R < 0).
// Example: p (500, 0) on (0, 0)-(1000, 0): f1 (-49500, 0), f2 (50500, 0), g (500, 50000), 90.
struct HoukouTen {
    double angle = 0;
    Point g;
    Point f1;
    Point f2;
};
// The direction (方向) point of an element (要素) nearest p.
std::optional<HoukouTen> Yoso_Houkou_Ten(Point p, const KyokaiLine& e);

// ---- Feet, distances and relations ----

// The foot of p on e: for a segment, on the unbounded line through its points (p itself when the
// two points coincide); for an arc, the nearest point of its full circle (the centre itself for
// a radius below 1). Nothing when p is the centre of an arc of radius 1 or more, or for R < 0.
// Examples: (500, 700) on (0, 0)-(1000, 0) -> (500, 0); (300, 400) on a circle about (0, 0) of
// R 1000 -> (600, 800).
std::optional<Point> FootPoint_Get(Point p, const KyokaiLine& e);

// Distance from p to e's unbounded line or full circle (from an arc's centre it is R).
// Nothing for R < 0.
std::optional<double> Yoso_Kyori_Get(Point p, const KyokaiLine& e);

// Parallel segments (directions equal or opposite within 1 degree, round the circle) or
// concentric arcs (centres equal within 1 in x and y, radii not compared). A segment and an arc
// are never parallel; a segment of length 0 has no direction and is parallel to nothing.
bool Yoso_Heiko_CHK(const KyokaiLine& a, const KyokaiLine& b);

// Whether a and b are the same element, in the same or in the opposite direction: equal radius
// (exactly), and start, end and mid points equal within 1 (start to end and end to start for the
// opposite direction). False for R < 0.
bool Yoso_Onaji_CHK(const KyokaiLine& a, const KyokaiLine& b);

// Rounds a value by its decimal digits, halves away from zero: step 0.01 to two decimals and
// step 0.001 to three, after first taking the value to five decimals (which may carry: 1.234996
// -> 1.235 -> 1.24) and cutting after the third (fourth) decimal (2.3449 -> 2.344 -> 2.34).
// 1.235 gives 1.24 and 8.645 gives 8.65 although their binary values lie just below. Any other
// step returns the value unchanged.
double KetaCut_Round(double step, double value);

// An element's length in metres, rounded to whole millimetres and then to centimetres, and its
// display text with one or two decimals ("5.0", "1.57"). Segment (0, 0)-(3000, 4000) -> 5 "5.0";
// arc of R 1000 and sweep -90 -> 1.57; a segment of 1235 mm -> 1.24. R < 0 gives 0 "0.0".
struct NagasaText {
    double metres = 0;
    QString text;
};
// The length (長さ) text of an element (要素).
NagasaText Yoso_Nagasa_Text(const KyokaiLine& e);

}  // namespace plan_geometry
