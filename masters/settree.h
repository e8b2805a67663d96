#pragma once
// Copies of whole master sets: a library set into a project, and a project's copy back over
// a library set. Both go through a temporary folder "~siage_copy" beside the target, so a
// copy that fails half-way never leaves a half-filled set under a set's name.

#include <QString>

namespace masters {

// Copies the folder tree `from` to the new folder `to` (which must not exist): the tree is
// copied whole under a temporary name and renamed to `to` only when complete. False, with
// nothing left behind, when any step fails.
bool SetTree_CopyNew(const QString& from, const QString& to);

// Copies the folder tree `from` over the folder `to` (made when missing): every file and
// folder of `from` replaces or joins those of `to`; what exists only in `to` stays. The
// source is first copied whole under a temporary name, so a failed read of the source
// changes nothing; its files are then moved into place one by one.
bool SetTree_CopyOver(const QString& from, const QString& to);

}  // namespace masters
