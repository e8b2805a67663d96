#pragma once
// Folder helpers of the project operations: the names of project folders, the folder the data
// folder scan found for a slot, the cut of a name to its byte limit, and the folder copy that
// puts a tree in place only when it is complete.

#include <QString>

#include <optional>

namespace start {

// "t6d_" + NNN + "_" + name (the form the program gives its own project folders).
QString KojiFolder_Name(int slot, const QString& name);

// The folder the scan found for a slot (1..512), as a path inside DataPath without a trailing
// "\"; "" when the slot has none, when the stored name fails the folder-name check or when
// the folder is gone.
QString KojiSlot_Folder(int slot);

// The first characters of a text that fit in `maxBytes` CP932 bytes (a full-width character
// is never split).
QString leftBytes(const QString& text, int maxBytes);

// A project name as it may stand in a folder name, for names that come from the disk (an old
// title file, a source folder): cut to 40 bytes, then passed through the one folder-name
// check (an empty name passes); nothing when the name cannot be used.
std::optional<QString> ProjectFolderPart(const QString& name);

// Copies the folder `from` with its whole tree to `parent` + "\" + `name`, which must not
// exist. The tree is first copied under a temporary name inside `parent` and renamed into
// place only when it is complete: a failed copy leaves nothing under the real name.
bool Folder_CopyComplete(const QString& from, const QString& parent, const QString& name);

// The temporary name the copy uses inside the target's parent folder.
QString copyTempName();

}  // namespace start
