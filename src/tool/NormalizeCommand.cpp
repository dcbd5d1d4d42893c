// normalize LEVEL.txt...: each file rewritten as the editor writes it after reading it.

#include <vector>

#include <QFileInfo>

#include <optional>
#include <set>

#include "level/AtomicFile.h"
#include "level/DirectoryLock.h"
#include "level/LevelJournal.h"
#include "level/LevelFile.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/PendingOperations.h"
#include "tool/LevelLint.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

struct Rewrite {
    QString name;
    std::string path;
    std::string text;
};

// The findings that mean a rewrite loses more than ignored lines: items beyond the reader's
// limits, and text past its buffer or past a zero byte.
constexpr const char* kLossCodes[] = {"too-many-walls", "too-many-holes", "file-too-large", "zero-byte"};

// What the editor's form of the file would drop, joined for one message; empty when nothing.
QString wouldLose(const FileHead& file)
{
    QStringList losses;
    for (const Finding& f : lintLevelText(file.bytes, file.fileSize, BallClearance{}))
        for (const char* code : kLossCodes)
            if (f.code == code)
                losses.append(QString::fromStdString(f.message));
    return losses.join(QStringLiteral("; "));
}

// Holds each directory with a file to rewrite exclusively (in `locks`, for the whole command),
// and finishes an operation left pending there first: the files read are the ones replaced.
// False after the message when a directory is busy or its operation cannot be finished.
bool holdDirectories(const ToolContext& context, const QStringList& names, std::vector<DirectoryLock>& locks)
{
    std::set<std::string> locked, finished;
    for (const QString& name : names) {
        const QString dirName = QFileInfo(name).path();
        const std::string dir = context.resolveDirectory(dirName);
        if (pathKind(context.resolve(name)) != PathKind::File)
            continue;
        if (locked.insert(dir).second) {
            locks.emplace_back(dir, LockMode::Exclusive, kToolLockWait);
            if (locks.back().fault() == LockFault::Busy) {
                reportBusyDirectory(dirName, locks.back().holder());
                return false;
            }
        }
        // A level file of the directory, wherever it stands among the names, finishes its journal.
        if (levelNumberOf(name) != 0 && finished.insert(dir).second &&
            !reportPendingOperation(dirName, finishPendingOperation(dir)))
            return false;
    }
    return true;
}

// Every file read and converted, before any is written, so bad input writes nothing: the ones
// that change, or nothing after the messages when any cannot be read or would lose content.
std::optional<std::vector<Rewrite>> planRewrites(const ToolContext& context, const QStringList& names, bool force)
{
    std::vector<Rewrite> changes;
    bool failed = false;
    for (const QString& name : names) {
        const auto file = readUserFile(context, name, size_t(kLevelTextBufferSize) + 1);
        if (!file) {
            failed = true;
            continue;
        }
        if (!force) {
            if (const QString losses = wouldLose(*file); !losses.isEmpty()) {
                printErr(QString::fromLatin1(messages::kNormalizeWouldLose).arg(name, losses));
                failed = true;
                continue;
            }
        }
        LevelData level;
        readLevelText(file->bytes, level);
        std::string text = formatLevelText(level);
        if (text.size() > size_t(kMaxLevelTextLength)) {
            printErr(QString::fromLatin1(messages::kLevelTooLarge).arg(name));
            failed = true;
            continue;
        }
        if (text != file->bytes || file->fileSize != int64_t(file->bytes.size()))
            changes.push_back({name, context.resolve(name), std::move(text)});
    }
    if (failed)
        return std::nullopt;
    return changes;
}

}  // namespace

int runNormalize(const ToolContext& context, const QStringList& arguments)
{
    CommandParser cli(QStringLiteral("normalize"),
                      QStringLiteral("Rewrite each level file in the editor's own form (read, then "
                                     "written as the editor writes it: B, E, walls, holes, D, CR LF),"
                                     " replacing each file whole. Prints the files that change. A "
                                     "file that would lose walls, holes or text the editor drops "
                                     "is left as it is, with a message, unless --force is given."));
    const QCommandLineOption checkOption(
        QStringLiteral("check"),
        QStringLiteral("Change nothing; list the files that would change and exit 1 if any would."));
    const QCommandLineOption forceOption(
        QStringLiteral("force"),
        QStringLiteral("Rewrite also a file whose editor's form loses more than ignored lines (walls "
                       "or holes beyond 100, text beyond what the editor reads)."));
    cli.options().addOptions({checkOption, forceOption});
    cli.options().addPositionalArgument(QStringLiteral("LEVEL.txt"), QStringLiteral("Level files."),
                                        QStringLiteral("LEVEL.txt..."));
    if (auto done = cli.parse(arguments, 1, -1))
        return *done;
    // Normalizing rewrites a file in place; standard input has no place to write back to.
    for (const QString& name : cli.positional())
        if (isStandardStream(name))
            return cli.usageError(QStringLiteral("'-' is no level file to rewrite: name the file"));

    const bool checkOnly = cli.options().isSet(checkOption);
    std::vector<DirectoryLock> locks;
    if (!checkOnly && !holdDirectories(context, cli.positional(), locks))
        return kExitFailure;
    const auto changes = planRewrites(context, cli.positional(), cli.options().isSet(forceOption));
    if (!changes)
        return kExitFailure;

    for (const Rewrite& change : *changes) {
        if (!checkOnly && !writeFileAtomically(change.path, change.text)) {
            printErr(QString::fromLatin1(messages::kCannotWrite).arg(change.name));
            return kExitFailure;
        }
        printOut(change.name);
        if (!checkOnly)
            noteLevelFilesChanged(QFileInfo(change.name).path());
    }
    return checkOnly && !changes->empty() ? kExitFailure : kExitOk;
}

}  // namespace varnolt
