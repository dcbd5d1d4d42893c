#include "editor/FileCommands.h"

#include <cstdint>
#include <utility>

#include "platform/Ask.h"
#include "editor/LevelOrderCommands.h"
#include "platform/Platform.h"
#include "platform/UserText.h"

namespace varnolt::files {

namespace {

constexpr const char* kSaveChangesQuestion = VARNOLT_USER_TEXT("Varnolt", "変更を保存しますか？");

}  // namespace

Flow<bool> offerToSave(EditorContext& e)
{
    if (!e.state.dirty)
        co_return true;
    const BoxAnswer answer = co_await askYesNoCancel(kSaveChangesQuestion);
    switch (answer) {
    case BoxAnswer::Yes:
        co_return co_await saveCurrentLevel(e);  // a failed save has shown its message; keep the changes
    case BoxAnswer::No:
        co_return true;  // the changes stay in memory until a level is loaded
    case BoxAnswer::Cancel:
        break;
    }
    co_return false;
}

Flow<bool> save(EditorContext& e)
{
    // A gesture in progress has not finished changing the level.
    if (e.state.dragState != Idle)
        co_return false;
    co_return co_await saveCurrentLevel(e);
}

Flow<> chooseLevel(EditorContext& e)
{
    const bool goOn = co_await offerToSave(e);
    if (!goOn)
        co_return;
    e.platform.leaveFullScreen();
    const LevelChoice choice = co_await runLevelDialog(e.level().currentLevel - 1);
    if (choice.accepted) {
        if (choice.exitRequested) {
            // The program ends with the main window; nothing is saved or shown after this, and
            // the close itself does not ask again: the user has just answered.
            e.closeAgreed = true;
            e.platform.requestClose();
            co_return;
        }
        e.level().currentLevel = choice.selectedIndex + 1 < 1 ? 1 : choice.selectedIndex + 1;
        // The level already shown is read again too, dropping what was not saved.
        e.loadCurrentLevel();
        e.redraw();
    }
    e.platform.enterFullScreen();
}

Flow<> changeGrid(EditorContext& e)
{
    e.platform.leaveFullScreen();
    const std::optional<GridChoice> grid = co_await runGridDialog(e.state.useGrid, e.state.gridSpacing);
    if (grid) {
        e.state.useGrid = grid->useGrid;
        e.state.gridSpacing = grid->gridSpacing;
        e.redraw();
    }
    e.platform.enterFullScreen();
}

Flow<> stepLevel(EditorContext& e, int delta)
{
    // A gesture in progress holds indices into the level shown now.
    const int64_t target = int64_t{e.level().currentLevel} + delta;
    if (e.state.dragState != Idle || target < 1 || target > kLevelCount)
        co_return;
    const bool goOn = co_await offerToSave(e);
    if (!goOn)
        co_return;
    e.level().currentLevel = static_cast<int32_t>(target);
    e.loadCurrentLevel();
    e.redraw();
}

Flow<bool> openDirectory(EditorContext& e, std::string directory)
{
    if (e.state.dragState != Idle)
        co_return false;
    const bool goOn = co_await offerToSave(e);
    if (!goOn)
        co_return false;
    e.document.directory = std::move(directory);
    e.document.histories.clear();
    e.level().currentLevel = 1;
    // As at the start: an operation left half done there is finished before a level is read.
    order::finishPending(e);
    e.loadCurrentLevel();
    e.redraw();
    co_return true;
}

Flow<bool> confirmClose(EditorContext& e)
{
    if (e.closeAgreed)
        co_return true;
    co_return co_await offerToSave(e);
}

void reloadLevel(EditorContext& e)
{
    e.loadCurrentLevel();
    e.redraw();
}

}  // namespace varnolt::files
