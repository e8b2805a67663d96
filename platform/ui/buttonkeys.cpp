/*
 * Turns Enter, from the main keyboard or the keypad, on a focused, enabled and visible push button
 * into a single click of that button and stops the key there. The rule is an event filter on the
 * application object, so it sees key presses for every widget before they arrive.
 * installEnterClicksButtons creates the filter once, as a child of the application.
 */
#include "platform/ui/buttonkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace plat::ui {
namespace {

class EnterClicksButtons : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button) return false;
        const auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
        // The keypad flag is masked off so keypad Enter counts. Shift, Ctrl or Alt with Enter
        // passes on untouched.
        if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
        // A key held down clicks once.
        if (!e->isAutoRepeat()) button->click();
        // An auto-repeat is consumed too, without a click, so a held key neither clicks again nor
        // reaches the button.
        return true;
    }
};

}  // namespace

void installEnterClicksButtons()
{
    static EnterClicksButtons* filter = nullptr;
    // The static pointer turns later calls into no-ops. Without an application object nothing is
    // installed, and a later call can still install the filter.
    if (filter || !QCoreApplication::instance()) return;
    filter = new EnterClicksButtons(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace plat::ui
