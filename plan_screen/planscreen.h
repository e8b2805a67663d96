#pragma once
// The plan takeoff screen without its widgets: the opening with the choice of the structural
// project folder, the floors, the edit command in progress and the click dispatch, the view
// commands (redraw, pan, zoom window, base view, zoom out, the two view windows), the mouse
// feedback between clicks, and the plan calculator. The widget (plan_screen/ui) passes its
// events to the handlers here, named as the screen's controls are, and then shows what
// `controls` says; drawing goes to the plan pictures given at construction.

#include "core/state.h"
#include "plan_data/floordraw.h"
#include "plan_geometry/cmdmsg.h"
#include "plan_screen/plancalc.h"
#include "plan_screen/regionbook.h"
#include "plan_screen/snap.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace plan_screen {

using plan_data::PlanSurface;

// Prompts and names that other parts of the screen compare with.
QString viewPanName();          // "画面移動"
QString viewZoomName();         // "画面拡大"
QString viewCutName();          // "Window作成"
QString viewPasteName();        // "Window貼付"
QString viewCloseName();        // "Window閉鎖"
QString folderRefusedTitle();   // "vave フォルダ指定不適"
QString planScreenCaption();    // "楓丸躯体画面", the screen's caption before a project is open

// The edit command in progress and the screen's floor.
struct EditCmd {
    QString name;  // empty: no command
    int step = 0;
    plan_geometry::Point rect1, rect2;  // rectangle corners
    plan_geometry::Point pick1, pick2;  // working points; pick1 is where the edit band was drawn
    plan_geometry::KyokaiLine refLine;
    plan_geometry::Point dirPoint;
    int floor = 0;  // the floor the screen works on
};

// The view command in progress.
struct ViewCmd {
    int Flag = 0;  // pan: 1 after the origin
    int Step = 0;  // zoom and windows: 0, 1 first corner, 2 area to cut, 3 first paste corner
    QString Name;
    QString GuideText;
    double X0 = 0, Y0 = 0;  // where the view band was last drawn; both 0 = none
    double RectX1 = 0, RectY1 = 0, RectX2 = 0, RectY2 = 0;
    double PasteX1 = 0, PasteY1 = 0, PasteX2 = 0, PasteY2 = 0;
    int FolderBusy = 0;  // 1 while the structural project folder is being chosen
    void resetPoints()
    {
        X0 = Y0 = 0;
        RectX1 = RectY1 = RectX2 = RectY2 = 0;
        PasteX1 = PasteY1 = PasteX2 = PasteY2 = 0;
    }
};

// One edit command (drawing, copying, deleting boundary lines, taking regions). Commands are
// registered by name; the screen starts one from its menu and gives it the clicks on the plan.
class EditCommand {
public:
    virtual ~EditCommand() = default;
    // Sets up the command's first step and prompt (the screen has put its name up).
    virtual void start() = 0;
    // One step: a left click on the plan at (x, y), model millimetres.
    virtual void leftClick(double x, double y) = 0;
    // The rubber band of the current step, for a mouse move to (x, y).
    virtual void mouseMove(double x, double y) { (void)x, (void)y; }
    // A distance entered with Ret on the plan calculator.
    virtual void distanceEntered(const QString& distance) { (void)distance; }
    // The step buttons 指示終了 and 境界仮線終了, placed by the command.
    virtual void SijiEndCom_Click() {}
    virtual void KariEndCom_Click() {}
    // The floor was drawn anew under the command and took its marks away (its step and the
    // picked points of EditCmd are already back at 0): it begins again from its first step.
    virtual void startAgain() { start(); }
};

