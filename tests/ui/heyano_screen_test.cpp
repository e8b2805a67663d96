// The room list panel on the calculation-sheet screen: opened by the room button, its
// marks, keys and buttons through the real widgets, its layout on both displays, and
// pictures of it beside the sheet.
#include "sheet_screen_fixture.h"

#include "bench/gen_project.h"
#include "core/roomstore.h"
#include "core/syukei2file.h"
#include "sheet/heyanolist.h"
#include "sheet/ui/heyanopicture.h"
#include "platform/drives.h"
#include "support/msg_script.h"
#include "support/real_box.h"

#include <QDir>
#include <map>
#include <QFile>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace plat::ui;
using sheet::ui::HeyaNoPicture;

namespace {

class HeyaNoScreen : public SheetScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        // Rooms 1 and 2 full, room 3 with 天井 only, room 4 with a name only.
        auto rows = std::make_unique<core::KsanGyoData>();
        core::DKaz scratch;
        for (int room = 1; room <= 2; ++room) {
            benchgen::fillRoom(*rows, room);
            ASSERT_EQ(
                core::RoomData_Out(core::state().project.KojiFolder,
                                   core::threeDigits(room), QStringLiteral("事務室%1").arg(room),
                                   QStringLiteral("3F"), QStringLiteral("002"), *rows, scratch),
                core::FileStatus::Ok);
        }
        auto ceiling = std::make_unique<core::KsanGyoData>();
        ceiling->at(5, 1) = rows->at(5, 3);
        ASSERT_EQ(
            core::RoomData_Out(core::state().project.KojiFolder, QStringLiteral("003"),
                               QStringLiteral("ホール"), QStringLiteral("地下2階"),
                               QStringLiteral("001"), *ceiling, scratch),
            core::FileStatus::Ok);
        ceiling->clear();
        ASSERT_EQ(
            core::RoomData_Out(core::state().project.KojiFolder, QStringLiteral("004"),
                               QStringLiteral("国国国国国国国国国国"), QStringLiteral("RF"),
                               QStringLiteral("001"), *ceiling, scratch),
            core::FileStatus::Ok);
    }
    frmKDMsiageKeisan* openList()
    {
        frmKDMsiageKeisan* s = showSheet();
        if (!s) return nullptr;
        s->activateWindow();
        QTest::keyClick(s->ComRoomNb, Qt::Key_Return);
        QApplication::processEvents();
        return s;
    }
    // The list on a sheet opened afresh at a display size.
    frmKDMsiageKeisan* openListAt(QSize px)
    {
        forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        setScreenPixels(px);
        return openList();
    }
    // Everything on the panel lies inside it, nothing overlaps, every caption fits.
    static void checkPanel(frmKDMsiageKeisan* s)
    {
        HeyaNoPicture* p = s->HeyaNoPicture;
        EXPECT_TRUE(s->rect().contains(p->geometry()));
        EXPECT_EQ(p->geometry().right(), s->rect().right());
        std::vector<QWidget*> shown;
        for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible() && !w->objectName().isEmpty()) shown.push_back(w);
        EXPECT_GE(shown.size(), 9u);
        for (QWidget* a : shown) {
            EXPECT_TRUE(p->rect().contains(a->geometry())) << a->objectName().toStdString();
            for (QWidget* b : shown)
                if (a < b)
                    EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                        << a->objectName().toStdString() << " " << b->objectName().toStdString();
        }
        for (QPushButton* b : {p->ComRoomEND, p->ComRoomINS, p->ComRoomDEL, p->ComRoomIDO, p->ComRoomCPY,
                               p->ComKsanALLinsatu, p->ComKsanECHinsatu}) {
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 4, b->width()) << b->objectName().toStdString();
            EXPECT_LE(b->fontMetrics().height(), b->height()) << b->objectName().toStdString();
        }
        EXPECT_LE(p->HeyaJampLabel->sizeHint().width(), p->HeyaJampLabel->width());
        // Every column shows its widest text whole: the longest room name, the floor.
        FlexGrid* g = p->HeyaNoGrid;
        const QFontMetrics fm(g->font());
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("国国国国国国国国国国")) + 8, pxX(g->ColWidth(2)));
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("地下2階")), pxX(g->ColWidth(1)));
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("壁見切")), pxX(g->ColWidth(7)));
        // The heading and 20 rooms are in view.
        EXPECT_TRUE(g->RowIsVisible(20));
    }
};

