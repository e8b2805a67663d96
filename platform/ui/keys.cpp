/*
 * Translates between Qt key events and the Windows key codes, shift masks and typed characters
 * that screen handlers use, and hooks those handlers into a widget. setKeyHandlers installs a
 * KeyHookFilter on the widget. For each press the filter runs KeyDown with keyCodeOf and shiftOf,
 * then KeyPress with keyAsciiOf; for each release it runs KeyUp. A handler swallows a key by
 * zeroing its argument, or changes the typed character, which the filter re-sends as a new event.
 * sendKey goes the other way, turning a key code into queued Qt events through qtKeyOf and the
 * same two tables.
 */
#include "platform/ui/keys.h"

#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace plat::ui {
namespace {

// One row of the translation tables. keyCodeOf searches by qt and qtKeyOf by vb, each taking the
// first match, so where two Qt keys share a code (Tab and Backtab, Return and Enter) qtKeyOf
// returns the earlier row.
struct KeyPair { int qt; int vb; };

// Keys whose code does not depend on the keypad.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Tab, vbKeyTab}, {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Return, vbKeyReturn}, {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift}, {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause}, {Qt::Key_CapsLock, vbKeyCapital},
    {Qt::Key_Escape, vbKeyEscape}, {Qt::Key_Space, vbKeySpace},
    {Qt::Key_PageUp, vbKeyPageUp}, {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd}, {Qt::Key_Home, vbKeyHome},
    {Qt::Key_Left, vbKeyLeft}, {Qt::Key_Up, vbKeyUp}, {Qt::Key_Right, vbKeyRight},
    {Qt::Key_Down, vbKeyDown}, {Qt::Key_Insert, vbKeyInsert}, {Qt::Key_Delete, vbKeyDelete},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189}, {Qt::Key_Period, 190}, {Qt::Key_Slash, 191},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
};

// The same keys on the numeric keypad.
constexpr KeyPair kPadKeys[] = {
    {Qt::Key_Asterisk, vbKeyMultiply}, {Qt::Key_Plus, vbKeyAdd}, {Qt::Key_Comma, vbKeySeparator},
    {Qt::Key_Minus, vbKeySubtract}, {Qt::Key_Period, vbKeyDecimal}, {Qt::Key_Slash, vbKeyDivide},
};

class KeyHookFilter : public QObject {
public:
    // Parented to the widget, so the filter is deleted with it; the object name lets
    // setKeyHandlers find and replace it.
    KeyHookFilter(QWidget* w, KeyHandlers h) : QObject(w), handlers(std::move(h))
    {
        setObjectName(QLatin1String(kName));
    }
    static constexpr const char* kName = "plat_ui_key_handlers";
    KeyHandlers handlers;
    // True only while a replaced event is sent back to the same object, so that event passes
    // through to the widget instead of running the handlers again.
    bool resending = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (resending) return false;
        if (event->type() == QEvent::KeyPress) {
            auto* e = static_cast<QKeyEvent*>(event);
            // A key whose handler showed a message box is finished: the user answered it
            // there. Passed on, it would reach the screen behind, which has not got the focus
            // back yet and would take it for its own.
            const int boxes = plat::msgBoxCount();
            int code = keyCodeOf(e);
            if (code != 0 && handlers.KeyDown) {
                // A handler may delete the watched widget; the guard then turns null, and
                // returning true keeps the event from going further.
                QPointer<QObject> alive(watched);
                handlers.KeyDown(code, shiftOf(e));
                if (!alive) return true;
                // A KeyDown handler that set code to 0 swallows the key, so neither KeyPress nor
                // the widget sees it.
                if (code == 0 || plat::msgBoxCount() != boxes) return true;
            }
            int ascii = keyAsciiOf(e);
            if (ascii != 0 && handlers.KeyPress) {
                const int typed = ascii;
                QPointer<QObject> alive(watched);
                handlers.KeyPress(ascii);
                if (!alive) return true;
                if (ascii == 0 || plat::msgBoxCount() != boxes) return true;
                // The handler changed the character, e.g. 'a' (97) to 'A' (65): the original event
                // is eaten and a new one with text "A" and key Qt::Key_A is sent synchronously to
                // the same object.
                if (ascii != typed) {
                    // Type the character the handler chose instead.
                    const QString text = ascii > 0xFFFF
                                             ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&ascii), 1)
                                             : QString(QChar(char16_t(ascii)));
                    // Characters outside ASCII and the listed controls travel only as text, with
                    // Qt::Key_unknown.
                    int key = Qt::Key_unknown;
                    if (ascii == 13) key = Qt::Key_Return;
                    else if (ascii == 8) key = Qt::Key_Backspace;
                    else if (ascii == 27) key = Qt::Key_Escape;
                    else if (ascii == 9) key = Qt::Key_Tab;
                    else if (ascii < 0x80) key = QChar(char16_t(ascii)).toUpper().unicode();
                    QKeyEvent replaced(QEvent::KeyPress, key, e->modifiers(), text);
                    resending = true;
                    QCoreApplication::sendEvent(watched, &replaced);
                    resending = false;
                    return true;
                }
            }
        } else if (event->type() == QEvent::KeyRelease && handlers.KeyUp) {
            auto* e = static_cast<QKeyEvent*>(event);
            int code = keyCodeOf(e);
            if (code != 0) {
                handlers.KeyUp(code, shiftOf(e));
                // KeyUp can only swallow the release; a changed nonzero code has no effect.
                if (code == 0) return true;
            }
        }
        return false;
    }
};

}  // namespace

