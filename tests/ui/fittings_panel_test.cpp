#include "core/records.h"
#include "core/state.h"
#include "core/ui/screenfit.h"
#include "fittings/ui/doorimage.h"
#include "fittings/ui/tategupicture.h"
#include "platform/cp932.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/metrics.h"
#include "support/grid_presses.h"
#include "support/msg_script.h"
#include "support/real_box.h"
#include "support/temp_drives.h"
#include "support/typing.h"
#include "support/wait_display.h"

#include "support/qt_print.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace fittings;
using fittings::ui::TateguPicture;

namespace {

const QString kKoji = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_テスト工事\\");
const QString kKojiRel = QStringLiteral("D/KDM_siageデータ/t6d_001_テスト工事/");

// A stand-in for the start screen at the size it takes on a 1024 x 768 display: its font,
// the title text at the top right and the title picture the panel hangs from.
class FittingsPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetState();
        plat::ui::installFontSubstitutes();
        plat::ui::setScreenPixels(QSize(1024, 768));
        float w = 0, h = 0;
        core::ui::ScreenFit_FontSet(&host, core::state().fonts, w, h);
        host.setFont(plat::ui::vbFont(QStringLiteral("ＭＳ ゴシック"), core::state().fonts.FontSize_0));
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        host.setPalette(pal);

        info = new QLabel(QStringLiteral("建築内外装仕上げ積算ソフト"), &host);
        info->setAutoFillBackground(true);
        QPalette ip = info->palette();
        ip.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
        info->setPalette(ip);
        info->adjustSize();
        info->move(host.width() - int(1.1 * info->width()), 0);
        title = new QLabel(QStringLiteral("仕上積算"), &host);
        title->setAlignment(Qt::AlignCenter);
        title->setFont(plat::ui::vbFont(QStringLiteral("ＭＳ ゴシック"), 36, true));
        title->setStyleSheet(QStringLiteral("background: #305080; color: white;"));
        const int tw = host.width() - int(1.3 * info->width());
        title->setGeometry(tw / 10, QFontMetrics(host.font()).height(), tw, tw / 4);

        core::state().project.KojiFolder = kKoji;
        QByteArray file;
        file += "\"AW-1\",\"1\",\"1.8*2.0\",\"(1.8+2.0)*2\",\"1.8\"\r\n";
        file += "\"AW-2\",\"2\",\"1.8*2.1-0.9*0.65\",\"(1.8+2.1)*2\",\"1.8-0.65\"\r\n";
        file += "\"SD-1\",\"8\",\"1.8*0.45*2+0.45*0.45*3.14/2\",\"0.45*3.14+1.8*2+0.45*2\",\"0.45*2\"\r\n";
        drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), file);

        panel = new TateguPicture(&host);
        panel->setTitleImage(title);
        host.show();
    }
    void TearDown() override
    {
        plat::ui::setScreenPixels(QSize());
        core::resetState();
    }

    plat::ui::FlexGrid* grid() { return panel->TateguGrid(); }
    QWidget* gridKeys() { return grid()->view(); }
    QString cell(int row, int col) { return grid()->TextMatrix(row, col); }
    // Moves the grid's cursor as a user's arrow keys would.
    void go(int row, int col)
    {
        grid()->setRow(row);
        grid()->setCol(col);
    }
    // Clicks a cell of the grid.
    void clickCell(int row, int col)
    {
        QTableView* v = grid()->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(row, col)).center());
    }
    void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(w, k, m);
    }
    void typeInto(QWidget* w, const QString& keys) { QTest::keyClicks(w, keys); }
    void save(const QString& name)
    {
        const QString out = QCoreApplication::applicationDirPath() + u'/' + name;
        ASSERT_TRUE(host.grab().save(out)) << out.toStdString();
    }

    TempDrives drives;
    QWidget host;
    QLabel* info = nullptr;
    QLabel* title = nullptr;
    TateguPicture* panel = nullptr;
};

}  // namespace

