/*
 * Adapters map Qt widgets onto the property-and-callback interface the screens use. TabControl
 * keeps its own current index and list of full-size pages beside a QTabBar, shows one page at a
 * time and reports the previous tab through Click. ProgressBar holds a double range and value and
 * scales them into a fixed 0..1000 Qt range. Slider routes Qt's signals into Change, Scroll and
 * Click, and DriveList fills a combo from the drive map. The combo helpers add entries with
 * signals blocked, keeping the chosen entry and the typed text.
 */
#include "platform/ui/controls.h"

#include "platform/drives.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/metrics.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>
#include <cmath>

namespace plat::ui {

// ---- tab control ---------------------------------------------------------------------------

TabControl::TabControl(QWidget* parent) : QWidget(parent)
{
    bar_ = new QTabBar(this);
    bar_->setExpanding(false);
    bar_->setDrawBase(false);
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        // A negative index (an emptied bar) or a repeat of the tab already recorded raises
        // nothing.
        if (index < 0 || index == current_) return;
        const int previous = current_;
        current_ = index;
        showCurrent();
        if (Click) Click(previous);
    });
    // Three tabs until the screen sets Tabs.
    setTabs(3);
}

int TabControl::Tabs() const { return int(pages_.size()); }

void TabControl::setTabs(int n)
{
    // At least one tab always remains. The blocker keeps adding and removing tabs from raising
    // Click.
    n = std::max(1, n);
    const QSignalBlocker block(bar_);
    while (int(pages_.size()) < n) {
        const int i = int(pages_.size());
        bar_->addTab(QStringLiteral("Tab %1").arg(i));
        auto* page = new QWidget(this);
        pages_.push_back(page);
    }
    while (int(pages_.size()) > n) {
        bar_->removeTab(int(pages_.size()) - 1);
        delete pages_.back();
        pages_.pop_back();
    }
    // The current tab is clamped without a Click: current 4 with n = 3 becomes 2.
    current_ = std::clamp(current_, 0, n - 1);
    bar_->setCurrentIndex(current_);
    layoutPages();
    showCurrent();
}

int TabControl::Tab() const { return current_; }

void TabControl::setTab(int index)
{
    if (index < 0 || index >= Tabs()) return;
    if (index == current_) return;
    // Normally this runs the currentChanged handler, which records the tab, shows its page and
    // raises Click. When the bar refuses the index, current_ is still the old tab and the block
    // below does the same by hand.
    if (bar_->currentIndex() != index) {
        bar_->setCurrentIndex(index);
    }
    if (current_ != index) {  // a tab the bar would not take (hidden or disabled)
        const int previous = current_;
        current_ = index;
        {
            const QSignalBlocker block(bar_);
            bar_->setCurrentIndex(index);
        }
        showCurrent();
        if (Click) Click(previous);
    }
}

QString TabControl::TabCaption(int index) const { return bar_->tabText(index); }
void TabControl::setTabCaption(int index, const QString& caption) { bar_->setTabText(index, caption); }
bool TabControl::TabEnabled(int index) const { return bar_->isTabEnabled(index); }
void TabControl::setTabEnabled(int index, bool on) { bar_->setTabEnabled(index, on); }
bool TabControl::TabVisible(int index) const { return bar_->isTabVisible(index); }
void TabControl::setTabVisible(int index, bool on) { bar_->setTabVisible(index, on); }

double TabControl::TabHeight() const { return twY(bar_->height()); }

void TabControl::setTabHeight(double twips)
{
    // Zero, or any negative conversion, returns to the bar's natural height.
    tabHeightPx_ = std::max(0, pxY(twips));
    layoutPages();
}

QWidget* TabControl::page(int index) const
{
    return index >= 0 && index < Tabs() ? pages_[size_t(index)] : nullptr;
}

void TabControl::layoutPages()
{
    // The bar is laid over the top of the pages, which cover the whole control, tab row included.
    // Raising it keeps the tabs above them.
    const int h = tabHeightPx_ > 0 ? tabHeightPx_ : bar_->sizeHint().height();
    bar_->setGeometry(0, 0, width(), h);
    for (QWidget* p : pages_) p->setGeometry(rect());
    bar_->raise();
}

void TabControl::showCurrent()
{
    for (int i = 0; i < Tabs(); ++i) pages_[size_t(i)]->setVisible(i == current_);
    bar_->raise();
}

void TabControl::resizeEvent(QResizeEvent*)
{
    layoutPages();
}

void TabControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    // The frame starts one pixel above the bar's bottom edge, so the tabs sit on its top line.
    opt.rect = rect().adjusted(0, bar_->height() - 1, 0, 0);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

// ---- progress bar --------------------------------------------------------------------------

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    // The Qt range stays 0..1000; refresh scales the double value into it.
    QProgressBar::setRange(0, 1000);
    refresh();
}

void ProgressBar::setMin(double v)
{
    min_ = v;
    value_ = std::max(value_, min_);
    refresh();
}

void ProgressBar::setMax(double v)
{
    max_ = v;
    // The value is pulled down to the larger of max and min, so an inverted range leaves it at
    // min.
    value_ = std::min(value_, std::max(max_, min_));
    refresh();
}

void ProgressBar::setValue(double v)
{
    // The upper bound max(min, max) keeps the clamp valid when Max < Min; the value is then Min.
    value_ = std::clamp(v, min_, std::max(min_, max_));
    refresh();
}

void ProgressBar::refresh()
{
    const double span = max_ - min_;
    // Worked example: min 0, max 50, value 20 gives 20 / 50 * 1000 = 400. An empty or inverted
    // span shows an empty bar.
    const int pos = span > 0 ? int(std::lround((value_ - min_) / span * 1000)) : 0;
    QProgressBar::setValue(pos);
}

// ---- slider ----------------------------------------------------------------------------------

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksBelow);
    connect(this, &QSlider::valueChanged, this, [this] {
        // While the thumb is dragged, each move raises Scroll. Other changes (keys, track clicks,
        // code) raise Change at once.
        if (isSliderDown()) {
            if (Scroll) Scroll();
        } else if (Change) {
            Change();
        }
    });
    connect(this, &QSlider::sliderPressed, this, [this] { pressValue_ = value(); });
    connect(this, &QSlider::sliderReleased, this, [this] {
        // A drag raises Change once, at release, and only if it ended on a value other than the
        // one at the press.
        if (value() != pressValue_ && Change) Change();
    });
}

void Slider::mouseReleaseEvent(QMouseEvent* e)
{
    QSlider::mouseReleaseEvent(e);
    // Click follows only a left-button release inside the slider.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && Click) Click();
}

// ---- drive list ------------------------------------------------------------------------------

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (Change) Change();
    });
    Refresh();
}

bool DriveList::setDrive(const QString& drive)
{
    if (drive.isEmpty()) return false;
    // Only the first letter counts, lowercased, so "D:\x" and "d" both look up "d:".
    const QString key = drive.left(1).toLower() + QLatin1Char(':');
    const int i = findText(key);
    if (i < 0) return false;
    setCurrentIndex(i);
    return true;
}

void DriveList::Refresh()
{
    const QString keep = currentText();
    {
        // The list is rebuilt with signals blocked. If the kept drive is gone, the first drive is
        // chosen, or none on an empty list.
        const QSignalBlocker block(this);
        clear();
        for (const QString& d : plat::driveList()) addItem(d.toLower());
        const int i = findText(keep);
        setCurrentIndex(i >= 0 ? i : (count() > 0 ? 0 : -1));
    }
    // Change fires once afterwards, and only when the choice shown differs from before.
    if (currentText() != keep && Change) Change();
}

// ---- combo entries -----------------------------------------------------------------------------

void comboAddItem(QComboBox* combo, const QString& text, int index)
{
    const QSignalBlocker block(combo);
    const int current = combo->currentIndex();
    const QString shown = combo->currentText();
    // An index out of range appends.
    const int at = (index < 0 || index > combo->count()) ? combo->count() : index;
    combo->insertItem(at, text);
    // The current index moves up by one when the insert lands at or before it, so the same entry
    // stays chosen: current 2, insert at 1 gives 3.
    combo->setCurrentIndex(current < 0 ? -1 : (current >= at ? current + 1 : current));
    // The typed text is put back past the filter, in case the insert touched it.
    if (combo->isEditable()) setStoredText(combo, shown);
}

QString comboList(const QComboBox* combo, int index)
{
    return index >= 0 && index < combo->count() ? combo->itemText(index) : QString();
}

int comboListCount(const QComboBox* combo) { return combo->count(); }

void comboClear(QComboBox* combo)
{
    combo->clear();
    // No blocker here, so clearing raises the combo's change signals.
    if (combo->isEditable()) combo->setEditText(QString());
}

}  // namespace plat::ui