// What the widget shows, as the logic leaves it.
struct PlanControls {
    QString caption;                // the form's caption
    QString floorHeading;           // t5FlrMidasiLabel
    QString cmdName;                // CMDdspLabel
    bool headingVisible = false;    // the heading bar
    bool startBackground = false;   // the blue start background instead of the plan
    bool titleVisible = false;      // LabelT5Tytle1 and 2
    bool hintVisible = false;       // T5KojiSelectIfmLabel
    QString hintText;
    bool wcVisible = false;         // the view prompt WCLabel shows GuideText
    bool viewButtonsVisible = true; // 清 移 拡 基 縮 undo, W+ and W-
    bool helpVisible = true;        // ？
    bool floorItemsEnabled = true;  // ▲上階へ ▼下階へ
    bool wPlusEnabled = true;
    bool wMinusEnabled = false;
    bool zoomEnabled = true;        // 拡
    Quadrant calcCorner = Quadrant::None;  // where the calculator panel goes when shown
    bool sijiEndVisible = false;  // the end button of a pick (指示終了) and its corner
    Quadrant sijiEndCorner = Quadrant::None;
    bool kariEndVisible = false;  // the end button of provisional lines (仮線終了) and its corner
    Quadrant kariEndCorner = Quadrant::None;
    bool kariEndReal = false;       // 境界仮線終了 shows its other face, 実線終了
    bool angleVisible = false;      // LabelKaku, the snapped turn of a boundary line
    QString angleText;
    std::array<bool, 3> winVisible{};  // view windows 1 and 2
    std::array<QRect, 3> winRect{};    // their place in pixels of the plan picture
};

class PlanScreen {
public:
    using SurfaceFactory = std::function<std::unique_ptr<PlanSurface>(QSize pixels)>;

    // `picture`: the plan picture; `makeWindow` makes the picture of a view window of a size.
    // `protectedFolders`: drive-form folders the structural project may never be nor lie in
    // (the data folder, the master library).
    PlanScreen(core::AppState& state, plan_geometry::CmdMsgLabels& labels,
               std::unique_ptr<PlanSurface> picture, SurfaceFactory makeWindow,
               QStringList protectedFolders);
    ~PlanScreen();

    // ---- Registered edit commands ----
    using CommandFactory = std::function<std::unique_ptr<EditCommand>(PlanScreen&)>;
    void registerCommand(const QString& name, CommandFactory factory);
    bool hasCommand(const QString& name) const { return factories_.count(name) != 0; }
    // A menu item: the command `name` becomes the one in progress (replacing any other without
    // a cancel), its name goes to the command label, and it starts. `label` is the text of the
    // command label (some commands carry a blank on each side).
    void startCommand(const QString& name, const QString& label);

    // ---- Screen events ----
    void Load();
    void Activate();   // the opening, run when the screen is shown
    void mnuTojyokai_Click();
    void mnuToKakai_Click();
    void mnuAnotherData_Click();
    void KtyGamenEnd_Click();  // ---終了---: hides the screen (the widget does)
    // Hides the screen, keeping its floor for the next showing (the widget hides it).
    void Screen_Hide();
    // Whether the rows made in this stay may be dropped on the way named ("階を移る"): none
    // were made, or the estimator says so when asked. Only 採用し終了 hands rows back, so
    // nothing picked goes without a word.
    bool MadeRows_MayGo(const QString& leaving);
    // Plan picture: buttons 1 left, 2 right; x, y model millimetres.
    void t5Picture_MouseDown(int button, double x, double y);
    void t5Picture_MouseMove(double x, double y);
    void Cmd_Cancel();
    // The view buttons 清 移 拡 基 縮 undo (0..5), W+ and W-.
    void WariCom_Click(int index);
    void ComMakeWindow_Click();
    void ComKillWindow_Click();
    // A view window: x, y its model millimetres; grab the pixel within the window.
    void PicWindow_MouseDown(int index, int button, double x, double y, QPoint grab);
    // A dragged view window dropped at `at`, pixels of the plan picture.
    void t5Picture_DragDrop(QPoint at);
    // A key of the calculator panel.
    void CalcCom_Click(int index);
    // The step buttons: given to the command in progress.
    void SijiEndCom_Click();
    void KariEndCom_Click();
    // Run just before the folder browser comes up, so that its hint is seen meanwhile.
    std::function<void()> beforeFolderBrowse;

    // ---- For the commands ----
    void Zoom(double x, double y);
    void Gamen_Idou(double x, double y);
    void PicWindow_Idou(int index, double x, double y);
    // Redraws the floor whole (and puts the saved message back).
    void t5HeimenDraw();
    void T5CalcPicture_Place(double x, double y);
    void SijiEndCom_Place(double x, double y);
    void KariEndCom_Place(double x, double y);
    void Menu_Botn_Enable();
    void WariCom_Hide();
    void WariCom_Show();
    void GuideLabel_Show();
    void GuideLabel_Clear();
    void View_ZoomOut();
    // Removes the edit command's band from the picture when it is shown there.
    void removeEditBand();
    // Opens the first closed view window over the paste place showing the area to cut; false
    // (nothing opened) for a rectangle without width or height or when both windows are open.
    bool PicWindow_Open(double x1, double y1, double x2, double y2, double px1, double py1,
                        double px2, double py2);

