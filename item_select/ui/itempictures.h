#pragma once
// The two item panels beside the calculation sheet: the work-item panel (KsanMstSelectPic:
// the master's name, the hint that tells the mode, the work-item grid, the name box and its
// three buttons) and the item panel (KsanMst_SyMK_SelectPic: work item and part, the hint,
// the item grid and its buttons, and the insert prompt of edit mode). What happens is decided
// by item_select::ItemPanels; these panels lay their controls out, pass their events on and
// show the state the logic leaves. The sheet places the work-item panel; the item panel
// places itself over the sheet's right side, ending at the screen's right edge.

#include "item_select/itempanels.h"

#include <QFrame>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace masters::ui {
class INStext;
}
namespace plat::ui {
class FlexGrid;
}

namespace item_select::ui {

class ItemPictures : public QObject {
    Q_OBJECT
public:
    // Both panels are children of the sheet's screen `form`, hidden until opened.
    ItemPictures(QWidget* form, core::AppState& app);

    ItemPanels& logic() { return logic_; }

    // Every handler of the panels runs through `run`, which the sheet gives so that it shows
    // the sheet's own changes as well; without one the panels only show themselves.
    void setRunner(std::function<void(const std::function<void()>&)> run) { run_ = std::move(run); }

    // Lays the work-item panel's fonts out at the sheet's font size (its place is the
    // sheet's), and the item panel over `sheetTopTw` (the top of the sheet's first grid on
    // the screen), at the screen's right edge.
    void layOut(float ksanFontSize, double formScaleWidthTw, double sheetTopTw);
    // The work-item panel's hint at the sheet's font size: bold, sized to the caption it
    // shows, centred over the work-item list.
    void fitKmkHint(float ksanFontSize);
    // Shows the state the logic left and puts the focus where it asked.
    void sync();
    // The sheet asked the open panel to take the focus.
    void focusOpenPanel();
    // The sheet's window is closing: ItemPanels::storeForClose with the texts the open boxes
    // hold.
    bool storeForClose();

    // The work-item panel.
    QFrame* KsanMstSelectPic = nullptr;
    QLabel* KsanMstLabel = nullptr;
    QLabel* KsanMstSelectIFMLabel = nullptr;
    plat::ui::FlexGrid* KsanMstSlectGrid = nullptr;
    QLineEdit* KmkInpText = nullptr;
    QPushButton* ComKMKEnd = nullptr;
    QPushButton* ComKMK_INS = nullptr;
    QPushButton* ComKMK_DEL = nullptr;

    // The item panel.
    QFrame* KsanMst_SyMK_SelectPic = nullptr;
    QLabel* LabelKsanMstName = nullptr;
    QLabel* LabelKsanBui = nullptr;
    QLabel* LabelKsanMst_IFM = nullptr;
    plat::ui::FlexGrid* SMK_MST_Grid = nullptr;
    QPushButton* ComSMKEnd = nullptr;
    QPushButton* ComSMK_INS = nullptr;
    QPushButton* ComSMK_DEL = nullptr;
    QPushButton* ComSMK_IFM = nullptr;
    masters::ui::INStext* INStext = nullptr;
    // The cell editors of edit mode (CodoNbTextCombo, SaimokuTextCombo, TekiyoTextCombo,
    // ZokuseiTextCombo, TaniTextCombo, TankaTextCombo, KonkyoTextCombo), the switch between
    // the name cell's halves and its indicator.
    QComboBox* combo(masters::FieldEditor e) const { return combos_[size_t(e)]; }
    QPushButton* ComSMK_TKYcng = nullptr;
    QPushButton* ComSMK_TKYdsp = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts of the constructor, in the order they are made.
    void createKmkPanel(QWidget* form);
    void createSmkPanel(QWidget* form);
    void createCellEditors();
    void run(const std::function<void()>& handler);
    void fillKmkRow(int row);
    void fillSmkGrid();
    void placeItemPanel();
    void placeSmkHint();
    void placeNameBox();
    void syncEditors();
    // Lays the open cell editor, and the description switch beside it, over `cell`.
    void placeCellEditor(QComboBox* c, masters::FieldEditor shown, const QRect& cell);
    void syncPrompt(bool kmk, bool smk);

    ItemPanels logic_;
    std::array<QComboBox*, masters::kFieldEditors> combos_{};
    QWidget* form_;
    std::function<void(const std::function<void()>&)> run_;
    bool syncing_ = false;
    float fontSize_ = 9;
    double formWidthTw_ = 0, sheetTopTw_ = 0;
};

}  // namespace item_select::ui