// Keypad keys are tried first, so Qt::Key_5 with KeypadModifier gives vbKeyNumpad0 + 5, and
// without it vbKey0 + 5. Digit, letter and function-key ranges map by offset, relying on both
// sides being contiguous; other keys go through kKeys, and 0 means no code.
int keyCodeOf(const QKeyEvent* e)
{
    const int k = e->key();
    if (e->modifiers() & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return vbKeyNumpad0 + (k - Qt::Key_0);
        for (const KeyPair& p : kPadKeys) {
            if (p.qt == k) return p.vb;
        }
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return vbKey0 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return vbKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16) return vbKeyF1 + (k - Qt::Key_F1);
    for (const KeyPair& p : kKeys) {
        if (p.qt == k) return p.vb;
    }
    return 0;
}

// Builds the Shift bit set; Ctrl+Shift gives vbShiftMask | vbCtrlMask, and keypad or meta
// modifiers add nothing.
int shiftOf(const QKeyEvent* e)
{
    int s = 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

// Alt is tested first, so Alt+Enter types nothing. The named control keys give their codes even
// when the event has no text, and Ctrl+letter comes from the key, not the text (Ctrl+C gives 3).
int keyAsciiOf(const QKeyEvent* e)
{
    const int k = e->key();
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::AltModifier) return 0;  // Alt combinations type nothing
    if (k == Qt::Key_Return || k == Qt::Key_Enter) return 13;
    if (k == Qt::Key_Escape) return 27;
    if (k == Qt::Key_Backspace) return 8;
    if (k == Qt::Key_Tab) return 9;
    if ((m & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const char32_t c = t.at(0).isHighSurrogate() && t.size() > 1
                           ? QChar::surrogateToUcs4(t.at(0), t.at(1))
                           : char32_t(t.at(0).unicode());
    // DEL and other control characters count as typed only with Ctrl held.
    if (c == 0x7F || (c < 0x20 && !(m & Qt::ControlModifier))) return 0;
    return int(c);
}

// Reverse of keyCodeOf with keypad codes first, so vbKeyNumpad3 becomes Qt::Key_3 and
// vbKeySeparator becomes Qt::Key_Comma; unmatched codes give Qt::Key_unknown.
int qtKeyOf(int keyCode)
{
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad9) return Qt::Key_0 + (keyCode - vbKeyNumpad0);
    for (const KeyPair& p : kPadKeys) {
        if (p.vb == keyCode) return p.qt;
    }
    if (keyCode >= vbKey0 && keyCode <= vbKey9) return Qt::Key_0 + (keyCode - vbKey0);
    if (keyCode >= vbKeyA && keyCode <= vbKeyZ) return Qt::Key_A + (keyCode - vbKeyA);
    if (keyCode >= vbKeyF1 && keyCode <= vbKeyF16) return Qt::Key_F1 + (keyCode - vbKeyF1);
    for (const KeyPair& p : kKeys) {
        if (p.vb == keyCode) return p.qt;
    }
    return Qt::Key_unknown;
}

void sendKey(QWidget* target, int keyCode, int shift)
{
    if (!target) return;
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & vbAltMask) m |= Qt::AltModifier;
    // Codes from vbKeyNumpad0 through vbKeyDivide get KeypadModifier, so keyCodeOf maps them back
    // to the same keypad code.
    if ((keyCode >= vbKeyNumpad0 && keyCode <= vbKeyDivide)) m |= Qt::KeypadModifier;
    const int key = qtKeyOf(keyCode);
    QString text;
    // Only these keys carry text. Tab still types 9 through its key, but a sent letter types
    // nothing unless Ctrl is set.
    if (keyCode == vbKeyReturn) text = QStringLiteral("\r");
    else if (keyCode == vbKeyEscape) text = QString(QChar(27));
    else if (keyCode == vbKeyBack) text = QString(QChar(8));
    else if (keyCode == vbKeySpace) text = QStringLiteral(" ");
    else if (keyCode >= vbKey0 && keyCode <= vbKey9) text = QString(QChar('0' + keyCode - vbKey0));
    else if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad9) text = QString(QChar('0' + keyCode - vbKeyNumpad0));
    // Posted rather than sent, so press and then release arrive after the current event finishes;
    // Qt owns and deletes posted events.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, m, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, m, text));
}

void setKeyHandlers(QWidget* widget, KeyHandlers handlers)
{
    // Direct children with the filter's name are removed and deleted first, so the handlers never
    // run twice.
    const QList<QObject*> old = widget->findChildren<QObject*>(
        QLatin1String(KeyHookFilter::kName), Qt::FindDirectChildrenOnly);
    for (QObject* o : old) {
        widget->removeEventFilter(o);
        delete o;
    }
    widget->installEventFilter(new KeyHookFilter(widget, std::move(handlers)));
}

}  // namespace plat::ui
