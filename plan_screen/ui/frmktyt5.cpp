/*
 * The Qt form of the plan screen. Load builds the menus, the heading bar, the plan picture with
 * its two view windows, the calculator pad, the step buttons and the titles, then makes the
 * PlanScreen logic, which draws into an ImageSurface of the picture's size. Menu actions, buttons,
 * keys and mouse events call the logic's handlers and then sync. sync copies the logic's
 * PlanControls and state onto the widgets, and last of all carries out any hide or destroy the
 * logic asked for. The handlers use logic_ directly, so they rely on Load having made it;
 * showPlanScreen registers, loads and shows the form with the call's room, part and row.
 */
#include "plan_screen/ui/frmktyt5.h"

#include "core/screenfit.h"
#include "core/settings.h"
#include "core/ui/screenfit.h"
#include "plan_data/imagesurface.h"
#include "plan_screen/cmd_kyokai.h"
#include "plan_screen/cmd_region.h"
#include "plan_screen/ui/madesikipanel.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace plan_screen::ui {

using plat::ui::setBackColor;
using plat::ui::setKeyHandlers;
using plat::ui::vbKeyReturn;
using plat::ui::setForeColor;
using plat::ui::vbFont;
using plat::ui::entryCombo;

// The plan picture: the image the floor is drawn into, or the blue start background while no
// structural project is chosen. Mouse positions go to the logic in model millimetres.
class PlanPictureView : public QWidget {
public:
    // Mouse tracking lets moves reach the logic without a button held, and the widget paints every
    // pixel itself.
    PlanPictureView(frmKtyT5* form, QWidget* parent) : QWidget(parent), f_(form)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The start background is shown both before the logic exists and whenever the logic's
        // controls ask for it.
        if (!f_->logic_ || f_->logic_->controls.startBackground) {
            // Blue fading to black over the first 255 pixel rows.
            p.fillRect(rect(), Qt::black);
            // Each step paints a two-pixel band at row i - 2 in blue 255 - i. For example, i = 1
            // paints rows -1 and 0 in 254, and i = 255 paints rows 253 and 254 in 0. Rows further
            // down stay black.
            for (int i = 1; i <= std::min(height(), 255); ++i)
                p.fillRect(QRect(0, i - 2, width(), 2), QColor(0, 0, std::max(0, 255 - i)));
            return;
        }
        p.drawImage(0, 0, f_->planImage());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!f_->logic_) return;
        const QPointF m = f_->logic_->picture().toModel(e->position());
        // The left button gives 1, the right 2 and any other button 4, the codes the logic's mouse
        // handlers take.
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
        f_->logic_->t5Picture_MouseDown(button, m.x(), m.y());
        // Every press and every move is followed by sync, so the widgets show whatever the handler
        // left in the logic's controls.
        f_->sync();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!f_->logic_) return;
        const QPointF m = f_->logic_->picture().toModel(e->position());
        f_->logic_->t5Picture_MouseMove(m.x(), m.y());
        f_->sync();
    }

private:
    frmKtyT5* f_;
};

// A view window: its own image of the plan at its own scale. A press goes to the logic; when
// the logic starts a drag, the window follows the mouse and is dropped where it is let go.
class PlanWindowView : public QWidget {
public:
    PlanWindowView(frmKtyT5* form, int index, QWidget* parent) : QWidget(parent), f_(form), index_(index)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0x40));
        // Only a window drawn into an ImageSurface shows an image; any other surface leaves just
        // the dark blue fill.
        if (auto* s = dynamic_cast<plan_data::ImageSurface*>(f_->logic_->window(index_))) p.drawImage(0, 0, s->image());
        // A picture box's single border, so that the window stands out from the plan.
        p.setPen(QColor(0xC0, 0xC0, 0xC0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        PlanSurface* s = f_->logic_->window(index_);
        // A window index with no surface ignores the press.
        if (!s) return;
        const QPointF m = s->toModel(e->position());
        const int button = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
        f_->logic_->PicWindow_MouseDown(index_, button, m.x(), m.y(), e->position().toPoint());
        // The drag belongs to this window only when the logic, after the press, reports this index
        // as the dragged window.
        dragging_ = f_->logic_->dragWin() == index_;
        f_->sync();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Moves the window so that the point grabbed stays under the mouse, in the picture's
        // coordinates.
        if (dragging_) move(mapToParent(e->position().toPoint()) - f_->logic_->dragGrab());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (!dragging_) return;
        dragging_ = false;
        // The drop point goes to the logic in the picture's pixel coordinates, and sync then takes
        // the window's geometry from the logic's controls.
        f_->logic_->t5Picture_DragDrop(mapToParent(e->position().toPoint()));
        f_->sync();
    }

private:
    frmKtyT5* f_;
    int index_;
    bool dragging_ = false;
};

