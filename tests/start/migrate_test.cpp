#include "project_fixture.h"

#include "start/migrate.h"
#include "start/startup.h"
#include "core/settings.h"

#include <filesystem>

using namespace start;

namespace {

class Migrate : public ProjectTest {
protected:
    // An old master folder number i at the root of C: with a set name (none: no name file).
    void oldMaster(int i, const QString& setName, bool nameFile = true)
    {
        const QString f = QStringLiteral("C/KDMsiageMSTR_0%1").arg(i);
        if (nameFile) {
            masterSet(QStringLiteral("C"), QStringLiteral("KDMsiageMSTR_0%1").arg(i), setName);
        } else {
            writeRecord(f + QStringLiteral("/JKkmk001/KmkName.t6d"), {QStringLiteral("内装")});
        }
    }
    void listLibrary() { core::MasterSets_List(core::state().store, core::state().master); }
    QStringList library() { return entries(kLibRel); }
};

}  // namespace

TEST_F(Migrate, OldMasterFoldersAreCopiedIntoTheLibraryOrPassedOver)
{
    librarySet(QStringLiteral("T6M007_標準"), QStringLiteral("標準"));
    librarySet(QStringLiteral("T6M001_A"), QStringLiteral("A"));
    librarySet(QStringLiteral("T6M004_abcd"), QStringLiteral("abcd"));
    oldMaster(1, QStringLiteral("B"));        // copied beside T6M001_A
    oldMaster(2, QStringLiteral("ABC"));      // not taken: case counts
    oldMaster(3, QStringLiteral("標準"));     // taken by T6M007_標準
    oldMaster(4, QStringLiteral("abc"));      // taken: contained in T6M004_abcd
    oldMaster(5, QString(), false);           // no name file
    oldMaster(6, QStringLiteral("同名"));     // 6 and 8 share a name: both copied
    oldMaster(8, QStringLiteral("同名"));
    listLibrary();

    OldMasterFolder_Convert();

    EXPECT_EQ(library(), (QStringList{
        QStringLiteral("T6M001_A"), QStringLiteral("T6M001_B"), QStringLiteral("T6M002_ABC"),
        QStringLiteral("T6M004_abcd"), QStringLiteral("T6M006_同名"), QStringLiteral("T6M007_標準"),
        QStringLiteral("T6M008_同名")}));
    EXPECT_EQ(tree(kLibRel + QStringLiteral("/T6M001_B")), tree(QStringLiteral("C/QKDMsiageMSTR_01")));
    for (int i : {1, 2, 3, 4, 5, 6, 8}) {
        EXPECT_FALSE(exists(QStringLiteral("C/KDMsiageMSTR_0%1").arg(i))) << i;
        EXPECT_TRUE(exists(QStringLiteral("C/QKDMsiageMSTR_0%1").arg(i))) << i;
    }
    // Once per old folder: hint, bar under it, events, value, shown; the bar hidden at the end.
    EXPECT_EQ(wait.log.first(), QStringLiteral("bar range 0..9"));
    EXPECT_EQ(wait.log.mid(1, 5), (QStringList{QStringLiteral("hint show しばらくお待ち下さい"),
                                                QStringLiteral("bar under hint"), QStringLiteral("events"),
                                                QStringLiteral("bar 1"), QStringLiteral("bar show")}));
    EXPECT_EQ(wait.log.count(QStringLiteral("events")), 7);
    EXPECT_EQ(wait.log.last(), QStringLiteral("bar hide"));

    // The next listing moves one of the two sets numbered 001 to the first free number.
    listLibrary();
    EXPECT_TRUE(library().contains(QStringLiteral("T6M003_B")) ||
                library().contains(QStringLiteral("T6M003_A")));

    // A later start finds nothing more to convert.
    wait.log.clear();
    OldMasterFolder_Convert();
    EXPECT_EQ(wait.log, (QStringList{QStringLiteral("bar range 0..9"), QStringLiteral("bar hide")}));
}

