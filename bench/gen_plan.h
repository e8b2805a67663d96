#pragma once
// Writes sample structural projects in the layouts that the plan readers take, for tests,
// benchmarks and for trying the plan screen by hand:
//   writeSamplePlan   a small two-floor RC building, placed away from the model origin, with
//                     sampleRooms() its rooms, where a click takes each and its true area;
//   writeMaximalPlan  two floors that fill every set to what it holds, for benchmarks, with
//                     maximalRooms() its closed rooms.
//
// The structural program that writes these files in real use is not part of this system;
// only the items that this program reads are known. Where the layouts leave an item's
// meaning open, the generator assumes, and writes:
//   - tytle.t5d: item 2 the date of the survey, item 3 a version number (1);
//   - KtySyoki.t5d: items 1-8 and 64-78 "0"; items 9-13 the counts of floors of five kinds,
//     of which items 11 (storeys above ground), 12 (penthouse) and 13 (basement) make up the
//     floors shown; the second text of each floor its height in millimetres;
//   - walls: item 1 the wall's number, items 19 and 20 its concrete grade and an empty note;
//     the faces lie half the thickness to either side of the centre line, run the same way
//     and are as long as it; a record with presence 0 is a wall deleted in the structural
//     program and left in its file;
//   - columns: items 2, 7, 8 the column's number and its two widths; two extra numbers
//     (item 4 = 2) of 0; each outline side is led by its number; a name holding "H" marks a
//     column that stops at its floor, a name beginning with "W" a wall column;
//   - openings and fittings: the second point lies 900 mm off the wall, on the side the leaf
//     opens to; schedule items 5-7 and 14-53 are empty, item 4 is the row's number;
//   - grid bubbles: items 4-10 are 0; dimension points: items 1 and 2 the point itself.
// Coordinates are millimetres, y upwards; every Single is a whole number or a short decimal.

#include "core/seqtextfile.h"
#include "plan_geometry/kyokailine.h"
#include "platform/drives.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace benchgen {

using plan_geometry::KyokaiLine;

// Where the sample building stands: its lower-left grid crossing, well away from the model
// origin (a coordinate of 0 is no special case in the readers). Bays of 6000, 6000 and 4000
// across, 5000 and 4000 up: the two rooms two bays wide span the 6000 and the 4000 bay, so their
// centres lie beside the column line between them, not on it.
inline constexpr float kOx = 8000, kOy = 6000;
inline const float kGridX[] = {kOx, kOx + 6000, kOx + 12000, kOx + 16000};
inline const float kGridY[] = {kOy, kOy + 5000, kOy + 9000};
inline constexpr float kWallThickness = 200;  // every RC wall of the sample
inline constexpr float kColumnSize = 600;     // every square column at a grid crossing

// A room (or a zone of one) of a generated plan: where a click at its centre lies and its true
// area, worked out from the building's own measures (grid lines, wall and partition
// thicknesses) and not by the region commands.
struct PlanRoom {
    int floor = 1;
    QString name;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the rectangle between its wall faces
    double cx = 0, cy = 0;                 // its centre, where the click goes
    double area = 0;                       // m²
};

inline PlanRoom rectRoom(int floor, const QString& name, float x1, float y1, float x2, float y2)
{
    return {floor, name, x1, y1, x2, y2, (x1 + x2) / 2.0, (y1 + y2) / 2.0,
            double(x2 - x1) * double(y2 - y1) / 1e6};
}

// Writes one file of the folder and remembers a failure.
struct PlanFolder {
    QString folder;
    bool ok = true;
    void file(const QString& name, const std::function<void(core::SeqWriter&)>& fill)
    {
        core::SeqWriter w;
        if (w.open(plat::joinPath(folder, name)) != core::FileStatus::Ok) {
            ok = false;
            return;
        }
        fill(w);
        if (w.commit() != core::FileStatus::Ok) ok = false;
    }
};

inline void writeLine(core::SeqWriter& w, const KyokaiLine& e)
{
    w.write({e.X1, e.Y1, e.R, e.X2, e.Y2});
}

