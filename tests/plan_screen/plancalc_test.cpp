// The plan calculator's keys, Ret and history, and where floating controls go on the plan.

#include "plan_data/recordingsurface.h"
#include "plan_screen/plancalc.h"
#include "support/msg_script.h"

#include <gtest/gtest.h>

using namespace plan_screen;

namespace {

// siki and mae are declared before c, so they are built before c is initialised with them; the
// tests clear and read them directly to see what the calculator wrote.
struct Calc {
    QString siki, mae;
    PlanCalc c{siki, mae};
    // Sends each character as one key press and returns the Ret of the last key only, so flags set
    // by earlier keys are lost; an empty string returns a default Ret.
    PlanCalc::Ret type(const QString& keys, bool forDistance = false)
    {
        PlanCalc::Ret r;
        for (QChar k : keys) {
            int index = -1;
            // Digits map to their own value, so indexes 0 to 9 are the digit keys; '<' stands for
            // BS and '=' for Ret.
            if (k.isDigit()) index = k.digitValue();
            else if (k == u',') index = kKeyComma;
            else if (k == u'.') index = kKeyPoint;
            else if (k == u'+') index = kKeyPlus;
            else if (k == u'-') index = kKeyMinus;
            else if (k == u'*') index = kKeyTimes;
            else if (k == u'/') index = kKeyDivide;
            else if (k == u'(') index = kKeyOpen;
            else if (k == u')') index = kKeyClose;
            else if (k == u'<') index = kKeyBS;
            else if (k == u'=') index = kKeyRet;
            // forDistance goes with every key, not only with the closing Ret.
            r = c.CalcCom_Click(index, forDistance);
        }
        return r;
    }
};

}  // namespace

TEST(PlanCalc, KeyGridAndCaptions)
{
    EXPECT_EQ(CalcKey_Cell(7).row, 3);
    EXPECT_EQ(CalcKey_Cell(kKeyOpen).col, 4);
    EXPECT_EQ(CalcKey_Cell(kKeyRet).row, 0);
    EXPECT_EQ(CalcKey_Cell(kKeyRet).col, 4);
    EXPECT_EQ(CalcKey_Cell(kKeyBS).row, 1);
    EXPECT_EQ(CalcKey_Caption(kKeyTimes), QStringLiteral("×"));
    EXPECT_EQ(CalcKey_Caption(kKeyRet), QString());
}

// Inputs with an operator come back evaluated with a trailing point, as 3+4 gives 7.; a plain
// number, a thousands comma or a BS edit gives digits without one: 1,200 gives 1200 and 12<5 gives
// 15.
TEST(PlanCalc, RetEvaluatesEveryInput)
{
    struct Case {
        const char* keys;
        const char* result;
    } cases[] = {
        {"3+4=", "7."},
        {"3*2=", "6."},          // evaluated too: a later reading takes the value, not the 3
        {"1,200=", "1200"},      // the comma separates thousands: not 1
        {"1,200*2=", "2400."},
        {"450=", "450"},         // a plain number stays as typed
        {"(1+2)*3=", "9."},
        {"12<5=", "15"},         // BS takes the 2 back
    };
    for (const Case& k : cases) {
        // A fresh Calc per case, so no siki, history or mae carries over from the case before.
        Calc c;
        c.c.show();
        const PlanCalc::Ret r = c.type(QString::fromUtf8(k.keys));
        EXPECT_TRUE(r.hidden) << k.keys;
        EXPECT_FALSE(c.c.visible);
        EXPECT_FALSE(r.distance) << "no command asks for a distance";
        EXPECT_EQ(c.siki, QString::fromUtf8(k.result)) << k.keys;
        EXPECT_EQ(c.c.comboText, c.siki);
    }
}

TEST(PlanCalc, AnInputThatIsNoFormulaStaysWithTheEvaluatorsMessage)
{
    // An unbalanced bracket, a doubled point and a large product are all refused the same way,
    // even with forDistance set.
    for (const char* keys : {"(3+4=", "1..2=", "9999*9999="}) {
        MsgScript msgs;
        msgs.expect(plat::vbOK, QStringLiteral("計算式が正確ではありません"));
        Calc c;
        c.c.show();
        const PlanCalc::Ret r = c.type(QString::fromUtf8(keys), true);
        EXPECT_FALSE(r.hidden) << keys;
        EXPECT_FALSE(r.distance);
        EXPECT_TRUE(c.c.visible);
        // The input stays as typed, only without the closing '=', so it can be corrected; nothing
        // reaches history or mae.
        EXPECT_EQ(c.siki + u'=', QString::fromUtf8(keys));
        EXPECT_EQ(c.c.comboText, c.siki);
        EXPECT_TRUE(c.c.history.empty());
        EXPECT_TRUE(c.mae.isEmpty());
        EXPECT_EQ(msgs.shown.at(0).title, QStringLiteral("計算式入力エラー"));
    }
}

