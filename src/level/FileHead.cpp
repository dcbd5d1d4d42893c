#include "level/FileHead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace varnolt {

std::optional<FileHead> readFileHead(const std::string& path, size_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    FileHead head;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    head.fileSize = info.st_size;
    head.bytes.resize(maxBytes);
    size_t filled = 0;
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
    if (!ok)
        return std::nullopt;
    head.bytes.resize(filled);
    return head;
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
