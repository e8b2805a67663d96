// The item editor panel: opened from a part cell of the work-item editor, the entry combos
// over the cells with their checks, row insert and delete, and the save on closing.
#include "masters/masterfiles.h"
#include "masters/masterindex.h"
#include "masters/ui/instext.h"
#include "masters/ui/mst_s_picture.h"
#include "masters/ui/msteditpicture.h"
#include "masters/ui/selmasterpic.h"
#include "support/grid_boxes.h"
#include "support/msg_script.h"
#include "tests/ui/masters_host.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

using namespace masters;
using masters::ui::MST_S_Picture;

namespace {

struct ItemPanel : MastersScreen {
    QString set = setPath(QStringLiteral("T6M001_内装"));
    MST_S_Picture* items() const { return panels->itemEdit(); }
    plat::ui::FlexGrid* grid() const { return items()->MstEditGrid(); }
    QWidget* gridKeys() const { return grid()->view(); }
    plat::ui::FlexGrid* kmkGrid() const { return panels->mstEdit()->MstEditIFMGrid(); }

    ItemPanel()
    {
        // Work item 1, part 床: two rows with every field.
        SaimokuArray rows;
        rows[1] = {QStringLiteral("A-1"), QStringLiteral("タイル"), QStringLiteral("300角"),
                   QStringLiteral("m2"), QStringLiteral("4500"), QStringLiteral("4200"),
                   QStringLiteral("4000"), QStringLiteral("床"), QStringLiteral("見積")};
        rows[2] = {QStringLiteral("A-2"), QStringLiteral("長尺シート"), QStringLiteral("2.5mm"),
                   QStringLiteral("m2"), QStringLiteral("3800"), QString(), QString(),
                   QString(), QString()};
        writePart(set, 1, 1, rows);
        // Edits are stamped later than the set's stamp (2024-05-20 10:30).
        core::setClock([] { return QDateTime(QDate(2024, 6, 1), QTime(9, 15)); });
    }
    ~ItemPanel() { core::setClock({}); }
    // マスタ-編集, 決定 on set 001, Enter on the 床 cell of work item 1.
    void openPart()
    {
        panels->ComMaster_Click();
        auto* sel = panels->selMaster();
        go(sel->MasterSelectGrid(), 1, 0);
        key(sel->MasterSelectGrid()->view(), Qt::Key_Return);
        go(kmkGrid(), 1, 2);
        key(kmkGrid()->view(), Qt::Key_Return);
    }
    // Enter on a cell, then the combo that opened.
    QComboBox* edit(int row, int col)
    {
        go(grid(), row, col);
        key(gridKeys(), Qt::Key_Return);
        return items()->openCombo();
    }
    SaimokuArray saved() const
    {
        SaimokuArray rows;
        SMKmaster_Read(SMKmasterPath(set, 1, 1), rows, false);
        return rows;
    }
};

}  // namespace

