/*
 * Drives the plan screen. PlanScreen owns the main picture and up to two pasted windows, and keeps
 * the view and floating-control state. Clicks and mouse moves go first to the view commands held
 * in view_ (pan, zoom, cut and paste windows). Otherwise they go to the edit command built from
 * the factory registry, which is reached only while commandName_ equals edit_.name. A rubber band
 * is taken away by drawing it again at its last position, so t5HeimenDraw clears viewBandShown_
 * and editBandShown_. Activate opens the project folder and draws the floor; MadeRows_MayGo guards
 * the ways out while unadopted rows remain.
 */
#include "plan_screen/planscreen.h"

#include "handover/handover.h"
#include "plan_data/primitives.h"
#include "platform/drives.h"
#include "platform/folderbrowse.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace plan_screen {

using plan_geometry::KyokaiLine;
using plan_geometry::Point;

QString viewPanName() { return QStringLiteral("画面移動"); }
QString viewZoomName() { return QStringLiteral("画面拡大"); }
QString viewCutName() { return QStringLiteral("Window作成"); }
QString viewPasteName() { return QStringLiteral("Window貼付"); }
QString viewCloseName() { return QStringLiteral("Window閉鎖"); }
QString folderRefusedTitle() { return QStringLiteral("vave フォルダ指定不適"); }
QString planScreenCaption() { return QStringLiteral("楓丸躯体画面"); }

namespace {

constexpr quint32 kBandColour = 0x0000FF;
const QString kCopyName = QStringLiteral("平行コピー");
const QString kAreaDeleteName = QStringLiteral("境界線矩囲削除");
const QString kLineDrawName = QStringLiteral("境界線作図");
// Floor numbers run from 1 up to this count, and the floor names are indexed by it.
constexpr int kTopFloor = plan_data::kFloorNameCount;

// Whether a size is under a millimetre (its whole part 0).
bool noExtent(double size) { return std::trunc(std::abs(size)) == 0; }

// The real folder a drive-form path names, links resolved; empty when it does not exist.
QString canonicalOf(const QString& winPath)
{
    const std::optional<QString> real = plat::realPath(winPath);
    return real ? QFileInfo(*real).canonicalFilePath() : QString();
}

}  // namespace

// Returns an empty text when the folder may be used, and otherwise the message to show. The path
// must contain t5d_ and none of the listed words; then the folder itself, once resolved, must
// exist and be neither a protected folder nor inside one.
QString T5KojiFolder_Refusal(const QString& path, const QStringList& protectedFolders)
{
    const QString refused = QStringLiteral("使用できないフォルダです") + QChar(13) +
                            QStringLiteral("別フォルダを指定して下さい");
    if (!path.contains(QStringLiteral("t5d_")))
        return QStringLiteral("工事名フォルダをｸﾘｯｸしてからOKをｸﾘｯｸして下さい");
    for (const char* word : {"Program", "Master", "siage", "MSTR", "仕上"})
        if (path.contains(QString::fromUtf8(word))) return refused;
    // By the folder itself: a link or another spelling must not lead into the program's own data.
    const QString chosen = canonicalOf(path);
    if (chosen.isEmpty()) return refused;
    for (const QString& p : protectedFolders) {
        const QString own = canonicalOf(p);
        // A protected folder that cannot be resolved guards nothing.
        if (own.isEmpty()) continue;
        // The '/' keeps a sibling with a longer name apart: with /data/own protected, /data/own/a
        // is refused but /data/owner is not.
        if (chosen == own || chosen.startsWith(own + QLatin1Char('/'))) return refused;
    }
    return QString();
}

PlanScreen::PlanScreen(core::AppState& state, plan_geometry::CmdMsgLabels& labels,
                       std::unique_ptr<PlanSurface> picture, SurfaceFactory makeWindow,
                       QStringList protectedFolders)
    : state_(state),
      msg_(labels),
      picture_(std::move(picture)),
      makeWindow_(std::move(makeWindow)),
      protected_(std::move(protectedFolders)),
      calc_(state.sheet.CalcSiki, state.sheet.CalcSikiMae)
{
    // pictures_ points at the owned picture and at viewState_, so both live as long as the screen.
    pictures_.t5Picture = picture_.get();
    pictures_.view = &viewState_;
    pictures_.fonts = state.fonts;
    // The code below treats a ZoomRate of 0 as unset and puts 1 in its place before use.
    viewState_.ZoomRate = 0;
}

PlanScreen::~PlanScreen() = default;

void PlanScreen::registerCommand(const QString& name, CommandFactory factory)
{
    // Registering a name again replaces its factory.
    factories_[name] = std::move(factory);
}

