#pragma once
// What makes two levels the same for the runs played on them: the key is a hash of the parsed
// level (walls, holes, ball start, goal and the D marker), so the file's line ends, blank lines
// and the order of its walls and holes do not change it, while moving any item by a pixel does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "level/LevelData.h"

namespace varnolt::play {

uint64_t playtestKey(const LevelData& level);

// 16 lower-case hex digits, as store file names carry it.
std::string keyText(uint64_t key);
std::optional<uint64_t> parseKeyText(std::string_view text);

}  // namespace varnolt::play
