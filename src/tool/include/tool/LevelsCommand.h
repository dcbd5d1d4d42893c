#pragma once
// Carrying out a level operation for a command and telling the user what moved where.

#include <QString>

#include <string>

#include "level/LevelOrder.h"

namespace varnolt {

// Runs `operation` on `directory` (the directory `dirName` names), prints one line per level
// that changed place ("5 -> 12", "4 -> 20 (copy)", "7 cleared") or, without `listMoves`, one
// line with how many level files changed; says why when nothing changed; returns the exit code.
// Tells on stderr what went wrong with a level operation or pack import on the directory `dirName`
// (and what finishing an earlier one did); false when it was not carried out.
bool reportLevelOrderResult(const QString& dirName, const LevelOrderResult& result);

int runLevelOperationReporting(const QString& dirName, const std::string& directory,
                               const LevelOperation& operation, bool force, bool listMoves = true);

}  // namespace varnolt
