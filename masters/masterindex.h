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
// Missing files load nothing, without a message. Files that are there but cannot be read go
// into master.Unread, each with why: a MasterName.t6d not read loads nothing else; a
// KmkName.t6d not read leaves its work item without a name, uncounted, and no free slot; a
// part file not read counts 0, which no screen shows as its count. Nothing is told here.
// `curBuiName` is left holding the name of the last part counted. The wait display's bar runs
// 0..256 meanwhile.
void MasterIndex_Load(const QString& setFolder, core::MasterState& master, QString& curBuiName);
// The same for the current set of a state (its SetFolderPath, master and CurBuiName), telling
// the user of every file it could not read (MasterUnread_Tell). False when the set's
// MasterName.t6d could not be read: the set then loads as nothing, and no editor opens on it.
bool MasterIndex_Load(core::AppState& st);
// Tells the user which files of the current set could not be read, naming each with why, and
// what that means for the editors; nothing when all could be read. False when the set's name
// file is among them (the set is not opened).
bool MasterUnread_Tell(const core::MasterUnread& unread);
// The text the work-item editor and the item panel show in place of a name or a count they
// could not read.
QString Unread_CellText();

// The nine fields of parts 1..5 (first index) and rows 1..256 (second index).
using MasterParts = std::array<SaimokuArray, 6>;

// Reads the five part files of work item kmk of the set folder `setFolder` into rows 1..256
// of parts 1..5, units normalised. A missing or short file leaves the rows not read as they
// were; so does one that is there but could not be read, which is put in `unread`, when
// given, with why. Afterwards `curBuiName` holds the last part's name, "天井".
void Master_1to5_INP(const QString& setFolder, int kmk, MasterParts& parts, QString& curBuiName,
                     core::MasterUnread* unread = nullptr);

}  // namespace masters
