#pragma once
// Random editing: the input is a level file followed by a sequence of stylus presses, moves and
// releases, mode changes, keys, wheel turns, grid settings, level switches, undo and redo,
// replayed on the editor. After every event the editor's rules must hold: counts within 0..100,
// editMode 0..5, dragState Idle after each release, items added or removed only at a release
// and in order, walls the editor made or resized in order and at least 8 x 8, the ball start,
// the goal and each hole, once moved (or placed on the grid), within their limits, currentLevel
// 1..32, and no undo or redo in the middle of a gesture.

#include <cstddef>
#include <cstdint>
#include <string>

namespace varnolt::fuzz {

// Empty when every rule held, otherwise what broke and after which event.
std::string checkEditing(const uint8_t* data, size_t size);

}  // namespace varnolt::fuzz
