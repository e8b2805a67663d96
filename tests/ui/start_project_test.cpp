// Creating, opening, renaming, copying and deleting projects through the start screen.
#include "start_fixture.h"

#include "core/title.h"
#include "masters/ui/selmasterpic.h"
#include "start/project.h"
#include "support/typing.h"

#include <QCloseEvent>
#include <QKeyEvent>

using namespace plat::ui;

namespace {

class StartProject : public StartScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        install();
        core::setClock([] { return QDateTime(QDate(2024, 5, 1), QTime(9, 30, 0)); });
    }
    void TearDown() override
    {
        core::setClock(nullptr);
        StartScreenTest::TearDown();
    }
    core::KojiTytleRec title(const QString& folder)
    {
        core::KojiTytleRec rec;
        core::KojiTytle_ReadRec(QStringLiteral("C:\\KDM_siageデータ\\") + folder, rec);
        return rec;
    }
    // A project of slot `slot` holding its own copy of the set 標準, last saved at `stamp`.
    void projectWithItsSet(int slot, const QString& name, const QString& date, const QString& stamp)
    {
        project(slot, name, date, QStringLiteral("標準"));
        writeRecord(QStringLiteral("C/KDM_siageデータ/t6d_%1_%2/T6M001_標準/MasterName.t6d")
                        .arg(slot, 3, 10, QLatin1Char('0'))
                        .arg(name),
                    {QStringLiteral("標準"), stamp});
    }
    FlexGrid* setGrid(frmKDMsiageStart* s)
    {
        return s->SelMasterPic->findChild<FlexGrid*>(QStringLiteral("MasterSelectGrid"));
    }
    FlexGrid* hyojiGrid(frmKDMsiageStart* s)
    {
        return s->MasterHyojiPic->findChild<FlexGrid*>(QStringLiteral("MasterHyojiGrid"));
    }
    // Types a text key by key (any characters), then Enter.
    static void type(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            const int key = c.unicode() < 0x80 ? QChar(c).toUpper().unicode() : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(StartProject, NewProjectIsNamedDatedAndGetsTheChosenSet)
{
    masterSet(1, QStringLiteral("標準"));
    masterSet(2, QStringLiteral("公共"));
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 4);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    ASSERT_EQ(focused(), s->KojiMeiText);
    EXPECT_EQ(hint(s), QStringLiteral("工事名称を入力（全角２０文字まで）"));
    EXPECT_EQ(s->KojiMeiText->palette().color(QPalette::Base), QColor(0, 255, 255));
    const QImage box = s->KojiMeiText->grab().toImage();
    EXPECT_EQ(box.pixelColor(box.width() - 4, box.height() / 2), QColor(0, 255, 255));

    // The keys ' " ; : , are dropped; Enter commits the name and moves to the date.
    type(s->KojiMeiText, QStringLiteral("本社'ビル,"));
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("本社ビル"));
    EXPECT_EQ(focused(), s->SekiDayText);
    EXPECT_EQ(s->KojiMeiText->palette().color(QPalette::Base), QColor(Qt::white));
    const QImage idle = s->KojiMeiText->grab().toImage();
    EXPECT_EQ(idle.pixelColor(idle.width() - 4, idle.height() / 2), QColor(Qt::white));
    EXPECT_EQ(hint(s), QStringLiteral("積算年月日を入力（例→１９９８-０８-１５）"));
    EXPECT_EQ(s->KojiSelectIfmLabel->geometry().right(), s->KojiMeiInpPic->geometry().right());
    // Nothing is on the disk before the date.
    EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageデータ/t6d_004_本社ビル")));

    type(s->SekiDayText, QStringLiteral("2024-05-01"));
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_004_本社ビル")));
    EXPECT_EQ(title(QStringLiteral("t6d_004_本社ビル")).SekiDay, QStringLiteral("2024_05_01"));
    EXPECT_FALSE(s->KojiSelectIfmLabel->isVisible());
    // The whole library is offered.
    ASSERT_TRUE(s->SelMasterPic->isVisible());
    FlexGrid* g = setGrid(s);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("標準"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("公共"));
    EXPECT_EQ(focused(), g->view());

    // 決定 on the second set copies it into the project and shows the menu.
    g->setRow(2);
    QTest::keyClick(g->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_004_本社ビル/T6M002_公共/MasterName.t6d")));
    EXPECT_EQ(title(QStringLiteral("t6d_004_本社ビル")).MasterName, QStringLiteral("公共"));
    EXPECT_FALSE(s->SelMasterPic->isVisible());
    EXPECT_TRUE(s->MenuPicture->isVisible());
    EXPECT_TRUE(s->MasterHyojiPic->isVisible());
    EXPECT_EQ(hyojiGrid(s)->TextMatrix(1, 1), QStringLiteral("公共"));
    EXPECT_EQ(hyojiGrid(s)->TextMatrix(1, 2), QStringLiteral("2024-05-01 12:30"));
    EXPECT_FALSE(s->ComUtiwake->isEnabled());
    EXPECT_EQ(focused(), s->ComKeisansyo) << (focused() ? focused()->objectName().toStdString() : "none");
    EXPECT_FALSE(s->ProgressBar->isVisible());
}

