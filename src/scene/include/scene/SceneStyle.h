#pragma once
// The look of the level's items that other pictures drawn over the scene (play, diff) keep, so
// an item reads as the same thing in every picture.

#include <cstdint>

namespace varnolt {

// Packed 0x00BBGGRR, as pens take it.
inline constexpr uint32_t kBallColour = 0x00F08040;
// The width of the ball's, the holes' and the goal's rings.
inline constexpr int32_t kOutlineWidth = 5;

}  // namespace varnolt
