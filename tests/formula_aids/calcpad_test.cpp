// The calculator pad on the sheet: "=", the keys, the closing keys and the rounding switch.
#include "pad_fixture.h"

#include "core/blockrows.h"
#include "core/evaluator.h"
#include "fittings/tategu.h"

using namespace padtest;
using namespace formula_aids;

namespace {

const QString kSikiError = S("計算式が正確ではありません｡");

struct EqualsCase {
    const char* formula;
    int place;                 // the rounding switch
    const char* message;       // a message box that must show, "" for none
    const char* storedSiki;    // the row's formula after "=" ("" = unchanged empty)
    const char* storedValue;
    int padRowAfter;           // the row the pad stands on afterwards
};

struct PadEquals : PadTest {};

TEST_F(PadEquals, EvaluatesRoundsTagsStoresAndMovesOn)
{
    const EqualsCase cases[] = {
        {"", 3, "", "", "", 2},                                 // empty line: nothing
        {"3*", 3, "計算式が正確ではありません", "", "", 2},     // the evaluator refuses
        {"(3+2", 3, "計算式が正確ではありません", "", "", 2},   // unpaired: no silent 0
        {"1000*1000", 3, "計算式が正確ではありません", "", "", 2},  // too large: told, not stored
        {"3.6*2.4", 3, "", "3.6*2.4", "8.64__", 3},
        {"999998", 3, "", "999998", "999998.00__", 3},
        {"0", 3, "", "0", "0.00__", 3},
        {"8.645", 3, "", "8.645", "8.65__", 3},
        {"8.6455", 4, "", "8.6455", "8.646_", 3},
        {"8.64555", 5, "", "8.64555", "8.6456", 3},
        {"1 + 2", 3, "", "1+2", "3.00__", 3},                   // blanks are taken out
        {"h≦3", 3, "", "h≦3", "0.00__", 3},                     // a note keeps its 0
    };
    for (const EqualsCase& c : cases) {
        open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
        sheet->setSlider45(c.place);
        padOn(2);
        replace(S(c.formula));
        MsgScript msg;
        if (*c.message) msg.expect(plat::vbOK, S(c.message));
        const EqualsResult r = pad->equals();
        EXPECT_EQ(r, *c.storedSiki ? EqualsResult::Advanced : EqualsResult::Nothing) << c.formula;
        EXPECT_EQ(row(2).SmkMeiSiki, S(c.storedSiki)) << c.formula;
        EXPECT_EQ(row(2).TekiyoAtai, S(c.storedValue)) << c.formula;
        EXPECT_EQ(padRow(), c.padRowAfter) << c.formula;
        EXPECT_EQ(sheet->gridRow(1), c.padRowAfter) << c.formula;
        EXPECT_TRUE(pad->shown()) << c.formula;
        if (*c.storedSiki) {
            // The next row is an empty formula row and the line is empty for it.
            EXPECT_EQ(row(3).GyoSyu, core::kGyoFormula) << c.formula;
            EXPECT_EQ(pad->line(), QString()) << c.formula;
        } else {
            EXPECT_EQ(pad->line(), QString()) << c.formula;
            EXPECT_TRUE(sheet->sheet().CalcSiki.isEmpty()) << c.formula;
            EXPECT_EQ(row(3).GyoSyu, core::kGyoEmpty) << c.formula;
        }
    }
}

TEST_F(PadEquals, TheByteLimitRefusesTheThirtyFirstByte)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    const QString thirty = QStringLiteral("1+2+3+4+5+6+7+8+9+1+2+3+4+5+6");
    ASSERT_EQ(thirty.size(), 29);
    replace(thirty + QStringLiteral("7"));  // 30 bytes: taken
    EXPECT_EQ(pad->line().size(), 30);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("(現在31文字)"));
        pad->CalcCom_Click(kKeyPlus);  // one key more
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, S("計算式入力エラー"));
        EXPECT_TRUE(msg.shown[0].text.contains(S("半角３０文字以下で登録して下さい。")));
    }
    EXPECT_EQ(pad->line(), thirty + QStringLiteral("7"));
    EXPECT_EQ(sheet->sheet().CalcSiki, thirty + QStringLiteral("7"));

    // A double-byte character typed at 29 bytes gives 31.
    replace(thirty);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("(現在31文字)"));
        replace(thirty + S("▲"));
    }
    EXPECT_EQ(pad->line(), thirty);
    EXPECT_EQ(sheet->sheet().CalcSiki, thirty);
    // Nothing of it reached the row.
    EXPECT_TRUE(row(2).SmkMeiSiki.isEmpty());
}

TEST_F(PadEquals, KeysAppendAtTheEndAndShowTheFormulaInItsCell)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    for (int k : std::initializer_list<int>{3, kKeyPoint, 6, kKeyTimes, kKeyOpen, 2, kKeyPlus, 1, kKeyClose, kKeyBack, kKeyClose,
                  kKeyDivide, 4, kKeyMinus, 1})
        pad->CalcCom_Click(k);
    EXPECT_EQ(pad->line(), QStringLiteral("3.6*(2+1)/4-1"));
    pad->CalcCom_Click(kKeyComma);  // disabled
    EXPECT_FALSE(pad->keyEnabled(kKeyComma));
    EXPECT_EQ(pad->line(), QStringLiteral("3.6*(2+1)/4-1"));
    EXPECT_EQ(pad->takeFocus(), PadFocus::LineEnd);
    EXPECT_EQ(sheet->extraTexts(1).at({2, 2}), QStringLiteral("3.6*(2+1)/4-1"));
    // A key leaves the sheet locked: only the pad's tab, no end or row buttons.
    EXPECT_FALSE(sheet->endEnabled());
    EXPECT_FALSE(sheet->rowButtonsEnabled());
    EXPECT_FALSE(sheet->tabEnabled(1));
    // A typed change leaves it unlocked, the end button still off while the pad is shown.
    replace(QStringLiteral("3.6*2.4"));
    EXPECT_TRUE(sheet->tabEnabled(1));
    EXPECT_TRUE(sheet->rowButtonsEnabled());
    EXPECT_FALSE(sheet->endEnabled());
    pad->CalcCom_Click(kKeyEquals);
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("8.64__"));
    EXPECT_TRUE(sheet->extraTexts(1).empty() || !sheet->extraTexts(1).count({2, 2}));
}

