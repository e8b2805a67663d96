/*
 * Drives StartFrm_Activate, the start-screen entry, over temporary drives that StartTest lays out.
 * Each test installs the program on a drive, writes settings files and project or master folders,
 * scripts the message boxes and the folder browser, then checks the returned Activation, the store
 * paths in core::state() and what is left on disk. Injected StartServices callbacks record which
 * steps run and in what order; realSteps swaps in the real steps through StoreSteps_Install. A
 * test that calls core::resetState between phases is modelling a fresh start, because a second
 * activation without a reset returns OpenProject and runs no step.
 */
#include "start/migrate.h"
#include "start/startup.h"
#include "start_fixture.h"
#include "support/as_ordinary_user.h"

#include <QDirIterator>

#include <filesystem>

#include <sys/stat.h>

using namespace start;

namespace {
// Adds nothing to StartTest; it only gives these tests their own suite name.
class StartUp : public StartTest {};
}  // namespace

TEST_F(StartUp, FirstStartWithoutSettingsUsesTheProgramDrive)
{
    // Only D holds the executable, so D: becomes the program drive. With no settings files, the
    // data path and the master drive both default to D:.
    install(QStringLiteral("D"));
    project(QStringLiteral("D/KDM_siageデータ"), QStringLiteral("t6d_002_本社"), QStringLiteral("本社"));
    // Set to a non-zero value so the check below shows that the first activation resets it to 0.
    st().sheet.RoundKeta = 3;
    QStringList calls;
    StartServices sv;
    // The listing also logs the master drive in force when it runs, so "list D:" proves MasterDrv
    // is already D: at the first listing.
    sv.listMasterSets = [&] { calls << QStringLiteral("list ") + st().store.MasterDrv; };
    sv.oldMasterFolderConvert = [&] { calls << QStringLiteral("masters"); };
    sv.oldDataFolderRename = [&] { calls << QStringLiteral("data folder"); };
    sv.oldKojiFolderConvert = [&](const QString& p) {
        calls << QStringLiteral("projects ") + p;
        return true;
    };

    EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
    EXPECT_EQ(st().store.ProgDrv, QStringLiteral("D:"));
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\KDM_siageデータ"));
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("D:"));
    EXPECT_TRUE(QFileInfo(drives->real(QStringLiteral("D/KDM_siageMaster"))).isDir());
    // The master sets are listed both before and after the old master conversion, and the old
    // project folders are converted only after the data folder rename, with the full data path.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("list D:"), QStringLiteral("masters"), QStringLiteral("list D:"),
                                  QStringLiteral("data folder"), QStringLiteral("projects D:\\KDM_siageデータ")}));
    // The folder t6d_002_本社 fills slot 2, so the slot follows the number in the folder name;
    // t6d_003 and t6d_004 give slots 3 and 4 further down.
    EXPECT_EQ(st().projects.KojiNameList[2], QStringLiteral("本社"));
    EXPECT_EQ(st().sheet.RoundKeta, 0);

    // Coming back from another screen reads nothing and shows the open project.
    QDir(drives->real(QStringLiteral("D/KDM_siageデータ"))).removeRecursively();
    calls.clear();
    // The data folder is gone, yet the second activation still shows the open project, proving
    // nothing was read again.
    EXPECT_EQ(StartFrm_Activate(sv), Activation::OpenProject);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(st().projects.KojiNameList[2], QStringLiteral("本社"));
}

TEST_F(StartUp, NoInstallShowsTheMessageAndEndsBeforeAnythingElse)
{
    // No drive has the program, so the install message must end the start before any listing,
    // settings read or library folder.
    bool listed = false;
    StartServices sv;
    sv.listMasterSets = [&] { listed = true; };
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("正常にインストールされていません"));
    EXPECT_EQ(StartFrm_Activate(sv), Activation::EndProgram);
    EXPECT_FALSE(listed);
    EXPECT_TRUE(st().store.DataPath.isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("C/KDM_siageMaster")));
}

TEST_F(StartUp, SettingsNameTheDataFolderAndTheMasterDrive)
{
    install(QStringLiteral("C"));
    drives->addDrive(QChar(u'E'));
    // The drive file names E:, the folder file \積算\データ, and the master file lower-case e:, which
    // is kept with its case.
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("E:")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\積算\\データ")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat"), {QStringLiteral("e:")});
    // Only the parent exists here, so the check below shows the start creating the データ folder
    // itself.
    mkdir(QStringLiteral("E/積算"));
    EXPECT_EQ(StartFrm_Activate(StartServices{}), Activation::ProjectList);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\積算\\データ"));
    EXPECT_TRUE(QFileInfo(drives->real(QStringLiteral("E/積算/データ"))).isDir());
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("e:"));
    EXPECT_TRUE(QFileInfo(drives->real(QStringLiteral("E/KDM_siageMaster"))).isDir());
}

