#pragma once
// Trying a level: the ball's physics under a tilt. A world is built once from a level; a run
// is stepped at a fixed rate and reads no clock, so the same level and tilts give the same run.

#include <array>
#include <cstdint>

#include "level/LevelData.h"

namespace varnolt::play {

inline constexpr int32_t kStepsPerSecond = 240;
inline constexpr int32_t kFullTilt = 1000;

// -1000..1000 per axis: x to the right, y down; 1000 is full tilt.
struct Tilt {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Tilt&, const Tilt&) = default;
};

// A wall as the renderer draws it: [left, right) x [top, bottom), at least 1 pixel each way.
struct WallBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The static part of a level, with a broad phase so a step only looks at nearby walls.
// Fixed arrays: building or stepping allocates nothing.
struct PlayWorld {
    int32_t wallCount = 0;
    std::array<WallBox, kMaxWalls> walls{};
    int32_t holeCount = 0;
    std::array<LevelPoint, kMaxHoles> holes{};
    LevelPoint goal;
    LevelPoint ballStart;
    // Broad phase: implementation detail of the step (cells of the canvas listing wall indices).
    static constexpr int32_t kCellSize = 64;
    static constexpr int32_t kCellColumns = (kCanvasWidth + kCellSize - 1) / kCellSize;
    static constexpr int32_t kCellRows = (kCanvasHeight + kCellSize - 1) / kCellSize;
    std::array<uint16_t, kCellColumns * kCellRows + 1> cellStart{};
    std::array<uint8_t, kCellColumns * kCellRows * kMaxWalls> cellWalls{};
};

enum class Outcome { Running, Goal, Hole };

// The moving part: everything a step reads and writes. Its bits are the state hash.
struct BallRun {
    double x = 0, y = 0;    // centre, canvas pixels
    double vx = 0, vy = 0;  // pixels per second
    int32_t steps = 0;      // steps taken since the start
    Outcome outcome = Outcome::Running;
    int32_t hole = -1;      // index in the level's order of the hole the ball fell into
};

// Builds the world from a level's content (walls as drawn, inverted ones too).
void buildWorld(const LevelData& level, PlayWorld& world);

// A run at rest at `start` (normally the level's ballStart), clamped into the canvas.
BallRun startRun(const PlayWorld& world, LevelPoint start);

// One fixed step of 1/240 s under `tilt` (clamped to -1000..1000). Does nothing once the run
// has ended. Holes are tested before the goal.
void step(const PlayWorld& world, Tilt tilt, BallRun& run);

// 64-bit hash over the exact bits of the run's state (position, velocity, steps, outcome, hole).
uint64_t stateHash(const BallRun& run);

inline double secondsOf(int32_t steps) { return static_cast<double>(steps) / kStepsPerSecond; }

}  // namespace varnolt::play
