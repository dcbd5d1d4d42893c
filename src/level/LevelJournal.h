#pragma once
// The journal of a change to several level files at once (a move, a swap, a copy, a clear, a
// reorder). It is written whole before any level file is touched and holds, for each level file
// that changes, its content before and after, so that an operation cut short at any point can be
// finished from it. A level without a file is an empty level; the journal says so instead of
// holding bytes, and finishing removes such a level's file rather than creating one.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnolt {

// In the game directory beside the level files; hidden, as it lives only while an operation runs.
inline constexpr char kLevelJournalName[] = ".varnolt-levels.journal";

// A level file's content: its bytes, or nothing when the level has no file.
using LevelContent = std::optional<std::string>;

struct JournalEntry {
    int level = 0;  // 1..32
    LevelContent before;
    LevelContent after;
};

struct LevelJournal {
    std::string description;  // what the operation was, e.g. "move 5 to 12", one line
    std::vector<JournalEntry> entries;
};

// The journal's bytes: a header, the description, each entry's contents with their lengths, and
// a closing line with a checksum of everything before it.
std::string formatJournal(const LevelJournal& journal);
// Nothing when the bytes are not a whole, intact journal (cut short, altered, another file).
std::optional<LevelJournal> parseJournal(std::string_view bytes);

// `directory` ends with a separator.
std::string journalPath(const std::string& directory);

// Writes `journal` into the directory (durably, replacing nothing but an older journal).
bool writeJournal(const std::string& directory, const LevelJournal& journal);
// Removes the journal, durably. True when it is gone.
bool removeJournal(const std::string& directory);

// Gives every level of the journal its content `after` (or `before` when `forward` is false):
// bytes are written through the atomic write, an empty level's file is removed. Stops at the
// first level that cannot be written and returns its number; 0 when all were written.
int applyJournal(const std::string& directory, const LevelJournal& journal, bool forward);

enum class PendingOperation {
    None,      // no journal: nothing was pending
    Finished,  // a whole journal was found and every level now has its content after
    Dropped,   // the journal was incomplete, so no level had been touched; it was removed
    Failed,    // a whole journal, but a level could not be written; the journal stays
};

struct PendingReport {
    PendingOperation outcome = PendingOperation::None;
    std::string description;  // of the finished or failed operation
    int failedLevel = 0;      // when Failed
};

// What every command on a game directory does first: finishes an operation that was cut short
// there, or drops its journal when the journal itself was cut short.
PendingReport finishPendingOperation(const std::string& directory);

}  // namespace varnolt
