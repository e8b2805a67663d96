#pragma once
// The master panels of the start screen together: the set list, the current-master display,
// the work-item editor, the item editor and the insert prompt, made on the screen and
// wired to one another. The start screen lays them out at its load and starts them from
// its own buttons through the entry points below.

#include "core/state.h"
#include "masters/ui/startside.h"

#include <QObject>
#include <QString>

#include <span>

class QWidget;

namespace masters::ui {

class INStext;
class MST_S_Picture;
class MasterHyojiPic;
class MstEditPicture;
class SelMasterPic;

class MasterPanels : public QObject {
    Q_OBJECT
public:
    // Makes the panels on `startScreen` (they are its child widgets), all hidden; `side` is
    // the screen's own side and `app` the state the panels work on; both must outlive this
    // object, which only wires the panels together.
    MasterPanels(QWidget* startScreen, StartSide* side, core::AppState& app);

    // The screen's load: places every panel by the screen's measures.
    void layOut();

    // マスタ-編集 of the project list.
    void ComMaster_Click();
    // The set list with entries 1..count (the sets offered to a project being opened, or the
    // whole library).
    void MasterSelect_Dsp(int count, std::span<const QString> entries);
    // The set in use on the master display, and the menu.
    void MasterHyoji_Dsp();
    // ﾏｽﾀｰデータ編集 of the menu.
    void ComMasterSet_Click();
    // 終 了 of the menu: the offer to write the project's master copy back into the
    // library, then the project list (or the set list in write-back mode).
    void ComFileOPRT_Click();
    // Hides the master display (the project list comes back).
    void hideMasterDisplay();
    // Closes the item editor and the work-item editor as their own 閉じる does: what stands
    // typed in them is stored, the item rows saved. False when one of them stays open (a text
    // refused, or a failed save the user chose not to give up).
    bool closeEditors();

    // Whether the copy label floats over the set list (the project list's hints ask).
    bool copyLabelShown() const;

    SelMasterPic* selMaster() const { return sel_; }
    MasterHyojiPic* masterHyoji() const { return hyoji_; }  // the set in use (マスター表示)
    MstEditPicture* mstEdit() const { return edit_; }  // the master editor (マスター編集)
    MST_S_Picture* itemEdit() const { return items_; }
    INStext* insText() const { return prompt_; }

private:
    StartSide* side_;
    SelMasterPic* sel_;
    MasterHyojiPic* hyoji_;
    MstEditPicture* edit_;
    MST_S_Picture* items_;
    INStext* prompt_;
};

}  // namespace masters::ui