frmKtyT5::frmKtyT5()
{
    setObjectName(QString::fromLatin1(kName));
    setCaption(planScreenCaption());
}

frmKtyT5::~frmKtyT5() = default;

const QImage& frmKtyT5::planImage() const { return image_->image(); }

double frmKtyT5::nameLeft() const { return plat::ui::twX(CMDdspLabel->x()); }
// Both values are converted through plat::ui::twX, and a hidden command label counts as zero wide.
double frmKtyT5::nameWidth() const { return plat::ui::twX(CMDdspLabel->isHidden() ? 0 : CMDdspLabel->width()); }

void frmKtyT5::showMessage(const plan_geometry::CmdMsgLook& look)
{
    CMDIfmLabel->setText(look.text);
    setBackColor(CMDIfmLabel, look.back);
    setForeColor(CMDIfmLabel, look.fore);
    CMDIfmLabel->adjustSize();
    // The message is placed at look.left, converted through pxX, and centred in the heading bar's
    // height.
    CMDIfmLabel->move(plat::ui::pxX(look.left), (t5MidasiPicture->height() - CMDIfmLabel->height()) / 2);
}

void frmKtyT5::menuCommand(QAction* action, const QString& name, const QString& label)
{
    // Each command action is remembered with its command name, so sync enables it only while the
    // logic has that command. startCommand receives the label, padding included.
    commandItems_.push_back({action, name});
    connect(action, &QAction::triggered, this, [this, name, label] {
        logic_->startCommand(name, label);
        sync();
    });
}

namespace {

// The font of the heading's and the plan's buttons.
QFont buttonFontOf() { return vbFont(QStringLiteral("ＭＳ Ｐゴシック"), 9.75); }

QPushButton* makeButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setFont(buttonFontOf());
    return b;
}

}  // namespace

// The menu bar, `width` wide: the floors, the other structural project, the commands and 終了.
int frmKtyT5::createMenus(int width)
{
    const int W = width;
    // Menu bar.
    menu = new QMenuBar(this);
    menu->setNativeMenuBar(false);
    mnuTojyokai = menu->addAction(QStringLiteral("▲上階へ"));
    mnuToKakai = menu->addAction(QStringLiteral("▼下階へ"));
    mnuAnotherData = menu->addAction(QStringLiteral("他躯体データへ切替"));
    QMenu* sen = menu->addMenu(QStringLiteral("新境界線作図"));
    menuCommand(sen->addAction(QStringLiteral("作図")), QStringLiteral("境界線作図"), QStringLiteral("境界線作図"));
    QMenu* copy = sen->addMenu(QStringLiteral("コピー"));
    menuCommand(copy->addAction(QStringLiteral("平行コピー")), QStringLiteral("平行コピー"), QStringLiteral(" 平行コピー "));
    copy->addAction(QStringLiteral("対称コピー"));
    QMenu* del = menu->addMenu(QStringLiteral("--境界線削除--"));
    menuCommand(del->addAction(QStringLiteral("要素削除")), QStringLiteral("境界線要素削除"), QStringLiteral(" 境界線要素削除 "));
    menuCommand(del->addAction(QStringLiteral("矩囲削除")), QStringLiteral("境界線矩囲削除"), QStringLiteral(" 境界線矩囲削除 "));
    QMenu* len = menu->addMenu(QStringLiteral("長さ取得"));
    menuCommand(len->addAction(QStringLiteral("領域全周")), QStringLiteral("領域全周"), QStringLiteral(" 領域全周 "));
    len->addAction(QStringLiteral("線指示"));
    len->addAction(QStringLiteral("2点指示"));
    QMenu* area = menu->addMenu(QStringLiteral("---面積取得---"));
    menuCommand(area->addAction(QStringLiteral("矩形領域")), QStringLiteral("矩形領域"), QStringLiteral(" 矩形領域 "));
    menuCommand(area->addAction(QStringLiteral("境界線領域")), QStringLiteral("境界線領域"), QStringLiteral(" 境界線領域 "));
    area->addAction(QStringLiteral("３角領域"));
    KtyGamenEnd = menu->addAction(QStringLiteral("---終了---"));
    menu->setGeometry(0, 0, W, menu->sizeHint().height());
    // The bar's height comes from its size hint and is returned so the heading bar can go under
    // it.
    return menu->height();
}

