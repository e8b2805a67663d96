// The plan screen's logic: opening and the folder choice, floors, the click dispatch and the
// cancel, the view commands and the mouse feedback, on recording pictures.

#include "screen_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace plan_screen;
using benchgen::kGridX;
using benchgen::kGridY;
using plan_data::SurfaceOp;

namespace {

// The status texts the tests compare with f.lastMsg(): kIdle when no command runs, kWait while the
// wait message shows.
const QString kIdle = QStringLiteral(" メニューの命令をクリックして下さい ");
const QString kWait = QStringLiteral("．．．しばらくお待ち下さい．．．");

std::vector<SurfaceOp> xorBoxes(const plan_data::RecordingSurface& s)
{
    return s.where([](const SurfaceOp& op) { return op.kind == SurfaceOp::Box && op.pen.xorMode; });
}
// The operations after the last clear of the picture (what it shows now).
std::vector<SurfaceOp> sinceClear(const plan_data::RecordingSurface& s)
{
    // out restarts at each Clear, so for Line, Clear, Box, Box it ends with just the two Box
    // operations.
    std::vector<SurfaceOp> out;
    for (const SurfaceOp& op : s.ops) {
        if (op.kind == SurfaceOp::Clear) out.clear();
        else out.push_back(op);
    }
    return out;
}
// Copies the operations into a fresh RecordingSurface only to reuse its xorBalanced check; the
// tests use it where no rubber band may be left on the picture.
bool xorBalanced(const std::vector<SurfaceOp>& ops)
{
    plan_data::RecordingSurface r;
    r.ops = ops;
    return r.xorBalanced();
}

}  // namespace

// ---- Folder choice ----

TEST(T5KojiFolderRefusal, PathRules)
{
    // d.real maps a drive path to a real directory, so each case below names a folder that exists,
    // except D:\nowhere.
    PlanDrives d;
    for (const char* rel : {"D/data/t5d_012_house", "D/program/t5d_1", "D/mydata/t5d_001", "D/mydata2/t5d_3",
                            "D/work/Program files/t5d_012_house", "D/data/T5D_012"})
        QDir().mkpath(d.real(QString::fromUtf8(rel)));
    // A link to the data folder, so the refusal must look through the link and not at the name
    // alone.
    ASSERT_TRUE(QFile::link(d.real(QStringLiteral("D/mydata")), d.real(QStringLiteral("D/t5d_link"))));
    const QString refused = QStringLiteral("使用できないフォルダです\r別フォルダを指定して下さい");
    const QString clickFirst = QStringLiteral("工事名フォルダをｸﾘｯｸしてからOKをｸﾘｯｸして下さい");
    // own lists the folders in which no project folder may lie; mydata2 only shares the start of
    // that name and passes.
    const QStringList own = {QStringLiteral("D:\\mydata")};
    struct Case {
        const char* path;
        QString refusal;
    } cases[] = {
        {"D:\\data\\t5d_012_house", {}},
        {"D:\\program\\t5d_1", {}},                         // "program" is not "Program"
        {"D:\\work\\Program files\\t5d_012_house", refused},
        {"D:\\data\\T5D_012", clickFirst},                   // "t5d_" is looked for as written
        {"D:\\mydata\\t5d_001", refused},                    // inside the data folder
        {"D:\\t5d_link", refused},                           // the data folder through a link
        {"D:\\mydata2\\t5d_3", {}},                          // only a like name
        {"D:\\nowhere\\t5d_9", refused},                     // no such folder
    };
    // An empty refusal means the folder is accepted; the capital T5D_ case gets the click-first
    // text rather than the plain refusal.
    for (const Case& c : cases)
        EXPECT_EQ(T5KojiFolder_Refusal(QString::fromUtf8(c.path), own), c.refusal) << c.path;
}

