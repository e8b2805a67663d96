#pragma once
// The shared state of the program: project, store, master, sheet and plan state, the font
// sizes and the project list. One instance, owned by the application, reachable from every
// screen through core::state(). Tests reset it with resetState().
//
// Besides it the program keeps only the installed seams of outside services (message boxes,
// folder browser, wait display, DoEvents, clock, printer, screen size), the platform layer's
// drive root and its record of the temporary files being written, and the screen manager's
// list of screens. Logic that the sheet calls (blocks, row deletion, the room store, the
// title file, the item master) and the logic of the master screens (set list and its
// commands, work-item and item editors, drive change, write-back, the set's index) take the
// state through their host, at construction or as parameters, instead of reaching
// core::state().

#include "core/itemmaster.h"
#include "core/records.h"

#include <QString>

#include <array>

namespace core {

struct ProjectState {
    QString KojiFolder;  // project folder, ending with "\" ("" when none is open)
    QString KojiName;  // project name (工事名)
    QString KojiNo;      // three digits; "" or "0" when no project is open
    QString SekiDay;     // estimate date
    // A new project being entered: an empty slot of the project list was opened and the
    // date's Enter has not yet made (or taken) its folder. Set anew whenever a slot is opened
    // (start's KojiOk_Click), cleared once the folder stands and when the project is closed;
    // read only while KojiNo names a slot. A project that is not new was on disk: when its folder is
    // missing it has gone (moved or deleted), and nothing may make it again.
    bool KojiNewEntry = false;
};

struct StoreState {
    QString ProgDrv;     // drive of the program folder, "C:"
    QString DataDrv;
    QString DataFolder;
    QString DataPath;    // the data folder
    QString MasterDrv;   // drive of the master library
};

struct MasterState {
    QString MasterFolder;     // folder name of the current set
    QString MasterNo;         // its three-digit number
    QString CurMasterName;
    QString MasterStamp;      // 12-digit stamp of the last master edit
    QString MasterSaveStamp;  // the stamp last read or saved
    std::array<QString, 258> KmkNameList;       // work-item names 1..256
    std::array<QString, 513> MasterFolderList;  // library set folder names 1..512
    int MasterCount = 0;
    std::array<std::array<qint16, 6>, 258> SaimokuCountTbl{};  // items per work item, part
    std::array<QString, 65> MasterKohoList;  // candidate sets of the project being opened
    int MasterKohoCount = 0;  // how many of MasterKohoList are used
    QString MasterNameRead;                      // set name as read from MasterName.t6d
    std::array<qint16, 258> KmkUmuList{};        // 1 when work item i has a name
    int MasterSelRow = 0;                        // set-list row of the set in use
    // The files of the current set that the last index load found there but could not read:
    // the work-item editor neither offers such a work item as free nor writes over them.
    MasterUnread Unread;
};

struct SheetState {
    int CurHeyaNo = 0;  // room on the sheet, 1..256 (部屋番号)
    QString CurBuiName;  // name of the part on screen (部位: 床 巾木 壁 壁見切 天井)
    int RoundKeta = 0;   // 3, 4 or 5; 0 until a sheet sets it
    QString CalcSiki;  // the formula in the calculator (計算式)
    QString CalcKekka;  // its result text (計算結果)
    QString CalcSikiMae;  // the previous distance typed on the plan calculator
    bool Syukei2Umu = false;  // whether the project has a second-order totals file (集計2 有無)
};

// The printer and paper chosen in the last print set-up, selected again before the next one:
// empty and 0 until the first print of the run.
struct PrinterKeep {
    QString PrnDeviceName;
    int PrnPaperSize = 0;    // Windows paper code (9 = A4, 256 = user-defined)
    int PrnOrientation = 0;  // 1 portrait, 2 landscape
    int PrnPaperBin = 0;
    QString PrnOutputFile;   // the PDF file of a print to a file
};

// What the plan screen keeps for the whole run, also while the screen itself is gone.
struct PlanState {
    QString T5KojiFolder;  // the structural project folder ("" until one is chosen; never stored)
    int CurFlrNo = 0;      // the floor last shown
};

// The eleven font sizes, F-6 .. F+6 without F+1 and F+3.
struct FontSizeSet {
    float FontSize_M6 = 0, FontSize_M5 = 0, FontSize_M4 = 0, FontSize_M3 = 0, FontSize_M2 = 0,
          FontSize_M1 = 0, FontSize_0 = 0, FontSize_P2 = 0, FontSize_P4 = 0, FontSize_P5 = 0,
          FontSize_P6 = 0;
};

// The 512 slots of the project list, filled by the data-folder scan.
struct ProjectList {
    std::array<QString, 513> KojiNameList;  // project name of each slot (工事名)
    std::array<QString, 513> KojiDayList;  // estimate date of each slot (積算日)
    std::array<QString, 513> KojiMstDrvList;  // drive of the master set of each slot
    std::array<QString, 513> KojiMstNoList;  // number of the master set of each slot
    std::array<QString, 513> KojiMstNameList;  // name of the master set of each slot
    std::array<QString, 513> KojiFolderList;  // the folder the scan found for each slot
    // Why the title file of a slot's folder could not be read although it is there (its name
    // and date then stay empty, and the slot is no free one); ok for every other slot.
    std::array<plat::FsResult, 513> KojiTytleUnread;
    int KojiSelRow = 0;  // the selected slot of the project list
};

// At most this many formula rows come back from one visit of the plan screen.
constexpr int kMakeSikiMax = 20;

// The hand-over record between the calculation sheet and the plan takeoff screen; what the
// two screens do with it is handover/handover.h.
struct T5HandOver {
    // --- the call (written by the sheet's 躯体楓丸呼出)
    QString T5Call_HeyaNo;    // room on the sheet, three digits; "" when idle
    QString T5Call_SansyoNo;  // room of the reference panel, three digits
    int T5Call_Bui = 0;       // part tab 0..4
    int T5Call_Gyo = 0;       // row of the call 1..256, the first row to receive a made row;
                              // above 0 while a hand-over is pending
    // How many rows the plan screen may make: the offset from the row of the call of the first
    // row below it that is used, or that would lie past row 256; 0 when all 20 rows below
    // are free.
    int T5Call_AkiGyo = 0;
    // The call's row as it stood at the call. The rows handed back go onto it only while it still
    // holds exactly this: what the user typed there, or moved there, meanwhile is never replaced.
    KsanGyoRec T5Call_Rec;

