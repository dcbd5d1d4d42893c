#pragma once
// How hard a level is to win, from the solver: the play time of the winning script it finds, the
// narrowest clearance along that script's path, the holes the path passes close by, and a rating
// from 1 (a straight roll) to 5 made of them. Every threshold is named here and nowhere else.

#include <cstdint>

#include "level/LevelData.h"
#include "play/Solver.h"

namespace varnolt::play {

// A hole counts as passed close by when the ball's edge comes within this of the hole's edge.
inline constexpr double kNearHoleDistance = 20.0;

// The rating adds points for time, holes and clearance, then maps the sum to 1..5.
// Seconds of play: up to each bound gives 0, 1, 2 points; beyond the last, 3.
inline constexpr double kSecondsBounds[] = {1.5, 3.0, 5.0};
// Holes passed close by: up to each bound gives 0, 1, 2 points; beyond the last, 3.
inline constexpr int32_t kNearHoleBounds[] = {0, 2, 5};
// Clearance in pixels: at least each bound gives 0, 1 points; below the last, 2.
inline constexpr double kClearanceBounds[] = {20.0, 5.0};
// The least points for ratings 2, 3, 4 and 5 (below the first: 1).
inline constexpr int32_t kRatingPoints[] = {1, 3, 5, 7};

// The search budget per level when a command is not given one, seconds.
inline constexpr double kDifficultyBudgetSeconds = 5.0;

// Solved: the solver found a winning script. Impossible: the free space has no way from the start
// to the goal, so no script can win. Unsolved: neither within the limits.
enum class DifficultyStatus { Solved, Impossible, Unsolved };

struct Difficulty {
    DifficultyStatus status = DifficultyStatus::Unsolved;
    bool solved = false;     // status == Solved
    SolveFailure failure = SolveFailure::SearchExhausted;  // why not solved; None when solved
    int32_t rating = 0;      // 1..5 when solved
    double seconds = 0;      // play time of the winning script
    double clearance = 0;    // pixels: least distance from the ball's edge to a wall's, a hole's
                             // or the canvas's edge along the path (0 when it touches one or
                             // rolls over a hole's rim)
    int32_t nearHoles = 0;   // distinct holes the path passes within kNearHoleDistance
};

struct PathMeasures {
    double clearance = 0;
    int32_t nearHoles = 0;
};

// The clearance and near holes of the run from `start` under `script` for `steps` steps.
PathMeasures measurePath(const PlayWorld& world, LevelPoint start, const TiltScript& script, int32_t steps);

// 1..5 from the three measures, by the thresholds above.
int32_t ratingOf(double seconds, double clearance, int32_t nearHoles);

// Solves the level within `limits` and measures the winning path.
Difficulty measureDifficulty(const LevelData& level, const SolveLimits& limits);

}  // namespace varnolt::play