TEST(PlanScreenOpening, FirstShowingAsksUntilAFolderIsAcceptedThenDrawsTheFirstFloor)
{
    ScreenFixture f;
    PlanScreen& s = f.make();
    // Load alone shows the title and the start background; the folder is asked for only on
    // Activate.
    s.Load();
    EXPECT_TRUE(s.controls.titleVisible);
    EXPECT_TRUE(s.controls.startBackground);
    EXPECT_FALSE(s.controls.headingVisible);
    FolderScript folders;
    // The first reply has no t5d_ folder and is answered by the scripted message, so the browser
    // shows a second time and f.t5 is accepted.
    folders.expect(QStringLiteral("D:\\構造データ")).expect(f.t5);
    MsgScript msgs;
    msgs.expect(plat::vbOK, QStringLiteral("工事名フォルダをｸﾘｯｸしてから"));
    s.Activate();
    EXPECT_EQ(msgs.shown.at(0).title, QStringLiteral("vave フォルダ指定不適"));
    EXPECT_EQ(msgs.shown.at(0).style, plat::vbOKOnly | plat::vbExclamation);
    ASSERT_EQ(folders.shown.size(), 2u);
    EXPECT_EQ(folders.shown[0].startFolder, QStringLiteral("c:\\temp"));
    // The browser bears the screen's caption, not the program's name.
    EXPECT_EQ(folders.shown[0].title, QStringLiteral("楓丸躯体画面"));
    EXPECT_EQ(folders.shown[1].title, QStringLiteral("楓丸躯体画面"));
    EXPECT_EQ(f.st.plan.T5KojiFolder, f.t5);
    EXPECT_FALSE(s.takeDestroy());
    // Accepting a folder loads the project and draws floor 1, so the heading, caption and status
    // all change from the start screen.
    EXPECT_TRUE(s.controls.headingVisible);
    EXPECT_FALSE(s.controls.startBackground);
    EXPECT_FALSE(s.controls.titleVisible);
    EXPECT_FALSE(s.controls.hintVisible);
    EXPECT_EQ(s.controls.floorHeading, QStringLiteral("楓丸躯体1F階平面図"));
    EXPECT_EQ(s.controls.caption, QStringLiteral("楓丸躯体  見本ビル_新築工事   1F階平面図"));
    EXPECT_EQ(f.lastMsg(), kIdle);
    EXPECT_EQ(s.cmdMsg().CmdMsg_Save, kIdle);
    EXPECT_EQ(f.st.plan.CurFlrNo, 1);
    // The scale of the project, the opening's view (ViewTop 210 sheet millimetres).
    EXPECT_EQ(s.viewState().ZuScale, 100);
    EXPECT_EQ(s.viewState().ZoomRate, 1);
    // ViewTop of 210 sheet millimetres at scale 100 gives 21000 plan millimetres; a width of 31700
    // at zoom 1 is the opening's view.
    EXPECT_EQ(f.pic->scaleTop(), 21000);
    EXPECT_EQ(f.pic->scaleLeft(), -3200);
    EXPECT_EQ(f.pic->scaleWidth(), 31700);
    // The fixture's sample first floor has 16 walls.
    EXPECT_EQ(s.floor().sets.WallData.size(), 16u);
}

TEST(PlanScreenOpening, CancelDestroysTheScreenAndTheNextShowingAsksAgain)
{
    ScreenFixture f;
    PlanScreen& s = f.make();
    s.Load();
    {
        FolderScript folders;
        // An empty reply is a cancel; the braces end this script before the next showing.
        folders.expect(QString());
        s.Activate();
    }
    EXPECT_TRUE(s.takeDestroy());
    // A cancel clears T5KojiFolder, which is why the next showing asks again.
    EXPECT_TRUE(f.st.plan.T5KojiFolder.isEmpty());
    // 他躯体データへ切替 then a cancel: gone too, although a folder was in use.
    f.opened();
    FolderScript folders;
    folders.expect(QString());
    f.screen->mnuAnotherData_Click();
    EXPECT_TRUE(f.screen->takeDestroy());
    EXPECT_TRUE(f.st.plan.T5KojiFolder.isEmpty());
}

TEST(PlanScreenOpening, MissingTitleAndFloorsStillDrawTheFrame)
{
    // Only the project folder is made, so the screen opens with no title and no floors; the
    // headings keep blanks where the names would go and the frame's boxes are drawn anyway.
    ScreenFixture f(false);
    QDir().mkpath(f.real(f.t5Rel));
    PlanScreen& s = f.opened();
    EXPECT_EQ(s.FlrCount(), 0);
    EXPECT_EQ(s.controls.floorHeading, QStringLiteral("楓丸躯体階平面図"));
    EXPECT_EQ(s.controls.caption, QStringLiteral("楓丸躯体     階平面図"));
    EXPECT_FALSE(f.pic->ofKind(SurfaceOp::Box).empty());
}

TEST(PlanScreenOpening, ANewScreenGoesOnWithTheFloorLastShown)
{
    ScreenFixture f;
    // CurFlrNo lives in the shared state, so a new screen opens on the floor set there.
    f.st.plan.CurFlrNo = 2;
    PlanScreen& s = f.opened();
    EXPECT_EQ(s.editCmd().floor, 2);
    EXPECT_EQ(s.controls.floorHeading, QStringLiteral("楓丸躯体2F階平面図"));
    // ---終了--- keeps the floor for the next screen and unsets the view.
    s.KtyGamenEnd_Click();
    // The end command hides rather than destroys, resets ZoomRate to 0 and leaves CurFlrNo as it
    // was.
    EXPECT_TRUE(s.takeHide());
    EXPECT_EQ(s.viewState().ZoomRate, 0);
    EXPECT_EQ(f.st.plan.CurFlrNo, 2);
}

TEST(PlanScreenOpening, EachShowingStartsWithoutMadeRows)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    // A leftover count from the last showing; Activate after a hide must reset it to 0.
    f.st.t5.MakeSiki_Count = 3;
    s.Screen_Hide();
    ASSERT_TRUE(s.takeHide());
    s.Activate();
    EXPECT_EQ(f.st.t5.MakeSiki_Count, 0);
}

// ---- Floors ----