    // ---- State ----
    core::AppState& state() { return state_; }
    const QString& T5KojiFolder() const { return state_.plan.T5KojiFolder; }
    EditCmd& editCmd() { return edit_; }
    ViewCmd& viewCmd() { return view_; }
    plan_data::ViewState& viewState() { return viewState_; }
    const plan_data::PlanPictures& pictures() const { return pictures_; }
    PlanSurface& picture() { return *picture_; }
    PlanSurface* window(int w) { return windows_[w].get(); }
    plan_geometry::CommandMessage& cmdMsg() { return msg_; }
    SnapMark& snapMarks() { return marks_; }
    PlanCalc& calc() { return calc_; }
    const plan_data::PlanFloor& floor() const { return floor_; }
    // The own boundary lines of the floor shown (what its file holds).
    std::vector<plan_geometry::KyokaiLine>& KyokaiLineT6() { return floor_.sets.KyokaiLineT6; }
    // How many times the floor was drawn whole: a figure drawn in XOR before the last drawing
    // is no longer on the picture.
    int drawCount() const { return drawCount_; }
    EditCommand* command() { return command_.get(); }
    qint16 FlrCount() const { return flrCount_; }
    const plan_data::FloorNames& FlrName() const { return flrName_; }
    // Lines of 平行コピー's selection whose copies follow the mouse (kept by that command).
    std::vector<plan_geometry::KyokaiLine> copySelection;
    std::vector<plan_geometry::KyokaiLine> copyPreview;
    // The regions taken during this stay and the made-rows panel.
    RegionBook regions;

    // The view window being dragged (0: none) and the point of it that was grabbed (pixels).
    int dragWin() const { return dragWin_; }
    QPoint dragGrab() const { return grab_; }

    // Where the calculation sheet called the screen from: its room, part and row.
    struct PlanCall {
        int room = 0;
        int part = 0;
        int row = 0;
    } call;

    PlanControls controls;
    // One-shot requests to the widget.
    bool takeDestroy() { return std::exchange(destroy_, false); }
    bool takeHide() { return std::exchange(hide_, false); }
    bool takeCalcFocus() { return std::exchange(calcFocus_, false); }

private:
    void T5KojiFolder_Check();
    // The band of the view command (or of the edit command) at a mouse position; false when its
    // state has none.
    bool drawViewBand(double x, double y);
    bool drawEditBand(double x, double y);
    void removeViewBand();
    void arrow(double hx, double hy, double tx, double ty);
    void box(double x1, double y1, double x2, double y2);
    bool windowsBoth() const { return controls.winVisible[1] && controls.winVisible[2]; }

    core::AppState& state_;
    plan_geometry::CommandMessage msg_;
    std::unique_ptr<PlanSurface> picture_;
    SurfaceFactory makeWindow_;
    std::array<std::unique_ptr<PlanSurface>, 3> windows_;
    QStringList protected_;
    plan_data::ViewState viewState_;
    plan_data::PlanPictures pictures_;
    plan_data::PlanFloor floor_;
    EditCmd edit_;
    ViewCmd view_;
    SnapMark marks_;
    PlanCalc calc_;
    qint16 flrCount_ = 0;
    plan_data::FloorNames flrName_;
    std::map<QString, CommandFactory> factories_;
    std::unique_ptr<EditCommand> command_;
    QString commandName_;
    plan_data::HeimenDrawn lastDrawn_;
    int drawCount_ = 0;
    // Whether the view band and the edit band are on the picture (a redraw takes them away).
    bool viewBandShown_ = false;
    bool editBandShown_ = false;
    int dragWin_ = 0;
    QPoint grab_;
    bool destroy_ = false;
    bool hide_ = false;
    bool calcFocus_ = false;
};

// Whether a chosen folder may be the structural project: its path holds "t5d_" and none of the
// words that mark this program's own folders, and (by the real folder it names, links
// resolved) it is neither one of `protectedFolders` nor inside one. The message for a refusal,
// or empty when accepted.
QString T5KojiFolder_Refusal(const QString& path, const QStringList& protectedFolders);

}  // namespace plan_screen
