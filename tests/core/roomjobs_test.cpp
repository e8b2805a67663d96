// Room jobs: deleting a room moves the later ones down, inserting one moves them up, a move
// takes the room's folder whole to its new number, a part copy writes the target's part; no
// rename ever lands on an existing folder, a rename that fails part of the way leaves every
// room whole under the number it had, and a job an interrupted run left is settled from the
// folders as they stand.
#include "core/roomjobs.h"

#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "core/state.h"
#include "platform/atomicfile.h"
#include "support/as_ordinary_user.h"
#include "support/msg_script.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include <unistd.h>

using namespace core;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

struct RoomJobs : ::testing::Test {
    TempDrives drives;
    const QString rel = S("D/KDM_siageデータ/t6d_001_試験工事");
    const QString koji = S("D:\\KDM_siageデータ\\t6d_001_試験工事\\");

    void SetUp() override
    {
        resetState();
        state().project.KojiFolder = koji;
        drives.writeBytes(rel + QStringLiteral("/tytle.T6d"), "");
    }
    void TearDown() override { resetState(); }

    QString roomRel(int n) const { return rel + QLatin1Char('/') + roomFolderName(n); }
    // Rooms named "R<n>" at the given numbers, each with a formula row in 壁.
    void rooms(std::initializer_list<int> numbers) { rooms(std::vector<int>(numbers)); }
    void rooms(const std::vector<int>& numbers)
    {
        for (int n : numbers) writeRoom(n, QStringLiteral("R%1").arg(n), QStringLiteral("001"), 3, QStringLiteral("F4.00__"));
    }
    // Room number -> "R<n>", for rooms laid by rooms().
    static std::map<int, QString> namesOf(const std::vector<int>& numbers)
    {
        std::map<int, QString> out;
        for (int n : numbers) out[n] = R(n);
        return out;
    }
    // A room on floor 1F (on no floor when it has no name).
    void writeRoom(int n, const QString& name, const QString& bySu, int part = 0, const QString& layout = {})
    {
        auto rows = std::make_unique<KsanGyoData>();
        if (part) fixture::fill(*rows, part, 1, layout, bySu);
        DKaz scratch;
        const QString floor = name.isEmpty() ? QString() : S("1F");
        ASSERT_EQ(RoomData_Out(koji, threeDigits(n), name, floor, bySu, *rows, scratch), FileStatus::Ok);
    }
    std::unique_ptr<KsanGyoData> readRoom(int n, RoomPlateRec* head = nullptr)
    {
        auto rows = std::make_unique<KsanGyoData>();
        RoomPlateRec h;
        DKaz scratch;
        (void)RoomData_INP(koji, threeDigits(n), h.RM_NM, h.FLR_NM, h.BySu, *rows, scratch);
        if (head) *head = h;
        return rows;
    }
    // Room number -> the name in its header, for every room folder of the project.
    std::map<int, QString> names() const
    {
        std::map<int, QString> out;
        for (int n = 1; n <= kRoomCount; ++n) {
            RoomPlateRec h;
            if (!QDir(drives.real(roomRel(n))).exists()) continue;
            (void)RoomPlate_Read(koji, n, h);
            out[n] = h.RM_NM;
        }
        return out;
    }
    // Entries of the project folder other than room folders and the title file.
    QStringList strays() const
    {
        QStringList out;
        for (const QString& e : QDir(drives.real(rel)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            if (!(e.size() == 7 && e.startsWith(QStringLiteral("Room"))) && e != QStringLiteral("tytle.T6d")) out << e;
        return out;
    }
    void writeJob(const QString& text) { drives.writeBytes(rel + QStringLiteral("/RoomJob.t6d"), text.toLatin1()); }
    static QString R(int n) { return QStringLiteral("R%1").arg(n); }

    // Every file under the project folder (path below it -> bytes).
    using Files = std::map<QString, QByteArray>;
    Files snap() const { return drives.treeBytes(rel); }
    // `files` with the paths under each folder or file `from` moved to `to`.
    static Files moved(Files files, const std::map<QString, QString>& renames)
    {
        Files out;
        for (auto& [path, bytes] : files) {
            QString p = path;
            for (const auto& [from, to] : renames)
                if (p == from || p.startsWith(from + QLatin1Char('/'))) p = to + p.mid(from.size());
            out[p] = bytes;
        }
        return out;
    }
    // What differs between two snapshots: "-" only in the first, "+" only in the second, "~"
    // other bytes.
    static QStringList diff(const Files& a, const Files& b)
    {
        QStringList out;
        for (const auto& [p, bytes] : a) {
            const auto it = b.find(p);
            if (it == b.end()) out << QStringLiteral("- ") + p;
            else if (it->second != bytes) out << QStringLiteral("~ ") + p;
        }
        for (const auto& [p, bytes] : b)
            if (!a.count(p)) out << QStringLiteral("+ ") + p;
        return out;
    }
    void fresh()
    {
        QDir(drives.real(rel)).removeRecursively();
        drives.writeBytes(rel + QStringLiteral("/tytle.T6d"), "");
    }
    void put(const QString& relPath, const QByteArray& bytes = "kept") { drives.writeBytes(rel + QLatin1Char('/') + relPath, bytes); }

    // The mode of a folder below the project folder ("" the project folder itself).
    void mode(const QString& relPath, int perms) const
    {
        const QString path = relPath.isEmpty() ? rel : rel + QLatin1Char('/') + relPath;
        std::filesystem::permissions(drives.real(path).toStdString(), std::filesystem::perms(perms));
    }
    // Lets an ordinary user (AsOrdinaryUser) reach the project folder and make, rename and
    // remove entries in it and in the folders it holds. A folder that is read-only to that user
    // (mode 0555) can still be renamed, but its files cannot be removed: the tests' way of a
    // folder whose removal fails, as a file held open makes it fail on Windows.
    void openToOrdinaryUser() const
    {
        for (const QString& r : {QString(), QStringLiteral("D"), QStringLiteral("D/KDM_siageデータ")})
            std::filesystem::permissions(drives.real(r).toStdString(), std::filesystem::perms(0755));
        mode(QString(), 0777);
        for (const QString& d : QDir(drives.real(rel)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            mode(d, 0777);
    }
};

// Room numbers first..last.
std::vector<int> span(int first, int last)
{
    std::vector<int> out;
    for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

TEST_F(RoomJobs, DeleteMovesTheLaterRoomsDownAndRemovesTheFolder)
{
    rooms({1, 2, 3, 4, 5});
    EXPECT_EQ(RoomFolder_Delete(koji, 2, noReplaceRename()).status, RenumberStatus::Ok);
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(3)}, {3, R(4)}, {4, R(5)}}));
    EXPECT_EQ(strays(), QStringList());
    // The moved rooms keep their rows.
    EXPECT_EQ(readRoom(2)->at(3, 1).TekiyoAtai, QStringLiteral("4.00__"));
}

TEST_F(RoomJobs, DeleteTable)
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
        QDir(drives.real(rel)).removeRecursively();
        QDir().mkpath(drives.real(rel));
        rooms(c.before);
        EXPECT_EQ(RoomFolder_Delete(koji, c.room, noReplaceRename()).status, RenumberStatus::Ok);
        EXPECT_EQ(names(), c.after) << c.room;
        EXPECT_EQ(strays(), QStringList());
    }
}

TEST_F(RoomJobs, InsertMakesAnEmptyRoomAndMovesTheLaterOnesUpHighestFirst)
{
    rooms({1, 2, 3, 4, 5});
    std::vector<std::pair<QString, QString>> order;
    const FolderRename logging = [&](const QString& from, const QString& to) {
        order.emplace_back(plat::nameOf(from), plat::nameOf(to));
        return plat::renameNoReplace(from, to);
    };
    EXPECT_EQ(RoomFolder_Insert(koji, 3, logging).status, RenumberStatus::Ok);
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(2)}, {4, R(3)}, {5, R(4)}, {6, R(5)}}));
    const std::vector<std::pair<QString, QString>> expected = {
        {"Room005", "Room006"}, {"Room004", "Room005"}, {"Room003", "Room004"}};
    EXPECT_EQ(order, expected);
}

