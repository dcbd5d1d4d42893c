#pragma once
// The journal of a change to several level files at once (a move, a swap, a copy, a clear, a
// reorder, a pack import). It holds, for each level file that changes, its content before and
// after, and is written whole, twice (two independent files), before any level file is touched:
// whichever copy survives intact lets an operation cut short at any point be finished, and no
// journal is ever the only copy of a level.
//
// A journal found in a directory is evidence, not an order: it is applied only where every level
// file it names holds exactly that entry's content before or after. A journal that is damaged,
// too large, or contradicted by the files is never deleted: it is set aside under a name that
// says so and when, and the levels it names are reported in doubt.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/DirectoryLock.h"
#include "level/LevelData.h"

namespace varnolt {

// In the game directory beside the level files; hidden, as they live only while an operation runs.
inline constexpr char kLevelJournalName[] = ".varnolt-levels.journal";
inline constexpr char kLevelJournalCopyName[] = ".varnolt-levels.journal.copy";
// A set-aside journal is named "<journal>.damaged-YYYYMMDDTHHMMSS" (UTC), "-2", "-3"... added
// when one of that second exists already.
inline constexpr char kSetAsideMark[] = ".damaged-";

// The longest level file an operation carries (a level the editor reads is at most 4095 bytes;
// notes around it may make a file longer), and the longest description.
inline constexpr size_t kMaxJournalLevelBytes = 64 * 1024;
inline constexpr size_t kMaxJournalDescriptionBytes = 256;
// What 32 levels can need: a journal longer than this is set aside unread.
inline constexpr size_t kMaxJournalEntryOverhead = 64;
inline constexpr size_t kMaxJournalBytes =
    kMaxJournalDescriptionBytes + 64 + kLevelCount * (kMaxJournalEntryOverhead + 2 * kMaxJournalLevelBytes);

// A level file's content: its bytes (an empty level's file holds none), or nothing when the
// level has no file at all.
using LevelContent = std::optional<std::string>;

struct JournalEntry {
    int level = 0;  // 1..32, each at most once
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
// Nothing when the bytes are not a whole, intact journal within the limits above (cut short,
// altered, another file, a level outside 1..32 or named twice).
std::optional<LevelJournal> parseJournal(std::string_view bytes);

// `directory` ends with a separator.
std::string journalPath(const std::string& directory);

// The journal's two copies, written into the open directory `directoryFd` durably, replacing
// nothing but older journals. False when either could not be written.
bool writeJournal(int directoryFd, const LevelJournal& journal);
// The same for the directory `directory` (ending with a separator).
bool writeJournal(const std::string& directory, const LevelJournal& journal);
// Removes both copies, durably. True when both are gone.
bool removeJournal(int directoryFd);

// Gives every level of the journal its content `after` (or `before` when `forward` is false)
// by replacing its directory entry (never writing through a link); a content of nothing removes
// the file. Stops at the first level that cannot be written and returns its number; 0 when all
// were written.
int applyJournal(int directoryFd, const LevelJournal& journal, bool forward);

enum class PendingOperation {
    None,      // no journal: nothing was pending
    Finished,  // an intact journal agreed with the files, and every level now has its content after
    Waiting,   // a journal is there; a reader leaves it to the next writer
    InDoubt,   // a level file holds neither its content before nor after: nothing changed, the journal is set aside
    Damaged,   // no copy of the journal is intact (or one is too large): set aside, levels may have changed
    Failed,    // an intact journal, but a level could not be read or written; the journal stays
    Busy,      // another program holds the directory's lock
    IoError,   // the journal cannot be looked at (`path`); nothing changed
};

struct PendingReport {
    PendingOperation outcome = PendingOperation::None;
    std::string description;         // of the operation found, when a journal could be read
    int failedLevel = 0;             // when Failed
    std::vector<int> doubtful;       // when InDoubt: the levels that hold neither content
    std::vector<std::string> setAside;  // the names journals were set aside under, now
    std::string path;                // when IoError: the file that could not be looked at
    long holder = 0;                 // when Busy, where the system tells
};

// What every writer does first, holding the directory's lock exclusively (taken here, waiting
// at most `wait`): finishes an operation that was cut short there when its journal agrees with
// the files, or sets the journal aside.
PendingReport finishPendingOperation(const std::string& directory,
                                     std::chrono::milliseconds wait = kToolLockWait);
// What a reader does: says whether a journal is there (Waiting), changing nothing.
PendingReport lookForPendingOperation(const std::string& directory);

// The names of the set-aside journals in `directory`, sorted.
std::vector<std::string> setAsideJournals(const std::string& directory);

}  // namespace varnolt
