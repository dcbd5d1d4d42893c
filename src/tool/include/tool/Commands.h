#pragma once
// The commands of varnolt-tool. Each takes its own arguments (after the command name) and
// returns the exit code.

#include <QStringList>

namespace varnolt {

struct ToolContext;

int runDump(const ToolContext& context, const QStringList& arguments);
int runNormalize(const ToolContext& context, const QStringList& arguments);
int runRender(const ToolContext& context, const QStringList& arguments);
int runSheet(const ToolContext& context, const QStringList& arguments);
int runPack(const ToolContext& context, const QStringList& arguments);
int runCheck(const ToolContext& context, const QStringList& arguments);
int runLevels(const ToolContext& context, const QStringList& arguments);
int runRank(const ToolContext& context, const QStringList& arguments);
int runPlay(const ToolContext& context, const QStringList& arguments);
int runSolve(const ToolContext& context, const QStringList& arguments);
int runDiff(const ToolContext& context, const QStringList& arguments);
int runPlaytests(const ToolContext& context, const QStringList& arguments);

}  // namespace varnolt
