/*
 * Builds the totals screen: five tab pages, each holding a part table (FlexGrid), its own print
 * button and a Syukei1GridModel bound to the shared logic_, plus a row of buttons above the tabs.
 * Load sets fonts and hides every control. Activate fits the font, runs logic_.Activate and lays
 * out and fills the grids in SYUKEYGrid_Dsp. Each click or tab switch goes to logic_ first, then
 * sync() copies back the merged-value row, the 統合終了 button and any focus request. ComSyukei2_Click
 * switches between the part tabs and the second-order panel. Unload saves that panel before logic_
 * deletes the merged master files.
 */
#include "totals/ui/frmkdmsiagesyukey.h"

#include "printing/totals1print.h"
#include "printing/totals2print.h"
#include "printing/ui/printtyupanel.h"

#include "core/state.h"
#include "core/ui/formhelpers.h"
#include "core/ui/screenfit.h"
#include "platform/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"
#include "platform/ui/waitdisplay.h"
#include "totals/syukei1model.h"
#include "totals/ui/syukei2picture.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

#include <cmath>

using namespace plat::ui;

namespace {

// Every font the screen and its grids set uses this face; the size varies, and the grids use
// SyukeiFontSize.
const QString kFontName = QStringLiteral("ＭＳ ゴシック");

// Creates a child push button with the given caption and object name; Enter presses it once it has
// the focus.
QPushButton* button(QWidget* parent, const QString& caption, const char* objectName)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(true);  // Enter on a focused button presses it
    return b;
}

// Turns Qt alignment flags into the grid's code h * 3 + 1, with h = 0 for left, 1 for centre, 2
// for right. For example AlignRight gives 7 and AlignHCenter gives 4. Centre is tested first, so a
// value with both bits set counts as centre.
int flexAlignOf(int qtAlign)
{
    const int h = (qtAlign & Qt::AlignHCenter) ? 1 : (qtAlign & Qt::AlignRight) ? 2 : 0;
    return h * 3 + 1;  // vertically centred
}

}  // namespace

frmKDMsiageSYUKEY::frmKDMsiageSYUKEY()
{
    setControlBox(false);
    setBackColor(this, 0x00E0E0E0u);
    SYUKEYTab = new TabControl(this);
    SYUKEYTab->setObjectName(QStringLiteral("SYUKEYTab"));
    SYUKEYTab->setTabs(5);
    SYUKEYTab->setToolTip(QStringLiteral("クリックすると(床～天井)を切替えます。"));
    for (int t = 0; t < 5; ++t) {
        FlexGrid* g = new FlexGrid(SYUKEYTab->page(t));
        g->setObjectName(QStringLiteral("SYUKEYGrid%1").arg(t));
        g->setToolTip(t == 0 ? QStringLiteral("同じ単位の細目を統合する場合、合計数値をｸﾘｯｸします。")
                             : QStringLiteral("摘要値だけが違う細目を統合する場合、合計数値をｸﾘｯｸします。"));
        // t is captured by value, so each grid reports its own index to SYUKEYGrid_Click.
        g->Click = [this, t] { SYUKEYGrid_Click(t); };
        // Key presses in a grid reach KeyDown, which acts only on ESC.
        g->KeyDown = [this](int& keyCode, int shift) { KeyDown(keyCode, shift); };
        SYUKEYGrid[size_t(t)] = g;
        QPushButton* p = button(SYUKEYTab->page(t), QStringLiteral("室別印刷"), "ComSyukeyECHinsatu");
        connect(p, &QPushButton::clicked, this, [this] { ComSyukeyECHinsatu_Click(); });
        ComSyukeyECHinsatu[size_t(t)] = p;
        // Tabs 0..4 show parts 1..5, so each model is given t + 1.
        models_[size_t(t)] = new totals::Syukei1GridModel(logic_, t + 1, this);
    }
    // The tab control passes the previous tab; the handler reads the current one itself.
    SYUKEYTab->Click = [this](int previous) { SYUKEYTab_Click(previous); };
    ComSyukeyEnd = button(this, QStringLiteral("集計表閉じる[ESC]"), "ComSyukeyEnd");
    connect(ComSyukeyEnd, &QPushButton::clicked, this, [this] { ComSyukeyEnd_Click(); });
    ComSyukeyALLinsatu = button(this, QStringLiteral("床～天井 印刷"), "ComSyukeyALLinsatu");
    connect(ComSyukeyALLinsatu, &QPushButton::clicked, this, [this] { ComSyukeyALLinsatu_Click(); });
    ComSyukei2 = button(this, QStringLiteral("２次集計へ"), "ComSyukei2");
    connect(ComSyukei2, &QPushButton::clicked, this, [this] { ComSyukei2_Click(); });
    Syukei2Picture = new totals::Syukei2Picture(this);
    Syukei2Picture->hide();
    connect(Syukei2Picture->ComKMKinsatu, &QPushButton::clicked, this, [this] { ComKMKinsatu_Click(); });
    ComTogoEnd = button(this, QStringLiteral("統合終了"), "ComTogoEnd");
    connect(ComTogoEnd, &QPushButton::clicked, this, [this] { ComTogoEnd_Click(); });
    ProgressBar = new plat::ui::ProgressBar(this);
    // The wait display moves the progress bar through Control_Move with the width, height, left
    // and top it is given.
    wait_ = std::make_unique<plat::ui::ScreenBar>(
        this, ProgressBar, nullptr, [this](double w, double h, double l, double t) {
            core::ui::Control_Move(ProgressBar, w, h, l, t);
        });
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));

    // The box: a fifth of the tabs wide, a quarter of that high, centred on the screen. The stop
    // button: as large as 床～天井 印刷, right beside ２次集計へ.
    PrintTyu = new printing::ui::PrintTyuPanel(this, QStringLiteral("プリンタ強制停止"));
    PrintTyu->placeBox = [this](QFrame* box, QLabel* label) {
        // With tabs 12000 twips wide, the box is 2400 wide and 600 high.
        const int w = SYUKEYTab->width() / 5, h = w / 4;
        box->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
        printing::ui::PrintTyuPanel::centreLabel(box, label, 10);
    };
    PrintTyu->placeStop = [this](QPushButton* stop) {
        printing::ui::PrintTyuPanel::stopFont(stop, 8);
        // The stop button starts at ２次集計へ's right edge, at the height and size of 床～天井 印刷.
        stop->setGeometry(ComSyukei2->x() + ComSyukei2->width(), ComSyukeyALLinsatu->y(),
                          ComSyukeyALLinsatu->width(), ComSyukeyALLinsatu->height());
    };
}

