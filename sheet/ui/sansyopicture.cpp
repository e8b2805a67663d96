/*
 * Builds the reference panel's widgets on the sheet screen, lays them out in twips from the
 * sheet's font size and the screen width, and copies SansyoPanel's state into them. Every user
 * event goes through run_, which calls one handler of the logic and then shows what it left.
 * sync() sets the controls from the logic with syncing_ raised, and the tab, scroll and row-change
 * callbacks check that flag. fillGrid uses the row heights that layOut computes, and layOutChooser
 * reuses the font size and tab position that layOut stored. An event filter on the viewports of
 * this panel's grids and of the sheet's grids passes right clicks on to the logic during a copy
 * and moves the drag picture with the pointer.
 */
#include "sheet/ui/sansyopicture.h"

#include "core/records.h"
#include "core/state.h"
#include "core/ui/formhelpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <algorithm>
#include <cmath>

using namespace plat::ui;

namespace sheet::ui {
namespace {

// The font family of every font the panel sets.
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// The picture of the picked rows: their formulas, one a row, on the colour that tells where
// it lies. The mouse goes through it to the grid under it.
class DragLines : public QWidget {
public:
    explicit DragLines(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("DragPicture"));
        // Moves and clicks pass through to the grid below, so they still reach the viewports whose
        // event filter moves this picture; otherwise the picture under the pointer would take
        // them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Stays hidden until sync() finds logic_.dragShown().
        hide();
    }
    QStringList lines;
    QColor back;
    int rowPx = 16;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), back);
        p.setFont(font());
        // Each line gets a strip rowPx high from the top; drawDrag sizes the widget to hold
        // exactly lines.size() strips.
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRect(0, i * rowPx, width(), rowPx), Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
};

// One fixed heading row, `fixedCols` fixed columns, a vertical scroll bar only, and every fixed
// cell centred.
FlexGrid* grid(QWidget* parent, const char* name, int rows, int cols, int fixedCols)
{
    auto* g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedRows(1);
    g->setFixedCols(fixedCols);
    g->setScrollBars(flexScrollBarVertical);
    // Worked with the mouse: the keyboard stays with the editor in use.
    g->setFocusPolicy(Qt::NoFocus);
    g->view()->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c < cols; ++c) g->setFixedAlignment(c, flexAlignCenterCenter);
    return g;
}

}  // namespace

