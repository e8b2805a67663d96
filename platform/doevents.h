#pragma once
// Letting pending window events run in the middle of a long step, and the guard that keeps a
// second click from starting the same work again meanwhile.

#include <functional>

namespace plat {

// Runs the window events that are waiting (paints, clicks, keys) and returns.
void DoEvents();

// Tests see where a step lets events through: the watcher runs at every DoEvents, before the
// events. Returns the previous watcher.
using DoEventsWatcher = std::function<void()>;
DoEventsWatcher setDoEventsWatcher(DoEventsWatcher watcher);

// Held by every handler that lets events run: only one such handler runs at a time. A
// handler whose guard is not granted returns at once.
//
//     plat::BusyGuard busy;
//     if (!busy) return;
//
// A handler that must work while something else runs (the printer-stop button) takes no
// guard.
class BusyGuard {
public:
    BusyGuard();
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    explicit operator bool() const { return owner_; }
    // Whether a guarded handler is running.
    static bool busy();

private:
    bool owner_;
};

}  // namespace plat
