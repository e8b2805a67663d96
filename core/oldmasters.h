#pragma once
// The master folders of earlier versions, "KDMsiageMSTR_0" + i (i = 1..9) at the root of the
// master drive, taken into the library as "T6M00" + i + "_" + set name. The start-up runs it
// at every start and renames each old folder "QKDMsiageMSTR_0" + i afterwards; choosing a
// master drive runs it for the new drive and leaves the old folders as they are.

#include <QString>

#include <functional>

namespace core {

struct MasterState;
struct StoreState;

struct OldMasterSteps {
    // Whether each old folder is renamed "QKDMsiageMSTR_0" + i once it has been looked at
    // (a folder whose copy failed keeps its name, so the next run tries again).
    bool renameOld = true;
    // Shows the wait display for old folder i before it is looked at; may be empty.
    std::function<void(int i)> showStep;
    // Asked before each copy; false ends the conversion (the function has said why). Empty:
    // the library always has room.
    std::function<bool()> libraryHasRoom;
};

// Copies every old master folder of store.MasterDrv into the library of that drive. A set is
// left out when its old folder has no set name, when a set whose folder name holds "_" + its
// name stands in the library as master.MasterFolderList lists it before the copy (so two old
// folders of one name both arrive), or when the target folder exists. A set name that cannot
// be a folder name, and a copy that fails, are reported; symbolic links are passed over. An old
// folder holding a data file that is there but cannot be read (its MasterName.t6d, a work
// item's name or part file) is reported naming it, and is neither copied nor renamed: its
// name is unknown, not missing, and its copy would read such a file as empty.
void OldMasterFolders_Convert(const StoreState& store, const MasterState& master,
                              const OldMasterSteps& steps);

// Message texts of the conversions of old layouts, and their title.
QString oldMasterNotCopiedText(const QString& oldFolder, const QString& reason);
QString oldFolderNotRenamedText(const QString& from, const QString& to);
QString migrationTitle();

}  // namespace core
