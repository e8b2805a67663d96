#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include "support/grid_boxes.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace plat::ui;

namespace {

// A grid of `rows` x 4 with one fixed row and one fixed column, rows 300 twips (20 pixels)
// high, shown so that exactly 10 scrollable rows fit under the fixed row.
struct GridFixture {
    QWidget window;
    FlexGrid* g;
    std::vector<std::string> log;
    explicit GridFixture(int rows = 100)
    {
        g = new FlexGrid(&window);
        g->setRows(rows);
        g->setCols(4);
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setFrameStyle(QFrame::NoFrame);
        g->setScrollBars(flexScrollBarNone);
        for (int r = 0; r < rows; ++r) g->setRowHeight(r, 300);
        for (int c = 0; c < 4; ++c) g->setColWidth(c, 1500);
        g->setGeometry(0, 0, 400, 220);  // 1 fixed + 10 rows of 20 pixels
        window.resize(400, 220);
        window.show();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c)
                g->setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
        g->LeaveCell = [this] { log.push_back("Leave " + pos()); };
        g->EnterCell = [this] { log.push_back("Enter " + pos()); };
        g->RowColChange = [this] { log.push_back("RowCol " + pos()); };
        g->Click = [this] { log.push_back("Click " + pos()); };
        g->DblClick = [this] { log.push_back("DblClick " + pos()); };
    }
    std::string pos() const { return std::to_string(g->Row()) + "," + std::to_string(g->Col()); }
    std::vector<std::string> take()
    {
        std::vector<std::string> l;
        l.swap(log);
        return l;
    }
    QPoint cellCenter(int r, int c) const
    {
        const QModelIndex i = g->view()->model()->index(r, c);
        return g->view()->visualRect(i).center();
    }
    QRect shownCell(int r, int c) const { return shownGridCell(g, r, c, &window); }
    // Whether `w` lies over the cell shown at `cell`: from its top left corner, covering it.
    static bool covers(const QWidget* w, const QRect& cell)
    {
        return w->geometry().topLeft() == cell.topLeft() && w->geometry().contains(cell) &&
               !w->visibleRegion().isEmpty();
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST(FlexGrid, TextByCellAndByIndex)
{
    FlexGrid g;
    g.setRows(3);
    g.setCols(10);
    g.setTextMatrix(2, 3, QStringLiteral("壁"));
    EXPECT_EQ(g.TextArray(23), QStringLiteral("壁"));
    g.setTextArray(12, QStringLiteral("床"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("床"));
    // Out of range: empty, and nothing changes.
    g.setTextMatrix(3, 0, QStringLiteral("x"));
    g.setTextArray(-1, QStringLiteral("x"));
    EXPECT_EQ(g.TextMatrix(3, 0), QString());
    EXPECT_EQ(g.TextArray(30), QString());
    // Reshaping keeps the cells that remain.
    g.setCols(4);
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("床"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("壁"));
    g.setRows(2);
    g.setRows(3);
    EXPECT_EQ(g.TextMatrix(2, 3), QString());
    // Rows added and removed.
    g.AddItem(QStringLiteral("a\tb\tc"), 1);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("b"));
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("床"));
    g.RemoveItem(1);
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("床"));
    g.Clear();
    EXPECT_EQ(g.TextMatrix(1, 2), QString());
    EXPECT_EQ(g.Rows(), 3);
}

TEST(FlexGrid, SettingRowOrColFromCodeRaisesRowColChange)
{
    GridFixture f;
    f.g->setRow(5);
    EXPECT_EQ(f.take(), (V{"Leave 1,1", "Enter 5,1", "RowCol 5,1"}));
    f.g->setCol(3);
    EXPECT_EQ(f.take(), (V{"Leave 5,1", "Enter 5,3", "RowCol 5,3"}));
    f.g->setRow(5);  // no change, no event
    EXPECT_EQ(f.take(), V{});
    f.g->setRow(0);  // code may put the cursor on a fixed row
    EXPECT_EQ(f.take(), (V{"Leave 5,3", "Enter 0,3", "RowCol 0,3"}));
    f.g->setRow(100);  // out of range: refused
    EXPECT_EQ(f.g->Row(), 0);
    EXPECT_EQ(f.take(), V{});
    // Setting Row collapses the selection onto the current cell; code never scrolls.
    f.g->setRowSel(8);
    f.g->setRow(50);
    EXPECT_EQ(f.g->RowSel(), 50);
    EXPECT_EQ(f.g->TopRow(), 1);
    EXPECT_FALSE(f.g->RowIsVisible(50));
}