// The heading bar under the menus at `top`, `width` wide: the floor heading, the command and
// hint labels and the view buttons. Its height follows the floor heading's font.
int frmKtyT5::createHeading(int top, int width, const core::FontSizeSet& fonts)
{
    const int menuH = top, W = width;
    // Heading bar: its height follows the floor heading's font.
    t5MidasiPicture = new QFrame(this);
    t5FlrMidasiLabel = new QLabel(QStringLiteral("楓丸躯体平面図"), t5MidasiPicture);
    t5FlrMidasiLabel->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), fonts.FontSize_0));
    t5FlrMidasiLabel->adjustSize();
    // The bar is a fifth higher than the floor heading, so a heading 20 pixels high gives a
    // 24-pixel bar.
    const int headH = int(1.2 * t5FlrMidasiLabel->height());
    t5MidasiPicture->setGeometry(0, menuH, W, headH);
    t5FlrMidasiLabel->move(0, (headH - t5FlrMidasiLabel->height()) / 2);
    const QFont small = vbFont(QStringLiteral("ＭＳ Ｐゴシック"), fonts.FontSize_M3);
    CMDdspLabel = new QLabel(t5MidasiPicture);
    CMDdspLabel->setFont(small);
    CMDdspLabel->setFrameShape(QFrame::Box);
    setBackColor(CMDdspLabel, Qt::black);
    setForeColor(CMDdspLabel, Qt::white);
    LabelKaku = new QLabel(t5MidasiPicture);
    LabelKaku->setFont(vbFont(QStringLiteral("ＭＳ Ｐゴシック"), fonts.FontSize_M3, true));
    LabelKaku->setFrameShape(QFrame::Box);
    LabelKaku->setAlignment(Qt::AlignCenter);
    LabelKaku->hide();
    CMDIfmLabel = new QLabel(t5MidasiPicture);
    CMDIfmLabel->setFont(small);
    CMDIfmLabel->setFrameShape(QFrame::Box);
    const int bh = QFontMetrics(small).height() + 4;
    const QFont buttonFont = buttonFontOf();
    // Square buttons, wide enough for W+ and W-.
    const int bw = std::max(bh, QFontMetrics(buttonFont).horizontalAdvance(QStringLiteral("W+")) + 8);
    const char* wari[6] = {"清", "移", "拡", "基", "縮", "undo"};
    // Buttons are placed right to left from the right edge: the help button and undo are two
    // widths wide, the rest one. With W = 1000 and bw = 24, help starts at 952, undo at 904, the
    // view buttons at 880 down to 784, W- at 760 and W+ at 736.
    ComHelpBotn = makeButton(QStringLiteral("？"), t5MidasiPicture);
    ComHelpBotn->setGeometry(W - 2 * bw, (headH - bh) / 2, 2 * bw, bh);
    int right = ComHelpBotn->x();
    for (int i = 5; i >= 0; --i) {
        WariCom[i] = makeButton(QString::fromUtf8(wari[i]), t5MidasiPicture);
        const int w = i == 5 ? 2 * bw : bw;
        WariCom[i]->setGeometry(right - w, (headH - bh) / 2, w, bh);
        right -= w;
        // Each view button passes its index to WariCom_Click, from 0 for 清 up to 5 for undo.
        connect(WariCom[i], &QPushButton::clicked, this, [this, i] {
            logic_->WariCom_Click(i);
            sync();
        });
    }
    ComKillWindow = makeButton(QStringLiteral("W-"), t5MidasiPicture);
    ComKillWindow->setGeometry(right - bw, (headH - bh) / 2, bw, bh);
    ComMakeWindow = makeButton(QStringLiteral("W+"), t5MidasiPicture);
    ComMakeWindow->setGeometry(right - 2 * bw, (headH - bh) / 2, bw, bh);
    connect(ComMakeWindow, &QPushButton::clicked, this, [this] {
        logic_->ComMakeWindow_Click();
        sync();
    });
    connect(ComKillWindow, &QPushButton::clicked, this, [this] {
        logic_->ComKillWindow_Click();
        sync();
    });
    return headH;
}

