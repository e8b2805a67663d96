#pragma once
// The building's grid as the structural program keeps it for every floor: grid lines
// (Line.t5d), dimension lines (Snpo.t5d) and grid bubbles (Ball.t5d). The drawing reads them
// again at every redraw of a floor.

#include "plan_data/planfiles.h"
#include "plan_geometry/kyokailine.h"

#include <QString>

#include <vector>

namespace plan_data {

// At most this many dimension points (寸法) per grid line.
inline constexpr int kSunpoPointCapacity = 128;
inline constexpr int kBallCapacity = 256;
// What the grid of a building holds: as many grid lines and dimensions as it has bubbles.
// Records past them are dropped and the file reported as read in part (they are read and
// drawn at every redraw).
inline constexpr int kToorisinCapacity = 256;
// At most this many dimensions (寸法) per floor.
inline constexpr int kSunpoCapacity = 256;

// One grid line.
struct ToorisinRec {
    qint16 kind = 0;  // 1 point, 2 line, 3 arc, as written
    plan_geometry::KyokaiLine e;
    qint16 unused = 0;
    // How it is drawn: an element with R > 0 is always an arc.
    int drawKind() const { return e.R > 0 ? 3 : kind; }
};

// One point of a dimension: its extension line and the text up to the next point.
struct SunpoPoint {
    float unused1 = 0;
    float unused2 = 0;
    float startX = 0;  // extension line
    float startY = 0;
    float endX = 0;
    float endY = 0;
    QString text;      // the last point's text is never shown
    float angle = 0;   // text angle in degrees, anticlockwise
    float textX = 0;
    float textY = 0;
};

// One dimension: its line and its points (at most 128).
struct SunpoRec {
    qint16 kind = 0;  // as written; the drawing follows R
    plan_geometry::KyokaiLine e;
    qint16 unused = 0;
    std::vector<SunpoPoint> points;
    // 2 for a straight dimension line, 3 for an arc, 1 (a point marker) when R is negative.
    int drawKind() const { return (e.R > 0 ? 1 : e.R < 0 ? -1 : 0) + 2; }
};

// One grid bubble.
struct BallRec {
    float X = 0;  // centre
    float Y = 0;
    QString label;  // the grid line's name
    qint16 unused4 = 0;
    float unused5to9[5] = {};
    qint16 unused10 = 0;
};

// Line.t5d, at most 256 grid lines.
ReadReport Toorisin_Read(const QString& t5KojiFolder, std::vector<ToorisinRec>& lines);
// Snpo.t5d, at most 256 dimensions of 128 points.
ReadReport Sunpo_Read(const QString& t5KojiFolder, std::vector<SunpoRec>& dims);
// Ball.t5d into BaLLData, at most 256 bubbles.
ReadReport BaLLData_Get(const QString& t5KojiFolder, std::vector<BallRec>& balls);

}  // namespace plan_data
