/*
 * Grid control built over a QTableView. The grid owns every cell's text, alignment and colours in
 * one row-major vector; FlexModel passes only counts and text to the view, and FlexDelegate paints
 * each cell from FlexGrid::look. Scrolling hides the scrollable rows and columns before topRow_
 * and leftCol_ while the view itself never scrolls, and the grid's own scroll bars sit beside it
 * holding row and column indexes. Shape, size, font and scroll-bar changes end in applyAll or
 * layoutChildren, which recompute section sizes, hidden sections, bar ranges and the place of an
 * entry box opened over a cell; merge spans are rebuilt on a zero-delay timer. Keys and mouse go
 * from FlexView to the grid's user* methods, which raise the screen's callbacks and stop when a
 * callback destroyed the grid.
 */
#include "platform/ui/flexgrid.h"

#include "platform/msgbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace plat::ui {

// ---- model, view and delegate ------------------------------------------------------------

class FlexModel : public QAbstractTableModel {
public:
    // Holds no data of its own: counts and text are read from the grid on every call, so the grid
    // must reset or signal the model after each change of shape or text.
    explicit FlexModel(FlexGrid* g) : QAbstractTableModel(g), grid(g) {}
    FlexGrid* grid;
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid->Rows(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : grid->Cols(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only text goes through the model; alignment and colours reach the painter through
        // look().
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return grid->TextMatrix(index.row(), index.column());
        return QVariant();
    }
    // Enabled but neither selectable nor editable: the grid keeps its own cursor and selection.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }
    // An empty reset makes the view read the counts again after a reshape.
    void resetAll() { beginResetModel(); endResetModel(); }
    void changed(int r, int c) { emit dataChanged(index(r, c), index(r, c), {Qt::DisplayRole}); }
};

namespace {

// Codes 0..8 pick horizontal by a / 3 and vertical by a % 3: 4 gives centred both ways, 7 gives
// right and vertically centred.
int qtAlignment(int a, const QString& text)
{
    if (a < 0 || a > 8) {
        // General: numbers to the right, other text to the left.
        bool number = false;
        // Any other code is general alignment: " 12.5 " goes right, while "12a" or an empty text
        // goes left.
        text.trimmed().toDouble(&number);
        return Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft);
    }
    static const int h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const int v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[a / 3] | v[a % 3];
}

class FlexDelegate : public QStyledItemDelegate {
public:
    FlexDelegate(FlexGrid* g) : QStyledItemDelegate(g), grid(g) {}
    FlexGrid* grid;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Everything drawn comes from look(); the option's palette and selection state are not
        // used, only its rectangle and font.
        const FlexGrid::CellLook l = grid->look(index.row(), index.column());
        p->save();
        p->fillRect(option.rect, vbColor(l.back));
        p->setPen(vbColor(l.fore));
        p->setFont(option.font);
        // Text is inset 2 px left and right and 1 px top and bottom from the cell edges.
        const QRect r = option.rect.adjusted(2, 1, -2, -1);
        int flags = qtAlignment(l.alignment, l.text);
        QString text = l.text;
        // Without word wrap, the text, carriage returns included, is drawn on one line.
        if (grid->WordWrap()) {
            flags |= Qt::TextWordWrap;
            // A carriage return inside a cell's text starts a new line, alone or before a LF.
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        }
        // Clipped to the cell, so long text stops at its edge.
        p->setClipRect(option.rect);
        p->drawText(r, flags, text);
        if (l.focus) {
            QPen pen(vbColor(vbWindowText));
            // Heavy focus is a solid 2 px line, any other a dotted 1 px line. The rectangle is
            // shrunk by one pixel so the right and bottom edges fall inside the cell.
            pen.setStyle(grid->FocusRect() == flexFocusHeavy ? Qt::SolidLine : Qt::DotLine);
            pen.setWidth(grid->FocusRect() == flexFocusHeavy ? 2 : 1);
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }
};

}  // namespace

// A table view whose keys, clicks and drags go to the grid instead of Qt's own navigation and
// selection.
class FlexView : public QTableView {
public:
    explicit FlexView(FlexGrid* g) : QTableView(g), grid(g) {}
    FlexGrid* grid;

    // The grid scrolls itself by hiding rows and columns; the view never scrolls.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Keys the grid does not use are ignored, so they pass on to the parent widgets.
        if (!grid->userKey(e)) e->ignore();
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        int code = keyCodeOf(e);
        // KeyUp follows every release that maps to a key code; the event is ignored either way and
        // passes on.
        if (code != 0 && grid->KeyUp) grid->KeyUp(code, shiftOf(e));
        e->ignore();
    }
    // Gives an entry box open over a cell the focus back; true when one is open.
    bool held()
    {
        QWidget* box = grid->heldBy();
        if (!box) return false;
        // A box moved off to the side, because its cell scrolled out of view, is first brought
        // back over its cell.
        if (box == grid->placedEditor()) grid->bringEditorBack();
        box->setFocus(Qt::MouseFocusReason);
        return true;
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // While an entry box is open, a press only gives the box back its focus; the cursor does
        // not move.
        if (held()) return;
        // Any button focuses the grid; only the left one moves the cursor.
        setFocus(Qt::MouseFocusReason);
        if (e->button() != Qt::LeftButton) return;
        const QModelIndex i = indexAt(e->position().toPoint());
        if (!i.isValid()) return;
        grid->userPress(i.row(), i.column(), e->modifiers() & Qt::ShiftModifier);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid()) {
            // MouseRow and MouseCol follow the pointer even with no button down. A drag extends
            // the selection only while no entry box holds the grid.
            grid->mouseRow_ = i.row();
            grid->mouseCol_ = i.column();
            if ((e->buttons() & Qt::LeftButton) && !grid->heldBy()) grid->userDrag(i.row(), i.column());
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) grid->userRelease();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (held()) return;
        if (e->button() == Qt::LeftButton) grid->userDoubleClick();
    }
    // The wheel never scrolls the view; the event goes on to its parents.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
    void focusInEvent(QFocusEvent* e) override
    {
        QTableView::focusInEvent(e);
        // Repainted on focus changes because look() draws the focus rectangle, and the with-focus
        // highlight, only while the view has focus.
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QTableView::focusOutEvent(e);
        viewport()->update();
    }
    // Skips the item view's own handling, so Tab and Backtab move between controls like any
    // widget.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// ---- the grid -------------------------------------------------------------------------------

