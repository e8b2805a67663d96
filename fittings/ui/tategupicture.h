#pragma once
// The fittings panel of the start screen (建具データ設定): the table of the project's
// fittings in a grid, the editor box laid over a cell, the help line, the close button, and
// the door-type panel with its eight pictures, the dimension boxes A to F and 取消し. What
// happens is decided by TateguPanelLogic; this screen lays the controls out, passes their
// events on and shows the state the logic leaves.

#include "fittings/tategu_panel.h"

#include <QFrame>
#include <QPointer>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat::ui {
class FlexGrid;
}

namespace fittings::ui {

class DoorImage;

// The fittings panel (建具) as widgets: shows TateguPanelLogic and forwards its events.
class TateguPicture : public QFrame {
    Q_OBJECT
public:
    // The panel lies inside the start screen; it stays hidden until it is opened.
    explicit TateguPicture(QWidget* startScreen);

    // The start screen's title picture (the panel lies right below it) and its progress bar
    // (shown while the grid is filled). Both may be left out.
    void setTitleImage(QWidget* tytleImage) { titleImage_ = tytleImage; }

    // The menu button 建具データ設定: reads the open project's fittings file, lays the panel
    // out, fills the grid and shows it. A file that cannot be read is told and the panel stays
    // closed.
    void ComTateguSet_Click();
    // For the start screen when it is left: saves the table when the panel is open. False
    // (after a message) when the save failed.
    bool saveOnLeave();

    TateguPanelLogic& logic() { return logic_; }

    // Controls, for the start screen's layout and for tests.
    plat::ui::FlexGrid* TateguGrid() const { return grid_; }
    QLineEdit* TateguText() const { return text_; }
    QLabel* TateguLabel() const { return title_; }
    QLabel* TateguIFMLabel() const { return help_; }
    QPushButton* ComTateguEnd() const { return endButton_; }
    QFrame* DoorTypePicture() const { return doorPanel_; }
    DoorImage* Doorimage(int index) const { return pictures_.at(index); }
    QLineEdit* SunpoText(int box) const { return boxes_.at(box); }
    QPushButton* ComSnpoEnd() const { return cancelButton_; }

signals:
    // The panel closed after saving: the start screen gives 仕上げ計算書 the focus.
    void closed();

private:
    void layOut();
    void fillGrid();
    void showRow(int row);
    void placeEditor();
    void scrollIntoView(int row);
    void placeHelp();
    void sync();

    TateguPanelLogic logic_;
    QPointer<QWidget> titleImage_;

    QLabel* title_ = nullptr;
    QLabel* help_ = nullptr;
    plat::ui::FlexGrid* grid_ = nullptr;
    QLineEdit* text_ = nullptr;
    QPushButton* endButton_ = nullptr;
    QFrame* doorPanel_ = nullptr;
    std::array<DoorImage*, 9> pictures_{};  // 1..8
    std::array<QLineEdit*, 6> boxes_{};
    QPushButton* cancelButton_ = nullptr;

    bool syncing_ = false;
    double g_ = 0;  // the gap: half the width of "*" in the panel's font, twips
};

}  // namespace fittings::ui
