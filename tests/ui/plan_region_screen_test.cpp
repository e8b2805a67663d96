// Taking regions on the real plan screen: each region command in progress at both display
// sizes (pictures), and the whole way a user goes: the calculation sheet's 躯体楓丸呼出, a room
// and a column taken on the plan, 採用し終了, the rows evaluated on the sheet and saved with
// the room.

#include "plan_screen_fixture.h"
#include "sheet_screen_fixture.h"

#include "bench/gen_plan.h"
#include "core/roomstore.h"
#include "formula_aids/ui/calcpicture.h"
#include "handover/handover.h"
#include "plan_screen/ui/madesikipanel.h"
#include "platform/ui/flexgrid.h"
#include "support/folder_script.h"
#include "support/typing.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

#include <functional>

using plan_screen::ui::frmKtyT5;
using plat::ui::FlexGrid;
using plat::ui::forms;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

class PlanRegionScreen : public SheetScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        ASSERT_TRUE(benchgen::writeSamplePlan(kT5));
        forms().registerForm(QString::fromLatin1(frmKtyT5::kName), [] { return new frmKtyT5; });
    }
    static void press(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
    static void mouse(frmKtyT5* f, QEvent::Type type, double x, double y)
    {
        const QPointF px = f->logic().picture().toPixel(QPointF(x, y));
        const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, px, f->t5Picture->mapToGlobal(px), b, b, Qt::NoModifier);
        QApplication::sendEvent(f->t5Picture, &e);
    }
    static void click(frmKtyT5* f, double x, double y)
    {
        mouse(f, QEvent::MouseMove, x, y);
        mouse(f, QEvent::MouseButtonPress, x, y);
    }
    // A menu item of the plan screen by its caption.
    static void menu(frmKtyT5* f, const char* caption)
    {
        for (QAction* a : f->menu->findChildren<QAction*>())
            if (a->text() == S(caption)) {
                ASSERT_TRUE(a->isEnabled()) << caption;
                a->trigger();
                return;
            }
        FAIL() << "no menu item " << caption;
    }
    // The calculator pad on row 2 of 床, from the cell the cursor stands on: Right, then Enter.
    static FlexGrid* padOnRow2(frmKDMsiageKeisan* s)
    {
        FlexGrid* g = s->KsanGrid[0];
        press(g->view(), Qt::Key_Right);
        press(g->view(), Qt::Key_Return);
        EXPECT_TRUE(s->CalcPicture->ComT5call->isEnabled());
        return g;
    }
    // 躯体楓丸呼出, and the sample structural project chosen in the folder browser.
    static frmKtyT5* callPlan(frmKDMsiageKeisan* s, FolderScript& folders)
    {
        folders.expect(kT5);
        QTest::mouseClick(s->CalcPicture->ComT5call, Qt::LeftButton);
        QApplication::processEvents();
        return forms().form<frmKtyT5>(QString::fromLatin1(frmKtyT5::kName));
    }
    // Room 1's item on the sheet, the pad on row 2 (`g` the grid of 床), the plan screen `f`
    // called from it, and with 矩形領域 the hall and the column's corner in it taken as made rows
    // 2 and 3.
    void takeTheHall(FolderScript& folders, frmKDMsiageKeisan*& s, FlexGrid*& g, frmKtyT5*& f)
    {
        writeItemRoom();
        s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        g = padOnRow2(s);
        f = callPlan(s, folders);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isVisible());
        menu(f, "矩形領域");
        click(f, 12800, 9000);
        click(f, 13800, 6200);
    }
    // The plan screen on a display of `display` pixels, called for room 1's 床 with rows to
    // hand back into.
    frmKtyT5* openPlanFromRoom1(QSize display)
    {
        plat::ui::setScreenPixels(display);
        core::state().plan.T5KojiFolder.clear();
        handRows = std::make_unique<core::KsanGyoData>();
        handover::T5Call_Start(core::state().t5, *handRows, 1, 5, QStringLiteral("001"), QStringLiteral("001"));
        return openPlan();
    }
    std::unique_ptr<core::KsanGyoData> handRows;
    frmKtyT5* openPlan()
    {
        FolderScript folders;
        folders.expect(kT5);
        core::state().project.KojiFolder = koji;
        forms().Show(QString::fromLatin1(frmKtyT5::kName));
        return forms().form<frmKtyT5>(QString::fromLatin1(frmKtyT5::kName));
    }
};

}  // namespace

