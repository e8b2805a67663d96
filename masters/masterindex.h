#pragma once
// The index of the current master set (set name, stamp, work-item names, which work items
// exist, item counts per work item and part), and the reader that hands the five part lists
// of one work item to the master-list print. Both take the set folder and the state they
// fill from the caller.

#include "core/state.h"
#include "masters/masterfiles.h"

#include <array>

namespace masters {

// Rebuilds the index of `master` from the set folder `setFolder` (as SetFolderPath gives
// it): MasterNameRead, MasterStamp (as stored), KmkNameList, KmkUmuList and SaimokuCountTbl
// (rows with an item name). A set whose MasterName.t6d holds no name loads as empty.
// Missing files load nothing, without a message. `curBuiName` is left holding the name of
// the last part counted. The wait display's bar runs 0..256 meanwhile.
void MasterIndex_Load(const QString& setFolder, core::MasterState& master, QString& curBuiName);
// The same for the current set of a state (its SetFolderPath, master and CurBuiName).
void MasterIndex_Load(core::AppState& st);

// The nine fields of parts 1..5 (first index) and rows 1..256 (second index).
using MasterParts = std::array<SaimokuArray, 6>;

// Reads the five part files of work item kmk of the set folder `setFolder` into rows 1..256
// of parts 1..5, units normalised. A missing or short file leaves the rows not read as they
// were. Afterwards `curBuiName` holds the last part's name, "天井".
void Master_1to5_INP(const QString& setFolder, int kmk, MasterParts& parts, QString& curBuiName);

}  // namespace masters
