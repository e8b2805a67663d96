/*
 * Checks that KeisanSiki_Eval and its helpers FlatSiki_Calc and PitchSum_Expand leave exact result
 * texts for tables of formula texts. Each table goes through runCases, which scripts the
 * evaluator's error dialog only for the rows that expect it and then checks its title and style.
 * MsgCounter instead swaps in a handler that counts dialogs for as long as it lives. expectSettles
 * uses it for malformed and random texts, whose only rule is at most one message and no ERROR
 * without one. PitchSum_Expand's table shows the span counts behind the bracketed @ cases of the
 * evaluator tables.
 */
#include "core/evaluator.h"

#include "core/numtext.h"
#include "platform/msgbox.h"

#include "support/msg_script.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

#include <random>

using namespace core;

namespace {

// One table row: the formula as UTF-8, the exact result text, and whether the error dialog must
// appear.
struct EvalCase {
    const char* formula;
    const char* result;
    bool message;  // the evaluator's message is shown
    const char* mend = nullptr;  // why the result differs from the plain rewriting rules
};

// A fresh MsgScript is made inside each iteration, so a message expected for one row cannot be
// taken by the next.
void runCases(const EvalCase* begin, const EvalCase* end)
{
    for (const EvalCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->formula);
        MsgScript script;
        // Only flagged rows script the OK answer to the evaluator's error text.
        if (c->message) script.expect(plat::vbOK, sikiErrorText());
        QString formula = QString::fromUtf8(c->formula);
        // Seeded with a text that no row expects, so a path that leaves the result unwritten fails
        // the comparison.
        QString result = QStringLiteral("stale");
        KeisanSiki_Eval(formula, result);
        EXPECT_EQ(result, QString::fromUtf8(c->result));
        // Title and style are read only when a dialog was recorded, since shown[0] does not exist
        // otherwise.
        if (c->message && !script.shown.empty()) {
            EXPECT_EQ(script.shown[0].title, sikiErrorTitle());
            EXPECT_EQ(script.shown[0].style, plat::vbOKOnly | plat::vbCritical);
        }
    }
}

TEST(KeisanSikiEval, WorkedExamples)
{
    // The texts are exact: some whole results end in a dot (9., 21.) and others do not (12). A row
    // may expect both a value and the message, as 12345*1000 does. (3.6@300+2.4@300) gives 21.
    // because the sum becomes 12+8+1.
    const EvalCase cases[] = {
        {"3.6*2.4", "8.64", false},
        {"(1+2)*3", "9.", false},
        {"▲1.2*0.9", "-1.08", false},
        {"3.6@300", "12", false},
        {"(3.6@300+2.4@300)", "21.", false},
        {"2*(1-3)", "-4.", false},
        {"2*-3", "-6.", false},
        {"1/3*3", ".9999999999", false},
        {"√(2)", "1.4142", false},
        {"面積=3.6*2.4", "8.64", false},
        {"-(1+2)*3", "-9.", false},
        {"3+", "3.", false},
        {"6/0", "ERROR", true},
        {"3*", "ERROR", true},
        {"(1+2", "", true},
        {"12345*1000", "12345000.", true},
        {"H≦2.5", "", false},
    };
    runCases(std::begin(cases), std::end(cases));
}

// The unbracketed 3.6@300+2.4@300 gives 20. (12 plus 8), while the bracketed form gives 21.
// 3.65@300 gives 13 because 12.17 spans go up to 13, yet 3.605@300 gives 12 because the span is
// cut to 3.60 first. A pitch of 0.3 reads as 300. A leading ▲ negates, but ▲ after a label does
// not.
TEST(KeisanSikiEval, EdgeCases)
{
    const EvalCase cases[] = {
        {"", "", false},
        {"周長=(3.6+2.4)*2", "12.", false},
        {"捨ｺﾝ面積=1.2*0.9", "1.08", false},
        {"▲(1+2)*3", "-9", false},
        {"▲5", "-5", false},
        {"▲-3", " 3", false},
        {"▲面積=1.2*0.9", "-1.08", false},
        {"面積=▲1.2*0.9", "1.08", false},
        {"2*面積=3*4", "24.", false},
        {"3.6@300+2.4@300", "20.", false},
        {"(3.6@300)", "12", false},
        {"(3.6@300+5+2.4@300)", "38.", false},
        {"(1.8@455+1.8@455)", "9.", false},
        {"5-(2-3)", "6.", false},
        {"√(3.6*3.6+2.4*2.4)", "4.3266", false},
        {"√(100)+1", "11.", false},
        {"√(10)", "3.1622", false},
        {"√(100)", "10", false},
        {"(1/3)*(2)+1", "1.6666666666", false},
        {"1.2.3*2", "2.4", false},
        {"1,234*2", "2468.", false},
        {"3.6*2.4m", "8.64", false},
        {"12m", "12m", false},
        {"-5", "-5", false},
        {"-12345*1000", "-12345000.", false},
        {"2**3", ".", false},
        {"8/2/2", "2.", false},
        {"1-3*2", "-5.", false},
        {"10-2+3", "11.", false},
        {"3.65@300", "13", false},
        {"3.605@300", "12", false},
        {"6/3/0", "ERROR", true},
        {"(6/0)+1", "ERROR", true},
        {"2*(3@0)", "ERROR", true},
        {"3.6*d", "ERROR", true},
        {"3.6@0.3", "12", false},
        {"-3.6@300", "-12", false},
        {"1/3", ".3333333333", false},
        {"2/3", ".6666666667", false},
        {"1-1", ".", false},
    };
    runCases(std::begin(cases), std::end(cases));
}

