#include "fittings/tategu.h"

#include "platform/drives.h"

#include <QFile>
#include <QFileInfo>

#include <cassert>

namespace fittings {

QString& TateguRec::field(int col)
{
    return const_cast<QString&>(static_cast<const TateguRec*>(this)->field(col));
}

const QString& TateguRec::field(int col) const
{
    switch (col) {
    case 2: return TYP;
    case 3: return 面積計算式;
    case 4: return 周長計算式;
    case 5: return 底辺計算式;
    default:
        assert(col == 1);
        return 建具名;
    }
}

void TateguTable::clear()
{
    for (TateguRec& r : rows_) r.clear();
}

int TateguTable::findName(const QString& name, int exceptRow) const
{
    if (name.isEmpty()) return 0;
    for (int i = 1; i <= kTateguRows; ++i)
        if (i != exceptRow && rows_[i].建具名 == name) return i;
    return 0;
}

int TateguTable::usedCount() const
{
    int n = 0;
    for (int i = 1; i <= kTateguRows; ++i)
        if (rows_[i].inUse()) ++n;
    return n;
}

QString TateguDat_Path(const QString& kojiFolder)
{
    return kojiFolder + QStringLiteral("TateguDat.t6d");
}

core::FileStatus TateguDat_Save(const TateguTable& table, const QString& kojiFolder)
{
    if (kojiFolder.isEmpty()) return core::FileStatus::MissingPath;
    core::SeqWriter w;
    core::FileStatus s = w.open(TateguDat_Path(kojiFolder));
    if (s != core::FileStatus::Ok) return s;
    for (int i = 1; i <= kTateguRows; ++i) {
        const TateguRec& r = table.at(i);
        if (r.inUse())
            w.write({r.建具名, r.TYP, r.面積計算式, r.周長計算式, r.底辺計算式});
        else
            w.write({QString(), QString(), QString(), QString(), QString()});
    }
    return w.commit();
}

namespace {

// Splits the bytes into lines; CR LF, CR and LF each end one line. A last line without its
// line end still counts; nothing after the last line end does.
QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0, n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        char c = bytes.at(i);
        if (c != '\r' && c != '\n') continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') ++i;
        start = i + 1;
        if (lines.size() >= kTateguRows) return lines;
    }
    if (start < n) lines.append(bytes.mid(start));
    return lines;
}

// One line of five strings. CP932 trail bytes never take the value of '"', so counting the
// quote bytes finds a string cut short by a damaged or truncated line.
bool readLine(const QByteArray& line, TateguRec& rec)
{
    if (line.count('"') % 2 != 0) return false;
    core::SeqReader r;
    r.openBytes(line);
    TateguRec t;
    if (r.readAll(t.建具名, t.TYP, t.面積計算式, t.周長計算式, t.底辺計算式) != core::FileStatus::Ok)
        return false;
    if (!r.atEnd()) return false;  // more than five items: the fields would be misplaced
    if (t.inUse()) rec = t;
    return true;
}

}  // namespace

core::FileStatus TateguDat_Load(TateguTable& table, const QString& kojiFolder, int* damagedRows)
{
    table.clear();
    if (damagedRows) *damagedRows = 0;
    if (kojiFolder.isEmpty()) return core::FileStatus::MissingPath;
    const QString path = TateguDat_Path(kojiFolder);
    auto real = plat::realPath(path);
    if (!real || !QFileInfo(QFileInfo(*real).path()).isDir()) return core::FileStatus::MissingPath;
    QFile f(*real);
    if (!QFileInfo(*real).isFile() || !f.open(QIODevice::ReadOnly))
        return core::FileStatus::MissingFile;
    const QList<QByteArray> lines = splitLines(f.readAll());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!readLine(lines.at(i), table.at(int(i) + 1)) && damagedRows) ++*damagedRows;
    }
    return core::FileStatus::Ok;
}

}  // namespace fittings