FlexGrid::FlexGrid(QWidget* parent)
    : QFrame(parent),
      backColor_(vbWindowBackground), foreColor_(vbWindowText), backColorFixed_(vbButtonFace),
      foreColorFixed_(vbButtonText), backColorSel_(vbHighlight), foreColorSel_(vbHighlightText),
      backColorBkg_(0x808080)
{
    // The sunken frame is the grid's own; the view inside it has none.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    model_ = new FlexModel(this);
    view_ = new FlexView(this);
    view_->setModel(model_);
    view_->setItemDelegate(new FlexDelegate(this));
    view_->setFrameShape(QFrame::NoFrame);
    // The headers are hidden but still hold the sizes: their sections carry row heights and column
    // widths. A minimum of zero lets a section shrink to any set size, zero included.
    view_->horizontalHeader()->hide();
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setMinimumSectionSize(0);
    view_->verticalHeader()->setMinimumSectionSize(0);
    // The view's bars stay off; vbar_ and hbar_ below are the grid's, positioned by areas().
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setTabKeyNavigation(false);
    // No scrolling of the view when a drag nears its edge.
    view_->setAutoScroll(false);
    view_->setWordWrap(false);
    view_->setCornerButtonEnabled(false);
    view_->setFocusPolicy(Qt::StrongFocus);
    // Focus given to the grid goes to the view, where the keys are handled.
    setFocusProxy(view_);
    vbar_ = new QScrollBar(Qt::Vertical, this);
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    vbar_->hide();
    hbar_->hide();
    connect(vbar_, &QScrollBar::valueChanged, this, [this](int v) {
        // The bars' values are row and column indexes, not pixels. syncingBars_ keeps values set
        // by code from coming back as a user scroll that raises Scroll.
        if (!syncingBars_) setTopRowInternal(v, true);
    });
    connect(hbar_, &QScrollBar::valueChanged, this, [this](int v) {
        if (!syncingBars_) setLeftColInternal(v, true);
    });
    QPalette pal = view_->palette();
    // The Base colour fills the area beyond the last row and column with BackColorBkg.
    pal.setColor(QPalette::Base, vbColor(backColorBkg_));
    view_->setPalette(pal);
    // Sizes every per-row and per-column vector and section to the starting shape.
    reshape(rows_, cols_);
}

FlexGrid::~FlexGrid() = default;

QTableView* FlexGrid::view() const { return view_; }

void FlexGrid::fire(const std::function<void()>& f)
{
    // Unset callbacks are skipped.
    if (f) f();
}

// Shape -----------------------------------------------------------------------------------

void FlexGrid::reshape(int rows, int cols)
{
    rows = std::max(0, rows);
    cols = std::max(0, cols);
    // Cells go into a fresh row-major vector, keeping the overlap of the old and new shapes at the
    // same row and column. From 3×4 to 2×5, rows 0..1 and columns 0..3 are kept and the other
    // cells are default.
    std::vector<Cell> cells(size_t(rows) * cols);
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            if (size_t(r) * cols_ + c < cells_.size()) cells[size_t(r) * cols + c] = cells_[size_t(r) * cols_ + c];
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
    // Settings of surviving indexes are kept; new ones get -1 (default size, or alignment that
    // follows the column) or 0.
    colWidthTw_.resize(cols, -1);
    colAlign_.resize(cols, flexAlignGeneral);
    fixedAlign_.resize(cols, -1);
    mergeCol_.resize(cols, 0);
    rowHeightTw_.resize(rows, -1);
    mergeRow_.resize(rows, 0);
    contentH_ = contentW_ = -1;
    // Fixed counts shrink with the shape, and the cursor and selection end are clamped into it;
    // with no rows they become 0.
    fixedRows_ = std::min(fixedRows_, rows_);
    fixedCols_ = std::min(fixedCols_, cols_);
    auto clampR = [&](int v) { return std::clamp(v, 0, std::max(0, rows_ - 1)); };
    auto clampC = [&](int v) { return std::clamp(v, 0, std::max(0, cols_ - 1)); };
    row_ = clampR(row_);
    rowSel_ = clampR(rowSel_);
    col_ = clampC(col_);
    colSel_ = clampC(colSel_);
    // The hidden lists are emptied rather than walked, and applyAll rebuilds them from topRow_ and
    // leftCol_.
    model_->resetAll();
    hiddenRows_.clear();
    hiddenCols_.clear();
    applyAll();
}

// A negative or unchanged count is ignored.
void FlexGrid::setRows(int n) { if (n != rows_ && n >= 0) reshape(n, cols_); }
void FlexGrid::setCols(int n) { if (n != cols_ && n >= 0) reshape(rows_, n); }

void FlexGrid::setFixedRows(int n)
{
    // n may equal the count itself (every row fixed); a value out of range or unchanged is
    // ignored.
    if (n < 0 || n > rows_ || n == fixedRows_) return;
    // A grid scrolled to the top stays so: its first scrollable row follows the change.
    if (topRow_ == fixedRows_) topRow_ = n;
    fixedRows_ = n;
    applyAll();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0 || n > cols_ || n == fixedCols_) return;
    // A grid scrolled fully left stays so: its first scrollable column follows the change.
    if (leftCol_ == fixedCols_) leftCol_ = n;
    fixedCols_ = n;
    applyAll();
}

int FlexGrid::defaultRowPx() const
{
    // Asked for each row at every layout: the font's height is measured once per font.
    const QFont& f = view_->font();
    if (defaultRowPx_ < 0 || f != defaultRowFont_) {
        defaultRowFont_ = f;
        // Three pixels are added to the font's height: a 16 px font gives 19 px rows.
        defaultRowPx_ = QFontMetrics(f).height() + 3;
    }
    return defaultRowPx_;
}
// A height of -1 follows the font; a set height in twips is converted to pixels.
int FlexGrid::rowPx(int r) const { return rowHeightTw_[r] < 0 ? defaultRowPx() : pxY(rowHeightTw_[r]); }
// An unset column is 64 px wide.
int FlexGrid::colPx(int c) const { return colWidthTw_[c] < 0 ? 64 : pxX(colWidthTw_[c]); }

// The sums are asked for at every layout, and a grid being filled lays out at every row
// height it sets: they are summed anew only when a size, the font's row height or the
// pixel's size in twips changed.
int FlexGrid::contentHeightPx() const
{
    const int defaultRow = defaultRowPx();
    const double twips = twipsPerPixelY();
    // The sum is rebuilt when marked stale (-1), or when the default row height or the twips per
    // pixel differ from those it was summed with.
    if (contentH_ < 0 || defaultRow != contentHDefaultRow_ || twips != contentHTwips_) {
        contentH_ = 0;
        for (int r = 0; r < rows_; ++r) contentH_ += rowPx(r);
        contentHDefaultRow_ = defaultRow;
        contentHTwips_ = twips;
    }
    return contentH_;
}