TEST(KeisanSikiEval, MendedArithmetic)
{
    const EvalCase cases[] = {
        // A sign after "*" or "/" belongs to the next number, not to everything before it.
        {"2+3*-4", "-10.", false, "was -20."},
        {"-2*-3", "6.", false, "looped for ever"},
        {"(1-3)*(2-5)", "6.", false, "looped for ever"},
        {"-(1-4)", "3.", false, "looped for ever"},
        {"6/-4", "-1.5", false, nullptr},
        {"1+2*-3", "-5.", false, "was -9."},
        {"(2*-3)", "-6.", false, "empty operand made -3."},
        {"(6/-3)", "-2.", false, "empty operand divided by zero"},
        {"6/+3", "2.", false, "empty operand divided by zero"},
        {"(5--1)", "6.", false, "was 4."},
        // A bare root takes the number after it.
        {"√9", "3", false, "was the text √9, read as 0"},
        {"√√16", "2", false, nullptr},
        {"2*√2.25", "3.", false, nullptr},
        // No text is cut to 30 characters.
        {"面積=1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", "20.", false, "was cut to 30"},
        {"▲1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", "-20", false, "was cut to 30"},
        {"(1+1)+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", "21.", false, "was cut to 30"},
        {"(1@1+1@1+1@1+1@1+1@1+1@1+1@1+1@1+1@1+1@1)", "11.", false, "read eight terms"},
        // Whole digits are never cut off a count, a span or a root.
        {"1000@0.05", "20000", false, "was 2000"},
        {"(123456@300+1@300)", "411525.", false, "span was 12345"},
        {"√(1000000000000)", "1000000", false, "was 100000"},
        {"√(.0000000001)", ".00001", false, "was exponent form"},
        // Malformed texts the rewriting rules have no sound answer for.
        {"(5@-3)", "ERROR", true, "a negative pitch"},
        {"√(1-2)", "ERROR", true, "root of a negative value"},
        {"√-4", "ERROR", true, "root of a negative value"},
        {")1+2(", "ERROR", true, "brackets out of order"},
        {"W*H", ".", false, "empty operands read as 0"},
        {"1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16", "136.", false, "over 14 operators"},
    };
    runCases(std::begin(cases), std::end(cases));
}

// The formula is taken by reference and written back without its blanks, even when evaluation
// fails. A text of blanks only, or a condition with ≦, keeps its blanks and gets an empty result.
TEST(KeisanSikiEval, FormulaLosesItsBlanks)
{
    QString formula = QStringLiteral("3.6 * 2.4");
    QString result;
    KeisanSiki_Eval(formula, result);
    EXPECT_EQ(result, QStringLiteral("8.64"));
    EXPECT_EQ(formula, QStringLiteral("3.6*2.4"));

    formula = QStringLiteral("   ");  // nothing left: the text stays
    KeisanSiki_Eval(formula, result);
    EXPECT_EQ(result, QString());
    EXPECT_EQ(formula, QStringLiteral("   "));

    formula = QStringLiteral("H ≦ 2.5");  // not a formula: untouched
    result = QStringLiteral("stale");
    KeisanSiki_Eval(formula, result);
    EXPECT_EQ(result, QString());
    EXPECT_EQ(formula, QStringLiteral("H ≦ 2.5"));

    // Failures too; the label stays in the caller's text.
    MsgScript script;
    script.expect(plat::vbOK, sikiErrorText());
    formula = QStringLiteral("面積= 6 / 0");
    KeisanSiki_Eval(formula, result);
    EXPECT_EQ(result, QStringLiteral("ERROR"));
    EXPECT_EQ(formula, QStringLiteral("面積=6/0"));
}

