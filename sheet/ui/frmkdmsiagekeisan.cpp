#include "sheet/ui/frmkdmsiagekeisan.h"

#include "core/state.h"
#include "core/ui/formhelpers.h"
#include "core/ui/screenfit.h"
#include "formula_aids/ui/bikocombo.h"
#include "formula_aids/ui/calcpicture.h"
#include "item_select/ui/itempictures.h"
#include "item_select/ui/samplepicture.h"
#include "platform/ui/controls.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"
#include "platform/ui/waitdisplay.h"
#include "printing/ui/printtyupanel.h"
#include "sheet/heyanolist.h"
#include "sheet/sansyopanel.h"
#include "sheet/ui/heyanopicture.h"
#include "sheet/ui/sansyopicture.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <algorithm>
#include <utility>

using namespace plat::ui;
using sheet::HeaderBox;
using sheet::SheetFocus;

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// Fixed cells and selection of the five part grids.
constexpr quint32 kFixedColor[sheet::kTabs] = {0xC0C0C0, 0x80C0FF, 0x80FFFF, 0xFF80FF, 0xFFFF80};
constexpr quint32 kSelColor[sheet::kTabs] = {0xFFC0C0, 0xFF8080, 0xFF8080, 0xFF8080, 0xFF8080};

// The buttons stand for keys of their grid, which keeps the focus.
constexpr auto button = core::ui::keyButton;
constexpr auto label = core::ui::namedLabel;

QComboBox* combo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    entryCombo(c);
    return c;
}

}  // namespace

frmKDMsiageKeisan::frmKDMsiageKeisan()
    : logic_(std::make_unique<sheet::KsanSheet>(core::state())),
      pad_(std::make_unique<formula_aids::CalcPad>(*logic_)),
      heading_(std::make_unique<formula_aids::HeadingCombo>(*logic_)),
      sansyo_(std::make_unique<sheet::SansyoPanel>(*logic_))
{
    setCaption(QStringLiteral("仕上積算「楓丸くん」計算書入力"));
    setControlBox(false);
    logic_->deferTelling(true);

    createRoomHeader();
    createPartGrids();
    createRowEditors();
    createPanels();
    connectHandlers();
}

// The room buttons and the room header: floor, room name and multiplier (階, 室名, 倍数).
void frmKDMsiageKeisan::createRoomHeader()
{
    ComRoomNb = button(this, QStringLiteral("            部屋切替/印刷"), "ComRoomNb");
    ComRoomNb->setFocusPolicy(Qt::StrongFocus);
    ComRoomNb->setToolTip(QStringLiteral("部屋をジャンプ／計算書の印刷を行います。"));
    ComRoomMae = button(this, QStringLiteral("前室"), "ComRoomMae");
    ComRoomMae->setToolTip(QStringLiteral("前部屋にをジャンプします。"));
    ComRoomAto = button(this, QStringLiteral("次室"), "ComRoomAto");
    ComRoomAto->setToolTip(QStringLiteral("次部屋にをジャンプします。"));

    PicKaiNamBai = new QFrame(this);
    PicKaiNamBai->setObjectName(QStringLiteral("PicKaiNamBai"));
    PicKaiNamBai->setFrameShape(QFrame::Box);
    KaiLabel = label(PicKaiNamBai, QStringLiteral("階"), "KaiLabel");
    FlrNmbCombo = combo(PicKaiNamBai, "FlrNmbCombo");
    FlrNmbCombo->setToolTip(QStringLiteral("部屋名を入力するか、▼をｸﾘｯｸして選びます。"));
    HeyaLabel = label(PicKaiNamBai, QStringLiteral("001 室№"), "HeyaLabel");
    RoomNameCombo = combo(PicKaiNamBai, "RoomNameCombo");
    RoomNameCombo->setToolTip(QStringLiteral("部屋名を入力するか、▼をｸﾘｯｸして選びます。"));
    BaiLabel = label(PicKaiNamBai, QStringLiteral("倍数"), "BaiLabel");
    BaisuCombo = combo(PicKaiNamBai, "BaisuCombo");
    BaisuCombo->setToolTip(QStringLiteral("客室、病室など倍数できる時入力します。"));
}

