/*
 * Builds and takes apart project folder names of the form t6d_NNN_name, and turns the folder name
 * the scan stored for a slot into a full path under DataPath. KojiSlot_Folder reads
 * KojiFolderList, so it only answers for slots the data folder scan has filled.
 */
#include "start/projectfolder.h"

#include "core/names.h"
#include "core/records.h"
#include "core/state.h"
#include "core/texthelpers.h"
#include "core/title.h"
#include "platform/drives.h"

namespace start {

QString KojiFolder_Name(int slot, const QString& name)
{
    return QStringLiteral("t6d_") + core::threeDigits(slot) + QLatin1Char('_') + name;
}

QString KojiFolder_NamePart(const QString& folder)
{
    const qsizetype at = folder.indexOf(QLatin1String("t6d_"), 0, Qt::CaseInsensitive);
    if (at < 0) return QString();
    // Any run of digits is skipped, not just three: "T6D_12abc" gives "abc", since no "_" follows
    // the digits.
    qsizetype i = at + 4;
    while (i < folder.size() && folder.at(i) >= QLatin1Char('0') && folder.at(i) <= QLatin1Char('9')) ++i;
    if (i < folder.size() && folder.at(i) == QLatin1Char('_')) ++i;
    return folder.mid(i);
}

QString KojiSlot_Folder(int slot)
{
    if (slot < 1 || slot > 512) return QString();
    const QString& folder = core::state().projects.KojiFolderList[slot];
    // A stored folder name is checked again before it builds a path.
    if (!core::FolderName_Valid(folder)) return QString();
    // An empty or invalid stored name never reaches the path join; a folder that was moved or
    // deleted since the scan also gives "".
    const QString path = plat::joinPath(core::state().store.DataPath, folder);
    return plat::dirExists(path) ? path : QString();
}

std::optional<QString> ProjectFolderPart(const QString& name)
{
    // The name is shortened to the byte limit before the check, so an over-long name is cut rather
    // than refused.
    const QString part = core::ByteFix_Cut(name, core::kProjectNameMaxBytes);
    if (!core::FolderName_Valid(part, core::kProjectNameMaxBytes, true)) return std::nullopt;
    return part;
}

}  // namespace start
