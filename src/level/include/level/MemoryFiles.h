#pragma once
// The browser's file system: the files live in this process, keyed by their path. The page fills
// it from its own storage at start and, after each command, saves what the command changed.

#include <optional>
#include <string>
#include <vector>

namespace varnolt {

// The game directory of the browser edition (programDirectory() there).
inline constexpr char kMemoryGameDirectory[] = "/levels/";

// Puts a file as the page's storage holds it; this is no change to be saved back.
void putMemoryFile(const std::string& path, std::string bytes);

// The bytes at `path`, nothing when no file is there.
std::optional<std::string> memoryFile(const std::string& path);

// The paths written or removed since the last call, each once, in the order of their first change.
std::vector<std::string> takeChangedMemoryFiles();

// Removes every file and forgets the changes.
void clearMemoryFiles();

}  // namespace varnolt
