#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "play/DiscSweep.h"
#include "play/PlayConstants.h"
#include "play/PlayWorld.h"
#include "play/Replay.h"

namespace varnolt::play {
namespace {

LevelData openLevel(LevelPoint start, LevelPoint goal)
{
    LevelData l;
    l.ballStart = start;
    l.goal = goal;
    return l;
}

void addWall(LevelData& l, Wall w) { l.walls[static_cast<size_t>(l.wallCount++)] = w; }
void addHole(LevelData& l, int32_t x, int32_t y) { l.holes[static_cast<size_t>(l.holeCount++)] = {x, y}; }

BallRun runHeld(const LevelData& level, Tilt tilt, int32_t maxSteps)
{
    PlayWorld world;
    buildWorld(level, world);
    BallRun run = startRun(world, level.ballStart);
    while (run.outcome == Outcome::Running && run.steps < maxSteps)
        step(world, tilt, run);
    return run;
}

// --- straight rolls ---------------------------------------------------------------------------

struct RollCase {
    const char* name;
    LevelPoint start;
    Tilt tilt;
    bool intoHole;
};

const RollCase kRolls[] = {
    {"down into the goal", {240, 100}, {0, 1000}, false},
    {"right into the goal", {40, 320}, {1000, 0}, false},
    {"up-left into the goal", {400, 560}, {-1000, -1000}, false},
    {"down into a hole", {240, 100}, {0, 1000}, true},
    {"left into a hole", {440, 320}, {-1000, 0}, true},
};

TEST(PlayWorld, StraightRollsEndInTheGoalOrTheHoleAhead)
{
    for (const RollCase& c : kRolls) {
        SCOPED_TRACE(c.name);
        // The target lies 300 pixels ahead along the tilt.
        const double len = std::hypot(c.tilt.x, c.tilt.y);
        const LevelPoint target{c.start.x + static_cast<int32_t>(std::lround(300 * c.tilt.x / len)),
                                c.start.y + static_cast<int32_t>(std::lround(300 * c.tilt.y / len))};
        LevelData l = openLevel(c.start, c.intoHole ? LevelPoint{-500, -500} : target);
        if (c.intoHole) {
            addHole(l, target.x, target.y);
            addHole(l, 10, 10);  // far away: the hole's index is the one reported
            std::swap(l.holes[0], l.holes[1]);
        }
        const BallRun run = runHeld(l, c.tilt, 5 * kStepsPerSecond);
        ASSERT_EQ(run.outcome, c.intoHole ? Outcome::Hole : Outcome::Goal);
        EXPECT_EQ(run.hole, c.intoHole ? 1 : -1);
        EXPECT_NEAR(std::hypot(run.x - target.x, run.y - target.y), 30.0, 1e-6);  // stopped at the rim
        EXPECT_LT(run.steps, kStepsPerSecond);
    }
}

TEST(PlayWorld, FullTiltCrossesTheCanvasHeightInAboutASecond)
{
    PlayWorld world;
    buildWorld(openLevel({240, kBallMinY}, {-500, -500}), world);
    BallRun run = startRun(world, {240, kBallMinY});
    while (run.vy >= 0 && run.steps < 10 * kStepsPerSecond)  // until it bounces off the bottom
        step(world, {0, kFullTilt}, run);
    EXPECT_GT(secondsOf(run.steps), 0.9);
    EXPECT_LT(secondsOf(run.steps), 1.25);
}

TEST(PlayWorld, HolesAreTestedBeforeTheGoal)
{
    // Goal and hole on the same spot: the hole wins.
    LevelData l = openLevel({240, 100}, {240, 400});
    addHole(l, 240, 400);
    EXPECT_EQ(runHeld(l, {0, 1000}, 1000).outcome, Outcome::Hole);
}

// Within one step the ball ends in what its centre reached first along its path, whatever the
// level's order of holes: a straight fall down x = 240 reaches the hole at (240, 498) at y 468,
// before the rim of the one at (270, 471) at y 471; with the goal there instead, the goal.
TEST(PlayWorld, WhatThePathReachesFirstWithinAStepTakesTheBall)
{
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "the hole reached first listed first" : "listed second");
        LevelData l = openLevel({240, 40}, {240, -500});
        if (nearFirst)
            addHole(l, 240, 498);
        addHole(l, 270, 471);
        if (!nearFirst)
            addHole(l, 240, 498);
        const BallRun run = runHeld(l, {0, 1000}, 1000);
        ASSERT_EQ(run.outcome, Outcome::Hole);
        EXPECT_EQ(l.holes[static_cast<size_t>(run.hole)].y, 498);
        EXPECT_NEAR(run.y, 468.0, 0.01);
    }
    LevelData goalFirst = openLevel({240, 40}, {240, 498});
    addHole(goalFirst, 270, 471);
    EXPECT_EQ(runHeld(goalFirst, {0, 1000}, 1000).outcome, Outcome::Goal);
}

