// Room deletes, inserts, moves and part copies on a project of 256 rooms, each killed after
// every one of its file steps in turn. After every kill and the settling that the next opening
// of the project runs, every room sits in exactly one folder with its own bytes (as before the
// operation or as after it, never between), the numbers have no gap and no double, and nothing
// set aside or half-written is left.
#include "core/roomjobs.h"

#include "core/records.h"
#include "core/roomstore.h"
#include "core/rows_fixture.h"
#include "core/state.h"
#include "platform/atomicfile.h"
#include "platform/cp932.h"
#include "support/kill_steps.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

using namespace core;

namespace {

namespace fs = std::filesystem;

const QString kRel = QStringLiteral("D/KDM_siageデータ/t6d_001_全室");
const QString kKoji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_全室\\");

using Files = std::map<QString, QByteArray>;

// The files of room `id`: a header naming it, with multiplier 1 or 2, and in 床 a registered
// block whose formula carries the room's number, so that no two rooms hold the same bytes.
Files roomFiles(int id)
{
    const QString by = id % 2 ? QStringLiteral("1") : QStringLiteral("2");
    auto rows = std::make_unique<KsanGyoData>();
    const QString v = QStringLiteral("%1.00__").arg(id);
    fixture::fill(*rows, 1, 1, QStringLiteral("I%1 F%1 K%1 B%1").arg(v), by);
    QString text;
    for (int r = 1; r <= 4; ++r) text += partLineText(rows->at(1, r));
    return {{QStringLiteral("RoomPlate.t6d"),
             TempDrives::recordBytes({QStringLiteral("室%1").arg(id), QStringLiteral("1F"), by})},
            {partFileName(1), plat::cp932::encode(text)}};
}

// What a room number must hold: no folder, a folder of a room without data (an emptied room),
// or the files of one room exactly.
struct Want {
    enum Kind { Absent, Empty, Room } kind = Absent;
    Files files;
};
using State = std::map<int, Want>;  // numbers 1..256; a number not listed has no folder

Want room(int id) { return {Want::Room, roomFiles(id)}; }

class RoomJobKill : public ::testing::Test {
protected:
    TempDrives t;
    const QString pristine = t.root() + QStringLiteral("/pristine");
    // Folders other than rooms: those laid with the project (name -> files), and those that
    // must stand after every kill and settling, whatever the rooms.
    std::map<QString, Files> laidOthers, wantOthers;

    void SetUp() override
    {
        resetState();
        state().project.KojiFolder = kKoji;
    }
    void TearDown() override { resetState(); }

