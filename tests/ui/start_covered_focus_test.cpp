// The panels that stand over the start screen's own controls (the fittings table, the work-item
// and item editors, the set list, the update history): no key reaches a control a panel covers.
// The fittings table's box goes with its cell when the grid scrolls and keeps its keys; Tab and
// Shift+Tab stay among the controls the user sees; a box that closes gives the focus to none
// of the covered controls, not even for a moment.
#include "fittings/ui/tategupicture.h"
#include "masters/masterfiles.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "start_fixture.h"
#include "support/typing.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QScrollBar>

#include <ostream>

using namespace plat::ui;

namespace {

const QString kProjectFolder = QStringLiteral("C/KDM_siageデータ/t6d_002_支店");
const QString kFittingsFile = kProjectFolder + QStringLiteral("/TateguDat.t6d");
const QString kCopy = kProjectFolder + QStringLiteral("/T6M001_内装");
const QString kCopySet = QStringLiteral("C:\\KDM_siageデータ\\t6d_002_支店\\T6M001_内装");

// Every widget that takes the focus while it lives, in order.
class FocusLog : public QObject {
public:
    FocusLog() { qApp->installEventFilter(this); }
    ~FocusLog() override { qApp->removeEventFilter(this); }
    std::vector<QPointer<QWidget>> got;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && o->isWidgetType()) got.emplace_back(static_cast<QWidget*>(o));
        return false;
    }
};

bool inside(const QWidget* w, const QWidget* panel) { return w && (w == panel || panel->isAncestorOf(w)); }

std::string nameOf(const QWidget* w)
{
    if (!w) return "nothing";
    QString n = w->objectName();
    for (const QWidget* p = w; n.isEmpty() && p; p = p->parentWidget()) n = p->objectName();
    return std::string(w->metaObject()->className()) + " in " + n.toStdString();
}

}  // namespace

// The project 支店 (slot 2) with its own copy of set 内装, whose work item 1 holds one item of
// 床, and a fittings table of one row AW-1; opened to the menu.
class CoveredFocus : public StartScreenTest {
protected:
    frmKDMsiageStart* openProject()
    {
        install();
        project(2, QStringLiteral("支店"), QStringLiteral("2024_06_10"), QStringLiteral("内装"));
        writeRecord(kCopy + QStringLiteral("/MasterName.t6d"), {QStringLiteral("内装"), QStringLiteral("202405011230")});
        writeRecord(kCopy + QStringLiteral("/JKkmk001/KmkName.t6d"), {QStringLiteral("床仕上")});
        masters::SaimokuArray rows;
        rows[1] = {QStringLiteral("A-1"), QStringLiteral("タイル"), QStringLiteral("300角"), QStringLiteral("m2"),
                   QStringLiteral("4500"), QString(), QString(), QString(), QString()};
        EXPECT_TRUE(plat::makePath(masters::PartFolderPath(kCopySet, 1, 1)));
        EXPECT_EQ(masters::SMKmaster_Write(masters::SMKmasterPath(kCopySet, 1, 1), rows), core::FileStatus::Ok);
        drives->writeBytes(kFittingsFile, "\"AW-1\",\"1\",\"1.8*2.0\",\"(1.8+2.0)*2\",\"1.8\"\r\n");
        frmKDMsiageStart* s = showStart();
        if (!s) return nullptr;
        clickCell(s->GridKojiList, 2);
        QTest::mouseClick(s->KojiOkCom, Qt::LeftButton);
        return s->MenuPicture->isVisible() ? s : nullptr;
    }
    // A key as the window delivers it: to the widget that has the focus.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget* f = focused();
        ASSERT_NE(f, nullptr);
        QTest::keyClick(f, k, m);
        QApplication::processEvents();
    }
    static void type(const QString& text)
    {
        QWidget* f = focused();
        ASSERT_NE(f, nullptr);
        typeAsUser(f, text);
        QApplication::processEvents();
    }
};

