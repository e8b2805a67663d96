#include "platform/drives.h"

#include "platform/fsstep.h"
#include "platform/mounts.h"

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

// How many components of `real` below the drive folder `drive` lead to its first symbolic
// link (1 for the first component), or 0 for none. Entries that do not exist end the look-up:
// nothing below them exists either.
qsizetype firstLinkBelow(const QString& drive, const QString& real)
{
    qsizetype at = drive.size(), components = 0;
    while (at < real.size()) {
        qsizetype next = real.indexOf(QLatin1Char('/'), at + 1);
        if (next < 0) next = real.size();
        ++components;
        struct stat st;
        if (::lstat(QFile::encodeName(real.left(next)).constData(), &st) != 0) return 0;
        if (S_ISLNK(st.st_mode)) return components;
        at = next;
    }
    return 0;
}

// Whether any entry of `real` below the drive folder `drive` is a symbolic link.
bool linkBelow(const QString& drive, const QString& real) { return firstLinkBelow(drive, real) != 0; }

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
    error_ = 0;
    const auto exact = exactPath(winPath);
    if (!exact) {  // refused: a link below the drive, or no drive path at all
        error_ = -1;
        return false;
    }
    fd_ = openDir(*exact);
    if (fd_ < 0) error_ = errno;
    if (fd_ < 0 && (error_ == ENOENT || error_ == ENOTDIR)) {
        const auto found = realPath(winPath);
        if (!found) {
            error_ = -1;
        } else if (*found != *exact) {
            fd_ = openDir(*found);
            error_ = fd_ < 0 ? errno : 0;
        }
    }
    return fd_ >= 0;
}

