// The work-item editor panel: opened from the set list, names typed into the box over a name
// cell, work items inserted through the prompt and deleted, closing back to the list.
#include "masters/masterfiles.h"
#include "masters/ui/instext.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "platform/entrytext.h"
#include "platform/treecopy.h"
#include "platform/printer.h"
#include "core/state.h"
#include "support/msg_script.h"
#include "tests/ui/masters_host.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace masters;
using masters::ui::MstEditPicture;

namespace {

struct KmkPanel : MastersScreen {
    QString set = setPath(QStringLiteral("T6M001_内装"));
    MstEditPicture* edit() const { return panels->mstEdit(); }
    plat::ui::FlexGrid* grid() const { return edit()->MstEditIFMGrid(); }
    QWidget* gridKeys() const { return grid()->view(); }
    masters::ui::INStext* prompt() const { return panels->insText(); }

    // マスタ-編集, then 決定 on set 001.
    void openSet()
    {
        panels->ComMaster_Click();
        auto* sel = panels->selMaster();
        go(sel->MasterSelectGrid(), 1, 0);
        key(sel->MasterSelectGrid()->view(), Qt::Key_Return);
    }
    QString kmkName(int kmk) const
    {
        QString n;
        KmkName_Read(set, kmk, n);
        return n;
    }
};

}  // namespace

