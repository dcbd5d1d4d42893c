#pragma once
// Every number of how the player's inputs become a tilt, with its unit and the reason for its
// value (the ball's physics under a tilt is in PlayConstants.h). Chosen by playing levels 1, 5
// and 10 of the examples with the keys and the mouse.

#include <cstdint>

#include "play/PlayWorld.h"

namespace varnolt::play {

// A held tilt key takes its axis from none to full tilt in this many steps (1/3 s), and a
// released one back to none in as many: a tap gives a nudge, a hold the whole slope.
inline constexpr int32_t kKeyRampSteps = 80;
// Shift held: the keys tilt at most this much (of 1000), for fine work near a hole.
inline constexpr int32_t kFineTilt = 350;
static_assert(kFineTilt * kKeyRampSteps % kFullTilt == 0, "fine tilt is a whole number of ramp steps");

// The pointer's tilt steers the ball's velocity toward one that brings it to rest at the
// pointer: toward the pointer at kPointerApproachRate per pixel of the way, but never faster
// than braking at kPointerBraking would stop it in time. The tilt is kPointerDamping per
// pixel/s of the difference, at most full tilt: the part against the ball's own velocity is the
// damping that keeps it from swinging round the pointer.
inline constexpr double kPointerApproachRate = 4.0;  // (pixels/s) per pixel, near the pointer
inline constexpr double kPointerBraking = 800.0;      // pixels/s², two thirds of full tilt's pull
inline constexpr double kPointerDamping = 8.0;        // tilt per pixel/s

// A frame longer than this (a stalled window, a debugger) is played as this long, so the ball
// never jumps far in one frame.
inline constexpr int64_t kMaxFrameNanoseconds = 250'000'000;
inline constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

}  // namespace varnolt::play
