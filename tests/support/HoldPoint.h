#pragma once
// Holding a program still at one of its system calls, as a slow disk or a busy machine might:
// the program runs traced by this process, which stops it on entering its n-th call of a kind
// and lets it go on only when asked. Two programs can so be made to meet at the worst moment.

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "KillPoints.h"

namespace varnolt::test {

class HeldProcess {
public:
    // Starts `work` (which may exec a program) in a child and holds it on entering its `n`th call
    // that `counts` accepts. held() is false when the work ended before.
    HeldProcess(int n, const std::function<bool(long)>& counts, const std::function<void()>& work)
    {
        int status = 0;
        child_ = detail::startTraced(work, status);
        ::ptrace(PTRACE_SETOPTIONS, child_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC);
        int counted = 0;
        if (detail::runToCall(child_, status, [&](long nr, const __uint64_t*) { return counts(nr) && ++counted == n; }))
            return;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        child_ = -1;
    }
    ~HeldProcess() { finish(); }
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;

    bool held() const { return child_ > 0; }
    pid_t pid() const { return child_; }

    // Lets the work go on to its end; returns its exit status (-1 when it did not exit).
    int finish()
    {
        if (child_ > 0) {
            ::ptrace(PTRACE_DETACH, child_, nullptr, nullptr);
            int status = 0;
            ::waitpid(child_, &status, 0);
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            child_ = -1;
        }
        return exitCode_;
    }

private:
    pid_t child_ = -1;
    int exitCode_ = -1;
};

inline bool isRename(long call)
{
    return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
}

}  // namespace varnolt::test
