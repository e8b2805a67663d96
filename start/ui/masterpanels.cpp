/*
 * Builds the master panels the start screen shows and hands each of their events back to the
 * screen through StartScreenSide. MasterPanels_Create asks a replaceable factory first and falls
 * back to DefaultMasterPanels. That default makes its frames on the screen, hidden, when it is
 * constructed; Load sizes them from the StartLayout and hides them again. What the set list shows
 * is decided by masters::SetList: each event asks the list, then show() copies the list's view
 * into the grid and buttons. A 決定 result sends the screen on to the opened project or back to the
 * project list, and copy progress reaches the screen's bar through BarSink.
 */
#include "start/ui/masterpanels.h"

#include "core/progresssink.h"
#include "core/ui/formhelpers.h"
#include "masters/setlist.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/metrics.h"
#include "start/projectlist.h"
#include "start/services.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace start::ui {

using namespace plat::ui;

namespace {

// The font face that every panel font here is built from.
const QString kGothic = QStringLiteral("ＭＳ ゴシック");

// Sets both the Window and the Button roles so frames, labels and buttons all take the colour. A
// plain widget paints its Window colour only when autoFillBackground is on.
void setBack(QWidget* w, quint32 color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, vbColor(color));
    pal.setColor(QPalette::Button, vbColor(color));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Sets only the text roles, so the background is left as it was.
void setFore(QWidget* w, quint32 color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, vbColor(color));
    pal.setColor(QPalette::ButtonText, vbColor(color));
    w->setPalette(pal);
}

// The start screen's progress bar as the set list's copy steps see it.
class BarSink : public core::ProgressSink {
public:
    explicit BarSink(ProgressBar* bar) : bar_(bar) {}
    void place(double width, double height, double left, double top) override
    {
        if (bar_) core::ui::Control_Move(bar_, width, height, left, top);
    }
    void setRange(int min, int max) override
    {
        if (!bar_) return;
        bar_->setMin(min);
        bar_->setMax(max);
    }
    void setValue(int value) override
    {
        if (bar_) bar_->setValue(value);
    }
    void setVisible(bool visible) override
    {
        if (bar_) bar_->setVisible(visible);
    }

private:
    ProgressBar* bar_;
};

// The least the start screen needs of the master panels: the set list offered when a project
// is opened (決定 takes the set into the project, 閉じる returns to the project list), the
// current-master display, and the library list of マスタ-編集 to look at. The editors stay
// empty frames that are never shown.
class DefaultMasterPanels : public MasterPanelsHost {
public:
    // Every widget gets a Qt parent (the screen or sel_), so Qt deletes the widgets along with the
    // screen. The constructor ends with everything hidden.
    explicit DefaultMasterPanels(StartScreenSide& side) : side_(side)
    {
        QWidget* screen = side.screen();

        sel_ = new QFrame(screen);
        sel_->setObjectName(QStringLiteral("SelMasterPic"));
        sel_->setFrameShape(QFrame::Box);
        setBack(sel_, 0x00808080);
        selLabel_ = new QLabel(masters::caption::Edit(), sel_);
        selLabel_->setAlignment(Qt::AlignCenter);
        setBack(selLabel_, 0x00808080);
        setFore(selLabel_, 0x0000FFFF);
        grid_ = new FlexGrid(sel_);
        grid_->setObjectName(QStringLiteral("MasterSelectGrid"));
        grid_->setCols(4);
        grid_->setFixedRows(1);
        grid_->setFixedCols(0);
        grid_->setSelectionMode(flexSelectionByRow);
        grid_->setScrollBars(flexScrollBarVertical);
        kettei_ = new QPushButton(QStringLiteral("決定"), sel_);
        end_ = new QPushButton(QStringLiteral("閉じる"), sel_);
        // sel_ is the context object, so these connections go away when sel_ is destroyed.
        QObject::connect(kettei_, &QPushButton::clicked, sel_, [this] { ComMasterKettei_Click(); });
        QObject::connect(end_, &QPushButton::clicked, sel_, [this] { ComMasterEnd_Click(); });
        // A double-click and Enter in the grid both act as a press of 決定.
        grid_->DblClick = [this] { ComMasterKettei_Click(); };
        grid_->KeyPress = [this](int& ascii) {
            if (ascii == vbKeyReturn) {
                // The key code is zeroed before 決定 runs.
                ascii = 0;
                ComMasterKettei_Click();
            }
        };

        hyoji_ = new QFrame(screen);
        hyoji_->setObjectName(QStringLiteral("MasterHyojiPic"));
        setBack(hyoji_, 0x000080FF);
        hyojiLabel_ = new QLabel(QStringLiteral("ﾏｽﾀｰデータ："), hyoji_);
        setBack(hyojiLabel_, 0x000080FF);
        hyojiGrid_ = new FlexGrid(hyoji_);
        hyojiGrid_->setObjectName(QStringLiteral("MasterHyojiGrid"));
        hyojiGrid_->setCols(3);
        hyojiGrid_->setRows(2);
        hyojiGrid_->setFixedRows(1);
        hyojiGrid_->setFixedCols(0);
        hyojiGrid_->setScrollBars(flexScrollBarNone);
        hyojiGrid_->setFocusPolicy(Qt::NoFocus);
        // Row 0 is the fixed header; row 1 holds the current master, which MasterHyoji_Dsp fills
        // in.
        const QStringList heads = {QStringLiteral("№"), QStringLiteral("ﾏｽﾀｰデータ名称"),
                                   QStringLiteral("  最終更新日")};
        for (int c = 0; c < 3; ++c) {
            hyojiGrid_->setTextMatrix(0, c, heads[c]);
            hyojiGrid_->setFixedAlignment(c, flexAlignCenterCenter);
        }
        hyojiGrid_->setColAlignment(0, flexAlignCenterCenter);
        hyojiGrid_->setColAlignment(1, flexAlignLeftCenter);
        hyojiGrid_->setColAlignment(2, flexAlignCenterCenter);

        kmkEdit_ = new QFrame(screen);
        kmkEdit_->setObjectName(QStringLiteral("MstEditPicture"));
        setBack(kmkEdit_, 0x00808080);
        itemEdit_ = new QFrame(screen);
        itemEdit_->setObjectName(QStringLiteral("MST_S_Picture"));
        itemEdit_->setFrameShape(QFrame::Box);
        ins_ = new QLabel(QStringLiteral("▲上に挿入↑・下に挿入↓▼"), screen);
        ins_->setObjectName(QStringLiteral("INStext"));
        setBack(ins_, 0x0000FFFF);
        hideAll();
    }

