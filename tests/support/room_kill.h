#pragma once
// Room saves killed at random moments: a child process saves rooms of the open project in a
// loop, each save marking every file with one generation number; the parent kills it with
// SIGKILL after a random delay counted from the child's first finished save, so that the kill
// falls among saves however long the machine takes to get the child going. The parent then
// checks that every room reads back wholly as one generation no older than the last it saw,
// saves each room once more and checks that no temporary entry is left. Shared by the test
// suite (a short run) and the benchmarks (a long one).

#include "core/records.h"
#include "core/roomstore.h"
#include "core/state.h"
#include "platform/atomicfile.h"
#include "platform/drives.h"
#include "kill_steps.h"

#include <QDir>
#include <QStringList>

#include <array>
#include <cerrno>
#include <chrono>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace roomkill {

constexpr int kRooms = 3;
constexpr int kRows = 40;  // filled rows of every part

inline QString roomNo(int r) { return core::threeDigits(r); }

// Saves room r as generation g: the header's name and every filled row carry g.
inline core::FileStatus saveGeneration(int r, qint64 g)
{
    auto rows = std::make_unique<core::KsanGyoData>();
    for (int p = 1; p <= core::kPartCount; ++p) {
        for (int row = 1; row <= kRows; ++row) {
            core::KsanGyoRec& x = rows->at(p, row);
            x.GyoSyu = 2;
            x.SmkMeiSiki = QStringLiteral("%1*%2").arg(g).arg(row);
            x.TekiyoAtai = QStringLiteral("%1__").arg(g);
        }
    }
    core::DKaz dKaz;
    return core::RoomData_Out(core::state().project.KojiFolder, roomNo(r),
                              QStringLiteral("gen%1").arg(g), QStringLiteral("1F"),
                              QStringLiteral("001"), *rows, dKaz);
}

// The generation room r reads back as wholly; -1 when it has never been saved, -2 when its
// files disagree (a torn room).
inline qint64 readGeneration(int r)
{
    auto rows = std::make_unique<core::KsanGyoData>();
    QString name, floor, count;
    core::DKaz dKaz;
    (void)core::RoomData_INP(core::state().project.KojiFolder, roomNo(r), name, floor, count, *rows,
                       dKaz);
    if (name.isEmpty()) {
        for (int p = 1; p <= core::kPartCount; ++p)
            if (rows->at(p, 1).holdsData()) return -2;
        return -1;
    }
    bool ok = false;
    const qint64 g = name.mid(3).toLongLong(&ok);
    if (!name.startsWith(QLatin1String("gen")) || !ok) return -2;
    for (int p = 1; p <= core::kPartCount; ++p) {
        for (int row = 1; row <= kRows; ++row) {
            const core::KsanGyoRec& x = rows->at(p, row);
            if (x.SmkMeiSiki != QStringLiteral("%1*%2").arg(g).arg(row) ||
                x.TekiyoAtai != QStringLiteral("%1__").arg(g))
                return -2;
        }
        if (rows->at(p, kRows + 1).holdsData()) return -2;
    }
    return g;
}

