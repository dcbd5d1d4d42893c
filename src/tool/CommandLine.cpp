/*
 * Runs the tool's commands: the first word that is not an option selects an entry of a table, and
 * the words after it go to that entry's function untouched. The options before it, such as --dir,
 * are settled first and reach the command as a context that turns relative names into paths. Each
 * command parses its own words with a CommandParser, whose parse gives an exit code when the
 * command has to stop and nothing when it may go on. Failed writes to standard output are
 * remembered for the whole process, and finishOutput, which must come after the last output, turns
 * them into a message and an exit code.
 */
#include "tool/CommandLine.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tool/Commands.h"
#include "tool/PendingOperations.h"
#include "tool/ToolMessages.h"
#include "tool/UserFiles.h"

namespace varnolt {

namespace {

// This list is separate from kCommands below, so a new command has to be entered in both: without
// a line here it runs but is not listed.
constexpr char kToolDescription[] =
    "Level author's tool: reads, checks, renders and packs the editor's level files exactly as "
    "the editor does, without a display.\n\n"
    "Commands:\n"
    "  dump LEVEL.txt                 the level as the editor reads it, as JSON\n"
    "  normalize LEVEL.txt...         rewrite files in the editor's own form\n"
    "  render LEVEL.txt -o OUT.png    the editor's screen for a level\n"
    "  sheet DIR|PACK.teeter -o OUT.png  a contact sheet of all 32 levels\n"
    "  pack export DIR OUT.teeter     gather the level files of DIR into a pack\n"
    "  pack import PACK.teeter DIR    write the levels of a pack into DIR\n"
    "  pack info PACK.teeter          the comment and the levels of a pack\n"
    "  check LEVEL.txt|DIR|PACK.teeter  lint levels: ignored lines, limits, reachability\n"
    "  levels move|swap|copy|clear DIR ...  change which level lies where\n"
    "  rank DIR|PACK.teeter [--apply]  the levels from easiest to hardest\n"
    "  play LEVEL.txt [--script FILE]  roll the ball under a tilt script\n"
    "  solve LEVEL.txt|DIR|PACK.teeter  search for a winning tilt script\n"
    "  diff A B                       what changed between two levels, directories or packs\n"
    "  playtests LEVEL.txt [-o OUT.png]  the runs played on a level in the editor\n\n"
    "'varnolt-tool COMMAND --help' describes each command, '--help-all' every command. Where a "
    "command reads a level file, '-' is standard input; where it writes an image, '-o -' is "
    "standard output. Exit codes: 0 success, 1 failure or errors found, 2 usage error.";

// `run` gets only the words after the command's name and returns the exit code.
struct CommandEntry {
    const char* name;
    int (*run)(const ToolContext&, const QStringList&);
};

// Names are matched exactly, and --help-all prints the commands' help in this order.
constexpr CommandEntry kCommands[] = {
    {"dump", runDump},   {"normalize", runNormalize}, {"render", runRender},
    {"sheet", runSheet}, {"pack", runPack},           {"check", runCheck},
    {"play", runPlay},   {"solve", runSolve},         {"diff", runDiff},
    {"levels", runLevels}, {"rank", runRank}, {"playtests", runPlaytests},
};

// The errno of the first failed write to standard output, 0 while there is none. It is kept at
// once because later calls may overwrite errno.
int firstOutputError = 0;
// Once this holds a name, finishOutput no longer turns a success into a failure.
QStringList changedDirectories;

// The text and its newline go out as UTF-8 in one write. Only failures on standard output are
// remembered; one on standard error has nowhere left to be reported.
void printLine(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) != size_t(bytes.size())
        && stream == stdout && firstOutputError == 0)
        firstOutputError = errno;
}

// The parser's help with `name` in its usage line: the parser itself names the program as it
// was started (a path, perhaps with blanks in it) and knows nothing of the command. Every
// parser has the help option, so the line goes on with " [options]" after the program. The tool
// has no Qt options to show, so --help-all says what it does here instead.
void printHelp(const QCommandLineParser& parser, const QString& name)
{
    // With "Usage: /my tools/tool [options] TARGET" as the first line, everything before "
    // [options]" is replaced by "Usage: " and `name`. The search stops at the end of that line, so
    // the same words in a description are not taken for it. If they are not found, the whole line
    // is replaced.
    QString help = parser.helpText();
    const qsizetype lineEnd = help.indexOf('\n');
    const qsizetype options = help.left(lineEnd).indexOf(QStringLiteral(" [options]"));
    help.replace(0, options < 0 ? lineEnd : options, QStringLiteral("Usage: ") + name);
    // Matches Qt's own sentence word for word; where Qt words it differently, its text simply
    // stays.
    help.replace(QStringLiteral("Displays help including Qt specific options."),
                 QStringLiteral("Displays help with every command's or subcommand's."));
    // A failure here records no errno, but it sets the stream's error flag, which finishOutput
    // also looks at.
    std::fputs(help.toUtf8().constData(), stdout);
}

}  // namespace