// The part tabs (仕上 tabs) with one calculation grid (計算) each, wired to the sheet.
void frmKDMsiageKeisan::createPartGrids()
{
    SiageTab = new TabControl(this);
    SiageTab->setObjectName(QStringLiteral("SiageTab"));
    SiageTab->setTabs(sheet::kTabs);
    for (int t = 0; t < sheet::kTabs; ++t) {
        FlexGrid* g = new FlexGrid(SiageTab->page(t));
        g->setObjectName(QStringLiteral("KsanGrid%1").arg(t));
        g->setRows(core::kRowCount + 1);
        g->setCols(sheet::kGridCols);
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setScrollBars(flexScrollBarVertical);
        g->setBackColorFixed(kFixedColor[t]);
        g->setBackColorSel(kSelColor[t]);
        g->setForeColorSel(0x000000);
        g->setBackColorBkg(0x000000);
        g->setWordWrap(true);
        g->setHighLight(flexHighlightAlways);
        const QStringList headings = {QStringLiteral("No"), QStringLiteral("式備考"),
                                      QStringLiteral("細目／摘要／計算式"), QStringLiteral("備考/単位")};
        for (int c = 0; c < sheet::kGridCols; ++c) {
            g->setTextMatrix(0, c, headings[c]);
            g->setFixedAlignment(c, flexAlignCenterCenter);
        }
        for (int r = 1; r <= core::kRowCount; ++r) g->setTextMatrix(r, 0, core::threeDigits(r));
        g->view()->installEventFilter(this);
        // The insert prompt stands over the row it inserts at: presses in the grid while it
        // is open move no cursor and give it the keyboard back.
        g->OpenEditor = [this]() -> QWidget* { return INStext; };
        g->RowColChange = [this, t, g] {
            if (syncing_ || t != logic_->currentTab()) return;
            run([&] { logic_->KsanGrid_UserMove(t, g->Row(), g->Col()); });
        };
        g->Scroll = [this, t, g] {
            if (!syncing_) logic_->KsanGrid_Scroll(t, g->TopRow());
        };
        g->KeyDown = [this, t](int& keyCode, int shift) {
            run([&] { logic_->KsanGrid_KeyDown(t, keyCode, shift); });
        };
        g->KeyPress = [this, t](int& keyAscii) {
            run([&] { logic_->rowEditor().KsanGrid_KeyPress(t, keyAscii); });
        };
        g->DblClick = [this, t] { run([&] { logic_->rowEditor().KsanGrid_DblClick(t); }); };
        g->Click = [this, t] { run([&] { logic_->rowEditor().KsanGrid_Click(t); }); };
        KsanGrid[t] = g;
    }
    SiageTab->Click = [this](int) {
        if (!syncing_) run([&] { logic_->SiageTab_UserClick(SiageTab->Tab()); });
    };
    if (auto* bar = SiageTab->findChild<QTabBar*>()) bar->installEventFilter(this);
}

// The tab-name box, the insert-direction prompt and the row buttons: end, insert, delete
// and the legend.
void frmKDMsiageKeisan::createRowEditors()
{
    TabNameText = new QLineEdit(SiageTab);
    TabNameText->setObjectName(QStringLiteral("TabNameText"));
    TabNameText->hide();
    entryBox(TabNameText);
    connect(TabNameText, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncing_) logic_->TabNameText_Change(text);
    });
    setKeyHandlers(TabNameText, {.KeyDown = {}, .KeyPress = [this](int& keyAscii) {
                                     if (keyAscii != 13) return;
                                     keyAscii = 0;
                                     const QString text = TabNameText->text();
                                     run([&] { logic_->TabNameText_Enter(text); });
                                 }, .KeyUp = {}});

    // The insert-direction prompt laid over the current cell.
    INStext = new QLineEdit(SiageTab);
    INStext->setObjectName(QStringLiteral("INStext"));
    INStext->setReadOnly(true);
    INStext->setText(sheet::RowEditor::insPromptText());
    INStext->setStyleSheet(QStringLiteral("background-color: #FFFF00;"));
    INStext->hide();
    INStext->installEventFilter(this);
    setKeyHandlers(INStext, {.KeyDown = [this](int& keyCode, int) {
                                 const int code = keyCode;
                                 run([&] { logic_->rowEditor().INStext_KeyDown(code); });
                             }, .KeyPress = {}, .KeyUp = {}});

    ComKsanEnd = button(this, QStringLiteral("終　了[ESC"), "ComKsanEnd");
    ComK_Gyo_INS = button(this, QStringLiteral("行挿入[Ins"), "ComK_Gyo_INS");
    ComK_Gyo_DEL = button(this, QStringLiteral("行削除[Del"), "ComK_Gyo_DEL");
    ComKsan_IFM = button(this, QString(), "ComKsan_IFM");
}

