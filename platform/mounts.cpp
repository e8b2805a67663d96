/*
 * Looks at entries without following links, using statx where the kernel has it and lstat where it
 * does not, and removes trees depth first without ever crossing into another file system.
 * statEntry fills an EntryStat, and onAnotherFileSystem compares it with the device of the folder
 * the entry stands in. parentDevice supplies that device for the top of a removal, and as
 * removeTree recurses, each folder's own device serves its entries. fsStepFault may fail each
 * removal before it happens, and removedOne runs after each entry that went.
 */
#include "platform/mounts.h"

#include "platform/drives.h"
#include "platform/fsstep.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>

namespace plat {

bool entryStands(const QString& real)
{
    struct stat st;
    return ::lstat(QFile::encodeName(real).constData(), &st) == 0;
}

bool isLinkEntry(const QString& real)
{
    struct stat st;
    return ::lstat(QFile::encodeName(real).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

int statEntry(const std::filesystem::path& path, EntryStat& out)
{
    struct statx sx;
    // AT_SYMLINK_NOFOLLOW describes a link as itself, and AT_NO_AUTOMOUNT keeps the look from
    // triggering an automount.
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE, &sx) == 0) {
        out.mode = sx.stx_mode;
        out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        // The mount-root bit counts only when the kernel says it reports that attribute (the mask)
        // and the attribute is set.
        out.mountRoot = (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
        out.fixed = (sx.stx_attributes & sx.stx_attributes_mask & (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
        return 0;
    }
    // Only a kernel without statx (ENOSYS) falls back to lstat; any other error is returned as it
    // is.
    if (errno != ENOSYS) return errno;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno;
    out.mode = st.st_mode;
    out.dev = st.st_dev;
    out.mountRoot = false;  // a kernel without statx: only the device tells
    out.fixed = false;      // nor are the attributes told
    return 0;
}

bool onAnotherFileSystem(const EntryStat& st, dev_t parentDev) { return st.mountRoot || st.dev != parentDev; }

int parentDevice(const std::filesystem::path& path, dev_t& dev)
{
    EntryStat parent;
    if (const int e = statEntry(path.parent_path(), parent)) return e;
    dev = parent.dev;
    return 0;
}

FsResult removeTree(const std::filesystem::path& path, const QString& win, dev_t parentDev, TreeFolders folders,
                    const std::function<void()>& removedOne)
{
    namespace fs = std::filesystem;
    EntryStat st;
    // ENOENT means the entry is already gone, which counts as success.
    if (const int e = statEntry(path, st)) return e == ENOENT ? FsResult() : FsResult::fromErrno(e, win);
    if (onAnotherFileSystem(st, parentDev)) return FsResult::failure(FsCause::MountPoint, win);
    // A link has no mode of its own that could mark it read-only.
    if (folders == TreeFolders::NotForced && !S_ISLNK(st.mode) && !(st.mode & S_IWUSR))
        return FsResult::failure(FsCause::ReadOnly, win);
    std::error_code ec;
    if (S_ISDIR(st.mode)) {
        // A folder of another owner keeps its mode: when that does not let this user empty
        // it, its removal fails below and is named.
        if (folders == TreeFolders::Ours && (st.mode & S_IRWXU) != S_IRWXU)
            (void)::chmod(path.c_str(), (st.mode & 07777) | S_IRWXU);
        // Entries are removed before their folder, because a folder can be removed only once it is
        // empty.
        fs::directory_iterator it(path, ec);
        if (ec) return FsResult::fromError(ec, win);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path entry = it->path();
            // Children are compared with this folder's device st.dev: a folder on device 2049
            // holding a child of device 2065 stops at that child with MountPoint, and nothing on
            // the child's disk is touched.
            FsResult r = removeTree(entry, joinPath(win, QFile::decodeName(entry.filename().c_str())), st.dev,
                                    folders, removedOne);
            if (!r) return r;
        }
        // An error from increment ends the loop above and is reported here as this folder's
        // failure.
        if (ec) return FsResult::fromError(ec, win);
    }
    if (const int e = fsStepFault()) return FsResult::fromErrno(e, win);
    // fs::remove answers false with no error for an entry that vanished meanwhile, so only a set
    // ec fails here.
    if (!fs::remove(path, ec) && ec) return FsResult::fromError(ec, win);
    removedOne();
    return {};
}

}  // namespace plat
