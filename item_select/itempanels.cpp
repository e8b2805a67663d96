#include "item_select/itempanels.h"

#include "core/blockrows.h"
#include "core/clock.h"
#include "core/texthelpers.h"
#include "item_select/choice.h"
#include "masters/itemeditor.h"
#include "masters/kmkeditor.h"
#include "masters/masterfiles.h"
#include "masters/masterindex.h"
#include "platform/drives.h"
#include "platform/entrytext.h"
#include "platform/keycodes.h"
#include "platform/msgbox.h"
#include "sheet/ksansheet.h"
#include "sheet/rowdelete.h"

#include <algorithm>

namespace item_select {

namespace {

constexpr int kKeyEnter = 13, kKeyEsc = 27, kKeyInsert = 45, kKeyDelete = 46, kKeyE = 69;
const QChar CR(u'\r');

const QString kChooseHint = QStringLiteral("↑↓←┘で科目選択　←で編集");
const QString kReadTitle = QStringLiteral("仕上積算マスターデータ読込エラー");
// What the count column shows for a part file that could not be read (the column is narrow).
const QString kUnreadCount = QStringLiteral("×");
const QString kRenameHint = QStringLiteral("←┘科名変更　→で編集終了");

void warn(const QString& text, const QString& title = QStringLiteral("注意"))
{
    plat::MsgBox(text, plat::vbOKOnly | plat::vbExclamation, title);
}

}  // namespace

ItemPanels::ItemPanels(core::AppState& app) : app_(app) { setHint(); }

QString ItemPanels::setFolder() const
{
    // The panels work on the project's own copy of its set, never on the library.
    const QString& folder = app_.master.MasterFolder;
    if (app_.project.KojiFolder.isEmpty() || !masters::SetFolderName_Ok(folder)) return QString();
    return plat::joinPath(app_.project.KojiFolder, folder);
}

int ItemPanels::part() const { return sheet_ ? sheet_->flags().Edit_TabNo + 1 : 1; }

bool ItemPanels::kmkShown() const { return kmkShown_ && sheet_ && sheet_->itemPanelOpen(); }
bool ItemPanels::smkShown() const { return smkShown_ && kmkShown(); }

void ItemPanels::kmkChanged(int row)
{
    if (row >= 1 && row <= kKmkSlots) kmkChanged_.push_back(row);
}

// ---- counts -----------------------------------------------------------------------------------

void ItemPanels::KmkSmkCount_Get(int p)
{
    if (p < 1 || p > core::kPartCount) return;
    app_.sheet.CurBuiName = core::partName(p);
    const QString set = setFolder();
    core::MasterUnread& unread = app_.master.Unread;
    if (!namesRead_) {
        // The project's copy is read afresh: what an earlier read (of this set or another)
        // could not read is forgotten, and every part is counted again.
        unread.clear();
        counted_.fill(false);
        for (int n = 1; n <= kKmkSlots; ++n) {
            QString name;
            plat::FsResult why;
            masters::KmkName_Read(set, n, name, &why);
            unread.set(n, 0, why);
            app_.master.KmkNameList[n] = name;
        }
        namesRead_ = true;
    }
    if (counted_[p]) return;
    for (int n = 1; n <= kKmkSlots; ++n) {
        // A work item without a name has no count, whatever its files hold.
        plat::FsResult why;
        counts_[n][p] = app_.master.KmkNameList[n].isEmpty() || set.isEmpty()
                            ? 0
                            : masters::SMKmaster_UsableCount(masters::SMKmasterPath(set, n, p), &why);
        unread.set(n, p, why);
    }
    counted_[p] = true;
}

int ItemPanels::count(int kmk, int p) const
{
    if (kmk < 1 || kmk > kKmkSlots || p < 1 || p > core::kPartCount) return 0;
    return counts_[kmk][p];
}

void ItemPanels::forgetCounts()
{
    namesRead_ = false;
    counted_.fill(false);
}

// ---- the work-item panel ----------------------------------------------------------------------

void ItemPanels::tellUnread(int p) const
{
    // The names, and the files of the part being filled.
    const core::MasterUnread& all = app_.master.Unread;
    core::MasterUnread shown;
    for (const auto& [k, files] : all.kmk) {
        shown.set(k, 0, files[0]);
        if (p >= 1 && p <= core::kPartCount) shown.set(k, p, files[size_t(p)]);
    }
    if (!shown.any()) return;
    warn(core::MasterUnread_Text(QStringLiteral("工事のマスターデータの次のファイルを読み込めませんでした。\n"
                                                "その科目名は「") +
                                     masters::Unread_CellText() + QStringLiteral("」、件数は「") + kUnreadCount +
                                     QStringLiteral("」と表示し、\n読み込めるまで選択も変更もしません。"),
                                 shown),
         kReadTitle);
}

void ItemPanels::open(sheet::KsanSheet& sheet)
{
    sheet_ = &sheet;
    if (!kmkShown()) {
        // Files that could not be read are read again each time the panel opens: a file that
        // reads now is taken as it reads, one that does not is told again.
        if (app_.master.Unread.any()) forgetCounts();
        KmkSmkCount_Get(part());
        tellUnread(part());
        kmkRefill_ = true;
    }
    kmkShown_ = true;
    smkShown_ = false;
    editMode_ = 0;
    insPrompt_ = false;
    kmkInsPrompt_ = false;
    editors_.close();
    kmkRow_ = 1;
    kmkCol_ = 2;
    kmkMode_ = KmkMode::Choose;
    sheet.KsanEdit_Lock();
    focus(PanelFocus::KmkGrid);
}

QString ItemPanels::kmkHint() const
{
    switch (kmkMode_) {
    case KmkMode::Choose: return kChooseHint;
    case KmkMode::Rename: return kRenameHint;
    case KmkMode::Naming:
        return app_.master.KmkNameList[kmkRow_].isEmpty() ? QStringLiteral("科目名を入力")
                                                          : QStringLiteral("科目名を変更");
    }
    return QString();
}

QString ItemPanels::nameBoxText() const { return nameBox_; }

QString ItemPanels::kmkCell(int row, int col) const
{
    if (row < 1 || row > kKmkSlots) return QString();
    const core::MasterUnread& unread = app_.master.Unread;
    switch (col) {
    case 0: return core::threeDigits(row);
    case 1: return unread.of(row, 0).ok() ? app_.master.KmkNameList[row] : masters::Unread_CellText();
    case 2: {
        // A count that could not be taken is not shown as none.
        if (!unread.of(row, part()).ok()) return kUnreadCount;
        const int n = count(row, part());
        return n > 0 ? QString::number(n) : QString();
    }
    default: return QString();
    }
}

void ItemPanels::KsanMstSlectGrid_UserMove(int row, int col)
{
    if (!kmkShown() || smkShown_) return;
    kmkRow_ = std::clamp(row, 1, kKmkSlots);
    if (col >= 3) {
        // Moving past the count closes the panel; the sheet's cursor goes to column 3.
        kmkCol_ = 2;
        kmkMode_ = KmkMode::Choose;
        KsanMstSlectGrid_KeyDown(kKeyEsc);
        if (!kmkShown()) {
            const int p = sheet_->currentTab() + 1;
            sheet_->flags().RowChange_Skip = 1;
            sheet_->setGridCol(p, 3);
        }
        return;
    }
    kmkCol_ = col <= 1 ? 1 : 2;
    kmkMode_ = kmkCol_ == 1 ? KmkMode::Rename : KmkMode::Choose;
}

void ItemPanels::KsanMstSlectGrid_Click()
{
    if (!kmkShown() || smkShown_) return;
    kmkCol_ = 2;
    kmkMode_ = KmkMode::Choose;
}

void ItemPanels::KsanMstSlectGrid_DblClick()
{
    KsanMstSlectGrid_Click();
    int k = kKeyEnter;
    KsanMstSlectGrid_KeyPress(k);
}

void ItemPanels::KsanMstSlectGrid_KeyPress(int& keyAscii)
{
    if (keyAscii != kKeyEnter) return;
    keyAscii = 0;
    if (!kmkShown() || smkShown_) return;
    switch (kmkMode_) {
    case KmkMode::Rename:
        // A name that could not be read is not typed over: the name would reach its file with
        // the items' save.
        if (const plat::FsResult& why = app_.master.Unread.of(kmkRow_, 0); !why.ok()) {
            warn(plat::withCause(QStringLiteral("科目名のファイルを読み込めないため、この科目名は変更できません。"), why),
                 kReadTitle);
            return focus(PanelFocus::KmkGrid);
        }
        nameBox_ = app_.master.KmkNameList[kmkRow_];
        kmkMode_ = KmkMode::Naming;
        return focus(PanelFocus::KmkEditor);
    case KmkMode::Choose: return chooseKmk(kmkRow_);
    case KmkMode::Naming: return;
    }
}

void ItemPanels::KmkInpText_KeyPress(int& keyAscii, const QString& text)
{
    if (kmkMode_ != KmkMode::Naming) return;
    // The box drops these however they arrive; a key that brings one does nothing.
    if (keyAscii >= 32 && keyAscii < 0x10000 &&
        !masters::KmkEditor::nameBoxAccepts(QChar(char16_t(keyAscii)))) {
        keyAscii = 0;
        return;
    }
    if (keyAscii != kKeyEnter) return;
    keyAscii = 0;
    // An empty text keeps the old name. The name is taken as typed, also when another work
    // item has it; it lives in the list and the grid, and reaches the work item's name file,
    // with the master's stamp, when the items of that work item are saved from the item panel.
    // The box showed the name as it is kept; the same filters again for a text handed in,
    // on what was entered: the name as the file holds it stays as it stands.
    const QString name =
        plat::entryChange(app_.master.KmkNameList[kmkRow_], text, masters::KmkEditor::nameBoxDropped()).text;
    if (!name.isEmpty()) app_.master.KmkNameList[kmkRow_] = name;
    nameBox_.clear();
    kmkMode_ = KmkMode::Rename;
    kmkCol_ = 1;
    kmkChanged(kmkRow_);
    focus(PanelFocus::KmkGrid);
}

bool ItemPanels::readItems()
{
    rows_.clear();
    app_.sheet.CurBuiName = core::partName(smkPart_);
    const QString set = setFolder();
    if (set.isEmpty()) return true;
    plat::FsResult why;
    const bool read = masters::SMKmaster_Read(masters::SMKmasterPath(set, kmkSel_, smkPart_), rows_, true, &why) !=
                      core::FileStatus::Unreadable;
    core::MasterUnread& unread = app_.master.Unread;
    const bool wasUnread = !unread.of(kmkSel_, smkPart_).ok();
    unread.set(kmkSel_, smkPart_, why);
    if (!read) {
        // Nothing of the file is shown or saved as its items.
        rows_.clear();
        warn(plat::withCause(QStringLiteral("細目マスターを読み込めないため、開けません。\n"
                                            "読み込めるようにしてから選び直して下さい。"),
                             why),
             kReadTitle);
    } else if (wasUnread) {
        // Read as it now stands: counted as the panel counts.
        int n = 0;
        for (int i = 1; i <= kSmkRows; ++i)
            if (!rows_[i].SM_Nm.isEmpty() && !rows_[i].TN_I.isEmpty()) ++n;
        counts_[kmkSel_][smkPart_] = n;
    }
    // The count cell changes when the file reads again, or no longer reads.
    if (read == wasUnread) kmkChanged(kmkSel_);
    return read;
}

void ItemPanels::chooseKmk(int row)
{
    const QString set = setFolder();
    core::MasterUnread& unread = app_.master.Unread;
    if (app_.master.KmkNameList[row].isEmpty() || !unread.of(row, 0).ok()) {
        QString name;
        plat::FsResult why;
        const core::FileStatus s = masters::KmkName_Read(set, row, name, &why);
        const bool wasUnread = !unread.of(row, 0).ok();
        unread.set(row, 0, why);
        if (s == core::FileStatus::Unreadable) {
            // A work item whose name is unknown is not chosen: its name would be saved
            // with its items.
            warn(plat::withCause(QStringLiteral("科目名のファイルを読み込めないため、この科目は選べません。"), why),
                 kReadTitle);
            if (!wasUnread) kmkChanged(row);
            return focus(PanelFocus::KmkGrid);
        }
        if (!name.isEmpty()) app_.master.KmkNameList[row] = name;
        if (wasUnread) kmkChanged(row);
    }
    kmkSel_ = row;
    smkPart_ = part();
    if (!readItems()) return focus(PanelFocus::KmkGrid);
    // The unit editor offers the sheet's remembered units with the master's.
    editors_.setUnitList(&sheet_->comboListRef(sheet::kComboTNI));
    editors_.workItemChosen(rows_);
    smkShown_ = true;
    editMode_ = 0;
    smkRow_ = 0;
    smkCol_ = 0;
    insPrompt_ = false;
    setHint();
    smkRefill_ = true;
    sheet_->KsanEdit_Lock();
    focus(PanelFocus::SmkGrid);
}

void ItemPanels::KsanMstSlectGrid_KeyDown(int keyCode)
{
    if (!kmkShown() || smkShown_ || kmkInsPrompt_) return;
    if ((keyCode == kKeyInsert || keyCode == kKeyDelete) && kmkMode_ == KmkMode::Rename) {
        if (keyCode == kKeyDelete) return deleteKmk();
        kmkCol_ = 1;
        kmkInsPrompt_ = true;
        return focus(PanelFocus::InsPrompt);
    }
    if (keyCode != kKeyEsc || kmkMode_ != KmkMode::Choose) return;
    const int p = sheet_->currentTab() + 1;
    const int g = sheet_->gridRow(p);
    const core::KsanGyoData& rows = sheet_->rows();
    const core::KsanGyoRec& rec = rows.at(p, g);
    // A formula or total row keeps the panel open.
    if (rec.GyoSyu != core::kGyoEmpty && rec.GyoSyu != core::kGyoItem) return;
    kmkShown_ = false;
    const int above = rows.at(p, std::max(0, g - 1)).GyoSyu;
    if (rec.GyoSyu == core::kGyoItem && rec.SmkMeiSiki.isEmpty() &&
        (above == core::kGyoEmpty || above == core::kGyoFormula)) {
        const int a = plat::MsgBox(QStringLiteral("科目選択が拒否されました。") + CR +
                                       QStringLiteral("この行は空白行にすることができます。空白行にしますか？"),
                                   plat::vbYesNo | plat::vbCritical, QStringLiteral("空白行警告"));
        if (a != plat::vbYes) {
            kmkShown_ = true;
            sheet_->itemPanelReopened();
            return focus(PanelFocus::KmkGrid);
        }
        sheet_->itemPanelClosed(true);
    } else {
        sheet_->itemPanelClosed(false);
    }
    focus(PanelFocus::Sheet);
}

void ItemPanels::kmkRenumbered()
{
    // The names and counts are read again from the folders as they now stand; the other
    // parts are counted when they are shown.
    forgetCounts();
    counts_ = {};
    KmkSmkCount_Get(part());
    kmkRefill_ = true;
}

void ItemPanels::INStext_KmkAnswer(masters::InsertAnswer answer)
{
    if (!kmkInsPrompt_ || answer == masters::InsertAnswer::None) return;
    kmkInsPrompt_ = false;
    if (answer != masters::InsertAnswer::Cancel) {
        // The folders of the later work items move one number up, all or none; refused when
        // the last slot is in use.
        masters::KmkEditor kmk(app_);
        if (kmk.insertAnswer(answer, kmkRow_) >= 1) {
            kmkRenumbered();
            kmkCol_ = 2;
            kmkMode_ = KmkMode::Choose;
        }
    }
    focus(PanelFocus::KmkGrid);
}

void ItemPanels::deleteKmk()
{
    const int r = kmkRow_;
    const QString set = setFolder();
    // A work item with a usable item in any part is deleted only after the question.
    bool used = false;
    for (int p = 1; p <= core::kPartCount && !used && !set.isEmpty(); ++p) {
        // A part whose file cannot be read may hold items: the question is asked.
        plat::FsResult why;
        used = masters::SMKmaster_UsableCount(masters::SMKmasterPath(set, r, p), &why) > 0 || !why.ok();
    }
    if (used) {
        const QString& n = app_.master.KmkNameList[r];
        const int a = plat::MsgBox(
            QStringLiteral("科目名［") + (n.isEmpty() ? QStringLiteral("科目名なし") : n) +
                QStringLiteral("］のﾏｽﾀｰデータは床～天井まで全部削除されます。よろしいですか？"),
            plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2, QStringLiteral("削除警告"));
        if (a != plat::vbYes) return focus(PanelFocus::KmkGrid);
    }
    // The whole folder goes and the later work items move one number down, all or none; a
    // failure is reported with its cause.
    masters::KmkEditor kmk(app_);
    if (kmk.removeKmk(r) == masters::KmkEditor::Delete::Deleted) kmkRenumbered();
    kmkRow_ = r;
    kmkCol_ = 1;
    kmkMode_ = KmkMode::Rename;
    focus(PanelFocus::KmkGrid);
}

// ---- the item panel ---------------------------------------------------------------------------

void ItemPanels::setHint()
{
    if (editMode_ == 1) {
        hint_.caption = QStringLiteral("編集終了→Ｅ");
        hint_.back = kSmkHintEdit;
        hint_.fore = 0xFFFFFF;
        hint_.large = true;
    } else {
        hint_.caption = QStringLiteral("↑↓←┘で細目選択") + CR + QStringLiteral("内容編集→[Ｅ]ｷｰ");
        hint_.back = kSmkHintBack;
        hint_.fore = 0x000000;
        hint_.large = false;
    }
}

QString ItemPanels::smkTitle() const
{
    if (kmkSel_ < 1) return QString();
    return QStringLiteral("№") + core::threeDigits(kmkSel_) + QLatin1Char(' ') +
           core::ByteFix_Pad(app_.master.KmkNameList[kmkSel_], 20);
}

QString ItemPanels::smkPartName() const
{
    const int tab = std::clamp(smkPart_ - 1, 0, core::kPartCount - 1);
    const QString name = sheet_ ? sheet_->PosNameList()[tab] : core::partName(smkPart_);
    // A project may keep a caption wider than a rename gives (天井仕上): it is shown whole, as
    // on the tabs; a narrower one is padded so the label keeps its width.
    return core::ByteLen_Get(name) > 6 ? name : core::ByteFix_Pad(name, 6);
}

QString ItemPanels::smkHeading(int col)
{
    static const char* const h[kSmkCols] = {"№", "ｺｰﾄﾞ番号", "細目名称/摘要", "備 考", "単位",
                                             "単価①", "単価②", "単価③", "根 拠"};
    return (col >= 0 && col < kSmkCols) ? QString::fromUtf8(h[col]) : QString();
}

QString ItemPanels::smkCell(int row, int col) const
{
    if (row == 0) return smkHeading(col);
    if (row < 1 || row > kSmkRows) return QString();
    const core::SaimokuMasterRec& r = rows_[row];
    switch (col) {
    case 0: return core::threeDigits(row);
    case 1: return r.CD_Nb;
    case 2: return r.SM_Nm + QLatin1Char('\n') + r.TK_Yo;
    case 3: return r.ZK_sei;
    case 4: return r.TN_I;
    case 5: return r.TN_ka1;
    case 6: return r.TN_ka2;
    case 7: return r.TN_ka3;
    case 8: return r.KN_ky;
    default: return QString();
    }
}

void ItemPanels::SMK_MST_Grid_UserMove(int row, int col)
{
    if (!smkShown()) return;
    if (editors_.isOpen()) return SMK_MST_Grid_Click();
    smkRow_ = std::clamp(row, 0, kSmkRows);
    smkCol_ = std::clamp(col, 0, kSmkCols - 1);
}

void ItemPanels::SMK_MST_Grid_Click()
{
    if (!smkShown() || !editors_.isOpen()) return;
    // The edited cell keeps the cursor and its editor the focus.
    smkRow_ = editors_.row();
    smkCol_ = editors_.col();
    focus(PanelFocus::SmkEditor);
}

void ItemPanels::SMK_MST_Grid_DblClick()
{
    if (!smkShown() || editors_.isOpen()) return;
    if (editMode_ == 0) SMK_MST_Grid_KeyDown(kKeyEnter);
    else openEditor();
}

void ItemPanels::openEditor()
{
    // The heading row is no master row.
    if (smkRow_ < 1 || !editors_.open(rows_, smkRow_, smkCol_)) return;
    focus(PanelFocus::SmkEditor);
}

void ItemPanels::LabelKsanMst_IFM_Click()
{
    if (editMode_ == 1 && editors_.isOpen()) return;
    SMK_MST_Grid_KeyDown(kKeyE);
}

bool ItemPanels::SmkCombo_KeyDown(int keyCode, const QString& text, int caret)
{
    if (!smkShown() || editMode_ != 1 || !editors_.isOpen()) return false;
    const int row = editors_.row(), col = editors_.col();
    switch (editors_.keyDown(rows_, keyCode, text, caret)) {
    case SmkEditors::KeyResult::Ignored: return false;
    case SmkEditors::KeyResult::Closed: focus(PanelFocus::SmkGrid); return true;
    case SmkEditors::KeyResult::StayOpen:
    case SmkEditors::KeyResult::Switched: focus(PanelFocus::SmkEditor); return true;
    case SmkEditors::KeyResult::Stored:
        smkChanged_.push_back(row);
        smkRow_ = row;
        smkCol_ = SmkEditors::nextColumn(col);
        focus(PanelFocus::SmkGrid);
        return true;
    }
    return false;
}

void ItemPanels::SmkCombo_KeyUp(int keyCode)
{
    if (smkShown() && editMode_ == 1) editors_.keyUp(keyCode);
}

void ItemPanels::SmkCombo_Change()
{
    // The master takes this stamp once it is saved.
    if (editMode_ == 1 && editors_.isOpen()) editStamp_ = core::EditStamp_Now();
}

void ItemPanels::ComSMK_TKYcng_Click(const QString& text)
{
    if (!smkShown() || editMode_ != 1) return;
    if (editors_.switchClicked(text) == SmkEditors::KeyResult::Switched) focus(PanelFocus::SmkEditor);
}

void ItemPanels::SMK_MST_Grid_KeyDown(int keyCode)
{
    // While a cell editor is open the keys are the editor's.
    if (!smkShown() || insPrompt_ || editors_.isOpen()) return;
    if (keyCode == kKeyEsc && editMode_ == 1) return;
    switch (keyCode) {
    case kKeyE: return editMode_ == 0 ? enterEditMode() : leaveEditMode();
    case kKeyEnter:
        // In edit mode Enter opens the cell's editor.
        if (editMode_ == 0) chooseItem();
        else SMK_MST_Grid_DblClick();
        return;
    case kKeyEsc: return closeSmkPanel();
    case kKeyInsert:
        if (editMode_ == 1 && smkRow_ >= 1) {
            insPrompt_ = true;
            focus(PanelFocus::InsPrompt);
        }
        return;
    case kKeyDelete:
        if (editMode_ == 0) {
            const int p = smkPart_;
            const int end = sheet::Get_Each_Bui_EndGyo(sheet_->rows(), p) + 1;
            sheet_->itemBlockState(end);
            return focus(PanelFocus::SmkGrid);
        }
        // The heading row is no master row.
        if (smkRow_ < 1) return;
        if (masters::ItemRows_Delete(rows_, smkRow_)) {
            smkRefill_ = true;
            hint_.back = kSmkHintDeleted;
        }
        smkCol_ = 2;
        return focus(PanelFocus::SmkGrid);
    default: return;
    }
}

void ItemPanels::chooseItem()
{
    const int p = smkPart_;
    const int r = sheet_->flags().Edit_GyoNo;
    Choice c = SaimokuChoice(sheet_->rows(), p, r, kmkSel_, app_.master.KmkNameList[kmkSel_],
                             smkRow_, rows_[std::clamp(smkRow_, 0, kSmkRows)]);
    if (c.nearEnd) warn(QStringLiteral("倍計行が256を越えないよう注意して下さい"));
    if (c.outcome != Choice::Accepted) {
        warn(choiceMessage(c.outcome), c.outcome == Choice::RowOutside ? QStringLiteral("行不足警告")
                                       : c.outcome == Choice::NoUnit   ? QStringLiteral("単位なし警告")
                                                                       : QStringLiteral("注意"));
        return focus(PanelFocus::SmkGrid);
    }
    smkShown_ = false;
    sheet::SheetFlags& f = sheet_->flags();
    if (f.InsGyo_Flag == 1) {
        // A row made by the insert takes one item; the panels close.
        kmkShown_ = false;
        f.InsGyo_Flag = 0;
    }
    if (c.complete) kmkShown_ = false;
    sheet_->itemChosen(r, c.next, c.complete, kmkShown_);
    focus(kmkShown_ ? PanelFocus::KmkGrid : PanelFocus::Sheet);
}

void ItemPanels::closeSmkPanel()
{
    editors_.close();
    editMode_ = 0;
    smkShown_ = false;
    insPrompt_ = false;
    kmkRow_ = std::max(1, kmkSel_);
    kmkCol_ = 2;
    kmkMode_ = KmkMode::Choose;
    focus(PanelFocus::KmkGrid);
}

void ItemPanels::enterEditMode()
{
    editMode_ = 1;
    smkCol_ = 2;
    // Entering edit mode counts as an edit; the master takes the stamp once it is saved.
    editStamp_ = core::EditStamp_Now();
    setHint();
    focus(PanelFocus::SmkGrid);
}

void ItemPanels::leaveEditMode()
{
    if (const masters::ItemRowGap gap = masters::ItemRows_SaveCheck(rows_); gap.row > 0) {
        smkRow_ = gap.row;
        smkCol_ = gap.nameMissing ? 2 : 4;
        return focus(PanelFocus::SmkGrid);
    }
    if (!KsanMaster_Save()) {
        // A set that cannot be written never keeps the panel in edit mode: the edits may be
        // given up, and the items are shown as the set holds them.
        if (!plat::AskCloseWithoutSaving()) return focus(PanelFocus::SmkGrid);
        smkRefill_ = true;
        // Shown as the set holds them; a file that cannot be read now closes the panel (told).
        if (!readItems()) {
            closeSmkPanel();
            setHint();
            return;
        }
    }
    editMode_ = 0;
    smkCol_ = 0;
    setHint();
    focus(PanelFocus::SmkGrid);
}

bool ItemPanels::KsanMaster_Save()
{
    // The work item whose items are shown, never the work-item grid's cursor.
    const int w = kmkSel_;
    const int p = smkPart_;
    const QString set = setFolder();
    const QString title = QStringLiteral("仕上積算マスター保存エラー");
    if (set.isEmpty() || w < 1 || w > kKmkSlots) {
        warn(QStringLiteral("マスターデータの保存先がありません。細目マスターを保存できませんでした。"), title);
        return false;
    }
    core::MasterState& m = app_.master;
    // Nothing is written over a file that could not be read: the work item's name and items
    // were read when it was chosen; the set's name file, which the panel reads nowhere else,
    // is read now.
    plat::FsResult unread = m.Unread.of(w, 0);
    if (unread.ok()) unread = m.Unread.of(w, p);
    masters::MasterNameRec held;
    if (unread.ok()) masters::MasterName_Read(set, held, &unread);
    if (!unread.ok()) {
        warn(masters::SaveOverUnreadable_Text(QStringLiteral("細目マスター"), unread), title);
        return false;
    }
    // The save changes the set's stamp, not its name: the name stays as the file holds it
    // (the name another set's load left in memory is not this set's); a file without one takes
    // the project's set name.
    const QString name = held.name.isEmpty() ? m.CurMasterName : held.name;
    // The items, the work item's name and the set's stamp change as one: a stamp on disk
    // never claims an edit that did not reach it, and a failure leaves all three as they were.
    const QString fault = masters::SetFiles_Change(set, [&](const QString& shadow) -> QString {
        QString failed;
        plat::FsResult why;
        if (!masters::PartItems_Write(shadow, w, p, rows_, why))
            failed = masters::SMKmasterPath(set, w, p);
        else if (masters::KmkName_Write(shadow, w, m.KmkNameList[w], &why) != core::FileStatus::Ok)
            failed = masters::KmkNamePath(set, w);
        else if (masters::MasterName_Write(shadow, {name, editStamp_}, &why) != core::FileStatus::Ok)
            failed = masters::MasterNamePath(set);
        if (failed.isEmpty()) return QString();
        return plat::withCause(QStringLiteral("細目マスターを保存できませんでした。") + CR + failed,
                               why.under(shadow, set));
    });
    if (!fault.isEmpty()) {
        warn(fault, title);
        return false;
    }
    m.MasterStamp = editStamp_;
    // The count means what the panel counts everywhere: rows with a name and a unit.
    int n = 0;
    for (int i = 1; i <= kSmkRows; ++i)
        if (!rows_[i].SM_Nm.isEmpty() && !rows_[i].TN_I.isEmpty()) ++n;
    counts_[w][p] = n;
    kmkChanged(w);
    return true;
}

bool ItemPanels::storeForClose(const QString& editorText, const QString& nameText)
{
    if (!kmkShown()) return true;
    const int boxes = plat::msgBoxCount();
    if (smkShown_) {
        insPrompt_ = false;
        if (editMode_ == 1 && editors_.isOpen()) {
            SmkCombo_KeyDown(kKeyEnter, editorText, int(editorText.size()));
            if (editors_.isOpen() || plat::msgBoxCount() != boxes) return false;
        }
        if (editMode_ == 1) leaveEditMode();
        return editMode_ == 0;
    }
    kmkInsPrompt_ = false;
    if (kmkMode_ == KmkMode::Naming) {
        int enter = kKeyEnter;
        KmkInpText_KeyPress(enter, nameText);
    }
    kmkCol_ = 2;
    kmkMode_ = KmkMode::Choose;
    return true;
}

void ItemPanels::INStext_Answer(masters::InsertAnswer answer)
{
    if (!insPrompt_) return;
    insPrompt_ = false;
    if (masters::ItemRows_Insert(rows_, answer, smkRow_)) {
        smkRefill_ = true;
        // The insert is an edit of its own.
        editStamp_ = core::EditStamp_Now();
    }
    smkCol_ = 2;
    focus(PanelFocus::SmkGrid);
}

// ---- requests ---------------------------------------------------------------------------------

PanelFocus ItemPanels::takeFocus() { return std::exchange(focus_, PanelFocus::None); }
bool ItemPanels::takeKmkRefill() { return std::exchange(kmkRefill_, false); }
bool ItemPanels::takeSmkRefill() { return std::exchange(smkRefill_, false); }
std::vector<int> ItemPanels::takeKmkChangedRows() { return std::exchange(kmkChanged_, {}); }
std::vector<int> ItemPanels::takeSmkChangedRows() { return std::exchange(smkChanged_, {}); }

}  // namespace item_select
