#pragma once
// The presses a user makes on a row of a grid with the mouse, as the window delivers them to
// the grid's viewport: on the row's number, on one of its cells, and a drag along the row;
// and a click on the track of the grid's scroll bar.

#include "platform/ui/flexgrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTest>

inline QPoint gridCellCentre(plat::ui::FlexGrid* g, int row, int col)
{
    return g->view()->visualRect(g->view()->model()->index(row, col)).center();
}

inline void pressGridCell(plat::ui::FlexGrid* g, int row, int col)
{
    QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {}, gridCellCentre(g, row, col));
    QApplication::processEvents();
}

// A press on (row, fromCol) held while the mouse moves to (row, toCol), released there.
inline void dragAlongGridRow(plat::ui::FlexGrid* g, int row, int fromCol, int toCol)
{
    QWidget* vp = g->view()->viewport();
    const QPoint to = gridCellCentre(g, row, toCol);
    QTest::mousePress(vp, Qt::LeftButton, {}, gridCellCentre(g, row, fromCol));
    QMouseEvent move(QEvent::MouseMove, QPointF(to), vp->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    QApplication::processEvents();
}

// What a user does on another row while a box is open over a cell: a press on the row's
// number, one on its cell `col`, and a drag from that cell to `dragTo`.
inline void pressAlongGridRow(plat::ui::FlexGrid* g, int row, int col, int dragTo)
{
    pressGridCell(g, row, 0);
    pressGridCell(g, row, col);
    dragAlongGridRow(g, row, col, dragTo);
}

// A click on the track of the grid's scroll bar (vertical or horizontal) beside its handle:
// one page on when `pages` > 0, one page back when < 0, as often as `pages` says. False when
// the grid shows no such scroll bar or the handle stands at the end already.
inline bool pageGridScrollBar(plat::ui::FlexGrid* g, int pages, Qt::Orientation o = Qt::Vertical)
{
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : g->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        if (b->orientation() == o && b->isVisible()) bar = b;
    if (!bar) return false;
    for (int i = 0; i < std::abs(pages); ++i) {
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = o;
        if (o == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = bar->sliderPosition();
        opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.upsideDown = bar->invertedAppearance();
        const QRect track = bar->style()->subControlRect(
            QStyle::CC_ScrollBar, &opt, pages > 0 ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage, bar);
        if (track.isEmpty()) return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, track.center());
        QApplication::processEvents();
    }
    return true;
}
