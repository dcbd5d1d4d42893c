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

struct SolveResult {
    bool solved = false;
    TiltScript script;            // replays to the goal when solved
    int32_t steps = 0;            // steps to the goal under `script`
    int64_t statesExplored = 0;
};

SolveResult solve(const PlayWorld& world, LevelPoint start, const SolveLimits& limits);

}  // namespace varnolt::play
