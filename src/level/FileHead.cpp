#include "level/FileHead.h"

#include <algorithm>

#include "level/AtomicFile.h"

namespace varnolt {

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

uint64_t fnv1a64(std::string_view bytes)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (const unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace varnolt