TEST(FlexGrid, AHandlerMayPutTheCursorBack)
{
    GridFixture f;
    int changes = 0;
    f.g->RowColChange = [&] {
        ++changes;
        if (f.g->Row() == 3) f.g->setRow(2);  // the cursor guard of a sheet
    };
    f.g->setRow(3);
    EXPECT_EQ(f.g->Row(), 2);
    EXPECT_EQ(changes, 2);
}

TEST(FlexGrid, ArrowKeysMoveAmongTheScrollableCellsAndScroll)
{
    GridFixture f;
    f.g->SetFocus();
    QTest::keyClick(f.g->view(), Qt::Key_Down);
    EXPECT_EQ(f.take(), (V{"Leave 1,1", "Enter 2,1", "RowCol 2,1"}));
    QTest::keyClick(f.g->view(), Qt::Key_Up);
    QTest::keyClick(f.g->view(), Qt::Key_Up);  // never into the fixed row
    QTest::keyClick(f.g->view(), Qt::Key_Left);
    EXPECT_EQ(f.g->Row(), 1);
    EXPECT_EQ(f.g->Col(), 1);
    f.take();
    // Down from the last row shown scrolls by one row.
    f.g->setRow(10);
    EXPECT_TRUE(f.g->RowIsVisible(10));
    QTest::keyClick(f.g->view(), Qt::Key_Down);
    EXPECT_EQ(f.g->Row(), 11);
    EXPECT_EQ(f.g->TopRow(), 2);
    EXPECT_TRUE(f.g->RowIsVisible(0));  // the fixed row stays
    QTest::keyClick(f.g->view(), Qt::Key_PageDown);
    EXPECT_EQ(f.g->Row(), 21);
    EXPECT_TRUE(f.g->RowIsVisible(21));
    QTest::keyClick(f.g->view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.g->Row(), 99);
    EXPECT_EQ(f.g->Col(), 3);
    EXPECT_EQ(f.g->TopRow(), 90);
}

TEST(FlexGrid, KeyDownMaySwallowAKeyAndEnterIsAKeyPress)
{
    GridFixture f;
    std::vector<int> pressed;
    f.g->KeyDown = [&](int& code, int) {
        if (code == 40) code = 0;  // Down handled by the screen itself
    };
    f.g->KeyPress = [&](int& ascii) { pressed.push_back(ascii); };
    f.g->SetFocus();
    QTest::keyClick(f.g->view(), Qt::Key_Down);
    QTest::keyClick(f.g->view(), Qt::Key_Return);
    QTest::keyClick(f.g->view(), Qt::Key_5);
    EXPECT_EQ(f.g->Row(), 1);
    EXPECT_EQ(pressed, (std::vector<int>{13, '5'}));
}

TEST(FlexGrid, TopRowScrollsAndIsClamped)
{
    GridFixture f;
    int scrolls = 0;
    f.g->Scroll = [&] { ++scrolls; };
    f.g->setTopRow(50);
    EXPECT_EQ(f.g->TopRow(), 50);
    EXPECT_TRUE(f.g->RowIsVisible(50));
    EXPECT_TRUE(f.g->RowIsVisible(59));
    EXPECT_FALSE(f.g->RowIsVisible(49));
    EXPECT_FALSE(f.g->RowIsVisible(60));
    EXPECT_TRUE(f.g->view()->isRowHidden(49));
    EXPECT_FALSE(f.g->view()->isRowHidden(0));
    f.g->setTopRow(99);  // the last page ends with the last row
    EXPECT_EQ(f.g->TopRow(), 90);
    f.g->setTopRow(0);   // never above the fixed rows
    EXPECT_EQ(f.g->TopRow(), 1);
    EXPECT_EQ(scrolls, 3);
    // The cell under the first scrollable row is row TopRow.
    f.g->setTopRow(30);
    EXPECT_EQ(f.g->view()->indexAt(QPoint(70, 30)).row(), 30);
}

