#pragma once
// The Level menu's commands on the level files: the current level moved to, swapped with or
// duplicated to a level chosen with the number chooser, or cleared; each after the save
// question. The editor then shows the level it was on in its new place. And what the editor does
// with an operation that an earlier run or another program left half done.

#include "editor/EditorContext.h"
#include "platform/Flow.h"

namespace varnolt::order {

Flow<> moveLevelTo(EditorContext& e);
Flow<> swapLevelWith(EditorContext& e);
Flow<> duplicateLevelTo(EditorContext& e);
Flow<> clearLevel(EditorContext& e);

// Finishes an operation left pending in the directory, saying what became of it; false when
// one is still pending (or the directory is busy), so no level file may be written now.
bool finishPending(EditorContext& e);

}  // namespace varnolt::order
