/*
 * Maps a wheel direction to an arrow key code, and splits gathered wheel units into whole notches
 * of ±120, keeping the remainder between calls.
 */
#include "platform/wheel.h"

namespace plat {

int wheelKeyCode(int zDelta) { return zDelta > 0 ? 38 : 40; }

std::vector<int> WheelNotches::feed(int delta)
{
    std::vector<int> notches;
    if (delta == 0) return notches;
    // A delta against the sign gathered so far drops the partial notch: with 60 gathered, a delta
    // of -30 leaves -30, not 30.
    if ((delta > 0) != (gathered_ > 0) && gathered_ != 0) gathered_ = 0;
    gathered_ += delta;
    while (gathered_ >= 120) {
        notches.push_back(120);
        gathered_ -= 120;
    }
    while (gathered_ <= -120) {
        notches.push_back(-120);
        gathered_ += 120;
    }
    return notches;
}

}  // namespace plat
