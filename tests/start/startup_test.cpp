#include "start/startup.h"
#include "start_fixture.h"

using namespace start;

namespace {
class StartUp : public StartTest {};
}  // namespace

TEST_F(StartUp, FirstStartWithoutSettingsUsesTheProgramDrive)
{
    install(QStringLiteral("D"));
    project(QStringLiteral("D/KDM_siageデータ"), QStringLiteral("t6d_002_本社"), QStringLiteral("本社"));
    st().sheet.RoundKeta = 3;
    QStringList calls;
    StartServices sv;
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
    EXPECT_EQ(calls, (QStringList{QStringLiteral("list D:"), QStringLiteral("masters"), QStringLiteral("list D:"),
                                  QStringLiteral("data folder"), QStringLiteral("projects D:\\KDM_siageデータ")}));
    EXPECT_EQ(st().projects.KojiNameList[2], QStringLiteral("本社"));
    EXPECT_EQ(st().sheet.RoundKeta, 0);

    // Coming back from another screen reads nothing and shows the open project.
    QDir(drives->real(QStringLiteral("D/KDM_siageデータ"))).removeRecursively();
    calls.clear();
    EXPECT_EQ(StartFrm_Activate(sv), Activation::OpenProject);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(st().projects.KojiNameList[2], QStringLiteral("本社"));
}

TEST_F(StartUp, NoInstallShowsTheMessageAndEndsBeforeAnythingElse)
{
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
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("E:")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\積算\\データ")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/T6D_MasterDrv.dat"), {QStringLiteral("e:")});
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
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("D:")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\古い")});
    project(QStringLiteral("E/新"), QStringLiteral("t6d_003_c"), QStringLiteral("c"));
    StartServices sv = scriptedBrowser({QStringLiteral("E:\\新")});
    sv.oldKojiFolderConvert = [](const QString& p) { return !p.startsWith(QStringLiteral("D:")); };
    EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("E:\\新"));
    EXPECT_EQ(drives->readBytes(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat")), QByteArray("\"E:\"\r\n"));
    EXPECT_EQ(st().projects.KojiNameList[3], QStringLiteral("c"));
}

TEST_F(StartUp, StrayFileInTheDataFolderOpensTheChoice)
{
    install(QStringLiteral("C"));
    drives->writeBytes(QStringLiteral("C/KDM_siageデータ/memo.txt"), "x");
    StartServices sv = scriptedBrowser({QString()});
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("\\memo.txt"));
    EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\KDM_siageデータ"));
    EXPECT_EQ(answersLeft(), 0u);
}
