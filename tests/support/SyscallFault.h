#pragma once
// Runs a piece of code in a child process under ptrace and strikes it at its n-th system call:
// either the process is killed there (SIGKILL, as kill -9 or a power cut would end a save), or
// that one call fails with an error without being run (EIO from a failing disk). The files are
// real; only the moment is chosen. x86-64 Linux only: elsewhere `supported()` is false.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>

namespace varnolt::test {

enum class FaultKind { Kill, Fail };

struct SyscallFault {
    long nth = 1;  // counting from 1, among the calls `counts` accepts
    FaultKind kind = FaultKind::Kill;
    int error = 0;  // for Fail: the errno the call returns
    // Which calls count; all of them when empty. Gets the child, the call number and its
    // first argument.
    std::function<bool(pid_t, long, unsigned long)> counts;
};

struct FaultOutcome {
    bool struck = false;  // false: the body ran to its end with fewer calls than `nth`
    int exitCode = -1;    // the body's result when it was not killed
};

// Reads (read, pread64, readv) of a file whose path starts with `prefix`.
inline std::function<bool(pid_t, long, unsigned long)> readsUnder(const std::string& prefix)
{
    return [prefix](pid_t pid, long call, unsigned long fd) {
        if (call != SYS_read && call != SYS_pread64 && call != SYS_readv)
            return false;
        const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target);
        return n > 0 && std::string(target, size_t(n)).rfind(prefix, 0) == 0;
    };
}

inline bool supported()
{
#if defined(__x86_64__)
    return true;
#else
    return false;
#endif
}

// `body` runs in the child; its result is the child's exit status (0..255).
inline FaultOutcome runWithFault(const std::function<int()>& body, const SyscallFault& fault)
{
    FaultOutcome outcome;
#if defined(__x86_64__)
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);  // the parent starts counting from here
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    long seen = 0;
    bool failing = false;
    int signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(long(signal)));
        signal = 0;
        if (::waitpid(pid, &status, 0) != pid || WIFSIGNALED(status))
            return outcome;
        if (WIFEXITED(status)) {
            outcome.exitCode = WEXITSTATUS(status);
            return outcome;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own signal goes on to it
            continue;
        }
        __ptrace_syscall_info info{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info);
        if (info.op == PTRACE_SYSCALL_INFO_EXIT && failing) {
            user_regs_struct regs{};
            ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
            regs.rax = static_cast<unsigned long long>(-fault.error);
            ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
            failing = false;
            continue;
        }
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
            continue;
        const long call = long(info.entry.nr);
        if (fault.counts && !fault.counts(pid, call, static_cast<unsigned long>(info.entry.args[0])))
            continue;
        if (++seen != fault.nth)
            continue;
        outcome.struck = true;
        if (fault.kind == FaultKind::Kill) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return outcome;
        }
        // An invalid call number: the kernel runs nothing and the result is set at the exit.
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        regs.orig_rax = static_cast<unsigned long long>(-1);
        ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
        failing = true;
    }
#else
    (void)body;
    (void)fault;
    return outcome;
#endif
}

}  // namespace varnolt::test
