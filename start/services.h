#pragma once
// What the start-up, the data store and the project operations need from outside their own
// logic: the screen's step before the folder browser, the listing of the master library and
// the conversions of old folder layouts. The start screen fills these in (StoreSteps_Install
// of start/migrate.h gives the real listing and conversions); tests script them. A member left
// empty is skipped. The folder browser and the hint label and progress bar of long steps are
// the program's own (plat::Folder_Browse, plat::Wait).

#include <QString>

#include <functional>

namespace start {

struct StartServices {
    // Runs before the folder browser opens for the data folder: the screen makes room for it
    // and says what is asked.
    std::function<void()> beforeFolderBrowse;

    // Lists the master sets of the library (MasterDrv + "\KDM_siageMaster", key "T6M") into
    // MasterCount and MasterFolderList of the shared state.
    std::function<void()> listMasterSets;

    // Conversions of old folder layouts, in the order the start-up runs them.
    std::function<void()> oldMasterFolderConvert;  // old master folders into the library
    std::function<void()> oldDataFolderRename;     // may set DataPath for this run
    // Old project folders inside the data folder. False when the folder cannot be searched:
    // the caller then deletes the two data-folder settings files and asks for another folder.
    std::function<bool(const QString& dataPath)> oldKojiFolderConvert;
};

}  // namespace start
