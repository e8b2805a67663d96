/*
 * Finds the current master set folder, keeps set folder numbers unique in a library listing, and
 * reads a set's work item names and per-part item rows into memory. Paths run set folder, work
 * item folder JKkmkNNN, part folder, file; SaimokuMaster_INP reads one work item's name file and
 * one part's SMKmaster.T6d through SaimokuRows_Read. MasterUnread collects the failure of each
 * file of a set so that MasterUnread_Text can list them under a lead text. Stamp texts of any
 * separator form are brought to twelve digits, and SaimokuDup_CHK compares a row with every other
 * row of a loaded master.
 */
#include "core/itemmaster.h"

#include "core/names.h"
#include "core/records.h"
#include "core/seqtextfile.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/cp932.h"
#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"

#include <QStringList>

namespace core {
namespace {

constexpr int kMaxSets = 512;     // set numbers 001..512, and room in a folder list
constexpr int kListedChars = 50;  // a listed folder name is cut to this many characters

// The numeric value of a leading integer, as the run time's Val reads it.
int leadingInt(const QString& text)
{
    // Leading blanks are skipped; no sign is read, so "-3" gives 0, and digits stop at the first
    // other character, so " 12a" gives 12.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' ')) ++i;
    int n = 0;
    for (; i < text.size() && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9'; ++i) {
        n = n * 10 + (text.at(i).unicode() - '0');
        // Stopping once the value passes 1000000 keeps a long digit run from overflowing int; the
        // result is then between 1000001 and 10000009.
        if (n > 1000000) break;
    }
    return n;
}

}  // namespace

QString CurrentSetFolder(const AppState& st)
{
    const QString& set = st.master.MasterFolder;
    // A set folder name that fails the name check gives an empty path rather than a folder.
    if (!FolderName_Ok(set, 0)) return QString();
    // A project whose number reads as nonzero keeps its set under the project folder; otherwise
    // the set lies in the library of the master drive.
    if (leadingInt(st.project.KojiNo) != 0) return plat::joinPath(st.project.KojiFolder, set);
    return plat::joinPath(LibraryPath(st.store.MasterDrv), set);
}

namespace {

const QString kSetTitle = QStringLiteral("マスターデータ番号重複");

// The entries of the library (files and folders) whose name matches a wildcard, in the
// order of the directory search.
QStringList matching(const QStringList& entries, const QString& pattern)
{
    QStringList out;
    for (const QString& e : entries)
        if (plat::wildcardMatch(pattern, e)) out << e;
    return out;
}

// A set folder whose number the directory search finds first on another entry is moved to
// the first free number above its own. Returns the name the folder has afterwards.
// `entries` is the library's listing, kept in step with every rename made here, so the
// folder is listed once per scan rather than once per set.
QString renumberClashingSet(const QString& folder, const QString& name, QStringList& entries)
{
    // Characters 3..5 of "T6Mnnn_..." are the set number compared with the other entries.
    const QString nnn = name.mid(3, 3);
    const QStringList carriers =
        matching(entries, QStringLiteral("T6M") + nnn + QStringLiteral("_*"));
    // The first entry the listing shows with this number keeps it, so only later carriers move.
    if (carriers.isEmpty() || carriers.first() == name) return name;

    // The set's own name follows "T6Mnnn_"; it is kept whole.
    const QString setName = name.size() > 6 && name.at(6) == QLatin1Char('_') ? name.mid(7)
                                                                              : name.mid(6);
    // Numbers are tried upward from one above the set's own; a number is free when no entry of the
    // listing starts with its "T6Mnnn_" prefix, so "T6M003_Std" with 004 free becomes
    // "T6M004_Std".
    for (int k = leadingInt(nnn) + 1; k <= kMaxSets; ++k) {
        const QString prefix = QStringLiteral("T6M") + threeDigits(k) + QLatin1Char('_');
        if (!matching(entries, prefix + QLatin1Char('*')).isEmpty()) continue;
        const QString newName = prefix + setName;
        const plat::FsResult r =
            plat::renamePath(plat::joinPath(folder, name), plat::joinPath(folder, newName));
        if (r) {
            // The listing is read again after a rename so later checks in the same scan see the
            // new name as taken.
            entries = plat::listDir(folder, QStringLiteral("*"), plat::ListKind::Both);
            return newName;
        }
        plat::MsgBox(plat::withCause(QStringLiteral("マスターデータ「%1」の番号を変更できませんでした。").arg(name) +
                                         QLatin1Char('\r') +
                                         QStringLiteral("番号が重複したまま一覧に表示します。"),
                                     r),
                     plat::vbExclamation, kSetTitle);
        // A failed rename ends the search: higher free numbers are not tried, and the set stays
        // listed under its clashing number.
        return name;
    }
    plat::MsgBox(QStringLiteral("マスターデータ「%1」の番号は他のマスターデータと重複しています。")
                         .arg(name) +
                     QLatin1Char('\r') +
                     QStringLiteral("%1までに空き番号がないため、番号を変更できません。")
                         .arg(kMaxSets),
                 plat::vbExclamation, kSetTitle);
    return name;
}

}  // namespace

// A stamp's digits as yyyymmddhhmm. Texts with separators are read as year, month, day and
// an optional hour and minute; a bare run of digits is taken as it stands.
QString MasterStamp_Digits(const QString& text)
{
    QStringList runs;
    QString cur;
    for (QChar c : text) {
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            cur += c;
        } else if (!cur.isEmpty()) {
            runs << cur;
            cur.clear();
        }
    }
    if (!cur.isEmpty()) runs << cur;
    // A text without any digit gives twelve zeros.
    if (runs.isEmpty()) return QStringLiteral("000000000000");

