/*
 * Calls the core settings functions directly, without the start screen: finding the program drive,
 * reading the three settings files into the store, saving and deleting them, and making the master
 * library folder. Each test sets ProgDrv by hand where a function needs it, because the settings
 * files are read from and written to the program folder on that drive. Expected messages are
 * scripted with MsgScript. The root-only tests use AsOrdinaryUser to run steps without root's
 * rights over files owned by another user.
 */
#include "core/settings.h"
#include "start_fixture.h"
#include "support/as_ordinary_user.h"
#include "support/ordinary_user_tree.h"

#include <filesystem>
#include <optional>

using namespace start;

namespace {
// Groups the settings tests under their own suite name; it adds nothing to StartTest.
class Store : public StartTest {};
}  // namespace

TEST_F(Store, ProbeTakesTheFirstDriveInLetterOrder)
{
    // "EC" installs E before C yet gives C:, so letter order wins over install order.
    struct Case { QString installed; QString expected; } cases[] = {
        {QStringLiteral("DE"), QStringLiteral("D:")},
        {QStringLiteral("EC"), QStringLiteral("C:")},
        {QStringLiteral("Z"), QStringLiteral("Z:")},
    };
    for (const auto& c : cases) {
        // SetUp is called again for each case to give fresh drives and a reset state. TearDown
        // still runs once, at the end.
        SetUp();
        for (QChar l : c.installed) install(QString(l));
        EXPECT_EQ(core::ProgDrv_Probe(), c.expected) << c.installed.toStdString();
        // ProgDrv_Set stores what the probe found, so it must match the probe's result.
        ASSERT_TRUE(core::ProgDrv_Set());
        EXPECT_EQ(st().store.ProgDrv, c.expected);
    }
}

TEST_F(Store, ProbeSkipsAFolderOfTheExecutablesNameAndFindsTheNameInAnyCase)
{
    // C holds a folder named like the executable. That folder must be passed over in favour of F,
    // where the folder and file names differ only in case.
    mkdir(QStringLiteral("C/VODudoraRuvuvaz/kdmSiageMain.exe"));  // a folder, not the program
    drives->addDrive(QChar(u'F'));
    drives->writeBytes(QStringLiteral("F/vodudoraruvuvaz/KDMSIAGEMAIN.EXE"), "exe");
    EXPECT_EQ(core::ProgDrv_Probe(), QStringLiteral("F:"));
}

TEST_F(Store, NoInstallShowsTheInstallMessageAndTellsToEnd)
{
    MsgScript msg;
    msg.expect(plat::vbOK);
    // No drive has the program: the call returns false, shows the install message and leaves
    // ProgDrv empty.
    EXPECT_FALSE(core::ProgDrv_Set());
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_EQ(msg.shown[0].title, QStringLiteral("ｲﾝｽﾄｰﾙｴﾗｰ"));
    EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly + plat::vbExclamation);
    EXPECT_EQ(msg.shown[0].text,
              QStringLiteral("「楓丸くん仕上」が正常にインストールされていません。\r \r"
                             "ドライブはC:以外も設定できますが、\r \r"
                             "フォルダ名称は「VODudoraRuvuvaz」です。"));
    EXPECT_EQ(st().store.ProgDrv, QString());
}

TEST_F(Store, MissingOrEmptySettingsGiveTheDefaults)
{
    install(QStringLiteral("D"));
    st().store.ProgDrv = QStringLiteral("D:");
    // First no files at all, then files that hold nothing, an empty string or an empty line.
    core::StoreSettings_Read();
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\KDM_siageデータ"));
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("D:"));

    drives->writeBytes(QStringLiteral("D/VODudoraRuvuvaz/SiageDrv.dat"), "");
    drives->writeBytes(QStringLiteral("D/VODudoraRuvuvaz/SiageFrd.dat"), "\"\"\r\n");
    drives->writeBytes(QStringLiteral("D/VODudoraRuvuvaz/T6D_MasterDrv.dat"), "\r\n");
    // The store is cleared before the second read, and ProgDrv is put back because the read
    // locates the files through it.
    st().store = {};
    st().store.ProgDrv = QStringLiteral("D:");
    core::StoreSettings_Read();
    EXPECT_EQ(st().store.DataDrv, QStringLiteral("D:"));
    EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\KDM_siageデータ"));
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\KDM_siageデータ"));
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("D:"));
}