// The panels beside the sheet: item selection and legend, the room list, printing, the
// progress bar, the calculator pad and the heading combo, the reference panel.
void frmKDMsiageKeisan::createPanels()
{
    items_ = new item_select::ui::ItemPictures(this, core::state());
    items_->setRunner([this](const std::function<void()>& handler) { run(handler); });
    KsanMstSelectPic = items_->KsanMstSelectPic;
    KsanMstLabel = items_->KsanMstLabel;
    KsanMstSelectIFMLabel = items_->KsanMstSelectIFMLabel;
    KsanMstSlectGrid = items_->KsanMstSlectGrid;
    ComKMKEnd = items_->ComKMKEnd;
    ComKMK_INS = items_->ComKMK_INS;
    ComKMK_DEL = items_->ComKMK_DEL;
    logic_->setEntryPanels(&panels_);
    // The plan screen, once called, stays loaded when it is left; only while it is shown does
    // it hold the sheet.
    logic_->planScreenShown = [] {
        const Form* plan = forms().form(QString::fromLatin1(core::screens::kPlanScreen));
        return plan && plan->isVisible();
    };
    legend_ = new item_select::ui::SamplePicture(this);
    legend_->setRunner([this](const std::function<void()>& handler) { run(handler); });
    connect(ComKsan_IFM, &QPushButton::clicked, this,
            [this] { run([&] { legend_->logic().ComKsan_IFM_Click(*logic_); }); });

    HeyaNoPicture = new sheet::ui::HeyaNoPicture(this, logic_->heyaNo(),
                                                 [this](const std::function<void()>& h) { run(h); });
    PrintTyu = new printing::ui::PrintTyuPanel(this, QStringLiteral("稼働中のプリンタ強制停止"));
    PrintTyu->placeBox = [this](QFrame* box, QLabel* label) { placePrintBox(box, label); };
    PrintTyu->placeStop = [this](QPushButton* stop) { placePrintStop(stop); };
    plat::Printer& printer = printing::ui::installedPrinter();
    printControl_ = std::make_unique<printing::PrintControl>(
        printer, *PrintTyu, printing::keptPrinterSetup(printer, core::state().printer, this));
    logic_->heyaNo().setPrinting(&printer, printControl_.get(), PrintTyu);

    ProgressBar = new plat::ui::ProgressBar(this);
    // The bar of a long room step is as high as the room panel's label.
    wait_ = std::make_unique<plat::ui::ScreenBar>(
        this, ProgressBar, [this] { return textHeightTw(font(), QStringLiteral("国")) * 1.5; });
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));

    // The calculator pad and the heading combo; the sheet opens the pad and runs its "="
    // for rows that other operations evaluate.
    const auto runner = [this](const std::function<void()>& handler) {
        if (!closing_) run(handler);
    };
    CalcPicture = new formula_aids::ui::CalcPicture(this, *pad_, runner);
    BikoCombo = new formula_aids::ui::BikoComboBox(SiageTab, *heading_, runner);
    CalcPicture->T5Call = [this] { run([&] { logic_->ComT5call_Click(); }); };
    SansyoPicture = new sheet::ui::SansyoPicture(this, *sansyo_, KsanGrid, runner);
    // ESC in the work-item list, while the list can be closed, closes the room chooser first.
    KsanMstSlectGrid->KeyDown = [this, list = KsanMstSlectGrid->KeyDown](int& keyCode, int shift) {
        if (keyCode == vbKeyEscape && ComKMKEnd->isEnabled() && sansyo_->chooserShown()) {
            keyCode = 0;
            return run([&] { sansyo_->ComSansyoPicEnd_Click(); });
        }
        if (list) list(keyCode, shift);
    };
    // A click in the reference grid is the Left key to the calculator's line.
    sansyo_->calcLineLeft = [this] {
        int k = vbKeyLeft;
        pad_->CalcDspCombo_KeyDown(k, 0, CalcPicture->CalcDspCombo->lineEdit()->cursorPosition());
    };
}

// The room header boxes' and the buttons' handlers.
void frmKDMsiageKeisan::connectHandlers()
{
    for (HeaderBox b : {sheet::kHeaderFloor, sheet::kHeaderRoomName, sheet::kHeaderBaisu}) {
        QComboBox* c = headerBox(b);
        // The box, not its line, holds the focus and receives the keys; it hands them to the
        // line directly, past any filter on the line.
        c->installEventFilter(this);
        connect(c->lineEdit(), &QLineEdit::textChanged, this, [this, b](const QString& text) {
            if (!syncing_) logic_->header().setText(b, text);
        });
        setKeyHandlers(c, {.KeyDown = [this, b](int& keyCode, int shift) { comboKeyDown(b, keyCode, shift); },
                           .KeyPress = {},
                           .KeyUp = {}});
    }

    connect(ComRoomMae, &QPushButton::clicked, this, [this] { run([&] { logic_->ComRoomMae_Click(); }); });
    connect(ComRoomAto, &QPushButton::clicked, this, [this] { run([&] { logic_->ComRoomAto_Click(); }); });
    connect(ComRoomNb, &QPushButton::clicked, this, [this] { run([&] { logic_->ComRoomNb_Click(); }); });
    setKeyHandlers(ComRoomNb, {.KeyDown = [this](int& keyCode, int shift) {
                                   if (keyCode != vbKeyReturn) return;
                                   run([&] { logic_->ComRoomNb_KeyDown(keyCode, shift); });
                                   keyCode = 0;
                               }, .KeyPress = {}, .KeyUp = {}});
    connect(ComKsanEnd, &QPushButton::clicked, this, [this] { run([&] { logic_->ComKsanEnd_Click(); }); });
    connect(ComK_Gyo_INS, &QPushButton::clicked, this, [this] { run([&] { logic_->ComK_Gyo_INS_Click(); }); });
    connect(ComK_Gyo_DEL, &QPushButton::clicked, this, [this] { run([&] { logic_->ComK_Gyo_DEL_Click(); }); });
}


frmKDMsiageKeisan::~frmKDMsiageKeisan()
{
    // The pad's controls outlive the pad and the heading logic while the widgets are torn
    // down; what they report then goes nowhere.
    closing_ = true;
}

// The box: as wide as the master choice panel, as high as the room number button, centred on
// the screen.
void frmKDMsiageKeisan::placePrintBox(QFrame* box, QLabel* label)
{
    const int w = KsanMstSelectPic->width(), h = ComRoomNb->height();
    box->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    printing::ui::PrintTyuPanel::centreLabel(box, label, 10);
}

