#pragma once
// The file system the level files lie in. Every call the core makes to it goes through here,
// AtomicFile.h, FileHead.h and DirectoryLock.h; the build picks one implementation for the
// platform: posix/ on the desktop, memory/ in the browser, where the page keeps the files in its
// own storage.
//
// The calls "at" a directory take the handle of one opened with openDirectory() or held by a
// DirectoryLock (its fd()): the entries named are those of the directory opened, even when its
// path changes meanwhile, and a symbolic link among them is never followed.

#include <cstdint>
#include <string>
#include <vector>

namespace varnolt {

// Removes the file at `path`; true when it is gone, also when it was never there.
bool removeFile(const std::string& path);

// `path` names a regular file (a link to one counts).
bool isRegularFile(const std::string& path);

// The handle of `directory` for the calls at it, -1 when it cannot be opened; closeDirectory()
// gives it back.
int openDirectory(const std::string& directory);
void closeDirectory(int directoryFd);

enum class EntryKind {
    Missing,  // nothing there (or a directory on the way is missing)
    Regular,
    Other,    // a directory, link, FIFO, device or socket
    Unknown,  // it could not be looked at (permissions, a failed read)
};

struct EntryStatus {
    EntryKind kind = EntryKind::Missing;
    uint64_t size = 0;  // of a regular file
};

// What the entry `name` of an open directory is, not following a link.
EntryStatus entryStatusAt(int directoryFd, const std::string& name);
// The same for the last part of `path`.
EntryStatus entryStatus(const std::string& path);

// The entry `name` (not followed if a link) may be written by this user.
bool mayWriteEntryAt(int directoryFd, const std::string& name);
// Entries may be created in, replaced in and removed from the open directory.
bool mayChangeDirectoryAt(int directoryFd);
// Renames the entry `from` to `to` within the open directory.
bool renameEntryAt(int directoryFd, const std::string& from, const std::string& to);
// Removes the entry `name`; true when it is gone, also when it was never there.
bool removeEntryAt(int directoryFd, const std::string& name);

// The names in `directory` (ending in a separator), in no particular order; none when it cannot
// be read.
std::vector<std::string> directoryEntries(const std::string& directory);

}  // namespace varnolt
