#pragma once
// Running a tilt script: the tool's play command, the tests and the solver's proof all step a
// run the same way, through this.

#include <cstddef>
#include <cstdint>

#include "play/PlayWorld.h"
#include "play/TiltScript.h"

namespace varnolt::play {

// The tilt of each step in turn, without searching the script at every step.
class ScriptCursor {
public:
    explicit ScriptCursor(const TiltScript& script) : script_(script) {}
    // The tilt in force at `tick`; ticks must not go back.
    Tilt at(int32_t tick)
    {
        while (next_ < script_.changes.size() && script_.changes[next_].tick <= tick)
            tilt_ = script_.changes[next_++].tilt;
        return tilt_;
    }

private:
    const TiltScript& script_;
    size_t next_ = 0;
    Tilt tilt_;
};

// Steps `run` under `script` until it ends or has taken `maxSteps` steps in all, calling
// onStep(run) after every step.
template <typename OnStep>
void replay(const PlayWorld& world, const TiltScript& script, int32_t maxSteps, BallRun& run, OnStep&& onStep)
{
    ScriptCursor cursor(script);
    while (run.outcome == Outcome::Running && run.steps < maxSteps) {
        step(world, cursor.at(run.steps), run);
        onStep(static_cast<const BallRun&>(run));
    }
}

inline BallRun replay(const PlayWorld& world, LevelPoint start, const TiltScript& script, int32_t maxSteps)
{
    BallRun run = startRun(world, start);
    replay(world, script, maxSteps, run, [](const BallRun&) {});
    return run;
}

}  // namespace varnolt::play
