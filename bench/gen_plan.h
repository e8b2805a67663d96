#pragma once
// Writes sample structural projects in the layouts that the plan readers take, for tests,
// benchmarks and for trying the plan screen by hand:
//   writeSamplePlan   a small two-floor building, placed away from the model origin;
//   writeMaximalPlan  two floors that fill every set to what it holds, for benchmarks.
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
// origin (a coordinate of 0 is no special case in the readers).
inline constexpr float kOx = 8000, kOy = 6000;
inline const float kGridX[] = {kOx, kOx + 6000, kOx + 12000, kOx + 18000};
inline const float kGridY[] = {kOy, kOy + 5000, kOy + 10000};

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

// The sample building: three bays of 6000 by two bays of 5000 on grid lines X1-X4 and Y1-Y3,
// RC walls of 200 on its outline and inside, 600 columns at the grid crossings, secondary
// walls with an opening, doors with and without a schedule row, dimensions and bubbles, and
// structural boundary lines (one of them an arc) on floor 1.
inline bool writeSamplePlan(const QString& folder)
{
    if (!plat::dirExists(folder) && !plat::makePath(folder)) return false;
    PlanFolder p{folder};
    writeTitleAndFloors(p, QStringLiteral("見本ビル 新築工事"), {QStringLiteral("1F"), QStringLiteral("2F")});

    const float x0 = kGridX[0], x3 = kGridX[3], y0 = kGridY[0], y2 = kGridY[2];
    std::vector<KyokaiLine> grid;
    std::vector<std::pair<QString, std::pair<float, float>>> balls;
    for (int i = 0; i < 4; ++i) {
        grid.push_back(seg(kGridX[i], y0 - 2000, kGridX[i], y2 + 2000));
        balls.push_back({QStringLiteral("X%1").arg(i + 1), {kGridX[i], y2 + 2150}});
    }
    for (int j = 0; j < 3; ++j) {
        grid.push_back(seg(x0 - 2000, kGridY[j], x3 + 2000, kGridY[j]));
        balls.push_back({QStringLiteral("Y%1").arg(j + 1), {x0 - 2150, kGridY[j]}});
    }
    Dimension across{seg(x0, y0 - 1200, x3, y0 - 1200), {}};
    for (int i = 0; i < 4; ++i)
        across.points.push_back({kGridX[i], y0 - 1500, kGridX[i], y0 - 600,
                                 i < 3 ? QStringLiteral("6000") : QString(), 0.0f,
                                 kGridX[i] + 2700, y0 - 1100});
    Dimension up{seg(x0 - 1200, y0, x0 - 1200, y2), {}};
    for (int j = 0; j < 3; ++j)
        up.points.push_back({x0 - 1500, kGridY[j], x0 - 600, kGridY[j],
                             j < 2 ? QStringLiteral("5000") : QString(), 90.0f, x0 - 1300,
                             kGridY[j] + 2200});
    writeGrid(p, grid, {across, up}, balls);

    const QString rc = QStringLiteral("W20");
    std::vector<Wall> outline = {
        wall(rc, x0, y0, x3, y0, 200), wall(rc, x3, y0, x3, y2, 200),
        wall(rc, x3, y2, x0, y2, 200), wall(rc, x0, y2, x0, y0, 200),
    };
    std::vector<Wall> walls1 = outline, walls2 = outline;
    walls1.push_back(wall(rc, kGridX[1], y0, kGridX[1], y2, 200));
    walls1.push_back(wall(rc, kGridX[2], y0, kGridX[2], y2, 200, 0));  // deleted
    walls2.push_back(wall(rc, kGridX[2], y0, kGridX[2], y2, 200));
    writeWalls(p, QStringLiteral("Wall01.t5d"), walls1);
    writeWalls(p, QStringLiteral("Wall02.t5d"), walls2);

    // Floor 1: a column named with H at X4/Y3 stops there, and a column of kind 1 at X3/Y2.
    // Floor 2 repeats every crossing (the merge keeps the columns below instead), adds one
    // column of its own in the middle of a bay and a wall column.
    std::vector<Column> cols1, cols2;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i) {
            const bool corner = (i == 0 || i == 3) && (j == 0 || j == 2);
            Column c{corner ? QStringLiteral("C1") : QStringLiteral("C2"), 0, kGridX[i], kGridY[j]};
            cols2.push_back(c);
            if (i == 3 && j == 2) c.name = QStringLiteral("CH1");
            if (i == 2 && j == 1) c = Column{QStringLiteral("P1"), 1, kGridX[i], kGridY[j], 600, 16};
            cols1.push_back(c);
        }
    }
    cols2.push_back(Column{QStringLiteral("C3"), 0, kGridX[1] + 3000, kGridY[1], 500});
    cols2.push_back(Column{QStringLiteral("W1"), 0, kGridX[3], kGridY[0] + 2500, 400});
    writeColumns(p, QStringLiteral("TogoCLUM01.t5d"), cols1);
    writeColumns(p, QStringLiteral("TogoCLUM02.t5d"), cols2);

    // Secondary walls: a stud partition with an opening and a block wall on floor 1, a panel
    // wall on floor 2.
    const float ym = kGridY[1];
    writeWalls(p, QStringLiteral("JnkWall01.t5d"),
               {wall(QStringLiteral("LGS65_455"), kGridX[1] + 100, ym, x3 - 100, ym, 100),
                wall(QStringLiteral("CB150"), kGridX[2] + 2000, y0 + 100, kGridX[2] + 2000, ym - 50, 150)});
    writeWalls(p, QStringLiteral("JnkWall02.t5d"),
               {wall(QStringLiteral("ALC100"), x0 + 100, ym, kGridX[2] - 100, ym, 100)});
    writeOpenings(p, QStringLiteral("jnkDoor01.t5d"),
                  {{kGridX[1] + 3000, ym, kGridX[1] + 3000, ym + 900, QStringLiteral("LD"),
                    QStringLiteral("1"), QStringLiteral("片開き"), QStringLiteral("0.9"), QStringLiteral("2.0")}});

    // Doors: AD 1 and AW 1 are in the schedule (under "001"); SD 2 is not.
    writeSchedule(p, {{QStringLiteral("AD"), QStringLiteral("001"), QStringLiteral("鋼製片開き戸"),
                       QStringLiteral("900"), QStringLiteral("2100")},
                      {QStringLiteral("AW"), QStringLiteral("001"), QStringLiteral("アルミ引違い窓"),
                       QStringLiteral("1800"), QStringLiteral("1200")}});
    writeDoors(p, QStringLiteral("Door01.t5d"),
               {{x0 + 3000, y0, x0 + 3000, y0 + 900, QStringLiteral("AD"), QStringLiteral("1")},
                {kGridX[2] + 3000, y2, kGridX[2] + 3000, y2 + 900, QStringLiteral("AW"), QStringLiteral("001")},
                {x3, ym + 2500, x3 - 900, ym + 2500, QStringLiteral("SD"), QStringLiteral("2")}});
    writeDoors(p, QStringLiteral("Door02.t5d"),
               {{kGridX[1] + 3000, y0, kGridX[1] + 3000, y0 - 900, QStringLiteral("AW"), QStringLiteral("1")}});

    writeBoundary(p, QStringLiteral("KyoKaiSen01.t5d"),
                  {seg(kGridX[2], y0 + 2500, x3, y0 + 2500), KyokaiLine{x0 + 3000, ym + 2500, 1500, 0, 180}});
    return p.ok;
}

