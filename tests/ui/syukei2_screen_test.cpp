// The second-order panel of the totals screen: entering builds and shows the table, a move
// through the grid and its editors, leaving and closing save it; pictures at both display
// sizes. And the breakdown-statement screen, which goes back to the start screen when closed.
#include "start_fixture.h"

#include "core/roomstore.h"
#include "totals/fixture.h"
#include "totals/syukei2.h"
#include "totals/ui/syukei2picture.h"
#include "printing/ui/printtyupanel.h"
#include "support/grid_boxes.h"
#include "support/msg_script.h"
#include "support/typing.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QListWidget>
#include <QTreeWidget>

using namespace plat::ui;
using totals_test::item;
using totals_test::S;

namespace {

class Syukei2Screen : public StartScreenTest {
protected:
    const QString dataRel = QStringLiteral("C/KDM_siageデータ/t6d_001_二次工事");
    const QString koji = QStringLiteral("C:\\KDM_siageデータ\\t6d_001_二次工事\\");

    void SetUp() override
    {
        StartScreenTest::SetUp();
        install();
        project(1, QStringLiteral("二次工事"), QStringLiteral("2024_06_10"), QStringLiteral("標準"));
        core::AppState& s = st();
        s.store.ProgDrv = QStringLiteral("C:");
        s.project.KojiFolder = koji;
        s.project.KojiName = QStringLiteral("二次工事");
        s.project.KojiNo = QStringLiteral("001");
        s.master.MasterFolder = QStringLiteral("T6M001_標準");
        writeRecord(dataRel + QStringLiteral("/T6M001_標準/JKkmk002/KmkName.t6d"), {S("木工事")});
        for (int n = 1; n <= 3; ++n) {
            auto data = std::make_unique<core::KsanGyoData>();
            data->at(1, 1) = item("内装", "ビニル床タイル", "t=2.0", "m2", "10.50__");
            data->at(3, 1) = item("内装", "石膏ボード", "厚12.5", "m2", "48.60__");
            data->at(3, 2) = item("内装", "ビニルクロス", "不燃1級", "m2", "40.00__");
            data->at(5, 1) = item("木工事", "野縁", "45×45", "m", "20.00__");
            core::DKaz dKaz;
            ASSERT_EQ(
                core::RoomData_Out(core::state().project.KojiFolder, core::threeDigits(n),
                                   S("室%1").arg(n), S("1F"), QStringLiteral("1"), *data, dKaz),
                core::FileStatus::Ok);
        }
    }
    // The totals screen switched to the second-order table of the work item 内装 (the second
    // of the list); nullptr when it does not get there.
    totals::Syukei2Picture* showInteriorTable()
    {
        frmKDMsiageSYUKEY* s = showTotals();
        if (!s) return nullptr;
        QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
        QApplication::processEvents();
        totals::Syukei2Picture* p = s->Syukei2Picture;
        QTest::mouseClick(p->ComKMKjmp, Qt::LeftButton);
        p->KmkHenkoList->setCurrentRow(1);
        enter(p->KmkHenkoList);
        return p->LabelKamokuName->text() == S("内装") ? p : nullptr;
    }
    QString fileRel() const { return dataRel + QStringLiteral("/Syukei2Dat.t6d"); }
    static void enter(QWidget* w)
    {
        QTest::keyClick(w, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Enter on the 変換式 cell of a row: the formula box opens there with its text selected,
    // so that what is typed next replaces it.
    static void openFormulaBox(totals::Syukei2Picture* p, int row)
    {
        FlexGrid* g = p->Syukei2Grid;
        g->setRow(row);
        g->setCol(totals::kColSiki);
        enter(g->view());
        ASSERT_TRUE(p->Syukei2Text->isVisible());
        p->Syukei2Text->selectAll();
    }
    // The formula typed and Entered on a row, then the unit typed and Entered in the unit box.
    static void convertRow(totals::Syukei2Picture* p, int row, const QString& siki, const QString& unit)
    {
        ASSERT_NO_FATAL_FAILURE(openFormulaBox(p, row));
        typeAsUser(p->Syukei2Text, siki);
        enter(p->Syukei2Text);
        ASSERT_TRUE(p->TaniTextCombo->isVisible());
        typeAsUser(p->TaniTextCombo->lineEdit(), unit);
        enter(p->TaniTextCombo->lineEdit());
        ASSERT_FALSE(p->TaniTextCombo->isVisible());
    }
    bool mergedFilesExist() const
    {
        for (int n = 1; n <= 5; ++n)
            if (!exists(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY0%1.t6d").arg(n))) return false;
        return true;
    }
    bool noMergedFile() const
    {
        for (int n = 1; n <= 5; ++n)
            if (exists(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY0%1.t6d").arg(n))) return false;
        return true;
    }
    // Row r of 内装 (the second work item) as Syukei2Dat.t6d holds it.
    totals::Syukei2Rec savedInteriorRow(int r) const
    {
        totals::Syukei2Table saved;
        EXPECT_EQ(totals::Syukei2data_INP(koji, saved), totals::Syukei2Read::Read);
        if (saved.kmk.size() < 2 || int(saved.kmk[1].rows.size()) < r) {
            ADD_FAILURE() << "no row " << r << " of 内装 in the file";
            return {};
        }
        return saved.kmk[1].rows[size_t(r - 1)];
    }
    void checkLayout(frmKDMsiageSYUKEY* s)
    {
        totals::Syukei2Picture* p = s->Syukei2Picture;
        EXPECT_TRUE(s->rect().contains(p->geometry()));
        EXPECT_TRUE(p->rect().contains(p->Syukei2Grid->geometry()));
        for (QPushButton* b : {p->ComKMKinsatu, p->ComKMKjmp}) {
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
            EXPECT_TRUE(p->rect().contains(b->geometry())) << b->text().toStdString();
            EXPECT_LE(b->geometry().bottom(), p->Syukei2Grid->y()) << b->text().toStdString();
        }
        EXPECT_LE(p->Label2tytle->geometry().right(), p->LabelKamokuName->x());
        EXPECT_LE(p->LabelKamokuName->geometry().right(), p->ComKMKinsatu->x());
        EXPECT_LE(p->ComKMKinsatu->geometry().right(), p->ComKMKjmp->x());
        EXPECT_LE(p->Label2tytle->geometry().bottom(), p->Syukei2Grid->y());
        EXPECT_LE(s->ComSyukei2->geometry().bottom(), p->y());
    }
};

}  // namespace

TEST_F(Syukei2Screen, EnteringBuildsTheTableAMoveIsMadeThroughTheGridAndLeavingSavesIt)
{
    frmKDMsiageSYUKEY* s = showTotals();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->ComSyukei2->isEnabled());
    QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
    QApplication::processEvents();
    totals::Syukei2Picture* p = s->Syukei2Picture;
    ASSERT_TRUE(p->isVisible());
    EXPECT_FALSE(s->SYUKEYTab->isVisible());
    EXPECT_EQ(s->ComSyukei2->text(), S("１次集計へ"));
    EXPECT_EQ(s->ComSyukeyALLinsatu->text(), S("全科目印刷"));
    EXPECT_EQ(p->LabelKamokuName->text(), S("木工事"));  // the master's work item comes first
    FlexGrid* g = p->Syukei2Grid;
    EXPECT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, 6), S("60.00__"));
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), 7);

