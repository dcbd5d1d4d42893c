/*
 * Tells the user about level operations left pending in game directories. reportPendingOperations
 * turns a command's arguments into directories and passes what lookForPendingOperation found in
 * each to reportPendingOperation, which picks the message by outcome. changesLevelFiles stands
 * apart: it judges from the command and its arguments alone.
 */
#include "tool/PendingOperations.h"

#include <QDir>
#include <QFileInfo>

#include <set>

#include "tool/CommandLine.h"
#include "tool/CommentText.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

QString journalDescription(const std::string& description)
{
    return forTerminal(QString::fromUtf8(description.data(), qsizetype(description.size())).toStdU16String());
}

void reportBusyDirectory(const QString& name, long holder)
{
    // A holder of zero or less counts as not known and gets the message without a number.
    if (holder > 0)
        printErr(QString::fromLatin1(messages::kDirectoryBusyBy).arg(name).arg(holder));
    else
        printErr(QString::fromLatin1(messages::kDirectoryBusy).arg(name));
}

// Returns true for None, Finished and Waiting and false for the other outcomes. Journals set aside
// are named first, whatever the outcome, even None.
bool reportPendingOperation(const QString& name, const PendingReport& report)
{
    for (const std::string& setAside : report.setAside)
        printErr(QString::fromLatin1(messages::kJournalSetAside)
                     .arg(name, QDir(name).filePath(QFile::decodeName(setAside.c_str()))));
    switch (report.outcome) {
    case PendingOperation::None:
        return true;
    case PendingOperation::Finished:
        // Both texts go into one arg call, so a "%2" inside the name is not taken for a place to
        // fill.
        printErr(QString::fromLatin1(messages::kJournalFinished).arg(name, journalDescription(report.description)));
        return true;
    case PendingOperation::Waiting:
        printErr(QString::fromLatin1(messages::kJournalWaiting).arg(name));
        return true;
    case PendingOperation::InDoubt: {
        QStringList levels;
        for (const int n : report.doubtful)
            levels << QString::number(n);
        printErr(QString::fromLatin1(messages::kJournalInDoubt)
                     .arg(name, journalDescription(report.description), levels.join(QStringLiteral(", "))));
        return false;
    }
    case PendingOperation::Damaged:
        printErr(QString::fromLatin1(messages::kJournalDamaged).arg(name));
        return false;
    case PendingOperation::Failed:
        printErr(QString::fromLatin1(messages::kJournalStuck).arg(name));
        return false;
    case PendingOperation::Busy:
        reportBusyDirectory(name, report.holder);
        return false;
    case PendingOperation::IoError:
        printErr(QString::fromLatin1(messages::kJournalIoError).arg(QDir(name).filePath(QFileInfo(QFile::decodeName(report.path.c_str())).fileName())));
        return false;
    }
    return false;
}

void reportPendingOperations(const ToolContext& context, const QStringList& arguments)
{
    std::set<std::string> done;
    for (const QString& argument : arguments) {
        // This passes over options and a lone "-", but an option's value given as a separate
        // argument is still looked at.
        if (argument.startsWith('-'))
            continue;
        QString name = argument;
        PathKind kind = pathKind(context.resolve(name));
        // A level file stands for the directory it lies in: game/7.txt becomes game, and a bare
        // 7.txt becomes ".".
        if (kind == PathKind::File && levelNumberOf(name) != 0) {
            name = QFileInfo(name).path();
            kind = PathKind::Directory;
        }
        if (kind != PathKind::Directory)
            continue;
        const std::string directory = context.resolveDirectory(name);
        // Keyed by the resolved directory, so game/1.txt and game/2.txt lead to one lookup and one
        // report.
        if (done.insert(directory).second)
            reportPendingOperation(name, lookForPendingOperation(directory));
    }
}

bool changesLevelFiles(const QString& command, const QStringList& arguments)
{
    if (command == QLatin1String("levels") || command == QLatin1String("normalize"))
        return true;
    // value(0) gives an empty string when there are no arguments, so a bare pack counts as
    // changing nothing.
    if (command == QLatin1String("pack"))
        return arguments.value(0) == QLatin1String("import");
    if (command == QLatin1String("rank"))
        return arguments.contains(QLatin1String("--apply"));
    return false;
}

}  // namespace varnolt
