#pragma once
// The playtest store: a directory of the user's own (never the game directory) holding the runs
// played on each level, one file per level key ("<key>.runs"). Each file holds the level itself,
// so its runs can be stepped again when the level has changed since, and names the slot it was
// last played in (the game directory and level number), so the runs of the slot's earlier
// versions can be found. The store is bounded: at most kMaxRunsPerLevel runs per key and kMaxStoreBytes
// in all, the oldest runs dropped first. Files are replaced whole and atomically, and a record
// holds an exclusive lock on the store, so editors and tools side by side lose no run.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "play/PlaytestRun.h"

namespace varnolt::play {

inline constexpr int32_t kMaxRunsPerLevel = 200;
inline constexpr int64_t kMaxStoreBytes = 8 * 1024 * 1024;
// A run longer than this as text (about 2.5 minutes of steering with the pointer, which changes
// the tilt at nearly every step) is not kept; runs of keys stay far below it.
inline constexpr int64_t kMaxRunBytes = 256 * 1024;

// Where a level was played: its game directory (ending in a separator) and level number.
struct PlaytestSlot {
    std::string directory;
    int32_t level = 0;
    friend bool operator==(const PlaytestSlot&, const PlaytestSlot&) = default;
};

struct PlaytestLimits {
    int32_t runsPerLevel = kMaxRunsPerLevel;
    int64_t totalBytes = kMaxStoreBytes;
    int64_t runBytes = kMaxRunBytes;
};

enum class RecordResult { Recorded, TooLong, Failed };

// The text of one store file and back; a run block that does not parse is left out, so a
// damaged file loses only that run.
struct PlaytestFile {
    PlaytestSlot slot;
    LevelData level;
    std::vector<PlaytestRun> runs;  // oldest first
};
std::string formatPlaytestFile(const PlaytestFile& file);
std::string formatPlaytestRun(const PlaytestRun& run);
std::optional<PlaytestFile> parsePlaytestFile(std::string_view text);

class PlaytestStore {
public:
    // `directory` ends in a separator; it is made when the first run is recorded.
    explicit PlaytestStore(std::string directory, PlaytestLimits limits = {});

    const std::string& directory() const { return directory_; }

    // Adds `run` to the runs of `level`, now last played in `slot`, then drops the oldest runs
    // beyond the bounds.
    RecordResult record(const PlaytestSlot& slot, const LevelData& level, const PlaytestRun& run) const;

    // The level of `key` and its runs, the solver's included, oldest first; nothing when it has
    // none or its file cannot be read.
    std::optional<PlaytestFile> load(uint64_t key) const;
    // The runs of `key` that were played, oldest first.
    std::vector<PlaytestRun> runs(uint64_t key) const;
    // The solver's winning run on `key`'s level, when it has found one. Recording another
    // replaces it.
    std::optional<PlaytestRun> solverRun(uint64_t key) const;

    // Of the other keys last played in `slot`, the one played most recently: the level's version
    // before its current one.
    std::optional<uint64_t> earlierKey(const PlaytestSlot& slot, uint64_t key) const;

private:
    std::string fileOf(uint64_t key) const;
    bool dropOldestBeyondTotal() const;

    std::string directory_;
    PlaytestLimits limits_;
};

}  // namespace varnolt::play
