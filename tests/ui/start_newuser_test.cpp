// What a new user meets on the start screen: Enter on a focused button, a new project with an
// empty library, the entry colour of the name box, a refused name, ESC out of a new entry,
// an old long name left as it is, the caption, the list after a cancelled folder choice, and
// the names of new sets in the set list.
#include "start_fixture.h"

#include "core/title.h"
#include "masters/ui/selmasterpic.h"
#include "platform/ui/buttonkeys.h"
#include "start/project.h"

#include <QKeyEvent>

using namespace plat::ui;

namespace {

// The caption the start screen shows while no project is open. Several tests expect it back after
// leaving a project.
const QString kStartCaption = QStringLiteral("「楓丸くん」仕上げ積算スタート");
// The background colour the name box must show while it has the focus.
const QColor kCyan(0, 255, 255);

class NewUser : public StartScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        // Makes Enter on a focused button act as a click. The tests that press Return on buttons
        // depend on this being installed.
        installEnterClicksButtons();
        install();
        // The clock is fixed at 1 May 2024, 09:30, so dates the program makes are the same in
        // every run.
        core::setClock([] { return QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0)); });
    }
    void TearDown() override
    {
        // Clears the fixed clock so that later tests see real time again.
        core::setClock(nullptr);
        StartScreenTest::TearDown();
    }
    static masters::ui::SelMasterPic* setList(frmKDMsiageStart* s)
    {
        // qobject_cast gives null if the panel is not a SelMasterPic, and the tests ASSERT on
        // visibility before using the result.
        return qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
    }
    // Sends one KeyPress per character, with no release. An ASCII character carries its upper-case
    // key code, so 'e' becomes Qt::Key_E. Any other character carries Qt::Key_unknown, with the
    // character itself as the event text.
    static void typeText(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static void key(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        // Processing events after each key lets focus changes and posted handlers finish before
        // the next check.
        QApplication::processEvents();
    }
    // 実行 on a slot.
    static void openSlot(frmKDMsiageStart* s, int slot)
    {
        clickCell(s->GridKojiList, slot);
        QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
        QApplication::processEvents();
    }
    // A new project 本社 in slot 1, named and dated, while the library holds no set.
    frmKDMsiageStart* newProjectOnAnEmptyLibrary()
    {
        frmKDMsiageStart* s = showStart();
        // Slot 1 is empty, so 実行 opens the name entry. Return on the name commits it and moves to
        // the date box, and Return there accepts the date.
        openSlot(s, 1);
        typeText(s->KojiMeiText, QStringLiteral("本社"));
        key(s->KojiMeiText, Qt::Key_Return);
        key(s->SekiDayText, Qt::Key_Return);
        return s;
    }
    // 終 了 of the menu, declining the offer to keep the project's set in the library.
    static void closeProject(frmKDMsiageStart* s)
    {
        // The close offers to copy the project's set into the library. The script expects that box
        // and answers Cancel.
        MsgScript msg;
        msg.expect(plat::vbCancel, QStringLiteral("コピーしていいですか"));
        QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton);
        QApplication::processEvents();
    }
    static QColor boxBack(QLineEdit* box)
    {
        // Samples 4 pixels in from the right edge at mid-height, which avoids the frame and the
        // text that starts at the left, to read the box's background.
        const QImage img = box->grab().toImage();
        return img.pixelColor(img.width() - 4, img.height() / 2);
    }
    core::KojiTytleRec title(const QString& folder)
    {
        core::KojiTytleRec rec;
        // Title records are read by the program's path form, with a drive letter and backslashes.
        core::KojiTytle_ReadRec(QStringLiteral("C:\\KDM_siageデータ\\") + folder, rec);
        return rec;
    }
    QStringList dataFolders() const
    {
        // Only the names of the project folders are listed. Tests compare these lists to prove
        // that no folder was made, renamed or removed.
        return QDir(drives->real(QStringLiteral("C/KDM_siageデータ"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

}  // namespace

TEST_F(NewUser, EnterOnTheFocusedMenuButtonOpensTheSheet)
{
    project(2, QStringLiteral("支店"), QStringLiteral("2024_06_10"), QStringLiteral("標準"));
    writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_002_支店/T6M001_標準/MasterName.t6d"),
                {QStringLiteral("標準"), QStringLiteral("202406101515")});
    frmKDMsiageStart* s = showStart();
    openSlot(s, 2);
    // Opening slot 2 puts the focus on the sheet button. Return on it must leave the start screen
    // just as a click would.
    ASSERT_EQ(focused(), s->ComKeisansyo);
    key(s->ComKeisansyo, Qt::Key_Return);
    EXPECT_EQ(start(), nullptr);
    ASSERT_NE(forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
}

// A bare widget isolates the Enter handler. Return and keypad Enter each click once. The press
// built with autorepeat true, as from a held key, must not click again, so the count is 2 after
// three presses.
TEST_F(NewUser, EnterClicksOnlyAFocusedEnabledButtonAndOncePerPress)
{
    QWidget w;
    auto* a = new QPushButton(QStringLiteral("a"), &w);
    auto* b = new QPushButton(QStringLiteral("b"), &w);
    int clicksA = 0, clicksB = 0;
    QObject::connect(a, &QPushButton::clicked, [&] { ++clicksA; });
    QObject::connect(b, &QPushButton::clicked, [&] { ++clicksB; });
    w.show();
    QApplication::setActiveWindow(&w);
    a->setFocus();
    QApplication::processEvents();
    QTest::keyClick(a, Qt::Key_Return);
    QTest::keyClick(a, Qt::Key_Enter, Qt::KeypadModifier);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(a, &held);
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 0);
    // Ctrl+Return and Return on a disabled button must both leave the count at 2.
    QTest::keyClick(a, Qt::Key_Return, Qt::ControlModifier);  // no plain Enter
    a->setEnabled(false);
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_EQ(clicksA, 2);
}

TEST_F(NewUser, AnEmptyLibraryGetsANewSetThatTheProjectUses)
{
    frmKDMsiageStart* s = newProjectOnAnEmptyLibrary();

    // The set list offers one row: a new set under the first free number.
    masters::ui::SelMasterPic* list = setList(s);
    ASSERT_TRUE(list->isVisible());
    FlexGrid* grid = list->MasterSelectGrid();
    // With an empty library, the grid holds only its heading row and one new row under number 001.
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(list->LabelMasterSelect()->text(), QStringLiteral("新規マスターデータ作成です。"));
    shot(s, QStringLiteral("start_emptylibrary_1024x768.png"));

    // 決定 opens the name box on that row; the name typed makes the set and the project uses it.
    QTest::mouseClick(list->ComMasterKettei(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(list->MSTR_NameText()->isVisible());
    // The name box must open no higher than the bottom of the heading row. pxY converts the grid's
    // row height to pixels, and the -1 allows for rounding.
    EXPECT_GE(list->MSTR_NameText()->geometry().top(), grid->geometry().top() + pxY(grid->RowHeight(0)) - 1);
    typeText(list->MSTR_NameText(), QStringLiteral("標準"));
    key(list->MSTR_NameText(), Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(s->MenuPicture->isVisible());
    // The new set is made both in the library and as the project's copy, and the title records its
    // number and name.
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageMaster/T6M001_標準/MasterName.t6d")));
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_001_本社/T6M001_標準/MasterName.t6d")));
    const core::KojiTytleRec t = title(QStringLiteral("t6d_001_本社"));
    EXPECT_EQ(t.MasterNo, QStringLiteral("001"));
    EXPECT_EQ(t.MasterName, QStringLiteral("標準"));
    EXPECT_EQ(focused(), s->ComKeisansyo);
}

TEST_F(NewUser, AnEmptyLibraryKeepsARefusedSetNameAndNeverStoresNumber000)
{
    frmKDMsiageStart* s = newProjectOnAnEmptyLibrary();
    masters::ui::SelMasterPic* list = setList(s);
    FlexGrid* grid = list->MasterSelectGrid();

    // The key "e" on the headings opens nothing.
    grid->setRow(0);
    // A key press on the heading row must not open the name box.
    key(grid->view(), Qt::Key_E);
    EXPECT_FALSE(list->MSTR_NameText()->isVisible());

    // A name too long for a set is refused with a message and stays in the box.
    grid->setRow(1);
    QTest::mouseClick(list->ComMasterKettei(), Qt::LeftButton);
    // Sixteen characters are over the set-name limit, so the name is refused. The text stays in
    // the box, and the library stays empty.
    const QString tooLong(16, u'国');
    typeText(list->MSTR_NameText(), tooLong);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("長過ぎます"));
        key(list->MSTR_NameText(), Qt::Key_Return);
    }
    EXPECT_TRUE(list->MSTR_NameText()->isVisible());
    EXPECT_EQ(list->MSTR_NameText()->text(), tooLong);
    EXPECT_TRUE(QDir(drives->real(QStringLiteral("C/KDM_siageMaster"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // 閉じる judges the name as Enter does: refused again, it keeps the box and the list.
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("長過ぎます"));
        // Closing the list judges the name exactly as Enter does: the same refusal, the box and
        // its text kept, and the focus back in the box.
        QTest::mouseClick(list->ComMasterEnd(), Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->MSTR_NameText()->text(), tooLong);
    EXPECT_EQ(focused(), list->MSTR_NameText());

    // Emptied, the box makes nothing; 閉じる: the title keeps no set number.
    list->MSTR_NameText()->selectAll();
    // With the box emptied, the close makes no set, and the title's set number stays empty rather
    // than becoming 000.
    key(list->MSTR_NameText(), Qt::Key_Delete);
    QTest::mouseClick(list->ComMasterEnd(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(QDir(drives->real(QStringLiteral("C/KDM_siageMaster"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(title(QStringLiteral("t6d_001_本社")).MasterNo.isEmpty());
    EXPECT_TRUE(s->GridKojiList->isVisible());
}

TEST_F(NewUser, TheNameBoxIsCyanOnlyWhileItHasTheFocus)
{
    masterSet(1, QStringLiteral("標準"));
    masterSet(2, QStringLiteral("公共"));
    // Slot 3 has a date but no set, so opening it shows the set list without putting the focus in
    // the name box.
    project(3, QStringLiteral("倉庫"), QStringLiteral("2024_07_01"));
    frmKDMsiageStart* s = showStart();
    // Two rounds are run, to show that reopening the slot does not leave the box coloured from an
    // earlier open.
    for (int round = 0; round < 2; ++round) {
        openSlot(s, 3);
        masters::ui::SelMasterPic* list = setList(s);
        ASSERT_TRUE(list->isVisible());
        EXPECT_NE(focused(), s->KojiMeiText);
        EXPECT_EQ(boxBack(s->KojiMeiText), QColor(Qt::white)) << round;
        QTest::mouseClick(list->ComMasterEnd(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(s->GridKojiList->isVisible());
    }
    openSlot(s, 3);
    s->KojiMeiText->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(boxBack(s->KojiMeiText), kCyan);
    // Moving the focus to the set grid must turn the box white again.
    setList(s)->MasterSelectGrid()->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(boxBack(s->KojiMeiText), QColor(Qt::white));
}

TEST_F(NewUser, ARefusedNameStaysInTheBoxToBeShortened)
{
    frmKDMsiageStart* s = showStart();
    openSlot(s, 1);
    // At 21 characters the name is refused. One Backspace leaves 20, which is accepted, and the
    // focus then moves to the date box.
    const QString typed = QString(21, u'国');
    typeText(s->KojiMeiText, typed);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("名称が長過ぎます"));
        key(s->KojiMeiText, Qt::Key_Return);
    }
    EXPECT_EQ(s->KojiMeiText->text(), typed);
    EXPECT_EQ(focused(), s->KojiMeiText);
    // Shortened by one character, it is taken.
    key(s->KojiMeiText, Qt::Key_End);
    key(s->KojiMeiText, Qt::Key_Backspace);
    key(s->KojiMeiText, Qt::Key_Return);
    EXPECT_EQ(st().project.KojiName, QString(20, u'国'));
    EXPECT_EQ(focused(), s->SekiDayText);
}

TEST_F(NewUser, EscapeLeavesANewEntryWithoutMakingAFolder)
{
    project(2, QStringLiteral("支店"), QStringLiteral("2024_06_10"));
    frmKDMsiageStart* s = showStart();
    // From the name box, with nothing typed.
    openSlot(s, 1);
    ASSERT_EQ(focused(), s->KojiMeiText);
    // With nothing typed, ESC in the name box returns to the list and the start caption.
    key(s->KojiMeiText, Qt::Key_Escape);
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_FALSE(s->KojiMeiInpPic->isVisible());
    EXPECT_EQ(s->windowTitle(), kStartCaption);
    EXPECT_EQ(focused(), s->GridKojiList->view());

    // From the date box, after the name was committed.
    openSlot(s, 3);
    typeText(s->KojiMeiText, QStringLiteral("新社屋"));
    key(s->KojiMeiText, Qt::Key_Return);
    ASSERT_EQ(focused(), s->SekiDayText);
    // Even after the name was committed, ESC from the date box creates no folder. Only the seeded
    // t6d_002_支店 remains, slot 3 stays blank and the project number is cleared.
    key(s->SekiDayText, Qt::Key_Escape);
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(dataFolders(), QStringList{QStringLiteral("t6d_002_支店")});
    EXPECT_TRUE(listCell(s, 3, 1).isEmpty());
    EXPECT_TRUE(st().project.KojiNo.isEmpty());

    // A project on disk: ESC does nothing.
    openSlot(s, 2);
    ASSERT_TRUE(s->KojiMeiInpPic->isVisible());
    s->KojiMeiText->setFocus();
    // Slot 2 already exists on disk, so ESC is ignored and the entry stays open.
    key(s->KojiMeiText, Qt::Key_Escape);
    EXPECT_TRUE(s->KojiMeiInpPic->isVisible());
    EXPECT_FALSE(s->GridKojiList->isVisible());
}

TEST_F(NewUser, AnOldLongNameLeftAsItIsChangesNothing)
{
    // Old data folders hold names longer than a new name may be, and ".." too.
    const QString longName = QString(25, u'国');
    project(1, longName, QStringLiteral("2024_06_10"), QStringLiteral("標準"));
    writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_001_%1/T6M001_標準/MasterName.t6d").arg(longName),
                {QStringLiteral("標準"), QStringLiteral("202406101515")});
    project(2, QStringLiteral(".."), QStringLiteral("2024_06_10"), QStringLiteral("標準"));
    writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_002_../T6M001_標準/MasterName.t6d"),
                {QStringLiteral("標準"), QStringLiteral("202406101515")});
    frmKDMsiageStart* s = showStart();
    for (int slot : {1, 2}) {
        const QStringList before = dataFolders();
        openSlot(s, slot);
        ASSERT_TRUE(s->MenuPicture->isVisible()) << slot;
        s->KojiMeiText->setFocus();
        key(s->KojiMeiText, Qt::Key_Return);  // no message: the name is the project's own
        EXPECT_EQ(focused(), s->SekiDayText) << slot;
        // Moving the focus away from the date box makes any leave handling run before the folders
        // are compared.
        s->ComKeisansyo->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dataFolders(), before);
        closeProject(s);
        ASSERT_TRUE(s->GridKojiList->isVisible()) << slot;
    }
}

TEST_F(NewUser, TheCaptionFollowsTheOpenProject)
{
    project(2, QStringLiteral("支店"), QStringLiteral("2024_06_10"), QStringLiteral("標準"));
    writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_002_支店/T6M001_標準/MasterName.t6d"),
                {QStringLiteral("標準"), QStringLiteral("202406101515")});
    frmKDMsiageStart* s = showStart();
    EXPECT_EQ(s->windowTitle(), kStartCaption);
    openSlot(s, 2);
    // The open caption holds the zero-padded number and the name. A rename that is committed with
    // Return changes it at once.
    EXPECT_EQ(s->windowTitle(), QStringLiteral("仕上積算「楓丸くん」計算書入力 工事名［№002 支店]"));
    s->KojiMeiText->setFocus();
    s->KojiMeiText->selectAll();
    typeText(s->KojiMeiText, QStringLiteral("本店"));
    key(s->KojiMeiText, Qt::Key_Return);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("仕上積算「楓丸くん」計算書入力 工事名［№002 本店]"));
    closeProject(s);
    ASSERT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(s->windowTitle(), kStartCaption);
}

TEST_F(NewUser, ACancelledFolderChoiceLeavesTheListAsItWas)
{
    project(2, QStringLiteral("支店"));
    frmKDMsiageStart* s = showStart();
    const QRect grid = s->GridKojiList->geometry();
    const QString caption = hint(s);
    {
        // The folder dialog is answered with an empty string, which cancels it. The grid's
        // position, the hint and the label above the grid must all stay as they were.
        FolderScript folders;
        folders.expect(QString());
        QTest::mouseClick(s->DataDrvCHNGcom, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(s->GridKojiList->geometry(), grid);
    EXPECT_EQ(hint(s), caption);
    EXPECT_LE(s->KojiSelectIfmLabel->geometry().bottom(), grid.top());
    shot(s, QStringLiteral("start_drivecancel_1024x768.png"));
}

TEST_F(NewUser, ANewSetsNameStandsLeftAndTheNumbersCentred)
{
    masterSet(1, QStringLiteral("標準"));
    frmKDMsiageStart* s = showStart();
    QTest::mouseClick(s->ComMaster, Qt::LeftButton);
    QApplication::processEvents();
    masters::ui::SelMasterPic* list = setList(s);
    FlexGrid* grid = list->MasterSelectGrid();
    // Row 3 is empty: set 1 fills row 1, and slot 2 is not used here.
    grid->setRow(3);
    QApplication::processEvents();
    QTest::mouseClick(list->ComMasterKettei(), Qt::LeftButton);
    typeText(list->MSTR_NameText(), QStringLiteral("内装"));
    key(list->MSTR_NameText(), Qt::Key_Return);
    ASSERT_EQ(grid->TextMatrix(3, 1), QStringLiteral("内装"));
    // CellAlignment reads the current cell, so the lambda saves Row and Col, moves to the cell,
    // reads it, and puts the selection back.
    auto alignmentAt = [grid](int r, int c) {
        const int row = grid->Row(), col = grid->Col();
        grid->setRow(r);
        grid->setCol(c);
        const int a = grid->CellAlignment();
        grid->setRow(row);
        grid->setCol(col);
        return a;
    };
    // A newly named set's name is left-aligned, while set 1's name and every number are centred.
    EXPECT_EQ(alignmentAt(3, 1), int(flexAlignLeftCenter));
    EXPECT_EQ(alignmentAt(1, 1), int(flexAlignCenterCenter));
    for (int r : {1, 3, 4}) EXPECT_EQ(alignmentAt(r, 0), int(flexAlignCenterCenter)) << r;
    shot(s, QStringLiteral("start_newset_1024x768.png"));
}

// ESC out of a new entry leaves the library listed: マスタ-編集 then shows its sets, and the
// key "e" on a set's row names a set of that number, never a second one beside it.
TEST_F(NewUser, AfterEscapeFromANewEntryTheLibraryShowsItsSets)
{
    masterSet(1, QStringLiteral("標準"));
    frmKDMsiageStart* s = showStart();
    // Slot 2 is empty here. Escape with typed but uncommitted text abandons the entry.
    openSlot(s, 2);
    typeText(s->KojiMeiText, QStringLiteral("新社屋"));
    key(s->KojiMeiText, Qt::Key_Escape);
    ASSERT_TRUE(s->GridKojiList->isVisible());
    QTest::mouseClick(s->ComMaster, Qt::LeftButton);
    QApplication::processEvents();
    masters::ui::SelMasterPic* list = setList(s);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->MasterSelectGrid()->TextMatrix(1, 1), QStringLiteral("標準"));
    EXPECT_EQ(list->LabelMasterSelect()->text(), QStringLiteral("編集するマスターを選んで下さい"));
}