TEST(PlanScreenFloors, UpToOneAboveTheLastAndDownToTheFirst)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    ASSERT_EQ(s.FlrCount(), 2);
    // FlrCount is 2 here: up stops at floor 3, which has no name and so leaves the floor out of
    // the heading, and down stops at floor 1.
    struct Step {
        bool up;
        int floor;
        const char* heading;
    } steps[] = {
        {true, 2, "楓丸躯体2F階平面図"}, {true, 3, "楓丸躯体階平面図"}, {true, 3, "楓丸躯体階平面図"},
        {false, 2, "楓丸躯体2F階平面図"}, {false, 1, "楓丸躯体1F階平面図"}, {false, 1, "楓丸躯体1F階平面図"},
    };
    for (const Step& st : steps) {
        st.up ? s.mnuTojyokai_Click() : s.mnuToKakai_Click();
        EXPECT_EQ(s.editCmd().floor, st.floor);
        EXPECT_EQ(f.st.plan.CurFlrNo, st.floor);
        EXPECT_EQ(s.controls.floorHeading, QString::fromUtf8(st.heading));
    }
}

TEST(PlanScreenFloors, NoHigherThanTheLastFloorName)
{
    ScreenFixture f;
    // 30 storeys; floor names are kept for 25.
    QString syoki = QStringLiteral("\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"\r\n"
                                   "\"0\",\"0\",\"30\",\"0\",\"0\"\r\n");
    // The 30 in the second line is what FlrCount reports; this loop writes names 1F to 25F, each
    // with 3500.
    for (int i = 1; i <= 25; ++i) syoki += QStringLiteral("\"%1F\",\"3500\"\r\n").arg(i);
    f.t5File(QStringLiteral("KtySyoki.t5d"), syoki);
    PlanScreen& s = f.opened();
    ASSERT_EQ(s.FlrCount(), 30);
    // Thirty up clicks would pass floor 26 if allowed; the climb stops at the last named floor,
    // 25, not at FlrCount.
    for (int i = 0; i < 30; ++i) s.mnuTojyokai_Click();
    EXPECT_EQ(s.editCmd().floor, 25);
    EXPECT_EQ(s.controls.floorHeading, QStringLiteral("楓丸躯体25F階平面図"));
}

TEST(PlanScreenFloors, IgnoredWhileTheWaitTextShows)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    // While the wait text shows, the floor keys and the right-click cancel are both ignored, so
    // the status still reads kWait.
    s.cmdMsg().Wait_Msg_Dsp();
    s.mnuTojyokai_Click();
    EXPECT_EQ(s.editCmd().floor, 1);
    s.t5Picture_MouseDown(2, 100, 100);
    EXPECT_EQ(f.lastMsg(), kWait);
}

TEST(PlanScreenFloors, ACommandGoesOnOnTheNewFloor)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.startCommand(QStringLiteral("矩形領域"), QStringLiteral(" 矩形領域 "));
    // Changing floor keeps the command and takes its clicks, though the status goes back to kIdle.
    s.mnuTojyokai_Click();
    EXPECT_EQ(s.editCmd().name, QStringLiteral("矩形領域"));
    EXPECT_EQ(f.lastMsg(), kIdle);
    f.click(kGridX[1] + 500, kGridY[1] + 500);
    EXPECT_EQ(f.clicks.size(), 1u);
}

// ---- Dispatch and cancel ----

TEST(PlanScreenDispatch, LeftClicksGoToTheViewCommandFirstThenToTheEditCommand)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.t5Picture_MouseDown(1, 1000, 1000);  // nothing runs: nothing happens
    EXPECT_TRUE(f.clicks.empty());
    s.startCommand(QStringLiteral("矩形領域"), QStringLiteral(" 矩形領域 "));
    // startCommand puts its second text in the command name field, and the command shows its first
    // prompt.
    EXPECT_EQ(s.controls.cmdName, QStringLiteral(" 矩形領域 "));
    EXPECT_EQ(f.lastMsg(), QStringLiteral("第１点を指示"));
    f.click(12000, 9000);
    ASSERT_EQ(f.clicks.size(), 1u);
    // Clicks reach the edit command in plan millimetres, as given.
    EXPECT_EQ(f.clicks[0], (plan_geometry::Point{12000, 9000}));
    s.WariCom_Click(2);  // 拡: the next two clicks are the zoom's
    f.click(10000, 8000);
    f.click(20000, 14000);
    // The two zoom clicks were taken by the view command and never reached f.clicks.
    EXPECT_EQ(f.clicks.size(), 1u);
    EXPECT_GT(s.viewState().ZoomRate, 1);
    f.click(12000, 9000);  // the zoom has ended: the edit command again
    EXPECT_EQ(f.clicks.size(), 2u);
    // The zoom drew the floor and its openings anew, which started the command again.
    EXPECT_EQ(s.editCmd().step, 1);
}

TEST(PlanScreenDispatch, RightClickCancelsAndRedraws)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    // CalcSiki is set so the test can see the cancel clear it; rect1 stands for a first point
    // already picked.
    f.st.sheet.CalcSiki = QStringLiteral("12");
    s.startCommand(QStringLiteral("矩形領域"), QStringLiteral(" 矩形領域 "));
    s.editCmd().rect1 = {5000, 5000};
    s.WariCom_Click(1);
    const size_t before = f.pic->ofKind(SurfaceOp::Clear).size();
    // The right click redraws the plan with exactly one Clear and resets command, step, first
    // point, names, calculator text and status.
    s.t5Picture_MouseDown(2, 1000, 1000);
    EXPECT_EQ(f.pic->ofKind(SurfaceOp::Clear).size(), before + 1);
    EXPECT_TRUE(s.editCmd().name.isEmpty());
    EXPECT_EQ(s.editCmd().step, 0);
    EXPECT_EQ(s.editCmd().rect1, plan_geometry::Point{});
    EXPECT_TRUE(s.controls.cmdName.isEmpty());
    EXPECT_TRUE(s.viewCmd().Name.isEmpty());
    EXPECT_TRUE(s.viewCmd().GuideText.isEmpty());
    EXPECT_TRUE(f.st.sheet.CalcSiki.isEmpty());
    EXPECT_EQ(f.lastMsg(), kIdle);
    EXPECT_EQ(f.labels.shown.back().back, 0x80FFu);
    EXPECT_EQ(s.command(), nullptr);
    // With the command gone, this left click reaches no command.
    f.click(1000, 1000);
    EXPECT_TRUE(f.clicks.empty());
}

