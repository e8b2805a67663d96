#include "start/ui/frmkdmsiagestart.h"

#include "core/records.h"
#include "core/state.h"
#include "core/ui/formhelpers.h"
#include "core/ui/screenfit.h"
#include "fittings/ui/tategupicture.h"
#include "masters/ui/instext.h"
#include "masters/ui/masterhyojipic.h"
#include "masters/ui/masterpanels.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "platform/doevents.h"
#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"
#include "start/datafolder.h"
#include "start/migrate.h"
#include "start/projectfolder.h"
#include "start/projectlist.h"
#include "start/scan.h"
#include "start/startup.h"
#include "start/ui/kosinrireki.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

#include <cmath>

using namespace plat::ui;
using core::ui::Control_Move;

namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");
const QString kVersion = QStringLiteral("[Ver.2024/12/24]");
// The caption while no project is open.
const QString kStartCaption = QStringLiteral("「楓丸くん」仕上げ積算スタート");

QString name(const char* n) { return QString::fromLatin1(n); }

// A text box's back and text colour while it is being typed in or idle, with a thin border
// and no inner padding, so that the box shows as many characters as its sample text holds.
void setBoxColours(QLineEdit* box, quint32 back)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, vbColor(back));
    pal.setColor(QPalette::Text, Qt::black);
    box->setPalette(pal);
    box->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #808080; padding: 0px; "
                                      "background: %1; color: black; }")
                           .arg(vbColor(back).name()));
}

// A button that shows its back colour (the graphical style).
void setButtonBack(QPushButton* b, quint32 color)
{
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, vbColor(color));
    b->setPalette(pal);
}

// The title picture: a box four times as wide as high with the product's title, drawn to
// whatever size the layout gives it.
class TitlePicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QLinearGradient sky(r.topLeft(), r.bottomLeft());
        sky.setColorAt(0, QColor(0x1E, 0x3C, 0x72));
        sky.setColorAt(1, QColor(0x2A, 0x52, 0x98));
        p.fillRect(r, sky);

        // A row of buildings along the bottom edge.
        const double h = r.height(), w = r.width();
        QPainterPath city;
        city.moveTo(0, h);
        const double blocks[][2] = {{0.04, 0.40}, {0.10, 0.62}, {0.16, 0.48}, {0.22, 0.75},
                                    {0.28, 0.52}, {0.70, 0.58}, {0.76, 0.80}, {0.82, 0.45},
                                    {0.88, 0.66}, {0.94, 0.50}, {1.00, 0.35}};
        double x = 0;
        for (const auto& b : blocks) {
            city.lineTo(x * w, h * (1 - b[1] * 0.55));
            city.lineTo(b[0] * w, h * (1 - b[1] * 0.55));
            x = b[0];
        }
        city.lineTo(w, h);
        city.closeSubpath();
        p.fillPath(city, QColor(0x12, 0x26, 0x4A));

        QFont big = vbFont(QStringLiteral("ＭＳ ゴシック"), 10, true);
        big.setPixelSize(std::max(8, int(h * 0.34)));
        p.setFont(big);
        p.setPen(QColor(0xFF, 0xE0, 0x80));
        p.drawText(QRectF(0, h * 0.12, w, h * 0.45), Qt::AlignCenter, QStringLiteral("楓丸くん 仕上"));
        QFont small = big;
        small.setBold(false);
        small.setPixelSize(std::max(6, int(h * 0.14)));
        p.setFont(small);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, h * 0.58, w, h * 0.2), Qt::AlignCenter,
                   QStringLiteral("建築内外装 仕上げ積算"));
        p.setPen(QPen(QColor(0xFF, 0xE0, 0x80), 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
};

QPushButton* button(QWidget* parent, const QString& caption, const char* objectName)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    return b;
}

QLabel* label(QWidget* parent, const QString& caption, const char* objectName)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(objectName));
    return l;
}

}  // namespace

frmKDMsiageStart::frmKDMsiageStart()
{
    setCaption(kStartCaption);
    setControlBox(false);
    setBackColor(this, 0x0080FFFF);
    createControls();

    services_.beforeFolderBrowse = [this] { DataFolder_BeforeBrowse(); };
    start::StoreSteps_Install(services_);
}

frmKDMsiageStart::~frmKDMsiageStart() = default;

void frmKDMsiageStart::createControls()
{
    // Title.
    informationLabel1 = label(this, QStringLiteral("建築内外装仕上げ積算ソフト"), "informationLabel1");
    setBackColor(informationLabel1, 0x00C0FFFF);
    tytleImage = new TitlePicture(this);
    tytleImage->setObjectName(QStringLiteral("tytleImage"));

    createProjectEntry();
    createProjectList();
    createMenu();
    createSidePanels();
}

// The project name and estimate date boxes (工事名, 積算年月日) and their keys.
void frmKDMsiageStart::createProjectEntry()
{
    KojiMeiInpPic = new QFrame(this);
    KojiMeiInpPic->setObjectName(QStringLiteral("KojiMeiInpPic"));
    setBackColor(KojiMeiInpPic, vbButtonFace);
    KojiMeiLabel = label(KojiMeiInpPic, QStringLiteral(" 工事名："), "KojiMeiLabel");
    KojiMeiText = new QLineEdit(KojiMeiInpPic);
    KojiMeiText->setObjectName(QStringLiteral("KojiMeiText"));
    SekiDayLabel = label(KojiMeiInpPic, QStringLiteral(" 積算年月日："), "SekiDayLabel");
    SekiDayText = new QLineEdit(KojiMeiInpPic);
    SekiDayText->setObjectName(QStringLiteral("SekiDayText"));
    for (QLineEdit* box : {KojiMeiText, SekiDayText}) {
        box->setTextMargins(0, 0, 0, 0);
        setBoxColours(box, 0x00FFFFFF);
        // The characters their keys drop go however they arrive: the box shows what is kept.
        entryBox(box, start::KojiInput_Dropped());
        box->installEventFilter(this);
    }
    // ESC leaves the entry of a new project that has made nothing on disk yet.
    auto escape = [this](int& code, int) {
        if (code == vbKeyEscape && KojiEntry_Escape()) code = 0;
    };
    setKeyHandlers(KojiMeiText, {escape,
                                 [this](int& ascii) {
                                     if (start::KojiInput_KeyDropped(ascii)) {
                                         ascii = 0;
                                     } else if (ascii == vbKeyReturn) {
                                         ascii = 0;
                                         KojiMeiText_Commit();
                                     }
                                 },
                                 nullptr});
    setKeyHandlers(SekiDayText, {escape,
                                 [this](int& ascii) {
                                     if (start::KojiInput_KeyDropped(ascii)) {
                                         ascii = 0;
                                     } else if (ascii == vbKeyReturn) {
                                         ascii = 0;
                                         SekiDayText_Commit();
                                     }
                                 },
                                 nullptr});
}

