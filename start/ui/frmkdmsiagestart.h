#pragma once
// The start screen: the program's first screen and the one it comes back to. Its panels: the
// title, the project list with its six buttons, the project name and date, the menu, the
// update history, the version labels, the fittings panel and the master panels (the panels of
// masters/ui, which the screen owns and serves as their StartSide). What happens is decided by
// the start logic (start/); this screen lays the controls out, turns their events into those
// operations and shows the face they answer.

#include "core/screennames.h"
#include "core/state.h"
#include "masters/ui/startside.h"
#include "platform/ui/forms.h"
#include "platform/ui/metrics.h"
#include "platform/waitdisplay.h"
#include "start/copydelete.h"
#include "start/project.h"
#include "start/services.h"

#include <QFont>
#include <QPointer>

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
namespace masters::ui {
class MasterPanels;
}

namespace start::ui {

// A control's place and size in twips of its container.
struct TwRect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The measures of the start screen, taken at its Load.
struct StartLayout {
    double W = 0, H = 0;    // the screen's outer width and height after the fit (twips)
    double SW = 0, SH = 0;  // its inner width and height (the client area)
    double u = 0;           // SW / 150: the column unit of the item-master grid
    core::FontSizeSet fonts;
    QFont screenFont;       // "ＭＳ ゴシック" at FontSize_0

    // Width and height of a text in the screen's font (twips).
    double tw(const QString& s) const { return plat::ui::textWidthTw(screenFont, s); }
    double th(const QString& s) const { return plat::ui::textHeightTw(screenFont, s); }
    // n times the character c ("20 × 国").
    static QString times(int n, QChar c) { return QString(n, c); }

    // Places the start screen computes for its own controls.
    TwRect informationLabel1;
    TwRect tytleImage;
    TwRect KojiMeiInpPic;
    TwRect MenuPicture;
    TwRect ComKosinRireki;
};

}  // namespace start::ui

class frmKDMsiageStart : public plat::ui::Form,
                         private masters::ui::StartSide,
                         private plat::WaitDisplay {
    Q_OBJECT
public:
    static constexpr const char* kName = core::screens::kStart;

    frmKDMsiageStart();
    ~frmKDMsiageStart() override;

    void Load() override;
    void Activate() override;
    void Unload(int& cancel) override;
    // Closes the panels holding edits not yet written (an open work-item name box, the item
    // editor, an open set name box, the fittings table) as their own close does; false when
    // one of them stays open: a text it refused, or a failed save the user answered No to
    // closing without saving.
    bool closePanelsHoldingEdits();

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
    // 内訳明細書: hides and unloads the start screen, the totals screen and the sheet and shows
    // the breakdown-statement screen.
    void ComUtiwake_Click();
    void ComTateguSet_Click();
    void ComFileOPRT_Click();
    void ComMasterSet_Click();
    void ComKosinRireki_Click();
    void KojiMeiText_Commit();
    void SekiDayText_Commit();
    // ESC in the name or date box: the entry of a new project that has made nothing on disk
    // yet is given up and the project list shows again; a project whose folder has gone is
    // closed (told, the project list read afresh). False (nothing happens) otherwise.
    bool KojiEntry_Escape();

    // The measures the Load took.
    const start::ui::StartLayout& layout() const { return layout_; }
    masters::ui::MasterPanels& masterPanels() { return *panels_; }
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
    // The master panels.
    QWidget* SelMasterPic = nullptr;
    QWidget* MasterHyojiPic = nullptr;
    QWidget* MstEditPicture = nullptr;
    QWidget* MST_S_Picture = nullptr;
    QWidget* INStext = nullptr;

    // The project list: scans the data folder (DataPath) and shows the list again.
    void ProjectList_Show();
    // Hides the hint label, the list and its six buttons.
    void ProjectList_Hide();
    // A set has been taken into the open project: hides the progress bar and the hint label,
    // shows the name panel, the current master and the menu, and gives the focus to
    // 仕上げ計算書 (to the name box when it is empty).
    void ProjectOpened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // StartSide: the screen as its master panels see it.
    masters::ui::StartMeasures measures() const override;
    int hideProjectList() override;
    void showProjectList() override { ProjectList_Show(); }
    void showNameStrip(bool on) override;
    void showMenu(bool on) override;
    bool menuShown() const override;
    void projectOpened() override { ProjectOpened(); }
    void focusKeisansyo() override;
    // (The set list goes on to the project list itself when the project's folder has gone.)
    bool storeProjectEntry() override { return storeProjectEntry(false, false); }
    // The project's name and date standing typed in their boxes are stored as Enter stores
    // them (start::KojiEntry_Leave) before the screen is left or the project closed; false
    // when the screen stays. `pressCommittedName`: the press on a menu button took the focus
    // from the name box, whose commit has just run and told a refusal itself. A project whose
    // folder has gone is told and closed: with `goneShowsList` the project list shows, read
    // afresh, and the screen stays (false); otherwise the caller goes on (the window's close,
    // the set list's own way to the project list).
    bool storeProjectEntry(bool pressCommittedName, bool goneShowsList);
    // The open project's folder has gone: the panels holding edits close as for any way out,
    // the name strip, the menu and the set list go, the user is told, no project stays open,
    // and the project list shows, read afresh, with the focus. False when a panel stays open
    // (a text it refused, or a failed save the user chose not to give up).
    bool closeGoneProject();

    // The wait display: the hint label above the project list and the progress bar, which
    // stands right under the label while it shows.
    plat::WaitDisplay* waitDisplay() override { return this; }
    void hintShow(const QString& caption) override;
    void hintCaption(const QString& caption) override;
    void hintHide() override;
    void barUnderHint() override;
    void barPlace(double width, double height, double left, double top) override;
    void barRange(int min, int max) override;
    void barValue(int value) override;
    void barVisible(bool visible) override;
    plat::WaitMeasures barMeasures() const override;

    void createControls();
    // The parts of createControls, in the order they are made.
    void createProjectEntry();
    void createProjectList();
    void createMenu();
    void createSidePanels();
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
    void DataFolder_BeforeBrowse();
    bool leaveForOtherScreen();
    // Whether no project is open (a press of the menu's buttons then does nothing).
    bool noProjectOpen() const;
    void screenTooSmall();
    void moveCopyMarker(int y);
    void nameCommit(bool moveFocus);
    void KojiMeiText_GotFocus();
    void SekiDayText_GotFocus();
    void SekiDayText_LostFocus();

    start::ui::StartLayout layout_;
    masters::ui::MasterPanels* panels_ = nullptr;
    bool panelsClosed_ = false;  // leaving for another screen has closed them already
    start::StartServices services_;
    start::KojiCopyState copy_;
    bool nameCommitting_ = false;
    bool tooSmallShown_ = false;
    QPointer<QWidget> focusBeforeHistory_;  // the control the open history took the focus from
};
