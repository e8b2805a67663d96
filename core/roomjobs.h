#pragma once
// Room operations that change room folders, each done as one step: deleting a room and
// making room for a new one (the folders of the later rooms are renumbered), moving a room
// onto another number, and copying one part of a room into another room.
//
// A room's number is only the number in its folder name Room<NNN>, so a renumbering renames
// up to 255 folders and a move renames two. Before such work touches a room, what it is about
// to do is written down in the project folder's job file "RoomJob.t6d", put in place
// atomically; the file goes only once the work is whole. When the program dies in between,
// RoomJob_Settle (run when the project is opened and when the calculation sheet activates)
// finds the file, works out from the room folders how far the work got, finishes it, removes
// what was set aside on the way and tells the user in one message what was settled.
//
// Renames never put one folder over another, and they run in an order in which each target
// name is already free. When one fails, the renames made so far are undone in reverse order:
// the rooms keep the numbers they had and the caller is told. Only when an undo fails too are
// rooms left renumbered part of the way; no room is lost or doubled even then, the job file
// stays, and the next settling finishes the job.
//
// A folder set aside on the way is "~siage_del_Room<NNN>": a deleted room, an empty room 256
// making way for an insert, or the room a move overwrites. All of them are rooms the user
// has chosen to drop. They, the kept folders once they are clean (below), the room store's
// shadows "~siage_new_Room<NNN>" and the temporary files of interrupted writes are removed by
// the settling, as direct children of the project folder with exactly these names, and
// nothing else is.
//
// Estimators keep their own files in room folders (a memo, a photo). A job that would remove
// a room folder does not start while that folder holds anything the program does not write
// (RoomFolder_ForeignEntries); the user is told what to move out. A folder set aside is
// removed only once its job stands whole and only while it holds nothing foreign: one that
// does is renamed "~siage_kept_Room<NNN>" (then "~siage_kept2_Room<NNN>" ...) before the job
// file goes, named to the user at every settling, and removed by a later settling once it is
// clean. No job sets a folder aside under that name, so no job file found later, readable or
// not, can take it for one of its own: a room the user deleted never comes back. A folder
// holding the user's files under the set-aside name (as an earlier version kept them) is
// never put back either; the first settling without a job file gives it the kept name.
//
// A clean folder set aside whose removal fails once its job stands whole (a file in it held
// open, a permission) takes the kept name as well, before the job file goes, and a later
// settling removes it once it can; nothing is said of it. Where that rename fails too, the
// folder stays under the set-aside name and the job file is written anew as a drop record
// naming it: no job is unfinished, and the folder is a dropped room's, never put back. The
// user is told which folder and why (by the job at once, then by every settling); no job
// starts while the record stands; each settling tries the removal and the kept name again, and
// once one goes through the record goes, without a word. A clean folder under the set-aside
// name that a settling without a job file cannot remove or rename (left by an earlier version)
// gets such a record the same way.
//
// A job file (or drop record) whose removal fails once nothing is left for it to do stays: no
// job starts while it stands, so every settling that finds it says which file and why, and a
// later settling removes it once it can.
//
// A job file that does not fit the folders (unreadable, cut short, or naming work its own
// start would have refused) changes no room: it is renamed "RoomJob_保留.t6d" (with a number
// when that name is taken), which the program never reads or removes, the folders it had set
// aside are put back (but for one holding the user's files, which is kept as above), and the
// user is told where both are.

#include "core/records.h"
#include "core/seqtextfile.h"
#include "platform/fsresult.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

// The job file: KojiFolder & "RoomJob.t6d".
QString RoomJob_Path(const QString& kojiFolder);

// Renames one folder; false when it could not (the target exists, or the file system
// refused). The program uses plat::renameNoReplace; tests put in one that fails on purpose.
using FolderRename = std::function<bool(const QString& fromWin, const QString& toWin)>;
FolderRename noReplaceRename();

enum class RenumberStatus {
    Ok,           // also when a folder set aside stays under its name with a drop record (the
                  // job tells the user at once, in a message "部屋フォルダの削除")
    Refused,      // nothing was changed (room 256 holds data, a number outside 1..256, a move
                  // of a room without a folder or onto itself)
    Held,         // nothing was changed: a job file left from before could not be settled
                  // first (the settling, through the job's `rename`, has told the user why)
    Foreign,      // nothing was changed: a folder the job would remove (`from`) holds entries
                  // the program does not write (`foreign`)
    Failed,       // a step failed; every rename made was undone
    LeftHalfway,  // a rename failed and so did an undo: rooms stand renumbered part of the way
                  // until the next settling finishes the job
};

struct RenumberResult {
    RenumberStatus status = RenumberStatus::Ok;
    QString from, to;  // the rename that failed; `from` alone: the job file that could not be
                       // written, or the folder holding foreign entries
    QStringList foreign;  // Foreign: those entries, as RoomFolder_ForeignEntries gives them
};

// The entries of a folder (a room folder or one set aside) that the program does not write:
// anything but its header RoomPlate.t6d, the five part files and the program's temporary files
// of these ("~siage_RoomPlate.t6d.XXXXXX" ...), names compared ignoring letter case. Subfolders and symbolic links are
// foreign; a subfolder's name ends with "\". Sorted as the folder listing sorts; empty for a
// folder that does not exist.
QStringList RoomFolder_ForeignEntries(const QString& folderWin);