TEST(MastersItemEditorPanel, OpensOverTheWorkItemEditor)
{
    ItemPanel s;
    s.openPart();
    MST_S_Picture* p = s.items();
    ASSERT_TRUE(p->isVisible());
    EXPECT_FALSE(s.panels->mstEdit()->isEnabled());
    EXPECT_EQ(s.grid()->Rows(), 257);
    EXPECT_EQ(s.grid()->Cols(), 10);
    EXPECT_EQ(s.grid()->TextMatrix(0, 3), QStringLiteral("摘 要"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("タイル"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 4), QStringLiteral("床"));    // 備考 shows the attribute
    EXPECT_EQ(s.grid()->TextMatrix(1, 5), QStringLiteral("m2"));
    EXPECT_EQ(s.grid()->TextMatrix(1, 9), QStringLiteral("見積"));
    EXPECT_EQ(s.grid()->TextMatrix(2, 6), QStringLiteral("3800"));
    EXPECT_EQ(p->LabelMstName()->text(), QStringLiteral("№001床"));
    EXPECT_EQ(p->LabelBui()->text(), QStringLiteral("  床  "));
    EXPECT_GT(p->LabelBui()->x(), p->LabelMstName()->geometry().right());
    EXPECT_EQ(s.grid()->Row(), 1);
    EXPECT_EQ(s.grid()->Col(), 1);
    // Almost the screen's width; the grid centred in it, the title centred over the grid, the
    // buttons under the grid inside the panel.
    EXPECT_GT(p->width(), s.screen.width() * 9 / 10);
    EXPECT_LE(p->geometry().right(), s.screen.width());
    EXPECT_LE(p->geometry().bottom(), s.screen.height());
    EXPECT_NEAR(s.grid()->x() + s.grid()->width() / 2, p->width() / 2, 2);
    EXPECT_NEAR(p->Mst_S_EditTytleLabel()->x() + p->Mst_S_EditTytleLabel()->width() / 2,
                s.grid()->x() + s.grid()->width() / 2, 2);
    EXPECT_GT(p->ComSMKEnd()->y(), s.grid()->geometry().bottom());
    EXPECT_LE(p->ComSMK_DEL()->geometry().bottom(), p->contentsRect().bottom());
    for (int e = 0; e < kFieldEditors; ++e) EXPECT_FALSE(p->combo(FieldEditor(e))->isVisible());
}

TEST(MastersItemEditorPanel, EntryCombosOverTheCellsWithTheirChecks)
{
    ItemPanel s;
    s.openPart();
    // The name of row 3: the combo over the cell, a little wider, with the names listed.
    QComboBox* c = s.edit(3, 2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, s.items()->combo(FieldEditor::Name));
    const QRect cell = s.cellRect(s.grid(), 3, 2);
    EXPECT_LE((c->pos() - s.grid()->view()->viewport()->mapTo(s.items(), cell.topLeft())).manhattanLength(), 2);
    EXPECT_GT(c->width(), cell.width());
    EXPECT_EQ(c->count(), 2);
    EXPECT_EQ(c->itemText(1), QStringLiteral("長尺シート"));
    EXPECT_TRUE(c->currentText().isEmpty());
    // A double quote and a line break never reach it.
    s.type(c, QStringLiteral("ビニル\"床"));
    EXPECT_EQ(c->currentText(), QStringLiteral("ビニル床"));
    s.key(c, Qt::Key_Return);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(s.grid()->TextMatrix(3, 2), QStringLiteral("ビニル床"));
    EXPECT_EQ(s.grid()->Col(), 3);
    EXPECT_EQ(s.items()->combo(FieldEditor::Name)->count(), 3);

    // A code of 11 bytes: the message, the combo emptied and open, the row's code kept.
    c = s.edit(1, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->currentText(), QStringLiteral("A-1"));
    c->setEditText(QStringLiteral("ABCDEFGHIJK"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("コードが長過ぎます。(現在11文字)"));
        s.key(c, Qt::Key_Return);
    }
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->currentText().isEmpty());
    EXPECT_EQ(s.grid()->TextMatrix(1, 1), QStringLiteral("A-1"));
    // A full-width code: the message and the combo closed; the code stays.
    c->setEditText(QStringLiteral("ＡＢ"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("コード№文字列が不正です。"));
        s.key(c, Qt::Key_Return);
    }
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(s.grid()->TextMatrix(1, 1), QStringLiteral("A-1"));

    // A name of 16 full-width characters (32 bytes): the message, the text kept in the open
    // combo, the cell unchanged.
    c = s.edit(1, 2);
    c->setEditText(QString(16, QChar(0x56FD)));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("細目名称が長過ぎます。(現在32文字)"));
        s.key(c, Qt::Key_Return);
    }
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->currentText(), QString(16, QChar(0x56FD)));
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("タイル"));
    s.key(c, Qt::Key_Escape);
    EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("タイル"));

    // A description making row 2 equal to row 1: refused; nothing of row 2 is emptied.
    c = s.edit(2, 2);
    c->setEditText(QStringLiteral("タイル"));
    s.key(c, Qt::Key_Return);
    c = s.edit(2, 3);
    c->setEditText(QStringLiteral("300角"));
    s.key(c, Qt::Key_Return);
    ASSERT_FALSE(c->isVisible());
    c = s.edit(2, 4);
    c->setEditText(QStringLiteral("床"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("全く同じ細目が既に登録されています。"));
        s.key(c, Qt::Key_Return);
    }
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->currentText().isEmpty());
    EXPECT_EQ(s.grid()->TextMatrix(2, 2), QStringLiteral("タイル"));
    EXPECT_TRUE(s.grid()->TextMatrix(2, 4).isEmpty());
    s.key(c, Qt::Key_Escape);

    // A description column of a row without a name: the message and the cursor to the name.
    s.go(s.grid(), 5, 3);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("細目名を入力して下さい"));
        s.key(s.gridKeys(), Qt::Key_Return);
    }
    EXPECT_EQ(s.grid()->Col(), 2);
    EXPECT_EQ(s.items()->openCombo(), nullptr);
}