    auto two = [](const QString& s) { return s.rightJustified(2, QLatin1Char('0')); };
    auto small = [](const QString& s) { return s.size() <= 2; };
    // The date form needs a four-digit first run followed by two runs of one or two digits; a text
    // shaped "yyyy/m/d h:mm" gives runs of 4, 1, 1, 1 and 2 digits, each short run padded to two.
    if (runs.size() >= 3 && runs[0].size() == 4 && small(runs[1]) && small(runs[2])) {
        QString time;
        if (runs.size() == 3) {
            time = QStringLiteral("0000");
        } else if (runs.size() == 4 && runs[3].size() == 4) {
            time = runs[3];  // hhmm
        } else if (small(runs[3]) && (runs.size() == 4 || small(runs[4]))) {
            time = two(runs[3]) + (runs.size() >= 5 ? two(runs[4]) : QStringLiteral("00"));
        }
        // When no time shape fits, such as a three-digit fourth run, the date form is dropped and
        // the plain rule below applies.
        if (!time.isEmpty()) return runs[0] + two(runs[1]) + two(runs[2]) + time;
    }
    // All digit runs are joined, cut to twelve and padded on the right with zeros.
    return runs.join(QString()).left(12).leftJustified(12, QLatin1Char('0'));
}

QString& SaimokuMasterRec::field(int i)
{
    QString* f[] = {&CD_Nb, &SM_Nm, &TK_Yo, &TN_I, &TN_ka1, &TN_ka2, &TN_ka3, &ZK_sei, &KN_ky};
    // An index outside 0..kFields-1 gives the first field, CD_Nb, instead of failing.
    return *f[(i >= 0 && i < kFields) ? i : 0];
}

QString KmkFolderName(int kmk) { return QStringLiteral("JKkmk") + threeDigits(kmk); }

QString KmkFolderPath(const QString& setFolder, int kmk)
{
    return plat::joinPath(setFolder, KmkFolderName(kmk));
}

QString PartFolderPath(const QString& setFolder, int kmk, int part)
{
    return plat::joinPath(KmkFolderPath(setFolder, kmk), partName(part));
}

// The item file lies at set folder, JKkmk plus the three-digit work item, part name,
// SMKmaster.T6d.
QString SMKmasterPath(const QString& setFolder, int kmk, int part)
{
    return plat::joinPath(PartFolderPath(setFolder, kmk, part), QStringLiteral("SMKmaster.T6d"));
}

QString MasterNamePath(const QString& setFolder)
{
    return plat::joinPath(setFolder, QStringLiteral("MasterName.t6d"));
}

QString KmkNamePath(const QString& setFolder, int kmk)
{
    return plat::joinPath(KmkFolderPath(setFolder, kmk), QStringLiteral("KmkName.t6d"));
}

bool MasterUnread::any() const
{
    if (!name.ok()) return true;
    for (const auto& [k, files] : kmk)
        for (const plat::FsResult& r : files)
            if (!r.ok()) return true;
    return false;
}

void MasterUnread::set(int k, int part, const plat::FsResult& why)
{
    // Slot 0 holds the work item's name file, slots 1..kPartCount its part files.
    if (part < 0 || part > kPartCount) return;
    // A success only clears a failure stored earlier and erases the work item once none of its
    // files fails, so kmk holds only work items with at least one failure.
    if (why.ok()) {
        const auto it = kmk.find(k);
        if (it == kmk.end()) return;
        it->second[size_t(part)] = why;
        if (!slot(k)) kmk.erase(it);
        return;
    }
    kmk[k][size_t(part)] = why;
}