SansyoPicture::SansyoPicture(QWidget* sheetScreen, SansyoPanel& logic,
                             const std::array<FlexGrid*, kTabs>& sheetGrids,
                             std::function<void(const std::function<void()>&)> run)
    : QObject(sheetScreen), screen_(sheetScreen), logic_(logic), sheetGrids_(sheetGrids), run_(std::move(run))
{
    ComRoomSansyo = core::ui::keyButton(sheetScreen, QString(), "ComRoomSansyo");
    ComRoomSansyo->setToolTip(QStringLiteral("参照する部屋を切り替えます"));
    // Going through run_ shows the logic's new state once the handler returns.
    connect(ComRoomSansyo, &QPushButton::clicked, this, [this] { run_([&] { logic_.ComRoomSansyo_Click(); }); });

    SansyoTab = new TabControl(sheetScreen);
    SansyoTab->setObjectName(QStringLiteral("SansyoTab"));
    SansyoTab->setTabs(kTabs);
    SansyoTab->setToolTip(QStringLiteral("クリックすると(床～天井)を切替えます。"));
    SansyoTab->setFocusPolicy(Qt::NoFocus);
    // A Click raised while sync() sets the tab is not passed to the logic as the user's.
    SansyoTab->Click = [this](int) {
        if (!syncing_) run_([&] { logic_.SansyoTab_UserClick(SansyoTab->Tab()); });
    };
    const QStringList headings = {QStringLiteral("No"), QStringLiteral("式備考"),
                                  QStringLiteral("細目／摘要／計算式"), QStringLiteral("備考/単位")};
    for (int t = 0; t < kTabs; ++t) {
        // Row 0 is the heading and rows 1..kRowCount are the formula rows that fillGrid fills; the
        // name is then made unique per tab.
        FlexGrid* g = grid(SansyoTab->page(t), "SanSyoGrid", core::kRowCount + 1, kGridCols, 1);
        g->setObjectName(QStringLiteral("SanSyoGrid%1").arg(t));
        g->setBackColorFixed(kSansyoFixedColor);
        g->setHighLight(flexHighlightNever);
        g->setFocusRect(flexFocusNone);
        g->setWordWrap(true);
        for (int c = 0; c < kGridCols; ++c) g->setTextMatrix(0, c, headings[c]);
        // Clicks are not checked against syncing_, because sync() never clicks.
        g->Click = [this, g] { run_([&] { logic_.SanSyoGrid_Click(g->Row()); }); };
        g->Scroll = [this] {
            if (!syncing_) run_([&] { logic_.SanSyoGrid_Scroll(); });
        };
        // Tracking makes MouseMove arrive with no button held, which the drag picture needs in
        // order to follow the pointer.
        g->view()->viewport()->setMouseTracking(true);
        g->view()->viewport()->installEventFilter(this);
        SanSyoGrid[t] = g;
    }
    LabelSansyo = core::ui::namedLabel(SansyoTab, SansyoPanel::labelCaption(), "LabelSansyo");
    setForeColor(LabelSansyo, kSansyoLabelFore);
    // The sheet's grids are watched too; eventFilter tells them apart by searching sheetGrids_.
    for (FlexGrid* g : sheetGrids_) {
        g->view()->viewport()->setMouseTracking(true);
        g->view()->viewport()->installEventFilter(this);
    }

    SansyoHeyaNoPicture = new QFrame(sheetScreen);
    SansyoHeyaNoPicture->setObjectName(QStringLiteral("SansyoHeyaNoPicture"));
    SansyoHeyaNoPicture->setFrameShape(QFrame::Box);
    setBackColor(SansyoHeyaNoPicture, kChooserPanelColor);
    LabelSansyoJMP = core::ui::namedLabel(SansyoHeyaNoPicture, SansyoPanel::chooserHint(), "LabelSansyoJMP");
    LabelSansyoJMP->setFrameShape(QFrame::Box);
    setBackColor(LabelSansyoJMP, kChooserLabelColor);
    // One row per room under the heading, with the first kChooserPartCol columns fixed.
    SansyoHeyaNoGrid = grid(SansyoHeyaNoPicture, "SansyoHeyaNoGrid", core::kRoomCount + 1, kChooserCols,
                            kChooserPartCol);
    SansyoHeyaNoGrid->setBackColorFixed(kChooserFixedColor);
    SansyoHeyaNoGrid->setBackColorSel(kChooserSelColor);
    SansyoHeyaNoGrid->setForeColorSel(0x000000);
    for (int c = 0; c < kChooserCols; ++c) SansyoHeyaNoGrid->setColAlignment(c, SansyoPanel::chooserAlignment(c));
    // sync() calls setRow and setCol, so a change it makes must not come back as the user's move.
    SansyoHeyaNoGrid->RowColChange = [this] {
        if (!syncing_)
            run_([&] { logic_.SansyoHeyaNoGrid_UserMove(SansyoHeyaNoGrid->Row(), SansyoHeyaNoGrid->Col()); });
    };
    SansyoHeyaNoGrid->DblClick = [this] { run_([&] { logic_.SansyoHeyaNoGrid_DblClick(); }); };
    SansyoHeyaNoGrid->Scroll = [this] {
        if (!syncing_) run_([&] { logic_.SansyoHeyaNoGrid_Scroll(); });
    };
    ComSansyoPicEnd = core::ui::keyButton(SansyoHeyaNoPicture, QStringLiteral("閉じる[ESC]"), "ComSansyoPicEnd");
    connect(ComSansyoPicEnd, &QPushButton::clicked, this, [this] { run_([&] { logic_.ComSansyoPicEnd_Click(); }); });

    // It is made on the sheet screen rather than on a grid, so it can cross from this panel over
    // the sheet's grids.
    DragPicture = new DragLines(sheetScreen);
    // Each of these starts hidden; sync() shows them when the sheet is shown.
    for (QWidget* w : {static_cast<QWidget*>(ComRoomSansyo), static_cast<QWidget*>(SansyoTab),
                       static_cast<QWidget*>(SansyoHeyaNoPicture)})
        w->hide();
}