frmKDMsiageSYUKEY::~frmKDMsiageSYUKEY() = default;

void frmKDMsiageSYUKEY::Load()
{
    core::AppState& st = core::state();
    // Twips per pixel are stored in the shared state for later use.
    st.PrnTwipsX = float(twipsPerPixelX());
    st.PrnTwipsY = float(twipsPerPixelY());
    float w = 0, h = 0;
    core::ui::ScreenFit_FontSet(this, st.fonts, w, h);
    setFont(vbFont(kFontName, st.fonts.FontSize_0));
    core::ui::StartFormLeft_Place(this, w);
    setTop(core::ui::AboveCentreTop(h));
    // The first font that lets 50 lines of text fit the screen's height.
    if (SyukeiFontSize == 0) {
        const core::FontSizeSet& f = st.fonts;
        const float sizes[] = {f.FontSize_0, f.FontSize_M1, f.FontSize_M3, f.FontSize_M3,
                               f.FontSize_M4, f.FontSize_M5, f.FontSize_M6};
        for (float size : sizes) {
            setFont(vbFont(kFontName, size));
            if (50 * textHeightTw(font(), QStringLiteral("国")) <= Height()) {
                SyukeiFontSize = size;
                break;
            }
        }
    }
    // Everything stays hidden until SYUKEYGrid_Dsp shows the first tab's controls.
    for (QWidget* c : std::initializer_list<QWidget*>{SYUKEYTab, ProgressBar, ComTogoEnd, ComSyukeyEnd,
                                                      ComSyukei2, ComSyukeyALLinsatu, Syukei2Picture,
                                                      PrintTyu->PicPrintTyuu(), PrintTyu->comPrintStop()})
        c->hide();
    for (QPushButton* p : ComSyukeyECHinsatu) p->hide();
}

// Unlike Load, this tests the inner height (ScaleHeight) and always sets the size again. If 5
// points still does not fit, the loop ends with size just below 5, which becomes SyukeiFontSize
// while the form keeps the last size it set.
void frmKDMsiageSYUKEY::FormFontSize_Fit()
{
    // From 10 points down in steps of a tenth (kept in single precision) to the first size
    // at which 50 lines fit the inner height.
    float size = 10.0f;
    while (size >= 5.0f) {
        SyukeiFontSize = size;
        setFont(vbFont(kFontName, size));
        if (50 * textHeightTw(font(), QStringLiteral("国")) <= ScaleHeight()) return;
        size += -0.1f;
    }
    SyukeiFontSize = size;
}

