#pragma once
// The element sets of the floor shown on the plan screen, and their readers: columns, walls,
// secondary walls, the structural program's boundary lines and the estimator's own boundary
// lines (with the one writer of their file), and the openings of the secondary walls. The
// whole floor is read again before every drawing of it (t5HeimenData_Get).

#include "plan_data/openings.h"
#include "plan_data/planfiles.h"
#include "plan_geometry/kyokailine.h"

#include <QString>

#include <vector>

namespace plan_data {

using plan_geometry::KyokaiLine;

inline constexpr int kWallCapacity = 399;
// At most this many boundary lines (境界線) per floor.
inline constexpr int kKyokaiLineCapacity = 1024;
inline constexpr int kColumnCapacity = 256;
inline constexpr int kColumnSideCapacity = 64;

// What the patterns of one floor's secondary walls hold together, in figures drawn (lines,
// joints and hollow cores): 20000 studs (9 km of stud partitions at a pitch of 455), 9000 blocks
// (3.6 km of block walls) or 5200 hollow panels, far past any real floor. A wall whose pattern
// would take the floor past it (or that is longer than any wall of a building, kLongestWall) is
// drawn as its outline, and its file is reported as read in part: a damaged coordinate or
// pitch cannot make every redraw run for minutes.
inline constexpr double kJnkWallFigureCapacity = 100000;
inline constexpr double kLongestWall = 1000000;  // mm

// One wall of Wall<NN>.t5d or one secondary wall of JnkWall<NN>.t5d.
struct WallRec {
    QString type;  // wall type text; for a secondary wall its material code
    KyokaiLine center;
    KyokaiLine face1;  // one surface of the wall
    KyokaiLine face2;  // the other surface, running the same way
    bool outlineOnly = false;  // a secondary wall past what its floor holds: no pattern
    bool operator==(const WallRec&) const = default;
};

// One column. Its outline sides are straight segments (R = 0 always).
struct TogoClum {
    QString name;
    qint16 kind = 0;  // kind 1 is drawn with a circle inside its outline
    float cx = 0;     // centre
    float cy = 0;
    std::vector<KyokaiLine> sides;
    bool operator==(const TogoClum&) const = default;
};

// The floor's sets, 0-based containers of the floor's elements.
struct FloorSets {
    std::vector<TogoClum> TogoClumData;  // the columns (柱) of the floor
    std::vector<WallRec> WallData;
    std::vector<KyokaiLine> KyokaiLineT5;  // the structural program's boundary lines
    std::vector<KyokaiLine> KyokaiLineT6;  // the estimator's own boundary lines
    std::vector<WallRec> JnkWallData;  // the walls that hold openings (建具)
    std::vector<JnkDoorRec> JnkDoorData;  // the openings (建具) in those walls
    QStringList partFiles;  // files of this floor read only in part (for the screen)
};

// The floor to show: the screen's floor number, 1 when it and the last floor shown are both
// 0 (a newly loaded screen); the last floor shown then becomes it.
int HeimenFloor_Resolve(int& screenFloor, int& curFlrNo);

// Empties every set and reads them all for one floor, in the order columns, walls,
// structural boundary lines, own boundary lines, secondary walls, openings.
void t5HeimenData_Get(const QString& t5KojiFolder, const QString& kojiFolder, int floor,
                      FloorSets& sets);

// Wall<NN>.t5d and JnkWall<NN>.t5d: every record whose presence item is above 0, at most
// 399. Secondary walls whose patterns would take the floor past kJnkWallFigureCapacity
// figures, in file order, are marked outlineOnly and counted as dropped.
ReadReport WallData_Get(const QString& t5KojiFolder, int floor, std::vector<WallRec>& walls);
// Reads the walls with openings (建具) of a floor of the structural project.
ReadReport JnkWallData_Get(const QString& t5KojiFolder, int floor, std::vector<WallRec>& walls);

// A boundary-line file: a count, then that many lines of five Singles, at most 1024. A file
// that holds a further count and lines after them is read again the same way, the later
// lines replacing the earlier ones; a later block that is not whole replaces nothing.
ReadReport KyoKaiSen_Read(const QString& path, std::vector<KyokaiLine>& lines);
// KyoKaiSen<NN>.t5d of the structural project.
ReadReport KyoKaiSenT5_Get(const QString& t5KojiFolder, int floor, std::vector<KyokaiLine>& lines);
// KyoKaiSen<NN>.t6d of the finishing project (an empty project folder reads as no lines).
ReadReport KyoKaiSenT6_Get(const QString& kojiFolder, int floor, std::vector<KyokaiLine>& lines);
// The own boundary-line file of a floor.
QString KyoKaiSenT6_Path(const QString& kojiFolder, int floor);
// Writes the own boundary lines of a floor, replacing the file whole and atomically: a
// failure leaves the old file as it was and is reported. More than 1024 lines are refused
// before anything is written.
core::FileStatus KyoKaiSenFile_Save(const QString& kojiFolder, int floor,
                                    const std::vector<KyokaiLine>& lines);

// TogoCLUM<NN>.t5d read whole, at most 256 columns of 64 sides.
ReadReport TogoClum_Read(const QString& path, std::vector<TogoClum>& columns);
// The columns of a floor above the first merged with those of the floor below: every column
// below whose name holds no "H" or "h", then every column of the floor whose name does not
// begin with "W" or "w" and that stands 500 or more (the distance cut to a whole number) from
// every column below. At most 256; `dropped` counts the rest.
std::vector<TogoClum> TogoClum_Merge(const std::vector<TogoClum>& below,
                                     const std::vector<TogoClum>& floor, int& dropped);
// The column set of a floor: floor 1 as its file holds it, a higher floor merged with the
// floor below, floor 0 or below none.
ReadReport TogoClumData_Get(const QString& t5KojiFolder, int floor, std::vector<TogoClum>& columns);

}  // namespace plan_data
