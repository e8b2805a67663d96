#pragma once
// What the totals screen decides: its activation (tab names, merged master files, the
// first-order tables), the part tabs, the merging of item columns and the closing. The screen
// forwards its Qt events to the handlers below and shows the state they leave; messages go
// through plat::MsgBox. Nothing here knows a widget.

#include "totals/masterdmy.h"
#include "totals/syukei1.h"
#include "totals/syukei2.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace totals {

// What the activation reads of the shared state.
struct SyukeiContext {
    QString kojiFolder;    // the open project, ending with "\"
    QString kojiName;  // the project's name (工事名)
    QString masterFolder;  // the project's master copy, T6M<NNN>_<name>
    QString progDrv;       // the program folder's drive, "C:"
};

// Grid rows of a part table: the nine heading rows, then room r at row r + 8.
constexpr int kTogoRow = 7, kGokeiRow = 8, kHeadRows = 9;
// Item columns a grid shows: column numbers have three digits, as the merge marks write them.
constexpr int kSyukeiScreenCols = 999;

// A remembered list of the program folder (count, then the entries), at most its first 129
// entries, those a list may hold (core::comboEntryAllowed) in the reverse of their file order.
// A file that is there but cannot be read gives an empty list, and `unreadable`, when given,
// names it and why.
QStringList SyukeiComboList_Load(const QString& progDrv, const QString& fileName,
                                 plat::FsResult* unreadable = nullptr);

// Lines the message of left-out items lists at most; the rest are counted.
constexpr int kLeftOutLines = 20;

// The message the totals give on opening when rooms hold items whose quantities reach no
// column (Syukei1_LeftOut): each room with its number and name, the part's tab name, the item
// and its quantity, at most kLeftOutLines of them, and what to do. Empty when none.
QString Syukei1_LeftOutMessage(const std::vector<Syukei1LeftOut>& leftOut, const Syukei1Table& table,
                               const std::array<QString, 5>& partNames);

// What the totals read and could not, although it is there (a link in a file's place, another
// owner's file, a folder in its place, a read error), each naming its file and why. None of it
// is taken for an empty file: a room part among it is left out of the first-order tables, the
// other parts of its room still count.
struct SyukeiUnread {
    std::vector<std::pair<int, core::RoomUnread>> rooms;  // room number and its files, in room order
    std::vector<plat::FsResult> masters;  // the master copy's work-item names and part masters
    plat::FsResult posNames;              // PosName.T6d: the tab names are the fixed ones
    plat::FsResult unitList;              // TNI_ComboName of the program folder

    bool any() const;
    // The failure lines of the files the second-order table is built from: room parts, the
    // master copy, the part names (not room headers nor the unit list), each file once.
    QStringList secondOrderLines() const;
};

// The rooms of `rooms` with files that could not be read.
std::vector<std::pair<int, core::RoomUnread>> Syukei1_UnreadRooms(const SyukeiRooms& rooms);

// The message the totals give on opening when files could not be read: each room with its
// number, name and what of it is left out (its parts by tab name, or its name and floor), the
// master files and the part names, every file named with why, at most kUnreadLines files
// (the rest counted). Empty when nothing is unread.
constexpr int kUnreadLines = 20;
QString Syukei_UnreadMessage(const SyukeiUnread& unread, const Syukei1Table& table,
                             const std::array<QString, 5>& partNames);
// The same after a print of the first-order tables: that the printed tables were made without
// those files (the unit list, which is not on paper, left out). Empty when nothing is unread.
QString Syukei_PrintedUnreadMessage(const SyukeiUnread& unread, const Syukei1Table& table,
                                    const std::array<QString, 5>& partNames);

// The totals screen (集計): tab names, merged masters and first-order tables, without widgets.
class SyukeiScreenLogic {
public:
    // The activation build: tab names, the merged master files, the rooms and the first-order
    // tables. The wait display's bar runs 0..25 and is hidden at the end. Files that could not
    // be read are told first (Syukei_UnreadMessage).
    void Activate(const SyukeiContext& context);
    // The same from tables made elsewhere (tests, benchmarks).
    void setTables(const SyukeiContext& context, Syukei1Table table);
    // What the activation could not read.
    const SyukeiUnread& unread() const { return unread_; }
    // What a print of the first-order tables tells once it has run (Syukei_PrintedUnreadMessage).
    QString printedUnreadMessage() const { return Syukei_PrintedUnreadMessage(unread_, table_, posNames_); }

    // The second-order build: what it reads from that could not be read (the activation's,
    // and the master's work-item names read anew now), as failure lines; empty when all reads.
    QStringList secondOrderUnread();
    // The second-order table built from the first-order tables as they stand, merges
    // included (Syukei2_Make); `dropped` lists what the format cannot hold.
    Syukei2Table secondOrderTable(QStringList* dropped);

    QString caption() const;
    const std::array<QString, 5>& PosNameList() const { return posNames_; }
    const QStringList& taniList() const { return taniList_; }  // the units (単位) of the project's masters
    const Syukei1Table& table() const { return table_; }
    // Item columns a part's grid shows (all of them up to the screen's limit).
    int shownCols(int part) const;
    int shownMaxCol() const;
    int tab() const { return tab_; }

    // Part tab switch; a pending merge selection is given up (it belongs to its part).
    void SYUKEYTab_Click(int tab);
    // A click on the grid of the current tab, on grid cell (row, col).
    void SYUKEYGrid_Click(int row, int col);
    // 統合終了.
    void ComTogoEnd_Click();
    // 集計表閉じる: deletes the merged master files. The screen then closes.
    void ComSyukeyEnd_Click();

    // The merged value (統合値) of item column j of a part, as the second-order build reads it:
    // empty, the merged sum with its tag, "→NNN" or "NNN←".
    const QString& TogoAtai(int part, int j) const;
    // What row 7 of the column shows: the mark of a pending selection, else its merged value.
    QString togoCell(int part, int j) const;
    // Whether 統合終了 is shown (a selection is pending).
    bool togoEndShown() const { return selPart_ != 0; }
    const std::vector<int>& selection() const { return sel_; }

    // One-shot request: the grid cell of the current tab to make current and focus.
    bool takeFocus(int& row, int& col);

private:
    void undoMerge(int part, int c);
    void clearSelection();
    void focus(int row, int col);

    void loadLists(const SyukeiContext& context);
    void install(const SyukeiContext& context, Syukei1Table table);

    SyukeiContext context_;
    SyukeiUnread unread_;
    QStringList masterNames_;     // the work-item names the second-order build reads
    bool masterNamesRead_ = false;
    std::array<QString, 5> posNames_;
    QStringList taniList_;
    Syukei1Table table_;
    std::array<std::vector<QString>, 6> togo_;  // per part, columns 1..count
    int tab_ = 0;
    int selPart_ = 0;       // the part of the pending selection, 0 when none
    std::vector<int> sel_;  // its columns in click order; the first is the target
    bool focusPending_ = false;
    int focusRow_ = 0, focusCol_ = 0;
};

}  // namespace totals