FsResult FolderHandle::unreadable() const
{
    if (fd_ >= 0 || error_ == ENOENT || error_ == ENOTDIR) return {};
    if (error_ < 0) {
        FsResult why = whyRefused(win_);
        return why.cause() == FsCause::SymLink ? why : FsResult();
    }
    // O_NOFOLLOW answers a link in the folder's place with ELOOP.
    if (error_ == ELOOP) return FsResult::failure(FsCause::SymLink, win_);
    return FsResult::fromErrno(error_, win_);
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

FsResult whyRefused(const QString& winPath)
{
    QString drive;
    QStringList parts;
    if (!splitPath(winPath, drive, parts)) return FsResult::failure(FsCause::BadPath, winPath);
    if (!QFileInfo(drive).isDir()) return FsResult::failure(FsCause::NoDrive, winPath);
    // The link the user is to look at is the first one on the way, named as the caller
    // spelled the folders above it: resolve() keeps one component for each of the caller's.
    const auto real = resolve(winPath, nullptr);
    const qsizetype link = real ? firstLinkBelow(drive, *real) : 0;
    if (link == 0 || link > parts.size()) return FsResult::failure(FsCause::SymLink, winPath);
    return FsResult::failure(FsCause::SymLink, winPath.left(2) + QLatin1Char('\\') + parts.mid(0, link).join(QLatin1Char('\\')));
}

bool isSymLink(const QString& winPath)
{
    QString drive;
    auto r = resolve(winPath, &drive);
    if (!r || !isLinkEntry(*r)) return false;
    // The link itself, in a folder reached without one.
    return !linkBelow(drive, QFileInfo(*r).path());
}

namespace {

// Which of two paths a failed rename or copy is to be laid at: the source when it cannot be
// read (a copy) or its folder cannot be written (a rename), else the target.
FsResult blame(const std::error_code& ec, const QString& fromReal, const QString& fromWin,
               const QString& toWin, bool sourceRead)
{
    const int e = ec.value();
    if (e == ENOSPC || e == EDQUOT || e == EEXIST || e == ENOTEMPTY || e == EROFS)
        return FsResult::fromError(ec, toWin);
    // Asked as the file system asks (the effective ids), not as access() asks (the real ones).
    const QByteArray native = QFile::encodeName(sourceRead ? fromReal : QFileInfo(fromReal).path());
    if (::faccessat(AT_FDCWD, native.constData(), sourceRead ? R_OK : W_OK, AT_EACCESS) != 0)
        return FsResult::fromErrno(errno, fromWin);
    return FsResult::fromError(ec, toWin);
}

// Copies the tree `from` to `to`. What interrupted runs of the program left stands beside the
// folders it writes into and swaps (a project's room folders, a library's sets): at the top of
// a copy only (`top` given), in the exact forms it makes there for the names it writes and
// swaps in such a folder. Every other entry is the user's or the program's data and is copied
// whatever its name, and so is every entry below the top.
FsResult copyTreeReal(const fs::path& from, const fs::path& to, const QString& fromWin,
                      const QString& toWin, const OwnNames* top)
{
    std::error_code ec;
    if (!fs::create_directory(to, ec))
        return ec ? FsResult::fromError(ec, toWin) : FsResult::failure(FsCause::Exists, toWin);
    fsStepDone();
    const QString fromReal = QFile::decodeName(from.c_str());
    const auto stands = [&fromReal](const QString& name) { return entryStands(fromReal + QLatin1Char('/') + name); };
    fs::directory_iterator it(from, ec);
    if (ec) return FsResult::fromError(ec, fromWin);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return FsResult::fromError(ec, fromWin);
        const QString name = QFile::decodeName(it->path().filename().c_str());
        const QString entryWin = joinPath(fromWin, name);
        auto st = it->symlink_status(ec);
        if (ec) return FsResult::fromError(ec, entryWin);
        if (fs::is_symlink(st)) continue;  // never followed
        if (top && copyLeavesOut(name, fs::is_directory(st), *top, stands)) continue;
        const fs::path target = to / it->path().filename();
        if (fs::is_directory(st)) {
            FsResult r = copyTreeReal(it->path(), target, entryWin, joinPath(toWin, name), nullptr);
            if (!r) return r;
        } else if (fs::is_regular_file(st)) {
            if (!fs::copy_file(it->path(), target, fs::copy_options::none, ec) || ec)
                return blame(ec, QFile::decodeName(it->path().c_str()), entryWin,
                             joinPath(toWin, name), true);
            fsStepDone();
        }
    }
    if (ec) return FsResult::fromError(ec, fromWin);
    return {};
}

// The first entry of the tree `real` (its top included) that lies on another file system than
// the folder of device `parentDev` it stands in: MountPoint naming it, else ok. An entry that
// cannot be looked at is left to the removal, which names it when it meets it.
FsResult mountInside(const fs::path& real, const QString& win, dev_t parentDev)
{
    EntryStat st;
    if (statEntry(real, st) != 0) return {};
    if (onAnotherFileSystem(st, parentDev)) return FsResult::failure(FsCause::MountPoint, win);
    if (!S_ISDIR(st.mode)) return {};
    std::error_code ec;
    for (fs::directory_iterator it(real, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const QString entryWin = joinPath(win, QFile::decodeName(it->path().filename().c_str()));
        if (FsResult r = mountInside(it->path(), entryWin, st.dev); !r) return r;
    }
    return {};
}

// Removes a tree as it stands, links as links, never entering a file system mounted in it;
// one step for each entry that goes.
FsResult removeTreeReal(const fs::path& real, const QString& win, dev_t parentDev)
{
    return removeTree(real, win, parentDev, TreeFolders::AsTheyAre, fsStepDone);
}

}  // namespace

FsResult folderStatus(const QString& winPath)
{
    auto r = realPath(winPath);
    if (!r) return whyRefused(winPath);
    if (isLinkEntry(*r)) return FsResult::failure(FsCause::SymLink, winPath);
    const QFileInfo info(*r);
    if (info.isDir()) return {};
    return FsResult::failure(info.exists() ? FsCause::NotAFolder : FsCause::NotFound, winPath);
}

FsResult makeDir(const QString& winPath)
{
    auto r = realPath(winPath);
    if (!r) return whyRefused(winPath);
    if (entryStands(*r)) return FsResult::failure(FsCause::Exists, winPath);
    std::error_code ec;
    if (!fs::create_directory(fsPath(*r), ec))
        return ec ? FsResult::fromError(ec, winPath) : FsResult::failure(FsCause::Exists, winPath);
    fsStepDone();
    return {};
}

FsResult makePath(const QString& winPath)
{
    auto r = realPath(winPath);
    if (!r) return whyRefused(winPath);
    if (QFileInfo(*r).isDir()) return {};
    std::error_code ec;
    fs::create_directories(fsPath(*r), ec);
    if (ec) return FsResult::fromError(ec, winPath);
    if (!QFileInfo(*r).isDir()) return FsResult::failure(FsCause::NotAFolder, winPath);
    fsStepDone();
    return {};
}

FsResult renamePath(const QString& fromWin, const QString& toWin)
{
    auto from = realPath(fromWin);
    if (!from) return whyRefused(fromWin);
    auto to = realPath(toWin);
    if (!to) return whyRefused(toWin);
    if (!entryStands(*from)) return FsResult::failure(FsCause::NotFound, fromWin);
    // A rename that only changes letter case resolves to the source itself; let it through.
    if (*to != *from && entryStands(*to)) return FsResult::failure(FsCause::Exists, toWin);
    std::error_code ec;
    if (*to == *from) {
        // The looked-up target is the source: rename to the name as spelled.
        QString spelled = QFileInfo(*from).path() + QLatin1Char('/') + nameOf(toWin);
        if (spelled == *from) return {};
        fs::rename(fsPath(*from), fsPath(spelled), ec);
    } else {
        fs::rename(fsPath(*from), fsPath(*to), ec);
    }
    if (ec) return blame(ec, *from, fromWin, toWin, false);
    fsStepDone();
    return {};
}

FsResult removeFile(const QString& winPath)
{
    // A symbolic link is removed as a link (never what it points to).
    auto r = isSymLink(winPath) ? resolve(winPath, nullptr) : realPath(winPath);
    if (!r) return whyRefused(winPath);
    std::error_code ec;
    auto st = fs::symlink_status(fsPath(*r), ec);
    if (!fs::exists(st)) return FsResult::failure(FsCause::NotFound, winPath);
    if (ec) return FsResult::fromError(ec, winPath);
    if (fs::is_directory(st)) return FsResult::failure(FsCause::IsAFolder, winPath);
    if (!fs::remove(fsPath(*r), ec))
        return ec ? FsResult::fromError(ec, winPath) : FsResult::failure(FsCause::NotFound, winPath);
    fsStepDone();
    return {};
}

FsResult removeDir(const QString& winPath)
{
    FsResult folder = folderStatus(winPath);
    if (!folder) return folder;
    std::error_code ec;
    if (!fs::remove(fsPath(*realPath(winPath)), ec))
        return ec ? FsResult::fromError(ec, winPath) : FsResult::failure(FsCause::NotFound, winPath);
    fsStepDone();
    return {};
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

FsResult copyTree(const QString& fromWin, const QString& toWin, const OwnNames& top)
{
    FsResult source = folderStatus(fromWin);
    if (!source) return source;
    auto from = realPath(fromWin);
    auto to = realPath(toWin);
    if (!to) return whyRefused(toWin);
    if (entryStands(*to)) return FsResult::failure(FsCause::Exists, toWin);
    FsResult r = copyTreeReal(fsPath(*from), fsPath(*to), fromWin, toWin, &top);
    // The partial target goes as any tree does, never into a file system mounted in it since;
    // the copy's own failure is what the caller is told.
    if (dev_t dev = 0; !r && parentDevice(fsPath(*to), dev) == 0) (void)removeTreeReal(fsPath(*to), toWin, dev);
    return r;
}

FsResult copyFile(const QString& fromWin, const QString& toWin)
{
    auto from = realPath(fromWin);
    if (!from) return whyRefused(fromWin);
    auto to = realPath(toWin);
    if (!to) return whyRefused(toWin);
    if (isLinkEntry(*from)) return FsResult::failure(FsCause::SymLink, fromWin);
    const QFileInfo source(*from);
    if (!source.isFile())
        return FsResult::failure(source.isDir() ? FsCause::IsAFolder : FsCause::NotFound, fromWin);
    if (entryStands(*to)) return FsResult::failure(FsCause::Exists, toWin);
    std::error_code ec;
    if (!fs::copy_file(fsPath(*from), fsPath(*to), fs::copy_options::none, ec) || ec)
        return blame(ec, *from, fromWin, toWin, true);
    fsStepDone();
    return {};
}

FsResult deleteTree(const QString& winPath, const QString& parentWin, const QString& pattern)
{
    auto target = realPath(winPath);
    if (!target) return whyRefused(winPath);
    auto parent = realPath(parentWin);
    if (!parent) return whyRefused(parentWin);
    const QString name = QFileInfo(*target).fileName();
    if (!wildcardMatch(pattern, name)) return FsResult::failure(FsCause::NotDeletable, winPath);
    // A direct child of the parent, checked on the real paths.
    if (QFileInfo(*target).absolutePath() != QFileInfo(*parent).absoluteFilePath())
        return FsResult::failure(FsCause::NotDirectChild, winPath);
    if (isLinkEntry(*target)) return FsResult::failure(FsCause::SymLink, winPath);
    if (isLinkEntry(*parent)) return FsResult::failure(FsCause::SymLink, parentWin);
    FsResult folder = folderStatus(winPath);
    if (!folder) return folder;
    dev_t dev = 0;
    if (const int e = parentDevice(fsPath(*target), dev)) return FsResult::fromErrno(e, parentWin);
    // A tree with another file system mounted in it (or on it) cannot go whole: nothing of it
    // is removed, so the set or project stays as the user knows it until the mount is undone.
    if (FsResult mount = mountInside(fsPath(*target), winPath, dev); !mount) return mount;
    // Removes links inside as links; a mount made since the look above stops it there.
    FsResult r = removeTreeReal(fsPath(*target), winPath, dev);
    if (r && entryStands(*target)) return FsResult::failure(FsCause::NotEmpty, winPath);
    return r;
}

}  // namespace plat
