#pragma once
// The grid of every table on screen, over a QTableView, with the properties and events that
// the handlers of the sheet, the lists and the totals are written against.
//
// Cells are addressed (row, col) from 0, fixed rows and columns included. The first
// FixedRows rows and FixedCols columns stay in place while the rest scrolls by whole rows
// and columns (TopRow, LeftCol). The current cell (Row, Col) and the selection's other
// corner (RowSel, ColSel) may be set from code anywhere, fixed cells included; the user
// moves them only among the other cells: a press on a fixed cell of a row below the fixed
// rows (the row's number) takes that row at its first scrollable column and selects the row
// to its end, a press on a fixed row moves nothing. Every change of the current cell, by the
// user or by code, raises LeaveCell (while Row and Col still name the cell left), then
// EnterCell, RowColChange and SelChange. Setting Row or Col from code does not scroll; the
// user's moves scroll the current cell into view. Lengths are in twips. A property given an
// index out of range reads as empty or 0 and is not changed.

#include <QFont>
#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QScrollBar;
class QTableView;

namespace plat::ui {

class FlexView;
class FlexModel;

// Alignments (ColAlignment, FixedAlignment, CellAlignment).
enum FlexAlign : int {
    flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
    flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8,
    flexAlignGeneral = 9,  // text left, numbers right, both centred vertically
};
enum FlexSelectionMode : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum FlexHighLight : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };
enum FlexFocusRect : int { flexFocusNone = 0, flexFocusLight = 1, flexFocusHeavy = 2 };
enum FlexScrollBars : int { flexScrollBarNone = 0, flexScrollBarHorizontal = 1, flexScrollBarVertical = 2, flexScrollBarBoth = 3 };
enum FlexFillStyle : int { flexFillSingle = 0, flexFillRepeat = 1 };
enum FlexMerge : int { flexMergeNever = 0, flexMergeFree = 1, flexMergeRestrictRows = 2, flexMergeRestrictColumns = 3, flexMergeRestrictAll = 4 };

