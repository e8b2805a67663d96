#pragma once
// Small adapters that give Qt's widgets the properties and events the screens' handlers are
// written against: the tab control, the progress bar, the slider, the drive list, and list
// entries of combo boxes.

#include <QComboBox>
#include <QProgressBar>
#include <QSlider>
#include <QWidget>

#include <functional>
#include <vector>

class QTabBar;

namespace plat::ui {

// The tab control of the sheets: a row of tabs over one page per tab. A page covers the
// whole control, so controls on it are placed relative to the control's top left corner,
// under the tab row: the screens' layouts give their positions that way. Changing Tab, by the
// user or by code, raises Click with the tab that was current before.
class TabControl : public QWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent = nullptr);

    int Tabs() const;
    void setTabs(int n);
    int Tab() const;
    void setTab(int index);
    QString TabCaption(int index) const;
    void setTabCaption(int index, const QString& caption);
    bool TabEnabled(int index) const;
    void setTabEnabled(int index, bool on);
    bool TabVisible(int index) const;
    void setTabVisible(int index, bool on);
    // Height of the tab row in twips.
    double TabHeight() const;
    void setTabHeight(double twips);

    // The page of a tab: the parent of the controls shown on it.
    QWidget* page(int index) const;

    std::function<void(int previousTab)> Click;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void layoutPages();
    void showCurrent();
    QTabBar* bar_;
    std::vector<QWidget*> pages_;
    int current_ = 0;
    int tabHeightPx_ = 0;  // 0: the tab row's own height
};

// A progress bar with a range and a value in any numbers. A value outside the range is held
// at its nearer end.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    double Min() const { return min_; }
    void setMin(double v);
    double Max() const { return max_; }
    void setMax(double v);
    double Value() const { return value_; }
    void setValue(double v);
    bool Visible() const { return !isHidden(); }

private:
    void refresh();
    double min_ = 0, max_ = 100, value_ = 0;
};

// A horizontal slider. Change follows every change of Value (by code, or by the user once a
// drag ends); Scroll follows the moves of a drag; Click follows a click on the slider.
class Slider : public QSlider {
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);
    int Min() const { return minimum(); }
    void setMin(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void setMax(int v) { setMaximum(v); }
    int Value() const { return value(); }
    void setValue(int v) { QSlider::setValue(v); }
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int v) { setSingleStep(v); }
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int v) { setPageStep(v); }

    std::function<void()> Change, Scroll, Click;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int pressValue_ = 0;
};

// The list of the drives of the drive map ("c:", "d:" ...). Drive is the chosen entry;
// setting it to a drive that exists (by its letter, "D:\x" as well) chooses it. Change
// follows every change of the choice, by the user or by code.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString Drive() const { return currentText(); }
    // False (and nothing changes) when the drive does not exist.
    bool setDrive(const QString& drive);
    // Reads the drives again, keeping the choice when it still exists.
    void Refresh();

    std::function<void()> Change;
};

// Entries of combo boxes: adding an entry changes neither the text shown nor the chosen entry
// and raises no event, so a screen fills its lists without running its change handlers or
// replacing what the user typed; reading past the end gives "".
void comboAddItem(QComboBox* combo, const QString& text, int index = -1);
QString comboList(const QComboBox* combo, int index);
int comboListCount(const QComboBox* combo);
// Empties the list and the text.
void comboClear(QComboBox* combo);

}  // namespace plat::ui
