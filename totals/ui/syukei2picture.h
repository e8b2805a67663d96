#pragma once
// The second-order panel of the totals screen: the work item shown with its seventeen-column
// grid, the formula editor and the unit combo laid over the cell they edit, and the list of
// work items. It forwards its events to totals::Syukei2PanelLogic and shows what that leaves.

#include "totals/syukei2panel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plat::ui {
class FlexGrid;
}

namespace totals {

// The second-order totals view (集計2) as widgets over Syukei2PanelLogic.
class Syukei2Picture : public QWidget {
    Q_OBJECT
public:
    // What the layout takes from the totals screen, in twips and points.
    struct Frame {
        double screenWidth = 0, screenHeight = 0;  // the screen's outer size
        double innerWidth = 0, innerHeight = 0;    // its inner area
        double screenFontSize = 0;                 // the totals screen's font size
        double titleFontSize = 0;                  // F+2 of the shared sizes
        double tabWidth = 0;                       // width of the part tabs
        double buttonHeight = 0;                   // height of 集計表閉じる
    };

    explicit Syukei2Picture(QWidget* parent = nullptr);  // an empty view

    Syukei2PanelLogic& logic() { return logic_; }
    void setFrame(const Frame& f) { frame_ = f; }
    // Lays the panel out and shows the work item of the logic (after the view was entered or
    // another work item chosen).
    void Syukei2Grid_Dsp();
    // Gives the focus to the editor or list that is open; false when none is.
    bool focusOpenEditor();
    // Closing the totals screen: false, with the focus on the open editor or list, or after a
    // failed save the estimator did not close without (Syukei2PanelLogic::closeScreen).
    bool closeScreen(const QString& kojiFolder);

    // Controls: the grid, the formula box, the unit (単位) box, the work-item list (科目変更), the title, the work item's name (科目名) and 工事科目変更.
    plat::ui::FlexGrid* Syukei2Grid = nullptr;
    QLineEdit* Syukei2Text = nullptr;
    QComboBox* TaniTextCombo = nullptr;
    QListWidget* KmkHenkoList = nullptr;
    QLabel* Label2tytle = nullptr;
    QLabel* LabelKamokuName = nullptr;
    QPushButton* ComKMKinsatu = nullptr;
    QPushButton* ComKMKjmp = nullptr;

    // The row height of a row of the work item shown (twips), as the grid has it.
    double rowHeight(int row) const;

private:
    void fillGrid();
    void sync();
    void placeEditors();
    bool editorKey(QObject* o, int key);
    bool eventFilter(QObject* o, QEvent* e) override;

    Syukei2PanelLogic logic_;
    Frame frame_;
    QFont panelFont_;
    double baseRowHeight_ = 0;
    bool syncing_ = false;
};

}  // namespace totals