plat::WaitDisplay* frmKDMsiageSYUKEY::waitDisplay() { return wait_.get(); }

void frmKDMsiageSYUKEY::Activate()
{
    // The font must be fitted first, because the bar's size below is measured in widths of 国 in
    // that font.
    FormFontSize_Fit();
    const core::AppState& st = core::state();
    const totals::SyukeiContext context{st.project.KojiFolder, st.project.KojiName,
                                        st.master.MasterFolder, st.store.ProgDrv};
    const double kuni = textWidthTw(font(), QStringLiteral("国"));
    // The bar is half the inner width wide and two 国 high, centred across and 200 twips above the
    // middle. With ScaleWidth 20000 it is 10000 wide with its left edge at 5000.
    core::ui::Control_Move(ProgressBar, ScaleWidth() / 2, 2 * kuni, (ScaleWidth() - ScaleWidth() / 2) / 2,
                           (ScaleHeight() - kuni) / 2 - 200);
    logic_.Activate(context);
    // The second-order panel gets the units read by the activation before it can be entered.
    Syukei2Picture->logic().setTaniList(logic_.taniList());
    setCaption(logic_.caption());
    SYUKEYGrid_Dsp();
}

void frmKDMsiageSYUKEY::SYUKEYGrid_Dsp()
{
    const double sw = ScaleWidth(), sh = ScaleHeight();
    // The tab control and its grids keep their proportions of the screen but never reach past
    // the screen's or the tab control's lower edge, whatever the height of the tab row.
    const double tabW = 0.975 * sw, tabH = std::min(0.95 * sh, sh - twY(pxY(0.05 * sh)));
    SYUKEYTab->hide();
    core::ui::Control_Move(SYUKEYTab, tabW, tabH, (sw - tabW) / 2, 0.05 * sh);
    // Grids start three tab-row heights down; the part's print button sits halfway up that band.
    const double gTop = 3 * SYUKEYTab->TabHeight();
    // The grid's height is also kept two pixels short of the room below gTop.
    const double gw = 0.95 * tabW, gh = std::min(0.9 * tabH, twY(pxY(tabH) - pxY(gTop) - 2));
    const double inH = textHeightTw(font(), QStringLiteral("印刷"));
    for (int t = 0; t < 5; ++t) {
        SYUKEYTab->setTabCaption(t, logic_.PosNameList()[size_t(t)]);
        FlexGrid* g = SYUKEYGrid[size_t(t)];
        core::ui::Control_Move(g, gw, gh, (tabW - gw) / 2, gTop);
        QPushButton* p = ComSyukeyECHinsatu[size_t(t)];
        p->setFont(font());
        p->setText(logic_.PosNameList()[size_t(t)] + QStringLiteral("だけ印刷"));
        core::ui::Control_Move(p, gw / 5, 2 * inH, (tabW - gw) / 2, gTop / 2);
        // Each grid is rebuilt from its model, so returning from the second-order view shows the
        // merges as they stand.
        fillGrid(t);
    }
    // The buttons above the tabs.
    const double bw = tabW / 5, bh = 2 * inH, bTop = (0.05 * sh - bh) / 2, left = (sw - tabW) / 2;
    ComSyukeyALLinsatu->setText(logic_.PosNameList()[0] + QStringLiteral("～") +
                                logic_.PosNameList()[4] + QStringLiteral("印刷"));
    QPushButton* row[] = {ComSyukeyEnd, ComSyukeyALLinsatu, ComSyukei2};
    for (int i = 0; i < 3; ++i) {
        row[i]->setFont(font());
        core::ui::Control_Move(row[i], bw, bh, left + i * bw, bTop);
    }
    ComTogoEnd->setFont(font());
    core::ui::Control_Move(ComTogoEnd, bw, bh, left + tabW - bw, bTop);
    {
        // The tab is set to 0 with Click detached and signals blocked, so logic_ is not told. It
        // keeps its own tab and any pending merge selection.
        const QSignalBlocker quiet(this);
        auto click = std::exchange(SYUKEYTab->Click, nullptr);
        SYUKEYTab->setTab(0);
        SYUKEYTab->Click = std::move(click);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{SYUKEYTab, SYUKEYGrid[0], ComSyukeyALLinsatu,
                                                      ComSyukeyEnd, ComSyukei2, ComSyukeyECHinsatu[0]})
        w->show();
    // Applies the merged-value row, 統合終了 and any pending focus request.
    sync();
    SYUKEYGrid[0]->SetFocus();
}

