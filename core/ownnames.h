#pragma once
// The files and folders the program writes and swaps in each kind of folder it works in: the
// names its temporary entries there are made from (plat::tempEntryOf). A copy of such a folder
// leaves out, and a clearing of it removes, only the temporary entries made from these names;
// every other entry, whatever its name, is the user's. A file missing here leaves only its own
// leftovers to its next write (which clears them); a name too many would take a user's file
// for the program's, so each stands for a file the program writes there.

#include "platform/tempnames.h"

namespace core {

// A project folder "t6d_<NNN>_<name>": the title, fittings, totals, part names, room job and
// boundary-line files; the room folders and the project's master set, swapped as they are
// saved; the master set copied in.
const plat::OwnNames& ProjectFolder_OwnNames();
// A room folder "Room<NNN>": the header and the five part files.
const plat::OwnNames& RoomFolder_OwnNames();
// A master set "T6M<NNN>_<name>" (in the library or a project): its name file.
const plat::OwnNames& SetFolder_OwnNames();
// The master library: its sets, swapped as they are edited, replaced by write-backs and
// copied in.
const plat::OwnNames& Library_OwnNames();
// The program folder: the settings files, the remembered entry lists of the calculation
// sheet and the merged master files with their job file.
const plat::OwnNames& ProgramFolder_OwnNames();

}  // namespace core
