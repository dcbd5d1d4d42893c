#pragma once
// Before a command does anything else, every game directory it names (or that holds a level
// file it names) gets the level operation that an earlier run left half done finished, or its
// incomplete journal dropped, with a line on stderr saying which.

#include <QString>
#include <QStringList>

#include "level/LevelJournal.h"

namespace varnolt {

struct ToolContext;

// Tells on stderr what finishing the pending operation of `name` (a directory as the user
// named it) did; nothing when nothing was pending.
void reportPendingOperation(const QString& name, const PendingReport& report);

// `arguments` are the command's own; those that name a directory or a level file N.txt count.
void finishPendingOperations(const ToolContext& context, const QStringList& arguments);

}  // namespace varnolt
