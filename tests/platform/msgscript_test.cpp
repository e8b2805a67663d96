// The message box rule of the tests themselves: scripted answers are given in order, and a
// box nobody expected, a box with the wrong text, or an answer left over fails the test.
#include "platform/msgbox.h"

#include "support/msg_script.h"
#include "support/qt_print.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace plat;

TEST(MsgScriptRule, ScriptedAnswersAreGivenInOrder)
{
    MsgScript s;
    s.expect(vbCancel, QStringLiteral("削除")).expect(vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("工事を削除します"), vbOKCancel), vbCancel);
    EXPECT_EQ(MsgBox(QStringLiteral("よろしいですか"), vbYesNo, QStringLiteral("確認")), vbYes);
    ASSERT_EQ(s.shown.size(), 2u);
    EXPECT_EQ(s.shown[1].title, QStringLiteral("確認"));
    EXPECT_EQ(s.shown[1].style, int(vbYesNo));
}

TEST(MsgScriptRule, AnUnexpectedBoxFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(MsgBox(QStringLiteral("想定外")), "unexpected message box");
    EXPECT_NONFATAL_FAILURE(
        {
            MsgScript s;
            s.expect(vbOK);
            MsgBox(QStringLiteral("一つ目"));
            MsgBox(QStringLiteral("二つ目"));
        },
        "unexpected message box");
}

TEST(MsgScriptRule, AnUnexpectedBoxAnswersCancel)
{
    // The code under test sees the safe answer while the test fails.
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = MsgBox(QStringLiteral("想定外"), vbOKCancel),
                            "unexpected message box");
    EXPECT_EQ(result, int(vbCancel));
}

TEST(MsgScriptRule, AWrongTextOrALeftOverAnswerFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            MsgScript s;
            s.expect(vbOK, QStringLiteral("保存"));
            MsgBox(QStringLiteral("削除しました"));
        },
        "lacks");
    EXPECT_NONFATAL_FAILURE(
        {
            MsgScript s;
            s.expect(vbOK);
        },
        "expected message box(es) not shown");
}
