#include "platform/userdelete.h"

#include "platform/drives.h"
#include "platform/fsstep.h"
#include "platform/mounts.h"
#include "platform/tempnames.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace plat {
namespace {

// How many folders of one name may stand aside at once (a delete cut short, then the same
// name deleted again before the next start).
constexpr int kAsideNames = 100;

fs::path fsPath(const QString& real) { return fs::path(QFile::encodeName(real).toStdString()); }

// The user the file system checks this thread's permissions for.
uid_t fileSystemUser() { return uid_t(::setfsuid(uid_t(-1))); }

// Whether this user may add and remove entries of a folder, as the file system would answer
// the removal itself (the effective ids, access control lists included).
bool mayChange(const fs::path& dir) { return ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0; }

// The folder an entry stands in, as far as the entry's removal depends on it.
struct Holder {
    dev_t dev = 0;
    bool sticky = false;  // only the entry's owner or the folder's may remove the entry
    uid_t owner = 0;
};

// The first entry of the tree `path` (its top included) that a delete the user asked for must
// not or cannot remove: another file system mounted there (MountPoint), a read-only file or
// folder (ReadOnly), a folder with entries that this user may not change or look into, an
// entry of another owner in a folder with the sticky bit, or an immutable or append-only entry
// (NotRemovable). Ok when there is none.
FsResult firstInTheWay(const fs::path& path, const QString& win, const Holder& in, uid_t user)
{
    EntryStat st;
    if (const int e = statEntry(path, st)) return e == ENOENT ? FsResult() : FsResult::fromErrno(e, win);
    if (onAnotherFileSystem(st, in.dev)) return FsResult::failure(FsCause::MountPoint, win);
    struct stat own;
    if (::lstat(path.c_str(), &own) != 0) return errno == ENOENT ? FsResult() : FsResult::fromErrno(errno, win);
    if (in.sticky && user != 0 && own.st_uid != user && in.owner != user)
        return FsResult::failure(FsCause::NotRemovable, win);
    // Immutable or append-only (chattr +i, +a): no one may remove it, or anything it holds.
    if (st.fixed) return FsResult::failure(FsCause::NotRemovable, win);
    if (S_ISLNK(st.mode)) return {};  // removed as a link; its mode marks nothing
    if (!(st.mode & S_IWUSR)) return FsResult::failure(FsCause::ReadOnly, win);
    if (!S_ISDIR(st.mode)) return {};
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) {
        const int e = ec.value();
        return e == EACCES || e == EPERM ? FsResult::failure(FsCause::NotRemovable, win) : FsResult::fromError(ec, win);
    }
    // An empty folder goes with the permission of the folder it stands in alone.
    if (it == fs::directory_iterator()) return {};
    if (!mayChange(path)) return FsResult::failure(FsCause::NotRemovable, win);
    const Holder here{st.dev, (st.mode & S_ISVTX) != 0, own.st_uid};
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path entry = it->path();
        const QString entryWin = joinPath(win, QFile::decodeName(entry.filename().c_str()));
        if (FsResult r = firstInTheWay(entry, entryWin, here, user); !r) return r;
    }
    if (ec) return FsResult::fromError(ec, win);
    return {};
}

// How many files (and links, and whatever else is no folder) the tree `path` holds.
int filesIn(const fs::path& path)
{
    int n = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code stEc;
        if (!fs::is_directory(it->symlink_status(stEc))) ++n;
    }
    return n;
}

// The aside folder of a parent as a folder on the parent's own file system: made when missing.
FsResult asideFolderReady(const QString& real, const QString& win, dev_t parentDev)
{
    EntryStat st;
    if (const int e = statEntry(fsPath(real), st)) {
        if (e != ENOENT) return FsResult::fromErrno(e, win);
        if (::mkdir(QFile::encodeName(real).constData(), 0777) != 0) return FsResult::fromErrno(errno, win);
        fsStepDone();
        return {};
    }
    if (S_ISLNK(st.mode)) return FsResult::failure(FsCause::SymLink, win);
    if (!S_ISDIR(st.mode)) return FsResult::failure(FsCause::NotAFolder, win);
    if (onAnotherFileSystem(st, parentDev)) return FsResult::failure(FsCause::MountPoint, win);
    return {};
}