TEST_F(HeyaNoScreen, TheRoomButtonOpensTheListOnTheRoomAndPart)
{
    frmKDMsiageKeisan* s = openList();
    ASSERT_NE(s, nullptr);
    HeyaNoPicture* p = s->HeyaNoPicture;
    ASSERT_TRUE(p->isVisible());
    FlexGrid* g = p->HeyaNoGrid;
    EXPECT_EQ(focused(), g->view());
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 4);
    EXPECT_EQ(g->TextMatrix(0, 8), QStringLiteral("天井"));
    EXPECT_EQ(g->TextMatrix(3, 1), QStringLiteral("地下2階"));
    EXPECT_EQ(g->TextMatrix(3, 8), QStringLiteral("◎"));
    EXPECT_EQ(g->TextMatrix(3, 4), QString());
    EXPECT_EQ(g->TextMatrix(2, 6), QStringLiteral("◎"));
    EXPECT_FALSE(s->ComRoomAto->isEnabled());
    EXPECT_FALSE(s->ComKsanEnd->isEnabled());

    // A key on the room list moves; Enter jumps to room 3, 天井.
    QTest::keyClick(g->view(), Qt::Key_Down);
    QTest::keyClick(g->view(), Qt::Key_Down);
    for (int i = 0; i < 4; ++i) QTest::keyClick(g->view(), Qt::Key_Right);
    QTest::keyClick(g->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(s->logic().room(), 3);
    EXPECT_EQ(s->SiageTab->Tab(), 4);
    EXPECT_EQ(s->HeyaLabel->text(), QStringLiteral("003 室№"));
    EXPECT_TRUE(s->ComRoomAto->isEnabled());
    EXPECT_EQ(focused(), s->KsanGrid[4]->view());
}

