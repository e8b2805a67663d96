#pragma once
// What the calculation sheet decides: the rows of the room on the sheet, the headers and
// data flags of all rooms, the part tabs and their captions, the cursor of each part grid,
// the remembered combo lists and the edit lock. It owns and wires the room header
// (RoomHeader, sheet/roomheader.h) and the row editor (RowEditor, sheet/roweditor.h). The
// screen turns its Qt events into the handlers below and theirs and shows the state they
// leave; messages go through plat::MsgBox. Nothing here knows a widget.
//
// The block operations and the row delete (sheet/blocks, sheet/rowdelete) reach the sheet
// through SheetHost, which this class implements. What the screen must redo after a handler
// comes as one-shot requests: the rows whose cells changed, a refill of the part on screen,
// where the focus goes, and whether the sheet is to be left.

#include "core/posname.h"
#include "core/records.h"
#include "core/roomstore.h"
#include "core/state.h"
#include "fittings/tategu.h"
#include "platform/fsresult.h"
#include "printing/sheetprint.h"
#include "sheet/combolists.h"
#include "sheet/roomheader.h"
#include "sheet/roweditor.h"
#include "sheet/sheethost.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace sheet {

class EntryPanels;
class HeyaNoList;

constexpr int kTabs = core::kPartCount;  // part tabs 0..4 = parts 1..5
constexpr int kTabNameBytes = core::kPosNameBytes;  // a tab caption is at most 6 bytes wide
constexpr int kGridCols = 4;             // No, 式備考, 細目／摘要／計算式, 備考/単位

// Colours (&HBBGGRR as the grid takes them).
constexpr quint32 kEndButtonColor = 0xFFFF80;    // RGB(128,255,255): the end button enabled
constexpr quint32 kEndButtonGrey = 0x8000000B;   // the inactive-border system colour
constexpr quint32 kFormulaCellColor = 0xC0E0FF;  // RGB(255,224,192)
constexpr quint32 kEntryBackColor = 0x4080FF;    // the room-name and multiplier boxes in use
constexpr quint32 kSelFocused = 0xFF8080;        // the grid's selection with the focus
constexpr quint32 kSelUnfocused = 0xFFC0C0;      // ... without it

// Where the screen puts the keyboard focus after a handler.
// ItemPanel: the open item panel, else the open work-item panel, takes it; CalcLine: the
// calculator pad's formula line.
enum class SheetFocus { None, Grid, Floor, RoomName, Baisu, RoomButton, TabName, RoomList, ItemPanel, CalcLine };


// What one row of a part grid shows: texts, alignments and back colours of columns 0..3,
// and whether it is a tall item row (two lines).
struct RowCells {
    std::array<QString, kGridCols> text;
    std::array<int, kGridCols> align{};      // FlexAlign values
    std::array<quint32, kGridCols> back{};   // 0: the grid's colour
    bool tall = false;
};
// The cells of data row `row` (1..256) as the sheet shows them.
RowCells rowCells(const core::KsanGyoRec& rec, int row);
// Column 3 of an item row: the attribute in 8 bytes, ")" (a blank when there is no
// attribute), the unit right-aligned in 4 bytes; empty without a unit.
QString itemUnitText(const core::KsanGyoRec& rec);

// The multiplier as the sheet stores it: three digits ("2" gives "002").
QString threeDigitMultiplier(const QString& digits);

// The calculation sheet (計算): rows, headers, cursor, flags and edit lock of the open room.
class KsanSheet : public SheetHost {
public:
    // `app` is the program's shared state.
    explicit KsanSheet(core::AppState& app);
    ~KsanSheet() override;

    // --- screen life
    // The screen was created: no block is being typed.
    void Load();
    // The screen became the active one (shown by the screen manager, or brought back):
    // reads the tab captions, the headers and data flags of all rooms, the first room, the
    // reference room, the fittings names and the five remembered lists, and lays out part 床.
    void Activate();
    // The screen's caption for the open project.
    QString caption() const;
    // The window's close (its close button, Alt+F4, the screen manager's unload): what
    // leaving the sheet does, before the window goes; refused while the plan screen stands
    // shown over the sheet (planScreenShown). The open panels close first as their
    // own close does (the entry panels'; the item panels store what was typed into them and
    // save the master's edits first; then the room list as its ESC does), a tab caption
    // typed into the name box and not yet Entered is kept as Enter keeps it, a name or
    // multiplier typed into the room header as leaving its box keeps it, the block check
    // runs, then the remembered lists and the room are saved; a room that could not be saved
    // asks whether to close without saving (lists that could not be written are only told).
    // True when the window may go; false when it stays, with a message saying what to finish
    // first.
    bool closeWindow();

