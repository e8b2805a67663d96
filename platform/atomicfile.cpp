#include "platform/atomicfile.h"

#include "platform/drives.h"
#include "platform/fsstep.h"
#include "platform/mounts.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace plat {
namespace {

fs::path fsPath(const QString& real) { return fs::path(QFile::encodeName(real).toStdString()); }

// The temporary entries this process is writing now: never leftovers.
std::mutex g_liveLock;
std::set<QString>& live()
{
    static std::set<QString> s;
    return s;
}
void markLive(const QString& real)
{
    std::lock_guard g(g_liveLock);
    live().insert(real);
}
void unmarkLive(const QString& real)
{
    std::lock_guard g(g_liveLock);
    live().erase(real);
}
bool isLive(const QString& real)
{
    std::lock_guard g(g_liveLock);
    return live().count(real) != 0;
}

mode_t newFileMode()
{
    static const mode_t mode = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return mode_t(0666 & ~m);
    }();
    return mode;
}

}  // namespace

// Makes `to` with every entry of `from` (the folder the user knows as `fromWin`), whatever its
// name: files and every other entry but a folder as hard links (regular files copied where the
// file system has none), so they keep their modes; folders alike, each noted by its new inode
// with the mode it had, to be given back once the program has written into the new tree;
// symbolic links as links to the same target, never followed. What an interrupted write of
// the program left in a folder it writes into goes when it writes there again, in the new
// tree (AtomicFile::open); nothing is left out for its name alone, as the user's files may be
// named anyhow. Something mounted inside cannot be taken into the new tree, and its content is
// never entered: the first entry that cannot be taken is named, with why.
FsResult FolderSwap::linkTree(const fs::path& from, const fs::path& to, const QString& fromWin,
                              const QString& toWin, dev_t dev)
{
    if (::mkdir(to.c_str(), 0777) != 0) return FsResult::fromErrno(errno, toWin);
    std::error_code ec;
    fs::directory_iterator it(from, ec);
    if (ec) return FsResult::fromError(ec, fromWin);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path entry = it->path();
        const QString name = QFile::decodeName(entry.filename().c_str());
        const QString entryWin = joinPath(fromWin, name);
        const fs::path target = to / entry.filename();
        EntryStat st;
        if (const int e = statEntry(entry, st)) return FsResult::fromErrno(e, entryWin);
        if (onAnotherFileSystem(st, dev)) return FsResult::failure(FsCause::MountPoint, entryWin);
        if (S_ISDIR(st.mode)) {
            FsResult r = linkTree(entry, target, entryWin, joinPath(toWin, name), dev);
            if (!r) return r;
            struct stat made;
            if (::lstat(target.c_str(), &made) != 0) return FsResult::fromErrno(errno, joinPath(toWin, name));
            modes_[made.st_ino] = mode_t(st.mode & 07777);
        } else if (S_ISLNK(st.mode)) {
            const fs::path points = fs::read_symlink(entry, ec);
            if (ec) return FsResult::fromError(ec, entryWin);
            if (::symlink(points.c_str(), target.c_str()) != 0) return FsResult::fromErrno(errno, joinPath(toWin, name));
        } else if (::link(entry.c_str(), target.c_str()) != 0) {
            const int linkError = errno;
            if (!S_ISREG(st.mode)) return FsResult::fromErrno(linkError, entryWin);
            // A file this user may not read (another owner's) fails here and is named.
            if (!fs::copy_file(entry, target, fs::copy_options::none, ec)) return FsResult::fromError(ec, entryWin);
        }
    }
    if (ec) return FsResult::fromError(ec, fromWin);
    return {};
}