int FlexGrid::contentWidthPx() const
{
    const double twips = twipsPerPixelX();
    // The width does not depend on the font, only on the twips per pixel.
    if (contentW_ < 0 || twips != contentWTwips_) {
        contentW_ = 0;
        for (int c = 0; c < cols_; ++c) contentW_ += colPx(c);
        contentWTwips_ = twips;
    }
    return contentW_;
}

void FlexGrid::applyAll()
{
    // Full refresh after a change of shape, fixed counts, font or contents: every section is
    // resized, then the layout, merges and paint follow.
    contentH_ = contentW_ = -1;
    QHeaderView* vh = view_->verticalHeader();
    QHeaderView* hh = view_->horizontalHeader();
    vh->setDefaultSectionSize(defaultRowPx());
    hh->setDefaultSectionSize(64);
    for (int r = 0; r < rows_; ++r) vh->resizeSection(r, rowPx(r));
    for (int c = 0; c < cols_; ++c) hh->resizeSection(c, colPx(c));
    // The top row and left column never point into the fixed part.
    topRow_ = std::max(topRow_, fixedRows_);
    leftCol_ = std::max(leftCol_, fixedCols_);
    layoutChildren();
    scheduleMerge();
    view_->viewport()->update();
}

// Scrolling -------------------------------------------------------------------------------

// Where the view and the scroll bars go inside the frame. Worked out from the grid's own
// geometry, which holds at once also while the grid is hidden (a hidden widget learns of its
// new size only when it is shown).
FlexGrid::Areas FlexGrid::areas() const
{
    Areas a;
    const QRect area = contentsRect();
    const int sb = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int contentH = contentHeightPx(), contentW = contentWidthPx();
    const bool allowV = scrollBars_ & flexScrollBarVertical;
    const bool allowH = scrollBars_ & flexScrollBarHorizontal;
    // The vertical bar is needed when the rows are taller than the area, and the horizontal bar
    // when the columns are wider than what the vertical bar leaves. A horizontal bar takes height,
    // so the vertical one is checked again: content 300×190 in 200×200 with 16 px bars gets no
    // vertical bar at first, then a horizontal bar (300 > 200), and then a vertical bar too (190 >
    // 184).
    a.needV = allowV && contentH > area.height();
    a.needH = allowH && contentW > area.width() - (a.needV ? sb : 0);
    if (a.needH && !a.needV) a.needV = allowV && contentH > area.height() - sb;
    // The view keeps the rest, and the bars sit at its right and bottom edges. Their rectangles
    // are worked out even while they are hidden.
    const int vw = std::max(0, area.width() - (a.needV ? sb : 0));
    const int vh = std::max(0, area.height() - (a.needH ? sb : 0));
    a.view = QRect(area.x(), area.y(), vw, vh);
    a.vbar = QRect(area.x() + vw, area.y(), sb, vh);
    a.hbar = QRect(area.x(), area.y() + vh, vw, sb);
    return a;
}

// The view has no frame, headers or scroll bars of its own: its viewport is all of it.
int FlexGrid::viewHeightPx() const { return areas().view.height(); }
int FlexGrid::viewWidthPx() const { return areas().view.width(); }

int FlexGrid::maxTopRow() const
{
    // With no scrollable row, the top stays at the first index past the fixed ones.
    if (rows_ <= fixedRows_) return fixedRows_;
    int avail = viewHeightPx();
    for (int r = 0; r < fixedRows_; ++r) avail -= rowPx(r);
    int used = 0;
    int t = rows_;
    while (t > fixedRows_ && used + rowPx(t - 1) <= avail) used += rowPx(--t);
    return std::clamp(t, fixedRows_, rows_ - 1);
}

int FlexGrid::maxLeftCol() const
{
    if (cols_ <= fixedCols_) return fixedCols_;
    int avail = viewWidthPx();
    for (int c = 0; c < fixedCols_; ++c) avail -= colPx(c);
    int used = 0;
    int t = cols_;
    while (t > fixedCols_ && used + colPx(t - 1) <= avail) used += colPx(--t);
    return std::clamp(t, fixedCols_, cols_ - 1);
}

int FlexGrid::lastVisibleRow(int top) const
{
    const int height = viewHeightPx();
    int y = 0;
    // Fixed rows are added first, then rows from top until one would cross the bottom: with 20 px
    // rows, 1 fixed, a 100 px view and top 3, rows 3..6 end at 100 and row 7 would reach 120, so
    // 6.
    for (int r = 0; r < fixedRows_; ++r) y += rowPx(r);
    int last = top - 1;
    for (int r = top; r < rows_; ++r) {
        y += rowPx(r);
        if (y > height) break;
        last = r;
    }
    return std::max(last, top);  // a row taller than the view still counts as shown
}

int FlexGrid::lastVisibleCol(int left) const
{
    const int width = viewWidthPx();
    int x = 0;
    // The same for columns, from left across the view's width.
    for (int c = 0; c < fixedCols_; ++c) x += colPx(c);
    int last = left - 1;
    for (int c = left; c < cols_; ++c) {
        x += colPx(c);
        if (x > width) break;
        last = c;
    }
    return std::max(last, left);
}

void FlexGrid::applyHidden()
{
    // The sections hidden last time are shown again, skipping any index past a shrunken shape.
    for (int r : hiddenRows_) if (r < rows_) view_->setRowHidden(r, false);
    for (int c : hiddenCols_) if (c < cols_) view_->setColumnHidden(c, false);
    hiddenRows_.clear();
    hiddenCols_.clear();
    // Then the scrollable rows and columns before the top and left are hidden, which is the grid's
    // scrolling: 1 fixed row and top 4 hides rows 1..3.
    for (int r = fixedRows_; r < std::min(topRow_, rows_); ++r) {
        view_->setRowHidden(r, true);
        hiddenRows_.push_back(r);
    }
    for (int c = fixedCols_; c < std::min(leftCol_, cols_); ++c) {
        view_->setColumnHidden(c, true);
        hiddenCols_.push_back(c);
    }
}

