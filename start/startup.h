#pragma once
// The start-up of the program, run by the start screen's activation. The first activation of
// a run finds the program folder, reads the settings, makes the master library folder,
// converts old folder layouts, scans the data folder and asks for the project list. Every
// later activation (coming back from another screen) only shows the open project again.

#include "start/datafolder.h"
#include "start/services.h"

namespace start {

enum class Activation {
    EndProgram,   // no program folder: the install message was shown; end at once
    ProjectList,  // first start done: show the project list (the slots are filled)
    OpenProject,  // a return: show the open project, the master panel and the menu
};

// The data store part of the first start: settings, library folder, master listing, the old
// layouts and the scan of the data folder.
void StartUp_DataSet(const StartServices& services);

// Clears in the master library what write-backs and set edits left, for the library's sets
// only (a folder of the user's named alike stays): a set that stepped aside
// as "~siage_old_<folder>" comes back when nothing stands in its place (the write-back was cut
// short) and is deleted when the set stands (the write-back had put the new set in place); the
// old set of a finished write-back is deleted, and so are the copy of a write-back cut short
// before its swap ("~siage_new") and the shadows of set edits cut short ("~siage_new_…"). The
// user is told in one message which sets were brought back and which old sets were deleted,
// and what could not be deleted. What set deletes cut short left aside is removed too, and
// what of it stays is told in a message of its own. Run by the first start.
void MasterLibrary_ClearAside();

// Clears what project deletes cut short left aside in the data folder `dataPath` (never
// listed there); what cannot be removed is named in a message with why and what to do, and
// tried again by the next start. Run by the first start, before the data folder is scanned.
void DataFolder_ClearDeleteRemains(const QString& dataPath);

// The message of a data drive that is not there: it names the data folder the settings name
// (`gonePath`) and the one used when no other is chosen (`fallBackPath`); and its title.
QString dataDriveGoneText(const QString& gonePath, const QString& fallBackPath);
QString dataDriveGoneTitle();

// The data drive the settings name is not there (a network drive not connected, a memory card
// taken out). Rather than show another drive's projects without a word, the user is told,
// both data-folder settings files are deleted and the data-folder choice opens. The store
// names the program drive's default data folder from the message on, so a Cancel in the
// choice leaves that folder to be converted and scanned (Cancelled); otherwise the choice has
// listed the folder chosen (Listed). Run by the first start.
ChoiceResult DataDrive_Gone(const StartServices& services);

// The start screen's activation. Nothing is read from disk on a return (DataPath set).
Activation StartFrm_Activate(const StartServices& services);

}  // namespace start
