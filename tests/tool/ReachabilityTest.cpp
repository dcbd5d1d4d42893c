// check's reachability on the free-space model, and the start's problems, on levels built in
// memory.

#include <gtest/gtest.h>

#include <initializer_list>

#include "LevelBuilder.h"
#include "tool/Reachability.h"

namespace varnolt {
namespace {

LevelData level(LevelPoint ball, LevelPoint goal, std::initializer_list<Wall> walls = {},
                std::initializer_list<Hole> holes = {})
{
    return test::levelWith(ball, goal, walls, holes);
}

// A bar across the canvas at y 300..320 with one gap of `gap` pixels starting at x 200.
LevelData barWithGap(int gap)
{
    return level({240, 80}, {240, 560}, {{0, 300, 200, 320}, {200 + gap, 300, 480, 320}});
}

// A row of holes across the canvas at y 320, `spacing` apart, one gap widened by `extra`.
LevelData holeRow(int spacing, int extra)
{
    LevelData l = level({240, 80}, {240, 560});
    for (int x = 0, i = 0; x < 480 + spacing; x += spacing, ++i)
        l.holes[l.holeCount++] = {x + (i >= 4 ? extra : 0), 320};
    return l;
}

TEST(Reachability, TheBallPassesAGapWiderThanItselfAndNoNarrower)
{
    // Touching blocks: kept the contact gap from both sides, the ball cannot pass exactly 50.
    EXPECT_TRUE(findReachability(barWithGap(51), {}).goalReached);
    EXPECT_FALSE(findReachability(barWithGap(50), {}).goalReached);
    EXPECT_FALSE(findReachability(barWithGap(51), {26, 30}).goalReached);
    EXPECT_TRUE(findReachability(barWithGap(49), {24, 30}).goalReached);
}

TEST(Reachability, TheBallPassesBetweenHolesOnlyWithItsCentreBeyondTheHoleRadiusFromBoth)
{
    // Exactly 30 from a hole's centre is captured: holes 60 apart leave no way between them.
    EXPECT_FALSE(findReachability(holeRow(59, 1), {}).goalReached);
    EXPECT_TRUE(findReachability(holeRow(59, 2), {}).goalReached);
    EXPECT_TRUE(findReachability(holeRow(59, 0), {25, 29}).goalReached);
}

TEST(Reachability, AClosedRoomAroundTheGoalIsUnreachableAndAnOpenOneReachable)
{
    const Wall top{140, 400, 340, 410}, left{140, 400, 150, 600}, right{330, 400, 340, 600},
        bottom{140, 590, 340, 600};
    EXPECT_FALSE(findReachability(level({240, 80}, {240, 500}, {top, left, right, bottom}), {}).goalReached);
    EXPECT_TRUE(findReachability(level({240, 80}, {240, 500}, {left, right, bottom}), {}).goalReached);
}

TEST(Reachability, TheGoalCountsOnceTheCentreIsWithinItsRadius)
{
    // The centre cannot come nearer the top edge than 25, which is within the goal's 30.
    EXPECT_TRUE(findReachability(level({240, 300}, {240, 0}), {}).goalReached);
    EXPECT_FALSE(findReachability(level({240, 300}, {240, -6}), {}).goalReached);
}

TEST(Reachability, AStartWithoutRoomNamesWhatItOverlaps)
{
    struct Case {
        LevelData level;
        StartProblem problem;
        int item;
    } cases[] = {
        {level({10, 300}, {240, 560}), StartProblem::AtEdge, -1},
        {level({240, 80}, {240, 560}, {{0, 0, 8, 8}, {250, 90, 300, 120}}), StartProblem::OnWall, 1},
        {level({240, 80}, {240, 560}, {{214, 0, 230, 60}}), StartProblem::OnWall, 0},
        {level({240, 80}, {240, 560}, {}, {{300, 300}, {260, 100}}), StartProblem::InHole, 1},
        {level({240, 80}, {240, 560}, {}, {{240, 110}}), StartProblem::InHole, 0},
        // Past the right edge a wall goes on at the left, one row up.
        {level({40, 80}, {240, 560}, {{470, 81, 500, 100}}), StartProblem::OnWall, 0},
        {level({240, 80}, {240, 560}, {{265, 80, 300, 120}}, {{240, 111}}), StartProblem::None, -1},
    };
    for (const Case& c : cases) {
        const Reachability r = findReachability(c.level, {});
        EXPECT_EQ(r.startProblem, c.problem) << c.level.ballStart.x;
        EXPECT_EQ(r.startItem, c.item);
    }
}

TEST(Reachability, WallsFarOffTheCanvasAndInvertedWallsAreHandledAsDrawn)
{
    // Corners of any 32-bit value; an inverted wall is the 1-pixel line the editor draws. A wall
    // wider than the screen runs on row after row: this one fills the whole scene.
    EXPECT_EQ(findReachability(level({240, 80}, {240, 560}, {{-2147483647, -5, 2147483647, 5}}), {}).startProblem,
              StartProblem::OnWall);
    EXPECT_TRUE(findReachability(level({240, 80}, {240, 560}, {{-2147483647, -5, -2147483600, 5}}), {})
                    .goalReached);
    EXPECT_FALSE(findReachability(level({240, 80}, {240, 560}, {{0, 300, -100, 300}, {1, 300, 480, 301}}), {})
                     .goalReached);
    EXPECT_FALSE(discOverlapsWall(240, 325, 25, {0, 300, -100, 300}));
    EXPECT_TRUE(discOverlapsWall(24, 300, 25, {0, 300, -100, 300}));
}

}  // namespace
}  // namespace varnolt
