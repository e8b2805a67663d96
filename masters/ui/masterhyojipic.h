#pragma once
// The current-master display of the start screen (above the menu): the label "ﾏｽﾀｰデータ："
// and a grid of one row with the number, name and last update of the set in use.

#include "core/state.h"

#include <QFrame>

class QLabel;

namespace plat::ui {
class FlexGrid;
}

namespace masters::ui {

class StartSide;

// The panel that shows (表示) the master set in use on the start screen.
class MasterHyojiPic : public QFrame {
    Q_OBJECT
public:
    // Shows the current set of `master`, which must outlive the panel.
    MasterHyojiPic(QWidget* startScreen, StartSide* side, const core::MasterState& master);

    // Lays the panel out from the screen's measures (the screen's load).
    void layOut();
    // Writes the set in use (MasterNo, CurMasterName, MasterSaveStamp) into the grid's row 1,
    // then shows the panel and the menu, each under any panel that lies over it.
    void MasterHyoji_Dsp();

    QLabel* LabelMaster() const { return label_; }
    plat::ui::FlexGrid* MasterHyojiGrid() const { return grid_; }  // its grid

private:
    StartSide* side_;
    const core::MasterState& master_;
    QLabel* label_;
    plat::ui::FlexGrid* grid_;
};

}  // namespace masters::ui
