// Room saves killed at random moments, and what an interrupted save leaves behind.
#include "core/roomstore.h"

#include "core/state.h"
#include "support/qt_print.h"
#include "support/room_kill.h"
#include "support/temp_drives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace core;

namespace {

const QString kProjectRel = QStringLiteral("D/KDM_siageデータ/t6d_001_kill");
const QString kProject = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_kill\\");

class RoomKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetState();
        QDir().mkpath(t.real(kProjectRel));
        state().project.KojiFolder = kProject;
    }
    QStringList entries(const QString& rel) const
    {
        return QDir(t.real(rel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                           QDir::Name);
    }
    TempDrives t;
};

}  // namespace

TEST_F(RoomKill, EveryRoomIsWhollyOldOrNewAfterAKillAndTheNextSaveLeavesNoStrayEntry)
{
    // Short for the suite; bench/roomkill_bench runs the long version.
    const roomkill::Result r = roomkill::run(15, 20000, 20261214);
    EXPECT_EQ(r.faults, QStringList());
    EXPECT_EQ(r.kills, 15);
    // Every kill fell while saves were going on: each found at least one room newer than
    // before it.
    EXPECT_GE(r.savesSeen, r.kills);
    std::printf("room saves killed at random: %d kills, %d room saves found between kills\n", r.kills,
                r.savesSeen);
}

TEST_F(RoomKill, LeftoversOfAnInterruptedSaveAreNeverReadAndGoWithTheNextSave)
{
    ASSERT_EQ(roomkill::saveGeneration(1, 7), FileStatus::Ok);
    ASSERT_EQ(roomkill::saveGeneration(2, 7), FileStatus::Ok);
    // A shadow that never took the room's place, the old room an exchange left under the
    // shadow's name, and temporary files of a write cut short.
    t.writeBytes(kProjectRel + QStringLiteral("/~siage_new_Room001/RoomPlate.t6d"), "\"gen99\"\r\n");
    t.writeBytes(kProjectRel + QStringLiteral("/~siage_new_Room002/RoomPlate.t6d"), "\"gen1\"\r\n");
    t.writeBytes(kProjectRel + QStringLiteral("/~siage_tytle.T6d.Ab12Cd"), "half");
    EXPECT_EQ(roomkill::readGeneration(1), 7);
    EXPECT_EQ(roomkill::readGeneration(2), 7);

    ASSERT_EQ(roomkill::saveGeneration(2, 8), FileStatus::Ok);
    EXPECT_EQ(roomkill::readGeneration(1), 7);
    EXPECT_EQ(roomkill::readGeneration(2), 8);
    EXPECT_EQ(entries(kProjectRel), (QStringList{QStringLiteral("Room001"), QStringLiteral("Room002")}));
}

TEST_F(RoomKill, TheRoomFolderKeepsItsNameAndItsOtherEntries)
{
    // A folder spelled otherwise on disk keeps that spelling; a file the room store does not
    // write stays with the room.
    t.writeBytes(kProjectRel + QStringLiteral("/room003/RoomPlate.t6d"), "\"gen1\"\r\n");
    t.writeBytes(kProjectRel + QStringLiteral("/room003/plan.dat"), "plan");
    ASSERT_EQ(roomkill::saveGeneration(3, 5), FileStatus::Ok);
    EXPECT_EQ(entries(kProjectRel), QStringList{QStringLiteral("room003")});
    EXPECT_EQ(roomkill::readGeneration(3), 5);
    EXPECT_EQ(t.readBytes(kProjectRel + QStringLiteral("/room003/plan.dat")), QByteArray("plan"));
}

TEST_F(RoomKill, ARoomFolderThatIsALinkIsNeitherReadNorWrittenThrough)
{
    QTemporaryDir elsewhere;
    t.writeBytes(QStringLiteral("D/other/RoomPlate.t6d"), "\"gen3\"\r\n");
    for (const QString& target : {elsewhere.path(), t.real(QStringLiteral("D/other"))}) {
        const QString link = t.real(kProjectRel + QStringLiteral("/Room001"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        EXPECT_EQ(roomkill::readGeneration(1), -1);
        EXPECT_NE(roomkill::saveGeneration(1, 9), FileStatus::Ok);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(t.readBytes(QStringLiteral("D/other/RoomPlate.t6d")), QByteArray("\"gen3\"\r\n"));
    EXPECT_EQ(QDir(t.real(QStringLiteral("D/other"))).entryList(QDir::Files), QStringList{QStringLiteral("RoomPlate.t6d")});
}
