#pragma once
// A delete the user asks for: a project folder of the data folder, a master set of the
// library. Users keep their own files in these folders (photos, notes) and mark what must stay
// read-only; a project or a set must never be left listed with parts of it gone, for it would
// open as another one. So the delete is whole or nothing:
//
//   - It looks through the whole tree first. A read-only file or folder (no write permission
//     for its owner), an entry this user may not remove (in a folder the user may not change,
//     another owner's entry in a folder with the sticky bit, an immutable or append-only entry)
//     and another file system mounted inside stop it before anything is removed, named.
//   - Otherwise the folder steps aside in one rename into the folder "~siage_delete" beside it,
//     where no list looks, and is removed there. A delete that stops midway, or a run that dies,
//     leaves only what stands aside; the next start clears it (clearDeleteRemains).
//
// The program's removals of its own trees (an old tree after a save, a leftover) go through
// deleteTree and are apart from this.

#include "platform/fsresult.h"
#include "platform/tempnames.h"

#include <QString>

#include <vector>

namespace plat {

struct UserDelete {
    // Ok when the folder is gone whole; otherwise why not, naming the entry.
    FsResult result;
    // Set when the delete began but could not finish: the folder (Windows form) where what was
    // not removed stands aside, and how many files (and links) it still holds. Empty when
    // nothing was removed: the folder stands whole where it stood.
    QString remains;
    int remainingFiles = 0;
};

// Deletes the folder `winPath` with its whole tree, only when it is a direct child of
// `parentWin` whose name matches `pattern` (a Windows wildcard such as "t6d_???_*") and is not
// a symbolic link, whole or not at all as above. Symbolic links inside are removed as links,
// never followed; nothing's mode is changed.
UserDelete deleteUserTree(const QString& winPath, const QString& parentWin, const QString& pattern);

// What a delete left aside in `parentWin` that could not be removed: its folder (Windows form)
// and why, naming the entry that stays.
struct DeleteRemains {
    QString path;
    FsResult why;
};

// Removes what deletes cut short left aside in `parentWin`: the folders of deleteAsideName()
// whose names match `pattern`, never forcing a read-only entry; the aside folder itself goes
// when it is empty. Returns what stays.
std::vector<DeleteRemains> clearDeleteRemains(const QString& parentWin, const QString& pattern);

// The message of a user's delete that failed, without its cause line (plat::withCause adds
// it): `what` names the folder as the user knows it ("工事フォルダ 「D:\…\t6d_004_本社」") and
// `list` the list that shows it ("工事一覧"). It says whether anything was removed, what
// remains and where, and what the user can do. Lines break with CR.
QString userDeleteFailedText(const QString& what, const QString& list, const UserDelete& d);

// What the user can do about the cause of a failed delete or of remains that stay.
QString userDeleteRemedy(const FsResult& why);

}  // namespace plat