TEST(PlayWorld, WithoutTiltTheBallStaysAndARollingBallSettles)
{
    const LevelData l = openLevel({240, 320}, {-500, -500});
    const BallRun still = runHeld(l, {}, 100);
    EXPECT_EQ(still.x, 240);
    EXPECT_EQ(still.y, 320);
    // A tilt too small to overcome rolling resistance does not start it either.
    EXPECT_EQ(runHeld(l, {15, 0}, 100).x, 240);

    PlayWorld world;
    buildWorld(l, world);
    BallRun run = startRun(world, l.ballStart);
    for (int i = 0; i < kStepsPerSecond / 2; ++i)
        step(world, {1000, 300}, run);
    ASSERT_GT(std::hypot(run.vx, run.vy), 300.0);
    for (int i = 0; i < 20 * kStepsPerSecond; ++i)
        step(world, {}, run);
    EXPECT_EQ(run.vx, 0.0);
    EXPECT_EQ(run.vy, 0.0);
}

TEST(PlayWorld, BouncesOffAnEdgeWithAboutHalfTheSpeedAndRestsAgainstIt)
{
    PlayWorld world;
    buildWorld(openLevel({240, 320}, {-500, -500}), world);
    BallRun run = startRun(world, {240, 320});
    double before = 0;
    while (run.vx >= 0 && run.steps < 1000) {
        before = run.vx;
        step(world, {1000, 0}, run);
    }
    ASSERT_LT(run.vx, 0.0);
    EXPECT_NEAR(-run.vx / before, kRestitution, 0.05);
    for (int i = 0; i < 5 * kStepsPerSecond; ++i)
        step(world, {1000, 0}, run);
    EXPECT_EQ(run.vx, 0.0);  // pressed against the edge, not hopping
    EXPECT_NEAR(run.x, kBallMaxX, 0.01);
}

// --- no tunnelling ------------------------------------------------------------------------------

TEST(PlayWorld, AOnePixelWallStopsTheBallAtTheSpeedCapAtAnyAngle)
{
    for (int degrees = -80; degrees <= 80; degrees += 10) {
        SCOPED_TRACE(::testing::Message() << degrees << " degrees");
        LevelData l = openLevel({100, 320}, {-500, -500});
        addWall(l, {300, 0, 301, 640});  // a 1-pixel wall across the whole canvas
        PlayWorld world;
        buildWorld(l, world);
        BallRun run = startRun(world, l.ballStart);
        const double a = degrees * 3.14159265358979 / 180;
        run.vx = kMaxSpeed * std::cos(a);
        run.vy = kMaxSpeed * std::sin(a);
        const Tilt tilt{static_cast<int32_t>(1000 * std::cos(a)), static_cast<int32_t>(1000 * std::sin(a))};
        double closest = 1e9;  // of the disc's edge to the wall's face
        for (int i = 0; i < 3 * kStepsPerSecond; ++i) {
            step(world, tilt, run);
            ASSERT_LE(run.x, 300 - kBallRadius) << "step " << run.steps;
            closest = std::min(closest, 300 - kBallRadius - run.x);
        }
        // Stopped by the wall itself, touching it, not frozen somewhere short of it.
        EXPECT_LT(closest, 0.01);
        EXPECT_EQ(run.frozenSteps, 0);
    }
}

// --- never inside a wall or outside the canvas --------------------------------------------------

