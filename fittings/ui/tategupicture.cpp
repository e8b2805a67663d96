#include "fittings/ui/tategupicture.h"

#include "core/ui/screenfit.h"

#include "core/records.h"
#include "core/screenfit.h"
#include "core/state.h"
#include "core/texthelpers.h"
#include "fittings/ui/doorimage.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"
#include "platform/waitdisplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace fittings::ui {
namespace {

using namespace plat::ui;

const QString kGothic = QStringLiteral("ＭＳ ゴシック");

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// The size (twips) of a control drawn at `w` x `h` that must hold `sample` in its font: never
// smaller than drawn, and at least the text's width and one line's height, with `lines` of
// a line's height more as room for a button's own border.
QSizeF fitToFont(const QFont& font, const QString& sample, double w, double h, double lines = 0)
{
    const double textH = textHeightTw(font, sample) + 2.0 * twipsPerPixelY();
    return {std::max(w, textWidthTw(font, sample)), std::max(h, textH * (1 + lines))};
}

}  // namespace

TateguPicture::TateguPicture(QWidget* startScreen) : QFrame(startScreen)
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setBackColor(this, rgb(224, 224, 224));

    title_ = new QLabel(QStringLiteral("建具データ設定"), this);
    title_->setFrameShape(QFrame::Box);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    help_ = new QLabel(this);
    help_->setFrameShape(QFrame::Box);
    setBackColor(help_, Qt::white);

    grid_ = new FlexGrid(this);
    grid_->setRows(kTateguRows + 1);
    grid_->setCols(6);
    grid_->setFixedRows(1);
    grid_->setFixedCols(1);
    grid_->setScrollBars(flexScrollBarVertical);
    grid_->setWordWrap(false);
    const QStringList headings = {QStringLiteral("No"), QStringLiteral("建具名"),
                                  QStringLiteral("TYP"), QStringLiteral("面積　計 算 式"),
                                  QStringLiteral("周長　計 算 式"), QStringLiteral("底辺　計 算 式")};
    for (int c = 0; c < 6; ++c) {
        grid_->setTextMatrix(0, c, headings[c]);
        grid_->setFixedAlignment(c, flexAlignCenterCenter);
        grid_->setColAlignment(c, c == 2 ? flexAlignCenterCenter : flexAlignLeftCenter);
    }
    for (int r = 1; r <= kTateguRows; ++r) grid_->setTextMatrix(r, 0, core::threeDigits(r));

    text_ = new QLineEdit(this);
    text_->setFrame(false);
    text_->setTextMargins(1, 0, 0, 0);
    entryBox(text_, TateguText_Dropped());
    setBackColor(text_, rgb(128, 255, 255));
    text_->hide();

    endButton_ = new QPushButton(QStringLiteral("終了[ESC]"), this);
    endButton_->setFocusPolicy(Qt::NoFocus);

    doorPanel_ = new QFrame(this);
    setBackColor(doorPanel_, rgb(128, 255, 255));
    doorPanel_->setFrameShape(QFrame::Box);
    for (int i = 1; i <= kDoorTypes; ++i) {
        pictures_[i] = new DoorImage(i, doorPanel_);
        connect(pictures_[i], &DoorImage::clicked, this, [this](int index) {
            logic_.Doorimage_Click(index);
            sync();
        });
    }
    for (int b = 0; b < kSunpoCount; ++b) {
        auto* box = new QLineEdit(doorPanel_);
        box->setFrame(false);
        box->setTextMargins(0, 0, 0, 0);
        box->setContentsMargins(0, 0, 0, 0);
        entryBox(box);
        setBackColor(box, b == SunpoF ? QColor(Qt::white) : rgb(192, 255, 255));
        setForeColor(box, rgb(255, 0, 0));
        box->hide();
        boxes_[b] = box;
        connect(box, &QLineEdit::textEdited, this, [this, b](const QString& t) {
            if (syncing_) return;
            logic_.SunpoText_Change(b, t);
            sync();
        });
        setKeyHandlers(box, {nullptr,
                             [this, b](int& ascii) {
                                 logic_.SunpoText_KeyPress(b, ascii);
                                 sync();
                             },
                             nullptr});
    }
    cancelButton_ = new QPushButton(QStringLiteral("取消し"), doorPanel_);
    cancelButton_->setFocusPolicy(Qt::NoFocus);
    cancelButton_->hide();
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        logic_.ComSnpoEnd_Click();
        sync();
    });
    doorPanel_->hide();

    connect(endButton_, &QPushButton::clicked, this, [this] {
        logic_.ComTateguEnd_Click();
        sync();
    });
    grid_->RowColChange = [this] {
        if (syncing_) return;
        logic_.TateguGrid_RowColChange(grid_->Row(), grid_->Col());
        sync();
    };
    grid_->Click = [this] {
        // A click on the headings picks no cell; one on a row's number has put the cursor on
        // the row's name and acts there.
        if (grid_->MouseRow() < 1) return;
        logic_.TateguGrid_Click();
        sync();
    };
    grid_->KeyDown = [this](int& code, int shift) {
        if (code == vbKeyEscape || (code > vbKeyNumpad0 && code <= vbKeyNumpad0 + kDoorTypes)) {
            logic_.TateguGrid_KeyDown(code, shift);
            code = 0;
            sync();
        }
    };
    grid_->KeyPress = [this](int& ascii) {
        if (ascii == plat::vbKeyReturn) {
            logic_.TateguGrid_KeyPress(ascii);
            sync();
        }
        ascii = 0;
    };

    connect(text_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (syncing_) return;
        logic_.TateguText_Change(t);
        sync();
    });
    setKeyHandlers(text_, {nullptr,
                           [this](int& ascii) {
                               logic_.TateguText_KeyPress(ascii);
                               sync();
                           },
                           nullptr});
    hide();
}

