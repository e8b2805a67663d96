#pragma once
// Choosing an item of the master into a row of the calculation sheet: which fields the row
// takes, the checks against the other item rows of its block, and where entry goes on. Pure
// functions on the sheet's rows; the item panel shows the messages and moves the cursor.

#include "core/itemmaster.h"
#include "core/records.h"

#include <QString>

namespace item_select {

// A unit as an item row keeps it: without leading and trailing half-width blanks (full-width
// blanks stay).
QString rowUnit(const QString& masterUnit);

// The fields of target row `row` once item `smk` of work item `kmk` (named `kmkName`) is
// written into it: work-item and item numbers as three digits, name, description, unit,
// prices, attribute and basis. Kind, heading and quantity stay as they were.
core::KsanGyoRec chosenRow(const core::KsanGyoRec& row, int kmk, const QString& kmkName, int smk,
                           const core::SaimokuMasterRec& item);

struct Choice {
    enum Outcome {
        Accepted,
        NoItemRow,    // the item grid's cursor is on its heading row
        EmptyItem,    // the master row has no item name
        NoUnit,       // the master row has a name and no unit: its quantity would reach no total
        RowOutside,   // the target row is not a row 1..256 of the sheet
        SameItem,     // the block already holds this very item
        OtherUnit,    // the block holds an item of another unit
    } outcome = NoItemRow;
    bool nearEnd = false;   // the target row is past 250: the (倍計) row may not fit
    int next = 0;           // the row where entry goes on (the cursor's row afterwards)
    bool complete = false;  // the block was already registered: the row took its quantity
};

// The message of a refusal (empty for Accepted), as the item panel shows it.
QString choiceMessage(Choice::Outcome outcome);

// Chooses item `smk` (0 = the heading row) of `item` into row `row` of part `part`. An
// accepted item is written with the table above; the row becomes an item row, the row below
// too unless it is a formula row; when the block is registered the row takes the block's
// multiplied sum; otherwise the row where entry goes on becomes an open item row. A refusal
// changes no row.
Choice SaimokuChoice(core::KsanGyoData& rows, int part, int row, int kmk, const QString& kmkName,
                     int smk, const core::SaimokuMasterRec& item);

}  // namespace item_select
