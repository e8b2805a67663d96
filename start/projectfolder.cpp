#include "start/projectfolder.h"

#include "core/names.h"
#include "core/records.h"
#include "core/state.h"
#include "core/title.h"
#include "platform/cp932.h"
#include "platform/drives.h"

namespace start {

QString KojiFolder_Name(int slot, const QString& name)
{
    return QStringLiteral("t6d_") + core::threeDigits(slot) + QLatin1Char('_') + name;
}

QString KojiSlot_Folder(int slot)
{
    if (slot < 1 || slot > 512) return QString();
    const QString& folder = core::state().projects.KojiFolderList[slot];
    // A stored folder name is checked again before it builds a path.
    if (!core::FolderName_Valid(folder)) return QString();
    const QString path = plat::joinPath(core::state().store.DataPath, folder);
    return plat::dirExists(path) ? path : QString();
}

QString leftBytes(const QString& text, int maxBytes)
{
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                          text.at(i + 1).isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                : text.at(i).unicode();
        const int w = plat::cp932::charBytes(c);
        if (bytes + w > maxBytes) break;
        bytes += w;
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

std::optional<QString> ProjectFolderPart(const QString& name)
{
    const QString part = leftBytes(name, core::kProjectNameMaxBytes);
    if (!core::FolderName_Valid(part, core::kProjectNameMaxBytes, true)) return std::nullopt;
    return part;
}

QString copyTempName() { return QStringLiteral("~kdm_copy.tmp"); }

bool Folder_CopyComplete(const QString& from, const QString& parent, const QString& name)
{
    if (!core::FolderName_Valid(name)) return false;
    const QString target = plat::joinPath(parent, name);
    if (plat::fileExists(target) || plat::dirExists(target)) return false;
    const QString temp = plat::joinPath(parent, copyTempName());
    // What an interrupted copy left under the temporary name is ours to clear.
    if (plat::dirExists(temp) && !plat::deleteTree(temp, parent, copyTempName())) return false;
    if (!plat::copyTree(from, temp)) return false;
    if (plat::renamePath(temp, target)) return true;
    plat::deleteTree(temp, parent, copyTempName());
    return false;
}

}  // namespace start