inline KyokaiLine seg(float x1, float y1, float x2, float y2) { return {x1, y1, 0, x2, y2}; }

// A straight wall of thickness t on the centre line (x1,y1)-(x2,y2).
struct Wall {
    int presence = 1;
    QString type;
    KyokaiLine center, face1, face2;
};

inline Wall wall(const QString& type, float x1, float y1, float x2, float y2, float t, int presence = 1)
{
    const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    const float nx = float(-dy / len * t / 2), ny = float(dx / len * t / 2);
    return {presence, type, seg(x1, y1, x2, y2), seg(x1 + nx, y1 + ny, x2 + nx, y2 + ny),
            seg(x1 - nx, y1 - ny, x2 - nx, y2 - ny)};
}

// A straight wall between two column centres, ending at the faces of the columns: `ca` and
// `cb` are how far each column's face lies from its centre along the wall.
inline Wall wallBetween(const QString& type, float ax, float ay, float bx, float by, float t,
                        float ca = kColumnSize / 2, float cb = kColumnSize / 2, int presence = 1)
{
    const double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    return wall(type, float(ax + ux * ca), float(ay + uy * ca), float(bx - ux * cb), float(by - uy * cb), t,
                presence);
}

inline void writeWalls(PlanFolder& p, const QString& name, const std::vector<Wall>& walls)
{
    p.file(name, [&](core::SeqWriter& w) {
        int id = 0;
        for (const Wall& x : walls) {
            w.write({++id, x.presence, x.type});
            writeLine(w, x.center);
            writeLine(w, x.face1);
            writeLine(w, x.face2);
            w.write({QStringLiteral("Fc24"), QString()});
        }
    });
}

struct Column {
    QString name;
    int kind = 0;
    float cx = 0, cy = 0;
    float size = 600;  // square outline
    int sides = 4;     // more sides make a round outline of that many sides
};

inline void writeColumns(PlanFolder& p, const QString& name, const std::vector<Column>& cols)
{
    p.file(name, [&](core::SeqWriter& w) {
        w.write({int(cols.size())});
        int id = 0;
        for (const Column& c : cols) {
            w.write({c.name, ++id, c.kind, 2, c.cx, c.cy, c.size, c.size});
            w.write({0, 0});
            w.write({c.sides});
            const double h = c.size / 2;
            auto corner = [&](int k, float& x, float& y) {
                if (c.sides == 4) {
                    static const int sx[] = {-1, 1, 1, -1}, sy[] = {-1, -1, 1, 1};
                    x = float(c.cx + sx[k % 4] * h);
                    y = float(c.cy + sy[k % 4] * h);
                } else {
                    const double a = 2 * std::numbers::pi * k / c.sides;
                    x = std::round(float(c.cx + h * std::cos(a)));
                    y = std::round(float(c.cy + h * std::sin(a)));
                }
            };
            for (int k = 0; k < c.sides; ++k) {
                float x1, y1, x2, y2;
                corner(k, x1, y1);
                corner(k + 1, x2, y2);
                w.write({k + 1, x1, y1, 0.0f, x2, y2});
            }
        }
    });
}

struct Door {
    float x, y, hx, hy;
    QString symbol, number;
};

inline void writeDoors(PlanFolder& p, const QString& name, const std::vector<Door>& doors)
{
    p.file(name, [&](core::SeqWriter& w) {
        w.write({int(doors.size())});
        for (const Door& d : doors) w.write({d.x, d.y, d.hx, d.hy, d.symbol, d.number, QString()});
    });
}

struct Opening {
    float x, y, hx, hy;
    QString symbol, number, type, widthM, heightM;
};

inline void writeOpenings(PlanFolder& p, const QString& name, const std::vector<Opening>& ops)
{
    p.file(name, [&](core::SeqWriter& w) {
        w.write({int(ops.size())});
        for (const Opening& o : ops)
            w.write({o.x, o.y, o.hx, o.hy, o.symbol, o.number, QString(), o.type, o.widthM,
                     o.heightM, QString(), QString(), QString(), QString()});
    });
}

