/*
 * Gives the master editors a common look and wiring. It covers fonts in the screen's size, entry
 * combos, the placement of controls in twips inside a frame, scrolling a grid row into view, and
 * the editors' keys. In wireEditorKeys the close button, the Insert and Delete buttons, the grid
 * keys and double clicks all lead to the three callbacks the caller supplies. newEditorGrid gives
 * each editor grid one fixed row and one fixed column.
 */
#include "masters/ui/look.h"
#include "platform/ui/keys.h"
#include <QPushButton>

#include "core/screenfit.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"


#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace masters::ui {

using namespace plat::ui;

QFont screenFont(const QWidget* screen)
{
    return vbFont(kGothic, fontsOf(screen).FontSize_0);
}

QComboBox* newFieldCombo(QWidget* parent)
{
    auto* c = new QComboBox(parent);
    entryCombo(c);
    c->setMaxVisibleItems(12);
    setBackColor(c, kEntryBack);
    c->lineEdit()->setAutoFillBackground(true);
    c->hide();
    return c;
}

int fieldListPosition(const QComboBox* c)
{
    const int i = c->currentIndex();
    // Gives -1 when the edit text no longer matches the selected item, for example after an item
    // was picked and then typed over.
    return i >= 0 && c->itemText(i) == c->currentText() ? i : -1;
}

void showFieldList(QComboBox* c, const QStringList& list)
{
    QStringList shown;
    for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
    // An unchanged list is left alone, so the selection and the edit text stay as they are.
    if (shown == list) return;
    // Signals stay blocked while the list is refilled, so clearing it and restoring the text fire
    // no change handlers.
    const QSignalBlocker block(c);
    const QString text = c->currentText();
    const int index = c->currentIndex();
    c->clear();
    c->addItems(list);
    // The old index is kept only while it is still in range: index 5 in a list of 3 items becomes
    // -1.
    c->setCurrentIndex(index < c->count() ? index : -1);
    setStoredText(c, text);
}

void placeIn(QFrame* panel, QWidget* w, double width, double height, double left, double top)
{
    // Edges rounded to whole pixels, so that controls side by side never overlap.
    const int fw = panel->frameWidth();
    const int l = pxX(left), t = pxY(top);
    // The frame width is added because the geometry counts from the frame's outer edge, while the
    // twip positions count from inside the frame.
    w->setGeometry(fw + l, fw + t, std::max(0, pxX(left + width) - l), std::max(0, pxY(top + height) - t));
}

double innerWidthTw(const QFrame* panel) { return twX(panel->contentsRect().width()); }
double innerHeightTw(const QFrame* panel) { return twY(panel->contentsRect().height()); }

void scrollRowIntoView(FlexGrid* grid, int row)
{
    // Fixed rows are always on screen, so they never scroll.
    if (row < grid->FixedRows()) return;
    // A row above the top becomes the top row; a row below the view is reached one row at a time,
    // stopping once it shows or is itself the top.
    if (row < grid->TopRow()) grid->setTopRow(row);
    while (!grid->RowIsVisible(row) && grid->TopRow() < row) grid->setTopRow(grid->TopRow() + 1);
}

void wireEditorKeys(FlexGrid* grid, QPushButton* closeButton, QPushButton* ins,
                    QPushButton* del, std::function<void(int&)> keyDown,
                    std::function<void()> enter, std::function<void()> close)
{
    QObject::connect(closeButton, &QPushButton::clicked, closeButton, [close] { close(); });
    QObject::connect(ins, &QPushButton::clicked, ins, [keyDown] {
        // keyDown takes the code by reference, so the buttons pass a local variable whose changes
        // are simply dropped.
        int code = vbKeyInsert;
        keyDown(code);
    });
    QObject::connect(del, &QPushButton::clicked, del, [keyDown] {
        int code = vbKeyDelete;
        keyDown(code);
    });
    grid->KeyDown = [keyDown](int& code, int) {
        // Only Insert and Delete reach keyDown from the grid; any other key code is passed over.
        if (code == vbKeyInsert || code == vbKeyDelete) keyDown(code);
    };
    grid->KeyPress = [enter, close](int& ascii) {
        if (ascii == vbKeyReturn) {
            // Return and Escape are set to 0, marking the key as taken, before their callbacks
            // run.
            ascii = 0;
            enter();
        } else if (ascii == vbKeyEscape) {
            ascii = 0;
            close();
        }
    };
    grid->DblClick = [enter] { enter(); };
}

FlexGrid* newEditorGrid(QWidget* parent, int rows, int cols)
{
    auto* grid = new FlexGrid(parent);
    grid->setRows(rows);
    grid->setCols(cols);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setScrollBars(flexScrollBarVertical);
    grid->setBackColorFixed(kFixedBack);
    grid->setBackColorSel(kSelBack);
    grid->setForeColorSel(vbHighlightText);
    grid->setHighLight(flexHighlightAlways);
    // Only the alignment of the fixed heading row is set here; the body cells keep the grid's own
    // alignment.
    for (int c = 0; c < cols; ++c) grid->setFixedAlignment(c, flexAlignCenterCenter);
    return grid;
}

}  // namespace masters::ui