TEST_F(RoomJobs, InsertIsRefusedWhenRoom256HoldsAnythingAndTakesAnEmptyRoom256Along)
{
    rooms({1, 256});
    EXPECT_EQ(RoomFolder_Insert(koji, 1, noReplaceRename()).status, RenumberStatus::Refused);
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {256, R(256)}}));

    // A room 256 whose files hold nothing (as leaving an empty room writes them) has no data
    // to lose: it goes with the shift.
    writeRoom(256, QString(), QString());
    EXPECT_FALSE(RoomFolder_HoldsData(koji, 256));
    EXPECT_EQ(RoomFolder_Insert(koji, 1, noReplaceRename()).status, RenumberStatus::Ok);
    EXPECT_EQ(names(), (std::map<int, QString>{{2, R(1)}}));
    EXPECT_EQ(strays(), QStringList());
    EXPECT_EQ(RoomFolder_Insert(koji, 0, noReplaceRename()).status, RenumberStatus::Refused);
}

TEST_F(RoomJobs, AMoveTakesTheRoomsFolderWholeAndLeavesTheSourceEmpty)
{
    rooms({3, 7});
    drives.writeBytes(roomRel(3) + QStringLiteral("/plan.dat"), "kept");
    const auto before = drives.treeBytes(roomRel(3));
    EXPECT_EQ(RoomFolder_Move(koji, 3, 7, noReplaceRename()).status, RenumberStatus::Ok);
    // The target is the source's folder byte for byte; the overwritten room is gone.
    EXPECT_EQ(drives.treeBytes(roomRel(7)), before);
    EXPECT_EQ(names(), (std::map<int, QString>{{3, QString()}, {7, R(3)}}));
    EXPECT_FALSE(RoomFolder_HoldsData(koji, 3));
    EXPECT_EQ(QDir(drives.real(roomRel(3))).entryList(QDir::Files).size(), 6);
    EXPECT_EQ(strays(), QStringList());
    // Onto a number without a folder the same.
    EXPECT_EQ(RoomFolder_Move(koji, 7, 9, noReplaceRename()).status, RenumberStatus::Ok);
    EXPECT_EQ(names(), (std::map<int, QString>{{3, QString()}, {7, QString()}, {9, R(3)}}));

    struct Refusal {
        int src, dst;
    };
    // Onto itself, out of range, a source without a folder or without anything in it.
    for (const Refusal& r : {Refusal{9, 9}, Refusal{0, 9}, Refusal{9, 257}, Refusal{12, 1}, Refusal{3, 1}}) {
        EXPECT_EQ(RoomFolder_Move(koji, r.src, r.dst, noReplaceRename()).status, RenumberStatus::Refused)
            << r.src << r.dst;
    }
    EXPECT_EQ(names(), (std::map<int, QString>{{3, QString()}, {7, QString()}, {9, R(3)}}));
}

TEST_F(RoomJobs, APartCopyKeepsTheTargetsHeaderAndRecomputesWithItsMultiplier)
{
    writeRoom(1, S("事務室"), QStringLiteral("001"), 1, QStringLiteral("I12.50__ F12.50__ K12.50__ B12.50__"));
    writeRoom(2, QString(), QStringLiteral("003"), 2, QStringLiteral("F7.00__"));
    const RoomPartCopy c = RoomPart_Copy(koji, 1, 2, 1);
    EXPECT_EQ(c.status, FileStatus::Ok);
    EXPECT_TRUE(c.holdsData);
    EXPECT_EQ(c.header.RM_NM, S("事務室"));
    EXPECT_EQ(c.header.BySu, QStringLiteral("003"));
    RoomPlateRec head;
    const auto rows = readRoom(2, &head);
    EXPECT_EQ(head.RM_NM, S("事務室"));
    EXPECT_EQ(fixture::layout(*rows, 1, 1, 4), QStringLiteral("I37.50__ F12.50__ K12.50__ B37.50__"));
    EXPECT_EQ(rows->at(2, 1).TekiyoAtai, QStringLiteral("7.00__"));  // its other parts stay
    EXPECT_EQ(strays(), QStringList());
}

TEST_F(RoomJobs, AFailedRenameInTheMiddleUndoesTheRenamesMade)
{
    rooms({1, 2, 3, 4, 5, 6});
    const std::map<int, QString> before = names();
    for (int op = 0; op < 3; ++op) {
        for (int failAt : {1, 2, 3}) {
            int calls = 0;
            const FolderRename failing = [&](const QString& from, const QString& to) {
                return ++calls != failAt && plat::renameNoReplace(from, to);
            };
            const RenumberResult r = op == 0   ? RoomFolder_Insert(koji, 2, failing)
                                     : op == 1 ? RoomFolder_Delete(koji, 2, failing)
                                               : RoomFolder_Move(koji, 2, 5, failing);
            if (op == 2 && failAt == 3) {
                EXPECT_EQ(r.status, RenumberStatus::Ok);  // a move renames only twice
                continue;
            }
            EXPECT_EQ(r.status, RenumberStatus::Failed) << op << failAt;
            EXPECT_FALSE(r.from.isEmpty());
            EXPECT_EQ(names(), before) << op << failAt;
            EXPECT_EQ(strays(), QStringList());
            EXPECT_TRUE(renumberFailedText(r).contains(S("元の番号のまま")));
        }
    }
}

TEST_F(RoomJobs, WhenTheUndoFailsTooNoRoomIsLostOrDoubledAndTheNextSettlingFinishes)
{
    rooms({1, 2, 3, 4, 5, 6});
    int calls = 0;
    // The fourth rename fails, and so does every one after it (the undo).
    const FolderRename failing = [&](const QString& from, const QString& to) {
        return ++calls < 4 && plat::renameNoReplace(from, to);
    };
    const RenumberResult r = RoomFolder_Delete(koji, 2, failing);
    EXPECT_EQ(r.status, RenumberStatus::LeftHalfway);
    EXPECT_TRUE(renumberFailedText(r).contains(S("失われていません")));
    // Rooms 3 and 4 moved down, 5 and 6 kept their numbers; the deleted room stands aside,
    // and the job file says what is left to do.
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(3)}, {3, R(4)}, {5, R(5)}, {6, R(6)}}));
    EXPECT_EQ(strays(), (QStringList{QStringLiteral("RoomJob.t6d"), QStringLiteral("~siage_del_Room002")}));

    MsgScript msg;
    msg.expect(plat::vbOK, S("部屋の削除（室№002）が途中で止まっていました。"));
    EXPECT_TRUE(RoomJob_SettleAndTell(koji));
    EXPECT_EQ(msg.shown.at(0).title, S("部屋データの復旧"));
    EXPECT_TRUE(msg.shown.at(0).text.contains(S("後の部屋の番号を１つずつ詰めました")));
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(3)}, {3, R(4)}, {4, R(5)}, {5, R(6)}}));
    EXPECT_EQ(strays(), QStringList());
}

TEST_F(RoomJobs, AJobLeftFromBeforeIsSettledBeforeTheNextOneBegins)
{
    rooms({1, 2, 3});
    // A delete of room 1 cut short before any rename.
    writeJob(QStringLiteral("1,1,0,0,3\r\n1\r\n2\r\n3\r\n"));
    MsgScript msg;
    msg.expect(plat::vbOK, S("部屋の削除（室№001）"));
    EXPECT_EQ(RoomFolder_Insert(koji, 1, noReplaceRename()).status, RenumberStatus::Ok);
    // Room 1 went, then a room was inserted before the first.
    EXPECT_EQ(names(), (std::map<int, QString>{{2, R(2)}, {3, R(3)}}));
    EXPECT_EQ(strays(), QStringList());
}

TEST_F(RoomJobs, WhatCannotBeSettledIsLeftAsItStandsAndSaid)
{
    struct Case {
        const char* job;
        const char* said;
    };
    const Case cases[] = {
        // A delete of room 1 whose folders are not those of any step of it.
        {"1,1,0,0,2\r\n1\r\n2\r\n", "部屋のフォルダが作業の記録と合わない"},
        {"9,1,0,0,0\r\n", "読めませんでした"},     // no such job
        {"3,4,4,0,0\r\n", "読めませんでした"},     // a move onto itself
        {"1,1,0,0,2\r\n2\r\n1\r\n", "読めませんでした"},  // numbers out of order
    };
    for (const Case& c : cases) {
        QDir(drives.real(rel)).removeRecursively();
        QDir().mkpath(drives.real(rel));  // a room save makes no project folder
        rooms({1, 2, 3});
        writeJob(QString::fromLatin1(c.job));
        const RoomJobSettled s = RoomJob_Settle(koji);
        EXPECT_TRUE(s.found) << c.job;
        EXPECT_FALSE(s.finished) << c.job;
        EXPECT_TRUE(s.text.contains(S(c.said))) << c.job << s.text.toStdString();
        EXPECT_TRUE(s.text.contains(S("部屋一覧で部屋の番号と内容を確かめて下さい。"))) << c.job;
        EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(2)}, {3, R(3)}})) << c.job;
        // The job file is kept for a look under a name no job reads; the room list works again.
        EXPECT_EQ(strays(), QStringList{S("RoomJob_保留.t6d")}) << c.job;
        EXPECT_TRUE(s.text.contains(koji + S("RoomJob_保留.t6d"))) << c.job;
    }
}