TEST_F(PadEquals, TimberReadsTheFirstTwoFactorsAsMillimetres)
{
    struct Case {
        const char* kmkMei;
        const char* tani;
        const char* formula;
        const char* siki;
        const char* value;
        int slider;
    };
    const Case cases[] = {
        {"木工事", "m3", "150*300*4", "0.150*0.300*4", "0.1800", 5},
        {"木工事", "M3", "150*300*4*2", "0.150*0.300*4*2", "0.3600", 5},
        {"木工事", "ｍ3", "150*300*4", "150*300*4", "180000.00__", 3},   // double-byte unit
        {"木工事", "m³", "150*300*4", "150*300*4", "180000.00__", 3},    // superscript
        {"木工事", "m3", "0.999*100*1", "0.999*100*1", "99.90__", 3},     // under 100
        {"木工事", "m3", "150*300", "150*300", "45000.00__", 3},          // one "*"
        {"内装", "m3", "150*300*4", "150*300*4", "180000.00__", 3},       // no 木
        {"木工事", "m3", "(150)*300*4", "(150)*300*4", "180000.00__", 3},  // not number*number
        {"木工事", "m3", "▲150*300*4", "▲150*300*4", "-180000.00__", 3},
    };
    for (const Case& c : cases) {
        open([&](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
        // In memory: a unit such as m³ could not even be saved.
        row(1).KmkMei = S(c.kmkMei);
        row(1).Tani = S(c.tani);
        sheet->sheet().RoundKeta = 3;
        sheet->setSlider45(3);
        padOn(2);
        replace(S(c.formula));
        pad->equals();
        EXPECT_EQ(row(2).SmkMeiSiki, S(c.siki)) << c.formula << " " << c.tani;
        EXPECT_EQ(row(2).TekiyoAtai, S(c.value)) << c.formula << " " << c.tani;
        EXPECT_EQ(sheet->slider45(), c.slider) << c.formula;
        EXPECT_EQ(sheet->sheet().RoundKeta, 3);
    }

    // Past the evaluator's limit first: its message once, then the metres give 10.8.
    open([](core::KsanGyoData& d) {
        fixture::fill(d, 1, 1, QStringLiteral("I O"));
        d.at(1, 1).KmkMei = S("木工事");
        d.at(1, 1).Tani = QStringLiteral("m3");
    });
    padOn(2);
    replace(QStringLiteral("300*600*60"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, kSikiError);
        pad->equals();
    }
    EXPECT_EQ(row(2).SmkMeiSiki, QStringLiteral("0.300*0.600*60"));
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("10.8000"));

    // The block's next rows keep four decimals; its registration returns to RoundKeta.
    replace(QStringLiteral("1.23456"));
    pad->equals();
    EXPECT_EQ(row(3).TekiyoAtai, QStringLiteral("1.2346"));
    pad->CalcCom_Click(kKeyEquals);  // empty line: nothing
    int k = 37;
    pad->CalcDspCombo_KeyDown(k, 0, 0);  // close on the empty row 4
    EXPECT_FALSE(pad->shown());
    sheet->flags().RowChange_Skip = 1;
    sheet->setGridCol(1, 3);
    int enter = 13;
    sheet->rowEditor().KsanGrid_KeyPress(0, enter);  // the empty formula row closes the block
    EXPECT_EQ(row(5).TekiyoAtai, QStringLiteral("12.0346"));
    EXPECT_EQ(sheet->slider45(), 3);
}

TEST_F(PadEquals, TimberHelpersAsTables)
{
    EXPECT_EQ(timberRewrite(QStringLiteral("150*300*4")), QStringLiteral("0.150*0.300*4"));
    EXPECT_EQ(timberRewrite(QStringLiteral("1500.5*30*2")), QStringLiteral("1.501*0.030*2"));
    EXPECT_EQ(timberRewrite(QStringLiteral("12345678901*1*1")), QStringLiteral("1234567.890*0.001*1"));
    EXPECT_FALSE(timberRuleApplies(S("木"), QStringLiteral("m3"), 100, QStringLiteral("a150*300*4")));
    EXPECT_TRUE(timberRuleApplies(S("木"), QStringLiteral("m3"), 100, QStringLiteral("150*300*.4")));
    EXPECT_FALSE(timberRuleApplies(S("木"), QStringLiteral("m3"), 100, QStringLiteral("150*300*")));
}

TEST_F(PadEquals, OnARegisteredBlockTheBlockIsRegisteredAgain)
{
    open([](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1); }, QStringLiteral("002"));
    padOn(3);  // the first formula row (3.00)
    replace(QStringLiteral("4"));
    EXPECT_EQ(pad->equals(), EqualsResult::Reregistered);
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(row(3).TekiyoAtai, QStringLiteral("4.00__"));
    EXPECT_EQ(row(5).TekiyoAtai, QStringLiteral("6.00__"));
    EXPECT_EQ(row(6).TekiyoAtai, QStringLiteral("12.00__"));
    EXPECT_EQ(row(1).Suryo, QStringLiteral("12.00__"));
    EXPECT_EQ(row(2).Suryo, QStringLiteral("12.00__"));
    EXPECT_EQ(sheet->gridRow(1), 3);
    EXPECT_EQ(sheet->BlockKanryoFlag(), 1);
    EXPECT_TRUE(sheet->endEnabled());
    EXPECT_TRUE(sheet->extraColors(1).empty());
}