// The stop button: centred in the strip right of the part tabs, above the master choice panel.
void frmKDMsiageKeisan::placePrintStop(QPushButton* stop)
{
    printing::ui::PrintTyuPanel::stopFont(stop, 8);
    const int w = KsanMstSelectPic->width() * 8 / 10, h = RoomNameCombo->height();
    const int tabRight = SiageTab->x() + SiageTab->width();
    QRect r((width() - tabRight - w) / 2 + tabRight, (KsanMstSelectPic->y() - h) / 2, w, h);
    // The room buttons 前 and 後 stay reachable: the button moves right of them where they
    // meet, and keeps inside the screen.
    for (const QWidget* b : {static_cast<QWidget*>(ComRoomMae), static_cast<QWidget*>(ComRoomAto)})
        if (r.intersects(b->geometry())) r.moveLeft(b->geometry().right() + 2);
    if (r.right() >= width()) r.setRight(width() - 1);
    stop->setGeometry(r);
}

QComboBox* frmKDMsiageKeisan::headerBox(HeaderBox box) const
{
    switch (box) {
    case sheet::kHeaderFloor: return FlrNmbCombo;
    case sheet::kHeaderRoomName: return RoomNameCombo;
    case sheet::kHeaderBaisu: return BaisuCombo;
    }
    return FlrNmbCombo;
}

// ---- load and layout --------------------------------------------------------------------------

void frmKDMsiageKeisan::Load()
{
    core::AppState& st = core::state();
    float w = 0, h = 0;
    core::ui::ScreenFit_FontSet(this, st.fonts, w, h);
    st.PrnTwipsX = st.PrnTwipsY = 15;
    setFont(vbFont(kGothic, st.fonts.FontSize_0));
    core::ui::StartFormLeft_Place(this, w);
    setTop(0);
    KsanForm_FontSizeSet();
    layOut();
    logic_->Load();
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{KsanMstSelectPic, TabNameText, ProgressBar, HeyaNoPicture,
                                         PrintTyu->PicPrintTyuu(), PrintTyu->comPrintStop()})
        hidden->hide();
}

void frmKDMsiageKeisan::KsanForm_FontSizeSet()
{
    // The first size of which 65 lines no longer fit the screen; 21 when even 20 fits.
    for (int s = 5; s <= 20; ++s) {
        if (65 * textHeightTw(vbFont(kGothic, s), QStringLiteral("国")) > Height()) {
            ksanFontSize_ = float(s);
            setFont(vbFont(kGothic, s));
            return;
        }
    }
    setFont(vbFont(kGothic, 20));
    ksanFontSize_ = 21;
}