TEST_F(Store, ValidSettingsAreUsedAsRead)
{
    install(QStringLiteral("C"));
    drives->addDrive(QChar(u'E'));
    st().store.ProgDrv = QStringLiteral("C:");
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("E:")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat"), {QStringLiteral("d:")});
    core::StoreSettings_Read();
    // The folder file is missing: its default joins the drive that was read.
    EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\KDM_siageデータ"));
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("d:"));  // no change of letter case
}

TEST_F(Store, InvalidSettingsValuesGiveTheDefaults)
{
    install(QStringLiteral("C"));
    st().store.ProgDrv = QStringLiteral("C:");
    // Each case is written to both drive files. The state is not reset between cases, so each read
    // must overwrite every field with the default.
    struct Case { QString drive; QString folder; } cases[] = {
        {QStringLiteral("Q"), QStringLiteral("data")},           // no colon; no leading "\"
        {QStringLiteral("Q:\r\n"), QStringLiteral("\\x\r\n")},    // a quote left open
        {QStringLiteral("D"), QStringLiteral("\\a\\..\\b")},      // no colon; a ".." part
        {QStringLiteral("DD:"), QStringLiteral("\\.")},
        {QStringLiteral("1:"), QStringLiteral("\\")},             // the drive root is no folder
        {QStringLiteral(":D"), QStringLiteral("\\a/../../etc")},
        {QStringLiteral("D:\\x"), QStringLiteral("C:\\data")},
    };
    for (const auto& c : cases) {
        writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {c.drive});
        writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {c.folder});
        // The master drive file gets the same invalid value as the data drive.
        writeRecord(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat"), {c.drive});
        core::StoreSettings_Read();
        EXPECT_EQ(st().store.DataDrv, QStringLiteral("C:")) << c.drive.toStdString();
        EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\KDM_siageデータ")) << c.folder.toStdString();
        EXPECT_EQ(st().store.MasterDrv, QStringLiteral("C:")) << c.drive.toStdString();
    }
    // A drive that is not there is kept as read: the start-up tells the user of it.
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("Q:")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat"), {QStringLiteral("q:")});
    core::StoreSettings_Read();
    // A well-formed but absent drive is not replaced here; the message about it comes later, from
    // the start-up.
    EXPECT_EQ(st().store.DataDrv, QStringLiteral("Q:"));
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("q:"));
}

