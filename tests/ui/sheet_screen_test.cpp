// The calculation-sheet screen: opened through the screen manager on a project with data in
// every part, its layout on the two displays it is built for, the wiring of its controls to
// the sheet's logic, and pictures of it.
#include "sheet_screen_fixture.h"

#include "bench/gen_project.h"
#include "core/posname.h"
#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "core/syukei2file.h"
#include "formula_aids/ui/bikocombo.h"
#include "formula_aids/ui/calcpicture.h"
#include "platform/drives.h"
#include "platform/ui/controls.h"
#include "sheet/ui/sansyopicture.h"
#include "support/real_box.h"
#include "support/typing.h"

#include <QComboBox>
#include <QTabBar>

using namespace plat::ui;

namespace {

class SheetScreen : public SheetScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        // Two rooms with every part full, as the sample generator writes them.
        auto rows = std::make_unique<core::KsanGyoData>();
        for (int room = 1; room <= 2; ++room) {
            benchgen::fillRoom(*rows, room);
            core::DKaz scratch;
            ASSERT_EQ(
                core::RoomData_Out(core::state().project.KojiFolder,
                                   core::threeDigits(room), QStringLiteral("事務室%1").arg(room),
                                   QStringLiteral("3F"), QStringLiteral("002"), *rows, scratch),
                core::FileStatus::Ok);
        }
    }
    // Controls of the screen that are shown, with their places on the screen.
    static std::vector<QWidget*> shownControls(frmKDMsiageKeisan* s)
    {
        std::vector<QWidget*> out;
        for (QWidget* w : s->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !w->objectName().isEmpty()) out.push_back(w);
        return out;
    }
    // Every shown control lies inside the screen, none overlaps another, and every caption
    // fits its control.
    void checkLayout(frmKDMsiageKeisan* s)
    {
        const auto shown = shownControls(s);
        EXPECT_GE(shown.size(), 8u);
        for (QWidget* a : shown) {
            EXPECT_TRUE(s->rect().contains(a->geometry())) << a->objectName().toStdString();
            for (QWidget* b : shown) {
                if (a >= b) continue;
                // 前室 and 次室 lie over the room button on purpose.
                const bool overButton = (a == s->ComRoomNb || b == s->ComRoomNb) &&
                                        (a == s->ComRoomMae || b == s->ComRoomMae ||
                                         a == s->ComRoomAto || b == s->ComRoomAto);
                if (!overButton)
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " " << b->objectName().toStdString();
            }
        }
        for (QPushButton* b : {s->ComRoomMae, s->ComRoomAto, s->ComKsanEnd, s->ComK_Gyo_INS,
                               s->ComK_Gyo_DEL}) {
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 4, b->width())
                << b->objectName().toStdString();
            EXPECT_LE(b->fontMetrics().height(), b->height()) << b->objectName().toStdString();
        }
        for (QWidget* w : s->PicKaiNamBai->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible()) continue;
            EXPECT_TRUE(s->PicKaiNamBai->rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        for (QLabel* l : {s->KaiLabel, s->HeyaLabel, s->BaiLabel})
            EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString();
        // The grid of the part shown lies inside its tab page, under the tab row.
        FlexGrid* g = s->KsanGrid[s->logic().currentTab()];
        EXPECT_TRUE(g->isVisible());
        EXPECT_LE(g->geometry().right(), s->SiageTab->width());
        EXPECT_LT(s->SiageTab->geometry().bottom(), s->ComKsanEnd->geometry().top());
        for (int t = 0; t < 5; ++t)
            EXPECT_LE(s->SiageTab->findChild<QTabBar*>()->tabRect(t).right(), s->SiageTab->width());
    }
};

}  // namespace

