#pragma once
// Proving a level winnable: a bounded search over tilt scripts.

#include <cstdint>

#include "play/PlayWorld.h"
#include "play/TiltScript.h"

namespace varnolt::play {

struct SolveLimits {
    double budgetSeconds = 30.0;   // wall-clock budget of the search
    int64_t maxStates = 0;         // 0: no limit other than time; tests use it for repeatable runs
    int32_t maxSteps = 60 * kStepsPerSecond;  // longest run considered
};

// Why a search ended without a winning script.
enum class SolveFailure {
    None,             // solved
    GoalUnreachable,  // no way round the walls and holes from the start to the goal: not searched
    BudgetSpent,      // the time (or the state limit) ran out first
    SearchExhausted,  // every round of the search ended, within maxSteps, without reaching the goal
};

struct SolveResult {
    bool solved = false;
    SolveFailure failure = SolveFailure::SearchExhausted;  // None exactly when solved
    TiltScript script;            // replays to the goal when solved
    int32_t steps = 0;            // steps to the goal under `script`
    int64_t statesExplored = 0;
};

SolveResult solve(const PlayWorld& world, LevelPoint start, const SolveLimits& limits);

}  // namespace varnolt::play
