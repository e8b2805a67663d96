/*
 * Keeps the installed handler, the last request and a count in function-local statics, so each
 * exists from its first use. MsgBox records and counts every request before asking the handler.
 * With no handler installed, it answers with the first button of the style's set.
 */
#include "platform/msgbox.h"

#include <utility>

namespace plat {
namespace {

MsgHandler& handler()
{
    static MsgHandler h;
    return h;
}

MsgRequest& last()
{
    static MsgRequest r;
    return r;
}

int& count()
{
    static int n = 0;
    return n;
}

}  // namespace

int MsgBox(const QString& text, int style, const QString& title)
{
    last() = MsgRequest{text, style, title};
    ++count();
    if (handler()) return handler()(last());
    // No screen: the only sensible answer is the first button.
    switch (style & 7) {
    case vbYesNo:
    case vbYesNoCancel: return vbYes;
    case vbAbortRetryIgnore: return vbAbort;
    case vbRetryCancel: return vbRetry;
    default: return vbOK;
    }
}

bool AskCloseWithoutSaving()
{
    return MsgBox(kCloseWithoutSavingText, vbYesNo | vbQuestion | vbDefaultButton2,
                  kCloseWithoutSavingTitle) == vbYes;
}

MsgHandler setMsgHandler(MsgHandler h) { return std::exchange(handler(), std::move(h)); }

const MsgRequest& lastMsg() { return last(); }

int msgBoxCount() { return count(); }

}  // namespace plat
