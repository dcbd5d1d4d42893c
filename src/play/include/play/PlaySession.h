#pragma once
// One run of the play mode as the player drives it: the world and the run, the fixed-step
// accumulator that turns frame times into steps, the tilt from held keys or a held pointer,
// restart and pause, and the record of the tilt each step was given. It reads no clock: the
// caller hands it the time that passed.

#include <cstdint>
#include <vector>

#include "level/LevelData.h"
#include "play/PlayControls.h"
#include "play/PlayWorld.h"
#include "play/TiltScript.h"

namespace varnolt::play {

// The keys play answers to. Arrows and W A S D tilt while held (two of them make a diagonal),
// Fine (Shift) held makes their tilt fine; R restarts, P pauses, Esc and F5 (with Shift too) leave.
enum class PlayKey : uint8_t {
    ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
    A, D, W, S,
    Restart, Pause, Escape, F5,
    Fine,
};

enum class KeyAction { None, Leave };

constexpr uint32_t keyBit(PlayKey k)
{
    return 1u << static_cast<uint32_t>(k);
}

// How far the keys have tilted the board: per axis -kKeyRampSteps..kKeyRampSteps, one step of
// play moving each axis by one toward where the held keys ask for.
struct KeyRamp {
    int32_t x = 0, y = 0;
    friend bool operator==(const KeyRamp&, const KeyRamp&) = default;
};
// The ramp one step on under the keys held: toward full tilt (kFineTilt with Fine held) on each
// axis a key is held for, toward none on the others.
KeyRamp rampKeys(KeyRamp ramp, uint32_t heldMask);
// The tilt of a ramp, rounded to the nearest unit.
Tilt tiltOf(KeyRamp ramp);

// Toward the pointer from a ball at (ballX, ballY) moving at (vx, vy) pixels/s, so that it comes
// to rest there (see kPointerDamping), cut to full tilt keeping its direction.
Tilt tiltToward(double ballX, double ballY, double vx, double vy, double pointerX, double pointerY);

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
    // paused or after the run has ended (the steps of time after the end are counted apart).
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

    // The tilt the next step gets: the pointer's while the button is held, else the device's
    // while it reports and no tilt key is held, else the keys'.
    Tilt tilt() const;
    const BallRun& run() const { return run_; }
    bool paused() const { return paused_; }
    const LevelData& level() const { return level_; }
    LevelPoint start() const { return start_; }
    // Steps of time since the run ended (for the picture's fall into a hole), 0 while it runs;
    // counted up to a minute.
    int32_t stepsSinceEnd() const { return stepsSinceEnd_; }
    // Whether the player has touched a key or the button since play began (hints step aside).
    bool hadInput() const { return hadInput_; }

    // The tilt every step of this run was given, as the changes a tilt script holds (none before
    // the first tilt: the steps before it had none): replayed from start(), it gives this run
    // step for step. A restart begins a new record.
    const std::vector<TiltChange>& appliedTilts() const { return applied_.changes; }
    const TiltScript& appliedScript() const { return applied_; }

private:
    void takeStep();

    LevelData level_;
    PlayWorld world_;
    LevelPoint start_;
    BallRun run_;
    TiltScript applied_;
    // Time not yet stepped, in units of 1 / (240 * 10^9) s, so frame times add up exactly.
    int64_t pending_ = 0;
    uint32_t heldKeys_ = 0;
    KeyRamp ramp_;
    bool pointerHeld_ = false;
    double pointerX_ = 0, pointerY_ = 0;
    bool paused_ = false;
    bool deviceActive_ = false;
    double deviceRight_ = 0, deviceDown_ = 0;
    double restRight_ = 0, restDown_ = 0;
    bool hadInput_ = false;
    int32_t stepsSinceEnd_ = 0;
};

}  // namespace varnolt::play
