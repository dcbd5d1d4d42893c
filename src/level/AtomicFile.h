#pragma once
// Replacing a file so that a failure never loses the old one: the new bytes go to a temporary
// file in the same directory, are flushed to the disk, and only then renamed over the target.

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

// Removes the temporaries that writes to the files `baseNames` of `directory` (ending in a
// separator) left when their process was ended midway: those whose process no longer runs (or is
// this one, whose writes run one at a time).
void removeAbandonedTemporaries(const std::string& directory, const std::vector<std::string>& baseNames);

}  // namespace varnolt
