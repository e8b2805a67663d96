#pragma once
// Row deletion on the calculation sheet, free and last used rows of a part, the check
// before the sheet is left, and the check for a readable second-order totals file.

#include "core/records.h"
#include "core/sheethost.h"

#include <QString>

namespace core {

// Removes the cursor row of the current part; the rows below move up with all fourteen
// fields and the spare row 257 stays empty. A formula row that moves up into the cursor row
// is evaluated again with the calculator's "=" key; a (計) row that moves up has its block
// registered again instead. A cursor outside rows 1..256 changes nothing.
void KsanGyo_Delete(SheetHost& host);

// The first row r, SttGyo <= r <= 256, of part j whose text and unit are both empty; 0 when
// there is none (and for SttGyo below 1).
int Get_Each_Bui_NullGyo(const KsanGyoData& rows, int j, int SttGyo);
// The last row 1..256 of part j whose text or unit is not empty; 0 when there is none.
int Get_Each_Bui_EndGyo(const KsanGyoData& rows, int j);

// 1 when the sheet may be left: the calculator pad is closed and the block around the row
// last left has no item rows or is complete. An unfinished block gets the message
// "このブロックの入力が未完成です。" / "終了できません。" and 0.
int Block_InputCheck(SheetHost& host);

// The project's saved second-order totals: KojiFolder & "Syukei2Dat.t6d".
QString Syukei2Dat_Path(const QString& kojiFolder);

// 1 when the project's second-order totals file exists and reads through, else 0. Shows
// nothing.
int Syukei2Dat_Check(const QString& kojiFolder);

// Deletes the project's second-order totals file when there is one, and confirms it is gone:
// true when no such file remains. A file that stays (it could not be deleted) would carry
// quantities of rooms that have changed since, so it is told to the user with its cause and
// false is returned: the caller then goes on only as it would after a Cancel.
bool Syukei2Dat_Delete(const QString& kojiFolder);

// The one confirm-and-delete of an edit that changes quantities while a second-order totals
// file stands: when the file exists and reads through, `question` is asked (OK / Cancel,
// "2次集計表削除警告") and on OK the file is deleted by Syukei2Dat_Delete. True when the edit
// may go on: no such file, or the file deleted. `existed`, when given, tells whether there
// was one.
bool Syukei2Dat_ConfirmDelete(const QString& kojiFolder, const QString& question, bool* existed = nullptr);

}  // namespace core
