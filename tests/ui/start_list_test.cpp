// The project list of the start screen: its rows, hints, keys and buttons.
#include "start_fixture.h"
#include "support/real_box.h"

#include <filesystem>

using namespace plat::ui;

namespace {
// Every test of the project list starts from the same library: three projects in slots 1, 2 and
// 37. The gap at slot 3 gives the tests an empty slot, and slot 37 needs scrolling to reach.
class StartList : public StartScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        // install() runs before any project() call, and StartScreenTest::SetUp() runs before both.
        install();
        // No date is passed here, so slot 1 takes project()'s default date; the first test expects
        // its row to show 2024_05_01.
        project(1, QStringLiteral("本社ビル"));
        project(2, QStringLiteral("支店"), QStringLiteral("2024_06_10"));
        // An explicit empty date leaves slot 37 with no date, which the double-click case in
        // EnterAndDoubleClickOpenTheSlot relies on.
        project(37, QStringLiteral("倉庫"), QString());
    }
};
}  // namespace

// Each project must appear in the row equal to its slot number, and the headings must be in row 0.
// Slot 3, which holds no project, must stay blank.
TEST_F(StartList, ThreeProjectsAreListedInTheirSlots)
{
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    // The number cell is the slot number padded to three digits, with the spacing the list adds
    // around it.
    EXPECT_EQ(listCell(s, 1, 0), QStringLiteral(" №001  "));
    EXPECT_EQ(listCell(s, 1, 1), QStringLiteral("本社ビル"));
    EXPECT_EQ(listCell(s, 1, 2), QStringLiteral("2024_05_01"));
    EXPECT_EQ(listCell(s, 2, 1), QStringLiteral("支店"));
    EXPECT_EQ(listCell(s, 2, 2), QStringLiteral("2024_06_10"));
    EXPECT_EQ(listCell(s, 37, 1), QStringLiteral("倉庫"));
    EXPECT_TRUE(listCell(s, 3, 1).isEmpty());
    EXPECT_EQ(listCell(s, 0, 0), QStringLiteral("工事№"));
    EXPECT_EQ(listCell(s, 0, 2), QStringLiteral("積算年月日"));
    // When the screen opens, row 1 is current and the selection runs to column 2. The whole
    // three-column row is therefore highlighted, and the focus is in the grid.
    EXPECT_EQ(s->GridKojiList->Row(), 1);
    EXPECT_EQ(s->GridKojiList->ColSel(), 2);
    EXPECT_EQ(focused(), s->GridKojiList->view());
    EXPECT_EQ(hint(s), QStringLiteral("工事ファイルを選んで下さい。"));
    // Every visible button of the list lies in the screen.
    for (QWidget* b : std::initializer_list<QWidget*>{s->KojiOkCom, s->DataDrvCHNGcom, s->KojiEndCom,
                                                      s->DataDELCom, s->copyfilecom, s->ComMaster}) {
        EXPECT_TRUE(b->isVisible());
        // Each button's geometry must lie inside the form's own rectangle, so none is pushed off
        // the edge at the tested size.
        EXPECT_TRUE(s->rect().contains(b->geometry()));
    }
}

// Two Down presses from row 1 reach the empty slot 3, whose hint is different. The label must be
// re-centred each time its text changes.
TEST_F(StartList, HintFollowsTheRowAndStaysCentred)
{
    frmKDMsiageStart* s = showStart();
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Down);
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Down);
    EXPECT_EQ(s->GridKojiList->Row(), 3);
    EXPECT_EQ(hint(s), QStringLiteral("新規データです。"));
    const QRect label = s->KojiSelectIfmLabel->geometry();
    // A one-pixel tolerance covers odd widths: QRect::center() and the division by 2 both round
    // down.
    EXPECT_LE(std::abs(label.center().x() - s->width() / 2), 1);
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Up);
    EXPECT_EQ(hint(s), QStringLiteral("工事ファイルを選んで下さい。"));
    // The width must differ, which proves the label was resized for the new text. Without that,
    // the centring check that follows would prove nothing.
    EXPECT_NE(s->KojiSelectIfmLabel->width(), label.width());
    EXPECT_LE(std::abs(s->KojiSelectIfmLabel->geometry().center().x() - s->width() / 2), 1);
}