    // --- room navigation
    void ComRoomMae_Click();   // 前室
    void ComRoomAto_Click();   // 次室
    // Direct entry of a room (前室, 次室): an open insert prompt is cancelled as its ESC
    // cancels it, a heading or a room header typed and not Entered is kept for the room it
    // was typed for as leaving its box keeps it, the part on screen is saved, room `room` is
    // read and entered. False when refused (no such room, the pad, the room list or a pending
    // room command; the item panels, which then take the focus; a heading or multiplier
    // refused; or a failed save).
    bool HeyaJump(int room);
    // The room button: checks the block at the row last left, then opens the room list.
    void ComRoomNb_Click();
    // Enter on the room button: saves the part on screen and opens the room list, cancelling an
    // open insert prompt of the sheet as its ESC does; a failed save keeps the list closed.
    void ComRoomNb_KeyDown(int& keyCode, int shift);

    // --- the room list
    HeyaNoList& heyaNo() { return *heyaNo_; }
    const HeyaNoList& heyaNo() const { return *heyaNo_; }
    bool heyaNoShown() const;
    // The room list's jump: reads room `room` from its files (nothing is saved: the part on
    // screen was saved when the list opened), shows part tab `tab` and enters the room.
    void HeyaNoJump(int room, int tab);
    // Reads the room on the sheet again from its files, after room files changed under it.
    // Files of it that cannot be read and were not told yet in this opening of the sheet are
    // told.
    void reloadRoom();

    // --- files that are there but could not be read
    // The files of the room on the sheet that could not be read when it was read: its saves
    // leave them as they stand on disk (the user's mend included), and a save that would write
    // what the user typed into one of them is refused, naming it. Read afresh with the room.
    const core::RoomUnread& roomUnread() const { return roomUnread_; }
    // What the last scan of all rooms and the reads since found unreadable of room `room`;
    // nullptr when nothing.
    const core::RoomUnread* unreadOf(int room) const;
    // Room `room` was read (by the room list, say): what of it could not be read.
    void noteUnread(int room, const core::RoomUnread& unread);
    // A scan of all rooms (the room list's, which used the rows on the sheet as scratch) found
    // these unreadable: kept for the list, the room on the sheet is read again, and the files
    // not told yet in this opening of the sheet are told in one message.
    void roomsScanned(core::RoomsUnread unread);
    // The room name the lists show: the header's, or 「（読み込めません）」 for a room whose
    // header is there but cannot be read, which is no free room.
    QString roomNameShown(int room) const;
    // The message for files that could not be read (their failure lines).
    static QString unreadText(const QStringList& lines);
    // The screen tells files that could not be read once it shows the room they belong to:
    // with `on`, what a handler has to tell waits for tellDeferred, which the screen calls after
    // showing the handler's outcome, and shows it in one message (true when it did). Without,
    // as in tests of the logic, it is told at once.
    void deferTelling(bool on) { deferTell_ = on; }
    bool tellDeferred();
    core::DKaz& dKazRef() { return dKaz_; }
    const QString& kojiFolder() const { return app_.project.KojiFolder; }
    // The part name the room store's scans and saves leave behind (CurBuiName).
    QString& curBuiName() { return app_.sheet.CurBuiName; }
    // What the calculation-sheet print takes from the sheet.
    printing::SheetPrintInput printInput() const;
    // 前室 and 次室 are usable (not while the room list is open).
    bool roomButtonsEnabled() const;

    // --- the room header (階, 室名, 倍数): its boxes' texts and handlers
    RoomHeader& header() { return header_; }
    const RoomHeader& header() const { return header_; }

    // --- part grids
    void KsanGrid_GotFocus(int tab);
    void KsanGrid_LostFocus(int tab);
    // The user moved the cursor of part grid `tab` to (row, col).
    void KsanGrid_UserMove(int tab, int row, int col);
    // The user scrolled part grid `tab`.
    void KsanGrid_Scroll(int tab, int topRow) { cur_[tab + 1].top = topRow; }
    // Keys of a part grid. ESC leaves the sheet, keeping what the tab-name box, the heading
    // box and the room header hold and was not Entered (refused while the plan screen stands
    // shown over the sheet); the row editor's keys come later.
    void KsanGrid_KeyDown(int tab, int& keyCode, int shift);

