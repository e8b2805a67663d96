/*
 * Tests the pure decisions behind the row editor (enterDecision, newBlockCheck, insDecision,
 * delDecision, dropDecision, escDecision and cursorDecision) on KsanGyoData built in memory,
 * without a sheet or panels. Each table lays out rows of part 1 with rowsFrom, mostly from row 5.
 * Where a function takes one, the table passes the Block_Range_Get result for the same row. The
 * returned plan or action is compared whole with the expected one. Rows are numbered as on the
 * sheet, 1 to 256.
 */
#include "sheet/roweditor.h"

#include "core/blockrows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

using namespace sheet;
using core::BlockRange;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int P = 1;  // 床

// One row of a fixture: its kind and text. "K" stands for the (計) text, "B" for a (倍計) text.
struct R {
    // Stored as GyoSyu. The tables use 0 for an empty row, 1 for an item, and 2 for formula and
    // total rows.
    int kind;
    const char* text;
};

// Rows of part 床 from row `first` on.
std::unique_ptr<core::KsanGyoData> rowsFrom(int first, std::initializer_list<R> list)
{
    auto d = std::make_unique<core::KsanGyoData>();
    int r = first;
    for (const R& x : list) {
        // Fills rows one after another from first. "K" and "B" become the (計) and (倍計) texts, and
        // "" leaves a row with a kind but no text, which the tables use as an open row.
        core::KsanGyoRec& rec = d->at(P, r++);
        rec.GyoSyu = static_cast<qint16>(x.kind);
        const QString t = S(x.text);
        if (t == QStringLiteral("K")) rec.SmkMeiSiki = core::keiText();
        else if (t == QStringLiteral("B")) rec.SmkMeiSiki = core::baiKeiText(S("8.64"), S("1"));
        else rec.SmkMeiSiki = t;
    }
    return d;
}

// Blocks used by the tables, all from row 5.
const std::initializer_list<R> kItemsOnly = {{1, "床材"}};
const std::initializer_list<R> kWithFormula = {{1, "床材"}, {2, "3.6*2.4"}};
const std::initializer_list<R> kClosed = {{1, "床材"}, {2, "3.6*2.4"}, {2, "K"}, {2, "B"}};
const std::initializer_list<R> kReadyToClose = {{1, "床材"}, {2, "3.6*2.4"}, {2, ""}};
const std::initializer_list<R> kNoFormulaToClose = {{1, "床材"}, {2, ""}};
const std::initializer_list<R> kGapBetweenFormulas = {{1, "床材"}, {2, "1"}, {2, ""}, {2, "2"}};
const std::initializer_list<R> kGapBelowItem = {{1, "床材"}, {2, ""}, {2, "2"}};
const std::initializer_list<R> kTextInEmptyRow = {{1, "床材"}, {0, "メモ"}};

EnterPlan enterAt(std::initializer_list<R> block, int row, int col)
{
    auto d = rowsFrom(5, block);
    // The block range is taken for the same row and column that enterDecision receives.
    return enterDecision(*d, P, row, col, core::Block_Range_Get(*d, P, row, col));
}