TEST(PlanScreenDispatch, WhileTheCalculatorShowsOnlyARightClickActsAndItCancels)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.startCommand(QStringLiteral("境界線作図"), QStringLiteral("境界線作図"));
    s.T5CalcPicture_Place(1000, 20000);  // upper left: the panel goes lower right
    EXPECT_EQ(s.controls.calcCorner, Quadrant::LowerRight);
    EXPECT_TRUE(s.takeCalcFocus());
    s.CalcCom_Click(4);
    // With the calculator showing, a left click and a mouse move both do nothing: no click is
    // passed and no operation drawn.
    s.t5Picture_MouseDown(1, 12000, 9000);
    EXPECT_TRUE(f.clicks.empty());
    const size_t ops = f.pic->ops.size();
    s.t5Picture_MouseMove(12000, 9000);
    EXPECT_EQ(f.pic->ops.size(), ops);
    s.t5Picture_MouseDown(2, 12000, 9000);
    // The right click hides the calculator and drops the 4 typed into CalcSiki along with the
    // command.
    EXPECT_FALSE(s.calc().visible);
    EXPECT_TRUE(f.st.sheet.CalcSiki.isEmpty());
    EXPECT_TRUE(s.editCmd().name.isEmpty());
}

TEST(PlanScreenDispatch, RetHandsTheDistanceToLineDrawingOnly)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.startCommand(QStringLiteral("境界線作図"), QStringLiteral("境界線作図"));
    s.WariCom_Hide();
    // A click low on the right puts the panel in the opposite corner, upper left.
    s.T5CalcPicture_Place(30000, 1000);
    // Keys 4, 5, 0 and Ret send 450 once to the line drawing command, and Ret shows the view
    // buttons hidden by WariCom_Hide.
    for (int k : {4, 5, 0, int(kKeyRet)}) s.CalcCom_Click(k);
    ASSERT_EQ(f.distances.size(), 1u);
    EXPECT_EQ(f.distances[0], QStringLiteral("450"));
    EXPECT_TRUE(s.controls.viewButtonsVisible);
    EXPECT_EQ(s.controls.calcCorner, Quadrant::UpperLeft);
    s.startCommand(QStringLiteral("矩形領域"), QString());
    s.T5CalcPicture_Place(30000, 1000);
    // Under 矩形領域 Ret sends no distance, so f.distances keeps its single entry.
    for (int k : {1, int(kKeyRet)}) s.CalcCom_Click(k);
    EXPECT_EQ(f.distances.size(), 1u);
}

TEST(PlanScreenDispatch, StepButtonsGoWhereTheClickWasAndToTheCommand)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.startCommand(QStringLiteral("境界線作図"), QString());
    s.T5CalcPicture_Place(1000, 20000);
    s.SijiEndCom_Place(1000, 20000);  // upper left, in its own corner; the calculator goes
    EXPECT_FALSE(s.calc().visible);
    EXPECT_TRUE(s.controls.sijiEndVisible);
    // Unlike the calculator, SijiEnd goes into the corner of the click, not the opposite one.
    EXPECT_EQ(s.controls.sijiEndCorner, Quadrant::UpperLeft);
    s.KariEndCom_Place(30000, 1000);
    EXPECT_EQ(s.controls.kariEndCorner, Quadrant::LowerRight);
    // The plan's centre x is -3200 + 31700 / 2 = 12650, so this click is on the centre line,
    // Click_Quadrant gives None and the button keeps its corner.
    s.KariEndCom_Place(12650, 15000);  // on the vertical centre line above the middle: stays
    EXPECT_EQ(s.controls.kariEndCorner, Quadrant::LowerRight);
    s.SijiEndCom_Click();
    s.KariEndCom_Click();
    // Both buttons hand their own texts to the command through the same path as a typed distance.
    EXPECT_EQ(f.distances, (std::vector<QString>{QStringLiteral("指示終了"), QStringLiteral("境界仮線終了")}));
    s.t5Picture_MouseDown(2, 0, 0);
    // A right click cancels the command and hides both buttons.
    EXPECT_FALSE(s.controls.sijiEndVisible);
    EXPECT_FALSE(s.controls.kariEndVisible);
    s.SijiEndCom_Click();  // no command: nothing
    EXPECT_EQ(f.distances.size(), 2u);
}