TEST_F(StartProject, EmptyNameTakesTheDefaultAndDateWithoutNameGoesBack)
{
    frmKDMsiageStart* s = showStart();
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Return);
    ASSERT_EQ(focused(), s->KojiMeiText);
    // Leaving the empty name box gives the default name.
    s->SekiDayText->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("新規積算2024_05_0109_30_00"));
    EXPECT_EQ(focused(), s->SekiDayText);
    // Enter in the date box while the name box is empty only goes back to the name.
    s->KojiMeiText->clear();
    QTest::keyClick(s->SekiDayText, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(focused(), s->KojiMeiText);
    EXPECT_TRUE(QDir(drives->real(QStringLiteral("C/KDM_siageデータ"))).isEmpty());
    // An empty name committed with Enter takes the default too; an empty date today's date.
    type(s->KojiMeiText, QString());
    EXPECT_EQ(focused(), s->SekiDayText);
    type(s->SekiDayText, QString());
    EXPECT_EQ(s->SekiDayText->text(), QStringLiteral("2024-05-01"));
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_001_新規積算2024_05_0109_30_00/tytle.T6d")));
    // An empty library: the set list shows its headings only; 閉じる returns to the list.
    ASSERT_TRUE(s->SelMasterPic->isVisible());
    QPushButton* close = nullptr;
    for (QPushButton* b : s->SelMasterPic->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("閉じる")) close = b;
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(s->KojiMeiInpPic->isVisible());
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(listCell(s, 1, 1), QStringLiteral("新規積算2024_05_0109_30_00"));
    EXPECT_EQ(listCell(s, 1, 2), QStringLiteral("2024_05_01"));
}

TEST_F(StartProject, ProjectWithItsOwnSetOpensToTheMenu)
{
    projectWithItsSet(2, QStringLiteral("支店"), QStringLiteral("2024_06_10"), QStringLiteral("202406101515"));
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 2);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    EXPECT_EQ(s->Caption(), QStringLiteral("仕上積算「楓丸くん」計算書入力 工事名［№002 支店]"));
    EXPECT_TRUE(s->KojiMeiInpPic->isVisible());
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("支店"));
    EXPECT_EQ(s->SekiDayText->text(), QStringLiteral("2024_06_10"));
    EXPECT_TRUE(s->MenuPicture->isVisible());
    EXPECT_FALSE(s->GridKojiList->isVisible());
    EXPECT_FALSE(s->KojiSelectIfmLabel->isVisible());
    EXPECT_EQ(hyojiGrid(s)->TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(hyojiGrid(s)->TextMatrix(1, 2), QStringLiteral("2024-06-10 15:15"));
    EXPECT_EQ(focused(), s->ComKeisansyo);
    EXPECT_EQ(st().project.KojiFolder, QStringLiteral("C:\\KDM_siageデータ\\t6d_002_支店\\"));

    // 終 了 closes the project and shows the list again (after the offer to save its set,
    // which the library lacks).
    {
        MsgScript msg;
        msg.expect(plat::vbCancel, QStringLiteral("常備マスタﾌｫﾙﾀﾞ にコピーしていいですか？"));
        QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton);
    }
    EXPECT_FALSE(s->MenuPicture->isVisible());
    EXPECT_FALSE(s->KojiMeiInpPic->isVisible());
    EXPECT_FALSE(s->MasterHyojiPic->isVisible());
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_EQ(s->GridKojiList->Row(), 2);
}

