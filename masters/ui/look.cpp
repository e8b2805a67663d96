#include "masters/ui/look.h"

#include "core/screenfit.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include <QFrame>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace masters::ui {

using namespace plat::ui;

QFont screenFont(const QWidget* screen)
{
    return vbFont(kGothic, fontsOf(screen).FontSize_0);
}

QRect currentCellRect(const FlexGrid* grid, const QWidget* to)
{
    const QPoint at = grid->mapTo(to, QPoint(pxX(grid->CellLeft()), pxY(grid->CellTop())));
    return QRect(at, QSize(pxX(grid->CellWidth()), pxY(grid->CellHeight())));
}

void placeIn(QFrame* panel, QWidget* w, double width, double height, double left, double top)
{
    const int fw = panel->frameWidth();
    w->setGeometry(fw + pxX(left), fw + pxY(top), std::max(0, pxX(width)), std::max(0, pxY(height)));
}

double innerWidthTw(const QFrame* panel) { return twX(panel->contentsRect().width()); }
double innerHeightTw(const QFrame* panel) { return twY(panel->contentsRect().height()); }

void scrollRowIntoView(FlexGrid* grid, int row)
{
    if (row < grid->FixedRows()) return;
    if (row < grid->TopRow()) grid->setTopRow(row);
    while (!grid->RowIsVisible(row) && grid->TopRow() < row) grid->setTopRow(grid->TopRow() + 1);
}

}  // namespace masters::ui
