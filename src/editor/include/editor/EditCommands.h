#pragma once
// The Edit menu's commands and the item commands of the right-click menu and Ctrl+arrows: undo
// and redo of whole gestures, paste, the picked item, nudge, typed coordinates and Delete. None
// asks anything; each does nothing while a stylus gesture is in progress.

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor/EditorContext.h"
#include "editor/ItemClipboard.h"
#include "editor/LevelItems.h"

namespace varnolt::edit {

// Undo and redo whole gestures of the level's content, then redraw; false when there is no step
// to go to. `dirty` follows: it is 0 exactly when the content is the one last loaded or saved.
bool undo(EditorContext& e);
bool redo(EditorContext& e);
bool canUndo(const EditorContext& e);
bool canRedo(const EditorContext& e);

// Pastes clipboard text at (x, y) as one undo step (see pasteItemText) and redraws.
PasteResult paste(EditorContext& e, std::string_view text, int32_t x, int32_t y);

// The item picked last while it exists.
ItemRef lastPicked(const EditorContext& e);
// Picks the item at (x, y) as a right click does; returns it.
ItemRef pickAt(EditorContext& e, int32_t x, int32_t y);
// Moves the last picked item by (dx, dy) times 1 pixel, or the grid spacing with the grid on,
// within the limits of a stylus move; redraws. The move becomes an undo step at commitEdit.
bool nudge(EditorContext& e, int dx, int dy);
// Typed coordinates and Delete, each one undo step.
bool setCoordinates(EditorContext& e, ItemRef item, const std::vector<int32_t>& values);
bool deleteItem(EditorContext& e, ItemRef item);

}  // namespace varnolt::edit
