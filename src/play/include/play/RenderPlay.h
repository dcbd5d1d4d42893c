#pragma once
// The play picture: a game board lit from the top left (a faint gradient), bevelled walls with
// their shadows, holes as pits, the goal glowing, the ball as a shaded sphere with a soft
// shadow where the run has it (sinking into the pit it fell into), the elapsed time in a corner
// and a banner when the run is paused or has ended. Time label and banner move out of the way
// of the ball, the goal and the hole fallen into. The editor's own picture is not used.

#include <cstdint>

#include "play/PlayLayout.h"
#include "play/PlayWorld.h"

namespace varnolt {
struct DibSurface;
}

namespace varnolt::play {

// The ball sinks into a hole over this many steps (0.3 s) after it fell in.
inline constexpr int32_t kFallSteps = 72;

// What the picture shows beside the run.
struct PlayMoment {
    bool paused = false;
    // Steps of time since the run ended (the fall into a hole, the goal's glow); 0 while running.
    int32_t stepsSinceEnd = 0;
};

// Where the text of a picture goes.
struct PlayTextPlaces {
    ScreenRect timeLabel;
    bool banner = false;
    ScreenRect bannerBand;  // with its edge lines, when `banner`
};
PlayTextPlaces playTextPlaces(const LevelData& level, const BallRun& run, PlayMoment moment);

// Preconditions for all three: surfaces created, 480 wide and at least 640 rows tall.
// The still part of the picture (board, walls, holes, the goal's floor), once per level.
void drawPlayBoard(const LevelData& level, DibSurface& board);
// The picture at a moment of a run over a board drawPlayBoard drew for the same level.
void renderPlay(const LevelData& level, const DibSurface& board, const BallRun& run, PlayMoment moment,
                DibSurface& surface);
// The same, drawing the board into the surface first (the tool, one picture at a time).
void renderPlay(const LevelData& level, const BallRun& run, PlayMoment moment, DibSurface& surface);

}  // namespace varnolt::play
