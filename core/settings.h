#pragma once
// The store state's settings files and the places built from them. Every path of the program
// is built from ProgDrv, DataDrv, DataFolder, DataPath and MasterDrv (core::state().store).
// Three one-line files in the program folder keep the data drive, the data folder and the
// master drive between runs; this is their only reader and writer, used by the start-up and
// by the master screens alike.

#include "platform/fsresult.h"

#include <QString>

namespace core {

struct MasterState;
struct StoreState;

// Folder names below the drives.
QString progFolderName();        // "\VODudoraRuvuvaz"
QString progExeName();           // "kdmSiageMain.exe"
QString defaultDataFolder();     // "\KDM_siageデータ"
QString masterLibraryName();     // "\KDM_siageMaster"

// Settings file names.
QString dataDrvFileName();       // "SiageDrv.dat"
QString dataFolderFileName();    // "SiageFrd.dat"
QString masterDrvFileName();     // "T6D_MasterDrv.dat"

// ProgDrv + "\VODudoraRuvuvaz".
QString progFolderPath();
// A file of the program folder.
QString progFilePath(const QString& fileName);
// The master library: "<drive>\KDM_siageMaster".
QString LibraryPath(const QString& drive);

// Lists the master sets of the library of store.MasterDrv (folders "T6M...") into
// master.MasterCount and master.MasterFolderList; an empty list when the library cannot be
// read.
void MasterSets_List(const StoreState& store, MasterState& master);

// The program-folder probe: the first drive from A: to Z: on which the program's executable
// "\VODudoraRuvuvaz\kdmSiageMain.exe" can be opened for reading; "" when there is none.
QString ProgDrv_Probe();

// The install-error message and its title, shown when the probe finds nothing.
QString installErrorText();
QString installErrorTitle();

// The probe into ProgDrv. When no drive qualifies, the install-error message is shown and
// false tells the caller to end the program.
bool ProgDrv_Set();

// Settings values are checked before use. A drive is a letter and ":" (whether that drive is
// there is for the caller to say: a drive that has gone is told to the user); a folder starts
// with "\", names at least one folder, holds no "." or ".." part and none of the characters
// settingFolderBadChars finds.
bool settingDriveValid(const QString& drive);
bool settingFolderValid(const QString& folder);

// The characters of a folder value that no folder name may hold or that the settings file
// cannot hold as written (control characters such as a tab or a line end, : * ? " < > |, and
// characters CP932 cannot hold or reads back as others), each once, in their order; "" when
// there are none. "\" and "/" separate the folders and are no fault.
QString settingFolderBadChars(const QString& folder);

// What is wrong with a folder name that holds `badChars`, naming each character and its code
// ("フォルダ名に使えない文字 「😀」(U+1F600) が含まれています").
QString folderBadCharsText(const QString& badChars);

// Reads the one string item of a settings file of the program folder; "" when the file is
// missing, empty or cannot be read. `unreadable`, when given, names a file that is there but
// cannot be read (a link in its place, another owner's, a read error) and why; ok otherwise.
QString settingRead(const QString& fileName, plat::FsResult* unreadable = nullptr);

// Reads the three settings files into DataDrv, DataFolder, DataPath and MasterDrv. An empty or
// invalid value takes its default, without a word: ProgDrv for the drives, "\KDM_siageデータ"
// for the folder. The values are kept as read otherwise (no change of letter case), a drive
// that is not there included: the start-up tells the user of a data drive or a master drive
// that has gone (MasterLibrary_Make below for the master drive) before anything is read
// from it. A file that is there but cannot be read also gives its default for this run, and
// the user is told once, naming each such file and why; nothing writes the defaults over it
// (DataDrvFrd_Delete leaves it) until the user chooses a new value.
void StoreSettings_Read();

// Writes DataDrv to "SiageDrv.dat" and DataFolder to "SiageFrd.dat". A file that cannot be
// written is reported by a message naming it; false then. A folder holding characters the file
// cannot hold is not written (the file keeps what it held) and the message names them.
bool DataDrvFrd_Save();

// Deletes both data-folder settings files (a file already missing is no failure). A file that
// cannot be deleted is reported by a message naming it; false then. A file that is there but
// cannot be read is left as it is (its value was never used; the start told of it).
bool DataDrvFrd_Delete();

// Writes store.MasterDrv, as it stands, to "T6D_MasterDrv.dat" in the program folder of
// store.ProgDrv. False when it cannot be written (a message names the file).
bool MasterDrvFile_Save(const StoreState& store);

// Makes the master library folder when it is missing. When MasterDrv is not there, or cannot
// hold it (the folder can be neither found nor made), a message names the drive and the drive
// used instead, and MasterDrv becomes ProgDrv for this run (the settings file keeps its value,
// so the drive is used again once it is back). False when even ProgDrv cannot hold the
// library; a message says so.
bool MasterLibrary_Make();

}  // namespace core