TEST_F(RoomJobs, LeftoversWithoutAJobAreClearedWithoutAWord)
{
    rooms({1, 2});
    drives.writeBytes(rel + QStringLiteral("/~siage_del_Room004/RoomPlate.t6d"), "\"old\"\r\n");
    drives.writeBytes(rel + QStringLiteral("/~siage_new_Room002/RoomPlate.t6d"), "\"half\"\r\n");
    drives.writeBytes(rel + QStringLiteral("/~siage_tytle.T6d.Ab12Cd"), "half");
    // Not ours: a name of another pattern stays, and so do the user's files and folders named
    // like the program's temporary entries for names it writes nowhere here.
    drives.writeBytes(rel + QStringLiteral("/siage_del_Room004/x"), "x");
    drives.writeBytes(rel + S("/~siage_工程.abcdef"), "schedule");
    drives.writeBytes(rel + S("/~siage_new_控え/f.txt"), "kept aside");
    drives.writeBytes(rel + S("/~siage_del_写真/a.jpg"), "photo");
    const RoomJobSettled s = RoomJob_Settle(koji);
    EXPECT_FALSE(s.found);
    EXPECT_TRUE(s.text.isEmpty());
    EXPECT_EQ(strays(), (QStringList{QStringLiteral("siage_del_Room004"), S("~siage_del_写真"), S("~siage_new_控え"),
                                     S("~siage_工程.abcdef")}));
    EXPECT_EQ(drives.readBytes(rel + S("/~siage_工程.abcdef")), QByteArray("schedule"));
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(2)}}));
    EXPECT_FALSE(RoomJob_SettleAndTell(koji));  // nothing found: no message
}

TEST_F(RoomJobs, ForeignEntriesAreWhatTheProgramDoesNotWrite)
{
    rooms({1});
    const QString room1 = roomRel(1).mid(rel.size() + 1);
    for (const char* ours : {"巾木.T6d", "壁見切.t6d", "天井.T6D", "~siage_床.T6d.Ab12Cd"}) put(room1 + QLatin1Char('/') + S(ours));
    EXPECT_EQ(RoomFolder_ForeignEntries(koji + QStringLiteral("Room001")), QStringList());
    // The user's files, a subfolder (even one named as ours), a link.
    put(room1 + S("/memo.txt"));
    put(room1 + S("/写真/1.jpg"));
    put(room1 + S("/~siage_x/y"));
    put(room1 + S("/RoomPlate.t6d.bak"));
    put(room1 + S("/~siage_見積.backup"));  // named as a temporary file of a file the room has not
    ASSERT_EQ(::symlink("memo.txt", QFile::encodeName(drives.real(roomRel(1) + S("/link"))).constData()), 0);
    EXPECT_EQ(RoomFolder_ForeignEntries(koji + QStringLiteral("room001")),
              (QStringList{S("link"), S("memo.txt"), S("RoomPlate.t6d.bak"), S("~siage_x\\"), S("~siage_見積.backup"),
                           S("写真\\")}));
    EXPECT_EQ(RoomFolder_ForeignEntries(koji + QStringLiteral("Room002")), QStringList());

    // A message lists ten of them and counts the rest.
    QStringList many;
    for (int i = 1; i <= 12; ++i) many << QStringLiteral("f%1.txt").arg(i);
    const QString text = foreignListText(many);
    EXPECT_TRUE(text.contains(S("　f10.txt\r")));
    EXPECT_FALSE(text.contains(S("f11.txt")));
    EXPECT_TRUE(text.endsWith(S("　ほか2件\r")));
    EXPECT_EQ(foreignListText({S("memo.txt"), S("写真\\")}), S("　memo.txt\r　写真（フォルダ）\r"));
}

TEST_F(RoomJobs, AJobThatWouldRemoveAFolderHoldingTheUsersFilesChangesNothing)
{
    struct Case {
        const char* what;
        const char* foreign;  // below the project folder
        const char* folder;   // the folder named
        std::function<RenumberResult()> run;
    };
    const Case cases[] = {
        {"delete", "Room002/memo.txt", "Room002", [&] { return RoomFolder_Delete(koji, 2, noReplaceRename()); }},
        {"move onto data", "Room002/memo.txt", "Room002", [&] { return RoomFolder_Move(koji, 1, 2, noReplaceRename()); }},
        {"move onto an empty folder", "Room004/写真/1.jpg", "Room004",
         [&] { return RoomFolder_Move(koji, 1, 4, noReplaceRename()); }},
        {"insert dropping an empty room 256", "Room256/memo.txt", "Room256",
         [&] { return RoomFolder_Insert(koji, 1, noReplaceRename()); }},
        // A folder kept for the user's files under the name the delete sets room 2 aside as.
        {"delete onto a kept aside", "~siage_del_Room002/memo.txt", "~siage_del_Room002",
         [&] { return RoomFolder_Delete(koji, 2, noReplaceRename()); }},
    };
    for (const Case& c : cases) {
        fresh();
        rooms({1, 2, 3});
        writeRoom(256, QString(), QString());
        QDir().mkpath(drives.real(roomRel(4)));
        put(S(c.foreign));
        const Files before = snap();
        const RenumberResult r = c.run();
        EXPECT_EQ(r.status, RenumberStatus::Foreign) << c.what;
        EXPECT_EQ(r.from, koji + S(c.folder)) << c.what;
        EXPECT_EQ(r.foreign.size(), 1) << c.what;
        EXPECT_EQ(diff(before, snap()), QStringList()) << c.what;
        EXPECT_TRUE(QDir(drives.real(roomRel(4))).exists()) << c.what;
        EXPECT_FALSE(plat::fileExists(RoomJob_Path(koji))) << c.what;
    }
    // The room list asks the same before its questions; a number without a folder removes
    // nothing, whatever stands under its aside name.
    EXPECT_EQ(RoomFolder_ForeignCheck(koji, 2).status, RenumberStatus::Foreign);
    EXPECT_EQ(RoomFolder_ForeignCheck(koji, 1).status, RenumberStatus::Ok);
    put(S("~siage_del_Room009/memo.txt"));
    EXPECT_EQ(RoomFolder_ForeignCheck(koji, 9).status, RenumberStatus::Ok);
}

