#pragma once
// Work killed after each of its file steps in turn. A child process runs the work and is
// killed with SIGKILL right after its k-th step (every change the platform makes on disk is
// one, plat::fsStepDone); the parent then looks at what the kill left. Run with k = 1, 2, …
// until the child gets through its work: after every step, and so before every one, the work
// has been cut short once.

#include "platform/fsstep.h"
#include "platform/msgbox.h"

#include <QString>

#include <cerrno>
#include <functional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace killsteps {

enum class Ran { Killed, Finished, Failed };

// Waits for the child `pid` to end: Killed when SIGKILL ended it, Finished when it exited with
// 0, Failed otherwise.
inline Ran reap(pid_t pid)
{
    int status = 0;
    pid_t got = 0;
    do got = ::waitpid(pid, &status, 0);
    while (got < 0 && errno == EINTR);
    if (got != pid) return Ran::Failed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ran::Killed;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ran::Finished : Ran::Failed;
}

// Runs `work` in a child killed after its `k`-th step. Finished when the work ended before
// that step (k is past its last one); Failed when the child could not be made or died
// otherwise. The child answers every message box with its default button and keeps nothing:
// it ends without running a destructor of the parent's objects.
inline Ran killAfter(int k, const std::function<void()>& work)
{
    const pid_t pid = ::fork();
    if (pid < 0) return Ran::Failed;
    if (pid == 0) {
        plat::setMsgHandler([](const plat::MsgRequest&) { return int(plat::vbOK); });
        int steps = 0;
        plat::setFsStepWatcher([&steps, k] {
            if (++steps == k) ::kill(::getpid(), SIGKILL);
        });
        work();
        ::_exit(0);
    }
    return reap(pid);
}

}  // namespace killsteps
