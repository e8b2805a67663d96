// Renumbering the room folders of a project: deleting a room moves the later ones down,
// inserting one moves them up; no rename ever lands on an existing folder, and a rename that
// fails part of the way leaves every room whole under the number it had.
#include "sheet/roomfolders.h"

#include "platform/atomicfile.h"
#include "support/qt_print.h"

#include "sheet/sheet_project.h"

#include <QDir>

#include <gtest/gtest.h>

#include <map>

using namespace sheet;
using namespace sheettest;

namespace {

struct RoomFolders : ::testing::Test {
    SheetProject project;

    // Rooms named "R<n>" at the given numbers, each with a formula row in 壁.
    void rooms(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            project.writeRoom(n, S("1F"), QStringLiteral("R%1").arg(n), QStringLiteral("001"),
                              [](core::KsanGyoData& d) { fixture::fill(d, 3, 1, QStringLiteral("F4.00__")); });
    }
    // Room number -> the name in its header, for every room folder of the project.
    std::map<int, QString> names() const
    {
        std::map<int, QString> out;
        for (int n = 1; n <= core::kRoomCount; ++n) {
            core::RoomPlateRec h;
            if (!QDir(project.drives.real(project.roomRel(n))).exists()) continue;
            core::RoomPlate_Read(project.koji, n, h);
            out[n] = h.RM_NM;
        }
        return out;
    }
    // Entries of the project folder other than room folders and the title file.
    QStringList strays() const
    {
        QStringList out;
        for (const QString& e : QDir(project.drives.real(project.rel))
                                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (!e.startsWith(QStringLiteral("Room")) && e != QStringLiteral("tytle.T6d")) out << e;
        return out;
    }
    static QString R(int n) { return QStringLiteral("R%1").arg(n); }
};

TEST_F(RoomFolders, DeleteMovesTheLaterRoomsDownAndRemovesTheFolder)
{
    rooms({1, 2, 3, 4, 5});
    EXPECT_EQ(RoomFolder_Delete(project.koji, 2, noReplaceRename()).status, RenumberStatus::Ok);
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(3)}, {3, R(4)}, {4, R(5)}}));
    EXPECT_EQ(strays(), QStringList());
    // The moved rooms keep their rows.
    EXPECT_EQ(project.readRoom(2)->at(3, 1).TekiyoAtai, QStringLiteral("4.00__"));
}

TEST_F(RoomFolders, DeleteTable)
{
    struct Case {
        std::initializer_list<int> before;
        int room;
        std::map<int, QString> after;
    };
    const Case cases[] = {
        {{1, 2, 256}, 256, {{1, R(1)}, {2, R(2)}}},           // the last room renames nothing
        {{1, 2, 4}, 1, {{1, R(2)}, {3, R(4)}}},               // a number without a folder moves too
        {{2, 3}, 1, {{1, R(2)}, {2, R(3)}}},                  // a room without a folder is deleted
        {{1, 255, 256}, 200, {{1, R(1)}, {254, R(255)}, {255, R(256)}}},
    };
    for (const Case& c : cases) {
        QDir(project.drives.real(project.rel)).removeRecursively();
        QDir().mkpath(project.drives.real(project.rel));
        rooms(c.before);
        EXPECT_EQ(RoomFolder_Delete(project.koji, c.room, noReplaceRename()).status, RenumberStatus::Ok);
        EXPECT_EQ(names(), c.after) << c.room;
        EXPECT_EQ(strays(), QStringList());
    }
}

TEST_F(RoomFolders, InsertMakesAnEmptyRoomAndMovesTheLaterOnesUpHighestFirst)
{
    rooms({1, 2, 3, 4, 5});
    std::vector<std::pair<QString, QString>> order;
    const FolderRename logging = [&](const QString& from, const QString& to) {
        order.emplace_back(plat::nameOf(from), plat::nameOf(to));
        return plat::renameNoReplace(from, to);
    };
    EXPECT_EQ(RoomFolder_Insert(project.koji, 3, logging).status, RenumberStatus::Ok);
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(2)}, {4, R(3)}, {5, R(4)}, {6, R(5)}}));
    const std::vector<std::pair<QString, QString>> expected = {
        {"Room005", "Room006"}, {"Room004", "Room005"}, {"Room003", "Room004"}};
    EXPECT_EQ(order, expected);
}