TEST_F(PlanRegionScreen, EachCommandInProgressAtBothSizes)
{
    for (QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString size = QStringLiteral("%1x%2").arg(display.width()).arg(display.height());
        frmKtyT5* f = openPlanFromRoom1(display);
        ASSERT_NE(f, nullptr);

        // 矩形領域: the hall and the column corner in it; the panel comes up in the corner
        // opposite the click.
        menu(f, "矩形領域");
        EXPECT_EQ(f->CMDIfmLabel->text(), S(" 領域を指示。"));
        click(f, 12800, 9000);
        click(f, 13800, 6200);
        plan_screen::ui::MadeSikiPanel* panel = f->PictureMakeSiki;
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->GridMakesiki->Rows(), 2);
        EXPECT_EQ(panel->GridMakesiki->TextMatrix(0, 0), QStringLiteral("5"));
        EXPECT_EQ(panel->GridMakesiki->TextMatrix(0, 1), S("1-①"));
        EXPECT_EQ(panel->GridMakesiki->TextMatrix(1, 2), S("▲0.20*0.20"));
        EXPECT_LT(panel->x(), f->t5Picture->width() / 2);  // the clicks lay lower right
        EXPECT_LT(panel->y(), f->t5Picture->height() / 2);
        EXPECT_LE(panel->geometry().right(), f->t5Picture->width());
        const QStringList faults = LayoutCheck().faults(panel);
        EXPECT_TRUE(faults.isEmpty()) << size.toStdString() << ": " << faults.join(u'\n').toStdString();
        shot(f, QStringLiteral("plan_region_rect_%1.png").arg(size));

        // 境界線領域: three faces round the office picked, the band in magenta and 指示終了 up.
        menu(f, "境界線領域");
        click(f, 14100, 13000);
        click(f, 17000, 6100);
        click(f, 23900, 7000);
        EXPECT_TRUE(f->SijiEndCom->isVisible());
        EXPECT_EQ(f->CMDIfmLabel->text(), S(" 領域境界の第 4 線を指示。"));
        shot(f, QStringLiteral("plan_region_line_%1.png").arg(size));
        click(f, 17000, 10900);
        QTest::mouseClick(f->SijiEndCom, Qt::LeftButton);
        EXPECT_EQ(panel->GridMakesiki->Rows(), 3);
        EXPECT_FALSE(f->SijiEndCom->isVisible());

        // 領域全周 round the hall: band, candidates and outline.
        menu(f, "領域全周");
        click(f, 12800, 9000);
        EXPECT_EQ(panel->GridMakesiki->Rows(), 3);
        shot(f, QStringLiteral("plan_region_perimeter_%1.png").arg(size));

        // Closed with its rows made and not adopted: asked, and let go.
        {
            MsgScript msg;
            msg.expect(plat::vbYes, S("採用していない計算式が3行あります。") + QChar(13) + S("画面を閉じると"));
            forms().Unload(QString::fromLatin1(frmKtyT5::kName));
        }
        EXPECT_EQ(forms().form(QString::fromLatin1(frmKtyT5::kName)), nullptr);
        handover::T5HandOver_Clear(core::state().t5);
    }
}

TEST_F(PlanRegionScreen, TheStepButtonStandsAboveTheMadeRowsPanelInTheirCorner)
{
    for (QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString size = QStringLiteral("%1x%2").arg(display.width()).arg(display.height());
        frmKtyT5* f = openPlanFromRoom1(display);
        ASSERT_NE(f, nullptr);
        // The hall, clicked right of the picture's middle and below it: the panel goes up left.
        menu(f, "矩形領域");
        click(f, 12800, 9000);
        ASSERT_TRUE(f->PictureMakeSiki->isVisible());
        // The meeting room above it by its four faces, the last one picked up left: 指示終了
        // comes up in that corner too, and stays on top where the user can press it.
        menu(f, "境界線領域");
        for (const QPointF p : {QPointF(8100, 13000), QPointF(11000, 11100), QPointF(13900, 13000),
                                QPointF(10000, 14900)})
            click(f, p.x(), p.y());
        ASSERT_TRUE(f->SijiEndCom->isVisible()) << size.toStdString();
        EXPECT_TRUE(f->PictureMakeSiki->geometry().intersects(f->SijiEndCom->geometry())) << size.toStdString();
        EXPECT_EQ(f->t5Picture->childAt(f->SijiEndCom->geometry().center()), f->SijiEndCom) << size.toStdString();
        shot(f, QStringLiteral("plan_region_step_button_%1.png").arg(size));
        QTest::mouseClick(f->SijiEndCom, Qt::LeftButton);
        EXPECT_EQ(f->PictureMakeSiki->GridMakesiki->Rows(), 2);
        EXPECT_EQ(f->PictureMakeSiki->GridMakesiki->TextMatrix(1, 2), S("3.80*5.80"));

        {
            MsgScript msg;
            msg.expect(plat::vbYes, S("採用していない計算式が2行あります。") + QChar(13) + S("画面を閉じると"));
            forms().Unload(QString::fromLatin1(frmKtyT5::kName));
        }
        handover::T5HandOver_Clear(core::state().t5);
    }
}