TEST_F(RoomJobs, AJobRecordThatDoesNotFitChangesNoRoomAndIsKeptForALook)
{
    struct Case {
        const char* what;
        std::function<void()> lay;  // besides rooms 1, 2 (header only) and 3
        const char* job;
        const char* said;
        std::map<QString, QString> renames;  // besides RoomJob.t6d -> RoomJob_保留.t6d
    };
    const Case cases[] = {
        {"move from a room without a folder", [] {}, "3,4,3,0,3\r\n1\r\n2\r\n3\r\n", "移動元の部屋（室№004）にはフォルダがありません。", {}},
        {"move whose source folder has gone", [] {}, "3,4,3,0,4\r\n1\r\n2\r\n3\r\n4\r\n", "部屋のフォルダが作業の記録と合わない", {}},
        {"copy from a room without a folder", [] {}, "4,4,1,1,0\r\n", "コピー元の部屋（室№004）にはフォルダがありません。", {}},
        {"copy from a part file that is missing", [&] { QFile::remove(drives.real(roomRel(3) + S("/床.T6d"))); },
         "4,3,1,1,0\r\n", "コピー元の部屋（室№003）の床のデータを読めません。", {}},
        {"copy from a part file that is a folder",
         [&] {
             QFile::remove(drives.real(roomRel(3) + S("/床.T6d")));
             put(roomRel(3).mid(rel.size() + 1) + S("/床.T6d/x"));
         },
         "4,3,1,1,0\r\n", "コピー元の部屋（室№003）の床のデータを読めません。", {}},
        {"copy from a part without data", [] {}, "4,2,1,3,0\r\n", "コピー元の部屋（室№002）の壁にはデータがありません。", {}},
        {"insert while room 256 holds data", [&] { rooms({256}); }, "2,1,0,0,4\r\n1\r\n2\r\n3\r\n256\r\n",
         "最終の部屋（室№256）にデータがあるため", {}},
        {"delete of a folder holding the user's files", [&] { put(S("Room002/memo.txt")); },
         "1,2,0,0,3\r\n1\r\n2\r\n3\r\n", "このプログラムが作成していないファイルがあるため", {}},
        {"record cut short", [] {}, "1,2,0,0,3\r\n1\r\n", "読めませんでした", {}},
        {"empty record", [] {}, "", "読めませんでした", {}},
        // What an earlier run of the record had set aside comes back to its number...
        {"move whose target was set aside",
         [&] { QDir(drives.real(rel)).rename(QStringLiteral("Room003"), QStringLiteral("~siage_del_Room003")); },
         "3,4,3,0,3\r\n1\r\n2\r\n3\r\n", "元の番号に戻しました（室№003）", {{S("~siage_del_Room003"), S("Room003")}}},
        // ... or, with its number taken, stays under a name of its own.
        {"move whose target was set aside and whose number is taken",
         [&] {
             QDir(drives.real(rel)).rename(QStringLiteral("Room003"), QStringLiteral("~siage_del_Room003"));
             writeRoom(3, S("新"), QStringLiteral("001"));
         },
         "3,4,3,0,3\r\n1\r\n2\r\n3\r\n", "Room003_保留", {{S("~siage_del_Room003"), S("Room003_保留")}}},
        {"unreadable record with a folder set aside",
         [&] { QDir(drives.real(rel)).rename(QStringLiteral("Room002"), QStringLiteral("~siage_del_Room002")); }, "x",
         "元の番号に戻しました（室№002）", {{S("~siage_del_Room002"), S("Room002")}}},
    };
    for (const Case& c : cases) {
        fresh();
        rooms({1, 3});
        writeRoom(2, S("廊下"), QStringLiteral("001"));
        c.lay();
        writeJob(QString::fromLatin1(c.job));
        std::map<QString, QString> renames = c.renames;
        renames[S("RoomJob.t6d")] = S("RoomJob_保留.t6d");
        const Files after = moved(snap(), renames);
        const RoomJobSettled s = RoomJob_Settle(koji);
        EXPECT_TRUE(s.found) << c.what;
        EXPECT_FALSE(s.finished) << c.what;
        EXPECT_TRUE(s.text.contains(S(c.said))) << c.what << "\n" << s.text.toStdString();
        EXPECT_FALSE(s.text.contains(S("最後まで行いました"))) << c.what;
        EXPECT_TRUE(s.text.contains(koji + S("RoomJob_保留.t6d"))) << c.what;
        EXPECT_EQ(diff(after, snap()), QStringList()) << c.what;
        // The room list works again: nothing is left to settle, and a job may start.
        EXPECT_FALSE(RoomJob_Settle(koji).found) << c.what;
        EXPECT_EQ(diff(after, snap()), QStringList()) << c.what;
    }
    // A second record kept takes the next name.
    writeJob(QStringLiteral("x"));
    EXPECT_TRUE(RoomJob_Settle(koji).text.contains(koji + S("RoomJob_保留2.t6d")));
    EXPECT_EQ(drives.readBytes(rel + S("/RoomJob_保留2.t6d")), QByteArray("x"));
    EXPECT_EQ(RoomFolder_Insert(koji, 1, noReplaceRename()).status, RenumberStatus::Ok);
}

TEST_F(RoomJobs, ASettlingWhoseRenameFailsUndoesItsOwnRenamesAndDeletesNothing)
{
    struct Case {
        const char* what;
        std::initializer_list<int> rooms;
        const char* job;
        std::function<void()> cutAt;  // what the run cut short had done
        int failAt;                   // the settling's rename that fails
    };
    const Case cases[] = {
        {"delete, the first rename", {1, 2, 3, 4, 5, 6}, "1,2,0,0,6\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", [] {}, 1},
        {"delete, the third rename", {1, 2, 3, 4, 5, 6}, "1,2,0,0,6\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", [] {}, 3},
        {"delete with its room set aside", {1, 2, 3, 4, 5, 6},
         "1,2,0,0,6\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n",
         [&] { QDir(drives.real(rel)).rename(QStringLiteral("Room002"), QStringLiteral("~siage_del_Room002")); }, 2},
        // The move of the issue: the target goes aside, the source's rename fails.
        {"move onto data", {4, 7}, "3,4,7,0,2\r\n4\r\n7\r\n", [] {}, 2},
        {"move with its target set aside", {4, 7}, "3,4,7,0,2\r\n4\r\n7\r\n",
         [&] { QDir(drives.real(rel)).rename(QStringLiteral("Room007"), QStringLiteral("~siage_del_Room007")); }, 1},
        {"insert", {1, 2, 3}, "2,1,0,0,3\r\n1\r\n2\r\n3\r\n", [] {}, 2},
    };
    for (const Case& c : cases) {
        fresh();
        rooms(c.rooms);
        writeJob(QString::fromLatin1(c.job));
        c.cutAt();
        const Files before = snap();
        int calls = 0;
        const FolderRename failing = [&](const QString& from, const QString& to) {
            return ++calls != c.failAt && plat::renameNoReplace(from, to);
        };
        const RoomJobSettled s = RoomJob_Settle(koji, failing);
        EXPECT_TRUE(s.found) << c.what;
        EXPECT_FALSE(s.finished) << c.what;
        EXPECT_TRUE(s.text.contains(S("今回変更した部屋フォルダの名前は元に戻しました。"))) << c.what << s.text.toStdString();
        EXPECT_TRUE(s.text.contains(S("もう一度行います"))) << c.what;
        // Every file as it was, the job file and anything set aside included.
        EXPECT_EQ(diff(before, snap()), QStringList()) << c.what;
        if (before.count(S("~siage_del_Room002/RoomPlate.t6d")) || before.count(S("~siage_del_Room007/RoomPlate.t6d")))
            EXPECT_TRUE(s.text.contains(S("脇に置いた部屋フォルダは削除せずに残してあります。"))) << c.what;
        // The next settling finishes the job.
        const RoomJobSettled next = RoomJob_Settle(koji);
        EXPECT_TRUE(next.finished) << c.what << next.text.toStdString();
        EXPECT_EQ(strays(), QStringList()) << c.what;
    }
}

TEST_F(RoomJobs, AFolderSetAsideThatHoldsTheUsersFilesIsKeptAndNamedUntilTheyAreMovedOut)
{
    rooms({1, 2, 3, 4});
    // A delete of room 2 cut short after its folder was set aside, into which the user has
    // put a file since.
    writeJob(QStringLiteral("1,2,0,0,4\r\n1\r\n2\r\n3\r\n4\r\n"));
    QDir(drives.real(rel)).rename(QStringLiteral("Room002"), QStringLiteral("~siage_del_Room002"));
    put(S("~siage_del_Room002/memo.txt"));
    // Once the job stands whole the folder is kept under a name of its own, which no job
    // sets a folder aside as.
    const QString kept = koji + S("~siage_kept_Room002");
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋の削除（室№002）が途中で止まっていました。"));
        EXPECT_TRUE(RoomJob_SettleAndTell(koji));
        const QString text = msg.shown.at(0).text;
        EXPECT_TRUE(text.contains(S("後の部屋の番号を１つずつ詰めました"))) << text.toStdString();
        EXPECT_TRUE(text.contains(kept + S("\r　memo.txt\r"))) << text.toStdString();
        EXPECT_TRUE(text.contains(S("これらをフォルダの外へ移して下さい。"))) << text.toStdString();
        EXPECT_EQ(msg.shown.at(0).style & plat::vbExclamation, plat::vbExclamation);
    }
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(3)}, {3, R(4)}}));
    EXPECT_EQ(strays(), QStringList{S("~siage_kept_Room002")});
    // Later jobs leave it alone, one that sets a room of the same number aside among them.
    EXPECT_EQ(RoomFolder_Delete(koji, 3, noReplaceRename()).status, RenumberStatus::Ok);
    EXPECT_EQ(RoomFolder_Delete(koji, 2, noReplaceRename()).status, RenumberStatus::Ok);
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}}));
    EXPECT_EQ(strays(), QStringList{S("~siage_kept_Room002")});
    EXPECT_EQ(drives.readBytes(rel + S("/~siage_kept_Room002/memo.txt")), QByteArray("kept"));
    // Every settling names it again...
    const RoomJobSettled again = RoomJob_Settle(koji);
    EXPECT_FALSE(again.found);
    EXPECT_EQ(again.kept, QStringList{kept});
    EXPECT_TRUE(again.text.contains(S("memo.txt")));
    // ... until the file is moved out; then it goes without a word.
    QFile::remove(drives.real(rel + S("/~siage_kept_Room002/memo.txt")));
    MsgScript none;
    EXPECT_FALSE(RoomJob_SettleAndTell(koji));
    EXPECT_EQ(strays(), QStringList());
}

