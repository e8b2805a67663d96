// The reference panel on the calculation-sheet screen: the chooser opened by its button and a
// room chosen by a double click, formula rows picked with two clicks and dropped on the sheet
// with a third, through the real widgets; its layout beside the sheet on both displays, and
// pictures of it.
#include "sheet_screen_fixture.h"

#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "formula_aids/ui/bikocombo.h"
#include "formula_aids/ui/calcpicture.h"
#include "sheet/sansyopanel.h"
#include "sheet/ui/sansyopicture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

using namespace plat::ui;
using sheet::ui::SansyoPicture;

namespace {

class SansyoScreen : public SheetScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        // Room 1 (on the sheet): an item row and an open formula row at 10..11 of 床. Room 2
        // 会議室: a closed block at 10..16 of 床 with a heading, and an item row with an
        // attribute and a unit.
        write(1, QStringLiteral("1F"), QStringLiteral("事務室"), [](core::KsanGyoData& d) {
            fixture::fill(d, 1, 10, QStringLiteral("I O"));
        });
        write(2, QStringLiteral("2F"), QStringLiteral("会議室"), [](core::KsanGyoData& d) {
            fixture::fill(d, 1, 10, QStringLiteral("I F1.00__ F2.00__ F3.00__ F4.00__ K10.00__ B20.00__"));
            d.at(1, 12).SikiBiko = QStringLiteral("北面");
            d.at(1, 10).Zokusei = QStringLiteral("防水");
            fixture::fill(d, 3, 1, QStringLiteral("F7.00__"));
        });
    }
    void write(int room, const QString& floor, const QString& name,
               const std::function<void(core::KsanGyoData&)>& fill)
    {
        auto rows = std::make_unique<core::KsanGyoData>();
        fill(*rows);
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(core::state().project.KojiFolder, core::threeDigits(room), name,
                                     floor, QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
    }
    frmKDMsiageKeisan* open()
    {
        frmKDMsiageKeisan* s = showSheet();
        if (s) s->activateWindow();
        QApplication::processEvents();
        return s;
    }
    static void chooseRoom(frmKDMsiageKeisan* s, int room, int col)
    {
        QTest::mouseClick(s->SansyoPicture->ComRoomSansyo, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(s->SansyoPicture->SansyoHeyaNoPicture->isVisible());
        // The first click of a double click puts the cursor on the cell.
        clickCell(s->SansyoPicture->SansyoHeyaNoGrid, room, col);
        doubleClickCell(s->SansyoPicture->SansyoHeyaNoGrid, room, col);
    }
    // Every visible control of the panel inside the screen, left of the room header, its
    // captions whole and no two of its controls over one another.
    static void checkPanel(frmKDMsiageKeisan* s)
    {
        SansyoPicture* p = s->SansyoPicture;
        const int right = s->PicKaiNamBai->geometry().left();
        for (QWidget* w : {static_cast<QWidget*>(p->ComRoomSansyo), static_cast<QWidget*>(p->SansyoTab)}) {
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_GE(w->geometry().left(), 0);
            EXPECT_LE(w->geometry().right(), right) << w->objectName().toStdString();
            EXPECT_LE(w->geometry().bottom(), s->rect().bottom()) << w->objectName().toStdString();
        }
        EXPECT_FALSE(p->ComRoomSansyo->geometry().intersects(p->SansyoTab->geometry()));
        EXPECT_LE(p->ComRoomSansyo->fontMetrics().horizontalAdvance(p->ComRoomSansyo->text()) + 4,
                  p->ComRoomSansyo->width());
        EXPECT_LE(p->ComRoomSansyo->fontMetrics().height(), p->ComRoomSansyo->height());
        FlexGrid* g = p->SanSyoGrid[0];
        const QRect grid(g->mapTo(p->SansyoTab, QPoint(0, 0)), g->size());
        EXPECT_TRUE(p->SansyoTab->rect().contains(grid));
        // The label sits on the grid's upper edge, whole, clear of the tabs.
        const QRect label = p->LabelSansyo->geometry();
        EXPECT_LE(p->LabelSansyo->sizeHint().width(), label.width());
        EXPECT_LE(label.bottom(), grid.top());
        EXPECT_LE(label.right(), grid.right());
        const QTabBar* bar = p->SansyoTab->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        for (int t = 0; t < sheet::kTabs; ++t) {
            // The part of the tab the strip shows.
            const QRect shown = bar->tabRect(t) & bar->rect();
            const QRect tab(bar->mapTo(p->SansyoTab, shown.topLeft()), shown.size());
            EXPECT_FALSE(tab.intersects(label)) << t;
        }
        // The grid's columns show what they hold: the formula column a long formula, the
        // unit column an attribute with its unit.
        const QFontMetrics fm(g->font());
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("(12.345+6.789)*2.5-0.9")) + 6, pxX(g->ColWidth(2)));
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("防水    ) ｶ所")) + 6, pxX(g->ColWidth(3)));
        // Level with the sheet's own grid, or a little lower where the label needs the room.
        const int top = g->mapTo(s, QPoint(0, 0)).y(), sheetTop = s->KsanGrid[0]->mapTo(s, QPoint(0, 0)).y();
        EXPECT_GE(top, sheetTop);
        EXPECT_LE(top, sheetTop + label.height());
        EXPECT_LE(g->mapTo(s, QPoint(0, g->height())).y(), s->KsanGrid[0]->mapTo(s, QPoint(0, s->KsanGrid[0]->height())).y() + 1);
    }
    static void checkChooser(frmKDMsiageKeisan* s)
    {
        SansyoPicture* p = s->SansyoPicture;
        QFrame* c = p->SansyoHeyaNoPicture;
        ASSERT_TRUE(c->isVisible());
        EXPECT_TRUE(s->rect().contains(c->geometry()));
        EXPECT_EQ(c->geometry().topLeft(), p->SansyoTab->geometry().topLeft());
        const std::vector<QWidget*> parts = {p->LabelSansyoJMP, p->SansyoHeyaNoGrid, p->ComSansyoPicEnd};
        for (QWidget* a : parts) {
            EXPECT_TRUE(c->rect().contains(a->geometry())) << a->objectName().toStdString();
            for (QWidget* b : parts)
                if (a < b) EXPECT_FALSE(a->geometry().intersects(b->geometry()));
        }
        EXPECT_LE(p->LabelSansyoJMP->sizeHint().width(), p->LabelSansyoJMP->width());
        EXPECT_LE(p->ComSansyoPicEnd->fontMetrics().horizontalAdvance(p->ComSansyoPicEnd->text()) + 4,
                  p->ComSansyoPicEnd->width());
        FlexGrid* g = p->SansyoHeyaNoGrid;
        const QFontMetrics fm(g->font());
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("国国国国国国国国国国")), pxX(g->ColWidth(2)));
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("壁見切")), pxX(g->ColWidth(6)));
        // The heading and 20 rooms are in view.
        EXPECT_TRUE(g->RowIsVisible(20));
    }
};

