#pragma once
// Reading the beginning of a file as raw bytes.

#include <cstdint>
#include <optional>
#include <string>

namespace varnolt {

struct FileHead {
    std::string bytes;     // at most the bytes asked for
    int64_t fileSize = 0;  // the whole file's size
};

// Reads at most `maxBytes` from the start of the file at `path`. Nothing when the file cannot be
// opened or a read fails (a directory, for one, opens but cannot be read).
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