// Each result text, with its trailing dot, ▲ or unit, must read back through NumText_Read as the
// intended value. 2**3 reads as 0, since its result is a lone dot.
TEST(KeisanSikiEval, ResultsReadBackAsTheirValue)
{
    const struct { const char* formula; double value; } cases[] = {
        {"3.6*2.4", 8.64}, {"▲1.2*0.9", -1.08}, {"12m", 12}, {"(1+2)*3", 9}, {"2**3", 0},
        {"▲(1+2)*3", -9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        QString formula = QString::fromUtf8(c.formula), result;
        KeisanSiki_Eval(formula, result);
        EXPECT_DOUBLE_EQ(NumText_Read(result), c.value);
    }
}

// FlatSiki_Calc takes texts without brackets. A trailing + or - is dropped (3+ gives 3.). A
// trailing *, / or @, a letter operand and any division by zero give ERROR. Texts such as 12m or +
// 5 come back unchanged, and 0@300 gives -0.
TEST(FlatSikiCalc, TextsWithoutBrackets)
{
    const struct { const char* text; const char* result; } cases[] = {
        {"", ""},
        {"3+", "3."},
        {"3-", "3."},
        {"3*", "ERROR"},
        {"3/", "ERROR"},
        {"3@", "ERROR"},
        {"3D", "ERROR"},
        {"3d", "ERROR"},
        {"6/3/0", "ERROR"},
        {"6/0.0", "ERROR"},
        {"6@0", "ERROR"},
        {"12m", "12m"},
        {"+ 5", "+ 5"},
        {"2+-4.", "-2."},
        {"5+ 1.", "6."},
        {"12+8+1", "21."},
        {"3.6*2.4", "8.64"},
        {"0@300", "-0"},
        {"1E2*2", "24."},  // letters are skipped, the digits run on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString result = QStringLiteral("stale");
        FlatSiki_Calc(QString::fromUtf8(c.text), result);
        EXPECT_EQ(result, QString::fromUtf8(c.result));
    }
}

// Sums of two or more span@pitch terms are rewritten in place as span counts plus one: 3.6/0.3 is
// 12 and 2.4/0.3 is 8, so 3.6@300+2.4@300 becomes 12+8+1. In the second row, 5 over 300 mm is
// 16.67, which becomes 17. A single term, a minus between terms, or a span or pitch reading as
// zero or below leaves the text as it is.
TEST(PitchSumExpand, SumsOfPitchTerms)
{
    const struct { const char* text; const char* expanded; } cases[] = {
        {"3.6@300+2.4@300", "12+8+1"},
        {"3.6@300+5+2.4@300", "12+17+8+1"},  // the term without a pitch takes the next one's
        {"1.8@455+1.8@455", "4+4+1"},
        {"12.345@300+1@300", "42+4+1"},      // span cut to 12.34
        {"2.72@1365+1@1365", "2+1+1"},       // pitch 1365 mm cut to 1.36 m
        {"3.6@0.3+2.4@0.3", "12+8+1"},       // pitches of 1 or less are in metres
        {"-3.6@300+2.4@300", "12+8+1"},      // the span's sign is lost
        {"3.6@300", "3.6@300"},              // one term
        {"3.6@300-2.4@300", "3.6@300-2.4@300"},
        {"1+2", "1+2"},
        {"0@300+1@300", "0@300+1@300"},      // a span that reads as 0
        {"3.6@0+1@300", "3.6@0+1@300"},      // a pitch that reads as 0
        {"3.6@-300+1@300", "3.6@-300+1@300"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        PitchSum_Expand(text);
        EXPECT_EQ(text, QString::fromUtf8(c.expanded));
    }
}

// Counts the messages instead of scripting them: for inputs whose outcome is only "no crash,
// no hang, at most one message".
struct MsgCounter {
    int count = 0;
    // The handler that was in place before, given back by the destructor so that later tests keep
    // their own.
    plat::MsgHandler previous;
    MsgCounter()
    {
        // Every dialog is counted and answered OK. Its text must be the evaluator's error text, so
        // any other message fails the test.
        previous = plat::setMsgHandler([this](const plat::MsgRequest& r) {
            ++count;
            EXPECT_EQ(r.text, sikiErrorText());
            return int(plat::vbOK);
        });
    }
    ~MsgCounter() { plat::setMsgHandler(previous); }
};

// Evaluates a copy of the text and accepts any result, as long as at most one message was shown
// and an ERROR result came with one.
void expectSettles(const QString& formula)
{
    MsgCounter counter;
    QString f = formula, result;
    KeisanSiki_Eval(f, result);
    EXPECT_LE(counter.count, 1);
    if (counter.count == 0)
        EXPECT_NE(result, QStringLiteral("ERROR"));  // a failure always tells the user
}

// Brackets, signs, roots, labels and operators alone or out of order, plus 20 factors and 1e400.
// Only settling is required of these, not a value.
TEST(KeisanSikiEval, MalformedInputSettles)
{
    const char* cases[] = {
        "(((", ")))", "(()", "())(", "()", "√", "√(", "√()", "▲", "▲▲", "+", "-", "*", "/", "@",
        "+-*/@", "@@@", "--", "---3", "3*-", "(-)", "((1)", "1)(2", "..", "1..2*3", "=", "面積=",
        "捨ｺﾝ面積=", "-(", "-()", "▲-(1)", "√√", "(@)", "(1@)", "(@1+@1)", "1@1@1", "//", "1//2",
        "1e400*2", "ＡＢＣ", "1*2*3*4*5*6*7*8*9*10*11*12*13*14*15*16*17*18*19*20",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        expectSettles(QString::fromUtf8(c));
    }
}

// Four hundred nines lie beyond a double, so the number, its product, its bracketed form and its
// root must each give ERROR with the message. After that, two values of 1e300 each fit alone, but
// their product of 1e600 does not.
TEST(KeisanSikiEval, HugeNumbersAreRefused)
{
    const QString nines(400, u'9');
    for (const QString& f : {nines, nines + QStringLiteral("*2"), QStringLiteral("(") + nines + QStringLiteral(")"),
                             QStringLiteral("√(") + nines + QStringLiteral(")")}) {
        SCOPED_TRACE(f.toStdString());
        MsgScript script;
        script.expect(plat::vbOK, sikiErrorText());
        QString formula = f, result;
        KeisanSiki_Eval(formula, result);
        EXPECT_EQ(result, QStringLiteral("ERROR"));
    }
    // A product beyond the range of a double.
    QString big = QStringLiteral("1") + QString(300, u'0');
    QString formula = big + QStringLiteral("*") + big, result;
    MsgScript script;
    script.expect(plat::vbOK, sikiErrorText());
    KeisanSiki_Eval(formula, result);
    EXPECT_EQ(result, QStringLiteral("ERROR"));
}

// The sum of ones never grows past kSikiMaxLength, and its value must equal the count of ones in
// it. Six hundred nested brackets and 300 nested roots must settle too; the 300th root of 2 reads
// as 1 at the digits a root result keeps.
TEST(KeisanSikiEval, LongFormulasEndOrAreRefused)
{
    // Long but within the limit: evaluated whole.
    QString sum = QStringLiteral("1");
    while (sum.size() + 2 <= kSikiMaxLength) sum += QStringLiteral("+1");
    QString formula = sum, result;
    KeisanSiki_Eval(formula, result);
    EXPECT_EQ(NumText_Read(result), double(sum.count(u'1')));

    QString nested = QString(600, u'(') + QStringLiteral("2") + QString(600, u')');
    KeisanSiki_Eval(nested, result);
    EXPECT_EQ(result, QStringLiteral("2"));

    QString roots;
    for (int i = 0; i < 300; ++i) roots += QStringLiteral("√(");
    roots += QStringLiteral("2") + QString(300, u')');
    KeisanSiki_Eval(roots, result);
    EXPECT_EQ(NumText_Read(result), 1);

    // Beyond it: the message, and the caller's text is kept whole.
    QString tooLong = QString(kSikiMaxLength, u'1') + QStringLiteral("*2");
    MsgScript script;
    script.expect(plat::vbOK, sikiErrorText());
    formula = tooLong;
    KeisanSiki_Eval(formula, result);
    EXPECT_EQ(result, QStringLiteral("ERROR"));
    EXPECT_EQ(formula, tooLong);
}

// Three thousand texts of up to 40 characters drawn from the evaluator's own symbols, labels,
// blanks, a unit and a comma. The fixed seed draws the same texts on every run, so a failure can
// be repeated.
TEST(KeisanSikiEval, RandomTextsSettle)
{
    // Characters listed twice are drawn twice as often, which gives more digits, operators and
    // brackets.
    const QString alphabet = QStringLiteral("0123456789..++--**//@@(())√▲=面積 mW,");
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> len(0, 40);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    for (int n = 0; n < 3000; ++n) {
        QString f;
        for (int i = len(rng); i > 0; --i) f += alphabet[pick(rng)];
        SCOPED_TRACE(f.toStdString());
        expectSettles(f);
    }
}

}  // namespace
