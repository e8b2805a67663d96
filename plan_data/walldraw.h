#pragma once
// Walls, columns and secondary walls on the plan: the outlines of the structural walls and of
// the columns (a column of kind 1 marked by the circle inside its outline), and the secondary
// walls in the pattern of their material.

#include "plan_data/floorsets.h"
#include "plan_data/primitives.h"

namespace plan_data {

// Every wall as the outline between its faces, in one colour. A straight wall whose type text
// holds a capital "V" shows face 1 solid and face 2 with both closers dotted; a curved wall
// shows its faces as arcs and two straight closers.
void WallList_Draw(const PlanPictures& p, const std::vector<WallRec>& walls, quint32 colour);
// Every column outline, then the mark of each column of kind 1.
void ClumList_Draw(const PlanPictures& p, const std::vector<TogoClum>& columns, quint32 colour);
// Replaces the outline of a column by the circle inscribed in it: the outline is wiped in the
// background colour and the circle drawn about the middle of its corners, with the distance to
// the nearest side (rounded to a whole millimetre) as radius. A square outline gives the circle
// of its width. An outline of fewer than three sides is left as it is.
void Clum_Mark(const PlanPictures& p, const TogoClum& column, quint32 colour);

// The thickness or stud pitch a material code carries; 0 when it carries none.
double JnkWall_Number(const QString& code);
// How many figures (lines, joints, hollow cores) the pattern of a secondary wall draws, by its
// material code and the length of its centre line: 0 for a wall without a pattern, infinity for
// one longer than kLongestWall.
double JnkWall_Figures(const WallRec& wall);

// One secondary wall in the pattern its material code names (the prefix, case-sensitive):
// "CB" blocks of 400, "ALC" panels of 600, "A_PC" panels of 1000, "LGS" and "WD" stud walls;
// any other code draws nothing. Lines in the hatch colour; hollow cores and the faces of stud
// walls in RGB(128, 128, 0). A wall marked outlineOnly shows only its faces and end caps.
void JnkWall_Draw(const PlanPictures& p, const WallRec& wall, quint32 colour, quint32 secondColour);

}  // namespace plan_data
