/*
 * Builds and lays out the made-rows panel, a framed child of the plan widget. The constructor
 * makes a three-column grid and three buttons, then hides the panel; each sync refills the grid
 * from the rows and sizes everything from the grid font's metrics. It then places the panel in a
 * corner of its parent and shows or hides it.
 */
#include "plan_screen/ui/madesikipanel.h"

#include "platform/ui/flexgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"

#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace plan_screen::ui {

using plat::ui::FlexGrid;

// Sizes are left to sync, which recomputes them from the font each time it is called.
MadeSikiPanel::MadeSikiPanel(QWidget* plan, double fontSize) : QFrame(plan)
{
    setObjectName(QStringLiteral("PictureMakeSiki"));
    setFrameShape(QFrame::Box);
    plat::ui::setBackColor(this, 0xC0C0C0u);
    const QFont font = plat::ui::vbFont(QStringLiteral("ＭＳ ゴシック"), fontSize);
    GridMakesiki = new FlexGrid(this);
    GridMakesiki->setFont(font);
    // No fixed rows or columns, so each grid row is one made row.
    GridMakesiki->setFixedRows(0);
    GridMakesiki->setFixedCols(0);
    GridMakesiki->setCols(3);
    GridMakesiki->setScrollBars(plat::ui::flexScrollBarNone);
    GridMakesiki->setFocusRect(plat::ui::flexFocusNone);
    GridMakesiki->setHighLight(plat::ui::flexHighlightNever);
    auto button = [&](const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setFont(font);
        return b;
    };
    ComKsanGyoSakujyo = button("行削除");
    ComKsanGyoCancel = button("不採用終了");
    ComKsanGyoOKend = button("採用し終了");
    // Hidden until a sync asks for it.
    hide();
}

void MadeSikiPanel::sync(const std::vector<MadeRow>& rows, bool visible, Quadrant corner)
{
    const QFontMetrics fm(GridMakesiki->font());
    const int n = int(rows.size());
    GridMakesiki->setRows(n);
    // Column widths come from sample strings, so they follow the font size.
    const int c0 = fm.horizontalAdvance(QStringLiteral("1234*"));
    const int c1 = fm.horizontalAdvance(QStringLiteral("123456789*"));
    const int c2 = fm.horizontalAdvance(QStringLiteral("1234567890123456789012345678901234"));
    const int rowH = int(std::ceil(1.5 * fm.height()));
    GridMakesiki->setColWidth(0, plat::ui::twX(c0));
    GridMakesiki->setColWidth(1, plat::ui::twX(c1));
    GridMakesiki->setColWidth(2, plat::ui::twX(c2));
    // One extra '*' width is added as slack beyond the three columns.
    const int gridW = fm.horizontalAdvance(u'*') + c0 + c1 + c2;
    for (int i = 0; i < n; ++i) {
        GridMakesiki->setRowHeight(i, plat::ui::twY(rowH));
        GridMakesiki->setTextMatrix(i, 0, rows[size_t(i)].gyoNo);
        GridMakesiki->setTextMatrix(i, 1, rows[size_t(i)].heading);
        GridMakesiki->setTextMatrix(i, 2, rows[size_t(i)].siki);
        GridMakesiki->setCellAlignmentAt(i, 0, plat::ui::flexAlignRightCenter);
        GridMakesiki->setCellAlignmentAt(i, 1, plat::ui::flexAlignLeftCenter);
        GridMakesiki->setCellAlignmentAt(i, 2, plat::ui::flexAlignLeftCenter);
    }
    // An empty list still keeps one row of height, so the buttons stay below a visible strip.
    const int gridH = rowH * std::max(n, 1) + 2;
    GridMakesiki->setGeometry(0, 0, gridW, gridH);

    // Buttons a fifth of the grid wide, on one line under it; the captions always fit.
    int bw = gridW / 5;
    // Example: with gridW 400, bw starts at 80 and grows only if a caption plus one '*' is wider.
    for (QPushButton* b : {ComKsanGyoSakujyo, ComKsanGyoCancel, ComKsanGyoOKend})
        bw = std::max(bw, fm.horizontalAdvance(b->text()) + fm.horizontalAdvance(u'*'));
    const int bh = std::max(int(1.2 * fm.height()), ComKsanGyoOKend->sizeHint().height());
    const int top = gridH + std::max(2, fm.horizontalAdvance(u'*') / 5);
    // With gridW 400 the edge is 8; with gridW 200 it is 5.
    const int edge = std::min(8, gridW / 40);
    ComKsanGyoSakujyo->setGeometry(edge, top, bw, bh);
    ComKsanGyoCancel->setGeometry(gridW / 2 - bw / 2, top, bw, bh);
    ComKsanGyoOKend->setGeometry(gridW - bw - edge, top, bw, bh);
    resize(gridW, top + bh + bh / 2);

    QWidget* plan = parentWidget();
    // With no corner given, no position comes back and the panel stays where it was.
    if (const std::optional<QPoint> at = Corner_Place(corner, plan->size(), size(), width() / 20)) move(*at);
    setVisible(visible);
    if (visible) raise();
}

}  // namespace plan_screen::ui
