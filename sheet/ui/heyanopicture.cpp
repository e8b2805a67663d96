/*
 * Builds and lays out the room-list panel of the calculation sheet: a framed grid of rooms under a
 * heading row, a jump-hint label, five list buttons, two print buttons and a read-only insert
 * prompt. Every user event goes to HeyaNoList through run_, and the logic holds all state. sync
 * then copies what the logic left into the controls (headings, changed rows, cursor, label,
 * prompt, visibility), with syncing_ set so the cursor moves it makes are not reported back as
 * user moves. layOut sizes everything from the sheet's font size and the screen width, and keeps
 * those inputs so that sync can lay out again when the part headings change. takeFocus gives the
 * keyboard to the list or to the prompt when the logic asks for it.
 */
#include "sheet/ui/heyanopicture.h"

#include "core/records.h"
#include "core/ui/formhelpers.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cmath>

using namespace plat::ui;
using core::ui::keyButton;
using core::ui::namedLabel;

namespace sheet::ui {
namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// Places widgets side by side, each `width` twips wide from `left`, edges rounded once so that
// neighbours neither overlap nor leave a gap.
void placeInRow(std::initializer_list<QWidget*> widgets, double left, double top, double width, double height)
{
    double x = left;
    for (QWidget* w : widgets) {
        // Each edge is converted from its own twip position instead of adding a rounded width, so
        // the right edge of one widget is exactly the left edge of the next. With widths of 300.5
        // twips, for example, no pixel is lost or doubled between neighbours.
        const int l = pxX(x), r = pxX(x + width);
        w->setGeometry(l, pxY(top), r - l, pxY(top + height) - pxY(top));
        x += width;
    }
}

}  // namespace

