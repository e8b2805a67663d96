#include "masters/setreplace.h"

#include "platform/atomicfile.h"
#include "platform/drives.h"

#include <QFileInfo>

namespace masters {
namespace {

const QString kNew = QStringLiteral("~siage_new");

qint64 fileSize(const QString& winPath)
{
    const auto real = plat::realPath(winPath);
    return real ? QFileInfo(*real).size() : -1;
}

// Removes a temporary folder of this name beside the target; true when none remains.
bool clear(const QString& parent, const QString& name)
{
    const QString p = plat::joinPath(parent, name);
    if (!plat::dirExists(p) && !plat::fileExists(p) && !plat::isSymLink(p)) return true;
    if (plat::fileExists(p) || plat::isSymLink(p)) return plat::removeFile(p).ok();
    return plat::deleteTree(p, parent, name).ok();
}

}  // namespace

bool SetTree_Same(const QString& a, const QString& b)
{
    if (!plat::dirExists(a) || !plat::dirExists(b)) return false;
    const QStringList filesA = plat::listDir(a, QStringLiteral("*"), plat::ListKind::Files);
    const QStringList filesB = plat::listDir(b, QStringLiteral("*"), plat::ListKind::Files);
    if (filesA != filesB) return false;
    for (const QString& f : filesA)
        if (fileSize(plat::joinPath(a, f)) != fileSize(plat::joinPath(b, f))) return false;
    const QStringList dirsA = plat::listDir(a, QStringLiteral("*"), plat::ListKind::Dirs);
    const QStringList dirsB = plat::listDir(b, QStringLiteral("*"), plat::ListKind::Dirs);
    if (dirsA != dirsB) return false;
    for (const QString& d : dirsA)
        if (!SetTree_Same(plat::joinPath(a, d), plat::joinPath(b, d))) return false;
    return true;
}

SetReplace SetTree_Replace(const QString& from, const QString& to)
{
    constexpr SetReplace Failed = SetReplace::Failed;
    if (!plat::dirExists(from) || plat::isSymLink(from) || plat::isSymLink(to)) return Failed;
    if (plat::fileExists(to)) return Failed;
    const QString parent = plat::parentOf(to);
    const QString fresh = plat::joinPath(parent, kNew);
    const QString oldName = plat::asideName(plat::nameOf(to));
    const QString old = plat::joinPath(parent, oldName);
    // Leftovers of an earlier replace: a set that stepped aside and could not come back is
    // put back first; a finished replace's old tree is removed.
    if (!plat::dirExists(to) && plat::dirExists(old) && !plat::renamePath(old, to)) return Failed;
    if (!clear(parent, kNew) || !clear(parent, oldName)) return Failed;

    if (!plat::copyTree(from, fresh)) return Failed;
    if (!SetTree_Same(from, fresh)) {
        clear(parent, kNew);
        return Failed;
    }
    const bool hadOld = plat::dirExists(to);
    if (hadOld && !plat::renamePath(to, old)) {
        clear(parent, kNew);
        return Failed;
    }
    if (!plat::renamePath(fresh, to)) {
        if (hadOld) plat::renamePath(old, to);
        clear(parent, kNew);
        return Failed;
    }
    // The new set stands; the old tree goes. One that cannot be deleted is reported, and the
    // next start clears it.
    if (hadOld && !plat::dropAside(old)) return SetReplace::OldLeft;
    return SetReplace::Replaced;
}

QString SetTree_OldLeftMessage(const QString& to)
{
    return QStringLiteral("書き戻し前のマスターデータを削除できませんでした。\r\n%1\r\n"
                          "次回の起動時に削除します。")
        .arg(plat::joinPath(plat::parentOf(to), plat::asideName(plat::nameOf(to))));
}

}  // namespace masters