TEST_F(PadEquals, ABlockBeingEnteredMovesToItsLastRow)
{
    // An earlier row of the run: the pad goes to the run's last row, which keeps its text.
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ F2.00__")); });
    padOn(2);
    replace(QStringLiteral("5"));
    EXPECT_EQ(pad->equals(), EqualsResult::Advanced);
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("5.00__"));
    EXPECT_EQ(padRow(), 3);
    EXPECT_EQ(pad->line(), QStringLiteral("2.00"));
    EXPECT_EQ(row(4).GyoSyu, core::kGyoEmpty);

    // A "計" in a formula does not make a registered block: the pad goes on.
    open([](core::KsanGyoData& d) {
        fixture::fill(d, 1, 1, QStringLiteral("I F3.00__"));
        d.at(1, 2).SmkMeiSiki = S("小計3");
    });
    padOn(2);
    EXPECT_EQ(pad->equals(), EqualsResult::Advanced);
    EXPECT_EQ(padRow(), 3);
    EXPECT_EQ(row(3).GyoSyu, core::kGyoFormula);
    EXPECT_TRUE(row(4).SmkMeiSiki.isEmpty());

    // The item row of the next block right below stays an item row; the pad stays.
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O I")); });
    padOn(2);
    replace(QStringLiteral("2"));
    EXPECT_EQ(pad->equals(), EqualsResult::Advanced);
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("2.00__"));
    EXPECT_EQ(row(3).GyoSyu, core::kGyoItem);
    EXPECT_EQ(padRow(), 2);
    EXPECT_EQ(pad->line(), QStringLiteral("2"));
}

TEST_F(PadEquals, OnRow256ItStoresThereAndTellsOfTheRowOver)
{
    for (const char* layout : {"I O", "I ."}) {
        open([&](core::KsanGyoData& d) { fixture::fill(d, 1, 255, QString::fromLatin1(layout)); });
        padOn(256);
        replace(QStringLiteral("2*3"));
        {
            MsgScript msg;
            msg.expect(plat::vbOK, S("最終行が256を越えました"));
            EXPECT_EQ(pad->equals(), EqualsResult::Advanced) << layout;
        }
        EXPECT_EQ(row(256).SmkMeiSiki, QStringLiteral("2*3")) << layout;
        EXPECT_EQ(row(256).TekiyoAtai, QStringLiteral("6.00__")) << layout;
        EXPECT_EQ(row(256).GyoSyu, core::kGyoFormula) << layout;
        EXPECT_EQ(row(257).GyoSyu, core::kGyoEmpty) << layout;
        EXPECT_TRUE(row(257).SmkMeiSiki.isEmpty()) << layout;
        EXPECT_EQ(padRow(), 256) << layout;
        EXPECT_EQ(sheet->gridRow(1), 256) << layout;
    }
}

TEST_F(PadEquals, TheReferencePanelOfTheSameRoomAndPartFollows)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    ASSERT_EQ(sheet->SansyoHeyaNo(), 1);
    int refreshes = 0;
    sheet->onSansyoRefresh = [&] { ++refreshes; };
    padOn(2);
    replace(QStringLiteral("3.6*2.4"));
    pad->equals();
    EXPECT_EQ(sheet->sansyo().at(1, 2).TekiyoAtai, QStringLiteral("8.64__"));
    EXPECT_GE(refreshes, 1);
}

TEST_F(PadEquals, TheRowDeleteEvaluatesTheRowMovingUpWithThePadHidden)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ F2.00__ O")); });
    // Row 3's formula was changed without "=": the delete of row 2 evaluates it.
    row(3).SmkMeiSiki = QStringLiteral("7");
    sheet->KsanGrid_UserMove(0, 2, 2);
    int del = 46;
    sheet->KsanGrid_KeyDown(0, del, 0);
    EXPECT_EQ(row(2).SmkMeiSiki, QStringLiteral("7"));
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("7.00__"));
    EXPECT_FALSE(pad->shown());
}

// ---- a typed "=" ---------------------------------------------------------------------------------

TEST(TypedEquals, WhereATypedEqualsSignIsTheKey)
{
    struct Case {
        const char* line;
        const char* changed;
        int at;  // -1: the change is typed as it is
    };
    const Case cases[] = {
        {"(1.8+0.9)*2.7", "(1.8+0.9)*2.7=", 13},
        {"", "=", 0},
        {"2*3", "2*3＝", 3},                 // the input method's full-width sign
        {"1+2", "1=+2", 1},                  // typed before the caret's end
        {"2*面積=3", "2*面積=3=", 6},        // after a label's formula
        {"面積", "面積=", -1},               // completes a label
        {"周長", "周長=", -1},
        {"捨ｺﾝ面積", "捨ｺﾝ面積=", -1},
        {"▲面積", "▲面積=", -1},
        {"面積", "面積＝", -1},
        {"2*3", "2*3+", -1},                 // another key
        {"1+2", "1+2==", -1},                // two characters at once
        {"", "1+2=3", -1},                   // a text put in whole
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typedEqualsAt(S(c.line), S(c.changed)), c.at) << c.changed;
        EXPECT_EQ(completesLabel(S(c.line)), S(c.line).endsWith(S("面積")) || S(c.line).endsWith(S("周長")))
            << c.line;
    }
}