TEST(MastersItemEditorPanel, RowInsertThroughThePromptRefusedAtTheLastRow)
{
    ItemPanel s;
    s.openPart();
    s.go(s.grid(), 2, 5);
    s.key(s.gridKeys(), Qt::Key_Insert);
    masters::ui::INStext* p = s.panels->insText();
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(p->text(), QStringLiteral("▲上に挿入↑・下に挿入↓▼"));
    EXPECT_EQ(s.grid()->Col(), 2);
    // A click on the left half of "・" inserts above.
    const auto [dotLeft, dotRight] = p->dotSpan();
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(int((3 * dotLeft + dotRight) / 4), p->height() / 2));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(s.grid()->TextMatrix(2, 2).isEmpty());
    EXPECT_EQ(s.grid()->TextMatrix(3, 2), QStringLiteral("長尺シート"));
    EXPECT_EQ(s.grid()->TextMatrix(3, 6), QStringLiteral("3800"));
    EXPECT_EQ(s.grid()->Row(), 2);
    EXPECT_EQ(s.grid()->Col(), 1);

    // The right half of "・" itself inserts below.
    s.go(s.grid(), 1, 1);
    QTest::mouseClick(s.items()->ComSMK_INS(), Qt::LeftButton);
    ASSERT_TRUE(p->isVisible());
    QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(int((dotLeft + 3 * dotRight) / 4), p->height() / 2));
    EXPECT_TRUE(s.grid()->TextMatrix(2, 2).isEmpty());
    EXPECT_TRUE(s.grid()->TextMatrix(3, 2).isEmpty());
    EXPECT_EQ(s.grid()->TextMatrix(4, 2), QStringLiteral("長尺シート"));
    EXPECT_EQ(s.grid()->Row(), 1);

    // Row 256 holding only a price: both directions refused, nothing moves.
    s.items()->editor().rows()[256].TN_ka3 = QStringLiteral("100");
    s.go(s.grid(), 1, 1);
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down}) {
        s.key(s.gridKeys(), Qt::Key_Insert);
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("最終行にデータがあり、行挿入ができません！！"));
        s.key(p, k);
    }
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("タイル"));
    EXPECT_EQ(s.grid()->TextMatrix(4, 2), QStringLiteral("長尺シート"));
    EXPECT_EQ(s.items()->editor().rows()[256].TN_ka3, QStringLiteral("100"));

    // ESC closes the prompt only; 閉じる[ESC] while it shows too.
    s.key(s.gridKeys(), Qt::Key_Insert);
    s.key(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    s.key(s.gridKeys(), Qt::Key_Insert);
    s.key(s.gridKeys(), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(s.items()->isVisible());
}

TEST(MastersItemEditorPanel, RowDeleteAsksWhenTheRowHoldsData)
{
    ItemPanel s;
    s.openPart();
    s.go(s.grid(), 1, 3);
    {
        MsgScript msg;
        msg.expect(plat::vbNo, QStringLiteral("細目名［タイル］のデータは削除されます。"));
        s.key(s.gridKeys(), Qt::Key_Delete);
    }
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("タイル"));
    {
        MsgScript msg;
        msg.expect(plat::vbYes);
        QTest::mouseClick(s.items()->ComSMK_DEL(), Qt::LeftButton);
    }
    EXPECT_EQ(s.grid()->TextMatrix(1, 2), QStringLiteral("長尺シート"));
    EXPECT_TRUE(s.grid()->TextMatrix(2, 2).isEmpty());
    EXPECT_EQ(s.grid()->Row(), 1);
    EXPECT_EQ(s.grid()->Col(), 1);
}