// The project list (工事一覧), its buttons and the copy marker.
void frmKDMsiageStart::createProjectList()
{
    KojiSelectIfmLabel = label(this, start::hintChooseFile(), "KojiSelectIfmLabel");
    KojiSelectIfmLabel->setAttribute(Qt::WA_TranslucentBackground);
    GridKojiList = new FlexGrid(this);
    GridKojiList->setObjectName(QStringLiteral("GridKojiList"));
    GridKojiList->setCols(3);
    GridKojiList->setRows(start::kKojiSlots + 1);
    GridKojiList->setFixedRows(1);
    GridKojiList->setFixedCols(0);
    GridKojiList->RowColChange = [this] { GridKojiList_Hint(); };
    GridKojiList->Click = [this] { GridKojiList_Click(); };
    GridKojiList->DblClick = [this] { KojiOkCom_Click(); };
    GridKojiList->KeyPress = [this](int& ascii) {
        // Enter opens the slot; the key itself goes on.
        if (ascii == vbKeyReturn) KojiOkCom_Click();
    };
    GridKojiList->view()->installEventFilter(this);
    GridKojiList->view()->viewport()->installEventFilter(this);
    GridKojiList->view()->viewport()->setMouseTracking(true);

    KojiOkCom = button(this, QStringLiteral("実行"), "KojiOkCom");
    DataDrvCHNGcom = button(this, QStringLiteral("ﾃﾞｰﾀﾄﾞﾗｲﾌﾞ変更"), "DataDrvCHNGcom");
    KojiEndCom = button(this, QStringLiteral("終了"), "KojiEndCom");
    DataDELCom = button(this, QStringLiteral("ﾃﾞｰﾀ削除"), "DataDELCom");
    copyfilecom = button(this, QStringLiteral("コピー"), "copyfilecom");
    ComMaster = button(this, QStringLiteral("マスタ-編集"), "ComMaster");
    for (QPushButton* b : {KojiOkCom, DataDrvCHNGcom, KojiEndCom}) setButtonBack(b, 0x00C0C0C0);
    setButtonBack(ComMaster, 0x0080C0FF);
    connect(KojiOkCom, &QPushButton::clicked, this, [this] { KojiOkCom_Click(); });
    connect(DataDrvCHNGcom, &QPushButton::clicked, this, [this] { DataDrvCHNGcom_Click(); });
    connect(KojiEndCom, &QPushButton::clicked, this, [this] { KojiEndCom_Click(); });
    connect(DataDELCom, &QPushButton::clicked, this, [this] { DataDELCom_Click(); });
    connect(copyfilecom, &QPushButton::clicked, this, [this] { copyfilecom_Click(); });
    connect(ComMaster, &QPushButton::clicked, this, [this] { ComMaster_Click(); });

    DataCopyPicture = label(this, QString(), "DataCopyPicture");
    DataCopyPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The menu of a project opened: the sheet, fittings, totals, masters and breakdown.
void frmKDMsiageStart::createMenu()
{
    MenuPicture = new QFrame(this);
    MenuPicture->setObjectName(QStringLiteral("MenuPicture"));
    setBackColor(MenuPicture, 0x0000C0C0);
    MenuLabel = label(MenuPicture, QStringLiteral("処理を選んで下さい"), "MenuLabel");
    MenuLabel->setFrameShape(QFrame::Box);
    MenuLabel->setAlignment(Qt::AlignCenter);
    setBackColor(MenuLabel, 0x0000C0C0);
    Line5 = new QFrame(MenuPicture);
    Line6 = new QFrame(MenuPicture);
    for (QFrame* line : {Line5, Line6}) setBackColor(line, 0x0080FFFF);
    ComKeisansyo = button(MenuPicture, QStringLiteral("仕上げ計算書"), "ComKeisansyo");
    ComTateguSet = button(MenuPicture, QStringLiteral("建具データ設定"), "ComTateguSet");
    ComFileOPRT = button(MenuPicture, QStringLiteral("終 了"), "ComFileOPRT");
    ComSyukeiHyo = button(MenuPicture, QStringLiteral("仕上げ集計表"), "ComSyukeiHyo");
    ComMasterSet = button(MenuPicture, QStringLiteral("ﾏｽﾀｰデータ編集"), "ComMasterSet");
    ComUtiwake = button(MenuPicture, QStringLiteral("内訳明細書"), "ComUtiwake");
    connect(ComKeisansyo, &QPushButton::clicked, this, [this] { ComKeisansyo_Click(); });
    connect(ComTateguSet, &QPushButton::clicked, this, [this] { ComTateguSet_Click(); });
    connect(ComFileOPRT, &QPushButton::clicked, this, [this] { ComFileOPRT_Click(); });
    connect(ComSyukeiHyo, &QPushButton::clicked, this, [this] { ComSyukeiHyo_Click(); });
    connect(ComMasterSet, &QPushButton::clicked, this, [this] { ComMasterSet_Click(); });
    connect(ComUtiwake, &QPushButton::clicked, this, [this] { ComUtiwake_Click(); });
}

// The progress bar, the update history (更新履歴), the version labels, and the fittings
// and master panels the start screen owns.
void frmKDMsiageStart::createSidePanels()
{
    ProgressBar = new plat::ui::ProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ComKosinRireki = button(this, QStringLiteral("更新履歴"), "ComKosinRireki");
    ComKosinRireki->setFocusPolicy(Qt::NoFocus);
    connect(ComKosinRireki, &QPushButton::clicked, this, [this] { ComKosinRireki_Click(); });
    GridKosin = new FlexGrid(this);
    GridKosin->setObjectName(QStringLiteral("GridKosin"));
    GridKosin->setRows(start::ui::kKosinRows);
    GridKosin->setCols(2);
    GridKosin->setFixedRows(1);
    GridKosin->setFixedCols(1);
    VerLabel1 = label(this, QString(), "VerLabel1");
    VerLabel2 = label(this, QString(), "VerLabel2");
    VerLabel3 = label(this, QString(), "VerLabel3");
    VerLabel4 = label(this, QString(), "VerLabel4");
    const quint32 verColours[4] = {0x000000FF, 0x00004040, 0x00C0FFFF, 0x000040C0};
    QLabel* vers[4] = {VerLabel1, VerLabel2, VerLabel3, VerLabel4};
    for (int i = 0; i < 4; ++i) {
        vers[i]->setAttribute(Qt::WA_TranslucentBackground);
        vers[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        setForeColor(vers[i], verColours[i]);
    }

    // Fittings panel.
    TateguPicture = new fittings::ui::TateguPicture(this);
    TateguPicture->setObjectName(QStringLiteral("TateguPicture"));
    TateguPicture->setTitleImage(tytleImage);
    connect(TateguPicture, &fittings::ui::TateguPicture::closed, this, [this] { ComKeisansyo->setFocus(); });

    // Master panels.
    panels_ = new masters::ui::MasterPanels(this, this, core::state());
    panels_->setParent(this);
    panels_->selMaster()->MasterSelectGrid()->setObjectName(QStringLiteral("MasterSelectGrid"));
    panels_->masterHyoji()->MasterHyojiGrid()->setObjectName(QStringLiteral("MasterHyojiGrid"));
    SelMasterPic = panels_->selMaster();
    MasterHyojiPic = panels_->masterHyoji();
    MstEditPicture = panels_->mstEdit();
    MST_S_Picture = panels_->itemEdit();
    INStext = panels_->insText();

    // The panels that stand over the screen's own controls while they are shown: what they
    // cover takes no focus from Tab or from a box that closes.
    for (QWidget* panel : {static_cast<QWidget*>(GridKosin), static_cast<QWidget*>(TateguPicture), SelMasterPic,
                           MstEditPicture, MST_S_Picture})
        addCoveringPanel(panel);
}


// ---- Load ---------------------------------------------------------------------------------------

void frmKDMsiageStart::Load()
{
    core::AppState& st = core::state();
    start::ui::StartLayout& L = layout_;
    L = start::ui::StartLayout{};

    // Screen fit.
    float w = 0, h = 0;
    core::ui::ScreenFit_FontSet(this, st.fonts, w, h);
    L.W = w;
    L.H = h;
    L.SW = ScaleWidth();
    L.SH = ScaleHeight();
    L.u = L.SW / 150;
    L.fonts = st.fonts;

    // Printer metrics. Without a printer the last values stay; printing reports the lack.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        QPrinter p(printer, QPrinter::HighResolution);
        if (p.resolution() > 0) {
            st.PrnTwipsX = 1440.0f / float(p.resolution());
            st.PrnTwipsY = st.PrnTwipsX;
        }
    }

    // Screen font.
    L.screenFont = vbFont(kGothic, st.fonts.FontSize_0);
    setFont(L.screenFont);

    // Position: where the screen was left, else centred; 14 pixels above the middle.
    core::ui::StartFormLeft_Place(this, w);
    setTop(core::ui::AboveCentreTop(h));

    layOutTitle();
    layOutNamePanel();
    layOutMenu();
    layOutHistory();
    // The master panels place themselves by the measures just taken.
    panels_->layOut();
    // The progress bar lies over the current-master panel.
    Control_Move(ProgressBar, widthTw(MasterHyojiPic), heightTw(MasterHyojiPic), leftTw(MasterHyojiPic),
                 topTw(MasterHyojiPic));
    setFontSize(TateguPicture->ComTateguEnd(), st.fonts.FontSize_0);

    // Everything but the title and the 更新履歴 button is hidden.
    for (QWidget* wdg : std::initializer_list<QWidget*>{
             ProgressBar, GridKosin, MST_S_Picture, MstEditPicture, MenuPicture, MasterHyojiPic,
             SelMasterPic, KojiMeiInpPic, TateguPicture, KojiOkCom, DataDELCom, KojiEndCom,
             DataDrvCHNGcom, copyfilecom, ComMaster, GridKojiList, KojiSelectIfmLabel,
             DataCopyPicture, INStext})
        if (wdg) wdg->hide();

    // The working screens go; unloading one that is not there does nothing.
    forms().Unload(name(core::screens::kSheet));
    forms().Unload(name(core::screens::kTotals));

    layOutVersionLabels();
    // The mouse wheel acts as the arrow keys for the whole program (installPlatform).
}

void frmKDMsiageStart::layOutTitle()
{
    start::ui::StartLayout& L = layout_;
    informationLabel1->setFont(vbFont(kGothic, 10.5));
    informationLabel1->adjustSize();
    setLeftTw(informationLabel1, L.SW - 1.1 * widthTw(informationLabel1));
    const double tiW = L.SW - 1.3 * widthTw(informationLabel1);
    Control_Move(tytleImage, tiW, tiW / 4, tiW / 10, L.th(QStringLiteral("*")));
    L.tytleImage = {leftTw(tytleImage), topTw(tytleImage), widthTw(tytleImage), heightTw(tytleImage)};
}

void frmKDMsiageStart::layOutNamePanel()
{
    start::ui::StartLayout& L = layout_;
    const core::FontSizeSet& f = L.fonts;
    // The sizes of the name row and the menu.
    const QFont panelFont = vbFont(kPGothic, f.FontSize_0);
    KojiMeiInpPic->setFont(panelFont);
    for (QWidget* c : std::initializer_list<QWidget*>{KojiMeiLabel, KojiMeiText, SekiDayLabel, SekiDayText})
        c->setFont(panelFont);
    MenuLabel->setFont(vbFont(kGothic, f.FontSize_0));
    for (QPushButton* b : {ComKeisansyo, ComTateguSet, ComFileOPRT, ComSyukeiHyo, ComMasterSet, ComUtiwake})
        b->setFont(vbFont(kGothic, f.FontSize_0, b == ComKeisansyo || b == ComUtiwake));

    // The name and date boxes, centred under the title a box height apart.
    const double textW = L.tw(start::ui::StartLayout::times(20, u'国'));
    const double textH = L.th(QStringLiteral("国"));
    // The date box holds the sample date and two characters more. The proportional font of
    // the panel has wider digits than the screen's font here, so the wider measure counts.
    const QString daySample = QStringLiteral("1999-12-25**");
    const double dayW = std::max(L.tw(daySample), textWidthTw(panelFont, daySample));
    KojiMeiLabel->adjustSize();
    SekiDayLabel->adjustSize();
    const double l1 = widthTw(KojiMeiLabel), l2 = widthTw(SekiDayLabel);
    const double panelW = 1.025 * (l1 + textW + l2 + dayW);
    // The gap of one box height above the panel holds the hint label of the entry; where the
    // label's larger font needs more, the gap is as high as the label.
    // (A label is a pixel or two taller than its line of text.)
    const double hintH = textHeightTw(vbFont(kGothic, f.FontSize_P2), start::hintChooseFile()) + twY(2);
    const double gap = std::max(textH, hintH);
    Control_Move(KojiMeiInpPic, panelW, 1.4 * textH, (L.SW - panelW) / 2, L.tytleImage.bottom() + gap);
    const double inner = heightTw(KojiMeiInpPic);
    Control_Move(KojiMeiLabel, l1, heightTw(KojiMeiLabel), 0, (inner - heightTw(KojiMeiLabel)) / 2);
    Control_Move(KojiMeiText, textW, textH, l1, (inner - textH) / 2);
    Control_Move(SekiDayLabel, l2, heightTw(SekiDayLabel), l1 + textW, topTw(KojiMeiLabel));
    Control_Move(SekiDayText, dayW, textH, l1 + textW + l2, topTw(KojiMeiText));
    L.KojiMeiInpPic = {leftTw(KojiMeiInpPic), topTw(KojiMeiInpPic), widthTw(KojiMeiInpPic),
                       heightTw(KojiMeiInpPic)};
}

void frmKDMsiageStart::layOutMenu()
{
    start::ui::StartLayout& L = layout_;
    const double bw = L.tw(QStringLiteral("***実行連動内訳書***"));
    const double bh = 1.75 * L.th(QStringLiteral("実"));
    const double panelW = 3.5 * bw, panelH = 8 * bh;
    setWidthTw(MenuPicture, panelW);
    setHeightTw(MenuPicture, panelH);
    const double innerW = widthTw(MenuPicture), innerH = heightTw(MenuPicture);

    const double lw = L.tw(start::ui::StartLayout::times(15, u'国'));
    const double lh = 1.5 * L.th(QStringLiteral("国"));
    Control_Move(MenuLabel, lw, lh, (innerW - lw) / 2, 48);
    const double lineW = 2.0 * twipsPerPixelX();
    Control_Move(Line5, lineW, heightTw(MenuLabel), leftTw(MenuLabel), topTw(MenuLabel));
    Control_Move(Line6, widthTw(MenuLabel), lineW, leftTw(MenuLabel), topTw(MenuLabel));

    const double g = (innerW - 3 * bw) / 4;
    const double labelBottom = topTw(MenuLabel) + heightTw(MenuLabel);
    const double v = (innerH - labelBottom - 2 * bh) / 3;
    const double cols[3] = {g, 2 * g + bw, 3 * g + 2 * bw};
    const double row1 = labelBottom + v, row2 = row1 + bh + v;
    QPushButton* rowOne[3] = {ComKeisansyo, ComTateguSet, ComFileOPRT};
    QPushButton* rowTwo[3] = {ComSyukeiHyo, ComMasterSet, ComUtiwake};
    for (int c = 0; c < 3; ++c) {
        Control_Move(rowOne[c], bw, bh, cols[c], row1);
        Control_Move(rowTwo[c], bw, bh, cols[c], row2);
    }

    const double nameBottom = L.KojiMeiInpPic.bottom();
    Control_Move(MenuPicture, panelW, panelH, (L.W - panelW) / 2, nameBottom + (L.SH - nameBottom - panelH) / 2);
    L.MenuPicture = {leftTw(MenuPicture), topTw(MenuPicture), widthTw(MenuPicture), heightTw(MenuPicture)};
}

void frmKDMsiageStart::layOutHistory()
{
    start::ui::StartLayout& L = layout_;
    const double star = L.tw(QStringLiteral("*"));
    Control_Move(ComKosinRireki, L.W / 5, L.W / 5 / 8, star / 3, star / 6);
    L.ComKosinRireki = {leftTw(ComKosinRireki), topTw(ComKosinRireki), widthTw(ComKosinRireki),
                        heightTw(ComKosinRireki)};

    GridKosin->setFont(vbFont(kGothic, L.fonts.FontSize_M5));
    const double w8 = L.tw(QStringLiteral("8")), dateW = L.tw(QStringLiteral("01/12/21*"));
    Control_Move(GridKosin, 87 * w8 + dateW, 0.9 * L.H, L.ComKosinRireki.left, L.ComKosinRireki.bottom());
    const double rowH = 1.5 * L.th(QStringLiteral("*"));
    for (int r = 0; r < GridKosin->Rows(); ++r) GridKosin->setRowHeight(r, rowH);
    GridKosin->setRowHeight(0, L.th(QStringLiteral("*")));
    GridKosin->setColWidth(0, dateW);
    GridKosin->setColWidth(1, 84 * w8);

    const std::array<QString, 2> titles = start::ui::KosinRireki_Titles();
    for (int c = 0; c < 2; ++c) {
        GridKosin->setTextArray(core::ui::GridIndex_Get(*GridKosin, 0, c), titles[c]);
        GridKosin->setColAlignment(c, flexAlignLeftCenter);
        GridKosin->setFixedAlignment(c, flexAlignLeftCenter);
    }
    const auto& entries = start::ui::KosinRireki_Entries();
    for (int r = 1; r <= start::ui::kKosinEntries; ++r) {
        GridKosin->setTextArray(core::ui::GridIndex_Get(*GridKosin, r, 0), entries[r].date);
        GridKosin->setTextArray(core::ui::GridIndex_Get(*GridKosin, r, 1), entries[r].text);
    }
    // Opened for the first time, it shows the later entries.
    GridKosin->setTopRow(start::ui::kKosinFirstShown);
}

void frmKDMsiageStart::layOutVersionLabels()
{
    const start::ui::StartLayout& L = layout_;
    const core::FontSizeSet& f = L.fonts;
    for (QLabel* v : {VerLabel1, VerLabel2, VerLabel3, VerLabel4}) {
        v->setText(kVersion);
        v->hide();
    }
    panels_->selMaster()->CopyPicture()->hide();
    setTopTw(informationLabel1, 0);
    setLeftTw(informationLabel1, L.SW - 1.1 * widthTw(informationLabel1));

    const double shift = L.tw(QStringLiteral("*")) / 5;
    const double infoRight = leftTw(informationLabel1) + widthTw(informationLabel1);
    // The red label stands right of the title picture, under the information label. Where its
    // size would reach over the picture, a smaller size that fits is taken (shadow included).
    const double room = infoRight - (leftTw(tytleImage) + widthTw(tytleImage)) - 2 * shift;
    double size = f.FontSize_P6 + 2;
    while (size > 6 && textWidthTw(vbFont(kGothic, size), kVersion) > room) size -= 0.5;
    for (QLabel* v : {VerLabel1, VerLabel2}) {
        v->setFont(vbFont(kGothic, size));
        v->adjustSize();
    }
    setTopTw(VerLabel1, 2 * heightTw(informationLabel1));
    setLeftTw(VerLabel1, infoRight - widthTw(VerLabel1));
    moveTw(VerLabel2, leftTw(VerLabel1) + shift, topTw(VerLabel1) + shift);
    VerLabel2->stackUnder(VerLabel1);

    for (QLabel* v : {VerLabel3, VerLabel4}) {
        v->setFont(vbFont(kGothic, f.FontSize_P5));
        v->adjustSize();
    }
    const double m1Line = textHeightTw(vbFont(kGothic, f.FontSize_M1), QStringLiteral("*"));
    moveTw(VerLabel3, L.tw(QStringLiteral("*")), L.SH - 0.2 * m1Line - heightTw(VerLabel3));
    moveTw(VerLabel4, leftTw(VerLabel3) + shift, topTw(VerLabel3) + shift);
    VerLabel4->stackUnder(VerLabel3);
}

void frmKDMsiageStart::Unload(int& cancel)
{
    // A user who closes the window is done with what is open on it: panels holding edits not
    // yet written close as their own close would, and the project's name and date standing
    // typed are stored as Enter would store them (a new project not yet made is asked about).
    // A text they refuse (its message shown) keeps the window open, so nothing typed is lost
    // without a word; a save that fails is told and offers to close without saving, so a
    // drive taken away never traps the user.
    if (!panelsClosed_ && !(closePanelsHoldingEdits() && storeProjectEntry(false, false))) {
        cancel = 1;
        return;
    }
    core::state().StartFormLeft = float(Left());
}

bool frmKDMsiageStart::closePanelsHoldingEdits()
{
    // A work-item name or a set name typed and not Entered is stored as Enter would; the item
    // editor saves its part on closing; the fittings table saves when it is left.
    return panels_->mstEdit()->closeForExit() && panels_->itemEdit()->closeForExit() &&
           panels_->selMaster()->closeForExit() && TateguPicture->saveOnLeave();
}

// ---- Activate -----------------------------------------------------------------------------------

void frmKDMsiageStart::Activate()
{
    const start::Activation a = start::StartFrm_Activate(services_);
    if (a == start::Activation::EndProgram) {
        forms().EndProgram();
        return;
    }
    if (a == start::Activation::OpenProject) {
        // Back from another screen: the open project, its set and the menu; nothing is read.
        // The project's name as its folder has it: left as shown, it renames nothing.
        setStoredText(KojiMeiText, core::state().project.KojiName);
        setStoredText(SekiDayText, core::state().project.SekiDay);
        KojiMeiInpPic->show();
        panels_->MasterHyoji_Dsp();
        MenuPicture->show();
        ComUtiwake->setEnabled(false);
        for (QLabel* v : {VerLabel1, VerLabel2, VerLabel3, VerLabel4}) v->show();
        ComKeisansyo->setFocus();
        return;
    }
    // The first start.
    panels_->selMaster()->MstDriveCNGbox()->setDrive(core::state().store.MasterDrv);
    KojiList_Dsp();
    if (forms().ended()) return;
    for (QLabel* v : {VerLabel1, VerLabel2, VerLabel3, VerLabel4}) v->show();
    INStext->raise();
}

// ---- project list -------------------------------------------------------------------------------

void frmKDMsiageStart::setHintCaption(const QString& caption)
{
    // The label keeps its caption as given; line breaks of one CR show as lines.
    KojiSelectIfmLabel->setProperty("caption", caption);
    QString shown = caption;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    KojiSelectIfmLabel->setText(shown);
    KojiSelectIfmLabel->adjustSize();
}

void frmKDMsiageStart::centreHint()
{
    setLeftTw(KojiSelectIfmLabel, (Width() - widthTw(KojiSelectIfmLabel)) / 2);
}

void frmKDMsiageStart::DSp_KojiSelectIfmLabel()
{
    KojiSelectIfmLabel->setFont(vbFont(kGothic, layout_.fonts.FontSize_P2));
    setForeColor(KojiSelectIfmLabel, 0x00FF0000);
    KojiSelectIfmLabel->adjustSize();
    centreHint();
    setTopTw(KojiSelectIfmLabel, topTw(tytleImage) + heightTw(tytleImage));
    KojiSelectIfmLabel->show();
    KojiSelectIfmLabel->raise();
}

void frmKDMsiageStart::setListVisible(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{GridKojiList, KojiOkCom, DataDrvCHNGcom, DataDELCom,
                                                      copyfilecom, KojiEndCom, ComMaster})
        w->setVisible(on);
}