TEST_F(Migrate, SetNameThatCannotBeAFolderNameIsNotCopied)
{
    // The name file of an old set holds a path.
    drives->writeBytes(QStringLiteral("C/KDMsiageMSTR_02/MasterName.t6d"),
                       plat::cp932::encode(QStringLiteral("\"..\\..\\D\\x\",\"1998-08-15\"\r\n")));
    listLibrary();
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("フォルダ名に使えません"));
    OldMasterFolder_Convert();
    EXPECT_TRUE(library().isEmpty());
    EXPECT_EQ(entries(QStringLiteral("C")), (QStringList{QStringLiteral("KDM_siageMaster"),
                                                         QStringLiteral("QKDMsiageMSTR_02")}));
    EXPECT_EQ(entries(QStringLiteral("D")), QStringList{QStringLiteral("KDM_siageデータ")});
}

TEST_F(Migrate, OldMasterFolderThatCannotBeRenamedIsReported)
{
    oldMaster(3, QStringLiteral("旧"));
    mkdir(QStringLiteral("C/QKDMsiageMSTR_03"));
    listLibrary();
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("QKDMsiageMSTR_03"));
    OldMasterFolder_Convert();
    EXPECT_EQ(library(), QStringList{QStringLiteral("T6M003_旧")});
    EXPECT_TRUE(exists(QStringLiteral("C/KDMsiageMSTR_03")));
}

TEST_F(Migrate, OldDataFolderGetsTheCurrentNameForThisRun)
{
    QDir(drives->real(kDataRel)).removeRecursively();
    project(QStringLiteral("D/KDMsiageデータ"), QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    st().store.DataFolder = QStringLiteral("\\他のフォルダ");
    st().store.DataPath = QStringLiteral("D:\\他のフォルダ");
    OldDataFolder_Rename();
    EXPECT_EQ(st().store.DataPath, kData);
    EXPECT_EQ(st().store.DataFolder, QStringLiteral("\\他のフォルダ"));
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/t6d_001_本社/tytle.T6d")));
    EXPECT_FALSE(exists(QStringLiteral("D/KDMsiageデータ")));

    // Both names present: reported, the old one stays, DataPath is not changed.
    mkdir(QStringLiteral("D/KDMsiageデータ"));
    st().store.DataPath = QStringLiteral("D:\\他のフォルダ");
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("KDM_siageデータ"));
    OldDataFolder_Rename();
    EXPECT_EQ(st().store.DataPath, QStringLiteral("D:\\他のフォルダ"));
    EXPECT_TRUE(exists(QStringLiteral("D/KDMsiageデータ")));
}

TEST_F(Migrate, OldProjectFoldersAreNumberedNamedOrRemoved)
{
    project(kDataRel, QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    project(kDataRel, QStringLiteral("T6d_002_旧館"), QStringLiteral("旧館"));
    project(kDataRel, QStringLiteral("T6d05"), QStringLiteral("A棟 改修"));
    project(kDataRel, QStringLiteral("t6d06"), QStringLiteral("B棟"));    // any letter case
    mkdir(kDataRel + QStringLiteral("/T6d07"));                          // empty: removed
    writeRecord(kDataRel + QStringLiteral("/T6d08/Room001/RoomPlate.t6d"),  // no title: stays
                {QStringLiteral("1F"), QStringLiteral("倉庫"), QStringLiteral("001")});
    project(kDataRel, QStringLiteral("T6d09"), QString(60, QChar(0x9928)));   // cut to 40 bytes
    writeRecord(kDataRel + QStringLiteral("/T6d10/tytle.t6d"),              // unusable name
                {QStringLiteral("a\tb"), QString(), QString(), QString(), QString()});

    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("フォルダ名に使えません"));
    EXPECT_TRUE(OldKojiFolder_Convert(kData));
    QStringList expected{
        QStringLiteral("t6d_001_本社"), QStringLiteral("T6d_002_旧館"), QStringLiteral("T6d_003_A棟_改修"),
        QStringLiteral("T6d_004_B棟"), QStringLiteral("T6d_005_") + QString(20, QChar(0x9928)),
        QStringLiteral("T6d08"), QStringLiteral("T6d10")};
    expected.sort();
    EXPECT_EQ(entries(kDataRel), expected);
    EXPECT_EQ(st().projects.KojiNameList[5], QStringLiteral("A棟_改修"));  // the working store

    // The list finds the converted projects.
    scan();
    EXPECT_EQ(st().projects.KojiNameList[3], QStringLiteral("A棟_改修"));
    EXPECT_EQ(st().projects.KojiNameList[4], QStringLiteral("B棟"));
}