TEST(PlanScreenDispatch, CancelInParallelCopyTakesOnlyItsRubberBand)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.startCommand(QStringLiteral("平行コピー"), QStringLiteral("平行コピー"));
    // Step 1 with rect1 set stands for a copy whose first point is picked, so the moves draw its
    // rubber band.
    s.editCmd().step = 1;
    s.editCmd().rect1 = {10000, 8000};
    s.t5Picture_MouseMove(12000, 9000);
    s.t5Picture_MouseMove(13000, 9500);
    const size_t clears = f.pic->ofKind(SurfaceOp::Clear).size();
    s.t5Picture_MouseDown(2, 13000, 9500);
    // The cancel erases only the band by drawing it once more in XOR: no Clear is added and
    // nothing XOR is left.
    EXPECT_EQ(f.pic->ofKind(SurfaceOp::Clear).size(), clears);
    EXPECT_TRUE(xorBalanced(sinceClear(*f.pic)));
    EXPECT_TRUE(s.editCmd().name.isEmpty());
    EXPECT_EQ(f.lastMsg(), kIdle);
}

TEST(PlanScreenDispatch, ARedrawThatDrawsOpeningsStartsTheCommandAgain)
{
    // The sample's first floor has an opening and fittings in straight walls; without their files
    // the drawing leaves the command where it was.
    for (const bool holes : {true, false}) {
        ScreenFixture f;
        // Without both door files no opening is drawn, so the redraw leaves step, rect1 and pick2
        // as they were.
        if (!holes)
            for (const char* name : {"Door01.t5d", "jnkDoor01.t5d"})
                ASSERT_TRUE(QFile::remove(f.real(f.t5Rel + QLatin1Char('/') + QString::fromLatin1(name))));
        PlanScreen& s = f.opened();
        s.startCommand(QStringLiteral("矩形領域"), QString());
        // The click moves the command past its first step before the points are set by hand.
        f.click(12000, 9000);
        s.editCmd().rect1 = {9000, 7000};
        s.editCmd().pick2 = {9500, 7500};
        f.labels.shown.clear();
        s.WariCom_Click(0);  // 清
        EXPECT_EQ(s.editCmd().name, QStringLiteral("矩形領域")) << holes;
        EXPECT_EQ(s.editCmd().step, holes ? 0 : 1) << holes;
        EXPECT_EQ(s.editCmd().rect1, (holes ? plan_geometry::Point{} : plan_geometry::Point{9000, 7000})) << holes;
        EXPECT_EQ(s.editCmd().pick2, (holes ? plan_geometry::Point{} : plan_geometry::Point{9500, 7500})) << holes;
        // Started again, the command shows its first prompt.
        EXPECT_EQ(f.lastMsg() == QStringLiteral("第１点を指示"), holes) << holes;
    }
}

// ---- View commands ----

TEST(PlanScreenView, ZoomFitsTheRectangle)
{
    // The view is 317:224 and its visible height is width / 1.4142, so the first case's 6340 wide
    // box gives zoom 31700 / 6340 = 5 and top 8500 + 3170 / 1.4142.
    struct Case {
        double x1, y1, x2, y2;
        double zoom, left, top;
    } cases[] = {
        // wider than 317:224: by the width, centred vertically
        {10000, 8000, 16340, 9000, 5, 10000, 8500 + 3170 / 1.4142},
        // taller: by the height, centred horizontally
        {10000, 8000, 11000, 12480, 5, 10500 - 2240 * 1.4142, 12480},
        // both factors equal: by the width
        {2000, 1000, 5170, 3240, 10, 2000, 2120 + 1585 / 1.4142},
    };
    // In the second case the 4480 high box gives 22400 / 4480 = 5, with the left edge at centre
    // 10500 less 2240 * 1.4142; the third fits 10 both ways and goes by the width.
    for (const Case& c : cases) {
        ScreenFixture f;
        PlanScreen& s = f.opened();
        s.WariCom_Click(2);
        EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("拡大矩形領域の第１点を指示して下さい"));
        f.click(c.x1, c.y1);
        EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("拡大矩形領域の第２点を指示して下さい"));
        f.click(c.x2, c.y2);
        EXPECT_NEAR(s.viewState().ZoomRate, c.zoom, 1e-4) << c.x2;
        EXPECT_NEAR(f.pic->scaleLeft(), c.left, 0.05);
        EXPECT_NEAR(f.pic->scaleTop(), c.top, 0.05);
        // Scale width is 31700 divided by the zoom: 6340 at zoom 5.
        EXPECT_NEAR(f.pic->scaleWidth(), 31700 / c.zoom, 0.05);
        EXPECT_TRUE(s.viewCmd().Name.isEmpty());
        EXPECT_EQ(s.viewCmd().Step, 0);
        // After the zoom the guide text is either hidden or empty.
        EXPECT_FALSE(s.controls.wcVisible && !s.viewCmd().GuideText.isEmpty());
        EXPECT_EQ(f.lastMsg(), kIdle);
        EXPECT_TRUE(xorBalanced(sinceClear(*f.pic)));
    }
}

