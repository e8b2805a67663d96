/*
 * Makes the five master panels on the start screen and connects them, so that each reaches the
 * others only through the setters, callbacks and signals wired here. The set list's open request
 * starts the work-item editor, which reports back when it closes to the set list. The item
 * editor's close result refreshes the master display when asked and then goes to the work-item
 * editor. The other methods hand the start screen's buttons on to the panel that serves them.
 */
#include "masters/ui/masterpanels.h"

#include "masters/writeback.h"
#include "masters/ui/instext.h"
#include "masters/ui/masterhyojipic.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/selmasterpic.h"

#include <QWidget>

namespace masters::ui {

MasterPanels::MasterPanels(QWidget* startScreen, StartSide* side, core::AppState& app)
    : side_(side)
{
    sel_ = new SelMasterPic(startScreen, side, app);
    hyoji_ = new MasterHyojiPic(startScreen, side, app.master);
    edit_ = new MstEditPicture(startScreen, side, app);
    items_ = new MST_S_Picture(startScreen, side, app);
    prompt_ = new INStext(startScreen);

    edit_->setInsertPrompt(prompt_);
    edit_->setItemPanel(items_);
    edit_->setSetListPanel(sel_);
    items_->setInsertPrompt(prompt_);
    // Asked at each use, so the set list sees which editors are open now, not at construction.
    sel_->setEditorState([this] {
        return SetListScreen{edit_->isVisible(), items_->isVisible()};
    });
    sel_->setCloseEditors([this] { return closeEditors(); });

    connect(sel_, &SelMasterPic::openKmkEditor, edit_, &MstEditPicture::KmkGrid_Dsp);
    connect(edit_, &MstEditPicture::closedToSetList, sel_, &SelMasterPic::kmkEditorClosed);
    connect(items_, &MST_S_Picture::closed, this, [this](const ItemSaveResult& r) {
        // The display is refreshed before the work-item editor takes the result back;
        // MasterHyoji_Dsp shows without raising, so the editor stays over it.
        if (r.refreshMasterDisplay) hyoji_->MasterHyoji_Dsp();
        edit_->itemEditorClosed(r);
    });
}

void MasterPanels::layOut()
{
    sel_->layOut();
    hyoji_->layOut();
    // The work-item editor is not laid out here: KmkGrid_Dsp lays it out each time it opens.
    items_->layOut();
}

void MasterPanels::ComMaster_Click() { sel_->ComMaster_Click(); }

void MasterPanels::MasterSelect_Dsp(int count, std::span<const QString> entries)
{
    sel_->MasterSelect_Dsp(count, entries);
}

void MasterPanels::MasterHyoji_Dsp() { hyoji_->MasterHyoji_Dsp(); }

void MasterPanels::ComMasterSet_Click() { edit_->ComMasterSet_Click(); }

void MasterPanels::hideMasterDisplay() { hyoji_->hide(); }

bool MasterPanels::closeEditors()
{
    // The item editor first: the work-item editor waits under it until it has closed.
    return items_->closeForExit() && edit_->closePanel();
}

bool MasterPanels::copyLabelShown() const { return sel_->list().copyLabelShown; }

void MasterPanels::ComFileOPRT_Click()
{
    const CloseProject c = masters::ComFileOPRT_Click(sel_->list());
    // ShowSetList keeps the name strip and turns to the set list; any other action hides the strip
    // and menu for the project list.
    if (c.action == CloseProject::ShowSetList) {
        hyoji_->hide();
        side_->showNameStrip(true);
        sel_->showView();
        return;
    }
    side_->showNameStrip(false);
    hyoji_->hide();
    side_->showMenu(false);
    side_->showProjectList();
}

}  // namespace masters::ui
