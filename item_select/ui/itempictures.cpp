/*
 * Builds the widgets of the work-item panel and the item panel, with the item panel's cell editors
 * and the shared insert prompt, and turns their events into calls on logic_ (ItemPanels). Each
 * handler goes through run(), after which sync() copies the logic's state onto the widgets: rows
 * to refill, cursor, colours, visibility, the open editor, the prompt and the focus. syncing_
 * marks that copy, so the grid moves and text changes it makes are not reported back as user
 * actions. layOut() sizes fonts and columns from the sheet's font size, and placeItemPanel()
 * places the item panel whenever it is refilled or comes up hidden.
 */
#include "item_select/ui/itempictures.h"

#include "core/ui/formhelpers.h"
#include "masters/kmkeditor.h"
#include "masters/ui/instext.h"
#include "masters/ui/look.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace item_select::ui {

using namespace plat::ui;

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
constexpr int kKeyE = 69;  // E switches the item panel's edit mode
constexpr int kKeyBackspace = 8, kKeyLeft = 37, kKeyRight = 39;

// Object names of the cell-editor combos by FieldEditor value: createCellEditors names combos_[e]
// with entry e.
const char* const kComboNames[masters::kFieldEditors] = {
    "CodoNbTextCombo", "SaimokuTextCombo", "TekiyoTextCombo", "ZokuseiTextCombo",
    "TaniTextCombo",   "TankaTextCombo",   "KonkyoTextCombo"};

// The buttons stand for keys of their grid, which keeps the focus.
constexpr auto button = core::ui::keyButton;
constexpr auto label = core::ui::namedLabel;

// Column samples of the item grid: each column is as wide as its sample in the sheet's font.
const char* const kSmkSamples[kSmkCols] = {"****", "88888888888", "１２３４５６７８９０１２３４*",
                                           "(12345678)*", "*9999", "1234567", "1234567", "1234567",
                                           "*1234567890*"};
// Column alignments of the item grid, in the order of kSmkSamples.
const int kSmkAlign[kSmkCols] = {flexAlignLeftCenter,  flexAlignLeftCenter,  flexAlignLeftCenter,
                                 flexAlignRightCenter, flexAlignCenterCenter, flexAlignRightCenter,
                                 flexAlignRightCenter, flexAlignRightCenter, flexAlignRightCenter};

}  // namespace

// The item panel is built before the cell editors, whose combos are its children. The work-item
// panel's OpenEditor callback uses INStext, which createSmkPanel makes, but that callback only
// runs later.
ItemPictures::ItemPictures(QWidget* form, core::AppState& app) : QObject(form), logic_(app), form_(form)
{
    createKmkPanel(form);
    createSmkPanel(form);
    createCellEditors();
}

