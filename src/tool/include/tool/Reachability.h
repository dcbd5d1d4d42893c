#pragma once
// Whether the ball can roll from its start to the goal, decided on the play model of where the
// ball's centre can be (play/FreeSpace.h): walls as drawn and rolled against, wrap included,
// grown by the ball's radius and the contact gap; each hole's capture disc; the canvas limits.
// The goal counts as reached once the centre comes within the goal's radius of its centre.

#include <cstdint>

#include "level/LevelData.h"
#include "level/LevelGeometry.h"

namespace varnolt {

// The sizes default to the ones the renderer draws and play rolls by (LevelGeometry.h); other
// values set the model's radii.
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

// True when a disc of `radius` centred at (x, y) overlaps the wall's rectangle (touching is not
// overlapping).
bool discOverlapsWall(int64_t x, int64_t y, int64_t radius, const Wall& wall);

enum class StartProblem { None, AtEdge, OnWall, InHole };

struct Reachability {
    StartProblem startProblem = StartProblem::None;
    int32_t startItem = -1;   // the wall or hole the start overlaps (the first one found)
    bool goalReached = false;
};

Reachability findReachability(const LevelData& level, const BallClearance& clearance);

}  // namespace varnolt
