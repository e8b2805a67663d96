#pragma once
// The master-set list of the start screen (SelMasterPic): the mode caption, the list of sets,
// 決定 / コピー / 名称変更 / 削除 / 閉じる, the library drive box, the name box laid over a
// name cell, and the floating label of a set waiting to be copied. What the list shows and
// what its handlers do is decided by the set-list logic and the library commands; this panel
// lays the controls out, passes their events on and shows the view the logic leaves.

#include "masters/setlist.h"

#include <QFrame>

#include <functional>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat::ui {
class DriveList;
class FlexGrid;
}

namespace masters::ui {

class StartSide;

// The floating copy label: the name and update time of the set waiting to be copied,
// printed on a light background without a border. It follows the pointer over the list.
class MasterCopyPicture : public QWidget {
    Q_OBJECT
public:
    explicit MasterCopyPicture(QWidget* parent);
    // Texts and where the time is printed (twips from the left edge).
    void setTexts(const QString& name, const QString& time, double timeLeft);
    QString name() const { return name_; }
    QString time() const { return time_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString name_, time_;
    double timeLeft_ = 0;
};

class SelMasterPic : public QFrame {
    Q_OBJECT
public:
    // The list works on `app`, which must outlive the panel.
    SelMasterPic(QWidget* startScreen, StartSide* side, core::AppState& app);

    // Lays the panel out from the screen's measures (the screen's load); it stays hidden.
    void layOut();

    masters::SetList& list() { return list_; }
    // Whether the work-item and item editors are shown; 決定 and 削除 ask it.
    void setEditorState(std::function<SetListScreen()> state) { editorState_ = std::move(state); }
    // Closes the work-item and item editors as their own 閉じる does; false when one stays
    // open. 閉じる runs it first.
    void setCloseEditors(std::function<bool()> close) { closeEditors_ = std::move(close); }

    // マスタ-編集 of the project list: the whole library as last listed, in library mode.
    void ComMaster_Click();
    // Fills the list from entries 1..count (library mode without a project, project mode with
    // one), shows it and gives it the focus.
    void MasterSelect_Dsp(int count, std::span<const QString> entries);
    // Shows what the list's view holds now (after the logic changed it) and focuses the list.
    void showView();
    // The work-item editor of a library set closed: the library again, on the set's row.
    void kmkEditorClosed();

    // Handlers of the buttons, the name box and the drive box.
    void ComMasterKettei_Click();
    void ComMasterCopy_Click();
    void ComMasterKILL_Click();
    void ComNamCNG_Click();
    void ComMasterEnd_Click();
    void MSTR_NameText_Enter();
    void MstDriveCNGbox_Change();
    // 閉じる or the window's close: a name standing typed in the open name box is stored as
    // Enter would store it (masters::MSTR_NameText_Close); false when the box stays open, or
    // the list stays after a name that could not be stored.
    bool closeForExit();

    // Controls.
    QLabel* LabelMasterSelect() const { return label_; }
    plat::ui::FlexGrid* MasterSelectGrid() const { return grid_; }
    QPushButton* ComMasterKettei() const { return kettei_; }
    QPushButton* ComMasterCopy() const { return copy_; }
    QPushButton* ComNamCNG() const { return namCng_; }
    QPushButton* ComMasterKILL() const { return kill_; }
    QPushButton* ComMasterEnd() const { return end_; }
    plat::ui::DriveList* MstDriveCNGbox() const { return drive_; }
    QLineEdit* MSTR_NameText() const { return nameBox_; }
    MasterCopyPicture* CopyPicture() const { return copyPicture_; }

signals:
    // 決定 loaded a library set: the work-item editor opens over the list.
    void openKmkEditor();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void sync();
    void alignNames(const std::vector<int>& leftRows);
    void focusGrid();
    // The list's own state after it was filled: current column 0, the row selected to column 3.
    void selectWholeRow();
    void gotFocus();
    void openNameBox(const NameBoxOpen& box);
    // While a set name is being typed the name box keeps it: a press that would open the box
    // afresh gives it the focus back instead (true when the box is open).
    bool nameBoxHolds();
    void moveCopyPicture(int pointerY);
    void syncDriveBox();
    SetListScreen editors() const;

    SetList list_;
    StartSide* side_;
    std::function<SetListScreen()> editorState_;
    std::function<bool()> closeEditors_;

    QLabel* label_;
    plat::ui::FlexGrid* grid_;
    QPushButton* kettei_;
    QPushButton* copy_;
    QPushButton* namCng_;
    QPushButton* kill_;
    QPushButton* end_;
    plat::ui::DriveList* drive_;
    QLineEdit* nameBox_;
    MasterCopyPicture* copyPicture_;

    // Load-time places (pixels) of the panel and its buttons, kept for library mode.
    QRect panelPlace_;
    QRect ketteiPlace_, copyPlace_, namCngPlace_, killPlace_, endPlace_, drivePlace_;
    double r0_ = 0;  // height of the list's row 0, twips
    bool syncing_ = false;
    bool focusSeen_ = false;
    std::vector<int> nameLeftShown_;  // rows whose name cell is left-aligned now
};

}  // namespace masters::ui