// The work-item panel (科目): its grid, the name box of rename mode and its buttons.
void ItemPictures::createKmkPanel(QWidget* form)
{
    KsanMstSelectPic = new QFrame(form);
    KsanMstSelectPic->setObjectName(QStringLiteral("KsanMstSelectPic"));
    KsanMstSelectPic->setFrameShape(QFrame::Box);
    setBackColor(KsanMstSelectPic, 0x808080);
    KsanMstLabel = label(KsanMstSelectPic, QString(), "KsanMstLabel");
    KsanMstLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBackColor(KsanMstLabel, 0x000000);
    setForeColor(KsanMstLabel, 0xFFFFFF);
    KsanMstSelectIFMLabel = label(KsanMstSelectPic, QStringLiteral("↑↓←┘で科目選択　←で編集"),
                                  "KsanMstSelectIFMLabel");
    setBackColor(KsanMstSelectIFMLabel, 0xFFFFFF);
    KsanMstSlectGrid = new FlexGrid(KsanMstSelectPic);
    KsanMstSlectGrid->setObjectName(QStringLiteral("KsanMstSlectGrid"));
    // Row 0 is the fixed heading row; rows 1..kKmkSlots hold the work items.
    KsanMstSlectGrid->setRows(kKmkSlots + 1);
    KsanMstSlectGrid->setCols(kKmkCols);
    KsanMstSlectGrid->setFixedRows(1);
    KsanMstSlectGrid->setFixedCols(1);
    KsanMstSlectGrid->setScrollBars(flexScrollBarVertical);
    KsanMstSlectGrid->setBackColorFixed(0x4080FF);
    KsanMstSlectGrid->setBackColorBkg(0x808080);
    KsanMstSlectGrid->setForeColorSel(0xFFFFFF);
    KsanMstSlectGrid->setHighLight(flexHighlightAlways);
    KsanMstSlectGrid->setColAlignment(0, flexAlignCenterCenter);
    KsanMstSlectGrid->setColAlignment(1, flexAlignLeftCenter);
    KsanMstSlectGrid->setColAlignment(2, flexAlignCenterCenter);
    // The view is filtered for its FocusIn, which eventFilter treats as a click on the list.
    KsanMstSlectGrid->view()->installEventFilter(this);
    KmkInpText = new QLineEdit(KsanMstSelectPic);
    KmkInpText->setObjectName(QStringLiteral("KmkInpText"));
    KmkInpText->setStyleSheet(QStringLiteral("background-color: #80FFFF;"));
    // The name box stays hidden until sync sees the logic open it.
    KmkInpText->hide();
    entryBox(KmkInpText, masters::KmkEditor::nameBoxDropped());
    // The box is filtered for its double click, which eventFilter turns into Enter.
    KmkInpText->installEventFilter(this);
    ComKMKEnd = button(KsanMstSelectPic, QStringLiteral("閉じる[ESC]"), "ComKMKEnd");
    setBackColor(ComKMKEnd, 0xFFFF80);
    ComKMK_INS = button(KsanMstSelectPic, QStringLiteral("挿入[INS]"), "ComKMK_INS");
    ComKMK_DEL = button(KsanMstSelectPic, QStringLiteral("削除[DEL]"), "ComKMK_DEL");
    // The panel stays hidden until sync shows it.
    KsanMstSelectPic->hide();

    FlexGrid* kg = KsanMstSlectGrid;
    // A name typed in the box belongs to the work item it was opened on: a press in the list
    // meanwhile neither moves the cursor nor closes the box, so Enter renames that work item.
    // The insert prompt holds the work item it inserts at the same way.
    kg->OpenEditor = [this]() -> QWidget* {
        if (KmkInpText->isVisible()) return KmkInpText;
        return logic_.kmkInsPromptShown() ? INStext : nullptr;
    };
    // Moves that sync makes while syncing_ is set are not passed on as user moves.
    kg->RowColChange = [this, kg] {
        if (!syncing_) run([&] { logic_.KsanMstSlectGrid_UserMove(kg->Row(), kg->Col()); });
    };
    kg->Click = [this] { run([&] { logic_.KsanMstSlectGrid_Click(); }); };
    kg->DblClick = [this] { run([&] { logic_.KsanMstSlectGrid_DblClick(); }); };
    kg->KeyPress = [this](int& keyAscii) { run([&] { logic_.KsanMstSlectGrid_KeyPress(keyAscii); }); };
    // Only ESC, INS and DEL go to the logic. The code is copied and zeroed first, so the grid
    // itself does nothing with these keys; other keys keep their usual effect.
    kg->KeyDown = [this](int& keyCode, int) {
        if (keyCode != vbKeyEscape && keyCode != vbKeyInsert && keyCode != vbKeyDelete) return;
        const int code = keyCode;
        keyCode = 0;
        run([&] { logic_.KsanMstSlectGrid_KeyDown(code); });
    };
    setKeyHandlers(KmkInpText, {.KeyDown = {}, .KeyPress = [this](int& keyAscii) {
                                    // The text is read before run, which may sync and change it.
                                    const QString text = KmkInpText->text();
                                    run([&] { logic_.KmkInpText_KeyPress(keyAscii, text); });
                                }, .KeyUp = {}});
    connect(ComKMKEnd, &QPushButton::clicked, this, [this] { run([&] { logic_.ComKMKEnd_Click(); }); });
    connect(ComKMK_INS, &QPushButton::clicked, this, [this] { run([&] { logic_.ComKMK_INS_Click(); }); });
    connect(ComKMK_DEL, &QPushButton::clicked, this, [this] { run([&] { logic_.ComKMK_DEL_Click(); }); });
}

