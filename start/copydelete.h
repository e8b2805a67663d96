#pragma once
// Copying a project into an empty slot and deleting a project. Both act only on the folder the
// data folder scan found for the slot, and both end by scanning the data folder again; the
// screen then redraws the list (KojiList_Dsp), empties the hint and sets the hint for the
// selected row. A failure is reported and never shown as success.

#include "start/services.h"

#include <QString>

namespace core {
struct AppState;
}

namespace start {

// The copy's source and its mode, kept by the start screen between the two clicks.
struct KojiCopyState {
    QString CopyMotoPath;    // the data folder of the source
    QString CopyMotoFolder;  // "\" + the source's folder name
    bool active = false;     // copy mode: the hint reads "コピー先を指示して下さい｡"
};

// コピー on row 1..512. Without a project folder in the slot nothing starts (the focus goes back
// to the list). Otherwise copy mode begins: the four slot buttons are disabled, the hint shows
// the copy prompt centred over the list, and the marker shows the source's name and date.
struct CopyStart {
    bool started = false;
    QString markerName;  // the source's name part (characters 10 to 59 of CopyMotoFolder)
    QString markerDate;  // its listed date
};
// Starts copy mode (工事 コピー) on slot `row` when it holds a project.
CopyStart KojiCopy_Start(const core::AppState& s, int row, KojiCopyState& cs);

enum class CopyOutcome {
    NotInCopyMode,  // nothing to do
    SlotTaken,      // the slot holds a folder: nothing happens, copy mode stays
    Copied,         // the copy stands in the slot; the list was scanned again
    Failed,         // reported; the list was scanned again, copy mode is over
};

// The click on a slot in copy mode: copies the source's whole folder into the slot under the
// slot's number and the source's name (the title file is copied unchanged).
CopyOutcome KojiCopy_Target(const core::AppState& s, int row, KojiCopyState& cs, const StartServices& services);

// The click in the list: whether the four slot buttons are usable (one row selected), and in
// copy mode the copy into the clicked slot.
struct ListClick {
    bool buttonsEnabled = false;
    CopyOutcome copy = CopyOutcome::NotInCopyMode;
};
// A click in the project list (工事一覧): the buttons' state, and in copy mode the copy.
ListClick KojiList_Click(const core::AppState& s, int firstSelRow, int lastSelRow, KojiCopyState& cs,
                         const StartServices& services);

enum class DeleteOutcome {
    NoProject,  // no folder in the slot: the focus goes back to the list
    Cancelled,  // a question was not answered OK: nothing deleted, the buttons stay disabled
    Deleted,    // the folder is gone; the list was scanned again
    Failed,     // reported; the list was scanned again
};

// ﾃﾞｰﾀ削除 on row 1..512: two questions, then the slot's folder is deleted with its whole tree,
// whole or not at all (plat::deleteUserTree): a read-only file or folder, an entry the user
// may not remove or a mount inside keeps the project whole and listed, named in the message
// with what to do; a delete that stops midway leaves the project off the list and its rest
// aside, named with where it stands, for the next start to clear. A pending copy keeps its own
// source.
DeleteOutcome KojiData_Delete(const core::AppState& s, int row, KojiCopyState& cs, const StartServices& services);

// The texts and titles of the two questions.
QString deleteAskText(int row, const QString& folder);
QString deleteAskAgainText(int row, const QString& folder);
QString deleteAskTitle();       // "仕上積算データ削除"
QString deleteAskAgainTitle();  // "データ削除確認！！"

}  // namespace start
