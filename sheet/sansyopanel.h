#pragma once
// What the reference panel of the calculation sheet decides: the panel shows, read-only, one
// part of a second room of the project (the reference room) beside the sheet; its button
// opens a chooser of all rooms with a mark for every part that holds data; a double click
// there loads the room, from memory when it is the room on the sheet (its unsaved rows
// included), else from its files. While the calculator is open on a block still being typed,
// two clicks pick a run of the reference room's formula rows, which then follow the mouse
// and drop onto the sheet with a click (the drop itself is the sheet's: KsanSheet::referenceDrop).
//
// The reference room's rows and number belong to the sheet (Block_Touroku writes into them);
// the panel reaches them, the cursor and the open panels only through KsanSheet. Nothing here
// knows a widget: the screen forwards the panel's events to the handlers below and shows the
// state they leave.

#include "sheet/ksansheet.h"

#include "core/blockrows.h"
#include "core/records.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace sheet {

// The chooser: 室№, 階, 部 屋 名 and one column per part.
constexpr int kChooserCols = 8;
constexpr int kChooserPartCol = 3;  // column of part 1; part = column - 2

// Colours (&HBBGGRR).
constexpr quint32 kSansyoButtonColor = 0xFFFFC0;   // the reference button at first
constexpr quint32 kSansyoPickColor = 0xC0FFC0;     // first row picked; the picture over the panel
constexpr quint32 kSansyoCopyColor = 0x00C000;     // rows picked; the picture over the sheet
constexpr quint32 kSansyoIdleColor = 0xC0C0C0;     // the reference button after a copy
constexpr quint32 kChooserPanelColor = 0xC0C0C0;
constexpr quint32 kChooserFixedColor = 0xC0FFC0;
constexpr quint32 kChooserSelColor = 0xFF8080;
constexpr quint32 kChooserLabelColor = 0x80FF80;
constexpr quint32 kSansyoLabelFore = 0x8080FF;     // "参　照　画　面"
constexpr quint32 kSansyoFixedColor = 0xC0C0C0;

// What row `row` of a reference part shows: as on the sheet, except that a formula or total
// row without a value shows its attribute, and only item rows centre column 3.
RowCells sansyoCells(const core::KsanGyoRec& rec, int row);

// The block around `row` of part `part` of the reference rows: on a formula row with a text
// the run of formula rows it belongs to, closed by the first "(計)" row below; on a formula
// row without a text the block that would close there. Never reports an empty-text row as
// the last formula row.
core::BlockRange SansyoBlock_Range_Get(const core::KsanGyoData& rows, int part, int row);

// Where the picture of the picked rows is: over the reference grid or over the sheet's grid.
enum class DragOver { Reference, Sheet };

// The reference panel (参照): another room shown beside the sheet, rows dragged from it.
class SansyoPanel {
public:
    // Hooks itself into the sheet: the sheet's refresh of the reference rows and the end of a
    // drop reach this panel.
    explicit SansyoPanel(KsanSheet& sheet);
    ~SansyoPanel();
    SansyoPanel(const SansyoPanel&) = delete;
    SansyoPanel& operator=(const SansyoPanel&) = delete;

    // The sheet was activated (and loaded its reference room afresh): the chooser closes, a
    // copy under way ends without moving the cursor, and the panel is drawn.
    void Activate();

    // --- the room chooser
    // The reference button: opens the chooser over the panel (nothing when it is open); the
    // keyboard stays with the editor in use.
    void ComRoomSansyo_Click();
    // Lays out and fills the chooser, the current cell on the sheet's room and part.
    void SansyoHeyaNoGrid_Dsp();
    void SansyoHeyaNoGrid_UserMove(int row, int col);
    // Loads the room of the current row as the reference room; a part column also chooses
    // the part shown.
    void SansyoHeyaNoGrid_DblClick();
    void SansyoHeyaNoGrid_Scroll() { focusRule(); }
    // 閉じる[ESC].
    void ComSansyoPicEnd_Click();
    bool chooserShown() const { return chooserShown_; }
    int chooserRow() const { return chooserRow_; }
    int chooserCol() const { return chooserCol_; }
    // The last room that holds data (0 when none): the chooser's filled rows.
    int chooserRooms() const { return chooserN_; }
    QString chooserHeading(int col) const;
    QString chooserCell(int row, int col) const;
    static int chooserAlignment(int col);  // FlexAlign values
    static QString chooserHint();          // "ダブルクリックで決定"

    // --- the panel
    void SansyoTab_UserClick(int tab);
    void SanSyoGrid_Scroll() { focusRule(); }
    int tab() const { return sheet_.sansyoTab(); }
    const QString& tabCaption(int tab) const { return sheet_.PosNameList()[tab]; }
    // Row `row` (1..256) of the part shown, with the colours of a copy under way.
    RowCells cells(int row) const;
    // 参照･室№=012[会議室], or the copy's step.
    QString buttonCaption() const;
    quint32 buttonBack() const { return buttonBack_; }
    static QString labelCaption();  // "参　照　画　面"

    // --- copying formula rows
    // A click on row `row` of the reference grid: the first or the last row of a copy.
    void SanSyoGrid_Click(int row);
    // A mouse button (1 left, 2 right) on the reference grid or the sheet's grid: the right
    // one ends a copy under way.
    void SanSyoGrid_MouseDown(int button);
    void KsanGrid_MouseDown(int button);
    // Ends a copy: the picture goes, the sheet's cursor returns to the row it had at the
    // first pick and the sheet's grid takes the keyboard.
    void SansyoDrag_End();
    int SansyoCopy_Step() const { return step_; }
    int SansyoCopy_SttGyo() const { return stt_; }
    int SansyoCopy_EndGyo() const { return end_; }
    int SansyoCopy_SikiEnd() const { return sikiEnd_; }
    int SansyoCopy_KsanGyo() const { return ksanGyo_; }
    // The picture of the picked rows: shown, its lines (the rows' formulas) and its colour.
    bool dragShown() const { return dragShown_; }
    QStringList dragLines() const;
    quint32 dragBack() const { return dragBack_; }
    // The mouse moved over a grid while the picture is shown.
    void dragOver(DragOver where);

    // The Left key to the calculator's line (it closes the calculator when its caret stands
    // at the start); none until set.
    std::function<void()> calcLineLeft;

    // --- one-shot requests
    bool takeRedraw() { return std::exchange(redraw_, false); }
    bool takeChooserRefill() { return std::exchange(chooserRefill_, false); }
    SheetFocus takeFocus() { return std::exchange(focus_, SheetFocus::None); }

private:
    void load(int room, int col);
    void focusRule();
    void focusOnOpening();
    void resetCopy();
    void redraw() { redraw_ = true; }

    KsanSheet& sheet_;
    bool chooserShown_ = false;
    int chooserRow_ = 1, chooserCol_ = kChooserPartCol;
    int chooserN_ = 0;
    quint32 buttonBack_ = kSansyoButtonColor;

    int step_ = 0, stt_ = 0, end_ = 0, sikiEnd_ = 0, ksanGyo_ = 0;
    bool dragShown_ = false;
    quint32 dragBack_ = kSansyoPickColor;

    bool redraw_ = false;
    bool chooserRefill_ = false;
    SheetFocus focus_ = SheetFocus::None;
};

}  // namespace sheet