void frmKDMsiageSYUKEY::fillGrid(int t)
{
    FlexGrid* g = SYUKEYGrid[size_t(t)];
    totals::Syukei1GridModel* m = models_[size_t(t)];
    // The model is reset first, so the row and column counts below are the ones the logic has now.
    m->reset();
    const int rows = m->rowCount(), cols = m->columnCount();
    const QFont f = vbFont(kFontName, SyukeiFontSize);
    g->setRedraw(false);
    g->Clear();
    g->setMergeCells(flexMergeNever);
    g->setRows(rows);
    g->setCols(cols);
    g->setFixedCols(3);
    g->setFixedRows(totals::kHeadRows);
    g->setHighLight(flexHighlightNever);
    g->setWordWrap(true);
    g->setFont(f);
    g->setColWidth(0, textWidthTw(f, QStringLiteral("室No*")));
    g->setColWidth(1, textWidthTw(f, QStringLiteral("地下*")));
    g->setColWidth(2, textWidthTw(f, QStringLiteral("１部３屋５名７称***")));
    const double itemW = textWidthTw(f, QStringLiteral("１２３４５*"));
    // The last column and the last row are left out of these width and height loops.
    for (int c = 3; c < cols - 1; ++c) g->setColWidth(c, itemW);
    const double h = 1.2 * textHeightTw(f, QStringLiteral("愛"));
    for (int r = 0; r < rows - 1; ++r) g->setRowHeight(r, h);
    // The heading rows 2 to 4 are made two or three lines high for word-wrapped texts.
    g->setRowHeight(2, 2 * h);
    g->setRowHeight(3, 3 * h);
    g->setRowHeight(4, 3 * h);
    for (int c = 3; c < cols; ++c) g->setColAlignment(c, flexAlignRightCenter);
    // Texts, then the alignment and colour of the cells that differ from their column's, a run
    // of equal cells of a row at a time.
    g->setFillStyle(flexFillRepeat);
    for (int r = 0; r < rows; ++r) {
        const bool heading = r < totals::kHeadRows;
        int runStart = 0;
        QVariant runAlign, runBack;
        // Writes the run [runStart, end). Alignment is written only in heading rows or for runs
        // starting in the three fixed columns; the background only when it is nonzero. Empty runs
        // are skipped.
        auto flush = [&](int end) {
            if (end <= runStart) return;
            // -1 when the model gives no alignment for the run.
            const int a = runAlign.isValid() ? flexAlignOf(runAlign.toInt()) : -1;
            const quint32 back = runBack.toUInt();
            if ((heading || runStart < 3) || back != 0) {
                g->setRow(r);
                g->setCol(runStart);
                g->setRowSel(r);
                g->setColSel(end - 1);
                if (heading || runStart < 3) g->setCellAlignment(a);
                if (back != 0) g->setCellBackColor(back);
            }
        };
        for (int c = 0; c < cols; ++c) {
            const QModelIndex i = m->index(r, c);
            g->setTextMatrix(r, c, m->text(r, c));
            const QVariant a = m->data(i, Qt::TextAlignmentRole);
            const QVariant b = m->data(i, totals::Syukei1GridModel::BackColorRole);
            // Room cells of the item columns keep their column's alignment.
            const bool split = c == 3 || a != runAlign || b != runBack;
            if (c == 0 || split) {
                flush(c);
                runStart = c;
                runAlign = a;
                runBack = b;
            }
        }
        flush(cols);
    }
    // Fill goes back to single cells before merging. Heading rows 0 to 7 and the three fixed
    // columns may merge equal neighbouring cells.
    g->setFillStyle(flexFillSingle);
    for (int r = 0; r < totals::kGokeiRow; ++r) g->setMergeRow(r, true);
    for (int c = 0; c < 3; ++c) g->setMergeCol(c, true);
    g->setMergeCells(flexMergeFree);
    // Leaves the cursor on cell (0, 0) with a one-cell selection.
    g->setRow(0);
    g->setCol(0);
    g->setRowSel(0);
    g->setColSel(0);
    g->setRedraw(true);
}

