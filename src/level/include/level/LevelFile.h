#pragma once
// The level text file: where it lies, how it is read (line by line, first character decides),
// and how it is written (fixed order B, E, walls, holes, D with CR LF).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "level/DirectoryLock.h"
#include "level/LevelData.h"

namespace varnolt {

class Platform;

// The reader reads at most this many bytes; text and line buffers hold this many units
// including their terminating zero, so at most 4095 characters are used.
inline constexpr int kLevelTextBufferSize = 4096;
// The longest level text the reader takes whole (the buffer keeps one unit for its terminator);
// the writer refuses a level whose text would be longer.
inline constexpr int kMaxLevelTextLength = kLevelTextBufferSize - 1;

// Directory of the running executable, with its trailing separator.
std::string programDirectory();

// `directory` (ending in a separator) followed by n and ".txt".
std::string levelFilePath(const std::string& directory, int n);

// The level number n (1..32) of a file named exactly "n.txt" (no directory, no leading zero),
// else 0.
int levelNumberOfFileName(std::string_view fileName);

// Copies the line starting at `start` of `text` (kLevelTextBufferSize units, terminated within
// them) into `line` (kLevelTextBufferSize units) and returns the index where the next line starts.
// A line end is CR, LF, or any pair of two of them; it is overwritten with 0 in `text`.
int nextLine(char* text, int start, char* line);

// The part of `bytes` (as a file holds them) that the reader takes: at most the buffer's 4095
// characters, up to the first 0 byte, cut after the last complete line when it does not fit.
// Tools that report line numbers walk this text with nextLine, as the reader does.
std::string_view usableLevelText(std::string_view bytes);

// Applies the lines of `bytes` (as a file holds them) to `level`, whose content the caller has
// cleared. Only what fits the reader's buffer is read, cut at the last complete line.
void readLevelText(std::string_view bytes, LevelData& level);

// The exact bytes the writer produces for the level's content.
std::string formatLevelText(const LevelData& level);

// Single lines of the writer's form without their line end ("W 100 200 140 216"), as the
// tool's diff and the editor's clipboard show items.
std::string ballLine(const LevelPoint& ballStart);
std::string goalLine(const LevelPoint& goal);
std::string wallLine(const Wall& wall);
std::string holeLine(const Hole& hole);
inline constexpr char kMarkerLine[] = "D 0";

// Clears the content and `dirty`, then reads level file n of `directory`. Returns 1 when the
// file was read, 0 (after showing the message) when it cannot be opened. `onDisk`, when given,
// receives the file's bytes as they lie (nothing when it could not be read).
int loadLevel(LevelData& level, int n, int& dirty, const std::string& directory, Platform& platform,
              std::optional<std::string>* onDisk = nullptr);

// Writes the level's content to level file n of `directory` without ever losing the old file,
// holding the directory's lock (waiting at most `wait` for another program's). Returns 1 and
// clears `dirty` on success; 0 (after showing the message, with the lock given up) on failure.
int saveLevel(const LevelData& level, int n, int& dirty, const std::string& directory,
              Platform& platform, std::chrono::milliseconds wait = kEditorLockWait);

}  // namespace varnolt
