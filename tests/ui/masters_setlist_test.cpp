// The set list panel of the start screen: library mode, the name box, the copy label, the
// set commands, project mode and the drive box, by keys and clicks.
#include "core/title.h"
#include "masters/setlist.h"
#include "masters/ui/masterhyojipic.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "platform/treecopy.h"
#include "platform/ui/controls.h"
#include "support/msg_script.h"
#include "tests/ui/masters_host.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace masters;
using masters::ui::SelMasterPic;

namespace {

// Set folder names are appended straight onto this path with no separator added, as in kProject +
// "T6M001_内装\\JKkmk002" below.
const QString kProject = MasterFixture::projectFolder();

// Every accessor goes back through panels->selMaster() at call time instead of holding a pointer.
// gridKeys() is the grid's view, the widget that key presses are sent to, and caption() is the
// label text, compared against the caption:: values.
struct SetListPanel : MastersScreen {
    SelMasterPic* sel() const { return panels->selMaster(); }
    plat::ui::FlexGrid* grid() const { return sel()->MasterSelectGrid(); }
    QWidget* gridKeys() const { return grid()->view(); }
    QString caption() const { return sel()->LabelMasterSelect()->text(); }
};

}  // namespace

// The fixture library holds sets 001 内装, 003 外装 and 010 基本, on drive e:, with row numbers matching
// set numbers.
TEST(MastersSetListPanel, LibraryModeLaidOutUnderTheNameStrip)
{
    SetListPanel s;
    s.panels->ComMaster_Click();
    ASSERT_TRUE(s.sel()->isVisible());
    EXPECT_FALSE(s.side.projectListShown);
    EXPECT_EQ(core::state().project.KojiNo, QStringLiteral("0"));
    // Opening the list copies side.kojiRow into KojiSelRow; this value is checked again after the
    // second click below.
    EXPECT_EQ(core::state().projects.KojiSelRow, s.side.kojiRow);
    // 257 rows: row 0 and then one row per set number, since row 2 shows 002 and row 10 shows set
    // 010.
    EXPECT_EQ(s.grid()->Rows(), 257);
    EXPECT_EQ(s.grid()->TextMatrix(1, 1), QStringLiteral("内装"));
    // The count keeps a leading space, " 2", so the comparison must not trim it.
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral(" 2"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 3), QStringLiteral("2024-05-20 10:30"));
    EXPECT_EQ(s.grid()->TextMatrix(2, 0), QStringLiteral("002"));
    EXPECT_TRUE(s.grid()->TextMatrix(2, 1).isEmpty());
    EXPECT_EQ(s.grid()->TextMatrix(10, 1), QStringLiteral("基本"));
    // Column 0 to ColSel 3 means the whole row, number through time, is selected.
    EXPECT_EQ(s.grid()->Col(), 0);
    EXPECT_EQ(s.grid()->ColSel(), 3);

    // Centred across, below the name strip; the caption over the grid; one row of buttons
    // under it with the drive box before 閉じる, whose right edge is the grid's.
    SelMasterPic* p = s.sel();
    // A tolerance of 5 px allows for odd widths when centring; the top is the strip's top plus 1.2
    // strip heights, converted by pxY with 1 px for rounding.
    EXPECT_NEAR(p->x() + p->width() / 2, s.screen.width() / 2, 5);
    EXPECT_NEAR(p->y(), plat::ui::pxY(s.side.m.kojiMeiInpTop + 1.2 * s.side.m.kojiMeiInpHeight), 1);
    // The caption ends exactly where the grid begins: its bottom plus one is the grid's top.
    EXPECT_EQ(p->LabelMasterSelect()->geometry().bottom() + 1, s.grid()->y());
    const int buttonTop = p->ComMasterKettei()->y();
    EXPECT_GT(buttonTop, s.grid()->geometry().bottom());
    QWidget* row[] = {p->ComMasterKettei(), p->ComMasterCopy(), p->ComNamCNG(), p->ComMasterKILL(),
                      p->MstDriveCNGbox(), p->ComMasterEnd()};
    // Each button must start right of the previous one's right edge; the streamed i names the pair
    // that failed.
    for (int i = 1; i < 6; ++i) EXPECT_GT(row[i]->x(), row[i - 1]->geometry().right()) << i;
    EXPECT_NEAR(p->ComMasterEnd()->geometry().right(), s.grid()->geometry().right(), 1);
    EXPECT_LE(p->ComMasterEnd()->geometry().bottom(), p->contentsRect().bottom());
    EXPECT_EQ(p->MstDriveCNGbox()->Drive(), QStringLiteral("e:"));

    // The grid's GotFocus set the caption by the slot of its row.
    EXPECT_EQ(s.caption(), caption::Edit());
    // Row 2 is an empty slot, so the caption turns to New and コピー is disabled. Nothing can be
    // copied from an empty slot.
    s.go(s.grid(), 2, 0);
    EXPECT_EQ(s.caption(), caption::New());
    EXPECT_FALSE(p->ComMasterCopy()->isEnabled());
    s.key(s.gridKeys(), Qt::Key_Up);
    EXPECT_EQ(s.grid()->Row(), 1);
    EXPECT_EQ(s.caption(), caption::Edit());
    EXPECT_TRUE(p->ComMasterCopy()->isEnabled());

    // A second マスタ-編集 while the list shows does nothing.
    s.side.kojiRow = 9;
    s.panels->ComMaster_Click();
    EXPECT_EQ(core::state().projects.KojiSelRow, 3);

    // 閉じる: the project list again.
    QTest::mouseClick(p->ComMasterEnd(), Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(s.side.projectListShown);
    EXPECT_FALSE(s.side.menu);
}

