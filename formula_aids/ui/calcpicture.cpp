/*
 * Builds the calculator panel and routes each control event through run_ into CalcPad. The
 * syncing_ flag mutes the panel's own handlers while sync writes the pad's state back into the
 * controls. layOut places every control in twips from the panel width and the font size, and it is
 * also where the keys are shown. sync copies the pad's line, list, slider value, place digits and
 * the enabled state of 躯体楓丸呼出. focusLine returns the keyboard to the line, since no key or button
 * takes the focus. The panel is hidden when built.
 */
#include "formula_aids/ui/calcpicture.h"

#include "formula_aids/ui/pickcombo.h"

#include "core/ui/formhelpers.h"
#include "platform/ui/controls.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

using namespace plat::ui;

namespace formula_aids::ui {
namespace {

// The fixed-pitch face is used for the line, the scale, the digits and the "=" key; the
// proportional face is used for the other captions.
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

// The picture of the "=" key: the sign drawn large in the key's own face.
QIcon equalsPicture(int size)
{
    // For size 28 each bar is 4 px high: one runs from y 8.4 to 12.4 and the other from 15.6 to
    // 19.6.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    const double bar = size / 7.0;
    p.drawRect(QRectF(size * 0.15, size * 0.3, size * 0.7, bar));
    p.drawRect(QRectF(size * 0.15, size * 0.7 - bar, size * 0.7, bar));
    return QIcon(pm);
}

// Places of the keys: row (0 = top) and column of each key index.
constexpr int kRow[kCalcKeys] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 3, 3, 3, 2, 1, 0, 3, 2, 1, 0};
// Key 0 sits at the bottom left (row 3, column 0) and key 7 at the top left; keys 12 to 19 fill
// columns 3 and 4.
constexpr int kCol[kCalcKeys] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 1, 2, 3, 3, 3, 3, 4, 4, 4, 4};

}  // namespace

