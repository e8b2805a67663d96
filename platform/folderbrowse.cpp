/*
 * Holds one process-wide browser handler. Folder_Browse passes its arguments to that handler, or
 * answers "" when none is installed. winPathOf turns a real path under the drive root back into
 * drive form.
 */
#include "platform/folderbrowse.h"

#include "platform/drives.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace plat {
namespace {

FolderBrowseHandler& handler()
{
    // A function-local static, made on first use and shared by every call.
    static FolderBrowseHandler h;
    return h;
}

// The path below `root`, or nothing when it is not inside.
std::optional<QString> below(const QString& root, const QString& path)
{
    if (root.isEmpty()) return std::nullopt;
    // The root itself gives an empty rest, which winPathOf refuses.
    if (path == root) return QString();
    // The slash keeps "<root>2/…" from counting as being inside "<root>".
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (!path.startsWith(prefix)) return std::nullopt;
    return path.mid(prefix.size());
}

}  // namespace

FolderBrowseHandler setFolderBrowseHandler(FolderBrowseHandler h)
{
    return std::exchange(handler(), std::move(h));
}

QString Folder_Browse(const QString& title, QObject* /*owner*/, const QString& root, int flags,
                      const QString& startFolder)
{
    if (!handler()) return QString();
    return handler()(FolderBrowseRequest{title, root, flags, startFolder});
}

std::optional<QString> winPathOf(const QString& realPath)
{
    // cleanPath removes "." and ".." and trailing slashes without following links.
    const QString path = QDir::cleanPath(QFileInfo(realPath).absoluteFilePath());
    const QString root = QDir::cleanPath(QFileInfo(driveRoot()).absoluteFilePath());
    std::optional<QString> rest = below(root, path);
    if (!rest) {
        // The same folders reached through a link to the root.
        const QString canonRoot = QFileInfo(root).canonicalFilePath();
        const QString canonPath = QFileInfo(path).canonicalFilePath();
        if (!canonRoot.isEmpty() && !canonPath.isEmpty()) rest = below(canonRoot, canonPath);
    }
    if (!rest || rest->isEmpty()) return std::nullopt;
    const QStringList parts = rest->split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString drive = parts.first();
    // Only a single upper-case letter folder is a drive: "<root>/d/x" and "<root>/DD" give
    // nothing.
    if (drive.size() != 1 || drive.at(0) < QLatin1Char('A') || drive.at(0) > QLatin1Char('Z'))
        return std::nullopt;
    // "<root>/D" splits into ["D"] and gives "D:\"; "<root>/D/a/b" gives "D:\a\b".
    return drive + QStringLiteral(":\\") + parts.mid(1).join(QLatin1Char('\\'));
}

}  // namespace plat
