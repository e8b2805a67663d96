#pragma once
// The plan takeoff screen (楓丸躯体画面): the menu bar, the heading bar with the floor, the
// command and its message and the view buttons, and the plan picture with its two view
// windows, the view prompt, the calculator panel and the step buttons. What happens is decided
// by plan_screen::PlanScreen; this screen lays the controls out from the calculation sheet it
// lies over, passes their events on and shows what the logic leaves.

#include "core/screennames.h"
#include "plan_geometry/cmdmsg.h"
#include "plan_screen/planscreen.h"
#include "platform/ui/forms.h"

#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;

namespace plan_data {
class ImageSurface;
}

namespace core {
struct FontSizeSet;
}

namespace plan_screen::ui {

class MadeSikiPanel;
class PlanPictureView;
class PlanWindowView;

// The plan screen (躯体 T5): shows PlanScreen and forwards its clicks, keys and menus.
class frmKtyT5 : public plat::ui::Form, public plan_geometry::CmdMsgLabels {
    Q_OBJECT
public:
    static constexpr const char* kName = core::screens::kPlanScreen;
    frmKtyT5();  // built by the screen manager
    ~frmKtyT5() override;

    void Load() override;
    void Activate() override;
    void KeyDown(int& keyCode, int shift) override;
    // The close button: the rows made and not adopted are not dropped without asking.
    void Unload(int& cancel) override;

    PlanScreen& logic() { return *logic_; }
    // Shows what the logic left after a handler that a test called directly.
    void sync();
    // The plan picture as drawn so far.
    const QImage& planImage() const;

    // CmdMsgLabels: the command label's place and width in twips; the message label's look.
    double nameLeft() const override;
    double nameWidth() const override;
    void showMessage(const plan_geometry::CmdMsgLook& look) override;

    // Controls (names as the screen's handlers know them).
    QMenuBar* menu = nullptr;
    QAction* mnuTojyokai = nullptr;
    QAction* mnuToKakai = nullptr;
    QAction* mnuAnotherData = nullptr;
    QAction* KtyGamenEnd = nullptr;
    QFrame* t5MidasiPicture = nullptr;
    QLabel* t5FlrMidasiLabel = nullptr;
    QLabel* CMDdspLabel = nullptr;
    QLabel* LabelKaku = nullptr;
    QLabel* CMDIfmLabel = nullptr;
    std::array<QPushButton*, 6> WariCom{};
    QPushButton* ComMakeWindow = nullptr;
    QPushButton* ComKillWindow = nullptr;
    QPushButton* ComHelpBotn = nullptr;
    QWidget* t5Picture = nullptr;
    std::array<QWidget*, 3> PicWindow{};
    QLabel* WCLabel = nullptr;
    QFrame* CalcPicture = nullptr;
    QComboBox* CalcDspCombo = nullptr;
    std::array<QPushButton*, kKeyCount> CalcCom{};
    QPushButton* KariEndCom = nullptr;
    QPushButton* SijiEndCom = nullptr;
    MadeSikiPanel* PictureMakeSiki = nullptr;
    QLabel* LabelT5Tytle1 = nullptr;
    QLabel* LabelT5Tytle2 = nullptr;
    QLabel* T5KojiSelectIfmLabel = nullptr;

private:
    friend class PlanPictureView;
    friend class PlanWindowView;
    void layoutHeading();
    void menuCommand(QAction* action, const QString& name, const QString& label);
    // The parts of Load, in the order they are made (later widgets lie over earlier ones).
    int createMenus(int width);
    int createHeading(int top, int width, const core::FontSizeSet& fonts);
    void createPicture(const QRect& place, const core::FontSizeSet& fonts);
    void createCalcPad(int picW, const core::FontSizeSet& fonts);
    void createStepButtons(int picW, const core::FontSizeSet& fonts);
    void createTitles(int picW, int picH, const core::FontSizeSet& fonts);
    void connectCommands();
    void placeCorner(QWidget* w, Quadrant q, int margin);

    std::unique_ptr<PlanScreen> logic_;
    plan_data::ImageSurface* image_ = nullptr;
    std::vector<std::pair<QAction*, QString>> commandItems_;
    bool syncing_ = false;
    int pictureTop_ = 0;
    int startTop_ = 0;
};

// Opens the plan screen over the calculation sheet for the room, part and row the sheet calls
// it from (the made rows go back there): the folder choice when none is chosen yet, then the
// current floor.
void showPlanScreen(const QString& kojiFolder, int room, int part, int row);

}  // namespace plan_screen::ui
