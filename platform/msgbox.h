#pragma once
// Message boxes. One function taking the text, a style (buttons, icon and default button added
// together, the numbers every screen's messages are written with) and the title, and answering
// with the number of the button chosen. The screens install the real dialog; tests script the
// answers they expect, and a box nobody expected fails the test.

#include <QString>

#include <functional>

namespace plat {

// Buttons, icons and default button, added together into one style.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};

// Results.
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5,
                       vbYes = 6, vbNo = 7 };

struct MsgRequest {
    QString text;
    int style = vbOKOnly;
    QString title;
};

// Shows a message box and returns the button chosen.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

using MsgHandler = std::function<int(const MsgRequest&)>;
// The screen layer installs the real dialog here. Returns the previous handler.
MsgHandler setMsgHandler(MsgHandler handler);

// Asked after a close's save failed, its own message already shown: whether to close without
// saving. A drive taken away or a file that cannot be written never traps the user in a window,
// and No (the default) keeps everything open as it stands. True: close without saving.
bool AskCloseWithoutSaving();
inline const QString kCloseWithoutSavingText =
    QStringLiteral("保存できませんでした。保存せずに閉じますか？");
inline const QString kCloseWithoutSavingTitle = QStringLiteral("保存エラー");

// The last message box shown (tests read it).
const MsgRequest& lastMsg();

// How many message boxes have been shown so far, real or scripted. The key adapters compare
// it around a key's handlers: a key whose handler showed a box has been answered there and
// goes no further (no KeyPress after its KeyDown, no default action, not on to the screen).
int msgBoxCount();

}  // namespace plat
