#pragma once
// Fittings in the structural walls and openings in the secondary walls: the building's
// fittings schedule (Doorlist.t5d), the fittings of a floor (Door<NN>.t5d) and the openings of
// a floor (jnkDoor<NN>.t5d), with the lookup of a fitting's schedule row.

#include "plan_data/planfiles.h"

#include <QString>

#include <array>
#include <vector>

namespace plan_data {

inline constexpr int kDoorListCapacity = 512;
inline constexpr int kDoorCapacity = 399;
inline constexpr int kDoorListItems = 53;

// One row of the schedule: its 53 items (item 1 at index 0; the 4th item, a number, as its
// text) and its key, symbol & number.
struct DoorListRec {
    std::array<QString, kDoorListItems> item;
    QString key;
    const QString& symbol() const { return item[0]; }
    const QString& number() const { return item[1]; }
    const QString& dimA() const { return item[7]; }  // the fitting's width in millimetres
};

// One fitting placed on a wall of the floor.
struct DoorRec {
    float DWx = 0;  // placement point on the centre line of its wall
    float DWy = 0;
    float DHx = 0;  // second point
    float DHy = 0;
    QString Dkigo;  // symbol
    QString DNumb;  // number
    QString DZks;
};

// One opening placed on a secondary wall of the floor.
struct JnkDoorRec {
    float Drmx = 0;  // placement point on the centre line of its secondary wall
    float Drmy = 0;
    float jDhjX = 0;  // second point
    float jDhjY = 0;
    QString jDkg;  // symbol
    QString jDnb;  // number
    QString item7;
    QString jDtp;  // type text
    std::array<QString, 6> Snp;  // dimensions A..F; A is the width in metres
};

// Doorlist.t5d, at most 512 rows, with their keys.
ReadReport DoorList_Get(const QString& t5KojiFolder, std::vector<DoorListRec>& rows);
// Door<NN>.t5d of a floor, at most 399 fittings.
ReadReport DoorDaTaGet(const QString& t5KojiFolder, int floor, std::vector<DoorRec>& doors);
// jnkDoor<NN>.t5d of a floor, at most 399 openings.
ReadReport JnkDoorData_Get(const QString& t5KojiFolder, int floor, std::vector<JnkDoorRec>& openings);

// The key of a fitting: its symbol and its number padded with zeros on the left to three
// digits and cut to its last three ("AW", "1" -> "AW001"; "1234" -> "234").
QString DoorKey(const QString& symbol, const QString& number);
// The first schedule row whose key equals the fitting's exactly; an empty row when none does.
const DoorListRec& DoorList_Find(const std::vector<DoorListRec>& rows, const QString& symbol,
                                 const QString& number);
// Widths in millimetres: a fitting's from its schedule row, an opening's from its own
// dimension A in metres.
double DoorWidth_Get(const DoorListRec& row);
// The width of an opening (建具) in its wall.
double JnkDoorWidth_Get(const JnkDoorRec& opening);

}  // namespace plan_data