void frmKDMsiageStart::setSlotButtonsEnabled(bool on)
{
    for (QPushButton* b : {KojiOkCom, copyfilecom, DataDELCom, ComMaster}) b->setEnabled(on);
}

void frmKDMsiageStart::Dsp_KojiDirList()
{
    const double u = ScaleWidth() / 95;
    const double w8 = textWidthTw(font(), QStringLiteral("8"));
    const double hj = textHeightTw(font(), QStringLiteral("事"));

    GridKojiList->show();
    setHintCaption(start::KojiDirList_Hint(KojiSelectIfmLabel->property("caption").toString()));
    centreHint();

    GridKojiList->setFont(vbFont(kGothic, layout_.fonts.FontSize_M3));
    GridKojiList->setCols(3);
    GridKojiList->setRows(start::kKojiSlots + 1);
    GridKojiList->setFixedRows(1);
    GridKojiList->setFixedCols(0);
    GridKojiList->setScrollBars(flexScrollBarVertical);
    GridKojiList->setFillStyle(flexFillSingle);
    const double gw = 56 * w8, gh = 20 * GridKojiList->RowHeight(0);
    // The three columns share what the scroll bar and the border leave of the list's width:
    // the name column gives up what the number and date columns need, so that the date
    // column and its heading 積算年月日 are never under the scroll bar.
    const double chrome = twX(GridKojiList->view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                              2 * GridKojiList->view()->frameWidth());
    const QFont listFont = GridKojiList->font();
    const double c0 = std::round(8 * u);
    const double c2 = std::max(std::round(10 * u),
                               std::ceil(textWidthTw(listFont, QStringLiteral("*積算年月日*"))));
    // (Each column is rounded to whole pixels on its own: a few twips are kept in hand.)
    const double c1 = std::min(std::round(36 * u), std::floor(gw - chrome - c0 - c2 - twX(3)));
    GridKojiList->setColWidth(0, c0);
    GridKojiList->setColWidth(1, c1);
    GridKojiList->setColWidth(2, c2);

    const double gl = (Width() - gw) / 2;
    const double gt = topTw(KojiSelectIfmLabel) + heightTw(KojiSelectIfmLabel) + heightTw(KojiSelectIfmLabel) / 5;
    const double bw = gw / 5, bh = 1.25 * hj;
    const double row1 = gt + gh + bh / 10, row2 = row1 + bh;

    // A display too small for the list ends the program with the screen-setting message.
    if (!start::KojiList_LayoutFits(screenPixels(), gl, gl + gw, row2 + bh, ScaleWidth(), ScaleHeight())) {
        screenTooSmall();
        return;
    }

    Control_Move(GridKojiList, gw, gh, gl, gt);
    const QStringList titles = start::KojiList_Titles();
    for (int c = 0; c < 3; ++c) {
        GridKojiList->setTextMatrix(0, c, titles[c]);
        GridKojiList->setFixedAlignment(c, flexAlignCenterCenter);
    }

    const double m3 = layout_.fonts.FontSize_M3;
    KojiOkCom->setFont(vbFont(kGothic, m3, true));
    DataDrvCHNGcom->setFont(vbFont(kGothic, 9));
    KojiEndCom->setFont(vbFont(kGothic, m3, true));
    for (QPushButton* b : {DataDELCom, copyfilecom, ComMaster}) b->setFont(vbFont(kGothic, m3));
    Control_Move(KojiOkCom, bw, bh, gl, row1);
    Control_Move(DataDrvCHNGcom, 3 * bw, bh, gl + bw, row1);
    Control_Move(KojiEndCom, bw, bh, gl + 4 * bw, row1);
    Control_Move(DataDELCom, bw, bh, gl + bw, row2);
    Control_Move(copyfilecom, bw, bh, gl + 2 * bw, row2);
    Control_Move(ComMaster, bw, bh, gl + 3 * bw, row2);
    DataDrvCHNGcom->setText(start::DataDrvCHNG_Caption());

    for (QPushButton* b : {KojiOkCom, DataDELCom, KojiEndCom, DataDrvCHNGcom, copyfilecom, ComMaster}) b->show();
}