// The item panel (細目): its labels, grid and buttons, and the insert-direction prompt.
void ItemPictures::createSmkPanel(QWidget* form)
{
    KsanMst_SyMK_SelectPic = new QFrame(form);
    KsanMst_SyMK_SelectPic->setObjectName(QStringLiteral("KsanMst_SyMK_SelectPic"));
    KsanMst_SyMK_SelectPic->setFrameShape(QFrame::Box);
    setBackColor(KsanMst_SyMK_SelectPic, 0xFFC0C0);
    LabelKsanMstName = label(KsanMst_SyMK_SelectPic, QString(), "LabelKsanMstName");
    LabelKsanBui = label(KsanMst_SyMK_SelectPic, QString(), "LabelKsanBui");
    LabelKsanBui->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {LabelKsanMstName, LabelKsanBui}) {
        setBackColor(l, 0x000000);
        setForeColor(l, 0xFFFFFF);
    }
    LabelKsanMst_IFM = label(KsanMst_SyMK_SelectPic, QString(), "LabelKsanMst_IFM");
    LabelKsanMst_IFM->installEventFilter(this);
    SMK_MST_Grid = new FlexGrid(KsanMst_SyMK_SelectPic);
    SMK_MST_Grid->setObjectName(QStringLiteral("SMK_MST_Grid"));
    // Row 0 holds the headings from smkHeading; rows 1..kSmkRows hold the items.
    SMK_MST_Grid->setRows(kSmkRows + 1);
    SMK_MST_Grid->setCols(kSmkCols);
    SMK_MST_Grid->setFixedRows(1);
    SMK_MST_Grid->setFixedCols(1);
    SMK_MST_Grid->setScrollBars(flexScrollBarVertical);
    SMK_MST_Grid->setBackColorFixed(0x80C0FF);
    SMK_MST_Grid->setForeColorSel(0xFFFFFF);
    // Word wrap lets a long name cell take more than one line within the row height set in layOut.
    SMK_MST_Grid->setWordWrap(true);
    SMK_MST_Grid->setHighLight(flexHighlightAlways);
    for (int c = 0; c < kSmkCols; ++c) {
        SMK_MST_Grid->setFixedAlignment(c, flexAlignCenterCenter);
        SMK_MST_Grid->setColAlignment(c, kSmkAlign[c]);
        SMK_MST_Grid->setTextMatrix(0, c, ItemPanels::smkHeading(c));
    }
    ComSMKEnd = button(KsanMst_SyMK_SelectPic, QStringLiteral("閉じる[ESC]"), "ComSMKEnd");
    setBackColor(ComSMKEnd, 0xFFFF80);
    ComSMK_INS = button(KsanMst_SyMK_SelectPic, QStringLiteral("行挿入[INS]"), "ComSMK_INS");
    ComSMK_DEL = button(KsanMst_SyMK_SelectPic, QStringLiteral("行削除[DEL]"), "ComSMK_DEL");
    ComSMK_IFM = button(KsanMst_SyMK_SelectPic, QString(), "ComSMK_IFM");
    KsanMst_SyMK_SelectPic->hide();
    // One prompt serves both panels; syncPrompt shows it over one grid or the other.
    INStext = new masters::ui::INStext(form);

    FlexGrid* sg = SMK_MST_Grid;
    // The logic keeps an open cell editor on its cell; the grid leaves the cursor and its
    // highlight there too, so a press or a drag elsewhere shows no other cell as edited. The
    // insert prompt holds the item row it inserts at the same way.
    sg->OpenEditor = [this]() -> QWidget* {
        const SmkEditors& e = logic_.editors();
        if (e.isOpen()) return combo(e.shown());
        return logic_.insPromptShown() ? INStext : nullptr;
    };
    sg->RowColChange = [this, sg] {
        if (!syncing_) run([&] { logic_.SMK_MST_Grid_UserMove(sg->Row(), sg->Col()); });
    };
    sg->DblClick = [this] { run([&] { logic_.SMK_MST_Grid_DblClick(); }); };
    sg->Click = [this] { run([&] { logic_.SMK_MST_Grid_Click(); }); };
    sg->KeyDown = [this](int& keyCode, int) {
        // E, Enter, ESC, INS and DEL are taken from the grid and given to the logic; all other
        // keys move and act as the grid does.
        const int code = keyCode;
        if (code != kKeyE && code != vbKeyReturn && code != vbKeyEscape && code != vbKeyInsert &&
            code != vbKeyDelete)
            return;
        keyCode = 0;
        run([&] { logic_.SMK_MST_Grid_KeyDown(code); });
    };
    connect(ComSMKEnd, &QPushButton::clicked, this, [this] { run([&] { logic_.ComSMKEnd_Click(); }); });
    connect(ComSMK_INS, &QPushButton::clicked, this, [this] { run([&] { logic_.ComSMK_INS_Click(); }); });
    connect(ComSMK_DEL, &QPushButton::clicked, this, [this] { run([&] { logic_.ComSMK_DEL_Click(); }); });
}

// The cell editors of the item panel's edit mode and the description buttons (摘要).
void ItemPictures::createCellEditors()
{
    for (int e = 0; e < masters::kFieldEditors; ++e) {
        // One combo is made for each field editor, all children of the item panel.
        QComboBox* c = masters::ui::newFieldCombo(KsanMst_SyMK_SelectPic);
        c->setObjectName(QString::fromLatin1(kComboNames[e]));
        combos_[size_t(e)] = c;
        // While syncing_ is set, the change goes to the logic directly without run, so a text set
        // inside sync does not start another run from within it.
        connect(c, &QComboBox::editTextChanged, this, [this] {
            // A text the program puts there counts as a change too.
            if (syncing_) logic_.SmkCombo_Change();
            else run([&] { logic_.SmkCombo_Change(); });
        });
        setKeyHandlers(c, {.KeyDown = [this, c](int& keyCode, int) {
                               const int k = keyCode;
                               if (k != vbKeyReturn && k != vbKeyEscape && k != vbKeyDelete &&
                                   k != kKeyBackspace && k != kKeyLeft && k != kKeyRight)
                                   return;
                               // Text and caret are read before run, because sync may place new
                               // text in the combo.
                               const QString text = c->currentText();
                               const int caret = c->lineEdit()->cursorPosition();
                               bool taken = false;
                               run([&] { taken = logic_.SmkCombo_KeyDown(k, text, caret); });
                               // The key is swallowed only when the logic takes it, so Left,
                               // Right, Delete and Backspace still edit the text otherwise.
                               if (taken) keyCode = 0;
                           },
                           .KeyPress = {},
                           .KeyUp = [this](int& keyCode, int) {
                               // Only the release of Right matters: it can show the switch.
                               if (keyCode != kKeyRight) return;
                               const int k = keyCode;
                               run([&] { logic_.SmkCombo_KeyUp(k); });
                           }});
    }
    // The switch and its indicator are made hidden; syncEditors shows them beside an open name
    // editor.
    ComSMK_TKYcng = button(KsanMst_SyMK_SelectPic, QString(), "ComSMK_TKYcng");
    ComSMK_TKYdsp = button(KsanMst_SyMK_SelectPic, QString(), "ComSMK_TKYdsp");
    setBackColor(ComSMK_TKYdsp, 0xFFFF80);
    ComSMK_TKYcng->hide();
    ComSMK_TKYdsp->hide();
    connect(ComSMK_TKYcng, &QPushButton::clicked, this, [this] {
        // The switch reads the description combo while that half is shown, otherwise the name
        // combo.
        const QComboBox* c = combo(logic_.editors().shown() == masters::FieldEditor::Desc
                                       ? masters::FieldEditor::Desc
                                       : masters::FieldEditor::Name);
        const QString text = c->currentText();
        run([&] { logic_.ComSMK_TKYcng_Click(text); });
    });
}