TEST(MastersItemEditorPanel, CloseWritesThePartFileThenTheStamp)
{
    ItemPanel s;
    s.openPart();
    QComboBox* c = s.edit(3, 2);
    c->setEditText(QStringLiteral("ビニル床"));
    s.key(c, Qt::Key_Return);
    // The row takes its unit too: a name alone is not saved.
    c = s.edit(3, 5);
    c->setEditText(QStringLiteral("m2"));
    s.key(c, Qt::Key_Return);
    ASSERT_EQ(core::state().master.MasterStamp, QStringLiteral("202406010915"));
    s.key(s.gridKeys(), Qt::Key_Escape);
    EXPECT_FALSE(s.items()->isVisible());
    const SaimokuArray rows = s.saved();
    EXPECT_EQ(rows[3].SM_Nm, QStringLiteral("ビニル床"));
    EXPECT_EQ(rows[1].TN_ka2, QStringLiteral("4200"));
    MasterNameRec rec;
    MasterName_Read(s.set, rec);
    EXPECT_EQ(rec.name, QStringLiteral("内装"));
    EXPECT_EQ(rec.stamp, QStringLiteral("202406010915"));
    EXPECT_EQ(core::state().master.MasterSaveStamp, QStringLiteral("202406010915"));
    // The work-item editor again, usable, on the part's cell with its new count.
    EXPECT_TRUE(s.panels->mstEdit()->isEnabled());
    EXPECT_EQ(s.kmkGrid()->Row(), 1);
    EXPECT_EQ(s.kmkGrid()->Col(), 2);
    EXPECT_EQ(s.kmkGrid()->TextMatrix(1, 2), QStringLiteral("3"));
}

TEST(MastersItemEditorPanel, TextTypedIntoTheFieldCombosGoesThroughTheOneEntryFilter)
{
    ItemPanel s;
    s.openPart();
    QComboBox* c = s.edit(3, 2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->completer(), nullptr);
    s.type(c, QStringLiteral("ビニル〜床"));
    EXPECT_EQ(c->currentText(), QStringLiteral("ビニル～床"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("「😀」（U+1F600）は入力できない文字です。"));
        s.type(c, QStringLiteral("😀"));
        QApplication::processEvents();
    }
    EXPECT_EQ(c->currentText(), QStringLiteral("ビニル～床"));
    s.key(c, Qt::Key_Return);
    // The row takes its unit too: a name alone is not saved.
    c = s.edit(3, 5);
    c->setEditText(QStringLiteral("m2"));
    s.key(c, Qt::Key_Return);
    s.key(s.gridKeys(), Qt::Key_Escape);
    ASSERT_FALSE(s.items()->isVisible());
    EXPECT_EQ(s.saved()[3].SM_Nm, QStringLiteral("ビニル～床"));
}

