/*
 * Holds one work item's part of item rows for the item editor, answers the grid's texts, stores
 * field entries through ItemField_Commit, moves rows on insert and delete, and writes the part
 * file when the editor closes. open must run first: it resets the rows, the code, name and price
 * lists and the list index, and records the set's stamp. fieldChanged and deleteRow touch
 * MasterStamp, and close compares it with MasterSaveStamp to decide whether MasterName is written
 * in the same change of the set as the part file.
 */
#include "masters/itemeditor.h"

#include "core/records.h"
#include "masters/stamps.h"
#include "platform/cp932.h"
#include "platform/drives.h"
#include "platform/keycodes.h"
#include "platform/msgbox.h"

namespace masters {

using core::FileStatus;

namespace {


// Item rows are numbered from 1; row 0 is the grid's heading row and is never a data row.
bool validRow(int row) { return row >= 1 && row <= kItemRows; }

void msg(const QString& text, const QString& title)
{
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

}  // namespace

const ItemGridColumn& ItemGrid_Column(int col)
{
    static const ItemGridColumn cols[kItemColumns] = {
        {QStringLiteral("№"), 4, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("ｺｰﾄﾞ番号"), 8, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("細目名称"), 30, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("摘 要"), 30, Qt::AlignLeft | Qt::AlignVCenter},
        {QStringLiteral("備考"), 9, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("単位"), 5, Qt::AlignHCenter | Qt::AlignVCenter},
        {QStringLiteral("単価①"), 7, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("単価②"), 7, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("単価③"), 7, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("根拠"), 10, Qt::AlignRight | Qt::AlignVCenter},
    };
    // An out-of-range column gets column 0's entry instead of reading past the table.
    return cols[(col >= 0 && col < kItemColumns) ? col : 0];
}

FieldEditor FieldEditor_OfColumn(int col)
{
    switch (col) {
    case kColCode: return FieldEditor::Code;
    case kColName: return FieldEditor::Name;
    case kColDesc: return FieldEditor::Desc;
    case kColAttr: return FieldEditor::Attr;
    case kColUnit: return FieldEditor::Unit;
    case kColPrice1:
    case kColPrice2:
    case kColPrice3: return FieldEditor::Price;
    case kColBasis: return FieldEditor::Basis;
    default: return FieldEditor::None;
    }
}

int ItemField_OfColumn(int col)
{
    // Grid order: code, name, description, attribute, unit, prices, basis;
    // file order: code, name, description, unit, prices, attribute, basis.
    static const int field[kItemColumns] = {-1, 0, 1, 2, 7, 3, 4, 5, 6, 8};
    // Column 0 and any column outside the grid give -1; for example, column 4 (attribute) gives
    // field 7 and column 5 (unit) gives field 3.
    return (col >= 0 && col < kItemColumns) ? field[col] : -1;
}

ItemEditor::ItemEditor(core::AppState& app) : app_(app) {}

void ItemEditor::SaimokuArray_Clear() { rows_.clear(); }

void ItemEditor::SaimokuCombo_Clear()
{
    // The other four lists keep what they gathered from every part opened.
    lists_[int(FieldEditor::Code)].clear();
    lists_[int(FieldEditor::Name)].clear();
    lists_[int(FieldEditor::Price)].clear();
}

void ItemEditor::open(int kmk, int part, const SaimokuArray& rows)
{
    SaimokuArray_Clear();
    SaimokuCombo_Clear();
    // A work item outside 1..kKmkCount becomes 0, so isOpen() is false; a work item or part left
    // at 0 makes close report that there is no place to save.
    kmk_ = (kmk >= 1 && kmk <= kKmkCount) ? kmk : 0;
    part_ = (part >= 1 && part <= core::kPartCount) ? part : 0;
    // Only rows 1..kItemRows are copied; the spare row past the end, which ItemRows_Delete pulls
    // up, is not taken from `rows`.
    for (int i = 1; i <= kItemRows; ++i) rows_[i] = rows[i];
    FieldLists lists;
    // FieldLists_Open gets pointers, so the editor's own lists are filled in place with each
    // distinct non-empty field value, added to what the description, unit, attribute and basis
    // lists already hold.
    for (int e = 0; e < kFieldEditors; ++e) lists[size_t(e)] = &lists_[size_t(e)];
    FieldLists_Open(lists, rows_);
    app_.sheet.CurBuiName = core::partName(part_);
    comboIndex_ = 0;
    promptOpen_ = false;
    // Kept so that a close without saving can put the stamp back to its value from before this
    // part's edits.
    stampAtOpen_ = app_.master.MasterStamp;
}

QString ItemEditor::workItemCaption() const
{
    if (kmk_ < 1) return QString();
    return QStringLiteral("№") + core::threeDigits(kmk_) + app_.master.KmkNameList[kmk_];
}

QString ItemEditor::partCaption() const
{
    return QStringLiteral("  ") + core::partName(part_) + QStringLiteral("  ");
}

QString ItemEditor::cellText(int row, int col) const
{
    if (col < 0 || col >= kItemColumns || row < 0 || row > kItemRows) return QString();
    if (row == 0) return ItemGrid_Column(col).heading;
    if (col == kColNo) return core::threeDigits(row);
    return ItemField(rows_[row], ItemField_OfColumn(col));
}

FieldOpen ItemEditor::openField(int row, int col)
{
    FieldOpen out;
    comboIndex_ = 0;
    // comboIndex_ is reset before anything else, so a later commit never uses a list position from
    // an earlier cell; column 0 and rows outside the data rows open nothing.
    if (!validRow(row) || col < kColCode || col > kColBasis) return out;
    // Description, attribute, unit and the first two prices need a name first, so the cursor is
    // sent to the name column instead of opening an editor.
    if (col >= kColDesc && col <= kColPrice2 && rows_[row].SM_Nm.isEmpty()) {
        msg(QStringLiteral("細目名を入力して下さい"), QStringLiteral("仕上積算細目名入力"));
        out.moveToColumn = kColName;
        return out;
    }
    out.editor = FieldEditor_OfColumn(col);
    out.text = cellText(row, col);
    out.japaneseInput = col == kColName || col == kColDesc || col == kColAttr || col == kColBasis;
    return out;
}

void ItemEditor::fieldChanged() { MasterStamp_Touch(app_.master); }

void ItemEditor::fieldKeyUp(int listPos)
{
    // A negative position keeps the last chosen index, which ItemField_Commit reads as the list
    // entry to offer for deletion.
    if (listPos >= 0) comboIndex_ = listPos;
}

FieldKeyResult ItemEditor::commitOnClose(int row, int col, const QString& typed)
{
    return commit(row, col, typed, false);
}

FieldKeyResult ItemEditor::SaimokuInput_Check(int keyCode, int row, int col, const QString& typed)
{
    FieldKeyResult out;
    // For any key other than Enter or Esc, the action stays Ignored and the typed text comes back
    // unchanged.
    out.editorText = typed;
    if (keyCode == plat::vbKeyEscape) {
        out.action = FieldKeyResult::Closed;
        return out;
    }
    if (keyCode != plat::vbKeyReturn) return out;
    return commit(row, col, typed, true);
}

FieldKeyResult ItemEditor::commit(int row, int col, const QString& typed, bool offerListDelete)
{
    FieldKeyResult out;
    out.editorText = typed;
    const FieldEditor ed = FieldEditor_OfColumn(col);
    // Column 0 and rows outside the data rows close the editor without storing anything.
    if (!validRow(row) || ed == FieldEditor::None) {
        out.action = FieldKeyResult::Closed;
        return out;
    }
    // The pair field is -1, so each column of this editor stores its one field alone.
    const FieldCommit c =
        ItemField_Commit(rows_, row, {ed, ItemField_OfColumn(col), typed, -1, {}, offerListDelete},
                         lists_[int(ed)], comboIndex_, EntryScreen::ItemEditor);
    out.editorText = c.editorText;
    switch (c.action) {
    case FieldCommit::StayOpen: out.action = FieldKeyResult::StayOpen; break;
    case FieldCommit::Refused: out.action = FieldKeyResult::Refused; break;
    case FieldCommit::Stored:
        out.action = FieldKeyResult::Stored;
        // After a store the cursor moves one column right, wrapping from the basis column back to
        // the code column and skipping the number column.
        out.nextColumn = col == kColBasis ? kColCode : col + 1;
        break;
    }
    return out;
}

ItemRowGap ItemRows_SaveCheck(const SaimokuArray& rows)
{
    for (int m = 1; m <= kItemRows; ++m) {
        const bool name = !rows[m].SM_Nm.isEmpty(), unit = !rows[m].TN_I.isEmpty();
        if (name == unit) continue;
        msg(QStringLiteral("細目名称と単位はどちらかが欠けると登録できません"), QStringLiteral("注意"));
        return {m, !name};
    }
    return {};
}

bool ItemRows_Delete(SaimokuArray& rows, int row)
{
    if (!validRow(row)) return false;
    // A row that holds no data is deleted without asking.
    if (ItemRow_HoldsData(rows[row])) {
        const QString name = rows[row].SM_Nm.isEmpty() ? QStringLiteral("細目名なし") : rows[row].SM_Nm;
        const int answer = plat::MsgBox(
            QStringLiteral("細目名［") + name + QStringLiteral("］のデータは削除されます。よろしいですか？"),
            plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2, QStringLiteral("削除警告"));
        if (answer != plat::vbYes) return false;
    }
    // The last pass copies the spare row kItemRows + 1 into row kItemRows; the spare row is then
    // reset, so the next delete again pulls in an empty row.
    for (int i = row; i <= kItemRows; ++i) rows[i] = rows[i + 1];
    rows[kItemRows + 1] = SaimokuMasterRec();
    return true;
}

bool ItemRows_Insert(SaimokuArray& rows, InsertAnswer answer, int row)
{
    if (answer != InsertAnswer::Above && answer != InsertAnswer::Below) return false;
    if (!validRow(row)) return false;
    // Nothing is pushed off the end: the last row must be empty in every field.
    if (ItemRow_HoldsData(rows[kItemRows])) {
        InsertRefused_Msg();
        return false;
    }
    // Above frees `row` and Below frees row + 1: from row 10, Above frees row 10 and Below frees
    // row 11. Rows are moved from the bottom up, so none is overwritten before it is copied. Below
    // on the last row gives kItemRows + 1, where nothing moves, and true is still returned.
    const int freed = answer == InsertAnswer::Above ? row : row + 1;
    if (freed <= kItemRows) {
        for (int i = kItemRows; i > freed; --i) rows[i] = rows[i - 1];
        rows[freed] = SaimokuMasterRec();
    }
    return true;
}

bool ItemEditor::deleteRow(int row)
{
    if (!validRow(row)) return false;
    // The stamp is touched before the deletion question, whatever the answer turns out to be.
    MasterStamp_Touch(app_.master);
    return ItemRows_Delete(rows_, row);
}

int ItemEditor::insertAnswer(InsertAnswer answer, int row)
{
    // None leaves the prompt open; every other answer closes it, and Cancel or an invalid row then
    // changes nothing.
    if (answer == InsertAnswer::None) return -1;
    promptOpen_ = false;
    if (answer == InsertAnswer::Cancel || !validRow(row)) return -1;
    // The cursor stays on the same row number: after Above that is the new empty row, after Below
    // the row just above it.
    return ItemRows_Insert(rows_, answer, row) ? row : -1;
}

ItemSaveResult ItemEditor::close()
{
    ItemSaveResult out;
    // With the prompt up, a close only dismisses the prompt; the next close does the save.
    if (promptOpen_) {
        promptOpen_ = false;
        out.outcome = ItemSaveResult::PromptClosed;
        return out;
    }
    // A row the sheet could not use is not saved: the user completes it here first.
    if (const ItemRowGap gap = ItemRows_SaveCheck(rows_); gap.row > 0) {
        out.outcome = ItemSaveResult::Refused;
        out.row = gap.row;
        out.column = gap.nameMissing ? kColName : kColUnit;
        return out;
    }
    auto& m = app_.master;
    // Parts start at the grid's second column, so part 1 maps to column 2.
    out.kmkGridColumn = part_ + 1;
    const QString set = SetFolderPath(app_);
    const QString title = QStringLiteral("仕上積算マスター保存エラー");
    // The failure has been told: the user may still close, giving up the part's edits and the
    // stamp they set, so that the stamp never claims an edit that did not reach the disk.
    auto failed = [&] {
        // When the user declines, the outcome stays Failed (its default), and the stamp keeps the
        // value the edits gave it.
        if (plat::AskCloseWithoutSaving()) {
            out.outcome = ItemSaveResult::Unsaved;
            m.MasterStamp = stampAtOpen_;
        }
        return out;
    };
    // A missing set folder, or an editor opened with an invalid work item or part, leaves nowhere
    // to write the file.
    if (set.isEmpty() || kmk_ < 1 || part_ < 1) {
        msg(QStringLiteral("マスターデータの保存先がありません。細目マスターを保存できませんでした。"),
            title);
        return failed();
    }
    // The part file and the stamp change as one: a stamp never claims an edit that did not
    // reach the disk, and an edit never stands under the old stamp (it would not be offered
    // for writing back to the library).
    const bool stampChanged = !Stamp_Same(m.MasterSaveStamp, m.MasterStamp);
    // The lambda writes into folder w and returns a message when a write fails, or an empty text
    // when both writes succeed; any non-empty fault the call returns is shown as a failure.
    const QString fault = SetFiles_Change(set, [&](const QString& w) -> QString {
        plat::FsResult why;
        if (!PartItems_Write(w, kmk_, part_, rows_, why))
            return plat::withCause(QStringLiteral("細目マスターを保存できませんでした。\n") +
                                       SMKmasterPath(set, kmk_, part_),
                                   why.under(w, set));
        // The items change only with the stamp, so a stamp that cannot be written (the set's
        // folder read-only) leaves the items unsaved as well: the message says so.
        if (stampChanged && MasterName_Write(w, {m.MasterNameRead, m.MasterStamp}, &why) != FileStatus::Ok)
            return StampFailed_Text(QStringLiteral("細目マスター"), set, why.under(w, set));
        return QString();
    });
    if (!fault.isEmpty()) {
        msg(fault, title);
        return failed();
    }
    out.outcome = ItemSaveResult::Saved;
    // The count is stored as qint16; it cannot exceed kItemRows, so it fits.
    out.count = ItemRows_DataCount(rows_);
    m.SaimokuCountTbl[kmk_][part_] = static_cast<qint16>(out.count);
    if (stampChanged) {
        // The saved stamp catches up only after the write succeeded, so a later close with no new
        // edit does not write MasterName again.
        m.MasterSaveStamp = m.MasterStamp;
        out.stampWritten = true;
        // The master display needs refreshing only when a project is open.
        out.refreshMasterDisplay = ProjectIsOpen(app_.project);
    }
    return out;
}

}  // namespace masters
