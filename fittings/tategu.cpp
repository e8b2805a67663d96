#include "fittings/tategu.h"

#include "platform/cp932.h"
#include "platform/drives.h"

#include <QFile>
#include <QFileInfo>

#include <cassert>
#include <cstring>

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

std::vector<int> TateguTable::unreadRows() const
{
    std::vector<int> rows;
    for (int i = 1; i <= kTateguRows; ++i)
        if (rows_[i].unreadLine) rows.push_back(i);
    return rows;
}

core::FileStatus TateguDat_Save(const TateguTable& table, const QString& kojiFolder, plat::FsResult* why)
{
    if (why) *why = plat::FsResult();
    if (kojiFolder.isEmpty()) return core::FileStatus::MissingPath;
    const QString path = TateguDat_Path(kojiFolder);
    QByteArray standing;
    if (core::readFileBytes(path, standing, why) == core::FileStatus::Unreadable)
        return core::FileStatus::Unreadable;
    core::SeqWriter w;
    core::FileStatus s = w.open(path);
    if (s != core::FileStatus::Ok) {
        if (why) *why = w.failure();
        return s;
    }
    for (int i = 1; i <= kTateguRows; ++i) {
        const TateguRec& r = table.at(i);
        if (r.inUse())
            w.write({r.建具名, r.TYP, r.面積計算式, r.周長計算式, r.底辺計算式});
        else if (r.unreadLine)
            w.writeLine(*r.unreadLine);
        else
            w.write({QString(), QString(), QString(), QString(), QString()});
    }
    s = w.commit();
    if (why) *why = w.failure();
    return s;
}

