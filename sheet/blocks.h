#pragma once
// The sheet's block operations: registering the block around the cursor and carrying a
// changed room multiplier into every registered block. The row maths they build on (the
// block's range, the total rows' texts) are core/blockrows.

#include "core/blockrows.h"
#include "sheet/sheethost.h"

#include <QString>

namespace sheet {

// How a registration ended.
enum class TourokuResult {
    Registered,    // (計) and (倍計) rows written, item quantities set
    NoFormulas,    // the range holds no formula row: the cursor row became an empty row
    RowOver,       // the (倍計) row would lie past row 256: refused, rows unchanged
    NoMultiplier,  // the room's multiplier is not above 0: refused, rows unchanged
    NoTotalRow,    // the range names no row for the (計) row: nothing changed
};

// Registers the block around the cursor of the current part: the (計) row with the sum of
// the formula values, the (倍計) row with the sum times the room's multiplier, and that value
// as every item row's quantity, formatted with the rounding switch's mask. Works on the rows
// in memory and the grid; the sheet saves the room later.
TourokuResult Block_Touroku(SheetHost& host);
// The same for the block whose rows `b` gives, as the caller found them: the calculator pad
// registers a block again over the rows it had before a store, which Block_Range_Get no
// longer sees as one block once a formula row of it is emptied or a total row typed over.
// Its cursor moves are the program's own: the cursor rules do not run on them, since the
// caller puts the cursor back on the row it works on.
TourokuResult Block_Touroku(SheetHost& host, const core::BlockRange& b);

// After the multiplier of the room on the sheet (BySu(CurHeyaNo)) was changed from
// oldBySu: the second-order totals warning first; on Cancel the old multiplier is put back
// and nothing else changes (false). Otherwise every registered block of the five parts gets
// its (倍計) row and item quantities from its stored (計) text and the new multiplier, the
// reference panel follows, and the room is saved (true).
bool BaiKei_ReCalc(SheetHost& host, const QString& oldBySu);

}  // namespace sheet