// Renames a folder aside only when nothing stands under the new name, in one step where the
// file system can: 0, or the error number.
int renameAside(const QString& fromReal, const QString& toReal)
{
    const QByteArray from = QFile::encodeName(fromReal), to = QFile::encodeName(toReal);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (entryStands(toReal)) return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Removes the aside folder when nothing stands in it any more.
void dropEmptyAsideFolder(const QString& real)
{
    if (::rmdir(QFile::encodeName(real).constData()) == 0) fsStepDone();
}

// The outcome of a delete that stopped before it removed anything.
UserDelete nothingRemoved(const FsResult& why)
{
    UserDelete d;
    d.result = why;
    return d;
}

}  // namespace

UserDelete deleteUserTree(const QString& winPath, const QString& parentWin, const QString& pattern)
{
    UserDelete out;
    const auto target = realPath(winPath);
    if (!target) return nothingRemoved(whyRefused(winPath));
    const auto parent = realPath(parentWin);
    if (!parent) return nothingRemoved(whyRefused(parentWin));
    const QString name = QFileInfo(*target).fileName();
    if (!wildcardMatch(pattern, name)) return nothingRemoved(FsResult::failure(FsCause::NotDeletable, winPath));
    // A direct child of the parent, checked on the real paths.
    if (QFileInfo(*target).absolutePath() != QFileInfo(*parent).absoluteFilePath())
        return nothingRemoved(FsResult::failure(FsCause::NotDirectChild, winPath));
    if (isLinkEntry(*target)) return nothingRemoved(FsResult::failure(FsCause::SymLink, winPath));
    if (isLinkEntry(*parent)) return nothingRemoved(FsResult::failure(FsCause::SymLink, parentWin));
    if (FsResult folder = folderStatus(winPath); !folder) return nothingRemoved(folder);

    // Looked at first, whole: nothing is removed unless everything may go.
    struct stat above;
    if (::lstat(QFile::encodeName(*parent).constData(), &above) != 0)
        return nothingRemoved(FsResult::fromErrno(errno, parentWin));
    const Holder parentHolder{above.st_dev, (above.st_mode & S_ISVTX) != 0, above.st_uid};
    if (FsResult r = firstInTheWay(fsPath(*target), winPath, parentHolder, fileSystemUser()); !r)
        return nothingRemoved(r);
    // Stepping aside takes the folder out of the folder it stands in and changes its own entry
    // "..": both must be this user's to change.
    if (!mayChange(fsPath(*parent)) || !mayChange(fsPath(*target)))
        return nothingRemoved(FsResult::failure(FsCause::NotRemovable, winPath));

    const QString asideFolder = *parent + QLatin1Char('/') + deleteAsideName();
    const QString asideFolderWin = joinPath(parentWin, deleteAsideName());
    if (FsResult r = asideFolderReady(asideFolder, asideFolderWin, above.st_dev); !r) return nothingRemoved(r);
    // A folder of the same name may stand aside from an earlier delete that stopped: this one
    // takes the next free name.
    QString asideName = name;
    for (int n = 2; entryStands(asideFolder + QLatin1Char('/') + asideName); ++n) {
        if (n > kAsideNames)
            return nothingRemoved(FsResult::failure(FsCause::Exists, joinPath(asideFolderWin, name)));
        asideName = name + QLatin1Char('.') + QString::number(n);
    }
    const QString aside = asideFolder + QLatin1Char('/') + asideName;
    const QString asideWin = joinPath(asideFolderWin, asideName);
    int moved = fsStepFault();
    if (moved == 0) moved = renameAside(*target, aside);
    if (moved != 0) {
        dropEmptyAsideFolder(asideFolder);
        return nothingRemoved(FsResult::fromErrno(moved, winPath));
    }
    fsStepDone();

    // From here on the lists no longer show the folder: what cannot be removed stays aside.
    const FsResult removed = removeTree(fsPath(aside), asideWin, above.st_dev, TreeFolders::NotForced, fsStepDone);
    if (!removed && entryStands(aside)) {
        out.result = removed;
        out.remains = asideWin;
        out.remainingFiles = filesIn(fsPath(aside));
        return out;
    }
    dropEmptyAsideFolder(asideFolder);
    return out;
}