TEST_F(SheetScreen, OpensOnRoomOneWithItsRowsAndHeader)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), QStringLiteral("仕上積算「楓丸くん」計算書入力 工事名［№001 本社ビル]"));
    FlexGrid* g = s->KsanGrid[0];
    EXPECT_EQ(g->TextMatrix(0, 2), QStringLiteral("細目／摘要／計算式"));
    EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(g->TextMatrix(1, 2), s->logic().rows().at(1, 1).SmkMeiSiki + QLatin1Char('\n') +
                                       s->logic().rows().at(1, 1).TekiyoAtai);
    EXPECT_EQ(g->TextMatrix(3, 3), s->logic().rows().at(1, 3).TekiyoAtai);
    EXPECT_GT(g->RowHeight(1), g->RowHeight(3));
    EXPECT_EQ(s->FlrNmbCombo->currentText(), QStringLiteral("3F"));
    EXPECT_EQ(s->RoomNameCombo->currentText(), QStringLiteral("事務室1"));
    EXPECT_EQ(s->BaisuCombo->currentText(), QStringLiteral("002"));
    EXPECT_EQ(s->HeyaLabel->text(), QStringLiteral("001 室№"));
    EXPECT_EQ(s->SiageTab->TabCaption(3), QStringLiteral("壁見切"));
    // The part is full: the cursor stands on row 128, column 2, and the grid has the focus.
    EXPECT_EQ(g->Row(), 128);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(focused(), g->view());
}

TEST_F(SheetScreen, TabSwitchAndRoomChangeRefillTheSameGrids)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    std::vector<FlexGrid*> grids(s->KsanGrid.begin(), s->KsanGrid.end());
    s->SiageTab->setTab(2);
    QApplication::processEvents();
    EXPECT_EQ(s->logic().currentTab(), 2);
    EXPECT_EQ(s->KsanGrid[2]->TextMatrix(3, 2), s->logic().rows().at(3, 3).SmkMeiSiki);
    EXPECT_FALSE(s->FlrNmbCombo->isEnabled());

    QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s->logic().room(), 2);
    EXPECT_EQ(s->HeyaLabel->text(), QStringLiteral("002 室№"));
    EXPECT_EQ(s->KsanGrid[2]->TextMatrix(3, 2), s->logic().rows().at(3, 3).SmkMeiSiki);
    EXPECT_EQ(std::vector<FlexGrid*>(s->KsanGrid.begin(), s->KsanGrid.end()), grids);
}

TEST_F(SheetScreen, EnterInTheHeaderBoxesMovesOnAndTypingFollows)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->FlrNmbCombo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(focused(), s->FlrNmbCombo);
    s->FlrNmbCombo->lineEdit()->selectAll();
    QTest::keyClicks(focused(), QStringLiteral("1F"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(focused(), s->RoomNameCombo);
    s->RoomNameCombo->lineEdit()->selectAll();
    QTest::keyClicks(focused(), QStringLiteral("Lobby"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(focused(), s->BaisuCombo);
    EXPECT_EQ(s->FlrNmbCombo->currentText(), QStringLiteral("1F"));
    EXPECT_EQ(s->RoomNameCombo->currentText(), QStringLiteral("Lobby"));
    EXPECT_EQ(s->logic().headers().FLR_NM[1], QStringLiteral("1F"));
    EXPECT_EQ(s->logic().headers().RM_NM[1], QStringLiteral("Lobby"));
}

TEST_F(SheetScreen, MultiplierTypedInTheBoxRecomputes)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->BaisuCombo->setFocus();
    s->BaisuCombo->lineEdit()->selectAll();
    // Keys go where the window sends them: to the box that holds the focus.
    QTest::keyClicks(focused(), QStringLiteral("4"));
    QTest::keyClick(focused(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s->logic().headers().BySu[1], QStringLiteral("004"));
    EXPECT_EQ(s->BaisuCombo->currentText(), QStringLiteral("004"));
    EXPECT_TRUE(s->KsanGrid[0]->TextMatrix(10, 2).endsWith(QStringLiteral("×004倍計=")))
        << s->KsanGrid[0]->TextMatrix(10, 2).toStdString();
    EXPECT_EQ(focused(), s->KsanGrid[0]->view());
}

TEST_F(SheetScreen, RightClickOnATabRenamesIt)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    QTabBar* bar = s->SiageTab->findChild<QTabBar*>();
    // Beside the tabs: no tab to rename.
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(bar->width() - 2, bar->height() / 2));
    EXPECT_FALSE(s->TabNameText->isVisible());
    QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(1).center());
    ASSERT_TRUE(s->TabNameText->isVisible());
    s->TabNameText->setText(QStringLiteral("幅木"));
    QTest::keyClick(s->TabNameText, Qt::Key_Return);
    EXPECT_FALSE(s->TabNameText->isVisible());
    EXPECT_EQ(s->SiageTab->TabCaption(1), QStringLiteral("幅木"));
}

