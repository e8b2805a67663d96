#pragma once
// Every change the platform makes on disk counts as one step: a file put in place, an entry
// made, renamed or removed, a file copied, a shadow folder made or exchanged. Work that spans
// several steps must leave nothing half-done when the program dies between two of them; the
// tests that prove it kill a child process after a chosen step and watch the steps here. The
// program itself installs no watcher.

#include <functional>

namespace plat {

using FsStepWatcher = std::function<void()>;

// Installs the watcher (an empty one removes it) and returns the one it replaces.
FsStepWatcher setFsStepWatcher(FsStepWatcher watcher);

// Called by the platform's file operations after each step they complete.
void fsStepDone();

// A step made to fail, for the tests that prove a failure midway leaves nothing half-done: the
// fault is asked before each step of the operations that consult it (the removals of a tree)
// and answers 0 to let the step go on or the error number the step is to fail with. The
// program itself installs none.
using FsStepFault = std::function<int()>;

// Installs the fault (an empty one removes it) and returns the one it replaces.
FsStepFault setFsStepFault(FsStepFault fault);

// 0, or the error number the step about to be done is to fail with.
int fsStepFault();

}  // namespace plat
