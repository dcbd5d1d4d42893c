/*
 * Starts the game executable if the level directory has one, and otherwise loads the chosen level
 * and has the platform play it.
 */
#include "editor/GameLaunch.h"

#include <algorithm>

#include "level/FileSystem.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "platform/Platform.h"

namespace varnolt {

void launchGame(const std::string& directory, int selectedIndex, Platform& platform)
{
    const std::string executable = directory + kGameExecutable;
    if (isRegularFile(executable)) {
        platform.startGame(executable, directory);
        return;
    }
    LevelData level;
    // The index counts from 0 and levels from 1: 4 gives level 5, while -1 gives 0 and is raised
    // to 1.
    level.currentLevel = std::clamp(selectedIndex + 1, 1, kLevelCount);
    int dirty = 0;
    if (!loadLevel(level, level.currentLevel, dirty, directory, platform))
        return;
    platform.playLevel(level);
}

}  // namespace varnolt