TEST_F(PadEquals, ATypedEqualsSignEvaluatesAndStoresAsTheKeyDoes)
{
    // The user types key by key: each character is one change of the line.
    const auto typeKeys = [this](const QString& keys) {
        for (QChar c : keys) pad->CalcDspCombo_Change(pad->line() + c);
    };
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    padOn(2);
    typeKeys(QStringLiteral("(1.8+0.9)*2.7="));
    EXPECT_EQ(row(2).SmkMeiSiki, QStringLiteral("(1.8+0.9)*2.7"));
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("7.29__"));
    ASSERT_EQ(padRow(), 3);
    EXPECT_EQ(pad->line(), QString());
    typeKeys(QStringLiteral("2*3"));
    key(13, 3);  // Enter
    EXPECT_EQ(row(3).SmkMeiSiki, QStringLiteral("2*3"));
    EXPECT_EQ(row(3).TekiyoAtai, QStringLiteral("6.00__"));
    EXPECT_EQ(padRow(), 4);

    // A label stays typable: its "=" goes into the formula.
    typeKeys(S("面積=3*4"));
    EXPECT_EQ(pad->line(), S("面積=3*4"));
    typeKeys(QStringLiteral("="));
    EXPECT_EQ(row(4).SmkMeiSiki, S("面積=3*4"));
    EXPECT_EQ(row(4).TekiyoAtai, QStringLiteral("12.00__"));

    // On an empty line, and after a formula the evaluator refuses, it does what "=" does.
    typeKeys(QStringLiteral("="));
    EXPECT_EQ(padRow(), 5);
    EXPECT_TRUE(row(5).SmkMeiSiki.isEmpty());
    typeKeys(QStringLiteral("3*"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, kSikiError);
        typeKeys(QStringLiteral("="));
    }
    EXPECT_EQ(pad->line(), QString());
    EXPECT_TRUE(row(5).SmkMeiSiki.isEmpty());

    // A full line takes its "=" as the key too, with no word of its length.
    const QString thirty = QStringLiteral("1+2+3+4+5+6+7+8+9+1+2+3+4+5+67");
    ASSERT_EQ(thirty.size(), 30);
    replace(thirty);
    typeKeys(QStringLiteral("＝"));
    EXPECT_EQ(row(5).SmkMeiSiki, thirty);
    EXPECT_EQ(row(5).TekiyoAtai, QStringLiteral("127.00__"));
}

// ---- closing keys -------------------------------------------------------------------------------

struct PadKeys : PadTest {};

// The three ways out of the pad that keep what the line holds.
enum class Closer { Left, Esc, End };
const char* closerName(Closer c) { return c == Closer::Left ? "Left" : c == Closer::Esc ? "ESC" : "終了"; }

struct PadClose : PadTest {
    // Closes the pad the way `c` does, the caret at the line's start for Left and at its end
    // for the other two.
    void closeBy(Closer c)
    {
        switch (c) {
        case Closer::Left: key(37, 0); break;
        case Closer::Esc: {
            int esc = 27;
            pad->CalcDspCombo_KeyPress(esc);
            EXPECT_EQ(esc, 0);
            break;
        }
        case Closer::End: pad->ComCalcEnd_Click(); break;
        }
    }
};

TEST_F(PadClose, AChangedLineIsEvaluatedAndStoredAsEqualsStoresItThenThePadClosesWhereItIs)
{
    struct Case {
        const char* layout;   // rows of 床 from row 1
        int padRow;
        const char* typed;
        const char* siki;     // the row's formula and value afterwards
        const char* value;
        const char* after;    // the rows afterwards as layout tokens, "" when not checked
        const char* quantity; // the item rows' quantity afterwards, "" when not checked
    };
    const Case cases[] = {
        // A formula row of a block being entered (and its open row below, which stays so).
        {"I F3.00__ O", 2, "3.6*2", "3.6*2", "7.20__", "I F7.20__ O .", ""},
        // The last (open) row of a block being entered: no new row opens under it.
        {"I F3.00__ O", 3, "2", "2", "2.00__", "I F3.00__ F2.00__ .", ""},
        // A registered block (multiplier 2): its (計) and (倍計) rows follow, and its items.
        {"I10.00__ I10.00__ F3.00__ F2.00__ K5.00__ B10.00__", 3, "4", "4", "4.00__",
         "I12.00__ I12.00__ F4.00__ F2.00__ K6.00__ B12.00__ .", "12.00__"},
        // Blanks go as "=" takes them out.
        {"I F3.00__ O", 2, "1 + 2", "1+2", "3.00__", "", ""},
    };
    for (Closer c : {Closer::Left, Closer::Esc, Closer::End}) {
        for (const Case& k : cases) {
            const std::string what = std::string(closerName(c)) + " " + k.layout + " " + k.typed;
            open([&](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QString::fromLatin1(k.layout)); },
                 QStringLiteral("002"));
            padOn(k.padRow);
            replace(S(k.typed));
            closeBy(c);
            EXPECT_FALSE(pad->shown()) << what;
            EXPECT_EQ(row(k.padRow).SmkMeiSiki, S(k.siki)) << what;
            EXPECT_EQ(row(k.padRow).TekiyoAtai, S(k.value)) << what;
            EXPECT_EQ(row(k.padRow).GyoSyu, core::kGyoFormula) << what;
            if (*k.after)
                EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 1 + int(QString::fromLatin1(k.after).count(u' '))),
                          QString::fromLatin1(k.after))
                    << what;
            if (*k.quantity) EXPECT_EQ(row(1).Suryo, S(k.quantity)) << what;
            // Closed as Left closes: on the row's heading, not moved on; the grid has the keys
            // and the end button is back.
            EXPECT_EQ(padRow(), k.padRow) << what;
            EXPECT_EQ(sheet->gridRow(1), k.padRow) << what;
            EXPECT_EQ(sheet->gridCol(1), 1) << what;
            EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::Grid) << what;
            EXPECT_TRUE(sheet->endEnabled()) << what;
            EXPECT_TRUE(sheet->extraTexts(1).empty()) << what;
            EXPECT_TRUE(sheet->extraColors(1).empty()) << what;
        }
    }
}

