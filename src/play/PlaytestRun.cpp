/*
 * Converts a finished or abandoned ball run into a record that can be stored, and answers
 * questions about such records. A record holds the start and the tilt script rather than the path,
 * so replayPath gets the path back by stepping the same world again. Holes are remembered by
 * position, and holeIndexOf maps that back to an index in the level at hand.
 */
#include "play/PlaytestRun.h"

#include <algorithm>
#include <cmath>

#include "play/Replay.h"

namespace varnolt::play {

namespace {

LevelPoint nearestPixel(double x, double y)
{
    // lround takes halves away from zero: 10.5 becomes 11 and -0.5 becomes -1.
    return {static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))};
}

}  // namespace

const char* outcomeWord(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Goal: return "goal";
    case Outcome::Hole: return "hole";
    case Outcome::Running: break;
    }
    // A run still Running when recorded was left by the player. outcomeOfWord compares against
    // these same words, so both directions stay in step.
    return "left";
}

std::optional<Outcome> outcomeOfWord(std::string_view word)
{
    for (Outcome o : {Outcome::Goal, Outcome::Hole, Outcome::Running})
        if (word == outcomeWord(o))
            return o;
    return std::nullopt;
}

PlaytestRun playtestRunOf(const LevelData& level, LevelPoint start, TiltScript script, const BallRun& run,
                          int64_t playedAt)
{
    PlaytestRun record;
    record.playedAt = playedAt;
    record.start = start;
    record.outcome = run.outcome;
    record.steps = run.steps;
    record.end = nearestPixel(run.x, run.y);
    // The position is kept because an index would not last: playtestKey ignores the order of
    // holes, so levels sharing a key may list them differently.
    if (run.outcome == Outcome::Hole && run.hole >= 0 && run.hole < level.holeCount)
        record.holeAt = {level.holes[run.hole].x, level.holes[run.hole].y};
    record.script = std::move(script);
    return record;
}

std::optional<int32_t> holeIndexOf(const LevelData& level, const PlaytestRun& run)
{
    if (run.outcome != Outcome::Hole)
        return std::nullopt;
    // Two holes at one position both resolve to the first of them.
    for (int32_t i = 0; i < level.holeCount && i < kMaxHoles; ++i)
        if (level.holes[i].x == run.holeAt.x && level.holes[i].y == run.holeAt.y)
            return i;
    return std::nullopt;
}

std::vector<LevelPoint> replayPath(const PlayWorld& world, const PlaytestRun& run)
{
    BallRun ball = startRun(world, run.start);
    std::vector<LevelPoint> path;
    // One point for the start and room for one more per step.
    path.reserve(static_cast<size_t>(std::max(run.steps, 0)) + 1);
    path.push_back(nearestPixel(ball.x, ball.y));
    replay(world, run.script, run.steps, ball, [&](const BallRun& r) { path.push_back(nearestPixel(r.x, r.y)); });
    return path;
}

std::optional<size_t> bestRun(const std::vector<PlaytestRun>& runs)
{
    std::optional<size_t> best;
    // The strict comparison leaves the earlier run as best when two take equally many steps.
    for (size_t i = 0; i < runs.size(); ++i)
        if (runs[i].outcome == Outcome::Goal && (!best || runs[i].steps < runs[*best].steps))
            best = i;
    return best;
}

std::vector<PlaytestRun> playedRuns(std::vector<PlaytestRun> runs)
{
    std::erase_if(runs, [](const PlaytestRun& r) { return r.bySolver; });
    return runs;
}

std::vector<int32_t> fallsPerHole(const LevelData& level, const std::vector<PlaytestRun>& runs)
{
    // Indexed in the level's own hole order; a run whose hole is no longer in the level is counted
    // nowhere.
    std::vector<int32_t> falls(static_cast<size_t>(std::clamp(level.holeCount, 0, kMaxHoles)), 0);
    for (const PlaytestRun& run : runs)
        if (const std::optional<int32_t> hole = holeIndexOf(level, run))
            ++falls[static_cast<size_t>(*hole)];
    return falls;
}

}  // namespace varnolt::play