// A maximal floor: 256 columns of 64 sides, 399 walls and 399 secondary walls taken (and
// deleted records between them), 1024 structural boundary lines, 399 fittings, 399 openings,
// a schedule of 512 rows, 256 bubbles, 64 grid lines and 32 dimensions of 128 points.
// Floors 1 and 2 are alike, so the column merge of floor 2 compares 256 by 256 columns.
inline bool writeMaximalPlan(const QString& folder)
{
    if (!plat::dirExists(folder) && !plat::makePath(folder)) return false;
    PlanFolder p{folder};
    writeTitleAndFloors(p, QStringLiteral("最大平面"), {QStringLiteral("1F"), QStringLiteral("2F")});
    const float pitch = 3000;
    auto gx = [&](int i) { return kOx + pitch * i; };
    auto gy = [&](int j) { return kOy + pitch * j; };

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

    std::vector<Wall> walls, jnk;
    for (int k = 0; walls.size() < 420; ++k) {
        const int i = k % 31, j = k / 31;
        walls.push_back(wall(QStringLiteral("W20"), gx(i), gy(j), gx(i + 1), gy(j), 200, k % 20 == 19 ? 0 : 1));
        jnk.push_back(wall(QStringLiteral("LGS65_455"), gx(i) + 300, gy(j) + 1500, gx(i + 1) - 300,
                           gy(j) + 1500, 100, k % 20 == 19 ? 0 : 1));
    }
    std::vector<Column> cols;
    for (int k = 0; k < 256; ++k)
        cols.push_back(Column{QStringLiteral("C%1").arg(k + 1), k % 2, gx(k % 32), gy(k / 32), 600, 64});
    std::vector<KyokaiLine> lines;
    for (int k = 0; k < 1024; ++k) {
        const int i = k % 32, j = k / 32;
        lines.push_back(k % 4 == 3 ? KyokaiLine{gx(i) + 1500, gy(j) + 1500, 1000, 45, 270}
                                   : seg(gx(i) + 200, gy(j) + 200, gx(i) + 2800, gy(j) + 2800));
    }
    std::vector<Door> doors;
    std::vector<Opening> ops;
    for (int k = 0; k < 399; ++k) {
        const float x = gx(k % 31) + 1500, y = gy(k / 31);
        doors.push_back({x, y, x, y + 900, QStringLiteral("AD"), QString::number(k % 600 + 1)});
        ops.push_back({x, y + 1500, x, y + 2400, QStringLiteral("LD"), QString::number(k + 1),
                       QStringLiteral("片開き"), QStringLiteral("0.8"), QStringLiteral("2.0")});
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

// 1024 own boundary lines with fractional coordinates, as the estimator's drawing leaves them.
inline std::vector<KyokaiLine> maximalOwnLines()
{
    std::vector<KyokaiLine> lines;
    for (int k = 0; k < 1024; ++k) {
        const float x = kOx + 3000.0f * (k % 32) + 0.25f * k, y = kOy + 3000.0f * (k / 32) + 1.0f / 3;
        lines.push_back(k % 5 == 4 ? KyokaiLine{x, y, 1234.5f, 12.5f, -90}
                                   : KyokaiLine{x, y, 0, x + 2999.9f, y + 1500.125f});
    }
    return lines;
}

}  // namespace benchgen
