#include "editor/EditorDocument.h"

#include "level/LevelFile.h"

namespace varnolt {

UndoHistory& EditorDocument::history()
{
    if (UndoHistory* kept = histories.find(level.currentLevel))
        return *kept;
    return histories.start(level.currentLevel, level);
}

const UndoHistory& EditorDocument::history() const
{
    static const UndoHistory none;
    const UndoHistory* kept = histories.find(level.currentLevel);
    return kept ? *kept : none;
}

bool EditorDocument::matchesCleanPoint(std::string_view bytes) const
{
    LevelData read;
    read.clearContent();
    readLevelText(bytes, read);
    return sameContent(read, history().cleanPoint());
}

void EditorDocument::load(int& dirty, Platform& platform)
{
    loadLevel(level, level.currentLevel, dirty, directory, platform, &onDisk);
    // A file that another program changed since this editor last read or wrote it makes the
    // kept steps the history of another content.
    UndoHistory* kept = histories.find(level.currentLevel);
    if (kept && kept->isClean(level))
        kept->resume(level);
    else
        histories.start(level.currentLevel, level);
}

void EditorDocument::startEmpty(int n, int& dirty)
{
    level.currentLevel = n;
    level.clearContent();
    dirty = 0;
    histories.start(n, level);
    onDisk.reset();
}

}  // namespace varnolt