class FlexGrid : public QFrame {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape.
    int Rows() const { return rows_; }
    void setRows(int n);
    int Cols() const { return cols_; }
    void setCols(int n);
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Text.
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Cell index = Cols * row + col.
    QString TextArray(int index) const;
    void setTextArray(int index, const QString& text);
    // The current cell (with FillStyle repeat, setting fills the selection).
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text);
    // Empties every cell and drops cell formatting; shape and sizes stay.
    void Clear();
    // Adds a row (texts separated by tabs) at `index`, or at the end when index < 0.
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);

    // Current cell, selection and scrolling.
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    int TopRow() const { return topRow_; }
    void setTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void setLeftCol(int col);
    bool RowIsVisible(int row) const;
    bool ColIsVisible(int col) const;
    // The cell under the mouse at the last press or move.
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    // Sizes in twips (read back in whole pixels). A negative width or height returns the
    // column or row to the default size (row height follows the grid's font).
    double ColWidth(int col) const;
    void setColWidth(int col, double twips);
    double RowHeight(int row) const;
    void setRowHeight(int row, double twips);
    // Place and size of the current cell relative to the grid control, in twips.
    double CellLeft() const;
    double CellTop() const;
    double CellWidth() const;
    double CellHeight() const;

    // Formatting.
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    int FixedAlignment(int col) const;
    void setFixedAlignment(int col, int alignment);
    // Of the current cell (FillStyle repeat: setting applies to the selection).
    int CellAlignment() const;
    void setCellAlignment(int alignment);
    quint32 CellBackColor() const;
    void setCellBackColor(quint32 color);  // 0: back to the grid's colour
    // Back colour and alignment of any cell, leaving the current cell where it is (a redraw
    // that fills a whole grid would otherwise move the cursor over every cell).
    void setCellBackColorAt(int row, int col, quint32 color);
    void setCellAlignmentAt(int row, int col, int alignment);
    quint32 CellForeColor() const;
    void setCellForeColor(quint32 color);  // 0: back to the grid's colour
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 c);
    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 c);
    quint32 BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(quint32 c);
    quint32 ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(quint32 c);
    quint32 BackColorSel() const { return backColorSel_; }
    void setBackColorSel(quint32 c);
    quint32 ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(quint32 c);
    quint32 BackColorBkg() const { return backColorBkg_; }
    void setBackColorBkg(quint32 c);
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int s) { fillStyle_ = s; }
    int SelectionMode() const { return selectionMode_; }
    void setSelectionMode(int m);
    int HighLight() const { return highLight_; }
    void setHighLight(int h);
    int FocusRect() const { return focusRect_; }
    void setFocusRect(int f);
    int ScrollBars() const { return scrollBars_; }
    void setScrollBars(int s);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    int MergeCells() const { return mergeCells_; }
    void setMergeCells(int m);
    bool MergeRow(int row) const;
    void setMergeRow(int row, bool on);
    bool MergeCol(int col) const;
    void setMergeCol(int col, bool on);
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    bool Enabled() const { return isEnabled(); }
    void setEnabled(bool on) { QFrame::setEnabled(on); }
    bool Visible() const { return !isHidden(); }
    void setVisible(bool on) override { QFrame::setVisible(on); }
    void SetFocus();

    // Events.
    std::function<void()> RowColChange, EnterCell, LeaveCell, SelChange, Click, DblClick, Scroll;
    std::function<void(int& keyCode, int shift)> KeyDown, KeyUp;
    std::function<void(int& keyAscii)> KeyPress;

    // The entry box a screen has open over a cell of the grid, or nullptr (a hidden box counts
    // as none; a box kept out of sight while its cell is scrolled away is still open). What is
    // typed in the box belongs to that cell until it is stored or dropped, so while one is
    // open a press, drag or double-click in the grid moves no cursor and raises no event, and
    // the box gets the focus back (its cell scrolled back into view when it was away): Enter
    // in it stores to the cell it was opened over, never to one the user clicked meanwhile.
    // Screens whose box stores its text on losing the focus leave this unset.
    std::function<QWidget*()> OpenEditor;
    QWidget* heldBy() const;

    // Lays `box`, an entry box a screen opens over cell (row, col), over that cell and keeps
    // it there: the row and column are scrolled into view first, so the box is only ever
    // placed over its own cell. `place` lays the box, and what stands beside it, over the
    // cell's rectangle given in the pixels of the box's parent; without it the box takes the
    // cell's rectangle. The box may be laid before it is shown; from then on until its screen
    // hides it, it goes with its cell: `place` runs again whenever the cell moves (the grid
    // scrolls by its scroll bars, keys or code, or is laid out anew), and while the cell is
    // out of view the box and `beside` are kept out of sight. A box kept out of sight stays
    // open, with its text, its cell and the focus, and comes back when its cell is scrolled
    // back; a key or typed text that reaches it, or the focus given back to it, scrolls its
    // cell back into view first, so nothing is typed into a box the user cannot see.
    using EditorPlace = std::function<void(const QRect& cell)>;
    void placeEditor(QWidget* box, int row, int col, EditorPlace place = {},
                     const std::vector<QWidget*>& beside = {});
    // The box laid over a cell and still open (nullptr when none is), and whether it is in
    // sight over its cell.
    QWidget* placedEditor() const;
    // Whether `box` is the open box laid over cell (row, col).
    bool editorOver(const QWidget* box, int row, int col) const
    {
        return box && placedEditor() == box && editorRow_ == row && editorCol_ == col;
    }
    bool editorInView() const { return placedEditor() && !editorAway_; }

    QTableView* view() const;

    // Painting and input (used by the view).
    struct CellLook {
        QString text;
        quint32 back, fore;
        int alignment;
        bool focus;
    };
    CellLook look(int row, int col) const;
    void userPress(int row, int col, bool extend);
    void userDrag(int row, int col);
    void userRelease();
    void userDoubleClick();
    bool userKey(QKeyEvent* e);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Cell {
        QString text;
        quint32 back = 0;  // 0: the grid's colour
        quint32 fore = 0;
        int alignment = -1;
    };
    bool validCell(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
    Cell* cell(int r, int c) { return validCell(r, c) ? &cells_[size_t(r) * cols_ + c] : nullptr; }
    const Cell* cell(int r, int c) const { return validCell(r, c) ? &cells_[size_t(r) * cols_ + c] : nullptr; }
    template <class F> void forSelection(F f);
    void reshape(int rows, int cols);
    void applyAll();
    void applyHidden();
    void layoutChildren();
    void scheduleMerge();
    void applyMerge();
    void cellChanged(int r, int c);
    void moveCurrent(int r, int c);
    void setSelEnd(int r, int c);
    void ensureVisible(int r, int c);
    // The cell's rectangle in the grid's pixels; a cell of a row or column scrolled away lies
    // above or left of the view.
    QRect cellRectPx(int r, int c) const;
    // Lays the box over its cell or out of sight; a box its screen has hidden is let go,
    // unless it is being laid before it is shown.
    void followEditor(bool laying = false);
    void bringEditorBack();
    void dropEditor();
    void setTopRowInternal(int row, bool notify);
    void setLeftColInternal(int col, bool notify);
    int rowPx(int r) const;
    int colPx(int c) const;
    int defaultRowPx() const;
    mutable QFont defaultRowFont_;  // the font defaultRowPx_ was measured for
    mutable int defaultRowPx_ = -1;
    struct Areas {
        QRect view, vbar, hbar;
        bool needV = false, needH = false;
    };
    Areas areas() const;
    int viewHeightPx() const;
    int viewWidthPx() const;
    int maxTopRow() const;
    // The height of all rows and the width of all columns, in pixels.
    int contentHeightPx() const;
    int contentWidthPx() const;
    int maxLeftCol() const;
    int lastVisibleRow(int top) const;
    int lastVisibleCol(int left) const;
    void fire(const std::function<void()>& f);
    void selRange(int& r1, int& c1, int& r2, int& c2) const;

    FlexView* view_;
    FlexModel* model_;
    QScrollBar* vbar_;
    QScrollBar* hbar_;
    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    std::vector<Cell> cells_;
    std::vector<double> colWidthTw_, rowHeightTw_;  // < 0: default
    // The sums of contentHeightPx and contentWidthPx, -1 when to be summed anew, and what
    // they were summed with.
    mutable int contentH_ = -1, contentW_ = -1, contentHDefaultRow_ = 0;
    mutable double contentHTwips_ = 0, contentWTwips_ = 0;
    std::vector<int> colAlign_, fixedAlign_;
    std::vector<char> mergeRow_, mergeCol_;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, topRow_ = 1, leftCol_ = 1;
    int mouseRow_ = 0, mouseCol_ = 0;
    int fillStyle_ = flexFillSingle, selectionMode_ = flexSelectionFree;
    int highLight_ = flexHighlightAlways, focusRect_ = flexFocusLight;
    int scrollBars_ = flexScrollBarBoth, mergeCells_ = flexMergeNever;
    bool wordWrap_ = false, redraw_ = true, mergePending_ = false, pressed_ = false;
    bool syncingBars_ = false;
    quint32 backColor_, foreColor_, backColorFixed_, foreColorFixed_, backColorSel_,
        foreColorSel_, backColorBkg_;
    std::vector<int> hiddenRows_, hiddenCols_;  // scrolled-away rows and columns
    // The entry box laid over a cell (placeEditor), its cell and how it lies there.
    QPointer<QWidget> editor_;
    std::vector<QPointer<QWidget>> editorBeside_;
    int editorRow_ = 0, editorCol_ = 0;
    EditorPlace editorPlace_;
    bool editorAway_ = false;  // out of sight: its cell is scrolled out of view

    friend class FlexView;
};

}  // namespace plat::ui
