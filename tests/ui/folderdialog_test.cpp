#include "platform/ui/folderdialog.h"
#include "platform/ui/metrics.h"

#include "support/msg_script.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the folder dialog once it is shown (fails, and gives up, after 3 seconds).
void onDialog(std::function<void(QFileDialog*)> act)
{
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        const bool timeUp = clock->elapsed() > 3000;
        if ((dlg && dlg->isVisible()) || timeUp) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            if (dlg) act(dlg);
            else ADD_FAILURE() << "no folder dialog appeared";
        }
    });
    timer->start(5);
}

QString browse(const QString& start, const QString& root = QString())
{
    return plat::ui::browseFolderDialog({QStringLiteral("データフォルダ"), root, 1, start});
}

}  // namespace

TEST(FolderDialog, OpensCentredAtTheStartFolderAndAnswersInDriveForm)
{
    TempDrives drives;
    QDir().mkpath(drives.real(QStringLiteral("C/temp")));
    QDir().mkpath(drives.real(QStringLiteral("D/仕上データ")));
    plat::ui::setScreenPixels(QSize(1024, 768));
    QString title, startDir;
    QPoint centreGap;
    onDialog([&](QFileDialog* dlg) {
        title = dlg->windowTitle();
        startDir = dlg->directory().absolutePath();
        const QRect g = dlg->frameGeometry();
        centreGap = QPoint(g.x() - (1024 - g.width()) / 2, g.y() - (768 - g.height()) / 2);
        dlg->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/folderdialog.png"));
        dlg->setDirectory(drives.real(QStringLiteral("D")));
        dlg->selectFile(drives.real(QStringLiteral("D/仕上データ")));
        static_cast<QDialog*>(dlg)->accept();
    });
    EXPECT_EQ(browse(QStringLiteral("c:\\temp")), QStringLiteral("D:\\仕上データ"));
    EXPECT_EQ(title, QStringLiteral("データフォルダ"));
    EXPECT_EQ(QDir(startDir), QDir(drives.real(QStringLiteral("C/temp"))));
    EXPECT_EQ(centreGap, QPoint(0, 0));
    plat::ui::setScreenPixels(QSize());
}

TEST(FolderDialog, CancelAndChoicesWithoutADriveFolderAnswerEmpty)
{
    TempDrives drives;
    onDialog([](QFileDialog* dlg) { dlg->reject(); });
    EXPECT_EQ(browse(QStringLiteral("c:\\temp")), QString());
    // The folder above the drives is no folder of a drive.
    onDialog([&](QFileDialog* dlg) {
        dlg->setDirectory(drives.root());
        dlg->selectFile(drives.root());
        static_cast<QDialog*>(dlg)->accept();
    });
    EXPECT_EQ(browse(QString()), QString());
}

TEST(FolderDialog, ADriveItselfAndTheWayOutOfTheDrives)
{
    TempDrives drives;
    QString whereAfterLeaving;
    onDialog([&](QFileDialog* dlg) {
        dlg->setDirectory(QDir::rootPath());  // a step out of the drive root is taken back
        emit dlg->directoryEntered(QDir::rootPath());
        whereAfterLeaving = dlg->directory().absolutePath();
        dlg->selectFile(drives.real(QStringLiteral("C")));
        static_cast<QDialog*>(dlg)->accept();
    });
    EXPECT_EQ(browse(QStringLiteral("q:\\nowhere")), QStringLiteral("C:\\"));
    EXPECT_EQ(QDir(whereAfterLeaving), QDir(drives.root()));
}

TEST(FolderDialog, NoDrivesIsAnErrorMessageAndNoChoice)
{
    TempDrives drives{QString()};
    MsgScript s;
    s.expect(plat::vbOK, QStringLiteral("ドライブがありません"));
    EXPECT_EQ(browse(QStringLiteral("c:\\temp")), QString());
    ASSERT_EQ(s.shown.size(), 1u);
    EXPECT_EQ(s.shown[0].style, int(plat::vbCritical));
}