void SansyoPicture::layOut(float ksanFontSize, double widthTw, const TabControl* sheetTab, double comboHeightTw)
{
    fontSize_ = ksanFontSize;
    const QFont f = vbFont(kGothic, ksanFontSize);
    // u is one 160th of the screen width in twips. With 24000 twips, u = 150 and the four columns
    // are 600, 1200, 4200 and 1800.
    const double u = std::round(twX(screen_->width())) / 160;

    SansyoTab->setFont(f);
    moveTw(SansyoTab, 0, topTw(sheetTab), widthTw, heightTw(sheetTab));
    // The tab strip is 300 twips; tabH is the page height below the sheet's own strip.
    SansyoTab->setTabHeight(300);
    const double tabH = heightTw(sheetTab) - sheetTab->TabHeight();

    const QFont gf = vbFont(kGothic, ksanFontSize - 2);
    const double widths[kGridCols] = {std::round(4 * u), std::round(8 * u), std::round(28 * u), std::round(12 * u)};
    // The four columns and the scroll bar beside them. On a small display the scroll bar and
    // the grid's border take more than 2.5u: the grid is then as wide as they need, so that
    // the unit column is never cut (a click on a cut column would scroll the grid sideways
    // and hide 式備考). The columns are measured as laid out, in whole pixels.
    double columns = 0, laidOut = 0;
    for (int c = 0; c < kGridCols; ++c) {
        columns += widths[c];
        SanSyoGrid[0]->setColWidth(c, widths[c]);
        laidOut += SanSyoGrid[0]->ColWidth(c);
    }
    // The scroll bar and both frame edges, converted to twips.
    const double chrome = twX(SanSyoGrid[0]->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SanSyoGrid[0]) +
                              2 * SanSyoGrid[0]->frameWidth());
    const double gw = std::max(columns + 2.5 * u, laidOut + chrome);
    // The page height, less one and a half digit heights.
    const double gh = tabH - 1.5 * textHeightTw(f, QStringLiteral("8"));
    const double textH = textHeightTw(gf, QStringLiteral("*1234567890*"));
    // Two whole lines: name above description.
    itemRowTw_ = std::round(2 * textH);
    rowTw_ = std::round(textH);
    LabelSansyo->setFont(vbFont(kGothic, core::state().fonts.FontSize_M3, true));
    LabelSansyo->adjustSize();
    const double labelH = heightTw(LabelSansyo);
    // Level with the sheet's own grids, the label on the grid's upper edge; where the label
    // would run into the tab strip the grid gives it room.
    // (Both tab controls stand at one height: the sheet's grid top in its tab control is the
    // one in ours.)
    double gridTop = twY(sheetGrids_[0]->mapTo(sheetTab, QPoint(0, 0)).y());
    const double pageTop = twY(SansyoTab->page(0)->geometry().top());
    // The tab strip is 300, gridTop 500 and labelH 250: the label's top would be at 250, inside
    // the strip, so shift = 50. The grid moves down 50 and loses 50 of height. With no overlap,
    // shift is 0.
    const double shift = std::max(0.0, SansyoTab->TabHeight() - (gridTop - labelH));
    gridTop += shift;
    for (FlexGrid* g : SanSyoGrid) {
        g->setFont(gf);
        for (int c = 0; c < kGridCols; ++c) g->setColWidth(c, widths[c]);
        // Centred across the panel's width.
        moveTw(g, (widthTw - gw) / 2, gridTop - pageTop, gw, gh - shift);
        for (int r = 1; r <= core::kRowCount; ++r) g->setRowHeight(r, rowTw_);
    }
    // Centred above the grid's top edge and raised so that the grid does not cover it.
    moveTw(LabelSansyo, (widthTw - ::plat::ui::widthTw(LabelSansyo)) / 2, gridTop - labelH);
    LabelSansyo->raise();

    ComRoomSansyo->setFont(vbFont(kGothic, ksanFontSize + 1, true));
    // The button's top margin is a fifth of the width of two digits.
    moveTw(ComRoomSansyo, 0, textWidthTw(f, QStringLiteral("99")) / 5, widthTw, 1.2 * comboHeightTw);
    // The chooser is placed at SansyoTab's position, so it is laid out after the tab control has
    // moved.
    layOutChooser();
}