struct ScheduleRow {
    QString symbol, number, type, widthMm, heightMm;
};

inline void writeSchedule(PlanFolder& p, const std::vector<ScheduleRow>& rows)
{
    p.file(QStringLiteral("Doorlist.t5d"), [&](core::SeqWriter& w) {
        w.write({int(rows.size())});
        int id = 0;
        for (const ScheduleRow& r : rows) {
            w.write({r.symbol, r.number, r.type, ++id, QString(), QString(), QString(), r.widthMm,
                     r.heightMm, QString(), QString(), QString(), QString()});
            for (int line = 0; line < 4; ++line)
                w.write({QString(), QString(), QString(), QString(), QString(), QString(),
                         QString(), QString(), QString(), QString()});
        }
    });
}

inline void writeBoundary(PlanFolder& p, const QString& name, const std::vector<KyokaiLine>& lines)
{
    p.file(name, [&](core::SeqWriter& w) {
        w.write({int(lines.size())});
        for (const KyokaiLine& e : lines) writeLine(w, e);
    });
}

struct Dimension {
    KyokaiLine line;
    struct Point { float sx, sy, ex, ey; QString text; float angle, tx, ty; };
    std::vector<Point> points;
};

inline void writeGrid(PlanFolder& p, const std::vector<KyokaiLine>& lines,
                      const std::vector<Dimension>& dims,
                      const std::vector<std::pair<QString, std::pair<float, float>>>& balls)
{
    p.file(QStringLiteral("Line.t5d"), [&](core::SeqWriter& w) {
        for (const KyokaiLine& e : lines) w.write({e.R > 0 ? 3 : 2, e.X1, e.Y1, e.R, e.X2, e.Y2, 0});
    });
    p.file(QStringLiteral("Snpo.t5d"), [&](core::SeqWriter& w) {
        for (const Dimension& d : dims) {
            w.write({2, d.line.X1, d.line.Y1, d.line.R, d.line.X2, d.line.Y2, 0});
            w.write({int(d.points.size())});
            for (const auto& q : d.points)
                w.write({q.sx, q.sy, q.sx, q.sy, q.ex, q.ey, q.text, q.angle, q.tx, q.ty});
        }
    });
    p.file(QStringLiteral("Ball.t5d"), [&](core::SeqWriter& w) {
        for (const auto& b : balls)
            w.write({b.second.first, b.second.second, b.first, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0});
    });
}

inline void writeTitleAndFloors(PlanFolder& p, const QString& name, const QStringList& floorNames)
{
    p.file(QStringLiteral("tytle.t5d"), [&](core::SeqWriter& w) {
        w.write({name, QStringLiteral("2026/12/14"), 1, 100.0f});
    });
    p.file(QStringLiteral("KtySyoki.t5d"), [&](core::SeqWriter& w) {
        const QString z = QStringLiteral("0");
        w.write({z, z, z, z, z, z, z, z});
        w.write({z, z, QString::number(floorNames.size()), z, z});
        for (int i = 0; i < 25; ++i) {
            if (i < floorNames.size())
                w.write({floorNames[i], QStringLiteral("3500")});
            else
                w.write({QString(), z});
        }
        w.write({z, z, z, z, z});
        w.write({z, z, z, z, z, z, z, z});
        w.write({z});
        w.write({z});
    });
}