// The lines that list foreign entries in a message: at most ten, each on a line of its own (a
// subfolder marked "（フォルダ）"), then how many more there are.
QString foreignListText(const QStringList& entries);

// Whether a job that removes room `room`'s folder may start as far as foreign entries go:
// Ok, or Foreign naming the folder (the room's own, or the name it would step aside under,
// still taken by a folder holding foreign entries that could not be given the kept name) and
// what in it is not ours. The jobs
// check this themselves; the room list asks it first so as not to ask questions it would then
// refuse.
RenumberResult RoomFolder_ForeignCheck(const QString& kojiFolder, int room);

// Deletes room `room` (1..256) of the project folder `kojiFolder` (ending with "\"): its
// folder is set aside, the rooms after it move down one number (lowest first), and only then
// is the folder set aside removed. A room number without a folder moves down like the others,
// so a gap in the numbers closes. Foreign when the room's folder holds foreign entries.
RenumberResult RoomFolder_Delete(const QString& kojiFolder, int room, const FolderRename& rename);

// Makes room `at` (1..256) a new empty room: rooms at..255 move up one number (highest
// first). Refused when room 256 holds a header or rows, as it would have no number left; a
// room 256 whose folder holds nothing is removed with the shift (Foreign when that folder
// holds foreign entries).
RenumberResult RoomFolder_Insert(const QString& kojiFolder, int at, const FolderRename& rename);

// Moves room `src` onto number `dst` (both 1..256, not equal): the target's folder, when it
// has one, is set aside, the source's folder takes the target's number whole, and the source
// gets a new folder with an empty header and five empty parts. The moved room keeps its files
// byte for byte. Refused when the source has no folder or nothing in it; Foreign when the
// target's folder holds foreign entries.
RenumberResult RoomFolder_Move(const QString& kojiFolder, int src, int dst, const FolderRename& rename);

// Whether room `room` has a header text or a row holding data in its files. A file of the room
// that is there but cannot be read counts as holding data: it may hold anything.
bool RoomFolder_HoldsData(const QString& kojiFolder, int room);

// The message for a renumbering that failed (both failed statuses).
QString renumberFailedText(const RenumberResult& r);

// Copies part `part` (1..5) of room `src` into the same part of room `dst`: the target's
// header texts that are empty take the source's; when the target's multiplier is above 0 and
// differs from the source's as text, the copied blocks are recomputed with it; the target's
// header and that part file are written together (its other parts stay as they are).
// Nothing is written unless the source part can be copied (RoomPart_CopySource), nor while
// the target's header or that part of the target is there but cannot be read.
enum class CopySource {
    Ok,
    NoFolder,    // the source room has no folder
    Unreadable,  // its part file is missing, or is there but cannot be read
    NoData,      // no row of the part holds data
};
CopySource RoomPart_CopySource(const QString& kojiFolder, int room, int part);

struct RoomPartCopy {
    FileStatus status = FileStatus::Ok;  // a failure leaves the target as it was; Unreadable: the
                                         // target's header or part file is there but could not be
                                         // read, so nothing was written over it (`why` names it)
    CopySource source = CopySource::Ok;  // not Ok: refused for its source, nothing written
    bool held = false;                   // nothing written: a job file left from before could not
                                         // be settled first (the settling has told the user why)
    RoomPlateRec header;                 // the target's header as written
    bool holdsData = false;              // a written row of the part has an item, formula or total
    plat::FsResult why;                  // the cause of a failed write, naming where it failed
};
// The settling of a job file left from before renames with `rename`.
RoomPartCopy RoomPart_Copy(const QString& kojiFolder, int src, int dst, int part,
                           const FolderRename& rename = noReplaceRename());

// What the settling of a job file found and did.
struct RoomJobSettled {
    bool found = false;     // a job file was there
    bool finished = false;  // the job's work is whole now (and the job file gone: not while a
                            // drop record stands in its place)
    QStringList kept;       // folders that stay for their foreign entries (kept names, or a
                            // set-aside name that could not be changed)
    QString text;           // the message for the user; "" when there is nothing to tell
};

// Settles the job an interrupted run left in the project folder (or the drop record a job
// left), and clears what was set aside or left half-written there (with or without a job
// file). Shows nothing. The renames go through `rename` (tests put in one that fails).
RoomJobSettled RoomJob_Settle(const QString& kojiFolder, const FolderRename& rename = noReplaceRename());
// The same, telling the user in one message ("部屋データの復旧") what was settled when a job
// file was found, and which folders set aside stay for files the program did not write.
// Returns whether a job file was found.
bool RoomJob_SettleAndTell(const QString& kojiFolder);

// What every room job does before it looks at the folders, for a caller that has more to do
// before its job begins (a question, a file of its own to remove): a job file left from before
// is settled through `rename` and told as RoomJob_SettleAndTell tells it. True when no job file
// stands afterwards; false when it stays and nothing may begin: the message has said why.
bool RoomJob_SettleFirst(const QString& kojiFolder, const FolderRename& rename = noReplaceRename());

}  // namespace core
