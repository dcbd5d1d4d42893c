// The Level menu's commands on the level files (move, swap, duplicate, clear), and what the
// editor does at its start with an operation that an earlier run left half done.

#include <string>
#include <string_view>

#include "editor/Editor.h"
#include "level/DirectoryLock.h"
#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "platform/Platform.h"
#include "platform/UserText.h"

namespace varnolt {

namespace {

// The prompts and questions name no number, so that each has one translation; the chooser
// starts at the current level.
constexpr const char* kMoveToPrompt = VARNOLT_USER_TEXT("Varnolt", "移動先のレベル");
constexpr const char* kSwapWithPrompt = VARNOLT_USER_TEXT("Varnolt", "入れ替えるレベル");
constexpr const char* kDuplicateToPrompt = VARNOLT_USER_TEXT("Varnolt", "複製先のレベル");
constexpr const char* kClearQuestion = VARNOLT_USER_TEXT("Varnolt", "このレベルを空にしますか？");
constexpr const char* kOverwriteQuestion = VARNOLT_USER_TEXT("Varnolt", "複製先のレベルを上書きしますか？");
constexpr const char* kCannotOpenFormat = VARNOLT_USER_TEXT("Varnolt", "ファイルが開けません : %s");
constexpr const char* kJournalFinishedFormat =
    VARNOLT_USER_TEXT("Varnolt", "中断されたレベルの並べ替えを完了しました : %s");
constexpr const char* kJournalSetAsideFormat = VARNOLT_USER_TEXT(
    "Varnolt", "中断されたレベルの並べ替えの記録を信用できないため、別名で残しました。レベルが変わっているかもしれません : %s");
constexpr const char* kJournalFailedFormat =
    VARNOLT_USER_TEXT("Varnolt", "中断されたレベルの並べ替えを完了できません : %s");

LevelOperation clearOperation(int n, int)
{
    return clearLevelOperation(n);
}

}  // namespace

bool Editor::finishPendingLevelOperation()
{
    // Every message comes after the lock is given up: finishPendingOperation holds it only inside.
    const PendingReport report = finishPendingOperation(directory_, kEditorLockWait);
    if (!report.setAside.empty())
        platform_.showFileMessage(kJournalSetAsideFormat, directory_);
    switch (report.outcome) {
    case PendingOperation::None:
    case PendingOperation::Waiting:
    case PendingOperation::InDoubt:
    case PendingOperation::Damaged:
        return true;
    case PendingOperation::Finished:
        platform_.showFileMessage(kJournalFinishedFormat, directory_);
        return true;
    case PendingOperation::Busy:
        platform_.showFileMessage(kDirectoryBusyFormat, directory_);
        return false;
    case PendingOperation::Failed:
    case PendingOperation::IoError:
        platform_.showFileMessage(kJournalFailedFormat, directory_);
        return false;
    }
    return false;
}

void Editor::moveLevelTo()
{
    runLevelOrderCommand(kMoveToPrompt, moveLevelOperation);
}

void Editor::swapLevelWith()
{
    runLevelOrderCommand(kSwapWithPrompt, swapLevelsOperation);
}

void Editor::duplicateLevelTo()
{
    runLevelOrderCommand(kDuplicateToPrompt, copyLevelOperation);
}

void Editor::clearLevel()
{
    runLevelOrderCommand(nullptr, clearOperation);
}

void Editor::runLevelOrderCommand(const char* prompt, LevelOperation (*make)(int, int))
{
    if (state_.dragState != Idle || !offerToSave())
        return;
    const int current = level_.currentLevel;
    platform_.leaveFullScreen();
    int target = 0;
    if (prompt != nullptr) {
        const std::optional<int> chosen = platform_.chooseLevelNumber(prompt, current);
        target = chosen && isLevelNumber(*chosen) ? *chosen : 0;
    } else if (platform_.askYesNoCancel(kClearQuestion) == BoxAnswer::Yes) {
        target = current;
    }
    if (target != 0) {
        const LevelOperation operation = make(current, target);
        if (carryOut(operation, make == copyLevelOperation)) {
            const int place = placeAfter(operation, current);
            if (place == 0) {
                showLevelAfterOperation(current);
            } else if (state_.dirty) {
                // The file's bytes went with the level: the unsaved changes go along.
                level_.currentLevel = place;
                redraw();
            } else {
                showLevelAfterOperation(place);
            }
        }
    }
    platform_.enterFullScreen();
}

bool Editor::carryOut(const LevelOperation& operation, bool askOverwrite)
{
    LevelOrderResult result = runLevelOperation(directory_, operation, false, kEditorLockWait);
    if (result.fault == LevelOrderFault::NotEmpty && askOverwrite) {
        if (platform_.askYesNoCancel(kOverwriteQuestion) != BoxAnswer::Yes)
            return false;
        result = runLevelOperation(directory_, operation, true, kEditorLockWait);
    }
    if (!result.pending.setAside.empty())
        platform_.showFileMessage(kJournalSetAsideFormat, directory_);
    switch (result.fault) {
    case LevelOrderFault::None:
        histories_.remap([&operation](int n) { return placeAfter(operation, n); });
        return true;
    case LevelOrderFault::NotEmpty:
        return false;
    case LevelOrderFault::Busy:
        platform_.showFileMessage(kDirectoryBusyFormat, directory_);
        return false;
    case LevelOrderFault::ReadOnly:
        platform_.showFileMessage(kCannotOpenFormat, directory_);
        return false;
    case LevelOrderFault::CannotRead:
    case LevelOrderFault::TooLarge:
    case LevelOrderFault::CannotWrite:
        platform_.showFileMessage(kCannotOpenFormat, result.level == 0 ? journalPath(directory_)
                                                                        : levelFilePath(directory_, result.level));
        return false;
    case LevelOrderFault::Pending:
    case LevelOrderFault::Stuck:
        platform_.showFileMessage(kJournalFailedFormat, directory_);
        return false;
    }
    return false;
}

void Editor::showLevelAfterOperation(int n)
{
    level_.currentLevel = n;
    if (tryReadFileHead(levelFilePath(directory_, n), 0).fault == FileFault::Missing) {
        level_.clearContent();
        state_.dirty = 0;
        histories_.start(n, level_);
        onDisk_.reset();
    } else {
        loadCurrentLevel();
    }
    redraw();
}

}  // namespace varnolt
