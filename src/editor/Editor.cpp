#include "editor/Editor.h"

#include <utility>

#include "scene/RenderEditor.h"
#include "scene/SpriteSheet.h"
#include "editor/StylusEditing.h"
#include "level/LevelFile.h"
#include "platform/Platform.h"
#include "raster/PixelOps.h"

namespace varnolt {

Editor::Editor(Platform& platform, std::string directory, Language language)
    : platform_(platform), directory_(std::move(directory)), language_(language)
{
}

void Editor::create(int32_t firstLevel)
{
    platform_.enterFullScreen();
    surface_.create(kSurfaceWidth, kSurfaceHeight);
    // A surface that could not be had stays without pixels and is never drawn on.
    if (surface_.isCreated())
        fillWhite(surface_.pixels, surface_.width, surface_.height, 0, 0, kScreenWidth, kScreenHeight,
                  surface_.imageSize);
    state_.reset();
    loadSpriteSheet(surface_, language_);  // copies nothing into a surface that was not created
    ready_ = true;
    level_.currentLevel = firstLevel >= 1 && firstLevel <= kLevelCount ? firstLevel : 1;
    finishPendingLevelOperation();
    loadCurrentLevel();  // a missing level file has shown its message and left the level empty
    redraw();
}

void Editor::redraw()
{
    if (!surface_.isCreated())
        return;
    renderEditor(level_, state_, surface_);
    platform_.presentScreen(surface_);
}

void Editor::setLanguage(Language language)
{
    language_ = language;
    if (!surface_.isCreated())
        return;
    loadSpriteSheet(surface_, language_);
    if (ready_)
        redraw();
}

void Editor::onStylusPress(int32_t x, int32_t y)
{
    commitEdit();  // a nudge still held is its own step
    const bool drawn = stylusPress(level_, state_, x, y);
    if (state_.dragState == MoveItem || state_.dragState == DragCorner || state_.dragState == DeletePending)
        lastPicked_ = {static_cast<ItemKind>(state_.selKind), state_.selIndex};
    if (drawn)
        redraw();
}

void Editor::onStylusMove(int32_t x, int32_t y)
{
    if (stylusMove(level_, state_, x, y))
        redraw();
}

void Editor::onStylusRelease(int32_t x, int32_t y)
{
    const int32_t walls = level_.wallCount;
    const int32_t holes = level_.holeCount;
    stylusRelease(level_, state_, x, y);
    // A deletion moves the items after it down by one: the index no longer names the same item.
    // A wall or hole just placed is the one the next item command acts on.
    if (level_.wallCount + level_.holeCount < walls + holes)
        lastPicked_ = {};
    else if (level_.wallCount > walls)
        lastPicked_ = {WallItem, level_.wallCount - 1};
    else if (level_.holeCount > holes)
        lastPicked_ = {HoleItem, level_.holeCount - 1};
    // One gesture is one undo step; a gesture that left the content as it was adds none. The
    // moves set `dirty` as they go; once the gesture is complete it is measured against the
    // content last loaded or saved.
    commitEdit();
    redraw();
}

void Editor::commitEdit()
{
    history().commit(level_);
    followCleanPoint();
}

bool Editor::undo()
{
    return stepHistory(&UndoHistory::undo);
}

bool Editor::redo()
{
    return stepHistory(&UndoHistory::redo);
}

bool Editor::stepHistory(bool (UndoHistory::*step)(LevelData&))
{
    // The gesture in progress holds indices and a copy of a wall that another content would
    // make stale.
    if (state_.dragState != Idle || !(history().*step)(level_))
        return false;
    followCleanPoint();
    redraw();
    return true;
}

PasteResult Editor::paste(std::string_view text, int32_t x, int32_t y)
{
    if (state_.dragState != Idle)
        return {PasteOutcome::Busy, level_.wallCount, level_.holeCount};
    const PasteResult result = pasteItemText(level_, state_, text, x, y);
    if (result.outcome == PasteOutcome::Pasted) {
        history().commit(level_);
        followCleanPoint();
        redraw();
    }
    return result;
}

void Editor::followCleanPoint()
{
    state_.dirty = history().isClean(level_) ? 0 : 1;
}

bool Editor::canUndo() const
{
    return state_.dragState == Idle && history().canUndo();
}

bool Editor::canRedo() const
{
    return state_.dragState == Idle && history().canRedo();
}

UndoHistory& Editor::history()
{
    if (UndoHistory* kept = histories_.find(level_.currentLevel))
        return *kept;
    return histories_.start(level_.currentLevel, level_);
}

const UndoHistory& Editor::history() const
{
    static const UndoHistory none;
    const UndoHistory* kept = histories_.find(level_.currentLevel);
    return kept ? *kept : none;
}

void Editor::loadCurrentLevel()
{
    loadLevel(level_, level_.currentLevel, state_.dirty, directory_, platform_, &onDisk_);
    // A file that another program changed since this editor last read or wrote it makes the
    // kept steps the history of another content.
    UndoHistory* kept = histories_.find(level_.currentLevel);
    if (kept && kept->isClean(level_))
        kept->resume(level_);
    else
        histories_.start(level_.currentLevel, level_);
    lastPicked_ = {};
}

}  // namespace varnolt
