#pragma once
// The sizes every part of the system agrees on: the canvas, the ball, and the reach of holes
// and the goal. The renderer draws them, the stylus keeps items inside by them, the tool's
// reachability check and the play physics decide by them.

#include <cstdint>

#include "level/LevelData.h"

namespace varnolt {

inline constexpr int32_t kBallRadius = 25;
// A hole's drawn ring, and how close the ball's centre may come before it drops in.
inline constexpr int32_t kHoleRadius = 30;
// The goal's drawn ring, and how close the ball's centre must come to reach it.
inline constexpr int32_t kGoalRadius = 30;

// Where the ball's centre may be so that the whole disc lies on the canvas.
inline constexpr int32_t kBallMinX = kBallRadius;
inline constexpr int32_t kBallMaxX = kCanvasWidth - kBallRadius;
inline constexpr int32_t kBallMinY = kBallRadius;
inline constexpr int32_t kBallMaxY = kCanvasHeight - kBallRadius;

// Where a hole's or the goal's centre may be so that its whole ring lies on the canvas.
inline constexpr int32_t kHoleMinX = kHoleRadius;
inline constexpr int32_t kHoleMaxX = kCanvasWidth - kHoleRadius;
inline constexpr int32_t kHoleMinY = kHoleRadius;
inline constexpr int32_t kHoleMaxY = kCanvasHeight - kHoleRadius;

}  // namespace varnolt
