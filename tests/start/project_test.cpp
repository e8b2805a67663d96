#include "project_fixture.h"

#include "start/project.h"
#include "start/projectfolder.h"

#include "core/settings.h"
#include "core/title.h"
#include "core/texthelpers.h"
#include "platform/treecopy.h"
#include "support/as_ordinary_user.h"
#include "support/ordinary_user_tree.h"

#include <QTemporaryDir>

#include <filesystem>
#include <optional>

using namespace start;

namespace {

const QString kCaptionHead = QStringLiteral("仕上積算「楓丸くん」計算書入力 工事名［№");

class Projects : public ProjectTest {
protected:
    // A project with its own copy of the set T6M001_標準.
    void ownCopyProject(const QString& folder, const QString& name)
    {
        projectWith(folder, {name, QStringLiteral("2024_05_01"), QStringLiteral("C:"),
                             QStringLiteral("001"), QStringLiteral("標準")});
        masterSet(kDataRel + QLatin1Char('/') + folder, QStringLiteral("T6M001_標準"),
                  QStringLiteral("標準"), QStringLiteral("2024-05-20"));
    }
    core::MasterState& master() { return st().master; }
    core::ProjectState& proj() { return st().project; }
};

}  // namespace

TEST(ProjectTexts, DefaultsComeFromTheClock)
{
    core::setClock([] { return QDateTime(QDate(2024, 12, 3), QTime(17, 5, 9)); });
    EXPECT_EQ(DateText_Now(), QStringLiteral("2024-12-03"));
    EXPECT_EQ(TimeText_Now(), QStringLiteral("17:05:09"));
    EXPECT_EQ(KojiName_Default(), QStringLiteral("新規積算2024_12_0317_05_09"));
    EXPECT_EQ(SekiDay_Default(), QStringLiteral("2024-12-03"));
    core::setClock({});
}

TEST(ProjectTexts, BoxesDropQuotesSemicolonsColonsAndCommas)
{
    for (int k : {'\'', '"', ';', ':', ','}) EXPECT_TRUE(KojiInput_KeyDropped(k)) << char(k);
    for (int k : {int('a'), int('-'), int('/'), int('_'), 13, 8}) EXPECT_FALSE(KojiInput_KeyDropped(k)) << k;
}

TEST(ProjectTexts, FolderPartsOfNamesFromTheDisk)
{
    EXPECT_EQ(core::ByteFix_Cut(QString(25, QChar(0x56FD)), 40), QString(20, QChar(0x56FD)));
    EXPECT_EQ(core::ByteFix_Cut(QStringLiteral("a") + QString(25, QChar(0x56FD)), 40),
              QStringLiteral("a") + QString(19, QChar(0x56FD)));  // no half character
    EXPECT_EQ(ProjectFolderPart(QString(45, QLatin1Char('x'))), QString(40, QLatin1Char('x')));
    EXPECT_EQ(ProjectFolderPart(QString()), QString());
    EXPECT_FALSE(ProjectFolderPart(QStringLiteral("a\"b")).has_value());
    EXPECT_FALSE(ProjectFolderPart(QStringLiteral("..")).has_value());
}

TEST_F(Projects, NewProjectIsNamedDatedAndOffersTheWholeLibrary)
{
    librarySet(QStringLiteral("T6M001_標準"), QStringLiteral("標準"));
    librarySet(QStringLiteral("T6M002_改修用"), QStringLiteral("改修用"));
    scan();

    FaceResult r = KojiOk_Click(core::state(), 3, services);
    EXPECT_EQ(r.face, StartFace::NewEntry);
    EXPECT_EQ(r.caption, kCaptionHead + QStringLiteral("003 ]"));
    EXPECT_EQ(proj().KojiNo, QStringLiteral("003"));
    EXPECT_EQ(st().projects.KojiSelRow, 3);

    // The name is cleaned; nothing exists on disk before the date is committed.
    NameCommit n = KojiName_Commit(core::state(), QStringLiteral("本社 ビル"));
    EXPECT_TRUE(n.accepted);
    EXPECT_EQ(n.text, QStringLiteral("本社_ビル"));
    EXPECT_EQ(proj().KojiName, QStringLiteral("本社_ビル"));
    EXPECT_EQ(st().projects.KojiNameList[3], QStringLiteral("本社_ビル"));
    EXPECT_TRUE(entries(kDataRel).isEmpty());

    DateCommit d = SekiDay_Commit(core::state(), n.text, QStringLiteral("2024-05-01"));
    EXPECT_EQ(d.result.face, StartFace::SetList);
    EXPECT_TRUE(d.result.wholeLibrary);
    EXPECT_EQ(d.result.caption, kCaptionHead + QStringLiteral("003 本社_ビル]"));
    EXPECT_EQ(d.dateBox, QStringLiteral("2024-05-01"));
    EXPECT_EQ(proj().SekiDay, QStringLiteral("2024_05_01"));
    EXPECT_EQ(master().MasterCount, 2);
    EXPECT_EQ(master().MasterFolderList[2], QStringLiteral("T6M002_改修用"));
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("t6d_003_本社_ビル")});
    EXPECT_EQ(proj().KojiFolder, kData + QStringLiteral("\\t6d_003_本社_ビル\\"));
    EXPECT_EQ(titleOf(QStringLiteral("t6d_003_本社_ビル")),
              titleLine({QStringLiteral("本社_ビル"), QStringLiteral("2024_05_01"), QStringLiteral("C:"),
                         QString(), QString()}));

    // The date box's LostFocus keeps the text as typed; the title keeps the cleaned form.
    SekiDay_LostFocus(core::state(), d.dateBox);
    EXPECT_EQ(proj().SekiDay, QStringLiteral("2024-05-01"));
}

TEST_F(Projects, EmptyBoxesTakeTheDefaultNameAndDate)
{
    scan();
    KojiOk_Click(core::state(), 1, services);
    NameCommit n = KojiName_Commit(core::state(), QString());
    EXPECT_EQ(n.text, QStringLiteral("新規積算2024_05_0109_30_00"));
    DateCommit d = SekiDay_Commit(core::state(), n.text, QString());
    EXPECT_EQ(d.dateBox, QStringLiteral("2024-05-01"));
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_新規積算2024_05_0109_30_00")),
              titleLine({QStringLiteral("新規積算2024_05_0109_30_00"), QStringLiteral("2024_05_01"),
                         QStringLiteral("C:"), QString(), QString()}));
}

