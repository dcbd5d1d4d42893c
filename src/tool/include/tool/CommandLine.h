#pragma once
// The command line of varnolt-tool: `varnolt-tool [--dir DIR] COMMAND ...`. The global part is
// parsed first and the rest goes to the command, which parses its own options. Exit codes:
// 0 success, 1 failure or errors found, 2 usage error.

#include <QCommandLineParser>
#include <QDir>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

#include "scene/Language.h"

namespace varnolt {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

inline constexpr char kToolName[] = "varnolt-tool";

struct ToolContext {
    // Relative paths named on the command line are taken from here: an absolute path as the user
    // gave it, never cleaned as text (after a symbolic link, ".." is the kernel's to resolve).
    QString base;

    // The path a command argument names: `base` put before a relative one.
    QString absolute(const QString& argument) const;
    // The same in the file system's encoding.
    std::string resolve(const QString& argument) const;
    // The same as a directory path ending in a separator, as the level file functions want it.
    std::string resolveDirectory(const QString& argument) const;
};

// One command's parser: `--help`, the command's options and positional arguments.
class CommandParser {
public:
    CommandParser(const QString& command, const QString& description);

    QCommandLineParser& options() { return parser_; }
    const QCommandLineParser& options() const { return parser_; }

    // Parses `arguments` (the command's own, without the program and command names). Returns
    // the exit code when the command is done already: 0 after --help, 2 after a usage error
    // (printed); nothing when the command should run.
    std::optional<int> parse(const QStringList& arguments, int minPositional, int maxPositional);

    QStringList positional() const { return parser_.positionalArguments(); }

    // Prints a usage error for this command and returns 2.
    int usageError(const QString& text) const;

    // Sets `value` from the option, a whole number in lo..hi, when it is given. False after a
    // usage error (printed) for any other value.
    bool readInt(const QCommandLineOption& option, int lo, int hi, int& value) const;

    // --language ja|en of the commands that draw the panel's sprite sheet; add it with the others.
    static QCommandLineOption languageOption();
    // The language the option names, Japanese when it is not given; nothing after a usage error
    // (printed) for any other value.
    std::optional<Language> readLanguage(const QCommandLineOption& option) const;

private:
    QString name_;
    QCommandLineParser parser_;
};

// Whether a command's arguments ask for the help of its subcommands too.
bool isHelpAll(const QStringList& arguments);

// The name that stands for standard input where a command reads a file, and for standard output
// where it writes an image.
inline constexpr char kStandardStream[] = "-";
bool isStandardStream(const QString& name);

void printOut(const QString& text);  // one line on stdout
// Bytes as they are on stdout (an image); false when they did not all go out.
bool writeOut(std::string_view bytes);
void printErr(const QString& text);  // one line on stderr

// Flushes stdout: when what the command printed did not all reach it (a full disk, a closed
// pipe), says so on stderr and turns success into failure; otherwise returns `exitCode`.
int finishOutput(int exitCode);
// The command has changed the level files of the directory the user named `name`: should its
// report not reach standard output, finishOutput says on stderr that the change was made and
// keeps the exit status, so that a retry does not undo it.
void noteLevelFilesChanged(const QString& name);

// Runs the whole tool on `arguments` (program name first) and returns the exit code.
int runTool(const QStringList& arguments);

}  // namespace varnolt