TEST_F(StartUp, UnsearchableDataFolderDeletesTheSettingsAndAsksForAnother)
{
    install(QStringLiteral("C"));
    drives->addDrive(QChar(u'E'));
    // D is never added as a drive, so the saved data folder D:\古い cannot be searched.
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("D:")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\古い")});
    project(QStringLiteral("E/新"), QStringLiteral("t6d_003_c"), QStringLiteral("c"));
    StartServices sv = scriptedBrowser({QStringLiteral("E:\\新")});
    // Conversion fails for any path on D:, which sends the start to the browser; the path it
    // picked on E: converts.
    sv.oldKojiFolderConvert = [](const QString& p) { return !p.startsWith(QStringLiteral("D:")); };
    EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\新"));
    // The chosen drive replaces the old setting as one quoted value with CRLF.
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")), QByteArray("\"E:\"\r\n"));
    EXPECT_EQ(st().projects.KojiNameList[3], QStringLiteral("c"));
}

TEST_F(StartUp, StrayFileInTheDataFolderOpensTheChoice)
{
    install(QStringLiteral("C"));
    // A loose file directly in the default data folder; the message names it relative to that
    // folder.
    drives->writeBytes(QStringLiteral("C/KDM_siageデータ/memo.txt"), "x");
    // An empty answer is a cancelled browser, so the default path stays in use.
    StartServices sv = scriptedBrowser({QString()});
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("\\memo.txt"));
    EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\KDM_siageデータ"));
    // Zero answers left proves the browser was opened exactly once.
    EXPECT_EQ(answersLeft(), 0u);
}

