#pragma once
// Another file system mounted inside a tree the program works on (a network share, a USB disk,
// a bind mount the user made in a project or a master set) holds the user's files, wherever it
// is mounted: the program never enters one when it removes or carries over a tree of its own.
// An entry is looked at with its links not followed; it lies on another file system when it is
// the root of a mount or its device differs from that of the folder it stands in.

#include <filesystem>

#include <sys/types.h>

namespace plat {

// What the program needs to know of one entry, its links not followed.
struct EntryStat {
    mode_t mode = 0;
    dev_t dev = 0;
    bool mountRoot = false;  // another file system (or a bind mount) begins here
};

// 0, or the error number of the look at `path`.
int statEntry(const std::filesystem::path& path, EntryStat& out);

// Whether an entry lies on another file system than the folder of device `parentDev` it
// stands in.
bool onAnotherFileSystem(const EntryStat& st, dev_t parentDev);

}  // namespace plat
