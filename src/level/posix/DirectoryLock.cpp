#include "level/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace varnolt {

namespace {

// Between two tries of a lock someone else holds.
constexpr std::chrono::milliseconds kRetryInterval{5};

// A directory this process holds the lock of, by device and inode, so that another path to the
// same directory counts as the same lock.
struct Held {
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    LockMode mode = LockMode::Shared;
    int count = 0;
    pid_t owner = 0;  // a child forked while the lock was held inherits the table, not the hold
};

std::mutex heldMutex;
std::vector<Held> heldLocks;  // a slot stays in the table once used; fd -1 marks it free

bool tryFlock(int fd, LockMode mode)
{
    const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(fd, operation) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool flockWithin(int fd, LockMode mode, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (tryFlock(fd, mode))
            return true;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kRetryInterval);
    }
}

// The process /proc/locks names as holding a flock on the file; 0 when it names none.
long lockHolder(const struct stat& file)
{
    FILE* locks = std::fopen("/proc/locks", "re");
    if (locks == nullptr)
        return 0;
    long holder = 0;
    char kind[16] = {};
    long pid = 0;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long inode = 0;
    char line[256];
    while (holder == 0 && std::fgets(line, sizeof line, locks) != nullptr) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after its number.
        if (std::sscanf(line, "%*d: %15s %*s %*s %ld %x:%x:%lu", kind, &pid, &major, &minor, &inode) == 5
            && std::string_view(kind) == "FLOCK" && inode == file.st_ino && major == ::major(file.st_dev)
            && minor == ::minor(file.st_dev))
            holder = pid;
    }
    std::fclose(locks);
    return holder;
}

}  // namespace

DirectoryLock::DirectoryLock(const std::string& directory, LockMode mode, std::chrono::milliseconds wait)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat file {};
    if (fd < 0)
        return;
    if (::fstat(fd, &file) != 0) {
        ::close(fd);
        return;
    }
    std::unique_lock guard(heldMutex);
    for (size_t i = 0; i < heldLocks.size(); ++i) {
        Held& held = heldLocks[i];
        if (held.fd < 0 || held.owner != ::getpid() || held.device != file.st_dev || held.inode != file.st_ino)
            continue;
        ::close(fd);
        if (held.mode == LockMode::Shared && mode == LockMode::Exclusive) {
            if (!flockWithin(held.fd, LockMode::Exclusive, wait)) {
                // The kernel gave up the shared hold before it tried for the exclusive one: take it
                // back, so that the readers of this process still hold what they count on.
                while (::flock(held.fd, LOCK_SH) != 0 && errno == EINTR) {
                }
                fault_ = LockFault::Busy;
                holder_ = lockHolder(file);
                return;
            }
            held.mode = LockMode::Exclusive;
        }
        ++held.count;
        slot_ = int(i);
        fault_ = LockFault::None;
        return;
    }
    // Another thread of this process may hold the lock; it is not waited for here.
    guard.unlock();
    if (!flockWithin(fd, mode, wait)) {
        fault_ = errno == EWOULDBLOCK ? LockFault::Busy : LockFault::CannotOpen;
        if (fault_ == LockFault::Busy)
            holder_ = lockHolder(file);
        ::close(fd);
        return;
    }
    guard.lock();
    size_t slot = 0;
    while (slot < heldLocks.size() && heldLocks[slot].fd >= 0 && heldLocks[slot].owner == ::getpid())
        ++slot;
    if (slot == heldLocks.size())
        heldLocks.emplace_back();
    heldLocks[slot] = {file.st_dev, file.st_ino, fd, mode, 1, ::getpid()};
    slot_ = int(slot);
    fault_ = LockFault::None;
}

DirectoryLock::~DirectoryLock()
{
    release();
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : slot_(other.slot_), fault_(other.fault_), holder_(other.holder_)
{
    other.slot_ = -1;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept
{
    if (this != &other) {
        release();
        slot_ = other.slot_;
        fault_ = other.fault_;
        holder_ = other.holder_;
        other.slot_ = -1;
    }
    return *this;
}

int DirectoryLock::fd() const
{
    if (!held())
        return -1;
    const std::lock_guard guard(heldMutex);
    return heldLocks[size_t(slot_)].fd;
}

void DirectoryLock::release()
{
    if (slot_ < 0)
        return;
    const std::lock_guard guard(heldMutex);
    Held& held = heldLocks[size_t(slot_)];
    slot_ = -1;
    if (--held.count > 0)
        return;
    // Closing the only descriptor of the open directory drops the lock.
    ::close(held.fd);
    held.fd = -1;
}

}  // namespace varnolt
