#include "fittings/tategu_panel.h"

#include "platform/entrytext.h"
#include "platform/msgbox.h"

#include "core/evaluator.h"
#include "core/numtext.h"

#include <algorithm>

namespace fittings {

namespace tategu_help {
const QString Name = QStringLiteral("←┘で建具名称を入力(例→AW-1 SD2など)");
const QString PickType = QStringLiteral("建具タイプをクリックして下さい");
const QString ShowType = QStringLiteral("←┘で建具タイプ表示");
const QString Area = QStringLiteral("←┘で面積計算式入力");
const QString Perimeter = QStringLiteral("←┘で周長計算式入力");
const QString Base = QStringLiteral("←┘で底辺式入力");
const QString Dimensions = QStringLiteral("Ａ以降の寸法を㍍単位で入力して下さい");
}  // namespace tategu_help

namespace {

// Characters no name or formula may hold: the file has no escaping for the double quote,
// and the others separate items where the fittings names are used.
bool refusedInText(QChar c) { return TateguText_Dropped().contains(c); }

// The editor box's text with what could not have been typed taken out of what the change
// brought: the refused characters, and what no data file can hold. The box has done so as the
// text arrived; a text handed in otherwise is cleaned the same way. What the editor held (a
// name read from the file) stays as it stands.
QString cleanEditorText(const QString& before, const QString& text)
{
    return plat::entryChange(before, text, TateguText_Dropped()).text;
}

bool holdsDigit(const QString& t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool formulaCharsOnly(const QString& t)
{
    static const QString allowed = QStringLiteral("0123456789./*-+()");
    return std::all_of(t.begin(), t.end(), [](QChar c) { return allowed.contains(c); });
}

constexpr double kValueLimit = 9999999.0;

}  // namespace

QString TateguText_Dropped() { return QStringLiteral("\"':;,"); }

double TateguSiki_Value(QString& formula)
{
    QString result;
    core::KeisanSiki_Eval(formula, result);
    return core::NumText_Read(result);
}

void TateguSunpo_Warn()
{
    plat::MsgBox(QStringLiteral("単位を間違えている可能性があります。建具寸法は㍍単位で入力して下さい"),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("入力警告"));
}

void TateguDat_WarnUnread(const std::vector<int>& rows)
{
    constexpr size_t kListed = 10;
    QString list;
    for (size_t i = 0; i < rows.size() && i < kListed; ++i) {
        if (i > 0) list += QStringLiteral("、");
        list += QString::number(rows[i]);
    }
    list += QStringLiteral(" 行目");
    if (rows.size() > kListed) list += QStringLiteral("ほか %1 行").arg(rows.size() - kListed);
    plat::MsgBox(QStringLiteral("建具データ（TateguDat.t6d）に読めない行があります：") + list + QChar(13) +
                     QStringLiteral("その行は空欄で表示します。名前を入れない限り、ファイルには元のまま残ります。"),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("建具データ"));
}

TateguPanelLogic::TateguPanelLogic() : changed_(kTateguRows + 1, false)
{
    door_.enabled.fill(true);
}

void TateguDat_WarnUnreadable(const plat::FsResult& why)
{
    plat::MsgBox(plat::withCause(QStringLiteral("建具データのファイルを読めないため、建具データ設定を開けません。") +
                                     QChar(13) +
                                     QStringLiteral("ファイルを確かめてから、もう一度開いて下さい。"),
                                 why),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("建具データ"));
}

void TateguPanelLogic::ComTateguSet_Click(const QString& kojiFolder)
{
    TateguTable read;
    plat::FsResult unreadable;
    if (TateguDat_Load(read, kojiFolder, nullptr, &unreadable) == core::FileStatus::Unreadable) {
        // The panel stays closed while its file cannot be read: an empty table in its place
        // would be saved over the user's fittings by the way out, the more so once the file
        // reads again. Reopened after the file is mended, the panel reads it afresh.
        TateguDat_WarnUnreadable(unreadable);
        if (!shown_) focus(TateguFocus::Menu);
        return;
    }
    folder_ = kojiFolder;
    table_ = std::move(read);
    const std::vector<int> unread = table_.unreadRows();
    if (!unread.empty()) TateguDat_WarnUnread(unread);
    entryActive_ = false;
    door_ = DoorTypePanel();
    door_.enabled.fill(true);
    editor_ = TateguEditorBox();
    std::fill(changed_.begin(), changed_.end(), true);
    shown_ = true;
    setCursor(1, 1);
    help_ = tategu_help::Name;
    focus(TateguFocus::Grid);
}

bool TateguPanelLogic::save()
{
    plat::FsResult why;
    const core::FileStatus s = TateguDat_Save(table_, folder_, &why);
    if (s == core::FileStatus::Ok) return true;
    // A file that cannot be read now was not read into this table: it stays as it stands.
    QString text = QStringLiteral("建具データを保存できませんでした。");
    if (s == core::FileStatus::Unreadable)
        text += QChar(13) + QStringLiteral("ファイルを読めないため、上書きしません。");
    plat::MsgBox(plat::withCause(text + QChar(13) + TateguDat_Path(folder_), why),
                 plat::vbOKOnly | plat::vbExclamation, QStringLiteral("保存エラー"));
    return false;
}

bool TateguPanelLogic::saveOnLeave()
{
    if (!shown_) return true;
    if (!storeOpenEditor()) return false;
    if (entryActive_) endEntry(true);
    return save() || plat::AskCloseWithoutSaving();
}

// --- grid ---

void TateguPanelLogic::setCursor(int row, int col)
{
    row = std::clamp(row, 1, kTateguRows);
    col = std::clamp(col, 1, 5);
    if (row == row_ && col == col_) return;
    TateguGrid_RowColChange(row, col);
}

void TateguPanelLogic::TateguGrid_RowColChange(int row, int col)
{
    leaveCol_ = col_;
    row_ = std::clamp(row, 1, kTateguRows);
    col_ = std::clamp(col, 1, 5);
    if (door_.shown) {
        if (col_ != 2 && leaveCol_ == 2) {
            hideDoorPanel();
        } else if (row_ != door_.row) {
            // The panel serves one row: dimensions typed for one row never land in another.
            if (door_.type != 0 || !table_.at(row_).inUse())
                hideDoorPanel();
            else
                door_.row = row_;
        }
    }
    setHelpForColumn();
}

void TateguPanelLogic::setHelpForColumn()
{
    switch (col_) {
    case 1: help_ = tategu_help::Name; break;
    case 2:
        if (door_.shown)
            help_ = tategu_help::PickType;
        else
            help_ = table_.at(row_).inUse() ? tategu_help::ShowType : QString();
        break;
    case 3: help_ = tategu_help::Area; break;
    case 4: help_ = tategu_help::Perimeter; break;
    case 5: help_ = tategu_help::Base; break;
    default: break;
    }
}

void TateguPanelLogic::TateguGrid_Click()
{
    if (editor_.open && editor_.col == 1 && editor_.text.isEmpty()) {
        setCursor(editor_.row, 1);
        focus(TateguFocus::Editor);
        return;
    }
    enterOnCell(row_, col_);
}

void TateguPanelLogic::TateguGrid_KeyDown(int keyCode, int /*shift*/)
{
    if (!shown_) return;
    if (keyCode == plat::vbKeyEscape) {
        if (door_.shown) {
            hideDoorPanel();
            setHelpForColumn();
            focus(TateguFocus::Grid);
            return;
        }
        if (!storeOpenEditor()) return;
        if (!save() && !plat::AskCloseWithoutSaving()) {
            focus(TateguFocus::Grid);
            return;
        }
        shown_ = false;
        focus(TateguFocus::Menu);
        return;
    }
    if (keyCode >= plat::vbKeyNumpad0 + 1 && keyCode <= plat::vbKeyNumpad0 + kDoorTypes && door_.shown)
        pickDoorType(keyCode - plat::vbKeyNumpad0, true);
}

void TateguPanelLogic::TateguGrid_KeyPress(int& keyAscii)
{
    if (keyAscii != plat::vbKeyReturn) return;
    keyAscii = 0;
    enterOnCell(row_, col_);
}

void TateguPanelLogic::enterOnCell(int row, int col)
{
    if (!shown_) return;
    if (editor_.open) {
        // The box stays over the cell it was opened on: the text typed there is stored there
        // before anything acts on another cell, and a refusal keeps the box and the cursor on
        // its cell. Enter or a press on its own cell leaves the text as it is being typed.
        if (editor_.row == row && editor_.col == col) {
            focus(TateguFocus::Editor);
            return;
        }
        if (!storeOpenEditor()) return;
        setCursor(row, col);
    }
    if (col == 1) {
        openEditor(row, 1);
        return;
    }
    if (!table_.at(row).inUse()) return;
    if (col == 2) {
        if (entryActive_) endEntry(true);
        showDoorPanel(row);
        help_ = tategu_help::PickType;
        focus(TateguFocus::Grid);
    } else if (col >= 3 && col <= 5) {
        openEditor(row, col);
    }
}

// --- editor box ---

void TateguPanelLogic::openEditor(int row, int col)
{
    editor_.open = true;
    editor_.row = row;
    editor_.col = col;
    editor_.text = table_.at(row).field(col);
    caretToEnd_ = true;
    focus(TateguFocus::Editor);
}

void TateguPanelLogic::closeEditor()
{
    editor_ = TateguEditorBox();
}

bool TateguPanelLogic::storeOpenEditor()
{
    if (!editor_.open) return true;
    const int r = editor_.row, c = editor_.col;
    if (editor_.text == table_.at(r).field(c)) {
        closeEditor();
        return true;
    }
    const int told = plat::msgBoxCount();
    editorEnter();
    if (!editor_.open) return true;
    // Enter passes over a formula of value 0 or with other characters without a word; here the
    // user meant to go on, so the box that stays says why.
    if (plat::msgBoxCount() == told)
        plat::MsgBox(QStringLiteral("この計算式は登録できません。") + QChar(13) +
                         QStringLiteral("値が０より大きくなる式を 0123456789./*-+() で入力して下さい。") +
                         QChar(13) + QStringLiteral("ESCで入力を取り消せます。"),
                     plat::vbOKOnly | plat::vbExclamation, QStringLiteral("計算入力ｴﾗｰ"));
    setCursor(r, c);
    focus(TateguFocus::Editor);
    return false;
}

void TateguPanelLogic::TateguText_Change(const QString& typed)
{
    if (!editor_.open) return;
    QString text = cleanEditorText(editor_.text, typed);
    if (text != typed) caretToEnd_ = true;
    if (editor_.col == 1) {
        if (!table_.at(editor_.row).inUse() && !text.isEmpty() && text.at(0) >= u'0' &&
            text.at(0) <= u'9') {
            plat::MsgBox(QStringLiteral("建具記号の第１文字はアルファベットです。"),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("名称入力ｴﾗｰ"));
            text.clear();
            focus(TateguFocus::Editor);
        } else if (!holdsDigit(text)) {
            text = text.toUpper();
            caretToEnd_ = true;
        }
    }
    editor_.text = text;
}

void TateguPanelLogic::TateguText_KeyPress(int& keyAscii)
{
    if (!editor_.open) return;
    if (keyAscii > 0 && keyAscii < 0x10000 && refusedInText(QChar(keyAscii))) {
        keyAscii = 0;
        return;
    }
    if (keyAscii == plat::vbKeyEscape) {
        keyAscii = 0;
        closeEditor();
        focus(TateguFocus::Grid);
        return;
    }
    if (keyAscii == plat::vbKeyReturn) {
        keyAscii = 0;
        editorEnter();
    }
}

void TateguPanelLogic::editorEnter()
{
    const int r = editor_.row, c = editor_.col;
    QString t = editor_.text;
    TateguRec& rec = table_.at(r);

    if (c == 1) {
        if (t.isEmpty() && !rec.inUse()) {
            closeEditor();
            setCursor(r, 1);
            focus(TateguFocus::Grid);
            return;
        }
        if (t.isEmpty()) {
            const int answer = plat::MsgBox(
                u'[' + rec.建具名 + u']' + QStringLiteral("のデータは削除されます。"),
                plat::vbYesNo | plat::vbCritical | plat::vbDefaultButton2,
                QStringLiteral("データ削除警告"));
            if (answer != plat::vbYes) {
                focus(TateguFocus::Editor);
                return;
            }
            rec.clear();
            changed(r);
            closeEditor();
            setCursor(r, 1);
            setHelpForColumn();
            focus(TateguFocus::Grid);
            return;
        }
        if (table_.findName(t, r) != 0) {
            plat::MsgBox(QStringLiteral("同じ名前があります。"),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("名称入力ｴﾗｰ"));
            editor_.text.clear();
            focus(TateguFocus::Editor);
            return;
        }
        rec.建具名 = t;
        changed(r);
        closeEditor();
        setCursor(r, 2);
        setHelpForColumn();
        focus(TateguFocus::Grid);
        return;
    }

    if (c < 3 || c > 5) return;
    if (!t.isEmpty()) {
        const double v = TateguSiki_Value(t);
        if (v == 0) return;
        if (v < 0) {
            plat::MsgBox(QStringLiteral("計算値が－です。やり直して下さい。"),
                         plat::vbOKOnly | plat::vbExclamation, QStringLiteral("計算入力ｴﾗｰ"));
            editor_.text.clear();
            focus(TateguFocus::Editor);
            return;
        }
        // Above the limit the evaluator has already said the formula is wrong: keep it out.
        if (v > kValueLimit) return;
        if (!formulaCharsOnly(t)) return;
    }
    rec.field(c) = t;
    changed(r);
    closeEditor();
    if (c == 5)
        setCursor(std::min(r + 1, kTateguRows), 1);
    else
        setCursor(r, c + 1);
    focus(TateguFocus::Grid);
}

// --- door-type panel ---

void TateguPanelLogic::showDoorPanel(int row)
{
    door_ = DoorTypePanel();
    door_.shown = true;
    door_.row = row;
    door_.enabled.fill(true);
}

void TateguPanelLogic::hideDoorPanel()
{
    if (entryActive_) endEntry(true);
    door_ = DoorTypePanel();
    door_.enabled.fill(true);
}

void TateguPanelLogic::endEntry(bool restore)
{
    if (restore && entryActive_) {
        TateguRec& rec = table_.at(door_.row);
        rec.TYP = entryOldTyp_;
        rec.Sunpo = entryOldSunpo_;
        changed(door_.row);
    }
    entryActive_ = false;
}

void TateguPanelLogic::pickDoorType(int index, bool fromKey)
{
    if (!shown_ || !door_.shown || index < 1 || index > kDoorTypes) return;
    if (!fromKey && !door_.enabled[index]) return;
    const int r = door_.row;
    TateguRec& rec = table_.at(r);
    if (!rec.inUse()) return;
    if (!entryActive_) {
        entryActive_ = true;
        entryOldTyp_ = rec.TYP;
        entryOldSunpo_ = rec.Sunpo;
    }
    for (int b = 0; b < kSunpoCount; ++b) door_.boxText[b] = QString(sunpoLetter(b));
    rec.Sunpo = {};
    door_.enabled.fill(false);
    door_.enabled[index] = true;
    rec.TYP = QString::number(index);
    changed(r);
    setCursor(r, 2);
    door_.type = index;
    door_.cancelShown = true;
    for (int b = 0; b < kSunpoCount; ++b) door_.boxShown[b] = sunpoNeeded(index, b);
    help_ = tategu_help::Dimensions;
    focus(TateguFocus::Box, SunpoA);
}

void TateguPanelLogic::ComSnpoEnd_Click()
{
    if (!door_.shown) return;
    endEntry(true);
    door_.boxShown.fill(false);
    door_.cancelShown = false;
    door_.enabled.fill(true);
    door_.type = 0;
    help_ = tategu_help::PickType;
    focus(TateguFocus::Grid);
}

void TateguPanelLogic::SunpoText_Change(int box, const QString& text)
{
    if (box < 0 || box >= kSunpoCount) return;
    door_.boxText[box] = sunpoClean(box, text);
    caretToEnd_ = true;
}

void TateguPanelLogic::SunpoText_KeyPress(int box, int& keyAscii)
{
    if (keyAscii != plat::vbKeyReturn) return;
    keyAscii = 0;
    if (box < 0 || box >= kSunpoCount || !door_.shown || door_.type == 0) return;
    const int r = door_.row;
    TateguRec& rec = table_.at(r);
    const QString text = door_.boxText[box];
    const double v = sunpoValue(text);
    if (v > 99) {
        TateguSunpo_Warn();
        focus(TateguFocus::Box, box);
        return;
    }
    // Zero, nothing, or a negative value (which only a paste can bring) gives no dimension.
    if (v <= 0) return;
    const int type = rec.TYP.toInt();
    if (!sunpoNeeded(type, box)) return;

    std::array<QString, kSunpoCount> stored = rec.Sunpo;
    stored[box] = text;
    std::array<QString, kSunpoCount> formatted;
    for (int b = 0; b < kSunpoCount; ++b) formatted[b] = sunpoFormat(stored[b]);
    // A value that would put a cut or notch outside the opening is not taken at all.
    if (sunpoRefused(type, box, formatted)) return;
    rec.Sunpo[box] = text;

    const bool byStoredText = type == 1 || type == 7 || type == 8;
    int missing = -1;
    for (int b = 0; b < kSunpoCount && missing < 0; ++b) {
        if (b == box || !sunpoNeeded(type, b)) continue;
        const double have = sunpoValue(byStoredText ? stored[b] : formatted[b]);
        if (have <= 0) missing = b;
    }
    if (missing >= 0) {
        focus(TateguFocus::Box, missing);
        return;
    }
    buildFormulas(r, type, formatted);
}

void TateguPanelLogic::buildFormulas(int r, int type, const std::array<QString, kSunpoCount>& f)
{
    TateguSiki s = TateguSiki_Build(type, f);
    if (type != 1) {
        // A check only: the evaluator reports a formula it cannot evaluate; the formula is
        // kept as built all the same.
        for (QString* siki : {&s.面積計算式, &s.周長計算式, &s.底辺計算式}) {
            if (!siki->isEmpty()) TateguSiki_Value(*siki);
        }
    }
    TateguRec& rec = table_.at(r);
    rec.面積計算式 = s.面積計算式;
    rec.周長計算式 = s.周長計算式;
    rec.底辺計算式 = s.底辺計算式;
    changed(r);
    endEntry(false);
    setCursor(r, 3);  // leaving the type column closes the door-type panel
    setCursor(r, 4);
    setCursor(r, 5);
    setCursor(std::min(r + 1, kTateguRows), 1);
    focus(TateguFocus::Grid);
}

// --- requests ---

void TateguPanelLogic::focus(TateguFocus f, int box)
{
    focus_ = f;
    focusBox_ = box;
}

void TateguPanelLogic::changed(int row)
{
    if (row >= 1 && row <= kTateguRows) changed_[row] = true;
}

TateguFocus TateguPanelLogic::takeFocus(int* box)
{
    if (box) *box = focusBox_;
    return std::exchange(focus_, TateguFocus::None);
}

std::vector<int> TateguPanelLogic::takeChangedRows()
{
    std::vector<int> rows;
    for (int i = 1; i <= kTateguRows; ++i)
        if (changed_[i]) rows.push_back(i);
    std::fill(changed_.begin(), changed_.end(), false);
    return rows;
}

bool TateguPanelLogic::takeCaretToEnd() { return std::exchange(caretToEnd_, false); }

}  // namespace fittings
