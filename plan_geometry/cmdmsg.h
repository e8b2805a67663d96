#pragma once
// The command message of the plan screen: the message label right of the command name in the
// heading bar tells the estimator what to do next (the idle hint, the prompt of the current
// step, or the wait text of a long operation), coloured by its kind.

#include "plan_geometry/planhost.h"

#include <QString>

namespace plan_geometry {

// The idle hint (one blank before and after) and the wait text.
QString cmdMsgIdle();
QString cmdMsgWait();

// Where and how the message label shows a message. Positions and widths are in the screen's
// units (twips); the label takes the width of its text.
struct CmdMsgLook {
    QString text;
    double left = 0;
    Colour back = 0;
    Colour fore = 0;
};

// The look of `msg` beside the command-name label at `nameLeft` of width `nameWidth`: it starts
// a twentieth of that width right of the name; the idle hint is white on orange, the wait text
// black on red, any other text (the empty one too) black on light grey. The text is never
// changed.
CmdMsgLook CmdMsg_Look(const QString& msg, double nameLeft, double nameWidth);

// The two labels of the heading bar, as the plan screen shows them.
class CmdMsgLabels {
public:
    virtual ~CmdMsgLabels() = default;
    virtual double nameLeft() const = 0;
    virtual double nameWidth() const = 0;
    virtual void showMessage(const CmdMsgLook& look) = 0;
};

// The command message and the one kept while the wait text is up.
class CommandMessage {
public:
    explicit CommandMessage(CmdMsgLabels& labels) : labels_(labels) {}

    QString CmdMsg;
    QString CmdMsg_Save;

    // Shows CmdMsg on the message label.
    void CmdMsg_Dsp();
    // Sets and shows the message.
    void show(const QString& msg);
    // Puts the wait text up directly right of the command name, keeping the message.
    void Wait_Msg_Dsp();
    // Brings back the message kept when the wait text went up.
    void Wait_End();
    // Whether the label shows the wait text: mouse and menu input is ignored meanwhile.
    bool waiting() const { return shown_ == cmdMsgWait(); }
    // The text the label shows.
    const QString& shown() const { return shown_; }

private:
    CmdMsgLabels& labels_;
    QString shown_;
};

}  // namespace plan_geometry
