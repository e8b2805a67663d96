// The calculation-sheet screen on a project with room files that are there but cannot be read
// (links in their place): the real message that tells them at the sheet's opening and on 次室,
// fitting its box on both displays, the room list showing such rooms, and pictures of them.
#include "sheet_screen_fixture.h"

#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "sheet/heyanolist.h"
#include "sheet/ui/heyanopicture.h"
#include "support/msg_script.h"
#include "support/real_box.h"

#include <QLabel>
#include <QMessageBox>

#include <filesystem>

using namespace plat::ui;

namespace {

namespace fs = std::filesystem;

// Room 1 (事務室) with an item row in 床; room 2 (会議室, 2F) whose 床 holds the block
// ビニル床タイル 3.0*4.0 = 12.00 and is a link; room 3 (倉庫) whose header is a link.
class SheetUnreadScreen : public SheetScreenTest {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        openProject();
        writeItemRoom();
        auto rows = std::make_unique<core::KsanGyoData>();
        fixture::fill(*rows, 1, 1, QStringLiteral("I12.00__ F12.00__ K12.00__ B12.00__"), QStringLiteral("001"));
        rows->at(1, 1).SmkMeiSiki = QStringLiteral("ビニル床タイル");
        rows->at(1, 2).SmkMeiSiki = QStringLiteral("3.0*4.0");
        core::DKaz scratch;
        ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("002"), QStringLiteral("会議室"), QStringLiteral("2F"),
                                     QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
        rows->clear();
        ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("003"), QStringLiteral("倉庫"), QStringLiteral("B1F"),
                                     QStringLiteral("001"), *rows, scratch),
                  core::FileStatus::Ok);
        linkInPlace(QStringLiteral("Room002/床.T6d"));
        linkInPlace(QStringLiteral("Room003/RoomPlate.t6d"));
    }
    const QString projectRel = QStringLiteral("C/KDM_siageデータ/t6d_001_本社ビル/");
    void linkInPlace(const QString& inProject)
    {
        const QString outside = QStringLiteral("C/別の場所/") + inProject;
        drives->writeBytes(outside, drives->readBytes(projectRel + inProject));
        const std::string entry = drives->real(projectRel + inProject).toStdString();
        fs::remove(entry);
        fs::create_symlink(drives->real(outside).toStdString(), entry);
    }
    bool isLink(const QString& inProject) const
    {
        return fs::is_symlink(drives->real(projectRel + inProject).toStdString());
    }
    static QString linkLine(const QString& inKoji)
    {
        return QStringLiteral("原因：シンボリックリンクを通したファイル操作はできません 「") +
               QStringLiteral("C:\\KDM_siageデータ\\t6d_001_本社ビル\\") + inKoji + QStringLiteral("」");
    }
    // Answers the next box with Enter once it has been looked at: it fits the display, shows
    // every line of its text, and its picture is saved as `file`.
    static void lookAtNextBox(QSize px, const QString& file, QString* text,
                              const QString& title = QStringLiteral("読込エラー"))
    {
        onNextBox([px, file, text, title](QMessageBox* box) {
            *text = box->text();
            EXPECT_EQ(box->windowTitle(), title);
            EXPECT_LE(box->frameGeometry().width(), px.width());
            EXPECT_LE(box->frameGeometry().height(), px.height());
            // The text's label shows it whole: as wide as its longest line at most, or wrapped.
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
                EXPECT_TRUE(box->rect().contains(label->geometry()));
            }
            EXPECT_TRUE(box->grab().save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + file));
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
    }
};

}  // namespace

