#pragma once
// Keys as the screens' handlers see them: KeyDown(KeyCode, Shift) with Windows key codes (the
// key tables and handlers of every folder are written in them) and KeyPress(KeyAscii) with the
// character typed. A handler that sets KeyCode or
// KeyAscii to 0 swallows the key; a KeyPress handler that changes KeyAscii types that
// character instead.

#include "platform/keycodes.h"

#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace plat::ui {

// The key codes (platform/keycodes.h), under the screens' namespace too.
using plat::VbKeyCode;
using enum plat::VbKeyCode;
using plat::vbAltMask;
using plat::vbCtrlMask;
using plat::vbShiftMask;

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