TEST_F(SansyoScreen, TheChooserPicksARoomAndPartAndLeavesTheKeyboardOnTheSheet)
{
    frmKDMsiageKeisan* s = open();
    ASSERT_NE(s, nullptr);
    SansyoPicture* p = s->SansyoPicture;
    EXPECT_EQ(p->ComRoomSansyo->text(), QStringLiteral("参照･室№=001[事務室]"));
    EXPECT_EQ(p->SanSyoGrid[0]->TextMatrix(10, 2), QStringLiteral("細目10\n摘要"));
    QWidget* sheetGrid = focused();
    ASSERT_EQ(sheetGrid, s->KsanGrid[0]->view());

    QTest::mouseClick(p->ComRoomSansyo, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(p->SansyoHeyaNoPicture->isVisible());
    EXPECT_EQ(focused(), sheetGrid);
    EXPECT_EQ(p->SansyoHeyaNoGrid->TextMatrix(2, 2), QStringLiteral("会議室"));
    EXPECT_EQ(p->SansyoHeyaNoGrid->TextMatrix(2, 5), QStringLiteral("◎"));
    EXPECT_EQ(p->SansyoHeyaNoGrid->Row(), 1);
    EXPECT_EQ(p->SansyoHeyaNoGrid->Col(), 3);
    EXPECT_EQ(p->SansyoHeyaNoGrid->CellBackColor(), sheet::kChooserSelColor);  // the current cell
    // 閉じる keeps the room; a double click on 壁 of room 2 shows it.
    QTest::mouseClick(p->ComSansyoPicEnd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(p->SansyoHeyaNoPicture->isVisible());
    chooseRoom(s, 2, 5);
    EXPECT_FALSE(p->SansyoHeyaNoPicture->isVisible());
    EXPECT_EQ(p->SansyoTab->Tab(), 2);
    EXPECT_EQ(p->SanSyoGrid[2]->TextMatrix(1, 2), QStringLiteral("7.00"));
    EXPECT_EQ(p->ComRoomSansyo->text(), QStringLiteral("参照･室№=002[会議室]"));
    EXPECT_EQ(focused(), sheetGrid);
    // A tab click draws that part of the same room.
    p->SansyoTab->setTab(0);
    QApplication::processEvents();
    EXPECT_EQ(p->SanSyoGrid[0]->TextMatrix(12, 1), QStringLiteral("北面"));
    EXPECT_EQ(p->SanSyoGrid[0]->TextMatrix(10, 3), QStringLiteral("防水    )  m2"));
    EXPECT_EQ(p->SanSyoGrid[0]->TextMatrix(15, 3), QStringLiteral("10.00__"));
    EXPECT_EQ(focused(), sheetGrid);
}

TEST_F(SansyoScreen, EscInTheWorkItemListClosesTheChooserFirst)
{
    write(1, QStringLiteral("1F"), QStringLiteral("事務室"), [](core::KsanGyoData&) {});
    frmKDMsiageKeisan* s = open();
    ASSERT_NE(s, nullptr);
    FlexGrid* g = s->KsanGrid[0];
    QTest::keyClick(g->view(), Qt::Key_Up);
    ASSERT_EQ(g->Row(), 1);
    QTest::keyClick(g->view(), Qt::Key_Return);  // an empty row: the work-item list
    QApplication::processEvents();
    ASSERT_TRUE(s->KsanMstSlectGrid->isVisible());
    QTest::mouseClick(s->SansyoPicture->ComRoomSansyo, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(s->SansyoPicture->SansyoHeyaNoPicture->isVisible());
    EXPECT_EQ(focused(), s->KsanMstSlectGrid->view());
    QTest::keyClick(s->KsanMstSlectGrid->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(s->SansyoPicture->SansyoHeyaNoPicture->isVisible());
    EXPECT_TRUE(s->KsanMstSlectGrid->isVisible());
    EXPECT_EQ(focused(), s->KsanMstSlectGrid->view());
}

TEST_F(SansyoScreen, RowsPickedOnThePanelDropOntoTheSheetAndTheCalculatorGoesOn)
{
    frmKDMsiageKeisan* s = open();
    ASSERT_NE(s, nullptr);
    SansyoPicture* p = s->SansyoPicture;
    chooseRoom(s, 2, 3);
    // The calculator on the open row 11, its line empty.
    FlexGrid* g = s->KsanGrid[0];
    clickCell(g, 11, 2);
    QTest::keyClick(g->view(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s->CalcPicture->isVisible());

    // First pick: the Left key at the line's start closes the calculator.
    clickCell(p->SanSyoGrid[0], 12, 2);
    EXPECT_FALSE(s->CalcPicture->isVisible());
    EXPECT_EQ(p->ComRoomSansyo->text(), QStringLiteral("どの行までコピーか指示"));
    clickCell(p->SanSyoGrid[0], 16, 2);
    ASSERT_TRUE(p->DragPicture->isVisible());
    EXPECT_EQ(p->ComRoomSansyo->text(), QStringLiteral("矢印の先をコピー先の行でクリック"));
    EXPECT_EQ(p->DragPicture->height(), 3 * pxY(p->SanSyoGrid[0]->RowHeight(12)));
    // Over the sheet the picture turns dark green and follows the pointer.
    const QPoint over = cellCentre(g, 11, 2);
    QTest::mouseMove(g->view()->viewport(), over);
    QApplication::processEvents();
    EXPECT_EQ(s->sansyoPanel().dragBack(), sheet::kSansyoCopyColor);
    EXPECT_EQ(p->DragPicture->geometry().topLeft(), g->view()->viewport()->mapTo(s, over) + QPoint(2, 2));
    shot(s, QStringLiteral("sansyo_drag_1024x768.png"));

    clickCell(g, 11, 2);
    EXPECT_FALSE(p->DragPicture->isVisible());
    EXPECT_EQ(g->TextMatrix(11, 1), QStringLiteral("北面"));
    EXPECT_EQ(g->TextMatrix(11, 2), QStringLiteral("2.00"));
    EXPECT_EQ(g->TextMatrix(13, 2), QStringLiteral("4.00"));
    EXPECT_EQ(g->TextMatrix(13, 3), QStringLiteral("4.00__"));
    EXPECT_EQ(p->ComRoomSansyo->text(), QStringLiteral("参照･室№=002[会議室]"));
    // Enter on the last row written opened the calculator there; "=" moves it on.
    ASSERT_TRUE(s->CalcPicture->isVisible());
    EXPECT_EQ(s->CalcPicture->CalcDspCombo->currentText(), QStringLiteral("4.00"));
    EXPECT_EQ(g->Row(), 13);
    QTest::keyClick(s->CalcPicture->CalcDspCombo->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->Row(), 14);
}

// The same copy made on the rows' numbers: the chooser's room by its 室№ (which names no part:
// the first part is shown), the first and last reference row by their No, and the sheet's
// open row by its No, which is the row the rows drop onto.
TEST_F(SansyoScreen, ClicksOnTheRowNumbersPickTheRoomTheRowsAndTheTarget)
{
    frmKDMsiageKeisan* s = open();
    ASSERT_NE(s, nullptr);
    SansyoPicture* p = s->SansyoPicture;
    p->SansyoTab->setTab(2);
    chooseRoom(s, 2, 0);
    EXPECT_FALSE(p->SansyoHeyaNoPicture->isVisible());
    EXPECT_EQ(p->ComRoomSansyo->text(), QStringLiteral("参照･室№=002[会議室]"));
    EXPECT_EQ(p->SansyoTab->Tab(), 0);
    FlexGrid* g = s->KsanGrid[0];
    clickCell(g, 11, 2);
    QTest::keyClick(g->view(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(s->CalcPicture->isVisible());

    clickCell(p->SanSyoGrid[0], 12, 0);
    EXPECT_EQ(p->ComRoomSansyo->text(), QStringLiteral("どの行までコピーか指示"));
    clickCell(p->SanSyoGrid[0], 16, 0);
    ASSERT_TRUE(p->DragPicture->isVisible());
    EXPECT_EQ(p->DragPicture->height(), 3 * pxY(p->SanSyoGrid[0]->RowHeight(12)));

    clickCell(g, 11, 0);
    EXPECT_FALSE(p->DragPicture->isVisible());
    EXPECT_EQ(g->TextMatrix(11, 1), QStringLiteral("北面"));
    EXPECT_EQ(g->TextMatrix(11, 2), QStringLiteral("2.00"));
    EXPECT_EQ(g->TextMatrix(13, 2), QStringLiteral("4.00"));
    ASSERT_TRUE(s->CalcPicture->isVisible());
    EXPECT_EQ(g->Row(), 13);
}

TEST_F(SansyoScreen, EnterWaitsDuringTheDragAndTheOpenRowTakesTheRowsInItsValueColumn)
{
    frmKDMsiageKeisan* s = open();
    ASSERT_NE(s, nullptr);
    SansyoPicture* p = s->SansyoPicture;
    chooseRoom(s, 2, 3);
    FlexGrid* g = s->KsanGrid[0];
    clickCell(g, 11, 2);
    QTest::keyClick(g->view(), Qt::Key_Return);  // the calculator on the open row
    QApplication::processEvents();
    ASSERT_TRUE(s->CalcPicture->isVisible());
    clickCell(p->SanSyoGrid[0], 12, 2);
    clickCell(p->SanSyoGrid[0], 13, 2);
    ASSERT_TRUE(p->DragPicture->isVisible());

    // Enter, as the window delivers it, opens nothing under the rows being dragged.
    QTest::keyClick(s->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(s->KsanMstSelectPic->isVisible());
    EXPECT_FALSE(s->BikoCombo->isVisible());
    EXPECT_FALSE(s->CalcPicture->isVisible());
    EXPECT_TRUE(p->DragPicture->isVisible());
    EXPECT_EQ(p->ComRoomSansyo->text(), QStringLiteral("矢印の先をコピー先の行でクリック"));

    // A click on the open row's value column drops them there.
    clickCell(g, 11, 3);
    EXPECT_FALSE(p->DragPicture->isVisible());
    EXPECT_EQ(g->TextMatrix(11, 2), QStringLiteral("2.00"));
    EXPECT_EQ(g->TextMatrix(12, 3), QStringLiteral("3.00__"));
    ASSERT_TRUE(s->CalcPicture->isVisible());
    EXPECT_EQ(g->Row(), 12);
}

TEST_F(SansyoScreen, LayoutAndPicturesAtBothSizes)
{
    struct Size { QSize px; const char* file; };
    for (const Size& sz : {Size{QSize(1024, 768), "sansyo_1024x768.png"},
                           Size{QSize(1920, 1080), "sansyo_1920x1080.png"}}) {
        forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        setScreenPixels(sz.px);
        frmKDMsiageKeisan* s = open();
        ASSERT_NE(s, nullptr);
        SansyoPicture* p = s->SansyoPicture;
        p->SansyoTab->setTab(0);
        chooseRoom(s, 2, 3);
        checkPanel(s);
        shot(s, QString::fromLatin1(sz.file));
        QTest::mouseClick(p->ComRoomSansyo, Qt::LeftButton);
        QApplication::processEvents();
        checkChooser(s);
        shot(s, QStringLiteral("chooser_") + QString::fromLatin1(sz.file));
        QTest::mouseClick(p->ComSansyoPicEnd, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(p->SansyoHeyaNoPicture->isVisible());
    }
}

// The sheet opened from the start screen's menu, left with its end button and opened again in
// the same run, as the user does: the reference grids show their four columns whole both
// times, at their widths. A click on the unit column (備考/単位) of the reference grid (where
// the second click of a double click on 仕上げ計算書 lands at 1024 × 768) scrolls nothing
// sideways, so the sheet's grid does not take the keyboard from the floor box that asks for
// the room's floor, and that box shows no placeholder.
TEST_F(SansyoScreen, TheSecondOpeningShowsEveryColumnAndAClickOnTheUnitColumnScrollsNothing)
{
    // The project with its master set, as the start screen's list opens it. Room 1 has a name
    // but no floor: the sheet asks for the floor.
    project(1, QStringLiteral("本社ビル"), QStringLiteral("2024_05_01"), QStringLiteral("標準"));
    writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/T6M001_標準/MasterName.t6d"),
                {QStringLiteral("標準"), QStringLiteral("202406101515")});
    write(1, QString(), QStringLiteral("会議室"), [](core::KsanGyoData&) {});
    struct Size { QSize px; const char* name; };
    for (const Size& sz : {Size{QSize(1024, 768), "1024x768"}, Size{QSize(1920, 1080), "1920x1080"}}) {
        SCOPED_TRACE(sz.name);
        for (const char* n : {frmKDMsiageKeisan::kName, frmKDMsiageStart::kName}) forms().Unload(QString::fromLatin1(n));
        QApplication::processEvents();
        setScreenPixels(sz.px);
        frmKDMsiageStart* st0 = showStart();
        ASSERT_NE(st0, nullptr);
        if (!st0->MenuPicture->isVisible()) {
            clickCell(st0->GridKojiList, 1);
            QTest::mouseClick(st0->KojiOkCom, Qt::LeftButton);
            QApplication::processEvents();
        }
        ASSERT_TRUE(start()->MenuPicture->isVisible());

        // Widths as laid out, and which columns the grid shows, of every reference grid.
        using Columns = std::vector<std::vector<double>>;
        const auto columns = [](frmKDMsiageKeisan* s) {
            Columns out;
            for (FlexGrid* g : s->SansyoPicture->SanSyoGrid) {
                out.emplace_back();
                for (int c = 0; c < sheet::kGridCols; ++c) out.back().push_back(g->ColWidth(c));
            }
            return out;
        };
        const auto checkShown = [](frmKDMsiageKeisan* s, const char* when) {
            for (int t = 0; t < sheet::kTabs; ++t) {
                FlexGrid* g = s->SansyoPicture->SanSyoGrid[t];
                EXPECT_EQ(g->LeftCol(), 1) << when << " grid " << t;
                for (int c = 0; c < sheet::kGridCols; ++c) {
                    EXPECT_TRUE(g->ColIsVisible(c)) << when << " grid " << t << " column " << c;
                    EXPECT_FALSE(g->view()->isColumnHidden(c)) << when << " grid " << t << " column " << c;
                }
            }
        };

        QTest::mouseClick(start()->ComKeisansyo, Qt::LeftButton);
        QApplication::processEvents();
        auto* s = forms().form<frmKDMsiageKeisan>(QString::fromLatin1(frmKDMsiageKeisan::kName));
        ASSERT_NE(s, nullptr);
        const Columns first = columns(s);
        checkShown(s, "first");
        EXPECT_EQ(focused(), s->FlrNmbCombo);
        shot(s, QStringLiteral("sansyo_open1_%1.png").arg(QLatin1String(sz.name)));

        QTest::mouseClick(s->ComKsanEnd, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_NE(start(), nullptr);
        QTest::mouseClick(start()->ComKeisansyo, Qt::LeftButton);
        QApplication::processEvents();
        s = forms().form<frmKDMsiageKeisan>(QString::fromLatin1(frmKDMsiageKeisan::kName));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(columns(s), first);
        checkShown(s, "second");
        EXPECT_EQ(focused(), s->FlrNmbCombo);

        // The click takes the keyboard to the reference grid, as a click on a grid does; the
        // sheet's grid does not take it, and the floor box shows no placeholder.
        clickCell(s->SansyoPicture->SanSyoGrid[0], 20, 3);
        EXPECT_EQ(columns(s), first);
        checkShown(s, "after the click");
        EXPECT_EQ(focused(), s->SansyoPicture->SanSyoGrid[0]->view());
        EXPECT_EQ(s->FlrNmbCombo->currentText(), QString());
        EXPECT_EQ(s->RoomNameCombo->currentText(), QStringLiteral("会議室"));
        shot(s, QStringLiteral("sansyo_open2_%1.png").arg(QLatin1String(sz.name)));
    }
}

}  // namespace