TEST_F(HeyaNoScreen, ButtonsActAsTheirKeysAndEscCloses)
{
    frmKDMsiageKeisan* s = openList();
    ASSERT_NE(s, nullptr);
    HeyaNoPicture* p = s->HeyaNoPicture;
    // 部位ｺﾋﾟｰ[Ｃ] marks the source, 閉じる[ESC] ends the copy and leaves the list open.
    QTest::mouseClick(p->ComRoomCPY, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s->logic().HeyaCopyFlag, 1);
    EXPECT_FALSE(p->ComKsanALLinsatu->isVisible());
    EXPECT_EQ(p->HeyaJampLabel->text(), QStringLiteral("この床のデータをコピーします。コピー先で←┘して下さい(中止→[ESC])"));
    shot(s, QStringLiteral("heyano_copy_1024x768.png"));
    QTest::mouseClick(p->ComRoomEND, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(s->logic().HeyaCopyFlag, 0);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->ComKsanALLinsatu->isVisible());
    // The insert prompt lies over the room name; ESC in it cancels.
    QTest::mouseClick(p->ComRoomINS, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(p->INStext->isVisible());
    EXPECT_EQ(focused(), p->INStext);
    // Over the room name of the cursor row, its text whole.
    FlexGrid* g = p->HeyaNoGrid;
    EXPECT_NEAR(p->INStext->y(), g->y() + g->frameWidth() + pxY(g->RowHeight(0)), 2);
    EXPECT_NEAR(p->INStext->x(), g->x() + g->frameWidth() + pxX(g->ColWidth(0) + g->ColWidth(1)), 2);
    EXPECT_LE(p->INStext->fontMetrics().horizontalAdvance(p->INStext->text()), p->INStext->width());
    shot(s, QStringLiteral("heyano_insert_1024x768.png"));
    EXPECT_EQ(p->HeyaNoGrid->Col(), 2);
    QTest::keyClick(p->INStext, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(p->INStext->isVisible());
    EXPECT_EQ(focused(), p->HeyaNoGrid->view());
    // ESC on the list with nothing waiting closes it on the remembered room and part.
    QTest::keyClick(p->HeyaNoGrid->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(s->logic().room(), 1);
    // A key on the sheet grid while the list is open closes the list and edits nothing.
    QTest::keyClick(s->ComRoomNb, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(p->isVisible());
    s->KsanGrid[0]->SetFocus();
    QTest::keyClick(s->KsanGrid[0]->view(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_FALSE(p->isVisible());
    EXPECT_NE(s->logic().rows().at(1, 1).GyoSyu, 0);
}

// The insert prompt stands over the room it inserts at: presses on another room of the list
// leave it there with the keyboard, and its answer inserts where it stands.
TEST_F(HeyaNoScreen, TheInsertPromptInsertsAtTheRoomItStandsOver)
{
    frmKDMsiageKeisan* s = openList();
    ASSERT_NE(s, nullptr);
    HeyaNoPicture* p = s->HeyaNoPicture;
    FlexGrid* g = p->HeyaNoGrid;
    QTest::keyClick(g->view(), Qt::Key_Insert);
    QApplication::processEvents();
    ASSERT_TRUE(p->INStext->isVisible());
    ASSERT_EQ(g->Row(), 1);
    pressAlongGridRow(g, 3, 4, 6);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_TRUE(p->INStext->isVisible());
    EXPECT_EQ(focused(), p->INStext);
    QTest::keyClick(p->INStext, Qt::Key_Down);
    QApplication::processEvents();
    // Below room 1: room 2 is the new empty one, the rooms after it one number on.
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("事務室1"));
    EXPECT_TRUE(g->TextMatrix(2, 2).isEmpty());
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("事務室2"));
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("ホール"));
}

TEST_F(HeyaNoScreen, MoveThroughTheKeysAndTheQuestion)
{
    frmKDMsiageKeisan* s = openList();
    ASSERT_NE(s, nullptr);
    FlexGrid* g = s->HeyaNoPicture->HeyaNoGrid;
    QTest::keyClick(g->view(), Qt::Key_Down);
    QTest::keyClick(g->view(), Qt::Key_Down);
    QTest::keyClick(g->view(), Qt::Key_M);
    QApplication::processEvents();
    EXPECT_EQ(s->logic().HeyaIdoFlag, 1);
    EXPECT_EQ(g->SelectionMode(), flexSelectionByRow);
    for (int i = 0; i < 4; ++i) QTest::keyClick(g->view(), Qt::Key_Down);
    QTest::keyClick(g->view(), Qt::Key_Return);  // room 7 is empty: no question
    QApplication::processEvents();
    EXPECT_EQ(s->logic().HeyaIdoFlag, 0);
    EXPECT_EQ(g->TextMatrix(7, 2), QStringLiteral("ホール"));
    EXPECT_EQ(g->TextMatrix(7, 8), QStringLiteral("◎"));
    EXPECT_EQ(g->TextMatrix(3, 2), QString());
    EXPECT_EQ(g->Row(), 7);
    EXPECT_EQ(g->SelectionMode(), flexSelectionFree);
}

TEST_F(HeyaNoScreen, DelAndTheMoveButtonOnRoomsHoldingTheUsersFilesChangeNothing)
{
    const QString koji = core::state().project.KojiFolder;
    // Room 4 (a name only: deleted without a question) and room 3 (the move's target) hold a
    // file of the user's.
    for (const char* room : {"Room004", "Room003"}) {
        QFile f(*plat::realPath(koji + QString::fromLatin1(room) + QStringLiteral("\\memo.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    frmKDMsiageKeisan* s = openList();
    ASSERT_NE(s, nullptr);
    HeyaNoPicture* p = s->HeyaNoPicture;
    FlexGrid* g = p->HeyaNoGrid;
    for (int i = 0; i < 3; ++i) QTest::keyClick(g->view(), Qt::Key_Down);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("削除を中止しました。"));
        QTest::keyClick(g->view(), Qt::Key_Delete);
        QApplication::processEvents();
    }
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("国国国国国国国国国国"));
    EXPECT_TRUE(plat::fileExists(koji + QStringLiteral("Room004\\memo.txt")));
    // Room 1 moved onto room 3 with the move button: refused before the overwrite question,
    // the move still waiting.
    for (int i = 0; i < 3; ++i) QTest::keyClick(g->view(), Qt::Key_Up);
    QTest::mouseClick(p->ComRoomIDO, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(s->logic().HeyaIdoFlag, 1);
    for (int i = 0; i < 2; ++i) QTest::keyClick(g->view(), Qt::Key_Down);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("移動を中止しました。"));
        QTest::keyClick(g->view(), Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(s->logic().HeyaIdoFlag, 1);
    EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("ホール"));
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("事務室1"));
    EXPECT_TRUE(plat::fileExists(koji + QStringLiteral("Room003\\memo.txt")));
    EXPECT_EQ(focused(), g->view());
}

// The keys a user types around a real message box on the room list. The key that brought the
// box up ends there, and so does the key that answers it, held down a moment (it repeats) and
// let go after the box has gone: the list stays as the answer leaves it. A refused insert
// leaves the list open on the remembered cell; a move that was not carried out still waits.
TEST_F(HeyaNoScreen, KeysAroundARealMessageBoxStayWithTheBox)
{
    const QString koji = core::state().project.KojiFolder;
    // Room 256 holds data: no room can be inserted. Room 5's folder holds only the user's memo:
    // a move onto it is refused.
    {
        auto rows = std::make_unique<core::KsanGyoData>();
        benchgen::fillRoom(*rows, 256);
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("256"), QStringLiteral("最終室"), QStringLiteral("9F"),
                                     QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
        ASSERT_TRUE(QDir().mkpath(*plat::realPath(koji + QStringLiteral("Room005"))));
        QFile memo(*plat::realPath(koji + QStringLiteral("Room005\\memo.txt")));
        ASSERT_TRUE(memo.open(QIODevice::WriteOnly));
        memo.write("kept");
    }
    const QString insertPrompt = QStringLiteral("行を挿入します。上(↑)か下(↓)か矢印ｷｰを押して下さい(中止→[ESC])");
    const QString movePrompt = QStringLiteral("この部屋のデータを移動します。移動先を指示して下さい(中止→[ESC])");
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;  // on the list from room 1, 床; the last brings the box up
        Qt::Key answer;
        const char* title;
        int moveFlag, row, col;
        const char* shotFile;
    } cases[] = {
        {"insert above, OK by Enter", {Qt::Key_Insert, Qt::Key_Up}, Qt::Key_Return, "部屋挿入不可", 0, 1, 4,
         "heyano_insert_refused_box.png"},
        {"insert below, OK by ESC", {Qt::Key_Insert, Qt::Key_Down}, Qt::Key_Escape, "部屋挿入不可", 0, 1, 4, nullptr},
        {"move onto a room with data, No by Enter", {Qt::Key_M, Qt::Key_Down, Qt::Key_Return}, Qt::Key_Return,
         "移動警告", 1, 2, 2, "heyano_move_question_box.png"},
        {"move onto the user's files, OK by Enter",
         {Qt::Key_M, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, Qt::Key_Return,
         "移動警告", 1, 5, 2, nullptr},
        {"move onto the user's files, OK by ESC",
         {Qt::Key_M, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, Qt::Key_Escape,
         "移動警告", 1, 5, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms().Unload(QString::fromLatin1(frmKDMsiageKeisan::kName));
        QApplication::processEvents();
        frmKDMsiageKeisan* s = openList();
        ASSERT_NE(s, nullptr);
        HeyaNoPicture* p = s->HeyaNoPicture;
        FlexGrid* g = p->HeyaNoGrid;
        {
            RealBoxes real;
            QString title;
            const QString boxShot = c.shotFile ? QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                                     QString::fromLatin1(c.shotFile)
                                               : QString();
            for (size_t i = 0; i + 1 < c.keys.size(); ++i) QTest::keyClick(focused(), c.keys[i]);
            QApplication::processEvents();
            pressOnNextBox(c.answer, &title, boxShot);
            // Its release comes while the box is up, to the box or to no window.
            QTest::keyPress(focused(), c.keys.back());
            EXPECT_EQ(title, QString::fromUtf8(c.title));
            // The answer's repeats and release come to the list, where the focus goes back.
            NoFurtherBox none;
            holdAndRelease(g->view(), c.answer);
        }
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(s->logic().room(), 1);
        EXPECT_EQ(s->logic().HeyaIdoFlag, c.moveFlag);
        EXPECT_FALSE(p->INStext->isVisible());
        EXPECT_EQ(g->Row(), c.row);
        EXPECT_EQ(g->Col(), c.col);
        EXPECT_EQ(p->HeyaJampLabel->text(), c.moveFlag ? movePrompt : sheet::HeyaNoList::jumpHint());
        EXPECT_NE(p->HeyaJampLabel->text(), insertPrompt);
        // Nothing moved: room 1 keeps its data, room 5 its memo.
        EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("事務室1"));
        EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("事務室2"));
        EXPECT_TRUE(plat::fileExists(koji + QStringLiteral("Room005\\memo.txt")));
        if (c.shotFile) shot(s, QStringLiteral("after_") + QString::fromLatin1(c.shotFile));
        // The next key on the list is the user's again: ESC ends a waiting move, then closes.
        if (c.moveFlag) {
            QTest::keyClick(g->view(), Qt::Key_Escape);
            EXPECT_EQ(s->logic().HeyaIdoFlag, 0);
            EXPECT_TRUE(p->isVisible());
        }
        QTest::keyClick(g->view(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(p->isVisible());
    }
}

// A click on a room's number (室№) takes that room's row, so DEL asks about, or deletes, the
// room the user pointed at and not the room the list opened on. The sheet shows room 4 (a
// name only: it would go without a question) when room 2 (with data) is clicked: answering
// Cancel at either question changes no file. With the sheet on room 1 a click on room 4's
// number and DEL delete room 4 alone, at once.
TEST_F(HeyaNoScreen, DelAfterAClickOnARoomsNumberActsOnThatRoom)
{
    const QString projectRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル");
    struct Case {
        const char* what;
        int sheetRoom, clicked;
        std::vector<std::pair<int, const char*>> answers;  // in order, each with a text it holds
        bool deleted;
        const char* shotFile;
    } cases[] = {
        {"room 2 clicked, Cancel at the question", 4, 2,
         {{plat::vbCancel, "部屋名［事務室2］床～天井のデータは削除されます。"}}, false,
         "heyano_number_click_1024x768.png"},
        {"room 2 clicked, OK then Cancel at the second question", 4, 2,
         {{plat::vbOK, "事務室2"}, {plat::vbCancel, "もう１度確認します。"}}, false, nullptr},
        {"room 4 clicked, no part data: deleted at once (last: the others need room 4)", 1, 4, {}, true,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmKDMsiageKeisan* s = openListAt(QSize(1024, 768));
        ASSERT_NE(s, nullptr);
        HeyaNoPicture* p = s->HeyaNoPicture;
        FlexGrid* g = p->HeyaNoGrid;
        // The sheet on the room the case starts from, and the list opened again over it.
        for (int r = 1; r < c.sheetRoom; ++r) QTest::keyClick(g->view(), Qt::Key_Down);
        QTest::keyClick(g->view(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(s->logic().room(), c.sheetRoom);
        QTest::keyClick(s->ComRoomNb, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(p->isVisible());
        ASSERT_EQ(g->Row(), c.sheetRoom);

        clickCell(g, c.clicked, 0);
        EXPECT_EQ(g->Row(), c.clicked);
        EXPECT_EQ(g->Col(), 1);
        EXPECT_EQ(focused(), g->view());
        if (c.shotFile) shot(s, QString::fromLatin1(c.shotFile));
        const std::map<QString, QByteArray> before = drives->treeBytes(projectRel);
        ASSERT_TRUE(before.count(QStringLiteral("Room004/RoomPlate.t6d")));
        {
            MsgScript msg;
            for (const auto& [answer, text] : c.answers) msg.expect(answer, QString::fromUtf8(text));
            QTest::keyClick(g->view(), Qt::Key_Delete);
            QApplication::processEvents();
        }
        std::map<QString, QByteArray> expected = before;
        if (c.deleted) std::erase_if(expected, [](const auto& e) { return e.first.startsWith(QStringLiteral("Room004/")); });
        EXPECT_EQ(drives->treeBytes(projectRel), expected);
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(g->Row(), c.clicked);
        EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("事務室1"));
        EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("事務室2"));
        EXPECT_EQ(g->TextMatrix(4, 2), c.deleted ? QString() : QStringLiteral("国国国国国国国国国国"));
        EXPECT_EQ(s->logic().room(), c.sheetRoom);
    }
}

// DEL on the room list while the project keeps a second-order table: after the list's own
// questions (none for room 4, a name only) the sheet's question about the table comes up as a
// real box. ESC on it cancels: no file changes and the list stays on the room; OK deletes the
// room and the table.
TEST_F(HeyaNoScreen, DelAsksBeforeItDiscardsTheSecondOrderTable)
{
    const QString projectRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル");
    drives->writeBytes(projectRel + QStringLiteral("/Syukei2Dat.t6d"),
                       plat::cp932::encode(QStringLiteral(
                           "1\r\n\"内装\",1\r\n\"床\",\"F01\",\"床タイル\",\"\",\"\",\"m2\",\"189.31__\","
                           "\"189.31*1.05\",\"m2\",\"198.78\",\"\",\"\",\"198.78\",\"\",\"\",\"\",\"\"\r\n")));
    const QString koji = core::state().project.KojiFolder;
    ASSERT_EQ(core::Syukei2Dat_Check(koji), 1);
    frmKDMsiageKeisan* s = openListAt(QSize(1024, 768));
    ASSERT_NE(s, nullptr);
    HeyaNoPicture* p = s->HeyaNoPicture;
    FlexGrid* g = p->HeyaNoGrid;
    for (int i = 0; i < 3; ++i) QTest::keyClick(g->view(), Qt::Key_Down);
    ASSERT_EQ(g->Row(), 4);
    const std::map<QString, QByteArray> before = drives->treeBytes(projectRel);
    {
        RealBoxes real;
        QString title;
        pressOnNextBox(Qt::Key_Escape, &title,
                       QCoreApplication::applicationDirPath() + QStringLiteral("/heyano_second_order_box.png"));
        QTest::keyPress(g->view(), Qt::Key_Delete);
        EXPECT_EQ(title, QStringLiteral("2次集計表削除警告"));
        NoFurtherBox none;
        holdAndRelease(g->view(), Qt::Key_Escape);
    }
    EXPECT_EQ(drives->treeBytes(projectRel), before);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("国国国国国国国国国国"));
    // The list keeps the keyboard for the window once the box has gone.
    EXPECT_EQ(s->focusWidget(), g->view());
    shot(s, QStringLiteral("heyano_second_order_cancelled_1024x768.png"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("2次集計表削除警告"));
        QTest::keyClick(g->view(), Qt::Key_Delete);
        QApplication::processEvents();
    }
    EXPECT_FALSE(plat::fileExists(core::Syukei2Dat_Path(koji)));
    EXPECT_FALSE(plat::fileExists(koji + QStringLiteral("Room004\\RoomPlate.t6d")));
    EXPECT_EQ(g->TextMatrix(4, 2), QString());
    EXPECT_EQ(g->TextMatrix(1, 2), QStringLiteral("事務室1"));
    EXPECT_TRUE(p->isVisible());
}

TEST_F(HeyaNoScreen, LayoutAndPicturesAtBothSizes)
{
    struct Size { QSize px; const char* file; };
    for (const Size& sz : {Size{QSize(1024, 768), "heyano_1024x768.png"},
                           Size{QSize(1920, 1080), "heyano_1920x1080.png"}}) {
        frmKDMsiageKeisan* s = openListAt(sz.px);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->HeyaNoPicture->isVisible());
        checkPanel(s);
        shot(s, QString::fromLatin1(sz.file));
        // A move waiting: the longer prompt on yellow, the print buttons away.
        QTest::keyClick(s->HeyaNoPicture->HeyaNoGrid->view(), Qt::Key_M);
        QApplication::processEvents();
        EXPECT_LE(s->HeyaNoPicture->HeyaJampLabel->geometry().right(), s->HeyaNoPicture->width());
        shot(s, QStringLiteral("move_") + QString::fromLatin1(sz.file));
        QTest::keyClick(s->HeyaNoPicture->HeyaNoGrid->view(), Qt::Key_Escape);
        QApplication::processEvents();
        checkPanel(s);
    }
}

// A project whose part-name file holds 天井仕上 (wider than a rename gives): its column of the
// room list is as wide as the caption, which shows whole; the panel keeps to the screen.
TEST_F(HeyaNoScreen, AWiderCaptionWidensItsPartColumn)
{
    drives->writeBytes(QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/PosName.T6d"),
                       plat::cp932::encode(QStringLiteral("\"床\"\r\n\"巾木\"\r\n\"壁\"\r\n\"壁見切\"\r\n\"天井仕上\"\r\n")));
    struct Size { QSize px; const char* file; };
    for (const Size& sz : {Size{QSize(1024, 768), "heyano_wide_caption_1024x768.png"},
                           Size{QSize(1920, 1080), "heyano_wide_caption_1920x1080.png"}}) {
        frmKDMsiageKeisan* s = openListAt(sz.px);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(s->HeyaNoPicture->isVisible());
        checkPanel(s);
        FlexGrid* g = s->HeyaNoPicture->HeyaNoGrid;
        EXPECT_EQ(g->TextMatrix(0, 8), QStringLiteral("天井仕上"));
        const QFontMetrics fm(g->font());
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("天井仕上")) + 4, pxX(g->ColWidth(8)));
        // The other part columns keep their width.
        EXPECT_EQ(g->ColWidth(7), g->ColWidth(4));
        shot(s, QString::fromLatin1(sz.file));
    }
}

}  // namespace