    // The list of work items: 内装.
    QTest::mouseClick(p->ComKMKjmp, Qt::LeftButton);
    ASSERT_TRUE(p->KmkHenkoList->isVisible());
    p->KmkHenkoList->setCurrentRow(1);
    enter(p->KmkHenkoList);
    EXPECT_FALSE(p->KmkHenkoList->isVisible());
    EXPECT_EQ(p->LabelKamokuName->text(), S("内装"));
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(2, 3), S("石膏ボード") + QChar(13) + S("厚12.5"));

    // Row 2 converted with its default formula, to m2, moved into row 3.
    g->setRow(2);
    g->setCol(7);
    enter(g->view());
    ASSERT_TRUE(p->Syukei2Text->isVisible());
    EXPECT_EQ(p->Syukei2Text->text(), S("145.80*0.01"));
    p->Syukei2Text->setText(QString());
    QTest::keyClicks(p->Syukei2Text, S("145.80*0.5"));
    enter(p->Syukei2Text);
    ASSERT_TRUE(p->TaniTextCombo->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 9), S("72.90__"));
    QTest::keyClicks(p->TaniTextCombo->lineEdit(), S("m2"));
    enter(p->TaniTextCombo->lineEdit());
    EXPECT_FALSE(p->TaniTextCombo->isVisible());
    EXPECT_EQ(g->Col(), 10);
    g->setRow(3);
    EXPECT_EQ(g->TextMatrix(2, 10), S("↓003"));
    enter(g->view());
    EXPECT_EQ(g->TextMatrix(3, 11), S("(003)    120.00__") + QChar(13) + S("(002)     72.90__"));
    EXPECT_EQ(g->TextMatrix(3, 12), S("192.90__"));
    EXPECT_EQ(g->TextMatrix(2, 12), S("0.00__"));
    EXPECT_NEAR(g->RowHeight(3), 1.5 * g->RowHeight(0), 15);
    EXPECT_EQ(g->Row(), 2);

    // 集計表閉じる with the editor open only gives it the focus back.
    g->setCol(7);
    enter(g->view());
    ASSERT_TRUE(p->Syukei2Text->isVisible());
    s->ComSyukeyEnd_Click();
    EXPECT_EQ(totals(), s);
    EXPECT_TRUE(p->Syukei2Text->hasFocus());
    EXPECT_FALSE(exists(fileRel()));
    QTest::keyClick(p->Syukei2Text, Qt::Key_Escape);
    EXPECT_FALSE(p->Syukei2Text->isVisible());

    // Leaving saves; entering again shows the same table.
    QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(s->SYUKEYTab->isVisible());
    EXPECT_FALSE(p->isVisible());
    ASSERT_TRUE(exists(fileRel()));
    totals::Syukei2Table saved;
    ASSERT_EQ(totals::Syukei2data_INP(koji, saved), totals::Syukei2Read::Read);
    EXPECT_EQ(saved.kmk[1].rows[2].Kei2, S("192.90__"));
    QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(p->LabelKamokuName->text(), S("木工事"));
    EXPECT_EQ(p->logic().table(), saved);
    s->ComSyukeyEnd_Click();
    QApplication::processEvents();
    EXPECT_NE(start(), nullptr);
}

