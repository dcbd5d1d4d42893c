// The desktop's file system: POSIX calls on the real directories, relative to an open
// directory's descriptor and never following a link where the level code asks for that.

#include <dirent.h>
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

// ENOTDIR counts as missing because a path that runs through a plain file, such as "a.txt/b",
// cannot name anything. Every other error, a refused permission for example, means something may
// be there that could not be read.
FileFault openFault(int error)
{
    return error == ENOENT || error == ENOTDIR ? FileFault::Missing : FileFault::Unreadable;
}

// Reads from `fd` (just opened, -1 when the open failed) and closes it.
FileHeadRead readOpened(int fd, size_t maxBytes)
{
    FileHeadRead result;
    struct stat info {};
    // This test comes before any other system call, while errno still holds the failed open's
    // error. With O_NOFOLLOW, ELOOP means the name has become a symbolic link since it was looked
    // at.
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
    // The buffer takes the caller's limit, not the file's size, and is cut to what arrived at the
    // end. With maxBytes 512, a 200-byte file fills 200, the next read returns 0, and 200 bytes
    // remain; a 10000-byte file gives 512 bytes while fileSize still says 10000.
    head.bytes.resize(maxBytes);
    size_t filled = 0;
    bool ok = true;
    // One read may return fewer bytes than asked for, so only a return of 0 counts as the end of
    // the file.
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
        // A failed read hands back neither the bytes read so far nor the size, so a partial head
        // cannot pass for a short file.
        head = {};
        return result;
    }
    head.bytes.resize(filled);
    return result;
}

}  // namespace

// Links are followed here, by both the stat and the open, so a link to a regular file reads as
// that file.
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

// Here a symbolic link is itself the entry and gives NotRegular, whatever it points to; O_NOFOLLOW
// keeps that true if a link replaces the file after the check.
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

namespace {

constexpr const char* kSelfExecutableLink = "/proc/self/exe";

// Reads errno when `result` is not 0, so it must be called straight after the stat call. Both
// callers look at a link itself, which therefore comes out as Other.
EntryStatus statusOf(int result, const struct stat& info)
{
    if (result != 0)
        return {errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Unknown, 0};
    if (!S_ISREG(info.st_mode))
        return {EntryKind::Other, 0};
    return {EntryKind::Regular, uint64_t(info.st_size)};
}

}  // namespace

// A file that is already gone counts as removed.
bool removeFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The caller owns the descriptor and gives it to closeDirectory, which also accepts the -1 of a
// failed open.
int openDirectory(const std::string& directory)
{
    return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void closeDirectory(int directoryFd)
{
    if (directoryFd >= 0)
        ::close(directoryFd);
}

EntryStatus entryStatusAt(int directoryFd, const std::string& name)
{
    struct stat info {};
    const int result = ::fstatat(directoryFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW);
    return statusOf(result, info);
}

EntryStatus entryStatus(const std::string& path)
{
    struct stat info {};
    const int result = ::lstat(path.c_str(), &info);
    return statusOf(result, info);
}

bool mayWriteEntryAt(int directoryFd, const std::string& name)
{
    return ::faccessat(directoryFd, name.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) == 0;
}

bool mayChangeDirectoryAt(int directoryFd)
{
    return ::faccessat(directoryFd, ".", W_OK | X_OK, 0) == 0;
}

// An existing file called `to` is replaced in one step.
bool renameEntryAt(int directoryFd, const std::string& from, const std::string& to)
{
    return ::renameat(directoryFd, from.c_str(), directoryFd, to.c_str()) == 0;
}

bool removeEntryAt(int directoryFd, const std::string& name)
{
    return ::unlinkat(directoryFd, name.c_str(), 0) == 0 || errno == ENOENT;
}

// The names come in the directory's own order, with "." and ".." among them where the system lists
// them; a directory that cannot be opened gives an empty list.
std::vector<std::string> directoryEntries(const std::string& directory)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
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
    // Callers can append a file name directly. A program in the root directory has the parent "/",
    // which gets no second slash.
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

}  // namespace varnolt
