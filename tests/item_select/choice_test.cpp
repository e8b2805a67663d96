// Choosing an item of the master into a sheet row: the fields the row takes, the refusals
// (which leave the row as it was) and where entry goes on.
#include "item_select/choice.h"

#include "core/rows_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace item_select;

namespace {

QString S(const char* u) { return QString::fromUtf8(u); }

core::SaimokuMasterRec rec(const char* name, const char* unit, const char* desc = "",
                           const char* attr = "")
{
    core::SaimokuMasterRec r;
    r.CD_Nb = QStringLiteral("C-9");
    r.SM_Nm = S(name);
    r.TK_Yo = S(desc);
    r.TN_I = S(unit);
    r.TN_ka1 = QStringLiteral("100");
    r.TN_ka2 = QStringLiteral("200");
    r.TN_ka3 = QStringLiteral("300");
    r.ZK_sei = S(attr);
    r.KN_ky = S("根拠");
    return r;
}

struct ChoiceTest : ::testing::Test {
    std::unique_ptr<core::KsanGyoData> rows = std::make_unique<core::KsanGyoData>();
    core::KsanGyoRec& at(int r) { return rows->at(1, r); }
};

TEST_F(ChoiceTest, TheRowTakesTheItemsFieldsWithThreeDigitNumbersAndATrimmedUnit)
{
    struct Case { const char* unit; const char* kept; int kmk, smk; const char* kmkNo; const char* smkNo; };
    const Case cases[] = {
        {"m2", "m2", 1, 3, "001", "003"},
        {" m2  ", "m2", 12, 45, "012", "045"},
        {"　m2", "　m2", 256, 256, "256", "256"},  // a full-width blank stays
    };
    for (const Case& c : cases) {
        rows = std::make_unique<core::KsanGyoData>();
        at(10).SikiBiko = S("見出し");
        const Choice ch = SaimokuChoice(*rows, 1, 10, c.kmk, S("内装"), c.smk,
                                        rec("ビニル床タイル", c.unit, "t2.0", "(A)"));
        ASSERT_EQ(ch.outcome, Choice::Accepted) << c.unit;
        const core::KsanGyoRec& r = at(10);
        EXPECT_EQ(r.GyoSyu, core::kGyoItem);
        EXPECT_EQ(r.SikiBiko, S("見出し"));  // the heading stays
        EXPECT_EQ(r.KmkNo, S(c.kmkNo));
        EXPECT_EQ(r.KmkMei, S("内装"));
        EXPECT_EQ(r.SmkNo, S(c.smkNo));
        EXPECT_EQ(r.SmkMeiSiki, S("ビニル床タイル"));
        EXPECT_EQ(r.TekiyoAtai, S("t2.0"));
        EXPECT_EQ(r.Tani, S(c.kept));
        EXPECT_EQ(r.Tanka1, QStringLiteral("100"));
        EXPECT_EQ(r.Tanka2, QStringLiteral("200"));
        EXPECT_EQ(r.Tanka3, QStringLiteral("300"));
        EXPECT_EQ(r.Zokusei, S("(A)"));
        EXPECT_EQ(r.Konkyo, S("根拠"));
        EXPECT_TRUE(r.Suryo.isEmpty());
        // A new block: the row below is an open item row where entry goes on.
        EXPECT_EQ(at(11).GyoSyu, core::kGyoItem);
        EXPECT_EQ(ch.next, 11);
        EXPECT_FALSE(ch.complete);
    }
}

TEST_F(ChoiceTest, RefusalsLeaveTheRowAsItWas)
{
    struct Case { int row, smk; core::SaimokuMasterRec item; Choice::Outcome outcome; const char* msg; };
    // Rows 1-2 hold a block's two items in m2; row 3 is the open row under them.
    const Case cases[] = {
        {3, 0, rec("床", "m2"), Choice::NoItemRow, "矢印ｷｰ"},
        {3, 5, rec("", "m2"), Choice::EmptyItem, "細目名称のない行は選べません。"},
        {3, 5, rec("", ""), Choice::EmptyItem, "細目名称のない行は選べません。"},
        {3, 5, rec("床", ""), Choice::NoUnit, "単位のない細目は選べません。"},
        {3, 5, rec("床", "  "), Choice::NoUnit, "単位のない細目は選べません。"},
        {0, 5, rec("床", "m2"), Choice::RowOutside, "空き行が足りません"},
        {257, 5, rec("床", "m2"), Choice::RowOutside, "空き行が足りません"},
        {3, 5, rec("細目1", " m2 ", "摘要"), Choice::SameItem, "同じデータは選べません"},
        {3, 5, rec("別の細目", "m"), Choice::OtherUnit, "単位の違う細目"},
    };
    for (const Case& c : cases) {
        rows = std::make_unique<core::KsanGyoData>();
        fixture::fill(*rows, 1, 1, QStringLiteral("I I"));
        at(3).GyoSyu = core::kGyoItem;
        at(3).SikiBiko = S("見出し");
        auto before = std::make_unique<core::KsanGyoData>(*rows);
        const Choice ch = SaimokuChoice(*rows, 1, c.row, 1, S("内装"), c.smk, c.item);
        EXPECT_EQ(ch.outcome, c.outcome) << c.row << " " << c.msg;
        EXPECT_TRUE(choiceMessage(ch.outcome).contains(S(c.msg))) << c.msg;
        EXPECT_TRUE(rows->rows == before->rows) << c.msg;
    }
}

TEST_F(ChoiceTest, AMasterRowWithANameAndNoUnitIsRefusedWithWhatToDo)
{
    // The totals count only items with a unit: such a row's quantity would reach no table.
    // Refused as the first item of a new block, beside an item of its block, and on a row
    // inserted into a registered block (which would take the block's quantity at once).
    struct Case { const char* rows; int row; const char* unit; };
    const Case cases[] = {
        {"", 10, ""},
        {"", 10, "  "},                              // half-width blanks are no unit
        {"I", 2, ""},                                // under an item with m2
        {"I10.00__ . F10.00__ K10.00__ B10.00__", 2, ""},  // inserted row of a registered block
    };
    for (const Case& c : cases) {
        rows = std::make_unique<core::KsanGyoData>();
        fixture::fill(*rows, 1, 1, S(c.rows));
        at(c.row).GyoSyu = std::string(c.rows).empty() ? core::kGyoEmpty : core::kGyoItem;
        auto before = std::make_unique<core::KsanGyoData>(*rows);
        const Choice ch = SaimokuChoice(*rows, 1, c.row, 2, S("内装"), 4, rec("床清掃", c.unit));
        EXPECT_EQ(ch.outcome, Choice::NoUnit) << c.rows << "|" << c.unit;
        EXPECT_TRUE(rows->rows == before->rows) << c.rows << "|" << c.unit;
    }
    // The message says why and what to do, line by line.
    EXPECT_EQ(choiceMessage(Choice::NoUnit),
              S("単位のない細目は選べません。\r単位のない細目の数量は集計表に載りません。\r"
                "[Ｅ]ｷｰでマスターの内容編集に入り、この細目の単位を入力して下さい。"));
    // A full-width blank is a unit the row keeps (and the totals count).
    const Choice wide = SaimokuChoice(*rows, 1, 20, 2, S("内装"), 5, rec("床清掃", "　"));
    EXPECT_EQ(wide.outcome, Choice::Accepted);
    EXPECT_EQ(at(20).Tani, S("　"));
}

TEST_F(ChoiceTest, AnItemDifferingOnlyInAttributeOrDescriptionJoinsTheBlock)
{
    for (const core::SaimokuMasterRec& r : {rec("細目1", "m2", "摘要", "(B)"), rec("細目1", "m2", "別摘要")}) {
        rows = std::make_unique<core::KsanGyoData>();
        fixture::fill(*rows, 1, 1, QStringLiteral("I"));
        at(2).GyoSyu = core::kGyoItem;
        const Choice ch = SaimokuChoice(*rows, 1, 2, 1, S("内装"), 7, r);
        EXPECT_EQ(ch.outcome, Choice::Accepted);
        EXPECT_EQ(ch.next, 3);
        EXPECT_EQ(at(3).GyoSyu, core::kGyoItem);
    }
}

TEST_F(ChoiceTest, AnItemChosenIntoARegisteredBlockTakesItsQuantity)
{
    // Row 1 item, row 2 an inserted item row, formulas 3-4, (計) 5, (倍計) 6.
    fixture::fill(*rows, 1, 1, QStringLiteral("I10.00__ . F3.00__ F2.00__ K5.00__ B10.00__"));
    at(2).GyoSyu = core::kGyoItem;
    const Choice ch = SaimokuChoice(*rows, 1, 2, 3, S("内装"), 9, rec("巾木", "m2"));
    ASSERT_EQ(ch.outcome, Choice::Accepted);
    EXPECT_TRUE(ch.complete);
    EXPECT_EQ(ch.next, 7);
    EXPECT_EQ(at(2).Suryo, QStringLiteral("10.00__"));
    EXPECT_EQ(at(3).GyoSyu, core::kGyoFormula);  // the formula row below stays one
    EXPECT_EQ(at(7).GyoSyu, core::kGyoEmpty);
}

TEST_F(ChoiceTest, AnItemNameHoldingTheTotalsCharacterIsNoTotal)
{
    // The first item of a block named 設計… must not read as the block's (倍計) row.
    const Choice ch = SaimokuChoice(*rows, 1, 1, 1, S("内装"), 1, rec("設計変更分", "式"));
    ASSERT_EQ(ch.outcome, Choice::Accepted);
    EXPECT_FALSE(ch.complete);
    EXPECT_EQ(ch.next, 2);
    EXPECT_TRUE(at(1).Suryo.isEmpty());
}

TEST_F(ChoiceTest, RowsPastTwoHundredFiftyWarnAndStillTakeTheItem)
{
    const Choice ch = SaimokuChoice(*rows, 1, 251, 1, S("内装"), 1, rec("床", "m2"));
    EXPECT_TRUE(ch.nearEnd);
    EXPECT_EQ(ch.outcome, Choice::Accepted);
    // On the last row nothing is written past the sheet.
    rows = std::make_unique<core::KsanGyoData>();
    const Choice last = SaimokuChoice(*rows, 1, 256, 1, S("内装"), 1, rec("床", "m2"));
    EXPECT_EQ(last.outcome, Choice::Accepted);
    EXPECT_EQ(last.next, 256);
    EXPECT_EQ(rows->at(1, 257).GyoSyu, core::kGyoEmpty);
}

}  // namespace