TEST(EnterDecision, ColumnKindNeighboursAndBlockEnd)
{
    using A = EnterAction;
    struct Case {
        const char* what;
        std::initializer_list<R> block;
        int row, col;
        EnterPlan want;
    };
    // With kWithFormula, Enter in column 3 of item row 5 goes on to row 7, the first row after the
    // last formula. In a closed block, a column-3 Enter on item, formula or (計) goes to row 9,
    // below (倍計) on 8.
    const Case cases[] = {
        {"column 0 does nothing", kClosed, 5, 0, {}},
        {"column 1 of an empty row: heading", kItemsOnly, 20, 1, {A::HeadingCombo}},
        {"column 1 of a (倍計) row: heading", kClosed, 8, 1, {A::HeadingCombo}},
        {"column 2, empty row below an empty row: new block", kItemsOnly, 20, 2, {A::NewBlock}},
        {"column 2, empty row below an item: new block", kItemsOnly, 6, 2, {A::NewBlock}},
        {"column 2, empty row below a formula: calculator", kWithFormula, 7, 2, {A::CalcCol2}},
        {"column 2, empty row below (倍計): new block", kClosed, 9, 2, {A::NewBlock}},
        {"column 2, item row: item panel", kItemsOnly, 5, 2, {A::ItemPanel}},
        {"column 2, formula row: calculator", kWithFormula, 6, 2, {A::CalcCol2}},
        {"column 2, (計) row: nothing", kClosed, 7, 2, {}},
        {"column 2, (倍計) row: nothing", kClosed, 8, 2, {}},
        {"column 3, item, no formula: row below the items", kItemsOnly, 5, 3, {A::GoOn, 6}},
        {"column 3, item, with formula: row below it", kWithFormula, 5, 3, {A::GoOn, 7}},
        {"column 3, item, open formula row: that row", kReadyToClose, 5, 3, {A::GoOn, 7}},
        {"column 3, item of a closed block: below (倍計)", kClosed, 5, 3, {A::GoOn, 9}},
        {"column 3, formula of a closed block: below (倍計)", kClosed, 6, 3, {A::GoOn, 9}},
        {"column 3, (計) row: below (倍計)", kClosed, 7, 3, {A::GoOn, 9}},
        {"column 3, formula with text: row below", kWithFormula, 6, 3, {A::GoOn, 7}},
        {"column 3, empty row under the items: calculator", kItemsOnly, 6, 3, {A::CalcCol3}},
        {"column 3, empty row under (倍計): nothing", kClosed, 9, 3, {}},
        {"column 3, empty formula row at the end: close", kReadyToClose, 7, 3, {A::CloseBlock}},
        {"column 3, close with no formula between: nothing", kNoFormulaToClose, 6, 3, {}},
        {"column 3, empty formula between formulas: column 2", kGapBetweenFormulas, 7, 3,
         {A::Col2Only}},
        {"column 3, empty formula under the item: calculator", kGapBelowItem, 6, 3, {A::CalcCol3}},
        {"column 3, empty row with text: nothing", kTextInEmptyRow, 6, 3, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(enterAt(c.block, c.row, c.col), c.want) << c.what;
}

TEST(EnterDecision, TheMoveBelowALastRowBlockStaysOnTheSheet)
{
    // The block fills rows 253 to 256, so the row below (倍計) would be 257. GoOn keeps the cursor
    // on 256 instead.
    auto d = rowsFrom(253, kClosed);  // (倍計) on row 256
    const BlockRange b = core::Block_Range_Get(*d, P, 253, 3);
    ASSERT_EQ(b.BaiKeiGyo, 256);
    EXPECT_EQ(enterDecision(*d, P, 253, 3, b), (EnterPlan{EnterAction::GoOn, 256}));
}

// From row 10, a used row 13 gives RowsUsed while 14 is fine. Start row 253 ends on 256, but 254
// would need 257. A last used row past 250 makes the part full even when its kind is 0, yet a
// kind-0 text inside the four rows counts as free.
TEST(NewBlockCheck, FourFreeRowsWithinTheSheet)
{
    struct Case {
        const char* what;
        int usedRow;   // a row given a kind and a text, 0 for none
        int usedKind;
        int row;
        NewBlockRoom want;
    };
    const Case cases[] = {
        {"empty part", 0, 0, 10, NewBlockRoom::Ok},
        {"last used row 250 passes", 250, 1, 10, NewBlockRoom::Ok},
        {"last used row 251 is full", 251, 1, 10, NewBlockRoom::PartFull},
        {"a text in a kind-0 row is not used", 251, 0, 10, NewBlockRoom::PartFull},
        {"row r+3 used", 13, 1, 10, NewBlockRoom::RowsUsed},
        {"row r+4 used is fine", 14, 1, 10, NewBlockRoom::Ok},
        {"a kind-0 text below is free", 12, 0, 10, NewBlockRoom::Ok},
        {"row 253 still fits", 0, 0, 253, NewBlockRoom::Ok},
        {"row 254 would run past 256", 0, 0, 254, NewBlockRoom::PartFull},
        {"row 256 would run past 256", 0, 0, 256, NewBlockRoom::PartFull},
    };
    for (const Case& c : cases) {
        core::KsanGyoData d;
        if (c.usedRow) {
            d.at(P, c.usedRow).GyoSyu = static_cast<qint16>(c.usedKind);
            d.at(P, c.usedRow).SmkMeiSiki = S("x");
        }
        EXPECT_EQ(newBlockCheck(d, P, c.row), c.want) << c.what;
    }
}

TEST(InsDecision, RefusalsPromptAndDirectInserts)
{
    struct Case {
        const char* what;
        int row;
        bool fullPart;
        InsAction want;
    };
    // On kClosed, an empty row inserts at once, item and formula rows prompt for a side, and (計)
    // and (倍計) each have their own action. A unit on row 251 makes the part full whatever the row.
    const Case cases[] = {
        {"empty row", 20, false, InsAction::InsertEmpty},
        {"item row", 5, false, InsAction::Prompt},
        {"formula row", 6, false, InsAction::Prompt},
        {"(計) row", 7, false, InsAction::AboveKei},
        {"(倍計) row", 8, false, InsAction::OnBaiKei},
        {"full part, any row", 20, true, InsAction::PartFull},
    };
    for (const Case& c : cases) {
        auto d = rowsFrom(5, kClosed);
        if (c.fullPart) d->at(P, 251).Tani = QStringLiteral("m2");
        EXPECT_EQ(insDecision(*d, P, c.row), c.want) << c.what;
    }
}

DelPlan delAt(std::initializer_list<R> block, int row)
{
    auto d = rowsFrom(5, block);
    // Every delete case takes the block range from column 2.
    return delDecision(*d, P, row, core::Block_Range_Get(*d, P, row, 2));
}

TEST(DelDecision, RowsBlocksAndTotals)
{
    struct Case {
        const char* what;
        std::initializer_list<R> block;
        int row;
        DelPlan want;
    };
    // Builds a plan with the second-order question and refresh set. emptyRow instead removes the
    // row with refresh only and no question.
    const auto plan = [](bool remove, std::vector<int> blank, int kindRow, std::vector<int> qty,
                         int cr, int cc) {
        DelPlan p;
        p.confirmSecondOrder = true;
        p.refresh = true;
        p.removeRow = remove;
        p.blank = std::move(blank);
        p.formulaKindRow = kindRow;
        p.clearQuantity = std::move(qty);
        p.cursorRow = cr;
        p.cursorCol = cc;
        return p;
    };
    DelPlan emptyRow;
    emptyRow.removeRow = true;
    emptyRow.refresh = true;
    const std::initializer_list<R> twoItems = {{1, "床材"}, {1, "巾木"}, {2, "1"}, {2, "K"},
                                               {2, "B"}};
    const std::initializer_list<R> twoFormulasOpen = {{1, "床材"}, {2, "1"}, {2, "2"}};
    const std::initializer_list<R> threeFormulas = {{1, "床材"}, {2, "1"}, {2, "2"}, {2, "3"},
                                                    {2, "K"}, {2, "B"}};
    const std::initializer_list<R> closedThenItem = {{1, "床材"}, {2, "1"}, {2, "K"}, {2, "B"},
                                                     {1, "巾木"}};
    // With kClosed, deleting the (計) row 7 empties rows 7 and 8 and records 7 as formulaKindRow.
    // It also clears the quantity of item row 5 and puts the cursor on column 2 of row 7. A (倍計)
    // row lists 8 before 7.
    const Case cases[] = {
        {"empty row: removed without a question", kClosed, 20, emptyRow},
        {"lone item of a closed block: block emptied", kClosed, 5,
         plan(false, {5, 6, 7, 8}, 0, {}, 5, 2)},
        {"one of two items: that row removed", twoItems, 5, plan(true, {}, 0, {}, 0, 0)},
        {"lone item, formulas, no (計): cursor on the last", twoFormulasOpen, 5,
         plan(false, {5, 6, 7}, 0, {}, 7, 3)},
        {"(計) row: totals taken back, quantity cleared", kClosed, 7,
         plan(false, {7, 8}, 7, {5}, 7, 2)},
        {"(倍計) followed by an item: both totals emptied", closedThenItem, 8,
         plan(false, {8, 7}, 0, {5}, 8, 2)},
        {"(倍計) followed by an empty row", kClosed, 8, plan(false, {8, 7}, 0, {5}, 8, 2)},
        {"only formula row: it and the totals emptied", kClosed, 6,
         plan(false, {6, 7, 8}, 0, {5}, 6, 2)},
        {"formula between formulas: removed", threeFormulas, 7, plan(true, {}, 0, {}, 0, 0)},
        {"first of several formulas: removed", threeFormulas, 6, plan(true, {}, 0, {}, 0, 0)},
        {"last formula of an open block: emptied", twoFormulasOpen, 7,
         plan(false, {7}, 0, {}, 7, 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(delAt(c.block, c.row), c.want) << c.what;
}

TEST(DelDecision, ALoneKindTwoRowIsEmptiedWholeNotLeftWithItsText)
{
    core::KsanGyoData d;
    d.at(P, 20).GyoSyu = 2;
    d.at(P, 20).SmkMeiSiki = S("3.6*2.4");
    // A formula-kind row 20 with no block above is blanked as a whole rather than removed, and the
    // second-order question is still asked.
    const DelPlan plan = delDecision(d, P, 20, core::Block_Range_Get(d, P, 20, 2));
    EXPECT_EQ(plan.blank, std::vector<int>{20});
    EXPECT_FALSE(plan.removeRow);
    EXPECT_EQ(plan.cursorRow, 0);  // the cursor stays
    EXPECT_TRUE(plan.confirmSecondOrder);
}

TEST(DropDecision, ClosedBlocksUsedRowsAndTheSheetsEnd)
{
    struct Case {
        const char* what;
        std::initializer_list<R> block;
        int first, row, count;
        DropAction want;
        void (*tweak)(core::KsanGyoData&) = nullptr;  // what the kinds and texts cannot say
    };
    // Row 6 is a kind-0 row and row 7 a formula, so a two-row drop at 6 would overwrite that
    // formula.
    const std::initializer_list<R> usedBelow = {{1, "床材"}, {0, ""}, {2, "1*2"}};
    // An item just chosen: the row below it is an open item row without text.
    const std::initializer_list<R> freshItem = {{1, "床材"}, {1, ""}};
    // dropDecision(data, part, row, count) decides whether count copied rows may land from row on.
    // At the sheet's end, rows 255 to 257 pass 256 and are refused, while rows 254 to 256 fit.
    const Case cases[] = {
        {"below the item rows of an open block", kItemsOnly, 5, 6, 3, DropAction::Drop},
        {"on the open item row below a freshly chosen item", freshItem, 5, 6, 3, DropAction::Drop},
        {"below the last formula row", kWithFormula, 5, 7, 1, DropAction::Drop},
        // Wherever the row is clicked: in its value column too it is where formulas go on.
        {"on the open formula row below the item", kNoFormulaToClose, 5, 6, 2, DropAction::Drop},
        {"on the open formula row below a formula", kReadyToClose, 5, 7, 1, DropAction::Drop},
        {"an item row with its name is in use", freshItem, 5, 5, 1, DropAction::Refuse},
        {"a row holding only a heading is in use", freshItem, 5, 6, 2, DropAction::Refuse,
         [](core::KsanGyoData& d) { d.at(P, 7).SikiBiko = QStringLiteral("AW1"); }},
        {"a row holding only a value is in use", freshItem, 5, 6, 1, DropAction::Refuse,
         [](core::KsanGyoData& d) { d.at(P, 6).TekiyoAtai = QStringLiteral("1.00__"); }},
        {"on a row of a closed block", kClosed, 5, 6, 1, DropAction::Refuse},
        {"on the (倍計) row", kClosed, 5, 8, 1, DropAction::Refuse},
        {"right below (倍計)", kClosed, 5, 9, 1, DropAction::Refuse},
        {"row above empty: the copy waits", kItemsOnly, 5, 20, 1, DropAction::Wait},
        {"row 1 counts as below an empty row", kItemsOnly, 5, 1, 1, DropAction::Wait},
        {"a target row in use is never overwritten", usedBelow, 5, 6, 2, DropAction::Refuse},
        {"the rows must end by row 256", kItemsOnly, 254, 255, 3, DropAction::Refuse},
        {"ending on row 256 fits", kItemsOnly, 253, 254, 3, DropAction::Drop},
    };
    for (const Case& c : cases) {
        auto d = rowsFrom(c.first, c.block);
        if (c.tweak) c.tweak(*d);
        EXPECT_EQ(dropDecision(*d, P, c.row, c.count), c.want) << c.what;
    }
}

TEST(EscDecision, LegendBlockFlagAndInputCheck)
{
    // Taken by position: a true first argument gives None whatever follows. Otherwise a second
    // argument of 0 gives None, and with 1 the third picks Refuse when false and Save when true.
    EXPECT_EQ(escDecision(true, 1, true), EscAction::None);
    EXPECT_EQ(escDecision(false, 0, true), EscAction::None);
    EXPECT_EQ(escDecision(false, 1, false), EscAction::Refuse);
    EXPECT_EQ(escDecision(false, 1, true), EscAction::Save);
}

CursorPlan moveIn(std::initializer_list<R> block, CursorMove m)
{
    auto d = rowsFrom(5, block);
    return cursorDecision(*d, P, m);
}

TEST(CursorRules, WhichRuleActsAndWhereTheCursorGoes)
{
    using C = CursorRule;
    const std::initializer_list<R> twoItems = {{1, "床材"}, {1, "巾木"}};
    // blankInClosed has the item on 5, formula 6, an open formula row 7, (計) on 8 and (倍計) on 9.
    // Rules B1 and B2 send the cursor back to the open row 7.
    const std::initializer_list<R> blankInClosed = {{1, "床材"}, {2, "1"}, {2, ""}, {2, "K"},
                                                    {2, "B"}};
    const std::initializer_list<R> insertedItem = {{1, "床材"}, {1, ""}, {1, "巾木"}};
    const std::initializer_list<R> insertedFirstItem = {{1, ""}, {1, "床材"}};
    const std::initializer_list<R> insertedFormula = {{1, "床材"}, {2, "1"}, {2, ""}};
    struct Case {
        const char* what;
        std::initializer_list<R> block;
        CursorMove move;
        C rule;
        int restore;
        bool col2Enter;
    };
    // Moves go from the first row given to the second, in the column given. rule names the check
    // that acted, and restoreRow is where the cursor goes back. col2 and enter are equal in every
    // case, so both are checked against one expected value.
    const Case cases[] = {
        {"A: down past the open block", twoItems, {6, 8, 2, false, 0}, C::A, 6, false},
        {"A: up out of the open block", twoItems, {5, 4, 2, false, 0}, C::A, 5, false},
        {"A: column change in the row never trips", twoItems, {6, 6, 3, false, 1}, C::None, 0,
         false},
        {"open block: the next row may be reached", twoItems, {6, 7, 2, false, 1}, C::None, 0,
         false},
        {"B1: onto (計) with a blank formula row", blankInClosed, {6, 8, 2, false, 1}, C::B1, 7,
         true},
        {"B2: first formula row left with a blank one", blankInClosed, {6, 5, 2, false, 1}, C::B2,
         7, true},
        {"C1: inserted formula row left blank", insertedFormula, {7, 6, 2, true, 1}, C::C1, 7,
         true},
        {"C2: inserted item row left blank", insertedItem, {6, 7, 2, true, 1}, C::C2, 6, false},
        {"C3: inserted first item row left blank", insertedFirstItem, {5, 6, 2, true, 1}, C::C3,
         5, false},
        {"D1: formula row to an empty row while typing", kWithFormula, {6, 7, 2, false, 0}, C::D1,
         6, false},
        {"D2: item row to an empty row while typing", kItemsOnly, {5, 6, 2, false, 0}, C::D2, 5,
         false},
        {"complete block: item to empty row allowed", kClosed, {5, 20, 2, false, 1}, C::None, 0,
         false},
    };
    for (const Case& c : cases) {
        const CursorPlan p = moveIn(c.block, c.move);
        EXPECT_EQ(p.rule, c.rule) << c.what;
        EXPECT_EQ(p.restoreRow, c.restore) << c.what;
        EXPECT_EQ(p.col2, c.col2Enter) << c.what;
        EXPECT_EQ(p.enter, c.col2Enter) << c.what;
    }
}

TEST(CursorRules, MessagesOfTheRules)
{
    const std::initializer_list<R> blankInClosed = {{1, "床材"}, {2, "1"}, {2, ""}, {2, "K"},
                                                    {2, "B"}};
    EXPECT_EQ(moveIn(blankInClosed, {6, 8, 2, false, 1}).message, S("空白の計算式行があります。"));
    EXPECT_EQ(moveIn(kItemsOnly, {5, 6, 2, false, 0}).message,
              S("ここには移動できません。行を元に戻します。"));
    EXPECT_EQ(moveIn({{1, ""}, {1, "床材"}}, {5, 6, 2, true, 1}).message,
              S("細目行を挿入して、空白行のまま行を移動しました。\r"
                "挿入した行は空白行にすることができます。空白行にしますか？"));
    EXPECT_TRUE(moveIn(kItemsOnly, {6, 8, 2, false, 0}).message.isEmpty());  // rule A is silent
}

TEST(CursorRules, HintByColumnAndKind)
{
    struct Case {
        int row, col;
        const char* hint;
        bool calcPadRow;
    };
    // With no rule acting on kClosed, each row and column gets its own hint, and only column 1 of
    // the formula row 6 marks a calculator row.
    const Case cases[] = {
        {20, 1, "", false},
        {5, 1, "", false},
        {6, 1, "←┘で備考入力", true},
        {20, 2, "ｸﾘｯｸで細目凡例表示", false},
        {5, 2, "←┘で科目引出し表示", false},
        {6, 2, "←┘で計算式入力", false},
        {20, 3, "", false},
        {5, 3, "←┘で細目入力終了", false},
        {7, 3, "←┘で計算式入力終了", false},
    };
    for (const Case& c : cases) {
        const CursorPlan p = moveIn(kClosed, {c.row, c.row, c.col, false, 1});
        ASSERT_EQ(p.rule, CursorRule::None) << c.row << "," << c.col;
        EXPECT_TRUE(p.hintSet);
        EXPECT_EQ(p.hint, S(c.hint)) << c.row << "," << c.col;
        EXPECT_EQ(p.calcPadRow, c.calcPadRow) << c.row << "," << c.col;
    }
    EXPECT_FALSE(moveIn(kClosed, {5, 5, 0, false, 1}).hintSet);  // column 0 keeps the caption
}

}  // namespace