TEST(MastersKmkEditorPanel, OpensFromTheSetListOverIt)
{
    KmkPanel s;
    s.openSet();
    MstEditPicture* e = s.edit();
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(s.panels->selMaster()->MasterSelectGrid()->Row(), 0);
    EXPECT_EQ(s.grid()->Rows(), 257);
    EXPECT_EQ(s.grid()->Cols(), 7);
    EXPECT_EQ(s.grid()->TextMatrix(0, 5), QStringLiteral("壁見切"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 0), QStringLiteral("001"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 1), QStringLiteral("床"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("2"));
    EXPECT_TRUE(s.grid()->TextMatrix(1, 3).isEmpty());
    EXPECT_EQ(s.grid()->TextMatrix(2, 1), QStringLiteral("壁"));
    EXPECT_EQ(e->MstNbLabel()->text(), QStringLiteral("№001"));
    EXPECT_EQ(e->LabelMasterDSP()->text(), QStringLiteral("  内装  "));
    EXPECT_EQ(s.grid()->Row(), 1);
    EXPECT_EQ(s.grid()->Col(), 1);
    EXPECT_EQ(s.grid()->ColSel(), 3);
    // At the title picture's top, a tenth of the set list's width from the left; the five
    // buttons in one row under the grid, inside the panel; the print box hidden.
    EXPECT_EQ(e->y(), plat::ui::pxY(s.side.m.tytleImageTop));
    EXPECT_NEAR(e->x(), s.panels->selMaster()->width() / 10, 1);
    EXPECT_LE(e->geometry().right(), s.screen.width());
    QPushButton* buttons[] = {e->ComKMKEnd(), e->ComKMK_INS(), e->ComKMK_DEL(), e->ComKMK_INSATU(),
                              e->ComALL_INSATU()};
    EXPECT_EQ(buttons[0]->x(), s.grid()->x());
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(buttons[i]->x(), buttons[i - 1]->geometry().right() + 1, 1);
    EXPECT_GT(buttons[0]->y(), s.grid()->geometry().bottom());
    EXPECT_LE(buttons[0]->geometry().bottom(), e->contentsRect().bottom());
    EXPECT_FALSE(e->PicPrintTyuu()->isVisible());
    EXPECT_FALSE(e->comPrintStop()->isVisible());
    // A print button asks first; Cancel prints nothing and leaves the editor as it was.
    {
        MsgScript msgs;
        msgs.expect(plat::vbCancel, QStringLiteral("全ての科目マスタを印刷します。"));
        QTest::mouseClick(e->ComALL_INSATU(), Qt::LeftButton);
    }
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(e->comPrintStop()->isVisible());

    // ESC closes it; without a project the set list is back on the set's row.
    s.key(s.gridKeys(), Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    auto* sel = s.panels->selMaster();
    ASSERT_TRUE(sel->isVisible());
    EXPECT_EQ(sel->MasterSelectGrid()->Row(), 1);
    EXPECT_EQ(sel->LabelMasterSelect()->text(), caption::Edit());
}

TEST(MastersKmkEditorPanel, NameBoxOverTheNameCell)
{
    KmkPanel s;
    s.openSet();
    s.go(s.grid(), 3, 1);
    s.key(s.gridKeys(), Qt::Key_Return);
    QLineEdit* box = s.edit()->KmkInpText();
    ASSERT_TRUE(box->isVisible());
    const QRect cell = s.cellRect(s.grid(), 3, 1);
    EXPECT_LE((box->pos() - s.grid()->view()->viewport()->mapTo(s.edit(), cell.topLeft())).manhattanLength(), 2);
    EXPECT_EQ(s.grid()->HighLight(), int(plat::ui::flexHighlightNever));  // while the box has the focus

    // , ' " : ; never reach the box.
    s.type(box, QStringLiteral("天,井'仕\":上;"));
    EXPECT_EQ(box->text(), QStringLiteral("天井仕上"));
    s.key(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(s.grid()->HighLight(), int(plat::ui::flexHighlightAlways));
    EXPECT_EQ(s.grid()->TextMatrix(3, 1), QStringLiteral("天井仕上"));
    EXPECT_EQ(s.kmkName(3), QStringLiteral("天井仕上"));
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202405201030"));

    // Another work item's name is refused; the box stays open with the text.
    s.go(s.grid(), 4, 1);
    s.key(s.gridKeys(), Qt::Key_Return);
    s.type(box, QStringLiteral("壁"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("同名の科目名があります。"));
        s.key(box, Qt::Key_Return);
    }
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("壁"));
    EXPECT_TRUE(s.kmkName(4).isEmpty());
    // ESC drops it.
    s.key(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(s.grid()->TextMatrix(4, 1).isEmpty());

    // A part cell of a work item without a name: the message and the cursor to its name.
    s.go(s.grid(), 5, 4);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("実行科目名を入力して下さい"));
        s.dblClickCell(s.grid(), 5, 4);
    }
    EXPECT_EQ(s.grid()->Col(), 1);
    EXPECT_FALSE(s.panels->itemEdit()->isVisible());
}

// A click on a work item's number moves the cursor to its name and opens nothing; a double
// click there acts on the name: the box opens over it, holding the name.
TEST(MastersKmkEditorPanel, ADoubleClickOnAWorkItemsNumberOpensItsName)
{
    KmkPanel s;
    s.openSet();
    QLineEdit* box = s.edit()->KmkInpText();
    s.go(s.grid(), 5, 4);
    s.clickCell(s.grid(), 2, 0);
    EXPECT_EQ(s.grid()->Row(), 2);
    EXPECT_EQ(s.grid()->Col(), 1);
    EXPECT_FALSE(box->isVisible());
    s.dblClickCell(s.grid(), 2, 0);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("壁"));
    QTableView* v = s.grid()->view();
    const QPoint cell = v->viewport()->mapTo(s.edit(), s.cellRect(s.grid(), 2, 1).topLeft());
    EXPECT_LE((box->geometry().topLeft() - cell).manhattanLength(), 2);
    s.key(box, Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(s.kmkName(2), QStringLiteral("壁"));
}

TEST(MastersKmkEditorPanel, ANameThatArrivesOtherThanByKeysShowsWhatItsFileHolds)
{
    // Pasted, from the input method or dropped: , ' " : ; are gone as the text arrives, so the
    // box shows the name that its KmkName file then holds.
    KmkPanel s;
    s.openSet();
    QLineEdit* box = s.edit()->KmkInpText();
    int row = 3;
    for (Arrival how : {Arrival::Paste, Arrival::InputMethod, Arrival::Drop}) {
        s.go(s.grid(), row, 1);
        s.key(s.gridKeys(), Qt::Key_Return);
        ASSERT_TRUE(box->isVisible()) << arrivalName(how);
        box->selectAll();
        box->del();
        arriveAsUser(box, QStringLiteral("天,井'仕\":上;") + QString::number(row), how);
        const QString shown = box->text();
        EXPECT_EQ(shown, QStringLiteral("天井仕上") + QString::number(row)) << arrivalName(how);
        s.key(box, Qt::Key_Return);
        EXPECT_FALSE(box->isVisible()) << arrivalName(how);
        EXPECT_EQ(s.kmkName(row), shown) << arrivalName(how);
        EXPECT_EQ(s.grid()->TextMatrix(row, 1), shown) << arrivalName(how);
        ++row;
    }
    // A control character: the message every box gives, and the name is kept without it.
    s.go(s.grid(), row, 1);
    s.key(s.gridKeys(), Qt::Key_Return);
    for (QChar c : {QChar(0), QChar(9), QChar(27), QChar(0x7F)}) {
        box->selectAll();
        box->del();
        MsgScript msg;
        msg.expect(plat::vbOK, plat::entryRefusedMessage(QString(c)));
        arriveAsUser(box, QStringLiteral("床") + c + QStringLiteral("材"), Arrival::Paste);
        QApplication::processEvents();
        ASSERT_EQ(msg.shown.size(), 1u) << int(c.unicode());
        EXPECT_EQ(msg.shown[0].title, plat::entryRefusedTitle());
        EXPECT_EQ(box->text(), QStringLiteral("床材")) << int(c.unicode());
    }
    s.key(box, Qt::Key_Return);
    EXPECT_EQ(s.kmkName(row), QStringLiteral("床材"));
}

TEST(MastersKmkEditorPanel, InsertThroughThePromptAndDelete)
{
    KmkPanel s;
    s.makeKmk(s.set, 4, QStringLiteral("天井"));
    s.openSet();
    s.go(s.grid(), 2, 3);
    s.key(s.gridKeys(), Qt::Key_Insert);
    masters::ui::INStext* p = s.prompt();
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(p->text(), QStringLiteral("▲上挿入・下挿入▼"));
    EXPECT_EQ(s.grid()->Col(), 1);
    const QRect cell = s.cellRect(s.grid(), 2, 1);
    const QPoint onScreen = s.grid()->view()->viewport()->mapTo(&s.screen, cell.topLeft());
    EXPECT_EQ(p->x(), onScreen.x());
    EXPECT_NEAR(p->y() + p->height() / 2, onScreen.y() + cell.height() / 2, 1);
    // Keys other than the arrows and ESC leave it open.
    s.key(p, Qt::Key_Return);
    EXPECT_TRUE(p->isVisible());
    // Down: a free slot below row 2; the later work items move one number up.
    s.key(p, Qt::Key_Down);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(s.grid()->Row(), 3);
    EXPECT_EQ(s.grid()->Col(), 1);
    EXPECT_EQ(s.grid()->TextMatrix(1, 1), QStringLiteral("床"));
    EXPECT_EQ(s.grid()->TextMatrix(2, 1), QStringLiteral("壁"));
    EXPECT_TRUE(s.grid()->TextMatrix(3, 1).isEmpty());
    EXPECT_EQ(s.grid()->TextMatrix(5, 1), QStringLiteral("天井"));
    EXPECT_FALSE(plat::dirExists(KmkFolderPath(s.set, 3)));
    EXPECT_EQ(s.kmkName(5), QStringLiteral("天井"));

    // 閉じる while the prompt is open closes only the prompt.
    QTest::mouseClick(s.edit()->ComKMK_INS(), Qt::LeftButton);
    ASSERT_TRUE(p->isVisible());
    QTest::mouseClick(s.edit()->ComKMKEnd(), Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(s.edit()->isVisible());

    // Delete work item 1, asked once: everything moves up, the cursor on row 1, column 2.
    s.go(s.grid(), 1, 1);
    {
        MsgScript msg;
        msg.expect(plat::vbYes, QStringLiteral("科目名［床］のﾏｽﾀｰデータは床～天井まで全部削除されます。"));
        QTest::mouseClick(s.edit()->ComKMK_DEL(), Qt::LeftButton);
    }
    EXPECT_EQ(s.grid()->TextMatrix(1, 1), QStringLiteral("壁"));
    EXPECT_EQ(s.grid()->TextMatrix(4, 1), QStringLiteral("天井"));
    EXPECT_TRUE(s.grid()->TextMatrix(1, 2).isEmpty());
    EXPECT_EQ(s.grid()->Row(), 1);
    EXPECT_EQ(s.grid()->Col(), 2);
    EXPECT_EQ(s.kmkName(1), QStringLiteral("壁"));
    // No keeps everything.
    {
        MsgScript msg;
        msg.expect(plat::vbNo);
        s.key(s.gridKeys(), Qt::Key_Delete);
    }
    EXPECT_EQ(s.kmkName(1), QStringLiteral("壁"));
}

TEST(MastersKmkEditorPanel, InsertRefusedWhileTheLastSlotIsUsed)
{
    KmkPanel s;
    s.makeKmk(s.set, 256, QStringLiteral("最後"));
    s.openSet();
    EXPECT_EQ(s.grid()->TextMatrix(256, 1), QStringLiteral("最後"));
    s.go(s.grid(), 1, 1);
    s.key(s.gridKeys(), Qt::Key_Insert);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("最終行にデータがあり、行挿入ができません！！"));
        s.key(s.prompt(), Qt::Key_Up);
    }
    EXPECT_FALSE(s.prompt()->isVisible());
    EXPECT_EQ(s.kmkName(1), QStringLiteral("床"));
    EXPECT_EQ(s.kmkName(2), QStringLiteral("壁"));
    EXPECT_EQ(s.kmkName(256), QStringLiteral("最後"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 1), QStringLiteral("床"));
}

