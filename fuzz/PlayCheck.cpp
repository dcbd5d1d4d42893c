#include "PlayCheck.h"

#include <cmath>

#include "ByteReader.h"
#include "level/LevelFile.h"
#include "level/LevelGeometry.h"
#include "play/DiscSweep.h"
#include "play/PlayConstants.h"
#include "play/Replay.h"

namespace varnolt::fuzz {
namespace {

using namespace varnolt::play;

constexpr int32_t kMaxSteps = 5 * kStepsPerSecond;
constexpr size_t kMaxChanges = 200;
// Rounding may leave the ball this far inside the reach it stopped at.
constexpr double kReachSlack = 1e-6;

// Mostly full tilt one way or the other (the hardest on walls), else any tilt.
int32_t tiltOf(uint16_t v)
{
    if (v & 0x8000)
        return (v & 1) ? kFullTilt : -kFullTilt;
    return static_cast<int32_t>(v % (2 * kFullTilt + 1)) - kFullTilt;
}

bool insideAnyWall(const PlayWorld& world, double x, double y)
{
    for (int32_t k = 0; k < world.wallCount; ++k)  // every box, not only the broad phase's
        if (discOverlapsBox(x, y, kBallRadius, world.walls[static_cast<size_t>(k)]))
            return true;
    return false;
}

std::string at(const BallRun& run, const char* what)
{
    return std::string(what) + " at step " + std::to_string(run.steps) + " (" + std::to_string(run.x) + ", " +
           std::to_string(run.y) + ")";
}

double distance(const BallRun& run, LevelPoint p)
{
    return std::hypot(run.x - p.x, run.y - p.y);
}

}  // namespace

std::string checkPlay(const uint8_t* data, size_t size)
{
    ByteReader in(data, size);
    const size_t textSize = in.u16() % 4096;
    LevelData level;
    readLevelText(in.bytes(textSize), level);
    LevelPoint start = level.ballStart;
    if (in.u8() & 1)
        start = {in.coordinate(kCanvasWidth), in.coordinate(kCanvasHeight)};
    TiltScript script;
    for (int32_t tick = 0; !in.empty() && tick < kMaxSteps && script.changes.size() < kMaxChanges;) {
        const int32_t hold = 1 + in.u8();
        const Tilt tilt{tiltOf(in.u16()), tiltOf(in.u16())};
        script.changes.push_back({tick, tilt});
        tick += hold;
    }

    PlayWorld world;
    buildWorld(level, world);
    BallRun run = startRun(world, start);
    // The second run starts from the same state: the search for a free start, the dearest part
    // of an input whose start lies inside walls, is not run twice.
    const BallRun initial = run;
    const bool stuck = insideAnyWall(world, run.x, run.y);
    std::string failure;
    auto checkStep = [&](const BallRun& r) {
        if (!failure.empty())
            return;
        if (!(r.x >= kBallMinX && r.x <= kBallMaxX && r.y >= kBallMinY && r.y <= kBallMaxY))
            failure = at(r, "outside the canvas");
        else if (!stuck && insideAnyWall(world, r.x, r.y))
            failure = at(r, "inside a wall");
        else if (stuck && (r.x != initial.x || r.y != initial.y))
            failure = at(r, "moved from a start inside a wall");
        else if (!std::isfinite(r.vx) || !std::isfinite(r.vy) || std::hypot(r.vx, r.vy) > kMaxSpeed * (1 + 1e-12))
            failure = at(r, "faster than the cap");
        else if (r.outcome == Outcome::Hole &&
                 (r.hole < 0 || r.hole >= world.holeCount ||
                  distance(r, world.holes[static_cast<size_t>(r.hole)]) > kHoleRadius + kReachSlack))
            failure = at(r, "in a hole it is not near");
        else if (r.outcome == Outcome::Goal && distance(r, world.goal) > kGoalRadius + kReachSlack)
            failure = at(r, "in a goal it is not near");
    };
    checkStep(run);
    replay(world, script, kMaxSteps, run, checkStep);
    if (!failure.empty())
        return failure;
    // A step that would have ended in a wall is dropped, which keeps the ball out of walls even
    // when the sweep misses one: the check above cannot see that, the count can.
    if (!stuck && run.frozenSteps != 0)
        return std::to_string(run.frozenSteps) + " steps frozen: their motion would have ended inside a wall";
    if (stuck) {
        // Only a level with no room for the ball anywhere leaves it inside a wall.
        for (int32_t y = kBallMinY; y <= kBallMaxY; y += 7)
            for (int32_t x = kBallMinX; x <= kBallMaxX; x += 7)
                if (!insideAnyWall(world, x, y))
                    return "started inside a wall although (" + std::to_string(x) + ", " + std::to_string(y) + ") is free";
    }

    // The start found again is the same, where finding it is cheap (the start was free).
    if (!stuck && stateHash(startRun(world, start)) != stateHash(initial))
        return "the same start twice gave two states";
    BallRun again = initial;
    replay(world, script, kMaxSteps, again, [](const BallRun&) {});
    if (again.steps != run.steps || stateHash(again) != stateHash(run))
        return "the same run twice ended differently: steps " + std::to_string(run.steps) + " and " +
               std::to_string(again.steps);
    return {};
}

}  // namespace varnolt::fuzz
