#pragma once
// What the fuzz targets share: one fuzz input carries the files of a folder, one after the
// other, each ended by the byte 0x1E (the record separator of ASCII, which no data file of the
// program holds). The files are written into a drive root of their own, so the readers meet
// them exactly as they meet a user's files: through the drives, paths and the common reader.

#include "platform/drives.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzz {

inline constexpr char kFileEnd = '\x1e';

// The input cut into `count` files; files the input does not reach are empty.
inline std::vector<QByteArray> files(const uint8_t* data, size_t size, int count)
{
    std::vector<QByteArray> out(static_cast<size_t>(count));
    const char* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    for (int i = 0; i < count && p < end; ++i) {
        const char* stop = p;
        while (stop < end && *stop != kFileEnd) ++stop;
        out[size_t(i)] = QByteArray(p, stop - p);
        p = stop < end ? stop + 1 : end;
    }
    return out;
}

// The input that carries these files (the seeds are written so).
inline QByteArray input(const std::vector<QByteArray>& parts)
{
    QByteArray all;
    for (const QByteArray& b : parts) all += b + kFileEnd;
    return all;
}

// A drive root in a temporary folder with drives C: and D:, set for the whole run.
inline const QString& driveRoot()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        QDir().mkpath(dir.path() + QStringLiteral("/C"));
        QDir().mkpath(dir.path() + QStringLiteral("/D"));
        plat::setDriveRoot(dir.path());
        return true;
    }();
    (void)made;
    static const QString root = dir.path();
    return root;
}

// Puts one file in place: its bytes, or no file at all when they are empty (a missing file is
// the commonest case the readers meet).
inline void place(const QString& realPath, const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        QFile::remove(realPath);
        return;
    }
    QFile f(realPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
}

// A finding: the input breaks what the target checks.
[[noreturn]] inline void fault(const char* what)
{
    fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