// The plan picture at `place`, with its two windows and the window-corner label.
void frmKtyT5::createPicture(const QRect& place, const core::FontSizeSet& fonts)
{
    t5Picture = new PlanPictureView(this, this);
    t5Picture->setObjectName(QStringLiteral("t5Picture"));
    t5Picture->setGeometry(place);
    // The windows are numbered 1 and 2; PicWindow[0] is not set here.
    for (int w = 1; w <= 2; ++w) PicWindow[w] = new PlanWindowView(this, w, t5Picture);

    WCLabel = new QLabel(t5Picture);
    WCLabel->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), fonts.FontSize_M4));
    setForeColor(WCLabel, 0x0000C0u);
    WCLabel->setAttribute(Qt::WA_TranslucentBackground);
    WCLabel->hide();
}

// The calculator panel of the plan, a quarter of the picture wide: its display combo box and
// its keys.
void frmKtyT5::createCalcPad(int picW, const core::FontSizeSet& fonts)
{
    CalcPicture = new QFrame(t5Picture);
    setBackColor(CalcPicture, 0x808080u);
    // The pad is a quarter of the picture wide and nine tenths as high as it is wide, so picW 1200
    // gives a 300 by 270 pad.
    const int cw = picW / 4, ch = int(0.9 * cw);
    CalcPicture->resize(cw, ch);
    CalcDspCombo = new QComboBox(CalcPicture);
    entryCombo(CalcDspCombo);
    CalcDspCombo->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), fonts.FontSize_0, true));
    // Typing passes the text to the calculator without a sync, while choosing a history entry does
    // sync.
    connect(CalcDspCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { logic_->calc().CalcDspCombo_Change(text); });
    connect(CalcDspCombo, &QComboBox::textActivated, this, [this](const QString& text) {
        logic_->calc().CalcDspCombo_Change(text);
        sync();
    });
    // Enter in the line is the Ret key. The box holds the focus and receives the keys.
    setKeyHandlers(CalcDspCombo, {.KeyDown =
                                      [this](int& keyCode, int) {
                                          if (keyCode != vbKeyReturn) return;
                                          // Clearing keyCode stops the Enter from going any
                                          // further.
                                          keyCode = 0;
                                          logic_->CalcCom_Click(kKeyRet);
                                          sync();
                                      },
                                  .KeyPress = {},
                                  .KeyUp = {}});
    const int comboW = 9 * cw / 10;
    CalcDspCombo->setGeometry((cw - comboW) / 2, ch / 20, comboW, CalcDspCombo->sizeHint().height());
    // Keys are a fifth of the combo wide and 0.8 of that high. Key row 0 sits at three quarters of
    // the pad's height, or higher when the pad is too short for a key below it. In the 300 by 270
    // pad this gives a 270-wide combo, 54 by 43 keys, row 0 at 202, and higher rows stacked upward
    // from there.
    const int kw = comboW / 5, kh = int(0.8 * kw);
    const int key0Top = std::min(15 * ch / 20, ch - kh - 2);
    for (int k = 0; k < kKeyCount; ++k) {
        auto* b = new QPushButton(k == kKeyRet ? QStringLiteral("↵") : CalcKey_Caption(k), CalcPicture);
        const double size = k == kKeyBS ? fonts.FontSize_M4 : k == kKeyComma ? fonts.FontSize_P6 : fonts.FontSize_M1;
        // Key fonts are capped at 0.55 of the key height, so small keys never take a font larger
        // than they can hold.
        b->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), std::min<double>(size, kh * 0.55)));
        const KeyCell c = CalcKey_Cell(k);
        b->setGeometry(CalcDspCombo->x() + c.col * kw, key0Top - c.row * kh, kw, kh);
        CalcCom[size_t(k)] = b;
        connect(b, &QPushButton::clicked, this, [this, k] {
            logic_->CalcCom_Click(k);
            sync();
        });
    }
    CalcPicture->hide();
}