// The sheet's opening tells room 2's 床 and room 3's header in one real box; 次室 to room 2
// tells its 床 again, the part shows empty, and 前室 leaves the link as it was, with no box.
// At 1024 × 768 and 1920 × 1080 the box fits the display and shows all of its text.
TEST_F(SheetUnreadScreen, TheMessageOnOpeningAndOnGoingToTheRoomNamesTheFilesAndFits)
{
    struct Size { QSize px; const char* tag; };
    for (const Size& sz : {Size{QSize(1024, 768), "1024x768"}, Size{QSize(1920, 1080), "1920x1080"}}) {
        SCOPED_TRACE(sz.tag);
        dropSheet();
        setScreenPixels(sz.px);
        frmKDMsiageKeisan* s = nullptr;
        QString text;
        {
            RealBoxes real;
            lookAtNextBox(sz.px, QStringLiteral("unread_opening_box_%1.png").arg(QString::fromLatin1(sz.tag)), &text);
            s = showSheet();
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(text, sheet::KsanSheet::unreadText(
                            {linkLine(QStringLiteral("Room002\\床.T6d")), linkLine(QStringLiteral("Room003\\RoomPlate.t6d"))})
                            .replace(QChar(13), QChar(10)));
        {
            RealBoxes real;
            lookAtNextBox(sz.px, QStringLiteral("unread_next_room_box_%1.png").arg(QString::fromLatin1(sz.tag)), &text);
            QTest::mouseClick(s->ComRoomAto, Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_TRUE(text.contains(linkLine(QStringLiteral("Room002\\床.T6d"))));
        EXPECT_EQ(s->logic().room(), 2);
        EXPECT_EQ(s->KsanGrid[0]->TextMatrix(1, 2), QString());
        EXPECT_EQ(s->RoomNameCombo->currentText(), QStringLiteral("会議室"));
        shot(s, QStringLiteral("unread_room2_%1.png").arg(QString::fromLatin1(sz.tag)));
        // A heading typed into the empty-looking 床 would be written over the file: 前室 is
        // refused, naming it, and the room stays.
        s->logic().rows().at(1, 20).SikiBiko = QStringLiteral("北面");
        {
            RealBoxes real;
            lookAtNextBox(sz.px, QStringLiteral("unread_refused_box_%1.png").arg(QString::fromLatin1(sz.tag)), &text,
                          QStringLiteral("保存エラー"));
            QTest::mouseClick(s->ComRoomMae, Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_TRUE(text.startsWith(QStringLiteral("部屋のデータを保存できませんでした。")));
        EXPECT_EQ(s->logic().room(), 2);
        s->logic().rows().at(1, 20) = core::KsanGyoRec();
        {
            RealBoxes real;
            NoFurtherBox none;
            QTest::mouseClick(s->ComRoomMae, Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_EQ(s->logic().room(), 1);
        EXPECT_TRUE(isLink(QStringLiteral("Room002/床.T6d")));
        EXPECT_EQ(drives->readBytes(projectRel + QStringLiteral("Room002/床.T6d")),
                  drives->readBytes(QStringLiteral("C/別の場所/Room002/床.T6d")));
    }
}

// The room list shows room 3, whose header cannot be read, as （読み込めません） and room 2's 床
// as ？; the texts fit their columns on both displays.
TEST_F(SheetUnreadScreen, TheRoomListShowsRoomsWhoseFilesCannotBeRead)
{
    struct Size { QSize px; const char* file; };
    for (const Size& sz : {Size{QSize(1024, 768), "heyano_unread_1024x768.png"},
                           Size{QSize(1920, 1080), "heyano_unread_1920x1080.png"}}) {
        SCOPED_TRACE(sz.file);
        dropSheet();
        setScreenPixels(sz.px);
        frmKDMsiageKeisan* s = nullptr;
        {
            MsgScript msgs;
            msgs.expect(plat::vbOK, QStringLiteral("Room003\\RoomPlate.t6d"));
            s = showSheet();
        }
        ASSERT_NE(s, nullptr);
        s->activateWindow();
        QTest::keyClick(s->ComRoomNb, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(s->HeyaNoPicture->isVisible());
        FlexGrid* g = s->HeyaNoPicture->HeyaNoGrid;
        EXPECT_EQ(g->TextMatrix(3, 2), QStringLiteral("（読み込めません）"));
        EXPECT_EQ(g->TextMatrix(3, 1), QString());
        EXPECT_EQ(g->TextMatrix(2, 2), QStringLiteral("会議室"));
        EXPECT_EQ(g->TextMatrix(2, 4), QStringLiteral("？"));
        const QFontMetrics fm(g->font());
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("（読み込めません）")) + 8, pxX(g->ColWidth(2)));
        EXPECT_LE(fm.horizontalAdvance(QStringLiteral("？")), pxX(g->ColWidth(4)));
        shot(s, QString::fromLatin1(sz.file));
        QTest::keyClick(g->view(), Qt::Key_Escape);
        QApplication::processEvents();
    }
}
