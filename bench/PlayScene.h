#pragma once
// The scene of the physics benchmarks, for our step and for Box2D alike: 100 walls and 100 holes
// with room for the ball to roll. Five dotted columns of 20 small walls each split the canvas
// into corridors; a hole sits in every gap of the dots, so a ball that strays against a column
// drops in. The ball rolls up and down a corridor at full tilt for 10 simulated seconds,
// leaning a little toward the columns; a run that ends (in a hole or the goal) starts again.

#include "level/LevelData.h"
#include "play/PlayWorld.h"

namespace varnolt::bench {

inline constexpr int kPlaySteps = 10 * play::kStepsPerSecond;

LevelData busyPlayLevel();

// The tilt at each step of the 10 seconds.
play::Tilt busyPlayTilt(int step);

}  // namespace varnolt::bench
