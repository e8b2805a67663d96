#pragma once
// Copies of whole folder trees that never leave a half-made folder under a real name: a new
// project's copy of a master set, a copied project, an old master folder taken into the
// library, a project's set written back over a library set. Both go through a temporary
// folder (copyTempName(), "~siage_copy") beside the target. Both carry every entry of the
// source whatever its name but the program's own temporary entries at its top, told by what
// the program writes and swaps in a folder of that kind (`top`, see copyTree). A failure's
// result always names the first step that failed, its path and why (a file of the source that
// could not be read, the target that exists ...).

#include "platform/fsresult.h"
#include "platform/tempnames.h"

#include <QString>

namespace plat {

// The temporary folder (copyTempName()) left by an interrupted copy in the target's parent
// folder is cleared by the next copy into that folder.

// Copies the folder tree `from` to the new folder `to` (which must not exist): the tree is
// copied whole under the temporary name and renamed to `to` only when complete. False, with
// nothing left behind, when any step fails.
FsResult copyTreeNew(const QString& from, const QString& to, const OwnNames& top = {});

// Copies the folder tree `from` over the folder `to` (made when missing): every file and
// folder of `from` replaces or joins those of `to`; what exists only in `to` stays. The
// source is first copied whole under the temporary name, so a failed read of the source
// changes nothing; its files are then moved into place one by one.
FsResult copyTreeOver(const QString& from, const QString& to, const OwnNames& top = {});

}  // namespace plat
