/*
 * Checks two entry points of the folder browser. plat::winPathOf turns real paths under a
 * TempDrives root into drive-letter form, and gives nullopt for paths outside every drive.
 * plat::Folder_Browse is answered by a FolderScript, which queues answers with expect() and
 * records each browser shown. If a browser is shown with no script alive, the test fails, and an
 * answer still queued when the script goes away fails it too. With a null handler, Folder_Browse
 * returns an empty string, the cancel answer.
 */
#include "platform/folderbrowse.h"

#include "support/folder_script.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"

#include <QDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(FolderBrowse, RealPathsInsideTheDrivesReadInDriveForm)
{
    TempDrives drives;
    // Only the deepest folder is made, yet C/a/../b still maps to C:\b, so the mapping also takes
    // paths that do not exist and folds the .. before reading the drive letter.
    QDir().mkpath(drives.real(QStringLiteral("D/KDM_siageデータ/t6d_001_本社")));
    // A case expects nullopt when its path lies above or beside every drive: the root itself, a
    // first folder that is not a single upper-case letter, a path elsewhere, or a sibling whose
    // name only begins with the root's.
    struct Case { QString real; std::optional<QString> win; } cases[] = {
        {drives.real(QStringLiteral("D/KDM_siageデータ")), QStringLiteral("D:\\KDM_siageデータ")},
        {drives.real(QStringLiteral("D/KDM_siageデータ/t6d_001_本社")),
         QStringLiteral("D:\\KDM_siageデータ\\t6d_001_本社")},
        {drives.real(QStringLiteral("D")), QStringLiteral("D:\\")},       // the drive itself
        {drives.real(QStringLiteral("D/")), QStringLiteral("D:\\")},
        {drives.real(QStringLiteral("C/a/../b")), QStringLiteral("C:\\b")},
        {drives.root(), std::nullopt},                                     // above every drive
        {drives.real(QStringLiteral("notadrive/x")), std::nullopt},
        {drives.real(QStringLiteral("d/x")), std::nullopt},                // drives are upper case
        {QStringLiteral("/tmp"), std::nullopt},
        {drives.root() + QStringLiteral("X/y"), std::nullopt},            // a sibling of the root
    };
    // Streaming the real path makes a failing case name itself.
    for (const auto& c : cases) EXPECT_EQ(plat::winPathOf(c.real), c.win) << c.real.toStdString();
}

TEST(FolderBrowse, ScriptedAnswersAndWhatTheBrowserWasAsked)
{
    FolderScript fs;
    // expect() returns the script, so answers chain; the first browser gets the folder and the
    // second the empty string, read as a cancel.
    fs.expect(QStringLiteral("E:\\仕上データ")).expect(QString());
    EXPECT_EQ(plat::Folder_Browse(QStringLiteral("D:\\KDM_siageデータ"), nullptr, QString(), 1,
                                  QStringLiteral("c:\\temp")),
              QStringLiteral("E:\\仕上データ"));
    EXPECT_EQ(plat::Folder_Browse(QStringLiteral("t"), nullptr, QString(), 1, QString()), QString());
    // ASSERT stops the test on a wrong count, so the indexing below never reads past the recorded
    // browsers.
    ASSERT_EQ(fs.shown.size(), 2u);
    // The first argument is recorded as the title, the fifth as the start folder and the fourth as
    // the flags.
    EXPECT_EQ(fs.shown[0].title, QStringLiteral("D:\\KDM_siageデータ"));
    EXPECT_EQ(fs.shown[0].startFolder, QStringLiteral("c:\\temp"));
    EXPECT_EQ(fs.shown[0].flags, 1);
}

TEST(FolderBrowse, AnUnexpectedBrowserOrALeftOverAnswerFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(plat::Folder_Browse(QStringLiteral("t"), nullptr, QString(), 1, QString()),
                            "unexpected folder browser");
    // The leftover answer is caught when the script is destroyed, so the block ends its life
    // inside the macro.
    EXPECT_NONFATAL_FAILURE(
        {
            FolderScript fs;
            fs.expect(QStringLiteral("D:\\x"));
        },
        "expected folder browser(s) not shown");
}

TEST(FolderBrowse, WithoutABrowserTheAnswerIsCancel)
{
    // setFolderBrowseHandler returns the handler it replaces; putting it back keeps later tests on
    // the handler they had.
    const plat::FolderBrowseHandler testRun = plat::setFolderBrowseHandler(nullptr);
    EXPECT_EQ(plat::Folder_Browse(QStringLiteral("t"), nullptr, QString(), 1, QString()), QString());
    plat::setFolderBrowseHandler(testRun);
}
