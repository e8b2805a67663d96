#pragma once
// The breakdown-statement screen (内訳明細書): the open project as the root of a tree and,
// beside it, the rubber-stamp list ゴム印. It lays itself out when it loads and acts on no other
// event; its close box leads back to the start screen.

#include "core/screennames.h"
#include "platform/ui/forms.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace plat::ui {
class FlexGrid;
}

// The breakdown statement's screen (内訳明細書).
class frmKDMsiageUtiWake : public plat::ui::Form {
    Q_OBJECT
public:
    static constexpr const char* kName = core::screens::kUtiwake;
    frmKDMsiageUtiWake();  // built by the screen manager

    void Load() override;
    // The node of a tree under its key, nullptr when none.
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& key);

    QTreeWidget* UwkTreeView1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QLabel* LabelGomIn = nullptr;
    plat::ui::FlexGrid* GridGomIn = nullptr;
    QLineEdit* InpText = nullptr;  // the input (入力) box
    QWidget* DragPicture = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
};
