#pragma once
// Stopping a piece of work dead at one of its file system calls, as a power cut or a kill -9
// would: the work runs in a child process traced by this one, which counts the child's file
// system calls as they are entered and kills the child (SIGKILL, before the call takes effect)
// at the one asked for. Run it at every count from 1 up until the work gets through, and every
// point at which the work could be stopped has been tried. On the way, every rename of a
// temporary (a name ending in ".tmp") is checked to come after the temporary was flushed to the
// disk (fsync, with no write after it): a rename of data still only in memory fails the test.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <set>
#include <string>

namespace varnolt::test {

enum class KillAt {
    EveryFileCall,      // every call that opens, reads, writes, inspects, renames or removes
    EveryChangingCall,  // only the calls that can change what is on the disk
};

namespace detail {

inline bool opensForWriting(long flags)
{
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// Whether the call entering with `nr` and `args` counts as a kill point.
inline bool countsAsFileCall(long nr, const __uint64_t* args, KillAt which)
{
    switch (nr) {
#ifdef SYS_open
    case SYS_open:
        return which == KillAt::EveryFileCall || opensForWriting(long(args[1]));
#endif
    case SYS_openat:
        return which == KillAt::EveryFileCall || opensForWriting(long(args[2]));
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
        return args[0] > 2;  // not the messages on stdout and stderr
#ifdef SYS_rename
    case SYS_rename:
#endif
#ifdef SYS_unlink
    case SYS_unlink:
#endif
#ifdef SYS_creat
    case SYS_creat:
#endif
#ifdef SYS_mkdir
    case SYS_mkdir:
#endif
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_unlinkat:
    case SYS_mkdirat:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_fchmod:
    case SYS_fchmodat:
    case SYS_ftruncate:
        return true;
#ifdef SYS_stat
    case SYS_stat:
    case SYS_lstat:
#endif
#ifdef SYS_access
    case SYS_access:
#endif
#ifdef SYS_readlink
    case SYS_readlink:
#endif
    case SYS_read:
    case SYS_pread64:
    case SYS_close:
    case SYS_fstat:
    case SYS_newfstatat:
    case SYS_statx:
    case SYS_faccessat:
    case SYS_faccessat2:
    case SYS_getdents64:
    case SYS_readlinkat:
    case SYS_lseek:
        return which == KillAt::EveryFileCall;
    default:
        return false;
    }
}

// The path the child's descriptor `fd` (or its working directory, for AT_FDCWD) stands for.
inline std::string pathOf(pid_t child, long fd)
{
    const std::string link = "/proc/" + std::to_string(child) + (fd == AT_FDCWD ? std::string("/cwd") : "/fd/" + std::to_string(fd));
    char target[PATH_MAX] = {};
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

// A string in the child's memory.
inline std::string stringAt(pid_t child, __uint64_t address)
{
    std::string text;
    for (size_t offset = 0; offset < PATH_MAX; offset += sizeof(long)) {
        errno = 0;
        const long word = ::ptrace(PTRACE_PEEKDATA, child, reinterpret_cast<void*>(address + offset), nullptr);
        if (errno != 0)
            break;
        const char* bytes = reinterpret_cast<const char*>(&word);
        for (size_t i = 0; i < sizeof word; ++i) {
            if (bytes[i] == 0)
                return text;
            text += bytes[i];
        }
    }
    return text;
}

// Follows which files the child has flushed, and fails the test at the rename of a temporary
// that was not.
class FlushWatch {
public:
    explicit FlushWatch(pid_t child) : child_(child) {}

    void onEntry(long nr, const __uint64_t* args)
    {
        switch (nr) {
        case SYS_fsync:
        case SYS_fdatasync:
            flushed_.insert(pathOf(child_, long(args[0])));
            return;
        case SYS_write:
        case SYS_pwrite64:
        case SYS_writev:
            if (args[0] > 2)
                flushed_.erase(pathOf(child_, long(args[0])));
            return;
#ifdef SYS_rename
        case SYS_rename:
            check(AT_FDCWD, stringAt(child_, args[0]));
            return;
#endif
        case SYS_renameat:
        case SYS_renameat2:
            check(long(int(args[0])), stringAt(child_, args[1]));
            return;
        default:
            return;
        }
    }

private:
    void check(long dirFd, const std::string& name)
    {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0)
            return;
        const std::string path = name.front() == '/' ? name : pathOf(child_, dirFd) + "/" + name;
        if (flushed_.count(path) == 0)
            ADD_FAILURE() << "renamed " << path << " before it was flushed to the disk";
    }

    pid_t child_;
    std::set<std::string> flushed_;
};

// Forks a child that stops itself for this process to trace, then runs `work`; returns it once
// stopped, with its wait status in `status`.
inline pid_t startTraced(const std::function<void()>& work, int& status)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        work();
        ::_exit(0);
    }
    ::waitpid(child, &status, WUNTRACED);  // the child's own stop, traced or not
    return child;
}

// Lets the traced, stopped `child` run on until it enters a call for which `stopAt` is true, and
// returns true with the child stopped there; false when it ended first (its wait status in
// `status`). Signals of the work's own are passed on; the exec and start stops are ours.
inline bool runToCall(pid_t child, int& status, const std::function<bool(long, const __uint64_t*)>& stopAt)
{
    int signalToPass = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signalToPass)));
        signalToPass = 0;
        if (::waitpid(child, &status, 0) < 0 || WIFEXITED(status) || WIFSIGNALED(status))
            return false;
        const int stop = WSTOPSIG(status);
        if (stop == (SIGTRAP | 0x80)) {
            __ptrace_syscall_info info{};
            ::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info);
            if (info.op == PTRACE_SYSCALL_INFO_ENTRY && stopAt(long(info.entry.nr), info.entry.args))
                return true;
        } else if (stop != SIGTRAP && stop != SIGSTOP) {
            signalToPass = stop;
        }
    }
}

}  // namespace detail

// Runs `work` in a child process and kills it on entering its `n`th counted call (1-based).
// Returns true when it was killed there, false when the work ended before its `n`th call (then
// every kill point has been tried). `work` may exec another program; the counting goes on in it.
inline bool runKilledAt(int n, KillAt which, const std::function<void()>& work)
{
    int status = 0;
    const pid_t child = detail::startTraced(work, status);
    if (!WIFSTOPPED(status)
        || ::ptrace(PTRACE_SETOPTIONS, child, nullptr,
                    PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC) != 0) {
        ADD_FAILURE() << "the work cannot be traced (ptrace refused: " << std::strerror(errno) << ")";
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return false;
    }
    int counted = 0;
    detail::FlushWatch flushes(child);
    const bool reached = detail::runToCall(child, status, [&](long nr, const __uint64_t* args) {
        if (detail::countsAsFileCall(nr, args, which) && ++counted == n)
            return true;
        flushes.onEntry(nr, args);
        return false;
    });
    if (!reached)
        return false;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return true;
}

// Calls `check(killed)` after `work` was killed at each kill point in turn, and once after it ran
// through; `prepare` sets the scene again before each run. Returns the number of kill points.
inline int atEveryKillPoint(KillAt which, const std::function<void()>& prepare,
                            const std::function<void()>& work, const std::function<void(int)>& check)
{
    for (int n = 1;; ++n) {
        prepare();
        const bool killed = runKilledAt(n, which, work);
        check(killed ? n : 0);
        if (!killed || ::testing::Test::HasFatalFailure())
            return n - 1;
    }
}

}  // namespace varnolt::test
