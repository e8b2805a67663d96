#pragma once
// Opening and creating a project (実行 on a slot of the project list) and the entry of its
// name and estimate date. The screen calls these with the application state it owns and shows
// the face they answer; they read and write its project state (KojiNo, KojiName, SekiDay,
// KojiFolder) and master state.
//
// A project is always opened in the folder the data folder scan found for its slot
// (KojiFolderList), never in a path rebuilt from its listed name. Names typed by the user are
// cleaned and checked before any of them becomes part of a folder name.

#include "core/clock.h"
#include "start/services.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace core {
struct AppState;
}

namespace start {

// The current date text yyyy-mm-dd and time text hh:mm:ss, of the one clock.
using core::DateText_Now;
using core::TimeText_Now;
// "新規積算" + date text + time text, cleaned: "新規積算2024_05_0109_30_00".
QString KojiName_Default();
// The date text of today.
QString SekiDay_Default();

// Whether a project is open: KojiNo names a slot of the project list.
bool Koji_IsOpen(const core::AppState& s);

// "仕上積算「楓丸くん」計算書入力 工事名［№" + KojiNo + " " + KojiName + "]".
QString KojiCaption(const core::AppState& s);

// What the start screen shows after an operation.
enum class StartFace {
    ProjectList,  // the list again (it has been rescanned): a failure was reported
    NewEntry,     // empty slot: list and its buttons hidden, both boxes emptied, the name panel
                  // shown and the focus in the name box
    NameBox,      // project without a set and without a date: the name panel with the focus
                  // in the name box
    SetList,      // the name panel and the set list (MasterSelect_Dsp) with the focus in it
    Menu,         // the name panel, MasterHyoji_Dsp and the menu; the focus on 仕上げ計算書
                  // (on the name box when that is empty)
    Stay,         // the entry stays as it is (a refusal or a failure was reported)
    NameFirst,    // the date was committed without a name: the focus goes to the name box
    Gone,         // the project's folder has gone (KojiFolder_Gone): nothing was stored or
                  // made; the screen closes the project with KojiGone_BackToList
};

struct FaceResult {
    StartFace face = StartFace::ProjectList;
    QString caption;            // the form caption to set, when not empty
    bool wholeLibrary = false;  // SetList: MasterCount/MasterFolderList instead of
                                // MasterKohoCount/MasterKohoList
};

// 実行 (also a double click and Enter in the list) on row 1..512 of the project list. A slot
// whose title file could not be read is read again first; while it still cannot be read (or a
// listed project's title no longer can) the user is told, naming the file and why, nothing is
// opened, and the project list shows (ProjectList).
FaceResult KojiOk_Click(core::AppState& s, int row, const StartServices& services);

// The name commit (LostFocus of the name box; Enter runs it too). Returns whether the name
// was taken, and the text the name box shows afterwards. The project's own name, unchanged,
// is taken as it stands and changes nothing. A refused or failed name keeps the old name,
// folder and title; its message has been shown. A refused name stays in the box as typed, to
// be mended there; after a failed step on disk (failed) the box shows the old name.
struct NameCommit {
    bool accepted = false;
    QString text;
    bool failed = false;  // not refused: a step on disk failed (its message was shown)
    bool gone = false;    // the project's folder has gone (KojiFolder_Gone): nothing was
                          // stored or told; the screen closes the project (KojiGone_BackToList)
};
// Commits the project name (工事名) typed in the name box.
NameCommit KojiName_Commit(core::AppState& s, const QString& boxText);

// The date commit (Enter in the date box). `dateBox` gets the default date when it is empty;
// the box keeps the text as typed otherwise. On Menu and SetList the hint label is hidden; a
// new project's folder is made and every project's title file written before either. A
// project whose folder has gone answers Gone: no folder is made again, no title written.
struct DateCommit {
    FaceResult result;
    QString dateBox;
};
// Commits the estimate date (積算日) typed in the date box.
DateCommit SekiDay_Commit(core::AppState& s, const QString& nameBox, const QString& dateBox);

// ESC in the name or date box. A new project whose entry has made nothing on disk yet (an
// empty slot opened, its folder not made by the date's Enter) can be left: KojiEntry_Escape
// then empties its slot again and closes it (no project is open), and the screen shows the
// project list. Both answer false for a project that was on disk: one whose folder stands
// stays on ESC; one whose folder has gone is closed by KojiGone_BackToList.
bool KojiEntry_CanEscape(const core::AppState& s);
// ESC in the entry of a project (工事): gives up a new project that made nothing on disk.
bool KojiEntry_Escape(core::AppState& s);

// Whether the open project was on disk (opened from a folder the scan found, or made by the
// date's Enter) and its folder has gone since: moved or deleted. Nothing is stored for it
// and no folder is made again; every way out of its entry closes it instead.
bool KojiFolder_Gone(const core::AppState& s);
// Closes the open project whose folder has gone: the user is told (core::KojiFolder_GoneText),
// no project stays open and nothing typed for it is kept. KojiGone_BackToList then reads the
// project list again from the disk (the screen shows it: StartFace::ProjectList);
// KojiGone_Tell reads nothing, for the program's end and for a caller that shows the list
// itself.
FaceResult KojiGone_BackToList(core::AppState& s, const StartServices& services);
void KojiGone_Tell(core::AppState& s);

// The characters the name and date boxes leave out: apostrophe, double quote, semicolon,
// colon, comma. The boxes drop them however they arrive (typed, pasted, dropped, from the
// input method), so that a box shows the text that is committed.
QString KojiInput_Dropped();
// Whether a typed key is one of them.
bool KojiInput_KeyDropped(int keyAscii);

// LostFocus of the date box: SekiDay = the box's text unchanged.
void SekiDay_LostFocus(core::AppState& s, const QString& dateBox);

// A way out of the start screen (its window's close, a switch to the sheet or the totals,
// 終 了 of the menu, 閉じる or a write-back's 決定 of the set list) while the entry of the open
// project shows `nameBox` and `dateBox`; `dateTyped`: the date box was typed in since it was
// last filled or committed. What stands typed is stored as Enter stores it: a name other than
// the project's is committed (its folder renamed, its title rewritten) and a typed date is
// committed (the title written). A name refused keeps the screen (its message shown); a step
// on disk that fails is told and the user may go without saving. A new project that has made
// nothing on disk yet is never made by a way out: when anything was typed for it the user is
// asked whether to close without making it, and No (the default) keeps the screen. A project
// whose folder has gone stores nothing and asks nothing (Gone): the caller closes it.
struct EntryLeave {
    enum Outcome {
        Go,          // nothing left typed, or stored, or given up by the user
        Stay,        // the new project is kept in the entry, as it stands
        StayOnName,  // the name box holds a text to mend, or a name not stored
        StayOnDate,  // the date box holds a date not stored
        Gone,        // the project's folder has gone (KojiFolder_Gone): nothing was stored,
                     // made, asked or told; the caller closes it (KojiGone_BackToList, or
                     // KojiGone_Tell when the program ends or the caller shows the list)
    } outcome = Go;
    QString nameBox;          // what the name box shows afterwards
    bool dateStored = false;  // the typed date was committed: the date box shows dateBox
    QString dateBox;
};
EntryLeave KojiEntry_Leave(core::AppState& s, const QString& nameBox, const QString& dateBox, bool dateTyped);
// The question asked before a new project not yet made is given up by a way out.
QString newEntryLeaveText();

// Texts of the messages and titles.
QString projectTitle();                         // "仕上積算 工事データ"
QString folderMissingText(const QString& folder);
QString copyFailedText(const QString& from, const QString& to);
QString titleWriteFailedText(const QString& folder);
// A project of slot `row` is not opened because its title file cannot be read (the cause
// follows under it).
QString titleUnreadableText(int row);
// A symbolic link where a project folder is expected.
QString foreignEntryText(const QString& path);

}  // namespace start