void PlanScreen::startCommand(const QString& name, const QString& label)
{
    auto f = factories_.find(name);
    // An unknown name leaves the current command in place.
    if (f == factories_.end()) return;
    // edit_.name and commandName_ are set together, because every dispatcher passes events on only
    // while they agree.
    edit_.name = name;
    controls.cmdName = label;
    // The new command replaces the previous object before it starts.
    command_ = f->second(*this);
    commandName_ = name;
    command_->start();
}

// ---- Opening ----

void PlanScreen::Load()
{
    // Every control flag goes back to its default.
    controls = PlanControls{};
    // A screen made anew goes on with the floor last shown.
    edit_.floor = state_.plan.CurFlrNo;
    if (T5KojiFolder().isEmpty()) {
        controls.headingVisible = false;
        controls.startBackground = true;
        controls.titleVisible = true;
        controls.hintText = QStringLiteral("ドライブ\\フォルダ(→工事名)をｸﾘｯｸして下さい");
    }
    controls.floorHeading = QStringLiteral("楓丸躯体平面図");
    calc_.T5CalcPicture_Set();
}

void PlanScreen::T5KojiFolder_Check()
{
    // Browses until a folder is accepted or the browser is cancelled; each refusal is shown, and
    // then the browser opens again.
    for (;;) {
        controls.hintText = QStringLiteral("vave｢楓丸くん｣の工事名称フォルダを選んで下さい");
        controls.hintVisible = true;
        if (beforeFolderBrowse) beforeFolderBrowse();
        // The browser is the screen's own: it bears the screen's caption.
        const QString title = controls.caption.isEmpty() ? planScreenCaption() : controls.caption;
        const QString path = plat::Folder_Browse(title, nullptr, QString(), 1, QStringLiteral("c:\\temp"));
        if (path.isEmpty()) {
            view_.FolderBusy = 0;
            return;
        }
        const QString refusal = T5KojiFolder_Refusal(path, protected_);
        if (refusal.isEmpty()) {
            // Only an accepted path is stored in the shared state.
            state_.plan.T5KojiFolder = path;
            view_.FolderBusy = 0;
            return;
        }
        plat::MsgBox(refusal, plat::vbOKOnly | plat::vbExclamation, folderRefusedTitle());
    }
}

void PlanScreen::Activate()
{
    // Each visit starts with no made rows: rows of an earlier visit that was left without
    // adopting never reach the sheet.
    handover::T5MakeSiki_Reset(state_.t5);
    if (T5KojiFolder().isEmpty()) {
        view_.FolderBusy = 1;
        controls.headingVisible = false;
        controls.startBackground = true;
        controls.titleVisible = true;
        T5KojiFolder_Check();
        view_.FolderBusy = 0;
    }
    // If there is still no folder after browsing, destroy_ is set and nothing is drawn.
    if (T5KojiFolder().isEmpty()) {
        destroy_ = true;
        return;
    }
    controls.startBackground = false;
    controls.titleVisible = false;
    controls.hintVisible = false;
    controls.headingVisible = true;
    picture_->clear();

    plan_data::ViewState& v = viewState_;
    // A ZuScale of 0 is taken as unset and given 150.
    if (v.ZuScale == 0) v.ZuScale = 150;
    if (v.ZoomRate == 0) v.ZoomRate = 1;
    v.ZuOrgX = v.ZuOrgY = 0;
    // The project's tytle.t5d supplies the project name and may set ZuScale.
    plan_data::T5Tytle_Get(T5KojiFolder() + QStringLiteral("\\tytle.t5d"), floor_.t5KojiName, v.ZuScale);
    flrCount_ = 0;
    plan_data::KtySyoki_Get(T5KojiFolder(), flrCount_, flrName_);
    if (v.ZoomRate == 0) v.ZoomRate = 1;
    const float s = v.ZuScale;
    // The view follows the scale: with ZuScale 150 it is 47550 wide and -33600 high (y runs up),
    // from left -4800 and top 31500.
    v.ViewWidth = 317 * s;
    v.ViewHeight = -224 * s;
    v.ViewLeft = -32 * s + v.ZuOrgX;
    v.ViewTop = 210 * s + v.ZuOrgY;
    controls.wcVisible = false;  // the view prompt starts empty
    v.ZoomRate = 0;
    // regions.Reset runs on every visit, floor change and data change.
    regions.Reset();
    t5HeimenDraw();

    const int cur = state_.plan.CurFlrNo;
    // A floor number outside 1..kTopFloor gives an empty floor name in the headings.
    const QString flr = cur >= 1 && cur <= kTopFloor ? flrName_[cur] : QString();
    controls.floorHeading = QStringLiteral("楓丸躯体") + flr + QStringLiteral("階平面図");
    controls.caption = QStringLiteral("楓丸躯体  ") + floor_.t5KojiName + QStringLiteral("   ") + flr +
                       QStringLiteral("階平面図");
    msg_.show(plan_geometry::cmdMsgIdle());
    // The idle prompt is saved as the one that a finished wait puts back.
    msg_.CmdMsg_Save = msg_.CmdMsg;
    if (!lastDrawn_.partFiles.isEmpty())
        plat::MsgBox(plan_data::PlanData_PartMessage(lastDrawn_.partFiles), plat::vbOKOnly | plat::vbExclamation,
                     QStringLiteral("楓丸躯体"));
}

