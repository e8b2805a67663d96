// Formula rows copied from the reference room with the real calculator pad: the first click
// in the reference grid closes the pad (its caret at the line's start), the rows drop onto the
// block being typed, and the pad goes on from the last of them until the block closes.
#include "pad_fixture.h"

#include "sheet/sansyopanel.h"

using namespace padtest;

namespace {

struct SansyoCopy : PadTest {};

TEST_F(SansyoCopy, RowsDroppedFromTheReferenceRoomLandEvaluatedAndCloseTheBlock)
{
    project.writeRoom(2, S("2F"), S("会議室"), QStringLiteral("001"), [](core::KsanGyoData& d) {
        fixture::fill(d, 1, 10, QStringLiteral("I F1.00__ F2.50__ F3.00__ F4.00__ K10.50__ B21.00__"));
        d.at(1, 12).SmkMeiSiki = QStringLiteral("1.25*2");
        d.at(1, 12).SikiBiko = S("北面");
    });
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    sheet::SansyoPanel panel(*sheet);
    // The pad's line is empty: its caret stands at the start.
    panel.calcLineLeft = [&] { key(37, 0); };
    panel.Activate();
    panel.ComRoomSansyo_Click();
    panel.SansyoHeyaNoGrid_UserMove(2, sheet::kChooserPartCol);
    panel.SansyoHeyaNoGrid_DblClick();
    ASSERT_EQ(sheet->SansyoHeyaNo(), 2);

    padOn(2);
    panel.SanSyoGrid_Click(12);
    EXPECT_FALSE(pad->shown());
    panel.SanSyoGrid_Click(16);
    ASSERT_EQ(panel.SansyoCopy_EndGyo(), 14);
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridRow(1, 2);
    sheet->rowEditor().KsanGrid_Click(0);
    EXPECT_EQ(panel.SansyoCopy_Step(), 0);
    EXPECT_EQ(row(2).SikiBiko, S("北面"));
    EXPECT_EQ(row(2).SmkMeiSiki, QStringLiteral("1.25*2"));
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("2.50__"));
    // Enter on the last row written opened the pad there; its "=" stores the value and
    // leaves an open row below, where Enter in the value column closes the block.
    ASSERT_TRUE(pad->shown());
    EXPECT_EQ(padRow(), 4);
    EXPECT_EQ(pad->line(), QStringLiteral("4.00"));
    pad->CalcCom_Click(formula_aids::kKeyEquals);
    EXPECT_EQ(row(4).TekiyoAtai, QStringLiteral("4.00__"));
    ASSERT_EQ(padRow(), 5);
    key(37, 0);
    ASSERT_FALSE(pad->shown());
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridRow(1, 5);
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridCol(1, 3);
    int enter = 13;
    sheet->rowEditor().KsanGrid_KeyPress(0, enter);
    EXPECT_EQ(row(5).TekiyoAtai, QStringLiteral("9.50__"));
    EXPECT_EQ(row(1).Suryo, QStringLiteral("9.50__"));
}

}  // namespace
