// levels move | swap | copy | clear: which level lies where in a game directory, changed
// through the journal so that no level is lost whenever the tool is stopped.

#include "tool/LevelsCommand.h"

#include <QDir>

#include "level/LevelFile.h"
#include "tool/CommandLine.h"
#include "tool/Commands.h"
#include "tool/PendingOperations.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

constexpr char kLevelsUsage[] =
    "Change which level lies where in a directory of level files. Subcommands:\n"
    "  move DIR FROM TO   level FROM goes to TO; the levels between shift by one\n"
    "  swap DIR A B       levels A and B change places\n"
    "  copy DIR FROM TO   level TO becomes a copy of FROM (--force over a file that holds any bytes)\n"
    "  clear DIR N        level N becomes empty (its file is kept, with no bytes)\n"
    "A level that becomes empty keeps a file of no bytes; a slot without a file that stays empty "
    "gets none. A slot holding a symbolic link has the link replaced, never its target written. "
    "Only one program changes DIR at a time (another waits up to 5 s, then refuses). A journal in "
    "DIR lets the next command finish an operation that was cut short, when the level files agree "
    "with it. Exit status 0 once the change is made, even when its report cannot be written.";

// One row describes a subcommand completely for runSubcommand: its help, how many numbers it
// parses and whether --force exists for it. A new row also needs a branch in operationFor, whose
// last return would otherwise take it for clear.
struct Subcommand {
    const char* name;
    const char* description;
    int numbers;  // level numbers after DIR
    bool takesForce;
};

// The order of the rows is the order in which the help for all subcommands is printed.
constexpr Subcommand kSubcommands[] = {
    {"move", "Level FROM goes to TO; the levels between FROM and TO shift by one towards FROM.", 2,
     false},
    {"swap", "Levels A and B change places.", 2, false},
    {"copy", "Level TO becomes a copy of level FROM; a file TO that holds any bytes needs --force.", 2,
     true},
    {"clear", "Level N becomes an empty level: its file is kept, holding no bytes.", 1, false},
};

// The name comes from kSubcommands, so what is left after three comparisons is clear. It uses a
// alone; b is then the 0 that runSubcommand started with.
LevelOperation operationFor(const QString& sub, int a, int b)
{
    if (sub == QLatin1String("move"))
        return moveLevelOperation(a, b);
    if (sub == QLatin1String("swap"))
        return swapLevelsOperation(a, b);
    if (sub == QLatin1String("copy"))
        return copyLevelOperation(a, b);
    return clearLevelOperation(a);
}

int runSubcommand(const ToolContext& context, const Subcommand& sub, const QStringList& arguments)
{
    const QString name = QString::fromLatin1(sub.name);
    CommandParser cli(QStringLiteral("levels ") + name, QString::fromLatin1(sub.description));
    QCommandLineParser& options = cli.options();
    const QCommandLineOption forceOption(QStringLiteral("force"),
                                         QStringLiteral("Overwrite a level file that holds any bytes."));
    // Without this the option is unknown to the parser of move, swap and clear.
    if (sub.takesForce)
        options.addOption(forceOption);
    options.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The directory of level files."));
    // The same names serve the help and the error for a bad number, so the user is told which of
    // the two is wrong, such as FROM or TO.
    const QStringList numberNames = sub.numbers == 1 ? QStringList{QStringLiteral("N")}
                                    : name == QLatin1String("swap")
                                        ? QStringList{QStringLiteral("A"), QStringLiteral("B")}
                                        : QStringList{QStringLiteral("FROM"), QStringLiteral("TO")};
    for (const QString& number : numberNames)
        options.addPositionalArgument(number, QStringLiteral("A level number, 1..32."));
    // The lowest and highest count are equal: DIR plus the numbers, so 3 for move and 2 for clear.
    // A result means that the command ends here with that exit status.
    if (auto done = cli.parse(arguments, 1 + sub.numbers, 1 + sub.numbers))
        return *done;

    int numbers[2] = {0, 0};
    for (int i = 0; i < sub.numbers; ++i) {
        bool ok = false;
        // Position 0 is DIR, so number i stands at 1 + i.
        const QString text = cli.positional().at(1 + i);
        numbers[i] = text.toInt(&ok);
        // Text that is no integer fails on ok, and an integer that is no level number fails on the
        // second test. Both end the command before the directory is looked up.
        if (!ok || !isLevelNumber(numbers[i]))
            return cli.usageError(QString::fromLatin1(messages::kBadNumber)
                                      .arg(numberNames.at(i), QStringLiteral("1"),
                                           QString::number(kLevelCount), text));
    }
    const QString dirName = cli.positional().front();
    const auto dir = userDirectory(context, dirName);
    if (!dir)
        return kExitFailure;
    const LevelOperation operation = operationFor(name, numbers[0], numbers[1]);
    // takesForce is tested first so that the parser is not asked about an option it was never
    // given.
    return runLevelOperationReporting(dirName, *dir, operation,
                                      sub.takesForce && options.isSet(forceOption));
}

}  // namespace

