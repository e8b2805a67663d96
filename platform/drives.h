#pragma once
// Drives and paths. The program keeps every path in the Windows form it stores in its files
// ("D:\KDM_siageデータ\t6d_001_name\tytle.T6d") and turns it into a real path only here.
//
// Drive letters A..Z are the folders <root>/A .. <root>/Z; <root> is $SIAGE_DRIVES when set,
// else ~/.local/share/siage/drives. Only letter folders that exist are drives. Each path
// component resolves ignoring letter case (an exact match first); "." and ".." are refused.
//
// The operations that make, rename, remove or copy return an FsResult: on failure it names
// the cause and the path of the step that failed (a path refused as realPath refuses it gives
// BadPath, NoDrive or SymLink).

#include "platform/fsresult.h"
#include "platform/tempnames.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace plat {

// The folder that holds the drive folders.
QString driveRoot();
// Tests point the drives at a temporary folder; an empty text returns to the default.
void setDriveRoot(const QString& root);

// "C:" .. "Z:" (upper case) of the drives that exist, in letter order.
QStringList driveList();
// Whether the drive of a letter ("d", "D", "d:") exists.
bool driveExists(const QString& drive);

// The real path of a Windows-form path ("X:\a\b"; "/" also separates). Components that
// exist are matched ignoring case; the rest are taken as spelled. Refused (nullopt): no
// drive letter, a drive that does not exist, a "." or ".." component, and a symbolic link as
// any component below the drive folder: nothing is read, written, made or renamed through
// one. (The drive folders themselves may be links.)
std::optional<QString> realPath(const QString& winPath);

// The real path of a Windows-form path exactly as spelled, without the case-insensitive
// search: what realPath gives for a path that exists as spelled. Callers that open a file try
// it first and ask realPath only when the open finds nothing there. Refused as realPath
// refuses (a symbolic link below the drive folder included), except that the drive is not
// looked at.
std::optional<QString> exactPath(const QString& winPath);

// Splits "X:\a\b\c" into the parent "X:\a\b" and the name "c" (trailing "\" ignored).
QString parentOf(const QString& winPath);
QString nameOf(const QString& winPath);
// Joins a folder and a name with exactly one "\".
QString joinPath(const QString& folder, const QString& name);

// A folder held open to read several of its files: its path is resolved and checked for
// symbolic links once (as realPath does), and each file is then opened relative to the folder
// with one system call instead of a check of every component of its path.
class FolderHandle {
public:
    FolderHandle() = default;
    explicit FolderHandle(const QString& winPath) { open(winPath); }
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // Opens the folder (the path as spelled first, then ignoring case); false when it does
    // not exist, is no folder or is refused as realPath refuses.
    bool open(const QString& winPath);
    bool isOpen() const { return fd_ >= 0; }
    const QString& winPath() const { return win_; }
    // Why the folder is not open although something stands there that the program will not
    // or cannot read (a symbolic link in its place or on its way, no permission), naming it.
    // Ok when the folder is open, and when nothing is there (the folder or one above it is
    // missing, or a file stands in its place): such a folder reads as empty.
    FsResult unreadable() const;
    // Opens the entry `name` (spelled exactly) of the open folder for reading, without
    // blocking and never through a symbolic link in its place; -1 with errno set when it
    // cannot. A caller that finds nothing may look for the name ignoring case through the
    // folder's path.
    int openEntry(const QString& name) const;

private:
    int fd_ = -1;
    int error_ = 0;         // errno of the failed open; -1 when the path was refused
    QString win_;
};

bool fileExists(const QString& winPath);
bool dirExists(const QString& winPath);
// Whether the last component is a symbolic link (in folders that are none).
bool isSymLink(const QString& winPath);

// Why realPath refuses a path: BadPath, NoDrive, or SymLink naming the first symbolic link on
// the way (the file itself, or a folder above it), as the caller spelled it.
FsResult whyRefused(const QString& winPath);

// Ok when the folder exists; otherwise why not: a refused path, NotFound, NotAFolder (a file
// stands there) or SymLink (a link stands there).
FsResult folderStatus(const QString& winPath);

// Makes one folder; fails when it exists already (Exists) or its parent is missing.
FsResult makeDir(const QString& winPath);
// Makes a folder with every missing parent.
FsResult makePath(const QString& winPath);
// Renames a file or folder; fails when the source is missing (NotFound) or the target exists
// (Exists).
FsResult renamePath(const QString& fromWin, const QString& toWin);
// Removes one file, or a symbolic link as a link; a folder is not removed (IsAFolder).
FsResult removeFile(const QString& winPath);
// Removes one empty folder (NotEmpty when it holds entries).
FsResult removeDir(const QString& winPath);

// One entry of a folder as its listing gives it: a symbolic link is neither a file nor a
// folder, whatever it points to.
struct DirEntry {
    QString name;  // as on disk
    bool isFile = false;
    bool isDir = false;
};
// Every entry of a folder (no "." or ".."), in one listing that also gives each entry's kind,
// sorted as listDir sorts. Callers that need files, folders and both take them from one
// listing instead of listing the folder once for each.
std::vector<DirEntry> listEntries(const QString& folderWin);

enum class ListKind { Files, Dirs, Both };
// Names (as on disk) of the entries of a folder matching a Windows wildcard pattern, sorted
// ignoring case. Symbolic links are listed as what they point to is not looked at: a link to
// a folder counts as neither a file nor a folder.
QStringList listDir(const QString& folderWin, const QString& pattern, ListKind kind);

// Windows wildcard rules: "*" and "?", case ignored, "*.*" also matches names without a dot.
bool wildcardMatch(const QString& pattern, const QString& name);

// Copies a folder with its whole tree to a target that must not exist. Symbolic links are
// not followed (they are left out). What interrupted runs of the program left directly in the
// folder is left out: its temporary entries of their exact forms for what it writes and swaps
// in a folder of that kind (`top`; nothing by default, see copyLeavesOut). Every other entry
// is copied whatever its name, and below the top every entry is. On failure the partial
// target is removed (a file system mounted in it since is not entered); the result names the
// first file or folder that could not be read or made.
FsResult copyTree(const QString& fromWin, const QString& toWin, const OwnNames& top = {});
// Copies one file, replacing nothing: fails when the target exists.
FsResult copyFile(const QString& fromWin, const QString& toWin);

// Deletes a folder with its whole tree, only when it is a direct child of `parentWin` whose
// name matches `pattern` (a Windows wildcard such as "t6d_???_*") and is not a symbolic link.
// Symbolic links inside are removed as links, never followed. A folder outside these rules is
// left alone with NotDeletable (its name), NotDirectChild or SymLink; a failure inside the
// tree names the first entry that could not be removed. Another file system mounted inside the
// folder, or on the folder itself, is never entered and nothing of the tree is removed: the
// failure is MountPoint, naming the mount. (One mounted while the delete runs stops it there,
// named the same way, with what was removed before it gone.)
FsResult deleteTree(const QString& winPath, const QString& parentWin, const QString& pattern);

}  // namespace plat