// A maze of thin and thick walls, corners, a narrow gap and an inverted wall.
LevelData cornersLevel()
{
    LevelData l = openLevel({60, 60}, {-500, -500});
    addWall(l, {120, 0, 121, 400});
    addWall(l, {120, 450, 300, 451});
    addWall(l, {200, 100, 260, 160});
    addWall(l, {300, 200, 240, 180});  // inverted: drawn as one pixel
    addWall(l, {350, 300, 480, 310});
    addWall(l, {0, 500, 70, 560});
    addWall(l, {160, 250, 170, 260});
    addWall(l, {400, 50, 401, 51});
    addWall(l, {260, 560, 320, 640});
    addWall(l, {470, 400, 500, 420});  // past the right side, continued at the left
    return l;
}

TEST(PlayWorld, RandomScriptsNeverPutTheBallInAWallOrOffTheCanvas)
{
    const LevelData level = cornersLevel();
    PlayWorld world;
    buildWorld(level, world);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int32_t> tilt(-1000, 1000), hold(1, 120);
    for (int script = 0; script < 60; ++script) {
        BallRun run = startRun(world, level.ballStart);
        Tilt t;
        int32_t until = 0;
        for (int i = 0; i < 20 * kStepsPerSecond; ++i) {
            if (i == until) {
                t = {tilt(rng), tilt(rng)};
                if (script % 3 == 0)  // full tilts: the hardest on the corners
                    t = {t.x < 0 ? -1000 : 1000, t.y < 0 ? -1000 : 1000};
                until += hold(rng);
            }
            step(world, t, run);
            ASSERT_GE(run.x, kBallMinX);
            ASSERT_LE(run.x, kBallMaxX);
            ASSERT_GE(run.y, kBallMinY);
            ASSERT_LE(run.y, kBallMaxY);
            for (int32_t k = 0; k < world.wallCount; ++k)
                ASSERT_FALSE(discOverlapsBox(run.x, run.y, kBallRadius, world.walls[static_cast<size_t>(k)]))
                    << "script " << script << " step " << run.steps << " wall box " << k;
            ASSERT_LE(std::hypot(run.vx, run.vy), kMaxSpeed * (1 + 1e-12));
        }
        // The step's last resort, dropping a motion that would end in a wall, never had to act.
        ASSERT_EQ(run.frozenSteps, 0) << "script " << script;
    }
}

TEST(PlayWorld, WithNoRoomClearOfTheWallsTheBallStaysAndEveryStepIsCountedFrozen)
{
    LevelData l = openLevel({240, 320}, {-500, -500});
    addWall(l, {0, 0, 480, 640});
    PlayWorld world;
    buildWorld(l, world);
    BallRun run = startRun(world, l.ballStart);
    const BallRun start = run;
    for (int i = 0; i < 50; ++i)
        step(world, {1000, 1000}, run);
    EXPECT_EQ(run.x, start.x);
    EXPECT_EQ(run.y, start.y);
    EXPECT_EQ(run.frozenSteps, 50);
    BallRun unfrozen = run;
    unfrozen.frozenSteps = 0;
    EXPECT_EQ(stateHash(unfrozen), stateHash(run));  // a record of the run, not its state
}

TEST(PlayWorld, ABallInAWallWithNoFreePointStaysStillEvenBesideAHole)
{
    // The wall wraps row after row over all but 455 of the canvas's pixels: no room for the ball,
    // and a hole 32.6 px from where it starts.
    LevelData l = openLevel({61, 6}, {0, 0});
    addWall(l, {-346562636, 0, 0, 0});
    addHole(l, 40, 0);
    PlayWorld world;
    buildWorld(l, world);
    BallRun run = startRun(world, l.ballStart);
    const BallRun start = run;
    for (int i = 0; i < 2 * kStepsPerSecond; ++i)
        step(world, {-1000, 0}, run);
    EXPECT_EQ(run.outcome, Outcome::Running);
    EXPECT_EQ(run.x, start.x);
    EXPECT_EQ(run.y, start.y);
    EXPECT_EQ(run.vx, 0.0);
    EXPECT_EQ(run.vy, 0.0);
}

