#pragma once
// The blocks of a part's rows as row maths: item rows (kind 1), the formula rows that measure
// them (kind 2), a "(計)" row with their sum and a "(倍計)" row with the sum times the room's
// multiplier, which becomes every item row's quantity. The sheet's block operations
// (sheet/blocks) and the room jobs that copy parts between rooms both work from these.

#include "core/records.h"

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

// The registered block around row Gyo of part j (1..5): item rows, a run of formula rows,
// a "(計)" row and a "(倍計)" row, where Gyo is one of its formula or total rows. Unlike
// Block_Range_Get it reads an emptied formula row of the run (kind 2, no text) as a formula
// row that adds nothing, so a registered block stays one block while a row of it is
// emptied. A run with no item row above it gives 0 for the item rows. Six zeros when Gyo is
// no such row: not of kind 2, or its run does not end in a "(計)" row and a "(倍計)" row.
BlockRange RegisteredBlock_Range_Get(const KsanGyoData& rows, int j, int Gyo);

// Text widths of the total rows.
constexpr int kTotalTextBytes = 28;
// The (計) row's text: 23 blanks and "(計)=".
QString keiText();
// The (倍計) row's text: blanks, then sum, "×", multiplier, "倍計=", 28 bytes in all (no
// blanks when the text is longer).
QString baiKeiText(const QString& sum, const QString& multiplier);

// Gives every registered block of part j (1..5) of `d` its (倍計) row and item quantities from
// its stored (計) text and the multiplier text `by`; gridCol as for Block_Range_Get. Returns
// the (倍計) rows rewritten.
std::vector<int> BaiKei_ReCalcPart(KsanGyoData& d, int j, const QString& by, int gridCol);

}  // namespace core
