#pragma once
// Proving a level winnable: a bounded search over tilt scripts.

#include <cstdint>

#include "play/PlayWorld.h"
#include "play/TiltScript.h"

namespace varnolt::play {

struct SolveLimits {
    double budgetSeconds = 30.0;   // budget of the search in the CPU time of the thread running it
    int64_t maxStates = 0;         // 0: no limit other than time; tests use it for repeatable runs
    int32_t maxSteps = 60 * kStepsPerSecond;  // longest run considered
};

// Why a search ended without a winning script.
enum class SolveFailure {
    None,             // solved
    GoalUnreachable,  // the free space has no way from the start to the goal: proved, not searched
    BudgetSpent,      // the time ran out first
    StateLimit,       // the state limit was reached first
    SearchExhausted,  // every round of the search ended without reaching the goal
};

// Why a search ended unsolved, as the tool's and the browser's JSON name it ("unreachable",
// "budget", "states", "exhausted"); null when solved.
const char* solveFailureName(SolveFailure failure);

struct SolveResult {
    bool solved = false;
    SolveFailure failure = SolveFailure::SearchExhausted;  // None exactly when solved
    TiltScript script;            // replays to the goal when solved
    int32_t steps = 0;            // steps to the goal under `script`
    int64_t statesExplored = 0;
    int32_t longestRun = 0;       // steps of the longest run the search followed
};

class FreeSpace;

// `exact`, when given, is the world's free space with no margin (FreeSpace.h), built by a caller
// that needs it too; otherwise the search builds its own.
SolveResult solve(const PlayWorld& world, LevelPoint start, const SolveLimits& limits,
                  const FreeSpace* exact = nullptr);

// The order in which the beam keeps its candidates: score (lower first), then the parent's
// node, then the action. A parent's node and an action make one candidate, so the order is
// total, and the search keeps the same runs in the same order under any standard library.
struct BeamRank {
    double score;
    int32_t node;
    int32_t action;
};
bool beamBefore(const BeamRank& a, const BeamRank& b);

}  // namespace varnolt::play