TEST_F(Projects, DateWithoutANameOnlyAsksForTheName)
{
    ownCopyProject(QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    scan();
    KojiOk_Click(core::state(), 1, services);                       // a project is open ...
    EXPECT_EQ(KojiOk_Click(core::state(), 2, services).face, StartFace::NewEntry);  // ... then a new entry
    EXPECT_TRUE(proj().KojiFolder.isEmpty());        // the old folder is let go
    const QByteArray before = titleOf(QStringLiteral("t6d_001_本社"));

    EXPECT_EQ(SekiDay_Commit(core::state(), QString(), QStringLiteral("2024")).result.face, StartFace::NameFirst);
    EXPECT_EQ(SekiDay_Commit(core::state(), QStringLiteral("名前"), QStringLiteral("2024")).result.face,
              StartFace::NameFirst);  // typed but never committed
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("t6d_001_本社")});
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_本社")), before);
}

TEST_F(Projects, NamesThatCannotBeFolderNamesAreRefused)
{
    struct Case { QString typed; QString fault; } cases[] = {
        {QStringLiteral("a\\..\\b"), QStringLiteral("..")},
        {QStringLiteral("..\\"), QStringLiteral("..")},
        {QStringLiteral("x/./y"), QStringLiteral("..")},
        {QStringLiteral(".."), QStringLiteral("..")},
        {QStringLiteral("a\"b"), QStringLiteral("使えない文字")},
        {QStringLiteral("a\tb"), QStringLiteral("制御文字")},
        {QString(21, QChar(0x56FD)), QStringLiteral("長過ぎます")},
        {QString(41, QLatin1Char('a')), QStringLiteral("長過ぎます")},
        {QStringLiteral("壁😀"), QStringLiteral("使えない文字")},
    };
    scan();
    for (const Case& c : cases) {
        KojiOk_Click(core::state(), 4, services);
        MsgScript msg;
        msg.expect(plat::vbOK, c.fault);
        NameCommit n = KojiName_Commit(core::state(), c.typed);
        EXPECT_FALSE(n.accepted) << c.typed.toStdString();
        EXPECT_EQ(n.text, c.typed);  // the box keeps what was typed
        EXPECT_TRUE(proj().KojiName.isEmpty());
        EXPECT_TRUE(proj().KojiFolder.isEmpty());
    }
    EXPECT_TRUE(entries(kDataRel).isEmpty());
    EXPECT_TRUE(entries(QStringLiteral("D")) == QStringList{QStringLiteral("KDM_siageデータ")});

    // Separators alone are cleaned, and 40 bytes are allowed.
    struct Ok { QString typed; QString stored; } oks[] = {
        {QStringLiteral("a/b\\c"), QStringLiteral("a_b_c")},
        {QString(20, QChar(0x56FD)), QString(20, QChar(0x56FD))},
        {QStringLiteral("1.5期"), QStringLiteral("1.5期")},
    };
    int slot = 10;
    for (const Ok& c : oks) {
        KojiOk_Click(core::state(), ++slot, services);
        EXPECT_EQ(KojiName_Commit(core::state(), c.typed).text, c.stored);
    }
}

TEST_F(Projects, ProjectWithItsOwnCopyOpensWithoutTouchingItsTitle)
{
    ownCopyProject(QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    scan();
    const QByteArray before = titleOf(QStringLiteral("t6d_001_本社"));

    FaceResult r = KojiOk_Click(core::state(), 1, services);
    EXPECT_EQ(r.face, StartFace::Menu);
    EXPECT_EQ(r.caption, kCaptionHead + QStringLiteral("001 本社]"));
    EXPECT_EQ(proj().KojiFolder, kData + QStringLiteral("\\t6d_001_本社\\"));
    EXPECT_EQ(proj().SekiDay, QStringLiteral("2024_05_01"));
    EXPECT_EQ(master().MasterFolder, QStringLiteral("T6M001_標準"));
    EXPECT_EQ(master().MasterNo, QStringLiteral("001"));
    EXPECT_EQ(master().CurMasterName, QStringLiteral("標準"));
    EXPECT_EQ(master().MasterSaveStamp, QStringLiteral("202405200000"));  // stored as a date
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_本社")), before);
    EXPECT_TRUE(wait.log.isEmpty());
}

TEST_F(Projects, UndatedProjectWithOneMatchingSetGetsItCopiedIn)
{
    librarySet(QStringLiteral("T6M001_標準"), QStringLiteral("標準"), QStringLiteral("2024-04-30 08:15"));
    librarySet(QStringLiteral("T6M002_別"), QStringLiteral("別"));
    projectWith(QStringLiteral("t6d_002_倉庫"), {QStringLiteral("倉庫"), QString(), QStringLiteral("C:"),
                                                 QStringLiteral("001"), QStringLiteral("標準")});
    scan();

    FaceResult r = KojiOk_Click(core::state(), 2, services);
    EXPECT_EQ(r.face, StartFace::Menu);
    EXPECT_EQ(master().MasterKohoCount, 1);
    EXPECT_EQ(tree(kDataRel + QStringLiteral("/t6d_002_倉庫/T6M001_標準")),
              tree(kLibRel + QStringLiteral("/T6M001_標準")));
    EXPECT_FALSE(exists(kDataRel + QStringLiteral("/t6d_002_倉庫/") + plat::copyTempName()));
    EXPECT_EQ(master().MasterFolder, QStringLiteral("T6M001_標準"));
    EXPECT_EQ(master().MasterSaveStamp, QStringLiteral("202404300815"));
    EXPECT_EQ(titleOf(QStringLiteral("t6d_002_倉庫")),
              titleLine({QStringLiteral("倉庫"), QString(), QStringLiteral("C:"), QStringLiteral("001"),
                         QStringLiteral("標準")}));
    EXPECT_EQ(wait.log, (QStringList{
        QStringLiteral("hint しばらくお待ち下さい"), QStringLiteral("events"),
        QStringLiteral("hint show しばらくお待ち下さい"), QStringLiteral("bar under hint"),
        QStringLiteral("bar range 0..9"), QStringLiteral("events"), QStringLiteral("bar 4"),
        QStringLiteral("bar show"), QStringLiteral("bar 9"), QStringLiteral("events"),
        QStringLiteral("bar hide"), QStringLiteral("hint hide"),
        QStringLiteral("hint 工事ファイルを選んで下さい。")}));
}

TEST_F(Projects, CandidatesAreTheSetsCarryingTheTitlesNumberOrName)
{
    librarySet(QStringLiteral("T6M001_標準"), QStringLiteral("標準"));
    librarySet(QStringLiteral("T6M002_標準改"), QStringLiteral("標準改"));
    librarySet(QStringLiteral("T6M003_別"), QStringLiteral("別"));
    struct Case { QString no, name; QStringList expected; } cases[] = {
        {QStringLiteral("1"), QStringLiteral("標準"),
         {QStringLiteral("T6M001_標準"), QStringLiteral("T6M002_標準改")}},
        {QStringLiteral("003"), QStringLiteral("無い"), {QStringLiteral("T6M003_別")}},
        {QStringLiteral("abc"), QStringLiteral("無い"), {}},           // no number: 000
        {QStringLiteral("009"), QStringLiteral("ひょうじゅん"), {}},
        {QStringLiteral("002"), QString(),                              // no name: every set
         {QStringLiteral("T6M001_標準"), QStringLiteral("T6M002_標準改"), QStringLiteral("T6M003_別")}},
    };
    for (const Case& c : cases) {
        projectWith(QStringLiteral("t6d_001_本社"), {QStringLiteral("本社"), QStringLiteral("2024_05_01"),
                                                     QStringLiteral("C:"), c.no, c.name});
        scan();
        FaceResult r = KojiOk_Click(core::state(), 1, services);
        EXPECT_EQ(r.face, StartFace::SetList);
        QStringList got;
        for (int i = 1; i <= master().MasterKohoCount; ++i) got << master().MasterKohoList[i];
        EXPECT_EQ(got, c.expected) << c.no.toStdString();
        EXPECT_EQ(r.wholeLibrary, c.expected.isEmpty());
        EXPECT_EQ(master().MasterCount, 3);
    }
    // Nothing was copied for a dated project.
    EXPECT_FALSE(exists(kDataRel + QStringLiteral("/t6d_001_本社/T6M001_標準")));
}

TEST_F(Projects, UndatedProjectWithTwoMatchingSetsOnlyGetsTheNameBox)
{
    librarySet(QStringLiteral("T6M001_標準"), QStringLiteral("標準"));
    librarySet(QStringLiteral("T6M002_標準改"), QStringLiteral("標準改"));
    projectWith(QStringLiteral("t6d_001_本社"), {QStringLiteral("本社"), QString(), QStringLiteral("C:"),
                                                 QStringLiteral("001"), QStringLiteral("標準")});
    scan();
    const QByteArray before = titleOf(QStringLiteral("t6d_001_本社"));
    FaceResult r = KojiOk_Click(core::state(), 1, services);
    EXPECT_EQ(r.face, StartFace::NameBox);
    EXPECT_EQ(master().MasterKohoCount, 2);
    EXPECT_EQ(entries(kDataRel + QStringLiteral("/t6d_001_本社")),
              (QStringList{QStringLiteral("Room001"), QStringLiteral("tytle.T6d")}));
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_本社")), before);

    // The date commit then offers the whole library.
    DateCommit d = SekiDay_Commit(core::state(), QStringLiteral("本社"), QStringLiteral("2024-06-01"));
    EXPECT_EQ(d.result.face, StartFace::SetList);
    EXPECT_TRUE(d.result.wholeLibrary);
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_本社")),
              titleLine({QStringLiteral("本社"), QStringLiteral("2024_06_01"), QStringLiteral("C:"),
                         QString(), QString()}));
}

