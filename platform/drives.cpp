#include "platform/drives.h"

#include "platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace plat {
namespace {

QString g_root;  // empty: the default

std::string toNative(const QString& real) { return real.toStdString(); }

fs::path fsPath(const QString& real) { return fs::path(toNative(real)); }

// Accepts "d", "D", "d:", "D:\..." and gives the upper-case letter, or 0.
QChar driveLetter(const QString& text)
{
    if (text.isEmpty()) return QChar();
    QChar c = text.at(0).toUpper();
    if (c < QLatin1Char('A') || c > QLatin1Char('Z')) return QChar();
    if (text.size() >= 2 && text.at(1) != QLatin1Char(':')) return QChar();
    return c;
}

// The entry of `dir` whose name equals `name` ignoring case, exact match first.
QString matchEntry(const QString& dir, const QString& name)
{
    if (QFileInfo::exists(dir + QLatin1Char('/') + name)) return name;
    std::error_code ec;
    fs::directory_iterator it(fsPath(dir), ec);
    if (ec) return QString();
    for (const auto& e : it) {
        QString n = QString::fromStdString(e.path().filename().string());
        if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
    }
    return QString();
}

bool isLink(const QString& real)
{
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(fsPath(real), ec));
}

bool copyTreeReal(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::create_directory(to, ec) || ec) return false;
    for (const auto& e : fs::directory_iterator(from, ec)) {
        auto st = e.symlink_status(ec);
        if (ec) return false;
        if (fs::is_symlink(st)) continue;  // never followed
        // What an interrupted write left is never carried along.
        if (isTempName(QFile::decodeName(e.path().filename().c_str()))) continue;
        const fs::path target = to / e.path().filename();
        if (fs::is_directory(st)) {
            if (!copyTreeReal(e.path(), target)) return false;
        } else if (fs::is_regular_file(st)) {
            if (!fs::copy_file(e.path(), target, fs::copy_options::none, ec) || ec) return false;
        }
    }
    return !ec;
}

}  // namespace

QString driveRoot()
{
    if (!g_root.isEmpty()) return g_root;
    const QByteArray env = qgetenv("SIAGE_DRIVES");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QDir::homePath() + QStringLiteral("/.local/share/siage/drives");
}

void setDriveRoot(const QString& root) { g_root = root; }

QStringList driveList()
{
    QStringList out;
    const QString root = driveRoot();
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (QFileInfo(root + QLatin1Char('/') + QLatin1Char(c)).isDir())
            out << QString(QLatin1Char(c)) + QLatin1Char(':');
    }
    return out;
}

bool driveExists(const QString& drive)
{
    QChar c = driveLetter(drive);
    if (c.isNull()) return false;
    return QFileInfo(driveRoot() + QLatin1Char('/') + c).isDir();
}

namespace {

// Whether any entry of `real` below the drive folder `drive` is a symbolic link. Entries
// that do not exist end the look-up: nothing below them exists either.
bool linkBelow(const QString& drive, const QString& real)
{
    qsizetype at = drive.size();
    while (at < real.size()) {
        qsizetype next = real.indexOf(QLatin1Char('/'), at + 1);
        if (next < 0) next = real.size();
        struct stat st;
        if (::lstat(QFile::encodeName(real.left(next)).constData(), &st) != 0) return false;
        if (S_ISLNK(st.st_mode)) return true;
        at = next;
    }
    return false;
}

// The drive folder of a path and its components, or false when the path is refused.
bool splitPath(const QString& winPath, QString& drive, QStringList& parts)
{
    QChar letter = driveLetter(winPath);
    if (letter.isNull() || winPath.size() < 2) return false;
    drive = driveRoot() + QLatin1Char('/') + letter;
    QString rest = winPath.mid(2);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    parts = rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& p : parts)
        if (p == QLatin1String(".") || p == QLatin1String("..")) return false;
    return true;
}

}  // namespace

std::optional<QString> exactPath(const QString& winPath)
{
    QString drive;
    QStringList parts;
    if (!splitPath(winPath, drive, parts)) return std::nullopt;
    if (parts.isEmpty()) return drive;
    QString path = drive + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    // The same rule as realPath: nothing is reached through a symbolic link below the drive.
    if (linkBelow(drive, path)) return std::nullopt;
    return path;
}

