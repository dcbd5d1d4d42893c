// The difficulty of small levels whose answer is plain, the path measures on runs whose numbers
// can be worked out by hand, and the rating's thresholds.

#include <gtest/gtest.h>

#include "level/LevelFile.h"
#include "play/Difficulty.h"

namespace varnolt::play {
namespace {

// Repeatable: a state limit the solver reaches long before its wall-clock budget.
SolveLimits repeatableLimits()
{
    SolveLimits limits;
    limits.budgetSeconds = 120.0;
    limits.maxStates = 3'000'000;
    return limits;
}

Difficulty difficultyOf(const std::string& text)
{
    LevelData level;
    readLevelText(text, level);
    return measureDifficulty(level, repeatableLimits());
}

// The ball rolls down the middle; on either side a row of holes whose rims the ball passes
// 15 pixels off (centres 70 from its line: 70 - 25 - 30), and beyond each row a wall too close
// to the holes for the ball to go round them.
std::string corridorBetweenHoles()
{
    std::string text = "B 240 80\r\nE 240 560\r\nW 0 180 130 460\r\nW 350 180 480 460\r\n";
    for (int y = 200; y <= 440; y += 60)
        text += "H 170 " + std::to_string(y) + "\r\nH 310 " + std::to_string(y) + "\r\n";
    return text;
}

TEST(Difficulty, AnOpenStraightRollIsOne)
{
    const Difficulty d = difficultyOf("B 240 80\r\nE 240 560\r\n");
    ASSERT_TRUE(d.solved);
    EXPECT_EQ(d.rating, 1);
    EXPECT_EQ(d.nearHoles, 0);
    EXPECT_LT(d.seconds, kSecondsBounds[0]);
    EXPECT_GE(d.clearance, kClearanceBounds[0]);
}

TEST(Difficulty, AnEnclosedGoalIsUnsolved)
{
    const Difficulty d = difficultyOf("B 240 80\r\nE 240 460\r\nW 140 360 340 376\r\nW 140 544 340 560\r\n"
                                      "W 140 360 156 560\r\nW 324 360 340 560\r\n");
    EXPECT_FALSE(d.solved);
    EXPECT_EQ(d.rating, 0);
}

TEST(Difficulty, ANarrowCorridorBetweenHolesRatesAboveAnOpenField)
{
    const Difficulty open = difficultyOf("B 240 80\r\nE 240 560\r\nH 60 320\r\nH 420 320\r\n");
    const Difficulty corridor = difficultyOf(corridorBetweenHoles());
    ASSERT_TRUE(open.solved);
    ASSERT_TRUE(corridor.solved);
    EXPECT_GT(corridor.rating, open.rating);
    EXPECT_GE(corridor.nearHoles, 5) << "the path passes along at least one row";
    EXPECT_LE(corridor.clearance, 15.0 + 1e-9);
    EXPECT_EQ(open.nearHoles, 0);
}

TEST(Difficulty, PathMeasuresOfABallAtRest)
{
    // No tilt: the ball stays at its start, so the measures are those of that one point.
    const struct {
        const char* level;
        double clearance;
        int32_t nearHoles;
    } cases[] = {
        {"B 240 100\r\nE 240 560\r\n", 75.0, 0},                     // the top edge
        {"B 240 100\r\nE 240 560\r\nH 240 200\r\n", 45.0, 0},        // 100 - 25 - 30
        {"B 240 100\r\nE 240 560\r\nH 240 170\r\n", 15.0, 1},        // within 20 of the rim
        {"B 240 100\r\nE 240 560\r\nW 270 50 300 150\r\n", 5.0, 0},   // 30 - 25 to the wall
        {"B 240 100\r\nE 240 560\r\nW 200 130 280 140\r\n", 5.0, 0},  // below the ball
    };
    for (const auto& c : cases) {
        LevelData level;
        readLevelText(c.level, level);
        PlayWorld world;
        buildWorld(level, world);
        const PathMeasures m = measurePath(world, level.ballStart, TiltScript{}, kStepsPerSecond);
        EXPECT_NEAR(m.clearance, c.clearance, 1e-9) << c.level;
        EXPECT_EQ(m.nearHoles, c.nearHoles) << c.level;
    }
}

TEST(Difficulty, TheRatingGrowsWithTimeHolesAndNarrowness)
{
    EXPECT_EQ(ratingOf(0.5, 100.0, 0), 1);
    EXPECT_EQ(ratingOf(20.0, 0.0, 50), 5);
    // Never lower for a longer, closer or narrower path.
    const double seconds[] = {0.5, 1.5, 2.0, 3.0, 4.0, 5.0, 8.0};
    const double clearances[] = {40.0, 20.0, 10.0, 5.0, 1.0, 0.0};
    const int32_t holes[] = {0, 1, 2, 3, 5, 6, 40};
    for (double s : seconds)
        for (double c : clearances)
            for (int32_t h : holes) {
                const int32_t r = ratingOf(s, c, h);
                EXPECT_GE(r, 1);
                EXPECT_LE(r, 5);
                EXPECT_LE(r, ratingOf(s + 2.0, c, h));
                EXPECT_LE(r, ratingOf(s, c / 2, h));
                EXPECT_LE(r, ratingOf(s, c, h + 2));
            }
}

}  // namespace
}  // namespace varnolt::play
