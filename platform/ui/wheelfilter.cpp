/*
 * One filter on the application consumes vertical wheel turns and resends them as key presses to
 * the widget with focus. Wheel events pass through untouched while a popup is open or when the
 * window has set the native-wheel property.
 */
#include "platform/ui/wheelfilter.h"

#include "platform/ui/keys.h"
#include "platform/wheel.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace plat::ui {
namespace {

constexpr const char* kNativeWheel = "plat_ui_native_wheel";

class WheelToKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (QApplication::activePopupWidget()) return false;
        if (w->window()->property(kNativeWheel).toBool()) return false;
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta == 0) return false;  // a sideways turn
        // feed may return no notch or several for one event. Each notch becomes one key sent to
        // the focus widget at that moment.
        for (int zDelta : notches_.feed(delta)) {
            if (QWidget* target = QApplication::focusWidget()) sendKey(target, wheelKeyCode(zDelta));
        }
        // The event is consumed even when feed returns no notch or nothing has focus.
        return true;
    }

private:
    plat::WheelNotches notches_;
};

}  // namespace

void installWheelToKeys()
{
    // The static pointer makes repeated calls do nothing. The application object owns the filter
    // as its parent.
    static WheelToKeys* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new WheelToKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

// The filter reads this property from the top-level window of the widget under the wheel, so it
// has to be set on that window.
void setNativeWheel(QWidget* window, bool on) { window->setProperty(kNativeWheel, on); }

}  // namespace plat::ui
