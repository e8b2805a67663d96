/*
 * Reads a building's fittings schedule and a floor's fittings and secondary-wall openings into
 * vectors. Each reader clears its output and passes readCount(rr) to readRecords, so a count is
 * read from the file before the records, and at most the stated capacity of records is kept. Each
 * schedule row is given a key from its first two items, which DoorList_Find compares with the
 * DoorKey of a fitting's symbol and number. Widths come from numeric text through
 * core::NumText_Read.
 */
#include "plan_data/openings.h"

#include "core/numtext.h"
#include "plan_data/recordreader.h"
#include "platform/drives.h"

#include <algorithm>

namespace plan_data {

ReadReport DoorList_Get(const QString& t5KojiFolder, std::vector<DoorListRec>& rows)
{
    rows.clear();
    ReadReport rep;
    RecordReader rr(plat::joinPath(t5KojiFolder, QStringLiteral("Doorlist.t5d")), rep);
    readRecords(rr, readCount(rr), kDoorListCapacity, rows, [&](DoorListRec& row) {
        for (int k = 0; k < kDoorListItems; ++k) {
            // The fourth item is stored in the file as a 16-bit number and kept as its decimal
            // text, so every item fits the one string array.
            if (k == 3) {
                qint16 n = 0;
                rr.item(n);
                row.item[k] = QString::number(n);
            } else {
                rr.item(row.item[k]);
            }
        }
        // The key is joined without padding, so a row is found only when its number item is
        // already three digits: "AW" + "001" matches DoorKey("AW", "1").
        row.key = row.item[0] + row.item[1];
        return true;
    });
    return rep;
}

ReadReport DoorDaTaGet(const QString& t5KojiFolder, int floor, std::vector<DoorRec>& doors)
{
    doors.clear();
    ReadReport rep;
    RecordReader rr(PlanFile_Path(t5KojiFolder, QStringLiteral("Door"), floor, QStringLiteral(".t5d")), rep);
    readRecords(rr, readCount(rr), kDoorCapacity, doors, [&](DoorRec& d) {
        rr.item(d.DWx);
        rr.item(d.DWy);
        rr.item(d.DHx);
        rr.item(d.DHy);
        rr.item(d.Dkigo);
        rr.item(d.DNumb);
        rr.item(d.DZks);
        return true;
    });
    return rep;
}

ReadReport JnkDoorData_Get(const QString& t5KojiFolder, int floor, std::vector<JnkDoorRec>& openings)
{
    openings.clear();
    ReadReport rep;
    RecordReader rr(PlanFile_Path(t5KojiFolder, QStringLiteral("jnkDoor"), floor, QStringLiteral(".t5d")), rep);
    readRecords(rr, readCount(rr), kDoorCapacity, openings, [&](JnkDoorRec& o) {
        rr.item(o.Drmx);
        rr.item(o.Drmy);
        rr.item(o.jDhjX);
        rr.item(o.jDhjY);
        rr.item(o.jDkg);
        rr.item(o.jDnb);
        rr.item(o.item7);
        rr.item(o.jDtp);
        for (QString& s : o.Snp) rr.item(s);
        return true;
    });
    return rep;
}

QString DoorKey(const QString& symbol, const QString& number)
{
    // For example, "12" gives "00012", whose last three characters are "012".
    return symbol + (QStringLiteral("000") + number).right(3);
}

const DoorListRec& DoorList_Find(const std::vector<DoorListRec>& rows, const QString& symbol,
                                 const QString& number)
{
    // A static empty row lets the function return a reference that outlives the call when nothing
    // matches.
    static const DoorListRec empty;
    const QString key = DoorKey(symbol, number);
    // This is a linear search, so when keys repeat, the earliest row wins.
    auto it = std::find_if(rows.begin(), rows.end(), [&](const DoorListRec& r) { return r.key == key; });
    return it != rows.end() ? *it : empty;
}

double DoorWidth_Get(const DoorListRec& row) { return core::NumText_Read(row.dimA()); }

// Dimension A is in metres, so 0.9 gives 900.
double JnkDoorWidth_Get(const JnkDoorRec& opening) { return core::NumText_Read(opening.Snp[0]) * 1000.0; }

}  // namespace plan_data