bool PlanScreen::MadeRows_MayGo(const QString& leaving)
{
    const int made = state_.t5.MakeSiki_Count;
    // With no unadopted rows, the way is free without asking.
    if (made <= 0) return true;
    const QString text = QStringLiteral("採用していない計算式が%1行あります。").arg(made) + QChar(13) + leaving +
                         QStringLiteral("と、これらの計算式は計算書に戻りません。") + QChar(13) +
                         QStringLiteral("よろしいですか？");
    // No is the default button, and only Yes lets the screen go on.
    return plat::MsgBox(text, plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2,
                        QStringLiteral("採用していない計算式")) == plat::vbYes;
}

void PlanScreen::mnuAnotherData_Click()
{
    if (!MadeRows_MayGo(QStringLiteral("他の躯体データへ切り替える"))) return;
    // Clearing the folder makes Activate ask for one again.
    state_.plan.T5KojiFolder.clear();
    Activate();
}

void PlanScreen::KtyGamenEnd_Click()
{
    if (!MadeRows_MayGo(QStringLiteral("採用せずに終了する"))) return;
    // Dropped as the estimator said: the sheet takes none of them.
    handover::T5MakeSiki_Reset(state_.t5);
    Screen_Hide();
}

void PlanScreen::Screen_Hide()
{
    // The floor shown is kept for the next Load.
    state_.plan.CurFlrNo = edit_.floor;
    viewState_.ZoomRate = 0;
    hide_ = true;
}

void PlanScreen::mnuTojyokai_Click()
{
    if (msg_.waiting()) return;
    // Floor names go up to 25: the screen goes no higher.
    if (edit_.floor <= flrCount_ && edit_.floor < kTopFloor) {
        if (!MadeRows_MayGo(QStringLiteral("階を移る"))) return;
        // Going up stops at kTopFloor and goes at most one past flrCount_: with 3 floors counted,
        // floor 3 goes to 4, and floor 4 stays.
        ++edit_.floor;
        Activate();
    }
}

void PlanScreen::mnuToKakai_Click()
{
    if (msg_.waiting()) return;
    // Going down stops at floor 1.
    if (edit_.floor - 1 >= 1) {
        if (!MadeRows_MayGo(QStringLiteral("階を移る"))) return;
        --edit_.floor;
        Activate();
    }
}

void PlanScreen::t5HeimenDraw()
{
    floor_.t5KojiFolder = T5KojiFolder();
    floor_.kojiFolder = state_.project.KojiFolder;
    floor_.floor = plan_data::HeimenFloor_Resolve(edit_.floor, state_.plan.CurFlrNo);
    lastDrawn_ = plan_data::t5HeimenDraw(pictures_, floor_);
    ++drawCount_;
    // The redraw has wiped any bands and the copy preview; without these resets, the next removal
    // would draw them back.
    viewBandShown_ = false;
    editBandShown_ = false;
    copyPreview.clear();
    msg_.Wait_End();
    // Drawing the openings (and the fittings of straight walls) sends the command in progress
    // back to its first step: a point it had picked belongs to marks the drawing has wiped, and
    // the next click would otherwise finish a band the user no longer sees.
    if (lastDrawn_.resetEditCmd) {
        edit_.step = 0;
        edit_.rect1 = edit_.rect2 = edit_.pick1 = edit_.pick2 = Point{};
        // Only the current command is told, so that it can drop the points it had picked.
        if (command_ && !edit_.name.isEmpty() && commandName_ == edit_.name) command_->startAgain();
        // The prompt of the first step is the one a wait that ends after this drawing puts back.
        msg_.CmdMsg_Save = msg_.CmdMsg;
    }
}

// ---- Edit commands ----

