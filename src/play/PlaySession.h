#pragma once
// One run of the play mode as the player drives it: the world and the run, the fixed-step
// accumulator that turns frame times into steps, the tilt from held keys or a held pointer,
// restart and pause. It reads no clock: the caller hands it the time that passed.

#include <cstdint>

#include "level/LevelData.h"
#include "play/PlayWorld.h"

namespace varnolt::play {

// The keys play answers to. Arrows and W A S D tilt while held (two of them make a diagonal);
// R restarts, P pauses, Esc and F5 leave.
enum class PlayKey : uint8_t {
    ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
    A, D, W, S,
    Restart, Pause, Escape, F5,
};

enum class KeyAction { None, Leave };

constexpr uint32_t keyBit(PlayKey k)
{
    return 1u << static_cast<uint32_t>(k);
}

// The pointer tilts fully once it is this far from the ball's centre, in canvas pixels.
inline constexpr double kFullTiltDistance = 200.0;
// A frame longer than this (a stalled window, a debugger) is played as this long, so the ball
// never jumps far in one frame.
inline constexpr int64_t kMaxFrameNanoseconds = 250'000'000;
inline constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

// The tilt of the tilt keys held (a keyBit each): each axis full one way, the other, or none.
Tilt tiltFromKeys(uint32_t heldMask);
// Toward the pointer, in proportion to its distance from the ball, full at kFullTiltDistance.
Tilt tiltToward(double ballX, double ballY, double pointerX, double pointerY);

// A phone held tilted: the angle in degrees away from the rest position that gives full tilt,
// and the angle around the rest position that counts as level, so that a hand's tremble does
// not roll the ball.
inline constexpr double kDeviceFullTiltDegrees = 25.0;
inline constexpr double kDeviceDeadZoneDegrees = 1.5;

// The tilt of a device `rightDegrees` to the right and `downDegrees` towards the bottom of the
// screen from its rest position: nothing within the dead zone, then in proportion up to full.
Tilt tiltFromDevice(double rightDegrees, double downDegrees);

class PlaySession {
public:
    // The ball starts at `start` (the level's ballStart, or another point for this run only).
    PlaySession(const LevelData& level, LevelPoint start);

    // `nanoseconds` of real time have passed: runs every step that became due, none while
    // paused or after the run has ended.
    void advance(int64_t nanoseconds);

    KeyAction keyPressed(PlayKey key);
    void keyReleased(PlayKey key);
    // The left button, at canvas coordinates.
    void pointerPressed(double x, double y);
    void pointerMoved(double x, double y);
    void pointerReleased();
    // Keys and button released elsewhere (the window lost the keyboard) no longer tilt.
    void releaseAll();
    // A reading of the device's tilt sensor, applied as it comes (no ramp as for keys). It tilts
    // the ball while neither the pointer nor a tilt key is held. The rest position is the one of
    // the last calibrateDevice(), level at first.
    void deviceTilted(double rightDegrees, double downDegrees);
    // The latest reading becomes the rest position: the player's way of holding the phone.
    void calibrateDevice();

    void restart();
    void togglePause();

    // The tilt the next step gets: the pointer's while the button is held, else the keys'.
    Tilt tilt() const;
    const BallRun& run() const { return run_; }
    bool paused() const { return paused_; }
    const LevelData& level() const { return level_; }
    LevelPoint start() const { return start_; }

private:
    LevelData level_;
    PlayWorld world_;
    LevelPoint start_;
    BallRun run_;
    // Time not yet stepped, in units of 1 / (240 * 10^9) s, so frame times add up exactly.
    int64_t pending_ = 0;
    uint32_t heldKeys_ = 0;
    bool pointerHeld_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    bool paused_ = false;
    bool deviceActive_ = false;
    double deviceRight_ = 0, deviceDown_ = 0;
    double restRight_ = 0, restDown_ = 0;
};

}  // namespace varnolt::play