    // --- the row editor: Enter, INS and DEL on the part grids, the insert prompt, the
    // reference-row drop
    RowEditor& rowEditor() { return editor_; }
    const RowEditor& rowEditor() const { return editor_; }
    // The panels that Enter and the calculator keys open; none until set.
    void setEntryPanels(EntryPanels* panels) { panels_ = panels; }
    // The cursor goes to column 2 of `row` of the current part without the cursor rules, and
    // the grid takes the keyboard.
    void cursorBack(int row)
    {
        skipMove(row, 2);
        focusGrid(tab_ + 1);
    }
    // The hint on the button under the grid.
    const QString& hint() const { return hint_; }
    void setHint(const QString& text) { hint_ = text; }
    // The stacked-item legend is open: the sheet's keys wait until it closes.
    void setLegendOpen(bool open) { legendOpen_ = open; }
    bool legendOpen() const { return legendOpen_; }
    // The project folder the rooms are read from.
    const QString& projectFolder() const { return app_.project.KojiFolder; }
    // The pad or the item panel closed (their own close keys): the sheet is unlocked.
    void entryPanelClosed();
    // Opens the calculator pad on row `row` of the current part, column 2, with `text` in its
    // line (the heading combo's commit on a formula row).
    void openCalcPadAt(int row, const QString& text);
    // The calculator pad's hold on the tabs (all disabled while it opens) and its return to
    // a registered block (the end button enabled again).
    void setTabsEnabled(bool on) { tabsEnabled_ = on; }
    void enableEndButton()
    {
        endBack_ = kEndButtonColor;
        endEnabled_ = true;
    }
    // A cell that shows a text its row does not hold yet (the formula being typed); it goes
    // when the row is shown afresh from its data, when the pad closes or at a redraw.
    void showCellText(int part, int row, int col, const QString& text);
    void dropCellText(int part, int row, int col) { extraText_[part].erase({row, col}); changed(part, row); }
    const std::map<std::pair<int, int>, QString>& extraTexts(int part) const
    {
        return extraText_[part];
    }
    // 躯体楓丸呼出 on the pad's row: a room header typed and not Entered is kept as leaving its
    // box keeps it, the room is saved whole (the sheet reads it again when it comes back), the
    // call goes into the shared hand-over, the pad closes and the plan screen is to be shown. A
    // multiplier refused or a failed save keeps the user on the sheet.
    void ComT5call_Click();
    // Whether the plan screen is to be shown, once.
    bool takeShowPlanScreen() { return std::exchange(showPlan_, false); }
    // The fittings table as the sheet read it at its activation.
    const fittings::TateguTable& tategu() const { return tategu_; }
    // A remembered list for the panels that add to it, and its immediate save (false after
    // the message when it cannot be written).
    QStringList& comboListRef(ComboId id) { return lists_[id]; }
    bool saveComboList(ComboId id);
    int InsGyoPending() const { return flags_.InsGyo_Flag; }

    // --- what the item panels do to the sheet
    // Whether the work-item or the item panel is open on the sheet.
    bool itemPanelOpen() const { return itemPanel_; }
    // An item was written into row `row` of the part being filled (and `row` + 1 marked as an
    // item row): the cursor goes to column 2 of `next`, the row where entry goes on, and the
    // sheet's buttons are unlocked. With `panelStays` the work-item panel keeps the focus for
    // the next item of the block; otherwise the panels are closed and the sheet takes its
    // keys again. `blockComplete`: the block was registered already.
    void itemChosen(int row, int next, bool blockComplete, bool panelStays);
    // The work-item panel closed with ESC: the sheet takes its keys again with the cursor on
    // column 2 of the row being filled; `blankRow` first makes that row an empty row again.
    void itemPanelClosed(bool blankRow);
    // The panel asked to stay open (No to the blank-row question).
    void itemPanelReopened() { itemPanel_ = true; }
    // Delete in the item panel's choosing mode: the block state is derived again from the row
    // above `endRow`, where entry of the part goes on.
    void itemBlockState(int endRow);