void SansyoPicture::layOutChooser()
{
    const QFont f = vbFont(kGothic, fontSize_);
    const auto TW = [&](const QString& s) { return std::round(textWidthTw(f, s)); };
    FlexGrid* g = SansyoHeyaNoGrid;
    g->setFont(vbFont(kGothic, fontSize_ - 1));
    // Column widths are measured from sample texts in the panel font. The part columns all share
    // c3.
    const double c0 = TW(QStringLiteral("*R.№")), c1 = TW(QStringLiteral("地下2階")),
                 c2 = TW(QStringLiteral("*国国国国国国国国国国")), c3 = TW(QStringLiteral("*壁見切"));
    const double widths[kChooserCols] = {c0, c1, c2, c3, c3, c3, c3, c3};
    for (int c = 0; c < kChooserCols; ++c) g->setColWidth(c, widths[c]);
    const double RH = g->RowHeight(0);
    // gridW is the width of "9999" plus the first three columns and five c3 part columns.
    const double gridW = TW(QStringLiteral("9999")) + c0 + c1 + c2 + 5 * c3;
    // The heading and 20 rooms inside the grid's frame.
    const double gridH = 21 * RH + 2 * g->frameWidth() * twipsPerPixelY();
    // The panel adds c0 across and 3.5 rows down. The grid is centred, so gridTop is 1.75 RH, and
    // the 1.5 RH close button under the grid leaves 0.25 RH below it.
    const double panelW = gridW + c0, panelH = gridH + 3.5 * RH;
    moveTw(SansyoHeyaNoPicture, leftTw(SansyoTab), topTw(SansyoTab), panelW, panelH);
    const double gridLeft = (panelW - gridW) / 2, gridTop = (panelH - gridH) / 2;
    moveTw(g, gridLeft, gridTop, gridW, gridH);
    LabelSansyoJMP->setFont(f);
    LabelSansyoJMP->adjustSize();
    // The hint is centred vertically in the margin above the grid.
    moveTw(LabelSansyoJMP, gridLeft, (gridTop - heightTw(LabelSansyoJMP)) / 2);
    ComSansyoPicEnd->setFont(f);
    moveTw(ComSansyoPicEnd, gridLeft, gridTop + gridH, gridW / 4, 1.5 * RH);
}

// Only the current tab's grid is filled. Redraw is off during the fill, so the grid is not
// repainted once per cell.
void SansyoPicture::fillGrid()
{
    FlexGrid* g = SanSyoGrid[logic_.tab()];
    g->setRedraw(false);
    for (int r = 1; r <= core::kRowCount; ++r) {
        const RowCells cells = logic_.cells(r);
        for (int c = 0; c < kGridCols; ++c) {
            g->setTextMatrix(r, c, cells.text[c]);
            // Column 0 takes only text and keeps the fixed column's look.
            if (c == 0) continue;
            g->setCellAlignmentAt(r, c, cells.align[c]);
            g->setCellBackColorAt(r, c, cells.back[c]);
        }
        const double h = cells.tall ? itemRowTw_ : rowTw_;
        // Rows that need two lines take itemRowTw_. A difference of 15 twips or less is left
        // alone, so a height read back after conversion does not set every row again on each fill.
        if (std::abs(g->RowHeight(r) - h) > 15) g->setRowHeight(r, h);
    }
    g->setRedraw(true);
}

void SansyoPicture::fillChooser()
{
    FlexGrid* g = SansyoHeyaNoGrid;
    g->setRedraw(false);
    // Both the headings and the cells come from the logic, and so does the alignment of each
    // column.
    for (int c = 0; c < kChooserCols; ++c) g->setTextMatrix(0, c, logic_.chooserHeading(c));
    for (int r = 1; r <= core::kRoomCount; ++r)
        for (int c = 0; c < kChooserCols; ++c) {
            g->setTextMatrix(r, c, logic_.chooserCell(r, c));
            g->setCellAlignmentAt(r, c, SansyoPanel::chooserAlignment(c));
        }
    g->setRedraw(true);
}

void SansyoPicture::drawDrag(const FlexGrid* over)
{
    auto* d = static_cast<DragLines*>(DragPicture);
    d->lines = logic_.dragLines();
    d->back = vbColor(logic_.dragBack());
    d->setFont(over->font());
    // The start row is clamped to 1..kRowCount, so an unset start row still reads a real row
    // height. The picture is at least 1 px per line.
    d->rowPx = std::max(1, pxY(over->RowHeight(std::clamp(logic_.SansyoCopy_SttGyo(), 1, core::kRowCount))));
    // As wide as column 2 of the grid under the pointer, and at least one strip high when there
    // are no lines.
    d->resize(pxX(over->ColWidth(2)), d->rowPx * std::max<int>(1, int(d->lines.size())));
    d->update();
}