namespace {

bool isDirNoLink(const QString& real)
{
    struct stat st;
    return ::lstat(QFile::encodeName(real).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Removes a shadow folder with everything in it: a shadow not used, the old entries a swap
// exchanged out, or what an interrupted run left. Its top may carry the read-only mode of the
// folder it stood in for: every folder of a tree removed here is the program's own (files are
// shared as hard links, folders never are), so the mode it carried (a user's read-only folder
// of the old entries) is no one's any more. Files keep their modes: they are the same files as
// in the folder that stands. `win` names it in the result (a failure names the entry that
// stays).
FsResult removeShadow(const QString& real, const QString& win)
{
    bool removed = false;
    const fs::path path = fsPath(real);
    dev_t dev = 0;
    if (const int e = parentDevice(path, dev)) return FsResult::fromErrno(e, parentOf(win));
    FsResult r = removeTree(path, win, dev, TreeFolders::Ours, [&removed] { removed = true; });
    if (removed) fsStepDone();  // one step however many entries went, as the tree goes as one
    return r;
}

// What interrupted runs left in `dir`, a folder the program writes into (`own`: the names it
// writes and swaps there): its temporary files and shadow folders of their exact forms. A
// folder the program writes a file into may be one the user has put files and folders of his
// own in (a room folder holds the user's "写真" as well as the room's files), named anyhow:
// nothing is taken for ours but by the one rule.
void clearLeftoversReal(const QString& dir, const OwnNames& own)
{
    std::error_code ec;
    fs::directory_iterator it(fsPath(dir), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const QString name = QFile::decodeName(it->path().filename().c_str());
        if (!name.startsWith(tempPrefix())) continue;
        const QString real = dir + QLatin1Char('/') + name;
        if (isLive(real)) continue;
        std::error_code stEc;
        const auto st = it->symlink_status(stEc);
        if (stEc) continue;
        if (fs::is_regular_file(st) && tempEntryOf(name, false, own) == TempEntry::WriteFile) {
            if (fs::remove(it->path(), stEc)) fsStepDone();
        } else if (fs::is_directory(st) && tempEntryOf(name, true, own) == TempEntry::Shadow) {
            // One that cannot be removed stays for the next swap to try again; the swap that
            // left it has told the user.
            (void)removeShadow(real, QString());
        }
    }
}

// Renames real paths only when nothing stands under the target's name, in one step where the
// file system can (in two where it cannot).
bool renameNoReplaceReal(const QString& fromReal, const QString& toReal)
{
    const QByteArray f = QFile::encodeName(fromReal), t = QFile::encodeName(toReal);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0) {
        fsStepDone();
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (entryStands(toReal) || ::rename(f.constData(), t.constData()) != 0) return false;
    fsStepDone();
    return true;
}

// Removes a garbage folder (what a finished swap put aside); true when it is gone.
bool removeGarbage(const QString& real)
{
    (void)removeShadow(real, QString());  // what stays is what the caller is told of
    return !entryStands(real);
}

// Settles one "~siage_old_<name>" of a folder: it comes back when <name> is missing, else it
// is marked as garbage and removed. Returns the entry name of what stays ("" for nothing).
QString settleAside(const QString& parentReal, const QString& name)
{
    const QString asideEntry = asideName(name);
    const QString aside = parentReal + QLatin1Char('/') + asideEntry;
    const QString folder = parentReal + QLatin1Char('/') + name;
    if (!isDirNoLink(aside)) return QString();
    if (!entryStands(folder)) {
        return renameNoReplaceReal(aside, folder) ? QString() : asideEntry;
    }
    // Marked first, so that a part left over is never taken for a folder to bring back. A
    // folder already standing under the mark is not this swap's: a room job keeps one there
    // while it holds the user's files, so the old folder is removed where it stands.
    const QString garbageEntry = removedName(name);
    const QString garbage = parentReal + QLatin1Char('/') + garbageEntry;
    if (entryStands(garbage)) return removeGarbage(aside) ? QString() : asideEntry;
    if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(garbage).constData()) != 0)
        return removeGarbage(aside) ? QString() : asideEntry;
    fsStepDone();
    return removeGarbage(garbage) ? QString() : garbageEntry;
}

}  // namespace

QString oldEntriesLeftText(const QString& leftWin, const FsResult& why)
{
    const QChar CR(13);
    // What the user can do about it: a file system mounted inside is never entered, so it
    // stays until it is unmounted.
    const QString remedy = why.cause() == FsCause::MountPoint
                               ? QStringLiteral("マウントを解除するか、") + CR +
                                     QStringLiteral("中のデータを別の場所へ移して下さい。")
                               : QStringLiteral("中のファイルを開いているプログラムを閉じるか、") + CR +
                                     QStringLiteral("フォルダへのアクセス権を確かめて下さい。");
    return QStringLiteral("保存は済みましたが、保存前のデータを置いた次のフォルダを削除できませんでした。") + CR +
           leftWin + CR + (why ? QString() : QStringLiteral("　") + why.failureLine() + CR) + remedy + CR +
           QStringLiteral("次に保存するときに、もう一度削除します。");
}

