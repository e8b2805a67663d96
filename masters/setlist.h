#pragma once
// The master-set list of the start screen: one panel in one of several modes (library edit,
// new set, pending copy, pending rename, project, write-back); the caption of its label
// follows the mode. This holds what the panel shows (rows, caption, buttons) and decides what
// its handlers do; the screen draws the view and carries out the screen steps (showing other
// panels, moving focus, rescanning the data folder). The list works on the state it is given
// at construction (the open project, the master drive, the current set and the library's
// listing, the project list's row); the set commands act on that state through the list.


#include "core/state.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace masters {

// The mode captions, exactly as the panel shows them.
namespace caption {
QString Edit();           // 編集するマスターを選んで下さい
QString New();            // 新規マスターデータ作成です。
QString CopyTarget();     // コピー先を指示して下さい｡
QString Rename();         // マスター名称を入力して下さい
QString UseOne();         // このマスターを使います
QString UseMany();        // マスターデータを選んで下さい
QString WriteBackOne();   // 元マスタが変更されています。元マスターを上書きします
QString WriteBackMany();  // 元マスタ名が変更されています。元マスタを選んで下さい
}  // namespace caption

enum class SetListMode {
    Other,          // not shown yet: no caption
    LibraryEdit,    // Edit: a library set is chosen for editing
    LibraryNew,     // New: an empty slot (or the project's new set) takes a name
    CopyPending,    // CopyTarget: a copy waits for its empty slot
    RenamePending,  // Rename: the name box renames a set
    Project,        // UseOne / UseMany: the open project takes a set
    WriteBack,      // WriteBackOne / WriteBackMany: the project's set goes back to the library
};
// The caption of a mode; `several` picks the plural caption where a mode has two (more than
// one set offered).
QString SetListMode_Caption(SetListMode mode, bool several = false);

struct SetListButton {
    QString caption;
    bool visible = true;
    bool enabled = true;
};

// What the panel shows.
struct SetListView {
    static constexpr int kColumns = 4;
    QString caption;                                    // LabelMasterSelect
    std::vector<std::array<QString, kColumns>> cells;   // row 0 the headings
    std::vector<int> nameLeftRows;  // rows whose name cell is left-aligned (a set just named)
    double gridHeightRows = 10.3;  // grid height in heights of row 0
    bool libraryLayout = true;     // buttons at their load-time places, else one row under the grid
    SetListButton kettei, copy, namCng, kill, end;      // 決定 コピー 名称変更 削除 閉じる
    bool panelVisible = false;
    bool nameBoxVisible = false;   // MSTR_NameText
    bool highlightAlways = true;   // the selection shows (not while the copy label floats)
};

// The name box laid over the name cell of a row.
struct NameBoxOpen {
    int row = 0;
    QString text;
};

// Screen state the handlers look at.
struct SetListScreen {
    bool kmkEditorShown = false;   // MstEditPicture
    bool itemEditorShown = false;  // MST_S_Picture
};

class SetList {
public:
    explicit SetList(core::AppState& app) : app_(app) {}
    // The state the list and its set commands work on.
    core::AppState& app() const { return app_; }
    // The library of the master drive in use.
    QString library() const;

    // MasterSelect_Dsp: fills the list from entries 1..count of a list of set folder names
    // (entry 0 unused); library mode when no project is open, else project mode. The name box
    // is closed and a rename waiting for it ends.
    void MasterSelect_Dsp(int count, std::span<const QString> list);
    const SetListView& view() const { return view_; }
    SetListMode mode() const { return mode_; }
    // Sets the mode and with it the caption.
    void setMode(SetListMode mode, bool several = false);
    const QString& caption() const { return view_.caption; }
    void hidePanel() { view_.panelVisible = false; }

    // What the set commands (copy, rename, delete, drive, write-back) change in the view.
    void setNameBoxVisible(bool on) { view_.nameBoxVisible = on; }
    void setHighlightAlways(bool on) { view_.highlightAlways = on; }
    // 決定, コピー and 削除 together.
    void enableKetteiCopyKill(bool on);
    // The name just typed for the set of a row stands in its name cell, left-aligned.
    void showSetName(int row, const QString& name);
    void setEndCaption(const QString& caption) { view_.end.caption = caption; }

    // The set list entry shown on a row of the displayed list ("" when none).
    QString displayedEntry(int row) const;