// The end buttons of a pick (指示終了) and of provisional lines (境界仮線終了), hidden
// until a command shows them.
void frmKtyT5::createStepButtons(int picW, const core::FontSizeSet& fonts)
{
    const QFont stepFont = vbFont(QStringLiteral("ＭＳ ゴシック"), fonts.FontSize_M4);
    const int sw = picW / 7;
    SijiEndCom = makeButton(QStringLiteral("指示終了"), t5Picture);
    SijiEndCom->setFont(stepFont);
    // The button is a seventh of the picture wide, and as high as the larger of a quarter of that
    // width or a line of the step font plus 4.
    SijiEndCom->resize(sw, std::max(sw / 4, QFontMetrics(stepFont).height() + 4));
    SijiEndCom->hide();
    KariEndCom = makeButton(QStringLiteral("境界仮線終了"), t5Picture);
    KariEndCom->setFont(stepFont);
    setBackColor(KariEndCom, 0xE0E0E0u);
    KariEndCom->resize(SijiEndCom->size());
    KariEndCom->hide();
}

// The title labels and the project hint of the start background.
void frmKtyT5::createTitles(int picW, int picH, const core::FontSizeSet& fonts)
{
    const QFont title = vbFont(QStringLiteral("ＭＳ Ｐゴシック"), 4 * fonts.FontSize_M4, true);
    LabelT5Tytle1 = new QLabel(QStringLiteral("vave｢楓丸くん｣"), t5Picture);
    LabelT5Tytle2 = new QLabel(QStringLiteral("vave｢楓丸くん｣"), t5Picture);
    for (QLabel* l : {LabelT5Tytle2, LabelT5Tytle1}) {
        l->setFont(title);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->adjustSize();
    }
    setForeColor(LabelT5Tytle1, 0xFF8080u);
    setForeColor(LabelT5Tytle2, palette().color(QPalette::ButtonText));
    LabelT5Tytle1->move((picW - LabelT5Tytle1->width()) / 2, picH / 15);
    // LabelT5Tytle2 carries the same title moved up and left by 4 × FontSize_M4 + 20, converted
    // through pxX, and stays beneath LabelT5Tytle1.
    const int shift = int(std::lround(plat::ui::pxX(4 * fonts.FontSize_M4 + 20)));
    LabelT5Tytle2->move(LabelT5Tytle1->x() - shift, LabelT5Tytle1->y() - shift);
    LabelT5Tytle1->raise();
    T5KojiSelectIfmLabel = new QLabel(t5Picture);
    T5KojiSelectIfmLabel->setFont(vbFont(QStringLiteral("ＭＳ Ｐゴシック"), fonts.FontSize_M3));
    T5KojiSelectIfmLabel->setAttribute(Qt::WA_TranslucentBackground);
    setForeColor(T5KojiSelectIfmLabel, 0x00FFFFu);
    T5KojiSelectIfmLabel->hide();
}