bool dropAside(const QString& asideWin)
{
    const QString name = nameOf(asideWin);
    const auto parent = realPath(parentOf(asideWin));
    const QString prefix = asideName(QString());
    if (!name.startsWith(prefix) || !parent) return false;
    const QString folder = name.mid(prefix.size());
    // The finished swap's new folder stands, so the aside is deleted and never comes back.
    if (!entryStands(*parent + QLatin1Char('/') + folder)) return false;
    return settleAside(*parent, folder).isEmpty();
}

QStringList settleAsides(const QString& folderWin, const OwnNames& own, AsidesSettled* settled)
{
    QStringList left;
    const auto real = realPath(folderWin);
    if (!real || !isDirNoLink(*real)) return left;
    std::error_code ec;
    std::vector<QString> names;
    for (const auto& e : fs::directory_iterator(fsPath(*real), ec)) {
        const auto st = e.symlink_status(ec);
        if (!ec && fs::is_directory(st)) names.push_back(QFile::decodeName(e.path().filename().c_str()));
    }
    const qsizetype prefix = asideName(QString()).size();  // as long as removedName's
    for (const QString& name : names) {
        QString stays;
        const TempEntry entry = tempEntryOf(name, true, own);
        if (entry == TempEntry::Aside) {
            const QString folder = name.mid(prefix);
            const bool back = !entryStands(*real + QLatin1Char('/') + folder);
            stays = settleAside(*real, folder);
            if (stays.isEmpty() && settled) (back ? settled->restored : settled->dropped) << folder;
        } else if (entry == TempEntry::Removed && !removeGarbage(*real + QLatin1Char('/') + name))
            stays = name;
        if (!stays.isEmpty() && !left.contains(joinPath(folderWin, stays)))
            left << joinPath(folderWin, stays);
    }
    return left;
}

bool renameNoReplace(const QString& fromWin, const QString& toWin)
{
    const auto from = realPath(fromWin);
    const auto to = realPath(toWin);
    return from && to && *from != *to && entryStands(*from) && renameNoReplaceReal(*from, *to);
}

void clearLeftovers(const QString& folderWin, const OwnNames& own)
{
    const auto real = realPath(folderWin);
    if (real && isDirNoLink(*real)) clearLeftoversReal(*real, own);
}

AtomicFile::~AtomicFile() { cancel(); }

AtomicFile::Open AtomicFile::open(const QString& winPath)
{
    cancel();
    failure_ = FsResult();
    win_ = winPath;
    // A link in place of the file would have the file written where the user's link points
    // (realPath refuses it), or, renamed over, the user's link replaced without a word: it
    // stays, and the write is refused naming it.
    const auto real = realPath(winPath);
    if (!real) {
        failure_ = whyRefused(winPath);
        return Open::MissingPath;
    }
    const QFileInfo info(*real);
    const QString dir = info.path();
    if (!isDirNoLink(dir)) {
        failure_ = FsResult::failure(entryStands(dir) ? FsCause::NotAFolder : FsCause::NotFound, parentOf(winPath));
        return Open::MissingPath;
    }
    // Only this file's own: the folder may be one the user keeps his files in, under any name.
    clearLeftoversReal(dir, OwnNames{{info.fileName()}, {}});
    QByteArray templ = QFile::encodeName(dir + QLatin1Char('/') + tempFileTemplate(info.fileName()));
    const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) {
        failure_ = FsResult::fromErrno(errno, winPath);
        return Open::Failed;
    }
    temp_ = QFile::decodeName(templ);
    target_ = *real;
    fd_ = fd;
    markLive(temp_);
    // The new file takes the old one's permissions, or those of any new file.
    struct stat st;
    const bool had = ::lstat(QFile::encodeName(target_).constData(), &st) == 0 && S_ISREG(st.st_mode);
    ::fchmod(fd_, had ? (st.st_mode & 07777) : newFileMode());
    return Open::Ok;
}

bool AtomicFile::writeAll(const QByteArray& bytes)
{
    if (fd_ < 0) return false;
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = FsResult::fromErrno(n < 0 ? errno : ENOSPC, win_);
            return false;
        }
        p += n;
        left -= n;
    }
    if (::fsync(fd_) != 0) {
        failure_ = FsResult::fromErrno(errno, win_);
        return false;
    }
    fsStepDone();
    return true;
}

bool AtomicFile::commit()
{
    if (fd_ < 0) return false;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    const bool ok = closed && ::rename(QFile::encodeName(temp_).constData(),
                                       QFile::encodeName(target_).constData()) == 0;
    if (!ok) {
        failure_ = FsResult::fromErrno(errno, win_);
        ::unlink(QFile::encodeName(temp_).constData());
    }
    unmarkLive(temp_);
    temp_.clear();
    if (ok) fsStepDone();
    return ok;
}

