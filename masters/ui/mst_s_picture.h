#pragma once
// The item editor of the start screen (MST_S_Picture, 細目マスター編集): the 256 item rows of
// one work item and part in a grid, the seven entry combos laid over a cell while it is
// edited, 閉じる[ESC] / 行挿入[INS] / 行削除[DEL]. What happens is decided by the item editor
// logic (entry checks, insert, delete, saving); this panel lays the controls out, passes
// their events on and shows the result.

#include "masters/itemeditor.h"

#include <QFrame>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace plat::ui {
class FlexGrid;
}

namespace masters::ui {

class INStext;
class StartSide;

// The list of master sets (マスター選択) of the library, with its commands.
class MST_S_Picture : public QFrame {
    Q_OBJECT
public:
    // The editor works on `app`, which must outlive the panel.
    MST_S_Picture(QWidget* startScreen, StartSide* side, core::AppState& app);

    ItemEditor& editor() { return items_; }
    void setInsertPrompt(INStext* prompt) { prompt_ = prompt; }

    // Lays the panel out from the screen's measures (the screen's load); it stays hidden.
    void layOut();
    // Shows the rows the editor holds (the work-item editor opened a part), the panel, and
    // puts the cursor on row 1, column 1.
    void SaimokuGrid_Dsp();
    // 閉じる[ESC] (also ESC in the grid): closes the insert prompt when it is open, else
    // stores the text of an open entry box (as Enter would), then saves the part and closes;
    // a refused entry keeps its box open, and a row with a name or a unit alone is refused
    // and the cursor put on its missing cell, the panel staying open. A save that fails asks
    // whether to close without saving: Yes closes, No keeps the panel.
    void ComSMKEnd_Click();
    // Closing the window: the editor, when open, closes as 閉じる closes it (an open insert
    // prompt first); false when it stays open because that close was refused or the user
    // chose to keep it after a failed save.
    bool closeForExit();

    // Controls.
    plat::ui::FlexGrid* MstEditGrid() const { return grid_; }
    QComboBox* combo(FieldEditor e) const { return combos_[size_t(e)]; }
    // The entry combo open over the grid, nullptr when none is.
    QComboBox* openCombo() const;
    QLabel* Mst_S_EditTytleLabel() const { return title_; }
    QLabel* LabelMstName() const { return mstName_; }
    QLabel* LabelBui() const { return bui_; }
    QPushButton* ComSMKEnd() const { return end_; }
    QPushButton* ComSMK_INS() const { return ins_; }
    QPushButton* ComSMK_DEL() const { return del_; }

signals:
    // The editor closed: the part was saved, or given up after a failed save (Unsaved).
    void closed(const masters::ItemSaveResult& result);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void fill();
    void showRow(int row);
    void keyDown(int& code);
    void dblClick();
    void comboKeyDown(FieldEditor e, int& code);
    void comboKeyUp(FieldEditor e);
    // A refused entry: the row as it now stands, the box kept open over its cell with
    // `editorText` and the focus.
    void keepOpen(FieldEditor e, int row, const QString& editorText);
    // Stores the text of an open entry box that differs from its cell, as Enter would; false
    // when the text is refused (message shown, the box stays open).
    bool storeOpenEntry();
    void reloadList(FieldEditor e);
    void hideCombos();
    void INStext_Saimoku_Show();
    void insertAnswer(InsertAnswer a);
    void deleteRow();

    ItemEditor items_;
    StartSide* side_;
    INStext* prompt_ = nullptr;

    QLabel* title_;
    QLabel* mstName_;
    QLabel* bui_;
    plat::ui::FlexGrid* grid_;
    std::array<QComboBox*, kFieldEditors> combos_{};
    QPushButton* end_;
    QPushButton* ins_;
    QPushButton* del_;
    double r0_ = 0;
    bool placing_ = false;  // the program places a text in a combo: no key or list step
};

}  // namespace masters::ui
