#pragma once
// Regions: a region is its sides in order round it, each a KyokaiLine, each side ending where
// the next begins and the last ending where the first begins. This file turns picked sides into
// such a chain, tests whether a point lies inside a region, and gives a region's area and the
// formula text that becomes its formula row on the calculation sheet.
// Conventions as in plan_geometry/elements.h.

#include "plan_geometry/elements.h"

#include <QString>

#include <optional>
#include <vector>

namespace plan_geometry {

using Sides = std::vector<KyokaiLine>;

// ---- Outline points and area ----

// The number of chords an arc of the given sweep (degrees, either sign) is cut into for the
// outline: 1 up to 10 degrees; Fix(s / 3) - 1 up to 90; Fix(s / 6) - 1 up to 180;
// Fix(s / 10) - 1 above (45 -> 14, 90 -> 29, 91 -> 14, 180 -> 29, 181 -> 17, 360 -> 35).
int Enko_Chord_Count(double sweep);

// One corner of a region's outline and the point that follows it along the same side.
struct OutlinePoint {
    Point p;
    Point next;
};

// The outline of a region: a segment side gives its first point (followed by its second); an
// arc side gives the ends of its chords, its start and its end included (so the end of an arc
// and the start of the next side appear both); a side with R < 0 gives nothing.
std::vector<OutlinePoint> Ryoiki_Outline_Get(const Sides& sides);

// The area in square metres (coordinates in mm) of the polygon through the points in order,
// either way round: the shoelace formula, unrounded. 0 for fewer than three points.
double Ryoiki_Menseki(const std::vector<Point>& points);

// The area of a region in square metres, rounded with KetaCut_Round(0.01, ...).
double Ryoiki_Menseki_Get(const Sides& sides);

// ---- Inside test ----

// Whether p lies inside the region: a ray from p towards (p.x + 300000, p.y + 10000) — or, when
// that ray passes within 10 of a segment's first point or picks an arc's end (Yoso_Hit_CHK),
// towards (p.x + 10000, p.y + 300000) — is crossed with every side (Yoso_Kouten, mode 1);
// crossings within 10 of one already counted (in x and in y) count once; an odd count is
// inside. A crossing on the line x = 0 or y = 0 counts like any other. No sides: outside.
bool Ryoiki_Naiten_CHK(Point p, const Sides& sides, const PlanScale& scale);

// ---- Area formula ----

// The area formula of a region, with all lengths in metres written "####0.00":
//   three corners:      a*h/2         a = the second side, h = the first corner's height over it
//                                     ((0,0), (4000,0), (0,3000) -> "5.00*2.40/2", "6.00")
//   four corners, a rectangle (diagonals equal and bisecting each other within 1 mm):
//                       a*b           two neighbouring sides ("3.60*2.40", "8.64")
//   other four corners: (h*a+h*b)/2   h = the diagonal whose mid point lies inside (the longer
//                                     one when both do), a and b the heights of the two other
//                                     corners over it ("(5.00*1.60+5.00*2.40)/2", "10.00")
//   any other region, and every region with an arc side: the area itself ("1.57").
// `value` is the formula's value, written "####0.00", computed from the written lengths;
// `area` is Ryoiki_Menseki_Get. Nothing when the region is degenerate: its rounded area or the
// formula's value is 0.00, or neither diagonal of a four-cornered region has its mid point
// inside.
struct RyoikiSiki {
    QString formula;
    QString value;
    double area = 0;
};
// The formula (式) of a region (領域) from its sides.
std::optional<RyoikiSiki> Ryoiki_Siki_Make(const Sides& sides, const PlanScale& scale);

// ---- Picked sides into a region ----

// Turns the sides picked round the click point into the region's sides. For a command whose
// name contains "境界" the sides are already exact pieces and come back unchanged. Otherwise:
// every arc turns anticlockwise when the click lies inside its circle (by more than 0.5 mm) and
// clockwise when it lies outside (each reversed by Yoso_Hanten when needed); each corner is the
// crossing of two neighbouring sides as lines and circles (Yoso_Kouten_Near, mode 0, nearest to
// the end of the earlier side; the last side meets the first); and each side becomes its piece
// from its first corner to its second (Yoso_KukanMuki_Get). Nothing when there are no sides,
// when two neighbouring sides do not meet, or when a piece's two ends lie within 1 mm of each
// other in x and in y.
std::optional<Sides> Ryoiki_Muki_Set(const QString& commandName, Point click, const Sides& sides);

}  // namespace plan_geometry