TEST_F(Syukei2Screen, TheUnitBoxTakesWhatIsTypedAndTheRowShowsWhatItKeepsAtOnce)
{
    totals::Syukei2Picture* p = showInteriorTable();
    ASSERT_NE(p, nullptr);
    FlexGrid* g = p->Syukei2Grid;
    QComboBox* unit = p->TaniTextCombo;
    EXPECT_EQ(unit->completer(), nullptr);  // typed text is never completed from the list
    auto convert = [&](int row, const QString& siki) {
        ASSERT_NO_FATAL_FAILURE(openFormulaBox(p, row));
        QTest::keyClicks(p->Syukei2Text, siki);
        enter(p->Syukei2Text);
        ASSERT_TRUE(unit->isVisible());
        EXPECT_TRUE(unit->lineEdit()->hasFocus());
    };
    MsgScript none;  // no "単位が違います。" on the way

    // Row 2 (145.80) with 100*0.5 into 枚: it keeps 45.80, shown as soon as the unit is in.
    convert(2, S("100*0.5"));
    typeAsUser(unit->lineEdit(), S("枚"));
    enter(unit->lineEdit());
    EXPECT_EQ(g->TextMatrix(2, 8), S("枚"));
    EXPECT_EQ(g->TextMatrix(2, 12), S("45.80__"));
    EXPECT_EQ(g->Col(), 10);
    enter(g->view());  // into itself
    EXPECT_EQ(g->TextMatrix(2, 12), S("50.00__"));

    // Row 3: the box offers 枚 selected, so typing 枚 again gives 枚, not 枚枚.
    convert(3, S("120*2"));
    EXPECT_EQ(unit->currentText(), S("枚"));
    EXPECT_EQ(unit->lineEdit()->selectedText(), S("枚"));
    typeAsUser(unit->lineEdit(), S("枚"));
    EXPECT_EQ(unit->currentText(), S("枚"));
    enter(unit->lineEdit());
    EXPECT_EQ(g->TextMatrix(3, 12), S("0.00__"));
    g->setRow(2);
    EXPECT_EQ(g->TextMatrix(3, 10), S("↑002"));
    enter(g->view());
    EXPECT_EQ(g->TextMatrix(2, 11), S("(002)     50.00__") + QChar(13) + S("(003)    240.00__"));
    EXPECT_EQ(g->TextMatrix(2, 12), S("290.00__"));
    EXPECT_EQ(g->TextMatrix(3, 12), S("0.00__"));
}

