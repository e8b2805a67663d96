#pragma once
// The stacked-item legend beside the calculation sheet: its title line, one labelled list per
// sample in a scrolling area, and its close button. What happens is decided by
// item_select::SampleLegend; this panel lays the lists out, passes clicks on and shows what
// the logic leaves.

#include "item_select/legend.h"

#include <QFrame>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace item_select::ui {

class SamplePicture : public QFrame {
    Q_OBJECT
public:
    explicit SamplePicture(QWidget* form);

    SampleLegend& logic() { return logic_; }
    // Handlers run through `run` (the sheet's, so that it shows its own changes too).
    void setRunner(std::function<void(const std::function<void()>&)> run) { run_ = std::move(run); }
    // The sheet's font size, the screen's width and the part tabs' top and height (twips).
    void layOut(float ksanFontSize, double formScaleWidthTw, double tabTopTw, double tabHeightTw);
    void sync();

    QLabel* SamplePictureLabel = nullptr;
    QScrollArea* SampleListPicture = nullptr;
    QPushButton* ComSamplePictureEnd = nullptr;
    const std::vector<QListWidget*>& SampleList() const { return lists_; }
    const std::vector<QLabel*>& SampleListLabel() const { return labels_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void run(const std::function<void()>& handler);
    void SampleList_Dsp();

    SampleLegend logic_;
    std::function<void(const std::function<void()>&)> run_;
    QWidget* inner_ = nullptr;
    std::vector<QListWidget*> lists_;
    std::vector<QLabel*> labels_;
    float fontSize_ = 9;
    double formWidthTw_ = 0, tabTopTw_ = 0, tabHeightTw_ = 0;
};

}  // namespace item_select::ui
