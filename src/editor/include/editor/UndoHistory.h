#pragma once
// The level content after each completed gesture, for undo and redo, and the content as last
// loaded or saved (the clean point that decides whether there are unsaved changes).
// Snapshots of the whole content: a level is a few kilobytes and a step is one gesture.

#include <cstddef>
#include <deque>

#include "level/LevelData.h"

namespace varnolt {

class UndoHistory {
public:
    // Undo steps kept; older ones are dropped.
    static constexpr size_t kMaxSteps = 200;

    // A freshly loaded level: no steps, and its content is the clean point.
    void reset(const LevelData& level);
    // The level was read again from a file that still holds the clean point: the steps stay,
    // and content the read dropped (changes not saved) becomes one step back.
    void resume(const LevelData& level) { commit(level); }
    // Records the level's content as a new step when it differs from the current one, dropping
    // any redo steps. Returns whether a step was added.
    bool commit(const LevelData& level);
    // The level's content was saved: it becomes the clean point.
    void markSaved(const LevelData& level);

    // Put the previous / next content into `level` (currentLevel is kept). False when there is none.
    bool undo(LevelData& level);
    bool redo(LevelData& level);

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < states_.size(); }
    size_t undoSteps() const { return current_; }
    // True when the level's content is the one last loaded or saved.
    bool isClean(const LevelData& level) const { return sameContent(level, clean_); }
    const LevelData& cleanPoint() const { return clean_; }

private:
    std::deque<LevelData> states_{LevelData{}};  // states_[current_] is the level's content
    size_t current_ = 0;
    LevelData clean_;
};

}  // namespace varnolt