TEST_F(StartList, RememberedRowIsSelectedAndShown)
{
    // The remembered row is stored in the run state before the screen is shown. The screen must
    // then select row 37 and scroll it into view itself.
    st().projects.KojiSelRow = 37;
    frmKDMsiageStart* s = showStart();
    EXPECT_EQ(s->GridKojiList->Row(), 37);
    EXPECT_TRUE(s->GridKojiList->RowIsVisible(37));
    EXPECT_EQ(hint(s), QStringLiteral("工事ファイルを選んで下さい。"));
}

TEST_F(StartList, SeveralSelectedRowsDisableTheSlotButtons)
{
    frmKDMsiageStart* s = showStart();
    // With row 1 as the anchor, a shift-click on row 3 extends the selection to rows 1 through 3.
    QTest::mouseClick(s->GridKojiList->view()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      cellCentre(s->GridKojiList, 3, 1));
    // Lets the selection-change handlers run before the buttons are checked.
    QApplication::processEvents();
    EXPECT_EQ(s->GridKojiList->RowSel(), 3);
    // Only the end button stays usable while several rows are selected. A plain click on row 2
    // collapses the selection back to one row and enables the other buttons again.
    for (QPushButton* b : {s->KojiOkCom, s->copyfilecom, s->DataDELCom, s->ComMaster}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(s->KojiEndCom->isEnabled());
    clickCell(s->GridKojiList, 2);
    for (QPushButton* b : {s->KojiOkCom, s->copyfilecom, s->DataDELCom, s->ComMaster}) EXPECT_TRUE(b->isEnabled());
}

TEST_F(StartList, EnterAndDoubleClickOpenTheSlot)
{
    // An empty slot: the name entry of a new project.
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 3);
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Return);
    EXPECT_TRUE(s->KojiMeiInpPic->isVisible());
    EXPECT_FALSE(s->GridKojiList->isVisible());
    EXPECT_EQ(focused(), s->KojiMeiText);
    // The slot number is kept zero-padded. The caption shows it with an empty name, because the
    // new project has none yet.
    EXPECT_EQ(st().project.KojiNo, QStringLiteral("003"));
    EXPECT_EQ(s->Caption(), QStringLiteral("仕上積算「楓丸くん」計算書入力 工事名［№003 ]"));

    // A double click on a project without a master set and without a date: the name box.
    forms().reset();
    core::resetState();
    SetUp();
    s = showStart();
    // Scrolling first brings row 37 on screen, so that clickCell can hit it. If the click misses,
    // the message prints the y of the cell centre to show where it landed.
    s->GridKojiList->setTopRow(30);
    QApplication::processEvents();
    clickCell(s->GridKojiList, 37);
    ASSERT_EQ(s->GridKojiList->Row(), 37) << cellCentre(s->GridKojiList, 37, 1).y();
    doubleClickCell(s->GridKojiList, 37);
    EXPECT_EQ(st().project.KojiNo, QStringLiteral("037"));
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("倉庫"));
    EXPECT_EQ(focused(), s->KojiMeiText);
    EXPECT_FALSE(s->MenuPicture->isVisible());
}

