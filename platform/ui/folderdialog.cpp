/*
 * Builds a modal folder picker as a tree whose roots are either the request's root folder or every
 * drive, listing each folder's subfolders only when it is first expanded. Each item keeps its
 * drive-form path and a flag telling whether its children were already listed. selectFolder
 * matches a root, then walks the path's steps downward, listing folders as it goes, and stops at
 * the deepest step that exists. browseFolderDialog checks the drives and root first, runs the
 * dialog centred on the screen, and checks again that the chosen folder exists before returning
 * it.
 */
#include "platform/ui/folderdialog.h"

#include "platform/drives.h"
#include "platform/msgbox.h"
#include "platform/ui/metrics.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace plat::ui {
namespace {

// The item's drive-form path; the line edit shows it and folder() returns it.
constexpr int kPathRole = Qt::UserRole;
// Set once fill has listed the item's subfolders, so each folder is read at most once.
constexpr int kFilledRole = Qt::UserRole + 1;

// A drive-form path without its trailing "\" unless it is a drive itself ("C:\").
QString tidy(QString winPath)
{
    // Examples: "C:/a/b//" becomes "C:\a\b"; "C:" becomes "C:\"; "C:\" stays as it is, since the
    // loop stops at three characters.
    winPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (winPath.size() > 3 && winPath.endsWith(QLatin1Char('\\'))) winPath.chop(1);
    if (winPath.size() == 2 && winPath.at(1) == QLatin1Char(':')) winPath += QLatin1Char('\\');
    return winPath;
}

// Moves a window to the middle of the screen when it is shown.
class CentreOnShow : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Runs on every show; returning false lets the dialog handle the event as usual.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            const QSize screen = screenPixels();
            const QSize frame = w->frameGeometry().size();
            // Centres the outer frame, title bar included, within the size screenPixels reports.
            w->move((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
        }
        return false;
    }
};

}  // namespace

FolderBrowser::FolderBrowser(const plat::FolderBrowseRequest& request, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(request.title);
    auto* box = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("フォルダを選んで下さい。"), this);
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    path_ = new QLineEdit(this);
    path_->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    box->addWidget(prompt);
    box->addWidget(tree_, 1);
    box->addWidget(path_);
    box->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The roots: the folder the choice is kept inside, or every drive.
    const QString root = request.root.isEmpty() ? QString() : tidy(request.root);
    if (!root.isEmpty()) {
        // A root folder that does not exist leaves the tree empty, so no item becomes current and
        // folder() returns "".
        if (plat::dirExists(root)) addItem(nullptr, root, root);
    } else {
        // Each drive gets a trailing backslash, so "C:" is shown and stored as "C:\".
        for (const QString& d : plat::driveList()) addItem(nullptr, d + QLatin1Char('\\'), d + QLatin1Char('\\'));
    }
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { fill(item); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        path_->setText(item ? item->data(0, kPathRole).toString() : QString());
    });

    // When the start folder cannot be placed, the first root is chosen instead.
    if (!selectFolder(request.startFolder) && tree_->topLevelItemCount() > 0)
        tree_->setCurrentItem(tree_->topLevelItem(0));
    resize(QSize(440, 460).expandedTo(sizeHint()));
}

QTreeWidgetItem* FolderBrowser::addItem(QTreeWidgetItem* parent, const QString& text, const QString& path)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kPathRole, path);
    item->setData(0, kFilledRole, false);
    // An unlisted folder must still offer expansion; fill turns off the indicator if it has no
    // subfolders.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (parent) parent->addChild(item);
    else tree_->addTopLevelItem(item);
    return item;
}

void FolderBrowser::fill(QTreeWidgetItem* item)
{
    // The flag is set before listing, so an empty or failed listing is not repeated.
    if (item->data(0, kFilledRole).toBool()) return;
    item->setData(0, kFilledRole, true);
    const QString path = item->data(0, kPathRole).toString();
    for (const QString& name : plat::listDir(path, QStringLiteral("*"), plat::ListKind::Dirs)) {
        // Names starting with "." are left out of the tree.
        if (name.startsWith(QLatin1Char('.'))) continue;  // folders the system keeps hidden
        addItem(item, name, plat::joinPath(path, name));
    }
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* FolderBrowser::childNamed(QTreeWidgetItem* item, const QString& name)
{
    fill(item);
    // An exact match wins over a case-insensitive one, so "Data" picks "Data" even when "data" is
    // listed first.
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0) == name) return item->child(i);
    for (int i = 0; i < item->childCount(); ++i)
        if (item->child(i)->text(0).compare(name, Qt::CaseInsensitive) == 0) return item->child(i);
    return nullptr;
}

bool FolderBrowser::selectFolder(const QString& winPath)
{
    const QString wanted = tidy(winPath);
    if (wanted.isEmpty()) return false;
    // The root the folder lies in, and the steps below it.
    QTreeWidgetItem* at = nullptr;
    QString rest;
    // Example: root "C:\Work" and "c:\work\a\b" give prefix "C:\Work\" and rest "a\b";
    // "C:\Workshop" does not match that prefix. A drive root such as "C:\" already ends in "\".
    for (int i = 0; i < tree_->topLevelItemCount() && !at; ++i) {
        QTreeWidgetItem* top = tree_->topLevelItem(i);
        const QString r = top->data(0, kPathRole).toString();
        const QString prefix = r.endsWith(QLatin1Char('\\')) ? r : r + QLatin1Char('\\');
        if (wanted.compare(r, Qt::CaseInsensitive) == 0) {
            at = top;
        } else if (wanted.startsWith(prefix, Qt::CaseInsensitive)) {
            at = top;
            rest = wanted.mid(prefix.size());
        }
    }
    if (!at) return false;
    // A step that is not found ends the walk, leaving the nearest existing folder above it as the
    // choice.
    for (const QString& step : rest.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        QTreeWidgetItem* next = childNamed(at, step);
        if (!next) break;
        // Each parent on the way is opened so the chosen item is visible.
        at->setExpanded(true);
        at = next;
    }
    // The folder is opened too, so that the folders in it are in view.
    at->setExpanded(true);
    tree_->setCurrentItem(at);
    tree_->scrollToItem(at);
    return true;
}

QString FolderBrowser::folder() const
{
    const QTreeWidgetItem* item = tree_->currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

QString browseFolderDialog(const plat::FolderBrowseRequest& request)
{
    // No dialog is shown when there is no drive or the request's root folder is gone.
    if (plat::driveList().isEmpty() || (!request.root.isEmpty() && !plat::dirExists(request.root))) {
        plat::MsgBox(QStringLiteral("フォルダを選択できるドライブがありません。"), plat::vbCritical);
        return QString();
    }
    FolderBrowser dlg(request);
    // The filter lives on the stack, which is safe only because exec blocks until the dialog
    // closes.
    CentreOnShow centre;
    dlg.installEventFilter(&centre);
    if (dlg.exec() != QDialog::Accepted) return QString();
    // The folder may have gone while the browser was open.
    const QString chosen = dlg.folder();
    return !chosen.isEmpty() && plat::dirExists(chosen) ? chosen : QString();
}

// From here on the program's folder requests are answered by browseFolderDialog.
void installFolderBrowser() { plat::setFolderBrowseHandler(&browseFolderDialog); }

}  // namespace plat::ui
