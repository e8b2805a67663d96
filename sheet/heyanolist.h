#pragma once
// What the room list of the calculation sheet decides: the list of all 256 rooms with floor,
// room name, multiplier and a mark for each part that holds data, its cursor, the remembered
// cell, the hint label, and the room operations it starts: the jump to a room and part,
// copying a part to another room, moving a room, deleting a room or a part, inserting a
// room, and the two print buttons. The screen turns its Qt events into the handlers below
// and shows the state they leave; messages go through plat::MsgBox. Nothing here knows a
// widget.
//
// The list works on the sheet it belongs to (the headers and data flags of all rooms, the
// room on the sheet) and on the room files of the open project. After every operation that
// changes room files the sheet reads the room it shows again, so that it never saves rows
// that belong to another room. While the plan screen stands shown over the sheet, the
// operations that renumber, move, delete or overwrite rooms are refused before they change or
// ask anything: its rows go back to the room of the call by its number.
//
// A file of a room that is there but cannot be read is never taken for an empty one: the list
// shows a header it cannot read as （読み込めません） (no free room) and such a part as ？; such
// a room counts as holding data for the delete's and the move's questions; a part copy neither
// takes such a part as its source nor writes over such a header or part of its target.

#include "core/records.h"
#include "core/roomjobs.h"
#include "core/roomstore.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace plat {
class Printer;
}
namespace printing {
class PrintControl;
class PrintPanel;
}  // namespace printing

namespace sheet {

class KsanSheet;

constexpr int kHeyaCols = 9;     // 室№, 階, 部屋名, 倍数, the five parts
constexpr int kHeyaPartCol = 4;  // column of part 1; part = column - 3

// Colours (&HBBGGRR).
constexpr quint32 kHeyaPanelColor = 0xC0FFC0;
constexpr quint32 kHeyaMarkColor = 0x00FFFF;  // yellow: the source of a pending copy or move
constexpr quint32 kHeyaWhite = 0xFFFFFF;

// Where the screen puts the keyboard focus after a handler of the list.
enum class HeyaFocus { None, List, Prompt };

// The room list (部屋番号) beside the sheet: choosing, adding and moving rooms.
class HeyaNoList {
public:
    explicit HeyaNoList(KsanSheet& sheet);  // a list acting on the sheet

    // Captions and texts of the panel.
    static QString jumpHint();         // the label's normal caption
    static QString insPromptText();    // "▲上挿入・下挿入▼"
    // The heading of column `col` and the text of room `row`'s cell in it.
    QString heading(int col) const;
    QString cellText(int row, int col) const;
    static int cellAlignment(int col);  // FlexAlign values

    // Lays the list out afresh from the headers and data flags in memory and shows it, the
    // cursor on the room and part on the sheet, which become the remembered cell.
    void HeyaNoGrid_Dsp();

    // Events of the list. UserMove follows a cursor move the user made.
    void HeyaNoGrid_KeyDown(int& keyCode, int shift);
    void HeyaNoGrid_KeyPress(int& keyAscii);
    void HeyaNoGrid_DblClick()
    {
        int k = 13;
        HeyaNoGrid_KeyPress(k);
    }
    void HeyaNoGrid_UserMove(int row, int col);  // the user moved the list's cursor
    // The buttons under the list stand for keys.
    void ComRoomEND_Click() { sendKey(27); }
    void ComRoomINS_Click() { sendKey(45); }
    void ComRoomDEL_Click() { sendKey(46); }
    void ComRoomIDO_Click() { sendKey(77); }
    void ComRoomCPY_Click() { sendKey(67); }
    // The insert prompt over the room name of the cursor row.
    void INStext_KeyDown(int keyCode);
    void INStext_Click(int selStart);
    // The print buttons: every room with a mark, or the room of the cursor row.
    void ComKsanALLinsatu_Click();
    void ComKsanECHinsatu_Click();

    // The print run the buttons start (none: the buttons do nothing).
    void setPrinting(plat::Printer* printer, printing::PrintControl* control,
                     printing::PrintPanel* panel)
    {
        printer_ = printer, printControl_ = control, printPanel_ = panel;
    }
    // The renames of room folders; the program's own unless a test puts another.
    core::FolderRename rename = core::noReplaceRename();

    // --- state for the screen
    bool shown() const { return shown_; }
    int row() const { return row_; }
    int col() const { return col_; }
    int HeyaMotoGyo = 0, HeyaMotoCol = 0;
    const QString& labelCaption() const { return label_; }
    quint32 labelBack() const { return labelBack_; }
    bool printButtonsShown() const { return printShown_; }
    bool wholeRows() const { return wholeRows_; }  // SelectionMode 1
    quint32 cellBack(int row, int col) const;
    bool insPromptShown() const { return insPrompt_; }

    // --- one-shot requests
    HeyaFocus takeFocus() { return std::exchange(focus_, HeyaFocus::None); }
    bool takeRefill() { return std::exchange(refill_, false); }
    std::vector<int> takeChangedRows() { return std::exchange(changed_, {}); }

    // The operations (the keys call them).
    void RoomBui_Copy();
    void RoomBui_Delete();
    void Room_Move();
    void INStext_Heya_Show();

private:
    void sendKey(int keyCode)
    {
        int k = keyCode;
        HeyaNoGrid_KeyDown(k, 0);
    }
    // True, after the sheet's message under `title`, while the plan screen stands shown over
    // the sheet: the list stays as it stands and the focus goes to `back`.
    bool planScreenRefuses(const QString& title, HeyaFocus back);
    void jump();
    void endPending(bool move);
    void markSource(int row, int col, quint32 color);
    void normalLabel();
    void rescan();
    void cursorTo(int row, int col);
    void changed(int row) { changed_.push_back(row); }
    // Reads room `room` into the list's work rows, its header and flags into the sheet's;
    // returns what of it could not be read (noted with the sheet, shown as such).
    core::RoomUnread readRoom(int room);
    bool settleFirst();
    bool dropSecondOrder();
    void copySecondStep();
    void copySourceRefused(int src, int part, core::CopySource source);
    void copyTargetUnread(int dst, const plat::FsResult& why);
    void moveSecondStep();

    KsanSheet& sheet_;
    core::KsanGyoDataPtr work_;  // rooms read and written by the copy and the move
    bool shown_ = false;
    int row_ = 1, col_ = kHeyaPartCol;
    QString label_;
    quint32 labelBack_ = kHeyaWhite;
    bool printShown_ = true;
    bool wholeRows_ = false;
    bool insPrompt_ = false;
    std::map<std::pair<int, int>, quint32> back_;

    plat::Printer* printer_ = nullptr;
    printing::PrintControl* printControl_ = nullptr;
    printing::PrintPanel* printPanel_ = nullptr;

    HeyaFocus focus_ = HeyaFocus::None;
    bool refill_ = false;
    std::vector<int> changed_;
};

}  // namespace sheet
