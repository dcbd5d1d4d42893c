/*
 * Runs the editing commands on the current level: history steps, paste, pick, nudge, coordinate
 * entry and deletion. Those that change content refuse while a gesture is under way (dragState
 * other than Idle), leave the change itself to a lower-level function, and redraw only on success.
 * The last picked item is shared between them: pickAt records it, nudge acts on it and deleteItem
 * clears it.
 */
#include "editor/EditCommands.h"

#include "editor/StylusEditing.h"

namespace varnolt::edit {

namespace {

bool stepHistory(EditorContext& e, bool (UndoHistory::*step)(LevelData&))
{
    // The gesture in progress holds indices and a copy of a wall that another content would
    // make stale.
    if (e.state.dragState != Idle || !(e.document.history().*step)(e.level()))
        return false;
    // The step may land on the saved content or move away from it, so dirty is worked out again
    // instead of simply being set.
    e.followCleanPoint();
    e.redraw();
    return true;
}

}  // namespace

bool undo(EditorContext& e)
{
    return stepHistory(e, &UndoHistory::undo);
}

bool redo(EditorContext& e)
{
    return stepHistory(e, &UndoHistory::redo);
}

bool canUndo(const EditorContext& e)
{
    return e.state.dragState == Idle && e.document.history().canUndo();
}

bool canRedo(const EditorContext& e)
{
    return e.state.dragState == Idle && e.document.history().canRedo();
}

PasteResult paste(EditorContext& e, std::string_view text, int32_t x, int32_t y)
{
    if (e.state.dragState != Idle)
        return {PasteOutcome::Busy, e.level().wallCount, e.level().holeCount};
    const PasteResult result = pasteItemText(e.level(), e.state, text, x, y);
    // Any other outcome has left the level untouched, so there is nothing to commit.
    if (result.outcome == PasteOutcome::Pasted) {
        e.commitEdit();
        e.redraw();
    }
    return result;
}

ItemRef lastPicked(const EditorContext& e)
{
    return itemExists(e.level(), e.lastPicked) ? e.lastPicked : ItemRef{};
}

ItemRef pickAt(EditorContext& e, int32_t x, int32_t y)
{
    const ItemRef item = itemAt(e.level(), x, y);
    if (item)
        e.lastPicked = item;
    return item;
}

bool nudge(EditorContext& e, int dx, int dy)
{
    const ItemRef item = lastPicked(e);
    if (!item || e.state.dragState != Idle)
        return false;
    LevelData& level = e.level();
    // A stylus move from (0, 0) by the step, on a copy of the state: the stylus's own limits and
    // grid rules apply, and nothing of the state but `dirty` changes.
    const int32_t step = e.state.useGrid ? e.state.gridSpacing : 1;
    EditorState move = e.state;
    move.dragState = MoveItem;
    move.selKind = item.kind;
    move.selIndex = item.index;
    move.anchorX = 0;
    move.anchorY = 0;
    // lastPicked has checked that the item exists, so at least two values are there; for a wall
    // they are its left and top.
    const std::vector<int32_t> at = itemValues(level, item);
    move.pickX = at[0];
    move.pickY = at[1];
    if (item.kind == WallItem)
        move.workRect = level.walls[item.index];
    // The stylus limits can swallow the whole step; comparing with this copy keeps such a nudge
    // from setting dirty.
    const LevelData before = level;
    stylusMove(level, move, dx * step, dy * step);
    if (sameContent(before, level))
        return false;
    e.state.dirty = 1;
    e.redraw();
    return true;
}

bool setCoordinates(EditorContext& e, ItemRef item, const std::vector<int32_t>& values)
{
    if (e.state.dragState != Idle || !setItemValues(e.level(), item, values))
        return false;
    e.commitEdit();
    e.redraw();
    return true;
}

bool deleteItem(EditorContext& e, ItemRef item)
{
    if (e.state.dragState != Idle || !removeItem(e.level(), item))
        return false;
    // Items behind a deleted one move down an index, so the old reference could still pass
    // itemExists and name a different item.
    e.lastPicked = {};
    e.commitEdit();
    e.redraw();
    return true;
}

}  // namespace varnolt::edit