// ---- layout ---------------------------------------------------------------------------------

void ItemPictures::layOut(float ksanFontSize, double formScaleWidthTw, double sheetTopTw)
{
    // These values are kept for placeItemPanel and placeSmkHint, which run later from sync.
    fontSize_ = ksanFontSize;
    formWidthTw_ = formScaleWidthTw;
    sheetTopTw_ = sheetTopTw;
    const QFont fF = vbFont(kGothic, fontSize_);
    // The column that closes the panel is a narrow strip the Right arrow can reach, taken
    // from the name column when the three columns fill the grid beside its scroll bar.
    FlexGrid* kg = KsanMstSlectGrid;
    const double strip = textWidthTw(fF, QStringLiteral("*")) / 2;
    // The room is the grid's width less the vertical scroll bar, both frame edges and 30 twips.
    const double room = widthTw(kg) - twX(kg->style()->pixelMetric(QStyle::PM_ScrollBarExtent)) -
                        twX(2 * kg->view()->frameWidth()) - 30;
    // Example: a room of 3000 twips, columns of 600, 2200 and 300 and a strip of 60 give over =
    // 160, so the name column shrinks to 2040 and the three columns and the strip just fit.
    const double over = kg->ColWidth(0) + kg->ColWidth(1) + kg->ColWidth(2) + strip - room;
    if (over > 0) kg->setColWidth(1, kg->ColWidth(1) - over);
    // The strip is half the width of one '*'.
    kg->setColWidth(3, strip);
    fitKmkHint(fontSize_);
    KmkInpText->setFont(fF);
    for (QPushButton* b : {ComSMKEnd, ComSMK_INS, ComSMK_DEL, ComSMK_IFM, ComSMK_TKYcng, ComSMK_TKYdsp})
        b->setFont(fF);
    // Editors and the item grid use a font one point smaller than the panel's labels and buttons.
    for (QComboBox* c : combos_) c->setFont(vbFont(kGothic, fontSize_ - 1));
    SMK_MST_Grid->setFont(vbFont(kGothic, fontSize_ - 1));
    // Every item-grid row, the heading included, is 1.8 text heights tall.
    const double rowH = std::round(textHeightTw(fF, QStringLiteral("*1234567890*")) * 1.8);
    for (int r = 0; r <= kSmkRows; ++r) SMK_MST_Grid->setRowHeight(r, rowH);
    for (int c = 0; c < kSmkCols; ++c)
        SMK_MST_Grid->setColWidth(c, std::round(textWidthTw(fF, QString::fromUtf8(kSmkSamples[c]))));
    // A hidden panel is placed when sync next shows it.
    if (KsanMst_SyMK_SelectPic->isVisible()) placeItemPanel();
}

void ItemPictures::fitKmkHint(float ksanFontSize)
{
    // Each mode has a caption of its own length: the label takes the size of the one it
    // shows and stays centred over the list.
    QLabel* h = KsanMstSelectIFMLabel;
    const QFont bold = vbFont(kGothic, ksanFontSize + 1, true);
    h->setFont(bold);
    // Bold glyphs reach past their advance: half a character on either side keeps the
    // first and the last whole on their white ground.
    h->setMargin(std::max(2, pxX(textWidthTw(bold, QStringLiteral("*")) / 2)));
    h->adjustSize();
    const QRect list = KsanMstSlectGrid->geometry();
    // The label is centred over the list: a list at x 100 that is 400 wide, with a 200-wide label,
    // puts the label at x 200; its y is kept.
    h->move(list.x() + (list.width() - h->width()) / 2, h->y());
}

