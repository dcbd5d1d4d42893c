#pragma once
// The file system the level files lie in. Every call the core makes to it goes through here,
// AtomicFile.h and FileHead.h; the build picks one implementation for the platform: posix/ on
// the desktop, memory/ in the browser, where the page keeps the files in its own storage.

#include <string>

namespace varnolt {

// Removes the file at `path`; true when it is gone, also when it was never there.
bool removeFile(const std::string& path);

// Makes the renames and removals in `directory` durable, as far as the system allows. A failure
// loses nothing and is not reported.
void syncDirectory(const std::string& directory);

// An existing file at `path` may be replaced by this user.
bool mayWriteFile(const std::string& path);

// Files may be created in and removed from `directory`.
bool mayWriteDirectory(const std::string& directory);

// `path` names a regular file (a link to one counts).
bool isRegularFile(const std::string& path);

}  // namespace varnolt
