#pragma once
// The phone's own inputs: the stylus gestures, the mode keys and the wheel, and Enter, which
// opens the level dialog in Level Select and the grid dialog in Grid Change.

#include <cstdint>

#include "editor/EditorContext.h"
#include "platform/Flow.h"

namespace varnolt {

// Virtual-key codes of the keys the editor handles, and the wheel's rotation message.
inline constexpr int kKeyDown = 0x28;
inline constexpr int kKeyUp = 0x26;
inline constexpr int kKeyEnter = 0x0D;
inline constexpr unsigned kNavWheelMessage = 1224;
inline constexpr uintptr_t kNavGestureMask = 0xF00;
inline constexpr uintptr_t kNavGestureNext = 0x800;
inline constexpr uintptr_t kNavGesturePrevious = 0x900;

namespace stylus {

// Each gesture ends with a redraw except a press inside the panel and a move that has nothing
// to do. A release makes the gesture one undo step.
void press(EditorContext& e, int32_t x, int32_t y);
void move(EditorContext& e, int32_t x, int32_t y);
void release(EditorContext& e, int32_t x, int32_t y);

void nextMode(EditorContext& e);
void previousMode(EditorContext& e);
// A mode chosen directly (the desktop's menus); nothing for a mode that does not exist.
void selectMode(EditorContext& e, int mode);
Flow<> keyReleased(EditorContext& e, int virtualKey);
void navMessage(EditorContext& e, unsigned message, uintptr_t wParam);

}  // namespace stylus
}  // namespace varnolt