TEST_F(StartUp, TheFirstStartClearsWhatWriteBacksLeftInTheLibrary)
{
    install(QStringLiteral("D"));
    project(QStringLiteral("D/KDM_siageデータ"), QStringLiteral("t6d_002_本社"), QStringLiteral("本社"));
    // A write-back cut short before its new set took the place, one cut short after, and the
    // old set of a finished one that could not be deleted then.
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/~siage_old_T6M001_内装/MasterName.t6d"), "a");
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/T6M002_外装/MasterName.t6d"), "new");
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/~siage_old_T6M002_外装/MasterName.t6d"), "old");
    // The deleted set's old copy is removed without being named in the message.
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/~siage_del_T6M003_基本/JKkmk001/KmkName.t6d"), "x");
    QStringList listed;
    StartServices sv;
    // Snapshots the library when the lists are read, to prove the clean-up came first.
    sv.listMasterSets = [&] {
        listed = QDir(drives->real(QStringLiteral("D/KDM_siageMaster"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    // A write-back's copy cut short before its swap, and the shadow of a set edit cut short.
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/~siage_new/MasterName.t6d"), "copy");
    // Both new-set shadows must go as well; the final listing holds only the two real sets.
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/~siage_new_T6M002_外装/MasterName.t6d"), "edit");
    {
        // One message tells which set came back and which old set went.
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("書き戻しが途中で止まっていました"));
        EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
        ASSERT_EQ(msg.shown.size(), 1u);
        const QString text = msg.shown[0].text;
        const qsizetype back = text.indexOf(QStringLiteral("書き戻す前のマスターデータに戻しました"));
        const qsizetype gone = text.indexOf(QStringLiteral("書き戻す前のマスターデータを削除しました"));
        ASSERT_GE(back, 0);
        ASSERT_GT(gone, back);
        // The restored set must be named only between the two headings, and the removed old set
        // only after the second.
        EXPECT_EQ(text.mid(back, gone - back).count(QStringLiteral("T6M001_内装")), 1) << text.toStdString();
        EXPECT_EQ(text.mid(gone).count(QStringLiteral("T6M002_外装")), 1) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("T6M003"))) << text.toStdString();
        // Only the information bit is checked, not the whole style.
        EXPECT_EQ(msg.shown[0].style & plat::vbInformation, int(plat::vbInformation));
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M002_外装")}));
    EXPECT_EQ(QDir(drives->real(QStringLiteral("D/KDM_siageMaster"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("T6M001_内装"), QStringLiteral("T6M002_外装")}));
    EXPECT_EQ(drives->readBytes(QStringLiteral("D/KDM_siageMaster/T6M001_内装/MasterName.t6d")), QByteArray("a"));
    EXPECT_EQ(drives->readBytes(QStringLiteral("D/KDM_siageMaster/T6M002_外装/MasterName.t6d")), QByteArray("new"));
}

TEST_F(StartUp, AnOldSetTheStartCannotDeleteIsReported)
{
    // Acting as another user needs root, to change the effective user.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    install(QStringLiteral("D"));
    project(QStringLiteral("D/KDM_siageデータ"), QStringLiteral("t6d_002_本社"), QStringLiteral("本社"));
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/~siage_del_T6M003_基本/JKkmk001/KmkName.t6d"), "x");
    // ClearAside is called directly here, not through activation, so the drives it reads are set
    // by hand.
    st().store.ProgDrv = QStringLiteral("D:");
    st().store.MasterDrv = QStringLiteral("D:");
    namespace fs = std::filesystem;
    // The root and the path down to the set are opened to 0755 so the ordinary user can reach the
    // set.
    for (const QString& rel : {QString(), QStringLiteral("D"), QStringLiteral("D/KDM_siageMaster"),
                               QStringLiteral("D/KDM_siageMaster/~siage_del_T6M003_基本")})
        fs::permissions(drives->real(rel).toStdString(), fs::perms(0755));
    // With write permission removed from JKkmk001, an ordinary user cannot remove KmkName.t6d, so
    // the set cannot be deleted.
    fs::permissions(drives->real(QStringLiteral("D/KDM_siageMaster/~siage_del_T6M003_基本/JKkmk001")).toStdString(),
                    fs::perms(0555));
    {
        MsgScript msg;
        // The failure message names the set that remained, by its drive path.
        msg.expect(plat::vbOK, QStringLiteral("D:\\KDM_siageMaster\\~siage_del_T6M003_基本"));
        AsOrdinaryUser user;
        MasterLibrary_ClearAside();
    }
    // The same call as root succeeds and shows no message; the MsgScript has already gone out of
    // scope.
    MasterLibrary_ClearAside();  // as root it goes, without a word
    EXPECT_FALSE(exists(QStringLiteral("D/KDM_siageMaster/~siage_del_T6M003_基本")));
}

// What deletes cut short left aside goes with the first start, before the lists are read; what
// cannot go is named with why, each in the message of its own list.
TEST_F(StartUp, TheFirstStartClearsWhatDeletesLeftAside)
{
    install(QStringLiteral("D"));
    project(QStringLiteral("D/KDM_siageデータ"), QStringLiteral("t6d_002_本社"), QStringLiteral("本社"));
    // A project left in the data folder's delete area must go completely and never be listed.
    drives->writeBytes(QStringLiteral("D/KDM_siageデータ/~siage_delete/t6d_001_旧/Room001/床.T6d"), "rest");
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/~siage_delete/T6M003_基本/JKkmk001/KmkName.t6d"), "rest");
    drives->writeBytes(QStringLiteral("D/KDM_siageMaster/~siage_delete/T6M004_外装/MasterName.t6d"), "kept");
    const QString kept = QStringLiteral("D/KDM_siageMaster/~siage_delete/T6M004_外装/MasterName.t6d");
    // A read-only file keeps T6M004 in the delete area, and the message gives read-only as the
    // reason.
    ASSERT_EQ(::chmod(QFile::encodeName(drives->real(kept)).constData(), 0444), 0);
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        EXPECT_EQ(StartFrm_Activate(StartServices{}), Activation::ProjectList);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text,
                  QStringLiteral("前回、削除が途中で止まったマスターデータの残りを削除できませんでした。\r"
                                 "  D:\\KDM_siageMaster\\~siage_delete\\T6M004_外装\r"
                                 "  原因：読み取り専用のため、削除しませんでした 「D:\\KDM_siageMaster\\~siage_delete\\T6M004_外装\\MasterName.t6d」\r\r"
                                 "読み取り専用のファイルやフォルダは削除しません。\r削除するときは、読み取り専用を外して下さい。\r"
                                 "次に起動するときに、もう一度削除します。"));
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("仕上積算 ﾏｽﾀｰﾃﾞｰﾀ"));
    }
    // Only the real project remains: the delete area itself is gone from the data folder.
    EXPECT_EQ(entries(QStringLiteral("D/KDM_siageデータ")), QStringList{QStringLiteral("t6d_002_本社")});
    EXPECT_EQ(entries(QStringLiteral("D/KDM_siageMaster/~siage_delete")), QStringList{QStringLiteral("T6M004_外装")});
    EXPECT_EQ(drives->readBytes(kept), QByteArray("kept"));
    EXPECT_EQ(st().projects.KojiNameList[2], QStringLiteral("本社"));
    // Slot 1 stays empty, so t6d_001_旧 under the delete area was never scanned as a project.
    EXPECT_TRUE(st().projects.KojiFolderList[1].isEmpty());
}

