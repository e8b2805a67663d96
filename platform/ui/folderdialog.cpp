#include "platform/ui/folderdialog.h"

#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/ui/metrics.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

namespace plat::ui {
namespace {

bool inside(const QString& dir, const QString& top)
{
    const QString d = QDir::cleanPath(dir);
    const QString t = QDir::cleanPath(top);
    return d == t || d.startsWith(t + QLatin1Char('/'));
}

// The real folder the browser opens in: the start folder, else the nearest folder above it
// that exists, else the top.
QString startDir(const QString& startWin, const QString& top)
{
    if (!startWin.isEmpty()) {
        if (std::optional<QString> real = plat::realPath(startWin)) {
            QString d = *real;
            while (!d.isEmpty() && !QFileInfo(d).isDir() && inside(d, top)) d = QFileInfo(d).path();
            if (QFileInfo(d).isDir() && inside(d, top)) return d;
        }
    }
    return top;
}

// Moves a window to the middle of the screen when it is shown.
class CentreOnShow : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const QSize screen = screenPixels();
            const QSize frame = w->frameGeometry().size();
            w->move((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
        }
        return false;
    }
};

}  // namespace

QString browseFolderDialog(const plat::FolderBrowseRequest& request)
{
    // The folders the choice is kept inside: a given root folder, or all drives.
    QString top = QDir::cleanPath(plat::driveRoot());
    if (!request.root.isEmpty()) {
        const std::optional<QString> r = plat::realPath(request.root);
        if (r && QFileInfo(*r).isDir()) top = QDir::cleanPath(*r);
    }
    if (plat::driveList().isEmpty() || !QFileInfo(top).isDir()) {
        plat::MsgBox(QStringLiteral("フォルダを選択できるドライブがありません。"), plat::vbCritical);
        return QString();
    }

    QFileDialog dlg(nullptr, request.title);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setOption(QFileDialog::ShowDirsOnly, (request.flags & 1) != 0);
    dlg.setOption(QFileDialog::DontResolveSymlinks, true);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setLabelText(QFileDialog::Accept, QStringLiteral("OK"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("場所:"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("フォルダ:"));
    QList<QUrl> drives;
    for (const QString& d : plat::driveList()) {
        const QString real = top + QLatin1Char('/') + d.left(1);
        if (request.root.isEmpty() && QFileInfo(real).isDir()) drives << QUrl::fromLocalFile(real);
    }
    if (drives.isEmpty()) drives << QUrl::fromLocalFile(top);
    dlg.setSidebarUrls(drives);
    dlg.setDirectory(startDir(request.startFolder, top));
    // Keep the browser inside: a step out of the drives goes back to the top.
    QObject::connect(&dlg, &QFileDialog::directoryEntered, &dlg, [&dlg, top](const QString& dir) {
        if (!inside(dir, top)) dlg.setDirectory(top);
    });

    // Centred on the screen, window frame included (known once the window is shown).
    dlg.resize(dlg.sizeHint().expandedTo(QSize(560, 380)));
    CentreOnShow centre;
    dlg.installEventFilter(&centre);

    if (dlg.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dlg.selectedFiles();
    if (chosen.isEmpty()) return QString();
    const QString real = QDir::cleanPath(chosen.first());
    if (!QFileInfo(real).isDir() || !inside(real, top)) return QString();
    return plat::winPathOf(real).value_or(QString());
}

void installFolderBrowser() { plat::setFolderBrowseHandler(&browseFolderDialog); }

}  // namespace plat::ui