    // --- part tabs
    // The user chose tab `tab` (the tab control shows it already). An index outside 0..4 is
    // ignored. A heading typed into the heading box and not Entered is stored in its row of
    // the part left first; one that opens the pad on its formula row keeps the part. An open
    // insert prompt is cancelled as its ESC cancels it.
    void SiageTab_UserClick(int tab);
    // A mouse button on the tab strip over tab `index` (X \ tab width); the right button
    // (2) opens the name box. An index outside 0..4 is ignored. An open name box renames the
    // tab it stands over: while it holds typed text any press leaves it there; an empty one
    // moves to the tab that is right-clicked.
    void SiageTab_MouseDown(int button, int index);
    // The text in the name box changed (typed or put there).
    void TabNameText_Change(const QString& text);
    // Enter in the name box with its text; other keys are the box's own. A refused name
    // empties the box, which stays open.
    void TabNameText_Enter(const QString& text);

    // --- buttons
    // The buttons stand for keys of the grid but leave the keyboard where it is: a heading
    // typed into the heading box and not Entered is stored in its row first (a heading that
    // opens the pad on its formula row keeps the sheet there).
    void ComKsanEnd_Click();
    void ComK_Gyo_INS_Click();
    void ComK_Gyo_DEL_Click();
    void KsanEdit_Lock();

    // --- state for the screen
    int room() const { return app_.sheet.CurHeyaNo; }
    const QString& CurHeyaNoText() const { return curHeyaNoText_; }
    int DspHeyaNo() const { return dspHeyaNo_; }
    const core::DKaz& dKaz() const { return dKaz_; }
    const std::array<QString, kTabs>& PosNameList() const { return posNames_; }
    const QStringList& comboList(ComboId id) const { return lists_[id]; }
    int ComboListIdx() const { return comboListIdx_; }
    int TateguCount() const { return tateguCount_; }
    int BlockKanryoFlag() const { return blockKanryo_; }
    void setBlockKanryoFlag(int v) { blockKanryo_ = v; }
    bool tabEnabled(int tab) const { return tab >= 0 && tab < kTabs && tabEnabled_[tab]; }
    bool tabsEnabled() const { return tabsEnabled_; }
    bool sheetShown() const { return sheetShown_; }
    bool endEnabled() const { return endEnabled_; }
    quint32 endBackColor() const { return endBack_; }
    bool rowButtonsEnabled() const { return rowButtonsEnabled_; }
    bool gridEnabled() const { return gridEnabled_; }
    quint32 selectionColor() const { return selColor_; }
    bool tabNameOpen() const { return tabNameOpen_; }
    int TabNameNo() const { return tabNameNo_; }
    // What the name box holds.
    const QString& tabNameText() const { return tabNameText_; }
    int RoundKeta() const { return app_.sheet.RoundKeta; }
    const core::KsanGyoData& sansyo() const { return *sansyo_; }
    int SansyoHeyaNo() const { return flags_.SansyoHeyaNo; }
    // Makes `room` the reference room: the rows on the sheet (unsaved edits included) when it
    // is the room on the sheet, else the room as its files hold it. Its files that could not be
    // read are told (their parts show empty).
    void loadReference(int room);
    // The part the reference panel shows (tab 0..4).
    void setSansyoTab(int tab)
    {
        if (tab >= 0 && tab < kTabs) sansyoTab_ = tab;
    }
    int HeyaIdoFlag = 0;    // a room move waits for its target
    int HeyaCopyFlag = 0;   // a part copy waits for its target

    // --- one-shot requests the screen takes after each handler
    SheetFocus takeFocus();
    // Rows of the part on screen whose cells are to be shown afresh.
    std::vector<int> takeChangedRows();
    // Whether every row of the part on screen is to be shown afresh (a redraw).
    bool takeRefill();
    // Whether the sheet is to be left for the start screen (ESC after saving).
    bool takeLeave();
    // Cell colours set outside the row rules (the cell being edited), applied after a row's
    // own cells.
    const std::map<std::pair<int, int>, quint32>& extraColors(int part) const
    {
        return extra_[part];
    }

    // --- seam for the reference panel's refresh. It does nothing until set.
    std::function<void()> onSansyoRefresh;
    // --- whether the plan screen called by 躯体楓丸呼出 stands shown (not only hidden) over the
    // sheet; never, until set. While it does, the sheet is not left: ESC, 終了 and the window's
    // close are refused with a message saying to end the plan screen first, and so are the
    // room list's insert, delete, move and copy (its jump and prints stay) and the row insert
    // and delete in the part of the call (planScreenHoldsRows).
    std::function<bool()> planScreenShown;
    // True, after its message under `title`, when the plan screen stands shown over the sheet:
    // what would leave the sheet, or change the rooms the plan screen's rows go back to, is
    // refused with it. The room list's operations give their own titles.
    bool planScreenHolds(const QString& title = QStringLiteral("終了エラー"));
    // As planScreenHolds, for a row insert or delete on part `part` of the room on the sheet:
    // true, after the message under `title`, only when that part is the call's, whose rows the
    // plan screen's rows go back to by their number. Other parts and rooms stay free.
    bool planScreenHoldsRows(int part, const QString& title);