TEST(PlanScreenView, ARectangleUnderAMillimetreMakesNoZoom)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.WariCom_Click(2);
    f.click(10000, 8000);
    const size_t clears = f.pic->ofKind(SurfaceOp::Clear).size();
    // A rectangle half a millimetre wide is refused: ZoomRate stays 1 and no Clear is drawn.
    f.click(10000.5, 12000);
    EXPECT_EQ(s.viewState().ZoomRate, 1);
    EXPECT_EQ(f.pic->ofKind(SurfaceOp::Clear).size(), clears);
    EXPECT_TRUE(xorBalanced(sinceClear(*f.pic)));  // the band is gone
    EXPECT_TRUE(s.viewCmd().Name.isEmpty());
    EXPECT_EQ(f.lastMsg(), kIdle);
}

TEST(PlanScreenView, BaseViewAndZoomOut)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.WariCom_Click(4);  // 縮 from the opening's view
    // 縮 widens the view by 1.5 about its centre: 31700 * 1.5 = 47550 across, centred on x -3200 +
    // 15850 = 12650 and y 21000 - 11200 = 9800.
    EXPECT_NEAR(s.viewState().ZoomRate, 1 / 1.5, 1e-6);
    EXPECT_NEAR(f.pic->scaleWidth(), 31700 * 1.5, 0.1);
    EXPECT_NEAR(f.pic->scaleLeft() + f.pic->scaleWidth() / 2, -3200 + 31700 / 2.0, 0.1);
    EXPECT_NEAR(f.pic->scaleTop() + f.pic->scaleHeight() / 2, 21000 - 22400 / 2.0, 0.1);
    EXPECT_EQ(s.viewCmd().Name, QStringLiteral("画面縮小"));
    s.WariCom_Click(3);  // 基
    EXPECT_EQ(s.viewState().ZoomRate, 1);
    // The base view's top is 20950, 50 below the opening's 21000, while left and zoom match the
    // opening.
    EXPECT_EQ(f.pic->scaleTop(), 20950);
    EXPECT_EQ(f.pic->scaleLeft(), -3200);
    EXPECT_EQ(s.viewCmd().Name, QStringLiteral("基準画面"));
    EXPECT_EQ(f.lastMsg(), kIdle);
    // The names stay but take no clicks: the edit command does.
    s.startCommand(QStringLiteral("矩形領域"), QString());
    f.click(12000, 9000);
    EXPECT_EQ(f.clicks.size(), 1u);
}

TEST(PlanScreenView, PanSnapsOntoTheGridAndMovesByTargetMinusOrigin)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.WariCom_Click(1);
    EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("移動起点を指示して下さい"));
    // The click 40 right of and 30 below a grid point snaps to it, and an XOR circle marks the
    // snapped origin.
    f.click(kGridX[1] + 40, kGridY[1] - 30);
    EXPECT_EQ(s.viewCmd().RectX1, kGridX[1]);
    EXPECT_EQ(s.viewCmd().RectY1, kGridY[1]);
    EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral(" 移動先を指示して下さい。"));
    const auto circles = f.pic->where([](const SurfaceOp& op) { return op.kind == SurfaceOp::Circle && op.pen.xorMode; });
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].points[0], QPointF(kGridX[1], kGridY[1]));
    s.t5Picture_MouseMove(4000, 3000);  // the arrow follows the mouse
    f.click(3000, 2000);
    // The view moves by origin minus target: the left edge -3200 gains kGridX[1] - 3000, and the
    // top gains kGridY[1] - 2000.
    EXPECT_EQ(f.pic->scaleLeft(), -3200 + (kGridX[1] - 3000));
    EXPECT_EQ(f.pic->scaleTop(), 21000 + (kGridY[1] - 2000));
    EXPECT_TRUE(s.viewCmd().Name.isEmpty());
    EXPECT_EQ(s.viewCmd().Flag, 0);
    EXPECT_EQ(s.viewState().ZuOrgX, 0);
    // The next redraw keeps the view where the pan left it.
    s.WariCom_Click(0);
    EXPECT_EQ(f.pic->scaleLeft(), -3200 + (kGridX[1] - 3000));
}

