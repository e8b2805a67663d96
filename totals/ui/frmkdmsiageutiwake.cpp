#include "totals/ui/frmkdmsiageutiwake.h"

#include "core/state.h"
#include "core/ui/screenfit.h"
#include "platform/ui/entrybox.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

using namespace plat::ui;

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

QTreeWidget* tree(QWidget* parent, const char* name, double left)
{
    auto* t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHeaderHidden(true);
    t->setAutoFillBackground(true);
    t->setProperty("designLeft", left);
    return t;
}

}  // namespace

frmKDMsiageUtiWake::frmKDMsiageUtiWake()
{
    setCaption(QStringLiteral("仕上積算「楓丸くん」内訳明細書"));
    setAutoFillBackground(true);
    setBackColor(this, QColor(191, 205, 219));  // the colour of an inactive title bar
    UwkTreeView1 = tree(this, "UwkTreeView1", 6660);
    TreeView1 = tree(this, "TreeView1", 960);
    LabelGomIn = new QLabel(QStringLiteral("         ゴ    ム    印       "), this);
    LabelGomIn->setObjectName(QStringLiteral("LabelGomIn"));
    LabelGomIn->setFont(vbFont(QStringLiteral("ＭＳ Ｐゴシック"), 18, true));
    LabelGomIn->setAutoFillBackground(true);
    setBackColor(LabelGomIn, 0x000040C0u);
    LabelGomIn->setFrameShape(QFrame::Box);
    LabelGomIn->adjustSize();
    GridGomIn = new FlexGrid(this);
    GridGomIn->setObjectName(QStringLiteral("GridGomIn"));
    InpText = new QLineEdit(this);
    InpText->setObjectName(QStringLiteral("InpText"));
    entryBox(InpText);
    InpText->setFont(vbFont(QStringLiteral("ＭＳ Ｐゴシック"), 14.25));
    InpText->setAutoFillBackground(true);
    setBackColor(InpText, 0x00FFFFC0u);
    DragPicture = new QWidget(this);
    DragPicture->setObjectName(QStringLiteral("DragPicture"));
    DragPicture->setAutoFillBackground(true);
    setBackColor(DragPicture, 0x00C0FFC0u);
    DragPicture->resize(60, 30);
}

QTreeWidgetItem* frmKDMsiageUtiWake::node(QTreeWidget* t, const QString& key)
{
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) return *it;
    return nullptr;
}

void frmKDMsiageUtiWake::Load()
{
    core::AppState& st = core::state();
    DragPicture->hide();
    UwkTreeView1->clear();
    auto* root = new QTreeWidgetItem(UwkTreeView1, {st.project.KojiName});
    root->setData(0, kKeyRole, QStringLiteral("Kojimei"));
    float w = 0, h = 0;
    core::ui::ScreenFit_FontSet(this, st.fonts, w, h);
    // The unit of the stamp list's widths: a 150th of the start screen's inner width, which
    // the same fit to the display gives.
    const double u = double(w) / 150;
    st.PrnTwipsX = float(twipsPerPixelX());
    st.PrnTwipsY = float(twipsPerPixelY());
    setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), st.fonts.FontSize_0));
    core::ui::StartFormLeft_Place(this, w);
    setTop(core::ui::AboveCentreTop(h));
    // The design places are kept where the screen is wide enough; on a narrower one they close
    // up in proportion so that the stamp list stays whole on the screen.
    const double k = std::min(1.0, (double(w) - 150 - 44 * u) / 12720);
    for (QTreeWidget* t : {TreeView1, UwkTreeView1}) moveTw(t, k * t->property("designLeft").toDouble(), 600, k * 4395, 9555);
    moveTw(LabelGomIn, k * 12720, 840);
    moveTw(GridGomIn, k * 12720, 1200, 4035, 8295);
    moveTw(InpText, k * 12840, 9840, 2895, 390);
    moveTw(DragPicture, k * 14820, 300);
    GridGomIn->show();
    setWidthTw(LabelGomIn, std::nearbyint(34 * u));
    setWidthTw(GridGomIn, std::nearbyint(44 * u));
    GridGomIn->setFont(vbFont(QStringLiteral("ＭＳ ゴシック"), st.fonts.FontSize_M6));
    GridGomIn->setColWidth(0, std::nearbyint(4 * u));
    GridGomIn->setColWidth(1, std::nearbyint(30 * u));
}

void frmKDMsiageUtiWake::closeEvent(QCloseEvent* e)
{
    // The close box unloads the screen; the start screen, with the open project and its menu,
    // follows, so the program does not end here.
    e->ignore();
    forms().Unload(QString::fromLatin1(kName));
    forms().Show(QString::fromLatin1(core::screens::kStart));
}