TEST(MastersKmkEditorPanel, FromTheMenuOfAProjectAndBackToIt)
{
    KmkPanel s;
    // A project with its own copy of set 001.
    const QString koji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_ビル\\");
    ASSERT_TRUE(plat::makePath(koji));
    ASSERT_TRUE(plat::copyTreeNew(s.set, koji + QStringLiteral("T6M001_内装")));
    auto& st = core::state();
    st.project.KojiNo = QStringLiteral("001");
    st.project.KojiFolder = koji;
    st.master.MasterFolder = QStringLiteral("T6M001_内装");
    st.master.MasterNo = QStringLiteral("001");
    st.master.CurMasterName = QStringLiteral("内装");
    s.side.menu = true;
    s.panels->ComMasterSet_Click();
    ASSERT_TRUE(s.edit()->isVisible());
    EXPECT_EQ(s.grid()->TextMatrix(2, 1), QStringLiteral("壁"));
    EXPECT_EQ(s.side.bar.max, 256);
    EXPECT_FALSE(s.side.bar.visible);
    // Names go to the project's copy only.
    s.go(s.grid(), 2, 1);
    s.key(s.gridKeys(), Qt::Key_Return);
    s.edit()->KmkInpText()->setText(QStringLiteral("内壁"));
    s.key(s.edit()->KmkInpText(), Qt::Key_Return);
    QString n;
    KmkName_Read(koji + QStringLiteral("T6M001_内装"), 2, n);
    EXPECT_EQ(n, QStringLiteral("内壁"));
    EXPECT_EQ(s.kmkName(2), QStringLiteral("壁"));
    // An insert renumbers the copy's work items only.
    s.go(s.grid(), 1, 1);
    s.key(s.gridKeys(), Qt::Key_Insert);
    s.key(s.prompt(), Qt::Key_Up);
    EXPECT_EQ(s.grid()->TextMatrix(3, 1), QStringLiteral("内壁"));
    EXPECT_TRUE(plat::dirExists(KmkFolderPath(koji + QStringLiteral("T6M001_内装"), 3)));
    EXPECT_FALSE(plat::dirExists(KmkFolderPath(koji + QStringLiteral("T6M001_内装"), 1)));
    EXPECT_EQ(s.kmkName(1), QStringLiteral("床"));
    EXPECT_FALSE(plat::dirExists(KmkFolderPath(s.set, 3)));
    s.key(s.gridKeys(), Qt::Key_Escape);
    EXPECT_FALSE(s.edit()->isVisible());
    EXPECT_FALSE(s.panels->selMaster()->isVisible());
    EXPECT_EQ(s.side.focusMenu, 1);
}