TEST_F(PadClose, ALineEqualsWouldNotStoreKeepsThePadOpenAndTheRowAsItWas)
{
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"3*", "計算式が正確ではありません"},         // the evaluator refuses
        {"(3+2", "計算式が正確ではありません"},       // unpaired brackets
        {"1000*1000", "計算式が正確ではありません"},  // over the value column's limit
    };
    for (Closer c : {Closer::Left, Closer::Esc, Closer::End}) {
        for (const Case& k : cases) {
            const std::string what = std::string(closerName(c)) + " " + k.typed;
            open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ O")); });
            padOn(2);
            replace(QString::fromLatin1(k.typed));
            {
                MsgScript msg;
                msg.expect(plat::vbOK, S(k.message));
                closeBy(c);
            }
            // The user can put right what was typed: nothing of it is dropped.
            EXPECT_TRUE(pad->shown()) << what;
            EXPECT_EQ(pad->line(), QString::fromLatin1(k.typed)) << what;
            EXPECT_EQ(sheet->sheet().CalcSiki, QString::fromLatin1(k.typed)) << what;
            EXPECT_EQ(pad->takeFocus(), PadFocus::LineEnd) << what;
            EXPECT_EQ(row(2).SmkMeiSiki, QStringLiteral("3.00")) << what;
            EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("3.00__")) << what;
            EXPECT_EQ(padRow(), 2) << what;
            EXPECT_FALSE(sheet->endEnabled()) << what;
            // Put right, the same key stores it.
            replace(QStringLiteral("3*2"));
            closeBy(c);
            EXPECT_FALSE(pad->shown()) << what;
            EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("6.00__")) << what;
        }
    }
}

TEST_F(PadClose, AnEmptiedLineEmptiesTheRowAndAnUnchangedOneIsLeftAsItIs)
{
    for (Closer c : {Closer::Left, Closer::Esc, Closer::End}) {
        open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ O")); });
        padOn(2);
        replace(QString());
        closeBy(c);
        EXPECT_FALSE(pad->shown()) << closerName(c);
        EXPECT_TRUE(row(2).SmkMeiSiki.isEmpty()) << closerName(c);
        EXPECT_TRUE(row(2).TekiyoAtai.isEmpty()) << closerName(c);

        // The row's own formula is not evaluated again: a value the row holds stays.
        row(2).SmkMeiSiki = QStringLiteral("1/3");
        row(2).TekiyoAtai = QStringLiteral("0.3333");
        padOn(2);
        closeBy(c);
        EXPECT_FALSE(pad->shown()) << closerName(c);
        EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("0.3333")) << closerName(c);
    }
}

// Room 1's registered block: an item, the formula rows 3.00 and 2.00, (計) 5.00 and (倍計)
// 10.00 with the multiplier 2.
const char* const kBlock = "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__";

TEST_F(PadClose, OnARegisteredBlockTheTotalsAndQuantitiesAgreeWithTheRowsOnScreenAndInTheRoomFile)
{
    // How the line stands when the pad is closed.
    enum class Line {
        Emptied,          // the user empties it
        RefusedKey,       // "=" (its key) refuses what was typed and empties the line
        RefusedEnter,     // Enter in the line, the same
        RefusedTyped,     // a typed "=", the same
        RefusedThenEmptied  // refused, then the user types and empties the line again
    };
    struct Case {
        const char* what;
        int padRow;
        Line line;
        const char* typed;   // what is typed before "="
        const char* rows;    // rows 1..6 afterwards, on the sheet and in the room file
        const char* formula; // the pad row's formula afterwards
    };
    const Case cases[] = {
        {"3.00 emptied", 2, Line::Emptied, "", "I4.00__ O F2.00__ K2.00__ B4.00__ .", ""},
        {"2.00 emptied", 3, Line::Emptied, "", "I6.00__ F3.00__ O K3.00__ B6.00__ .", ""},
        {"4*/ refused by the key", 2, Line::RefusedKey, "4*/", "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ .", "3.00"},
        {"4*/ refused by Enter", 2, Line::RefusedEnter, "4*/", "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ .", "3.00"},
        {"4*/ refused by a typed =", 2, Line::RefusedTyped, "4*/", "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ .", "3.00"},
        {"over the value column", 3, Line::RefusedKey, "1000*1000", "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ .", "2.00"},
        {"refused, then emptied", 2, Line::RefusedThenEmptied, "4*/", "I4.00__ O F2.00__ K2.00__ B4.00__ .", ""},
    };
    for (Closer c : {Closer::Esc, Closer::End, Closer::Left}) {
        for (const Case& k : cases) {
            const std::string what = std::string(closerName(c)) + " " + k.what;
            open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QString::fromLatin1(kBlock)); },
                 QStringLiteral("002"));
            padOn(k.padRow);
            if (k.line == Line::Emptied) {
                replace(QString());
            } else {
                replace(QString::fromLatin1(k.typed));
                {
                    MsgScript msg;
                    msg.expect(plat::vbOK, kSikiError);
                    if (k.line == Line::RefusedEnter)
                        key(13, int(pad->line().size()));
                    else if (k.line == Line::RefusedTyped)
                        type(QStringLiteral("="));
                    else
                        pad->CalcCom_Click(kKeyEquals);
                }
                // The program emptied the line; the grid shows it so while the pad is open.
                ASSERT_TRUE(pad->shown()) << what;
                EXPECT_TRUE(pad->line().isEmpty()) << what;
                EXPECT_EQ(sheet->extraTexts(1).at({k.padRow, 2}), QString()) << what;
                if (k.line == Line::RefusedThenEmptied) {
                    type(QStringLiteral("5"));
                    replace(QString());
                }
            }
            closeBy(c);
            ASSERT_FALSE(pad->shown()) << what;
            const QString K = row(4).TekiyoAtai;
            const QString rows = QString::fromLatin1(k.rows);
            EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 6), rows) << what;
            EXPECT_EQ(row(k.padRow).SmkMeiSiki, QString::fromLatin1(k.formula)) << what;
            EXPECT_EQ(row(k.padRow).GyoSyu, core::kGyoFormula) << what;
            EXPECT_EQ(row(4).SmkMeiSiki, core::keiText()) << what;
            EXPECT_EQ(row(5).SmkMeiSiki, core::baiKeiText(K, QStringLiteral("002"))) << what;
            // Closed onto the row's heading, as Left closes; the sheet is free again.
            EXPECT_EQ(sheet->gridRow(1), k.padRow) << what;
            EXPECT_EQ(sheet->gridCol(1), 1) << what;
            EXPECT_EQ(sheet->BlockKanryoFlag(), 1) << what;
            EXPECT_TRUE(sheet->endEnabled()) << what;
            EXPECT_TRUE(sheet->extraTexts(1).empty()) << what;
            EXPECT_TRUE(sheet->extraColors(1).empty()) << what;

            // Leaving the sheet saves the room as it stands.
            int esc = 27;
            sheet->KsanGrid_KeyDown(0, esc, 0);
            EXPECT_TRUE(sheet->takeLeave()) << what;
            auto disk = project.readRoom(1);
            EXPECT_EQ(fixture::layout(*disk, 1, 1, 6), rows) << what;
            EXPECT_EQ(disk->at(1, k.padRow).SmkMeiSiki, QString::fromLatin1(k.formula)) << what;
            EXPECT_EQ(disk->at(1, 5).SmkMeiSiki, core::baiKeiText(K, QStringLiteral("002"))) << what;
        }
    }
}

