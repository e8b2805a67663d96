#pragma once
// The room list panel of the calculation sheet, laid over the right-hand side of the sheet:
// the hint label, the print buttons 全室印刷 and 室別印刷, the list of all 256 rooms, the
// insert prompt over a room, and the buttons 閉じる, 部位挿入, 部位削除, 部位移動, 部位ｺﾋﾟｰ. What
// happens is decided by sheet::HeyaNoList; this panel lays the controls out, passes their
// events on through the sheet screen and shows the state the logic leaves.

#include "sheet/heyanolist.h"

#include <QFrame>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat::ui {
class FlexGrid;
}

namespace sheet::ui {

// The room list's (部屋番号) panel.
class HeyaNoPicture : public QFrame {
    Q_OBJECT
public:
    // `run` runs a handler of the logic and then shows what the sheet and the list left.
    HeyaNoPicture(QWidget* sheetScreen, HeyaNoList& logic,
                  std::function<void(const std::function<void()>&)> run);

    // Lays the panel out for the sheet's font size, flush with the right edge of a screen
    // `screenWidthTw` wide, its top at `topTw`. A part column is as wide as 壁見切 asks, or as
    // its caption when the project keeps a wider one (天井仕上); the panel grows to the left.
    void layOut(float ksanFontSize, double screenWidthTw, double topTw);
    // Shows the logic's state.
    void sync();
    // Gives the list or the insert prompt the focus, as the logic asked.
    void takeFocus();
    void focusList();

    // Controls, for the sheet's layout and for tests.
    QLabel* HeyaJampLabel = nullptr;
    plat::ui::FlexGrid* HeyaNoGrid = nullptr;
    QPushButton* ComRoomEND = nullptr;
    QPushButton* ComRoomINS = nullptr;
    QPushButton* ComRoomDEL = nullptr;
    QPushButton* ComRoomIDO = nullptr;
    QPushButton* ComRoomCPY = nullptr;
    QPushButton* ComKsanALLinsatu = nullptr;
    QPushButton* ComKsanECHinsatu = nullptr;
    QLineEdit* INStext = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRow(int row);
    void placeLabelAndPrint();

    HeyaNoList& logic_;
    std::function<void(const std::function<void()>&)> run_;
    bool syncing_ = false;
    double gridTopTw_ = 360;
    // What the last layout was made for; the captions of the part columns come with the list.
    float fontSize_ = 0;
    double screenWidthTw_ = 0, topTw_ = 0;
    QStringList laidOutCaptions_;
};

}  // namespace sheet::ui
