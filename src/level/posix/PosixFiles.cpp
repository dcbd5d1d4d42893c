// The desktop's file system: POSIX calls on the real directories.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "level/FileHead.h"
#include "level/FileSystem.h"
#include "level/LevelFile.h"

namespace varnolt {

namespace {

FileFault openFault(int error)
{
    return error == ENOENT || error == ENOTDIR ? FileFault::Missing : FileFault::Unreadable;
}

}  // namespace

FileHeadRead tryReadFileHead(const std::string& path, size_t maxBytes)
{
    FileHeadRead result;
    // Looked at before the open, so that a device is never opened at all; O_NONBLOCK covers a
    // FIFO put in its place between the two, and the descriptor is checked again below.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.fault = openFault(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.fault = FileFault::NotRegular;
        return result;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.fault = openFault(errno);
        return result;
    }
    const bool described = ::fstat(fd, &info) == 0;
    if (!described || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.fault = described ? FileFault::NotRegular : FileFault::Unreadable;
        return result;
    }
    FileHead& head = result.head;
    head.fileSize = info.st_size;
    head.bytes.resize(maxBytes);
    size_t filled = 0;
    bool ok = true;
    while (ok && filled < maxBytes) {
        const ssize_t n = ::read(fd, head.bytes.data() + filled, maxBytes - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        else if (n == 0)
            break;
        else
            filled += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok) {
        result.fault = FileFault::Unreadable;
        head = {};
        return result;
    }
    head.bytes.resize(filled);
    return result;
}

namespace {

constexpr const char* kSelfExecutableLink = "/proc/self/exe";

}  // namespace

bool removeFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

void syncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool mayWriteFile(const std::string& path)
{
    return ::access(path.c_str(), W_OK) == 0;
}

bool mayWriteDirectory(const std::string& directory)
{
    return ::access(directory.c_str(), W_OK | X_OK) == 0;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string programDirectory()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink(kSelfExecutableLink, ec);
    std::string dir;
    if (!ec && exe.has_parent_path())
        dir = exe.parent_path().string();
    else {
        // No /proc: the working directory is the best guess at where the game lies.
        const auto cwd = std::filesystem::current_path(ec);
        dir = ec ? std::string(".") : cwd.string();
    }
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

}  // namespace varnolt
