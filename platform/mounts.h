#pragma once
// Another file system mounted inside a tree the program works on (a network share, a USB disk,
// a bind mount the user made in a project or a master set) holds the user's files, wherever it
// is mounted: the program never enters one when it removes or carries over a tree of its own.
// An entry is looked at with its links not followed; it lies on another file system when it is
// the root of a mount or its device differs from that of the folder it stands in.

#include "platform/fsresult.h"

#include <QString>

#include <filesystem>
#include <functional>

#include <sys/types.h>

namespace plat {

// What the program needs to know of one entry, its links not followed.
struct EntryStat {
    mode_t mode = 0;
    dev_t dev = 0;
    bool mountRoot = false;  // another file system (or a bind mount) begins here
    bool fixed = false;      // immutable or append-only: no one may remove it or what it holds
};

// Whether an entry stands at the real path `real`, a symbolic link counting as itself.
bool entryStands(const QString& real);
// Whether the entry at the real path `real` is a symbolic link.
bool isLinkEntry(const QString& real);

// 0, or the error number of the look at `path`.
int statEntry(const std::filesystem::path& path, EntryStat& out);

// Whether an entry lies on another file system than the folder of device `parentDev` it
// stands in.
bool onAnotherFileSystem(const EntryStat& st, dev_t parentDev);

// The device of the folder `path` stands in, to tell another file system mounted on `path`
// itself: 0, or the error number of the look.
int parentDevice(const std::filesystem::path& path, dev_t& dev);

// How a tree removal treats the folders it empties.
enum class TreeFolders {
    AsTheyAre,  // a folder that does not let this user empty it stops the removal, named
    Ours,       // the program's own working tree: a folder without u+rwx is given it first
    NotForced,  // a delete the user asked for: a read-only file or folder (no write permission
                // for its owner) stops the removal, named with ReadOnly, and no mode is changed
};

// Removes the entry `path` (Windows form `win`) and, when it is a folder, everything in it;
// symbolic links are removed as links, never followed. Another file system mounted inside, or
// on `path` itself (`parentDev` is the device of the folder it stands in), is never entered:
// nothing on it is removed or changed, and the removal stops there with MountPoint. Stops at
// the first entry that cannot be removed and names it. `removedOne` runs after each entry that
// went. An entry already gone is no failure. Each removal is a step a test's fault may fail
// (plat::fsStepFault).
FsResult removeTree(const std::filesystem::path& path, const QString& win, dev_t parentDev, TreeFolders folders,
                    const std::function<void()>& removedOne);

}  // namespace plat
