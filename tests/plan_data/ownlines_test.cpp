// The estimator's own boundary lines and their file KyoKaiSen<NN>.t6d.

#include "plan_data/floorsets.h"

#include "plan_fixture.h"
#include "support/as_ordinary_user.h"

#include <QDir>

#include <filesystem>

#include <gtest/gtest.h>

using namespace plan_data;

TEST(OwnLines, TheFileHoldsTheCountAndOneLinePerElement)
{
    PlanDrives d;
    const std::vector<KyokaiLine> lines = {{8000, 6000, 0, 14000.5f, 6000.25f}, {11000, 8500, 1500, 0, -90}};
    ASSERT_EQ(KyoKaiSenFile_Save(d.koji, 3, lines), core::FileStatus::Ok);
    EXPECT_EQ(d.kojiBytes(QStringLiteral("KyoKaiSen03.t6d")),
              QByteArray("2\r\n8000,6000,0,14000.5,6000.25\r\n11000,8500,1500,0,-90\r\n"));
    EXPECT_TRUE(d.kojiBytes(QStringLiteral("KyoKaiSen04.t6d")).isEmpty());

    std::vector<KyokaiLine> back;
    EXPECT_TRUE(KyoKaiSenT6_Get(d.koji, 3, back).whole());
    EXPECT_EQ(back, lines);
    EXPECT_FALSE(KyoKaiSenT6_Get(d.koji, 4, back).found());
    EXPECT_TRUE(back.empty());

    // Deleting the last line leaves the file with only its count.
    ASSERT_EQ(KyoKaiSenFile_Save(d.koji, 3, {}), core::FileStatus::Ok);
    EXPECT_EQ(d.kojiBytes(QStringLiteral("KyoKaiSen03.t6d")), QByteArray("0\r\n"));
    back = lines;
    EXPECT_TRUE(KyoKaiSenT6_Get(d.koji, 3, back).whole());
    EXPECT_TRUE(back.empty());
}

TEST(OwnLines, ReadAndWrittenBackTheFileIsByteForByteTheSame)
{
    PlanDrives d;
    // 1024 lines with fractional coordinates: 1025 lines of text.
    const auto lines = benchgen::maximalOwnLines();
    ASSERT_EQ(KyoKaiSenFile_Save(d.koji, 1, lines), core::FileStatus::Ok);
    const QByteArray first = d.kojiBytes(QStringLiteral("KyoKaiSen01.t6d"));
    EXPECT_EQ(first.count("\r\n"), 1025);
    EXPECT_FALSE(first.contains('e'));  // never an exponent

    std::vector<KyokaiLine> back;
    ASSERT_TRUE(KyoKaiSenT6_Get(d.koji, 1, back).whole());
    EXPECT_EQ(back, lines);
    ASSERT_EQ(KyoKaiSenFile_Save(d.koji, 2, back), core::FileStatus::Ok);
    EXPECT_EQ(d.kojiBytes(QStringLiteral("KyoKaiSen02.t6d")), first);

    // A file in the writer's number form, read and saved again, is unchanged; large, small,
    // negative and whole values alike.
    const QByteArray handMade("3\r\n100000,-250,0,0.001,123456.79\r\n-8000.5,6000,2500,359.75,-180\r\n"
                              "16777216,0.1,0,33554432,-0.3\r\n");
    d.writeBytes(d.kojiRel + QStringLiteral("/KyoKaiSen05.t6d"), handMade);
    ASSERT_TRUE(KyoKaiSenT6_Get(d.koji, 5, back).whole());
    ASSERT_EQ(KyoKaiSenFile_Save(d.koji, 5, back), core::FileStatus::Ok);
    EXPECT_EQ(d.kojiBytes(QStringLiteral("KyoKaiSen05.t6d")), handMade);
}

TEST(OwnLines, ASaveReplacesTheFileWholeOrNotAtAll)
{
    PlanDrives d;
    const std::vector<KyokaiLine> old = {{1, 2, 0, 3, 4}};
    ASSERT_EQ(KyoKaiSenFile_Save(d.koji, 1, old), core::FileStatus::Ok);
    const QByteArray before = d.kojiBytes(QStringLiteral("KyoKaiSen01.t6d"));
    const QString folder = d.real(d.kojiRel);

    // A project folder that cannot be written: the save fails and the old file stays whole.
    namespace fs = std::filesystem;
    for (const QString& p : {d.root(), d.real(QStringLiteral("D")), d.real(QStringLiteral("D/KDM_siageデータ"))})
        fs::permissions(p.toStdString(), fs::perms(0755));
    fs::permissions(folder.toStdString(), fs::perms(0555));
    {
        AsOrdinaryUser user;
        EXPECT_EQ(KyoKaiSenFile_Save(d.koji, 1, {{5, 6, 0, 7, 8}, {9, 9, 0, 9, 9}}), core::FileStatus::WriteFailed);
    }
    fs::permissions(folder.toStdString(), fs::perms(0755));
    EXPECT_EQ(d.kojiBytes(QStringLiteral("KyoKaiSen01.t6d")), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KyoKaiSen01.t6d")});

    // More lines than the set holds are refused before anything is written.
    std::vector<KyokaiLine> tooMany(1025, KyokaiLine{1, 1, 0, 2, 2});
    EXPECT_EQ(KyoKaiSenFile_Save(d.koji, 1, tooMany), core::FileStatus::WriteFailed);
    EXPECT_EQ(d.kojiBytes(QStringLiteral("KyoKaiSen01.t6d")), before);
    tooMany.pop_back();
    EXPECT_EQ(KyoKaiSenFile_Save(d.koji, 1, tooMany), core::FileStatus::Ok);

    // No project folder: nothing to read, and a save reports the missing folder.
    std::vector<KyokaiLine> back = old;
    EXPECT_TRUE(KyoKaiSenT6_Get(QString(), 1, back).whole());
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(KyoKaiSenFile_Save(QString(), 1, old), core::FileStatus::MissingPath);
    EXPECT_EQ(KyoKaiSenFile_Save(QStringLiteral("D:\\KDM_siageデータ\\t6d_009_none\\"), 1, old),
              core::FileStatus::MissingPath);
}

TEST(OwnLines, TheFileIsFoundIgnoringCaseAndKeepsItsName)
{
    PlanDrives d;
    d.writeBytes(d.kojiRel + QStringLiteral("/kyokaisen07.T6D"), "1\r\n1,2,0,3,4\r\n");
    std::vector<KyokaiLine> back;
    EXPECT_TRUE(KyoKaiSenT6_Get(d.koji, 7, back).whole());
    ASSERT_EQ(back.size(), 1u);
    back.push_back({5, 6, 0, 7, 8});
    ASSERT_EQ(KyoKaiSenFile_Save(d.koji, 7, back), core::FileStatus::Ok);
    EXPECT_EQ(d.readBytes(d.kojiRel + QStringLiteral("/kyokaisen07.T6D")), QByteArray("2\r\n1,2,0,3,4\r\n5,6,0,7,8\r\n"));
}
