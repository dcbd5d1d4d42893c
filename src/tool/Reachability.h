#pragma once
// Whether the ball can roll from its start to the goal. The ball is a disc; its centre moves
// over the canvas at 1-pixel resolution (4-neighbour steps) through the free space: at least
// the ball radius inside every canvas edge (the editor keeps a moved ball within 25..455 and
// 25..615 for the same reason), clear of every wall (disc-rectangle distance at least the ball
// radius) and at least the hole radius from every hole centre, where the ball would drop in.
// The goal counts as reached once the centre comes within the goal's radius of its centre,
// as it drops into the goal the way it drops into a hole.

#include <cstdint>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelGeometry.h"

namespace varnolt {

// The sizes default to the ones the renderer draws and play rolls by (LevelGeometry.h).
struct BallClearance {
    int32_t ballRadius = kBallRadius;
    int32_t holeRadius = kHoleRadius;
};

// The rectangle a wall covers on the screen: from (left, top), at least one pixel each way,
// as the editor draws it. Edges are continuous: x in [left, right], y in [top, bottom].
struct WallArea {
    int64_t left, top, right, bottom;
};
WallArea wallArea(const Wall& wall);

// True when a disc of `radius` centred at (x, y) overlaps the wall (touching is not overlapping).
bool discOverlapsWall(int64_t x, int64_t y, int64_t radius, const Wall& wall);
// True when (x, y) lies closer than `radius` to (cx, cy).
bool withinCircle(int64_t x, int64_t y, int64_t cx, int64_t cy, int64_t radius);

// One byte per canvas pixel, row by row: non-zero where the ball's centre may not be.
class FreeSpace {
public:
    FreeSpace(const LevelData& level, const BallClearance& clearance);

    bool isFree(int64_t x, int64_t y) const;

private:
    std::vector<uint8_t> blocked_;
};

enum class StartProblem { None, AtEdge, OnWall, InHole };

struct Reachability {
    StartProblem startProblem = StartProblem::None;
    int32_t startItem = -1;   // the wall or hole the start overlaps (the first one found)
    bool goalReached = false;
};

Reachability findReachability(const LevelData& level, const BallClearance& clearance);

}  // namespace varnolt
