#pragma once
// Every number the ball's physics runs on, with its unit and the reason for its value. The
// values make a tilt-ball game's feel, not any game's own physics: full tilt rolls the ball
// from rest across the canvas height (590 pixels between the edges) in about a second.

#include <cstdint>

#include "level/LevelGeometry.h"
#include "play/PlayWorld.h"

namespace varnolt::play {

// Seconds per step (1/240 s): fixed, so a run never depends on the display's frame rate.
inline constexpr double kStepSeconds = 1.0 / kStepsPerSecond;

// Acceleration along a slope at full tilt, pixels/s², before rolling takes its share.
inline constexpr double kFullTiltAcceleration = 1680.0;
// A solid ball rolling without slipping accelerates at 5/7 of a sliding one: part of the pull
// goes into spinning it up.
inline constexpr double kRollingFactor = 5.0 / 7.0;
// What one unit of tilt (of 1000) adds to the speed each second, pixels/s² (1.2 at full tilt
// gives 1200 pixels/s²: 590 pixels from rest in about a second).
inline constexpr double kAccelerationPerTilt = kFullTiltAcceleration * kRollingFactor / kFullTilt;

// Drag proportional to the speed, per second: the fraction of the speed lost each second.
// Small, so full tilt still feels like falling; it sets a terminal speed above the cap.
inline constexpr double kDamping = 0.5;
// Rolling resistance, pixels/s², against the motion: it stops a ball on a level board in a few
// seconds instead of never, and a tilt below 2% of full does not start a ball at rest.
inline constexpr double kRollingResistance = 24.0;

// Share of the speed into a wall or a canvas edge that comes back out of it.
inline constexpr double kRestitution = 0.5;
// Below this speed into a wall, pixels/s, the ball does not bounce but stays against it:
// without it a ball pressed into a wall by the tilt would bounce forever in ever smaller hops.
inline constexpr double kRestSpeed = 40.0;

// A guard on the speed, pixels/s: 6.25 pixels per step, a quarter of the ball's radius, which
// bounds how far a step reaches (the broad phase below). Tilt alone does not get there on the
// canvas (about 985 pixels/s straight down it at full tilt, 1224 corner to corner).
inline constexpr double kMaxSpeed = 1500.0;
// The farthest the centre moves in one step, pixels: the reach of the broad phase.
inline constexpr double kMaxStepTravel = kMaxSpeed * kStepSeconds;

// Gap left between the ball and a wall it stops against, pixels (a power of two, so exact):
// rounding in the next step's sweep then starts from outside the wall, never from inside.
inline constexpr double kContactGap = 1.0 / 1024;
// Contacts handled within one step (a bounce, then a slide along a second wall, ...). What is
// left of the step after the last one is dropped: the ball is wedged in a corner.
inline constexpr int32_t kMaxContactsPerStep = 4;

// The canvas edges hold the ball's centre inside these (the whole disc stays on the canvas).
inline constexpr double kMinX = kBallMinX, kMaxX = kBallMaxX;
inline constexpr double kMinY = kBallMinY, kMaxY = kBallMaxY;
inline constexpr double kRadius = kBallRadius;

}  // namespace varnolt::play
