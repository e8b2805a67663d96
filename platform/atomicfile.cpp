#include "platform/atomicfile.h"

#include "platform/drives.h"
#include "platform/fsstep.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace plat {
namespace {

const QString kShadowPrefix = QStringLiteral("~siage_new_");
const QString kAsidePrefix = QStringLiteral("~siage_old_");
const QString kGarbagePrefix = QStringLiteral("~siage_del_");
// How many shadow names one folder may have in use or left over at once.
constexpr int kShadowNames = 100;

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

// Makes `to` with the entries of `from`: files as hard links (copies where the file system
// has none), folders alike; symbolic links and temporary entries are left out.
bool linkTree(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    if (!fs::create_directory(to, ec) || ec) return false;
    for (const auto& e : fs::directory_iterator(from, ec)) {
        const QString name = QFile::decodeName(e.path().filename().c_str());
        if (isTempName(name)) continue;
        const auto st = e.symlink_status(ec);
        if (ec) return false;
        const fs::path target = to / e.path().filename();
        if (fs::is_directory(st)) {
            if (!linkTree(e.path(), target)) return false;
        } else if (fs::is_regular_file(st)) {
            fs::create_hard_link(e.path(), target, ec);
            if (ec && !fs::copy_file(e.path(), target, fs::copy_options::none, ec)) return false;
        }
    }
    return !ec;
}

bool isDirNoLink(const QString& real)
{
    struct stat st;
    return ::lstat(QFile::encodeName(real).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool existsNoLink(const QString& real)
{
    struct stat st;
    return ::lstat(QFile::encodeName(real).constData(), &st) == 0;
}

// Removes the entry `path` (Windows form `win`) and, when it is a folder, everything in it;
// symbolic links are removed as links, never followed. A folder that may not be written or
// read is given u+rwx first: every folder of a tree removed here is the program's own (files
// are shared as hard links, folders never are), so the mode it carried (a user's read-only
// folder of the old entries) is no one's any more. Files keep their modes: they are the same
// files as in the folder that stands. Stops at the first entry that cannot be removed and
// names it; `removed` is set once anything has gone.
FsResult removeEntry(const fs::path& path, const QString& win, bool& removed)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? FsResult() : FsResult::fromErrno(errno, win);
    std::error_code ec;
    if (S_ISDIR(st.st_mode)) {
        // A folder of another owner keeps its mode: when that does not let this user empty
        // it, its removal fails below and is named.
        if ((st.st_mode & S_IRWXU) != S_IRWXU) (void)::chmod(path.c_str(), (st.st_mode & 07777) | S_IRWXU);
        fs::directory_iterator it(path, ec);
        if (ec) return FsResult::fromError(ec, win);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path entry = it->path();
            FsResult r = removeEntry(entry, joinPath(win, QFile::decodeName(entry.filename().c_str())), removed);
            if (!r) return r;
        }
        if (ec) return FsResult::fromError(ec, win);
    }
    if (!fs::remove(path, ec) && ec) return FsResult::fromError(ec, win);
    removed = true;
    return {};
}

// Removes a shadow folder with everything in it: a shadow not used, the old entries a swap
// exchanged out, or what an interrupted run left. Its top may carry the read-only mode of the
// folder it stood in for. `win` names it in the result (a failure names the entry that stays).
FsResult removeShadow(const QString& real, const QString& win)
{
    bool removed = false;
    FsResult r = removeEntry(fsPath(real), win, removed);
    if (removed) fsStepDone();  // one step however many entries went, as the tree goes as one
    return r;
}

void clearLeftoversReal(const QString& dir)
{
    std::error_code ec;
    fs::directory_iterator it(fsPath(dir), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const QString name = QFile::decodeName(it->path().filename().c_str());
        if (!isTempName(name)) continue;
        const QString real = dir + QLatin1Char('/') + name;
        if (isLive(real)) continue;
        std::error_code stEc;
        const auto st = it->symlink_status(stEc);
        if (stEc) continue;
        if (fs::is_regular_file(st)) {
            if (fs::remove(it->path(), stEc)) fsStepDone();
        } else if (fs::is_directory(st) && name.startsWith(kShadowPrefix)) {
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
    if (existsNoLink(toReal) || ::rename(f.constData(), t.constData()) != 0) return false;
    fsStepDone();
    return true;
}

// Removes a garbage folder (what a finished swap put aside); true when it is gone.
bool removeGarbage(const QString& real)
{
    (void)removeShadow(real, QString());  // what stays is what the caller is told of
    return !existsNoLink(real);
}

// Settles one "~siage_old_<name>" of a folder: it comes back when <name> is missing, else it
// is marked as garbage and removed. Returns the entry name of what stays ("" for nothing).
QString settleAside(const QString& parentReal, const QString& name)
{
    const QString asideEntry = kAsidePrefix + name;
    const QString aside = parentReal + QLatin1Char('/') + asideEntry;
    const QString folder = parentReal + QLatin1Char('/') + name;
    if (!isDirNoLink(aside)) return QString();
    if (!existsNoLink(folder)) {
        return renameNoReplaceReal(aside, folder) ? QString() : asideEntry;
    }
    // Marked first, so that a part left over is never taken for a folder to bring back. A
    // folder already standing under the mark is not this swap's: a room job keeps one there
    // while it holds the user's files, so the old folder is removed where it stands.
    const QString garbageEntry = kGarbagePrefix + name;
    const QString garbage = parentReal + QLatin1Char('/') + garbageEntry;
    if (existsNoLink(garbage)) return removeGarbage(aside) ? QString() : asideEntry;
    if (::rename(QFile::encodeName(aside).constData(), QFile::encodeName(garbage).constData()) != 0)
        return removeGarbage(aside) ? QString() : asideEntry;
    fsStepDone();
    return removeGarbage(garbage) ? QString() : garbageEntry;
}

}  // namespace

QString asideName(const QString& name) { return kAsidePrefix + name; }

QString oldEntriesLeftText(const QString& leftWin, const FsResult& why)
{
    const QChar CR(13);
    return QStringLiteral("保存は済みましたが、保存前のデータを置いた次のフォルダを削除できませんでした。") + CR +
           leftWin + CR + (why ? QString() : QStringLiteral("　") + why.failureLine() + CR) +
           QStringLiteral("中のファイルを開いているプログラムを閉じるか、") + CR +
           QStringLiteral("フォルダへのアクセス権を確かめて下さい。") + CR +
           QStringLiteral("次に保存するときに、もう一度削除します。");
}

bool dropAside(const QString& asideWin)
{
    const QString name = nameOf(asideWin);
    const auto parent = realPath(parentOf(asideWin));
    if (!name.startsWith(kAsidePrefix) || !parent) return false;
    const QString folder = name.mid(kAsidePrefix.size());
    // The finished swap's new folder stands, so the aside is deleted and never comes back.
    if (!existsNoLink(*parent + QLatin1Char('/') + folder)) return false;
    return settleAside(*parent, folder).isEmpty();
}

QStringList settleAsides(const QString& folderWin, AsidesSettled* settled)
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
    for (const QString& name : names) {
        QString stays;
        if (name.startsWith(kAsidePrefix)) {
            const QString folder = name.mid(kAsidePrefix.size());
            const bool back = !existsNoLink(*real + QLatin1Char('/') + folder);
            stays = settleAside(*real, folder);
            if (stays.isEmpty() && settled) (back ? settled->restored : settled->dropped) << folder;
        } else if (name.startsWith(kGarbagePrefix) && !removeGarbage(*real + QLatin1Char('/') + name))
            stays = name;
        if (!stays.isEmpty() && !left.contains(joinPath(folderWin, stays)))
            left << joinPath(folderWin, stays);
    }
    return left;
}

QString tempPrefix() { return QStringLiteral("~siage_"); }

bool isTempName(const QString& name) { return name.startsWith(tempPrefix(), Qt::CaseInsensitive); }

bool renameNoReplace(const QString& fromWin, const QString& toWin)
{
    const auto from = realPath(fromWin);
    const auto to = realPath(toWin);
    return from && to && *from != *to && existsNoLink(*from) && renameNoReplaceReal(*from, *to);
}

void clearLeftovers(const QString& folderWin)
{
    const auto real = realPath(folderWin);
    if (real && isDirNoLink(*real)) clearLeftoversReal(*real);
}

AtomicFile::~AtomicFile() { cancel(); }

AtomicFile::Open AtomicFile::open(const QString& winPath)
{
    cancel();
    const auto real = realPath(winPath);
    if (!real) return Open::MissingPath;
    const QFileInfo info(*real);
    const QString dir = info.path();
    if (!isDirNoLink(dir)) return Open::MissingPath;
    clearLeftoversReal(dir);
    QByteArray templ = QFile::encodeName(dir + QLatin1Char('/') + tempPrefix() + info.fileName() +
                                         QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
    if (fd < 0) return Open::Failed;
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
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    if (::fsync(fd_) != 0) return false;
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
    if (!ok) ::unlink(QFile::encodeName(temp_).constData());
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

FolderSwap::FolderSwap(const QString& folderWin) : folderWin_(folderWin) {}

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
    const QString parentWin = parentOf(folderWin_);
    const auto parent = realPath(parentWin);
    const auto folder = realPath(folderWin_);
    if (!parent || !folder || !isDirNoLink(*parent)) return false;
    folderReal_ = *folder;
    const QString name = QFileInfo(folderReal_).fileName();
    if (existsNoLink(folderReal_) && !isDirNoLink(folderReal_)) return false;  // a file

    // A folder that stepped aside on a file system without the exchange, and whose shadow
    // never took its place, comes back first.
    settleAside(*parent, name);
    clearLeftoversReal(*parent);

    // A leftover that could not be removed (a folder in it that this user may not change)
    // keeps its name, and no save may be blocked by it: this swap takes the next free name.
    // Each begins as the first does, so the next swap still knows it for a leftover and tries
    // its removal again.
    QString shadowName = kShadowPrefix + name;
    for (int n = 2; existsNoLink(*parent + QLatin1Char('/') + shadowName); ++n) {
        if (n > kShadowNames) return false;
        shadowName = kShadowPrefix + name + QLatin1Char('.') + QString::number(n);
    }
    shadowReal_ = *parent + QLatin1Char('/') + shadowName;
    shadowWin_ = joinPath(parentWin, shadowName);

    std::error_code ec;
    const bool made = isDirNoLink(folderReal_) ? linkTree(fsPath(folderReal_), fsPath(shadowReal_))
                                               : fs::create_directory(fsPath(shadowReal_), ec) && !ec;
    if (!made) {
        (void)removeShadow(shadowReal_, shadowWin_);  // the begin fails, told by the caller
        return false;
    }
    // The shadow takes the folder's mode: a folder that may not be written stays so.
    struct stat st;
    if (::lstat(QFile::encodeName(folderReal_).constData(), &st) == 0)
        ::chmod(QFile::encodeName(shadowReal_).constData(), st.st_mode & 07777);
    markLive(shadowReal_);
    begun_ = true;
    fsStepDone();
    return true;
}

bool FolderSwap::commit()
{
    if (!begun_) return false;
    const QByteArray shadow = QFile::encodeName(shadowReal_);
    const QByteArray folder = QFile::encodeName(folderReal_);
    const QString aside = QFileInfo(folderReal_).path() + QLatin1Char('/') + kAsidePrefix +
                          QFileInfo(folderReal_).fileName();
    bool swapped = false;
    if (!existsNoLink(folderReal_)) {
        swapped = ::renameat2(AT_FDCWD, shadow.constData(), AT_FDCWD, folder.constData(),
                              RENAME_NOREPLACE) == 0 ||
                  ((errno == EINVAL || errno == ENOSYS) &&
                   ::rename(shadow.constData(), folder.constData()) == 0);
    } else if (::renameat2(AT_FDCWD, shadow.constData(), AT_FDCWD, folder.constData(),
                           RENAME_EXCHANGE) == 0) {
        swapped = true;  // the old entries now stand under the shadow's name
    } else if (errno == EINVAL || errno == ENOSYS) {
        // No exchange on this file system: the folder steps aside for the moment between
        // two renames, and the next begin() brings it back if that moment is cut short.
        const QByteArray asideName = QFile::encodeName(aside);
        if (::rename(folder.constData(), asideName.constData()) == 0) {
            if (::rename(shadow.constData(), folder.constData()) == 0) {
                ::rename(asideName.constData(), shadow.constData());
                swapped = true;
            } else {
                ::rename(asideName.constData(), folder.constData());
            }
        }
    }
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
    begun_ = false;
    return swapped;
}

}  // namespace plat