void FlexGrid::layoutChildren()
{
    // Runs on every resize and size change; the view, the bars and the limits all follow the new
    // areas.
    const Areas a = areas();
    view_->setGeometry(a.view);
    vbar_->setGeometry(a.vbar);
    hbar_->setGeometry(a.hbar);
    vbar_->setVisible(a.needV);
    hbar_->setVisible(a.needH);
    // The scrolling limits follow the view's new size.
    topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
    leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeftCol()));
    applyHidden();
    syncingBars_ = true;
    // A bar runs from the first scrollable index to the largest top. Its page step is the count of
    // rows or columns shown, so a track click scrolls by one screen.
    vbar_->setRange(fixedRows_, std::max(fixedRows_, maxTopRow()));
    vbar_->setPageStep(std::max(1, lastVisibleRow(topRow_) - topRow_ + 1));
    vbar_->setValue(topRow_);
    hbar_->setRange(fixedCols_, std::max(fixedCols_, maxLeftCol()));
    hbar_->setPageStep(std::max(1, lastVisibleCol(leftCol_) - leftCol_ + 1));
    hbar_->setValue(leftCol_);
    syncingBars_ = false;
    // Keeps an open entry box over its cell after the layout moved it.
    followEditor();
}

// The one scroll path shared by the bars, keys, ensureVisible and setTopRow. Scroll is raised only
// when notify is set and the top really changed.
void FlexGrid::setTopRowInternal(int row, bool notify)
{
    // Nothing scrolls when every row is fixed.
    if (rows_ <= fixedRows_) return;
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, maxTopRow()));
    if (row == topRow_) return;
    topRow_ = row;
    applyHidden();
    syncingBars_ = true;
    vbar_->setValue(topRow_);
    // The page step is taken anew, since rows of other heights may now be in view.
    vbar_->setPageStep(std::max(1, lastVisibleRow(topRow_) - topRow_ + 1));
    syncingBars_ = false;
    scheduleMerge();
    view_->viewport()->update();
    followEditor();
    if (notify) fire(Scroll);
}

void FlexGrid::setLeftColInternal(int col, bool notify)
{
    if (cols_ <= fixedCols_) return;
    col = std::clamp(col, fixedCols_, std::max(fixedCols_, maxLeftCol()));
    if (col == leftCol_) return;
    leftCol_ = col;
    applyHidden();
    syncingBars_ = true;
    hbar_->setValue(leftCol_);
    syncingBars_ = false;
    scheduleMerge();
    view_->viewport()->update();
    followEditor();
    if (notify) fire(Scroll);
}

void FlexGrid::setTopRow(int row)
{
    // A row out of range is ignored; a fixed row is raised to the first scrollable row by the
    // clamp.
    if (row < 0 || row >= rows_) return;
    setTopRowInternal(row, true);
}

void FlexGrid::setLeftCol(int col)
{
    if (col < 0 || col >= cols_) return;
    setLeftColInternal(col, true);
}

bool FlexGrid::RowIsVisible(int row) const
{
    if (row < 0 || row >= rows_) return false;
    // Fixed rows always count as shown; scrollable ones count from the top to the last fully shown
    // row.
    if (row < fixedRows_) return true;
    return row >= topRow_ && row <= lastVisibleRow(topRow_);
}

bool FlexGrid::ColIsVisible(int col) const
{
    if (col < 0 || col >= cols_) return false;
    // Fixed columns always count as shown; scrollable ones count from the left column to the last
    // fully shown column.
    if (col < fixedCols_) return true;
    return col >= leftCol_ && col <= lastVisibleCol(leftCol_);
}

void FlexGrid::ensureVisible(int r, int c)
{
    // A fixed or negative index (-1) leaves that axis alone. A row above the view becomes the top;
    // one below advances the top one at a time until it is shown: with top 3, 20 px rows, 1 fixed
    // and a 100 px view, row 9 gives top 6.
    if (r >= fixedRows_ && r < rows_) {
        int top = topRow_;
        if (r < top) top = r;
        while (r > lastVisibleRow(top) && top < r) ++top;
        setTopRowInternal(top, true);
    }
    // The same for columns against the left column.
    if (c >= fixedCols_ && c < cols_) {
        int left = leftCol_;
        if (c < left) left = c;
        while (c > lastVisibleCol(left) && left < c) ++left;
        setLeftColInternal(left, true);
    }
}

void FlexGrid::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // Every resize lays out the view, bars, limits and entry box again.
    layoutChildren();
}

void FlexGrid::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    if (e->type() == QEvent::FontChange) applyAll();  // default row heights follow the font
}

// Text ------------------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const
{
    const Cell* c = cell(row, col);
    // A cell outside the grid gives "".
    return c ? c->text : QString();
}

void FlexGrid::cellChanged(int r, int c)
{
    // The model tells the view to repaint the cell. Merges are redone because equal texts decide
    // the spans.
    model_->changed(r, c);
    if (mergeCells_ != flexMergeNever) scheduleMerge();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    Cell* c = cell(row, col);
    // Unchanged text, or a cell outside the grid, raises nothing.
    if (!c || c->text == text) return;
    c->text = text;
    cellChanged(row, col);
}

QString FlexGrid::TextArray(int index) const
{
    // Cells are counted row by row: with 4 columns, index 9 is row 2, column 1.
    if (cols_ == 0 || index < 0) return QString();
    return TextMatrix(index / cols_, index % cols_);
}

void FlexGrid::setTextArray(int index, const QString& text)
{
    if (cols_ == 0 || index < 0) return;
    setTextMatrix(index / cols_, index % cols_, text);
}

void FlexGrid::selRange(int& r1, int& c1, int& r2, int& c2) const
{
    // Corners of the rectangle between the current cell and the selection end. By-row mode widens
    // it to every scrollable column, by-column mode to every scrollable row.
    r1 = std::min(row_, rowSel_);
    r2 = std::max(row_, rowSel_);
    c1 = std::min(col_, colSel_);
    c2 = std::max(col_, colSel_);
    if (selectionMode_ == flexSelectionByRow) {
        c1 = fixedCols_;
        c2 = cols_ - 1;
    } else if (selectionMode_ == flexSelectionByColumn) {
        r1 = fixedRows_;
        r2 = rows_ - 1;
    }
}

// With FillStyle repeat, f runs on every cell of the selection; otherwise it runs only on the
// current cell. Each cell changed is told to the model.
template <class F>
void FlexGrid::forSelection(F f)
{
    if (fillStyle_ == flexFillRepeat) {
        int r1, c1, r2, c2;
        selRange(r1, c1, r2, c2);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                if (Cell* x = cell(r, c)) {
                    f(*x);
                    cellChanged(r, c);
                }
    } else if (Cell* x = cell(row_, col_)) {
        f(*x);
        cellChanged(row_, col_);
    }
    view_->viewport()->update();
}

