#pragma once
// The entry of one item field, shared by the two screens that edit the item master: the
// item editor of the start screen and the item panel beside the calculation sheet. Both lay
// a field editor (an editable combo box with the field's list of values) over a cell; Enter
// in it commits its text to an item row here: the list-entry deletion, the characters a data
// file cannot hold, the code's rules, the byte limits and the duplicate test, then the store
// and the list. The two screens word some messages differently; what they check is the same.

#include "masters/masterfiles.h"

#include <QStringList>

#include <array>

namespace masters {

// The seven field editors (combo boxes laid over a cell).
enum class FieldEditor { None = -1, Code = 0, Name, Desc, Attr, Unit, Price, Basis };
constexpr int kFieldEditors = 7;

// Fields of an item row in file order (ItemField).
enum ItemFieldNo {
    kFieldCode = 0, kFieldName = 1, kFieldDesc = 2, kFieldUnit = 3, kFieldPrice1 = 4,
    kFieldPrice2 = 5, kFieldPrice3 = 6, kFieldAttr = 7, kFieldBasis = 8
};

// The lists of the seven field editors, wherever each list is kept (the sheet keeps the
// unit list with its remembered lists).
using FieldLists = std::array<QStringList*, kFieldEditors>;

// Opening a work item's part: the code, name and price lists are emptied (the other four
// keep what they gathered from every part opened), then every field value of rows 1..256 is
// offered to its list, each value once.
void FieldLists_Open(const FieldLists& lists, const SaimokuArray& rows);

// The screen whose words a message takes.
enum class EntryScreen { ItemEditor, ItemPanel };

// One Enter in a field editor.
struct FieldEntry {
    FieldEditor editor = FieldEditor::None;  // the editor keyed: its list and its rules
    int field = -1;                          // the row field (ItemFieldNo) its text fills
    QString text;                            // the editor's text
    // The item panel's name cell edits the item name and the description in two editors
    // and commits both at once: the other half's field and text.
    int pairField = -1;
    QString pairText;
    // An emptied editor on a listed entry offers to take the entry off the list. A close that
    // stores what stands typed is no answer to that question: it stores the empty text.
    bool offerListDelete = true;
};

struct FieldCommit {
    enum Action {
        StayOpen,  // refused, or a list entry was handled: the editor stays, with editorText
        Refused,   // refused and the editor is hidden (a code with a full-width character)
        Stored,    // the row holds the text (the unit without outer half-width blanks)
    } action = StayOpen;
    QString editorText;  // the editor's text afterwards
};

// Enter in a field editor on item row `row` (1..256) of `rows`. `listIndex` is the list
// position the screen keeps for its editors (-1 for none): an emptied editor on a listed
// entry asks whether to take that entry off the list ("凡例データ[…]は削除されます。…") and
// stores nothing. Otherwise the text (as it will read back from the file) is checked, in
// this order: characters a data file cannot hold; for the code at most 10 bytes and no
// full-width character; for the item name, description and attribute the duplicate test,
// then 30, 30 and 8 bytes; for the unit the duplicate test. A row duplicates another when
// both have an item name and a unit and their item names, descriptions, attributes and
// units (without outer half-width blanks) are all equal; on the item panel a row without a
// description duplicates none, and the attribute is not tested. Every refusal shows its message and
// changes no field of the row. A stored text is added to the editor's list (at listIndex
// when it is 0 or more; never twice, never a text holding "…").
FieldCommit ItemField_Commit(SaimokuArray& rows, int row, const FieldEntry& entry,
                             QStringList& list, int& listIndex, EntryScreen screen);

// The unit as it is stored and compared: without half-width blanks before or after it
// (full-width blanks stay).
QString Unit_Trimmed(const QString& unit);

}  // namespace masters