TEST(PlanScreenView, TwoWindowsOpenCloseAndMove)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.ComMakeWindow_Click();
    EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("切り取る領域の第１点を指示して下さい"));
    f.click(9000, 7000);
    EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("切り取る領域の第２点を指示して下さい"));
    f.click(10000, 8000);  // the area to cut: 1000 x 1000
    EXPECT_EQ(s.viewCmd().Name, QStringLiteral("Window貼付"));
    EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("貼り付ける領域の第１点を指示して下さい"));
    f.click(20000, 4000);
    EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("貼り付ける領域の第２点を指示して下さい"));
    f.click(22000, 2000);  // paste place 2000 x 2000: twice as large
    ASSERT_TRUE(s.controls.winVisible[1]);
    ASSERT_EQ(f.wins.size(), 1u);
    // Pasting 2000 on a 1000 cut gives WinZoom 2; window 1 shows the cut area, left 9000, top
    // 8000, 1000 wide, with a negative height so y grows upward.
    EXPECT_EQ(s.viewState().WinZoom[1], 2);
    const plan_data::PlanSurface& w1 = *s.window(1);
    EXPECT_EQ(w1.scaleWidth(), 1000);
    EXPECT_EQ(w1.scaleHeight(), -1000);
    EXPECT_EQ(w1.scaleLeft(), 9000);
    EXPECT_EQ(w1.scaleTop(), 8000);
    // 2000 mm of the base view are 2000 * 1268 / 31700 = 80 pixels.
    EXPECT_EQ(s.controls.winRect[1], QRect(QPoint(int(std::lround(23200 * 0.04)), int(std::lround(17000 * 0.04))), QSize(80, 80)));
    EXPECT_TRUE(xorBalanced(sinceClear(*f.pic)));
    // The floor is drawn in the window too.
    EXPECT_FALSE(f.wins[0]->ofKind(SurfaceOp::Line).empty());
    // The command goes on for the other window.
    EXPECT_EQ(s.viewCmd().Name, QStringLiteral("Window作成"));
    s.t5Picture_MouseMove(5000, 5000);
    EXPECT_TRUE(s.controls.wMinusEnabled);
    EXPECT_FALSE(s.controls.zoomEnabled);
    EXPECT_TRUE(s.controls.wPlusEnabled);
    f.click(12000, 9000);
    f.click(15000, 11000);
    f.click(1000, 19000);
    f.click(2000, 18000);  // paste smaller: A = 3000 / 1000 and 2000 / 1000, the smaller 2
    ASSERT_TRUE(s.controls.winVisible[2]);
    EXPECT_EQ(s.viewState().WinZoom[2], 2);
    EXPECT_EQ(s.window(2)->scaleWidth(), 500);
    // The second paste ends the command, and from then on W+ is off.
    EXPECT_TRUE(s.viewCmd().Name.isEmpty());
    s.t5Picture_MouseMove(5000, 5000);
    EXPECT_FALSE(s.controls.wPlusEnabled);

    // A window dragged with nothing running lands with its grabbed point under the drop.
    s.PicWindow_MouseDown(1, 1, 9500, 7500, QPoint(10, 20));
    s.t5Picture_DragDrop(QPoint(300, 400));
    // Grabbed 10 right and 20 down inside the window and dropped at (300, 400), the window's
    // corner lands at (290, 380).
    EXPECT_EQ(s.controls.winRect[1].topLeft(), QPoint(290, 380));

    // W-: a click on a window closes it and the command stays for the other.
    s.ComKillWindow_Click();
    EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("閉じるウィンドウを指示して下さい"));
    s.PicWindow_MouseDown(1, 1, 9500, 7500, QPoint());
    // W- closes the clicked window, sets its WinZoom to 0 and keeps going while the other is open;
    // closing the last ends it with the idle status.
    EXPECT_FALSE(s.controls.winVisible[1]);
    EXPECT_EQ(s.viewState().WinZoom[1], 0);
    EXPECT_EQ(s.viewCmd().Name, QStringLiteral("Window閉鎖"));
    s.PicWindow_MouseDown(2, 1, 1500, 18500, QPoint());
    EXPECT_FALSE(s.controls.winVisible[2]);
    EXPECT_TRUE(s.viewCmd().Name.isEmpty());
    EXPECT_TRUE(s.viewCmd().GuideText.isEmpty());
    EXPECT_EQ(f.lastMsg(), kIdle);
}

TEST(PlanScreenView, AnAreaWithoutWidthIsNotTakenAndUndoRestartsTheSteps)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.ComMakeWindow_Click();
    f.click(9000, 7000);
    // Four tenths of a millimetre across counts as no width, so Step stays 1 and the command waits
    // for a proper second point.
    f.click(9000.4, 9000);  // no width: not taken
    EXPECT_EQ(s.viewCmd().Name, QStringLiteral("Window作成"));
    EXPECT_EQ(s.viewCmd().Step, 1);
    f.click(10000, 8000);
    EXPECT_EQ(s.viewCmd().Step, 2);
    s.WariCom_Click(5);  // undo: the name stays, the steps start again
    EXPECT_EQ(s.viewCmd().Name, QStringLiteral("Window貼付"));
    EXPECT_EQ(s.viewCmd().Step, 0);
    f.click(3000, 3000);
    EXPECT_EQ(s.viewCmd().Step, 1);
    // After the undo a first point again takes Step to 1 and shows the cutting prompt, though the
    // name still reads Window貼付.
    EXPECT_EQ(s.viewCmd().GuideText, QStringLiteral("切り取る領域の第２点を指示して下さい"));
    f.click(4000, 4000);  // matches no step
    EXPECT_EQ(s.viewCmd().Step, 1);
    EXPECT_FALSE(s.controls.winVisible[1]);
}

// ---- Mouse feedback ----

TEST(PlanScreenMouse, TheRubberBandFollowsTheMouseAndLeavesNothingBehind)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.WariCom_Click(2);
    f.click(10000, 8000);
    // start marks where the band's own operations begin, after the first click's drawing.
    const size_t start = f.pic->ops.size();
    s.t5Picture_MouseMove(12000, 9000);
    s.t5Picture_MouseMove(0, 9500);  // on the y axis: still a band like any other
    s.t5Picture_MouseMove(14000, 10000);
    const std::vector<SurfaceOp> band(f.pic->ops.begin() + long(start), f.pic->ops.end());
    // Each move after the first erases the old box by drawing it again in XOR before drawing the
    // new one, so three moves make five Box ops, all from the first corner.
    ASSERT_EQ(band.size(), 5u);  // drawn, removed, drawn, removed, drawn
    for (const SurfaceOp& op : band) {
        EXPECT_EQ(op.kind, SurfaceOp::Box);
        EXPECT_TRUE(op.pen.xorMode);
        EXPECT_EQ(op.pen.color, 0x0000FFu);
        EXPECT_EQ(op.points[0], QPointF(10000, 8000));
    }
    // The move to x 0 is drawn like any other: band[3] is its box, band[4] the last.
    EXPECT_EQ(band[3].points[1], QPointF(0, 9500));
    EXPECT_EQ(band[4].points[1], QPointF(14000, 10000));
    // 拡 again: the band on the picture goes with the old command.
    s.WariCom_Click(2);
    EXPECT_TRUE(xorBalanced(sinceClear(*f.pic)));
}

