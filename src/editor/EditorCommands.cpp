// The commands of the keys, the wheel and the main window's close button.

#include "editor/Editor.h"
#include "platform/Platform.h"

namespace varnolt {

namespace {

constexpr const char* kSaveChangesQuestion = VARNOLT_USER_TEXT("Varnolt", "変更を保存しますか？");

}  // namespace

void Editor::nextMode()
{
    state_.editMode = (state_.editMode + 1) % kEditModeCount;
    redraw();
}

void Editor::previousMode()
{
    state_.editMode = state_.editMode - 1 < 0 ? kEditModeCount - 1 : state_.editMode - 1;
    redraw();
}

void Editor::onKeyRelease(int virtualKey)
{
    switch (virtualKey) {
    case kKeyDown:
        nextMode();
        break;
    case kKeyUp:
        previousMode();
        break;
    case kKeyEnter:
        if (state_.editMode == LevelSelect)
            chooseLevel();
        else if (state_.editMode == GridChange)
            changeGrid();
        break;
    default:
        break;
    }
}

void Editor::onNavMessage(unsigned message, uintptr_t wParam)
{
    if (message != kNavWheelMessage)
        return;
    switch (wParam & kNavGestureMask) {
    case kNavGestureNext:
        nextMode();
        break;
    case kNavGesturePrevious:
        previousMode();
        break;
    default:
        break;
    }
}

bool Editor::offerToSave()
{
    if (!state_.dirty)
        return true;
    switch (platform_.askYesNoCancel(kSaveChangesQuestion)) {
    case BoxAnswer::Yes:
        return saveCurrentLevel();  // a failed save has shown its message; keep the changes
    case BoxAnswer::No:
        return true;  // the changes stay in memory until a level is loaded
    case BoxAnswer::Cancel:
        break;
    }
    return false;
}

void Editor::chooseLevel()
{
    if (!offerToSave())
        return;
    platform_.leaveFullScreen();
    const LevelChoice choice = platform_.runLevelDialog(level_.currentLevel - 1);
    if (choice.accepted) {
        if (choice.exitRequested) {
            // The program ends with the main window; nothing is saved or shown after this, and
            // the close itself does not ask again: the user has just answered.
            closeAgreed_ = true;
            platform_.requestClose();
            return;
        }
        level_.currentLevel = choice.selectedIndex + 1 < 1 ? 1 : choice.selectedIndex + 1;
        // The level already shown is read again too, dropping what was not saved.
        loadCurrentLevel();
        redraw();
    }
    platform_.enterFullScreen();
}

void Editor::changeGrid()
{
    platform_.leaveFullScreen();
    int useGrid = state_.useGrid;
    int gridSpacing = state_.gridSpacing;
    if (platform_.runGridDialog(useGrid, gridSpacing)) {
        state_.useGrid = useGrid;
        state_.gridSpacing = gridSpacing;
        redraw();
    }
    platform_.enterFullScreen();
}

bool Editor::confirmClose()
{
    return closeAgreed_ || offerToSave();
}

}  // namespace varnolt
