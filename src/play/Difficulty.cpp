/*
 * Rates a level by having the solver win it and then replaying the winning script to see how tight
 * its path is. One world, built from the level, serves both the solve and the replay, so the path
 * is measured among the same walls and holes it was found in. Time, clearance and near holes each
 * turn into points, and their sum picks the rating. A level without a solution returns early, its
 * measures left at their defaults.
 */
#include "play/Difficulty.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <iterator>

#include "level/LevelGeometry.h"
#include "play/Replay.h"

namespace varnolt::play {

namespace {

// Distance from the ball's edge (centre x, y) to the nearest wall's, hole's rim or canvas edge,
// and marks the holes within reach.
double clearanceAt(const PlayWorld& world, double x, double y, std::bitset<kMaxHoles>& near)
{
    double least = std::min({x, kCanvasWidth - x, y, kCanvasHeight - y}) - kBallRadius;
    for (int32_t i = 0; i < world.wallCount; ++i) {
        const WallBox& w = world.walls[static_cast<size_t>(i)];
        // Zero while the centre lies within the wall's span on this axis, otherwise the distance
        // to the nearer side.
        const double dx = std::max({w.left - x, 0.0, x - w.right});
        const double dy = std::max({w.top - y, 0.0, y - w.bottom});
        least = std::min(least, std::sqrt(dx * dx + dy * dy) - kBallRadius);
    }
    for (int32_t i = 0; i < world.holeCount; ++i) {
        const LevelPoint& h = world.holes[static_cast<size_t>(i)];
        const double dx = h.x - x, dy = h.y - y;
        const double gap = std::sqrt(dx * dx + dy * dy) - kBallRadius - kHoleRadius;
        least = std::min(least, gap);
        // Tested before the final clamp, so a ball overlapping the rim (negative gap) marks the
        // hole too.
        if (gap <= kNearHoleDistance)
            near.set(static_cast<size_t>(i));
    }
    return std::max(least, 0.0);
}

// How many of the ascending `bounds` lie below `value`.
template <typename T, size_t N>
int32_t boundsBelow(const T (&bounds)[N], T value)
{
    return static_cast<int32_t>(std::count_if(std::begin(bounds), std::end(bounds), [&](T b) { return value > b; }));
}

}  // namespace

PathMeasures measurePath(const PlayWorld& world, LevelPoint start, const TiltScript& script, int32_t steps)
{
    // Shared by every sample of the run: a hole passed on many steps sets one bit and counts once.
    std::bitset<kMaxHoles> near;
    BallRun run = startRun(world, start);
    double least = clearanceAt(world, run.x, run.y, near);
    replay(world, script, steps, run,
           [&](const BallRun& r) { least = std::min(least, clearanceAt(world, r.x, r.y, near)); });
    return {least, static_cast<int32_t>(near.count())};
}

int32_t ratingOf(double seconds, double clearance, int32_t nearHoles)
{
    const auto clearancePoints = std::count_if(std::begin(kClearanceBounds), std::end(kClearanceBounds),
                                               [&](double b) { return clearance < b; });
    const int32_t points = boundsBelow(kSecondsBounds, seconds) + boundsBelow(kNearHoleBounds, nearHoles)
                           + static_cast<int32_t>(clearancePoints);
    // For example, 3.5 seconds (2 points), 2 near holes (1) and clearance 12 (1) sum to 4, which
    // meets 1 and 3 but not 5: rating 3.
    return 1 + static_cast<int32_t>(std::count_if(std::begin(kRatingPoints), std::end(kRatingPoints),
                                                  [&](int32_t least) { return points >= least; }));
}

Difficulty measureDifficulty(const LevelData& level, const SolveLimits& limits)
{
    PlayWorld world;
    buildWorld(level, world);
    const SolveResult result = solve(world, level.ballStart, limits);
    Difficulty d;
    d.failure = result.failure;
    if (!result.solved) {
        d.status = result.failure == SolveFailure::GoalUnreachable ? DifficultyStatus::Impossible
                                                                   : DifficultyStatus::Unsolved;
        return d;
    }
    d.status = DifficultyStatus::Solved;
    // Start, script and step count must be those of the solve, or another path would be measured.
    const PathMeasures path = measurePath(world, level.ballStart, result.script, result.steps);
    d.solved = true;
    d.seconds = secondsOf(result.steps);
    d.clearance = path.clearance;
    d.nearHoles = path.nearHoles;
    d.rating = ratingOf(d.seconds, d.clearance, d.nearHoles);
    return d;
}

}  // namespace varnolt::play
