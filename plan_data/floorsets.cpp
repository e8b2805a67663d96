/*
 * Reads the element sets of one floor from the project's files through RecordReader. Each reader
 * empties its output first and reports shortfalls, dropped records and partly read files in a
 * ReadReport that callers merge. Each set is held to a capacity: records past it are dropped and
 * counted rather than read into the set. Columns of a floor above the first are merged with those
 * of the floor below. The estimator's own boundary lines have a writer whose layout matches what
 * KyoKaiSen_Read reads back.
 */
#include "plan_data/floorsets.h"

#include "plan_data/recordreader.h"
#include "plan_data/walldraw.h"
#include "platform/drives.h"

#include <algorithm>
#include <cmath>

namespace plan_data {

namespace {

// Item order X1, Y1, R, X2, Y2, the same order KyoKaiSenFile_Save writes.
void readLine(RecordReader& rr, KyokaiLine& e)
{
    rr.item(e.X1);
    rr.item(e.Y1);
    rr.item(e.R);
    rr.item(e.X2);
    rr.item(e.Y2);
}

ReadReport readWalls(const QString& path, std::vector<WallRec>& walls)
{
    walls.clear();
    ReadReport rep;
    RecordReader rr(path, rep);
    // Each record holds an unused item, the presence item, the type, the centre and two face
    // lines, then two text items read only to be passed over.
    readRecords(rr, -1, kWallCapacity, walls, [&](WallRec& w) {
        qint16 unused = 0, presence = 0;
        QString tail;
        rr.item(unused);
        rr.item(presence);
        rr.item(w.type);
        readLine(rr, w.center);
        readLine(rr, w.face1);
        readLine(rr, w.face2);
        rr.item(tail);
        rr.item(tail);
        return presence > 0;  // 0 or below: a record the structural program no longer uses
    });
    return rep;
}

// Both tests accept either case of the letter.
bool hasH(const QString& name)
{
    return name.contains(QLatin1Char('H')) || name.contains(QLatin1Char('h'));
}

bool beginsWithW(const QString& name)
{
    return name.startsWith(QLatin1Char('W')) || name.startsWith(QLatin1Char('w'));
}

}  // namespace

int HeimenFloor_Resolve(int& screenFloor, int& curFlrNo)
{
    // Only both being 0 gives floor 1; a screen floor of 0 with a last floor of 3 stays 0 and sets
    // curFlrNo to 0.
    if (screenFloor == 0 && curFlrNo == 0) screenFloor = 1;
    curFlrNo = screenFloor;
    return screenFloor;
}

void t5HeimenData_Get(const QString& t5KojiFolder, const QString& kojiFolder, int floor,
                      FloorSets& sets)
{
    // Only the partly read file names survive; dropped counts and the rest of the reports are not
    // kept.
    ReadReport all;
    all.merge(TogoClumData_Get(t5KojiFolder, floor, sets.TogoClumData));
    all.merge(WallData_Get(t5KojiFolder, floor, sets.WallData));
    all.merge(KyoKaiSenT5_Get(t5KojiFolder, floor, sets.KyokaiLineT5));
    all.merge(KyoKaiSenT6_Get(kojiFolder, floor, sets.KyokaiLineT6));
    all.merge(JnkWallData_Get(t5KojiFolder, floor, sets.JnkWallData));
    all.merge(JnkDoorData_Get(t5KojiFolder, floor, sets.JnkDoorData));
    sets.partFiles = all.partFiles;
}

ReadReport WallData_Get(const QString& t5KojiFolder, int floor, std::vector<WallRec>& walls)
{
    return readWalls(PlanFile_Path(t5KojiFolder, QStringLiteral("Wall"), floor, QStringLiteral(".t5d")), walls);
}

ReadReport JnkWallData_Get(const QString& t5KojiFolder, int floor, std::vector<WallRec>& walls)
{
    const QString path = PlanFile_Path(t5KojiFolder, QStringLiteral("JnkWall"), floor, QStringLiteral(".t5d"));
    ReadReport rep = readWalls(path, walls);
    // The patterns of a floor's secondary walls are drawn at every redraw: past what a floor
    // holds, a wall keeps only its outline.
    double figures = 0;
    // Walls take one budget in file order; a wall that does not fit is marked, but later smaller
    // ones may still fit: with 60000, 50000 and 30000 figures the second is marked and the floor
    // holds 90000.
    for (WallRec& w : walls) {
        const double n = JnkWall_Figures(w);
        if (n <= kJnkWallFigureCapacity - figures) {
            figures += n;
            continue;
        }
        w.outlineOnly = true;
        ++rep.dropped;
        // Each marked wall adds one to dropped, but the file's name is listed once.
        const QString name = plat::nameOf(path);
        if (!rep.partFiles.contains(name)) rep.partFiles << name;
    }
    return rep;
}

ReadReport KyoKaiSen_Read(const QString& path, std::vector<KyokaiLine>& lines)
{
    lines.clear();
    ReadReport rep;
    RecordReader rr(path, rep);
    bool first = true;
    // Blocks repeat while records remain: a count record, then that many line records.
    while (rr.more()) {
        qint16 count = 0;
        rr.begin();
        rr.item(count);
        // A count record that does not end cleanly stops the reading; a negative count is reported
        // as lacking.
        if (!rr.end()) break;
        if (count < 0) {
            rr.lacking();
            break;
        }
        std::vector<KyokaiLine> block;
        bool whole = true;
        for (int i = 0; i < count; ++i) {
            // Records running out inside a block are reported as lacking and leave the block not
            // whole.
            if (!rr.more()) {
                rr.lacking();
                whole = false;
                break;
            }
            KyokaiLine e;
            rr.begin();
            readLine(rr, e);
            if (!rr.end()) {
                whole = false;
                break;
            }
            // A line from a record cut short is still kept, but its block no longer counts as
            // whole.
            if (rr.cutShort()) whole = false;
            // Lines past 1024 are still read and counted as dropped, so the reader reaches the
            // next block.
            if (int(block.size()) >= kKyokaiLineCapacity) {
                rr.drop();
                continue;
            }
            block.push_back(e);
        }
        // The first block is read as far as it is sound; a later one replaces the lines
        // before it only when it is whole.
        if (first || whole) lines = std::move(block);
        first = false;
    }
    return rep;
}

ReadReport KyoKaiSenT5_Get(const QString& t5KojiFolder, int floor, std::vector<KyokaiLine>& lines)
{
    return KyoKaiSen_Read(PlanFile_Path(t5KojiFolder, QStringLiteral("KyoKaiSen"), floor, QStringLiteral(".t5d")), lines);
}

QString KyoKaiSenT6_Path(const QString& kojiFolder, int floor)
{
    return PlanFile_Path(kojiFolder, QStringLiteral("KyoKaiSen"), floor, QStringLiteral(".t6d"));
}

ReadReport KyoKaiSenT6_Get(const QString& kojiFolder, int floor, std::vector<KyokaiLine>& lines)
{
    if (kojiFolder.isEmpty()) {  // no project open: no own lines
        lines.clear();
        return ReadReport{};
    }
    return KyoKaiSen_Read(KyoKaiSenT6_Path(kojiFolder, floor), lines);
}

core::FileStatus KyoKaiSenFile_Save(const QString& kojiFolder, int floor,
                                    const std::vector<KyokaiLine>& lines)
{
    // Both refusals come before the file is opened, so the old file stays as it was.
    if (kojiFolder.isEmpty()) return core::FileStatus::MissingPath;
    if (lines.size() > size_t(kKyokaiLineCapacity)) return core::FileStatus::WriteFailed;
    core::SeqWriter w;
    const core::FileStatus s = w.open(KyoKaiSenT6_Path(kojiFolder, floor));
    if (s != core::FileStatus::Ok) return s;
    // The layout is one count record, then one five-item record per line, as KyoKaiSen_Read
    // expects.
    w.write({int(lines.size())});
    for (const KyokaiLine& e : lines) w.write({e.X1, e.Y1, e.R, e.X2, e.Y2});
    return w.commit();
}

ReadReport TogoClum_Read(const QString& path, std::vector<TogoClum>& columns)
{
    columns.clear();
    ReadReport rep;
    RecordReader rr(path, rep);
    // A count past 256 has its excess counted as dropped up front; only the first 256 records are
    // read.
    int count = readCount(rr);
    if (count > kColumnCapacity) {
        rr.drop(count - kColumnCapacity);
        count = kColumnCapacity;
    }
    for (int i = 0; i < count; ++i) {
        if (!rr.more()) {
            rr.lacking();
            break;
        }
        TogoClum c;
        qint16 unused = 0, extra = 0, sideCount = 0;
        float unusedF = 0;
        rr.begin();
        rr.item(c.name);
        rr.item(unused);
        rr.item(c.kind);
        rr.item(extra);
        rr.item(c.cx);
        rr.item(c.cy);
        rr.item(unusedF);
        rr.item(unusedF);
        // The extra items are skipped while the record has items left; the side count follows
        // them.
        for (int k = 0; k < extra && rr.itemsLeft(); ++k) rr.item(unused);
        rr.item(sideCount);
        // A negative extra or side count ends the reading and is reported as lacking.
        if (extra < 0 || sideCount < 0) {
            rr.lacking();
            break;
        }
        for (int s = 0; s < sideCount && rr.itemsLeft(); ++s) {
            KyokaiLine e;
            // Each side is an unused item followed by a line.
            rr.item(unused);
            readLine(rr, e);
            e.R = 0;  // every side is the straight segment between its ends
            if (int(c.sides.size()) < kColumnSideCapacity)
                c.sides.push_back(e);
            else
                rr.drop();
        }
        // A record that does not end cleanly ends the reading, and its column is not kept.
        if (!rr.end()) break;
        // Fewer sides than declared (capped at 64) are reported as lacking, but the column stays:
        // a declared 4 with 3 read keeps 3 sides.
        if (int(c.sides.size()) < std::min<int>(sideCount, kColumnSideCapacity)) rr.lacking();
        columns.push_back(std::move(c));
    }
    return rep;
}

std::vector<TogoClum> TogoClum_Merge(const std::vector<TogoClum>& below,
                                     const std::vector<TogoClum>& floor, int& dropped)
{
    std::vector<TogoClum> out;
    dropped = 0;
    auto take = [&](const TogoClum& c) {
        if (int(out.size()) < kColumnCapacity)
            out.push_back(c);
        else
            ++dropped;
    };
    for (const TogoClum& c : below)
        if (!hasH(c.name)) take(c);
    for (const TogoClum& c : floor) {
        if (beginsWithW(c.name)) continue;
        // Nearness is tested against every column below, including those whose H name kept them
        // out of the result; a distance of 499.9 counts as near, 500.0 does not.
        bool near = false;
        for (const TogoClum& b : below) {
            const double dx = double(c.cx) - b.cx, dy = double(c.cy) - b.cy;
            if (std::trunc(std::sqrt(dx * dx + dy * dy)) < 500) {
                near = true;
                break;
            }
        }
        if (!near) take(c);
    }
    return out;
}

ReadReport TogoClumData_Get(const QString& t5KojiFolder, int floor, std::vector<TogoClum>& columns)
{
    columns.clear();
    // Floor 0 or below gives an empty set and an empty report.
    if (floor <= 0) return ReadReport{};
    const QString stem = QStringLiteral("TogoCLUM"), ext = QStringLiteral(".t5d");
    if (floor == 1) return TogoClum_Read(PlanFile_Path(t5KojiFolder, stem, 1, ext), columns);
    std::vector<TogoClum> below, own;
    // The floor's own file is read first, then the floor below; both reports are merged.
    ReadReport rep = TogoClum_Read(PlanFile_Path(t5KojiFolder, stem, floor, ext), own);
    rep.merge(TogoClum_Read(PlanFile_Path(t5KojiFolder, stem, floor - 1, ext), below));
    int dropped = 0;
    columns = TogoClum_Merge(below, own, dropped);
    if (dropped > 0) {
        rep.dropped += dropped;
        // Dropped columns are reported against the floor's own file name.
        const QString name = stem + FloorSuffix(floor) + ext;
        if (!rep.partFiles.contains(name)) rep.partFiles << name;
    }
    return rep;
}

}  // namespace plan_data