bool isStandardStream(const QString& name)
{
    return name == QLatin1String(kStandardStream);
}

// For bytes that must go out exactly as they are: no newline is added and zero bytes pass through.
// False lets the caller stop early, and the error is already remembered.
bool writeOut(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size())
        return true;
    if (firstOutputError == 0)
        firstOutputError = errno;
    return false;
}

bool isHelpAll(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--help-all"));
}

void printOut(const QString& text)
{
    printLine(stdout, text);
}

void printErr(const QString& text)
{
    printLine(stderr, text);
}

// The flush comes first because standard output is buffered: a write can appear to succeed and
// fail only when the buffer reaches a full disk.
int finishOutput(int exitCode)
{
    if (std::fflush(stdout) != 0 && firstOutputError == 0)
        firstOutputError = errno;
    if (firstOutputError == 0 && !std::ferror(stdout))
        return exitCode;
    // The stream can carry its error flag without a remembered errno, after a failed help text for
    // example; EIO then stands in as the reason.
    const int error = firstOutputError != 0 ? firstOutputError : EIO;
    printErr(QString::fromLatin1(messages::kCannotWriteOutput)
                 .arg(QString::fromLatin1(kToolName), QString::fromLocal8Bit(std::strerror(error))));
    // The level files have been changed whether or not the output arrived, so the exit code keeps
    // telling how the change went, and each directory is named.
    if (!changedDirectories.isEmpty()) {
        for (const QString& name : changedDirectories)
            printErr(QString::fromLatin1(messages::kChangeMadeOutputLost).arg(name));
        return exitCode;
    }
    // Only a success is turned into 1; a usage error stays 2.
    return exitCode == kExitOk ? kExitFailure : exitCode;
}

void noteLevelFilesChanged(const QString& name)
{
    changedDirectories.append(name);
}

// With base "/w", "1.txt" becomes "/w/1.txt"; with base "/" it becomes "/1.txt", without a doubled
// slash. An absolute name, or any name when the base is empty, is returned as it was given.
QString ToolContext::absolute(const QString& argument) const
{
    if (QDir::isAbsolutePath(argument) || base.isEmpty())
        return argument;
    return base + (base.endsWith('/') ? QString() : QStringLiteral("/")) + argument;
}

std::string ToolContext::resolve(const QString& argument) const
{
    return QFile::encodeName(absolute(argument)).toStdString();
}

