#pragma once
// The start screen's progress bar as the master logic sees it. Screens implement it over
// their bar; the logic runs without one when none is given.

namespace masters {

class Progress {
public:
    virtual ~Progress() = default;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void setVisible(bool visible) = 0;
};

}  // namespace masters