void frmKDMsiageKeisan::layOut()
{
    const double SW = ScaleWidth(), SH = ScaleHeight(), FW = Width();
    const double F = ksanFontSize_;
    const QFont fF = vbFont(kGothic, F), fF1 = vbFont(kGothic, F + 1), fFm1 = vbFont(kGothic, F - 1);
    const double w9 = textWidthTw(fF, QStringLiteral("9"));
    const double wStar = textWidthTw(fF, QStringLiteral("*"));
    const double ht8 = textHeightTw(fF, QStringLiteral("8"));
    const double u = SW / 150;
    // Our combo boxes draw their drop-down button inside the width the texts give.
    const auto comboWidth = [&](QComboBox* c, const QString& sample) {
        const int arrow = c->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          2 * c->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth) + 6;
        return textWidthTw(c->font(), sample) + twX(arrow);
    };

    // Room button with 前室 and 次室 over its left end.
    ComRoomNb->setFont(fF1);
    FlrNmbCombo->setFont(fF);
    const double comboH = twY(FlrNmbCombo->sizeHint().height());
    const double nbW = std::round(FW * 100 / 425);
    moveTw(ComRoomNb, SW - nbW, w9 / 5, nbW, comboH * 1.2);
    for (QPushButton* b : {ComRoomMae, ComRoomAto}) b->setFont(fF);
    const double maeW = textWidthTw(fF, QStringLiteral("前室***"));
    const double maeH = comboH * 0.9;
    const double maeTop = topTw(ComRoomNb) + (heightTw(ComRoomNb) - maeH) / 2;
    moveTw(ComRoomMae, leftTw(ComRoomNb) + w9 / 3, maeTop, maeW, maeH);
    moveTw(ComRoomAto, leftTw(ComRoomMae) + widthTw(ComRoomMae), maeTop, maeW, maeH);

    // The work-item panel under the room button.
    KsanMstSlectGrid->setFont(fF);
    KsanMstSlectGrid->setColWidth(0, std::round(u * 4));
    KsanMstSlectGrid->setColWidth(1, std::round(u * 24));
    KsanMstSlectGrid->setColWidth(2, std::round(u * 4));
    const double listW = widthTw(ComRoomNb) - wStar;
    const double panelW = listW + wStar;
    moveTw(KsanMstSelectPic, SW - panelW, topTw(ComRoomNb) + heightTw(ComRoomNb) + w9 / 5, panelW,
           SH - heightTw(ComRoomNb) * 1.2);
    const double innerH = heightTw(KsanMstSelectPic);
    KsanMstLabel->setFont(fF1);
    KsanMstLabel->setText(core::state().master.CurMasterName);
    // The name keeps half a character clear of the label's right end, where it would touch
    // the panel's edge.
    KsanMstLabel->setIndent(std::max(1, pxX(wStar / 2)));
    const double lblH = KsanMstSlectGrid->RowHeight(0) * 1.5;
    items_->fitKmkHint(float(F));
    const double hintH = heightTw(KsanMstSelectIFMLabel);
    const double listLeft = (panelW - listW) / 2;
    moveTw(KsanMstLabel, listLeft, lblH / 5, listW, lblH);
    const double hintTop = topTw(KsanMstLabel) + lblH + lblH / 5;
    const double listH = innerH - 2 * lblH - hintH - lblH * 3 / 5;
    const double listTop = hintTop + hintH + lblH / 5;
    for (QPushButton* b : {ComKMKEnd, ComKMK_INS, ComKMK_DEL}) b->setFont(fFm1);
    const double kmkW = panelW / 3;
    moveTw(ComKMKEnd, leftTw(KsanMstLabel), listTop + listH + 50, kmkW, hintH);
    moveTw(ComKMK_INS, leftTw(ComKMKEnd) + kmkW, topTw(ComKMKEnd), kmkW, hintH);
    moveTw(ComKMK_DEL, leftTw(ComKMK_INS) + kmkW, topTw(ComKMKEnd), kmkW, hintH);
    moveTw(KsanMstSlectGrid, leftTw(ComKMKEnd), listTop, listW, listH);
    moveTw(KsanMstSelectIFMLabel, leftTw(KsanMstSlectGrid) + (listW - widthTw(KsanMstSelectIFMLabel)) / 2,
           hintTop);

    // The room header: 階, floor, room number, room name, 倍数, multiplier.
    PicKaiNamBai->setFont(fF);
    const double headW = std::round(FW * 173 / 425);
    moveTw(PicKaiNamBai, SW - widthTw(ComRoomNb) - headW, topTw(ComRoomNb), headW, comboH * 1.25);
    const double headInnerH = heightTw(PicKaiNamBai);
    for (QLabel* l : {KaiLabel, HeyaLabel, BaiLabel}) l->setFont(fF1);
    for (QComboBox* c : {RoomNameCombo, BaisuCombo}) c->setFont(fF);
    KaiLabel->adjustSize();
    const double labelTop = (headInnerH - heightTw(KaiLabel)) / 2;
    moveTw(KaiLabel, wStar, labelTop);
    const double boxTop = (headInnerH - comboH) / 2;
    moveTw(FlrNmbCombo, leftTw(KaiLabel) + widthTw(KaiLabel), boxTop,
           comboWidth(FlrNmbCombo, QStringLiteral("地下9階*")), comboH);
    HeyaLabel->setText(logic_->CurHeyaNoText() + QStringLiteral(" 室№"));
    HeyaLabel->adjustSize();
    moveTw(HeyaLabel, leftTw(FlrNmbCombo) + widthTw(FlrNmbCombo), labelTop);
    moveTw(RoomNameCombo, leftTw(HeyaLabel) + widthTw(HeyaLabel), boxTop,
           comboWidth(RoomNameCombo, QStringLiteral("*□□□□□□□□□□**")), comboH);
    BaiLabel->adjustSize();
    moveTw(BaiLabel, leftTw(RoomNameCombo) + widthTw(RoomNameCombo), labelTop);
    moveTw(BaisuCombo, leftTw(BaiLabel) + widthTw(BaiLabel), boxTop,
           comboWidth(BaisuCombo, QStringLiteral("9999999*")), comboH);

    // The part tabs and their grids.
    const double widths[sheet::kGridCols] = {std::round(u * 4), std::round(u * 10), std::round(u * 32),
                                             std::round(u * 12)};
    SiageTab->setFont(fF);
    const double tabH = listH + listTop;
    moveTw(SiageTab, leftTw(PicKaiNamBai), heightTw(PicKaiNamBai) + ht8 * 1.5 / 5, headW, tabH);
    const double tabRowH = SiageTab->TabHeight();
    itemRowTw_ = std::round(2.2 * textHeightTw(fF, QStringLiteral("*1234567890*")));
    rowTw_ = std::round(1.2 * textHeightTw(fF, QStringLiteral("*1234567890*")));
    for (FlexGrid* g : KsanGrid) {
        g->setFont(fF);
        double gw = u * 3;
        for (int c = 0; c < sheet::kGridCols; ++c) {
            g->setColWidth(c, widths[c]);
            gw += widths[c];
        }
        const double gh = tabH - tabRowH - ht8 * 1.5;
        moveTw(g, (headW - gw) / 2, tabRowH + ((tabH - tabRowH) - gh) / 2, gw, gh);
        for (int r = 1; r <= core::kRowCount; ++r) g->setRowHeight(r, rowTw_);
    }

    // The buttons under the part tabs.
    const double bw = widthTw(SiageTab) / 5, bh = ht8 * 1.5;
    const double bTop = topTw(KsanMstSelectPic) + heightTw(KsanMstSelectPic) - bh;
    double x = leftTw(SiageTab);
    for (QPushButton* b : {ComKsanEnd, ComK_Gyo_INS, ComK_Gyo_DEL, ComKsan_IFM}) {
        b->setFont(fF);
        const double w = b == ComKsan_IFM ? 2 * bw : bw;
        moveTw(b, x, bTop, w, bh);
        x += w;
    }
    placeTabName();
    HeyaNoPicture->layOut(ksanFontSize_, SW, topTw(SiageTab));
    items_->layOut(ksanFontSize_, SW, topTw(SiageTab) + tabRowH + ((tabH - tabRowH) - heightTw(KsanGrid[0])) / 2);
    legend_->layOut(ksanFontSize_, SW, topTw(SiageTab), heightTw(SiageTab));
    // The calculator fills the space right of the part tabs.
    CalcPicture->layOut(SW - (leftTw(SiageTab) + widthTw(SiageTab)), ksanFontSize_);
    // The reference panel fills the room left of the room header.
    SansyoPicture->layOut(ksanFontSize_, leftTw(PicKaiNamBai), SiageTab, heightTw(FlrNmbCombo));
}