TEST(PlayWorld, AWedgedBallKeepsNoSpeedAndLeavesAsFastAsFromAFloor)
{
    // Pressed down-left into the canvas's left edge and a wall's corner: it cannot move.
    LevelData wedge = openLevel({100, 100}, {-500, -500});
    addWall(wedge, {50, 300, 480, 320});
    // The same tilts on a plain floor: the ball rests against the canvas's bottom edge.
    const LevelData floor = openLevel({100, 500}, {-500, -500});
    for (const LevelData* l : {static_cast<const LevelData*>(&wedge), &floor}) {
        PlayWorld world;
        buildWorld(*l, world);
        BallRun run = startRun(world, l->ballStart);
        for (int i = 0; i < 2 * kStepsPerSecond; ++i)
            step(world, {-1000, 1000}, run);
        const double restX = run.x, restY = run.y;
        BallRun before = run;
        step(world, {-1000, 1000}, run);
        EXPECT_NEAR(run.x, before.x, 1e-6);
        EXPECT_NEAR(run.y, before.y, 1e-6);
        EXPECT_LT(std::hypot(run.vx, run.vy), 1.0) << "speed stored at rest";
        int32_t held = 0;
        while (run.y > restY - 0.5 && held < kStepsPerSecond) {
            step(world, {0, -1000}, run);
            ++held;
        }
        EXPECT_LE(secondsOf(held), 0.05) << "left after " << held << " steps from (" << restX << ", " << restY << ")";
    }
}

TEST(PlayWorld, ACentreExactlyAtAHolesReachFallsIn)
{
    // Rolled right along a row, the centre passes a hole's centre `offset` px away.
    struct Case {
        int32_t row, offset;
        bool in;
    };
    const Case cases[] = {{30, 30, true}, {200, 30, true}, {330, 30, true}, {200, -30, true},
                          {30, 31, false}, {200, 31, false}, {330, -31, false}};
    for (const Case& c : cases) {
        LevelData l = openLevel({40, c.row}, {-500, -500});
        addHole(l, 240, c.row + c.offset);
        const BallRun run = runHeld(l, {1000, 0}, 2 * kStepsPerSecond);
        EXPECT_EQ(run.outcome == Outcome::Hole, c.in) << "row " << c.row << ", offset " << c.offset;
        if (c.in) {
            const double dx = run.x - 240, dy = run.y - (c.row + c.offset);
            EXPECT_LE(dx * dx + dy * dy, 900.0 + 1e-6);
        }
    }
}

TEST(PlayWorld, ATiltBeyondFullIsFullTilt)
{
    const LevelData l = openLevel({100, 100}, {-500, -500});
    const struct {
        Tilt given, full;
    } cases[] = {
        {{5000, 0}, {1000, 0}}, {{-2000000000, 1001}, {-1000, 1000}}, {{0, -1000000}, {0, -1000}}, {{300, 2000}, {300, 1000}}};
    for (const auto& c : cases) {
        const BallRun a = runHeld(l, c.given, kStepsPerSecond), b = runHeld(l, c.full, kStepsPerSecond);
        EXPECT_EQ(stateHash(a), stateHash(b)) << c.given.x << "," << c.given.y;
    }
}

TEST(PlayWorld, AWallJustBeyondABroadPhaseCellStopsABallAtTheCap)
{
    // The ball's centre a hair inside a 64-px cell, moving at the cap toward a 1-pixel wall whose
    // near side lies at every quarter pixel round the farthest the step can reach.
    const double cellEdge = PlayWorld::kCellSize;
    for (double reach = kRadius; reach <= kRadius + kMaxStepTravel + 2.0; reach += 0.25) {
        const auto wallX = static_cast<int32_t>(std::floor(cellEdge + reach));
        LevelData l = openLevel({40, 320}, {-500, -500});
        addWall(l, {wallX, 0, wallX + 1, 640});
        PlayWorld world;
        buildWorld(l, world);
        for (const double x : {cellEdge - 0.001, cellEdge - 1.0, cellEdge - kMaxStepTravel}) {
            BallRun run = startRun(world, l.ballStart);
            run.x = x;
            run.vx = kMaxSpeed;
            if (ballOverlapsWall(world, run.x, run.y))
                continue;
            for (int i = 0; i < 4; ++i)
                step(world, {1000, 0}, run);
            EXPECT_LE(run.x, wallX - kRadius) << "wall at " << wallX << ", from " << x;
            EXPECT_EQ(run.frozenSteps, 0) << "wall at " << wallX << ", from " << x;
        }
    }
}