// The menus and end buttons that run the logic's handlers.
void frmKtyT5::connectCommands()
{
    connect(mnuTojyokai, &QAction::triggered, this, [this] {
        logic_->mnuTojyokai_Click();
        sync();
    });
    connect(mnuToKakai, &QAction::triggered, this, [this] {
        logic_->mnuToKakai_Click();
        sync();
    });
    connect(mnuAnotherData, &QAction::triggered, this, [this] {
        logic_->mnuAnotherData_Click();
        sync();
    });
    connect(KtyGamenEnd, &QAction::triggered, this, [this] {
        logic_->KtyGamenEnd_Click();
        sync();
    });
    connect(SijiEndCom, &QPushButton::clicked, this, [this] {
        logic_->SijiEndCom_Click();
        sync();
    });
    connect(KariEndCom, &QPushButton::clicked, this, [this] {
        logic_->KariEndCom_Click();
        sync();
    });
}

void frmKtyT5::Load()
{
    core::AppState& st = core::state();
    // The calculation sheet's whole place: a sheet showing round the plan screen, which does not
    // hold the sheet back, would take clicks meant for the plan. The plan picture, 1.414 times as
    // wide as high, stands in the middle of it.
    QRect sheet(QPoint(0, 0), plat::ui::screenPixels());
    if (plat::ui::Form* k = plat::ui::forms().form(QString::fromLatin1(core::screens::kSheet)))
        if (k->isVisible() || k->height() > 0) sheet = k->geometry();
    const int H = sheet.height();
    const int W = std::min(sheet.width(), plat::ui::screenPixels().width());
    setGeometry(sheet.left(), sheet.top(), W, H);
    core::FontSizeSet fonts = core::ui::fontsOf(this);
    // When the form gives no usable font set, one is made from the form's height through twY. The
    // application's font set is filled only when it has none yet.
    if (fonts.FontSize_0 <= 0) fonts = core::fontSizeSetFor(core::fontBaseSize(plat::ui::twY(H)));
    st.fonts = st.fonts.FontSize_0 > 0 ? st.fonts : fonts;

    const int menuH = createMenus(W);
    const int headH = createHeading(menuH, W, fonts);

    // Plan picture: 1.414 times as wide as high, centred.
    const int picTop = menuH + headH + headH / 20;
    // For example, with H 1000, a 24-pixel menu and a 30-pixel heading, the picture's top is 55,
    // its height int(0.93 × 976) − 30 = 877, and its width int(1.414 × 877) = 1240 unless W is
    // narrower.
    const int picH = int(0.93 * (H - menuH)) - headH;
    const int picW = std::min(int(1.414 * picH), W);
    createPicture(QRect((W - picW) / 2, picTop, picW, picH), fonts);
    createCalcPad(picW, fonts);
    createStepButtons(picW, fonts);
    createTitles(picW, picH, fonts);

    // The logic, drawing into images of the picture's size.
    auto picture = std::make_unique<plan_data::ImageSurface>(QSize(picW, picH));
    // image_ keeps a plain pointer to the picture surface before ownership moves into the logic,
    // and planImage reads through it.
    image_ = picture.get();
    QStringList own;
    // Empty paths are left out of the logic's list of own paths.
    if (!st.store.DataPath.isEmpty()) own << st.store.DataPath;
    if (!st.store.MasterDrv.isEmpty()) own << core::LibraryPath(st.store.MasterDrv);
    logic_ = std::make_unique<PlanScreen>(
        st, *this, std::move(picture),
        [](QSize size) { return std::make_unique<plan_data::ImageSurface>(size); }, own);
    registerKyokaiCommands(*logic_);
    registerRegionCommands(*logic_);
    logic_->Load();

    connectCommands();
    PictureMakeSiki = new MadeSikiPanel(t5Picture, fonts.FontSize_M6);
    connect(PictureMakeSiki->ComKsanGyoOKend, &QPushButton::clicked, this, [this] {
        ComKsanGyoOKend_Click(*logic_);
        sync();
    });
    // beforeFolderBrowse lets the logic bring the widgets up to date before a folder browser
    // opens.
    logic_->beforeFolderBrowse = [this] { sync(); };
    // sync places the picture at pictureTop_ while the heading bar shows, and at startTop_ while
    // it is hidden.
    pictureTop_ = picTop;
    startTop_ = menuH;
    sync();
}

