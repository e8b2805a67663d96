/*
 * Exercises KsanGyo_Delete on a FakeSheet. Rows from the cursor down shift up by one inside the
 * current part only, a formula row that moves up is evaluated on its new row, and a registered
 * block gets its totals rebuilt. The fake's log records the exact order of redraw, cursor and
 * focus calls. Further cases cover the first-free-row and last-used-row helpers,
 * Block_InputCheck's refusal to leave an unfinished block, and the check, delete and
 * confirm-delete functions for Syukei2Dat.t6d in the project folder. Each fixture clears global
 * state before and after every case, so values such as RoundKeta or CalcSiki do not carry over.
 */
#include "sheet/rowdelete.h"

#include "core/blockrows.h"

#include "core/state.h"
#include "platform/cp932.h"

#include "support/msg_script.h"
#include "support/qt_print.h"
#include "support/temp_drives.h"
#include "sheet/fake_sheet.h"
#include "core/syukei2file.h"

#include <gtest/gtest.h>

using namespace core;
using namespace sheet;
using fixture::FakeSheet;

namespace {

// Resets the shared state() on both sides of each case, because the delete and the fake read and
// write globals such as state().sheet.CalcSiki and RoundKeta.
class RowDelete : public ::testing::Test {
protected:
    void SetUp() override { resetState(); }
    void TearDown() override { resetState(); }
};

// A row whose fourteen fields all differ, so a move that drops one shows.
KsanGyoRec fullRow(int n)
{
    KsanGyoRec x;
    x.GyoSyu = 0;
    x.SikiBiko = QStringLiteral("見出し%1").arg(n);
    x.KmkNo = QStringLiteral("k%1").arg(n);
    x.KmkMei = QStringLiteral("科目%1").arg(n);
    x.SmkNo = QStringLiteral("s%1").arg(n);
    x.SmkMeiSiki = QStringLiteral("文字%1").arg(n);
    x.TekiyoAtai = QStringLiteral("t%1").arg(n);
    x.Tani = QStringLiteral("m%1").arg(n);
    x.Tanka1 = QStringLiteral("1%1").arg(n);
    x.Tanka2 = QStringLiteral("2%1").arg(n);
    x.Tanka3 = QStringLiteral("3%1").arg(n);
    x.Zokusei = QStringLiteral("z%1").arg(n);
    x.Konkyo = QStringLiteral("c%1").arg(n);
    x.Suryo = QStringLiteral("%1.00__").arg(n);
    return x;
}

TEST_F(RowDelete, RowsBelowMoveUpWithAllFieldsAndOtherPartsStay)
{
    FakeSheet s;
    s.tab = 1;  // part 2
    // Rows 5 to 8 of part index 2 each get distinct contents, so an equality check fails if the
    // shift loses a field or takes it from the wrong row.
    for (int r = 5; r <= 8; ++r) s.data->at(2, r) = fullRow(r);
    s.data->at(2, 7).GyoSyu = 1;  // an item row moves up: no "=" key
    // Blocks in parts 1 and 3 on the same rows show that the shift never reaches a neighbouring
    // part.
    fixture::fill(*s.data, 1, 5, "I F1.00__ K1.00__ B2.00__");
    fixture::fill(*s.data, 3, 5, "T壁");
    const KsanGyoData before = *s.data;
    // Set beforehand so the check below shows that the delete puts it back to 0.
    s.fl.InsGyo_Flag = 1;
    s.cursor(5, 3);

    KsanGyo_Delete(s);

    // With the cursor on row 5, old row 6 lands on 5, 7 on 6 and 8 on 7, and row 8 takes the empty
    // old row 9.
    EXPECT_EQ(s.data->at(2, 5), before.at(2, 6));
    EXPECT_EQ(s.data->at(2, 6), before.at(2, 7));
    EXPECT_EQ(s.data->at(2, 7), before.at(2, 8));
    EXPECT_EQ(s.data->at(2, 8), KsanGyoRec());
    // Row 257, past the last sheet row 256, stays an empty record rather than keeping a copy.
    EXPECT_EQ(s.data->at(2, 257), KsanGyoRec());
    for (int p : {0, 1, 3, 4, 5})
        for (int r = 0; r < KsanGyoData::kRows; ++r)
            ASSERT_EQ(s.data->at(p, r), before.at(p, r)) << p << "/" << r;
    EXPECT_EQ(s.fl.InsGyo_Flag, 0);
    // Redrawn, then the cursor back to column 2 of the row, each move passed over by the
    // row-change handler; then the focus.
    const std::vector<QString> want = {"dsp", "col 2 skip 1", "row 5 skip 1", "focus 2"};
    EXPECT_EQ(s.log, want);
}

// Deleting the last sheet row 256 brings nothing in from below: row 255 is untouched and row 256
// is left as an empty record.
TEST_F(RowDelete, DeletingRow256LeavesItEmpty)
{
    FakeSheet s;
    for (int r = 250; r <= 256; ++r) s.data->at(1, r) = fullRow(r);
    s.cursor(256, 2);
    KsanGyo_Delete(s);
    EXPECT_EQ(s.data->at(1, 255), fullRow(255));
    EXPECT_EQ(s.data->at(1, 256), KsanGyoRec());
    EXPECT_EQ(s.data->at(1, 257), KsanGyoRec());
}

TEST_F(RowDelete, EmptyRowAboveABlockMovesTheBlockUpWithoutEvaluating)
{
    FakeSheet s;
    // Row 9 is empty and a block fills rows 10 to 15. Deleting row 9 slides the whole block up to
    // rows 9 to 14 without evaluating any formula, so no log entry starts with "=".
    fixture::fill(*s.data, 1, 9, ". I I F3.60__ F2.40__ K6.00__ B12.00__ .");
    s.cursor(9, 2);
    KsanGyo_Delete(s);
    EXPECT_EQ(fixture::layout(*s.data, 1, 9, 15), QStringLiteral("I I F3.60__ F2.40__ K6.00__ B12.00__ ."));
    EXPECT_EQ(s.count(QStringLiteral("= 3.60 @9")), 0);
    for (const QString& e : s.log) EXPECT_FALSE(e.startsWith(QLatin1Char('='))) << e.toStdString();
}

// Rows 10 to 15 hold an item, formulas 1.00, 2.00 and 3.00, an open row and an empty one. Deleting
// row 12 brings the 3.00 formula onto row 12, where it is evaluated: CalcSiki becomes "3.00" and
// Edit_GyoNo 12. The log shows the cursor set twice on column 2 of row 12 before "= 3.00 @12".
TEST_F(RowDelete, FormulaMovingUpIsEvaluatedOnItsRow)
{
    FakeSheet s;
    fixture::fill(*s.data, 1, 10, "I F1.00__ F2.00__ F3.00__ O .");
    s.cursor(12, 3);
    KsanGyo_Delete(s);
    EXPECT_EQ(fixture::layout(*s.data, 1, 10, 15), QStringLiteral("I F1.00__ F3.00__ O . ."));
    EXPECT_EQ(state().sheet.CalcSiki, QStringLiteral("3.00"));
    EXPECT_EQ(s.fl.Edit_GyoNo, 12);
    const std::vector<QString> want = {"dsp",          "col 2 skip 1", "row 12 skip 1",
                                       "col 2 skip 1", "row 12 skip 1", "= 3.00 @12",
                                       "focus 1"};
    EXPECT_EQ(s.log, want);
}

// Rows 10 to 15 hold two items of 12.00, formulas 3.60 and 2.40, (計) 6.00 and (倍計) 12.00. Deleting
// the 3.60 row leaves one formula, so (計) becomes 2.40 and (倍計) becomes 2.40 × 2 items = 4.80.
// Each item's quantity becomes 4.80, and the remaining formula is evaluated once, on row 12.
TEST_F(RowDelete, FormulaOfARegisteredBlockIsRecomputedWithoutTheDeletedValue)
{
    FakeSheet s;
    state().sheet.RoundKeta = 3;
    fixture::emulateEquals(s);
    fixture::fill(*s.data, 1, 10, "I12.00__ I12.00__ F3.60__ F2.40__ K6.00__ B12.00__ .");
    s.cursor(12, 2);
    KsanGyo_Delete(s);
    EXPECT_EQ(fixture::layout(*s.data, 1, 10, 16),
              QStringLiteral("I4.80__ I4.80__ F2.40__ K2.40__ B4.80__ . ."));
    // The rebuilt (倍計) text on row 14 carries the new total and the item count 002 after twelve
    // leading spaces.
    EXPECT_EQ(s.data->at(1, 14).SmkMeiSiki, QString(12, QLatin1Char(' ')) + QStringLiteral("2.40__×002倍計="));
    EXPECT_EQ(s.count(QStringLiteral("= 2.40 @12")), 1);
    EXPECT_EQ(s.row[1], 12);
}

// Rows 10 to 14 hold one item, formulas 3.60 and 2.40, then (計) and (倍計). Deleting row 12, the
// last formula, puts (計) on row 12. The totals are rebuilt to (計) 3.60 and 7.20 for (倍計) and the
// item, with no "=" entry. BlockEnd_Flag becomes 1, one refresh is logged and focus 1 comes last.
TEST_F(RowDelete, LastFormulaRowDeletedRegistersTheBlockAgainWithoutEvaluatingTheTotal)
{
    FakeSheet s;
    state().sheet.RoundKeta = 3;
    fixture::emulateEquals(s);
    s.sansyoTabNo = 0;
    s.fl.SansyoHeyaNo = 1;
    fixture::fill(*s.data, 1, 10, "I12.00__ F3.60__ F2.40__ K6.00__ B12.00__ .");
    s.cursor(12, 2);
    KsanGyo_Delete(s);
    EXPECT_EQ(fixture::layout(*s.data, 1, 10, 15), QStringLiteral("I7.20__ F3.60__ K3.60__ B7.20__ . ."));
    EXPECT_EQ(s.data->at(1, 12).SmkMeiSiki, keiText());
    for (const QString& e : s.log) EXPECT_FALSE(e.startsWith(QLatin1Char('='))) << e.toStdString();
    EXPECT_EQ(s.fl.BlockEnd_Flag, 1);
    EXPECT_EQ(s.row[1], 12);
    EXPECT_EQ(s.count(QStringLiteral("refresh")), 1);
    EXPECT_EQ(s.log.back(), QStringLiteral("focus 1"));
}

TEST_F(RowDelete, TotalRowsWithNothingToSumAreLeftAsTheyStand)
{
    // The (計) row moving up right under the item rows, and a (倍計) row without its (計)
    // row: neither is evaluated, nothing is registered.
    for (const char* layout : {"I12.00__ F3.60__ K3.60__ B7.20__ .", "I F1.00__ B2.00__ ."}) {
        FakeSheet s;
        fixture::emulateEquals(s);
        fixture::fill(*s.data, 1, 10, QString::fromUtf8(layout));
        s.cursor(11, 2);
        // The expected data is a plain copy-up of part 1 from row 11 on, row 257 included, so any
        // recomputed total or quantity would fail the comparison.
        KsanGyoData want = *s.data;
        for (int r = 11; r <= 256; ++r) want.at(1, r) = want.at(1, r + 1);
        KsanGyo_Delete(s);
        for (int r = 0; r < KsanGyoData::kRows; ++r) ASSERT_EQ(s.data->at(1, r), want.at(1, r)) << layout;
        for (const QString& e : s.log) EXPECT_FALSE(e.startsWith(QLatin1Char('='))) << layout;
    }
}

// Cursor rows 0, 257 and -1 lie outside 1 to 256. The data stays as it was, and the fake records
// no call at all.
TEST_F(RowDelete, CursorOutsideTheRowsChangesNothing)
{
    for (int g : {0, 257, -1}) {
        FakeSheet s;
        fixture::fill(*s.data, 1, 1, "I F1.00__ K1.00__ B2.00__");
        s.data->at(1, 0) = KsanGyoRec();
        const KsanGyoData before = *s.data;
        s.cursor(g, 2);
        KsanGyo_Delete(s);
        for (int r = 0; r < KsanGyoData::kRows; ++r) ASSERT_EQ(s.data->at(1, r), before.at(1, r)) << g;
        EXPECT_TRUE(s.log.empty()) << g;
    }
}

// Get_Each_Bui_NullGyo(data, part, start) returns the first free row from start on, or 0 when none
// is free. Rows 10 to 14 hold an item, two formulas, an open row and an empty one, so the search
// from 10 stops at the open row 13. A start of 0 returns 0.
TEST(FreeAndLastRows, FirstFreeRow)
{
    KsanGyoDataPtr d = std::make_unique<KsanGyoData>();
    fixture::fill(*d, 1, 10, "I F1.00__ F2.00__ O .");
    EXPECT_EQ(Get_Each_Bui_NullGyo(*d, 1, 10), 13);  // an open row counts as free
    EXPECT_EQ(Get_Each_Bui_NullGyo(*d, 1, 1), 1);
    EXPECT_EQ(Get_Each_Bui_NullGyo(*d, 1, 0), 0);
    EXPECT_EQ(Get_Each_Bui_NullGyo(*d, 2, 256), 256);
    // A unit alone makes a row used.
    d->at(1, 13).Tani = QStringLiteral("m2");
    EXPECT_EQ(Get_Each_Bui_NullGyo(*d, 1, 10), 14);
    // All rows 10..256 used: none.
    for (int r = 10; r <= 256; ++r) d->at(4, r).SmkMeiSiki = QStringLiteral("x");
    EXPECT_EQ(Get_Each_Bui_NullGyo(*d, 4, 10), 0);
    EXPECT_EQ(Get_Each_Bui_NullGyo(*d, 4, 1), 1);
}

// Get_Each_Bui_EndGyo returns the highest row of a part with SmkMeiSiki or Tani set, and 0 for an
// empty part. Of the fields tried, only those two count.
TEST(FreeAndLastRows, LastUsedRow)
{
    KsanGyoDataPtr d = std::make_unique<KsanGyoData>();
    EXPECT_EQ(Get_Each_Bui_EndGyo(*d, 1), 0);
    d->at(1, 3).SmkMeiSiki = QStringLiteral("a");
    d->at(1, 40).SmkMeiSiki = QStringLiteral("b");
    EXPECT_EQ(Get_Each_Bui_EndGyo(*d, 1), 40);
    d->at(2, 256).Tani = QStringLiteral("m");
    EXPECT_EQ(Get_Each_Bui_EndGyo(*d, 2), 256);
    // Other fields do not count.
    d->at(3, 7).SikiBiko = QStringLiteral("h");
    d->at(3, 8).Suryo = QStringLiteral("1.00__");
    d->at(3, 9).GyoSyu = 2;
    EXPECT_EQ(Get_Each_Bui_EndGyo(*d, 3), 0);
}

class InputCheck : public RowDelete {};

// Rows 10 to 15 hold two items, formulas 3.60 and 2.40, an open row and an empty one, with no
// totals. Leaving from row 12, inside that block, returns 0 and shows one OK-only exclamation box
// with the expected title.
TEST_F(InputCheck, UnfinishedBlockIsRefusedWithTheMessage)
{
    FakeSheet s;
    fixture::fill(*s.data, 1, 10, "I I F3.60__ F2.40__ O .");
    s.fl.Leave_GyoNo = 12;
    MsgScript m;
    m.expect(plat::vbOK, QStringLiteral("このブロックの入力が未完成です。\r終了できません。"));
    EXPECT_EQ(Block_InputCheck(s), 0);
    ASSERT_EQ(m.shown.size(), 1u);
    EXPECT_EQ(m.shown[0].title, QStringLiteral("入力エラー"));
    EXPECT_EQ(m.shown[0].style, plat::vbOKOnly | plat::vbExclamation);
}

// Leave_GyoNo is the open row 14 itself, with the cursor in column 3. The block still has no
// totals, so leaving is refused.
TEST_F(InputCheck, OpenRowInColumn3IsStillAnUnfinishedBlock)
{
    FakeSheet s;
    fixture::fill(*s.data, 1, 10, "I I F3.60__ F2.40__ O . .");
    s.fl.Leave_GyoNo = 14;
    s.cursor(14, 3);
    MsgScript m;
    m.expect(plat::vbOK, QStringLiteral("このブロックの入力が未完成です。"));
    EXPECT_EQ(Block_InputCheck(s), 0);
}

// The block on rows 10 to 15 is complete, with (計) 6.00 and (倍計) 12.00, so each leave row, inside
// the block or not, returns 1.
TEST_F(InputCheck, MayLeaveOutsideBlocksAndOnCompleteOnes)
{
    struct {
        int leave;
        int tab;
    } cases[] = {
        {16, 0},  // the empty row under the registered block
        {11, 0},  // an item row of the registered block
        {14, 0},  // its (計) row
        {0, 0},   // no row left yet
        {40, 0},  // far away
        {12, 2},  // part 3 holds nothing there
    };
    for (const auto& c : cases) {
        FakeSheet s;
        fixture::fill(*s.data, 1, 10, "I I F3.60__ F2.40__ K6.00__ B12.00__ .");
        s.tab = c.tab;
        s.fl.Leave_GyoNo = c.leave;
        EXPECT_EQ(Block_InputCheck(s), 1) << c.leave;  // and no message
    }
}

// With the calculator pad open, leaving is refused with 0 even from row 40, and no MsgScript is
// set up for a message.
TEST_F(InputCheck, CalculatorOpenRefusesSilently)
{
    FakeSheet s;
    s.calcPad = true;
    s.fl.Leave_GyoNo = 40;
    EXPECT_EQ(Block_InputCheck(s), 0);
}

// Gives each case a temporary drive with the project folder created. rel names the folder plus
// Syukei2Dat.t6d in the form that TempDrives.writeBytes and real take.
class Syukei2 : public ::testing::Test {
protected:
    TempDrives drives;
    const QString folder = QStringLiteral("D:\\KDM_siageデータ\\t6d_001_工事\\");
    const QString rel = QStringLiteral("D/KDM_siageデータ/t6d_001_工事/Syukei2Dat.t6d");

