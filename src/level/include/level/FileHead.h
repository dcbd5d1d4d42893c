#pragma once
// Reading the beginning of a file (or all of it) as raw bytes. Only regular files are read: a FIFO, a device,
// a socket or a directory in place of a level file or a pack is refused without blocking.

#include <cstdint>
#include <optional>
#include <string>

namespace varnolt {

struct FileHead {
    std::string bytes;     // at most the bytes asked for
    int64_t fileSize = 0;  // the whole file's size
};

// Why a file could not be read.
enum class FileFault {
    None,
    Missing,     // nothing there (or a directory on the way is missing)
    NotRegular,  // a directory, FIFO, device or socket
    Unreadable,  // it exists but cannot be opened (permissions) or a read failed
};

struct FileHeadRead {
    FileFault fault = FileFault::None;
    FileHead head;  // valid only when fault is None
};

// Reads at most `maxBytes` from the start of the file at `path`, telling apart why it could not.
FileHeadRead tryReadFileHead(const std::string& path, size_t maxBytes);

// The same for the entry `name` of the open directory `directoryFd`, never following a symbolic
// link: a link there is NotRegular.
FileHeadRead tryReadEntryAt(int directoryFd, const std::string& name, size_t maxBytes);

// The same, for callers to whom every failure is "cannot open".
std::optional<FileHead> readFileHead(const std::string& path, size_t maxBytes);

// The whole file, however long, with the same faults.
FileHeadRead readWholeFile(const std::string& path);

}  // namespace varnolt
