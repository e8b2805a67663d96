#pragma once
// Row deletion on the calculation sheet, free and last used rows of a part, and the check
// before the sheet is left.

#include "core/records.h"
#include "sheet/sheethost.h"

namespace sheet {

// Removes the cursor row of the current part; the rows below move up with all fourteen
// fields and the spare row 257 stays empty. A formula row that moves up into the cursor row
// is evaluated again with the calculator's "=" key; a (計) row that moves up has its block
// registered again instead. A cursor outside rows 1..256 changes nothing.
void KsanGyo_Delete(SheetHost& host);

// The first row r, SttGyo <= r <= 256, of part j whose text and unit are both empty; 0 when
// there is none (and for SttGyo below 1).
int Get_Each_Bui_NullGyo(const core::KsanGyoData& rows, int j, int SttGyo);
// The last row 1..256 of part j whose text or unit is not empty; 0 when there is none.
int Get_Each_Bui_EndGyo(const core::KsanGyoData& rows, int j);

// 1 when the sheet may be left: the calculator pad is closed and the block around the row
// last left has no item rows or is complete. An unfinished block gets the message
// "このブロックの入力が未完成です。" / "終了できません。" and 0.
int Block_InputCheck(SheetHost& host);

}  // namespace sheet