// Presses in the grid while the formula box or the unit box is open act for the row the box
// was opened on, never for the row pressed: a formula the evaluator takes is stored there and
// the unit box opens over that row's 新単位; an empty unit box keeps the focus and its row, and
// Enter stores the unit there. The row pressed stays as it was, in the grid and in the file.
TEST_F(Syukei2Screen, PressesInTheGridActForTheRowTheOpenBoxWasOpenedOn)
{
    totals::Syukei2Picture* p = showInteriorTable();
    ASSERT_NE(p, nullptr);
    FlexGrid* g = p->Syukei2Grid;
    QComboBox* unit = p->TaniTextCombo;
    const totals::Syukei2Rec row3 = p->logic().rec(3);
    QStringList row3Cells;
    for (int c = 0; c < g->Cols(); ++c) row3Cells << g->TextMatrix(3, c);
    auto cellTopLeft = [&](int row, int col) {
        const QRect r = g->view()->visualRect(g->view()->model()->index(row, col));
        return g->view()->viewport()->mapTo(p, r.topLeft());
    };
    MsgScript none;

    // The formula box over row 2: the presses on row 3 store its formula in row 2.
    ASSERT_NO_FATAL_FAILURE(openFormulaBox(p, 2));
    QTest::keyClicks(p->Syukei2Text, S("100*0.5"));
    pressAlongGridRow(g, 3, 9, 11);
    EXPECT_FALSE(p->Syukei2Text->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 7), S("100*0.5"));
    EXPECT_EQ(g->TextMatrix(2, 9), S("50.00__"));
    ASSERT_TRUE(unit->isVisible());
    EXPECT_LE((unit->pos() - cellTopLeft(2, 8)).manhattanLength(), 2);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 8);

    // The unit box, empty, over row 2: the presses give it the focus back on its row; Enter
    // stores the unit typed in row 2.
    unit->lineEdit()->clear();
    pressAlongGridRow(g, 3, 9, 11);
    ASSERT_TRUE(unit->isVisible());
    EXPECT_TRUE(unit->lineEdit()->hasFocus());
    EXPECT_EQ(unit->pos(), cellTopLeft(2, 8));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 8);
    EXPECT_EQ(g->RowSel(), 2);
    EXPECT_EQ(g->ColSel(), 8);
    typeAsUser(unit->lineEdit(), S("枚"));
    enter(unit->lineEdit());
    EXPECT_FALSE(unit->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 8), S("枚"));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 10);

    for (int c = 0; c < g->Cols(); ++c) EXPECT_EQ(g->TextMatrix(3, c), row3Cells[c]) << c;
    EXPECT_EQ(p->logic().rec(3), row3);
    // Leaving the view saves the table: row 2 converted, row 3 as it was.
    auto* s = qobject_cast<frmKDMsiageSYUKEY*>(p->window());
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
    QApplication::processEvents();
    totals::Syukei2Table saved;
    ASSERT_EQ(totals::Syukei2data_INP(koji, saved), totals::Syukei2Read::Read);
    const totals::Syukei2Rec& r2 = saved.kmk[1].rows[1];
    EXPECT_EQ(r2.HenkanSiki, S("100*0.5"));
    EXPECT_EQ(r2.HenkanAtai, S("50.00__"));
    EXPECT_EQ(r2.SinTani, S("枚"));
    EXPECT_EQ(saved.kmk[1].rows[2], row3);
    s->ComSyukeyEnd_Click();
    QApplication::processEvents();
}

// A row whose 摘要 holds no digit offers 189.31*0.0; *1.05 typed after it and Entered is
// stored with its value 0.00, and the unit box opens over the row's 新単位 with the focus.
// The unit Entered then reaches the file with the formula.
TEST_F(Syukei2Screen, AFormulaWorthZeroTypedAfterTheDefaultIsStoredAndTheUnitBoxOpens)
{
    auto data = std::make_unique<core::KsanGyoData>();
    data->at(3, 1) = item("内装", "塗装", "EP塗り", "m2", "189.31__");
    core::DKaz dKaz;
    ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("004"), S("室4"), S("1F"), QStringLiteral("1"), *data, dKaz),
              core::FileStatus::Ok);
    for (QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        setScreenPixels(size);
        totals::Syukei2Picture* p = showInteriorTable();
        ASSERT_NE(p, nullptr);
        FlexGrid* g = p->Syukei2Grid;
        int r = 0;
        for (int i = 1; i <= p->logic().rowCount(); ++i)
            if (p->logic().rec(i).SmkName == S("塗装")) r = i;
        ASSERT_GT(r, 0);
        MsgScript none;
        ASSERT_NO_FATAL_FAILURE(openFormulaBox(p, r));
        EXPECT_EQ(p->Syukei2Text->text(), S("189.31*0.0"));
        p->Syukei2Text->end(false);
        typeAsUser(p->Syukei2Text, S("*1.05"));
        enter(p->Syukei2Text);
        EXPECT_FALSE(p->Syukei2Text->isVisible());
        EXPECT_EQ(g->TextMatrix(r, 7), S("189.31*0.0*1.05"));
        EXPECT_EQ(g->TextMatrix(r, 9), S("0.00__"));
        ASSERT_TRUE(p->TaniTextCombo->isVisible());
        EXPECT_TRUE(p->TaniTextCombo->lineEdit()->hasFocus());
        EXPECT_EQ(g->Row(), r);
        EXPECT_EQ(g->Col(), 8);
        auto* s = qobject_cast<frmKDMsiageSYUKEY*>(p->window());
        ASSERT_NE(s, nullptr);
        shot(s, QStringLiteral("syukei2_zero_formula_%1x%2.png").arg(size.width()).arg(size.height()));
        typeAsUser(p->TaniTextCombo->lineEdit(), S("m3"));
        enter(p->TaniTextCombo->lineEdit());
        EXPECT_EQ(g->TextMatrix(r, 8), S("m3"));
        EXPECT_EQ(g->TextMatrix(r, 12), S("0.00__"));
        enter(g->view());  // the move into itself
        QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
        QApplication::processEvents();
        const totals::Syukei2Rec saved = savedInteriorRow(r);
        EXPECT_EQ(saved.HenkanSiki, S("189.31*0.0*1.05"));
        EXPECT_EQ(saved.HenkanAtai, S("0.00__"));
        EXPECT_EQ(saved.SinTani, S("m3"));
        s->ComSyukeyEnd_Click();
        QApplication::processEvents();
        ASSERT_NE(start(), nullptr);
        // The next size builds the table afresh.
        ASSERT_TRUE(plat::removeFile(koji + QStringLiteral("Syukei2Dat.t6d")));
    }
}