    // --- SheetHost
    core::KsanGyoData& rows() override { return *rows_; }
    core::KsanGyoData& sansyoRows() override { return *sansyo_; }
    core::RoomHeaders& headers() override { return headers_; }
    SheetFlags& flags() override { return flags_; }
    core::SheetState& sheet() override { return app_.sheet; }
    int currentTab() const override { return tab_; }
    void setCurrentTab(int tab) override;
    int gridRow(int part) const override { return validPart(part) ? cur_[part].row : 0; }
    int gridCol(int part) const override { return validPart(part) ? cur_[part].col : 0; }
    void setGridRow(int part, int row) override;
    void setGridCol(int part, int col) override;
    int gridTopRow(int part) const override { return validPart(part) ? cur_[part].top : 1; }
    void setGridTopRow(int part, int row) override;
    void setCellText(int part, int row, int col, const QString& text) override;
    void setCellBackColor(int part, int row, int col, quint32 color) override;
    void setColAlignment(int part, int col, int alignment) override;
    void focusGrid(int part) override;
    bool calcPadVisible() const override { return calcPad_; }
    void hideCalcPad() override;
    void hideItemPanel() override { itemPanel_ = false; }
    void KsanEdit_Unlock() override;
    void KsanGrid_Dsp() override;
    void calcEqualsKey() override;
    int slider45() const override { return slider45_; }
    void setSlider45(int value) override { slider45_ = value; }
    int sansyoTab() const override { return sansyoTab_; }
    void refreshSansyo() override;
    bool Syukei2Dat_DelConfirm() override;
    void saveRoom(const QString& roomNoText) override;

    // Outcome of the last room save through saveRoom (false after a failure).
    bool lastSaveOk() const { return lastSaveOk_; }

    // The question Enter on the sheet asks before a change discards a readable second-order
    // table (2次集計表削除警告): true when the change may go on (no such table, or OK and the
    // table deleted). The room list asks the same before its operations discard the table.
    bool enterSecondOrderOk();

private:
    // The room header decides with the sheet's tab, panels, room headers and lists; the row
    // editor with its rows, cursor, flags, panels and edit lock.
    friend class RoomHeader;
    friend class RowEditor;
    struct Cursor {
        int row = 1, col = 1, top = 1;
    };
    static bool validPart(int part) { return part >= 1 && part <= kTabs; }
    void setRoom(int room);
    // Reads the room on the sheet from its files and notes what could not be read; returns
    // the failure lines of those files.
    QStringList loadRoom();
    // Reads room `room` as the reference room (from memory when it is the room on the
    // sheet); returns the failure lines of its files that could not be read.
    QStringList readReference(int room);
    // Tells `lines` in one message (unreadText): every one of them when `again`, else only
    // those not told yet in this opening of the sheet.
    void tellUnread(const QStringList& lines, bool again);
    // A save of the room on the sheet (part `part`, or the whole room for 0) that would write
    // what the user typed into a file that could not be read: true after the message naming
    // those files, the save refused.
    bool unreadTypedRefuses(int part);
    bool savePart(int part);
    bool saveWholeRoom();
    void roomEntry();
    void takeHandBack();
    // The way back from the plan screen keeps the sheet as it stands (its save failed, or an
    // entry stays open on it): what was handed back goes onto the sheet now by the rules of a
    // normal return, or the user is told it was not written. Nothing is left waiting.
    void takeHandBackInPlace();
    // Ends the hand-over: rows handed back and not written are told, with `why` above the
    // message's last line. Nothing is kept for a later return.
    void dropHandBack(const QString& why);
    void PosName_Load();
    bool PosName_Save();
    void KsanTateguDat_Load();
    void ComboLists_Load();
    bool ComboLists_Save();
    // The lists at `paths` could not be written: one message names them.
    void comboListsNotSaved(const QStringList& paths);
    void SiageTab_Click(int previousTab);
    void undoTabSwitch(int previousTab);
    void moveCursor(int part, int row, int col);
    void rowColChange(int part, int oldRow);
    // Moves the cursor of the current part without the cursor rules.
    void skipMove(int row, int col);
    void openItemPanel(int tab, int row);
    void openCalcPad(int tab, const QString& text);
    void sansyoFollow();
    // Sends ESC to the room list when it is open; true when it was.
    bool keyToRoomList();
    // The multiplier commit; false when the text was refused.
    bool baisuCommit();
    void changed(int part, int row);
    void focus(SheetFocus f) { focus_ = f; }
    void saveFailed(const plat::FsResult& why);
    // What leaving the sheet saves: the remembered lists (a failure is told, in one message)
    // and the room. False when the room could not be saved (told); the lists hold only
    // entries remembered for the next choice, so their failure alone does not count.
    bool saveForLeave();
    // The header boxes' texts kept as leaving each box keeps it; false when the multiplier
    // was refused (its message shown).
    bool storeHeaderTexts();
    // A caption typed into the name box and not Entered is kept as Enter keeps it; a box left
    // empty closes and renames nothing. False when the caption was refused (its message shown,
    // the box open).
    bool storeTabName();
    // The heading box's text stored in its row (EntryPanels::storeHeading).
    bool storeHeading();
    // An open insert prompt answered as its ESC answers it, before another part or room, or the
    // room list, shows.
    void cancelInsPrompt();
    // Before the sheet is left: the tab-name box, the heading box and the room header keep
    // what they hold and was not Entered, as above. False while one of them stays (refused,
    // with its message) or the heading opened the pad on its formula row.
    bool storeOpenBoxes();
    // The window stays: `text` is shown unless a message was shown since `boxesBefore`
    // (plat::msgBoxCount), and the focus goes to `f`.
    bool refuseClose(int boxesBefore, const QString& text, SheetFocus f);

