/*
 * Shows another room's calculation rows as a read-only reference panel, lets the user choose that
 * room and part in a chooser grid, and copies a run of formula rows from it onto the sheet. A copy
 * runs in steps held in step_: with the calculator open, a first click on a formula row picks the
 * start (step 1), a second click picks the last row and arms the row editor's drop (step 2), and
 * the next click on the sheet grid drops the rows there. SansyoDrag_End clears the copy and
 * disarms the drop, whether the row editor or a right click ends it. The constructor hooks the
 * sheet's refresh and the row editor's drop end, and the destructor unhooks both.
 */
#include "sheet/sansyopanel.h"

#include "core/texthelpers.h"
#include "platform/msgbox.h"
#include "platform/waitdisplay.h"
#include "sheet/roweditor.h"

#include <algorithm>

namespace sheet {
namespace {

// Flex grid alignments.
constexpr int kLeft = 1, kCentre = 4, kRight = 7;

// A row whose text holds this ends the formulas of its block in SansyoBlock_Range_Get.
const QString kKei = QStringLiteral("(計)");

// Rows outside 1..kRowCount read as empty, so scans may step one row past either end of the sheet.
int kindAt(const core::KsanGyoData& d, int part, int row)
{
    return row >= 1 && row <= core::kRowCount ? d.at(part, row).GyoSyu : int(core::kGyoEmpty);
}

// Rows past the sheet read as empty.
QString textAt(const core::KsanGyoData& d, int part, int row)
{
    return row >= 1 && row <= core::kRowCount ? d.at(part, row).SmkMeiSiki : QString();
}

// The top of the run of rows of kind `kind` that ends at `row`.
int runTop(const core::KsanGyoData& d, int part, int row, int kind)
{
    while (row > 1 && kindAt(d, part, row - 1) == kind) --row;
    return row;
}

}  // namespace

// ---- cells ------------------------------------------------------------------------------------

RowCells sansyoCells(const core::KsanGyoRec& rec, int row)
{
    // The reference view differs from the sheet only in column 3: a formula row with no value
    // shows its Zokusei there, and column 3 is centred for item rows and right-aligned for all
    // others.
    RowCells c = rowCells(rec, row);
    if (rec.GyoSyu == core::kGyoFormula && rec.TekiyoAtai.isEmpty()) c.text[3] = rec.Zokusei;
    c.align[3] = rec.GyoSyu == core::kGyoItem ? kCentre : kRight;
    return c;
}

// Finds the block around a reference row from the rows alone; a part or row out of range returns
// the BlockRange as default-built.
core::BlockRange SansyoBlock_Range_Get(const core::KsanGyoData& d, int p, int row)
{
    core::BlockRange b;
    if (p < 1 || p > core::kPartCount || row < 1 || row > core::kRowCount) return b;
    if (textAt(d, p, row).isEmpty()) {
        // A formula row not typed yet: the block closes here.
        int r = row;
        while (r >= 1 && kindAt(d, p, r) != core::kGyoItem) --r;
        // Example: items on rows 2..4, formulas on 5..7, and an empty row 8 give items 2..4,
        // formulas 5..7, the total on 8 and (倍計) on 9. With no item row above, the item fields
        // keep their defaults.
        if (r >= 1) {
            b.SmkEndGyo = r;
            b.SmkSttGyo = runTop(d, p, r, core::kGyoItem);
        }
        b.SikiSttGyo = b.SmkEndGyo + 1;
        b.SikiEndGyo = row - 1;
        b.KeiGyo = row;
        b.BaiKeiGyo = row + 1;
        return b;
    }
    // The formulas start at the top of the row's run of formula rows; the scan below stops at a
    // blank formula row without a total, or at the first text holding "(計)".
    b.SikiSttGyo = runTop(d, p, row, core::kGyoFormula);
    for (int i = b.SikiSttGyo + 1; i <= core::kRowCount; ++i) {
        if (kindAt(d, p, i) == core::kGyoFormula && textAt(d, p, i).isEmpty()) break;
        if (textAt(d, p, i).contains(kKei)) {
            b.KeiGyo = i;
            b.SikiEndGyo = i - 1;
            b.BaiKeiGyo = i + 1;
            break;
        }
    }
    // The items end right above the formulas, and they get a start only when that row really is an
    // item row.
    b.SmkEndGyo = b.SikiSttGyo - 1;
    if (b.SmkEndGyo >= 1 && kindAt(d, p, b.SmkEndGyo) == core::kGyoItem)
        b.SmkSttGyo = runTop(d, p, b.SmkEndGyo, core::kGyoItem);
    if (b.KeiGyo == 0) {
        // No total yet: the formulas run to the last row with a text under the row, the row
        // itself when the next one is empty (never an empty row beyond it).
        int i = row;
        while (i < core::kRowCount && !textAt(d, p, i + 1).isEmpty()) ++i;
        // Example: text on row 10 and on rows 11 and 12, with row 13 empty, gives SikiEndGyo 12.
        b.SikiEndGyo = i;
    }
    return b;
}

// ---- life -------------------------------------------------------------------------------------

SansyoPanel::SansyoPanel(KsanSheet& sheet) : sheet_(sheet)
{
    sheet_.onSansyoRefresh = [this] {
        // The rows in memory are shown again; the chooser closes, as after a choice.
        chooserShown_ = false;
        // The chooser's current cell goes back to the part column of the sheet's current tab.
        chooserCol_ = sheet_.currentTab() + kChooserPartCol;
        redraw();
    };
    // A drop made or refused by the row editor ends the copy here, so the pick colours and the
    // armed rows are cleared.
    sheet_.rowEditor().onReferenceDropEnd = [this] { SansyoDrag_End(); };
}

SansyoPanel::~SansyoPanel()
{
    // Both hooks capture this panel, so they are emptied before it goes.
    sheet_.onSansyoRefresh = nullptr;
    sheet_.rowEditor().onReferenceDropEnd = nullptr;
}

// Each activation starts clean: no chooser, no armed drop, no copy under way.
void SansyoPanel::Activate()
{
    chooserShown_ = false;
    sheet_.rowEditor().disarmReferenceDrop();
    resetCopy();
    buttonBack_ = kSansyoButtonColor;
    redraw();
}

// ---- the chooser ------------------------------------------------------------------------------

QString SansyoPanel::chooserHint() { return QStringLiteral("ダブルクリックで決定"); }

QString SansyoPanel::chooserHeading(int col) const
{
    switch (col) {
    case 0: return QStringLiteral("室№");
    case 1: return QStringLiteral("階");
    case 2: return QStringLiteral("部 屋 名");
    default:
        return col >= kChooserPartCol && col < kChooserCols ? tabCaption(col - kChooserPartCol) : QString();
    }
}

// Rows past the last filled room are blank; the part columns read the part as col - 2.
QString SansyoPanel::chooserCell(int row, int col) const
{
    if (row < 1 || row > chooserN_) return QString();
    switch (col) {
    case 0: return core::threeDigits(row);
    case 1: {
        // A header that could not be read shows no floor, only that it cannot be read.
        const core::RoomUnread* u = sheet_.unreadOf(row);
        return u && !u->header.ok() ? QString() : sheet_.headers().FLR_NM[row];
    }
    case 2: return sheet_.roomNameShown(row);
    default:
        if (col < kChooserPartCol || col >= kChooserCols) return QString();
        // A part whose file cannot be read is shown as such, as the room list shows it.
        if (const core::RoomUnread* u = sheet_.unreadOf(row); u && u->part(col - 2)) return QStringLiteral("？");
        // "◎" marks a room and part whose dKaz count is at least 1.
        return sheet_.dKaz()(row, col - 2) >= 1 ? QStringLiteral("◎") : QString();
    }
}

int SansyoPanel::chooserAlignment(int col)
{
    return col == 0 || col == 1 ? kLeft : kCentre;
}

void SansyoPanel::ComRoomSansyo_Click()
{
    if (chooserShown_) return;
    SansyoHeyaNoGrid_Dsp();
    focusOnOpening();
}

// chooserN_ is the highest room with data or with a file that cannot be read; the scan goes down
// from the last room and stops at the first match. Example: data up to room 12 gives 12 rows. The
// wait bar only steps through those rooms.
void SansyoPanel::SansyoHeyaNoGrid_Dsp()
{
    chooserN_ = 0;
    // The filled rows reach the last room with data, or with a file that cannot be read.
    for (int room = core::kRoomCount; room >= 1 && chooserN_ == 0; --room) {
        if (sheet_.unreadOf(room)) chooserN_ = room;
        for (int part = 1; part <= core::kPartCount; ++part)
            if (sheet_.dKaz()(room, part) != 0) chooserN_ = room;
    }
    if (chooserN_ > 0) {
        plat::WaitDisplay& wait = plat::Wait();
        wait.barRange(0, chooserN_);
        wait.barVisible(true);
        for (int room = 1; room <= chooserN_; ++room) wait.barValue(room);
        wait.barVisible(false);
    }
    chooserRefill_ = true;
    chooserShown_ = true;
    // The current cell starts on the sheet's room and on the current tab's part column.
    chooserRow_ = sheet_.room();
    chooserCol_ = sheet_.currentTab() + kChooserPartCol;
}

void SansyoPanel::SansyoHeyaNoGrid_UserMove(int row, int col)
{
    chooserRow_ = std::clamp(row, 1, core::kRoomCount);
    // The fixed columns never hold the current cell.
    chooserCol_ = std::clamp(col, kChooserPartCol, kChooserCols - 1);
}

// Loads the room of the chooser's current row, on the part of its current column; ignored when the
// chooser is closed.
void SansyoPanel::SansyoHeyaNoGrid_DblClick()
{
    if (!chooserShown_) return;
    load(chooserRow_, chooserCol_);
    focusRule();
}

void SansyoPanel::load(int room, int col)
{
    sheet_.loadReference(room);
    chooserShown_ = false;
    // The reference tab changes only when the column is a part column.
    if (col >= kChooserPartCol && col < kChooserCols) sheet_.setSansyoTab(col - kChooserPartCol);
    redraw();
}

void SansyoPanel::ComSansyoPicEnd_Click()
{
    chooserShown_ = false;
    focusRule();
}

// The first open view wins: room list, then calculator, then item panel, then the grid; with none
// of them open the focus stays.
void SansyoPanel::focusRule()
{
    if (sheet_.heyaNoShown()) return void(focus_ = SheetFocus::RoomList);
    if (sheet_.calcPadVisible()) return void(focus_ = SheetFocus::CalcLine);
    if (sheet_.itemPanelOpen()) return void(focus_ = SheetFocus::ItemPanel);
    if (sheet_.sheetShown()) focus_ = SheetFocus::Grid;
}

void SansyoPanel::focusOnOpening()
{
    // Each later case overrides an earlier one; the chooser is worked with the mouse.
    SheetFocus f = SheetFocus::None;
    if (sheet_.sheetShown()) {
        if (sheet_.gridEnabled()) f = SheetFocus::Grid;
        if (sheet_.calcPadVisible()) f = SheetFocus::CalcLine;
    }
    // Unlike focusRule, the item panel wins over the calculator here.
    if (sheet_.itemPanelOpen()) f = SheetFocus::ItemPanel;
    else if (sheet_.heyaNoShown()) f = SheetFocus::RoomList;
    if (f != SheetFocus::None) focus_ = f;
}

// ---- the panel --------------------------------------------------------------------------------

QString SansyoPanel::labelCaption() { return QStringLiteral("参　照　画　面"); }

RowCells SansyoPanel::cells(int row) const
{
    const int p = tab() + 1;
    // The record row is clamped for reading, while the unclamped row is passed for its cells. The
    // picked first row, then the whole chosen run, get their own background.
    RowCells c = sansyoCells(sheet_.sansyo().at(p, std::clamp(row, 1, core::kRowCount)), row);
    if (step_ == 1 && row == stt_) c.back[2] = kSansyoPickColor;
    if (step_ == 2 && row >= stt_ && row <= end_) c.back[2] = kSansyoCopyColor;
    return c;
}

QString SansyoPanel::buttonCaption() const
{
    if (step_ == 1) return QStringLiteral("どの行までコピーか指示");
    // In step 2 with no drag shown the caption falls back to the room caption.
    if (step_ == 2 && dragShown_) return QStringLiteral("矢印の先をコピー先の行でクリック");
    const int room = std::clamp(sheet_.SansyoHeyaNo(), 1, core::kRoomCount);
    return QStringLiteral("参照･室№=") + core::threeDigits(room) + QLatin1Char('[') +
           sheet_.roomNameShown(room) + QLatin1Char(']');
}

void SansyoPanel::SansyoTab_UserClick(int tab)
{
    if (tab < 0 || tab >= kTabs) return;
    sheet_.setSansyoTab(tab);
    redraw();
    const int p = sheet_.currentTab() + 1;
    // The sheet grid of the current tab is moved to column 2 with RowChange_Skip set to 1 first.
    sheet_.flags().RowChange_Skip = 1;
    sheet_.setGridCol(p, 2);
    // The calculator first, then the open panels, then the sheet.
    if (sheet_.calcPadVisible()) focus_ = SheetFocus::CalcLine;
    else if (sheet_.heyaNoShown()) focus_ = SheetFocus::RoomList;
    else if (sheet_.itemPanelOpen()) focus_ = SheetFocus::ItemPanel;
    else if (sheet_.sheetShown()) focus_ = SheetFocus::Grid;
}

// ---- copying ----------------------------------------------------------------------------------

void SansyoPanel::SanSyoGrid_Click(int row)
{
    // With the room list or item panel open, a click only hands them the focus.
    if (row < 1 || row > core::kRowCount) return;
    if (sheet_.heyaNoShown()) return void(focus_ = SheetFocus::RoomList);
    if (sheet_.itemPanelOpen()) return void(focus_ = SheetFocus::ItemPanel);
    const int rp = tab() + 1;
    const bool picked = sheet_.sansyo().at(rp, row).GyoSyu == core::kGyoFormula;
    // A copy can start only while the calculator is open; the second pick does not need it.
    if (sheet_.calcPadVisible()) {
        if (calcLineLeft) calcLineLeft();
        if (step_ == 0) {
            const SheetFlags& f = sheet_.flags();
            const int calcPart = std::clamp(f.Edit_TabNo, 0, kTabs - 1) + 1;
            const int calcRow = f.Edit_GyoNo;
            // The block being edited on the sheet already has a (倍計) row, so the copy is refused
            // and the cursor goes back to the edited row.
            if (core::Block_Range_Get(sheet_.rows(), calcPart, calcRow, 2).BaiKeiGyo > 0) {
                plat::MsgBox(QStringLiteral("倍計の出ている計算式ブロックにコピーはできません。"),
                             plat::vbOKOnly | plat::vbExclamation, QStringLiteral("計算式コピーエラー"));
                sheet_.cursorBack(calcRow);
                if (sheet_.calcPadVisible()) focus_ = SheetFocus::CalcLine;
                else focus_ = SheetFocus::Grid;
                return;
            }
            if (!picked) return;
            // A total row or a formula row not typed yet starts no run of formulas.
            const int sikiEnd = SansyoBlock_Range_Get(sheet_.sansyo(), rp, row).SikiEndGyo;
            // A row past its formula run is no start: in the example above, clicking the blank row
            // 8 gives SikiEndGyo 7 < 8.
            if (sikiEnd < row) return;
            // The sheet row is kept so that SansyoDrag_End can put the cursor back on it.
            ksanGyo_ = sheet_.gridRow(sheet_.currentTab() + 1);
            stt_ = row;
            sikiEnd_ = sikiEnd;
            step_ = 1;
            buttonBack_ = kSansyoPickColor;
            return redraw();
        }
    }
    if (step_ != 1 || !picked) return;
    // A last row above the first leaves the first picked: the next click names the last row.
    if (row < stt_) return;
    step_ = 2;
    // The last row is clipped to the start's formula run: with a start of 5 and a run ending at 7,
    // a click on row 9 gives 7.
    end_ = std::min(row, sikiEnd_);
    dragShown_ = true;
    // From here the next click on the sheet grid drops rows stt_..end_.
    sheet_.rowEditor().armReferenceDrop(stt_, end_);
    redraw();
}

void SansyoPanel::SanSyoGrid_MouseDown(int button)
{
    // A right click (button 2) cancels any copy under way; on the sheet grid it does so only once
    // the drag is shown.
    if (button == 2 && step_ > 0) SansyoDrag_End();
}

void SansyoPanel::KsanGrid_MouseDown(int button)
{
    if (button == 2 && step_ > 0 && dragShown_) SansyoDrag_End();
}

QStringList SansyoPanel::dragLines() const
{
    QStringList lines;
    const int rp = tab() + 1;
    // With no copy, stt_ is 0 and the i >= 1 guard yields no lines.
    for (int i = stt_; i >= 1 && i <= end_; ++i) lines << sheet_.sansyo().at(rp, i).SmkMeiSiki;
    return lines;
}

void SansyoPanel::dragOver(DragOver where)
{
    if (dragShown_) dragBack_ = where == DragOver::Sheet ? kSansyoCopyColor : kSansyoPickColor;
}

void SansyoPanel::resetCopy()
{
    step_ = stt_ = end_ = sikiEnd_ = 0;
    ksanGyo_ = 0;
    dragShown_ = false;
}

void SansyoPanel::SansyoDrag_End()
{
    // The row and the step are read before resetCopy clears them; with no copy under way, only the
    // drop is disarmed, and there is no redraw, cursor move or focus change.
    const int back = ksanGyo_;
    const bool underWay = step_ > 0;
    sheet_.rowEditor().disarmReferenceDrop();
    resetCopy();
    if (!underWay) return;
    buttonBack_ = kSansyoIdleColor;
    redraw();
    if (back >= 1) sheet_.cursorBack(back);
    focus_ = SheetFocus::Grid;
}

}  // namespace sheet
