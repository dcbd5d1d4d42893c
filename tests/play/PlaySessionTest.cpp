// The player's session: tilt from held keys and from the pointer, the fixed-step accumulator
// (the frame rate never changes the run), pause, restart and the ways out.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/PlaySession.h"

namespace varnolt::play {
namespace {

using enum PlayKey;

// An open board with one wall across the middle and the goal below it, out of a straight line.
LevelData openBoard()
{
    LevelData level;
    level.ballStart = {100, 100};
    level.goal = {400, 560};
    level.wallCount = 1;
    level.walls[0] = {0, 300, 300, 320};
    return level;
}

uint32_t held(std::initializer_list<PlayKey> keys)
{
    uint32_t mask = 0;
    for (PlayKey k : keys)
        mask |= keyBit(k);
    return mask;
}

struct KeyCase {
    const char* name;
    std::initializer_list<PlayKey> keys;
    Tilt tilt;
};

TEST(PlaySessionTest, HeldKeysTiltFullyAlongTheirAxes)
{
    const KeyCase cases[] = {
        {"nothing", {}, {0, 0}},
        {"right arrow", {ArrowRight}, {1000, 0}},
        {"A", {A}, {-1000, 0}},
        {"W", {W}, {0, -1000}},
        {"down arrow", {ArrowDown}, {0, 1000}},
        {"diagonal", {ArrowDown, D}, {1000, 1000}},
        {"up left", {ArrowUp, ArrowLeft}, {-1000, -1000}},
        {"opposites cancel", {ArrowLeft, ArrowRight}, {0, 0}},
        {"arrow and letter the same way", {ArrowLeft, A}, {-1000, 0}},
        {"restart and pause do not tilt", {Restart, Pause}, {0, 0}},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(tiltFromKeys(held(c.keys)), c.tilt) << c.name;
}

TEST(PlaySessionTest, PointerTiltsTowardItselfInProportionUpToFullAt200Pixels)
{
    struct Case {
        double dx, dy;
        Tilt tilt;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},         {100, 0, {500, 0}},      {200, 0, {1000, 0}},    {-400, 0, {-1000, 0}},
        {0, -50, {0, -250}},    {100, 100, {500, 500}},  {300, 400, {600, 800}}, {-120, 160, {-600, 800}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tiltToward(240, 320, 240 + c.dx, 320 + c.dy), c.tilt) << c.dx << ',' << c.dy;
}

TEST(PlaySessionTest, KeyReleasedOnlyStopsItsOwnTilt)
{
    PlaySession s(openBoard(), {100, 100});
    s.keyPressed(ArrowLeft);
    s.keyPressed(A);
    s.keyReleased(A);
    EXPECT_EQ(s.tilt(), (Tilt{-1000, 0}));
    s.keyPressed(ArrowDown);
    EXPECT_EQ(s.tilt(), (Tilt{-1000, 1000}));
    s.releaseAll();
    EXPECT_EQ(s.tilt(), (Tilt{0, 0}));
}

TEST(PlaySessionTest, HeldPointerOverridesKeysAndFollowsTheBall)
{
    PlaySession s(openBoard(), {100, 100});
    s.keyPressed(ArrowUp);
    s.pointerPressed(200, 100);
    EXPECT_EQ(s.tilt(), (Tilt{500, 0}));
    s.advance(kNanosecondsPerSecond / 4);
    // The ball rolled toward the pointer, so the same pointer tilts less.
    ASSERT_GT(s.run().x, 100);
    EXPECT_LT(s.tilt().x, 500);
    EXPECT_EQ(s.tilt().y, 0);
    s.pointerReleased();
    EXPECT_EQ(s.tilt(), (Tilt{0, -1000}));
}

// Holds Right for the first second and Down for the next, fed in frames of `hz`.
BallRun playTwoSeconds(int hz)
{
    PlaySession s(openBoard(), {100, 100});
    s.keyPressed(ArrowRight);
    auto feed = [&](int64_t fromNs, int64_t toNs) {
        for (int64_t k = fromNs * hz / kNanosecondsPerSecond; k < toNs * hz / kNanosecondsPerSecond; ++k)
            s.advance((k + 1) * kNanosecondsPerSecond / hz - k * kNanosecondsPerSecond / hz);
    };
    feed(0, kNanosecondsPerSecond);
    s.keyReleased(ArrowRight);
    s.keyPressed(ArrowDown);
    feed(kNanosecondsPerSecond, 2 * kNanosecondsPerSecond);
    return s.run();
}

TEST(PlaySessionTest, FrameRateDoesNotChangeTheRun)
{
    const BallRun at60 = playTwoSeconds(60);
    EXPECT_EQ(at60.steps, 2 * kStepsPerSecond);
    EXPECT_GT(at60.x, 150);  // it did roll
    for (int hz : {30, 144, 240, 1000}) {
        const BallRun other = playTwoSeconds(hz);
        EXPECT_EQ(other.steps, at60.steps) << hz;
        EXPECT_EQ(stateHash(other), stateHash(at60)) << hz;
    }
}

TEST(PlaySessionTest, ShortFramesAddUpToSteps)
{
    PlaySession s(openBoard(), {100, 100});
    const int64_t third = kNanosecondsPerSecond / kStepsPerSecond / 3 + 1;  // a bit over a third of a step
    s.advance(third);
    s.advance(third);
    EXPECT_EQ(s.run().steps, 0);
    s.advance(third);
    EXPECT_EQ(s.run().steps, 1);
}

TEST(PlaySessionTest, LongFrameIsPlayedAsAQuarterSecondAndNegativeTimeAsNone)
{
    PlaySession s(openBoard(), {100, 100});
    s.advance(10 * kNanosecondsPerSecond);
    EXPECT_EQ(s.run().steps, kStepsPerSecond / 4);
    s.advance(-kNanosecondsPerSecond);
    EXPECT_EQ(s.run().steps, kStepsPerSecond / 4);
}

TEST(PlaySessionTest, PauseStopsTimeAndRestartGoesBackToTheStart)
{
    PlaySession s(openBoard(), {100, 100});
    const int64_t quarter = kNanosecondsPerSecond / 4;
    s.keyPressed(ArrowRight);
    s.advance(quarter);
    EXPECT_EQ(s.keyPressed(Pause), KeyAction::None);
    ASSERT_TRUE(s.paused());
    const uint64_t pausedAt = stateHash(s.run());
    s.advance(quarter);
    s.advance(quarter);
    EXPECT_EQ(stateHash(s.run()), pausedAt);
    s.keyPressed(Pause);
    s.advance(quarter);
    EXPECT_EQ(s.run().steps, kStepsPerSecond / 2);

    s.keyPressed(Pause);
    EXPECT_EQ(s.keyPressed(Restart), KeyAction::None);
    const PlaySession fresh(openBoard(), {100, 100});
    EXPECT_FALSE(s.paused());
    EXPECT_EQ(stateHash(s.run()), stateHash(fresh.run()));
    EXPECT_EQ(s.tilt(), (Tilt{1000, 0}));  // the key is still held
}

TEST(PlaySessionTest, EscapeAndF5LeaveAndNothingElseDoes)
{
    PlaySession s(openBoard(), {100, 100});
    for (PlayKey k : {ArrowLeft, ArrowRight, ArrowUp, ArrowDown, A, D, W, S, Restart, Pause})
        EXPECT_EQ(s.keyPressed(k), KeyAction::None) << static_cast<int>(k);
    EXPECT_EQ(s.keyPressed(Escape), KeyAction::Leave);
    EXPECT_EQ(s.keyPressed(F5), KeyAction::Leave);
}

TEST(PlaySessionTest, AnEndedRunStopsAndCannotBePaused)
{
    LevelData level;
    level.ballStart = {240, 100};
    level.goal = {240, 500};
    PlaySession s(level, level.ballStart);
    s.keyPressed(ArrowDown);
    for (int i = 0; i < 5 * 60 && s.run().outcome == Outcome::Running; ++i)
        s.advance(kNanosecondsPerSecond / 60);
    ASSERT_EQ(s.run().outcome, Outcome::Goal);
    const BallRun ended = s.run();
    s.advance(kNanosecondsPerSecond);
    EXPECT_EQ(stateHash(s.run()), stateHash(ended));
    s.keyPressed(Pause);
    EXPECT_FALSE(s.paused());
    s.keyPressed(Restart);
    EXPECT_EQ(s.run().outcome, Outcome::Running);
    EXPECT_EQ(s.run().steps, 0);
}

TEST(PlaySessionTest, DeviceTiltHasADeadZoneThenGrowsToFullAndKeepsItsSign)
{
    struct Case {
        double right, down;
        Tilt expected;
    };
    const double span = kDeviceFullTiltDegrees - kDeviceDeadZoneDegrees;
    for (const Case& c : std::vector<Case>{
             {0.0, 0.0, {0, 0}},
             {kDeviceDeadZoneDegrees, -kDeviceDeadZoneDegrees, {0, 0}},
             {kDeviceDeadZoneDegrees + span / 2, -(kDeviceDeadZoneDegrees + span / 4), {500, -250}},
             {kDeviceFullTiltDegrees, -kDeviceFullTiltDegrees, {kFullTilt, -kFullTilt}},
             {90.0, -180.0, {kFullTilt, -kFullTilt}},
         })
        EXPECT_EQ(tiltFromDevice(c.right, c.down), c.expected) << c.right << ", " << c.down;
}

TEST(PlaySessionTest, DeviceTiltRollsTheBallFromTheCalibratedRestAndKeysOverrideIt)
{
    PlaySession session(openBoard(), {100, 100});
    // Held at 40 degrees towards the player and made the rest position: level.
    session.deviceTilted(0.0, 40.0);
    session.calibrateDevice();
    EXPECT_EQ(session.tilt(), (Tilt{0, 0}));
    session.advance(kNanosecondsPerSecond / 4);
    EXPECT_EQ(session.run().x, 100.0);
    EXPECT_EQ(session.run().y, 100.0);

    // Tipped to the right of the rest position: the ball rolls right at once, without a ramp.
    session.deviceTilted(kDeviceFullTiltDegrees, 40.0);
    EXPECT_EQ(session.tilt(), (Tilt{kFullTilt, 0}));
    session.advance(kNanosecondsPerSecond / 4);
    EXPECT_GT(session.run().x, 100.0);
    EXPECT_EQ(session.run().y, 100.0);

    session.keyPressed(ArrowLeft);
    EXPECT_EQ(session.tilt(), (Tilt{-kFullTilt, 0}));
    session.keyReleased(ArrowLeft);
    EXPECT_EQ(session.tilt(), (Tilt{kFullTilt, 0}));
    // A reading that is not a number is no reading.
    session.deviceTilted(std::nan(""), 0.0);
    EXPECT_EQ(session.tilt(), (Tilt{kFullTilt, 0}));
}

TEST(PlaySessionTest, StartsWhereItIsTold)
{
    const PlaySession s(openBoard(), {380, 200});
    EXPECT_EQ(s.start(), (LevelPoint{380, 200}));
    EXPECT_EQ(s.run().x, 380);
    EXPECT_EQ(s.run().y, 200);
}

}  // namespace
}  // namespace varnolt::play