TEST(MastersItemEditorPanel, AFailedWriteKeepsTheEditorAndTheOldStamp)
{
    ItemPanel s;
    s.openPart();
    QComboBox* c = s.edit(3, 2);
    c->setEditText(QStringLiteral("ビニル床"));
    s.key(c, Qt::Key_Return);
    // The row takes its unit too: a name alone is not saved.
    c = s.edit(3, 5);
    c->setEditText(QStringLiteral("m2"));
    s.key(c, Qt::Key_Return);
    // The part file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(*plat::realPath(SMKmasterPath(s.set, 1, 1))));
    ASSERT_TRUE(plat::makePath(SMKmasterPath(s.set, 1, 1)));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("細目マスターを保存できませんでした。"));
        msg.expect(plat::vbNo, plat::kCloseWithoutSavingText);  // the editor is kept
        QTest::mouseClick(s.items()->ComSMKEnd(), Qt::LeftButton);
    }
    EXPECT_TRUE(s.items()->isVisible());
    EXPECT_EQ(s.grid()->TextMatrix(3, 2), QStringLiteral("ビニル床"));
    MasterNameRec rec;
    MasterName_Read(s.set, rec);
    EXPECT_EQ(rec.stamp, QStringLiteral("202405201030"));
    EXPECT_EQ(core::state().master.MasterSaveStamp, QStringLiteral("202405201030"));
    EXPECT_EQ(core::state().master.MasterStamp, QStringLiteral("202406010915"));
}

TEST(MastersItemEditorPanel, AListEntryChosenThenEmptiedIsOfferedForDeletion)
{
    ItemPanel s;
    s.openPart();
    QComboBox* c = s.edit(2, 9);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->count(), 1);
    // Down chooses the listed 見積; the text is then erased and Enter pressed on the empty box.
    s.key(c, Qt::Key_Down);
    EXPECT_EQ(c->currentText(), QStringLiteral("見積"));
    EXPECT_EQ(s.items()->editor().comboIndex(), 0);
    c->lineEdit()->selectAll();
    s.key(c, Qt::Key_Backspace);
    EXPECT_TRUE(c->currentText().isEmpty());
    {
        MsgScript msg;
        msg.expect(plat::vbNo, QStringLiteral("凡例データ[見積]は削除されます。"));
        s.key(c, Qt::Key_Return);
    }
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->count(), 1);
    {
        MsgScript msg;
        msg.expect(plat::vbYes);
        s.key(c, Qt::Key_Return);
    }
    EXPECT_EQ(c->count(), 0);
    EXPECT_TRUE(c->isVisible());
    // Nothing was stored in the row.
    EXPECT_TRUE(s.grid()->TextMatrix(2, 9).isEmpty());
    s.key(c, Qt::Key_Escape);
    EXPECT_FALSE(c->isVisible());
}

