#pragma once
// Replacing a file so that a failure never loses the old one: the new bytes go to a temporary
// file in the same directory, are flushed to the disk, and only then renamed over the target.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// Returns true when `path` holds exactly `bytes`. On any failure the temporary file is removed,
// whatever was at `path` is left byte for byte, and false is returned. A target that exists but
// may not be written by this user is refused as well, as opening it for writing would be.
// A symbolic link at `path` stays; the file it points to is the one replaced. The new file keeps
// the old one's permissions, and its owner and group where this process may set them; being a
// new file, it no longer shares the old one's hard links. A temporary a killed save left behind
// is removed by the next save of the same target.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Replaces the entry `name` of the open directory `directoryFd` with a regular file holding
// `bytes`, by the same temporary, flush and rename. Never follows a symbolic link: a link there
// is itself replaced, nothing outside the directory is written. An existing regular file must be
// writable by this user and keeps its permissions; a directory, FIFO or device there is refused.
bool replaceEntryAtomically(int directoryFd, const std::string& name, std::string_view bytes);

// Removes the temporaries that writes to the files `baseNames` of the open directory left when
// their process was ended midway: those whose process no longer runs (or is this one, whose
// writes run one at a time).
void removeAbandonedTemporariesAt(int directoryFd, const std::vector<std::string>& baseNames);

// Makes the renames and removals in an open directory durable; best effort, as a failure loses
// nothing.
void syncDirectoryAt(int directoryFd);

// FNV-1a of `bytes`: stable from run to run, for names and checksums that need no more.
uint64_t fnv1a64(std::string_view bytes);

}  // namespace varnolt
