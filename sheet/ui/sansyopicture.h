#pragma once
// The reference panel at the left edge of the calculation sheet: the button that names the
// reference room and opens the room chooser, the part tabs with one read-only grid each and
// the label "参　照　画　面"; the chooser laid over the panel's upper left corner; and the
// picture of picked formula rows that follows the mouse over the panel and the sheet. What
// happens is decided by sheet::SansyoPanel; this class makes the controls on the sheet
// screen, lays them out, passes their events on and shows the state the logic leaves.

#include "sheet/sansyopanel.h"

#include <QObject>

#include <array>
#include <functional>
#include <utility>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace plat::ui {
class FlexGrid;
class TabControl;
}  // namespace plat::ui

namespace sheet::ui {

// The reference panel's (参照) widgets over SansyoPanel.
class SansyoPicture : public QObject {
    Q_OBJECT
public:
    // The controls are made on `sheetScreen`; `sheetGrids` are the sheet's part grids, whose
    // mouse the picked rows follow. `run` runs a handler and then shows what it left.
    SansyoPicture(QWidget* sheetScreen, SansyoPanel& logic,
                  const std::array<plat::ui::FlexGrid*, kTabs>& sheetGrids,
                  std::function<void(const std::function<void()>&)> run);

    // Lays the panel out for the sheet's font size: as wide as `widthTw` (the room left of
    // the room header), level with the sheet's part tabs `sheetTab`, the button as high as
    // 1.2 times `comboHeightTw`.
    void layOut(float ksanFontSize, double widthTw, const plat::ui::TabControl* sheetTab,
                double comboHeightTw);
    // Shows the logic's state; `sheetShown`: the sheet's grids are shown, and so is the panel.
    void sync(bool sheetShown);

    // Controls, for the sheet's layout and for tests.
    QPushButton* ComRoomSansyo = nullptr;
    plat::ui::TabControl* SansyoTab = nullptr;
    std::array<plat::ui::FlexGrid*, kTabs> SanSyoGrid{};
    QLabel* LabelSansyo = nullptr;
    QFrame* SansyoHeyaNoPicture = nullptr;
    QLabel* LabelSansyoJMP = nullptr;
    plat::ui::FlexGrid* SansyoHeyaNoGrid = nullptr;
    QPushButton* ComSansyoPicEnd = nullptr;
    QWidget* DragPicture = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOutChooser();
    void fillGrid();
    void fillChooser();
    void drawDrag(const plat::ui::FlexGrid* over);

    QWidget* screen_;
    SansyoPanel& logic_;
    std::array<plat::ui::FlexGrid*, kTabs> sheetGrids_;
    std::function<void(const std::function<void()>&)> run_;
    float fontSize_ = 9;
    double itemRowTw_ = 0, rowTw_ = 0;
    bool syncing_ = false;
    int dragRows_ = 0;
    std::pair<int, int> chooserCell_{0, 0};  // the cell shown in the selection colour
};

}  // namespace sheet::ui
