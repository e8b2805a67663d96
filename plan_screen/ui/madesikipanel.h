#pragma once
// The made-rows panel on the plan picture: a grid of the formula rows made so far (sheet row,
// heading, formula) and the buttons 行削除, 不採用終了 and 採用し終了 under it, placed in the
// corner of the plan opposite the click that made the last row.

#include "plan_screen/regionbook.h"

#include <QFrame>

class QPushButton;

namespace plat::ui {
class FlexGrid;
}

namespace plan_screen::ui {

// The panel of made rows (作成 式): the formula rows a visit has made.
class MadeSikiPanel : public QFrame {
    Q_OBJECT
public:
    // `fontSize`: the grid's font size in points.
    MadeSikiPanel(QWidget* plan, double fontSize);

    // Fills the grid with the rows, sizes the panel to them and places it in `corner` of the plan
    // (none: where it was); shown or hidden as `visible` says.
    void sync(const std::vector<MadeRow>& rows, bool visible, Quadrant corner);

    plat::ui::FlexGrid* GridMakesiki = nullptr;
    QPushButton* ComKsanGyoSakujyo = nullptr;  // 行削除
    QPushButton* ComKsanGyoCancel = nullptr;   // 不採用終了
    QPushButton* ComKsanGyoOKend = nullptr;    // 採用し終了
};

}  // namespace plan_screen::ui
