// The messages of a delete that could not remove a project or a set whole, in the program's
// own message box at the size of a 1024 x 768 display: each fits, its text shown whole, and a
// picture of each is saved in the build folder. The project's go through the start screen,
// whose list then shows the project whole or not at all.
#include "masters/setcommands.h"
#include "platform/userdelete.h"
#include "start/startup.h"
#include "start_fixture.h"
#include "support/fail_step.h"
#include "support/real_box.h"
#include "tests/masters/library_fixture.h"

#include <QLabel>
#include <QMessageBox>

#include <sys/stat.h>

namespace {

// Saves the box's picture and checks that it fits a 1024 x 768 display with its text whole.
void shotAndFit(QMessageBox* box, const QString& file)
{
    QApplication::processEvents();
    EXPECT_TRUE(box->grab().save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + file));
    EXPECT_LE(box->frameGeometry().width(), 1024) << file.toStdString();
    EXPECT_LE(box->frameGeometry().height(), 768) << file.toStdString();
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << file.toStdString();
    EXPECT_TRUE(box->rect().contains(label->geometry())) << file.toStdString();
}

// Answers the next boxes with Enter: `before` of them first, then the one whose picture is
// taken as `file`; its text is kept in `text`.
void enterThenShot(int before, const QString& file, QString* text)
{
    if (before > 0) {
        onNextBox([before, file, text](QMessageBox* box) {
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            enterThenShot(before - 1, file, text);
        });
        return;
    }
    onNextBox([file, text](QMessageBox* box) {
        if (text) *text = box->text();
        shotAndFit(box, file);
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
}

class DeleteMessages : public StartScreenTest {
protected:
    // A project under the longest name a project may have (40 bytes), with the user's photo.
    const QString kName = QString(20, QChar(0x9928));  // 館 × 20
    QString folderRel() const { return QStringLiteral("C/KDM_siageデータ/t6d_001_") + kName; }
    void SetUp() override
    {
        StartScreenTest::SetUp();
        install();
        project(1, kName);
        writeRecord(folderRel() + QStringLiteral("/Room004/RoomPlate.t6d"),
                    {QStringLiteral("2F"), QStringLiteral("会議室"), QStringLiteral("001")});
        drives->writeBytes(folderRel() + QStringLiteral("/Room004/写真/p.jpg"), "jpeg");
    }
    // ﾃﾞｰﾀ削除 on row 1 of the shown start screen, both questions answered OK by Enter; the
    // third box is taken as `file`.
    QString deleteRow1(frmKDMsiageStart* s, const QString& file)
    {
        clickCell(s->GridKojiList, 1);
        QString text;
        RealBoxes real;
        enterThenShot(2, file, &text);
        QTest::mouseClick(s->DataDELCom, Qt::LeftButton);
        QApplication::processEvents();
        return text;
    }
};

}  // namespace

TEST_F(DeleteMessages, AProjectWithAReadOnlyFileStaysListedAndTheMessageFits)
{
    ASSERT_EQ(::chmod(QFile::encodeName(drives->real(folderRel() + QStringLiteral("/Room004/写真/p.jpg"))).constData(),
                      0444),
              0);
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    const QString text = deleteRow1(s, QStringLiteral("delete_project_read_only_1024x768.png"));
    EXPECT_TRUE(text.contains(QStringLiteral("何も削除していません。"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Room004\\写真\\p.jpg")));
    EXPECT_EQ(listCell(s, 1, 1), kName);
    EXPECT_EQ(drives->readBytes(folderRel() + QStringLiteral("/Room004/写真/p.jpg")), QByteArray("jpeg"));
    shot(s, QStringLiteral("delete_project_read_only_after_1024x768.png"));
}

TEST_F(DeleteMessages, AProjectDeleteStoppedMidwayLeavesTheListAndTheMessageFits)
{
    frmKDMsiageStart* s = showStart();
    ASSERT_NE(s, nullptr);
    QString text;
    {
        FailStep fail(3);
        text = deleteRow1(s, QStringLiteral("delete_project_stopped_1024x768.png"));
    }
    EXPECT_TRUE(text.contains(QStringLiteral("の削除が途中で止まりました。"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("C:\\KDM_siageデータ\\~siage_delete\\t6d_001_") + kName));
    EXPECT_TRUE(listCell(s, 1, 1).isEmpty());
    shot(s, QStringLiteral("delete_project_stopped_after_1024x768.png"));

    // What the next start says of a rest it cannot remove.
    const QString kept = QStringLiteral("C/KDM_siageデータ/~siage_delete/t6d_001_") + kName + QStringLiteral("/tytle.T6d");
    if (!exists(kept)) writeRecord(kept, {kName});
    ASSERT_EQ(::chmod(QFile::encodeName(drives->real(kept)).constData(), 0444), 0);
    RealBoxes real;
    QString startText;
    enterThenShot(0, QStringLiteral("delete_remains_at_start_1024x768.png"), &startText);
    start::DataFolder_ClearDeleteRemains(QStringLiteral("C:\\KDM_siageデータ"));
    EXPECT_TRUE(startText.contains(QStringLiteral("前回、削除が途中で止まった工事フォルダの残りを削除できませんでした。")))
        << startText.toStdString();
}

// The set list's messages, from the set delete's own logic, in the same box.
TEST(DeleteMessagesOfSets, EachFits)
{
    plat::ui::setScreenPixels(QSize(1024, 768));
    struct Case {
        const char* file;
        std::function<void(LibraryFixture&)> arrange;
        int failStep;  // 0: none
    } cases[] = {
        {"delete_set_read_only_1024x768.png",
         [](LibraryFixture& f) {
             f.drives.writeBytes(QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk002/写真/p.jpg"), "jpeg");
             ASSERT_EQ(::chmod(QFile::encodeName(f.drives.real(QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk002/写真")))
                                   .constData(),
                               0555),
                       0);
         },
         0},
        {"delete_set_stopped_1024x768.png", [](LibraryFixture&) {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LibraryFixture f;
        c.arrange(f);
        f.list.click(1, 1);
        RealBoxes real;
        QString text;
        enterThenShot(2, QString::fromLatin1(c.file), &text);
        std::optional<FailStep> fail;
        if (c.failStep) fail.emplace(c.failStep);
        EXPECT_EQ(masters::ComMasterKILL_Click(f.list, 1, {}), masters::KillResult::Failed);
        fail.reset();
        QApplication::processEvents();
        EXPECT_TRUE(text.startsWith(QStringLiteral("マスターデータ №001 [T6M001_内装] "))) << text.toStdString();
        ::chmod(QFile::encodeName(f.drives.real(QStringLiteral("E/KDM_siageMaster/T6M001_内装/JKkmk002/写真"))).constData(),
                0755);
    }
    plat::ui::setScreenPixels(QSize());
}