// A project whose title file is a link: its row says that its name cannot be read, with the
// name its folder carries, and is no free slot (the hint is that of a project). Enter on it
// tells in the program's own box, which fits the screen and names the file and why; the list
// stays with the row selected and the focus, and no project opens.
TEST_F(StartList, AProjectWhoseTitleCannotBeReadIsListedSoAndDoesNotOpen)
{
    namespace fs = std::filesystem;
    // Slot 3 gets a normal project first. Its title file is then replaced by a symlink to a
    // readable record elsewhere. The row must still be marked unreadable, and it shows the name
    // from the folder t6d_003_別館 with an empty date.
    project(3, QStringLiteral("別館"));
    const QString title = QStringLiteral("C/KDM_siageデータ/t6d_003_別館/tytle.T6d");
    writeRecord(QStringLiteral("C/別の場所/tytle.T6d"), {QStringLiteral("別館"), QStringLiteral("2024_05_01")});
    fs::remove(drives->real(title).toStdString());
    fs::create_symlink(drives->real(QStringLiteral("C/別の場所/tytle.T6d")).toStdString(),
                       drives->real(title).toStdString());
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(listCell(s, 3, 1), QStringLiteral("［工事名を読めません］別館"));
    EXPECT_TRUE(listCell(s, 3, 2).isEmpty());
    clickCell(s->GridKojiList, 3);
    EXPECT_EQ(hint(s), QStringLiteral("工事ファイルを選んで下さい。"));
    shot(s, QStringLiteral("start_list_unreadable_title_1024.png"));

    QString text;
    QRect box;
    {
        RealBoxes real;
        // The callback records the box's text and frame, saves a picture of it, then presses
        // Return on its focused widget. Closing the box is what lets the Enter on the list return.
        onNextBox([&](QMessageBox* b) {
            text = b->text();
            box = b->frameGeometry();
            EXPECT_TRUE(b->grab().save(QCoreApplication::applicationDirPath() +
                                       QStringLiteral("/start_list_unreadable_title_box.png")));
            QTest::keyClick(b->focusWidget() ? b->focusWidget() : b, Qt::Key_Return);
        });
        QTest::keyClick(s->GridKojiList->view(), Qt::Key_Return);
    }
    QApplication::processEvents();
    EXPECT_TRUE(text.startsWith(QStringLiteral("工事 №003 の工事名称ファイル（tytle.T6d）を読めないため、この工事は開けません。")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("原因：シンボリックリンク"))) << text.toStdString();
    // The file appears in the message with a drive letter and backslashes, not in the test's "C/…"
    // relative form.
    EXPECT_TRUE(text.contains(QStringLiteral("C:\\KDM_siageデータ\\t6d_003_別館\\tytle.T6d"))) << text.toStdString();
    // The box must fit a 1024×768 screen.
    EXPECT_LE(box.width(), 1024);
    EXPECT_LE(box.height(), 768);
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_FALSE(s->KojiMeiInpPic->isVisible());
    EXPECT_EQ(s->GridKojiList->Row(), 3);
    EXPECT_EQ(s->focusWidget(), s->GridKojiList->view());
    EXPECT_TRUE(st().project.KojiNo.isEmpty());
    EXPECT_EQ(listCell(s, 3, 1), QStringLiteral("［工事名を読めません］別館"));
    // Refusing the project leaves the link in place: it is neither removed nor rewritten.
    EXPECT_TRUE(fs::is_symlink(drives->real(title).toStdString()));
}

TEST_F(StartList, EndButtonEndsTheProgramAtOnce)
{
    frmKDMsiageStart* s = showStart();
    // The form is moved first. If Unload ran, it would store this position, so StartFormLeft
    // staying at 0.0 shows that Unload did not run.
    s->move(40, 5);
    QTest::mouseClick(s->KojiEndCom, Qt::LeftButton);
    EXPECT_TRUE(forms().ended());
    EXPECT_EQ(start(), nullptr);
    // Its Unload did not run: the place is not kept.
    EXPECT_EQ(st().StartFormLeft, 0.0f);
}

TEST_F(StartList, MasterEditingShowsTheLibraryAndReturnsToTheSameRow)
{
    // Set 標準 is put in the library under number 4, so it must appear in row 4 of the set grid.
    masterSet(4, QStringLiteral("標準"));
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 2);
    QTest::mouseClick(s->ComMaster, Qt::LeftButton);
    EXPECT_FALSE(s->GridKojiList->isVisible());
    EXPECT_FALSE(s->KojiSelectIfmLabel->isVisible());
    ASSERT_TRUE(s->SelMasterPic->isVisible());
    // While sets are being edited, the project number is "0" and not a slot.
    EXPECT_EQ(st().project.KojiNo, QStringLiteral("0"));
    auto* g = s->SelMasterPic->findChild<FlexGrid*>(QStringLiteral("MasterSelectGrid"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->TextMatrix(4, 1), QStringLiteral("標準"));
    // The set list's close button is found by its caption, then clicked. Afterwards the list must
    // come back with row 2 still selected.
    for (QPushButton* b : s->SelMasterPic->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("閉じる")) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(s->SelMasterPic->isVisible());
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(s->GridKojiList->Row(), 2);
}
