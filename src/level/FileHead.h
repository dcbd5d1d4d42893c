#pragma once
// Reading the beginning of a file as raw bytes. Only regular files are read: a FIFO, a device,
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

// The same, for callers to whom every failure is "cannot open".
std::optional<FileHead> readFileHead(const std::string& path, size_t maxBytes);

enum class FileReadStatus { Read, Missing, Unreadable };

struct WholeFile {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;  // when Read
};

// Reads the whole file at `path`, telling a file that is not there (Missing, also a dangling
// link) from one that is there but cannot be read (not a regular file, no permission, a failed
// read). A FIFO or a device in its place is refused without blocking.
WholeFile readWholeFile(const std::string& path);

}  // namespace varnolt