// The name box stands over the tab it renames: presses on another tab and on the grid leave it
// open with what was typed, and ESC on the grid leaves the sheet with that caption kept.
TEST_F(SheetScreen, TheNameBoxKeepsItsTabAndItsCaptionIsKeptByEsc)
{
    for (const QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString size = QStringLiteral("%1x%2").arg(display.width()).arg(display.height());
        SCOPED_TRACE(size.toStdString());
        const QString caption = QStringLiteral("W%1").arg(display.width());
        setScreenPixels(display);
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        QTabBar* bar = s->SiageTab->findChild<QTabBar*>();
        QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(1).center());
        ASSERT_TRUE(s->TabNameText->isVisible());
        QTest::keyClicks(s->TabNameText, caption);
        const QRect box = s->TabNameText->geometry();
        QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(3).center());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QApplication::processEvents();
        ASSERT_EQ(s->logic().currentTab(), 2);
        pressGridCell(s->KsanGrid[2], 3, 2);
        EXPECT_TRUE(s->TabNameText->isVisible());
        EXPECT_EQ(s->TabNameText->text(), caption);
        EXPECT_EQ(s->TabNameText->geometry(), box);
        EXPECT_EQ(s->SiageTab->childAt(box.center()), s->TabNameText);  // in front of the tabs
        EXPECT_EQ(s->logic().TabNameNo(), 1);
        shot(s, QStringLiteral("sheet_tabname_held_%1.png").arg(size));
        QTest::keyClick(s->KsanGrid[2]->view(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
        const core::PosNames names = core::PosName_Load(koji);
        EXPECT_EQ(names[1], caption);
        EXPECT_EQ(names[3], QStringLiteral("壁見切"));
    }
}

// A caption refused leaves the name box open and empty over its tab; a right click on another
// tab takes the empty box there, and the caption Entered names that tab alone.
TEST_F(SheetScreen, AnEmptyNameBoxGoesToTheTabRightClicked)
{
    for (const QSize display : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString size = QStringLiteral("%1x%2").arg(display.width()).arg(display.height());
        SCOPED_TRACE(size.toStdString());
        setScreenPixels(display);
        ASSERT_EQ(core::PosName_Save(koji, {QStringLiteral("床"), QStringLiteral("巾木"), QStringLiteral("壁"),
                                            QStringLiteral("壁見切"), QStringLiteral("天井")}),
                  core::FileStatus::Ok);
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        QTabBar* bar = s->SiageTab->findChild<QTabBar*>();
        const auto over = [&](int tab) {
            const QRect box = s->TabNameText->geometry();
            const QRect t = bar->tabRect(tab);
            return QRect(bar->mapTo(s->SiageTab, t.topLeft()), t.size()).contains(box.center());
        };
        QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(0).center());
        ASSERT_TRUE(s->TabNameText->isVisible());
        typeAsUser(s->TabNameText, QStringLiteral("ビニル床"));
        {
            MsgScript msg;
            msg.expect(plat::vbOK, QStringLiteral("部位名称は半角６文字以下、全角３文字以下にして下さい"));
            QTest::keyClick(s->TabNameText, Qt::Key_Return);
            QApplication::processEvents();
        }
        ASSERT_TRUE(s->TabNameText->isVisible());
        EXPECT_TRUE(s->TabNameText->text().isEmpty());
        EXPECT_TRUE(over(0));

        QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(3).center());
        QApplication::processEvents();
        ASSERT_TRUE(s->TabNameText->isVisible());
        EXPECT_TRUE(over(3));
        EXPECT_TRUE(s->TabNameText->hasFocus());
        EXPECT_EQ(s->SiageTab->childAt(s->TabNameText->geometry().center()), s->TabNameText);
        shot(s, QStringLiteral("sheet_tabname_moved_%1.png").arg(size));
        typeAsUser(s->TabNameText, QStringLiteral("ｶﾍﾞﾐｷﾘ"));
        QTest::keyClick(s->TabNameText, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(s->TabNameText->isVisible());
        EXPECT_EQ(s->SiageTab->TabCaption(3), QStringLiteral("ｶﾍﾞﾐｷﾘ"));
        EXPECT_EQ(s->SiageTab->TabCaption(0), QStringLiteral("床"));
        const core::PosNames names = core::PosName_Load(koji);
        EXPECT_EQ(names[3], QStringLiteral("ｶﾍﾞﾐｷﾘ"));
        EXPECT_EQ(names[0], QStringLiteral("床"));
        dropSheet();
    }
}