    QWidget* SelMasterPic() const override { return sel_; }
    QWidget* MasterHyojiPic() const override { return hyoji_; }
    QWidget* MstEditPicture() const override { return kmkEdit_; }
    QWidget* MST_S_Picture() const override { return itemEdit_; }
    QWidget* INStext() const override { return ins_; }
    // This host has no copy panel, in keeping with MasterCopyPicture_Visible returning false.
    QWidget* MasterCopyPicture() const override { return nullptr; }

    void Load(const StartLayout& L) override
    {
        const core::FontSizeSet& f = L.fonts;
        const QString t = QStringLiteral("国");

        // The set list: the label over the grid, the buttons a row under it.
        sel_->setFont(vbFont(kGothic, f.FontSize_0));
        selLabel_->setFont(vbFont(kGothic, f.FontSize_0));
        grid_->setFont(vbFont(kGothic, f.FontSize_0));
        // Column widths come from sample texts measured in the screen font. With widths of 400,
        // 3800, 700 and 1600, gridW_ = 4900 + 1.1 × 1600 = 6660 twips.
        const double cw[4] = {L.tw(QStringLiteral("M.№*")), L.tw(StartLayout::times(19, t.at(0))),
                              L.tw(QStringLiteral("9999999")), L.tw(QStringLiteral("1999-08-22*17:56"))};
        for (int c = 0; c < 4; ++c) {
            grid_->setColWidth(c, cw[c]);
            grid_->setColAlignment(c, flexAlignCenterCenter);
            grid_->setFixedAlignment(c, flexAlignCenterCenter);
        }
        // r0_ is read after the fonts are set, and every vertical place below is a multiple of it:
        // the label takes one row, the grid 10.4 rows starting one row down, and the panel 13
        // rows.
        r0_ = grid_->RowHeight(0);
        gridW_ = cw[0] + cw[1] + cw[2] + 1.1 * cw[3];
        core::ui::Control_Move(selLabel_, gridW_, r0_, 0, 0);
        core::ui::Control_Move(grid_, gridW_, 10.4 * r0_, 0, r0_);
        // The panel is 1.02 × gridW_ wide and its left edge is (W − 1.01 × gridW_) / 2. With W =
        // 15000 and gridW_ = 6660, that gives 6793.2 wide at left 4136.7.
        core::ui::Control_Move(sel_, 1.02 * gridW_, 13 * r0_, (L.W - 1.01 * gridW_) / 2, L.selMasterTop());
        // Each button is a sixth of the grid's width: 6660 / 6 = 1110 twips.
        const double b = gridW_ / 6;
        for (QPushButton* btn : {kettei_, end_}) btn->setFont(vbFont(kGothic, f.FontSize_M4));
        layoutButtons(b);

        // The current master.
        hyojiLabel_->setFont(vbFont(kGothic, f.FontSize_M3));
        // The label is sized to its text first, because its width becomes the grid's left edge
        // below.
        hyojiLabel_->adjustSize();
        hyojiGrid_->setFont(vbFont(kGothic, f.FontSize_M3));
        const double w8 = L.tw(QStringLiteral("8"));
        hyojiGrid_->setColWidth(0, 6 * w8);
        hyojiGrid_->setColWidth(1, 36 * w8);
        hyojiGrid_->setColWidth(2, 16 * w8);
        hyojiGrid_->setRowHeight(1, 1.5 * L.th(QStringLiteral("8")));
        const double hr0 = hyojiGrid_->RowHeight(0);
        // The grid is 58 digit widths wide (6 + 36 + 16 columns) and 2.5 header rows tall. The
        // frame around it is 1.2 times that height.
        core::ui::Control_Move(hyojiGrid_, 58 * w8, 2.5 * hr0, widthTw(hyojiLabel_), hr0 / 10);
        core::ui::Control_Move(hyoji_, L.masterHyojiWidth(), 1.2 * 2.5 * hr0, L.masterHyojiLeft(),
                               L.masterHyojiTop());
        // This step must follow the move of hyoji_, since it centres the label in hyoji_'s new
        // height.
        setTopTw(hyojiLabel_, (heightTw(hyoji_) - heightTw(hyojiLabel_)) / 2);

        // The editors keep their places; nothing shows them here.
        core::ui::Control_Move(itemEdit_, L.mstSWidth(), L.SH / 2, L.mstSLeft(), L.mstSTop());

        // The panels stay hidden until a set list or a current-master display shows them.
        hideAll();
    }

