// The player's session: the keys' tilt ramping up and back, fine tilt, the pointer's tilt that
// brings the ball to rest at the pointer, the fixed-step accumulator (the frame rate never
// changes the run), the record of the tilt applied, pause, restart and the ways out.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/PlaySession.h"
#include "play/Replay.h"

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

// The keys held for as long as the ramp takes: the tilt they leave, each axis full one way, the
// other, or none.
TEST(PlaySessionTest, HeldKeysRampToFullTiltAlongTheirAxes)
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
        {"restart, pause and fine do not tilt", {Restart, Pause, Fine}, {0, 0}},
    };
    for (const KeyCase& c : cases) {
        KeyRamp ramp;
        for (int32_t step = 0; step < kKeyRampSteps; ++step)
            ramp = rampKeys(ramp, held(c.keys));
        EXPECT_EQ(tiltOf(ramp), c.tilt) << c.name;
    }
}

// A step's time rounded up, so each advance by it takes exactly one step.
constexpr int64_t kOneStep = (kNanosecondsPerSecond + kStepsPerSecond - 1) / kStepsPerSecond;

// Plays `s` for `seconds` in frames of a 60 Hz display.
void hold(PlaySession& s, double seconds)
{
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
        s.advance(kNanosecondsPerSecond / 60);
}

// Steps `s` one step at a time until `done` or `limit` steps, returning the steps taken.
template <typename Done>
int32_t stepUntil(PlaySession& s, Done&& done, int32_t limit = 4 * kStepsPerSecond)
{
    int32_t n = 0;
    for (; n < limit && !done(); ++n)
        s.advance(kOneStep);
    return n;
}

TEST(PlaySessionTest, KeysRampTheTiltUpAndBackOverAThirdOfASecond)
{
    struct Case {
        const char* name;
        std::initializer_list<PlayKey> keys;
        Tilt top;            // where the tilt settles while the keys are held
        int32_t stepsToTop;  // steps from the press until it gets there
    };
    constexpr int32_t kFineSteps = kFineTilt * kKeyRampSteps / kFullTilt;
    const Case cases[] = {
        {"right", {ArrowRight}, {1000, 0}, kKeyRampSteps},
        {"W", {W}, {0, -1000}, kKeyRampSteps},
        {"diagonal", {ArrowDown, A}, {-1000, 1000}, kKeyRampSteps},
        {"fine", {Fine, ArrowLeft}, {-kFineTilt, 0}, kFineSteps},
        {"fine diagonal", {S, D, Fine}, {kFineTilt, kFineTilt}, kFineSteps},
    };
    EXPECT_NEAR(secondsOf(kKeyRampSteps), 1.0 / 3, 0.01);
    for (const Case& c : cases) {
        LevelData level = openBoard();
        level.wallCount = 0;  // nothing to stop the ball while the tilt is watched
        PlaySession s(level, {240, 320});
        for (PlayKey k : c.keys)
            s.keyPressed(k);
        Tilt last;
        const int32_t up = stepUntil(s, [&] {
            // Never a jump: each step moves each axis by at most one ramp step's share.
            EXPECT_LE(std::abs(s.tilt().x - last.x), kFullTilt / kKeyRampSteps + 1) << c.name;
            EXPECT_LE(std::abs(s.tilt().y - last.y), kFullTilt / kKeyRampSteps + 1) << c.name;
            last = s.tilt();
            return s.tilt() == c.top;
        });
        EXPECT_EQ(up, c.stepsToTop) << c.name;
        hold(s, 0.5);
        EXPECT_EQ(s.tilt(), c.top) << c.name << ": holding keeps it there";
        for (PlayKey k : c.keys)
            s.keyReleased(k);
        EXPECT_EQ(stepUntil(s, [&] { return s.tilt() == Tilt{}; }), c.stepsToTop) << c.name;
    }
}