void ItemPictures::placeItemPanel()
{
    const QFont fF = vbFont(kGothic, fontSize_);
    const double w9 = textWidthTw(fF, QStringLiteral("9"));
    const double w99 = textWidthTw(fF, QStringLiteral("99"));
    const double hStar = textHeightTw(fF, QStringLiteral("*"));
    const double row0 = SMK_MST_Grid->RowHeight(0);
    // The grid's width is its columns plus a margin of 3.6 '*' widths.
    double gridW = textWidthTw(fF, QStringLiteral("*")) * 3.6;
    for (int c = 0; c < kSmkCols; ++c) gridW += SMK_MST_Grid->ColWidth(c);
    // The panel keeps to the screen's bottom edge.
    const double panelH = std::min(heightTw(KsanMstSelectPic) - topTw(KsanMstSelectIFMLabel),
                                   twY(form_->height()) - sheetTopTw_ - 30);
    const double gridTop = hStar * 2.3;
    const double gridLeft = w9 / 2;
    // The grid stops 1.6 heading-row heights above the bottom. The buttons sit from 1.4 to 0.2
    // heading rows above it, leaving a gap of 0.2 rows above and below them.
    const double gridH = panelH - gridTop - row0 * 1.6;
    core::ui::Control_Move(KsanMst_SyMK_SelectPic, gridW + w99, panelH, formWidthTw_ - gridW - w99,
                           sheetTopTw_);
    moveTw(SMK_MST_Grid, gridLeft, gridTop, gridW, gridH);

    const QFont fTitle = vbFont(kGothic, fontSize_ + 1);
    LabelKsanMstName->setFont(fTitle);
    LabelKsanMstName->setText(logic_.smkTitle());
    LabelKsanMstName->adjustSize();
    // The title is centred in the band above the grid but stays at least 15 twips down.
    moveTw(LabelKsanMstName, gridLeft, std::max(15.0, (gridTop - heightTw(LabelKsanMstName)) / 2));
    LabelKsanBui->setFont(fTitle);
    LabelKsanBui->setText(logic_.smkPartName());
    LabelKsanBui->adjustSize();
    // The part name follows the title a third of a '9' to its right, on the same top.
    moveTw(LabelKsanBui, leftTw(LabelKsanMstName) + widthTw(LabelKsanMstName) + w9 / 3,
           topTw(LabelKsanMstName));
    placeSmkHint();

    // There are four buttons, the last twice as wide: bw is a fifth of the grid's width, so
    // together they span exactly the grid.
    const double bw = gridW / 5, bh = row0 * 1.2, bTop = panelH - row0 * 1.4;
    double x = gridLeft;
    for (QPushButton* b : {ComSMKEnd, ComSMK_INS, ComSMK_DEL, ComSMK_IFM}) {
        const double w = b == ComSMK_IFM ? 2 * bw : bw;
        moveTw(b, x, bTop, w, bh);
        x += w;
    }
}

void ItemPictures::placeSmkHint()
{
    const SmkHint& h = logic_.smkHint();
    const QFont fF = vbFont(kGothic, fontSize_);
    // A large hint takes a font four points over the panel's font, a small hint one point under
    // it.
    LabelKsanMst_IFM->setFont(vbFont(kGothic, h.large ? fontSize_ + 4 : fontSize_ - 1));
    // The label breaks its lines at a line feed.
    LabelKsanMst_IFM->setText(QString(h.caption).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    setBackColor(LabelKsanMst_IFM, h.back);
    setForeColor(LabelKsanMst_IFM, h.fore);
    // The hint starts half a '9' to the right of the part name.
    const double left = leftTw(LabelKsanBui) + widthTw(LabelKsanBui) + textWidthTw(fF, QStringLiteral("9")) / 2;
    if (h.large) {
        // A large hint keeps its natural size and is centred on the middle of the part name.
        LabelKsanMst_IFM->adjustSize();
        moveTw(LabelKsanMst_IFM, left,
               topTw(LabelKsanBui) + heightTw(LabelKsanBui) / 2 - heightTw(LabelKsanMst_IFM) / 2);
    } else {
        const QFont fs = LabelKsanMst_IFM->font();
        // A small hint gets a fixed box: as wide as the wider of the two sample strings, 2.25 text
        // heights tall, centred above the grid and not above the panel's top.
        const double w = std::max(textWidthTw(fs, QStringLiteral("********************")),
                                  textWidthTw(fs, QStringLiteral("内容編集→[Ｅ]ｷｰ**")));
        const double hh = textHeightTw(fF, QStringLiteral("*")) * 2.25;
        moveTw(LabelKsanMst_IFM, left, std::max(0.0, (topTw(SMK_MST_Grid) - hh) / 2), w, hh);
    }
}

void ItemPictures::placeNameBox()
{
    FlexGrid* g = KsanMstSlectGrid;
    const int row = logic_.kmkRow();
    // This runs only inside sync, so these cursor moves are not reported as user moves.
    g->setRow(row);
    g->setCol(1);
    g->placeEditor(KmkInpText, row, 1);
}

// ---- events -----------------------------------------------------------------------------------

void ItemPictures::run(const std::function<void()>& handler)
{
    // With a run_ wrapper set, the handler is handed to it. Without one, sync follows every
    // handler, so the widgets show the logic's state after each event.
    if (run_) {
        run_([&] {
            handler();
        });
    } else {
        handler();
        sync();
    }
}

bool ItemPictures::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && watched == KsanMstSlectGrid->view()) {
        // Focus a message box takes for a moment is no real move.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // In Naming mode, focus coming back to the list is not taken as a click either.
        if (!syncing_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            logic_.kmkMode() != KmkMode::Naming)
            run([&] { logic_.KsanMstSlectGrid_Click(); });
    } else if (type == QEvent::MouseButtonDblClick && watched == KmkInpText) {
        // A double click in the name box acts as Enter: Return's code goes to the key-press
        // handler together with the box's text.
        int k = vbKeyReturn;
        const QString text = KmkInpText->text();
        run([&] { logic_.KmkInpText_KeyPress(k, text); });
        // The double click is consumed, so the box does not handle it as well.
        return true;
    } else if (type == QEvent::MouseButtonRelease && watched == LabelKsanMst_IFM) {
        // A mouse release on the item hint counts as its click; the event still goes on.
        run([&] { logic_.LabelKsanMst_IFM_Click(); });
    }
    return QObject::eventFilter(watched, event);
}