TEST_F(StartProject, UndatedProjectWithOneMatchingSetTakesItByItself)
{
    masterSet(1, QStringLiteral("標準"));
    masterSet(3, QStringLiteral("民間"));
    project(1, QStringLiteral("倉庫"), QString(), QStringLiteral("標準"));
    frmKDMsiageStart* s = showStart();
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Return);
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_001_倉庫/T6M001_標準/JKkmk001/KmkName.t6d")));
    EXPECT_EQ(title(QStringLiteral("t6d_001_倉庫")).MasterNo, QStringLiteral("001"));
    EXPECT_TRUE(s->MenuPicture->isVisible());
    EXPECT_FALSE(s->ProgressBar->isVisible());
    EXPECT_FALSE(s->KojiSelectIfmLabel->isVisible());
    EXPECT_EQ(hint(s), QStringLiteral("工事ファイルを選んで下さい。"));
    EXPECT_EQ(focused(), s->ComKeisansyo);
}

TEST_F(StartProject, DatedProjectWithoutSetOffersTheMatchingSets)
{
    masterSet(1, QStringLiteral("標準"));
    masterSet(2, QStringLiteral("標準改"));
    masterSet(3, QStringLiteral("民間"));
    project(1, QStringLiteral("倉庫"), QStringLiteral("2024_01_01"), QStringLiteral("標準"));
    frmKDMsiageStart* s = showStart();
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Return);
    ASSERT_TRUE(s->SelMasterPic->isVisible());
    FlexGrid* g = setGrid(s);
    EXPECT_EQ(g->TextMatrix(1, 1), QStringLiteral("標準"));
    EXPECT_EQ(g->TextMatrix(2, 1), QStringLiteral("標準改"));
    EXPECT_TRUE(g->TextMatrix(3, 1).isEmpty());
    EXPECT_TRUE(s->KojiMeiInpPic->isVisible());
    EXPECT_FALSE(s->MenuPicture->isVisible());
}

TEST_F(StartProject, RenamingAnOpenProjectRenamesItsFolderAndTitle)
{
    projectWithItsSet(1, QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("202405011230"));
    frmKDMsiageStart* s = showStart();
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Return);
    ASSERT_TRUE(s->MenuPicture->isVisible());
    s->KojiMeiText->setFocus();
    s->KojiMeiText->selectAll();
    type(s->KojiMeiText, QStringLiteral("本社 新館"));
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("本社_新館"));
    EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageデータ/t6d_001_本社")));
    EXPECT_EQ(title(QStringLiteral("t6d_001_本社_新館")).KojiName, QStringLiteral("本社_新館"));
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社_新館"));

    // A name the folder cannot take is refused and the project keeps its name; the box keeps
    // the text typed, to be mended there.
    MsgScript msg;
    msg.expect(plat::vbOK);
    s->KojiMeiText->setFocus();
    s->KojiMeiText->setText(QStringLiteral("..\\外"));
    QTest::keyClick(s->KojiMeiText, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("..\\外"));
    EXPECT_EQ(st().project.KojiName, QStringLiteral("本社_新館"));
    EXPECT_EQ(focused(), s->KojiMeiText);
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_001_本社_新館")));
}

TEST_F(StartProject, ANameThatArrivesOtherThanByKeysShowsWhatTheFolderAndTitleHold)
{
    // An opened project renamed by a paste, the input method and a drop: ' " ; : , are gone as
    // the name arrives, and the folder and the title file take the name the box showed.
    projectWithItsSet(1, QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("202405011230"));
    frmKDMsiageStart* s = showStart();
    QTest::keyClick(s->GridKojiList->view(), Qt::Key_Return);
    ASSERT_TRUE(s->MenuPicture->isVisible());
    int n = 0;
    for (Arrival how : {Arrival::Paste, Arrival::InputMethod, Arrival::Drop}) {
        ++n;
        s->KojiMeiText->setFocus();
        s->KojiMeiText->selectAll();
        s->KojiMeiText->del();
        arriveAsUser(s->KojiMeiText, QStringLiteral("本,社'ビ\":ル;%1").arg(n), how);
        const QString shown = s->KojiMeiText->text();
        EXPECT_EQ(shown, QStringLiteral("本社ビル%1").arg(n)) << arrivalName(how);
        QTest::keyClick(s->KojiMeiText, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(s->KojiMeiText->text(), shown) << arrivalName(how);
        EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_001_") + shown)) << arrivalName(how);
        EXPECT_EQ(title(QStringLiteral("t6d_001_") + shown).KojiName, shown) << arrivalName(how);
        EXPECT_EQ(st().projects.KojiNameList[1], shown) << arrivalName(how);
    }
}

TEST_F(StartProject, AStoredNameWithACommaShowsAsItIsAndRenamesNothingUntilItIsEdited)
{
    // A project named before its box dropped pasted commas: the box shows the name its folder
    // has, and leaving the box renames nothing. An edit keeps the comma the name had and
    // drops the one typed.
    projectWithItsSet(5, QStringLiteral("本,社"), QStringLiteral("2024_05_01"), QStringLiteral("202405011230"));
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 5);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    ASSERT_TRUE(s->MenuPicture->isVisible());
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("本,社"));
    QTest::mouseClick(s->KojiMeiText, Qt::LeftButton);
    ASSERT_EQ(focused(), s->KojiMeiText);
    s->ComKeisansyo->setFocus();  // the name commit of leaving the box
    QApplication::processEvents();
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("本,社"));
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_005_本,社")));
    EXPECT_EQ(title(QStringLiteral("t6d_005_本,社")).KojiName, QStringLiteral("本,社"));

    s->KojiMeiText->setFocus();
    s->KojiMeiText->end(false);
    type(s->KojiMeiText, QStringLiteral(",2"));
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("本,社2"));
    EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageデータ/t6d_005_本,社")));
    EXPECT_EQ(title(QStringLiteral("t6d_005_本,社2")).KojiName, QStringLiteral("本,社2"));
}