// The sample building, an ordinary small RC office of two floors on grid lines X1-X4 and
// Y1-Y3: walls of 200 on the grid lines that end at the faces of the 600 columns standing at
// every crossing; rooms of one bay and of two bays (no wall on X3 between Y1 and Y2: on floor 1
// a deleted record of the structural program); partitions (LGS on floor 1, ALC on floor 2)
// from wall face to wall face with an opening; doors and windows, one door without a schedule
// row; on floor 1 a structural boundary line along a quarter circle that meets the faces of the
// hall's two outer walls (the tiled floor by the entrance), a round porch column outside that
// stops at floor 1 and a block fence. Floor 2 repeats the columns below in its own file (the
// merge keeps the columns below instead) and adds a post of its own on Y2 and a wall column.
// The rooms, their centres and their areas are sampleRooms().
namespace sample {
inline const float X1 = kGridX[0], X2 = kGridX[1], X3 = kGridX[2], X4 = kGridX[3];
inline const float Y1 = kGridY[0], Y2 = kGridY[1], Y3 = kGridY[2];
inline constexpr float kHalfWall = kWallThickness / 2;
// The floor-1 partition between 倉庫 and 便所 (x of its centre line, 100 thick) and the floor-2
// one between 資料室 and 更衣室; the post C3 of floor 2 on Y2 (500 square).
inline const float kLgsX = X3 + 2000, kAlcX = X1 + 3500, kPartitionHalf = 50;
inline const float kPostX = X2 + 3000, kPostHalf = 250;
// The tiled floor by the entrance: a quarter circle round the hall's inner corner.
inline const KyokaiLine kTileArc{X1 + kHalfWall, Y1 + kHalfWall, 2000, 0, 90};
}  // namespace sample

// The rooms of the sample building with their centres and true areas (the rectangle between
// their wall faces; a column's corner standing into a room is the estimator's to deduct), and
// the tiled quarter circle of the hall, clicked at its centroid.
inline std::vector<PlanRoom> sampleRooms()
{
    using namespace sample;
    const float h = kHalfWall, p = kPartitionHalf;
    std::vector<PlanRoom> rooms = {
        rectRoom(1, QStringLiteral("玄関ホール"), X1 + h, Y1 + h, X2 - h, Y2 - h),
        rectRoom(1, QStringLiteral("事務室"), X2 + h, Y1 + h, X4 - h, Y2 - h),
        rectRoom(1, QStringLiteral("会議室"), X1 + h, Y2 + h, X2 - h, Y3 - h),
        rectRoom(1, QStringLiteral("給湯室"), X2 + h, Y2 + h, X3 - h, Y3 - h),
        rectRoom(1, QStringLiteral("倉庫"), X3 + h, Y2 + h, kLgsX - p, Y3 - h),
        rectRoom(1, QStringLiteral("便所"), kLgsX + p, Y2 + h, X4 - h, Y3 - h),
        rectRoom(2, QStringLiteral("事務室"), X1 + h, Y1 + h, X2 - h, Y2 - h),
        rectRoom(2, QStringLiteral("大会議室"), X2 + h, Y1 + h, X4 - h, Y2 - h),
        rectRoom(2, QStringLiteral("資料室"), X1 + h, Y2 + h, kAlcX - p, Y3 - h),
        rectRoom(2, QStringLiteral("更衣室"), kAlcX + p, Y2 + h, X2 - h, Y3 - h),
        rectRoom(2, QStringLiteral("休憩室"), X2 + h, Y2 + h, X4 - h, Y3 - h),
    };
    const double r = kTileArc.R, c = 4 * r / (3 * std::numbers::pi);
    PlanRoom tile{1, QStringLiteral("玄関ホール タイル部"), kTileArc.X1, kTileArc.Y1, kTileArc.X1 + float(r),
                  kTileArc.Y1 + float(r), kTileArc.X1 + c, kTileArc.Y1 + c, std::numbers::pi * r * r / 4 / 1e6};
    rooms.insert(rooms.begin() + 1, tile);
    return rooms;
}

