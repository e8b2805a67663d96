#include "platform/treecopy.h"

#include "platform/drives.h"

namespace plat {
namespace {

QString tempBeside(const QString& target) { return joinPath(parentOf(target), copyTempName()); }

// Removes a temporary folder left by an earlier copy; ok when none remains.
FsResult clearTemp(const QString& temp)
{
    if (!dirExists(temp) && !fileExists(temp)) return {};
    return deleteTree(temp, parentOf(temp), copyTempName());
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
            // The old file comes back under its name; when even that fails it stands as
            // "<name>~old", and that is the failure the user must hear of.
            if (FsResult back = renamePath(old, kept); !back) return back;
            return r;
        }
        // The replaced file is no longer needed; one that stays as "<name>~old" is removed
        // first by the next copy over this folder.
        (void)removeFile(old);
    }
    return {};
}

}  // namespace

FsResult copyTreeNew(const QString& from, const QString& to, const OwnNames& top)
{
    if (FsResult r = folderStatus(from); !r) return r;
    if (dirExists(to) || fileExists(to)) return FsResult::failure(FsCause::Exists, to);
    const QString temp = tempBeside(to);
    if (FsResult r = clearTemp(temp); !r) return r;
    if (FsResult r = copyTree(from, temp, top); !r) return r.under(temp, to);
    if (FsResult r = renamePath(temp, to); !r) {
        // The copy's own failure is what the caller reports; a temporary folder that stays is
        // never copied and is cleared by the next copy into this folder.
        (void)clearTemp(temp);
        return r.under(temp, to);
    }
    return {};
}

FsResult copyTreeOver(const QString& from, const QString& to, const OwnNames& top)
{
    if (FsResult r = folderStatus(from); !r) return r;
    const QString temp = tempBeside(to);
    if (FsResult r = clearTemp(temp); !r) return r;
    if (FsResult r = copyTree(from, temp, top); !r) return r.under(temp, to);
    FsResult r = dirExists(to) ? FsResult() : makeDir(to);
    if (r) r = moveInto(temp, to);
    // What could not be moved stays in the temporary folder, which the next copy into this
    // folder clears; the result says whether the copy is whole.
    (void)clearTemp(temp);
    return r.under(temp, to);
}

}  // namespace plat
