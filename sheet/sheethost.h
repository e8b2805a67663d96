#pragma once
// What the block operations and the row delete need of the calculation-sheet screen. The
// screen implements SheetHost; tests fake it. The rows, the reference copy and the room
// headers stay owned by the screen; the operations reach them through the host.

#include "core/records.h"
#include "core/state.h"

#include <QString>

namespace sheet {

// Screen-level state of the calculation sheet that the block operations share with it.
struct SheetFlags {
    int InsGyo_Flag = 0;     // 1 after a row insert until the inserted row is dealt with
    int BlockEnd_Flag = 1;   // 1 = no block is under construction at the cursor
    int Edit_TabNo = 0;      // tab (0..4) where the current edit began
    int Edit_GyoNo = 0;      // grid row where the current edit began (the calculator's row)
    int Leave_GyoNo = 0;     // row of the part grid's cell last left
    int RowChange_Skip = 0;  // 1 = the next row change of the part grid is passed over
    int SansyoHeyaNo = 0;    // the room shown on the reference panel
};

// Back colours of the sheet's cells (&HBBGGRR as the grid takes them).
constexpr quint32 kColorWhite = 0xFFFFFF;
constexpr quint32 kColorTotal = 0xC0E0FF;  // value cells of the (計) and (倍計) rows
constexpr int kAlignRight = 7;             // ColAlignment: right, centred vertically

class SheetHost {
public:
    virtual ~SheetHost() = default;

    // --- data of the sheet
    virtual core::KsanGyoData& rows() = 0;        // the room on the sheet (KsanGyoData)
    virtual core::KsanGyoData& sansyoRows() = 0;  // the reference panel's copy (SansyoGyoData)
    virtual core::RoomHeaders& headers() = 0;     // RM_NM, FLR_NM, BySu of all rooms
    virtual SheetFlags& flags() = 0;
    // The room on the sheet (CurHeyaNo), its rounding (RoundKeta) and the calculator's
    // formula (CalcSiki) as the sheet holds them.
    virtual core::SheetState& sheet() = 0;

    // --- part tabs and part grids; part = tab + 1, grid row r shows data row r
    virtual int currentTab() const = 0;           // SiageTab.Tab, 0..4
    virtual void setCurrentTab(int tab) = 0;
    virtual int gridRow(int part) const = 0;
    virtual int gridCol(int part) const = 0;
    // Cursor moves behave as the grid's own: the screen's row-change handler sees them
    // unless RowChange_Skip was set first.
    virtual void setGridRow(int part, int row) = 0;
    virtual void setGridCol(int part, int col) = 0;
    virtual int gridTopRow(int part) const = 0;
    virtual void setGridTopRow(int part, int row) = 0;
    virtual void setCellText(int part, int row, int col, const QString& text) = 0;
    virtual void setCellBackColor(int part, int row, int col, quint32 color) = 0;
    virtual void setColAlignment(int part, int col, int alignment) = 0;
    // Enables the part grid and gives it the focus.
    virtual void focusGrid(int part) = 0;

    // --- panels and sheet procedures
    virtual bool calcPadVisible() const = 0;  // CalcPicture.Visible
    virtual void hideCalcPad() = 0;
    virtual void hideItemPanel() = 0;         // KsanMstSelectPic
    // Ends the edit lock of the sheet (計算 edit): the grids and buttons take clicks again.
    virtual void KsanEdit_Unlock() = 0;
    // Shows every row of the current part afresh (計算 grid display).
    virtual void KsanGrid_Dsp() = 0;
    // The calculator's "=" key: evaluates CalcSiki into row Edit_GyoNo of the current part
    // and, in a registered block, registers the block again.
    virtual void calcEqualsKey() = 0;
    virtual int slider45() const = 0;         // the rounding switch, 3..5
    virtual void setSlider45(int value) = 0;

    // --- reference panel
    virtual int sansyoTab() const = 0;        // SansyoTab.Tab
    // Shows the current part of the room on the reference panel again from the rows in
    // memory (the room list's column = current tab + 3, then its double click).
    virtual void refreshSansyo() = 0;

    // --- second-order totals and the room store
    // The warning before a sheet change when a readable second-order totals file exists;
    // OK deletes the file. False only when the user chose Cancel.
    virtual bool Syukei2Dat_DelConfirm() = 0;
    // Saves the whole room on the sheet (RoomData_Out) under the three-digit room number;
    // the screen reports a failed save to the user itself.
    virtual void saveRoom(const QString& roomNoText) = 0;
};

}  // namespace sheet
