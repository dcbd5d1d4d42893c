/*
 * Leads the user through exporting and importing a level pack. The work is written as coroutines
 * in `packs`, which suspend at the file picker and the comment dialog; the plain functions at the
 * end run the same flows through runBlocking. Cancelling a dialog ends a flow silently before
 * anything is written. An export gathers the level files under a shared lock, while an import
 * leaves locking to writePackLevels.
 */
#include "level/LevelPackCommands.h"

#include "level/LevelFile.h"
#include "level/LevelPack.h"
#include "platform/Ask.h"
#include "platform/BlockingDriver.h"
#include "platform/Platform.h"
#include "platform/UserText.h"

namespace varnolt {

namespace {

constexpr const char* kExportCommentPrompt = VARNOLT_USER_TEXT(
    "Varnolt", "レベルのデータを一つのファイルに纏めてコメント付で保存します。コメントを入力してOKを押してください。");
constexpr const char* kImportCommentPrompt =
    VARNOLT_USER_TEXT("Varnolt", "レベルデータを取り込みます。現在のLevel 1～32のデータは上書きされます。");
constexpr const char* kExportCannotOpen = VARNOLT_USER_TEXT("Varnolt", "保存先ファイルが開けません");
constexpr const char* kExportDone = VARNOLT_USER_TEXT("Varnolt", "ファイルに保存しました");
constexpr const char* kExportLevelUnreadableFormat =
    VARNOLT_USER_TEXT("Varnolt", "レベルデータの読み込みに失敗しました。保存を中止しました : %s");
constexpr const char* kImportCannotOpen = VARNOLT_USER_TEXT("Varnolt", "ファイルが開けませんでした");
constexpr const char* kImportUnknownContent = VARNOLT_USER_TEXT("Varnolt", "ファイルの内容が不明です");
constexpr const char* kImportLevelWriteFailed = VARNOLT_USER_TEXT("Varnolt", "レベルデータの出力に失敗しました。ファイルが開けません。");

}  // namespace

namespace packs {

// The directory is taken by value so that the coroutine owns it across its suspensions. `platform`
// is a reference and must outlive the flow.
Flow<> exportPack(std::string directory, Platform& platform, std::chrono::milliseconds wait)
{
    const std::optional<std::string> path = co_await pickPackFile(PackPickMode::Save);
    if (!path)
        co_return;
    LevelPack pack;
    pack.header = readExportTargetHeader(*path);
    // Set explicitly because a target that is new or not a pack gives a default header, whose
    // version is 0.
    pack.header.version = kPackVersion;
    const std::optional<std::u16string> comment = co_await runCommentDialog(kExportCommentPrompt, packComment(pack.header));
    // No value means the dialog was cancelled; an empty text is a valid comment and goes on.
    if (!comment)
        co_return;
    setPackComment(pack.header, *comment);
    // Taken after both dialogs, so that other programs are not kept waiting while the user
    // decides. The shared mode keeps a reorder from running while the files are gathered.
    DirectoryLock lock(directory, LockMode::Shared, wait);
    if (lock.fault() == LockFault::Busy) {
        platform.showFileMessage(kDirectoryBusyFormat, directory);
        co_return;
    }
    const LevelFileFault fault = gatherLevelFiles(directory, pack);
    // From here on the pack is complete in memory, so the lock need not be held during messages or
    // the write to the target.
    lock.release();
    if (fault.level != 0) {
        platform.showFileMessage(kExportLevelUnreadableFormat, levelFilePath(directory, fault.level));
        co_return;
    }
    if (!writePackFile(*path, pack)) {
        platform.showMessage(kExportCannotOpen);
        co_return;
    }
    platform.showMessage(kExportDone);
}

// Adds just the file picker; with a path already known, importPackFile can be started directly.
Flow<> importPack(std::string directory, Platform& platform, std::chrono::milliseconds wait)
{
    const std::optional<std::string> path = co_await pickPackFile(PackPickMode::Open);
    if (path)
        co_await importPackFile(directory, *path, platform, wait);
}

Flow<> importPackFile(std::string directory, std::string path, Platform& platform,
                      std::chrono::milliseconds wait)
{
    // The whole pack is read and checked before anything is shown or written, so a damaged pack
    // can never leave some levels replaced.
    const PackReadResult read = readPackFile(path);
    if (read.status == PackReadStatus::CannotOpen) {
        platform.showMessage(kImportCannotOpen);
        co_return;
    }
    // All the faults parsePack tells apart end in the same message here.
    if (read.status == PackReadStatus::Invalid) {
        platform.showMessage(kImportUnknownContent);
        co_return;
    }
    // The comment is shown for information only; what the user types there is not used.
    const std::optional<std::u16string> shown = co_await runCommentDialog(kImportCommentPrompt, packComment(read.pack.header));
    // The last point at which the user can back out with the levels untouched.
    if (!shown)
        co_return;
    // Uses the pack read before the dialog, so a change to the file in the meantime has no effect.
    // The exclusive lock is first asked for in here, which is why Busy can still turn up after the
    // user has agreed.
    const LevelOrderResult result = writePackLevels(read.pack, directory, wait);
    if (result.fault == LevelOrderFault::Busy)
        platform.showFileMessage(kDirectoryBusyFormat, directory);
    else if (result.fault != LevelOrderFault::None)
        platform.showMessage(kImportLevelWriteFailed);
}

}  // namespace packs

// The platform is used twice: as the Platform the flow reports to and as the argument runBlocking
// gets. This holds for the two functions below as well.
void exportPack(const std::string& directory, AskingPlatform& platform, std::chrono::milliseconds wait)
{
    runBlocking(packs::exportPack(directory, platform, wait), &platform);
}

void importPack(const std::string& directory, AskingPlatform& platform, std::chrono::milliseconds wait)
{
    runBlocking(packs::importPack(directory, platform, wait), &platform);
}

void importPackFile(const std::string& directory, const std::string& path, AskingPlatform& platform,
                    std::chrono::milliseconds wait)
{
    runBlocking(packs::importPackFile(directory, path, platform, wait), &platform);
}

}  // namespace varnolt
