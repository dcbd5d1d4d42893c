// A person at the keys: each level's route as the presses and releases a player would make,
// every one of them early or late by up to 50 ms at random, played through the session in the
// frames of a 60 Hz display. Play is winnable when such a player wins most runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SourceFiles.h"
#include "level/LevelFile.h"
#include "play/PlaySession.h"
#include "play/Replay.h"

namespace varnolt::play {
namespace {

using enum PlayKey;

LevelData example(int n)
{
    LevelData level;
    readLevelText(test::sourceFile("examples/" + std::to_string(n) + ".txt"), level);
    return level;
}

// A key held from `downMs` to `upMs` after play began.
struct Press {
    PlayKey key;
    int32_t downMs, upMs;
};

// The same numbers on every machine and library (the standard distributions are not).
class Jitter {
public:
    explicit Jitter(uint64_t seed) : state_(seed) {}
    // Uniform in -range..range.
    int32_t next(int32_t range)
    {
        state_ += 0x9E3779B97F4A7C15ULL;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<int32_t>(z % static_cast<uint64_t>(2 * range + 1)) - range;
    }

private:
    uint64_t state_;
};

constexpr int32_t kJitterMs = 50;
constexpr int32_t kFrameHz = 60;
constexpr int32_t kRunLimitMs = 10'000;

BallRun playRoute(const LevelData& level, std::vector<Press> route, Jitter* jitter)
{
    if (jitter)
        for (Press& p : route) {
            p.downMs = std::max(0, p.downMs + jitter->next(kJitterMs));
            p.upMs = std::max(p.downMs + 1, p.upMs + jitter->next(kJitterMs));
        }
    PlaySession s(level, level.ballStart);
    for (int32_t frame = 0; s.run().outcome == Outcome::Running; ++frame) {
        const int64_t from = int64_t{frame} * kNanosecondsPerSecond / kFrameHz;
        const int64_t to = int64_t{frame + 1} * kNanosecondsPerSecond / kFrameHz;
        if (to > int64_t{kRunLimitMs} * 1'000'000)
            break;
        auto inFrame = [&](int32_t ms) { return ms * 1'000'000LL >= from && ms * 1'000'000LL < to; };
        for (const Press& p : route)
            if (inFrame(p.downMs))
                s.keyPressed(p.key);
        for (const Press& p : route)
            if (inFrame(p.upMs))
                s.keyReleased(p.key);
        s.advance(to - from);
    }
    return s.run();
}

struct Route {
    int level;
    std::vector<Press> presses;
};

TEST(KeyPlayer, WinsLevelsOneFiveAndTenWithTimingsAsLooseAsAPersons)
{
    const Route routes[] = {
        // Round the right end of the bar across the middle, then back left to the goal below it.
        {1, {{ArrowRight, 0, 700}, {ArrowDown, 0, 3000}, {ArrowLeft, 900, 1700}}},
        // Straight down into the cup between the two holes.
        {5, {{ArrowDown, 0, 3000}}},
        // Shift held throughout: down the outside to the gap in the box's wall, right through it
        // and up into the corner under the lid, down the right wall and left across to the goal.
        {10,
         {{Fine, 0, 8000},
          {ArrowDown, 0, 420},
          {ArrowRight, 420, 3500},
          {ArrowUp, 900, 2400},
          {ArrowDown, 2600, 3200},
          {ArrowLeft, 3500, 8000}}},
    };
    for (const Route& r : routes) {
        const LevelData level = example(r.level);
        EXPECT_EQ(playRoute(level, r.presses, nullptr).outcome, Outcome::Goal) << "level " << r.level << " on time";
        Jitter jitter(static_cast<uint64_t>(r.level));
        int wins = 0;
        for (int run = 0; run < 10; ++run)
            wins += playRoute(level, r.presses, &jitter).outcome == Outcome::Goal ? 1 : 0;
        EXPECT_GE(wins, 8) << "level " << r.level;
    }
}

// Level 10 begins outside a box whose one way in is a gap in its left wall, 74 pixels high for
// a ball 50 across: the player holds Down for a while, then Right. The widths of the windows of
// Down-hold durations that get the ball into the box, at 4 ms apart.
constexpr int32_t kHoldStepMs = 4;
// Keys that tilted fully at once let through only holds of 250 to 333 ms, tried a twelfth of a
// second apart: a window of 83 ms.
constexpr int32_t kKeysAtOnceWindowMs = 83;

bool insideTheBox(const BallRun& r)
{
    // The box's inside as the ball's centre can be there: walls 98..382 wide, 98..542 high.
    return r.x > 123 && r.x < 357 && r.y > 123 && r.y < 517;
}

template <typename Entered>
int32_t widestWindowMs(Entered&& entered)
{
    int32_t widest = 0, current = 0;
    for (int32_t hold = 0; hold <= 1200; hold += kHoldStepMs) {
        current = entered(hold) ? current + kHoldStepMs : 0;
        widest = std::max(widest, current);
    }
    return widest;
}

TEST(KeyPlayer, ShiftMakesTheWayIntoLevelTensBoxWideEnoughToHitByHand)
{
    const LevelData level = example(10);
    PlayWorld world;
    buildWorld(level, world);
    constexpr int32_t kWatchSteps = 3 * kStepsPerSecond;
    auto stepOfMs = [](int32_t ms) { return ms * kStepsPerSecond / 1000; };

    // Full tilt from the first step, as a tilt script: Down, then Right (tried 4 ms apart).
    const int32_t atOnce = widestWindowMs([&](int32_t hold) {
        TiltScript script;
        script.changes = {{0, {0, kFullTilt}}, {std::max(1, stepOfMs(hold)), {kFullTilt, 0}}};
        bool in = false;
        BallRun run = startRun(world, level.ballStart);
        replay(world, script, kWatchSteps, run, [&](const BallRun& r) { in = in || insideTheBox(r); });
        return in;
    });
    // The keys, with or without Shift: Down released and Right pressed at the same moment.
    auto withKeys = [&](bool fine) {
        return widestWindowMs([&](int32_t hold) {
            PlaySession s(level, level.ballStart);
            if (fine)
                s.keyPressed(Fine);
            s.keyPressed(ArrowDown);
            bool in = false;
            for (int32_t i = 0; i < kWatchSteps && !in; ++i) {
                if (i == stepOfMs(hold)) {
                    s.keyReleased(ArrowDown);
                    s.keyPressed(ArrowRight);
                }
                s.advance((kNanosecondsPerSecond + kStepsPerSecond - 1) / kStepsPerSecond);
                in = insideTheBox(s.run());
            }
            return in;
        });
    };
    const int32_t fine = withKeys(true);
    const int32_t full = withKeys(false);
    ASSERT_GT(atOnce, 0);
    ASSERT_GT(full, 0);
    EXPECT_GE(fine, 3 * kKeysAtOnceWindowMs) << fine << " ms";
    // Tried as finely, full tilt at once and the ramped keys without Shift (which answer Right a
    // little later) are as tight as each other: it is the fine tilt that opens the way.
    EXPECT_GT(fine, atOnce + atOnce / 2) << "fine " << fine << " ms, full tilt at once " << atOnce << " ms";
    RecordProperty("windowFineMs", fine);
    RecordProperty("windowRampedMs", full);
    RecordProperty("windowAtOnceMs", atOnce);
}

}  // namespace
}  // namespace varnolt::play