namespace {

// The real path of a Windows-form path as realPath gives it, without the look for links.
std::optional<QString> resolve(const QString& winPath, QString* driveFolder)
{
    QString cur;
    QStringList parts;
    if (!splitPath(winPath, cur, parts)) return std::nullopt;
    if (driveFolder) *driveFolder = cur;
    // When the path exists exactly as spelled, every component is its own exact match: one
    // look-up instead of one per component.
    if (!parts.isEmpty()) {
        const QString exact = cur + QLatin1Char('/') + parts.join(QLatin1Char('/'));
        if (QFileInfo::exists(exact)) return exact;
    }
    if (!QFileInfo(cur).isDir()) return std::nullopt;
    bool lookUp = true;
    for (const QString& p : parts) {
        QString name = p;
        if (lookUp) {
            QString found = matchEntry(cur, p);
            if (found.isEmpty()) lookUp = false;  // the rest does not exist yet
            else name = found;
        }
        cur += QLatin1Char('/') + name;
    }
    return cur;
}

}  // namespace

std::optional<QString> realPath(const QString& winPath)
{
    QString drive;
    auto r = resolve(winPath, &drive);
    // Nothing is read, written, made or renamed through a symbolic link below the drive: a
    // link where a folder or file is expected is a foreign entry.
    if (!r || linkBelow(drive, *r)) return std::nullopt;
    return r;
}

FolderHandle::~FolderHandle()
{
    if (fd_ >= 0) ::close(fd_);
}

bool FolderHandle::open(const QString& winPath)
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    win_ = winPath;
    const auto openDir = [](const QString& real) {
        int fd;
        do {
            fd = ::open(QFile::encodeName(real).constData(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        return fd;
    };
    const auto exact = exactPath(winPath);
    if (!exact) return false;  // refused: a link below the drive, or no drive path at all
    fd_ = openDir(*exact);
    if (fd_ < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        const auto found = realPath(winPath);
        if (found && *found != *exact) fd_ = openDir(*found);
    }
    return fd_ >= 0;
}

int FolderHandle::openEntry(const QString& name) const
{
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    // Only a plain name of this folder is opened here; anything else takes the path's way.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        errno = EINVAL;
        return -1;
    }
    int fd;
    do {
        fd = ::openat(fd_, QFile::encodeName(name).constData(),
                      O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

QString parentOf(const QString& winPath)
{
    QString p = winPath;
    while (p.endsWith(QLatin1Char('\\')) && p.size() > 3) p.chop(1);
    int i = p.lastIndexOf(QLatin1Char('\\'));
    if (i < 0) return QString();
    if (i == 2) return p.left(3);  // "X:\"
    return p.left(i);
}

QString nameOf(const QString& winPath)
{
    QString p = winPath;
    while (p.endsWith(QLatin1Char('\\'))) p.chop(1);
    int i = p.lastIndexOf(QLatin1Char('\\'));
    return i < 0 ? p : p.mid(i + 1);
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('\\'))) return folder + name;
    return folder + QLatin1Char('\\') + name;
}

bool fileExists(const QString& winPath)
{
    auto r = realPath(winPath);
    return r && QFileInfo(*r).isFile();
}

bool dirExists(const QString& winPath)
{
    auto r = realPath(winPath);
    return r && QFileInfo(*r).isDir();
}

bool isSymLink(const QString& winPath)
{
    QString drive;
    auto r = resolve(winPath, &drive);
    if (!r || !isLink(*r)) return false;
    // The link itself, in a folder reached without one.
    return !linkBelow(drive, QFileInfo(*r).path());
}

bool makeDir(const QString& winPath)
{
    auto r = realPath(winPath);
    if (!r || QFileInfo::exists(*r)) return false;
    std::error_code ec;
    return fs::create_directory(fsPath(*r), ec) && !ec;
}

bool makePath(const QString& winPath)
{
    auto r = realPath(winPath);
    if (!r) return false;
    if (QFileInfo(*r).isDir()) return true;
    std::error_code ec;
    fs::create_directories(fsPath(*r), ec);
    return !ec && QFileInfo(*r).isDir();
}

bool renamePath(const QString& fromWin, const QString& toWin)
{
    auto from = realPath(fromWin);
    auto to = realPath(toWin);
    if (!from || !to) return false;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(fsPath(*from), ec))) return false;
    // A rename that only changes letter case resolves to the source itself; let it through.
    if (fs::exists(fs::symlink_status(fsPath(*to), ec)) && *to != *from) return false;
    if (*to == *from) {
        // The looked-up target is the source: rename to the name as spelled.
        QString spelled = QFileInfo(*from).path() + QLatin1Char('/') + nameOf(toWin);
        if (spelled == *from) return true;
        fs::rename(fsPath(*from), fsPath(spelled), ec);
        return !ec;
    }
    fs::rename(fsPath(*from), fsPath(*to), ec);
    return !ec;
}