TEST_F(FittingsPanelTest, OpensBelowTheTitleWithTheTable)
{
    // The bar the screen in front shows while the grid is filled.
    struct Bar : ScopedWaitDisplay {
        void barRange(int min, int max) override { lo = min, hi = max; }
        void barValue(int v) override { values.push_back(v); }
        void barVisible(bool v) override { shown.push_back(v); }
        int lo = -1, hi = -1;
        std::vector<int> values;
        std::vector<bool> shown;
    } bar;
    panel->ComTateguSet_Click();
    EXPECT_EQ(bar.shown, (std::vector<bool>{true, false}));  // shown while the grid was filled
    EXPECT_EQ(bar.lo, 0);
    EXPECT_EQ(bar.hi, 256);
    ASSERT_EQ(bar.values.size(), 257u);
    EXPECT_EQ(bar.values.front(), 0);
    EXPECT_EQ(bar.values.back(), 256);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->y(), title->y() + title->height());
    EXPECT_NEAR(panel->x() + panel->width() / 2, host.width() / 2, 1);
    EXPECT_LE(panel->y() + panel->height(), host.height());
    EXPECT_EQ(grid()->Rows(), 257);
    EXPECT_EQ(cell(1, 0), QStringLiteral("001"));
    EXPECT_EQ(cell(256, 0), QStringLiteral("256"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("AW-2"));
    EXPECT_EQ(cell(3, 4), QStringLiteral("0.45*3.14+1.8*2+0.45*2"));
    EXPECT_EQ(grid()->Row(), 1);
    EXPECT_EQ(grid()->Col(), 1);
    EXPECT_EQ(panel->TateguIFMLabel()->text(), tategu_help::Name);
    EXPECT_FALSE(panel->DoorTypePicture()->isVisible());
    EXPECT_FALSE(panel->TateguText()->isVisible());
    // The close button lies inside the panel, below the grid.
    const QRect end = panel->ComTateguEnd()->geometry();
    EXPECT_GE(end.top(), grid()->geometry().bottom());
    EXPECT_EQ(cell(0, 3), QStringLiteral("面積　計 算 式"));
    EXPECT_LE(end.bottom(), panel->contentsRect().bottom());
    // The door-type panel lies at the panel's right edge, inside it.
    const QRect door = panel->DoorTypePicture()->geometry();
    EXPECT_LE(door.right(), panel->contentsRect().right());
    EXPECT_LE(door.bottom(), panel->contentsRect().bottom());
}

// A click on a row's number acts as a click on the row's name: the box opens over the name,
// and moves with the next row clicked so that it never stands over another row than the
// cursor's. A click on the headings opens nothing.
TEST_F(FittingsPanelTest, AClickOnARowsNumberActsOnItsName)
{
    panel->ComTateguSet_Click();
    QLineEdit* box = panel->TateguText();
    QTableView* v = grid()->view();
    clickCell(0, 3);
    EXPECT_EQ(grid()->Row(), 1);
    EXPECT_FALSE(box->isVisible());
    for (int row : {2, 3}) {
        SCOPED_TRACE(row);
        clickCell(row, 0);
        EXPECT_EQ(grid()->Row(), row);
        EXPECT_EQ(grid()->Col(), 1);
        ASSERT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), cell(row, 1));
        const QRect r = v->visualRect(v->model()->index(row, 1));
        EXPECT_LE((box->geometry().topLeft() - v->viewport()->mapTo(panel, r.topLeft())).manhattanLength(), 2);
    }
    EXPECT_EQ(box->text(), QStringLiteral("SD-1"));
    key(box, Qt::Key_Escape);
    EXPECT_EQ(cell(3, 1), QStringLiteral("SD-1"));
}

namespace {

// What the user does after typing a name into the box over row 4 without pressing Enter.
struct TypedThen {
    const char* what;
    int row, col;  // the cell pressed; row 0: the close button 終了[ESC]
};

const TypedThen kTypedThen[] = {
    {"a press on the next row's number", 5, 0},
    {"a press on another row's formula", 2, 3},
    {"a press on the row's type cell", 4, 2},
    {"終了[ESC]", 0, 0},
};

}  // namespace

