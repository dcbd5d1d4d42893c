#pragma once
// Random play: the input is a level file (any text the reader takes), a start (the level's or
// any point), then a tilt script as held tilts, run for up to five simulated seconds. At every
// step the ball must be inside the canvas limits, overlap no wall (unless it started inside one
// with no free point anywhere, when it must not move), have finite speed no faster than the
// cap, and an ended run must sit within reach of its hole or the goal. Run twice, the same
// input gives the same steps and state hash.

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnolt::fuzz {

// Empty when every rule held, otherwise what broke and at which step.
std::string checkPlay(const uint8_t* data, size_t size);

}  // namespace varnolt::fuzz