void frmKtyT5::Activate()
{
    // The folder browser comes up over the start background.
    sync();
    logic_->Activate();
    sync();
}

void frmKtyT5::KeyDown(int& keyCode, int shift)
{
    (void)shift;
    if (keyCode != 27) return;
    // ESC ends a command in progress as a right click does; with none it leaves the screen.
    if (!logic_->editCmd().name.isEmpty() || !logic_->viewCmd().Name.isEmpty() || logic_->calc().visible)
        logic_->Cmd_Cancel();
    else
        logic_->KtyGamenEnd_Click();
    sync();
}

void frmKtyT5::Unload(int& cancel)
{
    // Closing is held back only while the form is shown and MadeRows_MayGo declines.
    if (isVisible() && logic_ && !logic_->MadeRows_MayGo(QStringLiteral("画面を閉じる"))) cancel = 1;
}

void frmKtyT5::layoutHeading()
{
    t5FlrMidasiLabel->adjustSize();
    CMDdspLabel->adjustSize();
    // An empty command label is hidden, and LabelKaku then starts where the command label would
    // have stood.
    CMDdspLabel->setVisible(!CMDdspLabel->text().isEmpty());
    const int h = t5MidasiPicture->height();
    CMDdspLabel->move(t5FlrMidasiLabel->x() + t5FlrMidasiLabel->width(), (h - CMDdspLabel->height()) / 2);
    LabelKaku->move(CMDdspLabel->x() + (CMDdspLabel->isVisible() ? CMDdspLabel->width() : 0), CMDdspLabel->y());
}

void frmKtyT5::placeCorner(QWidget* w, Quadrant q, int margin)
{
    // When Corner_Place gives no position, the widget stays where it was.
    if (const std::optional<QPoint> at = Corner_Place(q, t5Picture->size(), w->size(), margin)) w->move(*at);
}

