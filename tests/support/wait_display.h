#pragma once
// A wait display installed for the life of a test object, as MsgScript is for message boxes:
// tests derive from it to record what a long step shows; with none installed nothing is shown.

#include "platform/waitdisplay.h"

struct ScopedWaitDisplay : plat::WaitDisplay {
    ScopedWaitDisplay() : previous_(plat::setWaitDisplay(this)) {}
    ~ScopedWaitDisplay() override { plat::setWaitDisplay(previous_); }
    ScopedWaitDisplay(const ScopedWaitDisplay&) = delete;
    ScopedWaitDisplay& operator=(const ScopedWaitDisplay&) = delete;

private:
    plat::WaitDisplay* previous_;
};