// Every entry box of the master screens goes with its cell while the user pages the grid's
// scroll bar: out of sight while its row is out of view, holding its text, its cell and the
// focus, and over its cell with its text when the row is paged back. Enter then stores into
// that cell; Enter given while the box is out of sight brings its row back first and stores
// there too.
TEST(MastersItemEditorPanel, EntryBoxesGoWithTheirCellsWhenTheGridScrolls)
{
    using plat::ui::FlexGrid;
    auto openSet = [](ItemPanel& s) {
        s.panels->ComMaster_Click();
        s.go(s.panels->selMaster()->MasterSelectGrid(), 1, 0);
        s.key(s.panels->selMaster()->MasterSelectGrid()->view(), Qt::Key_Return);
    };
    auto itemCombo = [](ItemPanel& s, int row, int col, const QString& text) -> QWidget* {
        s.openPart();
        QComboBox* c = s.edit(row, col);
        if (c) s.type(c, text);  // in place of the cell's text, which the combo offers selected
        return c;
    };
    struct Case {
        const char* what;
        std::function<QWidget*(ItemPanel&)> open;  // opens the box and types into it
        std::function<FlexGrid*(ItemPanel&)> grid;
        int row, col;
        QString text;  // what the box holds, and Enter stores into the cell
        bool enterOutOfSight;
    } cases[] = {
        {"the item editor's code",
         [&](ItemPanel& s) { return itemCombo(s, 2, 1, QStringLiteral("B-9")); },
         [](ItemPanel& s) { return s.grid(); }, 2, 1, QStringLiteral("B-9"), false},
        {"the item editor's name",
         [&](ItemPanel& s) { return itemCombo(s, 3, 2, QStringLiteral("ビニル床")); },
         [](ItemPanel& s) { return s.grid(); }, 3, 2, QStringLiteral("ビニル床"), false},
        {"the item editor's code, Enter while out of sight",
         [&](ItemPanel& s) { return itemCombo(s, 2, 1, QStringLiteral("B-9")); },
         [](ItemPanel& s) { return s.grid(); }, 2, 1, QStringLiteral("B-9"), true},
        {"the work-item editor's name box",
         [&](ItemPanel& s) -> QWidget* {
             openSet(s);
             s.go(s.kmkGrid(), 3, 1);
             s.key(s.kmkGrid()->view(), Qt::Key_Return);
             QLineEdit* box = s.panels->mstEdit()->KmkInpText();
             s.type(box, QStringLiteral("天井仕上"));
             return box;
         },
         [](ItemPanel& s) { return s.kmkGrid(); }, 3, 1, QStringLiteral("天井仕上"), false},
        {"the set list's rename box",
         [](ItemPanel& s) -> QWidget* {
             s.panels->ComMaster_Click();
             s.go(s.panels->selMaster()->MasterSelectGrid(), 10, 0);
             QTest::mouseClick(s.panels->selMaster()->ComNamCNG(), Qt::LeftButton);
             QLineEdit* box = s.panels->selMaster()->MSTR_NameText();
             s.key(box, Qt::Key_End);
             s.type(box, QStringLiteral("2"));
             return box;
         },
         [](ItemPanel& s) { return s.panels->selMaster()->MasterSelectGrid(); }, 10, 1,
         QStringLiteral("基本2"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemPanel s;
        QWidget* box = c.open(s);
        ASSERT_NE(box, nullptr);
        FlexGrid* g = c.grid(s);
        ASSERT_TRUE(box->hasFocus());
        ASSERT_EQ(boxText(box), c.text);
        pageAwayFromBoxAndBack(box, g, c.row, c.col, c.text);
        if (c.enterOutOfSight) {
            ASSERT_TRUE(pageGridScrollBar(g, 1));
            ASSERT_TRUE(boxOutOfSight(box));
        }
        s.key(box, Qt::Key_Return);
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(g->RowIsVisible(c.row));
        EXPECT_EQ(g->TextMatrix(c.row, c.col), c.text);
    }
}

// A box or prompt opened for a row the user has paged out of view scrolls that row into view
// first and stands over it.
TEST(MastersItemEditorPanel, ABoxOpenedOnARowOutOfViewScrollsItIntoViewFirst)
{
    struct Case {
        const char* what;
        std::function<QWidget*(ItemPanel&)> open;
    } cases[] = {
        {"Enter opens the code's combo",
         [](ItemPanel& s) -> QWidget* {
             s.key(s.gridKeys(), Qt::Key_Return);
             return s.items()->openCombo();
         }},
        {"行挿入[INS] opens the insert prompt",
         [](ItemPanel& s) -> QWidget* {
             QTest::mouseClick(s.items()->ComSMK_INS(), Qt::LeftButton);
             return s.panels->insText();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemPanel s;
        s.openPart();
        s.go(s.grid(), 2, 1);
        ASSERT_TRUE(pageGridScrollBar(s.grid(), 1));
        ASSERT_FALSE(s.grid()->RowIsVisible(2));
        QWidget* box = c.open(s);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        EXPECT_TRUE(s.grid()->RowIsVisible(2));
        const QRect cell = shownGridCell(s.grid(), 2, s.grid()->Col(), box->parentWidget());
        EXPECT_EQ(box->x(), cell.x());
        EXPECT_TRUE(box->geometry().contains(cell.center()));
        EXPECT_FALSE(box->visibleRegion().isEmpty());
        EXPECT_EQ(s.grid()->Row(), 2);
    }
}
