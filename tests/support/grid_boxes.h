#pragma once
// An entry box open over a cell of a grid as the user sees it while the grid scrolls under
// it: over its cell, or out of sight while the cell is out of view, and what it holds.

#include "support/grid_presses.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <vector>

#include <gtest/gtest.h>

// The cell as the grid shows it (inside its grid lines), in the pixels of `to`.
inline QRect shownGridCell(plat::ui::FlexGrid* g, int row, int col, const QWidget* to)
{
    const QRect v = g->view()->visualRect(g->view()->model()->index(row, col));
    return QRect(g->view()->viewport()->mapTo(to, v.topLeft()), v.size());
}

// Whether `box` is seen over cell (row, col): the cell in view, the box's top left corner on
// the cell's, and some of the box in sight.
inline bool boxOverCell(const QWidget* box, plat::ui::FlexGrid* g, int row, int col)
{
    if (!g->RowIsVisible(row) || !g->ColIsVisible(col)) return false;
    const QRect cell = shownGridCell(g, row, col, box->parentWidget());
    return box->geometry().topLeft() == cell.topLeft() && box->isVisible() && !box->visibleRegion().isEmpty();
}

// Open (shown to Qt, holding its text) but nowhere to be seen.
inline bool boxOutOfSight(const QWidget* box)
{
    return box->isVisible() && box->visibleRegion().isEmpty();
}

// The text a text box or an entry combo holds.
inline QString boxText(const QWidget* box)
{
    if (auto* e = qobject_cast<const QLineEdit*>(box)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(box)) return c->currentText();
    return QString();
}

// The user, with `box` open over (row, col) holding `text`, pages the grid's scroll bar
// down, then back up: paged down, the row is out of view and the box out of sight, still
// open with its text and the focus; paged back, it is over its cell with its text. What
// stands `beside` the box goes out of sight and comes back with it.
inline void pageAwayFromBoxAndBack(const QWidget* box, plat::ui::FlexGrid* g, int row, int col,
                                   const QString& text, const std::vector<const QWidget*>& beside = {})
{
    ASSERT_TRUE(boxOverCell(box, g, row, col));
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(pageGridScrollBar(g, 1));
    EXPECT_FALSE(g->RowIsVisible(row));
    EXPECT_TRUE(boxOutOfSight(box));
    for (const QWidget* w : beside) EXPECT_TRUE(boxOutOfSight(w)) << w->objectName().toStdString();
    EXPECT_EQ(boxText(box), text);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    ASSERT_TRUE(pageGridScrollBar(g, -1));
    EXPECT_TRUE(boxOverCell(box, g, row, col));
    for (const QWidget* w : beside) EXPECT_FALSE(w->visibleRegion().isEmpty()) << w->objectName().toStdString();
    EXPECT_EQ(boxText(box), text);
}