    // The project as `state` says, kept aside; reset() puts it in place again.
    void lay(const State& state)
    {
        QDir(pristine).removeRecursively();
        QDir().mkpath(pristine);
        for (const auto& [n, w] : state) {
            const QString folder = pristine + QStringLiteral("/") + roomFolderName(n);
            QDir().mkpath(folder);
            for (const auto& [name, bytes] : w.files) {
                QFile f(folder + QLatin1Char('/') + name);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }
        }
        for (const auto& [name, files] : laidOthers) {
            const QString folder = pristine + QStringLiteral("/") + name;
            QDir().mkpath(folder);
            for (const auto& [file, bytes] : files) {
                QFile f(folder + QLatin1Char('/') + file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }
        }
        QFile title(pristine + QStringLiteral("/tytle.T6d"));
        ASSERT_TRUE(title.open(QIODevice::WriteOnly));
    }
    // The project folder as laid: its files are hard links to the laid ones, which no step of
    // the program writes in place (every file is written anew and renamed over the old). The
    // room folders that stand are used again, whatever number they have, and only what
    // differs is linked anew: removing hundreds of folders after every kill would take most
    // of the test's time on some disks.
    void reset()
    {
        const fs::path real = QFile::encodeName(t.real(kRel)).toStdString();
        const fs::path laid = QFile::encodeName(pristine).toStdString();
        std::error_code ec;
        fs::create_directories(real, ec);
        std::map<std::string, bool> rooms;  // room folder names that stand, and whether laid
        for (const auto& e : fs::directory_iterator(real)) {
            const std::string name = e.path().filename().string();
            if (e.is_directory() && name.size() == 7 && name.rfind("Room", 0) == 0) rooms[name] = fs::exists(laid / name);
            else if (name != "tytle.T6d") fs::remove_all(e.path());
        }
        std::vector<std::string> spare;
        for (const auto& [name, isLaid] : rooms)
            if (!isLaid) spare.push_back(name);
        for (const auto& e : fs::directory_iterator(laid)) {
            const std::string name = e.path().filename().string();
            if (!e.is_directory()) {
                if (!fs::exists(real / name)) fs::create_hard_link(e.path(), real / name);
                continue;
            }
            if (!rooms.count(name)) {
                if (spare.empty()) {
                    fs::create_directory(real / name);
                } else {
                    fs::rename(real / spare.back(), real / name);
                    spare.pop_back();
                }
            }
            // The folder's entries become the laid ones.
            for (const auto& f : fs::directory_iterator(real / name))
                if (!fs::exists(e.path() / f.path().filename()) || !fs::equivalent(f.path(), e.path() / f.path().filename()))
                    fs::remove_all(f.path());
            for (const auto& f : fs::directory_iterator(e.path()))
                if (!fs::exists(real / name / f.path().filename())) fs::create_hard_link(f.path(), real / name / f.path().filename());
        }
        for (const std::string& name : spare) fs::remove_all(real / name);
    }

    // Faults of the project folder against `want`; empty when it stands so.
    QStringList faults(const State& want) const
    {
        QStringList out;
        const QString real = t.real(kRel);
        for (const QString& e : QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            bool ok = false;
            const int n = e.startsWith(QStringLiteral("Room")) && e.size() == 7 ? e.mid(4).toInt(&ok) : 0;
            if (e == QStringLiteral("tytle.T6d") || (ok && want.count(n)) || wantOthers.count(e)) continue;
            out << QStringLiteral("stray ") + e;
        }
        for (const auto& [name, files] : wantOthers) {
            Files have;
            for (const QString& f : QDir(real + QLatin1Char('/') + name).entryList(QDir::Files | QDir::Hidden)) {
                QFile file(real + QLatin1Char('/') + name + QLatin1Char('/') + f);
                have[f] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
            }
            if (have != files) out << name + QStringLiteral(" does not hold its files");
        }
        for (const auto& [n, w] : want) {
            const QString folder = real + QLatin1Char('/') + roomFolderName(n);
            const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            if (w.kind == Want::Absent) {
                if (QFileInfo::exists(folder)) out << QStringLiteral("room %1 has a folder").arg(n);
                continue;
            }
            if (!QFileInfo(folder).isDir()) {
                out << QStringLiteral("room %1 has no folder").arg(n);
                continue;
            }
            if (w.kind == Want::Empty) {
                if (RoomFolder_HoldsData(kKoji, n)) out << QStringLiteral("room %1 is not empty").arg(n);
                for (const QString& f : files)
                    if (f.startsWith(plat::tempPrefix())) out << QStringLiteral("room %1 holds %2").arg(n).arg(f);
                continue;
            }
            Files have;
            for (const QString& f : files) {
                QFile file(folder + QLatin1Char('/') + f);
                have[f] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
            }
            if (have != w.files) out << QStringLiteral("room %1 holds other bytes").arg(n);
        }
        return out;
    }

public:
    struct Figures {
        int kills = 0;
        int settled = 0;  // kills after which a job file was found and finished
        int roomsChecked = 0;
    };

protected:
    // Runs `work` on the project laid as `before`, killed after each of its steps in turn;
    // after each kill the settling must leave the project as `before` or as `after`.
    Figures killEachStep(const State& before, const State& after, const std::function<void()>& work)
    {
        Figures f;
        lay(before);
        for (int k = 1;; ++k) {
            reset();
            const killsteps::Ran ran = killsteps::killAfter(k, work);
            EXPECT_NE(ran, killsteps::Ran::Failed) << k;
            if (ran != killsteps::Ran::Killed) {
                // Past its last step: the work went through whole.
                EXPECT_EQ(faults(after), QStringList()) << "unkilled";
                return f;
            }
            ++f.kills;
            const RoomJobSettled s = RoomJob_Settle(kKoji);
            if (s.found) {
                EXPECT_TRUE(s.finished) << k << s.text.toStdString();
                EXPECT_FALSE(s.text.isEmpty());
                ++f.settled;
            }
            if (!faults(before).isEmpty()) {
                const QStringList asAfter = faults(after);
                if (!asAfter.isEmpty()) {
                    ADD_FAILURE() << "after the kill at step " << k << ": "
                                  << asAfter.join(QStringLiteral("; ")).toStdString();
                    return f;
                }
            }
            f.roomsChecked += kRoomCount;
        }
    }
};

// The figures of a run, for its record.
void report(const char* what, const RoomJobKill::Figures& f)
{
    std::printf("room %s killed after each step: %d kills (%d settled from a job file), %d rooms checked\n",
                what, f.kills, f.settled, f.roomsChecked);
}

// A file of the user's own kept in a room folder: it travels with its room.
const QString kMemo = QStringLiteral("memo.txt");
const QByteArray kMemoBytes = QByteArrayLiteral("estimator's note");

TEST_F(RoomJobKill, DeletingRoom1Of256)
{
    // Every later room moves down one number.
    State before, after;
    for (int n = 1; n <= kRoomCount; ++n) before[n] = room(n);
    for (int n = 1; n < kRoomCount; ++n) after[n] = room(n + 1);
    after[kRoomCount] = Want{};
    before[100].files[kMemo] = after[99].files[kMemo] = kMemoBytes;
    const Figures f = killEachStep(before, after, [] { (void)RoomFolder_Delete(kKoji, 1, noReplaceRename()); });
    EXPECT_GE(f.kills, kRoomCount);  // a rename for every room, and the steps around them
    EXPECT_GT(f.settled, 0);
    report("delete", f);
}

TEST_F(RoomJobKill, InsertingBeforeRoom1)
{
    // 255 rooms move up one number; room 256, empty, makes way.
    State before, after;
    for (int n = 1; n < kRoomCount; ++n) before[n] = room(n);
    before[kRoomCount] = Want{Want::Empty, {{QStringLiteral("RoomPlate.t6d"), TempDrives::recordBytes({"", "", ""})}}};
    after[1] = Want{};
    for (int n = 2; n <= kRoomCount; ++n) after[n] = room(n - 1);
    before[100].files[kMemo] = after[101].files[kMemo] = kMemoBytes;
    const Figures f = killEachStep(before, after, [] { (void)RoomFolder_Insert(kKoji, 1, noReplaceRename()); });
    EXPECT_GE(f.kills, kRoomCount);
    EXPECT_GT(f.settled, 0);
    report("insert", f);
}

TEST_F(RoomJobKill, MovingRoom10OntoRoom20ThatHoldsData)
{
    State before, after;
    for (int n = 1; n <= kRoomCount; ++n) before[n] = after[n] = room(n);
    after[20] = room(10);
    after[10] = Want{Want::Empty, {}};
    const Figures f = killEachStep(before, after, [] { (void)RoomFolder_Move(kKoji, 10, 20, noReplaceRename()); });
    EXPECT_GT(f.settled, 0);
    report("move", f);
}

// A folder an earlier version kept for the user's files under the name a job sets a folder
// aside as: through every kill it is never lost nor taken for the move's own, and after each
// settling it stands under the kept name with every byte.
TEST_F(RoomJobKill, MovingRoom10OntoRoom20BesideAFolderKeptForTheUsersFiles)
{
    State before, after;
    for (int n = 1; n <= kRoomCount; ++n) before[n] = after[n] = room(n);
    after[20] = room(10);
    after[10] = Want{Want::Empty, {}};
    Files kept = roomFiles(300);
    kept[kMemo] = kMemoBytes;
    laidOthers[QStringLiteral("~siage_del_Room200")] = kept;
    wantOthers[QStringLiteral("~siage_kept_Room200")] = kept;
    const Figures f = killEachStep(before, after, [] { (void)RoomFolder_Move(kKoji, 10, 20, noReplaceRename()); });
    EXPECT_GT(f.settled, 0);
    report("move beside a kept folder", f);
}

TEST_F(RoomJobKill, CopyingAPartIntoARoomOfAnotherMultiplier)
{
    // 床 of room 31 (multiplier 1) into room 40 (multiplier 2): recomputed. The target's bytes
    // after are those of one copy that ran through.
    State before;
    for (int n = 1; n <= kRoomCount; ++n) before[n] = room(n);
    lay(before);
    reset();
    ASSERT_EQ(RoomPart_Copy(kKoji, 31, 40, 1).status, FileStatus::Ok);
    State after = before;
    after[40].files.clear();
    for (const QString& f : QDir(t.real(kRel) + QStringLiteral("/Room040")).entryList(QDir::Files))
        after[40].files[f] = t.readBytes(kRel + QStringLiteral("/Room040/") + f);
    ASSERT_NE(after[40].files, before[40].files);
    const Figures f = killEachStep(before, after, [] { (void)RoomPart_Copy(kKoji, 31, 40, 1); });
    EXPECT_GT(f.settled, 0);
    report("part copy", f);
}

}  // namespace
