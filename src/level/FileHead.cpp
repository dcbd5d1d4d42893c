#include "level/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

std::optional<FileHead> readFileHead(const std::string& path, size_t maxBytes)
{
    FileHeadRead read = tryReadFileHead(path, maxBytes);
    if (read.fault != FileFault::None)
        return std::nullopt;
    return std::move(read.head);
}

WholeFile readWholeFile(const std::string& path)
{
    WholeFile file;
    // A FIFO or a device in a file's place is never opened (O_NONBLOCK covers one put there
    // between the look and the open, and the descriptor is looked at again).
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        file.status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
        return file;
    }
    file.status = FileReadStatus::Unreadable;
    if (!S_ISREG(info.st_mode))
        return file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return file;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        constexpr size_t kChunk = 65536;
        char chunk[kChunk];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, kChunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                if (n == 0)
                    file.status = FileReadStatus::Read;
                break;
            }
            file.bytes.append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (file.status != FileReadStatus::Read)
        file.bytes.clear();
    return file;
}

}  // namespace varnolt