namespace {

// The separators are single bytes of CP932 that are never the second byte of a character, so
// the lines are found among the bytes before anything is decoded.
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Past the line end at i: CR LF, CR or LF.
qsizetype pastLineEnd(const char* b, qsizetype n, qsizetype i)
{
    return b[i] == '\r' && i + 1 < n && b[i + 1] == '\n' ? i + 2 : i + 1;
}

// Whether a line in the program's own form begins at p: five strings in double quotes (each
// may hold anything but a double quote, line ends too), separated by commas, then a line end
// or the end of the bytes.
bool writtenLineAt(const char* b, qsizetype n, qsizetype p)
{
    for (int k = 0; k < 5; ++k) {
        if (k > 0) {
            if (p >= n || b[p] != ',') return false;
            ++p;
        }
        if (p >= n || b[p] != '"') return false;
        const void* close = std::memchr(b + p + 1, '"', size_t(n - p - 1));
        if (!close) return false;
        p = static_cast<const char*>(close) - b + 1;
    }
    return p >= n || isLineEnd(b[p]);
}

// Whether the line end at i, met inside a string, belongs to the string (see
// TateguDat_Records): no line of the program's own form begins after it, and the next double
// quote can close the string. `close` keeps the next double quote (n for none) once it has
// been looked for, so that a string of many line ends is searched once.
bool stringGoesOn(const char* b, qsizetype n, qsizetype i, qsizetype& close)
{
    const qsizetype next = pastLineEnd(b, n, i);
    if (writtenLineAt(b, n, next)) return false;
    if (close < next) {
        const void* q = next < n ? std::memchr(b + next, '"', size_t(n - next)) : nullptr;
        close = q ? static_cast<const char*>(q) - b : n;
    }
    if (close >= n) return false;
    const qsizetype after = close + 1;
    return after >= n || b[after] == ',' || isLineEnd(b[after]);
}

// The line that begins at p: its end (before the line end) into `end`, the start of the next
// line into `next`; true when it ended inside a string.
bool lineAt(const char* b, qsizetype n, qsizetype p, qsizetype& end, qsizetype& next)
{
    for (;;) {
        // One item, found as the common reader finds it (core/seqtextfile: scanItem).
        while (p < n && isBlank(b[p])) ++p;
        if (p < n && b[p] == '"') {
            ++p;
            qsizetype close = -1;
            for (;;) {
                while (p < n && b[p] != '"' && !isLineEnd(b[p])) ++p;
                if (p >= n) {  // a string left open runs to the end of the bytes
                    end = next = n;
                    return true;
                }
                if (b[p] == '"') break;
                if (!stringGoesOn(b, n, p, close)) {
                    end = p;
                    next = pastLineEnd(b, n, p);
                    return true;
                }
                p = pastLineEnd(b, n, p);
            }
            ++p;  // the closing quote; what stands between it and the separator is skipped
        }
        while (p < n && b[p] != ',' && !isLineEnd(b[p])) ++p;
        if (p >= n) {
            end = next = n;
            return false;
        }
        if (b[p] == ',') {
            ++p;
            continue;
        }
        end = p;
        next = pastLineEnd(b, n, p);
        return false;
    }
}

// Whether every item of the line stands whole: a string in double quotes with nothing but
// blanks around it, or a plain item without a double quote. A quote anywhere else (x"a",
// "a"b, a quote left over) is damage the common reader would read past, keeping part of the
// item and dropping the rest, so a save would rewrite the line as something it never held.
// CP932 trail bytes never take the value of '"' or ',', so the bytes are looked at as they are.
bool wholeItems(const QByteArray& line)
{
    const char* b = line.constData();
    const qsizetype n = line.size();
    qsizetype p = 0;
    for (;;) {
        while (p < n && isBlank(b[p])) ++p;
        if (p < n && b[p] == '"') {
            const void* close = std::memchr(b + p + 1, '"', size_t(n - p - 1));
            if (!close) return false;
            p = static_cast<const char*>(close) - b + 1;
            while (p < n && isBlank(b[p])) ++p;
            if (p < n && b[p] != ',') return false;
        } else {
            for (; p < n && b[p] != ','; ++p)
                if (b[p] == '"') return false;
        }
        if (p >= n) return true;
        ++p;  // the comma
    }
}

// One line of five whole items of CP932 text. A byte that is no character (a lone lead byte
// before the closing quote, 0xA0, 0xFD) would read as a character that no file can hold, and
// every later save of the table would fail on it; the line is kept as it stands instead. The
// separators are ASCII and never the second byte of a pair, so the line is text throughout
// exactly when each of its items is.
bool readLine(const TateguLine& line, TateguRec& rec)
{
    if (line.cutInString || !wholeItems(line.bytes) || !plat::cp932::isText(line.bytes)) return false;
    // The line is read with its line end, as it stands in the file: a line whose last items
    // are empty plain items (`AW1,1,1.8*2.0,,`, as spreadsheets write empty cells) then has
    // its fifth item before the line end, where the bytes alone would end before it.
    core::SeqReader r;
    r.openBytes(line.bytes + "\r\n");
    TateguRec t;
    if (r.readAll(t.建具名, t.TYP, t.面積計算式, t.周長計算式, t.底辺計算式) != core::FileStatus::Ok)
        return false;
    if (!r.atEnd()) return false;  // more than five items: the fields would be misplaced
    if (t.inUse()) rec = t;
    return true;
}

}  // namespace

QList<TateguLine> TateguDat_Records(const QByteArray& bytes)
{
    QList<TateguLine> lines;
    const char* b = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype p = 0;
    while (p < n && lines.size() < kTateguRows) {
        qsizetype end = p, next = p;
        const bool cut = lineAt(b, n, p, end, next);
        lines.append({bytes.mid(p, end - p), cut});
        p = next;
    }
    return lines;
}

core::FileStatus TateguDat_Load(TateguTable& table, const QString& kojiFolder, int* damagedRows,
                                plat::FsResult* unreadable)
{
    table.clear();
    if (damagedRows) *damagedRows = 0;
    if (unreadable) *unreadable = plat::FsResult();
    if (kojiFolder.isEmpty()) return core::FileStatus::MissingPath;
    QByteArray bytes;
    const core::FileStatus read = core::readFileBytes(TateguDat_Path(kojiFolder), bytes, unreadable);
    if (read != core::FileStatus::Ok) return read;
    const QList<TateguLine> lines = TateguDat_Records(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TateguRec& rec = table.at(int(i) + 1);
        if (readLine(lines.at(i), rec)) continue;
        rec.unreadLine = lines.at(i).bytes;
        if (damagedRows) ++*damagedRows;
    }
    return core::FileStatus::Ok;
}

}  // namespace fittings