TEST_F(Projects, MoreMatchesThanTheListHoldsOfferTheWholeLibrary)
{
    for (int i = 1; i <= 65; ++i)
        mkdir(kLibRel + QStringLiteral("/T6M%1_共通").arg(i, 3, 10, QLatin1Char('0')));
    projectWith(QStringLiteral("t6d_001_本社"), {QStringLiteral("本社"), QStringLiteral("2024_05_01"),
                                                 QStringLiteral("C:"), QString(), QStringLiteral("共通")});
    scan();
    FaceResult r = KojiOk_Click(core::state(), 1, services);
    EXPECT_EQ(r.face, StartFace::SetList);
    EXPECT_TRUE(r.wholeLibrary);
    EXPECT_EQ(master().MasterKohoCount, 0);
    EXPECT_EQ(master().MasterCount, 65);
}

TEST_F(Projects, OpeningUsesTheFolderTheScanFound)
{
    // A converted folder whose listed name differs from its folder's name part.
    ownCopyProject(QStringLiteral("T6d_004_旧館"), QStringLiteral("旧館 別棟"));
    scan();
    EXPECT_EQ(st().projects.KojiNameList[4], QStringLiteral("旧館_別棟"));
    EXPECT_EQ(KojiOk_Click(core::state(), 4, services).face, StartFace::Menu);
    EXPECT_EQ(proj().KojiFolder, kData + QStringLiteral("\\T6d_004_旧館\\"));
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("T6d_004_旧館")});

    // Leaving the name box unchanged keeps the project in that folder.
    EXPECT_TRUE(KojiName_Commit(core::state(), QStringLiteral("旧館_別棟")).accepted);
    EXPECT_EQ(proj().KojiFolder, kData + QStringLiteral("\\T6d_004_旧館\\"));
    EXPECT_EQ(SekiDay_Commit(core::state(), QStringLiteral("旧館_別棟"), QStringLiteral("2024-05-01")).result.face,
              StartFace::Menu);
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("T6d_004_旧館")});
}

TEST_F(Projects, FolderGoneSinceTheScanIsReportedAndTheListReadAgain)
{
    ownCopyProject(QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    scan();
    QDir(drives->real(kDataRel + QStringLiteral("/t6d_001_本社"))).removeRecursively();
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("見つかりません"));
    EXPECT_EQ(KojiOk_Click(core::state(), 1, services).face, StartFace::ProjectList);
    EXPECT_TRUE(st().projects.KojiNameList[1].isEmpty());
    EXPECT_TRUE(proj().KojiFolder.isEmpty());
    EXPECT_TRUE(entries(kDataRel).isEmpty());  // nothing made under the listed name
}