// Room 60 was deleted and its folder kept for the estimator's memo: under its kept name, or
// under the set-aside name as an earlier version kept it. A job record found later that
// cannot be read, or that reads but does not fit the folders, brings no room back: the
// folder stays kept with every byte, the record is kept aside, and the message says so.
TEST_F(RoomJobs, AFolderKeptAfterItsJobStoodWholeNeverComesBackWhateverRecordIsFound)
{
    struct Record {
        const char* what;
        QByteArray bytes;
        const char* said;
    };
    const Record records[] = {
        {"cut short", "1,2,0,0,3\r\n1\r\n", "読めませんでした"},
        {"damaged", QByteArrayLiteral("1,\x81\xff\x00\"2\r\n"), "読めませんでした"},
        {"empty", "", "読めませんでした"},
        // A move of room 1 onto room 60 that would have set room 60's folder aside.
        {"read but not fitting", "3,1,60,0,2\r\n1\r\n60\r\n", "部屋のフォルダが作業の記録と合わない"},
    };
    const QByteArray memo = QByteArrayLiteral("見積メモ: 60号室は削除済み\r\n");
    const QString keptName = S("~siage_kept_Room060");
    for (const Record& rec : records) {
        for (const QString& name : {S("~siage_del_Room060"), keptName}) {
            const std::string what = std::string(rec.what) + " / " + name.toStdString();
            fresh();
            rooms({1, 59, 60});
            put(S("Room060/memo.txt"), memo);
            ASSERT_TRUE(QDir(drives.real(rel)).rename(QStringLiteral("Room060"), name));
            drives.writeBytes(rel + S("/RoomJob.t6d"), rec.bytes);
            const Files after = moved(snap(), {{S("RoomJob.t6d"), S("RoomJob_保留.t6d")}, {name, keptName}});

            MsgScript msg;
            msg.expect(plat::vbOK, S(rec.said));
            EXPECT_TRUE(RoomJob_SettleAndTell(koji)) << what;
            ASSERT_EQ(msg.shown.size(), 1u) << what;
            const QString text = msg.shown[0].text;
            EXPECT_EQ(msg.shown[0].style & plat::vbExclamation, plat::vbExclamation) << what;
            // No room comes back, and every file but the renamed two is as it was.
            EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {59, R(59)}})) << what;
            EXPECT_EQ(diff(after, snap()), QStringList()) << what;
            EXPECT_EQ(drives.readBytes(rel + S("/~siage_kept_Room060/memo.txt")), memo) << what;
            // What stands is told: no room changed, the folder kept with the user's file and
            // why, the record kept aside.
            for (const QString& line : {S("部屋はどれも変更していません。"),
                                        koji + S("RoomJob_保留.t6d"),
                                        koji + keptName + S("\r　memo.txt\r"),
                                        S("ファイルがあるため、削除せずに残しました。"),
                                        S("これらをフォルダの外へ移して下さい。"),
                                        S("部屋一覧で部屋の番号と内容を確かめて下さい。")})
                EXPECT_TRUE(text.contains(line)) << what << "\n" << text.toStdString();
            EXPECT_FALSE(text.contains(S("元の番号に戻しました"))) << what;
            // Under the set-aside name the record could be taken to have set it aside: the
            // message says why it did not go back.
            EXPECT_EQ(text.contains(S("ファイルがあるものは、元の番号に戻していません（下記）。")), name != keptName)
                << what;
            // The next settling finds no record, changes nothing and names the folder again.
            const RoomJobSettled next = RoomJob_Settle(koji);
            EXPECT_FALSE(next.found) << what;
            EXPECT_EQ(next.kept, QStringList{koji + keptName}) << what;
            EXPECT_EQ(diff(after, snap()), QStringList()) << what;
        }
    }

    // A folder the unfinished job set aside, holding only the room's files, goes back to its
    // number as before, beside the kept one, which stays.
    fresh();
    rooms({1, 2, 3, 59, 60});
    put(S("Room060/memo.txt"), memo);
    ASSERT_TRUE(QDir(drives.real(rel)).rename(QStringLiteral("Room060"), keptName));
    ASSERT_TRUE(QDir(drives.real(rel)).rename(QStringLiteral("Room002"), QStringLiteral("~siage_del_Room002")));
    writeJob(QStringLiteral("1,2,0,0,"));
    const Files after = moved(snap(), {{S("RoomJob.t6d"), S("RoomJob_保留.t6d")}, {S("~siage_del_Room002"), S("Room002")}});
    const RoomJobSettled s = RoomJob_Settle(koji);
    EXPECT_TRUE(s.text.contains(S("元の番号に戻しました（室№002）"))) << s.text.toStdString();
    EXPECT_FALSE(s.text.contains(S("部屋はどれも変更していません。")));
    EXPECT_EQ(s.kept, QStringList{koji + keptName});
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(2)}, {3, R(3)}, {59, R(59)}}));
    EXPECT_EQ(diff(after, snap()), QStringList());
}

// A folder an earlier version kept for the user's files under the set-aside name takes the
// kept name at the first settling without a job record (the next free one where a kept folder
// of that number stands), byte for byte, and is named.
TEST_F(RoomJobs, AFolderAnEarlierVersionKeptTakesTheKeptNameAtTheFirstSettling)
{
    rooms({1, 2, 3});
    put(S("~siage_del_Room002/RoomPlate.t6d"), "\"old\"\r\n");
    put(S("~siage_del_Room002/memo.txt"), "first");
    put(S("~siage_kept_Room002/memo.txt"), "second");
    const Files after = moved(snap(), {{S("~siage_del_Room002"), S("~siage_kept2_Room002")}});
    MsgScript msg;
    msg.expect(plat::vbOK, S("削除せずに残しました。"));
    EXPECT_FALSE(RoomJob_SettleAndTell(koji));
    EXPECT_EQ(diff(after, snap()), QStringList());
    EXPECT_TRUE(msg.shown.at(0).text.contains(koji + S("~siage_kept_Room002\r　memo.txt\r")));
    EXPECT_TRUE(msg.shown.at(0).text.contains(koji + S("~siage_kept2_Room002\r　memo.txt\r")));
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(2)}, {3, R(3)}}));
    // A kept folder whose file has been moved out goes; the other stays.
    QFile::remove(drives.real(rel + S("/~siage_kept2_Room002/memo.txt")));
    EXPECT_EQ(RoomJob_Settle(koji).kept, QStringList{koji + S("~siage_kept_Room002")});
    EXPECT_EQ(strays(), QStringList{S("~siage_kept_Room002")});
}

// Where the kept name cannot be given (the file system refuses the rename), a folder holding
// the user's files still never goes back to a number: it stays where it is and is named, and
// the next settling gives it the kept name.
TEST_F(RoomJobs, AFolderWhoseKeptNameCannotBeGivenStaysAsideAndIsNamed)
{
    const FolderRename noKeptName = [](const QString& from, const QString& to) {
        return !plat::nameOf(to).startsWith(S("~siage_kept")) && plat::renameNoReplace(from, to);
    };
    const QString aside = koji + S("~siage_del_Room002");
    struct Case {
        const char* what;
        const char* job;
        bool recordStays;  // else the job stands whole and its record goes
        const char* said;
    };
    const Case cases[] = {
        {"unreadable record", "1,2,0,0,", true, "脇に置かれていた次の部屋フォルダの名前を変更できなかったため、"},
        {"delete cut short after setting room 2 aside", "1,2,0,0,3\r\n1\r\n2\r\n3\r\n", false,
         "後の部屋の番号を１つずつ詰めました"},
    };
    for (const Case& c : cases) {
        fresh();
        rooms({1, 2, 3});
        QDir(drives.real(rel)).rename(QStringLiteral("Room002"), QStringLiteral("~siage_del_Room002"));
        put(S("~siage_del_Room002/memo.txt"));
        writeJob(QString::fromLatin1(c.job));
        Files after = snap();
        if (!c.recordStays) after = moved(after, {{S("Room003"), S("Room002")}});
        if (!c.recordStays) after.erase(S("RoomJob.t6d"));
        const RoomJobSettled s = RoomJob_Settle(koji, noKeptName);
        EXPECT_TRUE(s.text.contains(S(c.said))) << c.what << "\n" << s.text.toStdString();
        EXPECT_TRUE(s.text.contains(aside + S("\r"))) << c.what;
        EXPECT_EQ(plat::fileExists(RoomJob_Path(koji)), c.recordStays) << c.what;
        EXPECT_EQ(diff(after, snap()), QStringList()) << c.what;
        EXPECT_FALSE(QDir(drives.real(roomRel(c.recordStays ? 2 : 3))).exists()) << c.what;
        if (!c.recordStays) EXPECT_EQ(s.kept, QStringList{aside}) << c.what;
        // Once the rename goes through, the folder is kept under its own name.
        RoomJob_Settle(koji);
        EXPECT_EQ(drives.readBytes(rel + S("/~siage_kept_Room002/memo.txt")), QByteArray("kept")) << c.what;
        EXPECT_FALSE(QDir(drives.real(rel + S("/~siage_del_Room002"))).exists()) << c.what;
    }
}

