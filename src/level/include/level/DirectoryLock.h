#pragma once
// One writer per game directory: an advisory lock (flock) on the directory's own descriptor.
// Writers of level files hold it exclusive, readers of many levels at once hold it shared, so a
// reader never sees half a reorder and two writers never interleave. No file appears in the
// directory, a read-only directory can be locked, and the kernel drops the lock when the
// process dies. The only file of the core that knows how the lock is taken.
//
// Within one process the lock is counted: a second take of the same directory while it is held
// succeeds at once (a shared hold becomes exclusive when asked for it), so a save inside an
// operation that already holds the lock does not wait for itself.

#include <chrono>
#include <string>

#include "platform/UserText.h"

namespace varnolt {

enum class LockMode { Shared, Exclusive };

// How long a command waits for another program's lock before it refuses.
inline constexpr std::chrono::milliseconds kToolLockWait{5000};
inline constexpr std::chrono::milliseconds kEditorLockWait{1000};

// What the editor says when another program holds the lock of the directory (%s) it would change.
inline constexpr const char* kDirectoryBusyFormat = VARNOLT_USER_TEXT(
    "Varnolt", "別の Varnolt プログラムが %s を変更しています。終わってからもう一度試してください。");

enum class LockFault {
    None,
    Busy,        // another program holds it for longer than the wait
    CannotOpen,  // the directory cannot be opened (missing, not a directory, no permission)
};

class DirectoryLock {
public:
    DirectoryLock() = default;
    // Takes the lock on `directory`, waiting at most `wait` for another holder.
    DirectoryLock(const std::string& directory, LockMode mode, std::chrono::milliseconds wait);
    ~DirectoryLock();
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool held() const { return fault_ == LockFault::None && slot_ >= 0; }
    LockFault fault() const { return fault_; }
    // The process that held the lock when it was refused, where the system tells (else 0).
    long holder() const { return holder_; }
    // The locked directory's descriptor while held (-1 otherwise): files are opened relative to
    // it, so that they are those of the directory locked even when its path changes meanwhile.
    int fd() const;
    // Gives the lock up before the end of the scope (before a question is asked, say).
    void release();

private:
    int slot_ = -1;
    LockFault fault_ = LockFault::CannotOpen;
    long holder_ = 0;
};

}  // namespace varnolt