// Prints the message for a result and returns true only for LevelOrderFault::None. Pack import
// uses it too, so the messages must fit any change made through the journal.
bool reportLevelOrderResult(const QString& dirName, const LevelOrderResult& result)
{
    // What became of an earlier unfinished operation is reported even when the new one went well.
    // If that report fails and the fault is Pending, it has said enough; with another fault the
    // switch below adds its own message.
    if (!reportPendingOperation(dirName, result.pending) && result.fault == LevelOrderFault::Pending)
        return false;
    const QString file = userLevelFileName(dirName, result.level);
    switch (result.fault) {
    case LevelOrderFault::None:
        return true;
    case LevelOrderFault::Busy:
        reportBusyDirectory(dirName, result.holder);
        return false;
    // Reached only when the report above returned true although the fault is still Pending.
    case LevelOrderFault::Pending:
        printErr(QString::fromLatin1(messages::kLevelPending).arg(dirName));
        return false;
    case LevelOrderFault::CannotRead:
        printErr(QString::fromLatin1(messages::kLevelUnreadable).arg(file));
        return false;
    case LevelOrderFault::TooLarge:
        printErr(QString::fromLatin1(messages::kLevelFileTooLarge).arg(file).arg(kMaxJournalLevelBytes));
        return false;
    case LevelOrderFault::NotEmpty:
        printErr(QString::fromLatin1(messages::kLevelNotEmpty).arg(file));
        return false;
    case LevelOrderFault::ReadOnly:
        printErr(QString::fromLatin1(messages::kDirectoryReadOnly).arg(dirName));
        return false;
    case LevelOrderFault::CannotWrite:
        // Level 0 stands for the journal itself, so the message names its path in DIR instead of a
        // level file.
        printErr(QString::fromLatin1(messages::kLevelUnwritable)
                     .arg(result.level == 0 ? QDir(dirName).filePath(QLatin1String(kLevelJournalName)) : file));
        return false;
    case LevelOrderFault::Stuck:
        printErr(QString::fromLatin1(messages::kLevelStuck).arg(file));
        return false;
    }
    // The switch has no default; a value outside its cases counts as a failure.
    return false;
}

int runLevelOperationReporting(const QString& dirName, const std::string& directory,
                               const LevelOperation& operation, bool force, bool listMoves)
{
    const LevelOrderResult result = runLevelOperation(directory, operation, force);
    if (!reportLevelOrderResult(dirName, result))
        return kExitFailure;
    // An operation that changes nothing is a success, but it must not be noted as a change of the
    // level files.
    if (result.changed.empty()) {
        printOut(QString::fromLatin1(messages::kNothingChanged));
        return kExitOk;
    }
    noteLevelFilesChanged(dirName);
    if (!listMoves) {
        printOut(QString::fromLatin1(messages::kLevelsRewritten).arg(dirName).arg(result.changed.size()));
        return kExitOk;
    }
    // Tells where each level went, leaving out those that stay. Moving 2 to 4 gives three lines: 2
    // to 4, 3 to 2 and 4 to 3.
    for (int n = 1; n <= kLevelCount; ++n) {
        const int place = placeAfter(operation, n);
        // Tested before place, since a level that was copied over is described by where its new
        // content came from, not by where its old content went.
        if (n == operation.guardedLevel)
            printOut(QString::fromLatin1(messages::kLevelCopied).arg(operation.source[n]).arg(n));
        else if (place == 0)
            printOut(QString::fromLatin1(messages::kLevelCleared).arg(n));
        else if (place != n)
            printOut(QString::fromLatin1(messages::kLevelMoved).arg(n).arg(place));
    }
    return kExitOk;
}

int runLevels(const ToolContext& context, const QStringList& arguments)
{
    // value(0) gives an empty string when there are no arguments, which matches no row and leads
    // to the parser below.
    const QString sub = arguments.value(0);
    // The subcommand is picked before any option is parsed, so the options after it belong to its
    // own parser.
    for (const Subcommand& entry : kSubcommands)
        if (sub == QLatin1String(entry.name))
            return runSubcommand(context, entry, arguments.mid(1));
    CommandParser cli(QStringLiteral("levels"), QString::fromLatin1(kLevelsUsage));
    cli.options().addPositionalArgument(QStringLiteral("SUBCOMMAND"),
                                        QStringLiteral("move, swap, copy or clear."));
    if (auto done = cli.parse(arguments, 1, -1)) {
        // Help for everything was asked for: each subcommand prints its own by being run with
        // --help alone. Those exit codes are dropped and the status of the outer parse is
        // returned.
        if (*done == kExitOk && isHelpAll(arguments))
            for (const Subcommand& entry : kSubcommands) {
                printOut(QString());
                runSubcommand(context, entry, {QStringLiteral("--help")});
            }
        return *done;
    }
    // A first argument that parses but names no subcommand ends as a usage error.
    return cli.usageError(QString::fromLatin1(messages::kUnknownCommand).arg(sub));
}

}  // namespace varnolt
