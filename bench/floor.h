#pragma once
// The floor a reader or writer is measured against: the same files opened, read whole and
// split into lines (and, for readers that decode, the lines decoded from CP932), or the same
// bytes written, pushed to disk and renamed into place, with nothing else done. A benchmark
// runs its operation and its floor in turns within one loop, so that the load of the machine
// weighs on both alike, and reports the floor's time and the ratio beside its own time.

#include "platform/cp932.h"
#include "platform/drives.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace benchfloor {

// The real paths of Windows-form paths, resolved once before timing.
inline std::vector<std::string> realPaths(const QStringList& winPaths)
{
    std::vector<std::string> out;
    out.reserve(winPaths.size());
    for (const QString& w : winPaths) {
        const auto r = plat::realPath(w);
        if (r) out.push_back(QFile::encodeName(*r).toStdString());
    }
    return out;
}

// Reads each file whole into one reused buffer and splits it into lines (the start of each
// line kept in a reused list). With `decode`, each line is decoded from CP932 as well.
// Returns the number of lines, so that nothing is optimised away.
inline long readSplit(const std::vector<std::string>& paths, bool decode)
{
    static std::vector<char> buf(1 << 20);
    static std::vector<const char*> lines;
    long count = 0;
    QString text;
    for (const std::string& p : paths) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        size_t size = 0;
        for (;;) {
            if (size == buf.size()) buf.resize(buf.size() * 2);
            const ssize_t got = ::read(fd, buf.data() + size, buf.size() - size);
            if (got <= 0) break;
            size += static_cast<size_t>(got);
            if (size < buf.size()) break;  // a short read is the end of a regular file
        }
        ::close(fd);
        lines.clear();
        const char* at = buf.data();
        const char* end = at + size;
        while (at < end) {
            const char* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
            const char* next = lf ? lf + 1 : end;
            lines.push_back(at);
            if (decode) {
                text = plat::cp932::decode(at, next - at);
                benchmark::DoNotOptimize(text.constData());
            }
            at = next;
        }
        count += static_cast<long>(lines.size());
    }
    return count;
}

// Reads each file as a reader that stops at a part's first data line does: the file's first
// read (64 KiB, the whole of any part file), split into lines up to and including the first
// line that is not `emptyLine`, each of those lines decoded from CP932. A file that is not
// there counts as a failed open, as it does for the reader. Returns the lines decoded.
inline long readToFirstData(const std::vector<std::string>& paths, const QByteArray& emptyLine)
{
    static std::vector<char> buf(64 * 1024);
    long count = 0;
    QString text;
    for (const std::string& p : paths) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        const ssize_t got = ::read(fd, buf.data(), buf.size());
        ::close(fd);
        const char* at = buf.data();
        const char* end = at + (got > 0 ? got : 0);
        while (at < end) {
            const char* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
            const char* next = lf ? lf + 1 : end;
            text = plat::cp932::decode(at, next - at);
            benchmark::DoNotOptimize(text.constData());
            ++count;
            if (next - at != emptyLine.size() || std::memcmp(at, emptyLine.constData(), emptyLine.size()) != 0)
                break;
            at = next;
        }
    }
    return count;
}

// Writes each file's bytes to a temporary file beside it, pushes them to disk and renames
// the temporary file into place.
inline bool writeFlushRename(const std::vector<std::string>& paths,
                             const std::vector<QByteArray>& bytes)
{
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string tmp = paths[i] + ".floor";
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const bool ok = ::write(fd, bytes[i].constData(), bytes[i].size()) == bytes[i].size() &&
                        ::fsync(fd) == 0;
        ::close(fd);
        if (!ok || std::rename(tmp.c_str(), paths[i].c_str()) != 0) return false;
    }
    return true;
}

// The processor time this thread has used, in seconds: on a machine shared with other work
// it varies far less than the time on the clock.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs `op` and `floor` in turns; the benchmark's time is that of `op` (use UseManualTime),
// the counters give the floor's time per iteration and the ratio of the two, and the ratio of
// their processor times on this thread (cpu_ratio; an operation that also works on other
// threads shows less there). `untimed` runs after each `op` and counts for neither
// (closing what `op` opened).
template <class Op, class Floor, class Untimed>
void againstFloor(benchmark::State& s, Op op, Floor floor, Untimed untimed)
{
    using clock = std::chrono::steady_clock;
    double opSeconds = 0, floorSeconds = 0, opCpu = 0, floorCpu = 0;
    for (auto _ : s) {
        const double c0 = threadCpuSeconds();
        const auto t0 = clock::now();
        op();
        const auto t1 = clock::now();
        const double c1 = threadCpuSeconds();
        untimed();
        const double c2 = threadCpuSeconds();
        const auto t2 = clock::now();
        floor();
        const auto t3 = clock::now();
        const double c3 = threadCpuSeconds();
        const double o = std::chrono::duration<double>(t1 - t0).count();
        s.SetIterationTime(o);
        opSeconds += o;
        floorSeconds += std::chrono::duration<double>(t3 - t2).count();
        opCpu += c1 - c0;
        floorCpu += c3 - c2;
    }
    const double n = static_cast<double>(s.iterations());
    s.counters["floor_ms"] = n > 0 ? floorSeconds * 1e3 / n : 0;
    s.counters["ratio"] = floorSeconds > 0 ? opSeconds / floorSeconds : 0;
    s.counters["cpu_ratio"] = floorCpu > 0 ? opCpu / floorCpu : 0;
}

template <class Op, class Floor>
void againstFloor(benchmark::State& s, Op op, Floor floor)
{
    againstFloor(s, op, floor, [] {});
}

}  // namespace benchfloor