    void MstDriveCNGbox_SetDrive(const QString&) override {}
    void INStext_ToFront() override { ins_->raise(); }

    // The list takes the rows first; show() then draws whatever the list decided.
    void MasterSelect_Dsp(int count, std::span<const QString> list) override
    {
        list_.MasterSelect_Dsp(count, list);
        show();
    }

    void MasterSelectGrid_SetFocus() override { grid_->SetFocus(); }

    // Fills row 1 with the current master and also shows the screen's menu.
    void MasterHyoji_Dsp() override
    {
        const std::array<QString, 3> texts = masters::MasterHyoji_Texts();
        for (int c = 0; c < 3; ++c) hyojiGrid_->setTextMatrix(1, c, texts[c]);
        hyoji_->show();
        side_.MenuPicture_SetVisible(true);
    }

    // Does nothing while the set list is already up. The project list is hidden before the list is
    // asked with its selected row; when the list answers false, nothing more is shown here.
    void ComMaster_Click() override
    {
        if (sel_->isVisible()) return;
        side_.ProjectList_Hide();
        if (!list_.ComMaster_Click(side_.KojiList_Row())) return;
        show();
        grid_->SetFocus();
    }

    void ComMasterSet_Click() override {}

    // Returns to the project list: the name strip, the current master and the menu are all hidden
    // first.
    void ComFileOPRT_Click() override
    {
        side_.KojiMeiInpPic_SetVisible(false);
        hyoji_->hide();
        side_.MenuPicture_SetVisible(false);
        side_.ProjectList_Show();
    }

    bool MasterCopyPicture_Visible() const override { return false; }

private:
    void hideAll()
    {
        for (QWidget* w : std::initializer_list<QWidget*>{sel_, hyoji_, kmkEdit_, itemEdit_, ins_}) w->hide();
    }

    // 決定 sits 50 twips from the left and 閉じる is flush with the grid's right edge. Both go 100
    // twips under the grid's initial 10.4 rows; show() moves them again whenever the grid's height
    // changes.
    void layoutButtons(double b)
    {
        const double top = r0_ + 10.4 * r0_ + 100;
        core::ui::Control_Move(kettei_, b, r0_, 50, top);
        core::ui::Control_Move(end_, b, r0_, gridW_ - b, top);
    }