// A folder set aside whose removal fails once its job stands whole (here it is read-only to the
// user: its files cannot be removed, as a file held open keeps them on Windows) takes the kept
// name, which no settling puts back, and a later settling removes it once it can. A record
// found later that cannot be read then brings no room back: the room the user deleted stays
// deleted, and its quantities out of the totals. A folder that an unfinished job set aside,
// holding only the room's files, still goes back to its number.
TEST_F(RoomJobs, AFolderSetAsideWhoseRemovalFailsNeverComesBackAsARoom)
{
    enum class Op { Delete, Insert, Move };
    struct Case {
        const char* what;
        std::vector<int> rooms;  // rooms "R<n>"
        int emptyRoom;           // and one whose files hold nothing (0: none)
        Op op;
        int a, b;                // delete a, insert at a, move a onto b
        int readOnly;            // the room whose folder is read-only to the user (0: none)
        int renamesFailFrom;     // the job's renames fail from this one on, undo included (0: none)
        RenumberStatus status;
        const char* stands;      // the folder set aside that stands after the job
        const char* comesBackAs; // what the settling of the unreadable record renames it to ("": nothing)
        std::map<int, QString> after;  // the rooms after that settling
        const char* said;
    };
    const Case cases[] = {
        // The issue's: 60 rooms, room 60 deleted.
        {"delete of the last room", span(1, 60), 0, Op::Delete, 60, 0, 60, 0, RenumberStatus::Ok,
         "~siage_kept_Room060", "", namesOf(span(1, 59)), "部屋はどれも変更していません。"},
        {"delete in the middle", {1, 2, 3}, 0, Op::Delete, 2, 0, 2, 0, RenumberStatus::Ok,
         "~siage_kept_Room002", "", {{1, R(1)}, {2, R(3)}}, "部屋はどれも変更していません。"},
        {"move onto data", {4, 7}, 0, Op::Move, 4, 7, 7, 0, RenumberStatus::Ok,
         "~siage_kept_Room007", "", {{4, QString()}, {7, R(4)}}, "部屋はどれも変更していません。"},
        {"insert taking an empty room 256 along", {1}, 256, Op::Insert, 1, 0, 256, 0, RenumberStatus::Ok,
         "~siage_kept_Room256", "", {{2, R(1)}}, "部屋はどれも変更していません。"},
        // Cut short with room 2 set aside: the rename of room 3 onto 2 fails, and its undo.
        {"delete left unfinished", {1, 2, 3}, 0, Op::Delete, 2, 0, 0, 2, RenumberStatus::LeftHalfway,
         "~siage_del_Room002", "Room002", {{1, R(1)}, {2, R(2)}, {3, R(3)}}, "元の番号に戻しました（室№002）"},
    };
    for (const Case& c : cases) {
        fresh();
        rooms(c.rooms);
        if (c.emptyRoom) writeRoom(c.emptyRoom, QString(), QString());
        openToOrdinaryUser();
        if (c.readOnly) mode(roomFolderName(c.readOnly), 0555);
        const QString stands = S(c.stands);
        int calls = 0;
        const FolderRename failing = [&](const QString& from, const QString& to) {
            return (c.renamesFailFrom == 0 || ++calls < c.renamesFailFrom) && plat::renameNoReplace(from, to);
        };
        {
            AsOrdinaryUser user;
            const RenumberResult r = c.op == Op::Delete ? RoomFolder_Delete(koji, c.a, failing)
                                     : c.op == Op::Insert ? RoomFolder_Insert(koji, c.a, failing)
                                                          : RoomFolder_Move(koji, c.a, c.b, failing);
            EXPECT_EQ(r.status, c.status) << c.what;
        }
        // Whole, the job has left the folder under the kept name and no record; unfinished,
        // it has left the folder set aside and its record.
        const bool whole = c.status == RenumberStatus::Ok;
        EXPECT_EQ(strays(), whole ? QStringList{stands} : (QStringList{S("RoomJob.t6d"), stands})) << c.what;

        // Then a record that cannot be read.
        writeJob(QStringLiteral("garbage"));
        std::map<QString, QString> renames{{S("RoomJob.t6d"), S("RoomJob_保留.t6d")}};
        if (*c.comesBackAs) renames[stands] = S(c.comesBackAs);
        const Files after = moved(snap(), renames);
        RoomJobSettled s;
        {
            AsOrdinaryUser user;  // the folder's removal still fails
            s = RoomJob_Settle(koji);
        }
        EXPECT_TRUE(s.found) << c.what;
        EXPECT_FALSE(s.finished) << c.what;
        EXPECT_TRUE(s.text.contains(S("読めませんでした"))) << c.what;
        EXPECT_TRUE(s.text.contains(S(c.said))) << c.what << "\n" << s.text.toStdString();
        EXPECT_EQ(s.text.contains(S("元の番号に戻しました")), !whole) << c.what;
        EXPECT_TRUE(s.text.contains(koji + S("RoomJob_保留.t6d"))) << c.what;
        EXPECT_EQ(s.kept, QStringList()) << c.what;
        EXPECT_EQ(names(), c.after) << c.what;
        EXPECT_EQ(diff(after, snap()), QStringList()) << c.what;

        // Once the folder can be removed, the next settling removes it without a word.
        if (c.readOnly) mode(whole ? stands : roomFolderName(c.readOnly), 0777);
        RoomJobSettled next;
        {
            AsOrdinaryUser user;
            next = RoomJob_Settle(koji);
        }
        EXPECT_FALSE(next.found) << c.what;
        EXPECT_TRUE(next.text.isEmpty()) << c.what << "\n" << next.text.toStdString();
        EXPECT_EQ(strays(), QStringList{S("RoomJob_保留.t6d")}) << c.what;
        EXPECT_EQ(names(), c.after) << c.what;
    }
}