inline bool writeSamplePlan(const QString& folder)
{
    using namespace sample;
    if (!plat::dirExists(folder) && !plat::makePath(folder)) return false;
    PlanFolder p{folder};
    writeTitleAndFloors(p, QStringLiteral("見本ビル 新築工事"), {QStringLiteral("1F"), QStringLiteral("2F")});

    std::vector<KyokaiLine> grid;
    std::vector<std::pair<QString, std::pair<float, float>>> balls;
    for (int i = 0; i < 4; ++i) {
        grid.push_back(seg(kGridX[i], Y1 - 2000, kGridX[i], Y3 + 2000));
        balls.push_back({QStringLiteral("X%1").arg(i + 1), {kGridX[i], Y3 + 2150}});
    }
    for (int j = 0; j < 3; ++j) {
        grid.push_back(seg(X1 - 2000, kGridY[j], X4 + 2000, kGridY[j]));
        balls.push_back({QStringLiteral("Y%1").arg(j + 1), {X1 - 2150, kGridY[j]}});
    }
    auto bay = [](float a, float b) { return QString::number(qRound(b - a)); };
    Dimension across{seg(X1, Y1 - 1200, X4, Y1 - 1200), {}};
    for (int i = 0; i < 4; ++i)
        across.points.push_back({kGridX[i], Y1 - 1500, kGridX[i], Y1 - 600,
                                 i < 3 ? bay(kGridX[i], kGridX[i + 1]) : QString(), 0.0f,
                                 (i < 3 ? (kGridX[i] + kGridX[i + 1]) / 2 : kGridX[i]) - 300, Y1 - 1100});
    Dimension up{seg(X1 - 1200, Y1, X1 - 1200, Y3), {}};
    for (int j = 0; j < 3; ++j)
        up.points.push_back({X1 - 1500, kGridY[j], X1 - 600, kGridY[j],
                             j < 2 ? bay(kGridY[j], kGridY[j + 1]) : QString(), 90.0f, X1 - 1300,
                             (j < 2 ? (kGridY[j] + kGridY[j + 1]) / 2 : kGridY[j]) - 300});
    writeGrid(p, grid, {across, up}, balls);

    // Walls, each between the faces of the columns at its ends: the outline anticlockwise, then
    // the inner walls on X2, X3 and Y2.
    const QString rc = QStringLiteral("W20");
    const float t = kWallThickness;
    auto w = [&](float ax, float ay, float bx, float by, int presence = 1) {
        return wallBetween(rc, ax, ay, bx, by, t, kColumnSize / 2, kColumnSize / 2, presence);
    };
    const std::vector<Wall> outline = {
        w(X1, Y1, X2, Y1), w(X2, Y1, X3, Y1), w(X3, Y1, X4, Y1), w(X4, Y1, X4, Y2), w(X4, Y2, X4, Y3),
        w(X4, Y3, X3, Y3), w(X3, Y3, X2, Y3), w(X2, Y3, X1, Y3), w(X1, Y3, X1, Y2), w(X1, Y2, X1, Y1),
    };
    std::vector<Wall> walls1 = outline, walls2 = outline;
    for (std::vector<Wall>* f : {&walls1, &walls2}) {
        f->push_back(w(X2, Y1, X2, Y2));
        f->push_back(w(X2, Y2, X2, Y3));
    }
    walls1.push_back(w(X3, Y1, X3, Y2, 0));  // deleted: the office is two bays wide
    walls1.push_back(w(X3, Y2, X3, Y3));
    for (std::vector<Wall>* f : {&walls1, &walls2})
        f->push_back(w(X1, Y2, X2, Y2));
    walls1.push_back(w(X2, Y2, X3, Y2));
    walls2.push_back(wallBetween(rc, X2, Y2, kPostX, Y2, t, kColumnSize / 2, kPostHalf));
    walls2.push_back(wallBetween(rc, kPostX, Y2, X3, Y2, t, kPostHalf, kColumnSize / 2));
    for (std::vector<Wall>* f : {&walls1, &walls2})
        f->push_back(w(X3, Y2, X4, Y2));
    writeWalls(p, QStringLiteral("Wall01.t5d"), walls1);
    writeWalls(p, QStringLiteral("Wall02.t5d"), walls2);

    // Columns at every crossing (C1 at the corners); on floor 1 also the round porch column,
    // named with H: it stops there. Floor 2's file repeats the crossings and adds the post C3
    // and a wall column.
    std::vector<Column> cols1, cols2;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i) {
            const bool corner = (i == 0 || i == 3) && (j == 0 || j == 2);
            const Column c{corner ? QStringLiteral("C1") : QStringLiteral("C2"), 0, kGridX[i], kGridY[j], kColumnSize};
            cols1.push_back(c);
            cols2.push_back(c);
        }
    }
    cols1.push_back(Column{QStringLiteral("PH1"), 1, X1 + 3000, Y1 - 3000, 500, 16});
    cols2.push_back(Column{QStringLiteral("C3"), 0, kPostX, Y2, 2 * kPostHalf});
    cols2.push_back(Column{QStringLiteral("W1"), 0, X4, Y1 + 2500, 400});
    writeColumns(p, QStringLiteral("TogoCLUM01.t5d"), cols1);
    writeColumns(p, QStringLiteral("TogoCLUM02.t5d"), cols2);

    // Partitions from wall face to wall face, and a block fence beside the building.
    const float pt = 2 * kPartitionHalf;
    writeWalls(p, QStringLiteral("JnkWall01.t5d"),
               {wall(QStringLiteral("LGS65_455"), kLgsX, Y2 + kHalfWall, kLgsX, Y3 - kHalfWall, pt),
                wall(QStringLiteral("CB150"), X4 + 1200, Y1 - 1000, X4 + 1200, Y3 + 1000, 150)});
    writeWalls(p, QStringLiteral("JnkWall02.t5d"),
               {wall(QStringLiteral("ALC100"), kAlcX, Y2 + kHalfWall, kAlcX, Y3 - kHalfWall, pt)});
    writeOpenings(p, QStringLiteral("jnkDoor01.t5d"),
                  {{kLgsX, Y3 - 1000, kLgsX + 900, Y3 - 1000, QStringLiteral("LD"), QStringLiteral("1"),
                    QStringLiteral("片開き"), QStringLiteral("0.8"), QStringLiteral("2.0")}});

    // Doors and windows: AD 1 and AW 1 are in the schedule (under "001"); SD 2 is not.
    writeSchedule(p, {{QStringLiteral("AD"), QStringLiteral("001"), QStringLiteral("鋼製片開き戸"),
                       QStringLiteral("900"), QStringLiteral("2100")},
                      {QStringLiteral("AW"), QStringLiteral("001"), QStringLiteral("アルミ引違い窓"),
                       QStringLiteral("1800"), QStringLiteral("1200")}});
    const QString ad = QStringLiteral("AD"), aw = QStringLiteral("AW");
    writeDoors(p, QStringLiteral("Door01.t5d"),
               {{X1 + 3000, Y1, X1 + 3000, Y1 + 900, ad, QStringLiteral("1")},
                {X2 + 3000, Y1, X2 + 3000, Y1 - 900, aw, QStringLiteral("001")},
                {X4, Y1 + 2500, X4 - 900, Y1 + 2500, QStringLiteral("SD"), QStringLiteral("2")},
                {X2, Y1 + 2500, X2 + 900, Y1 + 2500, ad, QStringLiteral("1")},
                {X1 + 3000, Y3, X1 + 3000, Y3 + 900, aw, QStringLiteral("1")}});
    writeDoors(p, QStringLiteral("Door02.t5d"),
               {{X2 + 3000, Y1, X2 + 3000, Y1 - 900, aw, QStringLiteral("1")}});

    writeBoundary(p, QStringLiteral("KyoKaiSen01.t5d"), {kTileArc});
    return p.ok;
}