TEST(PlanScreenMouse, EditBandsOfAreaDeleteAndParallelCopy)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.startCommand(QStringLiteral("平行コピー"), QString());
    s.editCmd().step = 5;
    s.editCmd().rect1 = {10000, 8000};
    // copySelection holds a line with 0 in its third field and an arc with 500 there; moving from
    // rect1 (10000, 8000) to (11000, 8500) shifts by (1000, 500).
    s.copySelection = {KyokaiLine{10000, 8000, 0, 12000, 8000}, KyokaiLine{11000, 9000, 500, 0, 90}};
    s.t5Picture_MouseMove(10500, 8200);
    s.t5Picture_MouseMove(11000, 8500);
    ASSERT_EQ(s.copyPreview.size(), 2u);
    // The line moves both ends by that shift: 10000 to 11000 and 12000 to 13000 across, 8000 to
    // 8500 up.
    EXPECT_EQ(s.copyPreview[0], (KyokaiLine{11000, 8500, 0, 13000, 8500}));
    EXPECT_EQ(s.copyPreview[1], (KyokaiLine{12000, 9500, 500, 0, 90}));  // an arc moves its centre only
    // pick1 follows the mouse as the band's current point.
    EXPECT_EQ(s.editCmd().pick1, (plan_geometry::Point{11000, 8500}));
    // A view command in progress holds the edit band still.
    s.WariCom_Click(1);
    f.click(20000, 15000);
    const plan_geometry::Point held = s.editCmd().pick1;
    // From here a mouse move may only draw the pan's arrow, and pick1 must not follow.
    const size_t ops = f.pic->ops.size();
    s.t5Picture_MouseMove(21000, 15000);
    EXPECT_EQ(s.editCmd().pick1, held);
    const std::vector<SurfaceOp> after(f.pic->ops.begin() + long(ops), f.pic->ops.end());
    for (const SurfaceOp& op : after) EXPECT_EQ(op.kind, SurfaceOp::Line) << "only the pan's arrow";
}

TEST(PlanScreenMouse, NothingWhileWaitingAndButtonsFollowTheWindows)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    s.WariCom_Click(2);
    f.click(10000, 8000);
    // Wait_Msg_Dsp shows the wait text and blocks the band; after Wait_End the next move draws
    // again.
    s.cmdMsg().Wait_Msg_Dsp();
    const size_t ops = f.pic->ops.size();
    s.t5Picture_MouseMove(12000, 9000);
    EXPECT_EQ(f.pic->ops.size(), ops);
    s.cmdMsg().Wait_End();
    s.t5Picture_MouseMove(12000, 9000);
    EXPECT_GT(f.pic->ops.size(), ops);
    EXPECT_TRUE(s.controls.wPlusEnabled);
    EXPECT_FALSE(s.controls.wMinusEnabled);
    EXPECT_TRUE(s.controls.zoomEnabled);
}

TEST(PlanScreenMouse, ClicksOnAWindowServeTheViewCommands)
{
    ScreenFixture f;
    PlanScreen& s = f.opened();
    // PicWindow_Open takes the cut corners and then the paste corners, in the order the window
    // commands pick them.
    ASSERT_TRUE(s.PicWindow_Open(9000, 7000, 10000, 8000, 20000, 4000, 22000, 2000));
    s.WariCom_Click(1);
    s.t5Picture_MouseDown(1, kGridX[1] + 10, kGridY[1] + 10);  // origin on the plan, snapped
    s.PicWindow_MouseDown(1, 1, 9200, 7200, QPoint());          // target in the window: the window pans
    // The window pans by origin minus target, like the plan: its left edge becomes 9000 +
    // kGridX[1] - 9200.
    EXPECT_EQ(s.window(1)->scaleLeft(), 9000 + (kGridX[1] - 9200));
    EXPECT_EQ(s.window(1)->scaleTop(), 8000 + (kGridY[1] - 7200));
    EXPECT_EQ(f.pic->scaleLeft(), -3200);  // the plan stays
    EXPECT_TRUE(s.viewCmd().Name.isEmpty());
    // While an edit command runs a window is not dragged.
    s.startCommand(QStringLiteral("矩形領域"), QString());
    // With 矩形領域 running the press starts no drag, so the drop leaves winRect unchanged, and the
    // window click is not passed to the edit command.
    s.PicWindow_MouseDown(1, 1, 9500, 7500, QPoint(5, 5));
    const QRect before = s.controls.winRect[1];
    s.t5Picture_DragDrop(QPoint(300, 300));
    EXPECT_EQ(s.controls.winRect[1], before);
    EXPECT_TRUE(f.clicks.empty());
}