std::vector<DeleteRemains> clearDeleteRemains(const QString& parentWin, const QString& pattern)
{
    std::vector<DeleteRemains> left;
    const auto parent = realPath(parentWin);
    if (!parent) return left;
    struct stat above;
    if (::lstat(QFile::encodeName(*parent).constData(), &above) != 0 || !S_ISDIR(above.st_mode)) return left;
    const QString asideFolder = *parent + QLatin1Char('/') + deleteAsideName();
    const QString asideFolderWin = joinPath(parentWin, deleteAsideName());
    EntryStat st;
    if (statEntry(fsPath(asideFolder), st) != 0 || !S_ISDIR(st.mode)) return left;
    if (onAnotherFileSystem(st, above.st_dev)) {
        left.push_back({asideFolderWin, FsResult::failure(FsCause::MountPoint, asideFolderWin)});
        return left;
    }
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(fsPath(asideFolder), ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        left.push_back({asideFolderWin, FsResult::fromError(ec, asideFolderWin)});
        return left;
    }
    for (const fs::path& entry : entries) {
        const QString name = QFile::decodeName(entry.filename().c_str());
        if (!wildcardMatch(pattern, name)) continue;  // not what a delete of this list put aside
        const QString win = joinPath(asideFolderWin, name);
        if (FsResult r = removeTree(entry, win, st.dev, TreeFolders::NotForced, fsStepDone); !r)
            left.push_back({win, r});
    }
    dropEmptyAsideFolder(asideFolder);
    return left;
}

QString userDeleteRemedy(const FsResult& why)
{
    const QChar CR(u'\r');
    switch (why.cause()) {
    case FsCause::ReadOnly:
        return QStringLiteral("読み取り専用のファイルやフォルダは削除しません。") + CR +
               QStringLiteral("削除するときは、読み取り専用を外して下さい。");
    case FsCause::NotRemovable:
    case FsCause::AccessDenied:
        return QStringLiteral("削除するときは、ファイルやフォルダの所有者とアクセス権を確かめて下さい。");
    case FsCause::MountPoint:
        return QStringLiteral("削除するときは、マウントを解除するか、") + CR +
               QStringLiteral("中のデータを別の場所へ移して下さい。");
    default: return QStringLiteral("使用中のファイルや書き込み禁止の設定を確認して下さい。");
    }
}

QString userDeleteFailedText(const QString& what, const QString& list, const UserDelete& d)
{
    const QChar CR(u'\r');
    if (d.remains.isEmpty())
        return what + QStringLiteral(" を削除できませんでした。") + CR + QStringLiteral("何も削除していません。") + CR + CR +
               userDeleteRemedy(d.result);
    const QString rest = d.remainingFiles > 0 ? QStringLiteral("（ファイル %1 個）").arg(d.remainingFiles)
                                              : QStringLiteral("（空のフォルダ）");
    return what + QStringLiteral(" の削除が途中で止まりました。") + CR + list +
           QStringLiteral("からは外れています。") + CR + QStringLiteral("削除できなかった残り") + rest +
           QStringLiteral("は次のフォルダにあります。") + CR + d.remains + CR + CR + userDeleteRemedy(d.result) + CR +
           QStringLiteral("残りは、次に起動するときにもう一度削除します。");
}

}  // namespace plat