void frmKDMsiageStart::screenTooSmall()
{
    if (!tooSmallShown_) {
        tooSmallShown_ = true;
        plat::MsgBox(start::screenTooSmallText(), plat::vbOKOnly + plat::vbCritical,
                     start::screenTooSmallTitle());
    }
    forms().EndProgram();
}

void frmKDMsiageStart::KojiList_Dsp()
{
    // The list shows while no project is open; the caption names none.
    setCaption(kStartCaption);
    KojiSelectIfmLabel->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{GridKojiList, KojiOkCom, DataDrvCHNGcom, DataDELCom,
                                                      copyfilecom, KojiEndCom})
        w->hide();
    DSp_KojiSelectIfmLabel();
    GridKojiList->Clear();
    Dsp_KojiDirList();
    if (forms().ended()) return;

    GridKojiList->setColAlignment(0, flexAlignCenterCenter);
    GridKojiList->setColAlignment(1, flexAlignLeftCenter);
    GridKojiList->setColAlignment(2, flexAlignLeftCenter);
    for (int n = 1; n <= start::kKojiSlots; ++n) {
        const std::array<QString, 3> cells = start::KojiList_Row(n);
        for (int c = 0; c < 3; ++c)
            GridKojiList->setTextArray(core::ui::GridIndex_Get(*GridKojiList, n, c), cells[c]);
    }

    GridKojiList->show();
    const int row = start::KojiList_SelRow();
    GridKojiList->setSelectionMode(flexSelectionByRow);
    GridKojiList->setRow(row);
    GridKojiList->setCol(0);
    GridKojiList->setRowSel(row);
    GridKojiList->setColSel(2);
    // The remembered row is brought into view.
    if (!GridKojiList->RowIsVisible(row)) GridKojiList->setTopRow(row);
    GridKojiList->SetFocus();
    GridKojiList_Hint();
}