// ---- showing the logic's state -----------------------------------------------------------------

void ItemPictures::fillKmkRow(int row)
{
    // Only columns 0..2 are filled; the closing strip in column 3 stays empty.
    for (int c = 0; c < 3; ++c) KsanMstSlectGrid->setTextMatrix(row, c, logic_.kmkCell(row, c));
}

void ItemPictures::fillSmkGrid()
{
    FlexGrid* g = SMK_MST_Grid;
    // Redraw is off while all the cells are written, so the grid is painted once.
    g->setRedraw(false);
    for (int r = 1; r <= kSmkRows; ++r)
        for (int c = 0; c < kSmkCols; ++c) g->setTextMatrix(r, c, logic_.smkCell(r, c));
    g->setRedraw(true);
}

void ItemPictures::sync()
{
    // syncing_ is set for the whole copy and cleared before the focus is moved.
    syncing_ = true;
    const ItemPanels& L = logic_;

    // The work-item panel.
    const bool kmk = L.kmkShown();
    FlexGrid* kg = KsanMstSlectGrid;
    // A full refill is taken once; rows changed one at a time are written after it.
    if (logic_.takeKmkRefill()) {
        kg->setRedraw(false);
        for (int r = 1; r <= kKmkSlots; ++r) fillKmkRow(r);
        kg->setRedraw(true);
    }
    for (int r : logic_.takeKmkChangedRows()) fillKmkRow(r);
    if (kmk) {
        KsanMstLabel->setText(L.masterName());
        // The caption is re-fitted only when its text changes, because fitKmkHint resizes and
        // moves the label.
        if (KsanMstSelectIFMLabel->text() != L.kmkHint()) {
            KsanMstSelectIFMLabel->setText(L.kmkHint());
            fitKmkHint(fontSize_);
        }
        setForeColor(KsanMstSelectIFMLabel, L.kmkMode() == KmkMode::Choose ? 0xFF0000 : 0x0000FF);
        kg->setBackColorSel(L.kmkSelColor());
        // The cursor is set only where it differs from the logic's.
        if (kg->Row() != L.kmkRow()) kg->setRow(L.kmkRow());
        if (kg->Col() != L.kmkCol()) kg->setCol(L.kmkCol());
        kg->setColSel(1);
        // A cursor row out of view is scrolled to five rows below the top, and never above row 1:
        // row 30 gives top row 25, row 3 gives top row 1.
        if (!kg->RowIsVisible(kg->Row())) kg->setTopRow(std::max(1, kg->Row() - 5));
    }
    kg->setEnabled(L.kmkEnabled());
    ComKMKEnd->setEnabled(L.kmkEndEnabled());
    ComKMK_INS->setEnabled(L.kmkInsDelEnabled());
    ComKMK_DEL->setEnabled(L.kmkInsDelEnabled());
    // An open name box is placed and filled only when it comes up; while it stays visible its
    // typed text is left alone. It is hidden when the logic closes it or when the panel is hidden.
    if (kmk && L.nameBoxOpen() && !KmkInpText->isVisible()) {
        placeNameBox();
        setStoredText(KmkInpText, L.nameBoxText());
        KmkInpText->show();
        KmkInpText->raise();
    } else if (!L.nameBoxOpen() || !kmk) {
        KmkInpText->hide();
    }
    KsanMstSelectPic->setVisible(kmk);

    // The item panel.
    const bool smk = L.smkShown();
    FlexGrid* sg = SMK_MST_Grid;
    // The refill request is taken even while the panel is hidden; the panel is then placed and
    // filled anyway when it next becomes visible.
    const bool refill = logic_.takeSmkRefill();
    if (smk && (refill || !KsanMst_SyMK_SelectPic->isVisible())) {
        placeItemPanel();
        fillSmkGrid();
    }
    if (smk) {
        placeSmkHint();
        // The selection covers whole rows or a single cell, as the logic says.
        sg->setSelectionMode(L.smkWholeRows() ? flexSelectionByRow : flexSelectionFree);
        sg->setBackColorSel(L.smkSelColor());
        if (sg->Row() != L.smkRow()) sg->setRow(L.smkRow());
        if (sg->Col() != L.smkCol()) sg->setCol(L.smkCol());
        // The grid scrolls to three rows above the cursor row, never above row 1, and only when
        // the logic has an item row.
        if (L.smkRow() >= 1 && !sg->RowIsVisible(sg->Row())) sg->setTopRow(std::max(1, sg->Row() - 3));
        ComSMKEnd->setEnabled(L.smkEndEnabled());
        ComSMK_INS->setEnabled(L.smkInsDelEnabled());
        ComSMK_DEL->setEnabled(L.smkInsDelEnabled());
        ComSMK_IFM->setEnabled(L.smkIfmEnabled());
        KsanMst_SyMK_SelectPic->raise();
    }
    KsanMst_SyMK_SelectPic->setVisible(smk);
    // Changed rows are rewritten in every column, after the panel's placement and refill.
    for (int r : logic_.takeSmkChangedRows())
        for (int c = 0; c < kSmkCols; ++c) sg->setTextMatrix(r, c, logic_.smkCell(r, c));
    syncEditors();
    // The prompt is placed after the grid's cursor is set, because it stands over the cursor row.
    syncPrompt(kmk, smk);
    syncing_ = false;

    // The focus request is taken once and honoured only where its target is shown; InsPrompt,
    // Sheet and None move nothing here.
    switch (logic_.takeFocus()) {
    case PanelFocus::KmkGrid:
        // The work-item grid takes the focus only while it is enabled.
        if (kmk && kg->isEnabled()) kg->SetFocus();
        break;
    case PanelFocus::KmkEditor:
        if (KmkInpText->isVisible()) KmkInpText->setFocus();
        break;
    case PanelFocus::SmkGrid:
        if (smk) sg->SetFocus();
        break;
    case PanelFocus::SmkEditor:
        if (smk && L.editors().isOpen()) combo(L.editors().shown())->setFocus(Qt::OtherFocusReason);
        break;
    case PanelFocus::InsPrompt:
    case PanelFocus::Sheet:
    case PanelFocus::None: break;
    }
}

