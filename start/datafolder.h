#pragma once
// The choice of the data folder: the folder browser, the refusal of folders that cannot be a
// data folder, the settings files of an accepted folder, the conversion of old project
// folders in it and its scan. Refusals and refused scans ask again until the user accepts a
// folder or cancels.

#include "start/services.h"

#include <QString>

namespace start {

enum class FolderRefusal {
    None,
    DriveRoot,      // "X:\"
    Reserved,       // holds "Program", "Master", "kty", "MSTR" or "躯体", or is no folder path
    ProjectFolder,  // holds "t6D_", "T6D_", "T6d" or "t6d": a project folder or one inside it
    BadName,        // a folder name holds characters no folder name may hold or the settings
                    // file cannot hold (core::settingFolderBadChars)
};

// Tests a chosen folder (drive form, "D:\a\b") in this order; texts compare in exact case.
FolderRefusal DataFolder_Refusal(const QString& path);
// The two lines of a refusal's message (for BadName naming the characters of `path` that are
// at fault), and the title of every refusal.
QString refusalText(FolderRefusal r, const QString& path = QString());
QString refusalTitle();

// The prompt the hint label shows while the browser is open, and the browser's start folder.
QString dataFolderPrompt();
QString dataFolderBrowseStart();

enum class ChoiceResult {
    Cancelled,  // nothing changed: show the list again as it was
    Listed,     // the slots hold the projects of DataPath: redraw the list
};

// The data-folder choice. Acceptance sets DataDrv, DataFolder and DataPath, writes both
// settings files, converts old project folders and scans the folder. A refused folder, a
// folder whose old project folders cannot be searched (both settings files are then
// deleted) or a scan that finds a stray file asks again. A Cancel after such a failure lists
// the folder the store names at that moment.
ChoiceResult DataFolder_Check(const StartServices& services);

}  // namespace start