void frmKDMsiageKeisan::Panels::openItemPanel(sheet::KsanSheet& sheet)
{
    f->items_->logic().open(sheet);
}

void frmKDMsiageKeisan::Panels::itemPanelEsc(sheet::KsanSheet&)
{
    // The key takes the path of the open panel's own ESC: the item list first, else the
    // work-item list (which closes an open room chooser before it closes itself).
    FlexGrid* g = f->items_->logic().smkShown() ? f->items_->SMK_MST_Grid : f->KsanMstSlectGrid;
    int k = vbKeyEscape;
    if (g->KeyDown) g->KeyDown(k, 0);
}

bool frmKDMsiageKeisan::Panels::storeItemPanels(sheet::KsanSheet&) { return f->items_->storeForClose(); }

bool frmKDMsiageKeisan::Panels::storeHeading(sheet::KsanSheet&)
{
    if (!f->heading_->shown()) return true;
    // The box keeps what it shows, as its focus loss keeps it.
    f->heading_->BikoCombo_Change(f->BikoCombo->currentText());
    return f->heading_->storeForLeave();
}

void frmKDMsiageKeisan::Panels::closeCalcPad(sheet::KsanSheet& sheet)
{
    if (sheet.calcPadVisible()) f->pad_->ComCalcEnd_Click();
}

bool frmKDMsiageKeisan::Panels::closeForWindow(sheet::KsanSheet& sheet)
{
    if (f->heading_->shown()) {
        if (!storeHeading(sheet)) return false;
        // A formula the heading brought into the pad is shown before anything stores it.
        if (sheet.calcPadVisible() && f->pad_->lineChanged()) return false;
    }
    closeCalcPad(sheet);
    // The legend holds nothing of the room.
    if (f->legend_->logic().shown()) f->legend_->logic().ComSamplePictureEnd_Click();
    return true;
}

void frmKDMsiageKeisan::placeCalcPicture()
{
    moveTw(CalcPicture, leftTw(SiageTab) + widthTw(SiageTab), topTw(SiageTab));
}

void frmKDMsiageKeisan::placeBikoCombo(int row)
{
    // Over the heading cell, as wide as the cell and a little more for the list's arrow; it
    // goes with the cell while the grid scrolls.
    FlexGrid* g = KsanGrid[logic_->currentTab()];
    BikoCombo->setFont(font());
    const int extra = pxX(2.75 * textWidthTw(font(), QStringLiteral("*")));
    g->placeEditor(BikoCombo, row, 1, [this, extra](const QRect& cell) {
        BikoCombo->setGeometry(cell.x(), cell.y(), cell.width() + extra, std::max(cell.height(), BikoCombo->height()));
    });
    BikoCombo->sync();
    BikoCombo->show();
    BikoCombo->raise();
}

void frmKDMsiageKeisan::placeTabName()
{
    TabNameText->setFont(font());
    const double w = textWidthTw(font(), QStringLiteral("*********"));
    const double h = 0.8 * SiageTab->TabHeight();
    // Centred over the tab it renames.
    const QTabBar* bar = SiageTab->findChild<QTabBar*>();
    const double centre = bar ? twX(bar->tabRect(logic_->TabNameNo()).center().x())
                              : widthTw(SiageTab) / sheet::kTabs * (logic_->TabNameNo() + 0.5);
    moveTw(TabNameText, std::max(0.0, centre - w / 2), (SiageTab->TabHeight() - h) / 2 + 25, w, h);
    tabNamePlaced_ = logic_->TabNameNo();
}

plat::WaitDisplay* frmKDMsiageKeisan::waitDisplay() { return wait_.get(); }

// ---- events -----------------------------------------------------------------------------------

void frmKDMsiageKeisan::Activate()
{
    run([&] {
        logic_->Activate();
        sansyo_->Activate();
    });
}

void frmKDMsiageKeisan::Unload(int& cancel)
{
    if (left_) return;
    bool close = true;
    run([&] { close = logic_->closeWindow(); });
    if (!close) cancel = 1;
}

void frmKDMsiageKeisan::KeyDown(int& keyCode, int shift)
{
    // Keys that reach the screen itself act as keys of the part grid shown.
    run([&] { logic_->KsanGrid_KeyDown(logic_->currentTab(), keyCode, shift); });
}

void frmKDMsiageKeisan::comboKeyDown(HeaderBox box, int& keyCode, int shift)
{
    QComboBox* c = headerBox(box);
    logic_->header().setText(box, c->currentText());
    const int caret = c->lineEdit()->cursorPosition();
    const int code = keyCode;
    run([&] {
        switch (box) {
        case sheet::kHeaderFloor: logic_->header().FlrNmbCombo_KeyDown(keyCode, shift, caret); break;
        case sheet::kHeaderRoomName: logic_->header().RoomNameCombo_KeyDown(keyCode, shift, caret); break;
        case sheet::kHeaderBaisu: logic_->header().BaisuCombo_KeyDown(keyCode, shift, caret); break;
        }
    });
    // Enter and ESC belong to the sheet, not to the box.
    if (code == vbKeyReturn || code == vbKeyEscape) keyCode = 0;
}