bool removeFile(const QString& winPath)
{
    // A symbolic link is removed as a link (never what it points to).
    auto r = isSymLink(winPath) ? resolve(winPath, nullptr) : realPath(winPath);
    if (!r) return false;
    std::error_code ec;
    auto st = fs::symlink_status(fsPath(*r), ec);
    if (ec || fs::is_directory(st) || !fs::exists(st)) return false;
    return fs::remove(fsPath(*r), ec) && !ec;
}

bool removeDir(const QString& winPath)
{
    auto r = realPath(winPath);
    if (!r || isLink(*r) || !QFileInfo(*r).isDir()) return false;
    std::error_code ec;
    return fs::remove(fsPath(*r), ec) && !ec;
}

bool wildcardMatch(const QString& pattern, const QString& name)
{
    if (pattern == QLatin1String("*.*") || pattern == QLatin1String("*")) return true;
    // Iterative glob with backtracking over the last "*".
    qsizetype p = 0, n = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            star = p++;
            mark = n;
        } else if (p < pattern.size() &&
                   (pattern.at(p) == QLatin1Char('?') ||
                    pattern.at(p).toCaseFolded() == name.at(n).toCaseFolded())) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) ++p;
    // "name.*" also matches "name" without a dot, as Windows does.
    if (p + 2 == pattern.size() && pattern.at(p) == QLatin1Char('.') &&
        pattern.at(p + 1) == QLatin1Char('*'))
        return true;
    return p == pattern.size();
}

std::vector<DirEntry> listEntries(const QString& folderWin)
{
    std::vector<DirEntry> out;
    auto r = realPath(folderWin);
    if (!r) return out;
    const QByteArray native = QFile::encodeName(*r);
    DIR* dir = ::opendir(native.constData());
    if (!dir) return out;
    const int dirFd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            // Only some file systems leave the kind out of the listing; ask for it then.
            struct stat st;
            if (::fstatat(dirFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_LNK;
        }
        out.push_back({QFile::decodeName(e->d_name), type == DT_REG, type == DT_DIR});
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return out;
}

QStringList listDir(const QString& folderWin, const QString& pattern, ListKind kind)
{
    QStringList out;
    for (const DirEntry& e : listEntries(folderWin)) {
        if (kind == ListKind::Files && !e.isFile) continue;
        if (kind == ListKind::Dirs && !e.isDir) continue;
        if (kind == ListKind::Both && !e.isFile && !e.isDir) continue;
        if (wildcardMatch(pattern, e.name)) out << e.name;
    }
    return out;
}

bool copyTree(const QString& fromWin, const QString& toWin)
{
    auto from = realPath(fromWin);
    auto to = realPath(toWin);
    if (!from || !to) return false;
    if (isLink(*from) || !QFileInfo(*from).isDir() || QFileInfo::exists(*to)) return false;
    if (!copyTreeReal(fsPath(*from), fsPath(*to))) {
        std::error_code ec;
        fs::remove_all(fsPath(*to), ec);
        return false;
    }
    return true;
}

bool copyFile(const QString& fromWin, const QString& toWin)
{
    auto from = realPath(fromWin);
    auto to = realPath(toWin);
    if (!from || !to || isLink(*from) || !QFileInfo(*from).isFile() || QFileInfo::exists(*to))
        return false;
    std::error_code ec;
    return fs::copy_file(fsPath(*from), fsPath(*to), fs::copy_options::none, ec) && !ec;
}

bool deleteTree(const QString& winPath, const QString& parentWin, const QString& pattern)
{
    auto target = realPath(winPath);
    auto parent = realPath(parentWin);
    if (!target || !parent) return false;
    const QString name = QFileInfo(*target).fileName();
    if (!wildcardMatch(pattern, name)) return false;
    // A direct child of the parent, checked on the real paths.
    if (QFileInfo(*target).absolutePath() != QFileInfo(*parent).absoluteFilePath()) return false;
    if (isLink(*target) || isLink(*parent)) return false;
    if (!QFileInfo(*target).isDir()) return false;
    std::error_code ec;
    fs::remove_all(fsPath(*target), ec);  // removes links inside as links
    return !ec && !QFileInfo::exists(*target);
}

}  // namespace plat
