#pragma once
// Keys as the screens' handlers see them: KeyDown(KeyCode, Shift) with the original's key
// codes and KeyPress(KeyAscii) with the character typed. A handler that sets KeyCode or
// KeyAscii to 0 swallows the key; a KeyPress handler that changes KeyAscii types that
// character instead.

#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace plat::ui {

enum VbKeyCode : int {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
    vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37,
    vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48, vbKey9 = 57, vbKeyA = 65, vbKeyZ = 90,
    vbKeyNumpad0 = 96, vbKeyNumpad9 = 105, vbKeyMultiply = 106, vbKeyAdd = 107,
    vbKeySeparator = 108, vbKeySubtract = 109, vbKeyDecimal = 110, vbKeyDivide = 111,
    vbKeyF1 = 112, vbKeyF12 = 123, vbKeyF16 = 127,
};

// The Shift argument: 1 Shift, 2 Ctrl, 4 Alt, added together.
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// The key code of a key event, 0 when the key has none (then no KeyDown is raised).
int keyCodeOf(const QKeyEvent* e);
int shiftOf(const QKeyEvent* e);
// The character of a key event for KeyPress (13 Enter, 27 ESC, 8 Backspace, 1..26 Ctrl+letter,
// the character's code otherwise), 0 when the key types nothing.
int keyAsciiOf(const QKeyEvent* e);

// The Qt key of a key code (for keys the program sends itself).
int qtKeyOf(int keyCode);
// Queues a press and a release of a key for a widget, as a typed key would arrive.
void sendKey(QWidget* target, int keyCode, int shift = 0);

struct KeyHandlers {
    std::function<void(int& keyCode, int shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void(int& keyCode, int shift)> KeyUp;
};
// Routes the key events of a widget through the handlers (replacing earlier ones). KeyDown
// runs first; a KeyCode set to 0 swallows the key (no KeyPress, no default action).
void setKeyHandlers(QWidget* widget, KeyHandlers handlers);

}  // namespace plat::ui