void PlanScreen::t5Picture_MouseDown(int button, double x, double y)
{
    if (msg_.waiting()) return;
    // While the calculator is shown, the plan takes no left clicks, and a right click cancels.
    if (calc_.visible) {
        if (button == 2) Cmd_Cancel();
        return;
    }
    if (button == 1) {
        // A view command takes the click before any edit command does.
        if (view_.Name == viewPanName()) {
            Gamen_Idou(x, y);
            return;
        }
        if (view_.Name == viewZoomName() || view_.Name == viewCutName() || view_.Name == viewPasteName()) {
            Zoom(x, y);
            return;
        }
        if (command_ && !edit_.name.isEmpty() && commandName_ == edit_.name) command_->leftClick(x, y);
    } else if (button == 2) {
        Cmd_Cancel();
    }
}

void PlanScreen::Cmd_Cancel()
{
    controls.kariEndVisible = false;
    controls.sijiEndVisible = false;
    calc_.hide();
    controls.helpVisible = true;
    // Parallel copy past its first step is cancelled without a redraw: its bands are drawn again
    // to take them away, and the method returns.
    if (edit_.name == kCopyName && edit_.step > 0) {
        removeViewBand();
        removeEditBand();
        view_.Name.clear();
        view_.GuideText.clear();
        view_.resetPoints();
        edit_.rect1 = edit_.rect2 = edit_.pick1 = Point{};
        edit_.step = 0;
        edit_.name.clear();
        controls.cmdName.clear();
        command_.reset();
        msg_.show(plan_geometry::cmdMsgIdle());
        return;
    }
    controls.cmdName.clear();
    edit_.name.clear();
    command_.reset();
    // Any other cancel redraws the floor, which wipes the marks the command had drawn.
    t5HeimenDraw();
    view_.GuideText.clear();
    GuideLabel_Show();
    edit_.step = 0;
    // The sheet's shared input and result are cleared too.
    state_.sheet.CalcSiki.clear();
    state_.sheet.CalcKekka.clear();
    view_.Name.clear();
    view_.GuideText.clear();
    view_.resetPoints();
    edit_.rect1 = edit_.rect2 = edit_.pick1 = Point{};
    msg_.show(plan_geometry::cmdMsgIdle());
}

// ---- Floating controls ----

void PlanScreen::T5CalcPicture_Place(double x, double y)
{
    // The calculator goes to the quarter opposite the click; a click that no quarter takes keeps
    // the last corner.
    const Quadrant q = Opposite(Click_Quadrant(x, y, *picture_));
    if (q != Quadrant::None) controls.calcCorner = q;
    calc_.show();
    calcFocus_ = true;
}

void PlanScreen::SijiEndCom_Place(double x, double y)
{
    calc_.hide();
    const Quadrant q = Click_Quadrant(x, y, *picture_);
    if (q != Quadrant::None) controls.sijiEndCorner = q;
    controls.sijiEndVisible = true;
}

void PlanScreen::KariEndCom_Place(double x, double y)
{
    const Quadrant q = Click_Quadrant(x, y, *picture_);
    if (q != Quadrant::None) controls.kariEndCorner = q;
    controls.kariEndVisible = true;
}

void PlanScreen::Menu_Botn_Enable()
{
    controls.floorItemsEnabled = true;
    WariCom_Show();
}

void PlanScreen::WariCom_Hide() { controls.viewButtonsVisible = false; }
void PlanScreen::WariCom_Show() { controls.viewButtonsVisible = true; }

void PlanScreen::CalcCom_Click(int index)
{
    // Only boundary-line drawing gets a distance from Ret.
    const PlanCalc::Ret r = calc_.CalcCom_Click(index, edit_.name == kLineDrawName);
    if (r.hidden) WariCom_Show();
    // A distance reaches the command only while it is the current one.
    if (r.distance && command_ && commandName_ == edit_.name) command_->distanceEntered(*r.distance);
}

void PlanScreen::SijiEndCom_Click()
{
    if (command_ && !edit_.name.isEmpty() && commandName_ == edit_.name) command_->SijiEndCom_Click();
}

void PlanScreen::KariEndCom_Click()
{
    if (command_ && !edit_.name.isEmpty() && commandName_ == edit_.name) command_->KariEndCom_Click();
}

// ---- View commands ----

void PlanScreen::GuideLabel_Show() { controls.wcVisible = true; }

void PlanScreen::GuideLabel_Clear()
{
    view_.GuideText.clear();
    GuideLabel_Show();
}

