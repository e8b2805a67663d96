#pragma once
// One floor of the structural project on the plan picture: the sheet frame and title block,
// the building's grid (grid lines, dimensions, bubbles), walls and their labels, columns, both
// boundary-line sets, secondary walls in their patterns, fittings and openings. The whole floor
// is read again from its files and drawn anew at every call.

#include "plan_data/floorsets.h"
#include "plan_data/gridfiles.h"
#include "plan_data/walldraw.h"

namespace plan_data {

inline constexpr quint32 kStructureColour = vbRGB(0, 128, 128);
// The colour of the openings (建具) of a second wall line.
inline constexpr quint32 kSecondJnkColour = vbRGB(255, 0, 255);

// ---- Sheet frame and title block ----

// The scale text of the title block: "1/" and the scale, cut to 5 characters (150 -> "1/150").
QString ZuScale_Text(float zuScale);
// Clears the plan picture and the open view windows, gives the plan picture the view (adding a
// pending pan offset once), and draws the sheet frame, the dotted sheet border and the title
// block with the project name and the scale. ZoomRate 0 becomes 1 first.
void Zumen_Waku_Draw(const PlanPictures& p, const QString& t5KojiName);

// ---- Grid ----

// Text turned by angle10 tenths of a degree (rounded halves to even), its first cell's top-left
// corner at (x, y), in "ＭＳ ゴシック" with a cell height of `height` pixels (rounded the same way).
void KaitenMoji_Print(PlanSurface& target, const QString& text, double x, double y, double height,
                      double angle10, quint32 colour);
// One dimension: its line and extension lines in RGB(128, 128, 0), the texts between its points
// in RGB(255, 255, 0) (n points carry n - 1 texts).
void Sunpo_Draw(const PlanPictures& p, const SunpoRec& dim);
// One bubble: a circle of 1.5 sheet millimetres round (x, y) and its label.
void Ball_Draw(const PlanPictures& p, double x, double y, const QString& label, quint32 colour);
// Reads Line.t5d, Snpo.t5d and Ball.t5d and draws grid lines, dimensions and bubbles.
ReadReport ToorisinZu_Draw(const PlanPictures& p, const QString& t5KojiFolder);

// ---- Fittings and openings ----

// A fitting (建具) as the floor drawing placed it.
struct TateguDrawn {
    KyokaiLine piece;         // the fitting's piece of its wall's centre line
    bool onWall = false;      // a wall's centre line holds the placement point
    bool resetEditCmd = false;  // the edit command goes back to its first step
};
// A fitting of the given width (mm) in the first wall whose centre line holds its placement
// point: its pieces of the centre line and both faces in grey, the jambs across the wall in
// white, and its symbol and number. A fitting that runs past an end of its wall face is moved
// back onto it step by step. A fitting on no wall shows only its symbol and number.
TateguDrawn TateguOneHeimenDraw(const PlanPictures& p, const std::vector<WallRec>& walls,
                                const DoorRec& door, double width);
// An opening in the first straight secondary wall whose centre line holds its placement point:
// a black quadrilateral across the wall outlined in dark blue, and its symbol and number. An
// opening that runs past an end of its face is moved back onto it (the trial outlines shown and
// removed in XOR) and its placement point becomes a point inside the moved outline. Always
// resets the edit command (the result).
bool OneKaikoHeimenDraw(const PlanPictures& p, const std::vector<WallRec>& jnkWalls, JnkDoorRec& opening);

// ---- The floor ----

// What the floor drawing reads and refreshes.
struct PlanFloor {
    QString t5KojiFolder;  // the structural project folder
    QString kojiFolder;    // the finishing project folder (own boundary lines)
    QString t5KojiName;  // the structural project's name (躯体 工事名)
    int floor = 1;
    FloorSets sets;
    std::vector<BallRec> BaLLData;
    std::vector<DoorListRec> DoorListData;
    std::vector<DoorRec> DoorData;
};

// What drawing a floor plan (平面) left: its fittings and figures.
struct HeimenDrawn {
    bool resetEditCmd = false;  // an opening or a straight-wall fitting was drawn
    QStringList partFiles;      // files read only in part
};

// Draws the floor whole: frame, grid, walls and labels, columns, structural and own boundary
// lines, secondary walls and labels, fittings, openings; every set is read again first.
HeimenDrawn t5HeimenDraw(const PlanPictures& p, PlanFloor& f);

}  // namespace plan_data
