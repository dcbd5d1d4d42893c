/*
 * Keeps one undo history per level slot and moves the histories along when levels change slots. A
 * slot without a history is normal: find then gives null.
 */
#include "editor/LevelHistories.h"

#include <utility>

namespace varnolt {

UndoHistory* LevelHistories::find(int slot)
{
    const auto it = bySlot_.find(slot);
    return it == bySlot_.end() ? nullptr : &it->second;
}

const UndoHistory* LevelHistories::find(int slot) const
{
    const auto it = bySlot_.find(slot);
    return it == bySlot_.end() ? nullptr : &it->second;
}

UndoHistory& LevelHistories::start(int slot, const LevelData& level)
{
    UndoHistory& history = bySlot_[slot];
    history.reset(level);
    return history;
}

void LevelHistories::move(int from, int to)
{
    if (from == to)
        return;
    auto node = bySlot_.extract(from);
    // The target's history goes even when the source slot has none to put there.
    bySlot_.erase(to);
    if (node) {
        node.key() = to;
        bySlot_.insert(std::move(node));
    }
}

void LevelHistories::swap(int a, int b)
{
    if (a == b)
        return;
    // Both are taken out before either goes back, since inserting under a key still in use would
    // fail.
    auto first = bySlot_.extract(a);
    auto second = bySlot_.extract(b);
    if (first) {
        first.key() = b;
        bySlot_.insert(std::move(first));
    }
    if (second) {
        second.key() = a;
        bySlot_.insert(std::move(second));
    }
}

void LevelHistories::remap(const std::function<int(int)>& newSlot)
{
    // A separate map keeps a shift such as 1 to 2 and 2 to 3 from overwriting a history not yet
    // moved. A new slot of 0 drops the history.
    std::map<int, UndoHistory> moved;
    for (auto& [slot, history] : bySlot_)
        if (const int to = newSlot(slot); to != 0)
            moved[to] = std::move(history);
    bySlot_ = std::move(moved);
}

void LevelHistories::clear()
{
    bySlot_.clear();
}

}  // namespace varnolt