// A maximal floor: 256 columns of 64 sides, 399 walls and 399 secondary walls taken (and
// deleted records between them), 1024 structural boundary lines, 399 fittings, 399 openings,
// a schedule of 512 rows, 256 bubbles, 64 grid lines and 32 dimensions of 128 points.
// Floors 1 and 2 are alike, so the column merge of floor 2 compares 256 by 256 columns.
// The columns stand at the crossings of a 16 x 16 grid of 3000; the walls close the 144 rooms
// of its first 12 x 12 bays (maximalRooms()), the rest of them run on beyond; the secondary
// walls with their openings and the boundary lines lie in fields of their own beside the rooms,
// so that a click at a room's centre takes that room.
namespace maximal {
inline constexpr float kPitch = 3000;
inline constexpr int kCrossings = 16;    // columns 16 x 16
inline constexpr int kRoomBays = 12;     // rooms 12 x 12
inline constexpr float kColumn = 600;    // round, 64 sides
inline float gx(int i) { return kOx + kPitch * i; }
inline float gy(int j) { return kOy + kPitch * j; }
}  // namespace maximal

// The closed rooms of the maximal plan (the same on both floors), row by row from the lower
// left, named by their bay ("B0101").
inline std::vector<PlanRoom> maximalRooms()
{
    using namespace maximal;
    std::vector<PlanRoom> rooms;
    const float h = kWallThickness / 2;
    for (int j = 0; j < kRoomBays; ++j)
        for (int i = 0; i < kRoomBays; ++i)
            rooms.push_back(rectRoom(1, QStringLiteral("B%1%2").arg(j + 1, 2, 10, QLatin1Char('0')).arg(i + 1, 2, 10, QLatin1Char('0')),
                                     gx(i) + h, gy(j) + h, gx(i + 1) - h, gy(j + 1) - h));
    return rooms;
}