// The panel starts hidden and appears only when sync finds logic_.shown(). Every handler below
// calls the logic only inside run_.
HeyaNoPicture::HeyaNoPicture(QWidget* sheetScreen, HeyaNoList& logic,
                             std::function<void(const std::function<void()>&)> run)
    : QFrame(sheetScreen), logic_(logic), run_(std::move(run))
{
    setObjectName(QStringLiteral("HeyaNoPicture"));
    setFrameShape(QFrame::Box);
    setBackColor(this, kHeyaPanelColor);

    HeyaJampLabel = namedLabel(this, HeyaNoList::jumpHint(), "HeyaJampLabel");
    setBackColor(HeyaJampLabel, kHeyaWhite);

    HeyaNoGrid = new FlexGrid(this);
    HeyaNoGrid->setObjectName(QStringLiteral("HeyaNoGrid"));
    // Row 0 is the fixed heading, so room r sits in grid row r; sync fills rows 1 to kRoomCount.
    HeyaNoGrid->setRows(core::kRoomCount + 1);
    HeyaNoGrid->setCols(kHeyaCols);
    HeyaNoGrid->setFixedRows(1);
    HeyaNoGrid->setFixedCols(1);
    HeyaNoGrid->setScrollBars(flexScrollBarVertical);
    HeyaNoGrid->setHighLight(flexHighlightAlways);
    HeyaNoGrid->setBackColorSel(0xFF8080);
    HeyaNoGrid->setForeColorSel(0x000000);
    for (int c = 0; c < kHeyaCols; ++c) {
        HeyaNoGrid->setFixedAlignment(c, flexAlignCenterCenter);
        HeyaNoGrid->setColAlignment(c, HeyaNoList::cellAlignment(c));
    }
    // The insert prompt stands over the room it inserts at: presses in the list while it is
    // open move no cursor and give it the keyboard back.
    HeyaNoGrid->OpenEditor = [this]() -> QWidget* { return INStext; };
    HeyaNoGrid->RowColChange = [this] {
        // sync moves the cursor with setRow and setCol, which raises RowColChange. Without this
        // guard the logic would receive its own cursor back as a user move.
        if (!syncing_) run_([&] { logic_.HeyaNoGrid_UserMove(HeyaNoGrid->Row(), HeyaNoGrid->Col()); });
    };
    HeyaNoGrid->KeyDown = [this](int& keyCode, int shift) {
        // The key is copied before the logic runs, because the logic may change keyCode and the
        // check below must test the key as it was pressed.
        const int code = keyCode;
        run_([&] { logic_.HeyaNoGrid_KeyDown(keyCode, shift); });
        // The list's own keys act on the list only.
        if (code == 27 || code == 45 || code == 46 || code == 77 || code == 67) keyCode = 0;
    };
    HeyaNoGrid->KeyPress = [this](int& keyAscii) { run_([&] { logic_.HeyaNoGrid_KeyPress(keyAscii); }); };
    HeyaNoGrid->DblClick = [this] { run_([&] { logic_.HeyaNoGrid_DblClick(); }); };

    ComRoomEND = keyButton(this, QStringLiteral("閉じる[ESC]"), "ComRoomEND");
    ComRoomINS = keyButton(this, QStringLiteral("部位挿入[INS]"), "ComRoomINS");
    ComRoomDEL = keyButton(this, QStringLiteral("部位削除[DEL]"), "ComRoomDEL");
    ComRoomIDO = keyButton(this, QStringLiteral("部位移動[Ｍ]"), "ComRoomIDO");
    ComRoomCPY = keyButton(this, QStringLiteral("部位ｺﾋﾟｰ[Ｃ]"), "ComRoomCPY");
    ComKsanALLinsatu = keyButton(this, QStringLiteral("全室印刷"), "ComKsanALLinsatu");
    ComKsanECHinsatu = keyButton(this, QStringLiteral("室別印刷"), "ComKsanECHinsatu");
    connect(ComRoomEND, &QPushButton::clicked, this, [this] { run_([&] { logic_.ComRoomEND_Click(); }); });
    connect(ComRoomINS, &QPushButton::clicked, this, [this] { run_([&] { logic_.ComRoomINS_Click(); }); });
    connect(ComRoomDEL, &QPushButton::clicked, this, [this] { run_([&] { logic_.ComRoomDEL_Click(); }); });
    connect(ComRoomIDO, &QPushButton::clicked, this, [this] { run_([&] { logic_.ComRoomIDO_Click(); }); });
    connect(ComRoomCPY, &QPushButton::clicked, this, [this] { run_([&] { logic_.ComRoomCPY_Click(); }); });
    connect(ComKsanALLinsatu, &QPushButton::clicked, this,
            [this] { run_([&] { logic_.ComKsanALLinsatu_Click(); }); });
    connect(ComKsanECHinsatu, &QPushButton::clicked, this,
            [this] { run_([&] { logic_.ComKsanECHinsatu_Click(); }); });

    INStext = new QLineEdit(this);
    INStext->setObjectName(QStringLiteral("INStext"));
    INStext->setReadOnly(true);
    INStext->setText(HeyaNoList::insPromptText());
    INStext->setStyleSheet(QStringLiteral("background-color: #FFFF00;"));
    INStext->hide();
    INStext->installEventFilter(this);
    setKeyHandlers(INStext, {.KeyDown = [this](int& keyCode, int) {
                                 const int code = keyCode;
                                 // The logic gets a copy of the key, so it cannot change or cancel
                                 // the key in the prompt.
                                 run_([&] { logic_.INStext_KeyDown(code); });
                             }, .KeyPress = {}, .KeyUp = {}});
    hide();
}

bool HeyaNoPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == INStext && event->type() == QEvent::MouseButtonRelease) {
        // The caret position after the mouse release is what the logic receives for a click in the
        // prompt.
        const int caret = INStext->cursorPosition();
        run_([&] { logic_.INStext_Click(caret); });
    } else if (watched == INStext && event->type() == QEvent::FocusOut && INStext->isVisible()) {
        // The prompt stays; the focus goes back to the list under it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup is left alone, so the list does not take the
        // keyboard back at those times.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) HeyaNoGrid->SetFocus();
    }
    // Events are only observed here and are always passed on.
    return QFrame::eventFilter(watched, event);
}