void AtomicFile::cancel()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.isEmpty()) {
        ::unlink(QFile::encodeName(temp_).constData());
        unmarkLive(temp_);
        temp_.clear();
    }
}

FolderSwap::FolderSwap(const QString& folderWin, OwnNames parent)
    : folderWin_(folderWin), parent_(std::move(parent))
{
}

FolderSwap::~FolderSwap()
{
    if (!begun_) return;
    (void)removeShadow(shadowReal_, shadowWin_);  // one that stays is a leftover of the next swap
    unmarkLive(shadowReal_);
}

bool FolderSwap::begin()
{
    oldLeftWin_.clear();
    oldLeftWhy_ = FsResult();
    failure_ = FsResult();
    modes_.clear();
    const QString parentWin = parentOf(folderWin_);
    const auto parent = realPath(parentWin);
    const auto folder = realPath(folderWin_);
    if (!parent || !isDirNoLink(*parent)) {
        failure_ = FsResult::failure(FsCause::NotFound, parentWin);
        return false;
    }
    // A link of the user's in the folder's place (or above it) is named: nothing is swapped
    // for it or written through it.
    if (!folder) {
        failure_ = whyRefused(folderWin_);
        return false;
    }
    folderReal_ = *folder;
    const QString name = QFileInfo(folderReal_).fileName();
    if (entryStands(folderReal_) && !isDirNoLink(folderReal_)) {
        failure_ = FsResult::failure(FsCause::NotAFolder, folderWin_);
        return false;
    }

    // A folder that stepped aside on a file system without the exchange, and whose shadow
    // never took its place, comes back first.
    settleAside(*parent, name);
    OwnNames inParent = parent_;
    inParent.folders << name;  // this folder's own shadows, whatever the caller knows
    clearLeftoversReal(*parent, inParent);

    // A leftover that could not be removed (a folder in it that this user may not change)
    // keeps its name, and no save may be blocked by it: this swap takes the next free name.
    // Each begins as the first does, so the next swap still knows it for a leftover and tries
    // its removal again.
    QString shadow = shadowName(name);
    for (int n = 2; entryStands(*parent + QLatin1Char('/') + shadow); ++n) {
        if (n > kShadowNames) {
            failure_ = FsResult::failure(FsCause::Exists, joinPath(parentWin, shadowName(name)));
            return false;
        }
        shadow = shadowName(name, n);
    }
    shadowReal_ = *parent + QLatin1Char('/') + shadow;
    shadowWin_ = joinPath(parentWin, shadow);

    EntryStat top;
    const bool exists = isDirNoLink(folderReal_);
    if (exists) {
        if (const int e = statEntry(fsPath(folderReal_), top)) {
            failure_ = FsResult::fromErrno(e, folderWin_);
            return false;
        }
        // A folder with another file system mounted on it cannot be exchanged for a new one.
        EntryStat above;
        if (statEntry(fsPath(*parent), above) == 0 && onAnotherFileSystem(top, above.dev)) {
            failure_ = FsResult::failure(FsCause::MountPoint, folderWin_);
            return false;
        }
    }
    failure_ = exists ? linkTree(fsPath(folderReal_), fsPath(shadowReal_), folderWin_, shadowWin_, top.dev)
                      : (::mkdir(QFile::encodeName(shadowReal_).constData(), 0777) == 0
                             ? FsResult()
                             : FsResult::fromErrno(errno, shadowWin_));
    if (!failure_.ok()) {
        (void)removeShadow(shadowReal_, shadowWin_);  // the begin fails, told by the caller
        modes_.clear();
        return false;
    }
    // The shadow takes the folder's mode at once: a folder that may not be written stays so,
    // and a save into it fails as it would in the folder itself.
    if (exists) ::chmod(QFile::encodeName(shadowReal_).constData(), top.mode & 07777);
    markLive(shadowReal_);
    begun_ = true;
    fsStepDone();
    return true;
}

