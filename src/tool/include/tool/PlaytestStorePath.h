#pragma once
// Which playtest store a command uses: the editor's own (its application data directory, the
// place QStandardPaths::AppDataLocation gives an application named "Varnolt", and "playtests"
// in it), or the directory --store names.

#include <QCommandLineOption>
#include <QString>

#include <optional>
#include <string>

namespace varnolt {

struct ToolContext;
class CommandParser;

QString defaultPlaytestStore();

// --store DIR for a command's options.
QCommandLineOption playtestStoreOption();

// The store's directory, ending in a separator: the one the option names, which must be a
// directory (nothing after the message when it is not), else the editor's, made or not.
std::optional<std::string> playtestStoreOf(const ToolContext& context, const CommandParser& cli,
                                           const QCommandLineOption& option);

}  // namespace varnolt
