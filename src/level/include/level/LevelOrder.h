#pragma once
// Changing which level lies where in a game directory: move, swap, copy, clear and a whole
// reorder. Each is a plan of where every level's content comes from, carried out through the
// journal so that no level is ever lost, whenever the process is stopped.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelJournal.h"

namespace varnolt {

// For each level 1..32 the level whose content it takes: itself when it keeps its own, 0 when it
// becomes empty. Index 0 is unused.
using LevelSources = std::array<int, kLevelCount + 1>;

struct LevelOperation {
    std::string description;  // kept in the journal, e.g. "move 5 to 12"
    LevelSources source{};
    // A copy's target: the operation is refused when this level holds anything, unless forced.
    int guardedLevel = 0;
};

bool isLevelNumber(int n);

// Level `from` goes to `to` and the levels between shift by one towards `from`'s place, as a
// row dragged in a list.
LevelOperation moveLevelOperation(int from, int to);
LevelOperation swapLevelsOperation(int a, int b);
// `to` gets a copy of `from`; refused over a level that is not empty unless forced.
LevelOperation copyLevelOperation(int from, int to);
// `n` becomes an empty level: its file is kept, holding no bytes.
LevelOperation clearLevelOperation(int n);
// `order[k]` is the level that becomes level k (k = 1..32); every level appears once.
// Nothing when `order` is not such a permutation.
std::optional<LevelOperation> reorderLevelsOperation(const LevelSources& order);

// Where level `n`'s content lies after the operation: its new number, or 0 when it is gone.
// A copied level stays where it was.
int placeAfter(const LevelOperation& operation, int n);

// True when the level file's bytes read as a level with nothing in it (no walls, holes or marker,
// ball start and goal at 0, 0), as a level without a file does.
bool isEmptyLevelText(const std::string& bytes);

// The levels of `directory` whose file holds exactly `bytes`, in ascending order: where a level
// whose bytes were known has gone after another program reordered the directory.
std::vector<int> levelsHolding(const std::string& directory, std::string_view bytes);

enum class LevelOrderFault {
    None,
    Busy,         // another program holds the directory's lock; nothing was done
    Pending,      // an earlier operation could not be finished; nothing was done
    CannotRead,   // `level`'s file is there but cannot be read; nothing changed
    TooLarge,     // `level`'s file is larger than a journal carries; nothing changed
    NotEmpty,     // a copy's target holds bytes and the copy was not forced; nothing changed
    ReadOnly,     // the directory itself cannot be written; nothing changed
    CannotWrite,  // `level` (0: the journal) could not be written; nothing changed
    Stuck,        // `level` could not be written nor the others put back; the journal stays
};

struct LevelRead {
    LevelOrderFault fault = LevelOrderFault::None;
    LevelContent content;
};

// A level file as an operation carries it (through a link, as the slot shows it): its bytes,
// nothing when there is no file, or why it cannot be carried.
LevelRead readLevelContent(const std::string& directory, int n);

struct LevelOrderResult {
    LevelOrderFault fault = LevelOrderFault::None;
    int level = 0;               // the level the fault names
    std::vector<int> changed;    // the levels whose file changed, in ascending order
    PendingReport pending;       // what finishing an earlier operation did first
    long holder = 0;             // when Busy: the process holding the lock, where the system tells
};

// Carries out `operation` on the level files of `directory` (ending in a separator), holding the
// directory's lock exclusively (waiting at most `wait` for it): first the pending operation of an
// earlier run, then every level file involved is read, the journal written, the files replaced
// and the journal removed. A write that fails midway puts the levels already written back.
// A level that becomes empty keeps a file of no bytes; a slot without a file that stays empty
// gets none. A slot holding a symbolic link has its directory entry replaced: the link's target
// is read, never written.
LevelOrderResult runLevelOperation(const std::string& directory, const LevelOperation& operation,
                                   bool force, std::chrono::milliseconds wait = kToolLockWait);

// The new contents of some levels (`contents[n]` for level n, nothing for a level that keeps its
// own), carried out as an operation is: one journal, all or nothing, under the lock.
using LevelContents = std::array<std::optional<std::string>, kLevelCount + 1>;
LevelOrderResult replaceLevelContents(const std::string& directory, const std::string& description,
                                      const LevelContents& contents,
                                      std::chrono::milliseconds wait = kToolLockWait);

}  // namespace varnolt
