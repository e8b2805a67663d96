/*
 * Reads the three grid files of a project folder into vectors, each reader first clearing its
 * output and returning the report its RecordReader fills. Grid lines and bubbles are read through
 * readRecords with a lambda per record. Dimensions are read by hand, because each one carries a
 * count of points that are read in a nested loop. Points past kSunpoPointCapacity and dimensions
 * past kSunpoCapacity are handed to rr.drop() instead of being kept.
 */
#include "plan_data/gridfiles.h"

#include "plan_data/recordreader.h"
#include "platform/drives.h"

#include <algorithm>

namespace plan_data {

namespace {

// Reads the seven head items shared by grid lines and dimensions in file order: kind, X1, Y1, R,
// X2, Y2, then the trailing unused item.
void readHead(RecordReader& rr, qint16& kind, plan_geometry::KyokaiLine& e, qint16& unused)
{
    rr.item(kind);
    rr.item(e.X1);
    rr.item(e.Y1);
    rr.item(e.R);
    rr.item(e.X2);
    rr.item(e.Y2);
    rr.item(unused);
}

}  // namespace

ReadReport Toorisin_Read(const QString& t5KojiFolder, std::vector<ToorisinRec>& lines)
{
    lines.clear();
    ReadReport rep;
    RecordReader rr(plat::joinPath(t5KojiFolder, QStringLiteral("Line.t5d")), rep);
    // Passes -1 where the door readers pass readCount(rr), so no count is read from the file
    // before the records.
    readRecords(rr, -1, kToorisinCapacity, lines, [&](ToorisinRec& t) {
        readHead(rr, t.kind, t.e, t.unused);
        return true;
    });
    return rep;
}

ReadReport Sunpo_Read(const QString& t5KojiFolder, std::vector<SunpoRec>& dims)
{
    dims.clear();
    ReadReport rep;
    RecordReader rr(plat::joinPath(t5KojiFolder, QStringLiteral("Snpo.t5d")), rep);
    while (rr.more()) {
        SunpoRec d;
        qint16 n = 0;
        rr.begin();
        readHead(rr, d.kind, d.e, d.unused);
        rr.item(n);
        // A negative count cannot be looped over, so the file is reported lacking and reading
        // stops without keeping this record.
        if (n < 0) {
            rr.lacking();
            break;
        }
        // The loop also stops when rr.itemsLeft() is false, so a count larger than the record only
        // reads what is there.
        for (int i = 0; i < n && rr.itemsLeft(); ++i) {
            SunpoPoint p;
            rr.item(p.unused1);
            rr.item(p.unused2);
            rr.item(p.startX);
            rr.item(p.startY);
            rr.item(p.endX);
            rr.item(p.endY);
            rr.item(p.text);
            rr.item(p.angle);
            rr.item(p.textX);
            rr.item(p.textY);
            // Points past capacity are still read, keeping the reader at the next item, but they
            // go to rr.drop() instead of the record.
            if (int(d.points.size()) < kSunpoPointCapacity)
                d.points.push_back(p);
            else
                rr.drop();
        }
        // When rr.end() fails, this record is not kept and the file's reading stops.
        if (!rr.end()) break;
        // The check compares against the capped count: n = 200 with 128 kept is whole, while n =
        // 10 with 7 read is reported lacking.
        if (int(d.points.size()) < std::min<int>(n, kSunpoPointCapacity)) rr.lacking();
        // A full set still reads each later dimension in full and passes it to rr.drop(), so the
        // loop continues to the end of the file.
        if (int(dims.size()) >= kSunpoCapacity) {
            rr.drop();
            continue;
        }
        dims.push_back(std::move(d));
    }
    return rep;
}

ReadReport BaLLData_Get(const QString& t5KojiFolder, std::vector<BallRec>& balls)
{
    balls.clear();
    ReadReport rep;
    RecordReader rr(plat::joinPath(t5KojiFolder, QStringLiteral("Ball.t5d")), rep);
    readRecords(rr, -1, kBallCapacity, balls, [&](BallRec& b) {
        rr.item(b.X);
        rr.item(b.Y);
        rr.item(b.label);
        rr.item(b.unused4);
        for (float& f : b.unused5to9) rr.item(f);
        rr.item(b.unused10);
        return true;
    });
    return rep;
}

}  // namespace plan_data
