#pragma once
// The set commands of the master-set list in library mode: コピー and the click that places
// the copy in an empty slot, 削除 (asked twice), 名称変更 (他ﾏｽﾀ-に変更 in project mode) and
// Enter in the name box, which creates a new set or renames one. The commands change the
// library on disk, the list's view and the state the list works on (SetList::app(): the
// master drive, the current set and the library's listing); the screen then draws the view
// and moves the focus as each result says.

#include "masters/setlist.h"

#include <QString>

namespace masters {

// A library holds at most this many sets (the length of its folder list).
constexpr int kLibraryMaxSets = 512;

// Whether the library folder `library` can take one more set: neither its set folders on
// disk nor the listing `master` holds (MasterCount) reach kLibraryMaxSets. When one does,
// a message says so and false is returned.
bool Library_HasRoom(const QString& library, const core::MasterState& master);

// The set of a list row: master.MasterFolder is emptied; among the entries 1..MasterCount of
// MasterFolderList whose number is `row`, the first whose slot of `library` is occupied
// gives MasterFolder the folder name that the directory search of the slot finds. Returns
// MasterFolder.
QString SetOfRow_Find(const QString& library, core::MasterState& master, int row);

// The name of another set of the library folder `library` that equals `name` (letter case
// ignored, as folder names are), leaving out the folder `except`; "" when there is none.
QString SetName_Taken(const QString& library, const QString& name,
                      const QString& except = QString());

// コピー. Finds the set of the row; when there is one, the copy waits for its target:
// CopyMotoMstDrv = MasterDrv, the floating label shows, 決定 コピー 削除 are disabled and
// the caption asks for the target.
struct CopyStart {
    bool started = false;   // false: no set on the row; the grid gets the focus
    QString labelName;      // the set's name (at most 50 characters), printed at left 100
    QString labelTime;      // its update time "yyyy-mm-dd hh:mm", printed after columns 1, 2
};
CopyStart ComMasterCopy_Click(SetList& list, int row);

// A click on row `row` while a copy waits for its target (SetList::click returned true).
// Nothing happens unless the floating label shows (NoCopy). An occupied slot leaves the copy
// pending. An empty slot receives the set of MasterFolder
// from the library of CopyMotoMstDrv (MasterDrv when empty) as "T6M" + slot + "_" + name:
// the copy is made whole under a temporary name and put in place only when complete. The
// copy mode then ends: the label hides, the library is listed again and shown, captioned
// for editing. A failed copy is reported and leaves no folder behind.
enum class CopyPlace { NoCopy, Pending, Placed, Failed };
CopyPlace MasterCopy_Place(SetList& list, int row);

// 削除. Asks twice, then deletes the set folder of the row (only a direct child
// "T6M<NNN>_*" of the library, never through a symbolic link) whole or not at all
// (plat::deleteUserTree: a read-only file or folder, an entry the user may not remove or a
// mount inside keeps the set whole and listed, named with what to do; a delete that stops
// midway leaves the set off the list and its rest aside, named with where it stands, for the
// next start to clear) and shows the library again. After a refusal 決定 コピー 削除 stay
// disabled. The grid gets the focus in every case.
enum class KillResult { Nothing, Kept, Deleted, Failed };
KillResult ComMasterKILL_Click(SetList& list, int row, const SetListScreen& screen);

// 名称変更, or 他ﾏｽﾀ-に変更 in project mode (by the button's caption).
struct NamCng {
    enum Action {
        Nothing,      // nothing to do
        ListShown,    // every library set is shown in project mode; the grid gets the focus
        Column1,      // the current column goes to 1, nothing more (empty name cell or slot)
        OpenNameBox,  // current column 1; the name box over the row's name cell, IME on, focus
    } action = Nothing;
    NameBoxOpen nameBox;
};
// 名称変更: renames the set of row `row`.
NamCng ComNamCNG_Click(SetList& list, int row);

// Enter in the name box, t = its text, on list row `row`:
//   - t empty, or t equal to the pending rename's old name: the box closes, nothing changes;
//   - no rename pending: a new set "T6M" + row + "_" + t with its MasterName.t6d (t and
//     today's date text);
//   - a rename pending: the set folder is renamed and its MasterName.t6d rewritten.
// A name is taken only when it passes the folder-name check (at most 30 bytes) and no other
// set of the library carries it; otherwise a message says why and the box stays open. A
// full library refuses a new set with a message. Disk failures are reported; the box closes.
// A new set is made together with its MasterName.t6d or not at all; a renamed set whose name
// file cannot be rewritten takes its old folder name back.
// The list's new set for a project (SetList::NewSetSlot) is made under its free number and
// then used for the project, as 決定 uses a library set; a failed copy leaves the set in the
// library and the list offering it.
struct NameEnter {
    bool boxOpen = false;         // true: the name was refused; the box stays open with its text
    bool changed = false;         // a set was created or renamed
    bool usedForProject = false;  // the new set is the open project's now (the list is hidden)
    bool failed = false;          // the name could not be stored (a disk step failed or the
                                  // library is full); its message was shown
};
NameEnter MSTR_NameText_Enter(SetList& list, int row, const QString& text);

// The list's 閉じる or the window's close while the name box stands open over list row `row`
// with `text`: the text is stored as Enter would store it, so that a name typed and not yet
// Entered is not lost with the box. True when the close may go on: the box is closed (nothing
// typed, the name unchanged or stored), or the name could not be stored (its message shown)
// and the user chose to close without it, which gives the box up as Enter's failure does.
// False when the name was refused (its message shown) or the user keeps the list after the
// failure: either way the box stays open over its row with the text typed, and a pending
// rename with it.
bool MSTR_NameText_Close(SetList& list, int row, const QString& text);

}  // namespace masters