TEST_F(PlanRegionScreen, FromTheSheetToThePlanAndBackIntoTheRoomFile)
{
    FolderScript folders;
    frmKDMsiageKeisan* s = nullptr;
    FlexGrid* g = nullptr;
    frmKtyT5* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(takeTheHall(folders, s, g, f));
    ASSERT_TRUE(f->PictureMakeSiki->isVisible());
    EXPECT_EQ(f->PictureMakeSiki->GridMakesiki->TextMatrix(0, 0), QStringLiteral("2"));
    EXPECT_EQ(f->PictureMakeSiki->GridMakesiki->TextMatrix(1, 0), QStringLiteral("3"));
    shot(f, QStringLiteral("plan_region_handback_plan.png"));
    // Nothing reaches the sheet before 採用し終了.
    EXPECT_EQ(s->logic().rows().at(1, 3).GyoSyu, core::kGyoEmpty);

    QTest::mouseClick(f->PictureMakeSiki->ComKsanGyoOKend, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(forms().activeForm(), s);
    // The hall of 4.80 by 5.80 between the wall faces, less the column's corner of 0.20 by 0.20.
    const struct {
        int row;
        const char* heading;
        const char* siki;
        const char* value;
    } landed[] = {{2, "1-①", "4.80*5.80", "27.84__"}, {3, "1-②", "▲0.20*0.20", "-0.04__"}};
    for (const auto& r : landed) {
        EXPECT_EQ(g->TextMatrix(r.row, 1), S(r.heading)) << r.row;
        EXPECT_EQ(g->TextMatrix(r.row, 2), S(r.siki)) << r.row;
        EXPECT_EQ(g->TextMatrix(r.row, 3), S(r.value)) << r.row;
    }
    EXPECT_FALSE(core::state().t5.pending());
    shot(s, QStringLiteral("plan_region_handback_sheet.png"));

    // On to the next room: the room is saved with the rows in its file.
    ASSERT_TRUE(s->ComRoomAto->isEnabled());
    QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(core::state().sheet.CurHeyaNo, 2);
    auto saved = std::make_unique<core::KsanGyoData>();
    QString name, floor, baisu;
    core::DKaz dkaz;
    (void)core::RoomData_INP(koji, QStringLiteral("001"), name, floor, baisu, *saved, dkaz);
    for (const auto& r : landed) {
        const core::KsanGyoRec& rec = saved->at(1, r.row);
        EXPECT_EQ(rec.GyoSyu, core::kGyoFormula) << r.row;
        EXPECT_EQ(rec.SikiBiko, S(r.heading)) << r.row;
        EXPECT_EQ(rec.SmkMeiSiki, S(r.siki)) << r.row;
        EXPECT_EQ(rec.TekiyoAtai, S(r.value)) << r.row;
    }
}

// The room's folder cannot be written when the plan screen hands its rows back: the save's
// message is shown, and the rows are on the sheet at once. With the folder put right, ESC saves
// them into the room file.
TEST_F(PlanRegionScreen, RowsHandedBackWhenTheRoomCannotBeSavedShowOnTheSheetAndEscSavesThem)
{
    FolderScript folders;
    frmKDMsiageKeisan* s = nullptr;
    FlexGrid* g = nullptr;
    frmKtyT5* f = nullptr;
    ASSERT_NO_FATAL_FAILURE(takeTheHall(folders, s, g, f));
    ASSERT_EQ(f->PictureMakeSiki->GridMakesiki->Rows(), 2);
    // Outside the program, the room's folder is replaced by a plain file.
    const QString room = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/Room001");
    ASSERT_TRUE(QDir(drives->real(room)).removeRecursively());
    drives->writeBytes(room, "x");
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋のデータを保存できませんでした。"));
        QTest::mouseClick(f->PictureMakeSiki->ComKsanGyoOKend, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(core::state().t5.pending());
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("4.80*5.80"));
    EXPECT_EQ(g->TextMatrix(2, 3), QStringLiteral("27.84__"));
    EXPECT_EQ(g->TextMatrix(3, 2), S("▲0.20*0.20"));
    EXPECT_EQ(g->TextMatrix(3, 3), QStringLiteral("-0.04__"));
    shot(s, QStringLiteral("plan_region_handback_unsaved.png"));

    ASSERT_TRUE(QFile::remove(drives->real(room)));
    g->SetFocus();
    // Enter on the open formula row's value under the rows closes the block; then ESC leaves
    // and saves.
    ASSERT_EQ(g->Row(), 4);
    press(g->view(), Qt::Key_Right);
    press(g->view(), Qt::Key_Return);
    press(g->view(), Qt::Key_Escape);
    EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    auto saved = std::make_unique<core::KsanGyoData>();
    QString name, floor, baisu;
    core::DKaz dkaz;
    (void)core::RoomData_INP(koji, QStringLiteral("001"), name, floor, baisu, *saved, dkaz);
    EXPECT_EQ(saved->at(1, 2).SmkMeiSiki, QStringLiteral("4.80*5.80"));
    EXPECT_EQ(saved->at(1, 3).SmkMeiSiki, S("▲0.20*0.20"));
}

// 躯体楓丸呼出 leaves the keyboard in the room-name box: the name typed there and not Entered is
// in the room saved for the call, and still on the sheet when the plan screen is left.
TEST_F(PlanRegionScreen, ARoomNameTypedBeforeTheCallIsKeptThroughThePlanScreen)
{
    writeItemRoom();
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    padOnRow2(s);
    clickInto(s->RoomNameCombo);
    s->RoomNameCombo->lineEdit()->selectAll();
    typeAsUser(s->RoomNameCombo, QStringLiteral("応接室"));
    QApplication::processEvents();
    FolderScript folders;
    frmKtyT5* f = callPlan(s, folders);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    core::RoomPlateRec plate;
    ASSERT_EQ(core::RoomPlate_Read(koji, 1, plate), core::FileStatus::Ok);
    EXPECT_EQ(plate.RM_NM, QStringLiteral("応接室"));
    menu(f, "---終了---");
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(s->RoomNameCombo->currentText(), QStringLiteral("応接室"));
}

// While the plan screen stands over the sheet, none of the sheet's ways out leaves it: the
// window's close, 終了 and ESC each give one message, the sheet, the plan screen and the rows
// taken there stay, and the program goes on. After ---終了--- the sheet's window closes as
// before, and with it the program.
TEST_F(PlanRegionScreen, TheSheetStaysUnderThePlanScreenAndClosesOnceItIsEnded)
{
    using core::screens::kSheet;
    forms().setWorkingScreens({QString::fromLatin1(core::screens::kStart), QString::fromLatin1(kSheet),
                               QString::fromLatin1(core::screens::kTotals),
                               QString::fromLatin1(core::screens::kUtiwake)});
    QSignalSpy programEnds(&forms(), &plat::ui::FormManager::workingScreensGone);
    // Room 1 with a registered block whose formula row 4 is the last before the totals: the pad
    // on it, with one row free for the plan screen's row.
    auto rows = std::make_unique<core::KsanGyoData>();
    fixture::fill(*rows, 1, 1, QStringLiteral("I10.00__ I10.00__ F3.00__ F2.00__ K5.00__ B10.00__"));
    core::DKaz scratch;
    ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("001"), S("事務室"), QStringLiteral("1F"),
                                 QStringLiteral("002"), *rows, scratch),
              core::FileStatus::Ok);
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    FlexGrid* g = s->KsanGrid[0];
    s->logic().cursorBack(4);
    s->sync();
    press(g->view(), Qt::Key_Return);
    ASSERT_TRUE(s->CalcPicture->isVisible());
    ASSERT_TRUE(s->CalcPicture->ComT5call->isEnabled());
    FolderScript folders;
    frmKtyT5* f = callPlan(s, folders);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    menu(f, "矩形領域");
    click(f, 12800, 9000);
    ASSERT_EQ(f->PictureMakeSiki->GridMakesiki->Rows(), 1);
    ASSERT_TRUE(s->ComKsanEnd->isEnabled());

    const struct {
        const char* name;
        std::function<void()> press;
    } ways[] = {
        {"the window's close", [&] { s->windowHandle()->close(); }},
        {"終了", [&] { QTest::mouseClick(s->ComKsanEnd, Qt::LeftButton); }},
        {"ESC", [&] { QTest::keyClick(g->view(), Qt::Key_Escape); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        {
            MsgScript msg;
            msg.expect(plat::vbOK, S("楓丸躯体画面が開いています。\r先に楓丸躯体画面を「採用し終了」か「---終了---」で終了して下さい。"));
            w.press();
            QApplication::processEvents();
            QApplication::processEvents();
        }
        EXPECT_EQ(forms().form(QString::fromLatin1(kSheet)), s);
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(forms().form(QString::fromLatin1(core::screens::kStart)), nullptr);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->PictureMakeSiki->GridMakesiki->Rows(), 1);
        EXPECT_EQ(core::state().t5.MakeSiki_Count, 1);
        EXPECT_TRUE(core::state().t5.pending());
        EXPECT_EQ(programEnds.count(), 0);
    }
    shot(f, QStringLiteral("plan_holds_sheet.png"));

    {
        MsgScript msg;
        msg.expect(plat::vbYes, S("採用していない計算式が1行あります。"));
        menu(f, "---終了---");
        QApplication::processEvents();
    }
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(programEnds.count(), 0);
    s->windowHandle()->close();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(forms().form(QString::fromLatin1(kSheet)), nullptr);
    EXPECT_EQ(programEnds.count(), 1);
}