void SansyoPicture::sync(bool sheetShown)
{
    // Raised for the whole body, so every callback fired by the sets below is ignored.
    syncing_ = true;
    // Only captions that differ are set again.
    for (int t = 0; t < kTabs; ++t)
        if (SansyoTab->TabCaption(t) != logic_.tabCaption(t)) SansyoTab->setTabCaption(t, logic_.tabCaption(t));
    if (SansyoTab->Tab() != logic_.tab()) SansyoTab->setTab(logic_.tab());
    // The grid is refilled only when takeRedraw() says so, not on every sync.
    if (logic_.takeRedraw()) fillGrid();
    ComRoomSansyo->setText(logic_.buttonCaption());
    setBackColor(ComRoomSansyo, logic_.buttonBack());
    SansyoTab->setVisible(sheetShown);
    ComRoomSansyo->setVisible(sheetShown);

    if (logic_.takeChooserRefill()) fillChooser();
    if (logic_.chooserShown()) {
        if (SansyoHeyaNoGrid->Row() != logic_.chooserRow()) SansyoHeyaNoGrid->setRow(logic_.chooserRow());
        if (SansyoHeyaNoGrid->Col() != logic_.chooserCol()) SansyoHeyaNoGrid->setCol(logic_.chooserCol());
        // The current cell in the selection colour, though the chooser never has the focus.
        const std::pair<int, int> cur{logic_.chooserRow(), logic_.chooserCol()};
        // chooserCell_ holds the painted cell, and row 0 means none has been painted yet. A move
        // from (3,2) to (4,2) resets (3,2) to colour 0 and paints (4,2).
        if (cur != chooserCell_) {
            if (chooserCell_.first > 0) SansyoHeyaNoGrid->setCellBackColorAt(chooserCell_.first, chooserCell_.second, 0);
            SansyoHeyaNoGrid->setCellBackColorAt(cur.first, cur.second, kChooserSelColor);
            chooserCell_ = cur;
        }
        // A hidden row is scrolled to ten rows below the top: row 25 puts row 15 on top, and row 5
        // puts row 1 on top.
        if (!SansyoHeyaNoGrid->RowIsVisible(logic_.chooserRow()))
            SansyoHeyaNoGrid->setTopRow(std::max(1, logic_.chooserRow() - 10));
        // Over the panel, whatever was shown since.
        SansyoHeyaNoPicture->show();
        SansyoHeyaNoPicture->raise();
    } else {
        SansyoHeyaNoPicture->hide();
    }

    if (logic_.dragShown()) {
        // The picture is drawn again only when it first appears or its line count changes; between
        // those, eventFilter moves it.
        if (!DragPicture->isVisible() || int(static_cast<DragLines*>(DragPicture)->lines.size()) != dragRows_) {
            drawDrag(SanSyoGrid[logic_.tab()]);
            dragRows_ = int(static_cast<DragLines*>(DragPicture)->lines.size());
            // Beside the pointer until the mouse moves.
            DragPicture->move(screen_->mapFromGlobal(QCursor::pos()) + QPoint(2, 2));
            DragPicture->show();
            DragPicture->raise();
        }
    } else {
        DragPicture->hide();
        // Resetting the count makes the next drag draw afresh.
        dragRows_ = 0;
    }
    syncing_ = false;
}

bool SansyoPicture::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only moves and presses matter; every event goes on to the grid unless the right-click case
    // below takes it.
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
    const FlexGrid* over = nullptr;
    bool sheet = false;
    for (FlexGrid* g : SanSyoGrid)
        if (watched == g->view()->viewport()) over = g;
    // The sheet's grids are searched second, and a match there sets `sheet`, which picks the
    // logic's sheet handler.
    for (FlexGrid* g : sheetGrids_)
        if (watched == g->view()->viewport()) over = g, sheet = true;
    if (!over) return QObject::eventFilter(watched, event);
    auto* e = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        // Right is 2, left is 1, and any other button is 0.
        const int button = e->button() == Qt::RightButton ? 2 : e->button() == Qt::LeftButton ? 1 : 0;
        // During a copy step a right press goes to the logic and is swallowed, so the grid does
        // not act on it as well.
        if (button == 2 && logic_.SansyoCopy_Step() > 0) {
            run_([&] { sheet ? logic_.KsanGrid_MouseDown(button) : logic_.SanSyoGrid_MouseDown(button); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    // Moves change nothing while no drag picture is shown.
    if (!logic_.dragShown()) return QObject::eventFilter(watched, event);
    const quint32 before = logic_.dragBack();
    logic_.dragOver(sheet ? DragOver::Sheet : DragOver::Reference);
    // The logic recolours the picture when the pointer passes between the reference grids and the
    // sheet's; only then is it drawn again.
    if (logic_.dragBack() != before) drawDrag(over);
    // The picture's corner follows the pointer, a little aside so that the pointer stays on
    // the row it names.
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(screen_, e->position().toPoint());
    DragPicture->move(at + QPoint(2, 2));
    DragPicture->raise();
    return QObject::eventFilter(watched, event);
}

}  // namespace sheet::ui