CalcPicture::CalcPicture(QWidget* sheetScreen, CalcPad& pad, Runner run)
    : QFrame(sheetScreen), pad_(pad), run_(std::move(run))
{
    setObjectName(QStringLiteral("CalcPicture"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setBackColor(this, 0xC0C0C0);
    setFont(vbFont(kPGothic, 9));

    CalcDspCombo = new PickCombo(this);
    CalcDspCombo->setObjectName(QStringLiteral("CalcDspCombo"));
    entryCombo(CalcDspCombo);
    // textEdited reports only user edits, and syncing_ also mutes it while sync writes the text.
    connect(CalcDspCombo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!syncing_) run_([&] { pad_.CalcDspCombo_Change(text); });
    });
    connect(CalcDspCombo, &QComboBox::activated, this, [this](int index) {
        // Only a pick from the list: the box also reports a typed text that matches an entry.
        if (syncing_ || !static_cast<PickCombo*>(CalcDspCombo)->picked()) return;
        const QString text = CalcDspCombo->itemText(index);
        run_([&] {
            // The pad receives the picked index before the text of that entry.
            pad_.CalcDspCombo_KeyUp(index);
            pad_.CalcDspCombo_Change(text);
        });
    });
    // The box holds the focus and receives the keys (it hands them to its line past any filter).
    setKeyHandlers(CalcDspCombo,
                   {.KeyDown = [this](int& keyCode, int shift) {
                        // The caret is read before the handler runs, because the handler may
                        // change the line.
                        const int caret = CalcDspCombo->lineEdit()->cursorPosition();
                        run_([&] { pad_.CalcDspCombo_KeyDown(keyCode, shift, caret); });
                    },
                    .KeyPress = [this](int& keyAscii) {
                        // Only ESC goes to the pad; every other key types into the line as usual.
                        if (keyAscii != vbKeyEscape) return;
                        run_([&] { pad_.CalcDspCombo_KeyPress(keyAscii); });
                    },
                    .KeyUp = {}});

    for (int i = 0; i < kCalcKeys; ++i) {
        auto* b = new QPushButton(calcKeyCaption(i), this);
        b->setObjectName(QStringLiteral("CalcCom%1").arg(i));
        // The keys type into the line, which keeps the focus.
        b->setFocusPolicy(Qt::NoFocus);
        // The enabled state is read from the pad once here; sync does not change it.
        b->setEnabled(pad_.keyEnabled(i));
        connect(b, &QPushButton::clicked, this, [this, i] { run_([&] { pad_.CalcCom_Click(i); }); });
        CalcCom[i] = b;
    }

    Slider45 = new Slider(this);
    Slider45->setObjectName(QStringLiteral("Slider45"));
    // The slider has three stops, 3, 4 and 5, one step apart.
    Slider45->setMin(3);
    Slider45->setMax(5);
    Slider45->setSmallChange(1);
    Slider45->setLargeChange(1);
    Slider45->setTickPosition(QSlider::TicksBelow);
    Slider45->setFocusPolicy(Qt::NoFocus);
    Slider45->setToolTip(QStringLiteral("4捨5入を３位⇔５位で切替えます。 (ｸﾘｯｸして下さい)"));
    // The guard keeps setValue in sync from being reported as a user change.
    Slider45->Change = [this] {
        if (!syncing_) run_([&] { pad_.Slider45_UserChange(Slider45->Value()); });
    };
    SliderLabel = new QLabel(QStringLiteral("3   4   5"), this);
    SliderLabel->setObjectName(QStringLiteral("SliderLabel"));
    SliderLabel->setAlignment(Qt::AlignCenter);
    SliderLabel->setFont(vbFont(kGothic, 9, true));
    Label45Sin1 = new QLabel(this);
    Label45Sin1->setObjectName(QStringLiteral("Label45Sin1"));
    Label45Sin1->setFont(vbFont(kGothic, 19.5, true));
    Label45Sin2 = new QLabel(this);
    Label45Sin2->setObjectName(QStringLiteral("Label45Sin2"));
    Label45Sin2->setFont(vbFont(kGothic, 19.5, true));
    setForeColor(Label45Sin2, 0xFFFFFF);

    ComT5call = new QPushButton(QStringLiteral("躯体楓丸呼出"), this);
    ComT5call->setObjectName(QStringLiteral("ComT5call"));
    ComT5call->setFocusPolicy(Qt::NoFocus);
    connect(ComT5call, &QPushButton::clicked, this, [this] {
        // This press does not go through run_, and it does nothing until T5Call is set.
        if (T5Call) T5Call();
    });
    ComCalcEnd = new QPushButton(QStringLiteral("終了[ESC]"), this);
    ComCalcEnd->setObjectName(QStringLiteral("ComCalcEnd"));
    ComCalcEnd->setFocusPolicy(Qt::NoFocus);
    setBackColor(ComCalcEnd, 0xFFFF80);
    connect(ComCalcEnd, &QPushButton::clicked, this, [this] { run_([&] { pad_.ComCalcEnd_Click(); }); });
    hide();
}