TEST(MastersSetListPanel, NewSetThroughTheNameBox)
{
    SetListPanel s;
    s.panels->ComMaster_Click();
    // Slot 5 is empty in the fixture, so 決定 here means a new set rather than opening one.
    s.go(s.grid(), 5, 0);
    ASSERT_EQ(s.caption(), caption::New());
    // 決定 on an empty slot opens the name box over the row's name cell.
    s.key(s.gridKeys(), Qt::Key_Return);
    QLineEdit* box = s.sel()->MSTR_NameText();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(s.grid()->Col(), 1);
    const QRect cell = s.cellRect(s.grid(), 5, 1);
    // The box's position and the cell's top-left, mapped from the viewport into panel coordinates,
    // may differ by at most 2 px in total.
    EXPECT_LE((box->pos() - s.grid()->view()->viewport()->mapTo(s.sel(), cell.topLeft())).manhattanLength(), 2);
    EXPECT_TRUE(box->text().isEmpty());

    // A double quote never reaches the box; a "\" is refused with the box left open.
    s.type(box, QStringLiteral("内\"装\\B"));
    EXPECT_EQ(box->text(), QStringLiteral("内装\\B"));
    {
        // The scope holds the one scripted OK to the message shown for the backslash, so the later
        // Enter runs with no script.
        MsgScript msg;
        msg.expect(plat::vbOK);
        s.key(box, Qt::Key_Return);
    }
    EXPECT_TRUE(box->isVisible());
    box->setText(QStringLiteral("内装B"));
    s.key(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    // The folder name is T6M, the three-digit slot and the name: row 5 with 内装B gives T6M005_内装B.
    EXPECT_TRUE(plat::dirExists(s.setPath(QStringLiteral("T6M005_内装B"))));
    EXPECT_EQ(s.grid()->TextMatrix(5, 1), QStringLiteral("内装B"));
    EXPECT_EQ(s.caption(), caption::Edit());
    EXPECT_EQ(s.grid()->Col(), 0);
    EXPECT_EQ(s.grid()->ColSel(), 3);

    // The key "e" opens the box on any row; ESC leaves it open.
    s.go(s.grid(), 7, 0);
    s.type(s.gridKeys(), QStringLiteral("E"));
    EXPECT_FALSE(box->isVisible());
    s.type(s.gridKeys(), QStringLiteral("e"));
    ASSERT_TRUE(box->isVisible());
    s.key(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isVisible());
    box->clear();
    s.key(box, Qt::Key_Return);  // an empty box closes and changes nothing
    EXPECT_FALSE(box->isVisible());
    // An empty name would have made the folder T6M007_, so its absence shows nothing was created.
    EXPECT_FALSE(plat::dirExists(s.setPath(QStringLiteral("T6M007_"))));
}

TEST(MastersSetListPanel, CopyLabelFollowsThePointerAndTheCopyLandsOnAnEmptySlot)
{
    SetListPanel s;
    s.panels->ComMaster_Click();
    s.go(s.grid(), 1, 0);
    QTest::mouseClick(s.sel()->ComMasterCopy(), Qt::LeftButton);
    auto* label = s.sel()->CopyPicture();
    ASSERT_TRUE(label->isVisible());
    EXPECT_EQ(s.caption(), caption::CopyTarget());
    EXPECT_EQ(label->name(), QStringLiteral("内装"));
    EXPECT_EQ(label->time(), QStringLiteral("2024-05-20 10:30"));
    EXPECT_FALSE(s.sel()->ComMasterKettei()->isEnabled());
    EXPECT_FALSE(s.sel()->ComMasterKILL()->isEnabled());
    // As wide as the name, count and time columns, from column 1 on.
    EXPECT_EQ(label->x(), s.grid()->x() + plat::ui::pxX(s.grid()->ColWidth(0)));
    EXPECT_NEAR(label->width(),
                plat::ui::pxX(s.grid()->ColWidth(1) + s.grid()->ColWidth(2) + s.grid()->ColWidth(3)), 1);

    QWidget* vp = s.grid()->view()->viewport();
    const QPoint at = s.cellRect(s.grid(), 4, 1).center();
    // A MouseMove event is also sent straight to the viewport, with no button held, so the grid's
    // move handling receives the point.
    QTest::mouseMove(vp, at);
    QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    // The label sits below the pointer by four thirds of its own height: with a 30 px label, 40 px
    // under the pointer's y in grid coordinates.
    EXPECT_EQ(label->y(), s.grid()->y() + vp->mapTo(s.grid(), at).y() + label->height() * 4 / 3);

    // An occupied slot leaves the copy waiting; an empty one takes it.
    s.clickCell(s.grid(), 3, 1);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(s.caption(), caption::CopyTarget());
    s.clickCell(s.grid(), 4, 1);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(s.caption(), caption::Edit());
    EXPECT_EQ(s.grid()->TextMatrix(4, 1), QStringLiteral("内装"));
    EXPECT_EQ(s.grid()->TextMatrix(4, 2), QStringLiteral(" 2"));
    // The JKkmk001 folder under T6M004_内装 shows the set's contents came along with its name and
    // count.
    EXPECT_TRUE(plat::dirExists(s.setPath(QStringLiteral("T6M004_内装")) + QStringLiteral("\\JKkmk001")));
    EXPECT_FALSE(s.side.bar.visible);
}

TEST(MastersSetListPanel, DeleteAskedTwice)
{
    SetListPanel s;
    s.panels->ComMaster_Click();
    s.go(s.grid(), 3, 0);
    {
        MsgScript msg;
        // First answer OK, second Cancel: the delete needs both confirmations, so the folder must
        // survive.
        msg.expect(plat::vbOK, QStringLiteral("№003 [T6M003_外装] を削除します。"))
            .expect(plat::vbCancel, QStringLiteral("もう一度確認します。"));
        QTest::mouseClick(s.sel()->ComMasterKILL(), Qt::LeftButton);
    }
    EXPECT_TRUE(plat::dirExists(s.setPath(QStringLiteral("T6M003_外装"))));
    // Until the list is clicked, 決定 コピー 削除 stay disabled.
    EXPECT_FALSE(s.sel()->ComMasterKettei()->isEnabled());
    EXPECT_FALSE(s.sel()->ComMasterKILL()->isEnabled());
    s.clickCell(s.grid(), 3, 1);
    ASSERT_TRUE(s.sel()->ComMasterKILL()->isEnabled());
    {
        MsgScript msg;
        msg.expect(plat::vbOK).expect(plat::vbOK);
        QTest::mouseClick(s.sel()->ComMasterKILL(), Qt::LeftButton);
    }
    EXPECT_FALSE(plat::dirExists(s.setPath(QStringLiteral("T6M003_外装"))));
    EXPECT_TRUE(s.grid()->TextMatrix(3, 1).isEmpty());
}

TEST(MastersSetListPanel, RenameThroughTheNameBox)
{
    SetListPanel s;
    s.panels->ComMaster_Click();
    s.go(s.grid(), 10, 0);
    QTest::mouseClick(s.sel()->ComNamCNG(), Qt::LeftButton);
    QLineEdit* box = s.sel()->MSTR_NameText();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(s.caption(), caption::Rename());
    EXPECT_EQ(box->text(), QStringLiteral("基本"));
    box->setText(QStringLiteral("基本2"));
    QTest::mouseDClick(box, Qt::LeftButton);  // a double click is Enter
    EXPECT_FALSE(box->isVisible());
    // The rename keeps slot 010 and moves the contents: JKkmk001 is found under the new folder and
    // the old one is gone.
    EXPECT_TRUE(plat::dirExists(s.setPath(QStringLiteral("T6M010_基本2")) + QStringLiteral("\\JKkmk001")));
    EXPECT_FALSE(plat::dirExists(s.setPath(QStringLiteral("T6M010_基本"))));
    EXPECT_EQ(s.caption(), caption::Edit());
}

TEST(MastersSetListPanel, ProjectModeTakesTheChosenSetIntoTheProject)
{
    SetListPanel s;
    s.openProject();
    auto& m = core::state().master;
    // The candidate list is indexed from 1, with MasterKohoCount giving how many entries are
    // filled.
    m.MasterKohoList[1] = QStringLiteral("T6M003_外装");
    m.MasterKohoList[2] = QStringLiteral("T6M001_内装");
    m.MasterKohoCount = 2;
    s.panels->MasterSelect_Dsp(m.MasterKohoCount, m.MasterKohoList);
    SelMasterPic* p = s.sel();
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(s.caption(), caption::UseMany());
    // Three rows: row 0 and the two candidates, in list order, so 外装 is row 1 and 内装 row 2.
    EXPECT_EQ(s.grid()->Rows(), 3);
    // The number column is taken from the folder name, 003 from T6M003_外装.
    EXPECT_EQ(s.grid()->TextMatrix(1, 0), QStringLiteral("003"));
    EXPECT_TRUE(s.grid()->TextMatrix(1, 2).isEmpty());  // a set without work items
    EXPECT_EQ(s.grid()->TextMatrix(2, 1), QStringLiteral("内装"));
    EXPECT_FALSE(p->ComMasterCopy()->isVisible());
    EXPECT_FALSE(p->ComMasterKILL()->isVisible());
    EXPECT_TRUE(p->ComNamCNG()->isVisible());
    EXPECT_EQ(p->ComNamCNG()->text(), QStringLiteral("他ﾏｽﾀ-に変更"));
    EXPECT_FALSE(p->MstDriveCNGbox()->isVisible());
    // The grid as tall as its rows; the buttons right under it, inside the shorter panel.
    EXPECT_NEAR(s.grid()->height(), plat::ui::pxY(3.2 * s.grid()->RowHeight(0)), 1);
    EXPECT_GT(p->ComMasterKettei()->y(), s.grid()->geometry().bottom());
    EXPECT_EQ(p->ComMasterEnd()->y(), p->ComMasterKettei()->y());
    EXPECT_LE(p->ComMasterKettei()->geometry().bottom(), p->contentsRect().bottom());

    s.go(s.grid(), 2, 0);
    QTest::mouseClick(p->ComMasterKettei(), Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
    // 決定 copies the chosen library set into the project folder under the same name; JKkmk002 shows
    // the whole tree came with it.
    EXPECT_TRUE(plat::dirExists(kProject + QStringLiteral("T6M001_内装\\JKkmk002")));
    EXPECT_EQ(m.MasterFolder, QStringLiteral("T6M001_内装"));
    // The wait hint text is set while copying but is hidden again once it is done.
    EXPECT_EQ(s.side.hint, QStringLiteral("しばらくお待ち下さい"));
    EXPECT_FALSE(s.side.hintShown);
    EXPECT_TRUE(s.side.nameStrip);
    EXPECT_TRUE(s.side.menu);
    EXPECT_EQ(s.side.focusEntry, 1);
    // The master display shows the set taken.
    auto* hyoji = s.panels->masterHyoji();
    ASSERT_TRUE(hyoji->isVisible());
    EXPECT_EQ(hyoji->MasterHyojiGrid()->TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(hyoji->MasterHyojiGrid()->TextMatrix(1, 1), QStringLiteral("内装"));
    EXPECT_EQ(hyoji->MasterHyojiGrid()->TextMatrix(1, 2), QStringLiteral("2024-05-20 10:30"));
    // The project's title record now names set 001, the one taken.
    core::KojiTytleRec t;
    core::KojiTytle_ReadRec(kProject, t);
    EXPECT_EQ(t.MasterNo, QStringLiteral("001"));
}

TEST(MastersSetListPanel, OtherMasterButtonOffersTheWholeLibrary)
{
    SetListPanel s;
    s.openProject();
    auto& m = core::state().master;
    m.MasterKohoList[1] = QStringLiteral("T6M003_外装");
    m.MasterKohoCount = 1;
    // With one candidate the caption is UseOne; 他ﾏｽﾀ-に変更 then lists more sets, switches to UseMany
    // and hides itself.
    s.panels->MasterSelect_Dsp(m.MasterKohoCount, m.MasterKohoList);
    EXPECT_EQ(s.caption(), caption::UseOne());
    QTest::mouseClick(s.sel()->ComNamCNG(), Qt::LeftButton);
    EXPECT_EQ(s.grid()->Rows(), 4);
    EXPECT_EQ(s.caption(), caption::UseMany());
    EXPECT_FALSE(s.sel()->ComNamCNG()->isVisible());
    // 閉じる in project mode writes the title file and returns to the project list.
    QTest::mouseClick(s.sel()->ComMasterEnd(), Qt::LeftButton);
    EXPECT_TRUE(s.side.projectListShown);
    EXPECT_TRUE(plat::fileExists(kProject + QStringLiteral("tytle.T6d")));
    // Closing in project mode leaves no project open, so KojiFolder is cleared.
    EXPECT_TRUE(core::state().project.KojiFolder.isEmpty());
}

TEST(MastersSetListPanel, DriveBoxShowsTheLibraryOfTheDriveChosen)
{
    SetListPanel s;
    ASSERT_TRUE(plat::makePath(QStringLiteral("C:\\VODudoraRuvuvaz")));
    s.panels->ComMaster_Click();
    plat::ui::DriveList* box = s.sel()->MstDriveCNGbox();
    // Refresh makes the box read the drive list again before a drive is chosen.
    box->Refresh();
    {
        MsgScript msg;
        // d: has no library yet, so choosing it asks to create one; OK creates D:\KDM_siageMaster
        // and the list is reloaded from it.
        msg.expect(plat::vbOK, QStringLiteral("新しく、格納ﾌｫﾙﾀﾞを作成してよろしいですか？"));
        ASSERT_TRUE(box->setDrive(QStringLiteral("d:")));
    }
    EXPECT_EQ(core::state().store.MasterDrv, QStringLiteral("d:"));
    EXPECT_TRUE(plat::dirExists(QStringLiteral("D:\\KDM_siageMaster")));
    ASSERT_TRUE(s.sel()->isVisible());
    EXPECT_TRUE(s.grid()->TextMatrix(1, 1).isEmpty());
    // The new library is empty, so row 1 has no name and the grid shows no highlight.
    EXPECT_EQ(s.grid()->HighLight(), int(plat::ui::flexHighlightNever));
    // Back to e: (no question: its library exists).
    ASSERT_TRUE(box->setDrive(QStringLiteral("e:")));
    EXPECT_EQ(s.grid()->TextMatrix(1, 1), QStringLiteral("内装"));

    // While a name is typed the drive cannot change.
    s.go(s.grid(), 2, 0);
    s.type(s.gridKeys(), QStringLiteral("e"));
    ASSERT_TRUE(s.sel()->MSTR_NameText()->isVisible());
    // With the name box open the drive request is ignored: neither the stored drive nor the box's
    // own selection moves off e:.
    box->setDrive(QStringLiteral("d:"));
    EXPECT_EQ(core::state().store.MasterDrv, QStringLiteral("e:"));
    EXPECT_EQ(box->Drive(), QStringLiteral("e:"));
}

TEST(MastersSetListPanel, ClosingAProjectOffersTheWriteBackThroughTheList)
{
    SetListPanel s;
    s.openProject();
    // The project's copy carries the name of set 001 under number 004, with a new work item.
    const QString copy = kProject + QStringLiteral("T6M004_内装");
    ASSERT_TRUE(plat::copyTreeNew(s.setPath(QStringLiteral("T6M001_内装")), copy));
    s.makeKmk(copy, 3, QStringLiteral("天井"));
    auto& m = core::state().master;
    m.MasterFolder = QStringLiteral("T6M004_内装");
    m.MasterNo = QStringLiteral("004");
    m.CurMasterName = QStringLiteral("内装");
    s.panels->MasterHyoji_Dsp();
    ASSERT_TRUE(s.panels->masterHyoji()->isVisible());

    // Closing the project opens the list in write-back mode: the master display is hidden and the
    // end button reads ｷｬﾝｾﾙ.
    s.panels->ComFileOPRT_Click();
    ASSERT_TRUE(s.sel()->isVisible());
    EXPECT_EQ(s.caption(), caption::WriteBackOne());
    EXPECT_EQ(s.sel()->ComMasterEnd()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    EXPECT_FALSE(s.panels->masterHyoji()->isVisible());
    EXPECT_TRUE(s.side.nameStrip);
    // Row 1 offers library set 001, the one sharing the copy's name, not the copy's own number
    // 004.
    EXPECT_EQ(s.grid()->TextMatrix(1, 0), QStringLiteral("001"));
    // The count of project-list showings is kept so exactly one more showing can be checked after
    // the write-back.
    const int listed = s.side.projectListShows;

    s.go(s.grid(), 1, 0);
    // Enter on row 1 writes the copy back into set 001, adding JKkmk003, and the project's copy is
    // renamed to T6M001_内装 with the 004 folder gone.
    s.key(s.gridKeys(), Qt::Key_Return);
    EXPECT_FALSE(s.sel()->isVisible());
    EXPECT_TRUE(plat::dirExists(s.setPath(QStringLiteral("T6M001_内装")) + QStringLiteral("\\JKkmk003")));
    EXPECT_TRUE(plat::dirExists(kProject + QStringLiteral("T6M001_内装")));
    EXPECT_FALSE(plat::dirExists(copy));
    EXPECT_EQ(s.side.projectListShows, listed + 1);
    EXPECT_FALSE(s.side.menu);
    EXPECT_FALSE(s.side.nameStrip);
}

TEST(MastersSetListPanel, ClosingAProjectWithALaterCopyAsksToOverwrite)
{
    SetListPanel s;
    s.openProject();
    const QString copy = kProject + QStringLiteral("T6M001_内装");
    ASSERT_TRUE(plat::copyTreeNew(s.setPath(QStringLiteral("T6M001_内装")), copy));
    s.makeKmk(copy, 3, QStringLiteral("天井"));
    // The copy's stamp, 202406010915, is later than the library set's 202405201030, so closing
    // asks to overwrite instead of showing the list.
    ASSERT_EQ(MasterName_Write(copy, {QStringLiteral("内装"), QStringLiteral("202406010915")}),
              core::FileStatus::Ok);
    auto& m = core::state().master;
    m.MasterFolder = QStringLiteral("T6M001_内装");
    // The menu is set shown here so that the close can be seen to hide it.
    s.side.menu = true;
    s.panels->MasterHyoji_Dsp();
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("上書き更新していいですか？"));
        s.panels->ComFileOPRT_Click();
    }
    // One OK to the overwrite question copies JKkmk003 into the library set with no list shown,
    // and the progress bar ends hidden.
    EXPECT_TRUE(plat::dirExists(s.setPath(QStringLiteral("T6M001_内装")) + QStringLiteral("\\JKkmk003")));
    EXPECT_FALSE(s.sel()->isVisible());
    EXPECT_FALSE(s.panels->masterHyoji()->isVisible());
    EXPECT_FALSE(s.side.menu);
    EXPECT_TRUE(s.side.projectListShown);
    EXPECT_FALSE(s.side.bar.visible);
}
