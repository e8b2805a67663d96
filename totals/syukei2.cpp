/*
 * Stores, reads and builds the second-order table. Its file is a sequence of records: the
 * work-item count, then each work item's name and row count, then each row's 17 texts. The parser
 * fills those texts in the order of Syukei2Rec::fields(), and writeTable writes them in the same
 * order. Syukei2data_INP reads the whole file before parsing, so a disk error is told apart from
 * damage. The file write and Syukei2data_Bytes both go through writeTable, which checks the
 * format's bounds first.
 */
#include "totals/syukei2.h"

#include "core/itemmaster.h"
#include "core/numtext.h"
#include "core/records.h"
#include "core/texthelpers.h"
#include "core/title.h"
#include "platform/drives.h"

namespace totals {

// Pointers into this record in file order; the parser fills them in turn, so they must not outlive
// the record.
std::array<QString*, Syukei2Rec::kFields> Syukei2Rec::fields()
{
    return {&Bui,     &Code,      &SmkName, &Tekiyo, &Biko,   &Tani,   &Kei1,   &HenkanSiki, &SinTani,
            &HenkanAtai, &Idosaki, &KeikaSiki, &Kei2, &Tanka1, &Tanka2, &Tanka3, &Konkyo};
}

Syukei2Read Syukei2data_Parse(core::SeqReader& rd, Syukei2Table& table)
{
    // Cleared first, so on damage the table holds only the work items and whole rows read before
    // it.
    table = Syukei2Table();
    qint16 n = 0;
    const core::FileStatus first = rd.read(n);
    if (first == core::FileStatus::EndOfFile) return Syukei2Read::Missing;
    if (first != core::FileStatus::Ok || n < 0 || n > kSyukei2MaxKmk) return Syukei2Read::Damaged;
    // A text the writer would not give back as it was read (a bare item holding a double
    // quote, a byte CP932 cannot decode) is damage as well: a table that reads as whole must
    // save to what was read, and save at all.
    auto text = [&rd](QString& target) {
        return rd.read(target) == core::FileStatus::Ok && core::textStorable(target);
    };
    for (int k = 1; k <= n; ++k) {
        Syukei2Kmk kmk;
        qint16 rows = 0;
        if (!text(kmk.name)) return Syukei2Read::Damaged;
        // The work item is added before its row count is read, so a damaged count still leaves its
        // name; a row is added only once all 17 texts read.
        table.kmk.push_back(kmk);
        if (rd.read(rows) != core::FileStatus::Ok || rows < 0 || rows > kSyukei2MaxGyo)
            return Syukei2Read::Damaged;
        for (int r = 1; r <= rows; ++r) {
            Syukei2Rec rec;
            for (QString* f : rec.fields())
                if (!text(*f)) return Syukei2Read::Damaged;
            table.kmk.back().rows.push_back(rec);
        }
    }
    // A file of zero work items reads as Missing, since an empty table means no table.
    return n == 0 ? Syukei2Read::Missing : Syukei2Read::Read;
}

Syukei2Read Syukei2data_INP(const QString& kojiFolder, Syukei2Table& table, plat::FsResult* why)
{
    core::SeqReader rd;
    core::FileStatus s = rd.open(Syukei2Dat_Path(kojiFolder));
    // Read whole first: a read error of the disk makes the file unreadable, not damaged (a
    // damaged file is set aside and rebuilt; one that cannot be read must be left alone).
    if (s == core::FileStatus::Ok) s = rd.readWhole();
    // Set whatever the outcome; after a failed open or read, the table is emptied and any status
    // but Unreadable counts as Missing.
    if (why) *why = rd.failure();
    if (s != core::FileStatus::Ok) {
        table = Syukei2Table();
        return s == core::FileStatus::Unreadable ? Syukei2Read::Unreadable : Syukei2Read::Missing;
    }
    return Syukei2data_Parse(rd, table);
}

namespace {

bool writeTable(core::SeqWriter& w, Syukei2Table& table)
{
    if (table.count() > kSyukei2MaxKmk) return false;
    for (const Syukei2Kmk& k : table.kmk)
        if (int(k.rows.size()) > kSyukei2MaxGyo) return false;
    w.write({table.count()});
    for (Syukei2Kmk& k : table.kmk) {
        w.write({k.name, int(k.rows.size())});
        for (Syukei2Rec& r : k.rows) {
            // Changes the caller's table, not only the file, so the record in memory matches what
            // was written.
            if (r.SinTani.isEmpty()) r.SinTani = r.Tani;
            w.write({r.Bui, r.Code, r.SmkName, r.Tekiyo, r.Biko, r.Tani, r.Kei1, r.HenkanSiki, r.SinTani,
                     r.HenkanAtai, r.Idosaki, r.KeikaSiki, r.Kei2, r.Tanka1, r.Tanka2, r.Tanka3, r.Konkyo});
        }
    }
    return true;
}

}  // namespace

core::FileStatus Syukei2data_Out(const QString& kojiFolder, Syukei2Table& table)
{
    core::SeqWriter w;
    const core::FileStatus s = w.open(Syukei2Dat_Path(kojiFolder));
    if (s != core::FileStatus::Ok) return s;
    if (!writeTable(w, table)) return core::FileStatus::WriteFailed;
    return w.commit();
}

QByteArray Syukei2data_Bytes(Syukei2Table& table)
{
    core::SeqWriter w;
    if (!writeTable(w, table)) return QByteArray();
    return w.bytes();
}

QString Syukei2Dat_SetAside(const QString& kojiFolder)
{
    const QString from = Syukei2Dat_Path(kojiFolder);
    // Beside the file under its own name: "Syukei2Dat" + "_damaged" [+ n] + ".t6d".
    const QString base = plat::nameOf(from), stem = base.left(base.lastIndexOf(QLatin1Char('.')));
    // Takes the first of up to 99 names not already in the folder, so no earlier set-aside file is
    // overwritten; with all 99 taken, or a failed rename, the result is empty.
    for (int i = 1; i <= 99; ++i) {
        const QString name = stem + QStringLiteral("_damaged") + (i == 1 ? QString() : QString::number(i)) +
                             QStringLiteral(".t6d");
        if (plat::fileExists(kojiFolder + name)) continue;
        return plat::renamePath(from, kojiFolder + name) ? name : QString();
    }
    return QString();
}

QStringList Syukei2_MasterKmkNames(const QString& kojiFolder, const QString& masterFolder,
                                   std::vector<plat::FsResult>* unread)
{
    QStringList names;
    if (unread) unread->clear();
    // The project's copy of its set, found as the merged masters find it.
    if (!core::FolderName_Valid(masterFolder) || kojiFolder.isEmpty()) return names;
    const QString set = plat::joinPath(kojiFolder, masterFolder);
    for (int i = 1; i <= 256; ++i) {
        QString name;
        plat::FsResult why;
        // Only an Unreadable name file is reported; any other outcome adds the name when it is
        // non-empty, repeats included, and Syukei2_Make drops the repeats.
        if (core::readStrings(core::KmkNamePath(set, i), {&name}, &why) == core::FileStatus::Unreadable) {
            if (unread) unread->push_back(why);
            continue;
        }
        if (!name.isEmpty()) names << name;
    }
    return names;
}

QString Syukei2_TagKei1(const QString& value)
{
    const qsizetype dot = value.indexOf(QLatin1Char('.'));
    if (dot < 0) return value;
    // Counts the characters past two decimals. "12.34" gives 0 and "12.3" gives -1, so both get
    // "__"; "1.234" gives 1 and gets "_"; "1.2345" and the already tagged "12.34__" give 2 and
    // stay as they are.
    const qsizetype after = value.size() - (dot + 3);  // characters after the second decimal
    if (after <= 0) return value + QStringLiteral("__");
    if (after == 1) return value + QLatin1Char('_');
    return value;
}

Syukei2Table Syukei2_Make(const Syukei2Source& src, const QStringList& masterNames, QStringList* dropped)
{
    // Candidate names: the master's, then the first order's, each name once.
    QStringList names;
    for (const QString& n : masterNames)
        if (!names.contains(n)) names << n;
    for (int p = 1; p <= core::kPartCount; ++p)
        for (int j = 1; j <= src.table.colCount(p); ++j)
            if (!names.contains(src.table.col(p, j).KmkName)) names << src.table.col(p, j).KmkName;

    Syukei2Table t;
    for (const QString& name : names) {
        Syukei2Kmk kmk;
        kmk.name = name;
        for (int p = 1; p <= core::kPartCount; ++p) {
            for (int j = 1; j <= src.table.colCount(p); ++j) {
                const Syukei1Column& c = src.table.col(p, j);
                if (c.KmkName != name || core::NumText_Read(c.Gokei) == 0) continue;
                // Without a togoAtai callback every column counts as unmerged; a merged value
                // holding either arrow mark keeps the column out.
                const QString togo = src.togoAtai ? src.togoAtai(p, j) : QString();
                if (togo.contains(QChar(0x2192)) || togo.contains(QChar(0x2190))) continue;
                // Past 320 rows, the column is only listed in dropped, as "work item：tab item".
                if (int(kmk.rows.size()) >= kSyukei2MaxGyo) {
                    if (dropped)
                        *dropped << QStringLiteral("%1：%2 %3").arg(name, src.posNames[size_t(p - 1)], c.SmkName);
                    continue;
                }
                Syukei2Rec r;
                r.Bui = src.posNames[size_t(p - 1)];
                r.Code = c.Code;
                r.SmkName = c.SmkName;
                r.Tekiyo = c.Tekiyo;
                r.Biko = c.Biko;
                r.Tani = c.Tani;
                // Kei1 takes the merged value when it reads non-zero, else the column total, then
                // gets its tags.
                r.Kei1 = Syukei2_TagKei1(core::NumText_Read(togo) != 0 ? togo : c.Gokei);
                r.Kei2 = r.Kei1;
                r.Tanka1 = c.Tanka1;
                r.Tanka2 = c.Tanka2;
                r.Tanka3 = c.Tanka3;
                r.Konkyo = c.Konkyo;
                kmk.rows.push_back(r);
            }
        }
        // A name with no row, master names included, gets no work item, so it never counts against
        // the 257.
        if (kmk.rows.empty()) continue;
        // Past 257 work items, the whole work item is listed in dropped with its row count.
        if (t.count() >= kSyukei2MaxKmk) {
            if (dropped) *dropped << QStringLiteral("%1（%2 行）").arg(name).arg(kmk.rows.size());
            continue;
        }
        t.kmk.push_back(std::move(kmk));
    }
    return t;
}

}  // namespace totals
