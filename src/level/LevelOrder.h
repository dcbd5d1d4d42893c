#pragma once
// Changing which level lies where in a game directory: move, swap, copy, clear and a whole
// reorder. Each is a plan of where every level's content comes from, carried out through the
// journal so that no level is ever lost, whenever the process is stopped.

#include <array>
#include <optional>
#include <string>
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
// `n` becomes an empty level: its file is removed.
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

enum class LevelOrderFault {
    None,
    Pending,      // an earlier operation could not be finished; nothing was done
    CannotRead,   // `level`'s file is there but cannot be read; nothing changed
    NotEmpty,     // a copy's target holds a level and the copy was not forced; nothing changed
    CannotWrite,  // `level` (0: the journal) could not be written; nothing changed
    Stuck,        // `level` could not be written nor the others put back; the journal stays
};

struct LevelOrderResult {
    LevelOrderFault fault = LevelOrderFault::None;
    int level = 0;               // the level the fault names
    std::vector<int> changed;    // the levels whose file changed, in ascending order
    PendingReport pending;       // what finishing an earlier operation did first
};

// Carries out `operation` on the level files of `directory` (ending in a separator): first the
// pending operation of an earlier run, then every level file involved is read, the journal
// written, the files replaced (empty levels removed) and the journal removed. A write that fails
// midway puts the levels already written back.
LevelOrderResult runLevelOperation(const std::string& directory, const LevelOperation& operation,
                                   bool force);

}  // namespace varnolt
