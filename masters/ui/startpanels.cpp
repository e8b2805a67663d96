/*
 * Joins the start screen and the master panels in both directions. BarSink passes the panels'
 * progress calls to the wait display of the start screen. PanelSide shows the screen's layout
 * measures and its own panel steps to the panels through the StartSide interface.
 * StartMasterPanels owns one PanelSide and the MasterPanels built over it, and turns each
 * MasterPanelsHost call from the start screen into a call on those panels.
 * StartMasterPanels_Create is the only way in, and the screen side passed to it is held by
 * reference by all three classes.
 */
#include "masters/ui/startpanels.h"

#include "core/progresssink.h"
#include "masters/ui/instext.h"
#include "masters/ui/masterhyojipic.h"
#include "masters/ui/masterpanels.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/selmasterpic.h"
#include "masters/ui/startside.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"
#include "start/services.h"

namespace masters::ui {

namespace {

using namespace plat::ui;
using start::ui::MasterPanelsHost;
using start::ui::StartLayout;
using start::ui::StartScreenSide;

// The start screen's progress bar as the master panels' long steps see it: it stands right
// under the hint label while it shows.
class BarSink : public core::ProgressSink {
public:
    explicit BarSink(StartScreenSide& side) : side_(side) {}
    void place(double width, double height, double left, double top) override
    {
        // When the screen has no progress bar, placing it does nothing; moveTw takes the measures
        // in twips.
        if (ProgressBar* bar = side_.progressBar()) moveTw(bar, left, top, width, height);
    }
    void setRange(int min, int max) override { side_.wait().progressRange(min, max); }
    void setValue(int value) override { side_.wait().progressValue(value); }
    void setVisible(bool visible) override
    {
        // The bar is moved under the hint label before it is made visible, so it never shows in
        // its old place.
        if (visible) side_.wait().progressUnderHint();
        side_.wait().progressVisible(visible);
    }

private:
    StartScreenSide& side_;
};

// The start screen as the master panels see it.
class PanelSide : public StartSide {
public:
    explicit PanelSide(StartScreenSide& side) : side_(side), bar_(side) {}

    StartMeasures measures() const override
    {
        // The measures are copied from the screen's layout on each call, so the panels always read
        // the screen's current values.
        const StartLayout& L = side_.layout();
        StartMeasures m;
        m.kojiMeiInpTop = L.KojiMeiInpPic.top;
        m.kojiMeiInpHeight = L.KojiMeiInpPic.height;
        m.tytleImageTop = L.tytleImage.top;
        m.menuLeft = L.MenuPicture.left;
        m.menuWidth = L.MenuPicture.width;
        m.kosinLeft = L.ComKosinRireki.left;
        m.kojiListFontSize = L.fonts.FontSize_M3;  // the project list grid's font size
        return m;
    }
    core::ProgressSink* progress() override { return &bar_; }
    void showHint(const QString& caption) override
    {
        side_.wait().hintShow(caption);
        // doEvents lets the hint paint before the long step that follows runs without returning to
        // the event loop.
        side_.wait().doEvents();
    }
    void hideHint() override { side_.wait().hintHide(); }
    int hideProjectList() override
    {
        // The row is read before the list is hidden and is handed back, so the caller can return
        // to the same row later.
        const int row = side_.KojiList_Row();
        side_.ProjectList_Hide();
        return row;
    }
    void showProjectList() override { side_.ProjectList_Show(); }
    void showNameStrip(bool on) override { side_.KojiMeiInpPic_SetVisible(on); }
    void showMenu(bool on) override { side_.MenuPicture_SetVisible(on); }
    bool menuShown() const override
    {
        // The menu is found by its object name among the screen's direct children only. isVisible
        // is false when the menu or any of its ancestors is hidden, and a missing menu also counts
        // as not shown.
        const QWidget* menu = side_.screen()->findChild<QWidget*>(QStringLiteral("MenuPicture"),
                                                                  Qt::FindDirectChildrenOnly);
        return menu && menu->isVisible();
    }
    void projectOpened() override { side_.ProjectOpened(); }
    void focusKeisansyo() override { side_.ComKeisansyo_SetFocus(); }

private:
    StartScreenSide& side_;
    BarSink bar_;
};

// The master panels of masters/ui on the start screen.
class StartMasterPanels : public MasterPanelsHost {
public:
    explicit StartMasterPanels(StartScreenSide& side)
        : side_(side), panels_(side.screen(), &side_)
    {
        // Names the two grids, so they can be found by object name the same way menuShown finds
        // MenuPicture.
        panels_.selMaster()->MasterSelectGrid()->setObjectName(QStringLiteral("MasterSelectGrid"));
        panels_.masterHyoji()->MasterHyojiGrid()->setObjectName(QStringLiteral("MasterHyojiGrid"));
    }

    QWidget* SelMasterPic() const override { return panels_.selMaster(); }
    QWidget* MasterHyojiPic() const override { return panels_.masterHyoji(); }
    QWidget* MstEditPicture() const override { return panels_.mstEdit(); }
    QWidget* MST_S_Picture() const override { return panels_.itemEdit(); }
    QWidget* INStext() const override { return panels_.insText(); }
    QWidget* MasterCopyPicture() const override { return panels_.selMaster()->CopyPicture(); }

    void Load(const StartLayout&) override
    {
        panels_.layOut();
        // All six panels start hidden, including the floating copy label.
        for (QWidget* w : {SelMasterPic(), MasterHyojiPic(), MstEditPicture(), MST_S_Picture(),
                           INStext(), MasterCopyPicture()})
            w->hide();
    }

    void MstDriveCNGbox_SetDrive(const QString& drive) override
    {
        panels_.selMaster()->MstDriveCNGbox()->setDrive(drive);
    }
    void INStext_ToFront() override { panels_.insText()->raise(); }

    void MasterSelect_Dsp(int count, std::span<const QString> list) override
    {
        panels_.MasterSelect_Dsp(count, list);
    }
    void MasterSelectGrid_SetFocus() override { panels_.selMaster()->MasterSelectGrid()->SetFocus(); }
    void MasterHyoji_Dsp() override { panels_.MasterHyoji_Dsp(); }
    void ComMaster_Click() override { panels_.ComMaster_Click(); }
    void ComMasterSet_Click() override { panels_.ComMasterSet_Click(); }
    void ComFileOPRT_Click() override { panels_.ComFileOPRT_Click(); }
    bool MasterCopyPicture_Visible() const override { return panels_.copyLabelShown(); }

private:
    // side_ must stay declared before panels_: members are built in declaration order, and panels_
    // gets &side_ in the constructor's initializer, so it needs an already-built PanelSide.
    PanelSide side_;
    MasterPanels panels_;
};

}  // namespace

std::unique_ptr<MasterPanelsHost> StartMasterPanels_Create(StartScreenSide& side)
{
    // The returned host holds the screen side by reference, so `side` must outlive it.
    return std::make_unique<StartMasterPanels>(side);
}

}  // namespace masters::ui