    core::AppState& app_;
    core::KsanGyoDataPtr rows_;
    core::KsanGyoDataPtr sansyo_;
    core::RoomHeaders headers_;
    core::DKaz dKaz_;
    SheetFlags flags_;
    QString curHeyaNoText_ = QStringLiteral("001");
    int dspHeyaNo_ = 0;

    // The reference room.
    QString sansyoRM_NM_, sansyoFLR_NM_, sansyoBySu_;
    core::DKaz sansyoDKaz_;
    int sansyoTab_ = 0;

    // What could not be read: the room on the sheet's files (kept by its saves), every
    // room's as the scans and reads found them (for the lists), the part names, the fittings
    // table and the remembered lists (none of them saved over while so); and the failure lines
    // told in this opening of the sheet.
    core::RoomUnread roomUnread_;
    core::RoomsUnread roomsUnread_;
    plat::FsResult posNameUnread_;
    plat::FsResult tateguUnread_;
    std::array<plat::FsResult, kComboLists> comboUnread_;
    QStringList toldUnread_;
    bool deferTell_ = false;
    QStringList pendingTell_;

    std::array<QString, kTabs> posNames_;
    fittings::TateguTable tategu_;
    int tateguCount_ = 0;
    std::array<QStringList, kComboLists> lists_;
    int comboListIdx_ = -1;
    RoomHeader header_{*this};
    RowEditor editor_{*this};

    int tab_ = 0;
    std::array<Cursor, kTabs + 1> cur_{};
    int blockKanryo_ = 1;
    bool calcPad_ = false;
    bool itemPanel_ = false;
    int slider45_ = 3;

    // The edit lock and what the redraw shows.
    std::array<bool, kTabs> tabEnabled_{true, true, true, true, true};
    bool tabsEnabled_ = true;
    bool sheetShown_ = false;
    bool endEnabled_ = true;
    quint32 endBack_ = kEndButtonColor;
    bool rowButtonsEnabled_ = true;
    bool gridEnabled_ = true;
    quint32 selColor_ = kSelUnfocused;
    bool tabNameOpen_ = false;
    int tabNameNo_ = 0;
    QString tabNameText_;
    bool lastSaveOk_ = true;
    bool inTabClick_ = false;
    bool showPlan_ = false;

    EntryPanels* panels_ = nullptr;
    std::unique_ptr<HeyaNoList> heyaNo_;
    bool legendOpen_ = false;
    QString hint_;

    SheetFocus focus_ = SheetFocus::None;
    std::vector<char> changed_;
    bool refill_ = false;
    bool leave_ = false;
    std::array<std::map<std::pair<int, int>, quint32>, kTabs + 1> extra_;
    std::array<std::map<std::pair<int, int>, QString>, kTabs + 1> extraText_;
};

}  // namespace sheet