void frmKtyT5::sync()
{
    // syncing_ stops a nested sync from running while one is already under way.
    if (!logic_ || syncing_) return;
    syncing_ = true;
    PlanScreen& s = *logic_;
    const PlanControls& c = s.controls;
    if (!c.caption.isEmpty()) setCaption(c.caption);
    t5MidasiPicture->setVisible(c.headingVisible);
    // Without a structural project the picture takes the heading bar's place too.
    t5Picture->move(t5Picture->x(), c.headingVisible ? pictureTop_ : startTop_);
    t5FlrMidasiLabel->setText(c.floorHeading);
    CMDdspLabel->setText(c.cmdName);
    layoutHeading();
    // The message label keeps its distance from the command label.
    if (!s.cmdMsg().shown().isEmpty() && !s.cmdMsg().waiting()) s.cmdMsg().CmdMsg_Dsp();
    // The snapped turn stands right of the message.
    LabelKaku->setText(c.angleText);
    LabelKaku->adjustSize();
    LabelKaku->move(CMDIfmLabel->x() + CMDIfmLabel->width(), CMDIfmLabel->y());
    LabelKaku->setVisible(c.angleVisible);
    LabelT5Tytle1->setVisible(c.titleVisible);
    LabelT5Tytle2->setVisible(c.titleVisible);
    T5KojiSelectIfmLabel->setText(c.hintText);
    T5KojiSelectIfmLabel->adjustSize();
    T5KojiSelectIfmLabel->move((t5Picture->width() - T5KojiSelectIfmLabel->width()) / 2,
                               LabelT5Tytle1->y() + LabelT5Tytle1->height() + T5KojiSelectIfmLabel->height());
    T5KojiSelectIfmLabel->setVisible(c.hintVisible);

    for (QPushButton* b : WariCom) b->setVisible(c.viewButtonsVisible);
    ComMakeWindow->setVisible(c.viewButtonsVisible);
    ComKillWindow->setVisible(c.viewButtonsVisible);
    ComHelpBotn->setVisible(c.helpVisible);
    ComMakeWindow->setEnabled(c.wPlusEnabled);
    ComKillWindow->setEnabled(c.wMinusEnabled);
    // WariCom[2] is the 拡 button.
    WariCom[2]->setEnabled(c.zoomEnabled);
    mnuTojyokai->setEnabled(c.floorItemsEnabled);
    mnuToKakai->setEnabled(c.floorItemsEnabled);
    for (const auto& [action, name] : commandItems_) action->setEnabled(s.hasCommand(name));

    for (int w = 1; w <= 2; ++w) {
        PicWindow[w]->setGeometry(c.winRect[w]);
        PicWindow[w]->setVisible(c.winVisible[w]);
        // Each shown window is repainted on every sync.
        if (c.winVisible[w]) PicWindow[w]->update();
    }
    WCLabel->setText(s.viewCmd().GuideText);
    WCLabel->adjustSize();
    WCLabel->move((t5Picture->width() - WCLabel->width()) / 2, 2);
    WCLabel->setVisible(c.wcVisible && !s.viewCmd().GuideText.isEmpty());
    WCLabel->raise();

    PlanCalc& calc = s.calc();
    // The history is reloaded only when its length differs from the combo's item count.
    if (CalcDspCombo->count() != int(calc.history.size())) {
        CalcDspCombo->clear();
        for (const QString& h : calc.history) CalcDspCombo->addItem(h);
    }
    plat::ui::setStoredText(CalcDspCombo, calc.comboText);
    placeCorner(CalcPicture, c.calcCorner, CalcPicture->width() / 20);
    CalcPicture->setVisible(calc.visible);
    if (s.takeCalcFocus()) CalcDspCombo->setFocus();
    placeCorner(SijiEndCom, c.sijiEndCorner, SijiEndCom->width() / 10);
    SijiEndCom->setVisible(c.sijiEndVisible);
    KariEndCom->setText(c.kariEndReal ? QStringLiteral("実線終了") : QStringLiteral("境界仮線終了"));
    setBackColor(KariEndCom, c.kariEndReal ? 0xC0FFFFu : 0xE0E0E0u);
    placeCorner(KariEndCom, c.kariEndCorner, KariEndCom->width() / 20);
    KariEndCom->setVisible(c.kariEndVisible);
    PictureMakeSiki->sync(MakeSiki_Rows(s.state().t5), s.regions.panelVisible, s.regions.panelCorner);
    // What the step in progress waits for stands above the made-rows panel, which may share its
    // corner: 指示終了 goes to the click's corner, the panel away from an earlier click.
    SijiEndCom->raise();
    KariEndCom->raise();
    CalcPicture->raise();
    t5Picture->update();
    // syncing_ is cleared before Hide and UnloadMe run, so neither is carried out under the guard
    // against nested syncs.
    syncing_ = false;

    if (s.takeHide()) Hide();
    if (s.takeDestroy()) {
        // No structural project: the screen goes and the sheet takes the focus back.
        UnloadMe();
        if (plat::ui::Form* k = plat::ui::forms().form(QString::fromLatin1(core::screens::kSheet))) k->activateWindow();
    }
}

void showPlanScreen(const QString& kojiFolder, int room, int part, int row)
{
    plat::ui::FormManager& forms = plat::ui::forms();
    const QString name = QString::fromLatin1(frmKtyT5::kName);
    // The factory is registered once per name, and later calls reuse it.
    if (!forms.isRegistered(name)) forms.registerForm(name, [] { return new frmKtyT5; });
    // An empty folder keeps the project folder already set.
    core::state().project.KojiFolder = kojiFolder.isEmpty() ? core::state().project.KojiFolder : kojiFolder;
    // An existing form is given the call's room, part and row directly; otherwise the form is
    // loaded first and then given them.
    if (auto* f = forms.form<frmKtyT5>(name)) f->logic().call = {room, part, row};
    else if (auto* made = qobject_cast<frmKtyT5*>(forms.Load(name))) made->logic().call = {room, part, row};
    forms.Show(name);
}

}  // namespace plan_screen::ui
