#include "editor/StylusCommands.h"

#include "editor/FileCommands.h"
#include "editor/StylusEditing.h"

namespace varnolt::stylus {

void press(EditorContext& e, int32_t x, int32_t y)
{
    e.commitEdit();  // a nudge still held is its own step
    const bool drawn = stylusPress(e.level(), e.state, x, y);
    const int32_t drag = e.state.dragState;
    if (drag == MoveItem || drag == DragCorner || drag == DeletePending)
        e.lastPicked = {static_cast<ItemKind>(e.state.selKind), e.state.selIndex};
    if (drawn)
        e.redraw();
}

void move(EditorContext& e, int32_t x, int32_t y)
{
    if (stylusMove(e.level(), e.state, x, y))
        e.redraw();
}

void release(EditorContext& e, int32_t x, int32_t y)
{
    const LevelData& level = e.level();
    const int32_t walls = level.wallCount;
    const int32_t holes = level.holeCount;
    stylusRelease(e.level(), e.state, x, y);
    // A deletion moves the items after it down by one: the index no longer names the same item.
    // A wall or hole just placed is the one the next item command acts on.
    if (level.wallCount + level.holeCount < walls + holes)
        e.lastPicked = {};
    else if (level.wallCount > walls)
        e.lastPicked = {WallItem, level.wallCount - 1};
    else if (level.holeCount > holes)
        e.lastPicked = {HoleItem, level.holeCount - 1};
    // One gesture is one undo step; a gesture that left the content as it was adds none. The
    // moves set `dirty` as they go; once the gesture is complete it is measured against the
    // content last loaded or saved.
    e.commitEdit();
    e.redraw();
}

void nextMode(EditorContext& e)
{
    e.state.editMode = (e.state.editMode + 1) % kEditModeCount;
    e.redraw();
}

void previousMode(EditorContext& e)
{
    e.state.editMode = e.state.editMode - 1 < 0 ? kEditModeCount - 1 : e.state.editMode - 1;
    e.redraw();
}

void selectMode(EditorContext& e, int mode)
{
    if (mode < 0 || mode >= kEditModeCount)
        return;
    e.state.editMode = mode;
    e.redraw();
}

Flow<> keyReleased(EditorContext& e, int virtualKey)
{
    switch (virtualKey) {
    case kKeyDown:
        nextMode(e);
        break;
    case kKeyUp:
        previousMode(e);
        break;
    case kKeyEnter:
        if (e.state.editMode == LevelSelect)
            co_await files::chooseLevel(e);
        else if (e.state.editMode == GridChange)
            co_await files::changeGrid(e);
        break;
    default:
        break;
    }
}

void navMessage(EditorContext& e, unsigned message, uintptr_t wParam)
{
    if (message != kNavWheelMessage)
        return;
    switch (wParam & kNavGestureMask) {
    case kNavGestureNext:
        nextMode(e);
        break;
    case kNavGesturePrevious:
        previousMode(e);
        break;
    default:
        break;
    }
}

}  // namespace varnolt::stylus
