#pragma once
// The scenes of the physics benchmarks, for our step and for Box2D alike, each with 100 walls
// and 100 holes, run for 10 simulated seconds; a run that ends (in a hole or the goal) starts
// again.
// - busy: five dotted columns of 20 small walls each split the canvas into corridors, with a
//   hole in every gap of the dots. The ball rolls up and down a corridor at full tilt, leaning a
//   little toward the columns: it crosses the cells of many holes but seldom touches a wall.
// - walls: each side of the canvas lined with 25 flush walls, 100 holes in the middle. The ball
//   is pressed against one side after another and driven back and forth along it, so it slides
//   over the joins of the walls and hits the corners for most of the 10 seconds.

#include "level/LevelData.h"
#include "play/PlayWorld.h"

namespace varnolt::bench {

inline constexpr int kPlaySteps = 10 * play::kStepsPerSecond;

struct PlayScene {
    LevelData level;
    play::Tilt (*tilt)(int step);  // the tilt at each step of the 10 seconds
};

PlayScene busyPlayScene();
PlayScene wallPlayScene();

}  // namespace varnolt::bench
