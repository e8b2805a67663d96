#include "platform/mounts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>

namespace plat {

int statEntry(const std::filesystem::path& path, EntryStat& out)
{
    struct statx sx;
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE, &sx) == 0) {
        out.mode = sx.stx_mode;
        out.dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        out.mountRoot = (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
        return 0;
    }
    if (errno != ENOSYS) return errno;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno;
    out.mode = st.st_mode;
    out.dev = st.st_dev;
    out.mountRoot = false;  // a kernel without statx: only the device tells
    return 0;
}

bool onAnotherFileSystem(const EntryStat& st, dev_t parentDev) { return st.mountRoot || st.dev != parentDev; }

}  // namespace plat