    // Shows what the list decided.
    void show()
    {
        const masters::SetListView& v = list_.view();
        selLabel_->setText(v.caption);
        // At least two rows, so the fixed header and one body row exist even when the view has
        // fewer cells. The view's row 0 is written into the header.
        grid_->setRows(std::max<int>(2, int(v.cells.size())));
        grid_->Clear();
        for (int r = 0; r < int(v.cells.size()); ++r)
            for (int c = 0; c < masters::SetListView::kColumns; ++c) grid_->setTextMatrix(r, c, v.cells[r][c]);
        setHeightTw(grid_, v.gridHeightRows * r0_);
        // An empty list leaves the buttons as they were.
        if (!v.kettei.caption.isEmpty()) {
            kettei_->setText(v.kettei.caption);
            kettei_->setVisible(v.kettei.visible);
            kettei_->setEnabled(v.kettei.enabled);
        }
        if (!v.end.caption.isEmpty()) {
            end_->setText(v.end.caption);
            end_->setVisible(v.end.visible);
        }
        // The buttons follow the grid's new height and keep the same 100-twip gap.
        setTopTw(kettei_, topTw(grid_) + heightTw(grid_) + 100);
        setTopTw(end_, topTw(grid_) + heightTw(grid_) + 100);
        // Selects the whole first body row (columns 0 to 3) and raises the panel above its sibling
        // widgets.
        grid_->setRow(1);
        grid_->setCol(0);
        grid_->setColSel(3);
        sel_->setVisible(v.panelVisible);
        sel_->raise();
    }

    void ComMasterKettei_Click()
    {
        const int row = grid_->Row();
        // Only a project-mode 決定 copies the set into the project, so only then is the wait hint
        // shown.
        const bool copies = list_.mode() == masters::SetListMode::Project;
        if (copies) side_.wait().hintShow(start::hintPleaseWait());
        // The sink lives only for this call and passes the copy steps' progress to the screen's
        // bar.
        BarSink bar(side_.progressBar());
        const masters::SetList::Kettei k = list_.kettei(row, masters::SetListScreen{}, &bar);
        if (k.selectRow >= 0) grid_->setRow(k.selectRow);
        // UsedForProject returns before the hint is hidden; the screen's ProjectOpened hides the
        // hint label and the bar itself.
        switch (k.action) {
        case masters::SetList::Kettei::UsedForProject:
            sel_->hide();
            side_.ProjectOpened();
            return;
        case masters::SetList::Kettei::PanelHidden:
            sel_->hide();
            break;
        case masters::SetList::Kettei::ShowProjectList:
            sel_->hide();
            side_.KojiMeiInpPic_SetVisible(false);
            side_.MenuPicture_SetVisible(false);
            side_.ProjectList_Show();
            return;
        default:
            break;
        }
        if (copies) side_.wait().hintHide();
    }

    // Closes the list, then shows the project list with the name strip and the menu hidden.
    void ComMasterEnd_Click()
    {
        list_.close();
        sel_->hide();
        side_.KojiMeiInpPic_SetVisible(false);
        side_.MenuPicture_SetVisible(false);
        side_.ProjectList_Show();
    }

    // A reference, so the screen must outlive this host. The widget pointers below are owned by
    // their Qt parents.
    StartScreenSide& side_;
    masters::SetList list_;
    QFrame* sel_;
    QLabel* selLabel_;
    FlexGrid* grid_;
    QPushButton* kettei_;
    QPushButton* end_;
    QFrame* hyoji_;
    QLabel* hyojiLabel_;
    FlexGrid* hyojiGrid_;
    QFrame* kmkEdit_;
    QFrame* itemEdit_;
    QLabel* ins_;
    // Both are set by Load and stay 0 before it runs.
    double r0_ = 0, gridW_ = 0;
};

// A function-local static, so it exists on first use. It is empty until setMasterPanelsFactory is
// called.
MasterPanelsFactory& factory()
{
    static MasterPanelsFactory f;
    return f;
}

}  // namespace

// Passing an empty function brings back the default panels.
void setMasterPanelsFactory(MasterPanelsFactory f) { factory() = std::move(f); }

std::unique_ptr<MasterPanelsHost> MasterPanels_Create(StartScreenSide& side)
{
    if (factory()) {
        // A factory that returns null also falls back to DefaultMasterPanels.
        if (std::unique_ptr<MasterPanelsHost> p = factory()(side)) return p;
    }
    return std::make_unique<DefaultMasterPanels>(side);
}

}  // namespace start::ui