TEST_F(PadClose, WhateverThePadStoresIntoARegisteredBlockRegistersItAgainOverItsRows)
{
    enum class How { Equals, Esc, EmptiedEsc };
    struct Case {
        const char* what;
        const char* layout;  // rows 1..5 before
        int row;             // the row the pad opens on
        bool keypad;         // opened by a keypad 7 on the row, else by Enter with the row's formula
        const char* typed;   // the line before the key ("" leaves it as it opened)
        How how;
        const char* after;   // rows 1..6 afterwards
    };
    const char* const emptied = "I6.00__ F3.00__ O K3.00__ B6.00__";
    const char* const block = kBlock;
    const Case cases[] = {
        // A block that holds an emptied row: a formula for another of its rows.
        {"= beside an emptied row", emptied, 2, false, "4", How::Equals, "I8.00__ F4.00__ O K4.00__ B8.00__ ."},
        {"ESC beside an emptied row", emptied, 2, false, "4", How::Esc, "I8.00__ F4.00__ O K4.00__ B8.00__ ."},
        {"the emptied row filled", emptied, 3, false, "1.5", How::Esc, "I9.00__ F3.00__ F1.50__ K4.50__ B9.00__ ."},
        // Typed over a total row, or a total row's line emptied: the block's own totals stand.
        {"= on (計)", block, 4, true, "", How::Equals, "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ ."},
        {"ESC on (計)", block, 4, true, "", How::Esc, "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ ."},
        {"(計) emptied", block, 4, true, "", How::EmptiedEsc, "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ ."},
        {"ESC on (倍計)", block, 5, true, "", How::Esc, "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ ."},
        {"(倍計) emptied", block, 5, true, "", How::EmptiedEsc, "I10.00__ F3.00__ F2.00__ K5.00__ B10.00__ ."},
    };
    for (const Case& k : cases) {
        open([&](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QString::fromLatin1(k.layout)); },
             QStringLiteral("002"));
        if (k.keypad) {
            sheet->KsanGrid_UserMove(0, k.row, 2);
            int seven = 103;
            sheet->KsanGrid_KeyDown(0, seven, 0);
            ASSERT_TRUE(pad->shown()) << k.what;
            EXPECT_EQ(pad->line(), QStringLiteral("7")) << k.what;
        } else {
            padOn(k.row);
        }
        if (*k.typed) replace(QString::fromLatin1(k.typed));
        if (k.how == How::EmptiedEsc) replace(QString());
        if (k.how == How::Equals)
            EXPECT_EQ(pad->equals(), EqualsResult::Reregistered) << k.what;
        else
            pad->ComCalcEnd_Click();
        EXPECT_FALSE(pad->shown()) << k.what;
        const QString K = row(4).TekiyoAtai;
        EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 6), QString::fromLatin1(k.after)) << k.what;
        EXPECT_EQ(row(4).SmkMeiSiki, core::keiText()) << k.what;
        EXPECT_EQ(row(5).SmkMeiSiki, core::baiKeiText(K, QStringLiteral("002"))) << k.what;
        EXPECT_EQ(sheet->gridRow(1), k.row) << k.what;
    }
}

