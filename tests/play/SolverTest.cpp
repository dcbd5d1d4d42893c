#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SourceFiles.h"
#include "level/LevelFile.h"
#include "play/Replay.h"
#include "solve/Solver.h"

namespace varnolt::play {
namespace {

LevelData maze()
{
    // Down the left, along the bottom past a hole, up to the goal on the right.
    LevelData l;
    l.ballStart = {60, 60};
    l.goal = {420, 60};
    l.wallCount = 3;
    l.walls[0] = {120, 0, 140, 520};
    l.walls[1] = {300, 120, 320, 640};
    l.walls[2] = {200, 300, 220, 640};
    l.holeCount = 1;
    l.holes[0] = {160, 580};
    return l;
}

TEST(Solver, ItsScriptReplaysToTheGoal)
{
    const LevelData level = maze();
    PlayWorld world;
    buildWorld(level, world);
    SolveLimits limits;
    limits.maxStates = 20'000'000;
    const SolveResult r = solve(world, level.ballStart, limits);
    ASSERT_TRUE(r.solved);
    EXPECT_EQ(r.failure, SolveFailure::None);
    EXPECT_GT(r.statesExplored, 0);
    // Through the text form, as the tool hands it over.
    const ScriptParseResult parsed = parseTiltScript(formatTiltScript(r.script));
    ASSERT_TRUE(parsed.ok);
    const BallRun run = replay(world, level.ballStart, parsed.script, limits.maxSteps);
    EXPECT_EQ(run.outcome, Outcome::Goal);
    EXPECT_EQ(run.steps, r.steps);
}

LevelData enclosedGoal()
{
    LevelData level = maze();
    // A box round the goal: the ball cannot get in.
    level.wallCount = 2;
    level.walls[0] = {360, 0, 370, 130};
    level.walls[1] = {360, 120, 480, 130};
    return level;
}

LevelData rowsOfHoles()
{
    // Rows of holes with gaps the ball's centre just fits through: far more than 5000 states of
    // search before the goal, though the way round the holes is open.
    LevelData level;
    level.ballStart = {240, 40};
    level.goal = {240, 600};
    for (int32_t y = 120; y <= 520; y += 100)
        for (int32_t x = (y / 100) % 2 ? 30 : 60; x <= 480; x += 61)
            level.holes[static_cast<size_t>(level.holeCount++)] = {x, y};
    return level;
}

struct UnsolvedCase {
    const char* name;
    LevelData level;
    int64_t maxStates;
    int32_t maxSteps;
    SolveFailure failure;
};

TEST(Solver, AnUnsolvedLevelSaysWhy)
{
    const UnsolvedCase cases[] = {
        {"an enclosed goal is not searched", enclosedGoal(), 200'000, 60 * kStepsPerSecond, SolveFailure::GoalUnreachable},
        {"the state limit cuts the search", rowsOfHoles(), 5000, 60 * kStepsPerSecond, SolveFailure::StateLimit},
        // Holes 60 apart touch at their capture radius: the model proves there is no way.
        {"a row of touching holes", []() {
             LevelData l = rowsOfHoles();
             l.holeCount = 0;
             for (int32_t x = 0; x <= 480; x += 60)
                 l.holes[static_cast<size_t>(l.holeCount++)] = {x, 320};
             return l;
         }(), 0, 60 * kStepsPerSecond, SolveFailure::GoalUnreachable},
        {"runs too short for the way round", maze(), 0, kStepsPerSecond / 10, SolveFailure::SearchExhausted},
    };
    for (const UnsolvedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWorld world;
        buildWorld(c.level, world);
        SolveLimits limits;
        limits.budgetSeconds = 20;
        limits.maxStates = c.maxStates;
        limits.maxSteps = c.maxSteps;
        const SolveResult r = solve(world, c.level.ballStart, limits);
        EXPECT_FALSE(r.solved);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_TRUE(r.script.changes.empty());
        if (c.failure == SolveFailure::GoalUnreachable) {
            EXPECT_EQ(r.statesExplored, 0);
        } else {
            EXPECT_GT(r.statesExplored, 0);
        }
        if (c.failure == SolveFailure::StateLimit) {
            EXPECT_EQ(r.statesExplored, limits.maxStates);
        }
    }
}

TEST(Solver, GoesThroughWhatIsOpenByAnyMarginAndRoundWhatIsClosed)
{
    struct Case {
        const char* name;
        LevelPoint start, goal;
        std::vector<Wall> walls;
    };
    const Case cases[] = {
        // Two wall corners sqrt(1^2 + 50^2) = 50.01 px apart: 0.01 px wider than the ball, no
        // whole pixel of room, and the only way down.
        {"diagonal slot", {400, 150}, {80, 520}, {{0, 300, 200, 320}, {201, 370, 480, 390}}},
        // A 50-px opening straight above the goal, closed to the ball, and an 80-px one to the side.
        {"closed opening beside an open one", {100, 80}, {100, 560}, {{0, 300, 215, 320}, {265, 300, 400, 320}}},
    };
    for (const Case& c : cases) {
        LevelData level;
        level.ballStart = c.start;
        level.goal = c.goal;
        for (const Wall& w : c.walls)
            level.walls[static_cast<size_t>(level.wallCount++)] = w;
        PlayWorld world;
        buildWorld(level, world);
        SolveLimits limits;
        limits.budgetSeconds = 60;
        limits.maxStates = 2'000'000;
        const SolveResult r = solve(world, level.ballStart, limits);
        ASSERT_TRUE(r.solved) << c.name << ": " << static_cast<int>(r.failure);
        EXPECT_EQ(replay(world, level.ballStart, r.script, limits.maxSteps).outcome, Outcome::Goal) << c.name;
    }
}

TEST(Solver, AStateLimitOfExactlyTheStatesASolutionTakesStillSolvesIt)
{
    const LevelData level = maze();
    PlayWorld world;
    buildWorld(level, world);
    SolveLimits limits;
    limits.budgetSeconds = 60;
    const SolveResult free = solve(world, level.ballStart, limits);
    ASSERT_TRUE(free.solved);
    limits.maxStates = free.statesExplored;
    const SolveResult exact = solve(world, level.ballStart, limits);
    EXPECT_TRUE(exact.solved);
    EXPECT_EQ(exact.statesExplored, free.statesExplored);
    EXPECT_EQ(formatTiltScript(exact.script), formatTiltScript(free.script));
    limits.maxStates = free.statesExplored - 1;
    const SolveResult cut = solve(world, level.ballStart, limits);
    EXPECT_EQ(cut.failure, SolveFailure::StateLimit);
    EXPECT_EQ(cut.statesExplored, free.statesExplored - 1);
}

TEST(Solver, RunsThatFellInLeaveTheBeamSoAFieldOfHolesIsSolvedWithinItsStates)
{
    // Example 24: a field of holes. The search reaches the goal in about 766,000 states. Runs
    // that fell into a hole and were kept in the beam would hold places in it and be expanded
    // again at every step they stay: the same search then needs about 1,091,000. The limit lies
    // between the two.
    LevelData level;
    readLevelText(test::sourceFile("examples/24.txt"), level);
    ASSERT_GT(level.holeCount, 50);
    PlayWorld world;
    buildWorld(level, world);
    SolveLimits limits;
    limits.budgetSeconds = 60;
    limits.maxStates = 900'000;
    const SolveResult r = solve(world, level.ballStart, limits);
    ASSERT_TRUE(r.solved) << static_cast<int>(r.failure) << " after " << r.statesExplored << " states";
    EXPECT_EQ(replay(world, level.ballStart, r.script, limits.maxSteps).outcome, Outcome::Goal);
}

TEST(Solver, TheBeamsOrderIsTotal)
{
    // Ties in the score are broken by node, then action: of two different ranks exactly one
    // comes first, and the order is transitive, so the kept runs cannot depend on how a standard
    // library's partial sort treats equal elements.
    const BeamRank ranks[] = {{1.5, 3, 2}, {1.5, 3, 4}, {1.5, 2, 9}, {1.5, 7, 0}, {0.5, 9, 9},
                              {2.0, 0, 0}, {-0.0, 4, 1}, {0.0, 4, 2}, {1.5, 3, 2}};
    for (const BeamRank& a : ranks)
        for (const BeamRank& b : ranks) {
            const bool same = a.score == b.score && a.node == b.node && a.action == b.action;
            EXPECT_FALSE(beamBefore(a, a));
            EXPECT_EQ(beamBefore(a, b) || beamBefore(b, a), !same) << a.score << " " << a.node << " " << a.action;
            for (const BeamRank& c : ranks)
                if (beamBefore(a, b) && beamBefore(b, c)) {
                    EXPECT_TRUE(beamBefore(a, c));
                }
        }
}

}  // namespace
}  // namespace varnolt::play