TEST_F(Store, SavedDataFolderReadsBackTheSame)
{
    install(QStringLiteral("C"));
    st().store.ProgDrv = QStringLiteral("C:");
    st().store.DataDrv = QStringLiteral("D:");
    st().store.DataFolder = QStringLiteral("\\仕上\\2024年");
    // Each value is written as one quoted record ending in CRLF, and the folder is encoded in
    // CP932.
    ASSERT_TRUE(core::DataDrvFrd_Save());
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")), QByteArray("\"D:\"\r\n"));
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat")),
              plat::cp932::encode(QStringLiteral("\"\\仕上\\2024年\"\r\n")));
    mkdir(QStringLiteral("D/仕上/2024年"));
    st().store.DataDrv.clear();
    st().store.DataFolder.clear();
    // The fields are cleared first so that the path can only come from the files.
    core::StoreSettings_Read();
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\仕上\\2024年"));

    // Delete removes both data-folder settings files; a second call with the files already gone
    // follows.
    core::DataDrvFrd_Delete();
    EXPECT_FALSE(exists(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")));
    EXPECT_FALSE(exists(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat")));
    core::DataDrvFrd_Delete();  // missing files are no failure
}

TEST_F(Store, SettingsThatCannotBeWrittenAreReported)
{
    // The program folder is missing, so neither file can be written.
    st().store.ProgDrv = QStringLiteral("C:");
    st().store.DataDrv = QStringLiteral("D:");
    st().store.DataFolder = QStringLiteral("\\data");
    MsgScript msg;
    // One message for each file that failed, naming its full path: the drive file first, then the
    // folder file.
    msg.expect(plat::vbOK, QStringLiteral("C:\\VODudoraRuvuvaz\\SiageDrv.dat"))
        .expect(plat::vbOK, QStringLiteral("C:\\VODudoraRuvuvaz\\SiageFrd.dat"));
    EXPECT_FALSE(core::DataDrvFrd_Save());
}

TEST_F(Store, MasterDriveFileIsWrittenAsGiven)
{
    install(QStringLiteral("C"));
    st().store.ProgDrv = QStringLiteral("C:");
    // A StoreState separate from the global store, so the write must take its value from the
    // argument.
    core::StoreState saved;
    saved.ProgDrv = QStringLiteral("C:");
    saved.MasterDrv = QStringLiteral("d:");
    ASSERT_TRUE(core::MasterDrvFile_Save(saved));
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat")), QByteArray("\"d:\"\r\n"));
    // settingRead returns the value without its quotes and with its case kept.
    EXPECT_EQ(core::settingRead(QStringLiteral("T6D_MasterDrv.dat")), QStringLiteral("d:"));
}

TEST_F(Store, MissingLibraryIsMadeSilently)
{
    st().store.ProgDrv = QStringLiteral("C:");
    st().store.MasterDrv = QStringLiteral("d:");
    // The library is made on D from lower-case d: without any message; a second call finds it
    // there and still returns true.
    EXPECT_TRUE(core::MasterLibrary_Make());
    EXPECT_TRUE(QFileInfo(drives->real(QStringLiteral("D/KDM_siageMaster"))).isDir());
    EXPECT_TRUE(core::MasterLibrary_Make());  // there already
}

TEST_F(Store, DriveThatCannotHoldTheLibraryFallsBackToTheProgramDrive)
{
    st().store.ProgDrv = QStringLiteral("C:");
    st().store.MasterDrv = QStringLiteral("D:");
    // A file of the library's name blocks the folder on D.
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster"), "a file in the way");
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("ドライブ D:"));
    // This still returns true once the program drive took over, with one message naming drive D:.
    EXPECT_TRUE(core::MasterLibrary_Make());
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("C:"));
    EXPECT_TRUE(QFileInfo(drives->real(QStringLiteral("C/KDM_siageMaster"))).isDir());
    // The blocking file is left as it was.
    EXPECT_EQ(drives->readBytes(QStringLiteral("D/KDM_siageMaster")), QByteArray("a file in the way"));
}

TEST_F(Store, ProgramDriveThatCannotHoldTheLibraryIsReported)
{
    st().store.ProgDrv = QStringLiteral("C:");
    st().store.MasterDrv = QStringLiteral("C:");
    drives->writeBytes(QStringLiteral("C/KDM_siageMaster"), "x");
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("マスターデータは使えません"));
    // With the program drive itself blocked there is no other drive left to use, so the call
    // returns false and reports it.
    EXPECT_FALSE(core::MasterLibrary_Make());
}

