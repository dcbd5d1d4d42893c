/*
 * Rates how hard a level is by solving it and then measuring the roomiest way to its goal. One
 * world and one free-space map built from the level serve both the solver and the path measures,
 * so the two judge the same geometry. A level the solver cannot finish leaves early with a status
 * and failure but no rating. For a solved one, length, clearance and near holes become points, and
 * the points become the rating.
 */
#include "solve/Difficulty.h"

#include <algorithm>
#include <bitset>
#include <iterator>

#include "level/LevelGeometry.h"
#include "solve/FreeSpace.h"

namespace varnolt::play {

namespace {

// How many of the ascending `bounds` lie below `value`.
template <typename T, size_t N>
int32_t boundsBelow(const T (&bounds)[N], T value)
{
    // Strictly above: a value equal to a bound earns no point for it.
    return static_cast<int32_t>(std::count_if(std::begin(bounds), std::end(bounds), [&](T b) { return value > b; }));
}

}  // namespace

PathMeasures measureWidestPath(const PlayWorld& world, const FreeSpace& space, LevelPoint start)
{
    // Width comes first: the path has the largest possible bottleneck clearance, and is the
    // shortest only among cells with at least that room. Its length can therefore exceed the
    // shortest distance to the goal.
    const WidestPath way = space.widestPath(start.x, start.y);
    PathMeasures m;
    if (!way.found)
        return m;
    m.found = true;
    m.clearance = way.clearance;
    m.length = way.length;
    // A hole's ring within kNearHoleDistance of the ball's edge somewhere along the way.
    constexpr double kReach = kNearHoleDistance + kHoleRadius + kBallRadius;
    std::bitset<kMaxHoles> near;
    for (int32_t i = 0; i < world.holeCount; ++i) {
        const LevelPoint& h = world.holes[static_cast<size_t>(i)];
        for (const LevelPoint& p : way.points) {
            const double dx = p.x - h.x, dy = p.y - h.y;
            if (dx * dx + dy * dy <= kReach * kReach) {
                near.set(static_cast<size_t>(i));
                // One near point is enough, so a hole the way passes twice still counts once.
                break;
            }
        }
    }
    m.nearHoles = static_cast<int32_t>(near.count());
    return m;
}

int32_t ratingOf(double length, double clearance, int32_t nearHoles)
{
    // Counted the other way round from length and holes, since less clearance is harder.
    const auto clearancePoints = std::count_if(std::begin(kClearanceBounds), std::end(kClearanceBounds),
                                               [&](double b) { return clearance < b; });
    const int32_t points = boundsBelow(kLengthBounds, length) + boundsBelow(kNearHoleBounds, nearHoles)
                           + static_cast<int32_t>(clearancePoints);
    // Ratings start at 1 and gain one for each threshold reached; here equality counts.
    return 1 + static_cast<int32_t>(std::count_if(std::begin(kRatingPoints), std::end(kRatingPoints),
                                                  [&](int32_t least) { return points >= least; }));
}

Difficulty measureDifficulty(const LevelData& level, const SolveLimits& limits)
{
    PlayWorld world;
    buildWorld(level, world);
    const FreeSpace space(world);
    const SolveResult result = solve(world, level.ballStart, limits, &space);
    Difficulty d;
    d.failure = result.failure;
    if (!result.solved) {
        // Only GoalUnreachable says something about the level itself; other failures leave it open
        // whether a way exists.
        d.status = result.failure == SolveFailure::GoalUnreachable ? DifficultyStatus::Impossible
                                                                   : DifficultyStatus::Unsolved;
        return d;
    }
    d.status = DifficultyStatus::Solved;
    d.solved = true;
    d.seconds = secondsOf(result.steps);
    // The solver's run proves a way; the free space gives its measures. A start the model cannot
    // place (a ball moved off a wall at the start) is measured from where the run begins.
    const BallRun begin = startRun(world, level.ballStart);
    PathMeasures way = measureWidestPath(world, space, level.ballStart);
    if (!way.found)
        way = measureWidestPath(world, space, {static_cast<int32_t>(begin.x), static_cast<int32_t>(begin.y)});
    d.clearance = way.clearance;
    d.length = way.length;
    d.nearHoles = way.nearHoles;
    d.rating = ratingOf(d.length, d.clearance, d.nearHoles);
    return d;
}

const char* difficultyStatusName(DifficultyStatus status)
{
    switch (status) {
    case DifficultyStatus::Solved: return "solved";
    case DifficultyStatus::Impossible: return "impossible";
    // No default case, so compilers can warn when a new status is not handled here.
    case DifficultyStatus::Unsolved: break;
    }
    return "unsolved";
}

const char* difficultyReasonName(const Difficulty& d)
{
    // Impossible is the model's proof that the goal is unreachable.
    if (d.status == DifficultyStatus::Impossible)
        return "unreachable";
    // Null for a solved level, so callers must check before printing.
    return d.status == DifficultyStatus::Unsolved ? solveFailureName(d.failure) : nullptr;
}

}  // namespace varnolt::play