void frmKDMsiageStart::GridKojiList_Hint()
{
    const QString current = KojiSelectIfmLabel->property("caption").toString();
    if (current == start::hintCopyTarget() || GridKojiList->isHidden()) return;
    if (const std::optional<QString> hint = start::KojiList_Hint(GridKojiList->Row(), current, true,
                                                                 panels_->copyLabelShown()))
        setHintCaption(*hint);
    centreHint();
}

void frmKDMsiageStart::ProjectList_Show()
{
    start::SijiDrvSiageFile_Open(core::state().store.DataPath, services_);
    KojiList_Dsp();
}

void frmKDMsiageStart::ProjectList_Hide()
{
    KojiSelectIfmLabel->hide();
    setListVisible(false);
}

// ---- opening a project --------------------------------------------------------------------------

void frmKDMsiageStart::KojiOkCom_Click()
{
    plat::BusyGuard busy;
    if (!busy) return;
    const int row = GridKojiList->Row();
    ComUtiwake->setEnabled(false);
    showFace(start::KojiOk_Click(core::state(), row, services_));
}

void frmKDMsiageStart::showFace(const start::FaceResult& face)
{
    const core::AppState& st = core::state();
    if (!face.caption.isEmpty()) setCaption(face.caption);
    switch (face.face) {
    case start::StartFace::ProjectList:
        KojiList_Dsp();
        return;
    case start::StartFace::Stay:
        return;
    case start::StartFace::NameFirst:
        KojiMeiText->setFocus();
        return;
    case start::StartFace::NewEntry:
        KojiMeiText->clear();
        SekiDayText->clear();
        setListVisible(false);
        KojiMeiInpPic->show();
        KojiMeiText->setFocus();
        return;
    default:
        break;
    }
    // The project's name as its folder has it (an older name may hold a comma the box's keys
    // drop): left as shown, it renames nothing. The date as the title file's reader gives it.
    setStoredText(KojiMeiText, st.project.KojiName);
    setStoredText(SekiDayText, st.project.SekiDay);
    ProjectList_Hide();
    KojiMeiInpPic->show();
    if (face.face == start::StartFace::NameBox) {
        KojiMeiText->setFocus();
        return;
    }
    if (face.face == start::StartFace::SetList) {
        const core::MasterState& m = st.master;
        if (face.wholeLibrary) panels_->MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
        else panels_->MasterSelect_Dsp(m.MasterKohoCount, m.MasterKohoList);
        panels_->selMaster()->MasterSelectGrid()->SetFocus();
        return;
    }
    // The menu.
    ProjectOpened();
}