void PlanScreen::WariCom_Click(int index)
{
    if (msg_.waiting()) return;
    // The band is removed before the view_ fields it was drawn from are reset.
    removeViewBand();
    view_.Flag = 0;
    view_.Step = 0;
    view_.resetPoints();
    // Buttons 0 to 4 are redraw, pan, zoom, base view and zoom out; 0, 3 and 4 finish at once.
    switch (index) {
    case 0:
        view_.Name = QStringLiteral("画面清書");
        view_.FolderBusy = 0;
        t5HeimenDraw();
        view_.GuideText.clear();
        GuideLabel_Show();
        // The redraw is a one-shot command, so its name is gone once the floor is drawn.
        view_.Name.clear();
        break;
    case 1:
        view_.Name = viewPanName();
        view_.GuideText = QStringLiteral("移動起点を指示して下さい");
        GuideLabel_Show();
        break;
    case 2:
        view_.Name = viewZoomName();
        view_.GuideText = QStringLiteral("拡大矩形領域の第１点を指示して下さい");
        GuideLabel_Show();
        break;
    case 3:
        view_.Name = QStringLiteral("基準画面");
        view_.GuideText.clear();
        GuideLabel_Show();
        msg_.Wait_Msg_Dsp();
        viewState_.setBaseView();
        view_.FolderBusy = 0;
        t5HeimenDraw();
        break;
    case 4:
        msg_.Wait_Msg_Dsp();
        view_.Name = QStringLiteral("画面縮小");
        View_ZoomOut();
        view_.FolderBusy = 0;
        t5HeimenDraw();
        view_.GuideText.clear();
        GuideLabel_Show();
        break;
    default:
        break;
    }
}

void PlanScreen::ComMakeWindow_Click()
{
    if (msg_.waiting()) return;
    removeViewBand();
    view_.Flag = 0;
    view_.Step = 0;
    view_.resetPoints();
    view_.Name = viewCutName();
    view_.GuideText = QStringLiteral("切り取る領域の第１点を指示して下さい");
    GuideLabel_Show();
}

void PlanScreen::ComKillWindow_Click()
{
    view_.Name = viewCloseName();
    view_.GuideText = QStringLiteral("閉じるウィンドウを指示して下さい");
    GuideLabel_Show();
}

void PlanScreen::Zoom(double x, double y)
{
    ViewCmd& c = view_;
    // All three commands store the first corner at step 1; the cut and paste commands then replace
    // the guide text.
    if (c.Step == 0) {
        c.Step = 1;
        c.RectX1 = x;
        c.RectY1 = y;
        c.GuideText = QStringLiteral("拡大矩形領域の第２点を指示して下さい");
        GuideLabel_Show();
        if (c.Name == viewCutName() || c.Name == viewPasteName()) {
            c.GuideText = QStringLiteral("切り取る領域の第２点を指示して下さい");
            GuideLabel_Show();
        }
        return;
    }
    if (c.Name == viewZoomName() && c.Step == 1) {
        c.RectX2 = x;
        c.RectY2 = y;
        removeViewBand();
        c.GuideText.clear();
        controls.wcVisible = false;
        msg_.Wait_Msg_Dsp();
        // For example, ZuScale 100 and a 3170 by 1120 rectangle give zx 10 and zy 20. zx is the
        // smaller, so the results are ZoomRate 10, ViewWidth 3170, ViewHeight -2240, ViewLeft at
        // the centre x less 1585, and ViewTop at the centre y plus 1585/1.4142.
        const double w = std::abs(c.RectX1 - c.RectX2), h = std::abs(c.RectY1 - c.RectY2);
        // A rectangle under a millimetre wide or high makes no zoom.
        if (!noExtent(w) && !noExtent(h)) {
            plan_data::ViewState& v = viewState_;
            const double s = v.ZuScale;
            const double zx = 317 * s / w, zy = 224 * s / h;
            const double mx = (c.RectX1 + c.RectX2) / 2, my = (c.RectY1 + c.RectY2) / 2;
            // The smaller rate is used so that the whole rectangle fits.
            if (zy < zx) {
                v.ZoomRate = float(zy);
                v.ViewTop = float(my + h / 2);
                v.ViewLeft = float(mx - (h / 2) * 1.4142);
            } else {
                v.ZoomRate = float(zx);
                v.ViewLeft = float(mx - w / 2);
                v.ViewTop = float(my + (w / 2) / 1.4142);
            }
            c.FolderBusy = 0;
            v.ViewWidth = float(317 * s / v.ZoomRate);
            v.ViewHeight = float(-224 * s / v.ZoomRate);
            t5HeimenDraw();
            SnapMarks_Clear(marks_);
        }
        // The rectangle and the command end whether or not a zoom was made.
        c.RectX1 = c.RectY1 = c.RectX2 = c.RectY2 = 0;
        GuideLabel_Clear();
        c.Step = 0;
        c.Name.clear();
    } else if (c.Name == viewCutName() && c.Step == 1) {
        // An area without width or height cannot be shown: the click is not taken.
        if (noExtent(x - c.RectX1) || noExtent(y - c.RectY1)) return;
        // The band becomes the mark of the area, exactly where it was clicked.
        removeViewBand();
        // The cut's second corner is stored, and the command becomes paste at step 2.
        c.RectX2 = x;
        c.RectY2 = y;
        box(c.RectX1, c.RectY1, x, y);
        c.Name = viewPasteName();
        c.GuideText = QStringLiteral("貼り付ける領域の第１点を指示して下さい");
        GuideLabel_Show();
        c.X0 = c.Y0 = 0;
        c.Step = 2;
        return;
    } else if (c.Name == viewPasteName() && c.Step == 2) {
        c.PasteX1 = x;
        c.PasteY1 = y;
        c.GuideText = QStringLiteral("貼り付ける領域の第２点を指示して下さい");
        c.Step = 3;
        GuideLabel_Show();
        return;
    } else if (c.Name == viewPasteName() && c.Step == 3) {
        // The paste needs an extent on both axes and a free window slot.
        if (noExtent(x - c.PasteX1) || noExtent(y - c.PasteY1) || windowsBoth()) return;
        c.PasteX2 = x;
        c.PasteY2 = y;
        removeViewBand();
        // The cut area's mark is drawn once more, which takes it away.
        box(c.RectX1, c.RectY1, c.RectX2, c.RectY2);
        PicWindow_Open(c.RectX1, c.RectY1, c.RectX2, c.RectY2, c.PasteX1, c.PasteY1, c.PasteX2, c.PasteY2);
        msg_.Wait_Msg_Dsp();
        t5HeimenDraw();
        c.FolderBusy = 0;
        c.resetPoints();
        GuideLabel_Clear();
        c.Step = 0;
        c.Name.clear();
        // With a window slot still free, the next cut starts at once.
        if (windowsBoth()) {
            c.Name.clear();
            c.GuideText.clear();
        } else {
            c.Name = viewCutName();
            c.GuideText = QStringLiteral("切り取る領域の第１点を指示して下さい");
            GuideLabel_Show();
        }
        GuideLabel_Show();
    }
    // This is reached after the zoom's second click and after the paste's last click; the
    // intermediate steps return earlier.
    msg_.Wait_End();
}