TEST_F(StartProject, APastedDateShowsWhatTheTitleFileHolds)
{
    // A date copied with its quotes and a comma: the box drops them as the date arrives.
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 3);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    ASSERT_EQ(focused(), s->KojiMeiText);
    type(s->KojiMeiText, QStringLiteral("別館"));
    ASSERT_EQ(focused(), s->SekiDayText);
    arriveAsUser(s->SekiDayText, QStringLiteral("'2024-06-10',"), Arrival::Paste);
    EXPECT_EQ(s->SekiDayText->text(), QStringLiteral("2024-06-10"));
    QTest::keyClick(s->SekiDayText, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(s->SekiDayText->text(), QStringLiteral("2024-06-10"));
    EXPECT_EQ(title(QStringLiteral("t6d_003_別館")).SekiDay, QStringLiteral("2024_06_10"));
}

TEST_F(StartProject, CopyGoesIntoTheEmptySlotClicked)
{
    project(1, QStringLiteral("本社"));
    project(2, QStringLiteral("支店"));
    frmKDMsiageStart* s = showStart();
    QTest::mouseClick(s->copyfilecom, Qt::LeftButton);
    EXPECT_EQ(hint(s), QStringLiteral("コピー先を指示して下さい｡"));
    EXPECT_TRUE(s->DataCopyPicture->isVisible());
    for (QPushButton* b : {s->KojiOkCom, s->copyfilecom, s->DataDELCom, s->ComMaster}) EXPECT_FALSE(b->isEnabled());
    // The marker follows the mouse over the list.
    const int before = s->DataCopyPicture->y();
    QTest::mouseMove(s->GridKojiList->view()->viewport(), cellCentre(s->GridKojiList, 8, 1));
    QApplication::processEvents();
    EXPECT_GT(s->DataCopyPicture->y(), before);
    shot(s, QStringLiteral("start_copy_1024x768.png"));

    // A taken slot changes nothing; moving through the rows keeps the prompt.
    clickCell(s->GridKojiList, 2);
    EXPECT_EQ(hint(s), QStringLiteral("コピー先を指示して下さい｡"));
    EXPECT_TRUE(s->DataCopyPicture->isVisible());
    EXPECT_TRUE(s->copyState().active);

    clickCell(s->GridKojiList, 5);
    EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_005_本社/tytle.T6d")));
    EXPECT_FALSE(s->DataCopyPicture->isVisible());
    EXPECT_FALSE(s->ProgressBar->isVisible());
    EXPECT_EQ(listCell(s, 5, 1), QStringLiteral("本社"));
    EXPECT_EQ(listCell(s, 1, 1), QStringLiteral("本社"));
    EXPECT_EQ(hint(s), QStringLiteral("工事ファイルを選んで下さい。"));
    for (QPushButton* b : {s->KojiOkCom, s->copyfilecom, s->DataDELCom, s->ComMaster}) EXPECT_TRUE(b->isEnabled());
}

TEST_F(StartProject, CopyAndDeleteOfAnEmptySlotOnlyReturnToTheList)
{
    frmKDMsiageStart* s = showStart();
    QTest::mouseClick(s->copyfilecom, Qt::LeftButton);
    EXPECT_FALSE(s->DataCopyPicture->isVisible());
    EXPECT_EQ(focused(), s->GridKojiList->view());
    QTest::mouseClick(s->DataDELCom, Qt::LeftButton);
    EXPECT_EQ(focused(), s->GridKojiList->view());
    EXPECT_TRUE(s->KojiOkCom->isEnabled());
}

