#pragma once
// The index of the current master set in the shared state (set name, stamp, work-item names,
// which work items exist, item counts per work item and part), and the reader that hands the
// five part lists of one work item to the master-list print.

#include "masters/masterfiles.h"

#include <array>

namespace masters {

// Rebuilds the index from the set folder: MasterNameRead, MasterStamp (as stored),
// KmkNameList, KmkUmuList and SaimokuCountTbl (rows with an item name). A set whose
// MasterName.t6d holds no name loads as empty. Missing files load nothing, without a message.
void MasterIndex_Load();

// The nine fields of parts 1..5 (first index) and rows 1..256 (second index).
using MasterParts = std::array<SaimokuArray, 6>;

// Reads the five part files of work item kmk of the set folder into rows 1..256 of parts
// 1..5, units normalised. A missing or short file leaves the rows not read as they were.
// Afterwards CurBuiName holds the last part's name, "天井".
void Master_1to5_INP(int kmk, MasterParts& parts);

}  // namespace masters