void TateguPicture::ComTateguSet_Click()
{
    logic_.ComTateguSet_Click(core::state().project.KojiFolder);
    if (!logic_.shown()) {
        // The file could not be read (told): the panel stays closed, the menu keeps the focus.
        logic_.takeFocus();
        return;
    }
    layOut();
    fillGrid();
    show();
    raise();
    sync();
}

bool TateguPicture::saveOnLeave()
{
    const bool ok = logic_.saveOnLeave();
    if (isVisible()) sync();
    return ok;
}

void TateguPicture::layOut()
{
    QWidget* screen = parentWidget();
    const core::FontSizeSet fonts = core::ui::fontsOf(screen);
    const QFont panelFont = vbFont(kGothic, fonts.FontSize_M3);
    setFont(panelFont);
    const QFont screenFont = screen ? screen->font() : panelFont;
    const double T = textHeightTw(screenFont, QStringLiteral("*"));
    g_ = textWidthTw(panelFont, QStringLiteral("*")) / 2;
    const double g = g_;
    const int tpp = twipsPerPixelX();
    const double W = 117.0 * tpp, H = 99.0 * tpp;

    // Door-type panel: two columns of four pictures.
    const double dpW = 2 * W + 4 * g, dpH = 4 * H + 5 * g;
    for (int n = 1; n <= kDoorTypes; ++n) {
        const int row = (n + 1) / 2;
        moveTw(pictures_[n], n % 2 == 1 ? g : W + 2 * g, g + (row - 1) * (H + g), W, H);
    }
    for (QLineEdit* box : boxes_) box->setFont(vbFont(kGothic, fonts.FontSize_M3));
    cancelButton_->setFont(vbFont(kGothic, fonts.FontSize_M4));

    // Grid columns as wide as their sample texts.
    grid_->setFont(panelFont);
    const QString samples[6] = {QStringLiteral("****"), QStringLiteral("AWW123*"),
                                QStringLiteral("TYP*"),
                                QStringLiteral("1234567890123456789012345678"),
                                QStringLiteral("1234567890123456789012345678"),
                                QStringLiteral("12345678901234567890")};
    double gridW = textWidthTw(panelFont, QStringLiteral("****"));
    for (int c = 0; c < 6; ++c) {
        const double w = textWidthTw(panelFont, samples[c]);
        grid_->setColWidth(c, w);
        gridW += w;
    }

    const double border = 2.0 * frameWidth() * tpp;
    const double panelW = gridW + 2 * g;
    const double scaleW = panelW - border;
    setWidthTw(this, panelW);

    title_->setFont(vbFont(kGothic, fonts.FontSize_P5));
    title_->adjustSize();
    moveTw(title_, g, T / 5);
    const double titleBottom = T / 5 + heightTw(title_);
    const double gridTop = titleBottom + T / 5;
    const double gridLeft = (scaleW - gridW) / 2;
    const double gridH = dpH - T / 5 - heightTw(title_) - g;
    moveTw(grid_, gridLeft, gridTop, gridW, gridH);
    // The door-type panel covers the right part of the grid from its top, below the title
    // line, so that the help line beside the title stays readable while a type is chosen.
    moveTw(doorPanel_, scaleW - dpW - g, gridTop, dpW, dpH);

    endButton_->setFont(vbFont(kGothic, fonts.FontSize_0));
    const double endTop = gridTop + gridH + g / 5;
    const double endH = 1.5 * textHeightTw(screenFont, QStringLiteral("終"));
    moveTw(endButton_, gridLeft, endTop, textWidthTw(panelFont, QStringLiteral("**終了[ESC]**")), endH);
    // Tall enough for the close button and the door-type panel: neither is ever cut off.
    setHeightTw(this, std::max({dpH + 7 * g, endTop + endH + g + border, gridTop + dpH + g + border}));

    const double screenW = screen ? widthTw(screen) : panelW;
    const double top = titleImage_ ? topTw(titleImage_) + heightTw(titleImage_) : 0;
    moveTw(this, (screenW - panelW) / 2, top);

    help_->setFont(vbFont(kGothic, fonts.FontSize_0));
    text_->setFont(grid_->font());
    doorPanel_->raise();
}

