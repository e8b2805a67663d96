/*
 * Decides where and in which colours the heading bar shows a message, and keeps the message across
 * a wait. Wait_Msg_Dsp saves CmdMsg and shows the wait text without changing CmdMsg. Wait_End
 * shows the saved text again through show, so CmdMsg and the label both return to it.
 */
#include "plan_geometry/cmdmsg.h"

namespace plan_geometry {

namespace {

constexpr Colour kOrange = 0x0080FF;
constexpr Colour kLightGrey = 0xC0C0C0;

}  // namespace

QString cmdMsgIdle() { return QStringLiteral(" メニューの命令をクリックして下さい "); }

QString cmdMsgWait() { return QStringLiteral("．．．しばらくお待ち下さい．．．"); }

CmdMsgLook CmdMsg_Look(const QString& msg, double nameLeft, double nameWidth)
{
    CmdMsgLook look;
    look.text = msg;
    // A name at 1000 with width 2000 puts the message at 3000 + 100 = 3100.
    look.left = nameLeft + nameWidth + nameWidth / 20;
    if (msg == cmdMsgIdle()) {
        look.back = kOrange;
        look.fore = kWhite;
    } else if (msg == cmdMsgWait()) {
        look.back = kRed;
        look.fore = kBlack;
    } else {
        look.back = kLightGrey;
        look.fore = kBlack;
    }
    return look;
}

void CommandMessage::CmdMsg_Dsp()
{
    const CmdMsgLook look = CmdMsg_Look(CmdMsg, labels_.nameLeft(), labels_.nameWidth());
    shown_ = look.text;
    labels_.showMessage(look);
}

void CommandMessage::show(const QString& msg)
{
    CmdMsg = msg;
    CmdMsg_Dsp();
}

void CommandMessage::Wait_Msg_Dsp()
{
    CmdMsg_Save = CmdMsg;
    CmdMsgLook look;
    look.text = cmdMsgWait();
    // Unlike CmdMsg_Look, no gap of a twentieth is added here.
    look.left = labels_.nameLeft() + labels_.nameWidth();
    look.back = kRed;
    look.fore = kBlack;
    shown_ = look.text;
    labels_.showMessage(look);
}

void CommandMessage::Wait_End() { show(CmdMsg_Save); }

}  // namespace plan_geometry
