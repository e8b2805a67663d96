#pragma once
// Putting files and folders in place whole. Everything the program makes beside its data
// while it writes is one of its temporary entries (platform/tempnames.h), and stands only in
// the folders the program writes into: what an interrupted run left is removed when the
// program writes there again, by the exact forms of the names it writes there. The user's
// entries named alike ("~siage_見積.backup", "~Siage_メモ.txt") are the user's and are kept.
//
//   - AtomicFile writes a file under a temporary name "~siage_<name>.XXXXXX" in the target's
//     folder and renames it into place.
//   - FolderSwap changes several files of one folder as one step: a shadow
//     "~siage_new_<name>" is made beside the folder holding (hard links to) its entries, the
//     changes are made in the shadow, and the shadow and the folder are exchanged in one
//     rename. After a kill at any moment the folder holds wholly the old or wholly the new
//     entries; the shadow left behind is removed by the next swap of the same folder (and by
//     the next of another folder of the same parent, given the names the program swaps
//     there). One that cannot be removed never blocks a save: the next swap takes another
//     name, "~siage_new_<name>.N".

#include "platform/fsresult.h"
#include "platform/tempnames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <unordered_map>

#include <sys/types.h>

namespace plat {

// Renames a file or folder only when no entry of the target's name exists, checked and done
// in one step by the file system, so that a rename can never put one folder over another.
// False when the source is missing, the target exists or the rename fails.
bool renameNoReplace(const QString& fromWin, const QString& toWin);

// Removes what interrupted writes left in a folder the program writes into and swaps folders
// in (`own`: the names it writes and swaps there): its temporary files "~siage_<file>.XXXXXX"
// and the shadow folders "~siage_new_<folder>" that this process is not using. Nothing else is
// touched.
void clearLeftovers(const QString& folderWin, const OwnNames& own);

// A folder that a swap puts out of the way stands as "~siage_old_<name>" (asideName) for the
// moment between two renames; once the new folder stands, the old one is renamed
// "~siage_del_<name>" (garbage, never brought back) and deleted.
//
// Deletes the old folder `asideWin` ("~siage_old_<name>") of a finished swap. False when it
// (or part of it) stays, then as garbage for settleAsides to remove.
bool dropAside(const QString& asideWin);
// Settles what swaps left in a folder, for the folders the program swaps there (`own`):
// "~siage_old_<name>" comes back as <name> when nothing stands there (the swap was cut short
// before the new folder took its place) and is deleted when <name> stands; "~siage_del_<name>"
// is deleted. Returns the Windows paths of what stays. `settled`, when given, takes the names
// <name> of what was settled: brought back (the old folder stands again) or dropped (the new
// one stood, its old one is deleted).
struct AsidesSettled {
    QStringList restored, dropped;
};
QStringList settleAsides(const QString& folderWin, const OwnNames& own, AsidesSettled* settled = nullptr);

class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();  // drops the temporary file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    enum class Open { Ok, MissingPath, Failed };
    // Clears the temporary files interrupted writes of the same file left in the target's
    // folder ("~siage_<name>.XXXXXX") and creates the temporary file. The folder must exist.
    // Nothing is written through a symbolic link: a link in place of the file or of a folder
    // above it counts as missing, and failure() names the link, which stays as it is.
    Open open(const QString& winPath);
    // Why open(), writeAll() or commit() failed, naming the entry (the link, the missing
    // folder, the file); ok while all went well.
    const FsResult& failure() const { return failure_; }
    bool isOpen() const { return fd_ >= 0; }
    // Writes all bytes and pushes them to the disk (false on any failure).
    bool writeAll(const QByteArray& bytes);
    // Renames the temporary file over the target (false on failure; the old file stays).
    bool commit();
    // Drops the temporary file; the old file stays as it was.
    void cancel();

private:
    int fd_ = -1;
    FsResult failure_;
    QString win_;     // the file as the caller named it
    QString temp_;    // real path of the temporary file
    QString target_;  // real path of the file to replace
};

class FolderSwap {
public:
    // `parent`: what the program writes and swaps in the folder's parent, whose leftovers
    // begin() clears with the folder's own; by default only the folder's own shadows.
    explicit FolderSwap(const QString& folderWin, OwnNames parent = {});
    ~FolderSwap();  // drops the shadow unless committed
    FolderSwap(const FolderSwap&) = delete;
    FolderSwap& operator=(const FolderSwap&) = delete;

    // Clears the parent's leftovers (clearLeftovers) and makes the shadow with every entry of
    // the folder, whatever its name (none when the folder does not exist yet): files as hard links,
    // folders anew, symbolic links as links to the same targets. False when the parent is
    // missing or the shadow cannot be made, among others for an entry that cannot be taken
    // into it (a file this user may not read, a file system mounted inside, whose content is
    // never entered): failure() names it.
    bool begin();
    // The shadow in Windows form; its files may be replaced, added or removed.
    QString shadow() const { return shadowWin_; }
    // Gives every folder of the shadow the mode its old folder had, wherever the change moved
    // or renamed it in the shadow, puts the shadow in the folder's place in one step (the
    // folder keeps its name as spelled on disk) and removes the old entries. False, with the
    // folder as it was, on failure.
    bool commit();
    // Why begin() or commit() returned false, naming the entry where it failed (in the folder
    // the user knows, not in the shadow); ok after a success.
    const FsResult& failure() const { return failure_; }
    // After a commit that put the shadow in place: the folder (Windows form) where the old
    // entries stay because they could not all be removed, empty when they went; and why,
    // naming the first entry that could not be removed. The commit stands all the same; the
    // next swap of the same parent tries the removal again.
    const QString& oldLeft() const { return oldLeftWin_; }
    const FsResult& oldLeftCause() const { return oldLeftWhy_; }

private:
    FsResult linkTree(const std::filesystem::path& from, const std::filesystem::path& to, const QString& fromWin,
                      const QString& toWin, dev_t dev);
    FsResult restoreModes();
    FsResult restoreModesIn(int dirFd, dev_t dev, const QString& win);
    bool exchange();

    QString folderWin_, shadowWin_;
    OwnNames parent_;
    QString folderReal_, shadowReal_;
    QString oldLeftWin_;
    FsResult oldLeftWhy_;
    FsResult failure_;
    // The mode each folder of the shadow is to end with: the mode of the old folder it stands
    // in for, noted by the new folder's inode, which a rename inside the shadow keeps.
    std::unordered_map<ino_t, mode_t> modes_;
    bool begun_ = false;
};

// What a save tells the user once when it went through but the old entries its swap set aside
// stay in `leftWin` (FolderSwap::oldLeft), for the reason `why`.
QString oldEntriesLeftText(const QString& leftWin, const FsResult& why);

}  // namespace plat