TEST_F(Projects, FailedAutomaticCopyIsReportedAndNeverShownAsSuccess)
{
    librarySet(QStringLiteral("T6M001_標準"), QStringLiteral("標準"));
    projectWith(QStringLiteral("t6d_001_本社"), {QStringLiteral("本社"), QString(), QStringLiteral("C:"),
                                                 QStringLiteral("001"), QStringLiteral("標準")});
    // A link under the copy's temporary name stands in the way (a leftover file of ours there
    // would be cleared when the project opens; a link is neither followed nor removed).
    ASSERT_TRUE(QFile::link(drives->real(kDataRel), drives->real(kDataRel + QStringLiteral("/t6d_001_本社/") +
                                                                 plat::copyTempName())));
    scan();
    const QByteArray before = titleOf(QStringLiteral("t6d_001_本社"));
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("コピーできませんでした"));
    EXPECT_EQ(KojiOk_Click(core::state(), 1, services).face, StartFace::ProjectList);
    EXPECT_FALSE(exists(kDataRel + QStringLiteral("/t6d_001_本社/T6M001_標準")));
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_本社")), before);
    EXPECT_TRUE(master().CurMasterName.isEmpty());
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("本社"));  // listed again
}

TEST_F(Projects, RenamingAnOpenProjectRenamesItsFolderAndRewritesItsTitle)
{
    ownCopyProject(QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    scan();
    KojiOk_Click(core::state(), 1, services);

    NameCommit n = KojiName_Commit(core::state(), QStringLiteral("新本社"));
    EXPECT_TRUE(n.accepted);
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("t6d_001_新本社")});
    EXPECT_EQ(proj().KojiFolder, kData + QStringLiteral("\\t6d_001_新本社\\"));
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("新本社"));
    const QByteArray renamed = titleLine({QStringLiteral("新本社"), QStringLiteral("2024_05_01"),
                                          QStringLiteral("C:"), QStringLiteral("001"),
                                          QStringLiteral("標準")});
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_新本社")), renamed);
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/t6d_001_新本社/T6M001_標準/MasterName.t6d")));

    // The same name again changes nothing.
    EXPECT_TRUE(KojiName_Commit(core::state(), QStringLiteral("新本社")).accepted);
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_新本社")), renamed);

    // A rename onto an existing folder is reported; name, folder and title stay.
    mkdir(kDataRel + QStringLiteral("/t6d_001_他"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("変更できませんでした"));
        NameCommit refused = KojiName_Commit(core::state(), QStringLiteral("他"));
        EXPECT_FALSE(refused.accepted);
        EXPECT_EQ(refused.text, QStringLiteral("新本社"));
    }
    EXPECT_EQ(proj().KojiName, QStringLiteral("新本社"));
    EXPECT_EQ(titleOf(QStringLiteral("t6d_001_新本社")), renamed);

    // The list shows the renamed project in its slot.
    QDir(drives->real(kDataRel + QStringLiteral("/t6d_001_他"))).removeRecursively();
    scan();
    EXPECT_EQ(st().projects.KojiNameList[1], QStringLiteral("新本社"));
}

TEST_F(Projects, NewProjectTakesOverTheTitlelessFolderOfItsSlot)
{
    writeRecord(kDataRel + QStringLiteral("/t6d_007_/Room001/RoomPlate.t6d"),
                {QStringLiteral("1F"), QStringLiteral("倉庫"), QStringLiteral("001")});
    scan();
    EXPECT_TRUE(st().projects.KojiNameList[7].isEmpty());
    EXPECT_EQ(KojiOk_Click(core::state(), 7, services).face, StartFace::NewEntry);
    EXPECT_TRUE(KojiName_Commit(core::state(), QStringLiteral("新館")).accepted);
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("t6d_007_新館")});
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/t6d_007_新館/Room001/RoomPlate.t6d")));

    // Renamed again before the date: the folder follows.
    EXPECT_TRUE(KojiName_Commit(core::state(), QStringLiteral("新館2")).accepted);
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("t6d_007_新館2")});
    SekiDay_Commit(core::state(), QStringLiteral("新館2"), QStringLiteral("2024-05-02"));
    EXPECT_EQ(titleOf(QStringLiteral("t6d_007_新館2")),
              titleLine({QStringLiteral("新館2"), QStringLiteral("2024_05_02"), QStringLiteral("C:"),
                         QString(), QString()}));
}

TEST_F(Projects, NewProjectRenamedBeforeItsDateHasNoFolderYet)
{
    scan();
    KojiOk_Click(core::state(), 9, services);
    EXPECT_TRUE(KojiName_Commit(core::state(), QStringLiteral("甲")).accepted);
    EXPECT_TRUE(KojiName_Commit(core::state(), QStringLiteral("乙")).accepted);  // no title to write yet
    EXPECT_TRUE(entries(kDataRel).isEmpty());
    SekiDay_Commit(core::state(), QStringLiteral("乙"), QStringLiteral("2024-05-01"));
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("t6d_009_乙")});
}

TEST_F(Projects, ALinkWhereAProjectFolderBelongsIsRefusedAndNothingIsWrittenThroughIt)
{
    // Where the links point: a folder holding a title outside the drives, and one inside the
    // drive root.
    QTemporaryDir outside;
    const QString outsideTitle = outside.path() + QStringLiteral("/tytle.T6d");
    const QByteArray title = titleLine({QStringLiteral("他人"), QStringLiteral("2020_01_01"),
                                        QStringLiteral("C:"), QString(), QString()});
    {
        QFile f(outsideTitle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(title);
    }
    writeRecord(QStringLiteral("D/別フォルダ/tytle.T6d"), {QStringLiteral("他人")});
    const auto insideBefore = tree(QStringLiteral("D/別フォルダ"));
    struct Case { QString target; QString typed; } cases[] = {
        {outside.path(), QStringLiteral("x")},
        {outside.path(), QStringLiteral("X")},  // the link is found ignoring case
        {drives->real(QStringLiteral("D/別フォルダ")), QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        const QString link = drives->real(kDataRel + QStringLiteral("/t6d_007_x"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(c.target, link));
        scan();
        EXPECT_TRUE(st().projects.KojiNameList[7].isEmpty());
        EXPECT_EQ(KojiOk_Click(core::state(), 7, services).face, StartFace::NewEntry);
        {
            MsgScript msg;
            msg.expect(plat::vbOK, QStringLiteral("リンク"));
            EXPECT_FALSE(KojiName_Commit(core::state(), c.typed).accepted) << c.typed.toStdString();
        }
        EXPECT_TRUE(proj().KojiFolder.isEmpty());

        // Planted between the name and the date: the date is refused in the same way.
        QFile::remove(link);
        EXPECT_TRUE(KojiName_Commit(core::state(), c.typed).accepted);
        ASSERT_TRUE(QFile::link(c.target, link));
        {
            MsgScript msg;
            msg.expect(plat::vbOK, QStringLiteral("リンク"));
            EXPECT_EQ(SekiDay_Commit(core::state(), c.typed, QStringLiteral("2024-05-01")).result.face,
                      StartFace::Stay);
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    QFile f(outsideTitle);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), title);
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("tytle.T6d")});
    EXPECT_EQ(tree(QStringLiteral("D/別フォルダ")), insideBefore);
}

TEST_F(Projects, ALinkedProjectFolderIsNeitherOpenedNorRenamedInto)
{
    projectWith(QStringLiteral("t6d_001_本社"),
                {QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("C:"),
                 QString(), QString()});
    writeRecord(QStringLiteral("D/別フォルダ/tytle.T6d"), {QStringLiteral("支店")});
    const auto before = tree(QStringLiteral("D/別フォルダ"));
    ASSERT_TRUE(QFile::link(drives->real(QStringLiteral("D/別フォルダ")),
                            drives->real(kDataRel + QStringLiteral("/t6d_002_支店"))));
    scan();
    EXPECT_TRUE(st().projects.KojiNameList[2].isEmpty());
    // Nor can the open project be renamed to where a link stands.
    ASSERT_TRUE(QFile::link(drives->real(QStringLiteral("D/別フォルダ")),
                            drives->real(kDataRel + QStringLiteral("/t6d_001_支店"))));
    KojiOk_Click(core::state(), 1, services);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("リンク"));
        EXPECT_FALSE(KojiName_Commit(core::state(), QStringLiteral("支店")).accepted);
    }
    EXPECT_EQ(proj().KojiName, QStringLiteral("本社"));
    EXPECT_TRUE(exists(kDataRel + QStringLiteral("/t6d_001_本社/tytle.T6d")));
    EXPECT_EQ(tree(QStringLiteral("D/別フォルダ")), before);
}

