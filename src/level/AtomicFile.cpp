#include "level/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace varnolt {

namespace {

// Distinct names for the temporaries of one process, also when a try collides with a leftover.
constexpr int kTemporaryNameTries = 100;
constexpr std::string_view kTemporaryTag = ".tmp-";

// ".NAME.tmp-PID-": every temporary of NAME written by process PID starts so.
std::string temporaryStem(const std::string& baseName, pid_t pid)
{
    return "." + baseName + std::string(kTemporaryTag) + std::to_string(pid) + "-";
}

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

// Best effort: makes the rename itself durable. A failure here loses nothing, so it is ignored.
void syncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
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

}  // namespace

bool writeFileAtomically(const std::string& requestedPath, std::string_view bytes)
{
    const std::string path = followLink(requestedPath);
    struct stat target {};
    const bool targetExists = ::stat(path.c_str(), &target) == 0;
    if (targetExists && (!S_ISREG(target.st_mode) || ::access(path.c_str(), W_OK) != 0))
        return false;

    static unsigned counter = 0;
    const std::string stem = directoryOf(path) + temporaryStem(baseNameOf(path), ::getpid());
    std::string temporary;
    int fd = -1;
    for (int i = 0; i < kTemporaryNameTries && fd < 0; ++i) {
        temporary = stem + std::to_string(counter++);
        // 0666 lets the umask decide, as for any newly created file.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool ok = writeAll(fd, bytes);
    // A replaced file keeps its permissions.
    if (ok && targetExists)
        ok = ::fchmod(fd, target.st_mode & 07777) == 0;
    if (ok)
        ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(directoryOf(path));
    return true;
}

void removeAbandonedTemporaries(const std::string& directory, const std::vector<std::string>& baseNames)
{
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        for (const std::string& base : baseNames) {
            const std::string prefix = "." + base + std::string(kTemporaryTag);
            if (!name.starts_with(prefix))
                continue;
            const std::string_view rest = name.substr(prefix.size());
            pid_t pid = 0;
            const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
            if (error != std::errc() || end == rest.data() + rest.size() || *end != '-' || pid <= 0)
                continue;
            // A process that still runs may be writing it right now.
            if (::kill(pid, 0) != 0 && errno == ESRCH)
                ::unlink((directory + std::string(name)).c_str());
        }
    }
    ::closedir(listing);
}

}  // namespace varnolt
