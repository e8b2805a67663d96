#pragma once
// Room folders on disk: a room's number is only the number in its folder name Room<NNN>, so
// deleting a room or making room for a new one renames the folders of the rooms after it.
//
// Every rename refuses to put a folder over an existing one, and the renames run in an order
// in which each target name is already free. When one of them fails, the renames made so far
// are undone in reverse order: the rooms keep the numbers they had, each room stays whole in
// exactly one folder, and the caller is told. Only when an undo fails too are rooms left
// renumbered part of the way; even then no room is lost or doubled.

#include <QString>

#include <functional>

namespace sheet {

// Renames one folder; false when it could not (the target exists, or the file system
// refused). The program uses plat::renameNoReplace; tests put one in that fails on purpose.
using FolderRename = std::function<bool(const QString& fromWin, const QString& toWin)>;
FolderRename noReplaceRename();

enum class RenumberStatus {
    Ok,
    Refused,     // nothing was changed (room 256 holds data, or a number outside 1..256)
    Failed,      // a rename failed; every rename made was undone
    LeftHalfway, // a rename failed and so did an undo: rooms stand renumbered part of the way
};

struct RenumberResult {
    RenumberStatus status = RenumberStatus::Ok;
    QString from, to;  // the rename that failed
};

// Deletes room `room` (1..256) of the project folder `kojiFolder` (ending with "\"): its
// folder is set aside, the rooms after it move down one number (lowest first), and only
// then is the folder set aside removed. A room number without a folder moves down like the
// others, so a gap in the numbers closes.
RenumberResult RoomFolder_Delete(const QString& kojiFolder, int room, const FolderRename& rename);

// Makes room `at` (1..256) a new empty room: rooms at..255 move up one number (highest
// first). Refused when room 256 holds a header or rows, as it would have no number left;
// a room 256 whose folder holds nothing is removed with the shift.
RenumberResult RoomFolder_Insert(const QString& kojiFolder, int at, const FolderRename& rename);

// Whether room `room` has a header text or a row holding data in its files.
bool RoomFolder_HoldsData(const QString& kojiFolder, int room);

// The message for a renumbering that failed (both failed statuses).
QString renumberFailedText(const RenumberResult& r);

}  // namespace sheet
