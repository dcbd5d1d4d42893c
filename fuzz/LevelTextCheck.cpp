/*
 * Reads arbitrary bytes into a level, writes that level as text, reads the text into a second
 * level and compares the two. Text that reaches the buffer size takes another path,
 * checkSaveRefused, which tries a real save over a known file.
 */
#include "LevelTextCheck.h"

#include <string_view>

#include "FileBytes.h"
#include "FuzzPlatform.h"
#include "ScratchDirectory.h"

#include "level/LevelData.h"
#include "level/LevelFile.h"

namespace varnolt::fuzz {
namespace {

// A level number the reader must leave alone.
constexpr int32_t kUntouchedLevel = 17;

// dMarker must come out as exactly 0 or 1, and the level number must still be the one set before
// reading.
std::string checkCounts(const LevelData& level)
{
    if (level.wallCount < 0 || level.wallCount > kMaxWalls)
        return "wallCount " + std::to_string(level.wallCount);
    if (level.holeCount < 0 || level.holeCount > kMaxHoles)
        return "holeCount " + std::to_string(level.holeCount);
    if (level.dMarker != 0 && level.dMarker != 1)
        return "dMarker " + std::to_string(level.dMarker);
    if (level.currentLevel != kUntouchedLevel)
        return "currentLevel changed to " + std::to_string(level.currentLevel);
    return {};
}

// A level whose text the reader could not take back whole must never be written: the save
// fails with a message and leaves the old file and `dirty` as they were.
std::string checkSaveRefused(const LevelData& level)
{
    // Appending an empty path adds the trailing separator.
    const std::string dir = (scratchDirectory() / "").string();
    const std::string path = levelFilePath(dir, 1);
    const std::string old = "B 1 2\r\nE 3 4\r\n";
    // The old file is put in place for each call, so that any write by the save shows as a
    // difference from known bytes.
    writeFile(path, old);
    FuzzPlatform platform;
    int dirty = 1;
    const int saved = saveLevel(level, 1, dirty, dir, platform);
    const std::string now = readFile(path);
    if (saved != 0 || dirty != 1 || now != old || platform.messageCount != 1)
        return "a level of " + std::to_string(formatLevelText(level).size())
             + " bytes of text was saved or the refusal was not clean";
    return {};
}

}  // namespace

std::string checkLevelText(const uint8_t* data, size_t size)
{
    LevelData level;
    level.currentLevel = kUntouchedLevel;
    readLevelText(std::string_view(reinterpret_cast<const char*>(data), size), level);
    if (auto why = checkCounts(level); !why.empty())
        return "after reading the input: " + why;

    const std::string written = formatLevelText(level);
    // Equal to the buffer size already counts as too long, so the longest text that is read back
    // is one byte shorter.
    if (written.size() >= static_cast<size_t>(kLevelTextBufferSize))
        return checkSaveRefused(level);
    LevelData again;
    again.currentLevel = kUntouchedLevel;
    readLevelText(written, again);
    if (auto why = checkCounts(again); !why.empty())
        return "after reading the written text: " + why;
    if (!sameContent(level, again))
        return "the written text reads back as another level:\n" + written;
    // The text must be stable as well: a difference that sameContent does not notice still shows
    // up here.
    if (formatLevelText(again) != written)
        return "writing the level read back gives other text";
    return {};
}

}  // namespace varnolt::fuzz
