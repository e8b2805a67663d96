#include "core/blocks.h"

#include "platform/cp932.h"

#include "support/qt_print.h"
#include "core/sheet_fixture.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

std::ostream& operator<<(std::ostream& os, const BlockRange& b)
{
    return os << b.SmkSttGyo << "," << b.SmkEndGyo << "," << b.SikiSttGyo << "," << b.SikiEndGyo
              << "," << b.KeiGyo << "," << b.BaiKeiGyo;
}

struct RangeCase {
    const char* what;
    int first;           // first row of the layout
    const char* layout;  // see sheet_fixture.h
    int row;
    int col;
    BlockRange expect;
};

class BlockRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(BlockRangeTest, SixRows)
{
    const RangeCase& c = GetParam();
    KsanGyoDataPtr d = std::make_unique<KsanGyoData>();
    fixture::fill(*d, 3, c.first, QString::fromUtf8(c.layout));
    EXPECT_EQ(Block_Range_Get(*d, 3, c.row, c.col), c.expect) << c.what;
    // Other parts do not take part.
    EXPECT_EQ(Block_Range_Get(*d, 2, c.row, c.col), BlockRange()) << c.what;
}

const char* kRegistered = "I I F3.60__ F2.40__ K6.00__ B12.00__ .";  // rows 10..16
const char* kOpen = "I I F3.60__ F2.40__ O . . .";                  // rows 10..17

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

TEST(TotalTexts, KeiTextIs23BlanksAndKeiEquals)
{
    EXPECT_EQ(keiText(), QString(23, QLatin1Char(' ')) + QStringLiteral("(計)="));
    EXPECT_EQ(plat::cp932::byteLen(keiText()), 28);
}

TEST(TotalTexts, BaiKeiTextIsPaddedTo28Bytes)
{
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
        if (c.blanks > 0) EXPECT_EQ(plat::cp932::byteLen(t), 28) << c.sum;
    }
}

}  // namespace
