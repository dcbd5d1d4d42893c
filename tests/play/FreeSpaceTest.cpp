// The free space of the ball's centre: openings decided by exact geometry at their limits.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "LevelBuilder.h"
#include "solve/FreeSpace.h"

namespace varnolt::play {
namespace {

LevelData level(LevelPoint ball, LevelPoint goal, std::initializer_list<Wall> walls = {},
                std::initializer_list<Hole> holes = {})
{
    return test::levelWith(ball, goal, walls, holes);
}

bool reaches(const LevelData& l)
{
    PlayWorld world;
    buildWorld(l, world);
    const FreeSpace space(world);
    return space.reachesGoal(l.ballStart.x, l.ballStart.y);
}

struct Case {
    const char* name;
    LevelData level;
    bool open;
};

TEST(FreeSpace, OpeningsAreOpenByAnyMarginAndClosedAtExactlyOneBall)
{
    const LevelPoint above{240, 80}, below{240, 560};
    const Case cases[] = {
        // A straight gap in a bar across the canvas: the centre needs more than 50 + 2 gaps.
        {"gap 50", level(above, below, {{0, 300, 200, 320}, {250, 300, 480, 320}}), false},
        {"gap 51", level(above, below, {{0, 300, 200, 320}, {251, 300, 480, 320}}), true},
        {"gap 49", level(above, below, {{0, 300, 200, 320}, {249, 300, 480, 320}}), false},
        // Diagonal slots between two corners: sqrt(35^2 + 36^2) = 50.21, sqrt(1^2 + 50^2) = 50.01
        // (0.01 px wider than the ball), sqrt(0^2 + 50^2) = 50 exactly.
        {"slot 50.21", level({400, 150}, {80, 520}, {{0, 300, 200, 320}, {235, 356, 480, 376}}), true},
        {"slot 50.01", level({400, 150}, {80, 520}, {{0, 300, 200, 320}, {201, 370, 480, 390}}), true},
        {"slot 50.00", level({400, 150}, {80, 520}, {{0, 300, 200, 320}, {200, 370, 480, 390}}), false},
        // A 50-px corridor, the only way down.
        {"corridor 50", level({100, 80}, {100, 560}, {{0, 300, 75, 320}, {125, 300, 480, 320}}), false},
        // The same with an 80-px opening at the right too.
        {"corridor and opening", level({100, 80}, {100, 560}, {{0, 300, 215, 320}, {265, 300, 400, 320}}), true},
        // Holes 60 px apart touch at their capture radius: no way between; 61 apart leave one.
        {"holes 60", level(above, below, {}, {{0, 320}, {60, 320}, {120, 320}, {180, 320}, {240, 320}, {300, 320},
                                               {360, 320}, {420, 320}, {480, 320}}), false},
        {"holes 60 diagonal", level(above, below, {}, {{0, 320}, {36, 368}, {72, 416}, {108, 464}, {144, 512},
                                                        {180, 560}, {216, 608}, {252, 656}, {-36, 272}}), true},
        // The wall wraps: past the right edge it goes on one row up, right across the canvas.
        {"wrapped bar", level(above, below, {{250, 300, 729, 320}}), false},
        {"far wrapped bar", level(above, below, {{-2000000000, 300, 100, 320}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reaches(c.level), c.open) << c.name;
}

TEST(FreeSpace, HolesJustApartLeaveAWayAndTouchingOnesDoNot)
{
    // Two holes between two walls across the canvas, the way between the holes the only one
    // down: centres (dx, dy) apart, touching at 60 (3600 squared), 0.008 px apart at 3601.
    struct Pair {
        int dx, dy;
        bool open;
    };
    const Pair pairs[] = {{60, 0, false}, {60, 1, true}, {59, 10, false}, {36, 48, false}};
    for (const Pair& p : pairs) {
        // A wall from the left edge to a hole, the second hole p away, a wall from it to the right.
        const int hx = 200, hy = 320;
        const LevelData l = level({240, 80}, {240, 560},
                                  {{0, hy - 10, hx - 30, hy + 10}, {hx + p.dx + 30, hy + p.dy - 10, 480, hy + p.dy + 10}},
                                  {{hx, hy}, {hx + p.dx, hy + p.dy}});
        EXPECT_EQ(reaches(l), p.open) << p.dx << "," << p.dy;
    }
}

TEST(FreeSpace, TheGoalsReachAndStartsAtTheLimits)
{
    PlayWorld world;
    buildWorld(level({240, 300}, {240, 0}), world);
    const FreeSpace space(world);
    // The goal's reach ends 30 px from its centre: y 25 lies within it.
    EXPECT_TRUE(space.reachesGoal(240, 300));
    EXPECT_EQ(space.exactGoalDistance(240, 30), 0.0);
    EXPECT_GT(space.exactGoalDistance(240, 100), 60.0);
    EXPECT_FALSE(space.isFree(24, 300));
    // A start touching a wall (exactly 25 px from it) rolls away from it.
    buildWorld(level({240, 275}, {400, 275}, {{0, 300, 480, 320}, {0, 0, 480, 250}}), world);
    const FreeSpace shut(world);
    EXPECT_FALSE(shut.isFree(240, 275));
    EXPECT_FALSE(shut.reachesGoal(240, 275));
    buildWorld(level({240, 275}, {240, 30}, {{0, 300, 480, 320}}), world);
    EXPECT_TRUE(FreeSpace(world).reachesGoal(240, 275));
}

}  // namespace
}  // namespace varnolt::play