TEST_F(RoomFolders, InsertIsRefusedWhenRoom256HoldsAnythingAndTakesAnEmptyRoom256Along)
{
    rooms({1, 256});
    EXPECT_EQ(RoomFolder_Insert(project.koji, 1, noReplaceRename()).status, RenumberStatus::Refused);
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {256, R(256)}}));

    // A room 256 whose files hold nothing (as leaving an empty room writes them) has no data
    // to lose: it goes with the shift.
    project.writeRoom(256, QString(), QString(), QString());
    EXPECT_FALSE(RoomFolder_HoldsData(project.koji, 256));
    EXPECT_EQ(RoomFolder_Insert(project.koji, 1, noReplaceRename()).status, RenumberStatus::Ok);
    EXPECT_EQ(names(), (std::map<int, QString>{{2, R(1)}}));
    EXPECT_EQ(strays(), QStringList());
    EXPECT_EQ(RoomFolder_Insert(project.koji, 0, noReplaceRename()).status, RenumberStatus::Refused);
}

TEST_F(RoomFolders, AFailedRenameInTheMiddleUndoesTheRenamesMade)
{
    rooms({1, 2, 3, 4, 5, 6});
    const std::map<int, QString> before = names();
    for (bool insert : {false, true}) {
        for (int failAt : {1, 2, 3}) {
            int calls = 0;
            const FolderRename failing = [&](const QString& from, const QString& to) {
                return ++calls != failAt && plat::renameNoReplace(from, to);
            };
            const RenumberResult r = insert ? RoomFolder_Insert(project.koji, 2, failing)
                                            : RoomFolder_Delete(project.koji, 2, failing);
            EXPECT_EQ(r.status, RenumberStatus::Failed) << insert << failAt;
            EXPECT_FALSE(r.from.isEmpty());
            EXPECT_EQ(names(), before) << insert << failAt;
            EXPECT_EQ(strays(), QStringList());
            EXPECT_TRUE(renumberFailedText(r).contains(QStringLiteral("元の番号のまま")));
        }
    }
}

TEST_F(RoomFolders, WhenTheUndoFailsTooNoRoomIsLostOrDoubled)
{
    rooms({1, 2, 3, 4, 5, 6});
    int calls = 0;
    // The fourth rename fails, and so does every one after it (the undo).
    const FolderRename failing = [&](const QString& from, const QString& to) {
        return ++calls < 4 && plat::renameNoReplace(from, to);
    };
    const RenumberResult r = RoomFolder_Delete(project.koji, 2, failing);
    EXPECT_EQ(r.status, RenumberStatus::LeftHalfway);
    EXPECT_TRUE(renumberFailedText(r).contains(QStringLiteral("失われていません")));
    // Rooms 3 and 4 moved down, 5 and 6 kept their numbers; the deleted room stands aside.
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(3)}, {3, R(4)}, {5, R(5)}, {6, R(6)}}));
    EXPECT_EQ(strays(), QStringList{QStringLiteral("~siage_del_Room002")});
}

TEST_F(RoomFolders, NoRenameLandsOnAnExistingFolder)
{
    rooms({1, 2});
    // An empty folder as target: a plain rename would put the room over it.
    QDir().mkpath(project.drives.real(project.roomRel(3)));
    EXPECT_FALSE(plat::renameNoReplace(project.koji + QStringLiteral("Room002"),
                                       project.koji + QStringLiteral("Room003")));
    EXPECT_FALSE(plat::renameNoReplace(project.koji + QStringLiteral("Room009"),
                                       project.koji + QStringLiteral("Room010")));
    EXPECT_EQ(names().at(2), R(2));
}

}  // namespace