// A folder set aside that can neither be removed nor given the kept name once no job is
// unfinished (after its job stood whole, or left so by an earlier version) stays under the
// set-aside name with a record in place of the job's naming it as dropped: no room comes back,
// rooms written since are left alone, no job starts while the record stands, and every
// settling says which folder and why until it can remove it or give it the kept name; then
// the record goes without a word.
TEST_F(RoomJobs, AFolderSetAsideThatCanNeitherBeRemovedNorRenamedIsNamedByARecordUntilItGoes)
{
    enum class First { Removal, KeptName };
    struct Case {
        const char* what;
        bool leftByEarlierVersion;  // else set aside by a delete of room 3 that stands whole
        First first;                // what goes through first
    };
    const Case cases[] = {
        {"after a delete, removed", false, First::Removal},
        {"after a delete, kept name", false, First::KeptName},
        {"left by an earlier version, removed", true, First::Removal},
        {"left by an earlier version, kept name", true, First::KeptName},
    };
    const FolderRename noKeptName = [](const QString& from, const QString& to) {
        return !plat::nameOf(to).startsWith(S("~siage_kept")) && plat::renameNoReplace(from, to);
    };
    const QString aside = koji + S("~siage_del_Room003");
    const QString drop = QStringLiteral("5,3,0,0,1\r\n3\r\n");
    const auto told = [&](const QString& text, const std::string& what) {
        for (const QString& line : {S("部屋の作業で脇に置いた次のフォルダを削除できませんでした。"),
                                    aside + S("\r　原因：アクセスが拒否されました"),
                                    S("これらは不要になった部屋のフォルダで、部屋に戻すことはありません。"),
                                    S("工事または計算書を次に開いたときに、もう一度削除します。"),
                                    S("削除できるまで、部屋の削除・挿入・移動・コピーは行えません。")})
            EXPECT_TRUE(text.contains(line)) << what << "\n" << text.toStdString();
    };
    for (const Case& c : cases) {
        fresh();
        rooms({1, 2, 3});
        openToOrdinaryUser();
        mode(S("Room003"), 0555);
        if (c.leftByEarlierVersion) {
            ASSERT_TRUE(QDir(drives.real(rel)).rename(QStringLiteral("Room003"), QStringLiteral("~siage_del_Room003")));
            AsOrdinaryUser user;
            const RoomJobSettled s = RoomJob_Settle(koji, noKeptName);
            EXPECT_FALSE(s.found) << c.what;
            EXPECT_FALSE(s.finished) << c.what;
            told(s.text, c.what);
        } else {
            // The delete stands whole and says at once what stays.
            MsgScript msg;
            msg.expect(plat::vbOK, S("部屋フォルダの削除"));
            AsOrdinaryUser user;
            EXPECT_EQ(RoomFolder_Delete(koji, 3, noKeptName).status, RenumberStatus::Ok) << c.what;
            told(msg.shown.at(0).text, c.what);
            EXPECT_EQ(msg.shown.at(0).style & plat::vbExclamation, plat::vbExclamation) << c.what;
        }
        EXPECT_EQ(strays(), (QStringList{S("RoomJob.t6d"), S("~siage_del_Room003")})) << c.what;
        EXPECT_EQ(drives.readBytes(rel + S("/RoomJob.t6d")), drop.toLatin1()) << c.what;
        EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(2)}})) << c.what;

        // While neither goes through, the settling leaves the folder, names it again, and puts
        // nothing back; no job starts; a room written since is left as it is.
        {
            AsOrdinaryUser user;
            const RoomJobSettled s = RoomJob_Settle(koji, noKeptName);
            EXPECT_TRUE(s.found) << c.what;
            EXPECT_FALSE(s.finished) << c.what;
            told(s.text, c.what);
            EXPECT_FALSE(s.text.contains(S("元の番号に戻しました"))) << c.what;
            MsgScript msg;
            msg.expect(plat::vbOK, S("削除できませんでした"));
            EXPECT_EQ(RoomFolder_Insert(koji, 1, noKeptName).status, RenumberStatus::Held) << c.what;
        }
        writeRoom(4, S("新"), QStringLiteral("001"));
        const Files before = snap();
        {
            AsOrdinaryUser user;
            EXPECT_TRUE(RoomJob_Settle(koji, noKeptName).found) << c.what;
        }
        EXPECT_EQ(diff(before, snap()), QStringList()) << c.what;

        // Once one goes through, the record goes with the folder's set-aside name, unsaid.
        if (c.first == First::Removal) mode(S("~siage_del_Room003"), 0777);
        RoomJobSettled s;
        {
            AsOrdinaryUser user;
            s = RoomJob_Settle(koji, c.first == First::Removal ? noKeptName : noReplaceRename());
        }
        EXPECT_TRUE(s.found) << c.what;
        EXPECT_TRUE(s.finished) << c.what;
        EXPECT_TRUE(s.text.isEmpty()) << c.what << "\n" << s.text.toStdString();
        EXPECT_EQ(strays(), c.first == First::Removal ? QStringList() : QStringList{S("~siage_kept_Room003")})
            << c.what;
        // A kept one goes once it can be removed.
        if (c.first == First::KeptName) {
            mode(S("~siage_kept_Room003"), 0777);
            AsOrdinaryUser user;
            EXPECT_TRUE(RoomJob_Settle(koji).text.isEmpty()) << c.what;
            EXPECT_EQ(strays(), QStringList()) << c.what;
        }
        EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, R(2)}, {4, S("新")}})) << c.what;
    }
}

// While a drop record stands (a clean folder set aside that can neither be removed nor renamed),
// a folder set aside that holds the user's files and cannot take the kept name either is named
// with the folders kept for the user's files, at every settling, whether the record stood
// before or the settling of a job just left it; once the kept name can be given it is named
// under that name.
TEST_F(RoomJobs, AFolderHoldingTheUsersFilesIsNamedWhileADropRecordStands)
{
    const FolderRename noKeptName = [](const QString& from, const QString& to) {
        return !plat::nameOf(to).startsWith(S("~siage_kept")) && plat::renameNoReplace(from, to);
    };
    const QString userAside = koji + S("~siage_del_Room009");
    const QString stuckAside = koji + S("~siage_del_Room003");
    const QString drop = QStringLiteral("5,3,0,0,1\r\n3\r\n");
    struct Case {
        const char* what;
        const char* job;  // the job file found
        const char* said;
    };
    const Case cases[] = {
        {"a drop record stands", "5,3,0,0,1\r\n3\r\n", "部屋の作業で脇に置いた次のフォルダを削除できませんでした。"},
        {"a delete of room 3 cut short after its renames", "1,3,0,0,4\r\n1\r\n2\r\n3\r\n4\r\n",
         "後の部屋の番号を１つずつ詰めました"},
    };
    const auto named = [&](const RoomJobSettled& s, const std::string& what) {
        EXPECT_EQ(s.kept, QStringList{userAside}) << what;
        for (const QString& line : {S("このプログラムが作成していない"), userAside + S("\r　memo.txt\r"),
                                    S("これらをフォルダの外へ移して下さい。"),
                                    stuckAside + S("\r　原因：アクセスが拒否されました")})
            EXPECT_TRUE(s.text.contains(line)) << what << "\n" << s.text.toStdString();
    };
    for (const Case& c : cases) {
        fresh();
        rooms({1, 2, 3, 4});
        openToOrdinaryUser();
        // Room 3 deleted: its folder set aside, read-only to the user (it cannot be removed),
        // room 4 moved onto its number. Beside it a folder set aside that holds the user's memo
        // (as an earlier version kept them).
        QDir project(drives.real(rel));
        ASSERT_TRUE(project.rename(QStringLiteral("Room003"), QStringLiteral("~siage_del_Room003")));
        ASSERT_TRUE(project.rename(QStringLiteral("Room004"), QStringLiteral("Room003")));
        put(S("~siage_del_Room009/memo.txt"));
        mode(S("~siage_del_Room003"), 0555);
        writeJob(QString::fromLatin1(c.job));
        const auto names0 = names();
        RoomJobSettled s;
        {
            AsOrdinaryUser user;
            s = RoomJob_Settle(koji, noKeptName);
        }
        EXPECT_TRUE(s.found) << c.what;
        EXPECT_FALSE(s.finished) << c.what;
        EXPECT_TRUE(s.text.contains(S(c.said))) << c.what << "\n" << s.text.toStdString();
        named(s, c.what);
        EXPECT_EQ(drives.readBytes(rel + S("/RoomJob.t6d")), drop.toLatin1()) << c.what;
        EXPECT_EQ(strays(), (QStringList{S("RoomJob.t6d"), S("~siage_del_Room003"), S("~siage_del_Room009")}))
            << c.what;
        EXPECT_EQ(names(), names0) << c.what;
        // The next settling, the record still standing, names it again.
        {
            AsOrdinaryUser user;
            s = RoomJob_Settle(koji, noKeptName);
        }
        named(s, c.what);
        // Once the renames go through, both folders take the kept name and the record goes;
        // the one holding the memo is named under its kept name.
        {
            AsOrdinaryUser user;
            s = RoomJob_Settle(koji);
        }
        EXPECT_EQ(s.kept, QStringList{koji + S("~siage_kept_Room009")}) << c.what;
        EXPECT_FALSE(plat::fileExists(RoomJob_Path(koji))) << c.what;
        EXPECT_EQ(drives.readBytes(rel + S("/~siage_kept_Room009/memo.txt")), QByteArray("kept")) << c.what;
        mode(S("~siage_kept_Room003"), 0777);
    }
}