    // --- the rows made on the plan screen (1..MakeSiki_Count)
    int MakeSiki_Count = 0;
    std::array<QString, kMakeSikiMax + 1> MakeSiki_GyoNo;  // sheet row of made row n, as text
    std::array<QString, kMakeSikiMax + 1> MakeSiki_Name;   // label "[2]1-③"
    std::array<QString, kMakeSikiMax + 1> MakeSiki_Siki;   // formula; a leading ▲ deducts

    // --- handed back by 採用し終了 (rows 1..T5Ret_Count go to T5Call_Gyo + n - 1)
    bool T5Ret_Adopted = false;
    int T5Ret_Count = 0;
    std::array<QString, kMakeSikiMax + 1> T5Ret_SikiBiko;  // heading of row n
    std::array<QString, kMakeSikiMax + 1> T5Ret_Siki;      // formula of row n

    bool pending() const { return T5Call_Gyo > 0; }
    // Whether 採用し終了 handed rows back that are still to be written.
    bool rowsHandedBack() const { return pending() && T5Ret_Adopted && T5Ret_Count > 0; }
    // The most rows the plan screen may make for this call.
    int rowLimit() const { return T5Call_AkiGyo > 0 ? T5Call_AkiGyo : kMakeSikiMax; }
};

struct AppState {
    ProjectState project;
    StoreState store;
    MasterState master;
    SheetState sheet;
    PlanState plan;
    FontSizeSet fonts;
    ProjectList projects;
    T5HandOver t5;            // the hand-over between the sheet and the plan screen
    float StartFormLeft = 0;  // the start screen's Left when it was last unloaded
    float PrnTwipsX = 15;
    float PrnTwipsY = 15;
    PrinterKeep printer;
};

AppState& state();
void resetState();

}  // namespace core