// The broad phase against the slow, obvious version of itself: every cell listing every wall box
// and every hole. Runs must come out bit for bit the same.
TEST(PlayWorld, TheBroadPhaseMissesNothingAStepCanReach)
{
    LevelData level = cornersLevel();
    for (int32_t i = 0; i < 40; ++i)
        addHole(level, 40 + (i * 97) % 400, 40 + (i * 61) % 560);
    PlayWorld fast;
    buildWorld(level, fast);
    static PlayWorld slow;
    slow = fast;
    for (int32_t c = 0; c <= PlayWorld::kCellCount; ++c) {
        slow.cellStart[static_cast<size_t>(c)] = static_cast<uint16_t>(c * fast.wallCount);
        slow.cellHoleStart[static_cast<size_t>(c)] = static_cast<uint16_t>(c * fast.holeCount);
    }
    for (int32_t c = 0; c < PlayWorld::kCellCount; ++c) {
        for (int32_t k = 0; k < fast.wallCount; ++k)
            slow.cellWalls[static_cast<size_t>(c * fast.wallCount + k)] = static_cast<uint16_t>(k);
        for (int32_t i = 0; i < fast.holeCount; ++i)
            slow.cellHoles[static_cast<size_t>(c * fast.holeCount + i)] = static_cast<uint8_t>(i);
    }

    std::mt19937 rng(5);
    std::uniform_int_distribution<int32_t> tilt(-1000, 1000), coordinate(0, 640);
    int ended = 0;
    for (int script = 0; script < 200; ++script) {
        const LevelPoint start{coordinate(rng), coordinate(rng)};
        BallRun a = startRun(fast, start), b = startRun(slow, start);
        for (int i = 0; i < 6 * kStepsPerSecond && a.outcome == Outcome::Running; ++i) {
            const Tilt t = i % 40 == 0 ? Tilt{tilt(rng), tilt(rng)} : Tilt{tilt(rng) / 2 + 500, 1000};
            step(fast, t, a);
            step(slow, t, b);
            ASSERT_EQ(stateHash(a), stateHash(b)) << "script " << script << " step " << a.steps;
        }
        ended += a.outcome != Outcome::Running;
    }
    EXPECT_GT(ended, 20);  // holes and the goal were met too
}

TEST(PlayWorld, AStartOnAWallMovesToTheNearestFreePoint)
{
    LevelData l = openLevel({200, 300}, {-500, -500});
    addWall(l, {150, 290, 400, 320});
    PlayWorld world;
    buildWorld(l, world);
    const BallRun run = startRun(world, l.ballStart);
    EXPECT_EQ(run.x, 200);
    EXPECT_EQ(run.y, 290 - kBallRadius);
    // Off the canvas: clamped in first.
    const BallRun edge = startRun(world, {-40, 9000});
    EXPECT_EQ(edge.x, kBallMinX);
    EXPECT_EQ(edge.y, kBallMaxY);
}

// --- determinism --------------------------------------------------------------------------------

TiltScript sampleScript()
{
    return {{{0, {1000, 400}}, {90, {-300, 1000}}, {200, {-1000, -1000}}, {330, {700, -200}}, {500, {0, 1000}}}};
}

TEST(PlayWorld, TheSameScriptTwiceGivesTheSameHash)
{
    const LevelData level = cornersLevel();
    PlayWorld a, b;
    buildWorld(level, a);
    buildWorld(level, b);
    BallRun ra = startRun(a, level.ballStart), rb = startRun(b, level.ballStart);
    replay(a, sampleScript(), 2400, ra, [](const BallRun&) {});
    replay(b, sampleScript(), 2400, rb, [](const BallRun&) {});
    EXPECT_EQ(stateHash(ra), stateHash(rb));
    EXPECT_EQ(ra.steps, rb.steps);
    BallRun moved = ra;
    moved.x = std::nextafter(moved.x, 1000.0);
    EXPECT_NE(stateHash(moved), stateHash(ra));  // every bit counts
}

}  // namespace
}  // namespace varnolt::play