inline bool writeMaximalPlan(const QString& folder)
{
    using namespace maximal;
    if (!plat::dirExists(folder) && !plat::makePath(folder)) return false;
    PlanFolder p{folder};
    writeTitleAndFloors(p, QStringLiteral("最大平面"), {QStringLiteral("1F"), QStringLiteral("2F")});

    std::vector<KyokaiLine> grid;
    std::vector<std::pair<QString, std::pair<float, float>>> balls;
    for (int i = 0; i < 32; ++i) {
        grid.push_back(seg(gx(i), gy(-1), gx(i), gy(16)));
        grid.push_back(seg(gx(-1), gy(i), gx(32), gy(i)));
    }
    for (int i = 0; i < 256; ++i) balls.push_back({QStringLiteral("X%1").arg(i + 1), {gx(i % 32), gy(17 + i / 32)}});
    std::vector<Dimension> dims;
    for (int d = 0; d < 32; ++d) {
        Dimension dim{seg(gx(0), gy(d) - 900, gx(31), gy(d) - 900), {}};
        for (int k = 0; k < 128; ++k)
            dim.points.push_back({gx(0) + 700.0f * k, gy(d) - 1000, gx(0) + 700.0f * k, gy(d) - 800,
                                  QStringLiteral("700"), 0.0f, gx(0) + 700.0f * k + 200, gy(d) - 950});
        dims.push_back(dim);
    }
    writeGrid(p, grid, dims, balls);

    // Walls between the columns: first those round the rooms, then on along the grid until 399
    // are taken; after every 19 a record the structural program deleted. A round column's
    // outline lies inside its width where a wall face meets it, so the walls run 50 into the
    // outline: their faces cross its sides and the outline of a room closes.
    const float face = kColumn / 2 - 50;
    std::vector<Wall> order;
    auto between = [&](int i1, int j1, int i2, int j2) {
        order.push_back(wallBetween(QStringLiteral("W20"), gx(i1), gy(j1), gx(i2), gy(j2), kWallThickness, face, face));
    };
    for (int j = 0; j <= kRoomBays; ++j)
        for (int i = 0; i < kRoomBays; ++i) between(i, j, i + 1, j);
    for (int i = 0; i <= kRoomBays; ++i)
        for (int j = 0; j < kRoomBays; ++j) between(i, j, i, j + 1);
    for (int j = 0; j < kCrossings; ++j)
        for (int i = kRoomBays; i < kCrossings - 1; ++i) between(i, j, i + 1, j);
    for (int j = kRoomBays + 1; j < kCrossings; ++j)
        for (int i = 0; i < kRoomBays; ++i) between(i, j, i + 1, j);
    for (int i = kRoomBays + 1; i < kCrossings; ++i)
        for (int j = 0; j < kCrossings - 1; ++j) between(i, j, i, j + 1);
    std::vector<Wall> walls;
    for (std::size_t k = 0; k < order.size() && walls.size() < 420; ++k) {
        walls.push_back(order[k]);
        if (walls.size() % 20 == 19) {
            Wall gone = order[k];
            gone.presence = 0;
            walls.push_back(gone);
        }
    }

    std::vector<Column> cols;
    for (int k = 0; k < kCrossings * kCrossings; ++k)
        cols.push_back(Column{QStringLiteral("C%1").arg(k + 1), k % 2, gx(k % kCrossings), gy(k / kCrossings), kColumn, 64});

    // The field of partitions (each 2000 long, with an opening) right of the columns, and the
    // field of boundary lines above them.
    const float fieldX = gx(kCrossings) + 2000, fieldY = gy(kCrossings) + 2000;
    std::vector<Wall> jnk;
    std::vector<Opening> ops;
    for (int k = 0; jnk.size() < 420; ++k) {
        const float x = fieldX + 2500.0f * (k % 20), y = gy(0) + 1500.0f * (k / 20);
        const int presence = k % 20 == 19 ? 0 : 1;
        jnk.push_back(wall(QStringLiteral("LGS65_455"), x, y, x + 2000, y, 100, presence));
        if (presence)
            ops.push_back({x + 1000, y, x + 1000, y + 900, QStringLiteral("LD"), QString::number(ops.size() + 1),
                           QStringLiteral("片開き"), QStringLiteral("0.8"), QStringLiteral("2.0")});
    }
    std::vector<KyokaiLine> lines;
    for (int k = 0; k < 1024; ++k) {
        const float x = gx(0) + 1000.0f * (k % 32), y = fieldY + 1000.0f * (k / 32);
        lines.push_back(k % 4 == 3 ? KyokaiLine{x + 500, y + 500, 300, 45, 270} : seg(x + 100, y + 100, x + 900, y + 900));
    }
    // A fitting in the middle of each wall taken.
    std::vector<Door> doors;
    for (const Wall& w : walls) {
        if (!w.presence || doors.size() >= 399) continue;
        const float x = (w.center.X1 + w.center.X2) / 2, y = (w.center.Y1 + w.center.Y2) / 2;
        const bool across = w.center.Y1 == w.center.Y2;
        doors.push_back({x, y, across ? x : x + 900, across ? y + 900 : y, QStringLiteral("AD"),
                         QString::number(doors.size() % 600 + 1)});
    }
    std::vector<ScheduleRow> sched;
    for (int k = 0; k < 512; ++k)
        sched.push_back({QStringLiteral("AD"), QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')),
                         QStringLiteral("鋼製片開き戸"), QStringLiteral("900"), QStringLiteral("2100")});
    writeSchedule(p, sched);
    for (const QString nn : {QStringLiteral("01"), QStringLiteral("02")}) {
        writeWalls(p, QStringLiteral("Wall") + nn + QStringLiteral(".t5d"), walls);
        writeWalls(p, QStringLiteral("JnkWall") + nn + QStringLiteral(".t5d"), jnk);
        writeColumns(p, QStringLiteral("TogoCLUM") + nn + QStringLiteral(".t5d"), cols);
        writeBoundary(p, QStringLiteral("KyoKaiSen") + nn + QStringLiteral(".t5d"), lines);
        writeDoors(p, QStringLiteral("Door") + nn + QStringLiteral(".t5d"), doors);
        writeOpenings(p, QStringLiteral("jnkDoor") + nn + QStringLiteral(".t5d"), ops);
    }
    return p.ok;
}

// 1024 own boundary lines with fractional coordinates, as the estimator's drawing leaves them,
// in the field of boundary lines of the maximal plan (not across its rooms).
inline std::vector<KyokaiLine> maximalOwnLines()
{
    using namespace maximal;
    std::vector<KyokaiLine> lines;
    const float fieldY = gy(kCrossings) + 2000;
    for (int k = 0; k < 1024; ++k) {
        const float x = gx(0) + 1000.0f * (k % 32) + 0.25f * k, y = fieldY + 1000.0f * (k / 32) + 1.0f / 3;
        lines.push_back(k % 5 == 4 ? KyokaiLine{x, y, 234.5f, 12.5f, -90}
                                   : KyokaiLine{x, y, 0, x + 799.9f, y + 500.125f});
    }
    return lines;
}

}  // namespace benchgen
