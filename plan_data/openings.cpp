#include "plan_data/openings.h"

#include "core/numtext.h"
#include "plan_data/recordreader.h"
#include "platform/drives.h"

#include <algorithm>

namespace plan_data {

namespace {

// Reads the count at the head of a file; a negative count is damage.
int readCount(RecordReader& rr)
{
    qint16 count = 0;
    rr.begin();
    rr.item(count);
    if (!rr.end()) return 0;
    if (count < 0) {
        rr.lacking();
        return 0;
    }
    return count;
}

}  // namespace

ReadReport DoorList_Get(const QString& t5KojiFolder, std::vector<DoorListRec>& rows)
{
    rows.clear();
    ReadReport rep;
    RecordReader rr(plat::joinPath(t5KojiFolder, QStringLiteral("Doorlist.t5d")), rep);
    const int count = readCount(rr);
    for (int i = 0; i < count; ++i) {
        if (!rr.more()) {
            rr.lacking();
            break;
        }
        DoorListRec row;
        rr.begin();
        for (int k = 0; k < kDoorListItems; ++k) {
            if (k == 3) {
                qint16 n = 0;
                rr.item(n);
                row.item[k] = QString::number(n);
            } else {
                rr.item(row.item[k]);
            }
        }
        if (!rr.end()) break;
        if (int(rows.size()) >= kDoorListCapacity) {
            rr.drop();
            continue;
        }
        row.key = row.item[0] + row.item[1];
        rows.push_back(std::move(row));
    }
    return rep;
}

ReadReport DoorDaTaGet(const QString& t5KojiFolder, int floor, std::vector<DoorRec>& doors)
{
    doors.clear();
    ReadReport rep;
    RecordReader rr(PlanFile_Path(t5KojiFolder, QStringLiteral("Door"), floor, QStringLiteral(".t5d")), rep);
    const int count = readCount(rr);
    for (int i = 0; i < count; ++i) {
        if (!rr.more()) {
            rr.lacking();
            break;
        }
        DoorRec d;
        rr.begin();
        rr.item(d.DWx);
        rr.item(d.DWy);
        rr.item(d.DHx);
        rr.item(d.DHy);
        rr.item(d.Dkigo);
        rr.item(d.DNumb);
        rr.item(d.DZks);
        if (!rr.end()) break;
        if (int(doors.size()) >= kDoorCapacity) {
            rr.drop();
            continue;
        }
        doors.push_back(std::move(d));
    }
    return rep;
}

ReadReport JnkDoorData_Get(const QString& t5KojiFolder, int floor, std::vector<JnkDoorRec>& openings)
{
    openings.clear();
    ReadReport rep;
    RecordReader rr(PlanFile_Path(t5KojiFolder, QStringLiteral("jnkDoor"), floor, QStringLiteral(".t5d")), rep);
    const int count = readCount(rr);
    for (int i = 0; i < count; ++i) {
        if (!rr.more()) {
            rr.lacking();
            break;
        }
        JnkDoorRec o;
        rr.begin();
        rr.item(o.Drmx);
        rr.item(o.Drmy);
        rr.item(o.jDhjX);
        rr.item(o.jDhjY);
        rr.item(o.jDkg);
        rr.item(o.jDnb);
        rr.item(o.item7);
        rr.item(o.jDtp);
        for (QString& s : o.Snp) rr.item(s);
        if (!rr.end()) break;
        if (int(openings.size()) >= kDoorCapacity) {
            rr.drop();
            continue;
        }
        openings.push_back(std::move(o));
    }
    return rep;
}

QString DoorKey(const QString& symbol, const QString& number)
{
    return symbol + (QStringLiteral("000") + number).right(3);
}

const DoorListRec& DoorList_Find(const std::vector<DoorListRec>& rows, const QString& symbol,
                                 const QString& number)
{
    static const DoorListRec empty;
    const QString key = DoorKey(symbol, number);
    auto it = std::find_if(rows.begin(), rows.end(), [&](const DoorListRec& r) { return r.key == key; });
    return it != rows.end() ? *it : empty;
}

double DoorWidth_Get(const DoorListRec& row) { return core::NumText_Read(row.dimA()); }

double JnkDoorWidth_Get(const JnkDoorRec& opening) { return core::NumText_Read(opening.Snp[0]) * 1000.0; }

}  // namespace plan_data