TEST_F(StartUp, TheFirstStartClearsTheMergedMasterFilesThatARunLeft)
{
    // A run ended with the totals open (a whole set), or while it wrote them (a job file and a
    // temporary file beside them).
    install(QStringLiteral("C"));
    // Five MasterDMY0 files from 01 to 05, each holding one CSV line.
    for (int p = 1; p <= 5; ++p)
        drives->writeBytes(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY0%1.t6d").arg(p), "\"F01\",1\r\n");
    drives->writeBytes(QStringLiteral("C/VODudoraRuvuvaz/MasterDMYJob.t6d"), "5\r\n");
    drives->writeBytes(QStringLiteral("C/VODudoraRuvuvaz/~siage_MasterDMY02.t6d.Ab12Cd"), "half");
    EXPECT_EQ(StartFrm_Activate(StartServices{}), Activation::ProjectList);
    // Hidden files are included so that nothing left over escapes the check; all three leftover
    // forms contain MasterDMY.
    const QStringList left = QDir(drives->real(QStringLiteral("C/VODudoraRuvuvaz"))).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.filter(QStringLiteral("MasterDMY")).isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

namespace {

// The start-up as the start screen runs it: the real listing and conversions, the browser
// scripted by the test.
StartServices realSteps(StartServices sv)
{
    // Takes sv by value and returns it filled in, so a call can wrap the result of
    // scriptedBrowser.
    StoreSteps_Install(sv);
    return sv;
}

// Every name below a folder of the drive root that holds a control character.
QStringList namesWithControlCharacters(const QString& root)
{
    QStringList out;
    // Walks every entry below root, hidden and system ones included, through all subfolders.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        for (QChar c : name)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                out << name.toUtf8().toHex();
                break;
            }
    }
    return out;
}

}  // namespace

