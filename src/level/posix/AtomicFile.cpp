#include "level/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

namespace {

// A temporary is named ".<16 hex digits: the target's name hashed>-<8 hex digits: the writer's
// process id>.tmp": of fixed length, so any name the file system takes can be saved, and
// recognisable, so the next save of the same target removes what a killed save left behind.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kNameHashDigits = 16;
constexpr size_t kProcessDigits = 8;
constexpr size_t kTemporaryNameLength = 1 + kNameHashDigits + 1 + kProcessDigits + kTemporarySuffix.size();
// Earlier versions named it ".<target>.tmp-<process id>-<counter>"; such leftovers go as well.
constexpr std::string_view kOldTemporaryInfix = ".tmp-";

std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string baseNameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string hexDigits(uint64_t value, size_t digits)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(digits, '0');
    for (size_t i = digits; i-- > 0; value >>= 4)
        out[i] = kHex[value & 0xF];
    return out;
}

std::string temporaryPrefix(const std::string& baseName)
{
    return "." + hexDigits(fnv1a64(baseName), kNameHashDigits) + "-";
}

std::string temporaryName(const std::string& baseName)
{
    return temporaryPrefix(baseName) + hexDigits(uint64_t(::getpid()), kProcessDigits)
        + std::string(kTemporarySuffix);
}

// The writer of a temporary is gone (or is this process, whose saves run one at a time).
bool writerGone(int64_t pid)
{
    if (pid <= 0 || pid == ::getpid())
        return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool parseNumber(std::string_view text, int base, int64_t& value)
{
    if (text.empty() || text.size() > 16)
        return false;
    value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
        if (digit >= base)
            return false;
        value = value * base + digit;
    }
    return true;
}

// The process id in the name of a temporary of `baseName`, or nothing when it is not one.
std::optional<int64_t> temporaryWriter(std::string_view entry, const std::string& prefix,
                                       const std::string& baseName)
{
    int64_t pid = 0;
    if (entry.size() == kTemporaryNameLength && entry.substr(0, prefix.size()) == prefix
        && entry.substr(entry.size() - kTemporarySuffix.size()) == kTemporarySuffix
        && parseNumber(entry.substr(prefix.size(), kProcessDigits), 16, pid))
        return pid;
    // ".<target>.tmp-<pid>-<counter>"
    const std::string old = "." + baseName + std::string(kOldTemporaryInfix);
    if (entry.substr(0, old.size()) != old)
        return std::nullopt;
    const std::string_view rest = entry.substr(old.size());
    const size_t dash = rest.find('-');
    int64_t counter = 0;
    if (dash != std::string_view::npos && parseNumber(rest.substr(0, dash), 10, pid)
        && parseNumber(rest.substr(dash + 1), 10, counter))
        return pid;
    return std::nullopt;
}

// Removes the temporaries of `baseNames` that saves killed before their rename left behind, from
// the directory `dir`, which it closes.
void removeStaleTemporaries(DIR* dir, const std::vector<std::string>& baseNames)
{
    if (dir == nullptr)
        return;
    std::vector<std::string> prefixes;
    for (const std::string& baseName : baseNames)
        prefixes.push_back(temporaryPrefix(baseName));
    while (const dirent* entry = ::readdir(dir)) {
        for (size_t i = 0; i < baseNames.size(); ++i) {
            const auto writer = temporaryWriter(entry->d_name, prefixes[i], baseNames[i]);
            if (writer && writerGone(*writer)) {
                ::unlinkat(::dirfd(dir), entry->d_name, 0);
                break;
            }
        }
    }
    ::closedir(dir);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The replaced file's owner and group where this process may set them (root may; a user may
// keep a group of their own), then its permissions, which a change of owner may have cleared.
bool keepOwnerAndMode(int fd, const struct stat& target)
{
    if (::fchown(fd, target.st_uid, target.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), target.st_gid);
    return ::fchmod(fd, target.st_mode & 07777) == 0;
}

// A symbolic link is written through: the file it points to is replaced and the link stays. A
// link that points nowhere is replaced like any other target.
std::string followLink(const std::string& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode))
        return path;
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return path;
    std::string resolved(real);
    std::free(real);
    return resolved;
}

// The temporary beside `name` in the open directory, written, given the replaced file's owner and
// permissions (`replaced`, when there is one to keep), flushed, and renamed over `name`; the
// rename replaces the directory entry itself, a symbolic link included.
bool writeAndRename(int directoryFd, const std::string& name, std::string_view bytes, const struct stat* replaced)
{
    removeAbandonedTemporariesAt(directoryFd, {name});
    const std::string temporary = temporaryName(name);
    // 0666 lets the umask decide, as for any newly created file.
    const int fd = ::openat(directoryFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, bytes);
    if (ok && replaced != nullptr)
        ok = keepOwnerAndMode(fd, *replaced);
    if (ok)
        ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::renameat(directoryFd, temporary.c_str(), directoryFd, name.c_str()) == 0;
    if (!ok) {
        ::unlinkat(directoryFd, temporary.c_str(), 0);
        return false;
    }
    syncDirectoryAt(directoryFd);
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& requestedPath, std::string_view bytes)
{
    const std::string path = followLink(requestedPath);
    struct stat target {};
    const bool targetExists = ::stat(path.c_str(), &target) == 0;
    if (targetExists && (!S_ISREG(target.st_mode) || ::access(path.c_str(), W_OK) != 0))
        return false;
    const int directory = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0)
        return false;
    const bool written = writeAndRename(directory, baseNameOf(path), bytes, targetExists ? &target : nullptr);
    ::close(directory);
    return written;
}

void removeAbandonedTemporariesAt(int directoryFd, const std::vector<std::string>& baseNames)
{
    const int fd = ::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    removeStaleTemporaries(dir, baseNames);
}

bool replaceEntryAtomically(int directoryFd, const std::string& name, std::string_view bytes)
{
    struct stat target {};
    const bool targetExists = ::fstatat(directoryFd, name.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0;
    if (!targetExists && errno != ENOENT)
        return false;
    const bool keepMode = targetExists && S_ISREG(target.st_mode);
    if (targetExists && !keepMode && !S_ISLNK(target.st_mode))
        return false;
    if (keepMode && ::faccessat(directoryFd, name.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0)
        return false;

    return writeAndRename(directoryFd, name, bytes, keepMode ? &target : nullptr);
}

void syncDirectoryAt(int directoryFd)
{
    ::fsync(directoryFd);
}

}  // namespace varnolt