// The slash at the end lets a file name be appended directly; one that is already there is not
// doubled.
std::string ToolContext::resolveDirectory(const QString& argument) const
{
    std::string path = resolve(argument);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// The name, tool and command together, serves as the program name when parsing, in the help's
// usage line and in front of usage errors.
CommandParser::CommandParser(const QString& command, const QString& description)
    : name_(QString::fromLatin1(kToolName) + ' ' + command)
{
    parser_.setApplicationDescription(description);
    parser_.addHelpOption();
}

std::optional<int> CommandParser::parse(const QStringList& arguments, int minPositional,
                                        int maxPositional)
{
    // Qt's parser takes the first entry for the program's name and skips it, so without name_ the
    // first real argument would be lost. Its parse leaves errors and help to this method, whereas
    // process would end the program itself.
    if (!parser_.parse(QStringList{name_} + arguments))
        return usageError(parser_.errorText());
    // Answered before the arguments are counted, so "check --help" works without a target.
    if (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"))) {
        printHelp(parser_, name_);
        return kExitOk;
    }
    const auto count = parser_.positionalArguments().size();
    if (count < minPositional)
        return usageError(QString::fromLatin1(messages::kTooFewArguments));
    // A negative maximum means no upper limit.
    if (maxPositional >= 0 && count > maxPositional)
        return usageError(QString::fromLatin1(messages::kTooManyArguments));
    return std::nullopt;
}

// Returns the exit code so that parse can pass it straight on; the read methods drop it and report
// the failure in their own way.
int CommandParser::usageError(const QString& text) const
{
    printErr(QString::fromLatin1(messages::kUsageError).arg(name_, text));
    return kExitUsage;
}

// True with `value` untouched when the option is absent, so the caller's default stays. False
// means that the message has been printed.
bool CommandParser::readInt(const QCommandLineOption& option, int lo, int hi, int& value) const
{
    if (!parser_.isSet(option))
        return true;
    bool ok = false;
    const QString text = parser_.value(option);
    const int given = text.toInt(&ok);
    // Both bounds are allowed: for 1..200, "200" is taken, while "201", "abc" and a number too
    // large for an int are refused.
    if (ok && given >= lo && given <= hi) {
        value = given;
        return true;
    }
    usageError(QString::fromLatin1(messages::kBadNumber)
                   .arg(QStringLiteral("--") + option.names().front(), QString::number(lo),
                        QString::number(hi), text));
    return false;
}

QCommandLineOption CommandParser::languageOption()
{
    return QCommandLineOption(QStringLiteral("language"),
                              QStringLiteral("The language of the panel's mode labels: ja (default) or en."),
                              QStringLiteral("ja|en"));
}

// An empty result means a bad code that has already been reported; an absent option gives
// Japanese, as the help says.
std::optional<Language> CommandParser::readLanguage(const QCommandLineOption& option) const
{
    if (!parser_.isSet(option))
        return Language::Japanese;
    const QString text = parser_.value(option);
    if (const auto language = languageFromCode(text.toStdString()))
        return language;
    usageError(QString::fromLatin1(messages::kBadLanguage).arg(text));
    return std::nullopt;
}

int runTool(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kToolDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dirOption(
        QStringLiteral("dir"),
        QStringLiteral("Take relative file and directory names from <DIR> (default: the working "
                       "directory)."),
        QStringLiteral("DIR"));
    parser.addOption(dirOption);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."),
                                 QStringLiteral("COMMAND [ARGUMENTS...]"));
    // Everything from the command on belongs to the command's own parser.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

    const QString tool = QString::fromLatin1(kToolName);
    auto usageError = [&](const QString& text) {
        printErr(QString::fromLatin1(messages::kUsageError).arg(tool, text));
        return kExitUsage;
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    const QStringList rest = parser.positionalArguments();
    // --help-all counts as help too. The two are kept apart because without a command one prints
    // only the tool's help and the other that of every command.
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    const bool help = parser.isSet(QStringLiteral("help")) || helpAll;
    if (help && !helpAll && rest.isEmpty()) {
        printHelp(parser, tool);
        return kExitOk;
    }
    // Wins over a command that follows, but --help without a command has been answered before it.
    if (parser.isSet(QStringLiteral("version"))) {
        printOut(tool + ' ' + QCoreApplication::applicationVersion());
        return kExitOk;
    }
    if (helpAll && rest.isEmpty()) {
        // The whole reference: the tool's help, then every command's, in the order above.
        printHelp(parser, tool);
        for (const CommandEntry& command : kCommands) {
            printOut(QString());
            // The commands get nothing but --help-all, which CommandParser::parse answers before
            // it would complain of missing arguments. Their exit codes are not looked at.
            command.run(ToolContext{}, {QStringLiteral("--help-all")});
        }
        return kExitOk;
    }
    if (rest.isEmpty())
        return usageError(QString::fromLatin1(messages::kMissingCommand));

    // The base starts as the working directory so that a relative --dir can be resolved against
    // it: from /w, "--dir a" gives /w/a, and "1.txt" then means /w/a/1.txt. The process itself
    // does not change directory.
    ToolContext context{QDir::currentPath()};
    if (parser.isSet(dirOption)) {
        const QString dir = parser.value(dirOption);
        context.base = context.absolute(dir);
        // Tested once here, so a wrong --dir is a single usage error instead of a failure for each
        // name taken from it.
        if (pathKind(QFile::encodeName(context.base).toStdString()) != PathKind::Directory) {
            printErr(QString::fromLatin1(messages::kNoSuchDir).arg(dir));
            return kExitUsage;
        }
    }
    for (const CommandEntry& command : kCommands)
        if (rest.front() == QLatin1String(command.name)) {
            // "--help check" is run as "check --help". Any further words are dropped, and no
            // directory is searched for pending operations just to show help.
            if (help)
                return command.run(context, {helpAll ? QStringLiteral("--help-all") : QStringLiteral("--help")});
            // A command that changes level files finishes a pending operation itself, under the
            // directory's lock; the others only say that one is there.
            if (!changesLevelFiles(rest.front(), rest.mid(1)))
                reportPendingOperations(context, rest.mid(1));
            return command.run(context, rest.mid(1));
        }
    // Reached only when no entry of the table has that name.
    return usageError(QString::fromLatin1(messages::kUnknownCommand).arg(rest.front()));
}

}  // namespace varnolt
