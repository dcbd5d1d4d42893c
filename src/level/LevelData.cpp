/*
 * Resets a level and compares two by content; currentLevel, the slot number, is kept by the one
 * and ignored by the other.
 */
#include "level/LevelData.h"

#include <algorithm>

namespace varnolt {

void LevelData::clearContent()
{
    const int32_t keptLevel = currentLevel;
    *this = LevelData{};
    currentLevel = keptLevel;
}

bool sameContent(const LevelData& a, const LevelData& b)
{
    // The counts are checked first, so std::equal walks ranges of equal length.
    return a.wallCount == b.wallCount && a.holeCount == b.holeCount && a.ballStart == b.ballStart
        && a.goal == b.goal && a.dMarker == b.dMarker
        && std::equal(a.walls.begin(), a.walls.begin() + a.wallCount, b.walls.begin())
        && std::equal(a.holes.begin(), a.holes.begin() + a.holeCount, b.holes.begin());
}

}  // namespace varnolt
