// The row editor through the calculation-sheet screen: a user types a block with the
// keyboard, the panels of the item choice and the calculator faked.
#include "sheet_screen_fixture.h"

#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "platform/cp932.h"
#include "platform/ui/controls.h"
#include "sheet/fake_panels.h"

#include <QTabBar>

#include <functional>

using namespace plat::ui;

namespace {

class RowEditorScreen : public SheetScreenTest {
protected:
    sheettest::FakePanels panels;

    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        auto rows = std::make_unique<core::KsanGyoData>();
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(core::state().project.KojiFolder,
                                     QStringLiteral("001"), QStringLiteral("事務室"),
                                     QStringLiteral("1F"), QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
    }
    // The sheet with the faked item and calculator panels.
    frmKDMsiageKeisan* showSheet()
    {
        auto* s = SheetScreenTest::showSheet();
        if (s) s->logic().setEntryPanels(&panels);
        return s;
    }
    static void press(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(RowEditorScreen, AUserTypesABlockOnFloorAndEscSavesIt)
{
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    FlexGrid* g = s->KsanGrid[0];
    ASSERT_EQ(s->logic().currentTab(), 0);
    press(g->view(), Qt::Key_Up);
    ASSERT_EQ(g->Row(), 1);
    ASSERT_EQ(g->Col(), 2);
    EXPECT_EQ(s->ComKsan_IFM->text(), QStringLiteral("ｸﾘｯｸで細目凡例表示"));  // the empty row's hint

    press(g->view(), Qt::Key_Return);  // Enter on the empty row: the item choice
    ASSERT_EQ(panels.itemOpens, 1);
    EXPECT_FALSE(s->ComKsanEnd->isEnabled());
    panels.chooseItem();
    QApplication::processEvents();
    s->logic().focusGrid(1);
    press(g->view(), Qt::Key_Return);  // column 3 of the item: on to the next row
    EXPECT_EQ(g->Row(), 2);
    press(g->view(), Qt::Key_Right);
    EXPECT_EQ(g->Col(), 3);
    press(g->view(), Qt::Key_Return);  // the calculator on the new formula row
    ASSERT_EQ(panels.padOpens, 1);
    panels.type(QStringLiteral("3.6*2.4"));
    panels.equals();
    QApplication::processEvents();
    s->logic().focusGrid(1);
    press(g->view(), Qt::Key_Return);  // Enter closes the block

    EXPECT_TRUE(g->TextMatrix(1, 2).startsWith(QStringLiteral("ビニル床タイル")));
    EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("3.6*2.4"));
    EXPECT_TRUE(g->TextMatrix(2, 3).contains(QStringLiteral("8.64")));
    EXPECT_TRUE(g->TextMatrix(3, 2).contains(QStringLiteral("(計)=")));
    EXPECT_TRUE(g->TextMatrix(4, 2).contains(QStringLiteral("倍計=")));
    // The item quantity (not a cell of the grid; the part file below holds it too).
    EXPECT_EQ(s->logic().rows().at(1, 1).Suryo, QStringLiteral("8.64__"));
    EXPECT_TRUE(s->ComKsanEnd->isEnabled());
    shot(s, QStringLiteral("roweditor_block.png"));

    press(g->view(), Qt::Key_Escape);
    EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    const QByteArray file =
        drives->readBytes(QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/Room001/") +
                          core::partFileName(1));
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(plat::cp932::decode(lines[0]),
              QStringLiteral("1,\"***\",\"001\",\"内装\",\"001\",\"ビニル床タイル\",\"\",\"m2\",\"\",\"\",\"\",\"\",\"\",\"8.64__\"\r"));
    EXPECT_EQ(plat::cp932::decode(lines[1]),
              QStringLiteral("2,\"***\",\"\",\"\",\"\",\"3.6*2.4\",\"8.64__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r"));
    EXPECT_EQ(plat::cp932::decode(lines[2]),
              QStringLiteral("2,\"***\",\"\",\"\",\"\",\"                       (計)=\",\"8.64__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r"));
    EXPECT_EQ(plat::cp932::decode(lines[3]),
              QStringLiteral("2,\"***\",\"\",\"\",\"\",\"            8.64__×001倍計=\",\"8.64__\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r"));
}

// The insert prompt stands over the row it inserts at: presses on another row of the grid leave
// it there with the keyboard, and its answer inserts where it stands. A tab, 次室 or the room
// button pressed while it is open cancels it, inserting nothing.
TEST_F(RowEditorScreen, TheInsertPromptInsertsAtTheRowItStandsOver)
{
    const QString block = QStringLiteral("I10.00__ I10.00__ F3.00__ F2.00__ K5.00__ B10.00__");
    writeRoom1(block);
    frmKDMsiageKeisan* s = showSheet();
    ASSERT_NE(s, nullptr);
    s->activateWindow();
    FlexGrid* g = s->KsanGrid[0];
    const auto promptOnRow3 = [&] {
        s->logic().cursorBack(3);
        s->sync();
        press(g->view(), Qt::Key_Insert);
        ASSERT_TRUE(s->INStext->isVisible());
    };
    promptOnRow3();
    pressAlongGridRow(g, 5, 2, 3);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_TRUE(s->INStext->isVisible());
    EXPECT_EQ(focused(), s->INStext);
    shot(s, QStringLiteral("sheet_insert_prompt_held.png"));
    press(s->INStext, Qt::Key_Up);
    EXPECT_EQ(fixture::layout(s->logic().rows(), 1, 1, 7),
              QStringLiteral("I10.00__ I10.00__ O F3.00__ F2.00__ K5.00__ B10.00__"));

    const struct Away {
        const char* what;
        std::function<void()> press;
    } aways[] = {
        {"a tab",
         [&] {
             QTabBar* bar = s->SiageTab->findChild<QTabBar*>();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
             QApplication::processEvents();
         }},
        {"次室",
         [&] {
             QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
             QApplication::processEvents();
         }},
        {"the room button",
         [&] {
             QTest::mouseClick(s->ComRoomNb, Qt::LeftButton);
             QApplication::processEvents();
             EXPECT_TRUE(s->logic().heyaNoShown());
         }},
    };
    for (const Away& a : aways) {
        SCOPED_TRACE(a.what);
        writeRoom1(block);
        dropSheet();
        s = showSheet();
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        g = s->KsanGrid[0];
        promptOnRow3();
        a.press();
        EXPECT_FALSE(s->INStext->isVisible());
        EXPECT_FALSE(s->logic().rowEditor().insPromptShown());
        auto disk = std::make_unique<core::KsanGyoData>();
        QString rm, fl, by;
        core::DKaz scratch;
        (void)core::RoomData_INP(koji, QStringLiteral("001"), rm, fl, by, *disk, scratch);
        EXPECT_EQ(fixture::layout(*disk, 1, 1, 7), block + QStringLiteral(" ."));
    }
}