void frmKDMsiageSYUKEY::sync()
{
    // The merged-value row of every grid, and 統合終了 while a selection is pending.
    for (int t = 0; t < 5; ++t) {
        FlexGrid* g = SYUKEYGrid[size_t(t)];
        totals::Syukei1GridModel* m = models_[size_t(t)];
        // Only row 7 is synced, because a merge or an undo changes only what that row shows.
        const int r = totals::kTogoRow;
        for (int c = 3; c < g->Cols(); ++c) {
            const QString text = m->text(r, c);
            // Unchanged cells are skipped. Changed cells get their text and alignment, and the
            // current cell is put back so the user's position does not move.
            if (g->TextMatrix(r, c) == text) continue;
            g->setTextMatrix(r, c, text);
            const int keepRow = g->Row(), keepCol = g->Col();
            g->setRow(r);
            g->setCol(c);
            g->setCellAlignment(flexAlignOf(m->data(m->index(r, c), Qt::TextAlignmentRole).toInt()));
            g->setRow(keepRow);
            g->setCol(keepCol);
        }
    }
    ComTogoEnd->setVisible(logic_.togoEndShown());
    int row = 0, col = 0;
    // The logic's one-shot focus request applies to the grid of the tab now shown.
    if (logic_.takeFocus(row, col)) {
        FlexGrid* g = SYUKEYGrid[size_t(SYUKEYTab->Tab())];
        g->setRow(row);
        g->setCol(col);
        g->SetFocus();
    }
}

void frmKDMsiageSYUKEY::SYUKEYTab_Click(int /*previousTab*/)
{
    const int t = SYUKEYTab->Tab();
    // The logic gives up any pending selection when the tab changes. Only the new tab's print
    // button is then shown, with its caption rebuilt from the tab names.
    logic_.SYUKEYTab_Click(t);
    for (QPushButton* p : ComSyukeyECHinsatu) p->hide();
    SYUKEYTab->show();
    SYUKEYGrid[size_t(t)]->show();
    ComSyukeyECHinsatu[size_t(t)]->setText(logic_.PosNameList()[size_t(t)] + QStringLiteral("だけ印刷"));
    ComSyukeyECHinsatu[size_t(t)]->show();
    sync();
}

void frmKDMsiageSYUKEY::SYUKEYGrid_Click(int index)
{
    FlexGrid* g = SYUKEYGrid[size_t(index)];
    // The cell under the mouse is passed, not the grid's current cell.
    logic_.SYUKEYGrid_Click(g->MouseRow(), g->MouseCol());
    sync();
}

void frmKDMsiageSYUKEY::ComTogoEnd_Click()
{
    logic_.ComTogoEnd_Click();
    sync();
}

// This catches ESC pressed on the form; a grid's ESC arrives through KeyDown.
void frmKDMsiageSYUKEY::keyPressEvent(QKeyEvent* e)
{
    // ESC closes the screen from wherever it is pressed, as its closing button's caption says.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        ComSyukeyEnd_Click();
        return;
    }
    Form::keyPressEvent(e);
}

void frmKDMsiageSYUKEY::KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode != vbKeyEscape) return;
    // The key code is cleared so the grid does nothing more with ESC.
    keyCode = 0;
    ComSyukeyEnd_Click();
}

void frmKDMsiageSYUKEY::ComSyukeyEnd_Click()
{
    // When the unload is cancelled, the start screen is not shown and this screen stays.
    if (!forms().Unload(QString::fromLatin1(kName))) return;
    forms().Show(QString::fromLatin1(core::screens::kStart));
}

// The order matters: if the second-order panel refuses to close, cancel is set and the merged
// master files are left in place. Only after it closes does the logic delete them.
void frmKDMsiageSYUKEY::Unload(int& cancel)
{
    // The window's close does what 集計表閉じる does, so the conversions, units and moves of
    // the visit reach Syukei2Dat.t6d however the estimator leaves.
    if (!Syukei2Picture->closeScreen(core::state().project.KojiFolder)) {
        cancel = 1;
        return;
    }
    logic_.ComSyukeyEnd_Click();
}

