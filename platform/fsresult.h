#pragma once
// The outcome of a file operation of the platform layer (making, renaming, removing and
// copying files and folders): whether it did what it promises and, when not, why, in words a
// user can act on, and which path the failing step acted on.
//
// Contract:
// - ok() is true exactly when the operation did all it promises. An ok result carries no
//   cause, no path and no error number. `if (!plat::makeDir(x))` reads as it always did.
// - A failure always carries a cause other than None and the Windows-form path of the step
//   that failed ("D:\KDM_siageデータ\t6d_001_a\tytle.T6d"): for a tree copy, the first file or
//   folder that could not be read or made, not only the tree's top.
// - A failure the system reported takes its cause from the error number (errno, or the value
//   of a std::error_code); numbers without a cause of their own give Other and keep the
//   number for the text. A failure the platform decided itself (a refused path, a target that
//   exists, a tree delete outside what it may delete) carries its own cause and no number.
// - causeText() is one short Japanese sentence; failureLine() is the line a failure message
//   shows under its own text, and withCause() puts it there.
// - A result is never dropped unseen: the compiler warns where one is. A caller that truly
//   has nothing to do with a failure says why beside an explicit discard.

#include <QString>
#include <QStringList>

#include <system_error>

namespace plat {

enum class FsCause {
    None,            // success
    NotFound,        // the file or folder (or a folder above it) does not exist
    AccessDenied,    // no permission, or a read-only file system
    DiskFull,        // no space left (or the quota is used up)
    Exists,          // a file or folder of that name stands where the new one would go
    NotEmpty,        // a folder to remove holds entries
    NotAFolder,      // a folder was expected and a file stands there
    IsAFolder,       // a file was expected and a folder stands there
    NotAFile,        // a file was expected and something else stands there (a pipe, a device)
    InUse,           // the system holds the entry busy
    NameTooLong,     // a name or the whole path is longer than the file system takes
    BadPath,         // no drive letter, or a "." or ".." component
    NoDrive,         // the path's drive does not exist
    SymLink,         // a symbolic link where a file or folder, or a folder above it, should be
    NotDeletable,    // a tree delete meets a name it may not delete there
    NotDirectChild,  // a tree delete meets a folder that is not directly in its parent
    MountPoint,      // another file system is mounted there: the program never enters it
    ReadOnly,        // a user's delete meets a read-only file or folder, which it never forces
    NotRemovable,    // a user's delete meets an entry this user may not remove
    CopyDiffers,     // a copy, checked against its source, differs from it there (the source
                     // changed while it was copied)
    Other,           // any other system error: the error number is kept
};

// The cause as the sentence a user reads; `errorNumber` is shown for Other only.
QString causeText(FsCause cause, int errorNumber = 0);

class [[nodiscard]] FsResult {
public:
    FsResult() = default;  // success

    static FsResult failure(FsCause cause, const QString& winPath);
    // The cause of a system error number (errno).
    static FsResult fromErrno(int errorNumber, const QString& winPath);
    static FsResult fromError(const std::error_code& ec, const QString& winPath);

    bool ok() const { return cause_ == FsCause::None; }
    explicit operator bool() const { return ok(); }

    FsCause cause() const { return cause_; }
    // The system's error number for a failure it reported; 0 otherwise.
    int errorNumber() const { return error_; }
    const QString& path() const { return path_; }
    // The same failure laid at another path: a step done under a temporary name reports the
    // name the user knows.
    FsResult at(const QString& winPath) const;
    // A failure inside `standIn` (a temporary folder built in place of another) laid at the
    // same place inside `shown`, the folder the user knows; any other result as it is.
    FsResult under(const QString& standIn, const QString& shown) const;

    // Empty when ok.
    QString causeText() const;
    // "原因：<cause> 「<path>」"; empty when ok.
    QString failureLine() const;

private:
    FsCause cause_ = FsCause::None;
    int error_ = 0;
    QString path_;
};

// Adds the failure's line to `lines` unless it is ok or the line stands there already: a message
// that names files that failed names each once, however many readers met it.
void addFailureLine(QStringList& lines, const FsResult& result);

// `message` with the failure's line under it, separated by the line break the message already
// uses (CR LF, LF or CR); `message` unchanged when the result is ok.
QString withCause(const QString& message, const FsResult& result);

}  // namespace plat
