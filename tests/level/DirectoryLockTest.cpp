// The lock of a game directory as two processes meet on it: writers one at a time, readers
// together but never beside a writer, a bounded wait, and the kernel dropping a dead holder's lock.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DirectoryEntries.h"
#include "TempDir.h"
#include "level/DirectoryLock.h"

namespace varnolt {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// Another process holding the lock of `directory` in `mode` until it is told to let go.
class OtherHolder {
public:
    // Forks a child that takes the lock and reports over the ready pipe. The constructor returns
    // after reading that report, so a test can rely on the lock being held from its next line on.
    OtherHolder(const std::string& directory, LockMode mode)
    {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(release_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            // The child leaves through _exit, which runs no destructors, so this lock ends with
            // the process and not with its scope.
            const DirectoryLock lock(directory, mode, 0ms);
            const char held = lock.held() ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            char go = 0;
            (void)!::read(release_[0], &go, 1);
            ::_exit(0);
        }
        char held = 0;
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        EXPECT_EQ(held, 'y') << "the other process got its lock";
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherHolder() { letGo(); }
    pid_t pid() const { return pid_; }
    void letGo()
    {
        // Covers a failed fork and a second call, such as the destructor after an explicit letGo.
        // A child that was killed still passes here: this process keeps its own read end of the
        // pipe open, so the write raises no SIGPIPE, and waitpid collects the dead child.
        if (pid_ <= 0)
            return;
        const char go = 'g';
        (void)!::write(release_[1], &go, 1);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
};

TEST(DirectoryLock, ExclusiveForWritersSharedForReaders)
{
    TempDir dir;
    const struct {
        LockMode other;
        LockMode mine;
        bool mineHeld;
    } cases[] = {
        {LockMode::Exclusive, LockMode::Exclusive, false},
        {LockMode::Exclusive, LockMode::Shared, false},
        {LockMode::Shared, LockMode::Exclusive, false},
        {LockMode::Shared, LockMode::Shared, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.other) * 2 + int(c.mine));
        OtherHolder other(dir.path(), c.other);
        const auto start = std::chrono::steady_clock::now();
        const DirectoryLock lock(dir.path(), c.mine, 100ms);
        EXPECT_EQ(lock.held(), c.mineHeld);
        if (!c.mineHeld) {
            EXPECT_EQ(lock.fault(), LockFault::Busy);
            EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms) << "it waited before it refused";
            EXPECT_EQ(lock.holder(), long(other.pid())) << "the holder is named";
        }
    }
    EXPECT_EQ(test::entryCount(dir), 0) << "the lock puts no file in the directory";
}

TEST(DirectoryLock, AWaiterGetsTheLockWhenTheHolderLetsGoOrDies)
{
    TempDir dir;
    OtherHolder other(dir.path(), LockMode::Exclusive);
    // This child serves as a timer: it exits after 100 ms, and the thread waiting for it then
    // kills the holder, by which time the main thread should be waiting for the lock.
    const pid_t letter = ::fork();
    if (letter == 0) {
        ::usleep(100000);
        ::_exit(0);
    }
    // The holder is killed outright: the kernel drops its lock.
    std::thread([&] {
        ::waitpid(letter, nullptr, 0);
        ::kill(other.pid(), SIGKILL);
    }).detach();
    const DirectoryLock lock(dir.path(), LockMode::Exclusive, 5000ms);
    EXPECT_TRUE(lock.held());
}

TEST(DirectoryLock, ATakeInsideAHoldOfTheSameDirectoryDoesNotWaitForItself)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("game"));
    std::filesystem::create_directory_symlink(dir.file("game"), dir.file("alias"));
    // The trailing slash here and the link below give two different path strings for one
    // directory, so the nested take passes only if directories are matched by identity, not by
    // text.
    DirectoryLock outer(dir.file("game") + "/", LockMode::Shared, 0ms);
    ASSERT_TRUE(outer.held());
    {
        // Another path to the same directory, and a shared hold that becomes exclusive.
        const DirectoryLock inner(dir.file("alias") + "/", LockMode::Exclusive, 0ms);
        EXPECT_TRUE(inner.held());
    }
    const auto otherGets = [&](LockMode mode) {
        // The question is asked from another process because a take in this one would count as
        // nested. The child starts with a copy of this memory, outer included, and must still not
        // treat that hold as its own.
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(DirectoryLock(dir.file("game"), mode, 0ms).held() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // A hold that was merely shared would let another reader in. The refusal shows that the lock
    // stays exclusive after the inner hold has ended, until outer is released.
    EXPECT_FALSE(otherGets(LockMode::Shared)) << "still held after the inner hold ended";
    outer.release();
    EXPECT_TRUE(otherGets(LockMode::Exclusive));
}

TEST(DirectoryLock, AReadOnlyDirectoryCanBeLockedAndAMissingOneCannot)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("ro"));
    // Without write permission no lock file could be made inside, except by root, so the lock has
    // to work on the directory itself.
    ASSERT_EQ(::chmod(dir.file("ro").c_str(), 0555), 0);
    EXPECT_TRUE(DirectoryLock(dir.file("ro"), LockMode::Exclusive, 0ms).held());
    const DirectoryLock missing(dir.file("nowhere"), LockMode::Exclusive, 0ms);
    EXPECT_FALSE(missing.held());
    EXPECT_EQ(missing.fault(), LockFault::CannotOpen);
}

}  // namespace
}  // namespace varnolt
