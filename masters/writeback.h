#pragma once
// Closing a project (the menu button 終 了) and the offer to carry the project's copy of its
// master set back into the library:
//   - the library holds a set folder of the copy's exact name and the copy's stamp is later:
//     asked, then the library set is replaced whole by the copy;
//   - no folder of that name and no library set whose name holds the copy's name: asked, then
//     the copy is saved as a new set under the first free number;
//   - no folder of that name but sets whose names hold the copy's name (the set renumbered or
//     renamed in the library): the set list opens in write-back mode with them, the user
//     picks one, and its 決定 finishes the write-back.

#include "masters/setlist.h"

#include <QString>

namespace masters {

// The candidates can never be more than the list of offered sets holds.
constexpr int kMaxCandidates = 64;

// The library sets the copy may have come from: every entry of master.MasterFolderList
// (1..MasterCount) whose number (characters 4-6) is a set number and whose name (from
// character 8) contains the copy's name (from character 8, at most 50 characters), in exact
// case. They fill MasterKohoList and MasterKohoCount of `master` in list order, at most
// kMaxCandidates of them; when more match, a message says that only the first
// kMaxCandidates are offered. Returns the number found.
int WriteBack_Candidates(core::MasterState& master, const QString& copyFolder);

// The first set number 1..256 that no folder of the library folder `library` carries; 0 when
// all are taken.
int FreeSetNumber(const QString& library);

struct CloseProject {
    enum Action {
        ShowProjectList,  // closing steps: hide the project strip, the master display and the
                          // menu; rescan the data folder; show the project list
        ShowSetList,      // the set list is open in write-back mode; hide the master display,
                          // show the project strip, give the list the focus
    } action = ShowProjectList;
    bool nameStripShown = false;  // the project strip was shown on the way (no folder of the
                                  // copy's name in the library)
};

// The 終 了 button of the menu. Runs the offer above with its questions, on the state the
// list works on (the open project, the master drive, its set and the library's listing);
// the closing steps' listing of the library is done here when they follow. Nothing of the
// project is written.
CloseProject ComFileOPRT_Click(SetList& list);

}  // namespace masters
