#pragma once
// The data folder scan: turns the content of the data folder into the 512 slots of the
// project list (core::state().projects). It makes the data folder when it is missing, refuses
// a data folder that holds files other than desktop.ini, moves project folders whose number
// repeats another folder's number into free slots, and reads the title file of every slot.

#include "start/services.h"

#include <QString>

namespace core {
struct ProjectList;
}

namespace start {

enum class ScanResult {
    Ok,         // the slots hold the folder's projects
    StrayFile,  // a file other than desktop.ini: refused, the slots are empty
    NoFolder,   // the data folder is missing and cannot be made, or stands there but cannot
                // be read (told, naming it and why): the slots are empty
};

// The numeric value of the number at the start of a folder key ("001_本社" gives 1, "abc" 0).
double slotNumberOf(const QString& key);

// The stray-file message for a file (its path below the data folder, beginning with "\").
QString strayFileText(const QString& drvFrd, const QString& file);

// Reads the title file of slot `slot`'s folder (KojiFolderList) in the data folder `drvFrd`
// into the slot's name, date and master fields. A title that is there but cannot be read
// leaves the name and date empty and keeps why in KojiTytleUnread: the list shows the slot as
// a project whose title cannot be read, never as a free one. False then.
bool KojiSlot_ReadTytle(core::ProjectList& pl, int slot, const QString& drvFrd);

// The scan itself. A stray file shows its message and ends the scan; the caller decides what
// follows (SijiDrvSiageFile_Open opens the data-folder choice).
ScanResult DataFolder_Scan(const QString& drvFrd);

// The scan as every caller runs it before it redraws the project list: on a stray file the
// data-folder choice follows, which scans the folder it accepts. The result is that of the
// scan of `drvFrd`.
ScanResult SijiDrvSiageFile_Open(const QString& drvFrd, const StartServices& services);

}  // namespace start