void ItemPictures::syncPrompt(bool kmk, bool smk)
{
    const ItemPanels& L = logic_;
    // The item panel's prompt comes first; the work-item prompt shows only while the item panel is
    // hidden. Each is shown once, when the prompt is not yet visible.
    if (smk && L.insPromptShown() && !INStext->isVisible()) {
        // The item prompt stands over the name column of the cursor row.
        SMK_MST_Grid->setCol(2);
        // The answer goes back through run, so sync follows it like any other event.
        INStext->showOver(masters::InsertPrompt_ItemText(), SMK_MST_Grid, SMK_MST_Grid->Row(), 2,
                          [this](masters::InsertAnswer a) { run([&] { logic_.INStext_Answer(a); }); });
    } else if (kmk && !smk && L.kmkInsPromptShown() && !INStext->isVisible()) {
        KsanMstSlectGrid->setCol(1);
        INStext->showOver(masters::InsertPrompt_KmkText(), KsanMstSlectGrid, KsanMstSlectGrid->Row(), 1,
                          [this](masters::InsertAnswer a) { run([&] { logic_.INStext_KmkAnswer(a); }); });
    } else if (!L.insPromptShown() && !L.kmkInsPromptShown() && INStext->isVisible()) {
        // The prompt is dismissed only when the logic shows neither prompt.
        INStext->dismiss();
    }
}