// 全科目印刷 and 科目別印刷 with the recording printer and a scripted set-up dialog.
TEST(MastersKmkEditorPanel, PrintButtonsPrintTheMasterLists)
{
    KmkPanel s;
    plat::RecordingPrinter printer;
    plat::Printer* previous = plat::printer();
    plat::setPrinter(&printer);
    s.openSet();
    MstEditPicture* e = s.edit();
    ASSERT_TRUE(e->isVisible());
    auto textsOf = [](const plat::PrintDocument& d) {
        QStringList out;
        for (const plat::PrintPage& p : d.pages)
            for (const plat::PrintCmd& c : p.cmds) out << c.text.trimmed();
        return out;
    };
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("全ての科目マスタを印刷します。よろしいですか？"));
        printer.dialog.push_back({{true, {}}, printer.current});
        bool boxShown = false;
        QTimer::singleShot(0, e, [&] { boxShown = e->PicPrintTyuu()->isVisible(); });
        QTest::mouseClick(e->ComALL_INSATU(), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(boxShown);
        ASSERT_EQ(printer.documents.size(), 1u);
        const QStringList t = textsOf(printer.documents[0]);
        EXPECT_TRUE(t.contains(QStringLiteral("仕上積算　マスターデータ")));
        EXPECT_TRUE(t.contains(QStringLiteral("[ﾏｽﾀｰ名称：№001内装]")));
        EXPECT_TRUE(t.contains(QStringLiteral("科目=№001:") + core::state().master.KmkNameList[1]));
        EXPECT_TRUE(t.contains(QStringLiteral("-1-")));
        EXPECT_FALSE(e->PicPrintTyuu()->isVisible());
        ASSERT_TRUE(e->comPrintStop()->isVisible());
        // beside the editor's title, inside the panel, its caption whole
        EXPECT_EQ(e->comPrintStop()->x(), e->MstEditTytleLabel()->geometry().right() + 1);
        EXPECT_TRUE(e->contentsRect().contains(e->comPrintStop()->geometry()));
        QPushButton* stop = e->comPrintStop();
        EXPECT_LE(stop->fontMetrics().horizontalAdvance(stop->text()) + 4, stop->width());
    }
    {
        // 科目別印刷 of the grid's row: no page number
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("現在選ばれている科目だけのマスタを印刷します。よろしいですか？"));
        printer.dialog.push_back({{true, {}}, printer.current});
        QTest::mouseClick(e->ComKMK_INSATU(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(printer.documents.size(), 2u);
        const QStringList t = textsOf(printer.documents[1]);
        EXPECT_TRUE(t.contains(QStringLiteral("科目=№001:") + core::state().master.KmkNameList[1]));
        EXPECT_FALSE(t.contains(QStringLiteral("-1-")));
    }
    QTest::mouseClick(e->comPrintStop(), Qt::LeftButton);
    EXPECT_FALSE(e->comPrintStop()->isVisible());
    plat::setPrinter(previous);
}
