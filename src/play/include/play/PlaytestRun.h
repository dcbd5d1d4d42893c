#pragma once
// One run played on a level, as the playtest store keeps it: the tilt applied at every step
// (as a tilt script, so the run can be stepped again), where it started, how and where it ended
// and when it was played.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"
#include "play/PlayWorld.h"
#include "play/TiltScript.h"

namespace varnolt::play {

struct PlaytestRun {
    int64_t playedAt = 0;  // seconds since 1970-01-01 UTC, when the run ended
    LevelPoint start;
    // Running: the player left or restarted before the ball reached the goal or a hole.
    Outcome outcome = Outcome::Running;
    int32_t steps = 0;
    LevelPoint end;        // the ball's centre at the end, to the nearest pixel
    // The hole the ball fell into, by its centre: its index may differ in another file of the
    // same level, as the order of holes is not part of it.
    LevelPoint holeAt;
    TiltScript script;
    // Found by the solver, not played: kept for the ghost, never counted as a playtest.
    bool bySolver = false;
    friend bool operator==(const PlaytestRun& a, const PlaytestRun& b)
    {
        return a.playedAt == b.playedAt && a.start == b.start && a.outcome == b.outcome && a.steps == b.steps &&
               a.end == b.end && a.holeAt == b.holeAt && a.script.changes == b.script.changes &&
               a.bySolver == b.bySolver;
    }
};

// "goal", "hole" or "left".
const char* outcomeWord(Outcome outcome);
std::optional<Outcome> outcomeOfWord(std::string_view word);

// The run as it is stepped from its start under its script, recorded as it ended: `run`'s
// outcome, steps and end, and the centre of its hole in `level`.
PlaytestRun playtestRunOf(const LevelData& level, LevelPoint start, TiltScript script, const BallRun& run,
                          int64_t playedAt);

// The index in `level`'s order of the hole at `run.holeAt`; nothing when the run did not end in
// a hole or the level has no hole there.
std::optional<int32_t> holeIndexOf(const LevelData& level, const PlaytestRun& run);

// The ball's centre at the start and after every step of `run` stepped again in `world` (built
// from its level), to the nearest pixel; as many steps as were recorded, fewer if it ends sooner.
std::vector<LevelPoint> replayPath(const PlayWorld& world, const PlaytestRun& run);

// The best of `runs`: the one that reached the goal in the fewest steps (the earliest of equals).
std::optional<size_t> bestRun(const std::vector<PlaytestRun>& runs);

// The runs of `runs` that were played, in their order.
std::vector<PlaytestRun> playedRuns(std::vector<PlaytestRun> runs);

// How many of `runs` fell into each of `level`'s holes, in its order.
std::vector<int32_t> fallsPerHole(const LevelData& level, const std::vector<PlaytestRun>& runs);

}  // namespace varnolt::play
