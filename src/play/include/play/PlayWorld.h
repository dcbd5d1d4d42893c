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

// A rectangle of wall pixels as the renderer draws them: pixels left <= x < right and
// top <= y < bottom, so the ball meets the closed area [left, right] x [top, bottom].
struct WallBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// A level wall is drawn as up to three such rectangles (see WallPieces.h: a wall past a side
// of the screen goes on at the other side).
inline constexpr int32_t kMaxWallBoxes = 3 * kMaxWalls;

// The static part of a level, with a broad phase so a step only looks at nearby walls.
// Fixed arrays: building or stepping allocates nothing.
struct PlayWorld {
    int32_t wallCount = 0;  // boxes in `walls`: the drawn pieces of the level's walls, in order
    std::array<WallBox, kMaxWallBoxes> walls{};
    std::array<uint8_t, kMaxWallBoxes> wallOf{};  // the level wall each box belongs to
    int32_t holeCount = 0;
    std::array<LevelPoint, kMaxHoles> holes{};
    LevelPoint goal;
    LevelPoint ballStart;
    // Broad phase: cells of the canvas listing every wall box and hole that a ball whose centre
    // starts a step in the cell can reach within the step. A step reads its one cell.
    static constexpr int32_t kCellSize = 64;
    static constexpr int32_t kCellColumns = (kCanvasWidth + kCellSize - 1) / kCellSize;
    static constexpr int32_t kCellRows = (kCanvasHeight + kCellSize - 1) / kCellSize;
    static constexpr int32_t kCellCount = kCellColumns * kCellRows;
    std::array<uint16_t, kCellCount + 1> cellStart{};  // cell i's boxes: cellWalls[start[i], start[i+1])
    std::array<uint16_t, kCellCount * kMaxWallBoxes> cellWalls{};
    std::array<uint16_t, kCellCount + 1> cellHoleStart{};
    std::array<uint8_t, kCellCount * kMaxHoles> cellHoles{};  // ascending: the level's order
};

enum class Outcome { Running, Goal, Hole };

// The moving part: everything a step reads and writes. Its bits, but for `frozenSteps`, are the
// state hash.
struct BallRun {
    double x = 0, y = 0;    // centre, canvas pixels
    double vx = 0, vy = 0;  // pixels per second
    int32_t steps = 0;      // steps taken since the start
    Outcome outcome = Outcome::Running;
    int32_t hole = -1;      // index in the level's order of the hole the ball fell into
    // Steps whose motion was dropped because it would have ended inside a wall (the ball stayed
    // where the step began). Only a start with no room clear of the walls should ever count
    // one; anything else is a fault of the sweep. A record of the run, not part of its state.
    int32_t frozenSteps = 0;
};

// Builds the world from a level's content (walls as drawn, inverted ones too).
void buildWorld(const LevelData& level, PlayWorld& world);

// A run at rest at `start` (normally the level's ballStart), clamped into the canvas.
BallRun startRun(const PlayWorld& world, LevelPoint start);

// One fixed step of 1/240 s under `tilt` (clamped to -1000..1000). Does nothing once the run
// has ended. Holes are tested before the goal.
void step(const PlayWorld& world, Tilt tilt, BallRun& run);

// True when a ball centred at (x, y), a point of the canvas, overlaps a wall.
bool ballOverlapsWall(const PlayWorld& world, double x, double y);

// 64-bit hash over the exact bits of the run's state (position, velocity, steps, outcome, hole;
// not frozenSteps).
uint64_t stateHash(const BallRun& run);

inline double secondsOf(int32_t steps) { return static_cast<double>(steps) / kStepsPerSecond; }

}  // namespace varnolt::play