void CalcPicture::layOut(double panelWidth, double S)
{
    const double panelW = panelWidth;
    CalcDspCombo->setFont(vbFont(kGothic, S + 1, true));
    // With panelW 6000, lineW is 5700 and lineLeft is 150; W becomes floor(76)*15 = 1140 and H
    // becomes round(57)*15 = 855.
    const double lineW = std::round(0.95 * panelW);
    const double lineLeft = std::round((panelW - lineW) / 2);
    // Whole pixels, so that neighbouring keys meet without overlapping.
    const double W = std::floor(lineW / 5 / 15) * 15;
    const double H = std::round(0.75 * W / 15) * 15;
    // The line is at least 1.4 times the text height, so the larger font fits.
    const double lineH = std::max(heightTw(CalcDspCombo), textHeightTw(CalcDspCombo->font(), QStringLiteral("国")) * 1.4);

    // The switch in the top right, the place digits just left of it, the scale under it.
    const double sliderW = 2 * W, sliderH = H;
    // The slider is two keys wide and its right edge lines up with the line's right edge.
    const double sliderLeft = lineLeft + lineW - sliderW, sliderTop = std::round(3 * H / 16);
    moveTw(Slider45, sliderLeft, sliderTop, sliderW, sliderH);
    Label45Sin1->adjustSize();
    Label45Sin2->adjustSize();
    // Label45Sin2 is drawn 20 twips left of and above Label45Sin1.
    moveTw(Label45Sin2, sliderLeft - widthTw(Label45Sin2) - 20, sliderTop - 20);
    moveTw(Label45Sin1, sliderLeft - widthTw(Label45Sin2), sliderTop);
    SliderLabel->adjustSize();
    moveTw(SliderLabel, sliderLeft + (sliderW - widthTw(SliderLabel)) / 2, sliderTop + sliderH);

    const double lineTop = sliderTop + sliderH + heightTw(SliderLabel);
    moveTw(CalcDspCombo, lineLeft, lineTop, lineW, lineH);

    // y0 is the top of the bottom key row, so the top row starts 1.2 line heights under the line's
    // top.
    const double y0 = lineTop + 1.2 * lineH + 3 * H;
    for (int i = 0; i < kCalcKeys; ++i) {
        QPushButton* b = CalcCom[i];
        // Key 4 gets a font one point larger than the other keys.
        b->setFont(vbFont(i == kKeyEquals ? kGothic : kPGothic, i == 4 ? S + 2 : S + 1));
        moveTw(b, lineLeft + kCol[i] * W, y0 - (3 - kRow[i]) * H, W, H);
        b->show();
    }
    // The icon is 70% of the key's smaller side in pixels and is drawn at no less than 8 px.
    const int iconPx = int(std::min(pxX(W), pxY(H)) * 0.7);
    CalcCom[kKeyEquals]->setIcon(equalsPicture(std::max(iconPx, 8)));
    CalcCom[kKeyEquals]->setIconSize(QSize(iconPx, iconPx));

    // The end button under the keys, the hand-over button in the top left corner.
    for (QPushButton* b : {ComCalcEnd, ComT5call}) b->setFont(vbFont(kPGothic, S));
    const double buttonW = 2.25 * W, buttonH = std::max(0.55 * H, textHeightTw(ComT5call->font(), QStringLiteral("国")) * 1.3);
    // The end button sits just under the bottom key row, H/20 below it.
    moveTw(ComCalcEnd, lineLeft, y0 + H + H / 20, buttonW, buttonH);
    moveTw(ComT5call, lineLeft, sliderTop, buttonW, buttonH);

    setWidthTw(this, panelW);
    // The panel ends H/4 under the end button.
    setHeightTw(this, topTw(ComCalcEnd) + heightTw(ComCalcEnd) + H / 4);
}

void CalcPicture::sync()
{
    syncing_ = true;
    const QStringList& list = pad_.list();
    QStringList shown;
    for (int i = 0; i < CalcDspCombo->count(); ++i) shown << CalcDspCombo->itemText(i);
    if (shown != list) {
        CalcDspCombo->clear();
        CalcDspCombo->addItems(list);
    }
    // The text is rewritten only when it differs, and the caret is kept but clamped to the new
    // length.
    if (CalcDspCombo->currentText() != pad_.line()) {
        const int caret = CalcDspCombo->lineEdit()->cursorPosition();
        setStoredText(CalcDspCombo, pad_.line());
        CalcDspCombo->lineEdit()->setCursorPosition(std::min<int>(caret, pad_.line().size()));
    }
    if (Slider45->Value() != pad_.slider()) Slider45->setValue(pad_.slider());
    for (QLabel* l : {Label45Sin1, Label45Sin2}) {
        if (l->text() != pad_.placeLabel()) {
            l->setText(pad_.placeLabel());
            l->adjustSize();
        }
    }
    ComT5call->setEnabled(pad_.t5CallEnabled());
    syncing_ = false;
}

void CalcPicture::focusLine(bool caretToEnd)
{
    // A hidden panel does not take the focus.
    if (!isVisible()) return;
    QLineEdit* e = CalcDspCombo->lineEdit();
    const int caret = e->cursorPosition();
    CalcDspCombo->setFocus();
    // Deselecting keeps the next key from replacing the selected text.
    e->deselect();
    e->setCursorPosition(caretToEnd ? int(e->text().size()) : caret);
}

}  // namespace formula_aids::ui
