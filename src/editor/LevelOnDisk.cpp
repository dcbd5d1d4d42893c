// The level file as the editor last read or wrote it: the one save, which never replaces a file
// that another program changed meanwhile without asking, and the editor following its level
// when a reorder moves it to another file.

#include <optional>
#include <string>

#include "platform/Ask.h"
#include "editor/FileCommands.h"
#include "editor/LevelOrderCommands.h"
#include "level/DirectoryLock.h"
#include "level/LevelFile.h"
#include "level/LevelOrder.h"
#include "platform/Platform.h"
#include "platform/UserText.h"

namespace varnolt::files {

namespace {

constexpr const char* kChangedFileFormat =
    VARNOLT_USER_TEXT("Varnolt", "%s には別のレベルが入っています（開いた後で別のプログラムが変更しました）");
constexpr const char* kSaveToPrompt = VARNOLT_USER_TEXT("Varnolt", "保存先のレベル");
constexpr const char* kOverwriteLevelQuestion = VARNOLT_USER_TEXT("Varnolt", "保存先のレベルを上書きしますか？");

// saveLevel of level n, which becomes the current level on success.
bool writeLevelTo(EditorContext& e, int n)
{
    EditorDocument& d = e.document;
    if (!saveLevel(d.level, n, e.state.dirty, d.directory, e.platform, kEditorLockWait))
        return false;
    // Saved to another level: its undo history goes with the edits.
    if (n != d.level.currentLevel)
        d.histories.move(d.level.currentLevel, n);
    d.level.currentLevel = n;
    d.onDisk = formatLevelText(d.level);
    d.history().markSaved(d.level);
    return true;
}

// The write at once when the level file still holds what the editor last loaded or saved there:
// whether it was written. Nothing when the file holds something else, so the user is asked.
std::optional<bool> writeIfUnchanged(EditorContext& e)
{
    const std::string& directory = e.directory();
    const int n = e.level().currentLevel;
    // The look and the write under one hold of the lock, so nothing comes between them.
    DirectoryLock lock(directory, LockMode::Exclusive, kEditorLockWait);
    if (lock.fault() == LockFault::Busy) {
        lock.release();
        e.platform.showFileMessage(kDirectoryBusyFormat, directory);
        return false;
    }
    // A directory that cannot be opened takes no file either: the write fails and says so.
    if (!lock.held())
        return writeLevelTo(e, n);
    const LevelRead now = readLevelContent(directory, n);
    if (now.fault == LevelOrderFault::None && now.content == e.document.onDisk)
        return writeLevelTo(e, n);
    // A file that cannot be read is left to the write, which says so when it fails too.
    if (now.fault == LevelOrderFault::CannotRead)
        return writeLevelTo(e, n);
    return std::nullopt;
}

}  // namespace

Flow<bool> saveCurrentLevel(EditorContext& e)
{
    // An operation left half done by another program is finished first: a save beside its journal
    // would leave a level holding neither its content before nor after, and the operation in doubt.
    // What it changes here is then seen by the check below.
    if (!order::finishPending(e))
        co_return false;
    const int n = e.level().currentLevel;
    if (const std::optional<bool> written = writeIfUnchanged(e))
        co_return *written;
    // Never asked while the lock is held: the other program may be waiting for it.
    const ChangedFileAnswer answer = co_await askChangedFile(kChangedFileFormat, levelFilePath({}, n));
    switch (answer) {
    case ChangedFileAnswer::Overwrite:
        co_return writeLevelTo(e, n);
    case ChangedFileAnswer::SaveToLevel: {
        const std::optional<int> target = co_await chooseLevelNumber(kSaveToPrompt, n);
        if (!target || !isLevelNumber(*target))
            co_return false;
        const LevelRead there = readLevelContent(e.directory(), *target);
        const bool holdsBytes = there.fault != LevelOrderFault::None || (there.content && !there.content->empty());
        if (*target != n && holdsBytes) {
            const BoxAnswer overwrite = co_await askYesNoCancel(kOverwriteLevelQuestion);
            if (overwrite != BoxAnswer::Yes)
                co_return false;
        }
        co_return writeLevelTo(e, *target);
    }
    case ChangedFileAnswer::Cancel:
        break;
    }
    co_return false;
}

LevelFollow followLevel(EditorContext& e)
{
    EditorDocument& d = e.document;
    const LevelRead now = readLevelContent(d.directory, d.level.currentLevel);
    if (now.fault == LevelOrderFault::None && now.content == d.onDisk)
        return LevelFollow::Same;
    // An empty level has nothing of its own to be recognised by.
    if (!d.onDisk || d.onDisk->empty())
        return LevelFollow::Changed;
    const std::vector<int> holders = levelsHolding(d.directory, *d.onDisk);
    if (holders.size() != 1 || holders.front() == d.level.currentLevel)
        return LevelFollow::Changed;
    const int from = d.level.currentLevel;
    d.histories.move(from, holders.front());
    d.level.currentLevel = holders.front();
    e.platform.showLevelMoved(from, d.level.currentLevel);
    e.redraw();
    return LevelFollow::Moved;
}

}  // namespace varnolt::files