TEST(FlexGrid, AHiddenGridScrollsByTheSizeItWasGiven)
{
    // Screens lay out and scroll their grids while the grids are still hidden.
    QWidget window;
    FlexGrid g(&window);
    g.setFrameStyle(QFrame::NoFrame);
    g.setScrollBars(flexScrollBarNone);
    g.setRows(128);
    g.setCols(2);
    for (int r = 0; r < 128; ++r) g.setRowHeight(r, 300);
    g.hide();
    g.setGeometry(0, 0, 300, 220);  // 1 fixed + 10 rows
    g.setTopRow(25);
    EXPECT_EQ(g.TopRow(), 25);
    EXPECT_TRUE(g.RowIsVisible(34));
    EXPECT_FALSE(g.RowIsVisible(35));
    g.setTopRow(127);
    EXPECT_EQ(g.TopRow(), 118);
    g.setTopRow(25);
    window.show();
    g.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(g.TopRow(), 25);
    EXPECT_EQ(g.view()->indexAt(QPoint(10, 30)).row(), 25);
}

TEST(FlexGrid, SizesAreTwipsAndCellPlaceFollowsScrolling)
{
    GridFixture f;
    EXPECT_EQ(f.g->ColWidth(2), 1500.0);
    EXPECT_EQ(f.g->RowHeight(4), 300.0);
    f.g->setColWidth(2, 1000);  // 66.7 pixels: read back as 67 pixels
    EXPECT_EQ(f.g->ColWidth(2), 1005.0);
    f.g->setRow(3);
    f.g->setCol(2);
    EXPECT_EQ(f.g->CellLeft(), 3000.0);
    EXPECT_EQ(f.g->CellTop(), 900.0);
    EXPECT_EQ(f.g->CellWidth(), 1005.0);
    EXPECT_EQ(f.g->CellHeight(), 300.0);
    f.g->setTopRow(2);
    EXPECT_EQ(f.g->CellTop(), 600.0);
    // A row of the default height follows the font.
    f.g->setRowHeight(4, -1);
    const int h = QFontMetrics(f.g->view()->font()).height() + 3;
    EXPECT_EQ(f.g->RowHeight(4), 15.0 * h);
    QFont big = f.g->font();
    big.setPixelSize(30);
    f.g->setFont(big);
    EXPECT_GT(f.g->RowHeight(4), 15.0 * h);
    EXPECT_EQ(f.g->RowHeight(5), 300.0);
}

TEST(FlexGrid, MouseClicksMoveTheCursorThenRaiseClick)
{
    GridFixture f;
    QTest::mouseClick(f.g->view()->viewport(), Qt::LeftButton, {}, f.cellCenter(4, 2));
    EXPECT_EQ(f.take(), (V{"Leave 1,1", "Enter 4,2", "RowCol 4,2", "Click 4,2"}));
    EXPECT_EQ(f.g->MouseRow(), 4);
    // A fixed cell does not take the cursor, but the click is reported with its place.
    QTest::mouseClick(f.g->view()->viewport(), Qt::LeftButton, {}, f.cellCenter(0, 3));
    EXPECT_EQ(f.take(), V{"Click 4,2"});
    EXPECT_EQ(f.g->MouseRow(), 0);
    EXPECT_EQ(f.g->MouseCol(), 3);
    // A double click: the first press and release, then the double click and its release.
    QTest::mouseClick(f.g->view()->viewport(), Qt::LeftButton, {}, f.cellCenter(5, 1));
    QTest::mouseDClick(f.g->view()->viewport(), Qt::LeftButton, {}, f.cellCenter(5, 1));
    QTest::mouseRelease(f.g->view()->viewport(), Qt::LeftButton, {}, f.cellCenter(5, 1));
    EXPECT_EQ(f.take(), (V{"Leave 4,2", "Enter 5,1", "RowCol 5,1", "Click 5,1", "DblClick 5,1"}));
}

