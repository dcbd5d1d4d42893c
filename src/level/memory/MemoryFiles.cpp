// The browser's file system: a map from path to bytes. A replacement is one assignment, so a
// save is whole or not at all, as the desktop's atomic rename makes it.

#include "level/MemoryFiles.h"

#include <algorithm>
#include <map>
#include <utility>

#include "level/AtomicFile.h"
#include "level/FileHead.h"
#include "level/FileSystem.h"
#include "level/LevelFile.h"

namespace varnolt {

namespace {

struct MemoryFileSystem {
    std::map<std::string, std::string> files;
    std::vector<std::string> changed;

    void noteChange(const std::string& path)
    {
        if (std::find(changed.begin(), changed.end(), path) == changed.end())
            changed.push_back(path);
    }
};

MemoryFileSystem& fileSystem()
{
    static MemoryFileSystem instance;
    return instance;
}

}  // namespace

void putMemoryFile(const std::string& path, std::string bytes)
{
    fileSystem().files[path] = std::move(bytes);
}

std::optional<std::string> memoryFile(const std::string& path)
{
    const auto& files = fileSystem().files;
    const auto found = files.find(path);
    if (found == files.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> takeChangedMemoryFiles()
{
    return std::exchange(fileSystem().changed, {});
}

void clearMemoryFiles()
{
    fileSystem() = {};
}

FileHeadRead tryReadFileHead(const std::string& path, size_t maxBytes)
{
    FileHeadRead result;
    const auto& files = fileSystem().files;
    const auto found = files.find(path);
    if (found == files.end()) {
        result.fault = FileFault::Missing;
        return result;
    }
    result.head.fileSize = static_cast<int64_t>(found->second.size());
    result.head.bytes = found->second.substr(0, maxBytes);
    return result;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    MemoryFileSystem& fs = fileSystem();
    fs.files[path] = std::string(bytes);
    fs.noteChange(path);
    return true;
}

// No other process writes here, so no save is ever left half done.
void removeAbandonedTemporaries(const std::string&, const std::vector<std::string>&) {}

bool removeFile(const std::string& path)
{
    MemoryFileSystem& fs = fileSystem();
    if (fs.files.erase(path) != 0)
        fs.noteChange(path);
    return true;
}

void syncDirectory(const std::string&) {}

bool mayWriteFile(const std::string& path)
{
    return fileSystem().files.count(path) != 0;
}

bool mayWriteDirectory(const std::string&)
{
    return true;
}

bool isRegularFile(const std::string& path)
{
    return fileSystem().files.count(path) != 0;
}

std::string programDirectory()
{
    return kMemoryGameDirectory;
}

}  // namespace varnolt
