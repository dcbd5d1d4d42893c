// The browser's file system: a map from path to bytes. A replacement is one assignment, so a
// save is whole or not at all, as the desktop's atomic rename makes it. There are no links, no
// permissions and no other process: the page lets one command at a time write (a Web Lock), so
// the directory lock only hands out the directory's handle.

#include "level/MemoryFiles.h"

#include <algorithm>
#include <map>
#include <utility>

#include "level/AtomicFile.h"
#include "level/DirectoryLock.h"
#include "level/FileHead.h"
#include "level/FileSystem.h"
#include "level/LevelFile.h"

namespace varnolt {

namespace {

// Keeps every file's bytes in one process-wide map and offers the level code the usual file,
// directory and lock calls on top of it. Calls that take a directory handle first turn handle and
// name into a full path through entryPath, then work on the map as the path-based calls do.
// Writes, renames and removals note the paths they touch, and takeChangedMemoryFiles hands that
// list over and empties it; putMemoryFile fills the map without noting anything.
struct MemoryFileSystem {
    std::map<std::string, std::string> files;
    std::vector<std::string> changed;
    // The directories opened, by handle; a handle stays valid for the life of the module.
    std::vector<std::string> directories;

    // The list does not say what kind of change happened: a noted path that memoryFile no longer
    // finds was removed. Writing A, B and A again leaves A, B.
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

// The path of the entry `name` of the directory opened as `directoryFd`; empty for a handle
// never given out.
std::string entryPath(int directoryFd, const std::string& name)
{
    const auto& directories = fileSystem().directories;
    // A handle is an index into the table. The -1 of a released or moved-from lock ends here,
    // before the cast could make it a huge index.
    if (directoryFd < 0 || size_t(directoryFd) >= directories.size())
        return {};
    // openDirectory stores each path with its trailing slash, so "/levels/" and "5.txt" join to
    // "/levels/5.txt".
    return directories[size_t(directoryFd)] + name;
}

bool writeFile(const std::string& path, std::string_view bytes)
{
    // An empty path is entryPath's answer to a bad handle, so replaceEntryAtomically fails here
    // instead of creating a nameless file.
    if (path.empty())
        return false;
    MemoryFileSystem& fs = fileSystem();
    fs.files[path] = std::string(bytes);
    fs.noteChange(path);
    return true;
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
    // The handles given out stay valid.
    MemoryFileSystem& fs = fileSystem();
    fs.files.clear();
    fs.changed.clear();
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
    // The size is that of the whole file even when the bytes are cut: 5000 bytes read with a limit
    // of 4096 give 4096 bytes and a fileSize of 5000.
    result.head.fileSize = static_cast<int64_t>(found->second.size());
    result.head.bytes = found->second.substr(0, maxBytes);
    return result;
}

FileHeadRead tryReadEntryAt(int directoryFd, const std::string& name, size_t maxBytes)
{
    const std::string path = entryPath(directoryFd, name);
    // Reported as unreadable, not missing, so a bad handle is not taken for a level without a
    // file.
    if (path.empty())
        return {FileFault::Unreadable, {}};
    return tryReadFileHead(path, maxBytes);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes)
{
    return writeFile(path, bytes);
}

bool replaceEntryAtomically(int directoryFd, const std::string& name, std::string_view bytes)
{
    return writeFile(entryPath(directoryFd, name), bytes);
}

// No other process writes here, so no save is ever left half done.
void removeAbandonedTemporariesAt(int, const std::vector<std::string>&) {}
void syncDirectoryAt(int) {}

bool removeFile(const std::string& path)
{
    MemoryFileSystem& fs = fileSystem();
    // Removing a file that is not there succeeds too, but notes no change.
    if (fs.files.erase(path) != 0)
        fs.noteChange(path);
    return true;
}

bool isRegularFile(const std::string& path)
{
    return fileSystem().files.count(path) != 0;
}

int openDirectory(const std::string& directory)
{
    // "/levels" and "/levels/" must become the same text, or one directory would get two handles.
    std::string path = directory;
    if (path.empty() || path.back() != '/')
        path += '/';
    auto& directories = fileSystem().directories;
    const auto found = std::find(directories.begin(), directories.end(), path);
    if (found != directories.end())
        return int(found - directories.begin());
    directories.push_back(std::move(path));
    return int(directories.size() - 1);
}

// Openers of one directory share its handle, and handles are positions in the table, so closing
// erases nothing.
void closeDirectory(int) {}

EntryStatus entryStatus(const std::string& path)
{
    const auto& files = fileSystem().files;
    const auto found = files.find(path);
    if (found == files.end())
        return {};
    return {EntryKind::Regular, uint64_t(found->second.size())};
}

EntryStatus entryStatusAt(int directoryFd, const std::string& name)
{
    const std::string path = entryPath(directoryFd, name);
    return path.empty() ? EntryStatus{EntryKind::Unknown, 0} : entryStatus(path);
}

bool mayWriteEntryAt(int directoryFd, const std::string& name)
{
    return entryStatusAt(directoryFd, name).kind == EntryKind::Regular;
}

bool mayChangeDirectoryAt(int directoryFd)
{
    // With an empty name the result is the directory's own path, which is empty only for a bad
    // handle.
    return !entryPath(directoryFd, {}).empty();
}

bool renameEntryAt(int directoryFd, const std::string& from, const std::string& to)
{
    MemoryFileSystem& fs = fileSystem();
    const std::string fromPath = entryPath(directoryFd, from), toPath = entryPath(directoryFd, to);
    const auto found = fs.files.find(fromPath);
    if (found == fs.files.end() || toPath.empty())
        return false;
    // The bytes are taken out before the erase invalidates the iterator, and stored after it, so
    // renaming a file to its own name keeps it. An existing target is overwritten.
    std::string bytes = std::move(found->second);
    fs.files.erase(found);
    fs.files[toPath] = std::move(bytes);
    fs.noteChange(fromPath);
    fs.noteChange(toPath);
    return true;
}

bool removeEntryAt(int directoryFd, const std::string& name)
{
    const std::string path = entryPath(directoryFd, name);
    // removeFile reports success for an absent path, so a bad handle has to be refused first.
    return !path.empty() && removeFile(path);
}

std::vector<std::string> directoryEntries(const std::string& directory)
{
    std::string prefix = directory;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    std::vector<std::string> names;
    const auto& files = fileSystem().files;
    // The map is sorted, so the paths sharing the prefix lie together and the names come out in
    // byte order. Paths with a further slash belong to subdirectories and are skipped.
    for (auto it = files.lower_bound(prefix); it != files.end() && it->first.starts_with(prefix); ++it)
        if (it->first.find('/', prefix.size()) == std::string::npos)
            names.push_back(it->first.substr(prefix.size()));
    return names;
}

// Mode and wait are ignored, and the lock is obtained at once.
DirectoryLock::DirectoryLock(const std::string& directory, LockMode, std::chrono::milliseconds)
    : slot_(openDirectory(directory)), fault_(LockFault::None)
{
}

DirectoryLock::~DirectoryLock() = default;

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : slot_(other.slot_), fault_(other.fault_), holder_(other.holder_)
{
    other.slot_ = -1;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept
{
    // Exchanging first lets a self-move get its own handle back.
    slot_ = std::exchange(other.slot_, -1);
    fault_ = other.fault_;
    holder_ = other.holder_;
    return *this;
}

int DirectoryLock::fd() const
{
    return held() ? slot_ : -1;
}

void DirectoryLock::release()
{
    slot_ = -1;
}

std::string programDirectory()
{
    return kMemoryGameDirectory;
}

}  // namespace varnolt
