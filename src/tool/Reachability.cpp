/*
 * Decides whether the ball can stand where a level starts it and, if it can, whether it gets to
 * the goal. The start is tested against the walls, then the holes, then the canvas edges, and the
 * first problem found ends the work. A clear start goes on to the free-space search, which runs
 * over the same play world the wall test used.
 */
#include "tool/Reachability.h"

#include <algorithm>

#include "play/DiscSweep.h"
#include "solve/FreeSpace.h"
#include "play/LimitRules.h"

namespace varnolt {

namespace {

// Distance from v to the interval [lo, hi], 0 inside it.
int64_t gap(int64_t v, int64_t lo, int64_t hi)
{
    return v < lo ? lo - v : (v > hi ? v - hi : 0);
}

}  // namespace

WallArea wallArea(const Wall& wall)
{
    // Widened to 64 bits before subtracting, so far-apart edges cannot overflow. A wall with left
    // 10 and right 10, or right 4, still covers x from 10 to 11.
    const int64_t width = std::max<int64_t>(1, int64_t{wall.right} - wall.left);
    const int64_t height = std::max<int64_t>(1, int64_t{wall.bottom} - wall.top);
    return {wall.left, wall.top, wall.left + width, wall.top + height};
}

bool discOverlapsWall(int64_t x, int64_t y, int64_t radius, const Wall& wall)
{
    const WallArea a = wallArea(wall);
    const int64_t dx = gap(x, a.left, a.right);
    const int64_t dy = gap(y, a.top, a.bottom);
    // Compared before squaring: a wall read from a file may lie billions of pixels away.
    if (dx >= radius || dy >= radius)
        return false;
    // Strictly less, so touching does not count: radius 25 with dx 15 and dy 20 gives 625 < 625,
    // which is false.
    return dx * dx + dy * dy < radius * radius;
}

Reachability findReachability(const LevelData& level, const BallClearance& clearance)
{
    Reachability result;
    const LevelPoint start = level.ballStart;
    const int64_t r = clearance.ballRadius;
    play::PlayWorld world;
    play::buildWorld(level, world);
    // The walls as drawn, wrapped pieces included, each named by the level wall it belongs to.
    for (int32_t k = 0; k < world.wallCount; ++k)
        if (play::discOverlapsBox(start.x, start.y, static_cast<double>(r), world.walls[static_cast<size_t>(k)])) {
            result = {StartProblem::OnWall, world.wallOf[static_cast<size_t>(k)], false};
            break;
        }
    for (int i = 0; i < level.holeCount && result.startProblem == StartProblem::None; ++i) {
        const int64_t dx = int64_t{start.x} - level.holes[i].x, dy = int64_t{start.y} - level.holes[i].y;
        const int64_t h = clearance.holeRadius;
        // The box test comes first so that only offsets within h are squared; a hole far outside
        // the canvas could otherwise overflow the product.
        if (dx <= h && dx >= -h && dy <= h && dy >= -h && play::captured(static_cast<double>(dx * dx + dy * dy), h))
            result = {StartProblem::InHole, i, false};
    }
    // A centre exactly r from an edge is allowed. No wall or hole is to blame here, so startItem
    // stays -1.
    if (result.startProblem == StartProblem::None &&
        (start.x < r || start.x > kCanvasWidth - r || start.y < r || start.y > kCanvasHeight - r))
        result.startProblem = StartProblem::AtEdge;
    // With a bad start goalReached stays false because no search was made, so startProblem has to
    // be read first.
    if (result.startProblem != StartProblem::None)
        return result;

    play::FreeSpaceRadii radii;
    radii.wall = static_cast<double>(r) + play::kContactGap;
    radii.hole = clearance.holeRadius;
    radii.ball = clearance.ballRadius;
    result.goalReached = play::FreeSpace(world, radii).reachesGoal(start.x, start.y);
    return result;
}

}  // namespace varnolt