void HeyaNoPicture::layOut(float ksanFontSize, double screenWidthTw, double topTw)
{
    // These inputs are kept so that sync can call layOut again with the same font size, screen
    // width and top.
    fontSize_ = ksanFontSize;
    screenWidthTw_ = screenWidthTw;
    topTw_ = topTw;
    laidOutCaptions_.clear();
    for (int c = kHeyaPartCol; c < kHeyaCols; ++c) laidOutCaptions_ << logic_.heading(c);
    const QFont f = vbFont(kGothic, ksanFontSize);
    const auto TW = [&](const QString& s) { return std::round(textWidthTw(f, s)); };
    setFont(f);
    HeyaNoGrid->setFont(f);
    // The widths come from sample texts measured in the grid's font. The part columns use the
    // larger of a sample word and their heading with a leading mark, so a long project heading
    // widens its column.
    const double widths[kHeyaCols] = {TW(QStringLiteral("*R.№")), TW(QStringLiteral("地下2階*")),
                                      TW(QStringLiteral("国国国国国国国国国国国")), TW(QStringLiteral("倍数**"))};
    // The grid width starts with 3.8 times the width of "*" beyond the column widths.
    double gridW = 3.8 * TW(QStringLiteral("*"));
    for (int c = 0; c < kHeyaCols; ++c) {
        const double w = c < kHeyaPartCol
                             ? widths[c]
                             : std::max(TW(QStringLiteral("*壁見切")), TW(QLatin1Char('*') + logic_.heading(c)));
        HeyaNoGrid->setColWidth(c, w);
        gridW += w;
    }
    const double RH = HeyaNoGrid->RowHeight(0);
    // The heading and 20 rooms, inside the grid's frame.
    const double gridH = 21 * RH + 2 * HeyaNoGrid->frameWidth() * twipsPerPixelY();
    const double panelW = gridW + HeyaNoGrid->ColWidth(0);
    const double panelH = gridH + 3.5 * RH;
    // The panel is aligned to the screen's right edge and is clamped to the left edge when it is
    // wider than the screen.
    moveTw(this, std::max(0.0, screenWidthTw - panelW), topTw, panelW, panelH);
    // The panel is one column-0 width wider than the grid, so the grid is centred with half of
    // that on each side. For example, gridW 4000 and column 0 at 400 give panelW 4400 and gridLeft
    // 200.
    const double gridLeft = (panelW - gridW) / 2;
    moveTw(HeyaNoGrid, gridLeft, gridTopTw_, gridW, gridH);

    for (QPushButton* b : {ComRoomEND, ComRoomINS, ComRoomDEL, ComRoomIDO, ComRoomCPY, ComKsanALLinsatu,
                           ComKsanECHinsatu})
        b->setFont(f);
    // The five list buttons split the grid's width equally in a row a tenth of a row height below
    // the grid.
    placeInRow({ComRoomEND, ComRoomINS, ComRoomDEL, ComRoomIDO, ComRoomCPY}, gridLeft,
               gridTopTw_ + gridH + RH / 10, gridW / 5, 1.2 * RH);
    HeyaJampLabel->setFont(f);
    INStext->setFont(f);
    placeLabelAndPrint();
}

// This runs again whenever the label's text changes, because the label's width decides where the
// print buttons go.
void HeyaNoPicture::placeLabelAndPrint()
{
    HeyaJampLabel->adjustSize();
    const double gridW = widthTw(HeyaNoGrid);
    const double labelW = widthTw(HeyaJampLabel), labelH = heightTw(HeyaJampLabel);
    moveTw(HeyaJampLabel, leftTw(HeyaNoGrid), gridTopTw_ - labelH);
    // The pair of print buttons is centred in the room right of the label.
    const double w = (gridW - labelW) / 2, h = 0.9 * gridTopTw_;
    const double top = (gridTopTw_ - h) / 2;
    const double labelRight = leftTw(HeyaJampLabel) + labelW;
    // The pair is gridW - labelW wide and is centred in the space right of the label. For example,
    // panel 4400, label at 200 with width 1000 and gridW 4000: labelRight 1200, pair 3000, left =
    // 1200 + (3200 - 3000) / 2 = 1300.
    const double left = labelRight + ((widthTw(this) - labelRight) - (gridW - labelW)) / 2;
    placeInRow({ComKsanALLinsatu, ComKsanECHinsatu}, left, top, w, h);
}

