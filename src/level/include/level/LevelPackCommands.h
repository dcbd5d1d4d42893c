#pragma once
// The pack commands: Export Pack and Import Pack, from the level dialog's buttons, the menus
// (after the editor's save question, editor/PackCommands.h) and a pack opened with the editor.
// Each picks the file, shows the comment dialog, reads or writes, and reports every outcome
// through `platform`; the directory's lock is held (waiting at most `wait`) only while the level
// files are read or written.

#include <chrono>
#include <string>

#include "level/DirectoryLock.h"
#include "platform/Flow.h"

namespace varnolt {

class AskingPlatform;
class Platform;

namespace packs {

Flow<> exportPack(std::string directory, Platform& platform, std::chrono::milliseconds wait);
Flow<> importPack(std::string directory, Platform& platform, std::chrono::milliseconds wait);
// The pack at `path`, already chosen: the same checks, comment and messages.
Flow<> importPackFile(std::string directory, std::string path, Platform& platform,
                      std::chrono::milliseconds wait);

}  // namespace packs

// The commands run to their end on a platform that answers at once (the level dialog's buttons).
void exportPack(const std::string& directory, AskingPlatform& platform, std::chrono::milliseconds wait = kToolLockWait);
void importPack(const std::string& directory, AskingPlatform& platform, std::chrono::milliseconds wait = kToolLockWait);
void importPackFile(const std::string& directory, const std::string& path, AskingPlatform& platform,
                    std::chrono::milliseconds wait = kToolLockWait);

}  // namespace varnolt
