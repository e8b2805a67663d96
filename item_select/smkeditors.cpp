/*
 * Keeps the state of the item panel's seven field editors: which one is open, on which row and
 * column, the two halves of the name cell with the switch between them, and the value lists each
 * editor offers. open() loads the cell's text and queues it with place(); the view collects it
 * once through takePlaced(). keyDown() turns Enter into a commit through
 * masters::ItemField_Commit, always carrying both name halves for the name column. Right and Left
 * at the ends of the text, or the switch button, move between the two halves.
 */
#include "item_select/smkeditors.h"

#include "platform/keycodes.h"

#include <algorithm>

namespace item_select {

using masters::FieldEditor;

namespace {
constexpr int kKeyBackspace = 8, kKeyLeft = 37, kKeyRight = 39;
}

// The caption names the half the switch leads to; indicator() names the half being edited.
QString SmkSwitch::caption() const
{
    return towardsDescription ? QStringLiteral("摘要→") : QStringLiteral("←細目");
}

QString SmkSwitch::indicator() const
{
    return towardsDescription ? QStringLiteral("現在細目") : QStringLiteral("現在摘要");
}

SmkEditors::SmkEditors() = default;

const QStringList& SmkEditors::list(FieldEditor e) const
{
    // The unit editor reads the list given to setUnitList, or ownUnits_ when none was given;
    // own_'s unit slot is never offered.
    if (e == FieldEditor::Unit) return *unitList_;
    // Other values are clamped into 0..kFieldEditors-1 instead of indexing past own_.
    return own_[size_t(std::clamp(int(e), 0, masters::kFieldEditors - 1))];
}

masters::FieldLists SmkEditors::lists()
{
    masters::FieldLists out{};
    for (int e = 0; e < masters::kFieldEditors; ++e) out[size_t(e)] = &own_[size_t(e)];
    // The unit slot points at the shared list, so FieldLists_Open and commits fill that list.
    out[size_t(FieldEditor::Unit)] = unitList_;
    return out;
}

void SmkEditors::workItemChosen(const core::SaimokuMasterData& rows)
{
    // Any open editor is closed before its lists are replaced.
    close();
    masters::FieldLists_Open(lists(), rows);
}

FieldEditor SmkEditors::editorOfColumn(int col)
{
    switch (col) {
    case 1: return FieldEditor::Code;
    case 2: return FieldEditor::Name;
    case 3: return FieldEditor::Attr;
    case 4: return FieldEditor::Unit;
    // The three price columns share one Price editor and list; fieldOfColumn keeps them apart, so
    // column 6 fills kFieldPrice2.
    case 5:
    case 6:
    case 7: return FieldEditor::Price;
    case 8: return FieldEditor::Basis;
    default: return FieldEditor::None;
    }
}

int SmkEditors::fieldOfColumn(int col)
{
    static const int field[] = {-1, masters::kFieldCode, masters::kFieldName, masters::kFieldAttr,
                                masters::kFieldUnit, masters::kFieldPrice1, masters::kFieldPrice2,
                                masters::kFieldPrice3, masters::kFieldBasis};
    // Column 0 and any column outside 0..8 give -1.
    return (col >= 0 && col <= 8) ? field[col] : -1;
}

void SmkEditors::place(const QString& text, Caret caret)
{
    // Only the latest placement is kept until the view takes it.
    placed_ = {true, text, caret};
}

// Taking a placement resets placed_, so it is applied to the editor once.
SmkEditors::Placed SmkEditors::takePlaced() { return std::exchange(placed_, Placed{}); }

bool SmkEditors::open(const core::SaimokuMasterData& rows, int row, int col)
{
    const FieldEditor e = editorOfColumn(col);
    // The row must be one of the kItemRows item rows; a refused column or row leaves the state
    // unchanged.
    if (e == FieldEditor::None || row < 1 || row > masters::kItemRows) return false;
    listIdx_ = -1;
    row_ = row;
    col_ = col;
    // The switch starts hidden and shows only after keyUp sees Right released in the name half.
    switch_ = SmkSwitch{};
    shown_ = e;
    if (e == FieldEditor::Name) {
        // Both halves of the name cell are taken afresh; Enter stores them together.
        editName_ = rows[row].SM_Nm;
        editDesc_ = rows[row].TK_Yo;
        tkyMode_ = 1;
        place(editName_, Caret::SelectAll);
    } else {
        // Other columns show the field that fieldOfColumn names, so the Price editor shows the
        // price of the column it was opened on.
        place(masters::ItemField(rows[row], fieldOfColumn(col)), Caret::SelectAll);
    }
    return true;
}

void SmkEditors::close()
{
    // Row, column, halves and list index are kept; open() sets row, column and list index afresh.
    shown_ = FieldEditor::None;
    switch_ = SmkSwitch{};
    placed_ = Placed{};
}

void SmkEditors::toDescription(const QString& nameText)
{
    // The name half's text is saved, so Enter in the description half still commits it.
    editName_ = nameText;
    shown_ = FieldEditor::Desc;
    tkyMode_ = 2;
    listIdx_ = -1;
    // The caret goes to the end of the description; going back, toName puts it at the start of the
    // name.
    place(editDesc_, Caret::End);
    // Shown and pointing back towards the name.
    switch_ = {true, false};
}

void SmkEditors::toName(const QString& descText)
{
    editDesc_ = descText;
    shown_ = FieldEditor::Name;
    tkyMode_ = 1;
    listIdx_ = -1;
    place(editName_, Caret::Start);
    switch_ = {true, true};
}

SmkEditors::KeyResult SmkEditors::keyDown(core::SaimokuMasterData& rows, int keyCode,
                                          const QString& text, int caret)
{
    if (!isOpen()) return KeyResult::Ignored;
    // The list of the shown editor, against which Enter commits; lists() routes Unit to the shared
    // list.
    QStringList& list = *lists()[size_t(shown_)];
    switch (keyCode) {
    case plat::vbKeyEscape:
        close();
        return KeyResult::Closed;
    case plat::vbKeyDelete:
    case kKeyBackspace:
        // The entry the text stood on is the one an Enter on the emptied editor may delete.
        if (const qsizetype i = list.indexOf(text); i >= 0) listIdx_ = int(i);
        // The key stays with the editor, which edits the text as usual.
        return KeyResult::Ignored;
    case kKeyRight:
        // Right switches only in the name half, with the switch already shown and the caret at or
        // past the end of the text; otherwise the caret moves as usual.
        if (shown_ == FieldEditor::Name && tkyMode_ == 1 && switch_.shown && caret >= text.size()) {
            toDescription(text);
            return KeyResult::Switched;
        }
        return KeyResult::Ignored;
    case kKeyLeft:
        if (shown_ == FieldEditor::Desc && tkyMode_ == 2 && switch_.shown && caret <= 0) {
            toName(text);
            return KeyResult::Switched;
        }
        return KeyResult::Ignored;
    case plat::vbKeyReturn: break;
    default: return KeyResult::Ignored;
    }

    // By default the entry is the open column's field, with no second field (-1).
    masters::FieldEntry entry{shown_, fieldOfColumn(col_), text, -1, {}};
    if (col_ == 2) {
        // The shown half takes the text; the other half is committed with it.
        if (tkyMode_ == 2) {
            editDesc_ = text;
            entry = {FieldEditor::Desc, masters::kFieldDesc, text, masters::kFieldName, editName_};
        } else {
            editName_ = text;
            entry = {FieldEditor::Name, masters::kFieldName, text, masters::kFieldDesc, editDesc_};
        }
    }
    // listIdx_, set by Delete or Backspace, tells the commit which list entry the emptied text
    // stood on.
    const masters::FieldCommit c = masters::ItemField_Commit(rows, row_, entry, list, listIdx_,
                                                             masters::EntryScreen::ItemPanel);
    switch (c.action) {
    case masters::FieldCommit::Stored: close(); return KeyResult::Stored;
    // A refused entry closes the editor and reports Closed, so the grid takes over instead of the
    // next column.
    case masters::FieldCommit::Refused: close(); return KeyResult::Closed;
    case masters::FieldCommit::StayOpen: break;
    }
    // When the commit changed the text, the new text is placed with the caret at the end;
    // otherwise the editor keeps what was typed.
    if (c.editorText != text) place(c.editorText, Caret::End);
    return KeyResult::StayOpen;
}

void SmkEditors::keyUp(int keyCode)
{
    // Releasing Right in the name half shows the switch towards the description; the next Right at
    // the end of the text then switches halves.
    if (keyCode == kKeyRight && shown_ == FieldEditor::Name && tkyMode_ == 1)
        switch_ = {true, true};
}

SmkEditors::KeyResult SmkEditors::switchClicked(const QString& text)
{
    // While the switch is hidden, a click does nothing.
    if (!switch_.shown) return KeyResult::Ignored;
    if (shown_ == FieldEditor::Name && tkyMode_ == 1) toDescription(text);
    else if (shown_ == FieldEditor::Desc && tkyMode_ == 2) toName(text);
    else return KeyResult::Ignored;
    return KeyResult::Switched;
}

}  // namespace item_select