TEST_F(SheetScreen, EscSavesAndReturnsToTheStartScreen)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    QTest::keyClick(s->KsanGrid[0]->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    EXPECT_NE(start(), nullptr);
    EXPECT_TRUE(exists(QStringLiteral("C/VODudoraRuvuvaz/By_ComboName")));
}

TEST_F(SheetScreen, LayoutAndPicturesAtBothSizes)
{
    struct Size { QSize px; const char* file; };
    for (const Size& sz : {Size{QSize(1024, 768), "sheet_1024x768.png"},
                           Size{QSize(1920, 1080), "sheet_1920x1080.png"}}) {
        forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        setScreenPixels(sz.px);
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        checkLayout(s);
        shot(s, QString::fromLatin1(sz.file));
        // Part 壁 with its grid scrolled to the top.
        s->SiageTab->setTab(2);
        s->KsanGrid[2]->setTopRow(1);
        QApplication::processEvents();
        checkLayout(s);
        shot(s, QStringLiteral("wall_") + QString::fromLatin1(sz.file));
    }
}

TEST_F(SheetScreen, ClicksOnTheTabsAndTheKeysOfTheGrid)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
    QApplication::processEvents();
    QTabBar* bar = s->SiageTab->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QApplication::processEvents();
    EXPECT_EQ(s->logic().currentTab(), 2);
    EXPECT_EQ(s->SiageTab->Tab(), 2);
    EXPECT_EQ(focused(), s->KsanGrid[2]->view());
    QTest::keyClick(focused(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
}

// A click on a row's number (No) takes that row, at 式備考, as a click there would: the hint
// follows the cell, the cursor rules hold (an unfinished block is not left), the calculator
// keeps its row (the sheet is locked while it is open), and a double click is Enter on the
// row's heading.
TEST_F(SheetScreen, AClickOnARowsNumberTakesThatRow)
{
    // 床: rows 1-2 an unfinished block (items only), row 3 empty, rows 4-8 a whole block; the
    // sheet opens on row 9.
    struct Case {
        const char* what;
        int upKeys;      // from row 9, before the click
        bool enterFirst; // Enter there first (column 2 of a formula row: the calculator)
        int clicked;
        bool doubleClick;
        int row, col;
        const char* hint;  // nullptr: not checked
        bool calcShown, headingShown;
        const char* shotFile = nullptr;
    } cases[] = {
        {"a formula row", 0, false, 5, false, 5, 1, "←┘で備考入力", false, false, "sheet_number_click_1024x768.png"},
        {"an empty row", 0, false, 3, false, 3, 1, "", false, false},
        {"out of an unfinished block: put back", 7, false, 6, false, 2, 1, nullptr, false, false},
        {"the calculator open: its row and cell stay", 3, true, 1, false, 6, 2, nullptr, true, false},
        {"a double click opens the heading", 0, false, 5, true, 5, 1, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        writeRoom1(QStringLiteral("I I . I10 F2.00__ F3.00__ K5.00 B10.00"));
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        FlexGrid* g = s->KsanGrid[0];
        g->SetFocus();
        ASSERT_EQ(g->Row(), 9);
        const core::KsanGyoData before = s->logic().rows();
        for (int i = 0; i < c.upKeys; ++i) QTest::keyClick(g->view(), Qt::Key_Up);
        ASSERT_EQ(g->Row(), 9 - c.upKeys);
        if (c.enterFirst) {
            QTest::keyClick(g->view(), Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_TRUE(s->CalcPicture->isVisible());
        }
        if (c.doubleClick) {
            clickCell(g, c.clicked, 0);
            QTest::mouseDClick(g->view()->viewport(), Qt::LeftButton, {}, cellCentre(g, c.clicked, 0));
            QTest::mouseRelease(g->view()->viewport(), Qt::LeftButton, {}, cellCentre(g, c.clicked, 0));
            QApplication::processEvents();
        } else {
            clickCell(g, c.clicked, 0);
        }
        EXPECT_EQ(g->Row(), c.row);
        EXPECT_EQ(g->Col(), c.col);
        EXPECT_EQ(s->logic().gridRow(1), c.row);
        if (c.hint) {
            EXPECT_EQ(s->logic().hint(), QString::fromUtf8(c.hint));
            EXPECT_EQ(s->ComKsan_IFM->text(), QString::fromUtf8(c.hint));
        }
        EXPECT_EQ(s->CalcPicture->isVisible(), c.calcShown);
        EXPECT_EQ(s->BikoCombo->isVisible(), c.headingShown);
        if (c.calcShown) EXPECT_TRUE(s->CalcPicture->CalcDspCombo->lineEdit()->hasFocus());
        else if (c.headingShown) EXPECT_TRUE(s->BikoCombo->hasFocus());
        else EXPECT_EQ(focused(), g->view());
        if (c.shotFile) shot(s, QString::fromLatin1(c.shotFile));
        // A click writes no row.
        EXPECT_TRUE(s->logic().rows().rows == before.rows);
    }
}

// DEL on a formula row while a second-order table exists asks first, in a real box. The key
// that asked is answered there: OK deletes that one row (and the table), ESC (キャンセル) keeps
// both. The answer, held a moment, does not go on into the sheet either.
TEST_F(SheetScreen, DelAnsweredInARealBoxDeletesOneRowAtMost)
{
    struct Case { Qt::Key answer; std::vector<const char*> rows; bool tableKept; } cases[] = {
        {Qt::Key_Return, {"1.00", "3.00", "4.00", ""}, false},
        {Qt::Key_Escape, {"1.00", "2.00", "3.00", "4.00"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer == Qt::Key_Return ? "OK by Enter" : "Cancel by ESC");
        forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        writeRoom1(QStringLiteral("F1.00__ F2.00__ F3.00__ F4.00__"), QStringLiteral("001"));
        // A second-order table with no work items.
        drives->writeBytes(QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/Syukei2Dat.t6d"), "0\r\n");
        ASSERT_EQ(core::Syukei2Dat_Check(koji), 1);
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        FlexGrid* g = s->KsanGrid[0];
        g->SetFocus();
        while (g->Row() > 2) QTest::keyClick(g->view(), Qt::Key_Up);
        ASSERT_EQ(g->Row(), 2);
        {
            RealBoxes real;
            QString title;
            pressOnNextBox(c.answer, &title);
            QTest::keyPress(g->view(), Qt::Key_Delete);
            EXPECT_EQ(title, QStringLiteral("2次集計表削除警告"));
            NoFurtherBox none;
            holdAndRelease(g->view(), c.answer);
        }
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(s->logic().rows().at(1, r).SmkMeiSiki, QString::fromUtf8(c.rows[r - 1])) << r;
        EXPECT_EQ(core::Syukei2Dat_Check(koji), c.tableKept ? 1 : 0);
        EXPECT_FALSE(s->CalcPicture->isVisible());
    }
}

// A project whose part-name file holds a caption wider than a rename gives (天井仕上, 8 bytes):
// the sheet's tabs and the reference panel's show it whole, at both display sizes.
TEST_F(SheetScreen, ACaptionWiderThanARenameGivesShowsWholeOnTheTabs)
{
    drives->writeBytes(QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/PosName.T6d"),
                       plat::cp932::encode(QStringLiteral("\"床\"\r\n\"巾木\"\r\n\"壁\"\r\n\"壁見切\"\r\n\"天井仕上\"\r\n")));
    struct Size { QSize px; const char* file; };
    for (const Size& sz : {Size{QSize(1024, 768), "sheet_tabs_1024x768.png"},
                           Size{QSize(1920, 1080), "sheet_tabs_1920x1080.png"}}) {
        forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        setScreenPixels(sz.px);
        frmKDMsiageKeisan* s = showSheet();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->logic().PosNameList()[4], QStringLiteral("天井仕上"));
        s->SiageTab->setTab(4);
        QApplication::processEvents();
        checkLayout(s);
        for (TabControl* tabs : {s->SiageTab, s->SansyoPicture->SansyoTab}) {
            EXPECT_EQ(tabs->TabCaption(4), QStringLiteral("天井仕上"));
            const QTabBar* bar = tabs->findChild<QTabBar*>();
            for (int t = 0; t < 5; ++t) {
                // Whole: the tab is as wide as its caption asks and lies inside the strip.
                const QRect r = bar->tabRect(t);
                EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(tabs->TabCaption(t)) + 8)
                    << tabs->objectName().toStdString() << " " << t;
                EXPECT_LE(r.right(), bar->width()) << tabs->objectName().toStdString() << " " << t;
            }
        }
        shot(s, QString::fromLatin1(sz.file));
    }
}
