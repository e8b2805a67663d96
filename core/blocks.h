#pragma once
// The blocks of a part's rows: item rows (kind 1), the formula rows that measure them
// (kind 2), a "(計)" row with their sum and a "(倍計)" row with the sum times the room's
// multiplier, which becomes every item row's quantity.

#include "core/records.h"
#include "core/sheethost.h"

#include <QString>

#include <vector>

namespace core {

// The six boundary rows of the block around a row; 0 where the block has no such row.
struct BlockRange {
    int SmkSttGyo = 0;   // first item row
    int SmkEndGyo = 0;   // last item row
    int SikiSttGyo = 0;  // first formula row
    int SikiEndGyo = 0;  // last formula row
    int KeiGyo = 0;      // the (計) row
    int BaiKeiGyo = 0;   // the (倍計) row

    // All six rows exist.
    bool complete() const
    {
        return SmkSttGyo > 0 && SmkEndGyo > 0 && SikiSttGyo > 0 && SikiEndGyo > 0 &&
               KeiGyo > 0 && BaiKeiGyo > 0;
    }
    bool operator==(const BlockRange&) const = default;
};

// The block of part j (1..5) around row Gyo. gridCol is the current column of that part's
// grid: in column 3 an open row (kind 2, no text) with no text under it is reported as the
// place where the block will close. A row outside 1..256 gives six zeros.
BlockRange Block_Range_Get(const KsanGyoData& rows, int j, int Gyo, int gridCol);

// Text widths of the total rows.
constexpr int kTotalTextBytes = 28;
// The (計) row's text: 23 blanks and "(計)=".
QString keiText();
// The (倍計) row's text: blanks, then sum, "×", multiplier, "倍計=", 28 bytes in all (no
// blanks when the text is longer).
QString baiKeiText(const QString& sum, const QString& multiplier);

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

// After the multiplier of the room on the sheet (BySu(CurHeyaNo)) was changed from
// oldBySu: the second-order totals warning first; on Cancel the old multiplier is put back
// and nothing else changes (false). Otherwise every registered block of the five parts gets
// its (倍計) row and item quantities from its stored (計) text and the new multiplier, the
// reference panel follows, and the room is saved (true).
bool BaiKei_ReCalc(SheetHost& host, const QString& oldBySu);

// Gives every registered block of part j (1..5) of `d` its (倍計) row and item quantities from
// its stored (計) text and the multiplier text `by`; gridCol as for Block_Range_Get. Returns
// the (倍計) rows rewritten.
std::vector<int> BaiKei_ReCalcPart(KsanGyoData& d, int j, const QString& by, int gridCol);

}  // namespace core
