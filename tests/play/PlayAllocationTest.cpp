// A step runs 240 times a second while the picture is drawn: building a world, starting a run
// and stepping it must not allocate.

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "play/PlayWorld.h"

namespace varnolt::test {
namespace {

TEST(PlayAllocation, BuildingStartingAndSteppingAllocateNothing)
{
    LevelData level;
    level.wallCount = kMaxWalls;
    level.holeCount = kMaxHoles;
    for (int i = 0; i < kMaxWalls; ++i)  // some past the screen's sides, some inverted
        level.walls[i] = {(i * 37) % 520 - 20, (i * 53) % 620, (i * 37) % 520 + (i % 7 ? 20 : -30), (i * 53) % 620 + 8};
    for (int i = 0; i < kMaxHoles; ++i)
        level.holes[i] = {(i * 71) % 480, (i * 29) % 640};
    level.ballStart = level.walls[5].left < 0 ? LevelPoint{10, 10} : LevelPoint{level.walls[5].left + 2, level.walls[5].top + 2};
    level.goal = {400, 600};
    static play::PlayWorld world;  // large: kept off the stack

    const long before = allocations.load();
    play::buildWorld(level, world);
    play::BallRun run = play::startRun(world, level.ballStart);  // on a wall: moved off it
    int ended = 0;
    for (int i = 0; i < 20 * play::kStepsPerSecond; ++i) {
        play::step(world, {i % 480 < 240 ? 1000 : -700, i % 300 < 150 ? 800 : -1000}, run);
        if (run.outcome != play::Outcome::Running) {
            ++ended;
            run = play::startRun(world, {240, 320});
        }
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(world.wallCount, kMaxWalls);  // the walls past the sides gave extra boxes
    EXPECT_GT(ended, 0) << "the runs reached holes";
}

}  // namespace
}  // namespace varnolt::test
