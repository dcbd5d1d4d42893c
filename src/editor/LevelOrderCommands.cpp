// The Level menu's commands on the level files (move, swap, duplicate, clear), and what the
// editor does with an operation that an earlier run or another program left half done.

#include "editor/LevelOrderCommands.h"

#include <optional>
#include <string>

#include "platform/Ask.h"
#include "editor/FileCommands.h"
#include "level/DirectoryLock.h"
#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "level/LevelOrder.h"
#include "platform/Platform.h"
#include "platform/UserText.h"

namespace varnolt::order {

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

// False (after any message) when the operation did not take place.
Flow<bool> carryOut(EditorContext& e, LevelOperation operation, bool askOverwrite)
{
    const std::string& directory = e.directory();
    LevelOrderResult result = runLevelOperation(directory, operation, false, kEditorLockWait);
    if (result.fault == LevelOrderFault::NotEmpty && askOverwrite) {
        const BoxAnswer overwrite = co_await askYesNoCancel(kOverwriteQuestion);
        if (overwrite != BoxAnswer::Yes)
            co_return false;
        result = runLevelOperation(directory, operation, true, kEditorLockWait);
    }
    if (!result.pending.setAside.empty())
        e.platform.showFileMessage(kJournalSetAsideFormat, directory);
    switch (result.fault) {
    case LevelOrderFault::None:
        e.document.histories.remap([&operation](int n) { return placeAfter(operation, n); });
        co_return true;
    case LevelOrderFault::NotEmpty:
        co_return false;
    case LevelOrderFault::Busy:
        e.platform.showFileMessage(kDirectoryBusyFormat, directory);
        co_return false;
    case LevelOrderFault::ReadOnly:
        e.platform.showFileMessage(kCannotOpenFormat, directory);
        co_return false;
    case LevelOrderFault::CannotRead:
    case LevelOrderFault::TooLarge:
    case LevelOrderFault::CannotWrite:
        e.platform.showFileMessage(kCannotOpenFormat, result.level == 0 ? journalPath(directory)
                                                                        : levelFilePath(directory, result.level));
        co_return false;
    case LevelOrderFault::Pending:
    case LevelOrderFault::Stuck:
        e.platform.showFileMessage(kJournalFailedFormat, directory);
        co_return false;
    }
    co_return false;
}

// Shows level n after an operation: read from its file, or empty without a message when the
// level has no file.
void showLevelAfterOperation(EditorContext& e, int n)
{
    if (tryReadFileHead(levelFilePath(e.directory(), n), 0).fault == FileFault::Missing) {
        e.document.startEmpty(n, e.state.dirty);
    } else {
        e.level().currentLevel = n;
        e.loadCurrentLevel();
    }
    e.redraw();
}

// After the save question: the other level chosen under `prompt` (null: the clear question),
// then the operation `make` builds from the current level and that one.
Flow<> runLevelOrderCommand(EditorContext& e, const char* prompt, LevelOperation (*make)(int, int))
{
    if (e.state.dragState != Idle)
        co_return;
    const bool goOn = co_await files::offerToSave(e);
    if (!goOn)
        co_return;
    const int current = e.level().currentLevel;
    e.platform.leaveFullScreen();
    int target = 0;
    if (prompt != nullptr) {
        const std::optional<int> chosen = co_await chooseLevelNumber(prompt, current);
        target = chosen && isLevelNumber(*chosen) ? *chosen : 0;
    } else {
        const BoxAnswer clear = co_await askYesNoCancel(kClearQuestion);
        target = clear == BoxAnswer::Yes ? current : 0;
    }
    if (target != 0) {
        const LevelOperation operation = make(current, target);
        const bool done = co_await carryOut(e, operation, make == copyLevelOperation);
        if (done) {
            const int place = placeAfter(operation, current);
            if (place == 0) {
                showLevelAfterOperation(e, current);
            } else if (e.state.dirty) {
                // The file's bytes went with the level: the unsaved changes go along.
                e.level().currentLevel = place;
                e.redraw();
            } else {
                showLevelAfterOperation(e, place);
            }
        }
    }
    e.platform.enterFullScreen();
}

}  // namespace

bool finishPending(EditorContext& e)
{
    const std::string& directory = e.directory();
    // Every message comes after the lock is given up: finishPendingOperation holds it only inside.
    const PendingReport report = finishPendingOperation(directory, kEditorLockWait);
    if (!report.setAside.empty())
        e.platform.showFileMessage(kJournalSetAsideFormat, directory);
    switch (report.outcome) {
    case PendingOperation::None:
    case PendingOperation::Waiting:
    case PendingOperation::InDoubt:
    case PendingOperation::Damaged:
        return true;
    case PendingOperation::Finished:
        e.platform.showFileMessage(kJournalFinishedFormat, directory);
        return true;
    case PendingOperation::Busy:
        e.platform.showFileMessage(kDirectoryBusyFormat, directory);
        return false;
    case PendingOperation::Failed:
    case PendingOperation::IoError:
        e.platform.showFileMessage(kJournalFailedFormat, directory);
        return false;
    }
    return false;
}

Flow<> moveLevelTo(EditorContext& e)
{
    return runLevelOrderCommand(e, kMoveToPrompt, moveLevelOperation);
}

Flow<> swapLevelWith(EditorContext& e)
{
    return runLevelOrderCommand(e, kSwapWithPrompt, swapLevelsOperation);
}

Flow<> duplicateLevelTo(EditorContext& e)
{
    return runLevelOrderCommand(e, kDuplicateToPrompt, copyLevelOperation);
}

Flow<> clearLevel(EditorContext& e)
{
    return runLevelOrderCommand(e, nullptr, clearOperation);
}

}  // namespace varnolt::order
