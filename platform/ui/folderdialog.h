#pragma once
// The real folder browser: a tree of the drives and their folders, as the program names them
// ("C:\", "C:\KDM_siageデータ"). The drives are its roots (or the one folder a request keeps
// the choice inside), and no real path of the machine is ever shown.

#include "platform/folderbrowse.h"

#include <QDialog>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace plat::ui {

class FolderBrowser : public QDialog {
    Q_OBJECT
public:
    explicit FolderBrowser(const plat::FolderBrowseRequest& request, QWidget* parent = nullptr);

    // Opens the tree down to a folder (drive form) and makes it the choice; where the folder
    // does not exist, the nearest folder above it that does. False when not even its drive
    // (or the root folder of the request) is in the tree.
    bool selectFolder(const QString& winPath);
    // The chosen folder in drive form ("" when none).
    QString folder() const;

    QTreeWidget* tree() const { return tree_; }
    QLineEdit* pathBox() const { return path_; }

private:
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const QString& text, const QString& path);
    void fill(QTreeWidgetItem* item);
    QTreeWidgetItem* childNamed(QTreeWidgetItem* item, const QString& name);

    QTreeWidget* tree_;
    QLineEdit* path_;
};

// Shows the browser modally, centred on the screen, and answers in drive form or "".
QString browseFolderDialog(const plat::FolderBrowseRequest& request);

// Makes browseFolderDialog the folder browser of the program.
void installFolderBrowser();

}  // namespace plat::ui
