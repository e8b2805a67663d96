#include "masters/ui/masterhyojipic.h"

#include "masters/setlist.h"
#include "masters/ui/look.h"
#include "masters/ui/startside.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include <QLabel>
#include <QTableView>

#include <algorithm>

namespace masters::ui {

using namespace plat::ui;

MasterHyojiPic::MasterHyojiPic(QWidget* startScreen, StartSide* side,
                               const core::MasterState& master)
    : QFrame(startScreen), side_(side), master_(master)
{
    setObjectName(QStringLiteral("MasterHyojiPic"));
    setFrameShape(QFrame::Box);
    setBackColor(this, kOrange);

    label_ = new QLabel(QStringLiteral("ﾏｽﾀｰデータ："), this);
    setBackColor(label_, kOrange);

    grid_ = new FlexGrid(this);
    grid_->setRows(2);
    grid_->setCols(3);
    grid_->setFixedRows(1);
    grid_->setFixedCols(0);
    grid_->setScrollBars(flexScrollBarNone);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->view()->setFocusPolicy(Qt::NoFocus);
    grid_->setHighLight(flexHighlightNever);
    grid_->setFocusRect(flexFocusNone);
    const QString titles[3] = {QStringLiteral("№"), QStringLiteral("ﾏｽﾀｰデータ名称"),
                               QStringLiteral("  最終更新日")};
    for (int c = 0; c < 3; ++c) {
        grid_->setTextMatrix(0, c, titles[c]);
        grid_->setFixedAlignment(c, flexAlignCenterCenter);
    }
    grid_->setColAlignment(0, flexAlignCenterCenter);
    grid_->setColAlignment(1, flexAlignLeftCenter);
    grid_->setColAlignment(2, flexAlignCenterCenter);
    hide();
}

void MasterHyojiPic::layOut()
{
    QWidget* screen = parentWidget();
    const core::FontSizeSet fonts = fontsOf(screen);
    const QFont sf = screenFont(screen);
    const StartMeasures m = side_->measures();
    const double t8 = textWidthTw(sf, QStringLiteral("8"));
    const double h8 = textHeightTw(sf, QStringLiteral("8"));

    const QFont small = vbFont(kGothic, fonts.FontSize_M3);
    label_->setFont(small);
    label_->adjustSize();
    grid_->setFont(small);
    grid_->setColWidth(0, 6 * t8);
    grid_->setColWidth(1, 36 * t8);
    grid_->setColWidth(2, 16 * t8);
    grid_->setRowHeight(1, 1.5 * h8);
    const double r0 = grid_->RowHeight(0);
    const double gridH = 2.5 * r0;
    const double labelW = widthTw(label_);

    const double panelH = 1.2 * gridH + 2 * twY(frameWidth());
    // As wide as the menu and at its left; when the label and the grid need more, the panel
    // grows to hold them, keeping the menu's middle, so that no column is cut off.
    // The grid holds its 58 columns of "8" inside its own border.
    const double gridW = 58 * t8 + 2 * twX(grid_->view()->frameWidth()) + twX(1);
    const double needed = labelW + gridW + 2 * twX(frameWidth()) + t8 / 2;
    const double width = std::max(m.menuWidth, needed);
    moveTw(this, m.menuLeft - (width - m.menuWidth) / 2, m.kojiMeiInpTop + m.kojiMeiInpHeight + h8,
           width, panelH);
    placeIn(this, grid_, gridW, gridH, labelW, r0 / 10);
    placeIn(this, label_, labelW, heightTw(label_), 0,
            (innerHeightTw(this) - heightTw(label_)) / 2);
}

void MasterHyojiPic::MasterHyoji_Dsp()
{
    const auto texts = MasterHyoji_Texts(master_);
    for (int c = 0; c < 3; ++c) grid_->setTextMatrix(1, c, texts[size_t(c)]);
    // Shown where it lies, never brought up: the item editor's close refreshes the display
    // while the master editor is still open over it, and the editor must stay whole. The
    // panels that open over it (the editors, the set list, the fittings panel, the update
    // history) bring themselves up when they open.
    show();
    side_->showMenu(true);
}

}  // namespace masters::ui
