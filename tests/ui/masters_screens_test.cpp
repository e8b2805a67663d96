// Pictures of the master panels on a 1024 x 768 start screen, saved in the build folder: the
// set list with a set waiting to be copied, the current-master display, the work-item editor,
// the item editor with an entry combo open over a cell, and the insert prompt.
#include "masters/ui/instext.h"
#include "masters/ui/masterhyojipic.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/selmasterpic.h"
#include "tests/ui/masters_host.h"

#include <QComboBox>
#include <QPushButton>
#include <QImage>

#include <gtest/gtest.h>

using namespace masters;

namespace {

// Pixels of a colour inside a rectangle of the picture.
int countColour(const QImage& img, const QRect& r, const QColor& c)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixelColor(x, y) == c;
    return n;
}

struct Pictures : MastersScreen {
    Pictures()
    {
        // Set 001 gets a few more work items and a fuller 床 part.
        const QString set = setPath(QStringLiteral("T6M001_内装"));
        const char* names[] = {"", "床", "壁", "天井", "巾木", "建具廻り", "外部床"};
        for (int k = 3; k <= 6; ++k) makeKmk(set, k, QString::fromUtf8(names[k]), k - 2, 5 + k);
        SaimokuArray rows;
        const char* items[][9] = {
            {"F-101", "磁器質タイル", "300角 張付け", "m2", "8500", "8200", "7900", "床", "見積"},
            {"F-102", "長尺塩ビシート", "t=2.5 接着", "m2", "4200", "", "", "床", "刊行物"},
            {"F-103", "フローリング", "t=15 複合", "m2", "9800", "9500", "", "", "見積"},
            {"F-104", "カーペット", "タイルカーペット", "m2", "6200", "", "", "", ""},
            {"F-105", "モルタル金ごて", "t=30", "m2", "2800", "2600", "2500", "下地", "歩掛"},
            {"F-106", "ノンスリップ", "階段用", "m", "3200", "", "", "", ""},
            {"F-107", "見切金物", "ステンレス", "ｶ所", "1800", "", "", "", ""},
        };
        for (int r = 0; r < 7; ++r)
            for (int f = 0; f < 9; ++f) ItemField(rows[r + 1], f) = QString::fromUtf8(items[r][f]);
        writePart(set, 1, 1, rows);
        relist();
    }
    void openSet()
    {
        panels->ComMaster_Click();
        auto* sel = panels->selMaster();
        go(sel->MasterSelectGrid(), 1, 0);
        key(sel->MasterSelectGrid()->view(), Qt::Key_Return);
    }
};

}  // namespace

TEST(MastersPictures, SetListWithTheFloatingCopyLabel)
{
    Pictures s;
    s.panels->ComMaster_Click();
    auto* sel = s.panels->selMaster();
    s.go(sel->MasterSelectGrid(), 1, 0);
    QTest::mouseClick(sel->ComMasterCopy(), Qt::LeftButton);
    QWidget* vp = sel->MasterSelectGrid()->view()->viewport();
    const QPoint at = s.cellRect(sel->MasterSelectGrid(), 5, 1).center();
    QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    ASSERT_TRUE(sel->CopyPicture()->isVisible());
    s.save(QStringLiteral("masters_setlist_copy.png"));
    // The floating label shows on its light background inside the list.
    const QImage img = s.screen.grab().toImage();
    const QRect label(sel->CopyPicture()->mapTo(&s.screen, QPoint(0, 0)), sel->CopyPicture()->size());
    EXPECT_GT(countColour(img, label, plat::ui::vbColor(0x00FFFFC0)), label.width() * label.height() / 2);
}

TEST(MastersPictures, CurrentMasterDisplay)
{
    Pictures s;
    auto& m = core::state().master;
    m.MasterNo = QStringLiteral("001");
    m.CurMasterName = QStringLiteral("内装");
    m.MasterSaveStamp = QStringLiteral("202405201030");
    s.panels->MasterHyoji_Dsp();
    auto* h = s.panels->masterHyoji();
    ASSERT_TRUE(h->isVisible());
    EXPECT_TRUE(s.side.menu);
    // Centred over the menu, at least as wide, under the name strip; grid and label inside.
    EXPECT_NEAR(h->x() + h->width() / 2, plat::ui::pxX(s.side.m.menuLeft + s.side.m.menuWidth / 2), 1);
    EXPECT_GE(h->width(), plat::ui::pxX(s.side.m.menuWidth) - 1);
    EXPECT_EQ(h->MasterHyojiGrid()->LeftCol(), 0);
    EXPECT_LE(h->MasterHyojiGrid()->geometry().right(), h->contentsRect().right());
    EXPECT_LE(h->MasterHyojiGrid()->geometry().bottom(), h->contentsRect().bottom());
    EXPECT_EQ(h->MasterHyojiGrid()->TextMatrix(1, 2), QStringLiteral("2024-05-20 10:30"));
    s.save(QStringLiteral("masters_current.png"));
}

TEST(MastersPictures, WorkItemEditor)
{
    Pictures s;
    s.openSet();
    ASSERT_TRUE(s.panels->mstEdit()->isVisible());
    s.save(QStringLiteral("masters_kmk_editor.png"));
    // The insert prompt over a name cell.
    auto* g = s.panels->mstEdit()->MstEditIFMGrid();
    s.go(g, 3, 1);
    s.key(g->view(), Qt::Key_Insert);
    ASSERT_TRUE(s.panels->insText()->isVisible());
    s.save(QStringLiteral("masters_kmk_insert_prompt.png"));
}

TEST(MastersPictures, ItemEditorWithAnEntryComboOpen)
{
    Pictures s;
    s.openSet();
    auto* kg = s.panels->mstEdit()->MstEditIFMGrid();
    s.go(kg, 1, 2);
    s.key(kg->view(), Qt::Key_Return);
    auto* items = s.panels->itemEdit();
    ASSERT_TRUE(items->isVisible());
    s.go(items->MstEditGrid(), 3, 3);
    s.key(items->MstEditGrid()->view(), Qt::Key_Return);
    QComboBox* c = items->openCombo();
    ASSERT_NE(c, nullptr);
    c->showPopup();
    s.save(QStringLiteral("masters_item_editor_combo.png"));
    c->hidePopup();
    s.key(c, Qt::Key_Escape);
    // The insert prompt over an item name.
    s.go(items->MstEditGrid(), 4, 1);
    s.key(items->MstEditGrid()->view(), Qt::Key_Insert);
    ASSERT_TRUE(s.panels->insText()->isVisible());
    s.save(QStringLiteral("masters_item_insert_prompt.png"));
    // All of the prompt's text fits in it.
    auto* p = s.panels->insText();
    EXPECT_GE(p->width(), QFontMetrics(p->font()).horizontalAdvance(p->text()));
}