// The steps: row 1's 面積 cell clicked, +1 typed, the scroll bar paged down twice, 9
// and Enter typed to whatever has the focus. The box keeps the focus while its cell is away,
// comes back over it with the 9, and Enter stores the formula into its own cell; no other
// control takes the focus meanwhile, and the project keeps its name and folder. 終了 saves
// the typed formula into row 1 of the file.
TEST_F(CoveredFocus, TheFittingsBoxGoesWithItsCellAndKeepsItsKeysWhenTheGridIsPaged)
{
    frmKDMsiageStart* s = openProject();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
    fittings::ui::TateguPicture* panel = s->TateguPicture;
    ASSERT_TRUE(panel->isVisible());
    FlexGrid* grid = panel->TateguGrid();
    QLineEdit* box = panel->TateguText();
    FocusLog log;

    clickCell(grid, 1, 3);
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(focused(), box);
    const QRect overCell = box->geometry();
    type(QStringLiteral("+1"));
    ASSERT_TRUE(pageGridScrollBar(grid, 2));
    EXPECT_GT(grid->TopRow(), 1);
    EXPECT_FALSE(grid->RowIsVisible(1));
    // Out of sight with its cell, still open with its text and the focus.
    EXPECT_FALSE(grid->editorInView());
    EXPECT_FALSE(panel->rect().intersects(box->geometry()));
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(box->text(), QStringLiteral("1.8*2.0+1"));
    shot(s, QStringLiteral("start_fittings_box_scrolled_away_1024x768.png"));

    type(QStringLiteral("9"));
    EXPECT_TRUE(grid->RowIsVisible(1));
    EXPECT_EQ(box->geometry(), overCell);
    EXPECT_EQ(box->text(), QStringLiteral("1.8*2.0+19"));
    shot(s, QStringLiteral("start_fittings_box_back_1024x768.png"));
    {
        MsgScript msg;  // no message
        key(Qt::Key_Return);
    }
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("1.8*2.0+19"));
    EXPECT_EQ(focused(), grid->view());
    for (const QPointer<QWidget>& w : log.got) EXPECT_TRUE(inside(w, panel)) << nameOf(w);

    EXPECT_EQ(st().project.KojiName, QStringLiteral("支店"));
    EXPECT_EQ(s->KojiMeiText->text(), QStringLiteral("支店"));
    EXPECT_TRUE(exists(kProjectFolder + QStringLiteral("/tytle.T6d")));
    EXPECT_EQ(QDir(drives->real(QStringLiteral("C/KDM_siageデータ"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("t6d_002_支店")});

    QTest::mouseClick(panel->ComTateguEnd(), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(drives->readBytes(kFittingsFile)
                    .startsWith("\"AW-1\",\"1\",\"1.8*2.0+19\",\"(1.8+2.0)*2\",\"1.8\"\r\n"));
}

namespace {

enum class Panel { FittingsGrid, FittingsBox, History, WorkItemEditor, ItemEditor };

struct TabCase {
    const char* name;
    Panel panel;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

const TabCase kTabCases[] = {
    {"TheFittingsGrid", Panel::FittingsGrid},
    {"TheFittingsGridWithItsBoxOpen", Panel::FittingsBox},
    {"TheUpdateHistory", Panel::History},
    {"TheWorkItemEditor", Panel::WorkItemEditor},
    {"TheItemEditor", Panel::ItemEditor},
};

}  // namespace

class TabOverAPanel : public CoveredFocus, public ::testing::WithParamInterface<TabCase> {};

// Tab and Shift+Tab, pressed a round and more, from the panel that stands over the menu: the
// focus stays among the panel's own controls and those the panel leaves in sight (the menu
// buttons under the work-item editor); the project's name and date boxes under every panel,
// and the menu buttons under the others, never take it.
TEST_P(TabOverAPanel, StaysAmongTheControlsTheUserSees)
{
    const TabCase& c = GetParam();
    frmKDMsiageStart* s = openProject();
    ASSERT_NE(s, nullptr);
    QWidget* panel = nullptr;
    QWidget* first = nullptr;      // where the focus is when the panel has opened
    QWidget* alsoVisited = nullptr;  // a second control of the panel that Tab reaches
    std::vector<QWidget*> inSight;   // controls outside the panel it leaves in sight
    switch (c.panel) {
    case Panel::FittingsGrid:
    case Panel::FittingsBox:
        QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
        panel = s->TateguPicture;
        first = s->TateguPicture->TateguGrid()->view();
        if (c.panel == Panel::FittingsBox) {
            clickCell(s->TateguPicture->TateguGrid(), 1, 3);
            first = s->TateguPicture->TateguText();
            alsoVisited = s->TateguPicture->TateguGrid()->view();
        }
        break;
    case Panel::History:
        QTest::mouseClick(s->ComKosinRireki, Qt::LeftButton);
        panel = s->GridKosin;
        first = s->GridKosin->view();
        break;
    case Panel::WorkItemEditor: {
        QTest::mouseClick(s->ComMasterSet, Qt::LeftButton);
        panel = s->MstEditPicture;
        first = qobject_cast<masters::ui::MstEditPicture*>(panel)->MstEditIFMGrid()->view();
        // The editor leaves the menu's buttons in sight below it.
        inSight = {s->ComKeisansyo, s->ComTateguSet, s->ComFileOPRT, s->ComSyukeiHyo, s->ComMasterSet};
        alsoVisited = s->ComKeisansyo;
        break;
    }
    case Panel::ItemEditor: {
        QTest::mouseClick(s->ComMasterSet, Qt::LeftButton);
        auto* edit = qobject_cast<masters::ui::MstEditPicture*>(s->MstEditPicture);
        QTest::keyClick(edit->MstEditIFMGrid()->view(), Qt::Key_Right);
        QTest::keyClick(edit->MstEditIFMGrid()->view(), Qt::Key_Return);
        QApplication::processEvents();
        panel = s->MST_S_Picture;
        first = qobject_cast<masters::ui::MST_S_Picture*>(panel)->MstEditGrid()->view();
        break;
    }
    }
    ASSERT_TRUE(panel->isVisible());
    ASSERT_EQ(focused(), first) << nameOf(focused());
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        std::vector<QWidget*> visited;
        for (int i = 0; i < 12; ++i) {
            key(Qt::Key_Tab, m);
            QWidget* f = focused();
            visited.push_back(f);
            EXPECT_TRUE(inside(f, panel) || std::find(inSight.begin(), inSight.end(), f) != inSight.end())
                << "Tab " << i << (m ? " with Shift" : "") << ": " << nameOf(f);
        }
        EXPECT_NE(std::find(visited.begin(), visited.end(), first), visited.end());
        if (alsoVisited) EXPECT_NE(std::find(visited.begin(), visited.end(), alsoVisited), visited.end());
        for (QWidget* f : {static_cast<QWidget*>(s->KojiMeiText), static_cast<QWidget*>(s->SekiDayText)})
            EXPECT_EQ(std::find(visited.begin(), visited.end(), f), visited.end());
        while (focused() != first && !visited.empty()) {
            key(Qt::Key_Tab, m);
            visited.pop_back();
        }
    }
    EXPECT_EQ(st().project.KojiName, QStringLiteral("支店"));
    if (c.panel == Panel::History) {
        // Closed, the history gives the focus back to 仕上げ計算書, where it stood before.
        QTest::mouseClick(s->ComKosinRireki, Qt::LeftButton);
        EXPECT_FALSE(s->GridKosin->isVisible());
        EXPECT_EQ(focused(), s->ComKeisansyo);
    }
}

INSTANTIATE_TEST_SUITE_P(StartScreen, TabOverAPanel, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An entry box that closes over its panel passes the focus to none of the controls the panel
// covers, not even for a moment on its way to the panel's grid: the fittings box closed by
// ESC and by Enter, the work-item name box and the item editor's entry box closed by Enter,
// and the item editor closed back to the work-item editor.
TEST_F(CoveredFocus, ABoxThatClosesGivesTheFocusToNoCoveredControl)
{
    frmKDMsiageStart* s = openProject();
    ASSERT_NE(s, nullptr);
    MsgScript msg;  // no message
    auto noneOutside = [](const FocusLog& log, const QWidget* panel, const char* what) {
        for (const QPointer<QWidget>& w : log.got) EXPECT_TRUE(inside(w, panel)) << what << ": " << nameOf(w);
    };

    QTest::mouseClick(s->ComTateguSet, Qt::LeftButton);
    FlexGrid* tg = s->TateguPicture->TateguGrid();
    for (const Qt::Key k : {Qt::Key_Escape, Qt::Key_Return}) {
        FocusLog log;
        clickCell(tg, 1, 4);
        ASSERT_TRUE(s->TateguPicture->TateguText()->isVisible());
        key(k);
        EXPECT_FALSE(s->TateguPicture->TateguText()->isVisible());
        EXPECT_EQ(focused(), tg->view());
        noneOutside(log, s->TateguPicture, k == Qt::Key_Escape ? "fittings box ESC" : "fittings box Enter");
    }
    QTest::mouseClick(s->TateguPicture->ComTateguEnd(), Qt::LeftButton);
    ASSERT_FALSE(s->TateguPicture->isVisible());

    QTest::mouseClick(s->ComMasterSet, Qt::LeftButton);
    auto* edit = qobject_cast<masters::ui::MstEditPicture*>(s->MstEditPicture);
    FlexGrid* eg = edit->MstEditIFMGrid();
    {
        FocusLog log;
        eg->setRow(2);
        eg->setCol(1);
        QTest::keyClick(eg->view(), Qt::Key_Return);
        ASSERT_TRUE(edit->KmkInpText()->isVisible());
        type(QStringLiteral("KABE"));
        key(Qt::Key_Return);
        EXPECT_FALSE(edit->KmkInpText()->isVisible());
        EXPECT_EQ(focused(), eg->view());
        // The menu's buttons stand in sight below the editor; the name strip is under it.
        for (const QPointer<QWidget>& w : log.got) EXPECT_FALSE(inside(w, s->KojiMeiInpPic)) << nameOf(w);
    }

    eg->setRow(1);
    eg->setCol(2);
    QTest::keyClick(eg->view(), Qt::Key_Return);
    QApplication::processEvents();
    auto* items = qobject_cast<masters::ui::MST_S_Picture*>(s->MST_S_Picture);
    ASSERT_TRUE(items->isVisible());
    FlexGrid* ig = items->MstEditGrid();
    {
        FocusLog log;
        ig->setRow(1);
        ig->setCol(5);
        QTest::keyClick(ig->view(), Qt::Key_Return);
        ASSERT_NE(items->openCombo(), nullptr);
        type(QStringLiteral("0"));
        key(Qt::Key_Return);
        EXPECT_EQ(items->openCombo(), nullptr);
        EXPECT_EQ(focused(), ig->view());
        noneOutside(log, items, "item entry Enter");
    }
    {
        FocusLog log;
        key(Qt::Key_Escape);
        EXPECT_FALSE(items->isVisible());
        EXPECT_EQ(focused(), eg->view());
        for (const QPointer<QWidget>& w : log.got) EXPECT_FALSE(inside(w, s->KojiMeiInpPic)) << nameOf(w);
    }
    EXPECT_EQ(st().project.KojiName, QStringLiteral("支店"));
}
