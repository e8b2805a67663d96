/*
 * Tests the folder browser by calling browse() and acting on the open dialog from a timer that
 * onDialog arms beforehand, since the action must run while browse() is still waiting for an
 * answer. Each test lays out folders on fake drives with TempDrives, queues its action, calls
 * browse(), then checks the returned path along with values captured inside the action. shownTexts
 * and topLevel read what the dialog displays, so tests can require every shown path to be in drive
 * form rather than the real temporary location.
 */
#include "platform/ui/folderdialog.h"
#include "platform/ui/metrics.h"
#include "platform/ui/platform.h"

#include "support/msg_script.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using plat::ui::FolderBrowser;

// Runs `act` on the folder browser once it is shown (fails, and gives up, after 3 seconds).
void onDialog(std::function<void(FolderBrowser*)> act)
{
    // Both objects outlive onDialog, so they live on the heap and the timeout lambda frees them
    // once it stops polling.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        auto* dlg = qobject_cast<FolderBrowser*>(QApplication::activeModalWidget());
        const bool timeUp = clock->elapsed() > 3000;
        // Polling ends on a visible browser or on timeout. If time runs out while a browser exists
        // but is hidden, act still runs.
        if ((dlg && dlg->isVisible()) || timeUp) {
            timer->stop();
            // The timer is deleted later rather than at once because this code runs inside its own
            // timeout signal.
            timer->deleteLater();
            delete clock;
            if (dlg) act(dlg);
            else ADD_FAILURE() << "no folder browser appeared";
        }
    });
    // Polls every 5 ms until the browser is up.
    timer->start(5);
}

QString browse(const QString& start, const QString& root = QString())
{
    // With the default empty root the drives are the top-level items, as the first test expects; a
    // root folder becomes the only top-level item instead.
    return plat::ui::browseFolderDialog({QStringLiteral("データフォルダ"), root, 1, start});
}

// Every text the browser shows: its tree (all items loaded so far), its path line, its labels
// and buttons.
QStringList shownTexts(FolderBrowser* dlg)
{
    // The title and path line come first, then every tree item, label and button text.
    QStringList out{dlg->windowTitle(), dlg->pathBox()->text()};
    // Recursive, so nested items loaded so far are included at any depth.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        out << item->text(0);
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < dlg->tree()->topLevelItemCount(); ++i) walk(dlg->tree()->topLevelItem(i));
    for (QLabel* l : dlg->findChildren<QLabel*>()) out << l->text();
    for (QPushButton* b : dlg->findChildren<QPushButton*>()) out << b->text();
    return out;
}

QStringList topLevel(FolderBrowser* dlg)
{
    QStringList out;
    for (int i = 0; i < dlg->tree()->topLevelItemCount(); ++i) out << dlg->tree()->topLevelItem(i)->text(0);
    return out;
}

}  // namespace

TEST(FolderDialog, DrivesAreTheRootsAndEveryPathIsInDriveForm)
{
    TempDrives drives;
    QDir().mkpath(drives.real(QStringLiteral("C/KDM_siageデータ/t6d_001_本社")));
    QDir().mkpath(drives.real(QStringLiteral("C/temp")));
    QDir().mkpath(drives.real(QStringLiteral("D/仕上データ")));
    plat::ui::setScreenPixels(QSize(1024, 768));
    QString title, startShown;
    QStringList roots, texts;
    QPoint centreGap;
    onDialog([&](FolderBrowser* dlg) {
        title = dlg->windowTitle();
        startShown = dlg->pathBox()->text();
        roots = topLevel(dlg);
        texts = shownTexts(dlg);
        const QRect g = dlg->frameGeometry();
        // Offset of the frame from the centred spot on the forced 1024x768 screen: a 400x300 frame
        // centred sits at (312,234), so (0,0) means centred.
        centreGap = QPoint(g.x() - (1024 - g.width()) / 2, g.y() - (768 - g.height()) / 2);
        // Screenshot kept beside the test binary for a person to look at; nothing checks it.
        dlg->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/folderdialog.png"));
        // A lower-case drive letter is accepted here, and the answer below comes back with an
        // upper-case one.
        EXPECT_TRUE(dlg->selectFolder(QStringLiteral("d:\\仕上データ")));
        dlg->accept();
    });
    // The answer is the chosen folder, not the start folder the dialog opened at.
    EXPECT_EQ(browse(QStringLiteral("c:\\kdm_siageデータ")), QStringLiteral("D:\\仕上データ"));
    EXPECT_EQ(title, QStringLiteral("データフォルダ"));
    // The start folder is chosen and shown as the program names it.
    EXPECT_EQ(startShown, QStringLiteral("C:\\KDM_siageデータ"));
    EXPECT_EQ(roots, (QStringList{QStringLiteral("C:\\"), QStringLiteral("D:\\")}));
    EXPECT_TRUE(texts.contains(QStringLiteral("t6d_001_本社")));
    EXPECT_TRUE(texts.contains(QStringLiteral("キャンセル")));
    // No text may leak the real temporary root or use forward slashes.
    for (const QString& t : texts) {
        EXPECT_FALSE(t.contains(drives.root())) << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1Char('/'))) << t.toStdString();
    }
    EXPECT_EQ(centreGap, QPoint(0, 0));
    // Clears the forced screen size so later tests use the real screen.
    plat::ui::setScreenPixels(QSize());
}