TEST(PlaySessionTest, ATapNudgesAndAReversalPassesThroughNone)
{
    PlaySession s(openBoard(), {100, 100});
    s.keyPressed(ArrowRight);
    s.advance(kNanosecondsPerSecond / 20);  // 50 ms: 12 steps
    EXPECT_EQ(s.tilt(), (Tilt{150, 0}));
    s.keyReleased(ArrowRight);
    s.keyPressed(ArrowLeft);
    bool passedNone = false;
    stepUntil(s, [&] {
        passedNone = passedNone || s.tilt() == Tilt{};
        return s.tilt().x == -kFullTilt;
    });
    EXPECT_TRUE(passedNone);
    // Shift pressed at full tilt eases it down to fine, released eases it back up.
    s.keyPressed(Fine);
    EXPECT_EQ(stepUntil(s, [&] { return s.tilt().x == -kFineTilt; }),
              kKeyRampSteps - kFineTilt * kKeyRampSteps / kFullTilt);
    s.keyReleased(Fine);
    stepUntil(s, [&] { return s.tilt().x == -kFullTilt; });
    EXPECT_EQ(s.tilt(), (Tilt{-kFullTilt, 0}));
}

TEST(PlaySessionTest, PointerTiltPointsAtThePointerAndBrakesABallComingAtIt)
{
    EXPECT_EQ(tiltToward(240, 320, 0, 0, 240, 320), (Tilt{}));
    struct Case {
        double dx, dy, vx, vy;
        bool towardPointer;  // the tilt points at the pointer (else against the velocity)
    };
    const Case cases[] = {
        {1, 0, 0, 0, true},      {0, -3, 0, 0, true},    {150, 0, 0, 0, true},
        {-300, 400, 0, 0, true}, {100, 100, 0, 0, true}, {20, 0, 600, 0, false},
        {0, 40, 0, 800, false},
    };
    for (const Case& c : cases) {
        const Tilt t = tiltToward(240, 320, c.vx, c.vy, 240 + c.dx, 320 + c.dy);
        const double length = std::hypot(t.x, t.y);
        EXPECT_LE(length, kFullTilt + 1) << c.dx << ',' << c.dy;
        ASSERT_GT(length, 0) << c.dx << ',' << c.dy;
        const double along = (t.x * c.dx + t.y * c.dy) / (length * std::hypot(c.dx, c.dy));
        if (c.towardPointer)
            EXPECT_GT(along, 0.999) << c.dx << ',' << c.dy;
        else
            EXPECT_LT(along, -0.9) << c.dx << ',' << c.dy << ": a ball this fast this near is braked";
    }
    // Far enough away a ball at rest gets full tilt.
    const Tilt far = tiltToward(0, 0, 0, 0, 120, 160);
    EXPECT_NEAR(std::hypot(far.x, far.y), 1000, 1);
}

TEST(PlaySessionTest, ABallSentToThePointerStopsThereWithoutSwingingPast)
{
    struct Case {
        double fromX, fromY, dx, dy;
    };
    // 160 pixels away in each direction and on the diagonal, nearer and farther; all clear of
    // the edges.
    const Case cases[] = {
        {100, 400, 160, 0},  {400, 400, -160, 0}, {240, 200, 0, 160}, {240, 560, 0, -160},
        {100, 360, 113, 113}, {300, 400, 20, 0},  {100, 380, 60, 0},  {100, 360, 250, 0},
    };
    LevelData level = openBoard();
    level.wallCount = 0;
    for (const Case& c : cases) {
        PlaySession s(level, {static_cast<int32_t>(c.fromX), static_cast<int32_t>(c.fromY)});
        const double px = c.fromX + c.dx, py = c.fromY + c.dy;
        const double distance = std::hypot(c.dx, c.dy);
        s.pointerPressed(px, py);
        double overshoot = 0, lateError = 0;
        for (int32_t i = 1; i <= 4 * kStepsPerSecond; ++i) {
            s.advance(kOneStep);
            const BallRun& r = s.run();
            const double along = ((r.x - c.fromX) * c.dx + (r.y - c.fromY) * c.dy) / distance;
            overshoot = std::max(overshoot, along - distance);
            if (i >= kStepsPerSecond)
                lateError = std::max(lateError, std::hypot(r.x - px, r.y - py));
        }
        EXPECT_LE(overshoot, 10.0) << c.dx << ',' << c.dy;
        if (distance <= 160)
            EXPECT_LE(lateError, 2.0) << c.dx << ',' << c.dy << ": within 2 pixels from 1 s on";
        else
            EXPECT_LE(std::hypot(s.run().x - px, s.run().y - py), 2.0) << c.dx << ',' << c.dy << ": there in the end";
    }
}