TEST_F(StartProject, DeleteAsksTwiceAndEmptiesTheSlot)
{
    project(3, QStringLiteral("倉庫"));
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 3);
    {
        // Cancel at the second question: nothing is deleted, the slot buttons stay disabled.
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("データ №003 [\\t6d_003_倉庫] を削除します。"));
        msg.expect(plat::vbCancel, QStringLiteral("もう一度確認します。"));
        QTest::mouseClick(s->DataDELCom, Qt::LeftButton);
        EXPECT_TRUE(exists(QStringLiteral("C/KDM_siageデータ/t6d_003_倉庫")));
        EXPECT_FALSE(s->KojiOkCom->isEnabled());
        EXPECT_EQ(msg.shown.at(0).title, QStringLiteral("仕上積算データ削除"));
        EXPECT_EQ(msg.shown.at(1).title, QStringLiteral("データ削除確認！！"));
    }
    clickCell(s->GridKojiList, 3);
    EXPECT_TRUE(s->DataDELCom->isEnabled());
    {
        MsgScript msg;
        msg.expect(plat::vbOK).expect(plat::vbOK);
        QTest::mouseClick(s->DataDELCom, Qt::LeftButton);
    }
    EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageデータ/t6d_003_倉庫")));
    EXPECT_TRUE(listCell(s, 3, 1).isEmpty());
    EXPECT_EQ(hint(s), QStringLiteral("新規データです。"));
    EXPECT_TRUE(s->DataDELCom->isEnabled());
}

// ---- the name and date on the way out of the start screen ----------------------------------------

namespace {

enum class EntryFace { NewEntry, Menu, SetList };
enum class EntryWay { WindowClose, Sheet, End, SetListClose };

struct EntryOutCase {
    const char* name;
    EntryFace face;      // a new project in slot 3, 本社 of slot 1 opened to the menu, or 倉庫 of
                         // slot 2 (dated, without its set) opened to the set list
    QString typedName;   // typed over the name box's text (empty: left as it is)
    QString typedDate;   // typed over the date box's text (empty: left as it is)
    EntryWay way;
    int answer;          // the answer to the question about a new project (0: none asked)
    QString refusal;     // the message of a refused name
    bool leaves;         // the way out is taken
    QString folder;      // the project's folder afterwards, with its title's name and date
    QString titleName, titleDate;
};

void PrintTo(const EntryOutCase& c, std::ostream* os) { *os << c.name; }

const QString kRefusedName = QStringLiteral("..\\外");
const QString kNameRefusal = QStringLiteral("工事名");

const EntryOutCase kEntryOutCases[] = {
    {"ANewProjectIsKeptOnNo", EntryFace::NewEntry, QStringLiteral("本社2"), {}, EntryWay::WindowClose,
     plat::vbNo, {}, false, {}, {}, {}},
    {"ANewProjectIsGivenUpOnYes", EntryFace::NewEntry, QStringLiteral("本社2"), QStringLiteral("2024-06-01"),
     EntryWay::WindowClose, plat::vbYes, {}, true, {}, {}, {}},
    {"TheWindowsCloseRenames", EntryFace::Menu, QStringLiteral("本社2"), {}, EntryWay::WindowClose, 0, {}, true,
     QStringLiteral("t6d_001_本社2"), QStringLiteral("本社2"), QStringLiteral("2024_05_01")},
    {"TheWindowsCloseStoresTheDate", EntryFace::Menu, {}, QStringLiteral("2024-06-01"), EntryWay::WindowClose, 0,
     {}, true, QStringLiteral("t6d_001_本社"), QStringLiteral("本社"), QStringLiteral("2024_06_01")},
    {"TheWindowsCloseKeepsARefusedName", EntryFace::Menu, kRefusedName, {}, EntryWay::WindowClose, 0,
     kNameRefusal, false, QStringLiteral("t6d_001_本社"), QStringLiteral("本社"), QStringLiteral("2024_05_01")},
    {"TheSheetGetsTheDateStored", EntryFace::Menu, {}, QStringLiteral("2024-06-01"), EntryWay::Sheet, 0, {}, true,
     QStringLiteral("t6d_001_本社"), QStringLiteral("本社"), QStringLiteral("2024_06_01")},
    {"TheSheetWaitsForARefusedName", EntryFace::Menu, kRefusedName, {}, EntryWay::Sheet, 0, kNameRefusal, false,
     QStringLiteral("t6d_001_本社"), QStringLiteral("本社"), QStringLiteral("2024_05_01")},
    {"TheEndStoresTheDate", EntryFace::Menu, {}, QStringLiteral("2024-06-01"), EntryWay::End, 0, {}, true,
     QStringLiteral("t6d_001_本社"), QStringLiteral("本社"), QStringLiteral("2024_06_01")},
    {"TheSetListsCloseRenames", EntryFace::SetList, QStringLiteral("倉庫2"), {}, EntryWay::SetListClose, 0, {},
     true, QStringLiteral("t6d_002_倉庫2"), QStringLiteral("倉庫2"), QStringLiteral("2024_01_01")},
};

}  // namespace

