/*
 * Tests the block functions of the calculation sheet on rows built from layout strings by
 * fixture::fill, one token per row. Block_Range_Get and RegisteredBlock_Range_Get return a six-row
 * BlockRange around a given row, or all zeros. keiText and baiKeiText build the total-row texts
 * padded to 28 cp932 bytes. Block_Touroku registers a block on a FakeSheet: it writes the (計) and
 * (倍計) rows and the item rows' quantities, moves the cursor and unlocks the sheet, or refuses with
 * a TourokuResult. BaiKei_ReCalc asks for confirmation, redoes every registered block for a new
 * multiplier, then saves. The Touroku fixture resets global state around each test and sets
 * RoundKeta to 3.
 */
#include "sheet/blocks.h"

#include "platform/cp932.h"

#include "support/msg_script.h"
#include "support/qt_print.h"
#include "sheet/fake_sheet.h"

#include <gtest/gtest.h>

using namespace core;
using namespace sheet;

namespace {

// Lets a failed EXPECT_EQ print a range as its six row numbers in declaration order, for example
// "10,11,12,13,14,15".
std::ostream& operator<<(std::ostream& os, const BlockRange& b)
{
    return os << b.SmkSttGyo << "," << b.SmkEndGyo << "," << b.SikiSttGyo << "," << b.SikiEndGyo
              << "," << b.KeiGyo << "," << b.BaiKeiGyo;
}

struct RangeCase {
    const char* what;
    int first;           // first row of the layout
    const char* layout;  // see core/rows_fixture.h
    int row;
    int col;
    // Six rows, in the order printed above; all zeros means no block was found.
    BlockRange expect;
};

class BlockRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(BlockRangeTest, SixRows)
{
    const RangeCase& c = GetParam();
    KsanGyoDataPtr d = std::make_unique<KsanGyoData>();
    // Fills part 3 starting at row c.first, one layout token per row.
    fixture::fill(*d, 3, c.first, QString::fromUtf8(c.layout));
    EXPECT_EQ(Block_Range_Get(*d, 3, c.row, c.col), c.expect) << c.what;
    // Other parts do not take part.
    EXPECT_EQ(Block_Range_Get(*d, 2, c.row, c.col), BlockRange()) << c.what;
}

// The rows from 10 are: items at 10 and 11, formulas at 12 and 13, the (計) row at 14, the (倍計) row
// at 15, and an empty row at 16.
const char* kRegistered = "I I F3.60__ F2.40__ K6.00__ B12.00__ .";  // rows 10..16
// The rows from 10 are: items at 10 and 11, formulas at 12 and 13, the open row at 14, then empty
// rows 15..17.
const char* kOpen = "I I F3.60__ F2.40__ O . . .";                  // rows 10..17

// In an open block the last two fields stay 0 unless the call comes from the open row in column 3,
// where they become that row and the one under it (14 and 15). Cases are named by index because
// gtest names allow only letters, digits and underscores, and the descriptions hold spaces and
// other characters.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BlockRangeTest,
    ::testing::Values(
        // An item row of a registered block (item rows, then formulas up to the (倍計) row).
        RangeCase{"item row, registered", 10, kRegistered, 11, 2, {10, 11, 12, 13, 14, 15}},
        RangeCase{"first item row", 10, kRegistered, 10, 3, {10, 11, 12, 13, 14, 15}},
        // Formula, (計) and (倍計) rows give the same six rows.
        RangeCase{"formula row", 10, kRegistered, 12, 2, {10, 11, 12, 13, 14, 15}},
        RangeCase{"(計) row", 10, kRegistered, 14, 2, {10, 11, 12, 13, 14, 15}},
        RangeCase{"(倍計) row", 10, kRegistered, 15, 3, {10, 11, 12, 13, 14, 15}},
        // The empty row directly under a (倍計) row.
        RangeCase{"under (倍計)", 10, kRegistered, 16, 2, {0, 0, 0, 0, 0, 0}},
        // An open block: formula rows, the open row in column 3 and 2, the row under it.
        RangeCase{"open block, row 12", 10, kOpen, 12, 2, {10, 11, 12, 13, 0, 0}},
        RangeCase{"open block, row 13", 10, kOpen, 13, 2, {10, 11, 12, 14, 0, 0}},
        RangeCase{"open row, column 3", 10, kOpen, 14, 3, {10, 11, 12, 13, 14, 15}},
        RangeCase{"open row, column 2", 10, kOpen, 14, 2, {10, 11, 12, 13, 0, 0}},
        RangeCase{"under the open row", 10, kOpen, 15, 2, {10, 11, 12, 16, 0, 0}},
        RangeCase{"item row of an open block", 10, kOpen, 10, 2, {10, 11, 12, 14, 0, 0}},
        // Item rows with nothing under them yet.
        RangeCase{"items only, item row", 10, "I I . .", 11, 2, {10, 11, 0, 0, 0, 0}},
        RangeCase{"items only, row under", 10, "I I . .", 12, 3, {10, 11, 0, 0, 0, 0}},
        // Formula rows without an open row: the row under them.
        RangeCase{"under formulas", 10, "I F3.60__ . .", 12, 2, {10, 0, 10, 0, 0, 0}},
        RangeCase{"under formulas, no item", 20, ". F1.00__ F2.00__ . .", 23, 2, {21, 20, 21, 0, 0, 0}},
        // Any other row: a kind-0 row with a text, an open row with a text under it.
        RangeCase{"kind 0 with text", 10, "I T文字 .", 11, 2, {0, 0, 0, 0, 0, 0}},
        RangeCase{"open row over a text", 10, "I F1.00__ O T文字", 12, 3, {0, 0, 0, 0, 0, 0}},
        // A single empty row far from any block.
        RangeCase{"lone empty row", 50, ". . .", 51, 3, {0, 0, 0, 0, 0, 0}},
        // The open row on the last row reaches past it.
        RangeCase{"open row 256, column 3", 253, "I F1.00__ F2.00__ O", 256, 3, {253, 253, 254, 255, 256, 257}},
        // Rows outside 1..256.
        RangeCase{"row 0", 1, "I F1.00__ O .", 0, 3, {0, 0, 0, 0, 0, 0}},
        RangeCase{"row 257", 253, "I F1.00__ F2.00__ O", 257, 3, {0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::to_string(info.index); });

// The registered block around a row, read across an emptied formula row (kind 2, no text),
// which Block_Range_Get takes for the open row of a block being entered.
TEST(RegisteredBlockRange, OpenRowsAmongTheFormulaRowsAddNothingButStayInTheBlock)
{
    // Each case starts its layout at row 10 of part 2. An O among the formula rows is the emptied
    // row the test's name refers to.
    struct Case {
        const char* what;
        const char* layout;  // from row 10
        int row;
        BlockRange expect;
    };
    // Worked example, "emptied middle row": rows 10 I, 11 F, 12 O, 13 F, 14 K, 15 B give {10, 10,
    // 11, 13, 14, 15}, so the formula span 11..13 runs across the emptied row 12. In "no item
    // rows", row 14 has the (倍計) row 13 of the block above directly over it, so both item fields
    // are 0.
    const Case cases[] = {
        {"formula row", "I I F3.60__ F2.40__ K6.00__ B12.00__ .", 12, {10, 11, 12, 13, 14, 15}},
        {"(計) row", "I I F3.60__ F2.40__ K6.00__ B12.00__ .", 14, {10, 11, 12, 13, 14, 15}},
        {"(倍計) row", "I I F3.60__ F2.40__ K6.00__ B12.00__ .", 15, {10, 11, 12, 13, 14, 15}},
        {"emptied first row", "I O F2.40__ K6.00__ B12.00__", 11, {10, 10, 11, 12, 13, 14}},
        {"emptied middle row", "I F1.00__ O F2.40__ K6.00__ B12.00__", 12, {10, 10, 11, 13, 14, 15}},
        {"emptied last row", "I F3.60__ O K6.00__ B12.00__", 12, {10, 10, 11, 12, 13, 14}},
        {"a row of it beside the emptied one", "I F3.60__ O K6.00__ B12.00__", 11, {10, 10, 11, 12, 13, 14}},
        {"emptied only row", "I O K6.00__ B12.00__", 11, {10, 10, 11, 11, 12, 13}},
        // The block below a registered block without item rows stops at the (倍計) above it.
        {"no item rows", "I F1.00__ K1.00__ B2.00__ O F2.00__ K2.00__ B4.00__", 14, {0, 0, 14, 15, 16, 17}},
        {"the block above", "I F1.00__ K1.00__ B2.00__ O F2.00__ K2.00__ B4.00__", 11, {10, 10, 11, 11, 12, 13}},
        // Not a registered block.
        {"item row", "I F3.60__ K3.60__ B7.20__", 10, {}},
        {"block being entered", "I F3.60__ O .", 11, {}},
        {"open row of it", "I F3.60__ O .", 12, {}},
        {"no (計) row", "I F3.60__ F1.00__ B7.20__ .", 11, {}},
        {"no formula row", "I K0.00__ B0.00__ .", 11, {}},
        {"empty row", "I F3.60__ K3.60__ B7.20__ .", 14, {}},
    };
    for (const Case& c : cases) {
        KsanGyoDataPtr d = std::make_unique<KsanGyoData>();
        fixture::fill(*d, 2, 10, QString::fromUtf8(c.layout));
        EXPECT_EQ(RegisteredBlock_Range_Get(*d, 2, c.row), c.expect) << c.what;
        // Part 1 stays empty, so every case must also come back as the all-zero range there.
        EXPECT_EQ(RegisteredBlock_Range_Get(*d, 1, c.row), BlockRange()) << c.what;
    }
    // Rows off the sheet.
    KsanGyoDataPtr d = std::make_unique<KsanGyoData>();
    // The block fills rows 253..256: the item at 253, the formula at 254, (計) at 255 and (倍計) at
    // 256, on the last row.
    fixture::fill(*d, 1, 253, "I F1.00__ K1.00__ B2.00__");
    EXPECT_EQ(RegisteredBlock_Range_Get(*d, 1, 256), (BlockRange{253, 253, 254, 254, 255, 256}));
    EXPECT_EQ(RegisteredBlock_Range_Get(*d, 1, 0), BlockRange());
    EXPECT_EQ(RegisteredBlock_Range_Get(*d, 1, 257), BlockRange());
    // Part 0 was never filled, so even a row inside 253..256 finds nothing.
    EXPECT_EQ(RegisteredBlock_Range_Get(*d, 0, 254), BlockRange());
}

TEST(TotalTexts, KeiTextIs23BlanksAndKeiEquals)
{
    // In cp932, the 23 blanks plus "(計)=" make 23 + 1 + 2 + 1 + 1 = 28 bytes, because 計 takes two
    // bytes and the ASCII characters one each.
    EXPECT_EQ(keiText(), QString(23, QLatin1Char(' ')) + QStringLiteral("(計)="));
    EXPECT_EQ(plat::cp932::byteLen(keiText()), 28);
}

TEST(TotalTexts, BaiKeiTextIsPaddedTo28Bytes)
{
    // The blanks fill up to 28 bytes. "123.456_" gives 8 + 2 + 3 + 5 = 18 bytes, so 10 blanks; an
    // empty sum gives 10 bytes, so 18 blanks; the 19-byte sum gives 29 bytes, so no blanks.
    struct {
        const char* sum;
        const char* mult;
        int blanks;
    } cases[] = {
        {"6.00__", "002", 12},     // 6 + 2 + 3 + 4 + 1 = 16 bytes
        {"6.0000", "002", 12},
        {"123.456_", "010", 10},
        {"", "001", 18},
        {"12345678901234.00__", "002", 0},  // longer than 28 bytes: no blanks, nothing cut
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.sum) + QStringLiteral("×") +
                          QString::fromUtf8(c.mult) + QStringLiteral("倍計=");
        const QString t = baiKeiText(QString::fromUtf8(c.sum), QString::fromUtf8(c.mult));
        EXPECT_EQ(t, QString(c.blanks, QLatin1Char(' ')) + s) << c.sum;
        // The length is checked only when padding was added, since the last case is longer than 28
        // bytes.
        if (c.blanks > 0) EXPECT_EQ(plat::cp932::byteLen(t), 28) << c.sum;
    }
}

class Touroku : public ::testing::Test {
protected:
    // RoundKeta 3 is the slider value a registration returns to, as the
    // RegistrationMovesOnAndUnlocksTheSheet test checks.
    void SetUp() override
    {
        resetState();
        state().sheet.RoundKeta = 3;
    }
    // Resets again so that settings made by a test cannot reach the tests after it.
    void TearDown() override { resetState(); }
};

// The expected lead of a (倍計) text whose sum is 6 bytes with a three-digit multiplier:
// "1.01__×003倍計=" is 16 bytes, and 28 - 16 = 12.
const QString kBlanks12 = QString(12, QLatin1Char(' '));

struct TourokuCase {
    const char* what;
    const char* values;  // the formula rows, as layout tokens
    int slider;
    const char* bySu;
    const char* sum;
    const char* baiKeiText;  // without its leading blanks
    // The (倍計) row value, which also becomes both item rows' quantity.
    const char* baiKei;
};

class TourokuValues : public Touroku, public ::testing::WithParamInterface<TourokuCase> {};

TEST_P(TourokuValues, TotalsAndQuantities)
{
    const TourokuCase& c = GetParam();
    fixture::FakeSheet s;
    // The case's multiplier text is stored as it is, for example "2" or "1234", before
    // registering.
    s.hdr.BySu[1] = QString::fromUtf8(c.bySu);
    s.slider = c.slider;
    // Two item rows at 10 and 11, the case's formula rows, then an open row and two empty rows.
    const QString layout = QStringLiteral("I I ") + QString::fromUtf8(c.values) + QStringLiteral(" O . .");
    fixture::fill(*s.data, 1, 10, layout);
    // The open row is the third token from the end. For "I I F3.60__ F2.40__ O . ." there are 6
    // blanks, so 10 + 6 - 2 = 14.
    const int open = 10 + int(layout.count(QLatin1Char(' '))) - 2;
    // Column 3 is where the range names the total rows; from column 2 the range has no (計) row.
    s.cursor(open, 3);

    ASSERT_EQ(Block_Touroku(s), TourokuResult::Registered) << c.what;

    // Registration turns the open row into the (計) row and the row under it into the (倍計) row.
    const KsanGyoRec& kei = s.data->at(1, open);
    const KsanGyoRec& bai = s.data->at(1, open + 1);
    EXPECT_EQ(kei.GyoSyu, 2);
    EXPECT_EQ(kei.SmkMeiSiki, keiText());
    EXPECT_EQ(kei.TekiyoAtai, QString::fromUtf8(c.sum)) << c.what;
    EXPECT_EQ(bai.GyoSyu, 2);
    const QString text = QString::fromUtf8(c.baiKeiText);
    // The multiplier is read back as the three characters after ×. In "four digits", the stored
    // "1234" appears as 234, and 6.00 × 234 = 1404.00.
    EXPECT_EQ(bai.SmkMeiSiki, baiKeiText(QString::fromUtf8(c.sum), text.mid(text.indexOf(QStringLiteral("×")) + 1, 3)));
    EXPECT_TRUE(bai.SmkMeiSiki.endsWith(text)) << c.what;
    EXPECT_EQ(plat::cp932::byteLen(bai.SmkMeiSiki), 28);
    EXPECT_EQ(bai.TekiyoAtai, QString::fromUtf8(c.baiKei)) << c.what;
    // Both item rows take the (倍計) value as their quantity.
    EXPECT_EQ(s.data->at(1, 10).Suryo, bai.TekiyoAtai);
    EXPECT_EQ(s.data->at(1, 11).Suryo, bai.TekiyoAtai);
    // The grid shows the same.
    EXPECT_EQ(s.cell(1, open, 2), kei.SmkMeiSiki);
    EXPECT_EQ(s.cell(1, open, 3), kei.TekiyoAtai);
    EXPECT_EQ(s.cell(1, open + 1, 2), bai.SmkMeiSiki);
    EXPECT_EQ(s.cell(1, open + 1, 3), bai.TekiyoAtai);
}

// The slider sets the decimals: 3 gives "x.xx__", 4 gives "x.xxx_" and 5 gives "x.xxxx", as in
// 6.000 × 12 = 72.000_. In "sum 1.006 × 3" the (計) row shows 1.01, but the (倍計) value is 3.02,
// because 1.006 × 3 = 3.018 before rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, TourokuValues,
    ::testing::Values(
        TourokuCase{"switch 3", "F3.60__ F2.40__", 3, "002", "6.00__", "6.00__×002倍計=", "12.00__"},
        TourokuCase{"stored 2", "F3.60__ F2.40__", 3, "2", "6.00__", "6.00__×002倍計=", "12.00__"},
        TourokuCase{"switch 5", "F3.60__ F2.40__", 5, "002", "6.0000", "6.0000×002倍計=", "12.0000"},
        TourokuCase{"switch 4, 12", "F3.60__ F2.40__", 4, "12", "6.000_", "6.000_×012倍計=", "72.000_"},
        TourokuCase{"four digits", "F3.60__ F2.40__", 3, "1234", "6.00__", "6.00__×234倍計=", "1404.00__"},
        TourokuCase{"sum 1.006 × 3", "F0.5030 F0.5030", 3, "003", "1.01__", "1.01__×003倍計=", "3.02__"},
        TourokuCase{"negative deduction", "F3.60__ F-1.08__", 3, "001", "2.52__", "2.52__×001倍計=", "2.52__"},
        // Sums are made in double: no single-precision noise (it would give 123456.80__
        // and 1234568.00__).
        TourokuCase{"no single noise", "F123456.78__ F0.01__ F0.01__ F0.01__", 3, "001", "123456.81__",
                    "123456.81__×001倍計=", "123456.81__"},
        TourokuCase{"seven digits", "F1234567.8000", 5, "001", "1234567.8000", "1234567.8000×001倍計=",
                    "1234567.8000"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Touroku, RegistrationMovesOnAndUnlocksTheSheet)
{
    fixture::FakeSheet s;
    fixture::fill(*s.data, 1, 10, "I I F3.60__ F2.40__ O . .");
    s.cursor(14, 3);
    s.calcPad = true;
    s.itemPanel = true;
    // With slider 5, the quantities come out with four decimals: (3.60 + 2.40) × 2 = 12.0000.
    s.slider = 5;  // the timber rule set it for one block
    s.fl.InsGyo_Flag = 1;
    s.fl.BlockEnd_Flag = 0;
    // A snapshot to prove that nothing but rows 14 and 15 and the two item quantities changed.
    const KsanGyoData before = *s.data;

    Block_Touroku(s);

    EXPECT_EQ(s.color(1, 14, 2), kColorWhite);
    EXPECT_EQ(s.color(1, 14, 3), kColorTotal);
    EXPECT_EQ(s.color(1, 15, 3), kColorTotal);
    EXPECT_EQ((s.alignment[{1, 3}]), kAlignRight);
    EXPECT_FALSE(s.calcPad);
    EXPECT_FALSE(s.itemPanel);
    // The cursor moves to row 16, just under the (倍計) row at 15, in column 2.
    EXPECT_EQ(s.row[1], 16);
    EXPECT_EQ(s.col[1], 2);
    EXPECT_EQ(s.fl.InsGyo_Flag, 0);
    EXPECT_EQ(s.fl.BlockEnd_Flag, 1);
    EXPECT_EQ(s.count(QStringLiteral("unlock")), 2);
    EXPECT_EQ(s.count(QStringLiteral("focus 1")), 1);
    // The slider value set for a single block does not outlive its registration.
    EXPECT_EQ(s.slider, 3);  // back to RoundKeta
    // Only the total rows and the quantities changed.
    for (int r = 0; r < KsanGyoData::kRows; ++r) {
        if (r == 14 || r == 15) continue;
        KsanGyoRec want = before.at(1, r);
        if (r == 10 || r == 11) want.Suryo = QStringLiteral("12.0000");
        EXPECT_EQ(s.data->at(1, r), want) << r;
    }
}

TEST_F(Touroku, CursorRowIsScrolledIntoView)
{
    fixture::FakeSheet s;
    fixture::fill(*s.data, 1, 50, "I F3.60__ F2.40__ O .");
    s.cursor(53, 3);
    s.top[1] = 1;
    Block_Touroku(s);
    // The block starts at row 50, so (計) lands on 53 and (倍計) on 54, and the cursor goes to 55.
    EXPECT_EQ(s.row[1], 55);
    EXPECT_EQ(s.top[1], 22);
}

TEST_F(Touroku, ReferenceCopyGetsTheQuantitiesOnlyWhenItShowsThisPart)
{
    struct {
        int sansyoTab;
        int sansyoRoom;
        bool written;
    } cases[] = {{1, 4, true}, {0, 4, false}, {1, 5, false}};
    for (const auto& c : cases) {
        state().sheet.CurHeyaNo = 4;
        fixture::FakeSheet s(4);
        s.tab = 1;
        // Tab 1 shows part 2, which is why the rows are filled in part 2.
        fixture::fill(*s.data, 2, 10, "I I F3.60__ F2.40__ O . .");
        // "old" marks row 10 so the test can tell whether it was overwritten; row 11 starts empty.
        s.sansyo->at(2, 10).Suryo = QStringLiteral("old");
        s.sansyoTabNo = c.sansyoTab;
        s.fl.SansyoHeyaNo = c.sansyoRoom;
        s.cursor(14, 3);
        ASSERT_EQ(Block_Touroku(s), TourokuResult::Registered);
        EXPECT_EQ(s.sansyo->at(2, 10).Suryo, c.written ? QStringLiteral("12.00__") : QStringLiteral("old"));
        EXPECT_EQ(s.sansyo->at(2, 11).Suryo, c.written ? QStringLiteral("12.00__") : QString());
    }
}

TEST_F(Touroku, BlockEndingOnRow256LeavesTheCursorThere)
{
    fixture::FakeSheet s;
    // Rows 252 I, 253 F, 254 F, 255 O. The (倍計) row lands on 256, and the item quantity is (1.00 +
    // 2.00) × 2 = 6.00.
    fixture::fill(*s.data, 1, 252, "I F1.00__ F2.00__ O");
    s.cursor(255, 3);
    ASSERT_EQ(Block_Touroku(s), TourokuResult::Registered);
    EXPECT_EQ(fixture::layout(*s.data, 1, 252, 257), QStringLiteral("I6.00__ F1.00__ F2.00__ K3.00__ B6.00__ ."));
    // Row 256 is the last row, so the cursor stays there instead of moving under the block.
    EXPECT_EQ(s.row[1], 256);
}

// What a refused registration leaves: rows as they were, the pad closed, the cursor back on
// the pad's row.
void expectBackOnPadRow(const fixture::FakeSheet& s, int tab, int row)
{
    EXPECT_FALSE(s.calcPad);
    EXPECT_EQ(s.tab, tab);
    // The row array is indexed by part, and part is tab + 1.
    EXPECT_EQ(s.row[tab + 1], row);
    EXPECT_GE(s.count(QStringLiteral("unlock")), 1);
    EXPECT_EQ(s.log.back(), QStringLiteral("focus %1").arg(tab + 1));
}

TEST_F(Touroku, BlockPastRow256IsRefusedAndKeepsTheRows)
{
    fixture::FakeSheet s;
    // Rows 250 empty, 251..252 items, 253..255 formulas, and the open row at 256. The (倍計) row
    // would need row 257, so the block is refused.
    fixture::fill(*s.data, 1, 250, ". I I F3.60__ F2.40__ F1.00__ O");
    s.cursor(256, 3);
    s.calcPad = true;
    s.fl.Edit_TabNo = 0;
    // The pad's row, where the cursor must be put back after the refusal.
    s.fl.Edit_GyoNo = 255;
    const KsanGyoData before = *s.data;
    MsgScript m;
    m.expect(plat::vbOK, QStringLiteral("最終行が256を越えました。このブロックは登録できません"));

    EXPECT_EQ(Block_Touroku(s), TourokuResult::RowOver);

    EXPECT_EQ(m.shown.at(0).title, QStringLiteral("行オーバー"));
    EXPECT_EQ(m.shown.at(0).style, plat::vbOKOnly | plat::vbExclamation);
    // Every part and row is compared, so nothing may be written anywhere before the refusal.
    for (int p = 0; p < KsanGyoData::kParts; ++p)
        for (int r = 0; r < KsanGyoData::kRows; ++r) ASSERT_EQ(s.data->at(p, r), before.at(p, r));
    expectBackOnPadRow(s, 0, 255);
}

TEST_F(Touroku, RangeWithoutFormulaRowsEmptiesTheCursorRow)
{
    fixture::FakeSheet s;
    s.tab = 2;
    // Tab 2 shows part 3, where the open row at 12 has only item rows above it.
    fixture::fill(*s.data, 3, 10, "I I O .");
    s.cursor(12, 3);
    s.fl.Edit_TabNo = 2;
    s.fl.Edit_GyoNo = 12;
    EXPECT_EQ(Block_Touroku(s), TourokuResult::NoFormulas);
    EXPECT_EQ(s.data->at(3, 12).GyoSyu, 0);
    // The open row is emptied and shows as "."; the item rows keep their place.
    EXPECT_EQ(fixture::layout(*s.data, 3, 10, 14), QStringLiteral("I I . . ."));
    EXPECT_EQ(s.color(3, 12, 2), kColorWhite);
    expectBackOnPadRow(s, 2, 12);
}

TEST_F(Touroku, NeverWritesRowZero)
{
    // No item rows above the formulas: nothing gets a quantity, row 0 stays empty.
    fixture::FakeSheet s;
    // The formula sits on row 1, so the item rows would start at row 0. Registration still writes
    // (計) at 2 and (倍計) at 3, with 1.00 × 2 = 2.00.
    fixture::fill(*s.data, 1, 1, "F1.00__ O .");
    s.cursor(2, 3);
    EXPECT_EQ(Block_Touroku(s), TourokuResult::Registered);
    EXPECT_EQ(fixture::layout(*s.data, 1, 0, 4), QStringLiteral(". F1.00__ K1.00__ B2.00__ ."));
    EXPECT_EQ(s.data->at(1, 0), KsanGyoRec());

    // Called away from column 3 the range names no (計) row: nothing is written at all.
    fixture::FakeSheet t;
    fixture::fill(*t.data, 1, 10, "I F1.00__ O .");
    // From column 2 the range's (計) field is 0, as the "open row, column 2" case above shows.
    t.cursor(12, 2);
    t.fl.Edit_GyoNo = 12;
    const KsanGyoData before = *t.data;
    EXPECT_EQ(Block_Touroku(t), TourokuResult::NoTotalRow);
    for (int r = 0; r < KsanGyoData::kRows; ++r) ASSERT_EQ(t.data->at(1, r), before.at(1, r)) << r;
}

TEST_F(Touroku, AGivenRangeIsRegisteredWithItsEmptiedRowsAddingNothing)
{
    fixture::FakeSheet s;
    // Rows 10 I, 11 I, 12 F3.60__, 13 O, 14 F2.40__, 15 K, 16 B. The stored 9.00 and 18.00 are
    // stale values.
    fixture::fill(*s.data, 1, 10, "I I F3.60__ O F2.40__ K9.00__ B18.00__ .");
    s.cursor(13, 1);
    // Row 13 is the emptied row, so the range spans the whole block: {10, 11, 12, 14, 15, 16}.
    // Because the range is given, cursor column 1 does not matter.
    const BlockRange b = RegisteredBlock_Range_Get(*s.data, 1, 13);
    ASSERT_EQ(Block_Touroku(s, b), TourokuResult::Registered);
    // 3.60 + 2.40 = 6.00 replaces the stale 9.00, and 6.00 × 2 = 12.00 goes to the (倍計) row and to
    // both items.
    EXPECT_EQ(fixture::layout(*s.data, 1, 10, 17), QStringLiteral("I12.00__ I12.00__ F3.60__ O F2.40__ K6.00__ B12.00__ ."));
    EXPECT_EQ(s.data->at(1, 16).SmkMeiSiki, baiKeiText(QStringLiteral("6.00__"), QStringLiteral("002")));
    EXPECT_EQ(s.cell(1, 15, 3), QStringLiteral("6.00__"));
    EXPECT_EQ(s.cell(1, 16, 3), QStringLiteral("12.00__"));
    // Only its own rows: the emptied row keeps its kind, the rows around it keep theirs.
    EXPECT_EQ(s.data->at(1, 13).GyoSyu, kGyoFormula);
    EXPECT_EQ(s.data->at(1, 17), KsanGyoRec());
}

TEST_F(Touroku, MultiplierNotAboveZeroIsRefused)
{
    // A blank text and zeros with or without leading digits are each refused before any row is
    // written.
    for (const char* by : {"", "0", "000"}) {
        fixture::FakeSheet s;
        s.hdr.BySu[1] = QString::fromUtf8(by);
        fixture::fill(*s.data, 1, 10, "I F1.00__ O .");
        s.cursor(12, 3);
        s.fl.Edit_GyoNo = 12;
        const KsanGyoData before = *s.data;
        MsgScript m;
        m.expect(plat::vbOK, QStringLiteral("倍数"));
        EXPECT_EQ(Block_Touroku(s), TourokuResult::NoMultiplier) << by;
        for (int r = 0; r < KsanGyoData::kRows; ++r) ASSERT_EQ(s.data->at(1, r), before.at(1, r)) << r;
    }
}

// Shares the Touroku fixture, so each test starts from reset state with RoundKeta 3.
class ReCalc : public Touroku {};

TEST_F(ReCalc, RegisteredBlocksFollowTheNewMultiplier)
{
    fixture::FakeSheet s;
    // Part 1: registered with multiplier 2 from a sum of 1.006 (shown as 1.01).
    fixture::fill(*s.data, 1, 10, "I F0.5030 F0.5030 O .");
    s.cursor(13, 3);
    ASSERT_EQ(Block_Touroku(s), TourokuResult::Registered);
    EXPECT_EQ(s.data->at(1, 14).TekiyoAtai, QStringLiteral("2.01__"));
    // Part 3: a (計) text with three decimals keeps them; a second block right below.
    fixture::fill(*s.data, 3, 1, "I I F1.010_ K1.010_ B2.020_ I F2.00__ K2.00__ B4.00__ .");
    // Part 5: an open block, with the grid in column 3, is left alone.
    fixture::fill(*s.data, 5, 20, "I F1.00__ O . .");
    // Column 3 in part 5 is where an open row's range names total rows, so the open block there
    // must still be skipped.
    s.col[5] = 3;
    s.slider = 3;
    const KsanGyoData before = *s.data;

    // The new multiplier is already in the header. The old one is passed in and put back if the
    // user cancels.
    s.hdr.BySu[1] = QStringLiteral("003");
    s.log.clear();
    EXPECT_TRUE(BaiKei_ReCalc(s, QStringLiteral("002")));

    // The stored, rounded sum times the multiplier: 1.01 × 3, not 1.006 × 3.
    EXPECT_EQ(fixture::layout(*s.data, 1, 10, 15), QStringLiteral("I3.03__ F0.5030 F0.5030 K1.01__ B3.03__ ."));
    // The stored (計) text is reused. "1.01__" is 6 bytes, so the lead is again 12 blanks.
    EXPECT_EQ(s.data->at(1, 14).SmkMeiSiki, kBlanks12 + QStringLiteral("1.01__×003倍計="));
    EXPECT_EQ(s.cell(1, 14, 2), s.data->at(1, 14).SmkMeiSiki);
    EXPECT_EQ(s.cell(1, 14, 3), QStringLiteral("3.03__"));
    // 1.010 × 3 = 3.030 keeps three decimals, and the second block gives 2.00 × 3 = 6.00.
    EXPECT_EQ(fixture::layout(*s.data, 3, 1, 9),
              QStringLiteral("I3.030_ I3.030_ F1.010_ K1.010_ B3.030_ I6.00__ F2.00__ K2.00__ B6.00__"));
    EXPECT_EQ(s.data->at(3, 5).SmkMeiSiki, kBlanks12 + QStringLiteral("1.010_×003倍計="));
    for (int r = 0; r < KsanGyoData::kRows; ++r) EXPECT_EQ(s.data->at(5, r), before.at(5, r)) << r;
    // Asked first, saved last.
    EXPECT_EQ(s.log.front(), QStringLiteral("confirm"));
    EXPECT_EQ(s.log.back(), QStringLiteral("save 001"));
}

TEST_F(ReCalc, CancelPutsTheOldMultiplierBackAndChangesNothing)
{
    fixture::FakeSheet s;
    fixture::fill(*s.data, 1, 10, "I12.00__ F3.60__ F2.40__ K6.00__ B12.00__ .");
    const KsanGyoData before = *s.data;
    s.hdr.BySu[1] = QStringLiteral("005");
    s.confirmAnswer = false;
    EXPECT_FALSE(BaiKei_ReCalc(s, QStringLiteral("002")));
    // After a cancel the header holds the old multiplier passed in, and the rows are left
    // untouched.
    EXPECT_EQ(s.hdr.BySu[1], QStringLiteral("002"));
    for (int r = 0; r < KsanGyoData::kRows; ++r) EXPECT_EQ(s.data->at(1, r), before.at(1, r)) << r;
    const std::vector<QString> want = {"confirm"};
    EXPECT_EQ(s.log, want);  // no save, no refresh
}

TEST_F(ReCalc, ReferencePanelIsRefreshedWhenItShowsThisPart)
{
    for (int sansyoTab : {0, 2}) {
        fixture::FakeSheet s;
        s.tab = 2;
        s.sansyoTabNo = sansyoTab;
        s.fl.SansyoHeyaNo = 1;
        EXPECT_TRUE(BaiKei_ReCalc(s, QStringLiteral("002")));
        // The reference panel is refreshed only when its tab, 2, is the sheet's own tab.
        EXPECT_EQ(s.count(QStringLiteral("refresh")), sansyoTab == 2 ? 1 : 0);
    }
}

TEST_F(ReCalc, FormulaRowsUnderATotalRowDoNotStopTheScan)
{
    // Kind-2 rows straight under a (倍計) row report the block above them; the scan must
    // still move on and reach the block further down.
    fixture::FakeSheet s;
    // Rows 1..4 hold block one, rows 5 and 6 are loose formula rows, row 7 is empty, and rows
    // 8..11 hold block two.
    fixture::fill(*s.data, 4, 1, "I F1.00__ K1.00__ B2.00__ F5.00__ F6.00__ . I F2.00__ K2.00__ B4.00__");
    s.hdr.BySu[1] = QStringLiteral("010");
    EXPECT_TRUE(BaiKei_ReCalc(s, QStringLiteral("002")));
    // With multiplier 10, 1.00 × 10 = 10.00 and 2.00 × 10 = 20.00, and the loose rows 5 and 6 stay
    // as they were.
    EXPECT_EQ(fixture::layout(*s.data, 4, 1, 11),
              QStringLiteral("I10.00__ F1.00__ K1.00__ B10.00__ F5.00__ F6.00__ . I20.00__ F2.00__ K2.00__ B20.00__"));
}

}  // namespace
