#pragma once
// The two rules at the limits of where the ball can be, used by the physics, the free-space
// model, check and the solver alike:
// - touching blocks: the ball is kept the contact gap away from every wall, so its centre is
//   blocked wherever it comes within radius + gap of a wall's drawn pixels. An opening exactly
//   one ball wide (plus less than the gap each side) is closed.
// - a hole (or the goal) takes the ball once its centre comes to the capture radius or nearer:
//   exactly 30 px from a hole's centre falls in, so holes 60 px apart leave no way between them.
// Both compare squared distances, which the callers compute exactly (see DiscSweep.h). The
// free-space model grows each wall by kWallClearance and decides it with `captured`, as a hole.

#include "play/PlayConstants.h"

namespace varnolt::play {

// How near a wall's drawn pixels the centre may not come: the ball's radius and the gap.
inline constexpr double kWallClearance = kRadius + kContactGap;

// True when a centre at squared distance `distanceSquared` from a hole's (or the goal's) centre
// is captured by it.
constexpr bool captured(double distanceSquared, double reach)
{
    return distanceSquared <= reach * reach;
}

}  // namespace varnolt::play