// A record whose removal fails once nothing is left for it to do (here a drop record whose
// folder has gone since; on Windows a file held open) holds back every job, and the hold is
// never silent: each job and each settling says which file stands and why, changing no file.
// Once the file can be removed, the next settling removes it without a word.
TEST_F(RoomJobs, ARecordThatCannotBeRemovedHoldsBackEveryJobAndSaysWhy)
{
    rooms({1, 2, 3});
    // Names ~siage_del_Room003, which is gone.
    writeJob(QStringLiteral("5,3,0,0,1\r\n3\r\n"));
    openToOrdinaryUser();
    mode(QString(), 0555);  // nothing in the project folder can be removed
    const auto told = [&](const QString& text) {
        for (const QString& line : {S("部屋の作業の記録を削除できませんでした。"),
                                    koji + S("RoomJob.t6d\r　原因：アクセスが拒否されました"),
                                    S("工事または計算書を次に開いたときに、もう一度削除します。"),
                                    S("削除できるまで、部屋の削除・挿入・移動・コピーは行えません。")})
            EXPECT_TRUE(text.contains(line)) << text.toStdString();
    };
    const Files before = snap();
    struct Job {
        const char* what;
        std::function<bool()> held;
    };
    const Job jobs[] = {
        {"delete", [&] { return RoomFolder_Delete(koji, 1, noReplaceRename()).status == RenumberStatus::Held; }},
        {"insert", [&] { return RoomFolder_Insert(koji, 1, noReplaceRename()).status == RenumberStatus::Held; }},
        {"move", [&] { return RoomFolder_Move(koji, 1, 2, noReplaceRename()).status == RenumberStatus::Held; }},
        {"part copy", [&] { return RoomPart_Copy(koji, 1, 2, 3).held; }},
        {"settling first", [&] { return !RoomJob_SettleFirst(koji); }},
    };
    for (const Job& j : jobs) {
        SCOPED_TRACE(j.what);
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋の作業の記録を削除できませんでした。"));
        {
            AsOrdinaryUser user;
            EXPECT_TRUE(j.held());
        }
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, S("部屋データの復旧"));
        EXPECT_EQ(msg.shown[0].style & plat::vbExclamation, plat::vbExclamation);
        told(msg.shown[0].text);
        EXPECT_EQ(diff(before, snap()), QStringList());
    }
    {
        AsOrdinaryUser user;
        const RoomJobSettled s = RoomJob_Settle(koji);
        EXPECT_TRUE(s.found);
        EXPECT_FALSE(s.finished);
        told(s.text);
    }

    mode(QString(), 0777);
    RoomJobSettled s;
    {
        AsOrdinaryUser user;
        s = RoomJob_Settle(koji);
    }
    EXPECT_TRUE(s.found);
    EXPECT_TRUE(s.finished);
    EXPECT_TRUE(s.text.isEmpty()) << s.text.toStdString();
    EXPECT_EQ(strays(), QStringList());
    EXPECT_EQ(names(), namesOf({1, 2, 3}));
}

// A room save on a file system without the folder exchange can be cut short with the room's
// old folder aside as "~siage_old_Room002"; the next save of that room drops it. A folder
// holding the user's files under "~siage_del_Room002" (as an earlier version kept them) or
// kept as "~siage_kept_Room002" is not the save's to remove.
TEST_F(RoomJobs, ARoomSaveLeavesAFolderKeptForTheUsersFilesAlone)
{
    rooms({1, 2});
    put(S("~siage_del_Room002/memo.txt"));
    put(S("~siage_kept_Room002/memo.txt"));
    drives.writeBytes(rel + S("/~siage_old_Room002/RoomPlate.t6d"), "old");
    writeRoom(2, S("会議室"), QStringLiteral("001"));
    EXPECT_FALSE(QDir(drives.real(rel + S("/~siage_old_Room002"))).exists());
    EXPECT_EQ(drives.readBytes(rel + S("/~siage_del_Room002/memo.txt")), QByteArray("kept"));
    EXPECT_EQ(drives.readBytes(rel + S("/~siage_kept_Room002/memo.txt")), QByteArray("kept"));
    EXPECT_EQ(names(), (std::map<int, QString>{{1, R(1)}, {2, S("会議室")}}));
}

TEST_F(RoomJobs, APartCopyFromAPartThatCannotBeReadWritesNothing)
{
    struct Case {
        const char* what;
        int src;
        std::function<void()> lay;
        CopySource source;
    };
    const Case cases[] = {
        {"no folder", 9, [] {}, CopySource::NoFolder},
        {"no part file", 1, [&] { QFile::remove(drives.real(roomRel(1) + S("/床.T6d"))); }, CopySource::Unreadable},
        {"a folder in its place",
         1,
         [&] {
             QFile::remove(drives.real(roomRel(1) + S("/床.T6d")));
             QDir().mkpath(drives.real(roomRel(1) + S("/床.T6d")));
         },
         CopySource::Unreadable},
        {"no data", 3, [] {}, CopySource::NoData},
    };
    for (const Case& c : cases) {
        fresh();
        writeRoom(1, S("事務室"), QStringLiteral("001"), 1, QStringLiteral("F12.50__"));
        writeRoom(2, QString(), QStringLiteral("003"), 1, QStringLiteral("F7.00__"));
        writeRoom(3, S("倉庫"), QStringLiteral("001"));
        c.lay();
        const Files before = snap();
        EXPECT_EQ(RoomPart_CopySource(koji, c.src, 1), c.source) << c.what;
        const RoomPartCopy r = RoomPart_Copy(koji, c.src, 2, 1);
        EXPECT_NE(r.status, FileStatus::Ok) << c.what;
        EXPECT_EQ(r.source, c.source) << c.what;
        EXPECT_EQ(diff(before, snap()), QStringList()) << c.what;
    }
    EXPECT_EQ(RoomPart_CopySource(koji, 2, 1), CopySource::Ok);
}

// A file of a room that is there but cannot be read may hold anything: the room counts as
// holding data (an insert that would drop room 256 is refused), and a part copy writes over
// neither the target's header nor the target's part when either cannot be read; it names the
// file, and nothing changes. A source part that cannot be read copies nothing either.
TEST_F(RoomJobs, AFileThatCannotBeReadCountsAsDataAndIsNeverCopiedOver)
{
    namespace fs = std::filesystem;
    drives.writeBytes(S("D/別の場所/held.t6d"), "held");
    const std::string outside = drives.real(S("D/別の場所/held.t6d")).toStdString();
    const auto linkIn = [&](int room, const char* file) {
        const std::string entry = drives.real(roomRel(room) + QLatin1Char('/') + S(file)).toStdString();
        fs::remove(entry);
        fs::create_symlink(outside, entry);
    };

    for (const char* file : {"RoomPlate.t6d", "床.T6d", "天井.T6d"}) {
        SCOPED_TRACE(file);
        fresh();
        rooms({1});
        writeRoom(256, QString(), QString());
        ASSERT_FALSE(RoomFolder_HoldsData(koji, 256));
        linkIn(256, file);
        EXPECT_TRUE(RoomFolder_HoldsData(koji, 256));
        const Files before = snap();
        EXPECT_EQ(RoomFolder_Insert(koji, 1, noReplaceRename()).status, RenumberStatus::Refused);
        EXPECT_EQ(diff(before, snap()), QStringList());
    }

    struct Case {
        const char* what;
        int room;          // whose file is a link
        const char* file;
        FileStatus status;
        CopySource source;
    };
    const Case cases[] = {
        {"the target's header", 2, "RoomPlate.t6d", FileStatus::Unreadable, CopySource::Ok},
        {"the target's part", 2, "床.T6d", FileStatus::Unreadable, CopySource::Ok},
        {"the source's part", 1, "床.T6d", FileStatus::MissingFile, CopySource::Unreadable},
        {"another part of the target", 2, "壁.T6d", FileStatus::Ok, CopySource::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        writeRoom(1, S("事務室"), QStringLiteral("001"), 1, QStringLiteral("F12.50__"));
        writeRoom(2, S("会議室"), QStringLiteral("003"), 1, QStringLiteral("F7.00__"));
        linkIn(c.room, c.file);
        const Files before = snap();
        const RoomPartCopy r = RoomPart_Copy(koji, 1, 2, 1);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.source, c.source);
        EXPECT_TRUE(fs::is_symlink(drives.real(roomRel(c.room) + QLatin1Char('/') + S(c.file)).toStdString()));
        EXPECT_EQ(drives.readBytes(S("D/別の場所/held.t6d")), QByteArray("held"));
        if (c.status == FileStatus::Ok) {
            EXPECT_EQ(readRoom(2)->at(1, 1).TekiyoAtai, QStringLiteral("12.50__"));
            continue;
        }
        EXPECT_EQ(diff(before, snap()), QStringList());
        if (c.status == FileStatus::Unreadable) {
            EXPECT_EQ(r.why.cause(), plat::FsCause::SymLink);
            EXPECT_EQ(r.why.path(), koji + S("Room002\\") + S(c.file));
        }
    }
}

TEST_F(RoomJobs, NoRenameLandsOnAnExistingFolder)
{
    rooms({1, 2});
    // An empty folder as target: a plain rename would put the room over it.
    QDir().mkpath(drives.real(roomRel(3)));
    EXPECT_FALSE(plat::renameNoReplace(koji + QStringLiteral("Room002"), koji + QStringLiteral("Room003")));
    EXPECT_FALSE(plat::renameNoReplace(koji + QStringLiteral("Room009"), koji + QStringLiteral("Room010")));
    EXPECT_EQ(names().at(2), R(2));
}

}  // namespace