TEST(PlaySessionTest, KeyReleasedOnlyStopsItsOwnTilt)
{
    PlaySession s(openBoard(), {100, 100});
    s.keyPressed(ArrowLeft);
    s.keyPressed(A);
    s.keyReleased(A);
    hold(s, 0.5);
    EXPECT_EQ(s.tilt(), (Tilt{-1000, 0}));
    s.keyPressed(ArrowDown);
    hold(s, 0.5);
    EXPECT_EQ(s.tilt(), (Tilt{-1000, 1000}));
    s.releaseAll();
    hold(s, 0.5);
    EXPECT_EQ(s.tilt(), (Tilt{0, 0}));
}

TEST(PlaySessionTest, HeldPointerOverridesKeysAndFollowsTheBall)
{
    PlaySession s(openBoard(), {100, 100});
    s.keyPressed(ArrowUp);
    s.pointerPressed(200, 100);
    EXPECT_EQ(s.tilt(), (Tilt{1000, 0}));
    hold(s, 0.5);
    // The ball rolled toward the pointer, so the same pointer tilts less.
    ASSERT_GT(s.run().x, 100);
    EXPECT_LT(s.tilt().x, 1000);
    s.pointerReleased();
    EXPECT_EQ(s.tilt(), (Tilt{0, -1000}));
}

TEST(PlaySessionTest, TheAppliedTiltReplaysTheRunExactly)
{
    // Keys, fine tilt, the pointer, frames of uneven length: whatever drove the run, its record
    // as a tilt script gives it again step for step.
    PlaySession s(openBoard(), {100, 100});
    const int64_t frames[] = {16'666'667, 4'000'000, 33'000'000, 16'666'666, 1'000'000};
    int frame = 0;
    auto play = [&](int count) {
        for (int i = 0; i < count; ++i)
            s.advance(frames[frame++ % 5]);
    };
    s.keyPressed(ArrowRight);
    play(20);
    s.keyPressed(Fine);
    s.keyPressed(S);
    play(15);
    s.keyReleased(ArrowRight);
    s.pointerPressed(250, 200);
    play(25);
    s.pointerMoved(300, 260);
    play(10);
    s.pointerReleased();
    s.keyReleased(Fine);
    play(20);
    ASSERT_EQ(s.run().outcome, Outcome::Running);
    ASSERT_GT(s.appliedTilts().size(), 50u);
    EXPECT_EQ(s.appliedTilts().front().tick, 0);

    PlayWorld world;
    buildWorld(s.level(), world);
    const ScriptParseResult text = parseTiltScript(formatTiltScript(s.appliedScript()));
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.script.changes, s.appliedTilts());
    const BallRun again = replay(world, s.start(), text.script, s.run().steps);
    EXPECT_EQ(again.steps, s.run().steps);
    EXPECT_EQ(stateHash(again), stateHash(s.run()));

    s.restart();
    EXPECT_TRUE(s.appliedTilts().empty());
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
    // The key is still held: the tilt ramps up again from none.
    EXPECT_EQ(s.tilt(), (Tilt{0, 0}));
    hold(s, 0.5);
    EXPECT_EQ(s.tilt(), (Tilt{1000, 0}));
}

TEST(PlaySessionTest, EscapeAndF5LeaveAndNothingElseDoes)
{
    PlaySession s(openBoard(), {100, 100});
    EXPECT_FALSE(s.hadInput());
    for (PlayKey k : {ArrowLeft, ArrowRight, ArrowUp, ArrowDown, A, D, W, S, Restart, Pause, Fine})
        EXPECT_EQ(s.keyPressed(k), KeyAction::None) << static_cast<int>(k);
    EXPECT_TRUE(s.hadInput());
    EXPECT_EQ(s.keyPressed(Escape), KeyAction::Leave);
    EXPECT_EQ(s.keyPressed(F5), KeyAction::Leave);  // Fine (Shift) still held: Shift+F5 leaves too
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

    // A tilt key takes over from the device at once, with the keys' ramp from level.
    session.keyPressed(ArrowLeft);
    EXPECT_EQ(session.tilt(), (Tilt{0, 0}));
    session.advance(kNanosecondsPerSecond / 4);
    EXPECT_LT(session.tilt().x, 0);
    EXPECT_EQ(session.tilt().y, 0);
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
