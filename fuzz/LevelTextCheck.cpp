#include "LevelTextCheck.h"

#include <string_view>

#include "level/LevelData.h"
#include "level/LevelFile.h"

namespace varnolt::fuzz {
namespace {

// A level number the reader must leave alone.
constexpr int32_t kUntouchedLevel = 17;

std::string checkCounts(const LevelData& level)
{
    if (level.wallCount < 0 || level.wallCount > kMaxWalls)
        return "wallCount " + std::to_string(level.wallCount);
    if (level.holeCount < 0 || level.holeCount > kMaxHoles)
        return "holeCount " + std::to_string(level.holeCount);
    if (level.dMarker != 0 && level.dMarker != 1)
        return "dMarker " + std::to_string(level.dMarker);
    if (level.currentLevel != kUntouchedLevel)
        return "currentLevel changed to " + std::to_string(level.currentLevel);
    return {};
}

}  // namespace

std::string checkLevelText(const uint8_t* data, size_t size)
{
    LevelData level;
    level.currentLevel = kUntouchedLevel;
    readLevelText(std::string_view(reinterpret_cast<const char*>(data), size), level);
    if (auto why = checkCounts(level); !why.empty())
        return "after reading the input: " + why;

    const std::string written = formatLevelText(level);
    LevelData again;
    again.currentLevel = kUntouchedLevel;
    readLevelText(written, again);
    if (auto why = checkCounts(again); !why.empty())
        return "after reading the written text: " + why;
    if (!sameContent(level, again))
        return "the written text reads back as another level:\n" + written;
    if (formatLevelText(again) != written)
        return "writing the level read back gives other text";
    return {};
}

}  // namespace varnolt::fuzz
