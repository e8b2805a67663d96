#pragma once
// What the start-up and the data store need from outside their own logic: the folder browser
// of the screen, the listing of the master library and the conversions of old folder layouts.
// The start screen fills these in; tests script them. A member left empty is skipped (an
// empty browser answers as if the user had cancelled).

#include <QString>

#include <functional>

namespace start {

struct StartServices {
    // The folder browser: shows `title`, starts at `startFolder`, and answers the chosen
    // folder in drive form ("D:\仕上データ"), or "" when the user cancels.
    std::function<QString(const QString& title, const QString& startFolder)> browseFolder;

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