bool frmKDMsiageKeisan::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const bool in = type == QEvent::FocusIn;
        // Focus that a message box or a drop-down list takes for a moment is no real move.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QWidget::eventFilter(watched, event);
        // A tab the user just chose hides the grid that had the focus before the sheet has
        // heard of the switch: the screen follows once it has.
        const bool switching = SiageTab->Tab() != logic_->currentTab();
        const bool wasSyncing = std::exchange(syncing_, syncing_ || switching);
        for (int t = 0; t < sheet::kTabs; ++t) {
            if (watched != KsanGrid[t]->view()) continue;
            run([&] { in ? logic_->KsanGrid_GotFocus(t) : logic_->KsanGrid_LostFocus(t); });
        }
        for (HeaderBox b : {sheet::kHeaderFloor, sheet::kHeaderRoomName, sheet::kHeaderBaisu}) {
            if (watched != headerBox(b)) continue;
            logic_->header().setText(b, headerBox(b)->currentText());
            run([&] {
                switch (b) {
                case sheet::kHeaderFloor:
                    in ? logic_->header().FlrNmbCombo_GotFocus() : logic_->header().FlrNmbCombo_LostFocus();
                    break;
                case sheet::kHeaderRoomName:
                    in ? logic_->header().RoomNameCombo_GotFocus() : logic_->header().RoomNameCombo_LostFocus();
                    break;
                case sheet::kHeaderBaisu:
                    in ? logic_->header().BaisuCombo_GotFocus() : logic_->header().BaisuCombo_LostFocus();
                    break;
                }
            });
        }
        syncing_ = wasSyncing;
    } else if (type == QEvent::MouseButtonRelease && watched == INStext) {
        const int caret = INStext->cursorPosition();
        run([&] { logic_->rowEditor().INStext_Click(caret); });
    } else if (type == QEvent::MouseButtonPress && qobject_cast<QTabBar*>(watched)) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The tab under the mouse (our tabs are as wide as their captions); beside the tabs
        // the index names no tab (-1).
        const int index = static_cast<QTabBar*>(watched)->tabAt(e->position().toPoint());
        const int b = e->button() == Qt::RightButton ? 2 : 1;
        run([&] { logic_->SiageTab_MouseDown(b, index); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmKDMsiageKeisan::run(const std::function<void()>& handler)
{
    handler();
    if (syncing_) return;
    sync();
    // Files that could not be read are told over the room they belong to, once it shows.
    if (!left_ && logic_->tellDeferred()) sync();
}

// ---- showing the logic's state ------------------------------------------------------------------

void frmKDMsiageKeisan::fillRow(int tab, int row)
{
    FlexGrid* g = KsanGrid[tab];
    const int part = tab + 1;
    const sheet::RowCells cells = sheet::rowCells(logic_->rows().at(part, row), row);
    const auto& extra = logic_->extraColors(part);
    const auto& texts = logic_->extraTexts(part);
    for (int c = 1; c < sheet::kGridCols; ++c) {
        const auto t = texts.find({row, c});
        g->setTextMatrix(row, c, t != texts.end() ? t->second : cells.text[c]);
        g->setCellAlignmentAt(row, c, cells.align[c]);
        quint32 back = cells.back[c];
        if (auto it = extra.find({row, c}); it != extra.end()) back = it->second;
        g->setCellBackColorAt(row, c, back);
    }
    const double h = cells.tall ? itemRowTw_ : rowTw_;
    if (std::abs(g->RowHeight(row) - h) > 15) g->setRowHeight(row, h);
}

void frmKDMsiageKeisan::sync()
{
    syncing_ = true;
    sheet::KsanSheet& L = *logic_;
    setCaption(L.caption());
    const int t = L.currentTab();

    for (int i = 0; i < sheet::kTabs; ++i) {
        if (SiageTab->TabCaption(i) != L.PosNameList()[i]) SiageTab->setTabCaption(i, L.PosNameList()[i]);
        SiageTab->setTabEnabled(i, L.tabEnabled(i));
    }
    SiageTab->setEnabled(L.tabsEnabled());
    SiageTab->setVisible(L.sheetShown());
    if (SiageTab->Tab() != t) SiageTab->setTab(t);

    // Cells: all rows after a redraw, else the rows that changed.
    FlexGrid* g = KsanGrid[t];
    if (L.takeRefill()) {
        g->setRedraw(false);
        for (int r = 1; r <= core::kRowCount; ++r) fillRow(t, r);
        g->setRedraw(true);
        shownTab_ = t;
    } else {
        for (int r : L.takeChangedRows()) fillRow(t, r);
    }
    const int part = t + 1;
    if (g->Row() != L.gridRow(part)) g->setRow(L.gridRow(part));
    if (g->Col() != L.gridCol(part)) g->setCol(L.gridCol(part));
    if (g->TopRow() != L.gridTopRow(part)) g->setTopRow(L.gridTopRow(part));
    if (!g->RowIsVisible(g->Row())) g->setTopRow(std::max(1, g->Row() - 5));
    g->setBackColorSel(L.selectionColor() == sheet::kSelFocused ? 0xFF8080 : kSelColor[t]);
    g->setEnabled(L.gridEnabled());

    // The room header.
    const sheet::ComboId lists[3] = {sheet::kComboFL, sheet::kComboRM, sheet::kComboBy};
    for (HeaderBox b : {sheet::kHeaderFloor, sheet::kHeaderRoomName, sheet::kHeaderBaisu}) {
        QComboBox* c = headerBox(b);
        const QStringList& list = L.comboList(lists[b]);
        // The box shows the room's name, floor and multiplier as the room holds them: a name
        // read from an older file keeps every character it has until the user edits it.
        if (shownLists_[b] != list) {
            const QString text = c->currentText();
            c->clear();
            c->addItems(list);
            setStoredText(c, text);
            shownLists_[b] = list;
        }
        if (c->currentText() != L.header().text(b)) setStoredText(c, L.header().text(b));
        c->setEnabled(L.header().enabled());
        setBackColor(c->lineEdit(), L.header().back(b));
    }
    if (HeyaLabel->text() != L.CurHeyaNoText() + QStringLiteral(" 室№")) {
        HeyaLabel->setText(L.CurHeyaNoText() + QStringLiteral(" 室№"));
    }

    // The room list, and the room buttons it holds back while it is open.
    HeyaNoPicture->sync();
    SansyoPicture->sync(L.sheetShown());
    ComRoomMae->setEnabled(L.roomButtonsEnabled());
    ComRoomAto->setEnabled(L.roomButtonsEnabled());

    // Buttons and the edit lock.
    ComKsanEnd->setEnabled(L.endEnabled());
    setBackColor(ComKsanEnd, L.endBackColor());
    for (QPushButton* b : {ComK_Gyo_INS, ComK_Gyo_DEL, ComKsan_IFM}) b->setEnabled(L.rowButtonsEnabled());

    if (ComKsan_IFM->text() != L.hint()) ComKsan_IFM->setText(L.hint());

    // The insert prompt over the current cell.
    if (L.rowEditor().insPromptShown() && !INStext->isVisible()) {
        INStext->setFont(g->font());
        g->placeEditor(INStext, g->Row(), g->Col());
        INStext->show();
        INStext->raise();
        INStext->setFocus();
    } else if (!L.rowEditor().insPromptShown()) {
        INStext->hide();
    }

    // The tab-name box, in front of the tab strip, which a switch of tabs brings forward.
    if (L.tabNameOpen()) {
        if (!TabNameText->isVisible()) {
            placeTabName();
            TabNameText->clear();
            TabNameText->show();
        } else if (tabNamePlaced_ != L.TabNameNo()) {
            placeTabName();  // an empty box gone to another tab
        }
        TabNameText->raise();
        // A refused name empties the box.
        if (TabNameText->text() != L.tabNameText()) setStoredText(TabNameText, L.tabNameText());
    } else {
        TabNameText->hide();
    }

    // The calculator pad right of the part tabs, and the heading combo over its cell.
    if (L.calcPadVisible() && !CalcPicture->isVisible()) {
        placeCalcPicture();
        CalcPicture->show();
        CalcPicture->raise();
    } else if (!L.calcPadVisible()) {
        CalcPicture->hide();
    }
    CalcPicture->sync();
    if (const int headingRow = L.rowEditor().takeHeadingCombo()) {
        heading_->open(headingRow);
        placeBikoCombo(headingRow);
    }
    BikoCombo->sync();

    const bool leave = L.takeLeave();
    const bool plan = L.takeShowPlanScreen();
    SheetFocus f = L.takeFocus();
    // The reference panel never keeps the keyboard: it names the editor that takes it.
    if (const SheetFocus back = sansyo_->takeFocus(); back != SheetFocus::None) f = back;
    const formula_aids::PadFocus padFocus = pad_->takeFocus();
    const formula_aids::HeadingFocus headingFocus = heading_->takeFocus();
    syncing_ = false;

    if (leave) {
        left_ = true;
        forms().Unload(QString::fromLatin1(kName));
        forms().Show(QString::fromLatin1(core::screens::kStart));
        return;
    }
    // The panels show themselves first, so that the focus can go to a panel just opened.
    items_->sync();
    legend_->sync();
    if (plan) {
        // Over the sheet, which stays shown; the plan screen's return activates the sheet.
        forms().Show(QString::fromLatin1(core::screens::kPlanScreen));
        return;
    }
    switch (f) {
    case SheetFocus::None: break;
    case SheetFocus::Grid:
        if (g->isEnabled()) g->SetFocus();
        break;
    case SheetFocus::Floor: FlrNmbCombo->setFocus(); break;
    case SheetFocus::RoomName: RoomNameCombo->setFocus(); break;
    case SheetFocus::Baisu: BaisuCombo->setFocus(); break;
    case SheetFocus::RoomButton: ComRoomNb->setFocus(); break;
    case SheetFocus::TabName: TabNameText->setFocus(); break;
    case SheetFocus::ItemPanel: items_->focusOpenPanel(); break;
    case SheetFocus::RoomList: HeyaNoPicture->focusList(); break;
    case SheetFocus::CalcLine: CalcPicture->focusLine(true); break;
    }
    if (padFocus != formula_aids::PadFocus::None)
        CalcPicture->focusLine(padFocus == formula_aids::PadFocus::LineEnd);
    if (headingFocus == formula_aids::HeadingFocus::Combo && BikoCombo->isVisible()) BikoCombo->setFocus();
    HeyaNoPicture->takeFocus();
}