class EntryOnTheWayOut : public StartProject, public ::testing::WithParamInterface<EntryOutCase> {};

// The project's name and date typed and not Entered are stored as Enter stores them when the
// window closes, when the menu switches to the sheet or closes the project, and when the set
// list's 閉じる closes it; a refused name is told once and keeps the screen with the box to
// mend; a new project not yet made is only asked about.
TEST_P(EntryOnTheWayOut, StoresWhatIsTypedOrKeepsTheScreen)
{
    const EntryOutCase& c = GetParam();
    projectWithItsSet(1, QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("202405011230"));
    masterSet(1, QStringLiteral("標準"));
    project(2, QStringLiteral("倉庫"), QStringLiteral("2024_01_01"), QStringLiteral("標準"));
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, c.face == EntryFace::NewEntry ? 3 : c.face == EntryFace::Menu ? 1 : 2);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(s->KojiMeiInpPic->isVisible());
    if (c.face == EntryFace::Menu) ASSERT_TRUE(s->MenuPicture->isVisible());
    if (c.face == EntryFace::SetList) ASSERT_TRUE(s->SelMasterPic->isVisible());
    const QStringList before = QDir(drives->real(QStringLiteral("C/KDM_siageデータ"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    // Typed over what the boxes show, the last one keeping the focus.
    for (QLineEdit* box : {s->KojiMeiText, s->SekiDayText}) {
        const QString& typed = box == s->KojiMeiText ? c.typedName : c.typedDate;
        if (typed.isEmpty()) continue;
        box->setFocus();
        box->selectAll();
        typeAsUser(box, typed);
    }
    QLineEdit* typedIn = c.typedDate.isEmpty() ? s->KojiMeiText : s->SekiDayText;
    ASSERT_EQ(focused(), typedIn);
    {
        MsgScript msg;
        if (c.answer) msg.expect(c.answer, start::newEntryLeaveText());
        if (!c.refusal.isEmpty()) msg.expect(plat::vbOK, c.refusal);
        switch (c.way) {
        case EntryWay::WindowClose: {
            QCloseEvent close;  // the window's close button, Alt+F4
            QApplication::sendEvent(s, &close);
            break;
        }
        case EntryWay::Sheet: QTest::mouseClick(s->ComKeisansyo, Qt::LeftButton); break;
        case EntryWay::End: QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton); break;
        case EntryWay::SetListClose:
            QTest::mouseClick(qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic)->ComMasterEnd(), Qt::LeftButton);
            break;
        }
        QApplication::processEvents();
    }
    if (!c.leaves) {
        ASSERT_EQ(start(), s);
        EXPECT_TRUE(s->KojiMeiInpPic->isVisible());
        EXPECT_EQ(focused(), typedIn);
        EXPECT_EQ(typedIn->text(), c.typedDate.isEmpty() ? c.typedName : c.typedDate);
        EXPECT_EQ(plat::ui::forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
        if (c.way == EntryWay::Sheet) shot(s, QStringLiteral("start_refused_name_kept_1024x768.png"));
    } else if (c.way == EntryWay::WindowClose || c.way == EntryWay::Sheet) {
        EXPECT_EQ(start(), nullptr);
    } else {
        ASSERT_EQ(start(), s);
        EXPECT_TRUE(s->GridKojiList->isVisible());
    }
    QStringList after = QDir(drives->real(QStringLiteral("C/KDM_siageデータ"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (c.folder.isEmpty()) {
        EXPECT_EQ(after, before);  // nothing made for the new project
        return;
    }
    EXPECT_TRUE(after.contains(c.folder));
    const core::KojiTytleRec t = title(c.folder);
    EXPECT_EQ(t.KojiName, c.titleName);
    EXPECT_EQ(t.SekiDay, c.titleDate);
}

INSTANTIATE_TEST_SUITE_P(StartScreen, EntryOnTheWayOut, ::testing::ValuesIn(kEntryOutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The project's folder moved away while its calculation sheet is open: the sheet's ESC tells
// the failed save and closes without saving on Yes, and the start screen's menu comes back.
// 仕上げ計算書 then tells the project gone, as the sheet told it; it asks nothing about a new
// project and makes no folder, and the project list shows, read afresh without the moved
// project, with the focus.
class ProjectGone : public StartProject, public ::testing::WithParamInterface<QSize> {};

TEST_P(ProjectGone, TheMenuOfAProjectMovedAwayToldItGoneAndShowsTheListAfresh)
{
    const QSize screen = GetParam();
    plat::ui::setScreenPixels(screen);
    projectWithItsSet(1, QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("202405011230"));
    project(2, QStringLiteral("倉庫"), QStringLiteral("2024_01_01"), QStringLiteral("標準"));
    masterSet(1, QStringLiteral("標準"));
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, 1);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    ASSERT_TRUE(s->MenuPicture->isVisible());
    QTest::mouseClick(s->ComKeisansyo, Qt::LeftButton);
    QApplication::processEvents();
    auto* sheet = plat::ui::forms().form<frmKDMsiageKeisan>(QString::fromLatin1(frmKDMsiageKeisan::kName));
    ASSERT_NE(sheet, nullptr);

    const QString projectRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社");
    const QString movedRel = QStringLiteral("C/移動先");
    ASSERT_TRUE(QDir().rename(drives->real(projectRel), drives->real(movedRel)));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("工事のフォルダがありません（移動または削除されています）。"));
        msg.expect(plat::vbYes, plat::kCloseWithoutSavingText);
        QTest::keyClick(sheet->KsanGrid[0]->view(), Qt::Key_Escape);
        QApplication::processEvents();
    }
    s = start();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->MenuPicture->isVisible());
    ASSERT_EQ(focused(), s->ComKeisansyo);

    {
        MsgScript msg;
        msg.expect(plat::vbOK, core::KojiFolder_GoneText(QStringLiteral("C:\\KDM_siageデータ\\t6d_001_本社\\")));
        QTest::mouseClick(s->ComKeisansyo, Qt::LeftButton);
        QApplication::processEvents();
    }
    EXPECT_EQ(plat::ui::forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    ASSERT_EQ(start(), s);
    EXPECT_TRUE(s->GridKojiList->isVisible());
    EXPECT_TRUE(s->KojiOkCom->isVisible());
    EXPECT_FALSE(s->KojiMeiInpPic->isVisible());
    EXPECT_FALSE(s->MenuPicture->isVisible());
    EXPECT_FALSE(s->MasterHyojiPic->isVisible());
    EXPECT_EQ(s->Caption(), QStringLiteral("「楓丸くん」仕上げ積算スタート"));
    EXPECT_EQ(listCell(s, 1, 1), QString());  // read afresh: the moved project is not listed
    EXPECT_EQ(listCell(s, 2, 1), QStringLiteral("倉庫"));
    EXPECT_EQ(focused(), s->GridKojiList->view());
    EXPECT_TRUE(st().project.KojiNo.isEmpty());
    EXPECT_FALSE(exists(projectRel));  // nothing made in its place
    core::KojiTytleRec moved;
    core::KojiTytle_ReadRec(QStringLiteral("C:\\移動先"), moved);
    EXPECT_EQ(moved.KojiName, QStringLiteral("本社"));  // the moved project as it was
    shot(s, QStringLiteral("start_project_gone_%1x%2.png").arg(screen.width()).arg(screen.height()));
}

INSTANTIATE_TEST_SUITE_P(StartScreen, ProjectGone, ::testing::Values(QSize(1024, 768), QSize(1920, 1080)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

namespace {

enum class GoneWay { EscInTheNameBox, DateEntered, NameTypedThenSheet, End, SetListClose, WindowClose };

struct GoneCase {
    const char* name;
    GoneWay way;
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

const GoneCase kGoneCases[] = {
    {"EscInTheNameBox", GoneWay::EscInTheNameBox},
    {"ADateEntered", GoneWay::DateEntered},
    {"ANameTypedThenTheSheet", GoneWay::NameTypedThenSheet},
    {"TheMenusEnd", GoneWay::End},
    {"TheSetListsClose", GoneWay::SetListClose},
    {"TheWindowsClose", GoneWay::WindowClose},
};

}  // namespace

class ProjectGoneWays : public StartProject, public ::testing::WithParamInterface<GoneCase> {};

// Every way out of the entry of a project whose folder has gone tells it once and closes the
// project: nothing typed is stored, no folder is made, nothing is asked about a new project;
// the project list shows read afresh, or the window goes when it was closed.
TEST_P(ProjectGoneWays, TellTheProjectGoneOnceAndMakeNothing)
{
    const GoneCase& c = GetParam();
    projectWithItsSet(1, QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("202405011230"));
    project(2, QStringLiteral("倉庫"), QStringLiteral("2024_01_01"), QStringLiteral("標準"));
    masterSet(1, QStringLiteral("標準"));
    const bool setList = c.way == GoneWay::SetListClose;
    const int slot = setList ? 2 : 1;
    frmKDMsiageStart* s = showStart();
    clickCell(s->GridKojiList, slot);
    QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE((setList ? s->SelMasterPic : s->MenuPicture)->isVisible());
    const QString folder = setList ? QStringLiteral("t6d_002_倉庫") : QStringLiteral("t6d_001_本社");
    const QString other = setList ? QStringLiteral("t6d_001_本社") : QStringLiteral("t6d_002_倉庫");
    ASSERT_TRUE(QDir().rename(drives->real(QStringLiteral("C/KDM_siageデータ/") + folder),
                              drives->real(QStringLiteral("C/") + folder)));
    {
        MsgScript msg;
        msg.expect(plat::vbOK,
                   core::KojiFolder_GoneText(QStringLiteral("C:\\KDM_siageデータ\\") + folder + QLatin1Char('\\')));
        switch (c.way) {
        case GoneWay::EscInTheNameBox:
            s->KojiMeiText->setFocus();
            QTest::keyClick(s->KojiMeiText, Qt::Key_Escape);
            break;
        case GoneWay::DateEntered:
            s->SekiDayText->setFocus();
            s->SekiDayText->selectAll();
            typeAsUser(s->SekiDayText, QStringLiteral("2024-06-01"));
            QTest::keyClick(s->SekiDayText, Qt::Key_Return);
            break;
        case GoneWay::NameTypedThenSheet:
            s->KojiMeiText->setFocus();
            s->KojiMeiText->selectAll();
            typeAsUser(s->KojiMeiText, QStringLiteral("新本社"));
            QTest::mouseClick(s->ComKeisansyo, Qt::LeftButton);
            break;
        case GoneWay::End: QTest::mouseClick(s->ComFileOPRT, Qt::LeftButton); break;
        case GoneWay::SetListClose: {
            auto* list = qobject_cast<masters::ui::SelMasterPic*>(s->SelMasterPic);
            QTest::mouseClick(list->ComMasterEnd(), Qt::LeftButton);
            break;
        }
        case GoneWay::WindowClose: {
            QCloseEvent close;
            QApplication::sendEvent(s, &close);
            break;
        }
        }
        QApplication::processEvents();
    }
    EXPECT_EQ(plat::ui::forms().form(QString::fromLatin1(frmKDMsiageKeisan::kName)), nullptr);
    EXPECT_TRUE(st().project.KojiNo.isEmpty());
    const QStringList onDisk =
        QDir(drives->real(QStringLiteral("C/KDM_siageデータ"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(onDisk, QStringList{other});  // nothing made in the gone project's place
    core::KojiTytleRec moved;
    core::KojiTytle_ReadRec(QStringLiteral("C:\\") + folder, moved);
    EXPECT_EQ(moved.SekiDay, setList ? QStringLiteral("2024_01_01") : QStringLiteral("2024_05_01"));
    if (c.way == GoneWay::WindowClose) {
        EXPECT_EQ(start(), nullptr);
        return;
    }
    ASSERT_EQ(start(), s);
    EXPECT_TRUE(s->GridKojiList->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(s->KojiMeiInpPic), static_cast<QWidget*>(s->MenuPicture),
                       s->MasterHyojiPic, s->SelMasterPic})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(listCell(s, slot, 1), QString());
    EXPECT_EQ(focused(), s->GridKojiList->view());
}

INSTANTIATE_TEST_SUITE_P(StartScreen, ProjectGoneWays, ::testing::ValuesIn(kGoneCases),
                         [](const auto& info) { return std::string(info.param.name); });