const plat::FsResult& MasterUnread::of(int k, int part) const
{
    // An unknown work item or part gives a default result, read as no failure.
    static const plat::FsResult none;
    const auto it = kmk.find(k);
    if (it == kmk.end() || part < 0 || part > kPartCount) return none;
    return it->second[size_t(part)];
}

bool MasterUnread::slot(int k) const
{
    const auto it = kmk.find(k);
    if (it == kmk.end()) return false;
    for (const plat::FsResult& r : it->second)
        if (!r.ok()) return true;
    return false;
}

QStringList MasterUnread::lines() const
{
    QStringList out;
    plat::addFailureLine(out, name);
    for (const auto& [k, files] : kmk)
        for (const plat::FsResult& r : files) plat::addFailureLine(out, r);
    return out;
}

QString MasterUnread_Text(const QString& lead, const MasterUnread& unread, int maxLines)
{
    const QStringList lines = unread.lines();
    // The line break the lead already uses (CR LF, LF or CR).
    QString br = QStringLiteral("\r\n");
    // The lead's own break is used: CR LF when present, else CR when present, else LF, also for a
    // lead without any break.
    if (!lead.contains(br)) br = lead.contains(QLatin1Char('\r')) ? QStringLiteral("\r") : QStringLiteral("\n");
    QString text = lead;
    for (qsizetype i = 0; i < lines.size() && i < maxLines; ++i) text += br + lines.at(i);
    // Lines past maxLines are counted, not shown: with maxLines 3 and five lines, three lines
    // follow, then "ほか 2 件".
    if (lines.size() > maxLines) text += br + QStringLiteral("　ほか %1 件").arg(lines.size() - maxLines);
    return text;
}

MasterUnread MasterSet_Unreadable(const QString& setFolder)
{
    MasterUnread unread;
    if (setFolder.isEmpty()) return unread;
    QByteArray bytes;
    plat::FsResult why;
    // The set's name file failure goes to unread.name.
    readFileBytes(MasterNamePath(setFolder), bytes, &unread.name);
    for (int k = 1; k <= SaimokuMasterData::kItems; ++k) {
        // A work item without its folder has nothing to read: its five part files are not
        // looked for one by one.
        if (readFileBytes(KmkNamePath(setFolder, k), bytes, &why) == FileStatus::MissingPath && why.ok())
            continue;
        unread.set(k, 0, why);
        for (int p = 1; p <= kPartCount; ++p) {
            readFileBytes(SMKmasterPath(setFolder, k, p), bytes, &why);
            unread.set(k, p, why);
        }
    }
    return unread;
}

FileStatus SaimokuRows_Read(const QString& path, const std::function<bool(const SaimokuRowRead&)>& take,
                            TextPool* pool, plat::FsResult* why)
{
    SeqReader rd;
    FileStatus opened = rd.open(path);
    // Read whole first: a read error met halfway hands on no row of the file.
    if (opened == FileStatus::Ok) opened = rd.readWhole();
    if (why) *why = rd.failure();
    if (opened != FileStatus::Ok) return opened;
    // Fields from index 3 onward are read through the pool when one is given.
    constexpr int kFirstShared = 3;  // the unit and the fields after it repeat from row to row
    for (int i = 1; i <= SaimokuMasterData::kItems; ++i) {
        SaimokuRowRead r;
        r.row = i;
        FileStatus s = FileStatus::Ok;
        // Fields are read in order until one fails; r.fields counts those read.
        for (int f = 0; f < SaimokuMasterRec::kFields && s == FileStatus::Ok; ++f) {
            QString& target = r.rec.field(f);
            s = pool && f >= kFirstShared ? rd.read(target, *pool) : rd.read(target);
            if (s == FileStatus::Ok) ++r.fields;
        }
        // Each row ends in three items that are skipped.
        if (s == FileStatus::Ok) s = rd.skipItems(3);
        r.whole = s == FileStatus::Ok;
        // A partial row is still handed to take, and reading stops after it or whenever take
        // returns false; the file's status is Ok either way.
        if (!take(r) || !r.whole) break;
    }
    return FileStatus::Ok;
}