// The window's close does what 集計表閉じる does: the conversion and unit Entered in this
// visit reach Syukei2Dat.t6d, the merged master files go, and so does the window, the last one
// shown, with which the program ends.
TEST_F(Syukei2Screen, ClosingTheWindowSavesTheTableAndRemovesTheMergedFiles)
{
    totals::Syukei2Picture* p = showInteriorTable();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(convertRow(p, 1, S("10*0.5"), S("kg")));
    EXPECT_EQ(p->Syukei2Grid->TextMatrix(1, 9), S("5.00__"));
    EXPECT_FALSE(exists(fileRel()));
    ASSERT_TRUE(mergedFilesExist());
    QSignalSpy noneLeft(&forms(), &FormManager::allUnloaded);
    MsgScript none;
    totals()->close();
    QApplication::processEvents();
    EXPECT_EQ(totals(), nullptr);
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(noneLeft.count(), 1);
    EXPECT_TRUE(noMergedFile());
    const totals::Syukei2Rec r = savedInteriorRow(1);
    EXPECT_EQ(r.HenkanSiki, S("10*0.5"));
    EXPECT_EQ(r.HenkanAtai, S("5.00__"));
    EXPECT_EQ(r.SinTani, S("kg"));
    EXPECT_EQ(r.Kei2, r.Kei1);  // the move was never completed: the row keeps its whole value
}

// Text typed and not Entered in the formula box or the unit box keeps the window on a close:
// the box stays open with its text and the focus, no file is written and the merged files
// stay. Enter then stores the text, and the next close saves it.
TEST_F(Syukei2Screen, ClosingTheWindowWithTextTypedInABoxKeepsTheWindowTheBoxAndItsText)
{
    for (const bool unitBox : {false, true}) {
        SCOPED_TRACE(unitBox ? "the unit box" : "the formula box");
        QFile::remove(drives->real(fileRel()));
        totals::Syukei2Picture* p = showInteriorTable();
        ASSERT_NE(p, nullptr);
        frmKDMsiageSYUKEY* s = totals();
        ASSERT_NO_FATAL_FAILURE(openFormulaBox(p, 1));
        typeAsUser(p->Syukei2Text, S("10*0.5"));
        QLineEdit* box = p->Syukei2Text;
        QString typed = S("10*0.5");
        if (unitBox) {
            enter(p->Syukei2Text);
            box = p->TaniTextCombo->lineEdit();
            typeAsUser(box, S("kg"));
            typed = S("kg");
        }
        {
            MsgScript none;
            s->close();
            QApplication::processEvents();
        }
        ASSERT_EQ(totals(), s);
        EXPECT_TRUE(s->isVisible());
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), typed);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_FALSE(exists(fileRel()));
        EXPECT_TRUE(mergedFilesExist());
        if (!unitBox) shot(s, QStringLiteral("totals_close_kept_1024x768.png"));

        enter(box);
        if (!unitBox) {
            ASSERT_TRUE(p->TaniTextCombo->isVisible());
            typeAsUser(p->TaniTextCombo->lineEdit(), S("kg"));
            enter(p->TaniTextCombo->lineEdit());
        }
        s->close();
        QApplication::processEvents();
        EXPECT_EQ(totals(), nullptr);
        EXPECT_TRUE(noMergedFile());
        const totals::Syukei2Rec r = savedInteriorRow(1);
        EXPECT_EQ(r.HenkanSiki, S("10*0.5"));
        EXPECT_EQ(r.SinTani, S("kg"));
    }
}

// A close whose save fails (a folder stands where Syukei2Dat.t6d goes) tells it, then asks
// whether to close without saving: No keeps the window with the table and the merged files as
// they were, Yes lets the window go and removes the merged files.
TEST_F(Syukei2Screen, AFailedSaveOnClosingAsksAndNoKeepsTheWindowWhileYesClosesIt)
{
    totals::Syukei2Picture* p = showInteriorTable();
    ASSERT_NE(p, nullptr);
    frmKDMsiageSYUKEY* s = totals();
    ASSERT_NO_FATAL_FAILURE(convertRow(p, 1, S("10*0.5"), S("kg")));
    ASSERT_TRUE(QDir().mkpath(drives->real(fileRel() + QStringLiteral("/held"))));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("Syukei2Dat.t6d）を保存できませんでした"));
        msgs.expect(plat::vbNo, plat::kCloseWithoutSavingText);
        s->close();
        QApplication::processEvents();
        ASSERT_EQ(msgs.shown.size(), 2u);
        EXPECT_EQ(msgs.shown[1].style, int(plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2));
    }
    ASSERT_EQ(totals(), s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(mergedFilesExist());
    EXPECT_EQ(p->Syukei2Grid->TextMatrix(1, 7), S("10*0.5"));
    EXPECT_EQ(p->logic().rec(1).SinTani, S("kg"));
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("保存できませんでした"));
        msgs.expect(plat::vbYes, plat::kCloseWithoutSavingText);
        s->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(totals(), nullptr);
    EXPECT_TRUE(noMergedFile());
    EXPECT_TRUE(QFileInfo(drives->real(fileRel())).isDir());
}