TEST_F(StartUp, AGoneDataDriveIsToldAndTheChoiceOpens)
{
    // Three starts in a row: a folder chosen, the choice cancelled, then a start with no settings.
    install(QStringLiteral("C"));
    drives->addDrive(QChar(u'E'));
    project(QStringLiteral("C/KDM_siageデータ"), QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    project(QStringLiteral("E/仕上データ"), QStringLiteral("t6d_004_別館"), QStringLiteral("別館"));
    const auto settings = [&] {
        // Q is never added, so the saved data drive is missing.
        writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("Q:")});
        writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\積算データ")});
    };
    const QString told = QStringLiteral(
        "データのドライブ Q: が見つかりません。\r（設定されているデータフォルダ：Q:\\積算データ）\r\r"
        "楓丸仕上データのフォルダを選んで下さい。\r選ばないときは C:\\KDM_siageデータ を使います。");

    // A folder is chosen: it is saved, converted, scanned and listed.
    settings();
    {
        StartServices sv = realSteps(scriptedBrowser({QStringLiteral("E:\\仕上データ")}));
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("データのドライブ Q: が見つかりません。"));
        EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].text, told);
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("仕上積算 ﾃﾞｰﾀﾄﾞﾗｲﾌﾞ"));
        EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly + plat::vbExclamation);
    }
    EXPECT_EQ(answersLeft(), 0u);
    // The browser's title is the default path it falls back to.
    EXPECT_EQ(browseTitles, QStringList{QStringLiteral("C:\\KDM_siageデータ")});
    EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\仕上データ"));
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")), QByteArray("\"E:\"\r\n"));
    // The folder setting is saved as CP932, quoted, with CRLF.
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat")),
              plat::cp932::encode(QStringLiteral("\"\\仕上データ\"\r\n")));
    EXPECT_EQ(st().projects.KojiNameList[4], QStringLiteral("別館"));
    // Slot 1 belongs to a project on C, so it must stay empty while E's folder is in use.
    EXPECT_EQ(st().projects.KojiNameList[1], QString());  // not the program drive's projects
    // The missing drive must not be created as a folder on the way.
    EXPECT_FALSE(exists(QStringLiteral("Q")));

    // Cancelled: both settings files are gone, and the program drive's data folder is listed,
    // now that the user has been told so.
    core::resetState();
    browseTitles.clear();
    settings();
    {
        StartServices sv = realSteps(scriptedBrowser({QString()}));
        MsgScript msg;
        msg.expect(plat::vbOK, told);
        EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
    }
    EXPECT_EQ(browseTitles.size(), 1);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\KDM_siageデータ"));
    EXPECT_FALSE(exists(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")));
    EXPECT_FALSE(exists(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat")));
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社"));

    // The next start asks nothing: the settings are the defaults now.
    core::resetState();
    // scriptedBrowser's handler stays installed with no answers left, so any browser opening here
    // would fail the test.
    EXPECT_EQ(StartFrm_Activate(realSteps(StartServices{})), Activation::ProjectList);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\KDM_siageデータ"));
}

TEST_F(StartUp, AGoneMasterDriveIsToldWithTheDriveUsedInstead)
{
    install(QStringLiteral("C"));
    // Lower case q: on disk; the message shows it as Q:.
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat"), {QStringLiteral("q:")});
    {
        MsgScript msg;
        msg.expect(plat::vbOK);
        EXPECT_EQ(StartFrm_Activate(realSteps(StartServices{})), Activation::ProjectList);
        ASSERT_EQ(msg.shown.size(), 1u);
        // The message gives the missing drive in upper case and names the program drive used in
        // its place.
        EXPECT_EQ(msg.shown[0].text, QStringLiteral("マスターデータのドライブ Q: が見つかりません。\r"
                                                    "ドライブ C: のマスターデータを使います。"));
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("仕上積算 ﾏｽﾀｰﾄﾞﾗｲﾌﾞ"));
        EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly + plat::vbExclamation);
    }
    EXPECT_EQ(st().store.MasterDrv, QStringLiteral("C:"));
    EXPECT_TRUE(QFileInfo(drives->real(QStringLiteral("C/KDM_siageMaster"))).isDir());
    // The settings file keeps the drive for the day it is back.
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat")), QByteArray("\"q:\"\r\n"));
}

TEST_F(StartUp, ADamagedDataFolderSettingTakesTheDefaultAndMakesNoStrangeFolder)
{
    install(QStringLiteral("C"));
    project(QStringLiteral("C/KDM_siageデータ"), QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    // Each value is written as raw bytes, not through writeRecord, so it can carry broken quoting
    // and control bytes.
    const QByteArray damaged[] = {
        QByteArray("\"\\x\r\n"),             // the quote not closed: the line end joins the value
        QByteArray("\"\\x\r\n\r\n"),
        QByteArray("\"\\a\0b\"\r\n", 8),      // NUL
        QByteArray("\"\\a\tb\"\r\n"),         // TAB
        QByteArray("\"\\a\x1b" "b\"\r\n"),    // ESC
        QByteArray("\"\\a\x7f" "b\"\r\n"),    // DEL
        QByteArray("\"\\\x1b\"\r\n"),
    };
    for (const QByteArray& bytes : damaged) {
        // Reset for each case, so every read starts from empty settings, as a new start would.
        core::resetState();
        drives->writeBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), bytes);
        // The hex of the case's bytes identifies a failing case in the output.
        EXPECT_EQ(StartFrm_Activate(realSteps(StartServices{})), Activation::ProjectList) << bytes.toHex().data();
        EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\KDM_siageデータ")) << bytes.toHex().data();
        EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\KDM_siageデータ")) << bytes.toHex().data();
        EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社")) << bytes.toHex().data();
        // No case may leave a folder or file whose name contains a control character anywhere
        // under the drives.
        EXPECT_EQ(namesWithControlCharacters(drives->root()), QStringList()) << bytes.toHex().data();
    }
    // C holds only the library, the data folder and the program folder, so no damaged value made a
    // folder of its own.
    EXPECT_EQ(entries(QStringLiteral("C")),
              (QStringList{QStringLiteral("KDM_siageMaster"), QStringLiteral("KDM_siageデータ"),
                           QStringLiteral("VODudoraRuvuvaz")}));
}
