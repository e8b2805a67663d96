#pragma once
// The mouse wheel of the screens: each notch of the wheel acts as one press of the Up or
// Down arrow key on the control that has the focus.

#include <vector>

namespace plat {

// The key a wheel turn stands for: Up (38) when zDelta > 0, otherwise Down (40).
int wheelKeyCode(int zDelta);

// Gathers wheel movement (120 units to a notch, finer on some devices) into whole notches:
// each completed notch gives one zDelta of +120 or -120. A turn the other way drops the part
// of a notch gathered so far.
class WheelNotches {
public:
    std::vector<int> feed(int delta);

private:
    int gathered_ = 0;
};

}  // namespace plat
