// The commands a desktop adds to the phone's inputs: a mode chosen directly, the level before or
// after, another game directory, the pack commands, the level file read again after another
// program changed it, and the item commands of the right-click menu and Ctrl+arrows.

#include "editor/Editor.h"
#include "editor/StylusEditing.h"
#include "level/LevelFile.h"
#include "level/LevelPack.h"

namespace varnolt {

void Editor::selectMode(int mode)
{
    if (mode < 0 || mode >= kEditModeCount)
        return;
    state_.editMode = mode;
    redraw();
}

void Editor::stepLevel(int delta)
{
    // A gesture in progress holds indices into the level shown now.
    const int64_t target = int64_t{level_.currentLevel} + delta;
    if (state_.dragState != Idle || target < 1 || target > kLevelCount || !offerToSave())
        return;
    level_.currentLevel = static_cast<int32_t>(target);
    loadCurrentLevel();
    redraw();
}

bool Editor::openDirectory(std::string directory)
{
    if (state_.dragState != Idle || !offerToSave())
        return false;
    directory_ = std::move(directory);
    histories_.clear();
    level_.currentLevel = 1;
    // As at the start: an operation left half done there is finished before a level is read.
    finishPendingLevelOperation();
    loadCurrentLevel();
    redraw();
    return true;
}

void Editor::importLevels()
{
    if (offerToSave())
        importPack(directory_, platform_, kEditorLockWait);
}

void Editor::importLevels(const std::string& packPath)
{
    if (offerToSave())
        importPackFile(directory_, packPath, platform_, kEditorLockWait);
}

void Editor::exportLevels()
{
    if (offerToSave())
        exportPack(directory_, platform_, kEditorLockWait);
}

bool Editor::save()
{
    // A gesture in progress has not finished changing the level.
    if (state_.dragState != Idle)
        return false;
    return saveCurrentLevel();
}

void Editor::reloadLevel()
{
    loadCurrentLevel();
    redraw();
}

bool Editor::matchesCleanPoint(std::string_view bytes) const
{
    LevelData onDisk;
    onDisk.clearContent();
    readLevelText(bytes, onDisk);
    return sameContent(onDisk, history().cleanPoint());
}

ItemRef Editor::lastPicked() const
{
    return itemExists(level_, lastPicked_) ? lastPicked_ : ItemRef{};
}

ItemRef Editor::pickAt(int32_t x, int32_t y)
{
    const ItemRef item = itemAt(level_, x, y);
    if (item)
        lastPicked_ = item;
    return item;
}

bool Editor::nudge(int dx, int dy)
{
    const ItemRef item = lastPicked();
    if (!item || state_.dragState != Idle)
        return false;
    // A stylus move from (0, 0) by the step, on a copy of the state: the stylus's own limits and
    // grid rules apply, and nothing of the state but `dirty` changes.
    const int32_t step = state_.useGrid ? state_.gridSpacing : 1;
    EditorState move = state_;
    move.dragState = MoveItem;
    move.selKind = item.kind;
    move.selIndex = item.index;
    move.anchorX = 0;
    move.anchorY = 0;
    const std::vector<int32_t> at = itemValues(level_, item);
    move.pickX = at[0];
    move.pickY = at[1];
    if (item.kind == WallItem)
        move.workRect = level_.walls[item.index];
    const LevelData before = level_;
    stylusMove(level_, move, dx * step, dy * step);
    if (sameContent(before, level_))
        return false;
    state_.dirty = 1;
    redraw();
    return true;
}

bool Editor::setCoordinates(ItemRef item, const std::vector<int32_t>& values)
{
    if (state_.dragState != Idle || !setItemValues(level_, item, values))
        return false;
    commitEdit();
    redraw();
    return true;
}

bool Editor::deleteItem(ItemRef item)
{
    if (state_.dragState != Idle || !removeItem(level_, item))
        return false;
    lastPicked_ = {};
    commitEdit();
    redraw();
    return true;
}

}  // namespace varnolt