    // The open project takes the library set `e` (a folder name T6M<NNN>_<name>): it is
    // copied into the project folder when the project has no folder of its name, and the
    // title file is rewritten. False when the copy failed (a message was shown); the project
    // then keeps what it had.
    bool UseForProject(const QString& e);

    // マスタ-編集 on the project list: no project is open afterwards; the whole library as
    // last listed is shown (does nothing while the panel is shown; false then). The project
    // list's current row is kept for its return.
    bool ComMaster_Click(int kojiListRow);

    // Grid events. `row` is the grid's current row.
    void rowColChange(int row);
    void gotFocus(int row);
    void enterCell(int row);
    // A click; `selEndRow` is the end row of the selection. True when a pending copy waits
    // for this click to complete it.
    bool click(int row, int selEndRow);
    // The key "e": opens the name box on any row of a set, in any mode (row 0 when the
    // headings are current: the box stays closed).
    NameBoxOpen keyE(int row);

    // 決定 (also Enter and a double click on the grid).
    struct Kettei {
        enum Action {
            Nothing,         // nothing to do (or a message was shown; the grid keeps the focus)
            OpenEditor,      // a library set is loaded: show the work-item editor
            OpenNameBox,     // a new set: show the name box (nameBox)
            UsedForProject,  // the set is in the project: hide the panel, show the project
                             // name strip, the master display and the menu
            PanelHidden,     // the project keeps its set: hide the panel
            ShowProjectList, // written back: hide the panel, strip and menu; rescan the data
                             // folder and show the project list
        } action = Nothing;
        NameBoxOpen nameBox;
        int selectRow = -1;  // >= 0: put the grid's current row there
    };
    // 決定 on row `row`: what choosing that set does.
    Kettei kettei(int row, const SetListScreen& screen);

    // 閉じる: forgets a pending copy; with a project open rewrites its title file; the project
    // folder is forgotten. The screen then rescans the data folder and shows the project
    // list. False when the title file could not be written (a message was shown).
    bool close();

    // The work-item editor closed without a project: the library again, on the row of the set
    // that was edited. Returns that row.
    int kmkEditorClosed();

    // Panel state of the set commands.
    QString CopyMotoMstDrv;   // library drive of a pending copy ("" = MasterDrv)
    QString MasterOldName;    // not empty: a rename is pending
    QString MasterOldFolder;  // folder of the set being renamed
    int MasterEditRow = 0;    // row of the set last opened for editing
    // The library number of a new set for the open project: a project meeting an empty
    // library is offered one row, numbered with the first free number, on which 決定 opens
    // the name box; the set named there is made in the library and used for the project.
    // 0 when the list offers library sets.
    int NewSetSlot = 0;
    bool copyLabelShown = false;  // the floating copy label

private:
    void enableSetButtons(bool on);
    void captionBySlot(int row);
    // 決定 in each mode.
    Kettei ketteiLibraryEdit(int row, const SetListScreen& screen);
    Kettei ketteiWriteBack(int row);
    Kettei ketteiNewSetForProject(int row);
    Kettei ketteiLibraryNew(int row);
    Kettei ketteiProject(int row);
    // The end of 決定 with a project open, when the mode's own step asked for nothing: the
    // project keeps the set it has.
    Kettei projectKeepsItsSet(int row, Kettei out);

    core::AppState& app_;
    SetListMode mode_ = SetListMode::Other;
    SetListView view_;
    int displayedCount_ = 0;
    std::vector<QString> displayed_;  // index 1..displayedCount_
};

// Whether slot n (1..256) of the library folder `library` holds a set, and the folder name
// the directory search for "T6M" + NNN + "_*" returns ("" when none, or when that name
// cannot be used in a path).
QString SlotFolder(const QString& library, int slot);

// The cells of a set on the list: name (at most 50 characters), work-item count (" " + n)
// and update time "yyyy-mm-dd hh:mm" of the set folder `folder` of the library `library`
// (Unread_CellText() when its MasterName.t6d is there but cannot be read).
int SetKmkCount(const QString& library, const QString& folder);
QString SetUpdateText(const QString& library, const QString& folder);

// The refusal of a copy of the set folder `source` that holds files it cannot read: a copy
// would carry them on as missing, and they would read as empty there.
QString SetCopyUnreadable_Text(const QString& source, const core::MasterUnread& unread);

// MasterHyoji_Dsp: number, name and update time of the current set of `master`, for row 1
// of the master display (the update time from MasterSaveStamp).
std::array<QString, 3> MasterHyoji_Texts(const core::MasterState& master);

}  // namespace masters
