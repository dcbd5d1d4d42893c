#pragma once
// The play picture: the level as the editor's scene shows it (walls, holes, goal, the D marker;
// no grid, panel or gesture), the ball as a shaded disc where the run has it, the elapsed time
// in the top-left corner, and a banner when the run is paused or has ended.

#include <cstdint>

#include "play/PlayWorld.h"

namespace varnolt {
struct DibSurface;
}

namespace varnolt::play {

// The elapsed-time label's place: its backing box starts at the top-left corner.
inline constexpr int32_t kTimeLabelMargin = 6;
inline constexpr int32_t kTimeLabelScale = 3;

// Preconditions: the surface is created, 480 wide and at least kSpriteSheetTop rows tall, so
// the scene spills below the screen area as it does in the editor. Allocates nothing.
void renderPlay(const LevelData& level, const BallRun& run, bool paused, DibSurface& surface);

}  // namespace varnolt::play
