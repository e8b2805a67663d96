// The totals screen on a filled project: the five part tabs and their tables, the merge of
// item columns through the grid, closing with the button, ESC and Enter, and pictures of the
// 床 tab at the two display sizes.
#include "start_fixture.h"

#include "core/roomstore.h"
#include "totals/fixture.h"
#include "totals/syukei1model.h"
#include "totals/ui/syukei2picture.h"
#include "printing/ui/printtyupanel.h"
#include "support/msg_script.h"
#include "support/real_box.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

using namespace plat::ui;
using totals_test::item;
using totals_test::S;

namespace {

// Formats a rectangle as " (x,y wxh)" to append to failure messages, with a leading space so it
// can follow another; for example, QRect(10,20,300,40) gives " (10,20 300x40)".
std::string rectText(const QRect& r)
{
    return QStringLiteral(" (%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Fixture that builds one project of six rooms on top of the start-screen fixture, so every test
// opens the totals screen on the same files.
class TotalsScreen : public StartScreenTest {
protected:
    // Project folder relative to the drive root; later used to address room files through drives
    // and to compare the whole tree's bytes.
    const QString dataRel = QStringLiteral("C/KDM_siageデータ/t6d_001_集計工事");

    // Order matters: base SetUp and install first, then the project and state fields, because
    // RoomData_Out below writes into state().project.KojiFolder.
    void SetUp() override
    {
        StartScreenTest::SetUp();
        install();
        project(1, QStringLiteral("集計工事"), QStringLiteral("2024_06_10"), QStringLiteral("標準"));
        core::AppState& s = st();
        s.store.ProgDrv = QStringLiteral("C:");
        s.project.KojiFolder = QStringLiteral("C:\\KDM_siageデータ\\t6d_001_集計工事\\");
        s.project.KojiName = QStringLiteral("集計工事");
        s.project.KojiNo = QStringLiteral("001");
        s.master.MasterFolder = QStringLiteral("T6M001_標準");
        // The master lives under the project folder in the master folder named just above; KmkName
        // gets a single record.
        const QString kmk = dataRel + QStringLiteral("/T6M001_標準/JKkmk001");
        writeRecord(kmk + QStringLiteral("/KmkName.t6d"), {S("内装工事")});
        QString master;
        // Four master items in this order; the 床 table lists master items in this order (columns
        // 3, 4 and 5 in the first test). Each record has twelve fields, the fifth being 3200.
        const char* names[][4] = {{"F01", "ビニル床タイル", "t=2.0 300角", "m2"},
                                  {"F02", "長尺塩ビシート", "t=2.5", "m2"},
                                  {"F03", "フローリング", "t=15", "m2"},
                                  {"F04", "床点検口", "450角", "箇所"}};
        for (auto& n : names)
            master += core::SeqWriter::formatRecord({S(n[0]), S(n[1]), S(n[2]), S(n[3]), QStringLiteral("3200"),
                                                     QString(), QString(), QString(), QString(), QString(),
                                                     QString(), QString()});
        // The master text is encoded with cp932 before it is written as raw bytes.
        drives->writeBytes(kmk + S("/床/SMKmaster.T6d"), plat::cp932::encode(master));
        // Six rooms: numbers 1 to 3 on 1F, 4 to 6 on 2F; the room name also appears in the grid's
        // room rows and in messages.
        const char* rooms[][2] = {{"事務室", "1F"}, {"会議室", "1F"}, {"応接室", "1F"}, {"倉庫", "2F"},
                                  {"社長室", "2F"}, {"給湯室", "2F"}};
        // Room n gets quantity "10n.50__"; for example, n = 3 gives "30.50__". Odd rooms hold
        // ビニル床タイル, so its total is 10.50 + 30.50 + 50.50 = 91.50. Even rooms hold 長尺塩ビシート, so its
        // total is 20.50 + 40.50 + 60.50 = 121.50.
        for (int n = 1; n <= 6; ++n) {
            auto data = std::make_unique<core::KsanGyoData>();
            const QString q = QStringLiteral("%1.50__").arg(10 * n);
            data->at(1, 1) = item("内装工事", n % 2 ? "ビニル床タイル" : "長尺塩ビシート",
                                  n % 2 ? "t=2.0 300角" : "t=2.5", "m2", qPrintable(q));
            // Only room 3 has フローリング, with three decimals, so the column total keeps them: 12.345.
            data->at(1, 2) = item("内装工事", "フローリング", "t=15", "m2", n == 3 ? "12.345_" : "");
            // The rooms' unit ヶ所 differs from the master's 箇所. The first test checks what the unit
            // row shows for this column.
            data->at(1, 3) = item("内装工事", "床点検口", "450角", "ヶ所", "1.00__");
            // 防塵塗装 is not in the master, so it takes the column after the master items: 3.00 in
            // each of six rooms gives 18.00.
            data->at(1, 4) = item("内装工事", "防塵塗装", "", "m2", "3.00__");
            // Part 3 item; 48.60 × 6 = 291.60 is the total checked on SYUKEYGrid[2].
            data->at(3, 1) = item("内装工事", "ビニルクロス", "不燃 1級", "m2", "48.60__");
            core::DKaz dKaz;
            // ASSERT_EQ here ends SetUp on the first room that fails to write. The room number is
            // made three digits: room 1 is "001".
            ASSERT_EQ(core::RoomData_Out(core::state().project.KojiFolder,
                                         core::threeDigits(n), S(rooms[n - 1][0]),
                                         S(rooms[n - 1][1]), QStringLiteral("1"), *data, dKaz),
                      core::FileStatus::Ok);
        }
    }
    // Everything a user must read fits and nothing overlaps.
    void checkLayout(frmKDMsiageSYUKEY* s)
    {
        // The tab must lie inside the screen. Each top button must fit its text with 8 px to spare
        // and end above the tab. Neighbouring buttons must not overlap.
        const QRect screenRect = s->rect();
        EXPECT_TRUE(screenRect.contains(s->SYUKEYTab->geometry())) << rectText(screenRect) << rectText(s->SYUKEYTab->geometry());
        QPushButton* row[] = {s->ComSyukeyEnd, s->ComSyukeyALLinsatu, s->ComSyukei2, s->ComTogoEnd};
        for (QPushButton* b : row) {
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->text().toStdString();
            EXPECT_LE(b->geometry().bottom(), s->SYUKEYTab->y()) << b->text().toStdString();
            EXPECT_GE(b->y(), 0);
        }
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(row[i]->geometry().intersects(row[i + 1]->geometry()));
        EXPECT_FALSE(row[2]->geometry().intersects(s->ComTogoEnd->geometry()));
        // Page 0's print button must fit its text and sit above the grid, and the grid must lie
        // inside page 0.
        FlexGrid* g = s->SYUKEYGrid[0];
        QPushButton* p = s->ComSyukeyECHinsatu[0];
        EXPECT_LE(p->fontMetrics().horizontalAdvance(p->text()) + 8, p->width());
        EXPECT_LE(p->geometry().bottom(), g->y());
        EXPECT_TRUE(s->SYUKEYTab->page(0)->rect().contains(g->geometry()))
            << rectText(s->SYUKEYTab->page(0)->rect()) << rectText(g->geometry());
        // The tab captions.
        for (int t = 0; t < 5; ++t) EXPECT_EQ(s->SYUKEYTab->TabCaption(t), core::partName(t + 1));
    }
};

}  // namespace

// Opens the totals screen with no scripted messages, so it must open without asking anything.
TEST_F(TotalsScreen, ShowsTheFirstOrderTablesOnFivePartTabs)
{
    frmKDMsiageSYUKEY* s = showTotals();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Caption(), S("仕上積算「楓丸くん」集計表 工事名［集計工事]"));
    EXPECT_TRUE(s->SYUKEYTab->isVisible());
    EXPECT_FALSE(s->ProgressBar->isVisible());
    EXPECT_FALSE(s->ComTogoEnd->isVisible());
    EXPECT_TRUE(s->ComSyukeyALLinsatu->isEnabled());
    EXPECT_TRUE(s->ComSyukei2->isEnabled());
    EXPECT_EQ(s->ComSyukeyALLinsatu->text(), S("床～天井印刷"));
    EXPECT_EQ(s->ComSyukeyECHinsatu[0]->text(), S("床だけ印刷"));
    FlexGrid* g = s->SYUKEYGrid[0];
    // Room n's row is 8 + n; for example, room 6 (給湯室) is row 14. Row 3 holds item names, row 6
    // units, row 7 merge marks and row 8 totals.
    EXPECT_EQ(g->Rows(), 6 + 10);
    EXPECT_EQ(g->Cols(), 5 + 4);
    // Master order, then the item the master does not know.
    EXPECT_EQ(g->TextMatrix(3, 3), S("ビニル床タイル"));
    EXPECT_EQ(g->TextMatrix(3, 4), S("長尺塩ビシート"));
    EXPECT_EQ(g->TextMatrix(3, 5), S("フローリング"));
    EXPECT_EQ(g->TextMatrix(6, 6), S("ｶ所"));
    EXPECT_EQ(g->TextMatrix(1, 7), QString());
    EXPECT_EQ(g->TextMatrix(3, 7), S("防塵塗装"));
    EXPECT_EQ(g->TextMatrix(8, 3), S("91.50"));   // 10.50 + 30.50 + 50.50
    EXPECT_EQ(g->TextMatrix(8, 5), S("12.345"));
    EXPECT_EQ(g->TextMatrix(9, 3), S("10.50"));
    // Room 2 has the sheet rather than the tile, so its tile cell stays empty.
    EXPECT_EQ(g->TextMatrix(10, 3), QString());
    EXPECT_EQ(g->TextMatrix(14, 2), S("給湯室"));
    EXPECT_EQ(g->TextMatrix(14, 0), S("006"));
    EXPECT_EQ(s->SYUKEYGrid[2]->TextMatrix(3, 3), S("ビニルクロス"));
    EXPECT_EQ(s->SYUKEYGrid[2]->TextMatrix(8, 3), S("291.60"));
    // One dummy master file per part exists while the screen is open; closing the screen removes
    // them, as the ESC test checks.
    for (int p = 1; p <= 5; ++p)
        EXPECT_TRUE(exists(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY0%1.t6d").arg(p)));

    // processEvents lets the tab switch update visibility; only the current tab's grid and print
    // button show.
    s->SYUKEYTab->setTab(2);
    QApplication::processEvents();
    EXPECT_TRUE(s->SYUKEYGrid[2]->isVisible());
    EXPECT_TRUE(s->ComSyukeyECHinsatu[2]->isVisible());
    EXPECT_FALSE(s->ComSyukeyECHinsatu[0]->isVisible());
    EXPECT_EQ(s->ComSyukeyECHinsatu[2]->text(), S("壁だけ印刷"));
}

// Room 4 is read back, given a unitless item and written again. Opening must then show exactly one
// message naming room, part, item and quantity, and leave the tables unchanged.
TEST_F(TotalsScreen, AnItemWithoutAUnitIsToldOnceAndTheTablesAreAsBefore)
{
    // Room 4 (倉庫) also holds 床清掃 without a unit, 38.88 m² of it, from an older file.
    auto rows = std::make_unique<core::KsanGyoData>();
    QString name, floor, bySu;
    core::DKaz dKaz;
    (void)core::RoomData_INP(core::state().project.KojiFolder, QStringLiteral("004"), name, floor, bySu, *rows, dKaz);
    ASSERT_EQ(name, S("倉庫"));
    rows->at(1, 5) = item("内装工事", "床清掃", "", "", "38.88__");
    ASSERT_EQ(core::RoomData_Out(core::state().project.KojiFolder, QStringLiteral("004"), name, floor, bySu,
                                 *rows, dKaz),
              core::FileStatus::Ok);
    frmKDMsiageSYUKEY* s = nullptr;
    {
        // The script answers the expected box with OK; shown is checked inside the scope, while
        // msg still exists.
        MsgScript msg;
        msg.expect(plat::vbOK, S("部屋004［倉庫］ 床：床清掃　38.88"));
        s = showTotals();
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, S("集計表"));
    }
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->SYUKEYTab->isVisible());
    // The 床 table as without the row: four master items and the one it does not know.
    FlexGrid* g = s->SYUKEYGrid[0];
    EXPECT_EQ(g->Cols(), 5 + 4);
    for (int c = 3; c < g->Cols(); ++c) EXPECT_NE(g->TextMatrix(3, c), S("床清掃")) << c;
    EXPECT_EQ(g->TextMatrix(8, 3), S("91.50"));
    // 18.00 is still 3.00 × 6 for 防塵塗装, so the new row added nothing to the table.
    EXPECT_EQ(g->TextMatrix(8, 7), S("18.00"));
}

TEST_F(TotalsScreen, MergeAndUndoThroughTheGrid)
{
    frmKDMsiageSYUKEY* s = showTotals();
    FlexGrid* g = s->SYUKEYGrid[0];
    // Clicking a total cell marks its column as target (◎) and shows ComTogoEnd; a second total
    // cell becomes a source (◯).
    clickCell(g, 8, 5);  // the total of フローリング: the target
    EXPECT_EQ(g->TextMatrix(7, 5), S("◎"));
    EXPECT_TRUE(s->ComTogoEnd->isVisible());
    clickCell(g, 8, 3);
    EXPECT_EQ(g->TextMatrix(7, 3), S("◯"));
    QTest::mouseClick(s->ComTogoEnd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(s->ComTogoEnd->isVisible());
    // ComTogoEnd writes the sum into the target's mark row: 91.50 + 12.345 = 103.845. It is
    // written in the quantity form with trailing "_", and the same value is kept in TogoAtai(1,
    // 3).
    EXPECT_EQ(g->TextMatrix(7, 5), S("103.845_"));  // 91.50 + 12.345, three decimals
    EXPECT_EQ(g->TextMatrix(7, 3), S("→003"));
    EXPECT_EQ(s->logic().TogoAtai(1, 3), S("103.845_"));
    shot(s, QStringLiteral("totals_merged_1024x768.png"));

    // Clicking the merged value undoes the merge, clearing both mark cells.
    clickCell(g, 7, 5);  // the merged value: undo
    EXPECT_EQ(g->TextMatrix(7, 5), QString());
    EXPECT_EQ(g->TextMatrix(7, 3), QString());
    EXPECT_TRUE(s->logic().TogoAtai(1, 1).isEmpty());
}

TEST_F(TotalsScreen, APictureOfTheFloorTabAtBothDisplaySizes)
{
    // For each display size the screen is opened fresh and closed with ComSyukeyEnd_Click before
    // the next size.
    for (QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        setScreenPixels(size);
        frmKDMsiageSYUKEY* s = showTotals();
        ASSERT_NE(s, nullptr);
        checkLayout(s);
        shot(s, QStringLiteral("totals_floor_%1x%2.png").arg(size.width()).arg(size.height()));
        s->ComSyukeyEnd_Click();
        QApplication::processEvents();
    }
}

TEST_F(TotalsScreen, EscOnTheGridAndEnterOnTheCloseButtonGoBackToTheStartScreen)
{
    frmKDMsiageSYUKEY* s = showTotals();
    // ESC goes to the grid's view widget, where the key is handled.
    QTest::keyClick(s->SYUKEYGrid[0]->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(totals(), nullptr);
    ASSERT_NE(start(), nullptr);
    // The per-part dummy files are removed when the screen closes.
    for (int p = 1; p <= 5; ++p)
        EXPECT_FALSE(exists(QStringLiteral("C/VODudoraRuvuvaz/MasterDMY0%1.t6d").arg(p)));

    s = showTotals();
    ASSERT_NE(s, nullptr);
    // Enter acts on the close button only while it has focus.
    s->ComSyukeyEnd->setFocus();
    QTest::keyClick(s->ComSyukeyEnd, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(totals(), nullptr);
    EXPECT_NE(start(), nullptr);
}

// The print buttons with the recording printer and a scripted set-up dialog.
TEST_F(TotalsScreen, PrintButtonsRunTheirQuestionsDialogAndReports)
{
    // The recording printer replaces the current one for this test and the previous one is put
    // back at the end.
    plat::RecordingPrinter printer;
    plat::Printer* previous = plat::printer();
    plat::setPrinter(&printer);
    frmKDMsiageSYUKEY* s = showTotals();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->ComSyukeyALLinsatu->isEnabled());
    QWidget* box = s->PrintTyu->PicPrintTyuu();
    QPushButton* stop = s->PrintTyu->comPrintStop();
    {
        // 床～天井 印刷: every part, neither the box nor the stop button
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("床～天井まで全部の集計表を印刷します。よろしいですか？"));
        // Each dialog entry answers one printer set-up dialog: accepted, with Printer B chosen.
        printer.dialog.push_back({{true, {}}, plat::PrinterChoice::of(S("Printer B"))});
        QTest::mouseClick(s->ComSyukeyALLinsatu, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(printer.documents.size(), 1u);
        // The all-parts print is one document with five pages.
        EXPECT_EQ(printer.documents[0].pages.size(), 5u);  // one page for each part
        EXPECT_FALSE(stop->isVisible());
        EXPECT_FALSE(box->isVisible());
    }
    {
        // 壁だけ印刷 on tab 2: the stop button stays after it
        s->SYUKEYTab->setTab(2);
        QApplication::processEvents();
        MsgScript msgs;
        msgs.expect(plat::vbOK, S("壁の集計表だけを印刷します。よろしいですか？"));
        printer.dialog.push_back({{true, {}}, plat::PrinterChoice::of(S("Printer B"))});
        QTest::mouseClick(s->ComSyukeyECHinsatu[2], Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(printer.documents.size(), 2u);
        EXPECT_EQ(printer.documents[1].pages.size(), 1u);
        EXPECT_FALSE(box->isVisible());
        ASSERT_TRUE(stop->isVisible());
        // The next dialog opens on the printer chosen the time before.
        EXPECT_EQ(printer.dialogOpenedOn.back().deviceName, S("Printer B"));  // the kept printer
        // The stop button sits directly to the right of ComSyukei2 and must fit its text with 4 px
        // to spare.
        EXPECT_EQ(stop->geometry().left(), s->ComSyukei2->geometry().right() + 1);
        EXPECT_LE(stop->fontMetrics().horizontalAdvance(stop->text()) + 4, stop->width());
        // The printing box is shown only for the layout check and the picture, then hidden again.
        s->PrintTyu->showPrinting(true);
        EXPECT_TRUE(s->rect().contains(box->geometry()));
        shot(s, QStringLiteral("totals_print.png"));
        s->PrintTyu->showPrinting(false);
    }
    {
        // Cancel at the question hides the stop button; a cancelled dialog prints nothing
        MsgScript msgs;
        // Cancel at the question prints nothing and leaves the stop button hidden.
        msgs.expect(plat::vbCancel, S("壁の集計表だけ"));
        QTest::mouseClick(s->ComSyukeyECHinsatu[2], Qt::LeftButton);
        EXPECT_FALSE(stop->isVisible());
        msgs.expect(plat::vbOK, S("壁の集計表だけ"));
        // The dialog queue is empty, so the dialog cancels and the document count stays at two.
        QTest::mouseClick(s->ComSyukeyECHinsatu[2], Qt::LeftButton);  // the dialog's script is empty: Cancel
        EXPECT_EQ(printer.documents.size(), 2u);
        EXPECT_FALSE(stop->isVisible());
    }
    s->ComSyukeyEnd_Click();
    QApplication::processEvents();
    plat::setPrinter(previous);
}

// Room 2's floor file a link: the screen tells it on opening in the program's own box (which
// fits the display), room 2's floor quantities are not in the 床 table while its wall is in
// 壁, ２次集計へ keeps the first-order tabs with a message, writing nothing, and a print of
// the tables tells again what they were made without.
TEST_F(TotalsScreen, ARoomPartThatCannotBeReadIsToldOnOpeningAndNoSecondOrderTableIsBuilt)
{
    // Room 2's floor file is moved aside and replaced by a symbolic link to it. The screen must
    // then report that file as unreadable and leave it as it is.
    const QString floor = drives->real(dataRel + S("/Room002/床.T6d"));
    const QString aside = drives->root() + QStringLiteral("/floor.T6d");
    ASSERT_TRUE(QFile::rename(floor, aside));
    ASSERT_TRUE(QFile::link(aside, floor));
    // The tree's bytes before the test, compared at the end to show that nothing was written.
    const auto before = drives->treeBytes(dataRel);
    for (QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        setScreenPixels(size);
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        // Handles the next real message box: captures its text, checks that its frame fits the
        // display, saves a picture of it and presses Return on the focused button.
        const auto boxFits = [size, tag](const QString& name, QString* text) {
            onNextBox([=](QMessageBox* box) {
                *text = box->text();
                EXPECT_LE(box->frameGeometry().width(), size.width());
                EXPECT_LE(box->frameGeometry().height(), size.height());
                EXPECT_TRUE(box->grab().save(QCoreApplication::applicationDirPath() +
                                             QStringLiteral("/totals_unread_%1_%2.png").arg(name, tag)));
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            });
        };
        frmKDMsiageSYUKEY* s = nullptr;
        QString told;
        {
            // RealBoxes in its own scope, so only the box raised on opening is a real one.
            RealBoxes real;
            boxFits(QStringLiteral("opening"), &told);
            s = showTotals();
        }
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(told.contains(S("部屋002［会議室］：床"))) << told.toStdString();
        EXPECT_TRUE(told.contains(S("Room002\\床.T6d」")));
        EXPECT_TRUE(s->SYUKEYTab->isVisible());
        checkLayout(s);
        FlexGrid* g = s->SYUKEYGrid[0];
        EXPECT_EQ(g->TextMatrix(3, 4), S("長尺塩ビシート"));
        // Row 8 + 2 is room 2 (会議室); its floor quantity is left out of the table.
        EXPECT_EQ(g->TextMatrix(8 + 2, 2), S("会議室"));
        EXPECT_EQ(g->TextMatrix(8 + 2, 4), QString());     // room 2's 20.50 is left out
        // Only rooms 4 and 6: 40.50 + 60.50 = 101.00.
        EXPECT_EQ(g->TextMatrix(8, 4), S("101.00"));       // rooms 4 and 6 only
        // Room 2's wall file is still read, so its 48.60 stays.
        EXPECT_EQ(s->SYUKEYGrid[2]->TextMatrix(8 + 2, 3), S("48.60"));
        shot(s, QStringLiteral("totals_unread_floor_%1.png").arg(tag));
        {
            RealBoxes real;
            boxFits(QStringLiteral("second_order"), &told);
            // Asking for the second-order table must show a message, keep the first-order tabs and
            // keep the button caption.
            QTest::mouseClick(s->ComSyukei2, Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_TRUE(told.contains(S("２次集計表を作りません"))) << told.toStdString();
        EXPECT_FALSE(s->Syukei2Picture->isVisible());
        EXPECT_TRUE(s->SYUKEYTab->isVisible());
        EXPECT_EQ(s->ComSyukei2->text(), S("２次集計へ"));
        // Focus goes back to the floor grid's view.
        EXPECT_EQ(s->focusWidget(), s->SYUKEYGrid[0]->view());
        {
            // A print of the tables: once it has gone, what they lack is told again.
            plat::RecordingPrinter printer;
            plat::Printer* previous = plat::printer();
            plat::setPrinter(&printer);
            MsgScript msgs;
            // Expected in order: the print question first, then, after printing, the notice
            // listing the unread file.
            msgs.expect(plat::vbOK, S("床の集計表だけを印刷します。"));
            msgs.expect(plat::vbOK, S("印刷した集計表は、次のファイルを読めないまま作ったものです。"));
            printer.dialog.push_back({{true, {}}, plat::PrinterChoice::of(S("Printer B"))});
            QTest::mouseClick(s->ComSyukeyECHinsatu[0], Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(printer.documents.size(), 1u);
            ASSERT_EQ(msgs.shown.size(), 2u);
            EXPECT_TRUE(msgs.shown[1].text.contains(S("部屋002［会議室］：床")));
            EXPECT_EQ(msgs.shown[1].title, S("集計表印刷"));
            plat::setPrinter(previous);
        }
        QTest::keyClick(s->SYUKEYGrid[0]->view(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(totals(), nullptr);
    }
    // The file tree must be byte for byte as before, and the floor file must still be a link.
    EXPECT_EQ(drives->treeBytes(dataRel), before);
    EXPECT_TRUE(QFileInfo(floor).isSymLink());
}
