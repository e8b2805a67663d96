#include "platform/treecopy.h"

#include "platform/drives.h"

namespace plat {
namespace {

const QString kTemp = QStringLiteral("~siage_copy");

QString tempBeside(const QString& target) { return joinPath(parentOf(target), kTemp); }

// Removes a temporary folder left by an earlier copy; true when none remains.
bool clearTemp(const QString& temp)
{
    if (!dirExists(temp) && !fileExists(temp)) return true;
    return deleteTree(temp, parentOf(temp), kTemp);
}

// Moves every entry of `src` into `dst`, replacing files of the same name.
bool moveInto(const QString& src, const QString& dst)
{
    for (const QString& name : listDir(src, QStringLiteral("*"), ListKind::Dirs)) {
        const QString s = joinPath(src, name);
        const QString d = joinPath(dst, name);
        if (dirExists(d)) {
            if (!moveInto(s, d)) return false;
        } else if (fileExists(d) || !renamePath(s, d)) {
            return false;
        }
    }
    for (const QString& name : listDir(src, QStringLiteral("*"), ListKind::Files)) {
        const QString s = joinPath(src, name);
        const QString d = joinPath(dst, name);
        if (dirExists(d)) return false;
        if (!fileExists(d)) {
            if (!renamePath(s, d)) return false;
            continue;
        }
        // Replace, keeping the name as the target spells it: the old file steps aside
        // until the new one stands in its place.
        const QStringList onDisk = listDir(dst, name, ListKind::Files);
        const QString kept = onDisk.isEmpty() ? d : joinPath(dst, onDisk.first());
        const QString old = kept + QStringLiteral("~old");
        if (fileExists(old) && !removeFile(old)) return false;
        if (!renamePath(kept, old)) return false;
        if (!renamePath(s, kept)) {
            renamePath(old, kept);
            return false;
        }
        removeFile(old);
    }
    return true;
}

}  // namespace

QString copyTempName() { return kTemp; }

bool copyTreeNew(const QString& from, const QString& to)
{
    if (!dirExists(from) || dirExists(to) || fileExists(to)) return false;
    const QString temp = tempBeside(to);
    if (!clearTemp(temp)) return false;
    if (!copyTree(from, temp)) return false;
    if (!renamePath(temp, to)) {
        clearTemp(temp);
        return false;
    }
    return true;
}

bool copyTreeOver(const QString& from, const QString& to)
{
    if (!dirExists(from)) return false;
    const QString temp = tempBeside(to);
    if (!clearTemp(temp)) return false;
    if (!copyTree(from, temp)) return false;
    bool ok = dirExists(to) || makeDir(to);
    ok = ok && moveInto(temp, to);
    clearTemp(temp);
    return ok;
}

}  // namespace plat
