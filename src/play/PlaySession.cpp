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

int32_t axis(uint32_t held, uint32_t negative, uint32_t positive)
{
    return ((held & positive) ? kFullTilt : 0) - ((held & negative) ? kFullTilt : 0);
}

}  // namespace

Tilt tiltFromKeys(uint32_t heldMask)
{
    return {axis(heldMask, kLeftKeys, kRightKeys), axis(heldMask, kUpKeys, kDownKeys)};
}

Tilt tiltToward(double ballX, double ballY, double pointerX, double pointerY)
{
    const double dx = pointerX - ballX, dy = pointerY - ballY;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0.0)
        return {};
    const double perPixel = kFullTilt / std::max(distance, kFullTiltDistance);
    auto component = [&](double d) {
        return std::clamp(static_cast<int32_t>(std::lround(d * perPixel)), -kFullTilt, kFullTilt);
    };
    return {component(dx), component(dy)};
}

Tilt tiltFromDevice(double rightDegrees, double downDegrees)
{
    auto component = [](double degrees) {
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
    buildWorld(level_, world_);
    run_ = startRun(world_, start_);
}

void PlaySession::advance(int64_t nanoseconds)
{
    if (paused_ || run_.outcome != Outcome::Running) {
        pending_ = 0;
        return;
    }
    pending_ += std::clamp<int64_t>(nanoseconds, 0, kMaxFrameNanoseconds) * kStepsPerSecond;
    while (pending_ >= kNanosecondsPerSecond && run_.outcome == Outcome::Running) {
        step(world_, tilt(), run_);
        pending_ -= kNanosecondsPerSecond;
    }
    if (run_.outcome != Outcome::Running)
        pending_ = 0;
}

KeyAction PlaySession::keyPressed(PlayKey key)
{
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
        heldKeys_ |= keyBit(key) & kTiltKeys;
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
    pointerHeld_ = true;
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

void PlaySession::releaseAll()
{
    heldKeys_ = 0;
    pointerHeld_ = false;
}

void PlaySession::deviceTilted(double rightDegrees, double downDegrees)
{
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

void PlaySession::restart()
{
    run_ = startRun(world_, start_);
    pending_ = 0;
    paused_ = false;
}

void PlaySession::togglePause()
{
    // An ended run has nothing to pause; its banner stays.
    if (run_.outcome == Outcome::Running)
        paused_ = !paused_;
    pending_ = 0;
}

Tilt PlaySession::tilt() const
{
    if (pointerHeld_)
        return tiltToward(run_.x, run_.y, pointerX_, pointerY_);
    if (deviceActive_ && (heldKeys_ & kTiltKeys) == 0)
        return tiltFromDevice(deviceRight_ - restRight_, deviceDown_ - restDown_);
    return tiltFromKeys(heldKeys_);
}

}  // namespace varnolt::play