// A repeat is dropped, not moved: after 3+4, 5*5 and 3+4 again the list stays 5*5, 3+4.
TEST(PlanCalc, HistoryNewestFirstWithoutRepeats)
{
    Calc c;
    c.type(QStringLiteral("3+4="));
    // Ret leaves its result in siki, so it is cleared before the next input; otherwise the new
    // keys would follow 7.
    c.siki.clear();
    c.type(QStringLiteral("5*5="));
    c.siki.clear();
    c.type(QStringLiteral("3+4="));
    ASSERT_EQ(c.c.history.size(), 2u);
    EXPECT_EQ(c.c.history[0], QStringLiteral("5*5"));
    EXPECT_EQ(c.c.history[1], QStringLiteral("3+4"));
    // An empty Ret adds nothing and hides the panel.
    c.siki.clear();
    c.c.show();
    EXPECT_TRUE(c.type(QStringLiteral("=")).hidden);
    EXPECT_EQ(c.c.history.size(), 2u);
    EXPECT_TRUE(c.c.comboText.isEmpty());
    // BS on an empty input does nothing.
    c.type(QStringLiteral("<"));
    EXPECT_TRUE(c.siki.isEmpty());
}

// With forDistance a Ret hands the input out as distance and keeps it in mae; an empty Ret then
// reuses mae, 450 here.
TEST(PlanCalc, DistanceForLineDrawingTakesThePreviousOneOnAnEmptyRet)
{
    Calc c;
    PlanCalc::Ret r = c.type(QStringLiteral("450="), true);
    ASSERT_TRUE(r.distance);
    EXPECT_EQ(*r.distance, QStringLiteral("450"));
    EXPECT_EQ(c.mae, QStringLiteral("450"));
    c.siki.clear();
    r = c.type(QStringLiteral("="), true);
    ASSERT_TRUE(r.distance);
    EXPECT_EQ(*r.distance, QStringLiteral("450"));
    // No earlier distance: the empty input goes on as it is.
    Calc fresh;
    r = fresh.type(QStringLiteral("="), true);
    // distance is set even when empty: a fresh Calc's empty Ret gives an empty string, not no
    // value.
    ASSERT_TRUE(r.distance);
    EXPECT_TRUE(r.distance->isEmpty());
    // The layout at load forgets both.
    c.c.T5CalcPicture_Set();
    EXPECT_TRUE(c.mae.isEmpty());
    EXPECT_TRUE(c.c.history.empty());
}

// The negative height makes y grow upward, so the centre is (5000, 3500); the centre itself counts
// as lower left, but other points on either centre line give None.
TEST(Placement, QuarterOfTheClickAndItsCorners)
{
    plan_data::RecordingSurface pic(QSize(1000, 700));
    pic.setScale(0, 7000, 10000, -7000);  // centre (5000, 3500)
    struct Case {
        double x, y;
        Quadrant q;
    } cases[] = {
        {1000, 1000, Quadrant::LowerLeft}, {5000, 3500, Quadrant::LowerLeft},
        {1000, 6000, Quadrant::UpperLeft}, {9000, 6000, Quadrant::UpperRight},
        {9000, 1000, Quadrant::LowerRight}, {5000, 6000, Quadrant::None}, {9000, 3500, Quadrant::None},
    };
    for (const Case& c : cases) EXPECT_EQ(Click_Quadrant(c.x, c.y, pic), c.q) << c.x << "," << c.y;
    EXPECT_EQ(Opposite(Quadrant::UpperLeft), Quadrant::LowerRight);
    EXPECT_EQ(Opposite(Quadrant::LowerLeft), Quadrant::UpperRight);
    const QSize size(100, 50);
    // With a margin of 5 the lower right corner is 1000 - 100 - 5 = 895 across and 700 - 50 - 5 =
    // 645 down.
    EXPECT_EQ(Corner_Place(Quadrant::UpperLeft, pic.pixelSize(), size, 5), QPoint(5, 5));
    EXPECT_EQ(Corner_Place(Quadrant::LowerRight, pic.pixelSize(), size, 5), QPoint(895, 645));
    EXPECT_EQ(Corner_Place(Quadrant::None, pic.pixelSize(), size, 5), std::nullopt);
}