void frmKDMsiageSYUKEY::ComSyukei2_Click()
{
    // While a panel editor or list is open, the click only gives it back the focus.
    if (Syukei2Picture->isVisible() && Syukei2Picture->focusOpenEditor()) return;
    const core::AppState& st = core::state();
    if (Syukei2Picture->isVisible()) {
        // A failed save has told the estimator; the table stays in memory for the next entry.
        Syukei2Picture->logic().save(st.project.KojiFolder);
        // The font size saved on entry is put back before SYUKEYGrid_Dsp refills the grids with
        // it.
        SyukeiFontSize = SyukeiFontSize_Save;
        Syukei2Picture->hide();
        ComSyukei2->setText(QStringLiteral("２次集計へ"));
        SYUKEYGrid_Dsp();
        return;
    }
    // A second-order table that cannot be read, or cannot be built whole, keeps the view closed
    // (the panel has said why): the first-order tabs stay as they are.
    const bool entered = Syukei2Picture->logic().enter(
        st.project.KojiFolder, [this](QStringList* dropped) { return logic_.secondOrderTable(dropped); },
        [this] { return logic_.secondOrderUnread(); });
    if (!entered) {
        SYUKEYGrid[size_t(SYUKEYTab->Tab())]->SetFocus();
        return;
    }
    SyukeiFontSize_Save = SyukeiFontSize;
    SYUKEYTab->hide();
    ComTogoEnd->hide();
    ComSyukeyALLinsatu->setText(QStringLiteral("全科目印刷"));
    ComSyukei2->setText(QStringLiteral("１次集計へ"));
    // The panel is given the screen's measures in twips and the fonts to lay itself out with.
    totals::Syukei2Picture::Frame f;
    f.screenWidth = Width();
    f.screenHeight = Height();
    f.innerWidth = ScaleWidth();
    f.innerHeight = ScaleHeight();
    f.screenFontSize = SyukeiFontSize;
    f.titleFontSize = st.fonts.FontSize_P2;
    f.tabWidth = widthTw(SYUKEYTab);
    f.buttonHeight = heightTw(ComSyukeyEnd);
    Syukei2Picture->setFrame(f);
    Syukei2Picture->Syukei2Grid_Dsp();
}

// ---- printing ---------------------------------------------------------------------------------

void frmKDMsiageSYUKEY::ComSyukeyALLinsatu_Click()
{
    // An open editor or list of the second-order panel keeps the focus: nothing is asked.
    if (Syukei2Picture->isVisible() && Syukei2Picture->focusOpenEditor()) return;
    const QString koji = core::state().project.KojiName;
    // In the second-order view the panel's table is printed for all items, and no unread notice is
    // given.
    if (Syukei2Picture->isVisible()) {
        const totals::Syukei2Table& table = Syukei2Picture->logic().table();
        PrintTyu->run(printing::totals2AllButton(koji), this, [&](plat::Printer& printer, printing::PageOut* out) {
            return printing::Totals2Print(printer, {koji, &table}, out).allKmk();
        });
        return;
    }
    const bool printed =
        PrintTyu->run(printing::totalsAllPartsButton(koji), this, [&](plat::Printer& printer, printing::PageOut* out) {
            return printing::Totals1Print(printer, print1Input(), out).allParts();
        });
    // The notice comes only when run reports that the print was done.
    if (printed) tellPrintedWithoutUnread();
}

void frmKDMsiageSYUKEY::tellPrintedWithoutUnread()
{
    // Paper outlives the message given on opening: what the printed tables lack is told again.
    const QString text = logic_.printedUnreadMessage();
    if (!text.isEmpty()) plat::MsgBox(text, plat::vbExclamation, QStringLiteral("集計表印刷"));
}

void frmKDMsiageSYUKEY::ComSyukeyECHinsatu_Click()
{
    // Tabs count from 0 and parts from 1.
    const int part = SYUKEYTab->Tab() + 1;
    const QString koji = core::state().project.KojiName;
    const bool printed = PrintTyu->run(printing::totalsOnePartButton(koji, part), this,
                                       [&](plat::Printer& printer, printing::PageOut* out) {
                                           return printing::Totals1Print(printer, print1Input(), out).onePart(part);
                                       });
    if (printed) tellPrintedWithoutUnread();
}

void frmKDMsiageSYUKEY::ComKMKinsatu_Click()
{
    if (Syukei2Picture->focusOpenEditor()) return;
    const totals::Syukei2PanelLogic& l = Syukei2Picture->logic();
    const QString koji = core::state().project.KojiName;
    PrintTyu->run(printing::totals2OneButton(koji, l.kmkName()), this,
                  [&](plat::Printer& printer, printing::PageOut* out) {
                      // Prints only the panel's current item.
                      return printing::Totals2Print(printer, {koji, &l.table()}, out).oneKmk(l.curKmk());
                  });
}

printing::Totals1PrintInput frmKDMsiageSYUKEY::print1Input() const
{
    // The lambda keeps this screen, so the input is valid only while the screen lives. TogoAtai
    // puts the current merges into the printed tables.
    return {core::state().project.KojiName, logic_.PosNameList(), &logic_.table(),
            [this](int p, int j) { return logic_.TogoAtai(p, j); }};
}
