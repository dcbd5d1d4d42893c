#pragma once
// An operation that an earlier run left half done in a game directory. A command that changes
// level files finishes it (or sets its journal aside) under the directory's lock before anything
// else; every other command only says that one is pending and changes nothing.

#include <QString>
#include <QStringList>

#include "level/DirectoryLock.h"
#include "level/LevelJournal.h"

namespace varnolt {

struct ToolContext;

// Tells on stderr what was found of the pending operation of `name` (a directory as the user
// named it); nothing when nothing was pending. False when the command must not go on.
bool reportPendingOperation(const QString& name, const PendingReport& report);

// The message for a lock another program holds on `name`.
void reportBusyDirectory(const QString& name, long holder);

// A journal's description as the terminal shows it: it comes from a file anyone may have written.
QString journalDescription(const std::string& description);

// `arguments` are the command's own; every directory they name (or that holds a level file
// N.txt they name) is looked at for a pending operation, which is reported, never finished.
void reportPendingOperations(const ToolContext& context, const QStringList& arguments);

// Whether the command `command` with `arguments` changes level files (and so finishes a pending
// operation itself, under the lock).
bool changesLevelFiles(const QString& command, const QStringList& arguments);

}  // namespace varnolt
