#pragma once
// The program's own temporary entries. Whatever the program makes for a moment beside the data
// it writes, swaps and copies is named "~siage_" and a form of its own; what an interrupted run
// left of them is left out of copies and cleared where the program writes again. Estimators
// name their own files and folders anyhow, "~siage_写真" or "~siage_見積.backup" among them,
// and keep them in the same folders: an entry is the program's only when its whole name has
// one of the forms below for a name the program itself writes or swaps in that folder. This
// is the one rule that tells them apart; the copies, the clearings and the saves all ask it.
//
//   ~siage_<file>.XXXXXX      a file being written in place of <file> (AtomicFile, a print to
//                             a file): XXXXXX six letters or digits
//   ~siage_new_<folder>       the new tree of <folder> while it is swapped (FolderSwap); one
//   ~siage_new_<folder>.N     that cannot be removed makes the next swap take N = 2 .. 100
//   ~siage_old_<folder>       <folder> stepped aside for the moment a swap or a write-back
//                             puts the new tree in its place
//   ~siage_del_<folder>       <folder> stepped aside to be removed: the old tree of a swap, a
//                             room a room job removes
//   ~siage_copy               a tree being copied into the folder
//   ~siage_new                a library set's new tree, checked before a write-back swaps it in
//   ~siage_delete             the folder into which a user's delete of a project or a master
//                             set steps it aside before removing it (the data folder, the
//                             library); what a cut-short delete left stays there until the
//                             next start clears it
//
// <file> and <folder> compare ignoring letter case, as the program finds them on the disk; the
// rest of a form is spelled exactly so: "~Siage_new_Room001" is the user's. Folders the room
// jobs keep for the user's files ("~siage_kept_Room003") have no form here: they are the
// user's, carried by copies like any other folder. A new form of the program's is added here
// once: its maker below, its TempEntry, its test in tempEntryOf, and (for a form made only in
// some folders) a field of OwnNames that the kinds of folder holding it set.

#include <QString>
#include <QStringList>

#include <functional>

namespace plat {

// What the program writes and swaps in one kind of folder (a project folder, a room folder, a
// master set, the library ...): the names its temporary entries there are made from.
struct OwnNames {
    QStringList files;    // wildcard patterns (Windows rules) of the files it writes there
    QStringList folders;  // patterns of the folders it swaps, steps aside or removes there
    bool copiesInto = false;  // trees are copied into the folder ("~siage_copy")
    bool setsReplaced = false;  // library sets are replaced whole in it ("~siage_new")
    bool userDeletes = false;   // the user's deletes step folders aside in it ("~siage_delete")
};

enum class TempEntry {
    None,       // not the program's: the user's entry, or the program's own data
    WriteFile,  // "~siage_<file>.XXXXXX"
    Shadow,     // "~siage_new_<folder>", "~siage_new_<folder>.N"
    Aside,      // "~siage_old_<folder>": while <folder> is missing it holds <folder>'s entries
    Removed,    // "~siage_del_<folder>"
    CopyTree,   // "~siage_copy"
    NewSet,     // "~siage_new"
    DeleteAside,  // "~siage_delete"
};

// Which of the program's temporary entries `name` is, for an entry of a folder the program
// writes `own` in; a file takes only the file form, a folder only the others.
TempEntry tempEntryOf(const QString& name, bool isFolder, const OwnNames& own);

// Whether a copy of a folder of kind `own` leaves its entry `name` out: every temporary entry
// of the program, but for an aside whose folder is missing (`stands` tells whether an entry of
// a name stands in the folder): it then holds that folder's only entries, and is carried.
bool copyLeavesOut(const QString& name, bool isFolder, const OwnNames& own,
                   const std::function<bool(const QString&)>& stands);

// The names the program makes, each in the form above.
QString tempPrefix();                                  // "~siage_"
QString tempFileTemplate(const QString& file);         // "~siage_<file>.XXXXXX", for mkostemp
QString shadowName(const QString& folder, int n = 1);  // "~siage_new_<folder>" (n > 1: ".N")
QString asideName(const QString& folder);              // "~siage_old_<folder>"
QString removedName(const QString& folder);            // "~siage_del_<folder>"
QString copyTempName();                                // "~siage_copy"
QString newSetName();                                  // "~siage_new"
QString deleteAsideName();                             // "~siage_delete"
// How many shadow names one folder's swaps may use at once.
constexpr int kShadowNames = 100;

}  // namespace plat