FileStatus SaimokuMaster_INP(const QString& setFolder, int part, int kmk, SaimokuMasterData& items,
                             KmkNames& kmkNames, QString& curBuiName, plat::FsResult* why)
{
    // The wait display's bar spans the item count.
    plat::Wait().barRange(0, SaimokuMasterData::kItems);
    plat::Wait().barValue(0);
    items.clear();
    if (why) *why = plat::FsResult();
    // A part or work item out of range leaves items empty and curBuiName unchanged, and reads
    // nothing.
    if (part < 1 || part > kPartCount || kmk < 1 || kmk > SaimokuMasterData::kItems) return FileStatus::Ok;
    FileStatus result = FileStatus::Ok;
    if (!setFolder.isEmpty()) {
        QString name;
        plat::FsResult nameWhy;
        // Only an unreadable name file is a failure; a missing one leaves the name empty.
        if (readStrings(KmkNamePath(setFolder, kmk), {&name}, &nameWhy) == FileStatus::Unreadable) {
            result = FileStatus::Unreadable;
            if (why) *why = nameWhy;
        } else if (kmkNames[kmk].isEmpty()) {
            kmkNames[kmk] = name;
        }
    }
    curBuiName = partName(part);
    // With no set folder the part name is still set, but no items are read.
    if (setFolder.isEmpty()) return result;

    // A missing part folder or file leaves every item empty; one that cannot be read too,
    // and says so.
    plat::FsResult itemsWhy;
    const FileStatus read = SaimokuRows_Read(
        SMKmasterPath(setFolder, kmk, part),
        [&](const SaimokuRowRead& r) {
            items[r.row] = r.rec;
            // The unit text is normalized as it is stored.
            items[r.row].TN_I = normalizeUnit(r.rec.TN_I);
            return true;
        },
        nullptr, &itemsWhy);
    if (read == FileStatus::Unreadable) {
        // When both files fail, why keeps the name file's failure.
        if (why && result == FileStatus::Ok) *why = itemsWhy;
        result = FileStatus::Unreadable;
    }
    return result;
}

bool SubFolderList_Get(const QString& folder, const QString& key, int& count, FolderList& list)
{
    // The list is cleared first, so a missing folder leaves count 0 and an empty list.
    count = 0;
    list.fill(QString());
    if (!plat::dirExists(folder)) return false;
    // Only the set key "T6M" renumbers clashing set folders, and only then is the full listing of
    // files and folders read.
    const bool sets = key == QLatin1String("T6M");
    const QStringList dirs = plat::listDir(folder, QStringLiteral("*"), plat::ListKind::Dirs);
    QStringList entries;
    if (sets) entries = plat::listDir(folder, QStringLiteral("*"), plat::ListKind::Both);
    for (const QString& dir : dirs) {
        if (!dir.startsWith(key) || !FolderName_Ok(dir, 0)) continue;
        // At most kMaxSets folders are listed; the next one gets a single message and ends the
        // scan.
        if (count >= kMaxSets) {
            plat::MsgBox(QStringLiteral("「%1」で始まるフォルダが%2を超えています。").arg(key).arg(kMaxSets) +
                             QLatin1Char('\r') +
                             QStringLiteral("%1番目以降は一覧に入りません。").arg(kMaxSets + 1),
                         plat::vbExclamation, QStringLiteral("フォルダ数オーバー"));
            break;
        }
        const QString name = sets ? renumberClashingSet(folder, dir, entries) : dir;
        // The list is 1-based, and its entry is cut to 50 characters while the folder keeps its
        // full name.
        list[++count] = name.left(kListedChars);
    }
    return true;
}

QString MasterStamp_Read(const QString& nameFilePath, plat::FsResult* why)
{
    QString setName, stamp;
    // An unreadable name file gives an empty stamp, which becomes twelve zeros.
    if (readStrings(nameFilePath, {&setName, &stamp}, why) == FileStatus::Unreadable) stamp.clear();
    return MasterStamp_Digits(stamp);
}

QString SujiOnly_Get(const QString& text)
{
    QString digits;
    // Only ASCII digits are kept, so "A-12.5" gives "125".
    for (QChar c : text)
        if (c.unicode() >= '0' && c.unicode() <= '9') digits += c;
    return digits;
}

int SaimokuDup_CHK(int row, const QString& name, const QString& description,
                   const QString& attribute, const QString& unit,
                   const SaimokuMasterData& master)
{
    // A row without name, description or unit never counts as a duplicate; an empty attribute is
    // still compared.
    if (name.isEmpty() || description.isEmpty() || unit.isEmpty()) return 0;
    for (int r = 1; r <= SaimokuMasterData::kItems; ++r) {
        if (r == row) continue;
        // A duplicate needs exact equality of all four texts on another row, and 1 is returned at
        // the first one found.
        const SaimokuMasterRec& m = master[r];
        if (m.SM_Nm == name && m.TK_Yo == description && m.ZK_sei == attribute &&
            m.TN_I == unit)
            return 1;
    }
    return 0;
}

}  // namespace core