void frmKDMsiageStart::ProjectOpened()
{
    ProgressBar->hide();
    KojiSelectIfmLabel->hide();
    KojiMeiInpPic->show();
    panels_->MasterHyoji_Dsp();
    MenuPicture->show();
    ComUtiwake->setEnabled(false);
    if (KojiMeiText->text().isEmpty()) KojiMeiText->setFocus();
    else ComKeisansyo->setFocus();
}

// ---- the screen as its master panels see it ----------------------------------------------------

masters::ui::StartMeasures frmKDMsiageStart::measures() const
{
    const start::ui::StartLayout& L = layout_;
    masters::ui::StartMeasures m;
    m.kojiMeiInpTop = L.KojiMeiInpPic.top;
    m.kojiMeiInpHeight = L.KojiMeiInpPic.height;
    m.tytleImageTop = L.tytleImage.top;
    m.menuLeft = L.MenuPicture.left;
    m.menuWidth = L.MenuPicture.width;
    m.kosinLeft = L.ComKosinRireki.left;
    m.kojiListFontSize = L.fonts.FontSize_M3;  // the project list grid's font size
    return m;
}

int frmKDMsiageStart::hideProjectList()
{
    const int row = GridKojiList->Row();
    ProjectList_Hide();
    return row;
}

void frmKDMsiageStart::showNameStrip(bool on) { KojiMeiInpPic->setVisible(on); }
void frmKDMsiageStart::showMenu(bool on) { MenuPicture->setVisible(on); }
bool frmKDMsiageStart::menuShown() const { return MenuPicture->isVisible(); }
void frmKDMsiageStart::focusKeisansyo() { ComKeisansyo->setFocus(); }

// ---- name and date ------------------------------------------------------------------------------

void frmKDMsiageStart::KojiMeiText_GotFocus()
{
    KojiMeiText->setAttribute(Qt::WA_InputMethodEnabled, true);
    setBoxColours(KojiMeiText, 0x00FFFF00);
    setHintCaption(QStringLiteral("工事名称を入力（全角２０文字まで）"));
    centreHint();
}

void frmKDMsiageStart::KojiMeiText_Commit() { nameCommit(true); }

void frmKDMsiageStart::nameCommit(bool moveFocus)
{
    // A message of the commit takes the focus away; that is no second commit.
    if (nameCommitting_ || KojiMeiInpPic->isHidden()) return;
    nameCommitting_ = true;
    const QString before = core::state().project.KojiName;
    const start::NameCommit r = start::KojiName_Commit(core::state(), KojiMeiText->text());
    if (r.gone) {
        closeGoneProject();
        nameCommitting_ = false;
        return;
    }
    // The name kept, or on a refusal the text to mend: shown as it stands.
    if (KojiMeiText->text() != r.text) setStoredText(KojiMeiText, r.text);
    if (r.accepted) {
        setBoxColours(KojiMeiText, 0x00FFFFFF);
        KojiMeiText->setAttribute(Qt::WA_InputMethodEnabled, false);
        // A renamed project: the caption names it.
        if (core::state().project.KojiName != before) setCaption(start::KojiCaption(core::state()));
        if (moveFocus) SekiDayText->setFocus();
    } else if (moveFocus) {
        KojiMeiText->setFocus();
    } else {
        // The focus went elsewhere with a name that was refused: it comes back to the box
        // that holds the text to mend, once the move is over.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (KojiMeiInpPic->isVisible() && KojiMeiText->text() != core::state().project.KojiName)
                    KojiMeiText->setFocus();
            },
            Qt::QueuedConnection);
    }
    nameCommitting_ = false;
}

bool frmKDMsiageStart::storeProjectEntry(bool pressCommittedName, bool goneShowsList)
{
    if (KojiMeiInpPic->isHidden()) return true;
    // Never in the middle of a commit of the name: its message is still being answered.
    if (nameCommitting_) return false;
    core::AppState& st = core::state();
    // The press's own commit refused the name and said why: the screen stays, the box holding
    // the text to mend.
    if (pressCommittedName && KojiMeiText->text() != st.project.KojiName && !start::KojiEntry_CanEscape(st) &&
        !start::KojiFolder_Gone(st)) {
        KojiMeiText->setFocus();
        return false;
    }
    // A message of the commit takes the focus away; that is no second commit.
    nameCommitting_ = true;
    const QString before = st.project.KojiName;
    const start::EntryLeave r =
        start::KojiEntry_Leave(st, KojiMeiText->text(), SekiDayText->text(), SekiDayText->isModified());
    nameCommitting_ = false;
    if (KojiMeiText->text() != r.nameBox) setStoredText(KojiMeiText, r.nameBox);
    if (r.dateStored) setStoredText(SekiDayText, r.dateBox);
    if (st.project.KojiName != before && !st.project.KojiName.isEmpty()) setCaption(start::KojiCaption(st));
    switch (r.outcome) {
    case start::EntryLeave::Go: return true;
    case start::EntryLeave::Stay: return false;
    case start::EntryLeave::StayOnName: KojiMeiText->setFocus(); return false;
    case start::EntryLeave::StayOnDate: SekiDayText->setFocus(); return false;
    case start::EntryLeave::Gone:
        if (goneShowsList) {
            closeGoneProject();
            return false;
        }
        start::KojiGone_Tell(st);
        return true;
    }
    return false;
}

