#pragma once
// The collision queries of the ball: a disc moving along a straight segment against a
// rectangle (a wall) and a point's reach (a hole, the goal). Pure functions over plain values.

#include "play/PlayWorld.h"

namespace varnolt::play {

// The first contact of a disc moving from p to p + d (fractions t in [0, 1] of the segment).
struct SweepHit {
    bool hit = false;
    double t = 1.0;          // fraction of the segment at the contact
    double nx = 0, ny = 0;   // unit normal of the contact, from the wall toward the disc
};

// A disc of `radius` centred at (px, py), moving by (dx, dy), against the closed rectangle
// `box`. Touching is not overlapping: a disc just touching the box hits it only when it moves
// into it (t = 0), and one moving along it or away from it does not hit.
SweepHit sweepDiscBox(double px, double py, double dx, double dy, double radius, const WallBox& box);

// True when the disc overlaps the rectangle (its centre closer than `radius` to it).
bool discOverlapsBox(double x, double y, double radius, const WallBox& box);

// The first fraction t in [0, 1] at which the point p + t d comes closer than `reach` to
// (cx, cy), or a negative value when it does not.
double reachFraction(double px, double py, double dx, double dy, double cx, double cy, double reach);

// True when some point of the segment from p to q comes to `reach` of (cx, cy) or nearer
// (captured, LimitRules.h). Decided on the exact values of the inputs, not on rounded distances,
// for points of the canvas (whose coordinates are multiples of 2^-48), whole-number centres and
// reaches; anything else is decided in doubles.
bool segmentReaches(double px, double py, double qx, double qy, double cx, double cy, double reach);

}  // namespace varnolt::play
