/*
 * Maps each combo list to its file name and path and its entry limit, and reads and writes the
 * list files through core's sequential reader and writer. Load reads the whole file, then a count
 * held to the limit, then the entries, dropping the ones Save would not write back. Save writes
 * the count, then the entries.
 */
#include "sheet/combolists.h"

#include "core/texthelpers.h"
#include "platform/cp932.h"
#include "platform/drives.h"

namespace sheet {

QString comboFileName(ComboId id)
{
    static const char* const names[kComboLists] = {"FL_ComboName", "TNI_ComboName", "RM_ComboName",
                                                   "Biko_ComboName", "By_ComboName"};
    // `id` indexes the table directly, so it must be one of the five ComboId values.
    return QString::fromLatin1(names[id]);
}

QString comboFilePath(const QString& progDrv, ComboId id)
{
    return progDrv + QStringLiteral("\\VODudoraRuvuvaz\\") + comboFileName(id);
}

// The heading list holds 1024 entries, every other list 257.
int comboListLimit(ComboId id) { return id == kComboBiko ? 1024 : 257; }

bool headingEntryKept(const QString& text)
{
    // A character counts only when cp932 needs two bytes for it, so a half-width katakana alone is
    // not kept.
    for (char32_t c : text.toUcs4())
        if (plat::cp932::charBytes(c) == 2) return true;
    return false;
}

QStringList ComboList_Load(const QString& path, ComboId id, plat::FsResult* unreadable)
{
    QStringList list;
    core::SeqReader rd;
    const core::FileStatus opened = rd.open(path);
    // Read whole first: a read error part of the way is no shorter list.
    const bool read = opened == core::FileStatus::Ok && rd.readWhole() == core::FileStatus::Ok;
    if (unreadable) *unreadable = rd.failure();
    if (!read) return list;
    double count = 0;
    if (rd.read(count) != core::FileStatus::Ok) return list;
    // The count is clamped: a negative one gives 0, 300 in the floor list gives 257, and a
    // fraction is cut by the int conversion.
    const int n = count < 0 ? 0 : (count > comboListLimit(id) ? comboListLimit(id) : int(count));
    for (int i = 0; i < n; ++i) {
        QString entry;
        // A file shorter than its count stops at the first failed read and keeps what came before.
        if (rd.read(entry) != core::FileStatus::Ok) break;
        if (!core::comboEntryAllowed(entry) || list.contains(entry)) continue;
        // The heading list's save drops what it does not keep; reading it would show an entry
        // that the next save loses.
        if (id == kComboBiko && !headingEntryKept(entry)) continue;
        list << entry;
    }
    return list;
}

core::FileStatus ComboList_Save(const QString& path, ComboId id, const QStringList& list)
{
    core::SeqWriter w;
    const core::FileStatus s = w.open(path);
    if (s != core::FileStatus::Ok) return s;
    const int limit = comboListLimit(id);
    if (id == kComboBiko) {
        QStringList kept;
        for (const QString& e : list)
            if (kept.size() < limit && headingEntryKept(e)) kept << e;
        w.write({int(kept.size())});
        for (const QString& e : kept) w.write({e});
    } else {
        const QStringList cut = list.mid(0, limit);
        w.write({int(cut.size())});
        for (const QString& e : cut) w.write({e});
        // This trailing empty entry is not in the count, so Load never reaches it.
        w.write({QString()});
    }
    return w.commit();
}

}  // namespace sheet