bool frmKDMsiageStart::closeGoneProject()
{
    if (!closePanelsHoldingEdits()) return false;
    // The entry goes first, so that the focus leaving its boxes commits nothing.
    KojiMeiInpPic->hide();
    MenuPicture->hide();
    panels_->hideMasterDisplay();
    if (!SelMasterPic->isHidden()) {
        // The set list of the project closes as its 閉じる closes it, which shows the project
        // list read afresh.
        start::KojiGone_Tell(core::state());
        panels_->selMaster()->ComMasterEnd_Click();
        return true;
    }
    showFace(start::KojiGone_BackToList(core::state(), services_));
    return true;
}

bool frmKDMsiageStart::KojiEntry_Escape()
{
    if (start::KojiFolder_Gone(core::state())) {
        closeGoneProject();
        return true;
    }
    if (!start::KojiEntry_CanEscape(core::state())) return false;
    // The panel goes first, so that the focus leaving the name box commits nothing.
    KojiMeiInpPic->hide();
    start::KojiEntry_Escape(core::state());
    KojiList_Dsp();
    return true;
}

void frmKDMsiageStart::SekiDayText_GotFocus()
{
    SekiDayText->setAttribute(Qt::WA_InputMethodEnabled, false);
    setBoxColours(SekiDayText, 0x00FFFF00);
    setHintCaption(QStringLiteral("積算年月日を入力（例→１９９８-０８-１５）"));
    setLeftTw(KojiSelectIfmLabel,
              leftTw(KojiMeiInpPic) + widthTw(KojiMeiInpPic) - widthTw(KojiSelectIfmLabel));
}

void frmKDMsiageStart::SekiDayText_LostFocus()
{
    setBoxColours(SekiDayText, 0x00FFFFFF);
    start::SekiDay_LostFocus(core::state(), SekiDayText->text());
}

void frmKDMsiageStart::SekiDayText_Commit()
{
    const start::DateCommit d = start::SekiDay_Commit(core::state(), KojiMeiText->text(), SekiDayText->text());
    if (d.result.face == start::StartFace::Gone) {
        closeGoneProject();
        return;
    }
    if (d.result.face == start::StartFace::NameFirst) {
        KojiMeiText->setFocus();
        return;
    }
    setBoxColours(SekiDayText, 0x00FFFFFF);
    setStoredText(SekiDayText, d.dateBox);
    switch (d.result.face) {
    case start::StartFace::Menu:
        KojiSelectIfmLabel->hide();
        panels_->MasterHyoji_Dsp();
        MenuPicture->show();
        ComKeisansyo->setFocus();
        return;
    case start::StartFace::SetList: {
        KojiSelectIfmLabel->hide();
        if (!d.result.caption.isEmpty()) setCaption(d.result.caption);
        const core::MasterState& m = core::state().master;
        panels_->MasterSelect_Dsp(m.MasterCount, m.MasterFolderList);
        panels_->selMaster()->MasterSelectGrid()->SetFocus();
        return;
    }
    default:
        return;
    }
}

// ---- data folder --------------------------------------------------------------------------------

void frmKDMsiageStart::DataFolder_BeforeBrowse()
{
    ProjectList_Hide();
    setHintCaption(start::dataFolderPrompt());
    DSp_KojiSelectIfmLabel();
}

void frmKDMsiageStart::DataDrvCHNGcom_Click()
{
    plat::BusyGuard busy;
    if (!busy) return;
    ProjectList_Hide();
    if (start::DataFolder_Check(services_) == start::ChoiceResult::Cancelled) {
        // The prompt of the choice gives way to the list's own hint, laid out afresh, so
        // that a prompt of two lines never stays over the list.
        setHintCaption(start::hintChooseFile());
        KojiList_Dsp();
        return;
    }
    KojiList_Dsp();
}

// ---- copy and delete ----------------------------------------------------------------------------

void frmKDMsiageStart::copyfilecom_Click()
{
    const int row = GridKojiList->Row();
    const start::CopyStart cs = start::KojiCopy_Start(core::state(), row, copy_);
    if (!cs.started) {
        GridKojiList->SetFocus();
        return;
    }
    setSlotButtonsEnabled(false);
    setHintCaption(start::hintCopyTarget());
    setLeftTw(KojiSelectIfmLabel, leftTw(GridKojiList) + (widthTw(GridKojiList) - widthTw(KojiSelectIfmLabel)) / 2);

    // The marker: the source's name and date, as wide as those two columns.
    const double mw = GridKojiList->ColWidth(1) + GridKojiList->ColWidth(2);
    const double mh = GridKojiList->RowHeight(row);
    QPixmap marker(std::max(1, pxX(mw)), std::max(1, pxY(mh)));
    marker.fill(vbColor(0x00FFFFC0));
    {
        QPainter p(&marker);
        p.setFont(GridKojiList->font());
        p.setPen(Qt::black);
        const int ascent = QFontMetrics(GridKojiList->font()).ascent();
        p.drawText(0, ascent, cs.markerName);
        p.drawText(pxX(GridKojiList->ColWidth(1) + 100), ascent, cs.markerDate);
    }
    DataCopyPicture->setPixmap(marker);
    Control_Move(DataCopyPicture, mw, mh, leftTw(GridKojiList) + GridKojiList->ColWidth(0),
                 topTw(GridKojiList) + mh / 4);
    DataCopyPicture->show();
    DataCopyPicture->raise();
}

void frmKDMsiageStart::moveCopyMarker(int y)
{
    if (DataCopyPicture->isHidden()) return;
    setTopTw(DataCopyPicture, topTw(GridKojiList) + twY(y) + heightTw(DataCopyPicture) / 4);
}

void frmKDMsiageStart::afterListChange()
{
    if (!copy_.active) DataCopyPicture->hide();
    ProgressBar->hide();
    KojiList_Dsp();
    if (forms().ended()) return;
    setHintCaption(QString());
    GridKojiList_Hint();
}

void frmKDMsiageStart::GridKojiList_Click()
{
    plat::BusyGuard busy;
    if (!busy) return;
    const start::ListClick lc =
        start::KojiList_Click(core::state(), GridKojiList->Row(), GridKojiList->RowSel(), copy_, services_);
    setSlotButtonsEnabled(lc.buttonsEnabled);
    if (lc.copy == start::CopyOutcome::Copied || lc.copy == start::CopyOutcome::Failed) afterListChange();
}

void frmKDMsiageStart::DataDELCom_Click()
{
    plat::BusyGuard busy;
    if (!busy) return;
    switch (start::KojiData_Delete(core::state(), GridKojiList->Row(), copy_, services_)) {
    case start::DeleteOutcome::NoProject:
        GridKojiList->SetFocus();
        return;
    case start::DeleteOutcome::Cancelled:
        setSlotButtonsEnabled(false);
        return;
    case start::DeleteOutcome::Deleted:
    case start::DeleteOutcome::Failed:
        setSlotButtonsEnabled(true);
        afterListChange();
        return;
    }
}

// ---- menu ---------------------------------------------------------------------------------------

void frmKDMsiageStart::KojiEndCom_Click() { forms().EndProgram(); }

void frmKDMsiageStart::ComMaster_Click() { panels_->ComMaster_Click(); }

bool frmKDMsiageStart::noProjectOpen() const
{
    // A press on the menu that finds no project open does nothing: the name commit of that
    // press found the project's folder gone and closed the project.
    return !start::Koji_IsOpen(core::state());
}