void HeyaNoPicture::fillRow(int row)
{
    for (int c = 0; c < kHeyaCols; ++c) {
        HeyaNoGrid->setTextMatrix(row, c, logic_.cellText(row, c));
        const quint32 back = logic_.cellBack(row, c);
        // Fixed columns keep their own colour. A cell whose logic colour is kHeyaWhite gets 0
        // instead of that colour.
        if (c >= HeyaNoGrid->FixedCols()) HeyaNoGrid->setCellBackColorAt(row, c, back == kHeyaWhite ? 0 : back);
    }
}

void HeyaNoPicture::sync()
{
    syncing_ = true;
    // A refill rewrites the headings and every room row.
    if (logic_.takeRefill()) {
        for (int c = 0; c < kHeyaCols; ++c) HeyaNoGrid->setTextMatrix(0, c, logic_.heading(c));
        // The captions are the project's: the part columns follow them.
        QStringList captions;
        for (int c = kHeyaPartCol; c < kHeyaCols; ++c) captions << logic_.heading(c);
        // The panel is laid out again only if it has been laid out before. Before the first layOut
        // there is no stored font size or screen width.
        if (captions != laidOutCaptions_ && fontSize_ > 0) layOut(fontSize_, screenWidthTw_, topTw_);
        HeyaNoGrid->setRedraw(false);
        for (int r = 1; r <= core::kRoomCount; ++r) fillRow(r);
        HeyaNoGrid->setRedraw(true);
        // The pending changed rows are dropped because every row was just filled.
        logic_.takeChangedRows();
    } else {
        for (int r : logic_.takeChangedRows()) fillRow(r);
    }
    HeyaNoGrid->setSelectionMode(logic_.wholeRows() ? flexSelectionByRow : flexSelectionFree);
    if (HeyaNoGrid->Row() != logic_.row()) HeyaNoGrid->setRow(logic_.row());
    if (HeyaNoGrid->Col() != logic_.col()) HeyaNoGrid->setCol(logic_.col());
    // A hidden current room is scrolled to about ten rows below the top and never above row 1. For
    // example, room 15 gives top row 5 and room 4 gives top row 1.
    if (!HeyaNoGrid->RowIsVisible(logic_.row())) HeyaNoGrid->setTopRow(std::max(1, logic_.row() - 10));

    if (HeyaJampLabel->text() != logic_.labelCaption()) {
        HeyaJampLabel->setText(logic_.labelCaption());
        placeLabelAndPrint();
    }
    setBackColor(HeyaJampLabel, logic_.labelBack());
    ComKsanALLinsatu->setVisible(logic_.printButtonsShown());
    ComKsanECHinsatu->setVisible(logic_.printButtonsShown());
    if (logic_.insPromptShown() && !INStext->isVisible()) {
        // The prompt is placed over the current cell only when it first appears. Later syncs leave
        // it where it is.
        HeyaNoGrid->placeEditor(INStext, HeyaNoGrid->Row(), HeyaNoGrid->Col());
        INStext->show();
        INStext->raise();
    } else if (!logic_.insPromptShown()) {
        INStext->hide();
    }
    if (logic_.shown() && !isVisible()) {
        show();
        raise();
    } else if (!logic_.shown() && isVisible()) {
        hide();
    }
    syncing_ = false;
}

void HeyaNoPicture::focusList()
{
    if (isVisible()) HeyaNoGrid->SetFocus();
}

// A Prompt request made before sync has shown the prompt moves no focus.
void HeyaNoPicture::takeFocus()
{
    switch (logic_.takeFocus()) {
    case HeyaFocus::None: break;
    case HeyaFocus::List: focusList(); break;
    case HeyaFocus::Prompt:
        if (INStext->isVisible()) INStext->setFocus();
        break;
    }
}

}  // namespace sheet::ui
