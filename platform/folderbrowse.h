#pragma once
// The folder browser: a modal choice of a folder on the drives, answering in drive form
// ("D:\folder", "D:\" for a drive itself) or "" when the user cancels, when the choice is no
// folder of a drive, or on an error. The screen layer installs the real dialog; tests
// script the answers they expect.

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace plat {

struct FolderBrowseRequest {
    QString title;        // shown in the browser's title line
    QString root;         // a drive-form folder the choice is kept inside; "" for all drives
    int flags = 1;        // 1: file-system folders only
    QString startFolder;  // drive form; the browser opens there (or as near as exists)
};

// Answers in drive form, or "".
using FolderBrowseHandler = std::function<QString(const FolderBrowseRequest&)>;
// Returns the previous handler. With no handler at all the browser answers "".
FolderBrowseHandler setFolderBrowseHandler(FolderBrowseHandler handler);

// Shows the folder browser, centred on the screen. The owner is not used: the browser is
// modal for the whole program.
QString Folder_Browse(const QString& title, QObject* owner, const QString& root, int flags,
                      const QString& startFolder);

// The drive form of a real path inside the drive root ("<root>/D/a/b" is "D:\a\b",
// "<root>/D" is "D:\"); nothing for a path outside every drive.
std::optional<QString> winPathOf(const QString& realPath);

}  // namespace plat
