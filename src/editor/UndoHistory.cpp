/*
 * Keeps undo steps as whole copies of the level in one list, with current_ marking the state
 * shown; the saved content is held apart in clean_.
 */
#include "editor/UndoHistory.h"

namespace varnolt {

namespace {

void restoreContent(const LevelData& from, LevelData& to)
{
    // The level number is not part of a step, so it survives the copy.
    const int32_t keptLevel = to.currentLevel;
    to = from;
    to.currentLevel = keptLevel;
}

}  // namespace

void UndoHistory::reset(const LevelData& level)
{
    states_.assign(1, level);
    current_ = 0;
    clean_ = level;
}

bool UndoHistory::commit(const LevelData& level)
{
    if (sameContent(level, states_[current_]))
        return false;
    // A change after an undo drops the states redo could have reached.
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
    states_.push_back(level);
    // N steps need N + 1 states, counting the starting one.
    if (states_.size() > kMaxSteps + 1)
        states_.pop_front();
    current_ = states_.size() - 1;
    return true;
}

void UndoHistory::markSaved(const LevelData& level)
{
    clean_ = level;
}

bool UndoHistory::undo(LevelData& level)
{
    if (!canUndo())
        return false;
    restoreContent(states_[--current_], level);
    return true;
}

bool UndoHistory::redo(LevelData& level)
{
    if (!canRedo())
        return false;
    restoreContent(states_[++current_], level);
    return true;
}

}  // namespace varnolt
