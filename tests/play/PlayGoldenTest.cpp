// A recorded run whose outcome, step count and state hash must come out the same in every build
// (Release, the sanitizer build, clang): the physics uses only + - * / and sqrt, without fused
// multiply-add. If the physics is changed on purpose, regenerate the values with
//   build/bin/varnolt-tool play examples/26.txt --script tests/golden/play/example26.script --json
// and put the "steps" and "hash" it prints here.

#include <gtest/gtest.h>

#include <string>

#include "SourceFiles.h"
#include "level/LevelFile.h"
#include "play/Replay.h"

namespace varnolt::play {
namespace {

constexpr int32_t kGoldenSteps = 1454;
constexpr uint64_t kGoldenHash = 0xba026d36c2134e2fULL;

TEST(PlayGolden, TheRecordedRunEndsInTheGoalWithTheSameHash)
{
    LevelData level;
    readLevelText(test::sourceFile("examples/26.txt"), level);
    const ScriptParseResult script = parseTiltScript(test::sourceFile("tests/golden/play/example26.script"));
    ASSERT_TRUE(script.ok) << script.error;
    PlayWorld world;
    buildWorld(level, world);
    const BallRun run = replay(world, level.ballStart, script.script, 60 * kStepsPerSecond);
    EXPECT_EQ(run.outcome, Outcome::Goal);
    EXPECT_EQ(run.steps, kGoldenSteps);
    EXPECT_EQ(stateHash(run), kGoldenHash) << std::hex << stateHash(run);
}

}  // namespace
}  // namespace varnolt::play