TEST_F(PadClose, AnEmptiedRowLeftInARegisteredBlockIsNamedByTheRowRules)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QString::fromLatin1(kBlock)); },
         QStringLiteral("002"));
    padOn(2);
    replace(QString());
    pad->ComCalcEnd_Click();
    ASSERT_EQ(fixture::layout(sheet->rows(), 1, 1, 5), QStringLiteral("I4.00__ O F2.00__ K2.00__ B4.00__"));

    // Up to the item row and back onto the emptied row: no word.
    sheet->KsanGrid_UserMove(0, 1, 1);
    EXPECT_EQ(sheet->gridRow(1), 1);
    sheet->KsanGrid_UserMove(0, 2, 1);
    EXPECT_EQ(sheet->gridRow(1), 2);
    // On from it into the block's rows: the rule names the empty row and opens the pad on it.
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("空白の計算式行があります。"));
        sheet->KsanGrid_UserMove(0, 3, 1);
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, S("行移動警告"));
        EXPECT_EQ(msg.shown[0].style, plat::vbOKOnly | plat::vbExclamation);
    }
    EXPECT_TRUE(pad->shown());
    EXPECT_EQ(padRow(), 2);
    EXPECT_TRUE(pad->line().isEmpty());
    EXPECT_EQ(sheet->gridRow(1), 2);
    EXPECT_EQ(sheet->gridCol(1), 2);
    // ESC on its empty line closes the pad again and changes nothing.
    pad->ComCalcEnd_Click();
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 5), QStringLiteral("I4.00__ O F2.00__ K2.00__ B4.00__"));

    // From the item row the block reads as one still being entered: a move past the emptied
    // row is put back without a word, and the ways off the part are refused as for such a block.
    sheet->KsanGrid_UserMove(0, 1, 1);
    sheet->KsanGrid_UserMove(0, 1, 2);
    sheet->KsanGrid_UserMove(0, 4, 2);
    EXPECT_EQ(sheet->gridRow(1), 1);
    sheet->KsanGrid_UserMove(0, 1, 2);
    {
        MsgScript msg;
        msg.expect(plat::vbOK).expect(plat::vbOK).expect(plat::vbOK);
        int esc = 27;
        sheet->KsanGrid_KeyDown(0, esc, 0);
        EXPECT_FALSE(sheet->takeLeave());
        sheet->ComRoomNb_Click();
        sheet->SiageTab_UserClick(1);
        ASSERT_EQ(msg.shown.size(), 3u);
        const QString incomplete = S("このブロックの入力が未完成です。") + QChar(13);
        EXPECT_EQ(msg.shown[0].text, incomplete + S("終了できません。"));
        EXPECT_EQ(msg.shown[1].text, incomplete + S("最後まで入力して下さい。"));
        EXPECT_EQ(msg.shown[2].text, incomplete + S("部位切り替えはできません。"));
        for (const plat::MsgRequest& m : msg.shown) EXPECT_EQ(m.title, S("入力エラー"));
    }
    EXPECT_EQ(sheet->currentTab(), 0);

    // A formula for the emptied row registers the block with it.
    padOn(2);
    replace(QStringLiteral("1.5"));
    EXPECT_EQ(pad->equals(), EqualsResult::Reregistered);
    EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 5), QStringLiteral("I7.00__ F1.50__ F2.00__ K3.50__ B7.00__"));

    // Emptied again and taken out with DEL: the rows move up and the block follows them.
    padOn(2);
    replace(QString());
    pad->ComCalcEnd_Click();
    int del = 46;
    sheet->KsanGrid_KeyDown(0, del, 0);
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(fixture::layout(sheet->rows(), 1, 1, 5), QStringLiteral("I4.00__ F2.00__ K2.00__ B4.00__ ."));
}

TEST_F(PadClose, EscAndEndCloseWhereverTheCaretStandsLeftOnlyAtTheLineStart)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ O")); });
    padOn(2);
    replace(QStringLiteral("12"));
    for (int caret : {2, 1}) {
        key(37, caret);  // the line's own key: the caret moves
        EXPECT_TRUE(pad->shown()) << caret;
    }
    EXPECT_EQ(row(2).SmkMeiSiki, QStringLiteral("3.00"));
    pad->ComCalcEnd_Click();
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("12.00__"));
    // ESC on a closed pad does nothing.
    int esc = 27;
    pad->CalcDspCombo_KeyPress(esc);
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("12.00__"));
}

TEST_F(PadKeys, RightUpAndDownCloseTowardsTheirCells)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ F2.00__ F1.00__")); });
    padOn(3);
    replace(QStringLiteral("5"));
    key(39, 1);  // Right with text: the line's own
    EXPECT_TRUE(pad->shown());
    key(38, 1);  // Up: row 2 is a formula row
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(sheet->gridRow(1), 2);
    EXPECT_EQ(sheet->gridCol(1), 2);
    EXPECT_EQ(row(3).SmkMeiSiki, QStringLiteral("2.00"));  // not stored

    padOn(3);
    key(40, 0);  // Down to row 4
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(sheet->gridRow(1), 4);

    padOn(4);
    key(40, 0);  // row 5 is empty: the line keeps the key
    EXPECT_TRUE(pad->shown());
    replace(QString());
    key(39, 0);  // Right on an empty line: the value cell
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(sheet->gridRow(1), 4);
    EXPECT_EQ(sheet->gridCol(1), 3);

    padOn(2);
    key(38, 0);  // row 1 is the item row: stays
    EXPECT_TRUE(pad->shown());
}