bool frmKDMsiageStart::leaveForOtherScreen()
{
    if (noProjectOpen()) return false;
    // The panels close and the project's entry is stored as for the window's close: a refused
    // text, or a failed save the user chose not to give up, keeps the screen; a project whose
    // folder has gone is closed and the project list shows instead.
    // The screen is unloaded next: its Unload has nothing left to close.
    panelsClosed_ = closePanelsHoldingEdits() && storeProjectEntry(true, true);
    return panelsClosed_;
}

void frmKDMsiageStart::ComKeisansyo_Click()
{
    plat::BusyGuard busy;
    if (!busy) return;
    if (!leaveForOtherScreen()) return;
    forms().Hide(name(kName));
    forms().Hide(name(core::screens::kTotals));
    forms().Unload(name(kName));
    forms().Unload(name(core::screens::kTotals));
    forms().Show(name(core::screens::kSheet));
}

void frmKDMsiageStart::ComSyukeiHyo_Click()
{
    plat::BusyGuard busy;
    if (!busy) return;
    if (!leaveForOtherScreen()) return;
    forms().Unload(name(kName));
    forms().Unload(name(core::screens::kSheet));
    forms().Show(name(core::screens::kTotals));
}

void frmKDMsiageStart::ComUtiwake_Click()
{
    plat::BusyGuard busy;
    if (!busy) return;
    if (!leaveForOtherScreen()) return;
    for (const char* n : {kName, core::screens::kTotals, core::screens::kSheet}) forms().Hide(name(n));
    for (const char* n : {kName, core::screens::kTotals, core::screens::kSheet}) forms().Unload(name(n));
    forms().Show(name(core::screens::kUtiwake));
}

void frmKDMsiageStart::ComTateguSet_Click()
{
    if (!noProjectOpen()) TateguPicture->ComTateguSet_Click();
}

void frmKDMsiageStart::ComMasterSet_Click()
{
    if (!noProjectOpen()) panels_->ComMasterSet_Click();
}

void frmKDMsiageStart::ComFileOPRT_Click()
{
    plat::BusyGuard busy;
    if (!busy || noProjectOpen()) return;
    // The panels open over the menu close with the project as their own close buttons close
    // them: the master editors (a name typed is stored, the item rows are saved) and the
    // fittings table (its 終了[ESC], pressed again after it closed the door-type panel). A
    // message on the way (a text refused, or a failed save the user chose to keep) was the
    // user's answer: the panel and the project stay open.
    if (!panels_->closeEditors()) return;
    for (int i = 0; i < 3 && TateguPicture->logic().shown(); ++i) {
        const int boxes = plat::msgBoxCount();
        TateguPicture->ComTateguEnd()->click();
        if (plat::msgBoxCount() != boxes) break;
    }
    if (TateguPicture->logic().shown()) return;
    // The project's name and date standing typed are stored before it closes; a project whose
    // folder has gone is closed at once, and the project list shows.
    if (!storeProjectEntry(true, true)) return;
    panels_->ComFileOPRT_Click();
}

void frmKDMsiageStart::ComKosinRireki_Click()
{
    if (GridKosin->isVisible()) {
        // The focus goes back to the control that had it before the history opened, where the
        // user sees it again; it leaves the history first, so that closing it passes the focus
        // to no other control on the way.
        const bool hadFocus = GridKosin->isAncestorOf(QApplication::focusWidget());
        if (hadFocus) GridKosin->view()->clearFocus();
        GridKosin->hide();
        setButtonBack(ComKosinRireki, 0x00C0C0C0);
        ComKosinRireki->setText(QStringLiteral("更新履歴"));
        if (hadFocus) {
            QWidget* back = focusBeforeHistory_;
            if (back && back->isVisible() && back->isEnabled() && !coveredByPanel(back))
                back->setFocus(Qt::OtherFocusReason);
            else
                focusNextChild();
        }
        focusBeforeHistory_ = nullptr;
        return;
    }
    GridKosin->setScrollBars(flexScrollBarBoth);
    GridKosin->show();
    GridKosin->raise();
    setButtonBack(ComKosinRireki, 0x000080FF);
    ComKosinRireki->setText(QStringLiteral("更新履歴 閉じる"));
    // The history lies over the panels under it: the keys go to it, not to a control it hides.
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && coveredByPanel(focus)) {
        focusBeforeHistory_ = focus;
        GridKosin->SetFocus();
    }
}

// ---- hint label and progress bar during long steps ----------------------------------------------

void frmKDMsiageStart::hintShow(const QString& caption)
{
    setHintCaption(caption);
    DSp_KojiSelectIfmLabel();
}

void frmKDMsiageStart::hintCaption(const QString& caption) { setHintCaption(caption); }
void frmKDMsiageStart::hintHide() { KojiSelectIfmLabel->hide(); }

void frmKDMsiageStart::barUnderHint()
{
    Control_Move(ProgressBar, widthTw(KojiSelectIfmLabel), heightTw(KojiSelectIfmLabel),
                 leftTw(KojiSelectIfmLabel), topTw(KojiSelectIfmLabel) + heightTw(KojiSelectIfmLabel));
    ProgressBar->raise();
}

void frmKDMsiageStart::barPlace(double width, double height, double left, double top)
{
    moveTw(ProgressBar, left, top, width, height);
}

void frmKDMsiageStart::barRange(int min, int max)
{
    ProgressBar->setMin(min);
    ProgressBar->setMax(max);
}

void frmKDMsiageStart::barValue(int value) { ProgressBar->setValue(value); }

// Wherever a step placed it, the bar shows right under the hint label.
void frmKDMsiageStart::barVisible(bool visible)
{
    if (visible) barUnderHint();
    ProgressBar->setVisible(visible);
}

plat::WaitMeasures frmKDMsiageStart::barMeasures() const
{
    plat::WaitMeasures m;
    m.width = ScaleWidth();
    m.height = ScaleHeight();
    m.barHeight = heightTw(KojiSelectIfmLabel);
    return m;
}

// ---- events -------------------------------------------------------------------------------------

bool frmKDMsiageStart::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == KojiMeiText || watched == SekiDayText) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (t == QEvent::FocusIn) {
            if (watched == KojiMeiText) KojiMeiText_GotFocus();
            else SekiDayText_GotFocus();
        } else if (t == QEvent::Hide || (t == QEvent::Show && !box->hasFocus())) {
            // The entry colour shows only while the box really has the focus.
            setBoxColours(box, 0x00FFFFFF);
        } else if (t == QEvent::FocusOut) {
            // A message box or a menu taking the focus for a moment is no leaving of the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                setBoxColours(box, 0x00FFFFFF);
                // The focus stays where it went: a click on another control, or the screen
                // moving the focus itself, is not taken back to the date box.
                if (watched == KojiMeiText) nameCommit(false);
                else SekiDayText_LostFocus();
            }
        }
        return false;
    }
    if (watched == GridKojiList->view() && t == QEvent::FocusIn) {
        GridKojiList_Hint();
        return false;
    }
    if (watched == GridKojiList->view()->viewport() && t == QEvent::MouseMove) {
        const QPoint p = GridKojiList->view()->viewport()->mapTo(GridKojiList,
                                                                static_cast<QMouseEvent*>(event)->position().toPoint());
        moveCopyMarker(p.y());
        return false;
    }
    return plat::ui::Form::eventFilter(watched, event);
}