// Temporary entries and unexpected files in the project folder and its room folders.
inline QStringList strays(const QString& projectReal)
{
    QStringList out;
    const QDir project(projectReal);
    for (const QString& e : project.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (e.startsWith(plat::tempPrefix())) out << e;
    QStringList expected = {QStringLiteral("RoomPlate.t6d")};
    for (int p = 1; p <= core::kPartCount; ++p) expected << core::partFileName(p);
    for (int r = 1; r <= kRooms; ++r) {
        const QDir room(projectReal + QStringLiteral("/Room") + roomNo(r));
        for (const QString& e : room.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            if (!expected.contains(e)) out << room.dirName() + QLatin1Char('/') + e;
    }
    return out;
}

// A child saving every room in turn, generation after generation from `start`, until it is
// killed or its parent is gone. Returns once the child has finished its first save (of room
// 1), with whether that save went through; pid is -1 when no child could be made.
struct Saver {
    pid_t pid = -1;
    bool firstSaveOk = false;
};

inline Saver startSaver(qint64 start)
{
    int ready[2];
    if (::pipe(ready) != 0) return {};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return {};
    }
    if (pid == 0) {
        ::close(ready[0]);
        int tell = ready[1];
        for (qint64 g = start; ::getppid() == parent; ++g) {
            for (int r = 1; r <= kRooms; ++r) {
                const bool ok = saveGeneration(r, g) == core::FileStatus::Ok;
                if (tell >= 0) {
                    const char c = ok ? '1' : '0';
                    if (::write(tell, &c, 1) != 1) ::_exit(1);
                    ::close(tell);
                    tell = -1;
                }
            }
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    ssize_t n = 0;
    do n = ::read(ready[0], &c, 1);
    while (n < 0 && errno == EINTR);
    ::close(ready[0]);
    return {pid, n == 1 && c == '1'};
}

struct Result {
    int kills = 0;
    int savesSeen = 0;     // generations that changed between two kills, over all rooms
    QStringList faults;    // torn or older rooms, failed saves, stray entries
};

// Runs `kills` rounds in the open project (KojiFolder, which must exist), each child killed
// after its first save and a random delay of up to `maxDelayUs` microseconds or two rounds of
// saves, whichever is longer.
inline Result run(int kills, int maxDelayUs, unsigned seed)
{
    Result res;
    const auto project = plat::realPath(core::state().project.KojiFolder);
    if (!project) {
        res.faults << QStringLiteral("no project folder");
        return res;
    }
    // Every room saved once first; the time that takes sets the delays, so that the kills
    // fall anywhere in the child's first few rounds of saves on a fast or a slow disk alike.
    std::array<qint64, kRooms + 1> seen;
    const auto t0 = std::chrono::steady_clock::now();
    for (int r = 1; r <= kRooms; ++r) {
        if (saveGeneration(r, 1) != core::FileStatus::Ok) res.faults << QStringLiteral("first save failed");
        seen[r] = 1;
    }
    const auto round = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - t0).count();
    std::mt19937 rnd(seed);
    std::uniform_int_distribution<long long> delay(0, std::max<long long>(maxDelayUs, 2 * round));
    qint64 next = 2;
    for (int k = 0; k < kills; ++k) {
        const Saver child = startSaver(next);
        if (child.pid < 0) {
            res.faults << QStringLiteral("fork failed");
            return res;
        }
        if (!child.firstSaveOk)
            res.faults << QStringLiteral("kill %1: the child's first save failed").arg(k);
        ::usleep(useconds_t(delay(rnd)));
        ::kill(child.pid, SIGKILL);
        if (killsteps::reap(child.pid) != killsteps::Ran::Killed)
            res.faults << QStringLiteral("kill %1: the child ended before it was killed").arg(k);
        ++res.kills;

        for (int r = 1; r <= kRooms; ++r) {
            const qint64 g = readGeneration(r);
            if (g == -2 || g < seen[r])
                res.faults << QStringLiteral("kill %1: room %2 reads %3 after %4").arg(k).arg(r).arg(g).arg(seen[r]);
            if (g > seen[r]) ++res.savesSeen;
            seen[r] = std::max(seen[r], g);
            next = std::max(next, g + 1);
        }
        // The next save of every room clears what the kill left.
        next += 1000000;
        for (int r = 1; r <= kRooms; ++r) {
            if (saveGeneration(r, next) != core::FileStatus::Ok)
                res.faults << QStringLiteral("kill %1: the next save of room %2 failed").arg(k).arg(r);
            seen[r] = next;
        }
        ++next;
        const QStringList left = strays(*project);
        if (!left.isEmpty())
            res.faults << QStringLiteral("kill %1: left %2").arg(k).arg(left.join(QLatin1Char(' ')));
    }
    return res;
}

}  // namespace roomkill
