#include "handover/handover.h"

#include "support/msg_script.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace core;
using namespace handover;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct HandOver : ::testing::Test {
    std::unique_ptr<KsanGyoData> rows = std::make_unique<KsanGyoData>();
    T5HandOver h;
};

TEST_F(HandOver, TheCallScansTheRowsBelowForTheFirstUsedOne)
{
    struct Case {
        int row;
        int usedAt;  // a used row of 床, 0 for none
        int aki;
        int limit;
    };
    const Case cases[] = {
        {10, 0, 0, 20},      // twenty free rows: the capacity
        {10, 11, 1, 1},      // the row right below is used: one row, the call's own
        {10, 30, 20, 20},    // the 20th row below is used
        {10, 31, 0, 20},     // the first used row lies past the twenty
        {250, 0, 7, 7},      // 250..256: row 257 counts as used
        {256, 0, 1, 1},      // the last row: only itself
        {237, 0, 20, 20},    // 237 + 20 = 257 lies past the sheet
        {236, 0, 0, 20},     // 236 + 20 = 256 is the last row
    };
    for (const Case& c : cases) {
        rows->clear();
        if (c.usedAt) rows->at(1, c.usedAt).GyoSyu = kGyoItem;
        // Rows of other parts never count.
        rows->at(2, c.row + 1).GyoSyu = kGyoFormula;
        T5Call_Start(h, *rows, 1, c.row, QStringLiteral("003"), QStringLiteral("001"));
        EXPECT_EQ(h.T5Call_AkiGyo, c.aki) << c.row << " " << c.usedAt;
        EXPECT_EQ(h.rowLimit(), c.limit) << c.row << " " << c.usedAt;
        EXPECT_EQ(h.T5Call_Gyo, c.row);
        EXPECT_EQ(h.T5Call_Bui, 0);
        EXPECT_EQ(h.T5Call_HeyaNo, QStringLiteral("003"));
        EXPECT_EQ(h.T5Call_SansyoNo, QStringLiteral("001"));
        EXPECT_TRUE(h.pending());
    }
}

TEST_F(HandOver, AStartForgetsAnEarlierVisitAndRefusesRowsOutsideTheSheet)
{
    h.MakeSiki_Count = 3;
    h.T5Ret_Adopted = true;
    h.T5Ret_Count = 3;
    T5Call_Start(h, *rows, 3, 5, QStringLiteral("001"), QStringLiteral("001"));
    EXPECT_EQ(h.MakeSiki_Count, 0);
    EXPECT_FALSE(h.T5Ret_Adopted);
    EXPECT_EQ(h.T5Ret_Count, 0);
    EXPECT_EQ(h.T5Call_Bui, 2);
    for (auto [part, row] : {std::pair{0, 5}, {6, 5}, {1, 0}, {1, 257}}) {
        T5Call_Start(h, *rows, part, row, QStringLiteral("001"), QStringLiteral("001"));
        EXPECT_FALSE(h.pending()) << part << " " << row;
    }
}

TEST_F(HandOver, MadeRowsStopAtTheLimitWithTheMessage)
{
    rows->at(1, 12).GyoSyu = kGyoItem;  // rows 10 and 11 are free
    T5Call_Start(h, *rows, 1, 10, QStringLiteral("001"), QStringLiteral("001"));
    EXPECT_TRUE(T5MakeSiki_Add(h, S("[1]1-①"), QStringLiteral("3.6*2.4")));
    EXPECT_TRUE(T5MakeSiki_Add(h, S("[1]1-②"), QStringLiteral("1.2")));
    {
        MsgScript msg;
        msg.expect(plat::vbOK, S("空き行がなく、行挿入できません。"));
        EXPECT_FALSE(T5MakeSiki_Add(h, S("[1]1-③"), QStringLiteral("9")));
        ASSERT_EQ(msg.shown.size(), 1u);
        EXPECT_EQ(msg.shown[0].title, S("行挿入エラー"));
        EXPECT_EQ(msg.shown[0].style, int(plat::vbOKOnly));
    }
    EXPECT_EQ(h.MakeSiki_Count, 2);
    EXPECT_EQ(h.MakeSiki_GyoNo[1], QStringLiteral("10"));
    EXPECT_EQ(h.MakeSiki_GyoNo[2], QStringLiteral("11"));

    // Without a used row the capacity of 20 holds.
    T5Call_Start(h, *rows, 2, 1, QStringLiteral("001"), QStringLiteral("001"));
    for (int i = 0; i < kMakeSikiMax; ++i) ASSERT_TRUE(T5MakeSiki_Add(h, S("[1]"), QStringLiteral("1")));
    MsgScript msg;
    msg.expect(plat::vbOK);
    EXPECT_FALSE(T5MakeSiki_Add(h, S("[1]"), QStringLiteral("1")));
    T5MakeSiki_Reset(h);
    EXPECT_EQ(h.MakeSiki_Count, 0);
}

TEST_F(HandOver, LabelsAreCutAfterTheFirstBracket)
{
    const std::pair<const char*, const char*> cases[] = {
        {"[2]1-③", "1-③"},
        {"[12]123456789", "12345"},  // at most five characters
        {"[1]", ""},
        {"abcdefg", "abcde"},        // no bracket: the first five
        {"[1]]x", "]x"},             // only the first bracket counts
    };
    for (auto [in, out] : cases) EXPECT_EQ(T5Label_Cut(S(in)), S(out)) << in;
}

TEST_F(HandOver, AdoptHandsBackTheMadeRowsWithTheirHeadings)
{
    T5Call_Start(h, *rows, 1, 4, QStringLiteral("002"), QStringLiteral("001"));
    T5MakeSiki_Add(h, S("[2]1-③"), S("▲3.6*2.4"));
    T5MakeSiki_Add(h, S("[2]2-①"), QStringLiteral("1.5"));
    EXPECT_FALSE(h.T5Ret_Adopted);
    T5HandOver_Adopt(h);
    EXPECT_TRUE(h.T5Ret_Adopted);
    ASSERT_EQ(h.T5Ret_Count, 2);
    EXPECT_EQ(h.T5Ret_SikiBiko[1], S("1-③"));
    EXPECT_EQ(h.T5Ret_Siki[1], S("▲3.6*2.4"));
    EXPECT_EQ(h.T5Ret_SikiBiko[2], S("2-①"));
    EXPECT_EQ(h.T5Ret_Siki[2], QStringLiteral("1.5"));

    // A count beyond the limit (set by hand) never hands back more than the rows allow.
    rows->at(1, 6).GyoSyu = kGyoItem;
    T5Call_Start(h, *rows, 1, 4, QStringLiteral("002"), QStringLiteral("001"));
    h.MakeSiki_Count = 5;
    T5HandOver_Adopt(h);
    EXPECT_EQ(h.T5Ret_Count, 2);

    T5HandOver_Clear(h);
    EXPECT_FALSE(h.pending());
    EXPECT_FALSE(h.T5Ret_Adopted);
    EXPECT_TRUE(h.T5Call_HeyaNo.isEmpty());
}

}  // namespace
