#pragma once
// The project's second-order totals file (Syukei2Dat.t6d) as the calculation sheet and the
// totals see it from outside: where it stands, whether it reads through, and its deletion when
// room quantities change under it.

#include "platform/fsresult.h"

#include <QString>

namespace core {

// The project's saved second-order totals: KojiFolder & "Syukei2Dat.t6d".
QString Syukei2Dat_Path(const QString& kojiFolder);

// 1 when the project's second-order totals file exists and reads through, else 0. Shows
// nothing.
int Syukei2Dat_Check(const QString& kojiFolder);

// Why the project's second-order totals file is there but cannot be read (a link in its place,
// another owner's file, a read error), naming it; ok when it reads or is missing.
plat::FsResult Syukei2Dat_Unreadable(const QString& kojiFolder);

// Deletes the project's second-order totals file when there is one, and confirms it is gone:
// true when no such file remains. A file that stays (it could not be deleted) would carry
// quantities of rooms that have changed since, so it is told to the user with its cause and
// false is returned: the caller then goes on only as it would after a Cancel.
bool Syukei2Dat_Delete(const QString& kojiFolder);

// The one confirm-and-delete of an edit that changes quantities while a second-order totals
// file stands: when the file exists and reads through, `question` is asked (OK / Cancel,
// "2次集計表削除警告") and on OK the file is deleted by Syukei2Dat_Delete. A file that is there
// but cannot be read (a link in its place, another owner's file, a read error) stands as well:
// once it reads again it would give the quantities from before the edit. The question is then
// asked with the file named and why, and OK deletes it (a link goes, not what it points at).
// A folder in the file's place is no table and asks nothing. True when the edit may go on: no such file,
// or the file deleted. `existed`, when given, tells whether there was one.
bool Syukei2Dat_ConfirmDelete(const QString& kojiFolder, const QString& question, bool* existed = nullptr);

}  // namespace core
