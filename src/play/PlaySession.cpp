/*
 * Plays one run: input calls only store what is held or read, and advance() turns the time passed
 * into fixed steps. Each step moves the key ramp, picks one tilt from pointer, device or keys,
 * notes it in applied_ if it changed, and hands it to step(). Since input takes effect only at a
 * step, the run depends on which steps saw which tilt, not on the frame rate itself. Pausing and
 * restarting drop the time not yet stepped.
 */
#include "play/PlaySession.h"

#include <algorithm>
#include <cmath>

namespace varnolt::play {

namespace {

constexpr uint32_t kLeftKeys = keyBit(PlayKey::ArrowLeft) | keyBit(PlayKey::A);
constexpr uint32_t kRightKeys = keyBit(PlayKey::ArrowRight) | keyBit(PlayKey::D);
constexpr uint32_t kUpKeys = keyBit(PlayKey::ArrowUp) | keyBit(PlayKey::W);
constexpr uint32_t kDownKeys = keyBit(PlayKey::ArrowDown) | keyBit(PlayKey::S);
constexpr uint32_t kTiltKeys = kLeftKeys | kRightKeys | kUpKeys | kDownKeys;
constexpr uint32_t kHeldKeys = kTiltKeys | keyBit(PlayKey::Fine);
// The ramp position that stands for kFineTilt. Multiplying before dividing keeps the integer
// division from cutting off early.
constexpr int32_t kFineRampSteps = kFineTilt * kKeyRampSteps / kFullTilt;

// Opposite keys held together cancel out to 0.
int32_t direction(uint32_t held, uint32_t negative, uint32_t positive)
{
    return ((held & positive) ? 1 : 0) - ((held & negative) ? 1 : 0);
}

// Moves one unit per step, so a released key fades out as gradually as a pressed one builds up.
int32_t rampAxis(int32_t now, int32_t towards)
{
    return now < towards ? now + 1 : now > towards ? now - 1 : now;
}

int32_t tiltOfRampAxis(int32_t r)
{
    // Rounded half away from zero, so the two directions mirror each other.
    const int32_t scaled = r * kFullTilt;
    const int32_t half = kKeyRampSteps / 2;
    return scaled >= 0 ? (scaled + half) / kKeyRampSteps : -((-scaled + half) / kKeyRampSteps);
}

}  // namespace

// Meant for one call per step. Pressing Fine beyond the fine limit brings the ramp back a unit at
// a time, without a jump.
KeyRamp rampKeys(KeyRamp ramp, uint32_t heldMask)
{
    const int32_t full = (heldMask & keyBit(PlayKey::Fine)) ? kFineRampSteps : kKeyRampSteps;
    return {rampAxis(ramp.x, direction(heldMask, kLeftKeys, kRightKeys) * full),
            rampAxis(ramp.y, direction(heldMask, kUpKeys, kDownKeys) * full)};
}

Tilt tiltOf(KeyRamp ramp)
{
    return {tiltOfRampAxis(ramp.x), tiltOfRampAxis(ramp.y)};
}

// Steers by velocity: it works out the speed wanted towards the pointer, then tilts in proportion
// to the difference from the present speed, so a ball that is too fast gets braked.
Tilt tiltToward(double ballX, double ballY, double vx, double vy, double pointerX, double pointerY)
{
    const double ex = pointerX - ballX, ey = pointerY - ballY;
    const double distance = std::sqrt(ex * ex + ey * ey);
    double wantX = 0, wantY = 0;
    if (distance > 0) {
        // The root is the highest speed from which a constant braking still stops within the
        // distance: braking 100 over 50 pixels allows 100. Close to the pointer the linear term is
        // the smaller one and eases the ball in.
        const double speed = std::min(kPointerApproachRate * distance, std::sqrt(2 * kPointerBraking * distance));
        wantX = ex / distance * speed;
        wantY = ey / distance * speed;
    }
    const double ux = kPointerDamping * (wantX - vx), uy = kPointerDamping * (wantY - vy);
    const double length = std::sqrt(ux * ux + uy * uy);
    // Both components shrink by one factor, which keeps the direction: (3, 4) times full tilt
    // becomes (0.6, 0.8) of it.
    const double kept = length > kFullTilt ? kFullTilt / length : 1.0;
    auto component = [&](double u) {
        return std::clamp(static_cast<int32_t>(std::lround(u * kept)), -kFullTilt, kFullTilt);
    };
    return {component(ux), component(uy)};
}

Tilt tiltFromDevice(double rightDegrees, double downDegrees)
{
    auto component = [](double degrees) {
        // Measuring from the edge of the dead zone lets the tilt grow from zero there: 13.25
        // degrees leaves 11.75 of 23.5, half of full tilt.
        const double beyond = std::abs(degrees) - kDeviceDeadZoneDegrees;
        if (!(beyond > 0.0))
            return 0;
        const double share = std::min(beyond / (kDeviceFullTiltDegrees - kDeviceDeadZoneDegrees), 1.0);
        const int32_t value = static_cast<int32_t>(std::lround(share * kFullTilt));
        return degrees < 0 ? -value : value;
    };
    return {component(rightDegrees), component(downDegrees)};
}

PlaySession::PlaySession(const LevelData& level, LevelPoint start) : level_(level), start_(start)
{
    // The world has to be built first, as startRun() tests the start against its walls.
    buildWorld(level_, world_);
    run_ = startRun(world_, start_);
}

void PlaySession::takeStep()
{
    ramp_ = rampKeys(ramp_, heldKeys_);
    const Tilt t = tilt();
    // Only changes are stored, and an empty list stands for a level tilt. run_.steps is read
    // before step() raises it, so the entry carries the number of the first step with this tilt.
    if (applied_.changes.empty() ? t != Tilt{} : applied_.changes.back().tilt != t)
        applied_.changes.push_back({run_.steps, t});
    step(world_, t, run_);
}

void PlaySession::advance(int64_t nanoseconds)
{
    if (paused_) {
        pending_ = 0;
        return;
    }
    // Scaling the time instead of dividing it loses nothing: at 240 steps a second, 16,666,667 ns
    // becomes 4,000,000,080, which is four steps with 80 left over. Negative time counts as none.
    pending_ += std::clamp<int64_t>(nanoseconds, 0, kMaxFrameNanoseconds) * kStepsPerSecond;
    while (pending_ >= kNanosecondsPerSecond && run_.outcome == Outcome::Running) {
        takeStep();
        pending_ -= kNanosecondsPerSecond;
    }
    if (run_.outcome != Outcome::Running) {
        // Time after the end moves only the picture on (the ball sinking into its hole).
        constexpr int32_t kEndCount = 60 * kStepsPerSecond;
        // The cap stops the count at 60 seconds' worth of steps, however long the ended run stays
        // open.
        stepsSinceEnd_ = static_cast<int32_t>(
            std::min<int64_t>(kEndCount, stepsSinceEnd_ + pending_ / kNanosecondsPerSecond));
        pending_ %= kNanosecondsPerSecond;
    }
}

KeyAction PlaySession::keyPressed(PlayKey key)
{
    hadInput_ = true;
    switch (key) {
    case PlayKey::Escape:
    case PlayKey::F5:
        return KeyAction::Leave;
    case PlayKey::Restart:
        restart();
        break;
    case PlayKey::Pause:
        togglePause();
        break;
    default:
        // The mask keeps keys that are not held for an effect out of heldKeys_.
        heldKeys_ |= keyBit(key) & kHeldKeys;
        break;
    }
    return KeyAction::None;
}

void PlaySession::keyReleased(PlayKey key)
{
    heldKeys_ &= ~keyBit(key);
}

void PlaySession::pointerPressed(double x, double y)
{
    hadInput_ = true;
    pointerHeld_ = true;
    // Stores the position with the press, so the next step does not steer to an older one.
    pointerMoved(x, y);
}

void PlaySession::pointerMoved(double x, double y)
{
    pointerX_ = x;
    pointerY_ = y;
}

void PlaySession::pointerReleased()
{
    pointerHeld_ = false;
}

// ramp_ is left alone, so a tilt from the keys fades over the next steps.
void PlaySession::releaseAll()
{
    heldKeys_ = 0;
    pointerHeld_ = false;
}

void PlaySession::deviceTilted(double rightDegrees, double downDegrees)
{
    // A reading with either value not finite is dropped whole, and the one before it stays in
    // force.
    if (!std::isfinite(rightDegrees) || !std::isfinite(downDegrees))
        return;
    deviceActive_ = true;
    deviceRight_ = rightDegrees;
    deviceDown_ = downDegrees;
}

void PlaySession::calibrateDevice()
{
    restRight_ = deviceRight_;
    restDown_ = deviceDown_;
}

// Held keys, the pointer and the device's rest position survive, so a key still down tilts the new
// run at once, its ramp starting from zero.
void PlaySession::restart()
{
    run_ = startRun(world_, start_);
    applied_.changes.clear();
    ramp_ = {};
    pending_ = 0;
    paused_ = false;
    stepsSinceEnd_ = 0;
}

void PlaySession::togglePause()
{
    // An ended run has nothing to pause; its banner stays.
    if (run_.outcome == Outcome::Running)
        paused_ = !paused_;
    pending_ = 0;
}

// The pointer goes before the device, and the device before the keys. With a device active,
// releasing the last tilt key hands over at once, without waiting for the ramp to run down.
Tilt PlaySession::tilt() const
{
    if (pointerHeld_)
        return tiltToward(run_.x, run_.y, run_.vx, run_.vy, pointerX_, pointerY_);
    if (deviceActive_ && (heldKeys_ & kTiltKeys) == 0)
        return tiltFromDevice(deviceRight_ - restRight_, deviceDown_ - restDown_);
    return tiltOf(ramp_);
}

}  // namespace varnolt::play