// A name typed into the box and not Entered reaches its own row whatever the user does next:
// a press on another row (its number or a cell), on the row's type cell, or 終了 stores it as
// Enter would first, and the file holds it in row 4. A name another row has is refused with
// Enter's message: the box stays open over row 4 and the file is not written.
TEST_F(FittingsPanelTest, ANameTypedAndNotEnteredReachesItsOwnRowWhateverIsPressedNext)
{
    const QString path = kKojiRel + QStringLiteral("TateguDat.t6d");
    const QByteArray before = drives.readBytes(path);
    for (const bool twice : {false, true}) {
        for (const TypedThen& c : kTypedThen) {
            SCOPED_TRACE(std::string(c.what) + (twice ? ", a name used twice" : ""));
            drives.writeBytes(path, before);
            panel->ComTateguSet_Click();
            QLineEdit* box = panel->TateguText();
            go(4, 1);
            key(gridKeys(), Qt::Key_Return);
            ASSERT_TRUE(box->isVisible());
            typeInto(box, twice ? QStringLiteral("aw-1") : QStringLiteral("sd7"));
            {
                MsgScript msg;
                if (twice) msg.expect(plat::vbOK, QStringLiteral("同じ名前があります。"));
                if (c.row == 0) QTest::mouseClick(panel->ComTateguEnd(), Qt::LeftButton);
                else pressGridCell(grid(), c.row, c.col);
            }
            if (twice) {
                ASSERT_TRUE(panel->isVisible());
                ASSERT_TRUE(box->isVisible());
                EXPECT_TRUE(box->text().isEmpty());
                EXPECT_EQ(grid()->Row(), 4);
                EXPECT_EQ(grid()->Col(), 1);
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_FALSE(panel->DoorTypePicture()->isVisible());
                QTableView* v = grid()->view();
                const QRect r = v->visualRect(v->model()->index(4, 1));
                EXPECT_LE((box->geometry().topLeft() - v->viewport()->mapTo(panel, r.topLeft())).manhattanLength(), 2);
                key(box, Qt::Key_Escape);
                key(gridKeys(), Qt::Key_Escape);
                ASSERT_FALSE(panel->isVisible());
                EXPECT_EQ(drives.readBytes(path).left(before.size()), before);
                EXPECT_FALSE(drives.readBytes(path).contains("AW-1\",\"\",\"\",\"\",\"\""));
                continue;
            }
            EXPECT_EQ(cell(4, 1), QStringLiteral("SD7"));
            if (c.row == 5) {
                ASSERT_TRUE(box->isVisible());  // the press acts on its row: the box is over its name
                EXPECT_EQ(grid()->Row(), 5);
                save(QStringLiteral("fittings_panel_typed_then_next_row.png"));
            }
            if (c.row == 2) EXPECT_EQ(box->text(), cell(2, 3));
            if (c.row == 4) EXPECT_TRUE(panel->DoorTypePicture()->isVisible());
            // Leave as the user would: ESC in an open box, then 終了 until the panel closes.
            if (box->isVisible()) key(box, Qt::Key_Escape);
            for (int i = 0; i < 2 && panel->isVisible(); ++i)
                QTest::mouseClick(panel->ComTateguEnd(), Qt::LeftButton);
            ASSERT_FALSE(panel->isVisible());
            const QList<QByteArray> lines = drives.readBytes(path).split('\n');
            ASSERT_EQ(lines.size(), 257);
            EXPECT_EQ(lines[3], QByteArray("\"SD7\",\"\",\"\",\"\",\"\"\r"));
            EXPECT_TRUE(drives.readBytes(path).startsWith(before));
        }
    }
}

