#pragma once
// Conversion of the folder layout of earlier versions, run at every start (and, for old
// project folders, after every choice of a data folder):
//
//   <MasterDrv>\KDMsiageMSTR_0<i>   (i = 1..9)  copied into the library as T6M00<i>_<set name>,
//                                               then renamed QKDMsiageMSTR_0<i>
//   <DataDrv>\KDMsiageデータ                     renamed KDM_siageデータ (the data folder)
//   <data folder>\T6d<NN>  (NN = 01..64)        with a project name: renamed T6d_<NNN>_<name>
//                                               at the first free number; without: removed
//                                               when empty
//
// A converted item no longer bears its old name, so a later start leaves it alone. What cannot
// be converted is reported and stays under its old name.

#include "start/services.h"

#include <QString>

namespace start {

// Old master folders into the library (core::OldMasterFolders_Convert, each old folder renamed
// afterwards). Expects MasterFolderList to hold the library's sets; the caller lists the
// library again afterwards. The wait display shows the progress.
void OldMasterFolder_Convert();

// The old data folder on the data drive gets the current name, and DataPath names it for this
// run (DataFolder and the settings files stay).
void OldDataFolder_Rename();

// Old project folders inside `path`. False when the folder cannot be searched (its drive is
// gone or the path is refused): the caller deletes the two data-folder settings files and
// asks for another data folder. Uses KojiNameList and KojiDayList as its working store. An old
// folder whose title file is there but cannot be read is told, naming it and why, and stays as
// it is.
bool OldKojiFolder_Convert(const QString& path);

// Fills the listing and the three conversions of `services` with the functions above.
void StoreSteps_Install(StartServices& services);

}  // namespace start