// ESC in the formula box gives the edit up: a converted row keeps its formula with its value,
// on the screen and in the file, and the screen stays.
TEST_F(Syukei2Screen, EscInTheFormulaBoxLeavesTheRowsConversionAsItWas)
{
    totals::Syukei2Picture* p = showInteriorTable();
    ASSERT_NE(p, nullptr);
    frmKDMsiageSYUKEY* s = totals();
    FlexGrid* g = p->Syukei2Grid;
    ASSERT_NO_FATAL_FAILURE(convertRow(p, 1, S("10*0.5"), S("kg")));
    enter(g->view());  // the move into itself
    EXPECT_EQ(g->TextMatrix(1, 7), S("10*0.5"));
    EXPECT_EQ(g->TextMatrix(1, 9), S("5.00__"));
    const totals::Syukei2Rec before = p->logic().rec(1);
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c) cells << g->TextMatrix(1, c);

    ASSERT_NO_FATAL_FAILURE(openFormulaBox(p, 1));
    EXPECT_EQ(p->Syukei2Text->text(), S("10*0.5"));
    typeAsUser(p->Syukei2Text, S("10*0.7"));
    {
        MsgScript none;
        QTest::keyClick(p->Syukei2Text, Qt::Key_Escape);
        QApplication::processEvents();
    }
    ASSERT_EQ(totals(), s);
    EXPECT_FALSE(p->Syukei2Text->isVisible());
    EXPECT_FALSE(p->TaniTextCombo->isVisible());
    EXPECT_TRUE(g->view()->hasFocus());
    for (int c = 0; c < g->Cols(); ++c) EXPECT_EQ(g->TextMatrix(1, c), cells[c]) << c;
    EXPECT_EQ(p->logic().rec(1), before);

    QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);  // leaving the view saves the table
    QApplication::processEvents();
    const totals::Syukei2Rec r = savedInteriorRow(1);
    EXPECT_EQ(r, before);
    EXPECT_EQ(r.HenkanSiki, S("10*0.5"));
    EXPECT_EQ(r.HenkanAtai, S("5.00__"));
}

// The formula box and the unit box go with their row's cells while the user pages the
// grid's scroll bar: out of sight while the row is out of view, over their cells with their
// text when it is paged back. A press on a row in view while the formula box is out of sight
// stores the formula in the box's row, and the unit box opens over that row's 新単位, scrolled
// back into view; Enter stores the unit there.
TEST_F(Syukei2Screen, TheBoxesGoWithTheirCellsWhenTheGridScrolls)
{
    // Room 1 with forty items of 内装 more, so that the table is taller than the grid.
    auto data = std::make_unique<core::KsanGyoData>();
    data->at(1, 1) = item("内装", "ビニル床タイル", "t=2.0", "m2", "10.50__");
    for (int r = 2; r <= 41; ++r) {
        data->at(1, r) = item("内装", "巾木", "H=60", "m", "2.00__");
        data->at(1, r).SmkMeiSiki = S("巾木%1").arg(r);
    }
    core::DKaz dKaz;
    ASSERT_EQ(core::RoomData_Out(koji, QStringLiteral("001"), S("室1"), S("1F"), QStringLiteral("1"), *data, dKaz),
              core::FileStatus::Ok);
    totals::Syukei2Picture* p = showInteriorTable();
    ASSERT_NE(p, nullptr);
    FlexGrid* g = p->Syukei2Grid;
    ASSERT_GT(g->Rows(), 40);
    QLineEdit* formula = p->Syukei2Text;
    QComboBox* unit = p->TaniTextCombo;
    MsgScript none;

    g->setRow(2);
    g->setCol(7);
    enter(g->view());
    ASSERT_TRUE(formula->isVisible());
    formula->selectAll();
    QTest::keyClicks(formula, S("100*0.5"));
    pageAwayFromBoxAndBack(formula, g, 2, 7, S("100*0.5"));

    ASSERT_TRUE(pageGridScrollBar(g, 1));
    ASSERT_TRUE(boxOutOfSight(formula));
    const int inView = g->TopRow() + 1;
    pressGridCell(g, inView, 9);
    EXPECT_FALSE(formula->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 7), S("100*0.5"));
    ASSERT_TRUE(unit->isVisible());
    EXPECT_TRUE(boxOverCell(unit, g, 2, 8));
    EXPECT_TRUE(unit->lineEdit()->hasFocus());
    EXPECT_EQ(g->Row(), 2);

    typeAsUser(unit->lineEdit(), S("枚"));  // in place of the unit offered selected
    pageAwayFromBoxAndBack(unit, g, 2, 8, S("枚"));
    enter(unit->lineEdit());
    EXPECT_FALSE(unit->isVisible());
    EXPECT_EQ(g->TextMatrix(2, 8), S("枚"));
    EXPECT_EQ(g->TextMatrix(inView, 7), QString());
}

