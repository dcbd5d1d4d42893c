// The difficulty of small levels whose answer is plain, the widest way's measures where they can
// be worked out by hand, the rating's calibration and its thresholds.

#include <gtest/gtest.h>

#include "level/LevelFile.h"
#include "solve/Difficulty.h"
#include "solve/FreeSpace.h"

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
    EXPECT_LT(d.length, kLengthBounds[0]);
    EXPECT_GE(d.clearance, kClearanceBounds[0]);
}

TEST(Difficulty, AnEnclosedGoalIsImpossible)
{
    const Difficulty d = difficultyOf("B 240 80\r\nE 240 460\r\nW 140 360 340 376\r\nW 140 544 340 560\r\n"
                                      "W 140 360 156 560\r\nW 324 360 340 560\r\n");
    EXPECT_FALSE(d.solved);
    EXPECT_EQ(d.status, DifficultyStatus::Impossible);
    EXPECT_EQ(d.failure, SolveFailure::GoalUnreachable);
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

// A serpentine of nine 64-px corridors (7 px each side of the ball) joined by turns at
// alternate ends: about 3400 px long.
std::string serpentine()
{
    std::string text = "B 40 32\r\nE 440 608\r\n";
    for (int k = 1; k <= 8; ++k)
        text += k % 2 ? "W 0 " + std::to_string(65 * k) + " 400 " + std::to_string(65 * k + 1) + "\r\n"
                      : "W 80 " + std::to_string(65 * k) + " 480 " + std::to_string(65 * k + 1) + "\r\n";
    return text;
}

TEST(Difficulty, TheWidestWaysMeasures)
{
    const struct {
        const char* name;
        std::string level;
        double clearance;  // expected, to half a pixel (cell centres)
        double minLength, maxLength;
        int32_t nearHoles;
    } cases[] = {
        // Straight down an open canvas: room beyond the cap of 100 once past the start.
        {"open", "B 240 100\r\nE 240 560\r\n", 100.0, 390, 440, 0},
        // A 76-px lane between two walls: (76 - 50) / 2 each side.
        {"lane", "B 240 100\r\nE 240 560\r\nW 0 200 202 440\r\nW 278 200 480 440\r\n", 13.0, 390, 440, 0},
        // A hole in the way: the widest way goes round it halfway between its ring and an edge,
        // (240 - 30 - 25 - 25) / 2 = 80 px from each.
        {"hole", "B 240 100\r\nE 240 560\r\nH 240 330\r\n", 79.5, 400, 560, 0},
        // Holes each side of the lane: 70 from its middle, 15 px from the ball's edge.
        {"holes", "B 240 100\r\nE 240 560\r\nW 0 200 140 440\r\nW 340 200 480 440\r\nH 170 320\r\nH 310 320\r\n",
         15.0, 390, 440, 2},
        {"serpentine", serpentine(), 7.0, 3000, 4200, 0},
    };
    for (const auto& c : cases) {
        LevelData level;
        readLevelText(c.level, level);
        PlayWorld world;
        buildWorld(level, world);
        const PathMeasures m = measureWidestPath(world, FreeSpace(world), level.ballStart);
        ASSERT_TRUE(m.found) << c.name;
        EXPECT_NEAR(m.clearance, c.clearance, 0.5) << c.name;
        EXPECT_GE(m.length, c.minLength) << c.name;
        EXPECT_LE(m.length, c.maxLength) << c.name;
        EXPECT_EQ(m.nearHoles, c.nearHoles) << c.name;
    }
}

TEST(Difficulty, TheRatingFollowsTheLevelNotTheRun)
{
    // Calibration: an empty canvas rates 1 whichever way the roll goes; a clear 76-px straight lane
    // at most 2; a long serpentine with 7 px each side 4 or 5.
    const struct {
        const char* name;
        std::string level;
        int32_t least, most;
    } rows[] = {
        {"empty, down", "B 240 40\r\nE 240 600\r\n", 1, 1},
        {"empty, up", "B 240 600\r\nE 240 40\r\n", 1, 1},
        {"empty, across", "B 30 320\r\nE 450 320\r\n", 1, 1},
        {"empty, corner to corner", "B 30 30\r\nE 450 610\r\n", 1, 1},
        {"empty, the other diagonal", "B 450 30\r\nE 30 610\r\n", 1, 1},
        {"76-px lane", "B 240 40\r\nE 240 600\r\nW 0 150 202 490\r\nW 278 150 480 490\r\n", 1, 2},
        {"serpentine", serpentine(), 4, 5},
    };
    for (const auto& r : rows) {
        const Difficulty d = difficultyOf(r.level);
        ASSERT_TRUE(d.solved) << r.name;
        EXPECT_GE(d.rating, r.least) << r.name << ": clearance " << d.clearance << ", length " << d.length;
        EXPECT_LE(d.rating, r.most) << r.name << ": clearance " << d.clearance << ", length " << d.length;
    }
}

TEST(Difficulty, TheRatingGrowsWithLengthHolesAndNarrowness)
{
    EXPECT_EQ(ratingOf(400.0, 100.0, 0), 1);
    EXPECT_EQ(ratingOf(5000.0, 0.0, 50), 5);
    // The table's rows: one threshold crossed at a time from a straight open roll.
    EXPECT_EQ(ratingOf(kLengthBounds[0], kClearanceBounds[0], 0), 1);
    EXPECT_EQ(ratingOf(kLengthBounds[0] + 1, kClearanceBounds[0], 0), 2);
    EXPECT_EQ(ratingOf(kLengthBounds[0], kClearanceBounds[0] - 0.1, 0), 2);
    EXPECT_EQ(ratingOf(kLengthBounds[0], kClearanceBounds[0], 1), 2);
    EXPECT_EQ(ratingOf(kLengthBounds[2] + 1, kClearanceBounds[2], 0), 4);
    EXPECT_EQ(ratingOf(kLengthBounds[2] + 1, kClearanceBounds[2] - 0.1, kNearHoleBounds[2] + 1), 5);
    // Never lower for a longer, closer or narrower way.
    const double lengths[] = {400.0, 800.0, 1200.0, 1600.0, 2500.0, 3000.0, 5000.0};
    const double clearances[] = {40.0, 20.0, 10.0, 5.0, 1.0, 0.0};
    const int32_t holes[] = {0, 1, 2, 3, 5, 6, 40};
    for (double l : lengths)
        for (double c : clearances)
            for (int32_t h : holes) {
                const int32_t r = ratingOf(l, c, h);
                EXPECT_GE(r, 1);
                EXPECT_LE(r, 5);
                EXPECT_LE(r, ratingOf(l + 800.0, c, h));
                EXPECT_LE(r, ratingOf(l, c / 2, h));
                EXPECT_LE(r, ratingOf(l, c, h + 2));
            }
}

}  // namespace
}  // namespace varnolt::play