// A formula typed into the box over row 1 and not Entered, then presses on row 2 (its number,
// then a cell): the formula is stored in row 1 first, and each press then acts on the cell
// pressed, the box moving there with that cell's text.
TEST_F(FittingsPanelTest, PressesOnAnotherRowStoreTheTypedFormulaInItsOwnRowFirst)
{
    const QString path = kKojiRel + QStringLiteral("TateguDat.t6d");
    panel->ComTateguSet_Click();
    QLineEdit* box = panel->TateguText();
    QTableView* v = grid()->view();
    go(1, 3);
    key(gridKeys(), Qt::Key_Return);
    ASSERT_TRUE(box->isVisible());
    box->selectAll();
    typeInto(box, QStringLiteral("9*9"));
    pressGridCell(grid(), 2, 0);
    EXPECT_EQ(cell(1, 3), QStringLiteral("9*9"));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("AW-2"));
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), 1);
    pressGridCell(grid(), 2, 4);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("(1.8+2.1)*2"));
    EXPECT_EQ(grid()->Col(), 4);
    const QRect r = v->visualRect(v->model()->index(2, 4));
    EXPECT_LE((box->geometry().topLeft() - v->viewport()->mapTo(panel, r.topLeft())).manhattanLength(), 2);
    key(box, Qt::Key_Escape);
    key(gridKeys(), Qt::Key_Escape);
    ASSERT_FALSE(panel->isVisible());
    EXPECT_TRUE(drives.readBytes(path).startsWith(
        "\"AW-1\",\"1\",\"9*9\",\"(1.8+2.0)*2\",\"1.8\"\r\n"
        "\"AW-2\",\"2\",\"1.8*2.1-0.9*0.65\",\"(1.8+2.1)*2\",\"1.8-0.65\"\r\n"));
}

