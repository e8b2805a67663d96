#pragma once
// The message box of the program: the buttons, icon and default button of a style
// (platform/msgbox.h) on a QMessageBox with Japanese button texts, answering with the result
// numbers the screens compare.

#include "platform/msgbox.h"

#include <QStringList>

namespace plat::ui {

// Shows the box modally over the active window and returns the result of the button chosen.
int showMessageBox(const plat::MsgRequest& request);

// Makes showMessageBox the handler of plat::MsgBox.
void installMessageBoxes();

// What a style number asks for (tests and the dialog share it).
struct MsgButtons {
    QStringList texts;         // in the order shown, left to right
    QList<int> results;        // the result of each button
    int defaultIndex = 0;      // the button Enter presses
    int escapeResult = 0;      // the result of ESC or the close button; 0: both do nothing
};
MsgButtons msgButtonsFor(int style);

}  // namespace plat::ui
