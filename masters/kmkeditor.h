#pragma once
// The work-item editor (マスター編集): the 256 work-item slots of the current set with their
// names and item counts per part; naming, deleting and inserting work items (the folders
// JKkmk<NNN> of the set folder are renumbered), and the way into the item editor. It works on
// the state it is given: the current set and its index (master), the open project and the
// master drive that say where the set folder is, and the part name the readers leave.

#include "core/state.h"
#include "masters/insertprompt.h"

#include <QString>
#include <QtCore/qnamespace.h>

namespace masters {

class ItemEditor;

constexpr int kKmkColumns = 7;  // №, 実行科目名, 床, 巾木, 壁, 壁見切, 天井

// The editor of a master set's work-item names (科目).
class KmkEditor {
public:
    // An editor of the set in app's master state.
    explicit KmkEditor(core::AppState& app) : app_(app) {}

    // Texts of the grid (row 0 the headings) and of the labels above it. A name or a count
    // whose file the index could not read shows Unread_CellText() instead.
    QString cellText(int row, int col) const;
    // Column widths in d = the start screen's ScaleWidth / 70 (4, 22, then 6 for each part)
    // and the alignment of the data cells (headings are centred).
    static int columnWidthUnits(int col);
    static Qt::Alignment columnAlignment(int col);
    QString masterNoCaption() const;    // "№" + MasterNo
    QString masterNameCaption() const;  // two blanks + CurMasterName + two blanks

    // The name box drops , ' " : ; however they arrive (typed, pasted, dropped, from the
    // input method): its entry filter (plat::ui::entryBox) is given these characters, so it
    // shows the name that will be stored. Filter drops them, line ends and other control
    // characters from what a text handed to the logic brings to the name it had (`before`):
    // a name as its file holds it stays as it stands.
    static QString nameBoxDropped();
    static bool nameBoxAccepts(QChar c);
    static QString nameBoxFilter(const QString& before, const QString& text);

    // Whether the name box may open over work item `row`: not while the work item's name file,
    // or the set's, could not be read at the index load (a message names it): a name typed
    // there would be written over a file whose name is unknown, also after it reads again.
    bool nameBoxMayOpen(int row) const;

    enum class Commit { Committed, Duplicate, Refused, Failed };
    // Commits the name box's text as the name of work item `row`: refused when another work
    // item has the same (non-empty) name, when the work item's name file or the set's could
    // not be read at the index load (nameBoxMayOpen), or when the name cannot be stored; otherwise
    // KmkName.t6d and the new stamp in MasterName.t6d are saved as one change of the set, and
    // only then do the name and the stamp change in memory. Every refusal and failure shows
    // its message (a failure leaves the set's files as they were); the box stays open.
    Commit commitName(int row, const QString& text);
    // The window closes while the name box stands open over work item `row` with `text`: a
    // text that changes the name is committed as Enter would commit it. True when the window
    // may close: the name is unchanged or stored, or it could not be saved (its message shown)
    // and the user chose to close without saving it. False when the text was refused (its
    // message shown) or the user keeps the window after a failed save.
    bool commitOnClose(int row, const QString& text);

    enum class PartOpen { Nothing, NoName, Unreadable, Opened };
    // Double-click on a part column (2..6): refused with a message when the work item has
    // no name (the cursor goes to column 1); else the part's rows are read into the item
    // editor. The item editor stays closed, with a message naming the file and why
    // (Unreadable), while the work item's name file could not be read at the index load or
    // its part file cannot be read now: it never shows, nor saves, such a part as empty. A
    // part file that reads again is opened as it now reads, and counted afresh.
    PartOpen openPart(int row, int col, ItemEditor& editor);

    enum class Delete { Cancelled, Deleted, Failed };
    // Delete key: asks once; on Yes removes the work item's folder (a direct child JKkmk*
    // of the set folder, nothing else) and moves every later work item up one number, as one
    // change of the set, then reloads the index. A step that fails leaves the set as it was,
    // with a message giving the cause. The screen
    // then redraws the grid with the cursor on row 1, column 2.
    Delete deleteKmk(int row);
    // The same without the question, for a screen that asks by its own rule.
    Delete removeKmk(int row);

    // The insert prompt over the name cell.
    void showInsertPrompt() { promptOpen_ = true; }
    bool insertPromptOpen() const { return promptOpen_; }
    // An answer of the prompt for the current row: frees a slot above or below by renaming
    // the later work-item folders one number up (as one change of the set), then reloads the
    // index. Refused with a message when slot 256 is in use, also by a work item whose files
    // could not be read or a link in its folder's place (nothing is pushed past 256); a
    // rename that fails leaves the set as it was, with a message. Returns the row to select
    // (column 1), or -1 when nothing changed.
    int insertAnswer(InsertAnswer answer, int row);

    enum class Close { PromptClosed, ToMenu, ToSetList };
    // 閉じる or Esc in the grid: closes only the prompt when it is open; otherwise the editor
    // closes, to the project menu when a project is open, else back to the set list.
    Close close();

private:
    core::AppState& app_;
    bool promptOpen_ = false;
};

}  // namespace masters