TEST_F(PadKeys, AnyKeyOnTheGridActsOnTheOpenPadFirst)
{
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ O")); });
    padOn(2);
    const core::KsanGyoData before = sheet->rows();
    for (int code : {45, 46, 101, 107}) {
        int k = code;
        sheet->KsanGrid_KeyDown(0, k, 0);
        EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::CalcLine) << code;
        EXPECT_TRUE(pad->shown()) << code;
    }
    EXPECT_TRUE(sheet->rows().rows == before.rows);
    EXPECT_FALSE(sheet->rowEditor().insPromptShown());
    int enter = 13;
    sheet->rowEditor().KsanGrid_KeyPress(0, enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::CalcLine);
    EXPECT_EQ(panels.itemOpens, 0);
    // ESC on the grid only gives the grid the focus; the sheet is not left.
    int esc = 27;
    sheet->KsanGrid_KeyDown(0, esc, 0);
    EXPECT_FALSE(sheet->takeLeave());
    EXPECT_TRUE(pad->shown());
    // A click on the grid goes back to the pad's row and line.
    sheet->KsanGrid_UserMove(0, 10, 2);
    sheet->rowEditor().KsanGrid_Click(0);
    EXPECT_EQ(sheet->gridRow(1), 2);
    EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::CalcLine);
    EXPECT_TRUE(sheet->rows().rows == before.rows);
}

TEST_F(PadKeys, T5CallIsOpenOnFormulaRowsOnly)
{
    open([](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1); }, QStringLiteral("002"));
    EXPECT_FALSE(pad->t5CallEnabled());
    padOn(3);
    EXPECT_TRUE(pad->t5CallEnabled());
    replace(QStringLiteral("3"));
    EXPECT_TRUE(pad->t5CallEnabled());
    pad->ComCalcEnd_Click();
    EXPECT_FALSE(pad->t5CallEnabled());
    padOn(5);  // the (計) row
    EXPECT_FALSE(pad->t5CallEnabled());
}

// ---- the window's close ---------------------------------------------------------------------------

TEST_F(PadClose, TheWindowsCloseClosesThePadFirstAsItsEndButtonDoes)
{
    // On a registered block: the row is stored, the block registered again and the room saved.
    open([](core::KsanGyoData& d) { sheettest::registeredBlock(d, 1); }, QStringLiteral("002"));
    padOn(3);
    replace(QStringLiteral("4"));
    EXPECT_TRUE(sheet->closeWindow());
    EXPECT_FALSE(pad->shown());
    auto disk = project.readRoom(1);
    EXPECT_EQ(fixture::layout(*disk, 1, 1, 6), QStringLiteral("I12.00__ I12.00__ F4.00__ F2.00__ K6.00__ B12.00__"));
    EXPECT_EQ(disk->at(1, 3).SmkMeiSiki, QStringLiteral("4"));

    // In a block being entered the row is stored on the sheet, and the block check keeps the
    // window: nothing is written.
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I F3.00__ O")); });
    padOn(2);
    replace(QStringLiteral("3.6*2"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("このブロックの入力が未完成です。"));
        EXPECT_FALSE(sheet->closeWindow());
    }
    EXPECT_FALSE(pad->shown());
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("7.20__"));
    EXPECT_EQ(project.readRoom(1)->at(1, 2).TekiyoAtai, QStringLiteral("3.00__"));

    // A line the pad refuses keeps the pad and the window, with the evaluator's message only.
    padOn(2);
    replace(QStringLiteral("3*"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, kSikiError);
        EXPECT_FALSE(sheet->closeWindow());
    }
    EXPECT_TRUE(pad->shown());
    EXPECT_EQ(pad->line(), QStringLiteral("3*"));
    EXPECT_EQ(sheet->takeFocus(), sheet::SheetFocus::CalcLine);
}

// ---- the rounding switch ----------------------------------------------------------------------

TEST_F(PadKeys, TheSwitchSetsRoundKetaWithANoticeForPlaceFour)
{
    open();
    ASSERT_EQ(sheet->sheet().RoundKeta, 3);
    ASSERT_EQ(pad->placeLabel(), QStringLiteral("3"));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("小数第4位を四捨五入するよう切り替えます。"));
        pad->Slider45_UserChange(4);
        EXPECT_EQ(msg.shown.at(0).title, S("数値表記変更警告"));
    }
    EXPECT_EQ(sheet->sheet().RoundKeta, 4);
    EXPECT_EQ(pad->placeLabel(), QStringLiteral("4"));
    EXPECT_EQ(pad->takeFocus(), PadFocus::None);
    pad->Slider45_UserChange(5);
    EXPECT_EQ(sheet->sheet().RoundKeta, 5);
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("『補償積算』"));
        pad->Slider45_UserChange(4);  // 5 back to 4: the notice again
    }
    pad->Slider45_UserChange(3);
    EXPECT_EQ(sheet->sheet().RoundKeta, 3);
    // 3 to 5 without a notice; with the pad shown its line gets the focus back.
    padOn(1);
    pad->takeFocus();
    pad->Slider45_UserChange(5);
    EXPECT_EQ(sheet->sheet().RoundKeta, 5);
    EXPECT_EQ(pad->takeFocus(), PadFocus::LineEnd);
    // The program's own setting leaves RoundKeta alone.
    sheet->setSlider45(3);
    EXPECT_EQ(sheet->sheet().RoundKeta, 5);
    EXPECT_EQ(pad->placeLabel(), QStringLiteral("3"));
}

TEST_F(PadKeys, TheSwitchAgainstRoundKetaInTheStoredValues)
{
    // The switch decides the place of "=", not RoundKeta.
    open([](core::KsanGyoData& d) { fixture::fill(d, 1, 1, QStringLiteral("I O")); });
    sheet->sheet().RoundKeta = 3;
    sheet->setSlider45(5);
    padOn(2);
    replace(QStringLiteral("1/3"));
    pad->equals();
    EXPECT_EQ(row(2).TekiyoAtai, QStringLiteral("0.3333"));
    sheet->sheet().RoundKeta = 5;
    sheet->setSlider45(4);
    replace(QStringLiteral("1/3"));
    pad->equals();
    EXPECT_EQ(row(3).TekiyoAtai, QStringLiteral("0.333_"));
}

}  // namespace