void FlexGrid::setText(const QString& text)
{
    forSelection([&](Cell& c) { c.text = text; });
}

void FlexGrid::Clear()
{
    // Text and formatting of every cell are reset; the shape, sizes and cursor stay.
    for (Cell& c : cells_) c = Cell();
    model_->resetAll();
    applyAll();
}

void FlexGrid::AddItem(const QString& item, int index)
{
    // An index past the row count is ignored; a negative index or one equal to the count appends.
    if (index > rows_) return;
    const int at = index < 0 ? rows_ : index;
    // The grid first grows by an empty last row; the rows from `at` then move down into it.
    reshape(rows_ + 1, cols_);
    // Shift the rows below down by one, then fill the new row.
    for (int r = rows_ - 1; r > at; --r) {
        for (int c = 0; c < cols_; ++c) *cell(r, c) = *cell(r - 1, c);
        rowHeightTw_[r] = rowHeightTw_[r - 1];
    }
    const QStringList parts = item.split(QLatin1Char('\t'));
    // Tab-separated fields fill the columns from 0, and the rest of the cell takes its defaults:
    // "a\tb" in 3 columns gives a, b and "". Extra fields are dropped.
    for (int c = 0; c < cols_; ++c) *cell(at, c) = Cell{c < parts.size() ? parts[c] : QString()};
    // The new row gets the default height.
    rowHeightTw_[at] = -1;
    model_->resetAll();
    hiddenRows_.clear();
    applyAll();
}

void FlexGrid::RemoveItem(int index)
{
    // Refused when removing would leave fewer rows than are fixed.
    if (index < 0 || index >= rows_ || rows_ - 1 < fixedRows_) return;
    // The rows below move up by one with their heights, and the reshape then cuts the last row.
    for (int r = index; r < rows_ - 1; ++r) {
        for (int c = 0; c < cols_; ++c) *cell(r, c) = *cell(r + 1, c);
        rowHeightTw_[r] = rowHeightTw_[r + 1];
    }
    reshape(rows_ - 1, cols_);
}

// Current cell ----------------------------------------------------------------------------

void FlexGrid::moveCurrent(int r, int c)
{
    // Moving to the current cell only collapses the selection onto it.
    if (r == row_ && c == col_) {
        setSelEnd(r, c);
        return;
    }
    // Any callback may destroy the grid, and the QPointer checks stop the rest then. LeaveCell
    // runs while the old cell is still current; EnterCell, RowColChange and SelChange follow the
    // move, which also collapses the selection.
    QPointer<FlexGrid> alive(this);
    fire(LeaveCell);
    if (!alive) return;
    row_ = r;
    col_ = c;
    rowSel_ = r;
    colSel_ = c;
    view_->viewport()->update();
    fire(EnterCell);
    if (!alive) return;
    fire(RowColChange);
    if (!alive) return;
    fire(SelChange);
}

void FlexGrid::setSelEnd(int r, int c)
{
    // An unchanged selection end raises no SelChange.
    if (r == rowSel_ && c == colSel_) return;
    rowSel_ = r;
    colSel_ = c;
    view_->viewport()->update();
    fire(SelChange);
}

void FlexGrid::setRow(int row)
{
    // Out-of-range values are ignored here and in the three setters below.
    if (row < 0 || row >= rows_) return;
    moveCurrent(row, col_);
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= cols_) return;
    moveCurrent(row_, col);
}

void FlexGrid::setRowSel(int row)
{
    if (row < 0 || row >= rows_) return;
    setSelEnd(row, colSel_);
}

void FlexGrid::setColSel(int col)
{
    if (col < 0 || col >= cols_) return;
    setSelEnd(rowSel_, col);
}

// Sizes -----------------------------------------------------------------------------------

double FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= cols_) return 0;
    // Reported back from pixels, so a set width returns rounded to whole pixels, and an unset one
    // gives 64 px in twips.
    return twX(colPx(col));
}

void FlexGrid::setColWidth(int col, double twips)
{
    if (col < 0 || col >= cols_) return;
    // Any negative value returns to the default.
    colWidthTw_[col] = twips < 0 ? -1 : twips;
    // Only that section is resized. The layout follows because the bars may appear or go.
    contentW_ = -1;
    view_->horizontalHeader()->resizeSection(col, colPx(col));
    layoutChildren();
}

double FlexGrid::RowHeight(int row) const
{
    if (row < 0 || row >= rows_) return 0;
    return twY(rowPx(row));
}

void FlexGrid::setRowHeight(int row, double twips)
{
    if (row < 0 || row >= rows_) return;
    // Any negative value follows the font again; the height sum is marked stale.
    rowHeightTw_[row] = twips < 0 ? -1 : twips;
    contentH_ = -1;
    view_->verticalHeader()->resizeSection(row, rowPx(row));
    layoutChildren();
}

QRect FlexGrid::cellRectPx(int row, int col) const
{
    // Position relative to the grid's own corner.
    if (!validCell(row, col)) return QRect();
    int x = 0;
    // Fixed columns count from 0. Scrollable ones follow the fixed widths, measured from leftCol_
    // and going negative for a column scrolled off to the left: with a 30 px fixed column, left
    // column 3 and 64 px columns, column 5 is at 158 and column 1 at -98.
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c) x += colPx(c);
    } else {
        for (int c = 0; c < fixedCols_; ++c) x += colPx(c);
        if (col >= leftCol_) for (int c = leftCol_; c < col; ++c) x += colPx(c);
        else for (int c = col; c < leftCol_; ++c) x -= colPx(c);
    }
    int y = 0;
    // Rows are measured the same way from the fixed rows and topRow_.
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r) y += rowPx(r);
    } else {
        for (int r = 0; r < fixedRows_; ++r) y += rowPx(r);
        if (row >= topRow_) for (int r = topRow_; r < row; ++r) y += rowPx(r);
        else for (int r = row; r < topRow_; ++r) y -= rowPx(r);
    }
    const QPoint origin = contentsRect().topLeft();
    return QRect(origin.x() + x, origin.y() + y, colPx(col), rowPx(row));
}

// The current cell in twips; an invalid cell gives 0 through an empty rectangle.
double FlexGrid::CellLeft() const { return twX(cellRectPx(row_, col_).x()); }
double FlexGrid::CellTop() const { return twY(cellRectPx(row_, col_).y()); }