void TateguPicture::fillGrid()
{
    // The rows take a moment on a slow machine: the screen in front shows the bar meanwhile.
    plat::WaitDisplay& wait = plat::Wait();
    wait.barRange(0, kTateguRows);
    wait.barValue(0);
    wait.barVisible(true);
    for (int r = 1; r <= kTateguRows; ++r) {
        wait.barValue(r);
        showRow(r);
    }
    wait.barVisible(false);
    logic_.takeChangedRows();
}

void TateguPicture::showRow(int row)
{
    const TateguRec& rec = logic_.table().at(row);
    for (int c = 1; c <= 5; ++c) grid_->setTextMatrix(row, c, rec.field(c));
}

void TateguPicture::placeEditor()
{
    const TateguEditorBox& e = logic_.editor();
    if (!e.open) {
        text_->hide();  // the grid lets a hidden box go
        return;
    }
    // Laid by the grid over its cell, the box goes with the cell as the grid scrolls: out of
    // sight while the cell is, open with its text and the focus, and back over the cell when a
    // key reaches it. What is typed after a scroll lands in the cell it was opened over.
    if (!grid_->editorOver(text_, e.row, e.col)) {
        grid_->placeEditor(text_, e.row, e.col, [this](const QRect& cell) {
            text_->setGeometry(cell.x(), cell.y(), cell.width() - 1, cell.height() - 1);
        });
    }
    text_->show();
    text_->raise();
}

void TateguPicture::scrollIntoView(int row)
{
    if (row < grid_->TopRow()) grid_->setTopRow(row);
    while (!grid_->RowIsVisible(row) && grid_->TopRow() < row) grid_->setTopRow(grid_->TopRow() + 1);
}

void TateguPicture::placeHelp()
{
    help_->setText(logic_.help());
    help_->setVisible(!logic_.help().isEmpty());
    help_->adjustSize();
    moveTw(help_, leftTw(title_) + widthTw(title_) + textWidthTw(font(), QStringLiteral("*")),
           topTw(title_) + heightTw(title_) - heightTw(help_));
}

void TateguPicture::sync()
{
    if (syncing_) return;
    syncing_ = true;
    for (int r : logic_.takeChangedRows()) showRow(r);

    if (grid_->Row() != logic_.row()) grid_->setRow(logic_.row());
    if (grid_->Col() != logic_.col()) grid_->setCol(logic_.col());
    scrollIntoView(logic_.row());

    const bool caretToEnd = logic_.takeCaretToEnd();
    const TateguEditorBox& e = logic_.editor();
    // The box shows the text Enter stores: the logic's, as it stands (a name read from the
    // file is left as it is until it is edited).
    if (e.open && text_->text() != e.text) setStoredText(text_, e.text);
    if (e.open && caretToEnd) text_->setCursorPosition(int(text_->text().size()));
    placeEditor();

    const DoorTypePanel& d = logic_.door();
    doorPanel_->setVisible(d.shown && logic_.shown());
    if (d.shown) {
        for (int i = 1; i <= kDoorTypes; ++i) pictures_[i]->setEnabled(d.enabled[i]);
        const DoorImage* pic = d.type >= 1 ? pictures_[d.type] : nullptr;
        for (int b = 0; b < kSunpoCount; ++b) {
            QLineEdit* box = boxes_[b];
            if (box->text() != d.boxText[b]) box->setText(d.boxText[b]);
            if (caretToEnd) box->setCursorPosition(int(box->text().size()));
            if (pic && d.boxShown[b]) {
                // The box keeps its place on the picture and grows where its font needs more
                // than the drawn size.
                const QPoint off = sunpoBoxOffset(d.type, b);
                const QSizeF sz = fitToFont(box->font(), QStringLiteral("8.88"), kSunpoBoxWidth, kSunpoBoxHeight);
                moveTw(box, leftTw(pic) + off.x(), topTw(pic) + off.y(), sz.width(), sz.height());
                box->show();
                box->raise();
            } else {
                box->hide();
            }
        }
        if (pic && d.cancelShown) {
            // Its bottom edge stays where the drawn size puts it; a larger font makes it taller
            // upwards.
            const QSizeF sz = fitToFont(cancelButton_->font(), QStringLiteral("*取消し*"), kSnpoEndWidth,
                                        kSnpoEndHeight, 0.5);
            moveTw(cancelButton_, leftTw(pic), topTw(pic) + heightTw(pic) - 100 + kSnpoEndHeight - sz.height(),
                   sz.width(), sz.height());
            cancelButton_->show();
            cancelButton_->raise();
        } else {
            cancelButton_->hide();
        }
    }
    placeHelp();

    int box = 0;
    const TateguFocus f = logic_.takeFocus(&box);
    const bool closing = !logic_.shown() && isVisible();
    if (closing) hide();
    syncing_ = false;

    switch (f) {
    case TateguFocus::Grid: grid_->SetFocus(); break;
    case TateguFocus::Editor: text_->setFocus(); break;
    case TateguFocus::Box:
        if (box >= 0 && box < kSunpoCount) boxes_[box]->setFocus();
        break;
    case TateguFocus::Menu:
    case TateguFocus::None: break;
    }
    if (closing) emit closed();
}

}  // namespace fittings::ui