TEST(FolderDialog, CancelAndAFolderGoneMeanwhileAnswerEmpty)
{
    TempDrives drives;
    QDir().mkpath(drives.real(QStringLiteral("C/temp")));
    onDialog([](FolderBrowser* dlg) { dlg->reject(); });
    EXPECT_EQ(browse(QStringLiteral("c:\\temp")), QString());
    onDialog([&](FolderBrowser* dlg) {
        // The chosen folder is removed while the dialog is open, so accepting it still answers
        // empty.
        QDir(drives.real(QStringLiteral("C/temp"))).removeRecursively();
        dlg->accept();
    });
    EXPECT_EQ(browse(QStringLiteral("c:\\temp")), QString());
}

TEST(FolderDialog, ADriveItselfAndAStartFolderThatIsNotThere)
{
    TempDrives drives;
    QDir().mkpath(drives.real(QStringLiteral("D/a")));
    // A missing folder opens at the nearest one above it; a missing drive at the first drive.
    QString nearest, noDrive;
    onDialog([&](FolderBrowser* dlg) {
        nearest = dlg->folder();
        dlg->reject();
    });
    // The answer is ignored because the action rejects the dialog.
    browse(QStringLiteral("d:\\a\\gone\\deeper"));
    onDialog([&](FolderBrowser* dlg) {
        noDrive = dlg->folder();
        dlg->accept();
    });
    // Accepting without choosing answers the folder the dialog opened at.
    EXPECT_EQ(browse(QStringLiteral("q:\\nowhere")), QStringLiteral("C:\\"));
    EXPECT_EQ(nearest, QStringLiteral("D:\\a"));
    EXPECT_EQ(noDrive, QStringLiteral("C:\\"));
}

TEST(FolderDialog, ARootFolderKeepsTheChoiceInsideIt)
{
    TempDrives drives;
    QDir().mkpath(drives.real(QStringLiteral("C/KDM_siageMaster/T6M001_標準")));
    QStringList roots;
    onDialog([&](FolderBrowser* dlg) {
        roots = topLevel(dlg);
        EXPECT_FALSE(dlg->selectFolder(QStringLiteral("D:\\")));
        EXPECT_TRUE(dlg->selectFolder(QStringLiteral("C:\\KDM_siageMaster\\T6M001_標準")));
        dlg->accept();
    });
    EXPECT_EQ(browse(QString(), QStringLiteral("C:\\KDM_siageMaster")),
              QStringLiteral("C:\\KDM_siageMaster\\T6M001_標準"));
    EXPECT_EQ(roots, QStringList{QStringLiteral("C:\\KDM_siageMaster")});
}

TEST(FolderDialog, NoDrivesIsAnErrorMessageAndNoChoice)
{
    TempDrives drives{QString()};
    // MsgScript answers the message box with OK and records what was shown, so the test can
    // require exactly one critical box.
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("ドライブがありません"));
    EXPECT_EQ(browse(QStringLiteral("c:\\temp")), QString());
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_EQ(s.shown[0].style, int(plat::vbCritical));
}

TEST(FolderDialog, QtsOwnDialogsSpeakJapanese)
{
    ASSERT_TRUE(plat::ui::installQtTranslations());
    // Texts of Qt's file and print dialogs and of its standard buttons.
    const std::pair<const char*, const char*> texts[] = {
        {"QFileDialog", "Look in:"}, {"QFileDialog", "Files of type:"}, {"QFileSystemModel", "Name"},
        {"QPrintDialog", "Print"}, {"QPlatformTheme", "Cancel"}};
    for (const auto& [context, english] : texts) {
        const QString shown = QCoreApplication::translate(context, english);
        EXPECT_NE(shown, QString::fromLatin1(english)) << context << " " << english;
        // Requires at least one character at U+3000 or above, where Japanese punctuation, kana and
        // kanji begin; the inequality check alone would also pass for other languages.
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.unicode() >= 0x3000; }))
            << shown.toStdString();
    }
}
