#pragma once
// The drive of the master library. The drive box of the set-list panel offers the drives of
// the drive map; choosing one makes it the master drive: its library folder is made after a
// question when missing, master folders of the old layout found on it are copied into its
// library, the choice is saved in "T6D_MasterDrv.dat", and the set list shows the new
// drive's library.

#include "masters/setlist.h"

#include <QString>
#include <QStringList>

namespace masters {

// The drive box, as the drive change sees it. The screen implements it with its drive list;
// tests fake it. The hint and the bar of the copy are the wait display's.
struct MasterDriveBox {
    virtual ~MasterDriveBox() = default;
    // The box's drive: starts with the letter and ":" ("e:" or "e: [label]").
    virtual QString boxDrive() const = 0;
    // Sets the box's drive. The box may raise its change event again; the change ignores it.
    virtual void setBoxDrive(const QString& drive) = 0;
};

// The drives the box lists: every drive of the drive map, as a lower-case letter and ":".
QStringList MasterDrive_List();

// Copies the master folders of the old layout on store.MasterDrv (KDMsiageMSTR_01 .. _09)
// into its library by the rules of core::OldMasterFolders_Convert; the old folders stay
// where they are. Expects master.MasterFolderList to list the library. The wait display shows
// its hint for each old folder, and its bar runs 0..9.
void OldMasterFolders_Copy(const core::StoreState& store, const core::MasterState& master);

struct DriveChange {
    enum Action {
        Nothing,       // not handled (list hidden, change raised by the program) or refused
        Restored,      // the change was taken back; the box shows the drive before it
        ListShown,     // done: the set list shows the new drive's library (as マスタ-編集
                       // shows it: hide the project list, keep its row); no highlight
    } action = Nothing;
};

// The change event of the drive box. It changes the master drive of the state the list works
// on (and lists its library there); the project list's row it keeps is that state's. While a
// set name is typed, or the work-item editor or the item editor (`screen`) works on a set of
// the library in use, the change is refused and the box goes back to the drive in use.
DriveChange MstDriveCNGbox_Change(SetList& list, MasterDriveBox& box, const SetListScreen& screen = {});

}  // namespace masters