// A press on a row's fixed cell (its number) takes that row at the first scrollable column,
// with the events of a press there, and selects the row to its end; the click is reported
// with the cell hit. A press on the heading row, or on a grid whose every column is fixed,
// takes nothing.
TEST(FlexGrid, APressOnARowsFixedCellTakesTheRow)
{
    struct Case {
        const char* what;
        int fixedCols;
        Qt::KeyboardModifiers mods;
        bool doubleClick;
        int row, col;  // the cell clicked; the cursor starts on (2, 3)
        V events;
        int curRow, curCol, rowSel, colSel;
    } cases[] = {
        {"number of row 4", 1, {}, false, 4, 0, {"Leave 2,3", "Enter 4,1", "RowCol 4,1", "Click 4,1"}, 4, 1, 4, 3},
        {"number of the current row", 1, {}, false, 2, 0, {"Leave 2,3", "Enter 2,1", "RowCol 2,1", "Click 2,1"},
         2, 1, 2, 3},
        {"second of two fixed columns", 2, {}, false, 6, 1, {"Leave 2,3", "Enter 6,2", "RowCol 6,2", "Click 6,2"},
         6, 2, 6, 3},
        {"heading over the numbers", 1, {}, false, 0, 0, {"Click 2,3"}, 2, 3, 2, 3},
        {"heading over a column", 1, {}, false, 0, 2, {"Click 2,3"}, 2, 3, 2, 3},
        {"every column fixed", 4, {}, false, 5, 1, {"Click 2,3"}, 2, 3, 2, 3},
        {"shift: the selection reaches the row's end", 1, Qt::ShiftModifier, false, 6, 0, {"Click 2,3"}, 2, 3, 6, 3},
        {"double click", 1, {}, true, 5, 0, {"Leave 2,3", "Enter 5,1", "RowCol 5,1", "Click 5,1", "DblClick 5,1"},
         5, 1, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridFixture f;
        f.g->setFixedCols(c.fixedCols);
        f.g->setRow(2);
        f.g->setCol(3);
        f.take();
        QWidget* vp = f.g->view()->viewport();
        const QPoint at = f.cellCenter(c.row, c.col);
        QTest::mouseClick(vp, Qt::LeftButton, c.mods, at);
        if (c.doubleClick) {
            QTest::mouseDClick(vp, Qt::LeftButton, c.mods, at);
            QTest::mouseRelease(vp, Qt::LeftButton, c.mods, at);
        }
        EXPECT_EQ(f.take(), c.events);
        EXPECT_EQ(f.g->Row(), c.curRow);
        EXPECT_EQ(f.g->Col(), c.curCol);
        EXPECT_EQ(f.g->RowSel(), c.rowSel);
        EXPECT_EQ(f.g->ColSel(), c.colSel);
        EXPECT_EQ(f.g->MouseRow(), c.row);
        EXPECT_EQ(f.g->MouseCol(), c.col);
    }
    // The row shows selected; the current cell keeps its own colours inside it.
    {
        GridFixture f;
        QTest::mouseClick(f.g->view()->viewport(), Qt::LeftButton, {}, f.cellCenter(4, 0));
        EXPECT_EQ(f.g->look(4, 2).back, f.g->BackColorSel());
        EXPECT_EQ(f.g->look(4, 3).back, f.g->BackColorSel());
        EXPECT_EQ(f.g->look(4, 1).back, f.g->BackColor());
        EXPECT_EQ(f.g->look(5, 2).back, f.g->BackColor());
    }
    // A handler of the move that puts the cursor back (as a screen's cursor rules may): no
    // row is selected.
    {
        GridFixture f;
        f.g->RowColChange = [&f] {
            if (f.g->Row() == 7) f.g->setRow(2);
        };
        QTest::mouseClick(f.g->view()->viewport(), Qt::LeftButton, {}, f.cellCenter(7, 0));
        EXPECT_EQ(f.g->Row(), 2);
        EXPECT_EQ(f.g->Col(), 1);
        EXPECT_EQ(f.g->RowSel(), 2);
        EXPECT_EQ(f.g->ColSel(), 1);
    }
}

// An entry box open over a cell holds the cursor there: presses anywhere in the grid, a row's
// number included, move nothing and raise nothing, and the box keeps the focus; once the box
// is gone the grid takes presses again.
TEST(FlexGrid, AnOpenEntryBoxHoldsTheCursorOnItsCell)
{
    struct Case {
        const char* what;
        int row, col;
        bool doubleClick, drag;
    } cases[] = {
        {"a press on another cell", 5, 2, false, false},
        {"a press on a row's number", 3, 0, false, false},
        {"a press on the held cell itself", 2, 3, false, false},
        {"a double-click on another cell", 6, 1, true, false},
        {"a drag from another row's cell to another", 7, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridFixture f;
        f.g->setRow(2);
        f.g->setCol(3);
        auto* box = new QLineEdit(&f.window);
        box->setGeometry(10, 10, 80, 20);
        box->show();
        f.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
        box->setFocus();
        f.g->OpenEditor = [box] { return box; };
        f.take();
        QWidget* vp = f.g->view()->viewport();
        const QPoint at = f.cellCenter(c.row, c.col);
        if (c.drag) {
            dragAlongGridRow(f.g, c.row, 3, c.col);
        } else {
            QTest::mouseClick(vp, Qt::LeftButton, {}, at);
        }
        if (c.doubleClick) {
            QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
            QTest::mouseRelease(vp, Qt::LeftButton, {}, at);
        }
        EXPECT_EQ(f.take(), V{});
        EXPECT_EQ(f.g->Row(), 2);
        EXPECT_EQ(f.g->Col(), 3);
        EXPECT_EQ(f.g->RowSel(), 2);
        EXPECT_EQ(f.g->ColSel(), 3);
        EXPECT_EQ(QApplication::focusWidget(), box);

        box->hide();
        QTest::mouseClick(vp, Qt::LeftButton, {}, f.cellCenter(5, 2));
        EXPECT_EQ(f.g->Row(), 5);
        EXPECT_EQ(f.g->Col(), 2);
    }
}

namespace {

// The grid of GridFixture with both scroll bars, its three scrollable columns 200 pixels wide
// (one is in view at a time), and an entry box open over (row, col) holding the grid, with
// "B-9" typed in it and the focus.
struct BoxFixture : GridFixture {
    QLineEdit* box;
    int row, col;
    BoxFixture(int r, int c, FlexGrid::EditorPlace place = {}, std::vector<QWidget*> beside = {})
        : row(r), col(c)
    {
        g->setScrollBars(flexScrollBarBoth);
        for (int k = 1; k < 4; ++k) g->setColWidth(k, 3000);
        box = new QLineEdit(&window);
        box->show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        g->OpenEditor = [this] { return box; };
        g->setRow(r);
        g->setCol(c);
        g->placeEditor(box, r, c, std::move(place), beside);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("B-9"));
        take();
    }
    bool overItsCell() const
    {
        return boxOverCell(box, g, row, col) && covers(box, shownCell(row, col)) &&
               box->geometry().size() == shownCell(row, col).size() + QSize(1, 1);
    }
    // Open, with its text and its hold on the grid, but nowhere to be seen.
    bool outOfSight() const
    {
        return boxOutOfSight(box) && !g->editorInView() && g->heldBy() == box &&
               box->text() == QStringLiteral("B-9");
    }
};

}  // namespace

// An entry box goes with its cell whichever way the grid scrolls: out of sight while the
// cell is out of view, holding its text, its cell and the focus, and over the cell again
// when it comes back; a scroll that keeps the cell in view moves the box with it.
TEST(FlexGrid, AnEntryBoxGoesWithItsCellWhenTheGridScrolls)
{
    struct Case {
        const char* what;
        int row, col;
        std::function<void(FlexGrid*)> away, back;
        bool keepsTheFocus;  // the box keeps the focus throughout
        bool cellStaysInView;
    } cases[] = {
        {"the scroll bar paged down and up", 2, 1, [](FlexGrid* g) { EXPECT_TRUE(pageGridScrollBar(g, 1)); },
         [](FlexGrid* g) { EXPECT_TRUE(pageGridScrollBar(g, -1)); }, true, false},
        {"the scroll bar paged right and left", 2, 1,
         [](FlexGrid* g) { EXPECT_TRUE(pageGridScrollBar(g, 1, Qt::Horizontal)); },
         [](FlexGrid* g) { EXPECT_TRUE(pageGridScrollBar(g, -1, Qt::Horizontal)); }, true, false},
        {"TopRow and LeftCol set by code", 2, 1, [](FlexGrid* g) { g->setTopRow(40); },
         [](FlexGrid* g) { g->setLeftCol(1), g->setTopRow(1); }, true, false},
        {"the grid's own page keys", 2, 1, [](FlexGrid* g) { QTest::keyClick(g->view(), Qt::Key_PageDown); },
         [](FlexGrid* g) { QTest::keyClick(g->view(), Qt::Key_PageUp); }, false, false},
        {"a scroll that keeps the cell in view", 8, 1, [](FlexGrid* g) { g->setTopRow(4); },
         [](FlexGrid* g) { g->setTopRow(1); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxFixture f(c.row, c.col);
        EXPECT_TRUE(f.overItsCell());
        const int top = f.g->TopRow(), left = f.g->LeftCol();

        c.away(f.g);
        EXPECT_TRUE(f.g->TopRow() != top || f.g->LeftCol() != left);
        if (c.cellStaysInView) EXPECT_TRUE(f.overItsCell());
        else EXPECT_TRUE(f.outOfSight());
        if (c.keepsTheFocus) EXPECT_EQ(QApplication::focusWidget(), f.box);

        c.back(f.g);
        EXPECT_TRUE(f.overItsCell());
        EXPECT_EQ(f.box->text(), QStringLiteral("B-9"));
        if (c.keepsTheFocus) EXPECT_EQ(QApplication::focusWidget(), f.box);
    }
}

// What reaches a box kept out of sight brings its cell back into view before it acts: a key
// or typed text (Enter finds the box over its cell), and a press in the grid the box holds,
// which moves no cursor.
TEST(FlexGrid, WhatReachesABoxOutOfSightBringsItsCellBackFirst)
{
    struct Case {
        const char* what;
        std::function<void(BoxFixture&)> act;
        QString text;  // the box's text afterwards
    } cases[] = {
        {"a typed character", [](BoxFixture& f) { QTest::keyClick(f.box, '0'); }, QStringLiteral("B-90")},
        {"text from the input method",
         [](BoxFixture& f) {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("壁"));
             QApplication::sendEvent(f.box, &commit);
         },
         QStringLiteral("B-9壁")},
        {"Enter",
         [](BoxFixture& f) {
             // What the screen's Enter handler finds: the box over its cell.
             bool over = false;
             QObject::connect(f.box, &QLineEdit::returnPressed, f.box, [&] { over = f.overItsCell(); });
             QTest::keyClick(f.box, Qt::Key_Return);
             EXPECT_TRUE(over);
         },
         QStringLiteral("B-9")},
        {"a press on a cell of the grid", [](BoxFixture& f) { pressGridCell(f.g, 5, 1); }, QStringLiteral("B-9")},
        {"the focus given back by its screen (a refused entry, a refused close)",
         [](BoxFixture& f) {
             f.g->view()->setFocus(Qt::OtherFocusReason);
             f.box->setFocus(Qt::OtherFocusReason);
         },
         QStringLiteral("B-9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxFixture f(2, 1);
        ASSERT_TRUE(pageGridScrollBar(f.g, 1));
        ASSERT_TRUE(f.outOfSight());
        c.act(f);
        EXPECT_TRUE(f.overItsCell());
        EXPECT_EQ(f.box->text(), c.text);
        EXPECT_EQ(QApplication::focusWidget(), f.box);
        EXPECT_EQ(f.g->Row(), 2);
        EXPECT_EQ(f.g->Col(), 1);
        EXPECT_EQ(f.take(), V{});
    }
}

// A box opened over a cell out of view is placed only after its row and column are scrolled
// into view: every place it is given is its cell as the grid shows it.
TEST(FlexGrid, ABoxOpenedOnACellOutOfViewScrollsItIntoViewFirst)
{
    struct Case {
        const char* what;
        int top, left;  // the view before
        int row, col;
    } cases[] = {
        {"a row above the view", 50, 1, 2, 1},
        {"a row below the view", 1, 1, 60, 1},
        {"a column right of the view", 1, 1, 3, 3},
        {"a column left of the view", 1, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridFixture f;
        f.g->setScrollBars(flexScrollBarBoth);
        for (int k = 1; k < 4; ++k) f.g->setColWidth(k, 3000);
        f.g->setTopRow(c.top);
        f.g->setLeftCol(c.left);
        ASSERT_FALSE(f.g->RowIsVisible(c.row) && f.g->ColIsVisible(c.col));
        auto* box = new QLineEdit(&f.window);
        box->show();
        std::vector<QRect> placed;
        f.g->placeEditor(box, c.row, c.col, [&](const QRect& cell) {
            placed.push_back(cell);
            box->setGeometry(cell);
        });
        EXPECT_TRUE(f.g->RowIsVisible(c.row));
        EXPECT_TRUE(f.g->ColIsVisible(c.col));
        ASSERT_FALSE(placed.empty());
        for (const QRect& r : placed) EXPECT_EQ(r, placed.front());
        EXPECT_TRUE(f.covers(box, f.shownCell(c.row, c.col)));
        EXPECT_TRUE(f.g->editorInView());
    }
}

// A screen's own place for its box, wider than the cell, and a button standing beside it: both
// go with the cell, out of sight with it and back.
TEST(FlexGrid, ABoxLaidByItsScreenTakesWhatStandsBesideItAlong)
{
    GridFixture f;
    f.g->setScrollBars(flexScrollBarVertical);
    auto* box = new QLineEdit(&f.window);
    auto* button = new QPushButton(QStringLiteral("摘要"), &f.window);
    box->show();
    button->show();
    f.g->placeEditor(
        box, 3, 2,
        [&](const QRect& cell) {
            box->setGeometry(cell.adjusted(0, 0, 30, 0));
            button->setGeometry(cell.right() + 31, cell.y(), 40, cell.height());
        },
        {button});
    // The box 30 pixels wider than the cell, the button right of that.
    auto laid = [&] {
        const QRect cell = f.shownCell(3, 2);
        return f.covers(box, cell) && box->width() == cell.width() + 31 &&
               button->geometry().topLeft() == QPoint(box->geometry().right() + 1, cell.y()) &&
               !button->visibleRegion().isEmpty();
    };
    EXPECT_TRUE(laid());
    f.g->setTopRow(2);
    EXPECT_TRUE(laid());

    ASSERT_TRUE(pageGridScrollBar(f.g, 1));
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(button)}) {
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->visibleRegion().isEmpty());
    }
    ASSERT_TRUE(pageGridScrollBar(f.g, -1));
    EXPECT_TRUE(laid());
}

// Once its screen hides the box the grid lets it be: no scroll moves it, and shown again by
// its screen without being laid anew it stays where the screen put it.
TEST(FlexGrid, AHiddenBoxIsLetGo)
{
    BoxFixture f(2, 1);
    f.box->hide();
    EXPECT_EQ(f.g->placedEditor(), nullptr);
    EXPECT_FALSE(f.g->editorInView());
    const QRect was = f.box->geometry();
    ASSERT_TRUE(pageGridScrollBar(f.g, 1));
    EXPECT_EQ(f.box->geometry(), was);
    f.box->show();
    f.g->setTopRow(1);
    f.g->setTopRow(30);
    EXPECT_EQ(f.box->geometry(), was);
    EXPECT_EQ(f.g->placedEditor(), nullptr);
}

// The columns in view stay where the user scrolled them, though the current column is out of
// view: the user pointed at a row.
TEST(FlexGrid, APressOnARowsNumberScrollsNoColumn)
{
    GridFixture f;
    for (int c = 1; c < 4; ++c) f.g->setColWidth(c, 3000);  // 200 pixels: two fit beside the numbers
    f.g->setLeftCol(3);
    ASSERT_EQ(f.g->LeftCol(), 3);
    f.g->setTopRow(5);
    f.take();
    QTest::mouseClick(f.g->view()->viewport(), Qt::LeftButton, {}, f.cellCenter(8, 0));
    EXPECT_EQ(f.take(), (V{"Leave 1,1", "Enter 8,1", "RowCol 8,1", "Click 8,1"}));
    EXPECT_EQ(f.g->LeftCol(), 3);
    EXPECT_EQ(f.g->TopRow(), 5);
}

TEST(FlexGrid, CellColoursAndAlignmentOfTheCurrentCellOrTheSelection)
{
    GridFixture f;
    f.g->setRow(2);
    f.g->setCol(2);
    f.g->setCellBackColor(0x00FFFF80);
    EXPECT_EQ(f.g->CellBackColor(), 0x00FFFF80u);
    EXPECT_EQ(f.g->look(2, 2).back, 0x00FFFF80u);
    EXPECT_EQ(f.g->look(2, 3).back, f.g->BackColor());
    f.g->setCellBackColor(0);  // back to the grid's colour
    EXPECT_EQ(f.g->look(2, 2).back, f.g->BackColor());
    f.g->setFillStyle(flexFillRepeat);
    f.g->setRowSel(3);
    f.g->setColSel(3);
    f.g->setCellAlignment(flexAlignCenterCenter);
    for (int r = 2; r <= 3; ++r)
        for (int c = 2; c <= 3; ++c) EXPECT_EQ(f.g->look(r, c).alignment, flexAlignCenterCenter);
    EXPECT_NE(f.g->look(1, 2).alignment, flexAlignCenterCenter);
    // The selection shows in the selection colours; the current cell keeps its own.
    EXPECT_EQ(f.g->look(3, 3).back, f.g->BackColorSel());
    EXPECT_EQ(f.g->look(2, 2).back, f.g->BackColor());
    f.g->setHighLight(flexHighlightNever);
    EXPECT_EQ(f.g->look(3, 3).back, f.g->BackColor());
    // Whole rows in row selection mode.
    f.g->setHighLight(flexHighlightAlways);
    f.g->setSelectionMode(flexSelectionByRow);
    f.g->setRow(6);
    EXPECT_EQ(f.g->look(6, 3).back, f.g->BackColorSel());
    EXPECT_EQ(f.g->look(7, 3).back, f.g->BackColor());
}

TEST(FlexGrid, EqualNeighboursMergeInMarkedRowsAndColumns)
{
    GridFixture f(12);
    f.g->setTextMatrix(0, 1, QStringLiteral("床"));
    f.g->setTextMatrix(0, 2, QStringLiteral("床"));
    f.g->setTextMatrix(0, 3, QStringLiteral("壁"));
    f.g->setTextMatrix(2, 0, QStringLiteral("1階"));
    f.g->setTextMatrix(3, 0, QStringLiteral("1階"));
    f.g->setMergeCells(flexMergeFree);
    f.g->setMergeRow(0, true);
    f.g->setMergeCol(0, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.g->view()->columnSpan(0, 1), 2);
    EXPECT_EQ(f.g->view()->columnSpan(0, 3), 1);
    EXPECT_EQ(f.g->view()->rowSpan(2, 0), 2);
    EXPECT_EQ(f.g->view()->rowSpan(4, 0), 1);
    f.g->setMergeCells(flexMergeNever);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.g->view()->columnSpan(0, 1), 1);
}

TEST(FlexGrid, Screenshot)
{
    installFontSubstitutes();
    QWidget window;
    window.resize(520, 260);
    window.setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), 10.5));
    FlexGrid g(&window);
    g.setGeometry(10, 10, 500, 240);
    g.setRows(40);
    g.setCols(4);
    g.setColWidth(0, 600);
    g.setColWidth(1, 1500);
    g.setColWidth(2, 3300);
    g.setColWidth(3, 1500);
    const char* heads[] = {"No", "式備考", "細目／摘要／計算式", "備考/単位"};
    for (int c = 0; c < 4; ++c) g.setTextMatrix(0, c, QString::fromUtf8(heads[c]));
    for (int r = 1; r < 40; ++r) g.setTextMatrix(r, 0, QString::number(r));
    g.setTextMatrix(1, 2, QStringLiteral("ﾋﾞﾆﾙ床ｼｰﾄ"));
    g.setTextMatrix(1, 3, QStringLiteral("㎡"));
    g.setTextMatrix(2, 2, QStringLiteral("3.6*2.4"));
    g.setTextMatrix(2, 3, QStringLiteral("8.64"));
    g.setTextMatrix(3, 2, QStringLiteral("(計)="));
    g.setColAlignment(3, flexAlignRightCenter);
    g.setRow(2);
    g.setCol(2);
    g.setCellBackColor(0x00FFFF80);
    window.show();
    g.SetFocus();
    QApplication::processEvents();
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/flexgrid.png");
    ASSERT_TRUE(window.grab().save(path));
}

TEST(FlexGrid, DroppingTheFixedColumnOrRowShowsTheFirstOne)
{
    GridFixture f;
    f.g->setFixedCols(0);
    EXPECT_EQ(f.g->LeftCol(), 0);
    EXPECT_TRUE(f.g->ColIsVisible(0));
    f.g->setFixedRows(0);
    EXPECT_EQ(f.g->TopRow(), 0);
    EXPECT_TRUE(f.g->RowIsVisible(0));
    // A grid scrolled away from its start keeps its place.
    f.g->setFixedRows(1);
    f.g->setTopRow(40);
    f.g->setFixedRows(2);
    EXPECT_EQ(f.g->TopRow(), 40);
}
