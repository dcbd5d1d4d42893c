#pragma once
// How far the ball's centre has to travel to the goal around the walls and holes: the solver's
// guide. One value per canvas pixel, found once per level.

#include <cstdint>
#include <vector>

#include "play/PlayWorld.h"

namespace varnolt::play {

class GoalDistance {
public:
    static constexpr float kUnreachable = 1e9f;

    // Distances over the pixels where the ball's centre may be: inside the canvas limits, clear
    // of every wall, and at least `holeMargin` pixels beyond a hole's reach.
    GoalDistance(const PlayWorld& world, int32_t holeMargin);

    float at(double x, double y) const;
    bool reachable(LevelPoint p) const { return at(p.x, p.y) < kUnreachable; }

private:
    std::vector<float> distance_;
};

}  // namespace varnolt::play
