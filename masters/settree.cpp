#include "masters/settree.h"

#include "platform/drives.h"

namespace masters {
namespace {

const QString kTemp = QStringLiteral("~siage_copy");

QString tempBeside(const QString& target) { return plat::joinPath(plat::parentOf(target), kTemp); }

// Removes a temporary folder left by an earlier copy; true when none remains.
bool clearTemp(const QString& temp)
{
    if (!plat::dirExists(temp) && !plat::fileExists(temp)) return true;
    return plat::deleteTree(temp, plat::parentOf(temp), kTemp);
}

// Moves every entry of `src` into `dst`, replacing files of the same name.
bool moveInto(const QString& src, const QString& dst)
{
    for (const QString& name : plat::listDir(src, QStringLiteral("*"), plat::ListKind::Dirs)) {
        const QString s = plat::joinPath(src, name);
        const QString d = plat::joinPath(dst, name);
        if (plat::dirExists(d)) {
            if (!moveInto(s, d)) return false;
        } else if (plat::fileExists(d) || !plat::renamePath(s, d)) {
            return false;
        }
    }
    for (const QString& name : plat::listDir(src, QStringLiteral("*"), plat::ListKind::Files)) {
        const QString s = plat::joinPath(src, name);
        const QString d = plat::joinPath(dst, name);
        if (plat::dirExists(d)) return false;
        if (!plat::fileExists(d)) {
            if (!plat::renamePath(s, d)) return false;
            continue;
        }
        // Replace, keeping the name as the target spells it: the old file steps aside
        // until the new one stands in its place.
        const QStringList onDisk = plat::listDir(dst, name, plat::ListKind::Files);
        const QString kept = onDisk.isEmpty() ? d : plat::joinPath(dst, onDisk.first());
        const QString old = kept + QStringLiteral("~old");
        if (plat::fileExists(old) && !plat::removeFile(old)) return false;
        if (!plat::renamePath(kept, old)) return false;
        if (!plat::renamePath(s, kept)) {
            plat::renamePath(old, kept);
            return false;
        }
        plat::removeFile(old);
    }
    return true;
}

}  // namespace

bool SetTree_CopyNew(const QString& from, const QString& to)
{
    if (!plat::dirExists(from) || plat::dirExists(to) || plat::fileExists(to)) return false;
    const QString temp = tempBeside(to);
    if (!clearTemp(temp)) return false;
    if (!plat::copyTree(from, temp)) return false;
    if (!plat::renamePath(temp, to)) {
        clearTemp(temp);
        return false;
    }
    return true;
}

bool SetTree_CopyOver(const QString& from, const QString& to)
{
    if (!plat::dirExists(from)) return false;
    const QString temp = tempBeside(to);
    if (!clearTemp(temp)) return false;
    if (!plat::copyTree(from, temp)) return false;
    bool ok = plat::dirExists(to) || plat::makeDir(to);
    ok = ok && moveInto(temp, to);
    clearTemp(temp);
    return ok;
}

}  // namespace masters
