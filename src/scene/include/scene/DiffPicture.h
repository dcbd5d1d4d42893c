#pragma once
// The picture of a level's changes: the new version as the editor draws its scene (no panel),
// dimmed, with every removed item outlined in red where it stood and every added one outlined
// in green. A moved ball start or goal is a red ring at the old place and a green one at the new.

#include <cstdint>

namespace varnolt {

struct DibSurface;
struct LevelData;
struct LevelDiff;

// Packed 0x00BBGGRR, as pens take them.
inline constexpr uint32_t kDiffRemovedColour = 0x000000DC;
inline constexpr uint32_t kDiffAddedColour = 0x0000A000;
// How far outside an item its outline starts, and how wide it is.
inline constexpr int32_t kDiffOutlineGap = 1;
inline constexpr int32_t kDiffOutlineWidth = 3;

// Preconditions as for renderEditor. `after` null: the level is gone in the new version, and
// only the outlines of what it held are drawn on white. Allocates nothing.
void renderLevelDiff(const LevelData* after, const LevelDiff& diff, DibSurface& surface);

}  // namespace varnolt
