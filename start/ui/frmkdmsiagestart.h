#pragma once
// The start screen: the program's first screen and the one it comes back to. Its panels: the
// title, the project list with its six buttons, the project name and date, the menu, the
// update history, the version labels, the fittings panel and the master panels (made by the
// master screens, see masterpanels.h). What happens is decided by the start logic (start/);
// this screen lays the controls out, turns their events into those operations and shows the
// face they answer.

#include "platform/ui/forms.h"
#include "start/copydelete.h"
#include "start/project.h"
#include "start/services.h"
#include "start/ui/masterpanels.h"

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plat::ui {
class FlexGrid;
class ProgressBar;
}  // namespace plat::ui
namespace fittings::ui {
class TateguPicture;
}

class frmKDMsiageStart : public plat::ui::Form,
                         public start::ui::StartScreenSide,
                         private start::StartWait {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmKDMsiageStart";
    // The screens the menu switches to.
    static constexpr const char* kSheetName = "frmKDMsiageKeisan";
    static constexpr const char* kTotalsName = "frmKDMsiageSYUKEY";

    frmKDMsiageStart();
    ~frmKDMsiageStart() override;

    void Load() override;
    void Activate() override;
    void Unload(int& cancel) override;

    // The project list.
    void KojiList_Dsp();
    void Dsp_KojiDirList();
    void DSp_KojiSelectIfmLabel();

    // Button and list handlers (public so that tests press them as a click would).
    void KojiOkCom_Click();
    void DataDrvCHNGcom_Click();
    void DataDELCom_Click();
    void copyfilecom_Click();
    void KojiEndCom_Click();
    void ComMaster_Click();
    void GridKojiList_Click();
    void GridKojiList_Hint();
    void ComKeisansyo_Click();
    void ComSyukeiHyo_Click();
    void ComTateguSet_Click();
    void ComFileOPRT_Click();
    void ComMasterSet_Click();
    void ComKosinRireki_Click();
    void KojiMeiText_Commit();
    void SekiDayText_Commit();
    // ESC in the name or date box: the entry of a new project that has made nothing on disk
    // yet is given up and the project list shows again. False (nothing happens) otherwise.
    bool KojiEntry_Escape();

    // The measures the Load took.
    const start::ui::StartLayout& layout() const override { return layout_; }
    start::ui::MasterPanelsHost& masterPanels() { return *panels_; }
    const start::KojiCopyState& copyState() const { return copy_; }

    // Controls, named as the screen knows them.
    QLabel* informationLabel1 = nullptr;
    QWidget* tytleImage = nullptr;
    QFrame* KojiMeiInpPic = nullptr;
    QLabel* KojiMeiLabel = nullptr;
    QLineEdit* KojiMeiText = nullptr;
    QLabel* SekiDayLabel = nullptr;
    QLineEdit* SekiDayText = nullptr;
    QLabel* KojiSelectIfmLabel = nullptr;
    plat::ui::FlexGrid* GridKojiList = nullptr;
    QPushButton* KojiOkCom = nullptr;
    QPushButton* DataDrvCHNGcom = nullptr;
    QPushButton* KojiEndCom = nullptr;
    QPushButton* DataDELCom = nullptr;
    QPushButton* copyfilecom = nullptr;
    QPushButton* ComMaster = nullptr;
    QLabel* DataCopyPicture = nullptr;
    QFrame* MenuPicture = nullptr;
    QLabel* MenuLabel = nullptr;
    QFrame* Line5 = nullptr;
    QFrame* Line6 = nullptr;
    QPushButton* ComKeisansyo = nullptr;
    QPushButton* ComTateguSet = nullptr;
    QPushButton* ComFileOPRT = nullptr;
    QPushButton* ComSyukeiHyo = nullptr;
    QPushButton* ComMasterSet = nullptr;
    QPushButton* ComUtiwake = nullptr;
    plat::ui::ProgressBar* ProgressBar = nullptr;
    QPushButton* ComKosinRireki = nullptr;
    plat::ui::FlexGrid* GridKosin = nullptr;
    QLabel* VerLabel1 = nullptr;
    QLabel* VerLabel2 = nullptr;
    QLabel* VerLabel3 = nullptr;
    QLabel* VerLabel4 = nullptr;
    fittings::ui::TateguPicture* TateguPicture = nullptr;
    // The master panels (made by MasterPanels_Create).
    QWidget* SelMasterPic = nullptr;
    QWidget* MasterHyojiPic = nullptr;
    QWidget* MstEditPicture = nullptr;
    QWidget* MST_S_Picture = nullptr;
    QWidget* INStext = nullptr;

    // StartScreenSide.
    QWidget* screen() override { return this; }
    const start::StartServices& services() override { return services_; }
    start::StartWait& wait() override { return *this; }
    plat::ui::ProgressBar* progressBar() override { return ProgressBar; }
    void ProjectList_Show() override;
    void ProjectList_Hide() override;
    int KojiList_Row() const override;
    void KojiMeiInpPic_SetVisible(bool on) override;
    void MenuPicture_SetVisible(bool on) override;
    QString KojiMeiText_Text() const override;
    void KojiMeiText_SetFocus() override;
    void ComKeisansyo_SetFocus() override;
    void ProjectOpened() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // StartWait: the hint label and the progress bar during long steps.
    void hintShow(const QString& caption) override;
    void hintCaption(const QString& caption) override;
    void hintHide() override;
    void progressUnderHint() override;
    void progressRange(int min, int max) override;
    void progressValue(int value) override;
    void progressVisible(bool visible) override;
    void doEvents() override;

    void createControls();
    void layOutTitle();
    void layOutNamePanel();
    void layOutMenu();
    void layOutHistory();
    void layOutVersionLabels();
    void setHintCaption(const QString& caption);
    void centreHint();
    void setListVisible(bool on);
    void setSlotButtonsEnabled(bool on);
    void showFace(const start::FaceResult& face);
    void showOpenProject();
    void afterListChange();
    QString DataFolder_Select(const QString& title, const QString& startFolder);
    bool leaveForOtherScreen();
    void screenTooSmall();
    void moveCopyMarker(int y);
    void nameCommit(bool moveFocus);
    void KojiMeiText_GotFocus();
    void SekiDayText_GotFocus();
    void SekiDayText_LostFocus();

    start::ui::StartLayout layout_;
    std::unique_ptr<start::ui::MasterPanelsHost> panels_;
    start::StartServices services_;
    start::KojiCopyState copy_;
    bool nameCommitting_ = false;
    bool tooSmallShown_ = false;
};