TEST_F(PlanRegionScreen, RowsTakenForARoomWithoutItsFloorLandAndTheFloorIsAskedFor)
{
    writeItemRoom(QString());
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    EXPECT_TRUE(s->FlrNmbCombo->currentText().isEmpty());
    // The user leaves the floor for later: a click on row 2, then Right and Enter.
    FlexGrid* sheetGrid = s->KsanGrid[0];
    const QRect cell = sheetGrid->view()->visualRect(sheetGrid->view()->model()->index(2, 2));
    QTest::mouseClick(sheetGrid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    FlexGrid* g = padOnRow2(s);
    FolderScript folders;
    frmKtyT5* f = callPlan(s, folders);
    ASSERT_NE(f, nullptr);
    menu(f, "矩形領域");
    click(f, 12800, 9000);
    QTest::mouseClick(f->PictureMakeSiki->ComKsanGyoOKend, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    // The row is on the sheet and evaluated; the empty floor is asked for.
    EXPECT_EQ(g->TextMatrix(2, 2), S("4.80*5.80"));
    EXPECT_EQ(g->TextMatrix(2, 3), S("27.84__"));
    EXPECT_FALSE(core::state().t5.pending());
    EXPECT_TRUE(s->FlrNmbCombo->currentText().isEmpty());
    EXPECT_TRUE(s->FlrNmbCombo->hasFocus() || s->FlrNmbCombo->isAncestorOf(QApplication::focusWidget()));
    shot(s, QStringLiteral("plan_region_handback_nofloor.png"));
}

TEST_F(PlanRegionScreen, ThePlanScreenCoversTheSheetAndItsFolderBrowserBearsItsCaption)
{
    for (QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString size = QStringLiteral("%1x%2").arg(display.width()).arg(display.height());
        plat::ui::setScreenPixels(display);
        core::state().plan.T5KojiFolder.clear();
        writeItemRoom();
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        padOnRow2(s);
        FolderScript folders;
        frmKtyT5* f = callPlan(s, folders);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(folders.shown.size(), 1u);
        EXPECT_EQ(folders.shown[0].title, S("楓丸躯体画面")) << size.toStdString();
        // Nothing of the sheet shows round the plan screen.
        EXPECT_TRUE(f->geometry().contains(s->geometry())) << size.toStdString();
        EXPECT_LE(f->width(), display.width());
        EXPECT_LE(f->height(), display.height());
        const QStringList faults = planScreenFaults(f);
        EXPECT_TRUE(faults.isEmpty()) << size.toStdString() << ": " << faults.join(u'\n').toStdString();
        shot(f, QStringLiteral("plan_over_sheet_%1.png").arg(size));
        // Another structural project: the browser again, under the screen's present caption.
        const QString caption = f->Caption();
        folders.expect(kT5);
        menu(f, "他躯体データへ切替");
        ASSERT_EQ(folders.shown.size(), 2u);
        EXPECT_EQ(folders.shown[1].title, caption);
        forms().Unload(QString::fromLatin1(frmKtyT5::kName));
        dropSheet();
        handover::T5HandOver_Clear(core::state().t5);
    }
}