double FlexGrid::CellWidth() const { return validCell(row_, col_) ? twX(colPx(col_)) : 0; }
double FlexGrid::CellHeight() const { return validCell(row_, col_) ? twY(rowPx(row_)) : 0; }

// Formatting ------------------------------------------------------------------------------

int FlexGrid::ColAlignment(int col) const { return col >= 0 && col < cols_ ? colAlign_[col] : 0; }

void FlexGrid::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= cols_) return;
    colAlign_[col] = alignment;
    view_->viewport()->update();
}

int FlexGrid::FixedAlignment(int col) const
{
    if (col < 0 || col >= cols_) return 0;
    // A fixed alignment of -1 follows the column's.
    return fixedAlign_[col] < 0 ? colAlign_[col] : fixedAlign_[col];
}

void FlexGrid::setFixedAlignment(int col, int alignment)
{
    if (col < 0 || col >= cols_) return;
    fixedAlign_[col] = alignment;
    view_->viewport()->update();
}

int FlexGrid::CellAlignment() const
{
    const Cell* c = cell(row_, col_);
    if (!c) return 0;
    // The cell's own alignment wins; otherwise fixed cells take FixedAlignment and others
    // ColAlignment.
    if (c->alignment >= 0) return c->alignment;
    return (row_ < fixedRows_ || col_ < fixedCols_) ? FixedAlignment(col_) : ColAlignment(col_);
}

void FlexGrid::setCellAlignment(int alignment)
{
    forSelection([&](Cell& c) { c.alignment = alignment; });
}

quint32 FlexGrid::CellBackColor() const
{
    const Cell* c = cell(row_, col_);
    // Zero is what look() reads as "no colour of its own"; a cell outside the grid also gives 0.
    return c ? c->back : 0;
}

void FlexGrid::setCellBackColor(quint32 color)
{
    forSelection([&](Cell& c) { c.back = color; });
}

// The *At setters change one cell by position, whatever the selection or FillStyle, and raise
// nothing when it is unchanged.
void FlexGrid::setCellBackColorAt(int row, int col, quint32 color)
{
    Cell* c = cell(row, col);
    if (!c || c->back == color) return;
    c->back = color;
    cellChanged(row, col);
}

void FlexGrid::setCellAlignmentAt(int row, int col, int alignment)
{
    Cell* c = cell(row, col);
    if (!c || c->alignment == alignment) return;
    c->alignment = alignment;
    cellChanged(row, col);
}

quint32 FlexGrid::CellForeColor() const
{
    const Cell* c = cell(row_, col_);
    return c ? c->fore : 0;
}

void FlexGrid::setCellForeColor(quint32 color)
{
    forSelection([&](Cell& c) { c.fore = color; });
}

// These colours are read by look() at paint time, so a repaint is all they need.
void FlexGrid::setBackColor(quint32 c) { backColor_ = c; view_->viewport()->update(); }
void FlexGrid::setForeColor(quint32 c) { foreColor_ = c; view_->viewport()->update(); }
void FlexGrid::setBackColorFixed(quint32 c) { backColorFixed_ = c; view_->viewport()->update(); }
void FlexGrid::setForeColorFixed(quint32 c) { foreColorFixed_ = c; view_->viewport()->update(); }
void FlexGrid::setBackColorSel(quint32 c) { backColorSel_ = c; view_->viewport()->update(); }
void FlexGrid::setForeColorSel(quint32 c) { foreColorSel_ = c; view_->viewport()->update(); }

void FlexGrid::setBackColorBkg(quint32 c)
{
    backColorBkg_ = c;
    // The background shows through the view palette's Base where there is no cell.
    QPalette pal = view_->palette();
    pal.setColor(QPalette::Base, vbColor(c));
    view_->setPalette(pal);
}

void FlexGrid::setSelectionMode(int m) { selectionMode_ = m; view_->viewport()->update(); }
void FlexGrid::setHighLight(int h) { highLight_ = h; view_->viewport()->update(); }
void FlexGrid::setFocusRect(int f) { focusRect_ = f; view_->viewport()->update(); }

void FlexGrid::setScrollBars(int s)
{
    scrollBars_ = s;
    layoutChildren();
}

void FlexGrid::setWordWrap(bool on)
{
    wordWrap_ = on;
    view_->viewport()->update();
}

void FlexGrid::setRedraw(bool on)
{
    redraw_ = on;
    // Painting of the viewport stops while off, so many changes show at once when it is turned
    // back on.
    view_->viewport()->setUpdatesEnabled(on);
    if (on) view_->viewport()->update();
}

void FlexGrid::SetFocus() { view_->setFocus(Qt::OtherFocusReason); }

// The final appearance of a cell: its alignment (its own, or its column's or fixed alignment), the
// grid's colours for fixed or scrollable cells, the selection colours, and last the cell's own
// non-zero colours over all of these.
FlexGrid::CellLook FlexGrid::look(int row, int col) const
{
    CellLook l{};
    const Cell* x = cell(row, col);
    if (!x) return l;
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    l.text = x->text;
    l.alignment = x->alignment >= 0 ? x->alignment : (fixed ? FixedAlignment(col) : colAlign_[col]);
    l.back = fixed ? backColorFixed_ : backColor_;
    l.fore = fixed ? foreColorFixed_ : foreColor_;
    const bool focused = view_->hasFocus();
    const bool current = row == row_ && col == col_;
    // The focus rectangle marks only a scrollable current cell, and only while the view has focus.
    l.focus = current && focused && focusRect_ != flexFocusNone && !fixed;
    if (!fixed) {
        int r1, c1, r2, c2;
        selRange(r1, c1, r2, c2);
        const bool inSel = row >= r1 && row <= r2 && col >= c1 && col <= c2;
        // A one-cell selection is never highlighted; the focus rectangle alone marks it.
        const bool single = r1 == r2 && c1 == c2;
        const bool shown = highLight_ == flexHighlightAlways ||
                           (highLight_ == flexHighlightWithFocus && focused);
        // The current cell keeps its own colours inside a highlighted selection while its
        // focus rectangle marks it.
        if (inSel && shown && !single && !(current && focusRect_ != flexFocusNone)) {
            // Fixed cells are never highlighted as selected.
            l.back = backColorSel_;
            l.fore = foreColorSel_;
        }
    }
    // A cell's own colour, when non-zero, overrides even the selection colours.
    if (x->back != 0) l.back = x->back;
    if (x->fore != 0) l.fore = x->fore;
    return l;
}

