/*
 * Shows the sample panel: a green framed box with a caption, a scroll area holding one titled list
 * per sample (room number and name), and a close button. Clicks on a list or the button, and Esc,
 * reach the logic through run. layOut only stores the sizes; when the logic asks for a redraw,
 * sync rebuilds the lists, then sizes and places the panel, and it always shows or hides the panel
 * to match the logic.
 */
#include "item_select/ui/samplepicture.h"

#include "core/ui/formhelpers.h"
#include "platform/ui/metrics.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace item_select::ui {

using namespace plat::ui;

namespace {
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
}

// The panel starts hidden until sync finds the logic shown; StrongFocus lets it take the focus so
// Esc reaches keyPressEvent.
SamplePicture::SamplePicture(QWidget* form) : QFrame(form)
{
    setObjectName(QStringLiteral("SamplePicture"));
    setFrameShape(QFrame::Box);
    setBackColor(this, 0xC0FFC0);
    SamplePictureLabel = core::ui::namedLabel(this, QStringLiteral("クリックで全積層細目を採用。"),
                                              "SamplePictureLabel");
    SampleListPicture = new QScrollArea(this);
    SampleListPicture->setObjectName(QStringLiteral("SampleListPicture"));
    SampleListPicture->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    inner_ = new QWidget;
    SampleListPicture->setWidget(inner_);
    ComSamplePictureEnd = core::ui::keyButton(this, QStringLiteral("閉じる[ESC]"), "ComSamplePictureEnd");
    setBackColor(ComSamplePictureEnd, 0xFFFF80);
    connect(ComSamplePictureEnd, &QPushButton::clicked, this,
            [this] { run([&] { logic_.ComSamplePictureEnd_Click(); }); });
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

// Without a runner from the sheet, the handler runs and then sync shows the state the logic left.
void SamplePicture::run(const std::function<void()>& handler)
{
    if (run_) {
        run_(handler);
    } else {
        handler();
        sync();
    }
}

void SamplePicture::keyPressEvent(QKeyEvent* e)
{
    // Esc does what the close button does; every other key goes on to QFrame.
    if (e->key() == Qt::Key_Escape) return run([&] { logic_.ComSamplePictureEnd_Click(); });
    QFrame::keyPressEvent(e);
}

// Only stored here; the values take effect at the next redraw in sync.
void SamplePicture::layOut(float ksanFontSize, double formScaleWidthTw, double tabTopTw, double tabHeightTw)
{
    fontSize_ = ksanFontSize;
    formWidthTw_ = formScaleWidthTw;
    tabTopTw_ = tabTopTw;
    tabHeightTw_ = tabHeightTw;
}

void SamplePicture::SampleList_Dsp()
{
    const SampleData& d = logic_.data();
    const QFont f = vbFont(kGothic, fontSize_ - 1);
    const int n = d.SampleCount();
    // Lists and labels are only ever added, never deleted; those beyond the current sample count
    // are hidden below. Each connection captures its index k, so a click tells the logic which
    // sample's list it was.
    while (int(lists_.size()) < n) {
        const int k = int(lists_.size());
        auto* l = new QListWidget(inner_);
        l->setObjectName(QStringLiteral("SampleList%1").arg(k + 1));
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(l, &QListWidget::itemClicked, this, [this, k] { run([&] { logic_.SampleList_Click(k); }); });
        lists_.push_back(l);
        labels_.push_back(core::ui::namedLabel(inner_, QString(), "SampleListLabel"));
        labels_.back()->setObjectName(QStringLiteral("SampleListLabel%1").arg(k + 1));
    }
    const QFontMetrics fm(f);
    const int lineH = fm.lineSpacing();
    // Every list gets one width: 66 asterisks in the font plus 8 pixels.
    const int listW = fm.horizontalAdvance(QString(66, u'*')) + 8;
    // s is the gap between parts, at least 2 pixels.
    const int s = std::max(2, fm.horizontalAdvance(QStringLiteral("*")));
    int y = s / 2;
    for (int k = 0; k < int(lists_.size()); ++k) {
        QListWidget* l = lists_[size_t(k)];
        QLabel* lab = labels_[size_t(k)];
        if (k >= n) {
            l->hide();
            lab->hide();
            continue;
        }
        const Sample& smp = d.samples()[size_t(k)];
        lab->setFont(f);
        lab->setText(QStringLiteral("部屋№") + smp.roomNo + QLatin1Char('[') + smp.roomName + QLatin1Char(']'));
        lab->adjustSize();
        lab->move(s, y);
        y += lab->height();
        l->setFont(f);
        l->clear();
        for (const SampleRow& r : smp.rows) {
            l->addItem(sampleLine1(r));
            l->addItem(sampleLine2(r));
        }
        // Each sample row fills two lines, so 3 rows with a line spacing of 15 and a frame width
        // of 1 give 6*15+2+4 = 96 pixels.
        const int h = int(2 * smp.rows.size()) * lineH + 2 * l->frameWidth() + 4;
        l->setGeometry(s, y, listW, h);
        y += h + s;
        l->show();
        lab->show();
    }
    // The inner widget grows to hold every shown list, so the scroll area can scroll through them.
    inner_->resize(listW + 2 * s, y);
}

void SamplePicture::sync()
{
    if (logic_.takeRedraw()) {
        SampleList_Dsp();
        const QFont f = vbFont(kGothic, fontSize_);
        const QFontMetrics fm(f);
        const int s = fm.horizontalAdvance(QStringLiteral("*"));
        SamplePictureLabel->setFont(f);
        SamplePictureLabel->adjustSize();
        ComSamplePictureEnd->setFont(vbFont(kGothic, fontSize_ - 1));
        const int sb = SampleListPicture->verticalScrollBar()->sizeHint().width();
        const int areaW = inner_->width() + sb + 2 * SampleListPicture->frameWidth();
        const int frameW = areaW + 4 * s;
        const int maxH = pxY(tabHeightTw_);
        const int btnH = std::max(ComSamplePictureEnd->sizeHint().height(), fm.height() + 8);
        const int labelH = SamplePictureLabel->height();
        // The list area is capped so that the caption, button and gaps still fit within the tab's
        // height; a shorter content height is used as it is.
        const int areaH = std::min(inner_->height() + 2 * SampleListPicture->frameWidth(),
                                   maxH - labelH - btnH - 4 * s);
        const int frameH = s + labelH + s / 2 + areaH + s / 2 + btnH + s;
        // The panel's right edge sits at the form's right edge and its top at the tab's top.
        setGeometry(pxX(formWidthTw_) - frameW, pxY(tabTopTw_), frameW, frameH);
        SamplePictureLabel->move((frameW - SamplePictureLabel->width()) / 2, s);
        SampleListPicture->setGeometry(2 * s, s + labelH + s / 2, areaW, areaH);
        const int btnW = std::max(areaW / 4, ComSamplePictureEnd->sizeHint().width());
        ComSamplePictureEnd->setGeometry(2 * s, SampleListPicture->geometry().bottom() + s / 2, btnW, btnH);
        // A rebuilt list starts scrolled to the top.
        SampleListPicture->verticalScrollBar()->setValue(0);
    }
    setVisible(logic_.shown());
    if (logic_.shown()) {
        raise();
        // The focus moves only if neither the panel nor one of its children holds it, so a focused
        // list keeps it.
        if (!hasFocus() && !isAncestorOf(focusWidget())) setFocus();
    }
}

}  // namespace item_select::ui
