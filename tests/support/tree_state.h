#pragma once
// Everything below a folder as a test compares it before and after: every entry by its path
// below the folder, with its kind, its mode and, for a file, its bytes (a link with its
// target). Links are not followed. A folder this thread may not read is noted as such.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace treestate {

using State = std::map<QString, QByteArray>;

namespace detail {

inline void walk(const QByteArray& real, const QString& rel, State& out)
{
    DIR* d = ::opendir(real.constData());
    if (!d) {
        out[rel + QStringLiteral("/?")] = "unreadable";
        return;
    }
    while (const dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        const QByteArray path = real + '/' + e->d_name;
        const QString name = (rel.isEmpty() ? QString() : rel + QLatin1Char('/')) + QFile::decodeName(e->d_name);
        struct stat st;
        if (::lstat(path.constData(), &st) != 0) continue;
        const QByteArray mode = QByteArray::number(st.st_mode & 07777, 8);
        if (S_ISDIR(st.st_mode)) {
            out[name] = "d" + mode;
            walk(path, name, out);
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            out[name] = "l>" + QByteArray(target, n > 0 ? int(n) : 0);
        } else {
            QFile f(QFile::decodeName(path));
            out[name] = "f" + mode + ":" + (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
        }
    }
    ::closedir(d);
}

}  // namespace detail

// The state of the tree below the real folder `real` (the folder's own mode under "").
inline State of(const QString& real)
{
    State out;
    struct stat st;
    if (::lstat(QFile::encodeName(real).constData(), &st) != 0) return out;
    out[QString()] = "d" + QByteArray::number(st.st_mode & 07777, 8);
    detail::walk(QFile::encodeName(real), QString(), out);
    return out;
}

}  // namespace treestate
