#pragma once
// How hard a level is to win. The solver proves it winnable and gives the play time of its best
// run; the rating comes from the level itself: the widest way from the start to the goal in the
// free space (FreeSpace.h), its narrowest clearance, its length and the holes within reach of it.
// Every threshold is named here and nowhere else.

#include <cstdint>

#include "level/LevelData.h"
#include "solve/Solver.h"

namespace varnolt::play {

// A hole counts as passed close by when the ball's edge comes within this of the hole's ring.
inline constexpr double kNearHoleDistance = 20.0;

// The rating adds points for the way's narrowest clearance, length and near holes, then maps the
// sum to 1..5:
//
//   points                       0        1         2          3
//   clearance (px, at least)     20       10        5          below 5
//   length (px, up to)           800      1600      3000       beyond 3000
//   holes within 20 px (up to)   0        2         5          more
//
//   rating                       1        2         3          4          5
//   points (at least)            0        1         3          5          7
inline constexpr double kClearanceBounds[] = {20.0, 10.0, 5.0};
inline constexpr double kLengthBounds[] = {800.0, 1600.0, 3000.0};
inline constexpr int32_t kNearHoleBounds[] = {0, 2, 5};
inline constexpr int32_t kRatingPoints[] = {1, 3, 5, 7};

// The search budget per level when a command is not given one, seconds.
inline constexpr double kDifficultyBudgetSeconds = 5.0;

// Solved: the solver found a winning script. Impossible: the free space has no way from the start
// to the goal, so no script can win. Unsolved: neither within the limits.
enum class DifficultyStatus { Solved, Impossible, Unsolved };

// "solved", "impossible" or "unsolved", as the JSON of every command names it.
const char* difficultyStatusName(DifficultyStatus status);

struct Difficulty {
    DifficultyStatus status = DifficultyStatus::Unsolved;
    bool solved = false;     // status == Solved
    SolveFailure failure = SolveFailure::SearchExhausted;  // why not solved; None when solved
    int32_t rating = 0;      // 1..5 when solved
    double seconds = 0;      // play time of the solver's winning script
    double clearance = 0;    // px: the widest way's narrowest room between the ball's edge and a
                             // wall's pixels, a hole's ring or the canvas edge (WidestPath)
    double length = 0;       // px: the widest way's length
    int32_t nearHoles = 0;   // distinct holes the widest way passes within kNearHoleDistance
};

struct PathMeasures {
    bool found = false;
    double clearance = 0;
    double length = 0;
    int32_t nearHoles = 0;
};

class FreeSpace;

// The widest way's measures for a ball starting at `start`, in `space`, the world's free space.
PathMeasures measureWidestPath(const PlayWorld& world, const FreeSpace& space, LevelPoint start);

// 1..5 from the three measures, by the table above.
int32_t ratingOf(double length, double clearance, int32_t nearHoles);

// Why a level is not rated ("unreachable" when impossible, else the search's reason), as the JSON
// of every command names it; null when solved.
const char* difficultyReasonName(const Difficulty& difficulty);

// Solves the level within `limits` and rates it.
Difficulty measureDifficulty(const LevelData& level, const SolveLimits& limits);

}  // namespace varnolt::play