TEST_F(Syukei2Screen, PicturesOfThePanelAtBothDisplaySizes)
{
    for (QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        setScreenPixels(size);
        frmKDMsiageSYUKEY* s = showTotals();
        ASSERT_NE(s, nullptr);
        s->ComSyukei2_Click();
        QApplication::processEvents();
        totals::Syukei2Picture* p = s->Syukei2Picture;
        // 内装 with row 2 converted and moved into row 3.
        totals::Syukei2PanelLogic& l = p->logic();
        l.KmkHenkoList_Choose(1);
        int k = 13;
        l.Syukei2Grid_RowColChange(2, totals::kColSiki);
        l.Syukei2Grid_KeyPress(k);
        l.setEditorText(S("145.80*0.5"));
        l.Syukei2Text_KeyPress(k = 13);
        l.setComboText(S("m2"));
        l.TaniTextCombo_KeyPress(k = 13);
        l.Syukei2Grid_RowColChange(3, totals::kColIdosaki);
        l.Syukei2Grid_KeyPress(k = 13);
        p->Syukei2Grid_Dsp();
        checkLayout(s);
        shot(s, QStringLiteral("syukei2_panel_%1x%2.png").arg(size.width()).arg(size.height()));
        s->ComSyukeyEnd_Click();
        QApplication::processEvents();
    }
}

