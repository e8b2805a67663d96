// The merged master files: what is taken from the master copy, in which order, the exact bytes
// written, the line limit of a file, and the files never outliving a failed write.
#include "fixture.h"

#include "totals/masterdmy.h"

#include <gtest/gtest.h>

using namespace totals;
using namespace totals_test;

namespace {

// Member order matters: pj resets the state and makes the project folders first, then progress
// installs itself as the wait display, so every bar value given while building is recorded.
class MasterDMY : public ::testing::Test {
protected:
    TotalsProject pj;
    FakeProgress progress;
    MergedMasters build() { return MasterDMY_Build(pj.koji, pj.setFolder); }
};

// Expected file contents are compared as CP932 bytes, the encoding the fixture writes with.
QByteArray sjis(const char* utf8) { return plat::cp932::encode(QString::fromUtf8(utf8)); }

}  // namespace

TEST_F(MasterDMY, FilesHoldTheTakenRowsInMasterOrderByteForByte)
{
    pj.workItem(1, "内装工事");
    // Rows without a name or without a unit are expected to be dropped, and the expected bytes
    // show the units "㎡" and "箇所" written as "m2" and "ｶ所".
    pj.master(1, 1, {{"F01", "床タイル", "t=2", "㎡", "A"},
                     {"F02", "", "名前なし", "m2"},     // no name: not taken
                     {"F03", "巾木", "H=60", ""},        // no unit: not taken
                     {"F04", "点検口", "450角", "箇所"}});
    pj.master(1, 3, {{"W01", "クロス", "", "m2"}});
    // This makes only the work-item folder, with no KmkName.t6d inside it.
    pj.workItem(2, nullptr);  // items but no name file: an empty work-item name
    pj.master(2, 1, {{"F11", "長尺シート", "t=2.5", "ヶ所"}});
    pj.workItem(4, "塗装工事");
    pj.master(4, 1, {{"F41", "防塵塗装", "", "m2", "B"}});

    const MergedMasters m = build();
    // One bar value is expected for each of the five parts, in order.
    EXPECT_EQ(progress.values, (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(MasterDMY_Write(pj.progDrv, m), core::FileStatus::Ok);

    // Each written row moves zokusei ahead of the unit and puts the part number and work-item name
    // after the code. Rows follow the order of the work items: 1, then 2, then 4.
    EXPECT_EQ(pj.programFile(QStringLiteral("MasterDMY01.t6d")),
              sjis("\"F01\",1,\"内装工事\",\"床タイル\",\"t=2\",\"A\",\"m2\",\"1000\",\"1100\",\"1200\",\"公共\"\r\n"
                   "\"F04\",1,\"内装工事\",\"点検口\",\"450角\",\"\",\"ｶ所\",\"1000\",\"1100\",\"1200\",\"公共\"\r\n"
                   "\"F11\",1,\"\",\"長尺シート\",\"t=2.5\",\"\",\"ｶ所\",\"1000\",\"1100\",\"1200\",\"公共\"\r\n"
                   "\"F41\",1,\"塗装工事\",\"防塵塗装\",\"\",\"B\",\"m2\",\"1000\",\"1100\",\"1200\",\"公共\"\r\n"));
    EXPECT_EQ(pj.programFile(QStringLiteral("MasterDMY03.t6d")),
              sjis("\"W01\",3,\"内装工事\",\"クロス\",\"\",\"\",\"m2\",\"1000\",\"1100\",\"1200\",\"公共\"\r\n"));
    // Parts without a taken row: the file exists and is empty.
    for (const char* name : {"MasterDMY02.t6d", "MasterDMY04.t6d", "MasterDMY05.t6d"}) {
        EXPECT_TRUE(pj.programFileExists(QString::fromLatin1(name))) << name;
        EXPECT_TRUE(pj.programFile(QString::fromLatin1(name)).isEmpty()) << name;
    }
}

TEST_F(MasterDMY, APartTakesItsFirst8192RowsAndTellsOfMore)
{
    // `names` owns the bytes that each MasterItem's const char* points at, so it must outlive
    // `items`.
    std::vector<MasterItem> items(256);
    std::vector<QByteArray> names(256);
    for (int i = 0; i < 256; ++i) {
        names[size_t(i)] = QByteArray("品") + QByteArray::number(i + 1);
        items[size_t(i)] = {"C", names[size_t(i)].constData(), "", "m2"};
    }
    // 36 work items × 256 rows gives 9216 rows, which is 1024 more than the 8192-row limit.
    for (int k = 1; k <= 36; ++k) {  // 9216 rows in part 壁
        pj.workItem(k, "内装");
        pj.master(k, 3, items);
    }
    // Part 1 gets a single row, so only part 3 should report more rows than it takes.
    pj.master(1, 1, {{"F", "床", "", "m2"}});
    std::array<bool, 6> more{};
    const MergedMasters m = MasterDMY_Build(pj.koji, pj.setFolder, &more);
    ASSERT_EQ(m[3].size(), size_t(kMasterDMYLines));
    EXPECT_EQ(m[3].back().SM_Nm, S("品256"));
    // Index 0 is unused; indexes 1 to 5 are the parts.
    EXPECT_EQ(more, (std::array<bool, 6>{false, false, false, true, false, false}));
    ASSERT_EQ(MasterDMY_Write(pj.progDrv, m), core::FileStatus::Ok);
    EXPECT_EQ(pj.programFile(QStringLiteral("MasterDMY03.t6d")).count("\r\n"), kMasterDMYLines);
    // Exactly 8192 rows: nothing more to tell.
    QDir(pj.drives.real(pj.kmkRel(33))).removeRecursively();
    QDir(pj.drives.real(pj.kmkRel(34))).removeRecursively();
    QDir(pj.drives.real(pj.kmkRel(35))).removeRecursively();
    QDir(pj.drives.real(pj.kmkRel(36))).removeRecursively();
    MasterDMY_Build(pj.koji, pj.setFolder, &more);
    EXPECT_FALSE(more[3]);
}

TEST_F(MasterDMY, AFailedWriteLeavesNoFileOfAnEarlierProject)
{
    pj.workItem(1, "内装工事");
    pj.master(1, 1, {{"F01", "床タイル", "", "m2"}});
    // Files of an earlier activation of another project, and one that cannot be replaced.
    for (int p = 1; p <= 5; ++p)
        pj.drives.writeBytes(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY0%1.t6d").arg(p), "\"old\",1\r\n");
    QFile::remove(pj.drives.real(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY04.t6d")));
    // A folder with content stands where MasterDMY04.t6d was, so no file can replace it and the
    // write must fail.
    QDir().mkpath(pj.drives.real(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY04.t6d/x")));

    EXPECT_NE(MasterDMY_Write(pj.progDrv, build()), core::FileStatus::Ok);
    // The old files from the earlier project must be gone as well, not left beside a failed write.
    for (int p : {1, 2, 3, 5})
        EXPECT_FALSE(pj.programFileExists(QStringLiteral("MasterDMY0%1.t6d").arg(p))) << p;
}

TEST_F(MasterDMY, DeleteRemovesThoseThatArePresent)
{
    ASSERT_EQ(MasterDMY_Write(pj.progDrv, build()), core::FileStatus::Ok);
    // Delete must not stop when one of the five files is already missing.
    QFile::remove(pj.drives.real(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY02.t6d")));
    MasterDMY_Delete(pj.progDrv);
    for (int p = 1; p <= 5; ++p)
        EXPECT_FALSE(pj.programFileExists(QStringLiteral("MasterDMY0%1.t6d").arg(p))) << p;
}

TEST_F(MasterDMY, AMasterFolderNameThatIsNoFolderNameGivesNoRows)
{
    pj.workItem(1, "内装工事");
    pj.master(1, 1, {{"F01", "床タイル", "", "m2"}});
    // Cases tried: a parent reference, a backslash path that climbs out of the project, and an
    // empty name.
    for (const char* bad : {"..", "T6M001_標準\\..\\..", ""}) {
        const MergedMasters m = MasterDMY_Build(pj.koji, QString::fromUtf8(bad));
        for (int p = 1; p <= 5; ++p) EXPECT_TRUE(m[p].empty()) << bad;
    }
    // A valid set folder still gives its row, so the empty results above come from the rejected
    // names and not from missing data.
    EXPECT_EQ(build()[1].size(), 1u);
}
