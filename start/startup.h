#pragma once
// The start-up of the program, run by the start screen's activation. The first activation of
// a run finds the program folder, reads the settings, makes the master library folder,
// converts old folder layouts, scans the data folder and asks for the project list. Every
// later activation (coming back from another screen) only shows the open project again.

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

// Clears in the master library what write-backs left: a set that stepped aside as
// "~siage_old_<folder>" comes back when nothing stands in its place (the write-back was cut
// short) and is deleted when the set stands; the old set of a finished write-back is deleted.
// What cannot be deleted is reported. Run by the first start.
void MasterLibrary_ClearAside();

// The start screen's activation. Nothing is read from disk on a return (DataPath set).
Activation StartFrm_Activate(const StartServices& services);

}  // namespace start