TEST_F(Projects, TheProjectsOwnNameUnchangedIsTakenAsItStands)
{
    // Old data folders hold names a new name may not have: longer than 40 bytes, or "..".
    const QString names[] = {QString(25, QChar(0x56FD)), QString(45, QLatin1Char('x')), QStringLiteral("..")};
    for (int i = 0; i < 3; ++i)
        ownCopyProject(QStringLiteral("t6d_00%1_").arg(i + 1) + names[i], names[i]);
    scan();
    for (int i = 0; i < 3; ++i) {
        const QString& name = names[i];
        ASSERT_EQ(st().projects.KojiNameList[i + 1], name);
        KojiOk_Click(core::state(), i + 1, services);
        const auto before = tree(kDataRel);
        const QString folder = proj().KojiFolder;
        // No message box: the strict handler of the tests fails on any.
        const NameCommit n = KojiName_Commit(core::state(), name);
        EXPECT_TRUE(n.accepted) << name.toStdString();
        EXPECT_EQ(n.text, name);
        EXPECT_EQ(proj().KojiName, name);
        EXPECT_EQ(proj().KojiFolder, folder);
        EXPECT_EQ(tree(kDataRel), before);
    }
}

TEST_F(Projects, EscapeLeavesOnlyANewEntryThatMadeNothingOnDisk)
{
    ownCopyProject(QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    scan();
    // Nothing open: nothing to leave.
    EXPECT_FALSE(KojiEntry_CanEscape(core::state()));

    // A new entry, before and after its name: the slot is empty again, no project open.
    for (bool named : {false, true}) {
        KojiOk_Click(core::state(), 2, services);
        if (named) ASSERT_TRUE(KojiName_Commit(core::state(), QStringLiteral("支店")).accepted);
        EXPECT_TRUE(KojiEntry_CanEscape(core::state()));
        EXPECT_TRUE(KojiEntry_Escape(core::state()));
        EXPECT_TRUE(st().projects.KojiNameList[2].isEmpty());
        EXPECT_TRUE(proj().KojiNo.isEmpty());
        EXPECT_TRUE(proj().KojiName.isEmpty());
        EXPECT_TRUE(proj().KojiFolder.isEmpty());
        EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("t6d_001_本社")});
    }

    // A dated new project and an opened one are on disk: ESC leaves neither.
    KojiOk_Click(core::state(), 2, services);
    KojiName_Commit(core::state(), QStringLiteral("支店"));
    SekiDay_Commit(core::state(), QStringLiteral("支店"), QString());
    EXPECT_FALSE(KojiEntry_Escape(core::state()));
    KojiOk_Click(core::state(), 1, services);
    EXPECT_FALSE(KojiEntry_Escape(core::state()));
    EXPECT_EQ(proj().KojiName, QStringLiteral("本社"));
}

// A project that was on disk, opened from the folder the scan found or made by the date's
// Enter, is no new entry once its folder has gone: ESC does not give it up, and a name or a
// date committed for it is stored nowhere and makes no folder. A new entry stays one until
// the date's Enter makes its folder, whatever slot was opened before.
TEST_F(Projects, AProjectWhoseFolderHasGoneTakesNoNameOrDateAndMakesNoFolder)
{
    ownCopyProject(QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    scan();
    const QString moved = QStringLiteral("D/moved");
    mkdir(moved);
    for (const bool madeByTheDate : {false, true}) {
        SCOPED_TRACE(madeByTheDate ? "made by the date's Enter" : "opened from the list");
        const int slot = madeByTheDate ? 3 : 1;
        KojiOk_Click(core::state(), slot, services);
        EXPECT_EQ(KojiEntry_CanEscape(core::state()), madeByTheDate);
        EXPECT_FALSE(KojiFolder_Gone(core::state()));
        if (madeByTheDate) {
            ASSERT_TRUE(KojiName_Commit(core::state(), QStringLiteral("支店")).accepted);
            ASSERT_EQ(SekiDay_Commit(core::state(), QStringLiteral("支店"), QString()).result.face,
                      StartFace::SetList);
        }
        const QString folder = plat::nameOf(proj().KojiFolder.chopped(1));
        ASSERT_TRUE(QDir().rename(drives->real(kDataRel + QLatin1Char('/') + folder),
                                  drives->real(moved + QLatin1Char('/') + folder)));
        const QStringList before = entries(kDataRel);
        const core::ProjectState was = proj();

        MsgScript none;  // nothing is asked or told by these
        EXPECT_TRUE(KojiFolder_Gone(core::state()));
        EXPECT_FALSE(KojiEntry_CanEscape(core::state()));
        EXPECT_FALSE(KojiEntry_Escape(core::state()));
        const NameCommit n = KojiName_Commit(core::state(), QStringLiteral("新本社"));
        EXPECT_TRUE(n.gone);
        EXPECT_FALSE(n.accepted);
        EXPECT_EQ(n.text, QStringLiteral("新本社"));
        EXPECT_EQ(SekiDay_Commit(core::state(), QStringLiteral("新本社"), QStringLiteral("2024-06-01")).result.face,
                  StartFace::Gone);
        // The project's own name unchanged is taken as it stands: nothing to store.
        EXPECT_TRUE(KojiName_Commit(core::state(), was.KojiName).accepted);
        EXPECT_EQ(proj().KojiName, was.KojiName);
        EXPECT_EQ(proj().KojiFolder, was.KojiFolder);
        EXPECT_EQ(st().projects.KojiNameList[slot], was.KojiName);
        EXPECT_EQ(entries(kDataRel), before);
    }

    // After a gone project, a new entry is one again.
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("移動または削除"));
        EXPECT_EQ(KojiGone_BackToList(core::state(), services).face, StartFace::ProjectList);
    }
    EXPECT_FALSE(KojiFolder_Gone(core::state()));
    ASSERT_EQ(KojiOk_Click(core::state(), 3, services).face, StartFace::NewEntry);
    EXPECT_TRUE(KojiEntry_CanEscape(core::state()));
    EXPECT_FALSE(KojiFolder_Gone(core::state()));
}