FsResult FolderSwap::restoreModes()
{
    if (modes_.empty()) return {};
    const int top = ::open(QFile::encodeName(shadowReal_).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (top < 0) return FsResult::fromErrno(errno, folderWin_);
    struct stat st;
    FsResult r = ::fstat(top, &st) == 0 ? restoreModesIn(top, st.st_dev, folderWin_) : FsResult::fromErrno(errno, folderWin_);
    ::close(top);
    return r;
}

// Gives the folders in the open folder `dirFd` (`win` as the user will know it) the modes
// noted for them. A change of the set may have renamed or moved folders inside the new tree
// (work items renumbered): each is known by its inode, so every folder ends with its own
// mode wherever it now stands, and a folder the program made anew keeps the program's. Deepest
// first, each folder reached through folders that still have the modes the program made them
// with; never through a symbolic link, never onto another file system.
FsResult FolderSwap::restoreModesIn(int dirFd, dev_t dev, const QString& win)
{
    std::vector<QByteArray> names;
    {
        const int listFd = ::dup(dirFd);
        DIR* d = listFd < 0 ? nullptr : ::fdopendir(listFd);
        if (!d) {
            const int e = errno;
            if (listFd >= 0) ::close(listFd);
            return FsResult::fromErrno(e, win);
        }
        while (const dirent* e = ::readdir(d)) {
            if (e->d_type != DT_DIR && e->d_type != DT_UNKNOWN) continue;
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
            names.emplace_back(e->d_name);
        }
        ::closedir(d);
    }
    for (const QByteArray& name : names) {
        const QString entryWin = joinPath(win, QFile::decodeName(name));
        const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOTDIR || errno == ELOOP || errno == ENOENT) continue;  // no folder (a link)
            return FsResult::fromErrno(errno, entryWin);
        }
        struct stat st;
        FsResult r = ::fstat(fd, &st) == 0 ? FsResult() : FsResult::fromErrno(errno, entryWin);
        if (r && st.st_dev == dev) {
            r = restoreModesIn(fd, dev, entryWin);
            const auto noted = modes_.find(st.st_ino);
            if (r && noted != modes_.end() && (st.st_mode & 07777) != noted->second &&
                ::fchmod(fd, noted->second) != 0)
                r = FsResult::fromErrno(errno, entryWin);
        }
        ::close(fd);
        if (!r) return r;
    }
    return {};
}

bool FolderSwap::exchange()
{
    const QByteArray shadow = QFile::encodeName(shadowReal_);
    const QByteArray folder = QFile::encodeName(folderReal_);
    if (!entryStands(folderReal_)) {
        if (::renameat2(AT_FDCWD, shadow.constData(), AT_FDCWD, folder.constData(), RENAME_NOREPLACE) == 0 ||
            ((errno == EINVAL || errno == ENOSYS) && ::rename(shadow.constData(), folder.constData()) == 0))
            return true;
    } else if (::renameat2(AT_FDCWD, shadow.constData(), AT_FDCWD, folder.constData(), RENAME_EXCHANGE) == 0) {
        return true;  // the old entries now stand under the shadow's name
    } else if (errno == EINVAL || errno == ENOSYS) {
        // No exchange on this file system: the folder steps aside for the moment between
        // two renames, and the next begin() brings it back if that moment is cut short.
        const QByteArray aside = QFile::encodeName(QFileInfo(folderReal_).path() + QLatin1Char('/') +
                                                   asideName(QFileInfo(folderReal_).fileName()));
        if (::rename(folder.constData(), aside.constData()) == 0) {
            if (::rename(shadow.constData(), folder.constData()) == 0) {
                ::rename(aside.constData(), shadow.constData());
                return true;
            }
            const int e = errno;
            ::rename(aside.constData(), folder.constData());
            errno = e;
        }
    }
    failure_ = FsResult::fromErrno(errno, folderWin_);
    return false;
}

bool FolderSwap::commit()
{
    if (!begun_) return false;
    // Every folder of the new tree ends with the mode its old folder had, before it takes the
    // folder's place: the program may have written into one the user had made read-only.
    failure_ = restoreModes();
    const bool swapped = failure_.ok() && exchange();
    if (swapped) fsStepDone();
    // What stands under the shadow's name now is either the unused shadow or the old
    // entries: both go (a failure leaves a leftover the next swap removes). Old entries that
    // stay are named once, by this save; an unused shadow goes with a save that failed.
    const FsResult removed = removeShadow(shadowReal_, shadowWin_);
    if (swapped && !removed) {
        oldLeftWin_ = shadowWin_;
        oldLeftWhy_ = removed;
    }
    unmarkLive(shadowReal_);
    modes_.clear();
    begun_ = false;
    return swapped;
}

}  // namespace plat