// An old project folder whose title file is there but cannot be read (a link in its place) is
// told, naming it and why; it is neither renamed nor removed, and the next start looks at it
// again. The folders after it are converted as ever.
TEST_F(Migrate, AnOldProjectWhoseTitleCannotBeReadStaysAndIsTold)
{
    namespace fs = std::filesystem;
    project(QStringLiteral("D/別の場所"), QStringLiteral("t"), QStringLiteral("本社"));
    mkdir(kDataRel + QStringLiteral("/T6d01"));
    fs::create_symlink(drives->real(QStringLiteral("D/別の場所/t/tytle.T6d")).toStdString(),
                       drives->real(kDataRel + QStringLiteral("/T6d01/tytle.t6d")).toStdString());
    project(kDataRel, QStringLiteral("T6d02"), QStringLiteral("旧館"));
    const plat::FsResult why = plat::FsResult::failure(plat::FsCause::SymLink, kData + QStringLiteral("\\t6d01\\tytle.t6d"));
    MsgScript msg;
    msg.expect(plat::vbOK, why.failureLine());
    EXPECT_TRUE(OldKojiFolder_Convert(kData));
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_TRUE(msg.shown[0].text.startsWith(QStringLiteral("旧工事フォルダ 「") + kData +
                                             QStringLiteral("\\T6d01」 の工事名称ファイルを読めません。")))
        << msg.shown[0].text.toStdString();
    EXPECT_EQ(entries(kDataRel), (QStringList{QStringLiteral("T6d01"), QStringLiteral("T6d_001_旧館")}));
    EXPECT_TRUE(fs::is_symlink(drives->real(kDataRel + QStringLiteral("/T6d01/tytle.t6d")).toStdString()));
}

TEST_F(Migrate, DataFolderThatCannotBeSearchedFails)
{
    EXPECT_FALSE(OldKojiFolder_Convert(QStringLiteral("Q:\\KDM_siageデータ")));  // no drive Q:
    EXPECT_FALSE(OldKojiFolder_Convert(QStringLiteral("D:\\a\\..\\b")));
    EXPECT_TRUE(OldKojiFolder_Convert(QStringLiteral("D:\\まだ無い")));  // nothing to convert
}

TEST_F(Migrate, FirstStartConvertsEveryOldLayout)
{
    install(QStringLiteral("C"));
    core::resetState();
    // The settings name the data drive D:, where the old data folder lies.
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("D:")});
    oldMaster(1, QStringLiteral("標準"));
    project(QStringLiteral("D/KDMsiageデータ"), QStringLiteral("T6d01"), QStringLiteral("本社"));
    QDir(drives->real(kDataRel)).removeRecursively();

    StartServices sv;
    StoreSteps_Install(sv);
    EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
    EXPECT_EQ(st().store.DataPath, kData);
    EXPECT_EQ(st().master.MasterCount, 1);
    EXPECT_EQ(st().master.MasterFolderList[1], QStringLiteral("T6M001_標準"));
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社"));
    EXPECT_EQ(st().projects.KojiFolderList[1], QStringLiteral("T6d_001_本社"));
}

TEST_F(Migrate, UnsearchableDataFolderLeadsIntoTheDataFolderChoice)
{
    install(QStringLiteral("C"));
    core::resetState();
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageFrd.dat"), {QStringLiteral("\\データ")});
    writeRecord(QStringLiteral("C/VODudoraRuvuvaz/SiageDrv.dat"), {QStringLiteral("D:")});
    // The first start reads the settings, then the drive D: disappears before the conversion.
    StartServices sv = scriptedBrowser({QStringLiteral("C:\\新データ")});
    StoreSteps_Install(sv);
    sv.oldDataFolderRename = [this] { QDir(drives->real(QStringLiteral("D"))).removeRecursively(); };

    EXPECT_EQ(StartFrm_Activate(sv), Activation::ProjectList);
    EXPECT_EQ(browseTitles.size(), 1);
    EXPECT_EQ(st().store.DataPath, QStringLiteral("C:\\新データ"));
    EXPECT_TRUE(exists(QStringLiteral("C/新データ")));
    // The choice wrote the new settings after the failed ones were deleted.
    EXPECT_EQ(core::settingRead(core::dataDrvFileName()), QStringLiteral("C:"));
    EXPECT_EQ(core::settingRead(core::dataFolderFileName()), QStringLiteral("\\新データ"));
}
