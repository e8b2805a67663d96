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

// Removes a temporary folder of this name beside the target; ok when none remains.
plat::FsResult clear(const QString& parent, const QString& name)
{
    const QString p = plat::joinPath(parent, name);
    if (!plat::dirExists(p) && !plat::fileExists(p) && !plat::isSymLink(p)) return {};
    if (plat::fileExists(p) || plat::isSymLink(p)) return plat::removeFile(p);
    return plat::deleteTree(p, parent, name);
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

SetReplace SetTree_Replace(const QString& from, const QString& to, plat::FsResult* why)
{
    plat::FsResult ignored;
    plat::FsResult& cause = why ? *why : ignored;
    cause = {};
    const auto failed = [&](const plat::FsResult& r) {
        cause = r;
        return SetReplace::Failed;
    };
    if (plat::FsResult r = plat::folderStatus(from); !r) return failed(r);
    if (plat::isSymLink(to)) return failed(plat::FsResult::failure(plat::FsCause::SymLink, to));
    if (plat::fileExists(to)) return failed(plat::FsResult::failure(plat::FsCause::NotAFolder, to));
    const QString parent = plat::parentOf(to);
    const QString fresh = plat::joinPath(parent, kNew);
    const QString oldName = plat::asideName(plat::nameOf(to));
    const QString old = plat::joinPath(parent, oldName);
    // Leftovers of an earlier replace: a set that stepped aside and could not come back is
    // put back first; a finished replace's old tree is removed.
    if (!plat::dirExists(to) && plat::dirExists(old)) {
        if (plat::FsResult r = plat::renamePath(old, to); !r) return failed(r);
    }
    if (plat::FsResult r = clear(parent, kNew); !r) return failed(r);
    if (plat::FsResult r = clear(parent, oldName); !r) return failed(r);

    if (plat::FsResult r = plat::copyTree(from, fresh); !r) return failed(r.under(fresh, to));
    // A copy that differs from its source has no cause the system named.
    if (!SetTree_Same(from, fresh)) {
        // A fresh copy that stays is cleared by the next replace and at the next start.
        (void)clear(parent, kNew);
        return SetReplace::Failed;
    }
    const bool hadOld = plat::dirExists(to);
    if (hadOld) {
        if (plat::FsResult r = plat::renamePath(to, old); !r) {
            (void)clear(parent, kNew);  // as above
            return failed(r);
        }
    }
    if (plat::FsResult r = plat::renamePath(fresh, to); !r) {
        (void)clear(parent, kNew);  // as above
        // The old set comes back under its name. When it cannot, it stands as "~siage_old_…"
        // until the next start brings it back, and that failure is the one to report.
        if (hadOld) {
            if (plat::FsResult back = plat::renamePath(old, to); !back) return failed(back);
        }
        return failed(r.under(fresh, to));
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
