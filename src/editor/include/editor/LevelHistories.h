#pragma once
// One undo history per level slot, kept while the editor runs: leaving a level and coming back
// finds its steps again. A history belongs to the slot its level lives in; when a level moves
// to another slot its history goes with it (move, swap). A history whose saved content no longer
// matches the level file is dropped by the editor when it reads the level again.

#include <functional>
#include <map>

#include "editor/UndoHistory.h"

namespace varnolt {

class LevelHistories {
public:
    // The history kept for level `slot`, or null when there is none.
    UndoHistory* find(int slot);
    const UndoHistory* find(int slot) const;
    // The history of `slot`, made empty (a fresh one when there was none).
    UndoHistory& start(int slot, const LevelData& level);

    // The level of `from` now lives in `to`: its history follows, and what `to` had is dropped.
    void move(int from, int to);
    // The levels of `a` and `b` traded places.
    void swap(int a, int b);
    // After a level order operation: each history goes to `newSlot` of its slot, or is dropped
    // where that is 0 (the level is gone).
    void remap(const std::function<int(int)>& newSlot);
    // Another game directory: nothing kept applies to it.
    void clear();

private:
    std::map<int, UndoHistory> bySlot_;
};

}  // namespace varnolt
