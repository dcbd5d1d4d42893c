#pragma once
// The stylus state machine: a press starts a gesture in EditorState, moves carry it out on the
// level, the release completes it. Free functions over the level and the editing state, so the
// gesture rules run without a surface or a window; each says whether the screen must be redrawn.

#include <cstdint>

#include "scene/EditorState.h"
#include "level/LevelData.h"

namespace varnolt {

// Returns false for a press inside the status panel, which leaves the screen as it is.
bool stylusPress(LevelData& level, EditorState& state, int32_t x, int32_t y);
// Returns false while no gesture moves anything (Idle, DeletePending).
bool stylusMove(LevelData& level, EditorState& state, int32_t x, int32_t y);
// Completes the gesture by the current edit mode and returns to Idle; always redraws.
bool stylusRelease(LevelData& level, EditorState& state, int32_t x, int32_t y);

// The nearest wall corner within the corner pick box; sets selIndex, selKind and corner.
// Returns whether a corner was picked.
bool pickCorner(const LevelData& level, EditorState& state, int32_t x, int32_t y);

// What lies under the stylus: ball start, goal, the nearest hole, then any wall containing the
// point (the last such wall wins). `withBallAndGoal` false skips the first two steps.
// Leaves selKind untouched when nothing is picked.
void pickItem(const LevelData& level, EditorState& state, int32_t x, int32_t y, bool withBallAndGoal);

}  // namespace varnolt