    void SetUp() override
    {
        resetState();
        state().project.KojiFolder = folder;
        ASSERT_TRUE(plat::makePath(folder));
    }
    void TearDown() override { resetState(); }

    // Builds one CSV line of 17 quoted fields "r<n>c<i>", ending in CRLF.
    static QString row17(int n)
    {
        QStringList items;
        for (int i = 0; i < 17; ++i) items << QStringLiteral("\"r%1c%2\"").arg(n).arg(i);
        return items.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // Builds a group: a header line with the quoted name and its row count, followed by that many
    // 17-field rows.
    static QString group(const QString& name, int rows)
    {
        QString t = QStringLiteral("\"%1\",%2\r\n").arg(name).arg(rows);
        for (int r = 1; r <= rows; ++r) t += row17(r);
        return t;
    }
    void write(const QString& text) { drives.writeBytes(rel, plat::cp932::encode(text)); }
};

TEST_F(Syukei2, MissingFileGivesZero) { EXPECT_EQ(Syukei2Dat_Check(core::state().project.KojiFolder), 0); }

TEST_F(Syukei2, MissingProjectFolderGivesZero)
{
    EXPECT_EQ(Syukei2Dat_Check(QStringLiteral("D:\\nowhere\\")), 0);
}

TEST_F(Syukei2, FileThatReadsThroughGivesOne)
{
    // A count line of 2 followed by two complete groups of three rows reads through, giving 1.
    write(QStringLiteral("2\r\n") + group(QStringLiteral("内装"), 3) + group(QStringLiteral("外装"), 3));
    EXPECT_EQ(Syukei2Dat_Check(core::state().project.KojiFolder), 1);
}

TEST_F(Syukei2, ItemsAfterTheLastRowDoNotMatter)
{
    write(QStringLiteral("1\r\n") + group(QStringLiteral("内装"), 1) + QStringLiteral("garbage,\"x\"\r\n"));
    EXPECT_EQ(Syukei2Dat_Check(core::state().project.KojiFolder), 1);
}

TEST_F(Syukei2, DamagedFilesGiveZero)
{
    const QString two = group(QStringLiteral("内装"), 3) + group(QStringLiteral("外装"), 3);
    const QString cases[] = {
        QStringLiteral("2\r\n") + group(QStringLiteral("内装"), 3),  // cut after the first group
        QStringLiteral("2\r\n") + two.left(two.size() - 12),         // cut inside a row
        QStringLiteral("258\r\n") + two,                              // more than 257 groups
        QStringLiteral("\"two\"\r\n") + two,                          // a text for the count
        QStringLiteral("2\r\n\"内装\",many\r\n"),                     // a text for a row count
        QString(),                                                    // empty file
    };
    for (const QString& c : cases) {
        write(c);
        EXPECT_EQ(Syukei2Dat_Check(core::state().project.KojiFolder), 0) << c.left(40).toStdString();
    }
}

TEST_F(Syukei2, TheDeleteConfirmsTheFileIsGoneOrSaysWhyItStays)
{
    const QString koji = core::state().project.KojiFolder;
    // The path is the folder string with Syukei2Dat.t6d appended, so the folder's trailing
    // backslash is what separates the two.
    EXPECT_EQ(Syukei2Dat_Path(koji), koji + QStringLiteral("Syukei2Dat.t6d"));
    // Nothing there: as good as deleted, nothing is said.
    EXPECT_TRUE(Syukei2Dat_Delete(koji));
    write(QStringLiteral("1\r\n") + group(QStringLiteral("内装"), 1));
    EXPECT_TRUE(Syukei2Dat_Delete(koji));
    EXPECT_FALSE(plat::fileExists(Syukei2Dat_Path(koji)));
    // A folder under the file's name cannot be deleted as the file: the table would outlive
    // its rooms, so the user hears of it with the cause and the caller is told.
    QDir().mkpath(drives.real(rel + QStringLiteral("/x")));
    MsgScript msg;
    msg.expect(plat::vbOK, QStringLiteral("二次集計表のファイルを削除できませんでした。"));
    EXPECT_FALSE(Syukei2Dat_Delete(koji));
    ASSERT_EQ(msg.shown.size(), 1u);
    EXPECT_TRUE(msg.shown[0].text.contains(QStringLiteral("原因：")));
    EXPECT_TRUE(QDir(drives.real(rel)).exists());
}

// Syukei2Dat_ConfirmDelete asks the given question only when the file exists, writes that fact to
// *existed, and deletes the file on OK. Cancel keeps the file and returns false, and a missing
// file returns true without a question.
TEST_F(Syukei2, TheConfirmAsksOnlyWhenATableStandsAndDeletesItOnOk)
{
    const QString koji = core::state().project.KojiFolder;
    const QString question = QStringLiteral("二次集計表を削除しますか？");
    struct Case {
        bool file;
        int answer;      // the answer to the question, when it is asked
        bool goOn;       // what the caller is told
        bool fileAfter;  // whether the table stands afterwards
    };
    const Case cases[] = {
        {false, 0, true, false},
        {true, plat::vbCancel, false, true},
        {true, plat::vbOK, true, false},
    };
    for (const Case& c : cases) {
        if (c.file) write(QStringLiteral("1\r\n") + group(QStringLiteral("内装"), 1));
        MsgScript msg;
        if (c.file) msg.expect(c.answer, question);
        // Starts at the opposite of the expected value, so the check below proves that the
        // function writes it.
        bool existed = !c.file;
        EXPECT_EQ(Syukei2Dat_ConfirmDelete(koji, question, &existed), c.goOn) << c.answer;
        EXPECT_EQ(existed, c.file);
        EXPECT_EQ(msg.shown.size(), c.file ? 1u : 0u);
        if (c.file) EXPECT_EQ(msg.shown[0].title, QStringLiteral("2次集計表削除警告"));
        EXPECT_EQ(plat::fileExists(Syukei2Dat_Path(koji)), c.fileAfter) << c.answer;
        (void)Syukei2Dat_Delete(koji);
    }
}

}  // namespace