// Merging ---------------------------------------------------------------------------------

bool FlexGrid::MergeRow(int row) const { return row >= 0 && row < rows_ && mergeRow_[row]; }
bool FlexGrid::MergeCol(int col) const { return col >= 0 && col < cols_ && mergeCol_[col]; }

void FlexGrid::setMergeCells(int m)
{
    mergeCells_ = m;
    scheduleMerge();
}

void FlexGrid::setMergeRow(int row, bool on)
{
    if (row < 0 || row >= rows_) return;
    mergeRow_[row] = on;
    scheduleMerge();
}

void FlexGrid::setMergeCol(int col, bool on)
{
    if (col < 0 || col >= cols_) return;
    mergeCol_[col] = on;
    scheduleMerge();
}

void FlexGrid::scheduleMerge()
{
    // Many changes in one pass of the event loop lead to a single merge run.
    if (mergePending_) return;
    mergePending_ = true;
    QTimer::singleShot(0, this, [this] { applyMerge(); });
}

void FlexGrid::applyMerge()
{
    mergePending_ = false;
    // Every span is cleared and rebuilt from the texts each time.
    view_->clearSpans();
    if (mergeCells_ == flexMergeNever) return;
    // Restricted across: a cell joins its left neighbour only if the cells above them are equal
    // too. Restricted down: a cell joins the one above only if the cells to their left are equal.
    const bool restrictRows = mergeCells_ == flexMergeRestrictRows || mergeCells_ == flexMergeRestrictAll;
    const bool restrictCols = mergeCells_ == flexMergeRestrictColumns || mergeCells_ == flexMergeRestrictAll;
    std::vector<char> taken(cells_.size(), 0);
    auto same = [&](int r1, int c1, int r2, int c2) {
        const Cell* a = cell(r1, c1);
        const Cell* b = cell(r2, c2);
        // An empty text never merges.
        return a && b && !a->text.isEmpty() && a->text == b->text;
    };
    // Merging never crosses the border between fixed and scrollable cells.
    auto sameRegionC = [&](int c1, int c2) { return (c1 < fixedCols_) == (c2 < fixedCols_); };
    auto sameRegionR = [&](int r1, int r2) { return (r1 < fixedRows_) == (r2 < fixedRows_); };
    // Across: equal neighbours in rows marked for merging.
    for (int r = 0; r < rows_; ++r) {
        // A run of equal neighbours becomes one span: A A A B in a merged row spans columns 0..2,
        // and B stays alone.
        if (!mergeRow_[r]) continue;
        for (int c = 0; c < cols_;) {
            int e = c;
            while (e + 1 < cols_ && sameRegionC(c, e + 1) && same(r, c, r, e + 1) &&
                   (!restrictRows || r == 0 || same(r - 1, e, r - 1, e + 1)))
                ++e;
            if (e > c) {
                view_->setSpan(r, c, 1, e - c + 1);
                for (int k = c; k <= e; ++k) taken[size_t(r) * cols_ + k] = 1;
            }
            c = e + 1;
        }
    }
    // Down: equal neighbours in columns marked for merging, not already merged across.
    for (int c = 0; c < cols_; ++c) {
        // Cells already in an across span are left out, so spans never overlap.
        if (!mergeCol_[c]) continue;
        for (int r = 0; r < rows_;) {
            int e = r;
            while (e + 1 < rows_ && sameRegionR(r, e + 1) && !taken[size_t(r) * cols_ + c] &&
                   !taken[size_t(e + 1) * cols_ + c] && same(r, c, e + 1, c) &&
                   (!restrictCols || c == 0 || same(e, c - 1, e + 1, c - 1)))
                ++e;
            if (e > r) view_->setSpan(r, c, e - r + 1, 1);
            r = e + 1;
        }
    }
}

// User input ------------------------------------------------------------------------------

QWidget* FlexGrid::heldBy() const
{
    // A box holds the grid only while it is visible. A box moved off to the side is still visible,
    // so it still holds.
    QWidget* box = OpenEditor ? OpenEditor() : nullptr;
    return box && box->isVisible() ? box : nullptr;
}

// Entry boxes over cells ------------------------------------------------------------------

void FlexGrid::placeEditor(QWidget* box, int row, int col, EditorPlace place,
                           const std::vector<QWidget*>& beside)
{
    // Any earlier box is let go first; the cell is scrolled into view before the box is placed.
    dropEditor();
    if (!box) return;
    ensureVisible(row, col);
    editor_ = box;
    editorRow_ = row;
    editorCol_ = col;
    // The place callback, when given, lays out the box and the widgets beside it from the cell's
    // rectangle.
    editorPlace_ = std::move(place);
    editorBeside_.assign(beside.begin(), beside.end());
    // Installed anew, so that it sees a key before the screen's own handlers act on it.
    box->installEventFilter(this);
    // laying keeps a box that is still hidden, because its screen shows it only after placing it.
    followEditor(true);
}

QWidget* FlexGrid::placedEditor() const
{
    // A hidden box is not counted, even while it is still tracked.
    return editor_ && !editor_->isHidden() ? editor_.data() : nullptr;
}

void FlexGrid::dropEditor()
{
    // Only the tracking ends; the box itself is neither hidden nor moved.
    if (editor_) editor_->removeEventFilter(this);
    editor_ = nullptr;
    editorBeside_.clear();
    editorPlace_ = nullptr;
    editorAway_ = false;
}

void FlexGrid::followEditor(bool laying)
{
    if (!editor_) return;
    QWidget* box = editor_;
    QWidget* to = box->parentWidget();
    if (!to) return;
    if (box->isHidden() && !laying) {
        dropEditor();  // closed by its screen: the grid lets it be
        return;
    }
    // Away when its row or column is not fully shown.
    editorAway_ = !(RowIsVisible(editorRow_) && ColIsVisible(editorCol_));
    if (editorAway_) {
        // Moved clear of its parent rather than hidden: the box stays open, keeps the focus and
        // counts as open for the screen and for the hold (OpenEditor).
        auto away = [](QWidget* w) { w->move(-w->width() - 1, -w->height() - 1); };
        // The widgets beside it go off to the side with it.
        away(box);
        for (const QPointer<QWidget>& w : editorBeside_)
            if (w) away(w);
        return;
    }
    // The cell rectangle is mapped into the box's parent: directly when the parent contains the
    // grid, otherwise through global coordinates.
    QRect cell = cellRectPx(editorRow_, editorCol_);
    cell.moveTopLeft(to->isAncestorOf(this) ? mapTo(to, cell.topLeft())
                                            : to->mapFromGlobal(mapToGlobal(cell.topLeft())));
    if (editorPlace_) {
        const EditorPlace place = editorPlace_;  // it may lay a box anew
        place(cell);
    } else {
        box->setGeometry(cell);
    }
}

