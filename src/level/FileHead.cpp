#include "level/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace varnolt {

namespace {

FileFault openFault(int error)
{
    return error == ENOENT || error == ENOTDIR ? FileFault::Missing : FileFault::Unreadable;
}

// Reads from `fd` (just opened, -1 when the open failed) and closes it.
FileHeadRead readOpened(int fd, size_t maxBytes)
{
    FileHeadRead result;
    struct stat info {};
    if (fd < 0) {
        result.fault = errno == ELOOP ? FileFault::NotRegular : openFault(errno);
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
    return readOpened(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY), maxBytes);
}

FileHeadRead tryReadEntryAt(int directoryFd, const std::string& name, size_t maxBytes)
{
    FileHeadRead result;
    struct stat info {};
    if (::fstatat(directoryFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        result.fault = openFault(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.fault = FileFault::NotRegular;
        return result;
    }
    return readOpened(::openat(directoryFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW),
                      maxBytes);
}

std::optional<FileHead> readFileHead(const std::string& path, size_t maxBytes)
{
    FileHeadRead read = tryReadFileHead(path, maxBytes);
    if (read.fault != FileFault::None)
        return std::nullopt;
    return std::move(read.head);
}

FileHeadRead readWholeFile(const std::string& path)
{
    // Most files read so are level files, which fit at once; a longer one is read again with
    // room for all of it, until a read stops short of the room it had.
    size_t room = 4096;
    for (;;) {
        FileHeadRead read = tryReadFileHead(path, room);
        if (read.fault != FileFault::None || read.head.bytes.size() < room)
            return read;
        room = std::max(room * 2, static_cast<size_t>(read.head.fileSize) + 1);
    }
}

}  // namespace varnolt