TEST_F(FittingsPanelTest, KeysOfTheGridTheEditorAndTheBoxes)
{
    panel->ComTateguSet_Click();
    // A name typed into the box over the name cell of row 4.
    go(4, 1);
    key(gridKeys(), Qt::Key_Return);
    QLineEdit* box = panel->TateguText();
    ASSERT_TRUE(box->isVisible());
    QTableView* v = grid()->view();
    const QRect r = v->visualRect(v->model()->index(4, 1));
    EXPECT_LE((box->geometry().topLeft() - v->viewport()->mapTo(panel, r.topLeft())).manhattanLength(), 2);
    typeInto(box, QStringLiteral("sd\"-2"));
    EXPECT_EQ(box->text(), QStringLiteral("SD-2"));
    key(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(cell(4, 1), QStringLiteral("SD-2"));
    EXPECT_EQ(grid()->Col(), 2);

    // The door-type panel, a type from the keypad, and its dimensions.
    key(gridKeys(), Qt::Key_Return);
    ASSERT_TRUE(panel->DoorTypePicture()->isVisible());
    EXPECT_EQ(panel->TateguIFMLabel()->text(), tategu_help::PickType);
    key(gridKeys(), Qt::Key_3);  // the main keyboard's digits pick nothing
    EXPECT_TRUE(cell(4, 2).isEmpty());
    key(gridKeys(), Qt::Key_3, Qt::KeypadModifier);
    EXPECT_EQ(cell(4, 2), QStringLiteral("3"));
    for (int b = 0; b < kSunpoCount; ++b) {
        QLineEdit* s = panel->SunpoText(b);
        ASSERT_TRUE(s->isVisible()) << b;
        EXPECT_EQ(s->text(), QString(sunpoLetter(b)));
        const QPoint off = sunpoBoxOffset(3, b);
        EXPECT_EQ(s->pos(), panel->Doorimage(3)->pos() +
                                QPoint(plat::ui::pxX(off.x()), plat::ui::pxY(off.y())));
    }
    EXPECT_FALSE(panel->Doorimage(4)->isEnabled());
    EXPECT_TRUE(panel->ComSnpoEnd()->isVisible());
    const char* dims[] = {"3", "2.4", "0.6", "0.5", "0.75", "1.2"};
    for (int b = 0; b < kSunpoCount; ++b) {
        QLineEdit* s = panel->SunpoText(b);
        s->setCursorPosition(int(s->text().size()));
        typeInto(s, QString::fromLatin1(dims[b]) + u'm');
        EXPECT_EQ(s->text(), b == SunpoF ? QStringLiteral("1.2m") : QString::fromLatin1(dims[b]));
        key(s, Qt::Key_Return);
    }
    EXPECT_EQ(cell(4, 3), QStringLiteral("3.0*2.4-0.6*0.5-0.75*1.2"));
    EXPECT_EQ(cell(4, 5), QStringLiteral("3.0-0.5-0.75"));
    EXPECT_FALSE(panel->DoorTypePicture()->isVisible());
    EXPECT_EQ(grid()->Row(), 5);
    EXPECT_EQ(grid()->Col(), 1);

    // ESC saves and closes.
    QSignalSpy closed(panel, &TateguPicture::closed);
    key(gridKeys(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(closed.count(), 1);
    const QByteArray saved = drives.readBytes(kKojiRel + QStringLiteral("TateguDat.t6d"));
    EXPECT_EQ(saved.count("\r\n"), 256);
    EXPECT_TRUE(saved.contains("\"SD-2\",\"3\",\"3.0*2.4-0.6*0.5-0.75*1.2\",\"(3.0+2.4)*2\",\"3.0-0.5-0.75\"\r\n"));
}

TEST_F(FittingsPanelTest, ATextThatArrivesOtherThanByKeysShowsWhatTheFileHolds)
{
    // Pasted, from the input method or dropped: ' : ; , are gone as the text arrives, in a
    // name and in a formula alike, so the box shows what the fittings file then holds.
    panel->ComTateguSet_Click();
    QLineEdit* box = panel->TateguText();
    struct Shown { QString name, area; };
    std::vector<Shown> shown;
    int row = 4;
    for (Arrival how : {Arrival::Paste, Arrival::InputMethod, Arrival::Drop}) {
        go(row, 1);
        key(gridKeys(), Qt::Key_Return);
        ASSERT_TRUE(box->isVisible()) << arrivalName(how);
        arriveAsUser(box, QStringLiteral("S,D'-:%1;").arg(row), how);
        QCoreApplication::processEvents();
        Shown s;
        s.name = box->text();
        EXPECT_EQ(s.name, QStringLiteral("SD-%1").arg(row)) << arrivalName(how);
        key(box, Qt::Key_Return);
        EXPECT_EQ(cell(row, 1), s.name) << arrivalName(how);
        go(row, 3);
        key(gridKeys(), Qt::Key_Return);
        ASSERT_TRUE(box->isVisible()) << arrivalName(how);
        box->selectAll();
        box->del();
        arriveAsUser(box, QStringLiteral("1,8'00*0:.9;"), how);
        QCoreApplication::processEvents();
        s.area = box->text();
        EXPECT_EQ(s.area, QStringLiteral("1800*0.9")) << arrivalName(how);
        key(box, Qt::Key_Return);
        EXPECT_EQ(cell(row, 3), s.area) << arrivalName(how);
        shown.push_back(s);
        ++row;
    }
    // Pasted into the middle of a formula, the text stays where it was put, the caret after it.
    go(1, 3);
    key(gridKeys(), Qt::Key_Return);
    ASSERT_EQ(box->text(), QStringLiteral("1.8*2.0"));
    box->setCursorPosition(3);
    arriveAsUser(box, QStringLiteral("+0.1;"), Arrival::Paste);
    EXPECT_EQ(box->text(), QStringLiteral("1.8+0.1*2.0"));
    EXPECT_EQ(box->cursorPosition(), 7);
    key(box, Qt::Key_Escape);

    key(gridKeys(), Qt::Key_Escape);
    ASSERT_FALSE(panel->isVisible());
    const QByteArray saved = drives.readBytes(kKojiRel + QStringLiteral("TateguDat.t6d"));
    for (const Shown& s : shown)
        EXPECT_TRUE(saved.contains(plat::cp932::encode(u'"' + s.name + QStringLiteral("\",\"\",\"") + s.area +
                                                       QStringLiteral("\",\"\",\"\"\r\n"))))
            << s.name.toStdString();
}

TEST_F(FittingsPanelTest, ANameTheFileHoldsWithACommaShowsAsItIsAndOnlyWhatIsTypedIsFiltered)
{
    // A file written elsewhere: the box shows the stored name, and Enter keeps it as it is.
    drives.writeBytes(kKojiRel + QStringLiteral("TateguDat.t6d"), "\"AW,9\",\"1\",\"1.8*2.0\",\"\",\"\"\r\n");
    panel->ComTateguSet_Click();
    QLineEdit* box = panel->TateguText();
    key(gridKeys(), Qt::Key_Return);
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("AW,9"));
    key(box, Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), QStringLiteral("AW,9"));
    // Edited, the comma the file holds stays; a comma typed is dropped.
    go(1, 1);
    key(gridKeys(), Qt::Key_Return);
    box->end(false);
    typeInto(box, QStringLiteral(",0"));
    EXPECT_EQ(box->text(), QStringLiteral("AW,90"));
    key(box, Qt::Key_Return);
    EXPECT_EQ(cell(1, 1), QStringLiteral("AW,90"));
    key(gridKeys(), Qt::Key_Escape);
    EXPECT_TRUE(drives.readBytes(kKojiRel + QStringLiteral("TateguDat.t6d"))
                    .startsWith("\"AW,90\",\"1\",\"1.8*2.0\",\"\",\"\"\r\n"));
}

TEST_F(FittingsPanelTest, AFileWhoseStringsHoldLineEndsShowsEveryRowInItsPlaceAndIsKeptAsItWas)
{
    // Written by an older version: row 1's name holds a CR (a name pasted with it), row 3's
    // area formula a CR LF, row 5's line is cut short inside a string, row 256 is the last.
    QByteArray file;
    file += "\"A\rW1\",\"1\",\"1.8*2.0\",\"(1.8+2.0)*2\",\"1.8\"\r\n";
    file += "\"AW2\",\"2\",\"1.8*2.1-0.9*0.65\",\"(1.8+2.1)*2\",\"1.8-0.65\"\r\n";
    file += "\"SD-1\",\"8\",\"1.8*0.45\r\n*2\",\"0.45*3.14\",\"0.45*2\"\r\n";
    file += "\"\",\"\",\"\",\"\",\"\"\r\n";
    file += "\"A5\",\"1\",\"1.0*\r\n";
    for (int r = 6; r <= 255; ++r) file += "\"\",\"\",\"\",\"\",\"\"\r\n";
    file += "\"Z\",\"5\",\"\",\"\",\"\"\r\n";
    const QString path = kKojiRel + QStringLiteral("TateguDat.t6d");
    drives.writeBytes(path, file);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, QStringLiteral("：5 行目"));  // the row that could not be read
        panel->ComTateguSet_Click();
    }
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(cell(1, 1), QStringLiteral("A\rW1"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("1.8"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("AW2"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("2"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("SD-1"));
    EXPECT_EQ(cell(3, 3), QStringLiteral("1.8*0.45\r\n*2"));
    EXPECT_EQ(cell(3, 4), QStringLiteral("0.45*3.14"));
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(cell(5, c), QString()) << c;
    EXPECT_EQ(cell(256, 1), QStringLiteral("Z"));
    EXPECT_EQ(cell(256, 2), QStringLiteral("5"));
    // Closed without an edit: the file is written again, byte for byte as it was.
    key(gridKeys(), Qt::Key_Escape);
    ASSERT_FALSE(panel->isVisible());
    EXPECT_EQ(drives.readBytes(path), file);
}

TEST_F(FittingsPanelTest, ClickOnAPictureAndCancel)
{
    panel->ComTateguSet_Click();
    go(1, 2);
    clickCell(1, 2);
    ASSERT_TRUE(panel->DoorTypePicture()->isVisible());
    QTest::mouseClick(panel->Doorimage(5), Qt::LeftButton);
    EXPECT_EQ(cell(1, 2), QStringLiteral("5"));
    EXPECT_TRUE(panel->SunpoText(SunpoA)->isVisible());
    EXPECT_FALSE(panel->SunpoText(SunpoB)->isVisible());
    QTest::mouseClick(panel->ComSnpoEnd(), Qt::LeftButton);
    EXPECT_EQ(cell(1, 2), QStringLiteral("1"));  // the old type is back
    EXPECT_FALSE(panel->SunpoText(SunpoA)->isVisible());
    EXPECT_TRUE(panel->Doorimage(4)->isEnabled());
    QTest::mouseClick(panel->ComTateguEnd(), Qt::LeftButton);  // closes the door panel first
    EXPECT_FALSE(panel->DoorTypePicture()->isVisible());
    EXPECT_TRUE(panel->isVisible());
}

// A link in place of the project's fittings file: 建具データ設定 tells in the program's own box,
// which fits a 1024 x 768 display and names the file and why; the panel stays hidden and does
// not say it closed. The user then puts the file itself in place: the close button, the start
// screen left, nothing writes over its lines. Opened again, the panel shows them.
TEST_F(FittingsPanelTest, AFileThatCannotBeReadIsToldAndThePanelStaysHidden)
{
    namespace fs = std::filesystem;
    const QString rel = kKojiRel + QStringLiteral("TateguDat.t6d");
    const QByteArray theirs = drives.readBytes(rel);
    drives.writeBytes(QStringLiteral("D/別の場所/TateguDat.t6d"), theirs);
    fs::remove(drives.real(rel).toStdString());
    fs::create_symlink(drives.real(QStringLiteral("D/別の場所/TateguDat.t6d")).toStdString(),
                       drives.real(rel).toStdString());
    QSignalSpy closed(panel, &TateguPicture::closed);
    QString title, text;
    QSize boxSize;
    {
        RealBoxes real;
        onNextBox([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            boxSize = box->size();
            EXPECT_TRUE(box->grab().save(QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/fittings_unreadable_box.png")));
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        });
        panel->ComTateguSet_Click();
    }
    EXPECT_EQ(title, QStringLiteral("建具データ"));
    EXPECT_TRUE(text.contains(QStringLiteral("原因：シンボリックリンク"))) << text.toStdString();
    EXPECT_TRUE(text.contains(kKoji + QStringLiteral("TateguDat.t6d"))) << text.toStdString();
    EXPECT_LE(boxSize.width(), 1024);
    EXPECT_LE(boxSize.height(), 768);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->logic().shown());
    EXPECT_EQ(closed.count(), 0);
    save(QStringLiteral("fittings_unreadable_1024.png"));

    fs::remove(drives.real(rel).toStdString());
    drives.writeBytes(rel, theirs);
    {
        MsgScript none;
        panel->ComTateguEnd()->click();
        EXPECT_TRUE(panel->saveOnLeave());
    }
    EXPECT_EQ(drives.readBytes(rel), theirs);

    panel->ComTateguSet_Click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(cell(1, 1), QStringLiteral("AW-1"));
    EXPECT_EQ(cell(3, 1), QStringLiteral("SD-1"));
}

TEST_F(FittingsPanelTest, Screenshots)
{
    panel->ComTateguSet_Click();
    go(4, 1);
    key(gridKeys(), Qt::Key_Return);
    typeInto(panel->TateguText(), QStringLiteral("aw-3"));
    save(QStringLiteral("fittings_panel.png"));
    key(panel->TateguText(), Qt::Key_Escape);
    go(2, 2);
    key(gridKeys(), Qt::Key_Return);
    save(QStringLiteral("fittings_panel_types.png"));
    key(gridKeys(), Qt::Key_3, Qt::KeypadModifier);
    QLineEdit* a = panel->SunpoText(SunpoA);
    a->setCursorPosition(1);
    typeInto(a, QStringLiteral("2.4"));
    save(QStringLiteral("fittings_panel_dimensions.png"));
    // The door-type panel three times enlarged, to read the boxes over the picture.
    const QPixmap door = panel->DoorTypePicture()->grab();
    ASSERT_TRUE(door.scaled(door.size() * 3).save(QCoreApplication::applicationDirPath() +
                                                  QStringLiteral("/fittings_door_panel_x3.png")));
    SUCCEED();
}
