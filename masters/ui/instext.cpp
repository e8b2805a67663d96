/*
 * Shows the yellow insert prompt over one grid cell and turns a key or a click into a single
 * answer. showOver keeps the text and the callback, lets the grid place the box through placeOver,
 * and takes the focus. Keys go through InsertPrompt_Key; clicks go through InsertPrompt_ClickAt,
 * measured against dotSpan. Either path ends in answer, which hides the prompt before calling
 * back, while dismiss hides it with no call at all.
 */
#include "masters/ui/instext.h"

#include "masters/ui/look.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace masters::ui {

namespace {
constexpr int kMargin = 2;  // pixels between the box's left edge and its text
}

INStext::INStext(QWidget* startScreen) : QWidget(startScreen)
{
    setObjectName(QStringLiteral("INStext"));
    setFocusPolicy(Qt::StrongFocus);
    setBackColor(this, 0x0000FFFF);
    setForeColor(this, 0x00000000);
    setCursor(Qt::IBeamCursor);
    hide();
}

void INStext::showOver(const QString& text, plat::ui::FlexGrid* grid, int row, int col,
                       std::function<void(InsertAnswer)> answer)
{
    text_ = text;
    answer_ = std::move(answer);
    // The font must be set before the grid places the box, because placeOver measures the text
    // with font().
    setFont(plat::ui::vbFont(kGothic, fontsOf(parentWidget()).FontSize_0 - 2));
    // The grid hands placeOver the cell's rectangle, so the box size follows that cell rather than
    // a fixed size.
    grid->placeEditor(this, row, col, [this](const QRect& cell) { placeOver(cell); });
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    update();
}

void INStext::placeOver(const QRect& cell)
{
    // Exactly over the cell; a cell narrower or lower than the text gets a prompt that still
    // shows all of it.
    const QFontMetrics fm(font());
    const int w = std::max(cell.width(), fm.horizontalAdvance(text_) + 2 * kMargin + 2);
    const int h = std::max(cell.height(), fm.height() + 2);
    // A box taller than the cell is centred on it vertically: with a cell height of 18 and a box
    // height of 22, the top sits 2 pixels above the cell.
    setGeometry(cell.x(), cell.y() - (h - cell.height()) / 2, w, h);
}

void INStext::dismiss()
{
    // Clearing the callback first means nothing is called for a dismissed prompt.
    answer_ = nullptr;
    hide();
}

std::pair<double, double> INStext::dotSpan() const
{
    const QFontMetricsF fm(font());
    // With no "・" in the text both edges are -1, and mouseReleaseEvent then ignores clicks.
    const qsizetype dot = text_.indexOf(QStringLiteral("・"));
    if (dot < 0) return {-1, -1};
    // Starts at kMargin because paintEvent draws the text shifted by the same margin.
    const double left = kMargin + fm.horizontalAdvance(text_.left(dot));
    return {left, left + fm.horizontalAdvance(QStringLiteral("・"))};
}

void INStext::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(rect().adjusted(kMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

void INStext::keyPressEvent(QKeyEvent* e)
{
    const InsertAnswer a = InsertPrompt_Key(plat::ui::keyCodeOf(e));
    e->accept();  // the prompt takes every key; only these three answer
    if (a != InsertAnswer::None) answer(a);
}

void INStext::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    const auto [left, right] = dotSpan();
    if (left < 0) return;
    answer(InsertPrompt_ClickAt(e->position().x(), left, right));
}

void INStext::answer(InsertAnswer a)
{
    // The callback is moved out and cleared before it runs, so a second answer finds none, and a
    // callback that calls showOver again keeps its new callback.
    auto f = std::move(answer_);
    answer_ = nullptr;
    hide();
    if (f) f(a);
}

}  // namespace masters::ui
