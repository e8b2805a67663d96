#include "platform/treecopy.h"

#include "platform/drives.h"

namespace plat {
namespace {

const QString kTemp = QStringLiteral("~siage_copy");

QString tempBeside(const QString& target) { return joinPath(parentOf(target), kTemp); }

// Removes a temporary folder left by an earlier copy; ok when none remains.
FsResult clearTemp(const QString& temp)
{
    if (!dirExists(temp) && !fileExists(temp)) return {};
    return deleteTree(temp, parentOf(temp), kTemp);
}

// Moves every entry of `src` into `dst`, replacing files of the same name.
FsResult moveInto(const QString& src, const QString& dst)
{
    for (const QString& name : listDir(src, QStringLiteral("*"), ListKind::Dirs)) {
        const QString s = joinPath(src, name);
        const QString d = joinPath(dst, name);
        if (dirExists(d)) {
            if (FsResult r = moveInto(s, d); !r) return r;
        } else if (fileExists(d)) {
            return FsResult::failure(FsCause::NotAFolder, d);
        } else if (FsResult r = renamePath(s, d); !r) {
            return r;
        }
    }
    for (const QString& name : listDir(src, QStringLiteral("*"), ListKind::Files)) {
        const QString s = joinPath(src, name);
        const QString d = joinPath(dst, name);
        if (dirExists(d)) return FsResult::failure(FsCause::IsAFolder, d);
        if (!fileExists(d)) {
            if (FsResult r = renamePath(s, d); !r) return r;
            continue;
        }
        // Replace, keeping the name as the target spells it: the old file steps aside
        // until the new one stands in its place.
        const QStringList onDisk = listDir(dst, name, ListKind::Files);
        const QString kept = onDisk.isEmpty() ? d : joinPath(dst, onDisk.first());
        const QString old = kept + QStringLiteral("~old");
        if (fileExists(old)) {
            if (FsResult r = removeFile(old); !r) return r;
        }
        if (FsResult r = renamePath(kept, old); !r) return r;
        if (FsResult r = renamePath(s, kept); !r) {
            renamePath(old, kept);
            return r;
        }
        removeFile(old);
    }
    return {};
}

}  // namespace

QString copyTempName() { return kTemp; }

FsResult copyTreeNew(const QString& from, const QString& to)
{
    if (FsResult r = folderStatus(from); !r) return r;
    if (dirExists(to) || fileExists(to)) return FsResult::failure(FsCause::Exists, to);
    const QString temp = tempBeside(to);
    if (FsResult r = clearTemp(temp); !r) return r;
    if (FsResult r = copyTree(from, temp); !r) return r.under(temp, to);
    if (FsResult r = renamePath(temp, to); !r) {
        clearTemp(temp);
        return r.under(temp, to);
    }
    return {};
}

FsResult copyTreeOver(const QString& from, const QString& to)
{
    if (FsResult r = folderStatus(from); !r) return r;
    const QString temp = tempBeside(to);
    if (FsResult r = clearTemp(temp); !r) return r;
    if (FsResult r = copyTree(from, temp); !r) return r.under(temp, to);
    FsResult r = dirExists(to) ? FsResult() : makeDir(to);
    if (r) r = moveInto(temp, to);
    clearTemp(temp);
    return r.under(temp, to);
}

}  // namespace plat
