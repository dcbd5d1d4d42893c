#pragma once
// The level being edited and what it is measured against: the game directory and the level's
// slot, the bytes its file held when last loaded or saved, and the undo history of each slot,
// whose clean point is the content last loaded or saved.

#include <optional>
#include <string>
#include <string_view>

#include "editor/LevelHistories.h"
#include "editor/UndoHistory.h"
#include "level/LevelData.h"

namespace varnolt {

class Platform;

struct EditorDocument {
    std::string directory;  // ends with a separator
    LevelData level;        // currentLevel is its slot
    // The level file's bytes as last loaded or saved; nothing when it had no file or could not be read.
    std::optional<std::string> onDisk;
    // Each level's history stays while the editor runs: undo works again after coming back to a
    // level whose file nothing else changed.
    LevelHistories histories;

    // The history of the level shown (started when it has none).
    UndoHistory& history();
    const UndoHistory& history() const;
    // Whether the content is the one last loaded or saved.
    bool isClean() { return history().isClean(level); }
    // Whether the level text `bytes` holds the content last loaded or saved.
    bool matchesCleanPoint(std::string_view bytes) const;

    // loadLevel of the current slot; its kept history goes on when the file still holds what it
    // last loaded or saved, else the level starts a fresh one.
    void load(int& dirty, Platform& platform);
    // Slot n as a level without a file: empty, clean, a fresh history.
    void startEmpty(int n, int& dirty);
};

}  // namespace varnolt
