/*
 * Settles which playtest store a command reads: the directory given with the option, or else the
 * editor's own under the user's data location. The option's help shows the same default that is
 * used.
 */
#include "tool/PlaytestStorePath.h"

#include <QStandardPaths>

#include "platform/ApplicationName.h"
#include "tool/CommandLine.h"
#include "tool/UserFiles.h"

namespace varnolt {

QString defaultPlaytestStore()
{
    // The tool has a name of its own, so the editor's application directory is spelt out.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           QString::fromLatin1(kApplicationName) + QStringLiteral("/playtests");
}

QCommandLineOption playtestStoreOption()
{
    return {QStringLiteral("store"),
            QStringLiteral("The playtest store (default: the editor's, %1).").arg(defaultPlaytestStore()),
            QStringLiteral("DIR")};
}

std::optional<std::string> playtestStoreOf(const ToolContext& context, const CommandParser& cli,
                                           const QCommandLineOption& option)
{
    // The default is only resolved; nullopt can come just from userDirectory, for a directory the
    // user named.
    if (!cli.options().isSet(option))
        return context.resolveDirectory(defaultPlaytestStore());
    return userDirectory(context, cli.options().value(option));
}

}  // namespace varnolt