TEST_F(Syukei2Screen, TheBreakdownScreenShowsTheProjectAndClosesBackToTheStartScreen)
{
    forms().Show(QString::fromLatin1(frmKDMsiageStart::kName));
    QApplication::processEvents();
    ASSERT_NE(start(), nullptr);
    start()->ComUtiwake_Click();
    QApplication::processEvents();
    auto* u = forms().form<frmKDMsiageUtiWake>(QString::fromLatin1(frmKDMsiageUtiWake::kName));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(start(), nullptr);
    EXPECT_EQ(u->Caption(), S("仕上積算「楓丸くん」内訳明細書"));
    EXPECT_EQ(u->UwkTreeView1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = frmKDMsiageUtiWake::node(u->UwkTreeView1, QStringLiteral("Kojimei"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), S("二次工事"));
    EXPECT_FALSE(u->DragPicture->isVisible());
    EXPECT_TRUE(u->GridGomIn->isVisible());
    EXPECT_LE(u->LabelGomIn->fontMetrics().horizontalAdvance(u->LabelGomIn->text().trimmed()), u->LabelGomIn->width());
    // The stamp list stays whole on the screen, beside the tree.
    for (QWidget* w : {static_cast<QWidget*>(u->LabelGomIn), static_cast<QWidget*>(u->GridGomIn),
                       static_cast<QWidget*>(u->InpText)}) {
        EXPECT_TRUE(u->rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_FALSE(w->geometry().intersects(u->UwkTreeView1->geometry())) << w->objectName().toStdString();
    }
    EXPECT_FALSE(u->TreeView1->geometry().intersects(u->UwkTreeView1->geometry()));
    shot(u, QStringLiteral("utiwake.png"));
    u->close();
    QApplication::processEvents();
    EXPECT_EQ(forms().form(QString::fromLatin1(frmKDMsiageUtiWake::kName)), nullptr);
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(start()->isVisible());
}

// 全科目印刷 and この科目だけ印刷 of the second-order view, with the recording printer and a
// scripted set-up dialog.
TEST_F(Syukei2Screen, PrintButtonsOfTheSecondOrderView)
{
    plat::RecordingPrinter printer;
    plat::Printer* previous = plat::printer();
    plat::setPrinter(&printer);
    frmKDMsiageSYUKEY* s = showTotals();
    ASSERT_NE(s, nullptr);
    QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(s->Syukei2Picture->isVisible());
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("全科目の２次集計表を印刷します。よろしいですか？"));
        printer.dialog.push_back({{true, {}}, printer.current});
        QTest::mouseClick(s->ComSyukeyALLinsatu, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(printer.documents.size(), 1u);
        ASSERT_EQ(printer.documents[0].pages.size(), 1u);
        QStringList texts;
        for (const plat::PrintCmd& c : printer.documents[0].pages[0].cmds) texts << c.text;
        EXPECT_TRUE(texts.contains(S("仕上積算 №01 木工事 ２次集計表")));
        EXPECT_TRUE(texts.contains(S("仕上積算 №02 内装 ２次集計表")));
        EXPECT_TRUE(texts.contains(S(" 工事名：二次工事")));
        EXPECT_TRUE(s->PrintTyu->comPrintStop()->isVisible());
    }
    {
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("２次集計表の木工事だけを印刷します。よろしいですか？"));
        printer.dialog.push_back({{true, {}}, printer.current});
        QTest::mouseClick(s->Syukei2Picture->ComKMKinsatu, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(printer.documents.size(), 2u);
        QStringList texts;
        for (const plat::PrintCmd& c : printer.documents[1].pages.at(0).cmds) texts << c.text;
        EXPECT_TRUE(texts.contains(S("仕上積算 №01 木工事 ２次集計表")));
        EXPECT_FALSE(texts.contains(S("仕上積算 №02 内装 ２次集計表")));
    }
    QTest::mouseClick(s->PrintTyu->comPrintStop(), Qt::LeftButton);
    EXPECT_FALSE(s->PrintTyu->comPrintStop()->isVisible());
    EXPECT_EQ(printer.purges, 1);
    s->ComSyukeyEnd_Click();
    QApplication::processEvents();
    plat::setPrinter(previous);
}

// A project whose part-name file holds 天井仕上 (wider than a rename gives): the totals' tabs
// and print buttons show it whole at both display sizes, the second-order rows of 天井 carry it
// as their 部位 in Syukei2Dat.t6d, and the second-order view shows it.
TEST_F(Syukei2Screen, AWiderCaptionShowsWholeOnTheTabsAndButtonsAndIsStoredInTheRows)
{
    drives->writeBytes(dataRel + QStringLiteral("/PosName.T6d"),
                       plat::cp932::encode(S("\"床\"\r\n\"巾木\"\r\n\"壁\"\r\n\"壁見切\"\r\n\"天井仕上\"\r\n")));
    for (QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        setScreenPixels(size);
        frmKDMsiageSYUKEY* s = showTotals();
        ASSERT_NE(s, nullptr);
        s->SYUKEYTab->setTab(4);
        QApplication::processEvents();
        EXPECT_EQ(s->SYUKEYTab->TabCaption(4), S("天井仕上"));
        const QTabBar* bar = s->SYUKEYTab->findChild<QTabBar*>();
        for (int t = 0; t < 5; ++t) {
            const QRect r = bar->tabRect(t);
            EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(s->SYUKEYTab->TabCaption(t)) + 8) << t;
            EXPECT_LE(r.right(), bar->width()) << t;
        }
        EXPECT_EQ(s->ComSyukeyECHinsatu[4]->text(), S("天井仕上だけ印刷"));
        EXPECT_EQ(s->ComSyukeyALLinsatu->text(), S("床～天井仕上印刷"));
        for (QPushButton* b : {s->ComSyukeyECHinsatu[4], s->ComSyukeyALLinsatu}) {
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
            EXPECT_TRUE(s->rect().contains(b->geometry())) << b->text().toStdString();
        }
        EXPECT_FALSE(s->ComSyukeyALLinsatu->geometry().intersects(s->ComSyukei2->geometry()));
        EXPECT_FALSE(s->ComSyukeyALLinsatu->geometry().intersects(s->ComSyukeyEnd->geometry()));
        shot(s, QStringLiteral("totals_tabs_%1x%2.png").arg(size.width()).arg(size.height()));

        // The second-order view: 木工事's row of 野縁 is the ceiling's.
        QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
        QApplication::processEvents();
        totals::Syukei2Picture* p = s->Syukei2Picture;
        ASSERT_TRUE(p->isVisible());
        EXPECT_EQ(p->LabelKamokuName->text(), S("木工事"));
        EXPECT_EQ(p->Syukei2Grid->TextMatrix(1, 2), S("天井仕上"));
        // On one line: the 部位 column is as wide as the caption.
        EXPECT_GE(p->Syukei2Grid->ColWidth(2), textWidthTw(p->Syukei2Grid->font(), S("天井仕上*")));
        shot(s, QStringLiteral("totals_tabs_syukei2_%1x%2.png").arg(size.width()).arg(size.height()));
        QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
        QApplication::processEvents();
        s->ComSyukeyEnd_Click();
        QApplication::processEvents();
    }
    totals::Syukei2Table saved;
    ASSERT_EQ(totals::Syukei2data_INP(koji, saved), totals::Syukei2Read::Read);
    ASSERT_GE(saved.kmk.size(), 2u);
    ASSERT_EQ(saved.kmk[0].rows.size(), 1u);
    EXPECT_EQ(saved.kmk[0].rows[0].Bui, S("天井仕上"));
    EXPECT_EQ(saved.kmk[0].rows[0].SmkName, S("野縁"));
    for (const totals::Syukei2Rec& r : saved.kmk[1].rows) EXPECT_NE(r.Bui, S("天井仕上")) << r.SmkName.toStdString();
    EXPECT_TRUE(drives->readBytes(fileRel()).contains(plat::cp932::encode(S("\r\n\"天井仕上\",\""))));
}
