#pragma once
// Folder helpers of the project operations: the names of project folders and the folder the
// data folder scan found for a slot.

#include <QString>

#include <optional>

namespace start {

// "t6d_" + NNN + "_" + name (the form the program gives its own project folders).
QString KojiFolder_Name(int slot, const QString& name);

// The name part of a project folder's name: what follows "t6d_" (any case), its digits and
// one "_" ("t6d_003_本社" gives 本社); "" when the name holds no "t6d_".
QString KojiFolder_NamePart(const QString& folder);

// The folder the scan found for a slot (1..512), as a path inside DataPath without a trailing
// "\"; "" when the slot has none, when the stored name fails the folder-name check or when
// the folder is gone.
QString KojiSlot_Folder(int slot);

// A project name as it may stand in a folder name, for names that come from the disk (an old
// title file, a source folder): cut to 40 bytes, then passed through the one folder-name
// check (an empty name passes); nothing when the name cannot be used.
std::optional<QString> ProjectFolderPart(const QString& name);

}  // namespace start