// Settings files that are there but cannot be read (a link in place of SiageDrv.dat, a folder
// in place of T6D_MasterDrv.dat) are told once, at start, naming each and why; their defaults
// serve this run and a readable one (SiageFrd.dat) is used as read. Nothing writes the defaults
// over them: deleting the data-folder settings (a data drive gone) leaves the unreadable file.
TEST_F(Store, SettingsFilesThatCannotBeReadAreToldAndLeftAsTheyStand)
{
    namespace fs = std::filesystem;
    install(QStringLiteral("C"));
    drives->addDrive(QChar(u'E'));
    st().store.ProgDrv = QStringLiteral("C:");
    // A real settings file elsewhere, holding a valid drive, so only the link itself can cause the
    // refusal.
    writeRecord(QStringLiteral("C/別の場所/SiageDrv.dat"), {QStringLiteral("E:")});
    const fs::path drv(drives->real(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")).toStdString());
    const fs::path mst(drives->real(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat")).toStdString());
    fs::create_symlink(drives->real(QStringLiteral("C/別の場所/SiageDrv.dat")).toStdString(), drv);
    fs::create_directory(mst);
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\データ")});

    // The expected reasons are built as FsResult values, so the message can be checked against
    // their failureLine text.
    const plat::FsResult whyDrv =
        plat::FsResult::failure(plat::FsCause::SymLink, QStringLiteral("C:\\VODudoraRuvuvaz\\SiageDrv.dat"));
    const plat::FsResult whyMst =
        plat::FsResult::failure(plat::FsCause::IsAFolder, QStringLiteral("C:\\VODudoraRuvuvaz\\T6D_MasterDrv.dat"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, whyDrv.failureLine());
        core::StoreSettings_Read();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("仕上積算 設定ファイル"));
        EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly + plat::vbExclamation);
        // The message lists the values in force: the default drive C: joined with the readable
        // folder, and the default master drive.
        EXPECT_TRUE(msg.shown[0].text.contains(QStringLiteral("\r　データフォルダ：C:\\データ\r　マスターのドライブ：C:\r")))
            << msg.shown[0].text.toStdString();
        // The failure lines close the message, the drive file's first and the master file's
        // second.
        EXPECT_TRUE(msg.shown[0].text.endsWith(QChar(u'\r') + whyDrv.failureLine() + QChar(u'\r') +
                                               whyMst.failureLine()))
            << msg.shown[0].text.toStdString();
    }
    EXPECT_EQ(st().store.DataDrv, QStringLiteral("C:"));
    EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\データ"));
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\データ"));
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("C:"));

    {
        MsgScript none;
        // Delete returns true even though the link cannot be removed.
        EXPECT_TRUE(core::DataDrvFrd_Delete());
    }
    EXPECT_TRUE(fs::is_symlink(drv));
    // The target behind the link still holds its original bytes.
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/別の場所/SiageDrv.dat")), TempDrives::recordBytes({QStringLiteral("E:")}));
    EXPECT_FALSE(exists(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat")));
    // The folder standing in for the master file is left in place.
    EXPECT_TRUE(fs::is_directory(mst));
}

// As the ordinary user, a settings file of another owner at 0600 in the user's own program
// folder is told and left by the delete; once the user chooses a data folder, the choice is
// written in its place.
TEST_F(Store, AnotherOwnersSettingsFileIsToldAndOnlyAChosenValueReplacesIt)
{
    // Acting as another user needs root, to change the effective user.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    namespace fs = std::filesystem;
    install(QStringLiteral("C"));
    st().store.ProgDrv = QStringLiteral("C:");
    OrdinaryUserTree owned(drives->root());
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\他人のデータ")});
    const QString rel = QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat");
    // Mode 0600 on a file written by the root process, so the ordinary user cannot read it.
    fs::permissions(drives->real(rel).toStdString(), fs::perms(0600));
    const QByteArray theirs = drives->readBytes(rel);
    const plat::FsResult why =
        plat::FsResult::failure(plat::FsCause::AccessDenied, QStringLiteral("C:\\VODudoraRuvuvaz\\SiageFrd.dat"));
    MsgScript msg;
    // A single message, giving access denied for the folder file.
    msg.expect(plat::vbOK, why.failureLine());
    {
        AsOrdinaryUser user;
        core::StoreSettings_Read();
        // Delete returns true while the other owner's file stays byte for byte, as checked below.
        EXPECT_TRUE(core::DataDrvFrd_Delete());
    }
    // The unreadable folder setting gives way to the default folder on the program drive.
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\KDM_siageデータ"));
    EXPECT_EQ(drives->readBytes(rel), theirs);

    st().store.DataDrv = QStringLiteral("D:");
    st().store.DataFolder = QStringLiteral("\\選んだデータ");
    {
        AsOrdinaryUser user;
        // An explicit save as the ordinary user does replace the file with the chosen folder.
        EXPECT_TRUE(core::DataDrvFrd_Save());
    }
    EXPECT_EQ(drives->readBytes(rel), TempDrives::recordBytes({QStringLiteral("\\選んだデータ")}));
}
