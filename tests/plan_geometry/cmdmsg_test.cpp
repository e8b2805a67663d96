/*
 * Checks how command prompt text is styled and placed. CmdMsg_Look picks the background and text
 * colours from the message text alone and puts the prompt a fixed gap right of the command name.
 * CommandMessage passes each look to a CmdMsgLabels sink. During a wait it keeps the previous
 * prompt and puts it back when Wait_End is called.
 */
#include "plan_geometry/cmdmsg.h"

#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace plan_geometry;

namespace {

// Sink with a fixed command-name position (left 150, width 2000) that records every look it is
// asked to show, in order.
struct Labels : CmdMsgLabels {
    std::vector<CmdMsgLook> shown;
    double nameLeft() const override { return 150; }
    double nameWidth() const override { return 2000; }
    void showMessage(const CmdMsgLook& look) override { shown.push_back(look); }
};

TEST(PlanCommandMessage, ColoursByKind)
{
    struct Case { QString msg; Colour back; Colour fore; };
    // The padded idle text gets its own colours, while the same words without padding are styled
    // like any other prompt, as is the empty string.
    const Case cases[] = {
        {QStringLiteral(" メニューの命令をクリックして下さい "), 0x0080FF, 0xFFFFFF},
        {QStringLiteral("メニューの命令をクリックして下さい"), 0xC0C0C0, 0x000000},
        {QStringLiteral("境界の第1線を指示。"), 0xC0C0C0, 0x000000},
        {QStringLiteral("．．．しばらくお待ち下さい．．．"), 0x0000FF, 0x000000},
        {QString(), 0xC0C0C0, 0x000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg.toStdString());
        const CmdMsgLook look = CmdMsg_Look(c.msg, 150, 2000);
        EXPECT_EQ(look.text, c.msg);
        EXPECT_EQ(look.back, c.back);
        EXPECT_EQ(look.fore, c.fore);
        // The prompt starts 100 right of the name's right edge: 150 + 2000 + 100 = 2250.
        EXPECT_EQ(look.left, 150 + 2000 + 100);
    }
    EXPECT_EQ(cmdMsgIdle(), cases[0].msg);
    EXPECT_EQ(cmdMsgWait(), cases[3].msg);
}

TEST(PlanCommandMessage, WaitTextAndBack)
{
    Labels labels;
    CommandMessage m(labels);
    m.show(QStringLiteral("境界の第1線を指示。"));
    EXPECT_FALSE(m.waiting());
    m.Wait_Msg_Dsp();
    EXPECT_TRUE(m.waiting());
    EXPECT_EQ(m.CmdMsg, QStringLiteral("境界の第1線を指示。"));
    EXPECT_EQ(m.CmdMsg_Save, QStringLiteral("境界の第1線を指示。"));
    // One look from show and one from Wait_Msg_Dsp; the saved prompt is still held in both CmdMsg
    // and CmdMsg_Save.
    ASSERT_EQ(labels.shown.size(), 2u);
    EXPECT_EQ(labels.shown[1].text, cmdMsgWait());
    EXPECT_EQ(labels.shown[1].left, 150 + 2000);  // directly right of the command name
    EXPECT_EQ(labels.shown[1].back, kRed);
    m.Wait_End();
    EXPECT_FALSE(m.waiting());
    EXPECT_EQ(labels.shown.back().text, QStringLiteral("境界の第1線を指示。"));
    EXPECT_EQ(labels.shown.back().back, 0xC0C0C0u);
    EXPECT_EQ(m.shown(), QStringLiteral("境界の第1線を指示。"));
}

}  // namespace
