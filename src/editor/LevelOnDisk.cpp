// The level file as the editor last read or wrote it: the one save, which never replaces a file
// that another program changed meanwhile without asking, and the editor following its level
// when a reorder moves it to another file.

#include "editor/Editor.h"
#include "level/DirectoryLock.h"
#include "level/LevelFile.h"
#include "level/LevelOrder.h"
#include "platform/Platform.h"
#include "platform/UserText.h"

namespace varnolt {

namespace {

constexpr const char* kChangedFileFormat =
    VARNOLT_USER_TEXT("Varnolt", "%s には別のレベルが入っています（開いた後で別のプログラムが変更しました）");
constexpr const char* kSaveToPrompt = VARNOLT_USER_TEXT("Varnolt", "保存先のレベル");
constexpr const char* kOverwriteLevelQuestion = VARNOLT_USER_TEXT("Varnolt", "保存先のレベルを上書きしますか？");

std::string levelFileName(int n)
{
    return std::to_string(n) + ".txt";
}

}  // namespace

bool Editor::writeLevelTo(int n)
{
    if (!saveLevel(level_, n, state_.dirty, directory_, platform_, kEditorLockWait))
        return false;
    // Saved to another level: its undo history goes with the edits.
    if (n != level_.currentLevel)
        histories_.move(level_.currentLevel, n);
    level_.currentLevel = n;
    onDisk_ = formatLevelText(level_);
    history().markSaved(level_);
    return true;
}

bool Editor::saveCurrentLevel()
{
    // An operation left half done by another program is finished first: a save beside its journal
    // would leave a level holding neither its content before nor after, and the operation in doubt.
    // What it changes here is then seen by the check below.
    if (!finishPendingLevelOperation())
        return false;
    const int n = level_.currentLevel;
    {
        // The look and the write under one hold of the lock, so nothing comes between them.
        DirectoryLock lock(directory_, LockMode::Exclusive, kEditorLockWait);
        if (lock.fault() == LockFault::Busy) {
            lock.release();
            platform_.showFileMessage(kDirectoryBusyFormat, directory_);
            return false;
        }
        // A directory that cannot be opened takes no file either: the write fails and says so.
        if (!lock.held())
            return writeLevelTo(n);
        const LevelRead now = readLevelContent(directory_, n);
        if (now.fault == LevelOrderFault::None && now.content == onDisk_)
            return writeLevelTo(n);
        // A file that cannot be read is left to the write, which says so when it fails too.
        if (now.fault == LevelOrderFault::CannotRead)
            return writeLevelTo(n);
    }
    // Never asked while the lock is held: the other program may be waiting for it.
    switch (platform_.askChangedFile(kChangedFileFormat, levelFileName(n))) {
    case ChangedFileAnswer::Overwrite:
        return writeLevelTo(n);
    case ChangedFileAnswer::SaveToLevel: {
        const std::optional<int> target = platform_.chooseLevelNumber(kSaveToPrompt, n);
        if (!target || !isLevelNumber(*target))
            return false;
        const LevelRead there = readLevelContent(directory_, *target);
        const bool holdsBytes = there.fault != LevelOrderFault::None || (there.content && !there.content->empty());
        if (*target != n && holdsBytes && platform_.askYesNoCancel(kOverwriteLevelQuestion) != BoxAnswer::Yes)
            return false;
        return writeLevelTo(*target);
    }
    case ChangedFileAnswer::Cancel:
        break;
    }
    return false;
}

Editor::LevelFollow Editor::followLevel()
{
    const LevelRead now = readLevelContent(directory_, level_.currentLevel);
    if (now.fault == LevelOrderFault::None && now.content == onDisk_)
        return LevelFollow::Same;
    // An empty level has nothing of its own to be recognised by.
    if (!onDisk_ || onDisk_->empty())
        return LevelFollow::Changed;
    const std::vector<int> holders = levelsHolding(directory_, *onDisk_);
    if (holders.size() != 1 || holders.front() == level_.currentLevel)
        return LevelFollow::Changed;
    const int from = level_.currentLevel;
    histories_.move(from, holders.front());
    level_.currentLevel = holders.front();
    platform_.showLevelMoved(from, level_.currentLevel);
    redraw();
    return LevelFollow::Moved;
}

}  // namespace varnolt
