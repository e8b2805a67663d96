/*
 * Turns failures into FsResult values and the text a user sees. causeOfErrno maps system error
 * numbers to causes, and causeText maps each cause to a Japanese sentence. The factory functions
 * build failures, at and under move a failure to the path the user knows, and failureLine,
 * addFailureLine and withCause set the cause line into messages.
 */
#include "platform/fsresult.h"

#include <cerrno>

namespace plat {
namespace {

FsCause causeOfErrno(int e)
{
    switch (e) {
    // Even errno 0 yields a failure, so a caller that reports a failure with no number still gets
    // one.
    case 0: return FsCause::Other;  // a failure without a number is still a failure
    case ENOENT: return FsCause::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FsCause::AccessDenied;
    case ENOSPC:
    case EDQUOT: return FsCause::DiskFull;
    case EEXIST: return FsCause::Exists;
    case ENOTEMPTY: return FsCause::NotEmpty;
    case ENOTDIR: return FsCause::NotAFolder;
    case EISDIR: return FsCause::IsAFolder;
    case EBUSY:
    case ETXTBSY: return FsCause::InUse;
    case ENAMETOOLONG: return FsCause::NameTooLong;
    case ELOOP: return FsCause::SymLink;
    default: return FsCause::Other;
    }
}

}  // namespace

QString causeText(FsCause cause, int errorNumber)
{
    switch (cause) {
    case FsCause::None: return QString();
    case FsCause::NotFound: return QStringLiteral("ファイルまたはフォルダが見つかりません");
    case FsCause::AccessDenied: return QStringLiteral("アクセスが拒否されました");
    case FsCause::DiskFull: return QStringLiteral("ディスクの空き容量が不足しています");
    case FsCause::Exists: return QStringLiteral("同じ名前のファイルまたはフォルダが既にあります");
    case FsCause::NotEmpty: return QStringLiteral("フォルダが空ではありません");
    case FsCause::NotAFolder: return QStringLiteral("フォルダではなくファイルがあります");
    case FsCause::IsAFolder: return QStringLiteral("ファイルではなくフォルダがあります");
    case FsCause::NotAFile: return QStringLiteral("ファイルではないものがあります");
    case FsCause::InUse: return QStringLiteral("ファイルまたはフォルダが使用中です");
    case FsCause::NameTooLong: return QStringLiteral("名前またはパスが長すぎます");
    case FsCause::BadPath: return QStringLiteral("パスの形式が正しくありません");
    case FsCause::NoDrive: return QStringLiteral("ドライブが見つかりません");
    case FsCause::SymLink:
        return QStringLiteral("シンボリックリンクを通したファイル操作はできません");
    case FsCause::NotDeletable:
        return QStringLiteral("削除してよい名前のフォルダではないため、削除しませんでした");
    case FsCause::NotDirectChild:
        return QStringLiteral("削除してよい場所にあるフォルダではないため、削除しませんでした");
    case FsCause::MountPoint:
        return QStringLiteral("別のファイルシステムがマウントされているため、中には触れませんでした");
    case FsCause::ReadOnly: return QStringLiteral("読み取り専用のため、削除しませんでした");
    case FsCause::NotRemovable: return QStringLiteral("削除する権限がありません");
    case FsCause::CopyDiffers:
        return QStringLiteral("コピーした内容がコピー元と一致しません（コピー中に変更された可能性があります）");
    case FsCause::Other: break;
    }
    // Other lands here, naming the error number that fromErrno kept.
    return QStringLiteral("ファイル操作でシステムのエラーが発生しました（エラー番号 %1）").arg(errorNumber);
}

FsResult FsResult::failure(FsCause cause, const QString& winPath)
{
    FsResult r;
    // A failure can never be None, so ok() is false for every result built here.
    r.cause_ = cause == FsCause::None ? FsCause::Other : cause;
    r.path_ = winPath;
    return r;
}

FsResult FsResult::fromErrno(int errorNumber, const QString& winPath)
{
    FsResult r = failure(causeOfErrno(errorNumber), winPath);
    // Only failures the system reported keep a number; failure() leaves it at 0.
    r.error_ = errorNumber;
    return r;
}

FsResult FsResult::fromError(const std::error_code& ec, const QString& winPath)
{
    // On this system the file system's codes are errno values in either category.
    return fromErrno(ec.value(), winPath);
}

FsResult FsResult::at(const QString& winPath) const
{
    FsResult r = *this;
    // An ok result stays without a path.
    if (!ok()) r.path_ = winPath;
    return r;
}

FsResult FsResult::under(const QString& standIn, const QString& shown) const
{
    if (ok() || standIn.isEmpty()) return *this;
    QString in = standIn;
    while (in.endsWith(QLatin1Char('\\'))) in.chop(1);
    if (path_.compare(in, Qt::CaseInsensitive) != 0 &&
        !path_.startsWith(in + QLatin1Char('\\'), Qt::CaseInsensitive))
        return *this;
    QString out = shown;
    while (out.endsWith(QLatin1Char('\\'))) out.chop(1);
    return at(out + path_.mid(in.size()));
}

QString FsResult::causeText() const { return plat::causeText(cause_, error_); }

QString FsResult::failureLine() const
{
    if (ok()) return QString();
    QString line = QStringLiteral("原因：") + causeText();
    // A failure with an empty path shows only its cause.
    if (!path_.isEmpty()) line += QStringLiteral(" 「") + path_ + QStringLiteral("」");
    return line;
}

void addFailureLine(QStringList& lines, const FsResult& result)
{
    if (result.ok()) return;
    const QString line = result.failureLine();
    // Lines are compared whole, so the same cause at the same path is listed once.
    if (!lines.contains(line)) lines.append(line);
}

QString withCause(const QString& message, const FsResult& result)
{
    if (result.ok()) return message;
    // CR LF wins when the message holds it; otherwise LF, then CR; a message with no line break
    // gets CR LF.
    QString br = QStringLiteral("\r\n");
    if (!message.contains(br)) {
        if (message.contains(QLatin1Char('\n'))) br = QStringLiteral("\n");
        else if (message.contains(QLatin1Char('\r'))) br = QStringLiteral("\r");
    }
    return message + br + result.failureLine();
}

}  // namespace plat