void PlanScreen::Gamen_Idou(double x, double y)
{
    ViewCmd& c = view_;
    // The first click gives the start point; the second makes the move.
    if (c.Flag == 0) {
        ToorisinSnap(pictures_, T5KojiFolder(), marks_, x, y);
        c.Flag = 1;
        c.RectX1 = x;
        c.RectY1 = y;
        c.GuideText = QStringLiteral(" 移動先を指示して下さい。");
        GuideLabel_Show();
        return;
    }
    removeViewBand();
    ToorisinSnap(pictures_, T5KojiFolder(), marks_, x, y);
    c.RectX2 = x;
    c.RectY2 = y;
    c.GuideText.clear();
    GuideLabel_Show();
    msg_.Wait_Msg_Dsp();
    c.Flag = 0;
    // The origin offset is the start less the target. It is set for this one redraw and zeroed
    // after it: a move from 1000,0 to 3000,0 gives ZuOrgX -2000.
    viewState_.ZuOrgX = float(c.RectX1 - c.RectX2);
    viewState_.ZuOrgY = float(c.RectY1 - c.RectY2);
    c.resetPoints();
    c.FolderBusy = 0;
    t5HeimenDraw();
    GuideLabel_Clear();
    viewState_.ZuOrgX = viewState_.ZuOrgY = 0;
    c.Name.clear();
    c.Flag = 0;
}

void PlanScreen::PicWindow_Idou(int index, double x, double y)
{
    ViewCmd& c = view_;
    // Moves a pasted window's own scale, which needs a start point and an open window at index.
    if (c.Flag != 1 || !windows_[index]) return;
    removeViewBand();
    c.RectX2 = x;
    c.RectY2 = y;
    c.GuideText.clear();
    GuideLabel_Show();
    msg_.Wait_Msg_Dsp();
    PlanSurface& w = *windows_[index];
    // The new left is the start x less (the target x less the old left): left 500, start 1000 and
    // target 1200 give 300.
    w.setScale(c.RectX1 - (c.RectX2 - w.scaleLeft()), c.RectY1 - (c.RectY2 - w.scaleTop()), w.scaleWidth(),
               w.scaleHeight());
    c.Flag = 0;
    c.resetPoints();
    t5HeimenDraw();
    GuideLabel_Clear();
    viewState_.ZuOrgX = viewState_.ZuOrgY = 0;
    c.Name.clear();
    c.Flag = 0;
}

