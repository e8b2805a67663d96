#pragma once
// Turns the mouse wheel into arrow keys for the whole program: each notch becomes one press
// of Up (turned away from the user) or Down, queued for the control of this program that
// has the focus, wherever the mouse is. Wheel events are not passed on, so no control
// scrolls by itself. Open drop-down lists keep their own wheel, and so do windows that ask
// for it.

class QWidget;

namespace plat::ui {

// Installs the filter on the application (once; later calls do nothing).
void installWheelToKeys();
// A window that handles the wheel itself (a drawing that zooms, say).
void setNativeWheel(QWidget* window, bool on);

}  // namespace plat::ui
