// The Level menu's commands on the level files (move, swap, duplicate, clear), and what the
// editor does at its start with an operation that an earlier run left half done.

#include <string>
#include <string_view>

#include "editor/Editor.h"
#include "level/FileHead.h"
#include "level/LevelFile.h"
#include "platform/Platform.h"

namespace varnolt {

namespace {

constexpr std::string_view kMoveToPrompt = "レベル %d の移動先";
constexpr std::string_view kSwapWithPrompt = "レベル %d と入れ替えるレベル";
constexpr std::string_view kDuplicateToPrompt = "レベル %d の複製先";
constexpr std::string_view kClearQuestion = "レベル %d を空にしますか？";
constexpr std::string_view kOverwriteQuestion = "レベル %d を上書きしますか？";
constexpr std::string_view kCannotOpenFormat = "ファイルが開けません : %s";
constexpr std::string_view kJournalFinishedFormat = "中断されたレベルの並べ替えを完了しました : %s";
constexpr std::string_view kJournalDroppedFormat =
    "中断されたレベルの並べ替えを取り消しました（変更なし） : %s";
constexpr std::string_view kJournalFailedFormat = "中断されたレベルの並べ替えを完了できません : %s";

std::string filledIn(std::string_view format, std::string_view placeholder, const std::string& value)
{
    std::string text(format);
    text.replace(text.find(placeholder), placeholder.size(), value);
    return text;
}

std::string withNumber(std::string_view format, int n)
{
    return filledIn(format, "%d", std::to_string(n));
}

std::string withPath(std::string_view format, const std::string& path)
{
    return filledIn(format, "%s", path);
}

LevelOperation clearOperation(int n, int)
{
    return clearLevelOperation(n);
}

}  // namespace

void Editor::finishPendingLevelOperation()
{
    const PendingReport report = finishPendingOperation(directory_);
    switch (report.outcome) {
    case PendingOperation::None:
        return;
    case PendingOperation::Finished:
        platform_.showMessage(withPath(kJournalFinishedFormat, directory_));
        return;
    case PendingOperation::Dropped:
        platform_.showMessage(withPath(kJournalDroppedFormat, directory_));
        return;
    case PendingOperation::Failed:
        platform_.showMessage(withPath(kJournalFailedFormat, directory_));
        return;
    }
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
    runLevelOrderCommand({}, clearOperation);
}

void Editor::runLevelOrderCommand(std::string_view prompt, LevelOperation (*make)(int, int))
{
    if (state_.dragState != Idle || !offerToSave())
        return;
    const int current = level_.currentLevel;
    platform_.leaveFullScreen();
    int target = 0;
    if (!prompt.empty()) {
        const std::optional<int> chosen = platform_.chooseLevelNumber(withNumber(prompt, current), current);
        target = chosen && isLevelNumber(*chosen) ? *chosen : 0;
    } else if (platform_.askYesNoCancel(withNumber(kClearQuestion, current)) == BoxAnswer::Yes) {
        target = current;
    }
    if (target != 0) {
        const LevelOperation operation = make(current, target);
        if (carryOut(operation, make == copyLevelOperation)) {
            const int place = placeAfter(operation, current);
            showLevelAfterOperation(place == 0 ? current : place);
        }
    }
    platform_.enterFullScreen();
}

bool Editor::carryOut(const LevelOperation& operation, bool askOverwrite)
{
    LevelOrderResult result = runLevelOperation(directory_, operation, false);
    if (result.fault == LevelOrderFault::NotEmpty && askOverwrite) {
        if (platform_.askYesNoCancel(withNumber(kOverwriteQuestion, result.level)) != BoxAnswer::Yes)
            return false;
        result = runLevelOperation(directory_, operation, true);
    }
    switch (result.fault) {
    case LevelOrderFault::None:
        return true;
    case LevelOrderFault::NotEmpty:
        return false;
    case LevelOrderFault::CannotRead:
    case LevelOrderFault::CannotWrite:
        platform_.showMessage(withPath(kCannotOpenFormat, result.level == 0 ? journalPath(directory_)
                                                                            : levelFilePath(directory_, result.level)));
        return false;
    case LevelOrderFault::Pending:
    case LevelOrderFault::Stuck:
        platform_.showMessage(withPath(kJournalFailedFormat, directory_));
        return false;
    }
    return false;
}

void Editor::showLevelAfterOperation(int n)
{
    level_.currentLevel = n;
    if (readWholeFile(levelFilePath(directory_, n)).status == FileReadStatus::Missing) {
        level_.clearContent();
        state_.dirty = 0;
        history_.reset(level_);
    } else {
        loadCurrentLevel();
    }
    redraw();
}

}  // namespace varnolt