void PlanScreen::PicWindow_MouseDown(int index, int button, double x, double y, QPoint grab)
{
    // Only window slots 1 and 2 exist.
    if (index < 1 || index > 2) return;
    if (calc_.visible) {
        if (button == 2) Cmd_Cancel();
        return;
    }
    if (view_.Name == viewCloseName()) {
        controls.winVisible[index] = false;
        viewState_.WinZoom[index] = 0;
        // Closing the last open window ends the close command through Cmd_Cancel.
        if (viewState_.WinZoom[1] == 0 && viewState_.WinZoom[2] == 0) {
            view_.GuideText.clear();
            controls.wcVisible = false;
            Cmd_Cancel();
        }
        return;
    }
    if (button == 1) {
        if (view_.Name == viewPanName() && view_.Flag == 1) {
            PicWindow_Idou(index, x, y);
        } else if (view_.Name.isEmpty() && edit_.name.isEmpty()) {
            dragWin_ = index;
            grab_ = grab;
        } else if (view_.Name == viewPanName()) {
            Gamen_Idou(x, y);
        } else if (view_.Name == viewZoomName() || view_.Name == viewCutName() || view_.Name == viewPasteName()) {
            Zoom(x, y);
        }
    } else if (button == 2) {
        Cmd_Cancel();
    }
}

void PlanScreen::t5Picture_DragDrop(QPoint at)
{
    // The window's rectangle is moved so that the grab point lands at the drop point.
    if (dragWin_ >= 1 && controls.winVisible[dragWin_]) controls.winRect[dragWin_].moveTopLeft(at - grab_);
    dragWin_ = 0;
}

void PlanScreen::View_ZoomOut()
{
    const PlanSurface& pic = *picture_;
    const double sw = pic.scaleWidth(), sl = pic.scaleLeft(), sh = pic.scaleHeight(), st = pic.scaleTop();
    const double cx = sw / 2 + sl, cy = sh / 2 + st;
    ViewCmd& c = view_;
    // Zoom out takes a rectangle 1.5 times the current view, round its centre, so a 3000-wide view
    // becomes 4500 wide.
    c.RectX1 = cx - 1.5 * sw / 2;
    c.RectX2 = cx + 1.5 * sw / 2;
    c.RectY1 = cy - 1.5 * sh / 2;
    c.RectY2 = cy + 1.5 * sh / 2;
    plan_data::ViewState& v = viewState_;
    const double s = v.ZuScale;
    v.ZoomRate = float(std::abs(317 * s) / std::abs(c.RectX1 - c.RectX2));
    v.ViewLeft = float((c.RectX1 + c.RectX2) / 2 - std::abs(c.RectX1 - c.RectX2) / 2);
    v.ViewTop = float((c.RectY1 + c.RectY2) / 2 + std::abs(c.RectY1 - c.RectY2) / 2);
    v.ViewWidth = float(317 * s / v.ZoomRate);
    v.ViewHeight = float(-224 * s / v.ZoomRate);
    SnapMarks_Clear(marks_);
}

bool PlanScreen::PicWindow_Open(double x1, double y1, double x2, double y2, double px1, double py1,
                                double px2, double py2)
{
    const double cw = std::abs(x2 - x1), ch = std::abs(y2 - y1);
    const double pw = std::abs(px2 - px1), ph = std::abs(py2 - py1);
    // Any side under a millimetre opens nothing.
    if (noExtent(cw) || noExtent(ch) || noExtent(pw) || noExtent(ph)) return false;
    int w = 0;
    const bool v1 = controls.winVisible[1], v2 = controls.winVisible[2];
    // The first hidden slot takes the window; with both windows shown, nothing opens.
    if (!v1) w = 1;
    else if (!v2) w = 2;
    else return false;
    view_.GuideText.clear();
    controls.wcVisible = false;
    // Each axis ratio is the larger size over the smaller, and the smaller ratio a sets the
    // window's zoom. A 1000 by 1000 cut pasted as 3000 by 2000 gives a = 2, and a window scale of
    // 1500 by -1000 centred on the cut.
    const double rx = cw > pw ? cw / pw : pw / cw;
    const double ry = ch > ph ? ch / ph : ph / ch;
    const double a = std::min(rx, ry);
    // The pixel top left is the paste's smallest x and largest y, because y runs up.
    const QPointF topLeft = picture_->toPixel(QPointF(std::min(px1, px2), std::max(py1, py2)));
    // The pixel size is at least 1 each way.
    const QSize size(std::max(1, int(std::lround(pw * std::abs(picture_->pixelsPerUnitX())))),
                     std::max(1, int(std::lround(ph * std::abs(picture_->pixelsPerUnitY())))));
    windows_[w] = makeWindow_(size);
    const double sw = pw / a, sh = -ph / a;
    const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    windows_[w]->setScale(cx - sw / 2, cy - sh / 2, sw, sh);
    pictures_.PicWindow[w] = windows_[w].get();
    viewState_.WinZoom[w] = float(a);
    controls.winVisible[w] = true;
    controls.winRect[w] = QRect(topLeft.toPoint(), size);
    return true;
}

