// The program itself, installed on a fresh drive root as `make run` does and started headless
// for a moment: it finds its folder, makes the data folder and the master library and stays
// on its start screen until it is stopped.
#include "support/temp_drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

TEST(StartApp, InstalledProgramStartsOnAFreshDriveRoot)
{
    const QString exe = QCoreApplication::applicationDirPath() + QStringLiteral("/kdmSiageMain");
    ASSERT_TRUE(QFileInfo::exists(exe)) << exe.toStdString();
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/C/VODudoraRuvuvaz")));
    const QString installed = root.path() + QStringLiteral("/C/VODudoraRuvuvaz/kdmSiageMain.exe");
    ASSERT_TRUE(QFile::copy(exe, installed));

    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SIAGE_DRIVES"), root.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    app.setProcessEnvironment(env);
    app.start(installed, {});
    ASSERT_TRUE(app.waitForStarted(10000));

    // The first activation makes the data folder and the master library.
    const QString data = root.path() + QStringLiteral("/C/KDM_siageデータ");
    const QString library = root.path() + QStringLiteral("/C/KDM_siageMaster");
    QElapsedTimer t;
    t.start();
    while (!(QFileInfo(data).isDir() && QFileInfo(library).isDir()) && t.elapsed() < 10000 &&
           app.state() == QProcess::Running)
        QThread::msleep(50);
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_TRUE(QFileInfo(library).isDir());
    EXPECT_TRUE(QDir(data).isEmpty());  // the project list shows 512 empty slots
    // It stays on its screen (no message ended it).
    app.waitForFinished(500);
    EXPECT_EQ(app.state(), QProcess::Running) << app.readAllStandardError().toStdString();

    app.kill();
    app.waitForFinished(5000);
}
