#pragma once
// The work-item editor of the start screen (MstEditPicture, マスター編集): the 256 work-item
// slots of the current set with their names and item counts per part, the name box laid
// over a name cell, 閉じる[ESC] / 挿入[INS] / 削除[DEL], and the master-list print buttons
// with the print-in-progress box (laid out here; printing fills them in). What happens is
// decided by the work-item editor logic; this panel lays the controls out, passes their
// events on and shows the result.

#include "masters/itemeditor.h"
#include "masters/kmkeditor.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat::ui {
class FlexGrid;
}

namespace printing::ui {
class PrintTyuPanel;
}

namespace masters::ui {

class INStext;
class MST_S_Picture;
class StartSide;

// The master editor (マスター編集): work items and their items of the set in use.
class MstEditPicture : public QFrame {
    Q_OBJECT
public:
    // The editor works on `app`, which must outlive the panel.
    MstEditPicture(QWidget* startScreen, StartSide* side, core::AppState& app);

    KmkEditor& editor() { return kmk_; }
    // The insert prompt of the screen, the item editor that a part cell opens, and the
    // set-list panel whose width places this one.
    void setInsertPrompt(INStext* prompt) { prompt_ = prompt; }
    void setItemPanel(MST_S_Picture* items) { items_ = items; }
    void setSetListPanel(QWidget* setList) { setList_ = setList; }

    // ﾏｽﾀｰデータ編集 of the menu: loads the set's index and shows the editor (nothing while it
    // is shown).
    void ComMasterSet_Click();
    // Lays the panel out, fills the grid, shows the panel and focuses the grid.
    void KmkGrid_Dsp();
    // 閉じる[ESC] (also ESC in the grid).
    void ComKMKEnd_Click();
    // Closing the window: the text standing in an open name box is stored as Enter would
    // store it (KmkEditor::commitOnClose); false when the box stays open.
    bool closeForExit();
    // 閉じる[ESC] pressed until the editor is gone: the insert prompt closes, a name typed is
    // stored, the editor closes. False when it stays open (a name refused, or a failed save
    // the user chose not to give up).
    bool closePanel();
    // The item editor closed (after saving, or giving up its edits): the part's cell shows the
    // count the set holds and the editor is usable again.
    void itemEditorClosed(const ItemSaveResult& result);

    // 全科目印刷 and 科目別印刷 (the work item of the grid's row).
    void ComALL_INSATU_Click();
    void ComKMK_INSATU_Click();
    // The print of every work item (0) or of work item `kmk`, telling first what of it could
    // not be read and is printed without, and afterwards what the print met besides.
    void printMaster(int kmk);

    // Controls.
    plat::ui::FlexGrid* MstEditIFMGrid() const { return grid_; }
    QLineEdit* KmkInpText() const { return nameBox_; }
    QLabel* MstEditTytleLabel() const { return title_; }
    QLabel* MstNbLabel() const { return nbLabel_; }
    QLabel* LabelMasterDSP() const { return nameLabel_; }
    QPushButton* ComKMKEnd() const { return end_; }
    QPushButton* ComKMK_INS() const { return ins_; }
    QPushButton* ComKMK_DEL() const { return del_; }
    QPushButton* ComKMK_INSATU() const { return printOne_; }
    QPushButton* ComALL_INSATU() const { return printAll_; }
    QPushButton* comPrintStop() const { return printStop_; }
    QFrame* PicPrintTyuu() const { return printBox_; }

signals:
    // The editor of a library set closed: the set list comes back.
    void closedToSetList();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layOut();
    void fill();
    void keyDown(int& code);
    void dblClick();
    void openNameBox();
    void commitName();
    // The name of `row` stored: the cell shows it, the box closes and the grid has the focus
    // on (row, col).
    void nameStored(int row, int col);
    void cancelNameBox();
    void deleteKmk();
    void INStext_Kmk_Show();
    void insertAnswer(InsertAnswer a);
    void redraw(int row, int col);

    core::AppState& app_;
    KmkEditor kmk_;
    StartSide* side_;
    INStext* prompt_ = nullptr;
    MST_S_Picture* items_ = nullptr;
    QWidget* setList_ = nullptr;

    QLabel* title_;
    QLabel* nbPreLabel_;
    QLabel* nbLabel_;
    QLabel* meiLabel_;
    QLabel* nameLabel_;
    plat::ui::FlexGrid* grid_;
    QLineEdit* nameBox_;
    QPushButton* end_;
    QPushButton* ins_;
    QPushButton* del_;
    QPushButton* printOne_;
    QPushButton* printAll_;
    QPushButton* printStop_;
    QFrame* printBox_;
    QLabel* printLabel_;
    printing::ui::PrintTyuPanel* printTyu_;
};

}  // namespace masters::ui
