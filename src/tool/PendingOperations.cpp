#include "tool/PendingOperations.h"

#include <QFileInfo>

#include <set>

#include "tool/CommandLine.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

void reportPendingOperation(const QString& name, const PendingReport& report)
{
    switch (report.outcome) {
    case PendingOperation::None:
        return;
    case PendingOperation::Finished:
        printErr(QString::fromLatin1(messages::kJournalFinished)
                     .arg(name, QString::fromStdString(report.description)));
        return;
    case PendingOperation::Dropped:
        printErr(QString::fromLatin1(messages::kJournalDropped).arg(name));
        return;
    case PendingOperation::Failed:
        printErr(QString::fromLatin1(messages::kJournalStuck).arg(name));
        return;
    }
}

void finishPendingOperations(const ToolContext& context, const QStringList& arguments)
{
    std::set<std::string> done;
    for (const QString& argument : arguments) {
        if (argument.startsWith('-'))
            continue;
        QString name = argument;
        PathKind kind = pathKind(context.resolve(name));
        if (kind == PathKind::File && levelNumberOf(name) != 0) {
            name = QFileInfo(name).path();
            kind = PathKind::Directory;
        }
        if (kind != PathKind::Directory)
            continue;
        const std::string directory = context.resolveDirectory(name);
        if (done.insert(directory).second)
            reportPendingOperation(name, finishPendingOperation(directory));
    }
}

}  // namespace varnolt