void FlexGrid::bringEditorBack()
{
    // Acts only on a box that is placed and moved away: its cell is scrolled into view, then the
    // box is put back over it.
    if (!placedEditor() || !editorAway_) return;
    ensureVisible(editorRow_, editorCol_);
    followEditor();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == editor_) {
        switch (e->type()) {
        // What reaches the box, and the focus given back to it (after a refused entry or
        // close), bring its cell into view: the user sees the box they type into.
        case QEvent::KeyPress:
        // Input methods compose text into the box, so they bring its cell back just as a key does.
        case QEvent::InputMethod:
        case QEvent::FocusIn: bringEditorBack(); break;
        case QEvent::Hide:
            // A box hidden with its window stays tracked; only a box hidden itself is let go.
            if (editor_->isHidden()) dropEditor();
            break;
        default: break;
        }
    }
    // Nothing is consumed here; the box still gets every event.
    return QFrame::eventFilter(watched, e);
}

void FlexGrid::userPress(int row, int col, bool extend)
{
    // MouseRow and MouseCol take the hit cell even when the cursor stays put.
    mouseRow_ = row;
    mouseCol_ = col;
    pressed_ = true;
    // A heading row takes no cursor. A row's own fixed cells (its number) stand for the row:
    // the press takes the row at its first scrollable column, so that the keys and commands
    // that follow act on the row the user pointed at, and the selection reaches to the row's
    // end, showing the whole row; the columns in view stay as they are. MouseRow and MouseCol
    // keep the cell hit.
    if (row < fixedRows_ || cols_ <= fixedCols_) return;
    // The cursor stays when the press is on a heading row or the grid has no scrollable column.
    const bool rowHeading = col < fixedCols_;
    if (rowHeading) col = fixedCols_;
    QPointer<FlexGrid> alive(this);
    if (extend) {
        // Shift extends the selection to the hit cell, or to the row's last column for a row
        // number.
        setSelEnd(row, rowHeading ? cols_ - 1 : col);
    } else {
        moveCurrent(row, col);
        // Unless a handler of the move put the cursor elsewhere.
        if (alive && rowHeading && row_ == row && col_ == col) setSelEnd(row, cols_ - 1);
    }
    // A column of -1 scrolls rows only, so a press on a row number keeps the columns in view.
    if (alive) ensureVisible(row_, rowHeading ? -1 : col_);
}

void FlexGrid::userDrag(int row, int col)
{
    // A drag extends only after a press in the grid, only over scrollable cells, and only in the
    // three selection modes tested below.
    if (!pressed_ || row < fixedRows_ || col < fixedCols_) return;
    if (selectionMode_ == flexSelectionFree || selectionMode_ == flexSelectionByRow ||
        selectionMode_ == flexSelectionByColumn)
        setSelEnd(row, col);
}

void FlexGrid::userRelease()
{
    // Click follows the release of any press on a cell, heading cells included.
    if (!pressed_) return;
    pressed_ = false;
    fire(Click);
}

void FlexGrid::userDoubleClick()
{
    pressed_ = true;  // the release that follows raises no second Click
    fire(DblClick);
    pressed_ = false;
}

bool FlexGrid::userKey(QKeyEvent* e)
{
    QPointer<FlexGrid> alive(this);
    // A key whose handler showed a message box is finished: the user answered it there (see
    // plat::msgBoxCount), so it neither moves the cursor nor goes on to the screen.
    const int boxes = plat::msgBoxCount();
    int code = keyCodeOf(e);
    const int shift = shiftOf(e);
    if (code != 0 && KeyDown) {
        KeyDown(code, shift);
        // A destroyed grid, or a handler that showed a message box, ends the key.
        if (!alive) return true;
        if (code == 0 || plat::msgBoxCount() != boxes) return true;
    }
    int ascii = keyAsciiOf(e);
    if (ascii != 0 && KeyPress) {
        KeyPress(ascii);
        if (!alive) return true;
        if (plat::msgBoxCount() != boxes) return true;
    }
    // Moves of the current cell among the scrollable cells.
    const int page = std::max(1, lastVisibleRow(topRow_) - topRow_ + 1);
    // Shift moves the selection end only in free selection; in other modes Shift with an arrow
    // moves the cursor.
    const bool extend = (shift & vbShiftMask) && selectionMode_ == flexSelectionFree;
    int r = extend ? rowSel_ : row_;
    int c = extend ? colSel_ : col_;
    const bool ctrl = shift & vbCtrlMask;
    switch (code) {
    case vbKeyUp: r = r - 1; break;
    case vbKeyDown: r = r + 1; break;
    case vbKeyLeft: c = c - 1; break;
    case vbKeyRight: c = c + 1; break;
    case vbKeyPageUp: r = r - page; break;
    case vbKeyPageDown: r = r + page; break;
    // Home and End go to the first scrollable or the last column; with Ctrl they also go to the
    // first scrollable or the last row.
    case vbKeyHome: c = fixedCols_; if (ctrl) r = fixedRows_; break;
    case vbKeyEnd: c = cols_ - 1; if (ctrl) r = rows_ - 1; break;
    // Other keys are unused and return false, so they travel on to the screen.
    default: return false;
    }
    // A navigation key is used up even when there is nowhere to move.
    if (rows_ <= fixedRows_ || cols_ <= fixedCols_) return true;
    r = std::clamp(r, fixedRows_, rows_ - 1);
    c = std::clamp(c, fixedCols_, cols_ - 1);
    // Page keys scroll the view by a page first, then move the cursor. ensureVisible below
    // corrects the view when the clamps stopped the cursor short.
    if (code == vbKeyPageDown) setTopRowInternal(topRow_ + page, true);
    if (code == vbKeyPageUp) setTopRowInternal(topRow_ - page, true);
    if (extend) setSelEnd(r, c);
    else moveCurrent(r, c);
    if (!alive) return true;
    // The end that moved is brought into view.
    ensureVisible(extend ? rowSel_ : row_, extend ? colSel_ : col_);
    return true;
}

}  // namespace plat::ui