// ---- Mouse feedback ----

void PlanScreen::arrow(double hx, double hy, double tx, double ty)
{
    plan_data::Yajirusi_Xor_Draw(pictures_, hx, hy, tx, ty, 15, 3 * viewState_.ZuScale);
}

void PlanScreen::box(double x1, double y1, double x2, double y2)
{
    plan_data::Rubber_Draw(pictures_, 4, KyokaiLine{float(x1), float(y1), 0, float(x2), float(y2)}, kBandColour);
}

bool PlanScreen::drawViewBand(double x, double y)
{
    const ViewCmd& c = view_;
    if (c.Name == viewPanName() && c.Flag == 1) {
        arrow(x, y, c.RectX1, c.RectY1);
    } else if ((c.Name == viewZoomName() || c.Name == viewCutName()) && c.Step == 1) {
        box(c.RectX1, c.RectY1, x, y);
    } else if (c.Name == viewPasteName() && c.Step == 3) {
        box(c.PasteX1, c.PasteY1, x, y);
    } else {
        return false;
    }
    return true;
}

void PlanScreen::removeViewBand()
{
    if (!viewBandShown_) return;
    // Drawing at the stored last position again takes the band away.
    drawViewBand(view_.X0, view_.Y0);
    viewBandShown_ = false;
}

bool PlanScreen::drawEditBand(double x, double y)
{
    const EditCmd& e = edit_;
    if ((e.name == kAreaDeleteName || e.name == kCopyName) && e.step == 1) {
        box(e.rect1.x, e.rect1.y, x, y);
    } else if (e.name == kCopyName && e.step == 5) {
        arrow(x, y, e.rect1.x, e.rect1.y);
    } else {
        return false;
    }
    return true;
}

void PlanScreen::removeEditBand()
{
    if (!editBandShown_) return;
    // pick1 holds the last position at which the edit band was drawn.
    drawEditBand(edit_.pick1.x, edit_.pick1.y);
    editBandShown_ = false;
}

void PlanScreen::t5Picture_MouseMove(double x, double y)
{
    if (msg_.waiting() || view_.FolderBusy == 1 || calc_.visible) return;
    if (viewState_.ZoomRate == 0) viewState_.ZoomRate = 1;
    const bool any = controls.winVisible[1] || controls.winVisible[2];
    // W+ stays enabled until both windows are open, W- is enabled once one is open, and zoom is
    // enabled only with none open.
    controls.wPlusEnabled = !windowsBoth();
    controls.wMinusEnabled = any;
    controls.zoomEnabled = !any;

    removeViewBand();
    // A view band that applies takes the move, and the edit command then gets none.
    if (drawViewBand(x, y)) {
        view_.X0 = x;
        view_.Y0 = y;
        viewBandShown_ = true;
        return;
    }
    if (command_ && !edit_.name.isEmpty() && commandName_ == edit_.name) command_->mouseMove(x, y);

    // The previous preview is drawn again to erase it, and then each selected element is drawn
    // moved by the offset from rect1; arcs move only their centre, since X2 and Y2 hold angles.
    if (edit_.name == kCopyName && edit_.step == 5 && !copySelection.empty()) {
        for (const KyokaiLine& old : copyPreview)
            plan_data::Rubber_Draw(pictures_, plan_data::Yoso_Kind(old), old, kBandColour);
        copyPreview.clear();
        const float dx = float(x - edit_.rect1.x), dy = float(y - edit_.rect1.y);
        for (const KyokaiLine& l : copySelection) {
            KyokaiLine m = l;
            m.X1 += dx;
            m.Y1 += dy;
            if (l.R == 0) {
                m.X2 += dx;
                m.Y2 += dy;
            }
            plan_data::Rubber_Draw(pictures_, plan_data::Yoso_Kind(m), m, kBandColour);
            copyPreview.push_back(m);
        }
    }
    // Edit bands start at step 1.
    if (edit_.step < 1) return;
    removeEditBand();
    if (drawEditBand(x, y)) {
        // pick1 is overwritten with the mouse position, which is the point removeEditBand uses.
        edit_.pick1 = Point{x, y};
        editBandShown_ = true;
    }
}

}  // namespace plan_screen