// ---- leaving the entry of a project ------------------------------------------------------------

namespace {

enum class LeavePrep {
    None,
    FolderTaken,
    TitleBlocked,
    MovedAway,         // the opened project's folder is moved out of the data folder
    MadeThenMovedAway  // the new project is named and dated (its folder made), then moved away
};

struct LeaveCase {
    const char* name;
    bool newProject;  // slot 3, empty: nothing on disk yet; else 本社 in slot 1, with its set
    QString nameBox, dateBox;
    bool dateTyped;
    LeavePrep prep;
    std::vector<std::pair<int, QString>> answers;  // the messages shown, with their answers
    EntryLeave::Outcome outcome;
    QString folderAfter;            // the project's folder afterwards ("" when none)
    QString titleName, titleDate;   // what its title holds afterwards
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

const QString kHonsha = QStringLiteral("本社");
const QString kShin = QStringLiteral("新本社");
const QString kOld = QStringLiteral("2024_05_01");
const QString kTyped = QStringLiteral("2024-06-01");
const QString kNew = QStringLiteral("2024_06_01");
const QString kCannotRename = QStringLiteral("変更できませんでした");
const QString kCannotWrite = QStringLiteral("工事名称ファイルを書き込めませんでした");
const QString kFolder1 = QStringLiteral("t6d_001_本社");
const QString kFolderShin = QStringLiteral("t6d_001_新本社");

const LeaveCase kLeaveCases[] = {
    {"NothingTyped", false, kHonsha, kOld, false, LeavePrep::None, {}, EntryLeave::Go, kFolder1, kHonsha, kOld},
    {"ANameTyped", false, kShin, kOld, false, LeavePrep::None, {}, EntryLeave::Go, kFolderShin, kShin, kOld},
    {"ADateTyped", false, kHonsha, kTyped, true, LeavePrep::None, {}, EntryLeave::Go, kFolder1, kHonsha, kNew},
    {"ANameAndADateTyped", false, kShin, kTyped, true, LeavePrep::None, {}, EntryLeave::Go, kFolderShin, kShin, kNew},
    {"ANameRefused", false, QStringLiteral("..\\外"), kTyped, true, LeavePrep::None, {{plat::vbOK, QString()}},
     EntryLeave::StayOnName, kFolder1, kHonsha, kOld},
    {"ARenameThatFailsKeepsTheScreen", false, QStringLiteral("他"), kOld, false, LeavePrep::FolderTaken,
     {{plat::vbOK, kCannotRename}, {plat::vbNo, plat::kCloseWithoutSavingText}}, EntryLeave::StayOnName,
     kFolder1, kHonsha, kOld},
    {"ARenameThatFailsGivenUpStoresNothing", false, QStringLiteral("他"), kTyped, true, LeavePrep::FolderTaken,
     {{plat::vbOK, kCannotRename}, {plat::vbYes, plat::kCloseWithoutSavingText}}, EntryLeave::Go,
     kFolder1, kHonsha, kOld},
    {"ADateThatCannotBeStoredKeepsTheScreen", false, kHonsha, kTyped, true, LeavePrep::TitleBlocked,
     {{plat::vbOK, kCannotWrite}, {plat::vbNo, plat::kCloseWithoutSavingText}}, EntryLeave::StayOnDate,
     kFolder1, {}, {}},
    {"ADateThatCannotBeStoredGivenUp", false, kHonsha, kTyped, true, LeavePrep::TitleBlocked,
     {{plat::vbOK, kCannotWrite}, {plat::vbYes, plat::kCloseWithoutSavingText}}, EntryLeave::Go, kFolder1, {}, {}},
    {"ANewProjectWithNothingTyped", true, {}, {}, false, LeavePrep::None, {}, EntryLeave::Go, {}, {}, {}},
    {"ANewProjectTypedIsKeptOnNo", true, kHonsha, kTyped, true, LeavePrep::None,
     {{plat::vbNo, newEntryLeaveText()}}, EntryLeave::Stay, {}, {}, {}},
    {"ANewProjectTypedIsGivenUpOnYes", true, kHonsha, {}, false, LeavePrep::None,
     {{plat::vbYes, newEntryLeaveText()}}, EntryLeave::Go, {}, {}, {}},
    // A project that was on disk and whose folder has gone: nothing is stored, made or asked.
    {"AProjectMovedAwayWithNothingTyped", false, kHonsha, kOld, false, LeavePrep::MovedAway, {}, EntryLeave::Gone,
     {}, {}, {}},
    {"AProjectMovedAwayWithANameAndADateTyped", false, kShin, kTyped, true, LeavePrep::MovedAway, {},
     EntryLeave::Gone, {}, {}, {}},
    {"AProjectMadeByTheDateThenMovedAway", true, kShin, kTyped, true, LeavePrep::MadeThenMovedAway, {},
     EntryLeave::Gone, {}, {}, {}},
};

const QString kMovedRel = QStringLiteral("D/moved");

}  // namespace

class LeavingTheEntry : public Projects, public ::testing::WithParamInterface<LeaveCase> {};

// A way out of the start screen stores what stands typed in the name and date boxes as Enter
// stores it; a refused name or a save that fails keeps the screen unless the user gives it
// up; a new project not yet made is never made by a way out, only asked about.
TEST_P(LeavingTheEntry, StoresWhatIsTypedAsEnterWouldOrKeepsTheScreen)
{
    const LeaveCase& c = GetParam();
    ownCopyProject(kFolder1, kHonsha);
    scan();
    ASSERT_EQ(KojiOk_Click(core::state(), c.newProject ? 3 : 1, services).face,
              c.newProject ? StartFace::NewEntry : StartFace::Menu);
    if (c.prep == LeavePrep::FolderTaken) mkdir(kDataRel + QStringLiteral("/t6d_001_他"));
    const QString title = kDataRel + QLatin1Char('/') + kFolder1 + QStringLiteral("/tytle.T6d");
    if (c.prep == LeavePrep::TitleBlocked) {
        ASSERT_TRUE(QFile::remove(drives->real(title)));
        mkdir(title);
    }
    // The folder of the project on disk, and where it is moved to.
    QString gone;
    if (c.prep == LeavePrep::MadeThenMovedAway) {
        ASSERT_TRUE(KojiName_Commit(core::state(), kHonsha).accepted);
        ASSERT_EQ(SekiDay_Commit(core::state(), kHonsha, kTyped).result.face, StartFace::SetList);
        gone = QStringLiteral("t6d_003_本社");
    }
    if (c.prep == LeavePrep::MovedAway) gone = kFolder1;
    QByteArray goneTitle;
    if (!gone.isEmpty()) {
        goneTitle = titleOf(gone);
        mkdir(kMovedRel);
        ASSERT_TRUE(QDir().rename(drives->real(kDataRel + QLatin1Char('/') + gone),
                                  drives->real(kMovedRel + QLatin1Char('/') + gone)));
    }
    if (c.newProject && !c.nameBox.isEmpty() && gone.isEmpty())
        ASSERT_TRUE(KojiName_Commit(core::state(), c.nameBox).accepted);
    EntryLeave r;
    {
        MsgScript msg;
        for (const auto& [answer, text] : c.answers) msg.expect(answer, text);
        r = KojiEntry_Leave(core::state(), c.nameBox, c.dateBox, c.dateTyped);
    }
    EXPECT_EQ(r.outcome, c.outcome);
    QStringList folders{kFolder1};
    if (c.prep == LeavePrep::FolderTaken) folders << QStringLiteral("t6d_001_他");
    if (c.prep == LeavePrep::MovedAway) folders.clear();
    if (c.folderAfter == kFolderShin) folders = QStringList{kFolderShin};
    QStringList onDisk = entries(kDataRel);
    onDisk.sort();
    folders.sort();
    EXPECT_EQ(onDisk, folders);
    if (!c.titleName.isEmpty())
        EXPECT_EQ(titleOf(c.folderAfter), titleLine({c.titleName, c.titleDate, QStringLiteral("C:"),
                                                     QStringLiteral("001"), QStringLiteral("標準")}));
    if (c.outcome == EntryLeave::Go && !c.newProject) {
        EXPECT_EQ(r.nameBox, proj().KojiName);
        EXPECT_EQ(r.dateStored, c.dateTyped && c.answers.empty());
    }
    if (c.outcome == EntryLeave::StayOnName) EXPECT_EQ(r.nameBox, c.nameBox);  // kept to be mended
    if (c.newProject) EXPECT_EQ(proj().KojiNo.isEmpty(), c.outcome == EntryLeave::Go && !c.nameBox.isEmpty());
    if (c.outcome != EntryLeave::Gone) return;

    // The caller closes it: told as the sheet tells it, the project list read again without
    // it, no project open; nothing typed is kept, nothing made, the moved folder untouched.
    const int slot = c.newProject ? 3 : 1;
    {
        MsgScript msg;
        msg.expect(plat::vbOK, core::KojiFolder_GoneText(kData + QLatin1Char('\\') + gone + QLatin1Char('\\')));
        EXPECT_EQ(KojiGone_BackToList(core::state(), services).face, StartFace::ProjectList);
    }
    EXPECT_TRUE(proj().KojiNo.isEmpty());
    EXPECT_TRUE(proj().KojiName.isEmpty());
    EXPECT_TRUE(proj().SekiDay.isEmpty());
    EXPECT_TRUE(proj().KojiFolder.isEmpty());
    EXPECT_TRUE(st().projects.KojiNameList[slot].isEmpty());
    EXPECT_TRUE(st().projects.KojiFolderList[slot].isEmpty());
    onDisk = entries(kDataRel);
    onDisk.sort();
    EXPECT_EQ(onDisk, folders);
    EXPECT_EQ(entries(kMovedRel), QStringList{gone});
    EXPECT_EQ(drives->readBytes(kMovedRel + QLatin1Char('/') + gone + QStringLiteral("/tytle.T6d")), goneTitle);
}

INSTANTIATE_TEST_SUITE_P(Projects, LeavingTheEntry, ::testing::ValuesIn(kLeaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opening a slot lets go of the library's listing; a way back to the project list without a
// project (ESC out of a new entry, a project folder gone since the scan) lists the library
// again, so that マスタ-編集 shows the sets that stand there.
TEST_F(Projects, BackToTheListWithoutAProjectTheLibraryIsListedAsItStands)
{
    librarySet(QStringLiteral("T6M001_標準"), QStringLiteral("標準"));
    librarySet(QStringLiteral("T6M002_改修用"), QStringLiteral("改修用"));
    ownCopyProject(QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    scan();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "ESC out of a new entry" : "a project folder gone");
        core::MasterSets_List(st().store, master());
        MsgScript msg;
        if (escape) {
            ASSERT_EQ(KojiOk_Click(core::state(), 3, services).face, StartFace::NewEntry);
            ASSERT_TRUE(KojiEntry_Escape(core::state()));
        } else {
            QDir(drives->real(kDataRel + QStringLiteral("/t6d_001_本社"))).removeRecursively();
            msg.expect(plat::vbOK, QStringLiteral("見つかりません"));
            ASSERT_EQ(KojiOk_Click(core::state(), 1, services).face, StartFace::ProjectList);
        }
        EXPECT_EQ(master().MasterCount, 2);
        EXPECT_EQ(master().MasterFolderList[1], QStringLiteral("T6M001_標準"));
        EXPECT_EQ(master().MasterFolderList[2], QStringLiteral("T6M002_改修用"));
    }
}

// A project whose title file is there but cannot be read (a link in its place; as the ordinary
// user, another owner's file at 0600) is not opened: 実行 tells, naming the file and why, and
// the list stays with nothing open and nothing on disk changed. Nothing can then write a title
// over it. Once the user has put the file itself in place, 実行 reads it again and opens the
// project under the name it holds.
TEST_F(Projects, AProjectWhoseTitleCannotBeReadIsNotOpenedUntilItReadsAgain)
{
    namespace fs = std::filesystem;
    const QStringList title{QStringLiteral("本社"), QStringLiteral("2024_05_01"), QStringLiteral("C:"),
                            QStringLiteral("001"), QStringLiteral("標準")};
    struct Case { const char* what; plat::FsCause cause; bool asUser; } cases[] = {
        {"link", plat::FsCause::SymLink, false},
        {"another owner's file", plat::FsCause::AccessDenied, true},
    };
    for (const Case& c : cases) {
        if (c.asUser && geteuid() != 0) continue;
        SCOPED_TRACE(c.what);
        SetUp();
        ownCopyProject(QStringLiteral("t6d_002_本社"), QStringLiteral("本社"));
        const QString rel = kDataRel + QStringLiteral("/t6d_002_本社/tytle.T6d");
        const fs::path file(drives->real(rel).toStdString());
        if (c.asUser) {
            fs::permissions(file, fs::perms(0600));
            fs::permissions(drives->real(QString()).toStdString(), fs::perms(0755));
        } else {
            writeRecord(QStringLiteral("D/別の場所/tytle.T6d"), title);
            fs::remove(file);
            fs::create_symlink(drives->real(QStringLiteral("D/別の場所/tytle.T6d")).toStdString(), file);
        }
        const auto before = tree(kDataRel);
        const plat::FsResult why = plat::FsResult::failure(c.cause, kData + QStringLiteral("\\t6d_002_本社\\tytle.T6d"));
        std::optional<AsOrdinaryUser> user;
        if (c.asUser) user.emplace();
        {
            MsgScript none;
            scan();
        }
        FaceResult face;
        {
            MsgScript msg;
            msg.expect(plat::vbOK, why.failureLine());
            face = KojiOk_Click(core::state(), 2, services);
            ASSERT_EQ(msg.shown.size(), 1u);
            EXPECT_TRUE(msg.shown[0].text.startsWith(titleUnreadableText(2))) << msg.shown[0].text.toStdString();
        }
        EXPECT_EQ(face.face, StartFace::ProjectList);
        EXPECT_FALSE(Koji_IsOpen(core::state()));
        EXPECT_TRUE(proj().KojiFolder.isEmpty());
        EXPECT_EQ(st().projects.KojiSelRow, 2);
        EXPECT_EQ(st().projects.KojiTytleUnread[2].cause(), c.cause);
        // A name or a date typed now has no project to go to.
        EXPECT_FALSE(KojiName_Commit(core::state(), QStringLiteral("新しい名前")).accepted);
        EXPECT_EQ(SekiDay_Commit(core::state(), QStringLiteral("新しい名前"), QString()).result.face,
                  StartFace::NameFirst);
        user.reset();
        EXPECT_EQ(tree(kDataRel), before);
        if (!c.asUser) EXPECT_TRUE(fs::is_symlink(file));

        // The user's mend: the title itself, readable, in its place.
        fs::remove(file);
        writeRecord(rel, title);
        if (c.asUser) user.emplace();
        face = KojiOk_Click(core::state(), 2, services);
        EXPECT_EQ(face.face, StartFace::Menu);
        EXPECT_EQ(proj().KojiName, QStringLiteral("本社"));
        EXPECT_EQ(proj().SekiDay, QStringLiteral("2024_05_01"));
        EXPECT_TRUE(st().projects.KojiTytleUnread[2].ok());
        EXPECT_EQ(st().projects.KojiNameList[2], QStringLiteral("本社"));
    }
}

// A project opened while its title read, whose title has since become another owner's file
// that the user may not read: neither a new name nor a new date writes over it. The rename is
// undone and told with the file and why; the date is told likewise; the title stays byte for
// byte, and the folder keeps its name.
TEST_F(Projects, ATitleThatNoLongerReadsIsNeverWrittenOver)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    namespace fs = std::filesystem;
    ownCopyProject(QStringLiteral("t6d_001_本社"), QStringLiteral("本社"));
    OrdinaryUserTree owned(drives->root());
    {
        AsOrdinaryUser user;
        scan();
        ASSERT_EQ(KojiOk_Click(core::state(), 1, services).face, StartFace::Menu);
    }
    const QString rel = kDataRel + QStringLiteral("/t6d_001_本社/tytle.T6d");
    const QByteArray theirs = titleLine({QStringLiteral("他人の工事"), QStringLiteral("2020_01_01"), QStringLiteral("C:"),
                                         QString(), QString()});
    fs::remove(drives->real(rel).toStdString());
    drives->writeBytes(rel, theirs);  // root's: another owner's
    fs::permissions(drives->real(rel).toStdString(), fs::perms(0600));
    const plat::FsResult why = plat::FsResult::failure(plat::FsCause::AccessDenied, kData + QStringLiteral("\\t6d_001_本社\\tytle.T6d"));

    MsgScript msg;
    msg.expect(plat::vbOK, why.failureLine());
    msg.expect(plat::vbOK, why.failureLine());
    NameCommit n;
    DateCommit d;
    {
        AsOrdinaryUser user;
        n = KojiName_Commit(core::state(), QStringLiteral("新本社"));
        d = SekiDay_Commit(core::state(), QStringLiteral("本社"), QStringLiteral("2024-06-01"));
    }
    EXPECT_FALSE(n.accepted);
    EXPECT_TRUE(n.failed);
    EXPECT_EQ(n.text, QStringLiteral("本社"));
    EXPECT_EQ(d.result.face, StartFace::Stay);
    ASSERT_EQ(msg.shown.size(), 2u);
    EXPECT_TRUE(msg.shown[0].text.startsWith(titleWriteFailedText(kData + QStringLiteral("\\t6d_001_新本社"))))
        << msg.shown[0].text.toStdString();
    EXPECT_TRUE(msg.shown[1].text.startsWith(titleWriteFailedText(kData + QStringLiteral("\\t6d_001_本社"))))
        << msg.shown[1].text.toStdString();
    EXPECT_EQ(entries(kDataRel), QStringList{QStringLiteral("t6d_001_本社")});
    EXPECT_EQ(drives->readBytes(rel), theirs);
    EXPECT_EQ(proj().KojiName, QStringLiteral("本社"));
}
