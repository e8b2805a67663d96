#pragma once
// Folder helpers of the project operations: the names of project folders and the folder the
// data folder scan found for a slot.

#include <QString>

#include <optional>

namespace start {

// "t6d_" + NNN + "_" + name (the form the program gives its own project folders).
QString KojiFolder_Name(int slot, const QString& name);

// The folder the scan found for a slot (1..512), as a path inside DataPath without a trailing
// "\"; "" when the slot has none, when the stored name fails the folder-name check or when
// the folder is gone.
QString KojiSlot_Folder(int slot);

// A project name as it may stand in a folder name, for names that come from the disk (an old
// title file, a source folder): cut to 40 bytes, then passed through the one folder-name
// check (an empty name passes); nothing when the name cannot be used.
std::optional<QString> ProjectFolderPart(const QString& name);

}  // namespace start