void ItemPictures::syncEditors()
{
    SmkEditors& E = logic_.editors();
    // Editors show only in edit mode 1 of a shown item panel with an editor open.
    const bool open = logic_.smkShown() && logic_.SmkEdit_Mode() == 1 && E.isOpen();
    const masters::FieldEditor shown = open ? E.shown() : masters::FieldEditor::None;
    for (int e = 0; e < masters::kFieldEditors; ++e)
        if (e != int(shown)) combos_[size_t(e)]->hide();
    const SmkSwitch& sw = E.switchButton();
    if (!open || !sw.shown) {
        ComSMK_TKYcng->hide();
        ComSMK_TKYdsp->hide();
    }
    if (!open) return;

    QComboBox* c = combo(shown);
    // The combo's drop-down list is filled from the editor's list.
    masters::ui::showFieldList(c, E.list(shown));
    // The grid places the combo over its cell through placeCellEditor and is given the two switch
    // buttons along with it.
    SMK_MST_Grid->placeEditor(
        c, E.row(), E.col(), [this, c, shown](const QRect& cell) { placeCellEditor(c, shown, cell); },
        {ComSMK_TKYcng, ComSMK_TKYdsp});
    const SmkEditors::Placed placed = E.takePlaced();
    // A placement is applied once. The text is set only when it differs, and then the caret goes
    // where open, toDescription, toName or keyDown asked.
    if (placed.placed) {
        if (c->currentText() != placed.text) setStoredText(c, placed.text);
        QLineEdit* line = c->lineEdit();
        switch (placed.caret) {
        case SmkEditors::Caret::SelectAll: line->selectAll(); break;
        case SmkEditors::Caret::End: line->setCursorPosition(int(line->text().size())); break;
        case SmkEditors::Caret::Start: line->setCursorPosition(0); break;
        case SmkEditors::Caret::Keep: break;
        }
    }
    // Japanese input for the name and the attribute; the others take codes and numbers.
    const bool ime = shown == masters::FieldEditor::Name || shown == masters::FieldEditor::Desc;
    // Both the combo and its line edit take the input-method setting.
    c->setAttribute(Qt::WA_InputMethodEnabled, ime);
    c->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, ime);
    c->show();
    c->raise();

    // The switch texts follow its direction on every sync.
    if (!sw.shown) return;
    ComSMK_TKYcng->setText(sw.caption());
    ComSMK_TKYdsp->setText(sw.indicator());
    for (QPushButton* b : {ComSMK_TKYcng, ComSMK_TKYdsp}) {
        b->show();
        b->raise();
    }
}

void ItemPictures::placeCellEditor(QComboBox* c, masters::FieldEditor shown, const QRect& cell)
{
    // The editor lies over the edited cell, a little wider than it; the description half
    // a third of the cell lower than the name.
    const SmkEditors& E = logic_.editors();
    const QFont fF = vbFont(kGothic, fontSize_);
    // The editor is wider than its cell by the width of "999" in column 4, the unit column, and of
    // "99" elsewhere.
    const int extra = pxX(textWidthTw(fF, E.col() == 4 ? QStringLiteral("999") : QStringLiteral("99")));
    // The description half sits a third of the cell lower: 12 pixels down in a 36-pixel cell.
    const int top = shown == masters::FieldEditor::Desc ? cell.y() + cell.height() / 3 : cell.y();
    // The height comes from the combo's own size hint, not from the cell.
    c->setGeometry(cell.x(), top, cell.width() + extra, c->sizeHint().height());

    // The switch and its indicator stand beside the name cell: the switch on the side it
    // leads to.
    const SmkSwitch& sw = E.switchButton();
    if (!sw.shown) return;
    // w2 is the gap between the cell's right edge and the button placed there.
    const int w2 = pxX(textWidthTw(fF, QStringLiteral("**")));
    const int wButton = pxX(textWidthTw(fF, QStringLiteral("**摘要**")));
    const int wDsp = pxX(textWidthTw(fF, sw.towardsDescription ? QStringLiteral("*現在細目")
                                                              : QStringLiteral("*現在摘要")));
    // Going back towards the name, the buttons are 0.8 of the cell's height: a 30-pixel cell gives
    // 24.
    const int h = sw.towardsDescription ? cell.height() : int(std::lround(cell.height() * 0.8));
    if (sw.towardsDescription) {
        ComSMK_TKYcng->setGeometry(cell.right() + 1 + w2, cell.y(), wButton, h);
        ComSMK_TKYdsp->setGeometry(cell.x() - wDsp, cell.y(), wDsp, h);
    } else {
        ComSMK_TKYcng->setGeometry(cell.x() - wButton, cell.y(), wButton, h);
        ComSMK_TKYdsp->setGeometry(cell.right() + 1 + w2, cell.y(), wDsp, h);
    }
}

bool ItemPictures::storeForClose()
{
    const SmkEditors& E = logic_.editors();
    // The texts are read before run, because sync may change the widgets; with no editor open, the
    // editor text is empty.
    const QString editorText = E.isOpen() ? combo(E.shown())->currentText() : QString();
    const QString nameText = KmkInpText->text();
    // stored stays true unless the logic's storeForClose answers otherwise.
    bool stored = true;
    run([&] { stored = logic_.storeForClose(editorText, nameText); });
    return stored;
}

void ItemPictures::focusOpenPanel()
{
    // The focus goes to the open cell editor first, then to the item grid, then to the work-item
    // grid if it is enabled.
    if (logic_.smkShown() && logic_.editors().isOpen())
        combo(logic_.editors().shown())->setFocus(Qt::OtherFocusReason);
    else if (logic_.smkShown()) SMK_MST_Grid->SetFocus();
    else if (logic_.kmkShown() && KsanMstSlectGrid->isEnabled()) KsanMstSlectGrid->SetFocus();
}

}  // namespace item_select::ui
