/*
 * Turns the command line into ShellOptions, or ends the program with a message on stderr.
 * parseShellOptions() leaves the option syntax to QCommandLineParser, then checks the language and
 * --dir, and last passes a single positional argument to readArgument(), which sorts it into game
 * directory, level file or pack. Names are made absolute and tested on disk before they are
 * stored, as bytes in the file system's encoding.
 */
#include "shell/ShellOptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "level/LevelFile.h"

namespace varnolt {

namespace {

constexpr int kExitUsage = 2;
constexpr char kPackSuffix[] = "teeter";

// Does not return, so code after a failed check can rely on the check having passed. std::exit()
// does not unwind the stack: local objects of the callers are not destroyed.
[[noreturn]] void usageError(const QString& text)
{
    const QString name = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", qPrintable(name), qPrintable(text), qPrintable(name));
    std::exit(kExitUsage);
}

// Made absolute, never cleaned as text: after a symbolic link, ".." is the kernel's to resolve,
// as it is for every other program given the same name.
QString absolutePath(QString path)
{
    // With /data as the current directory, "levels" becomes "/data/levels" and "../a" becomes
    // "/data/../a", its ".." kept.
    if (QDir::isRelativePath(path))
        path = QDir::currentPath() + QLatin1Char('/') + path;
    return path;
}

bool isDirectory(const QString& path)
{
    // With an error code the test does not throw for a file system error: a path that is missing
    // or cannot be examined simply counts as no directory.
    std::error_code ec;
    return std::filesystem::is_directory(QFile::encodeName(path).toStdString(), ec);
}

std::string asDirectory(QString path)
{
    // The closing slash lets a file name be appended directly. "/data/levels" gains one, while
    // "/data/levels/" and "/" stay as they are.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QFile::encodeName(path).toStdString();
}

// The one argument: a game directory, a level file in one, or a pack to import.
void readArgument(const QString& given, bool dirGiven, ShellOptions& options)
{
    const QString path = absolutePath(given);
    const QFileInfo info(path);
    const bool directory = isDirectory(path);
    // The disk is asked before the name, so a directory called 5.txt is opened as a directory.
    // Level 0 means that the name is not that of a level file.
    const int level = directory ? 0 : levelNumberOfFileName(QFile::encodeName(info.fileName()).toStdString());
    if (directory || level != 0) {
        // Both would set the game directory. A pack does not, so it may be combined with --dir.
        if (dirGiven)
            usageError(QStringLiteral("--dir and a game directory or level file exclude each other: %1").arg(given));
        if (directory) {
            options.directory = asDirectory(path);
            return;
        }
        // The level file itself may be missing: the editor then starts on that empty level.
        const QString dir = path.left(path.size() - info.fileName().size());
        // `dir` is the path less its last component, with the slash kept: "/data/3.txt" has 11
        // characters, and without the 5 of "3.txt" it leaves "/data/". Unlike the level file, this
        // directory must exist.
        if (!isDirectory(dir))
            usageError(QStringLiteral("no such directory for the level file: %1").arg(given));
        options.directory = asDirectory(dir);
        options.startLevel = level;
        return;
    }
    // suffix() is what follows the last dot, and case does not matter: both "my.set.teeter" and
    // "A.TEETER" are taken as packs.
    if (info.suffix().compare(QLatin1String(kPackSuffix), Qt::CaseInsensitive) == 0) {
        // There is nothing to import from a missing pack, so here the file itself must exist.
        if (!info.isFile())
            usageError(QStringLiteral("no such level pack: %1").arg(given));
        // options.directory is left alone, so a directory from --dir stays in force beside the
        // pack.
        options.packFile = QFile::encodeName(path).toStdString();
        return;
    }
    usageError(QStringLiteral("not a game directory, a level file 1.txt to 32.txt or a level pack "
                              "(*.teeter): %1").arg(given));
}

}  // namespace

ShellOptions parseShellOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Level editor for a tilt-the-phone ball game: edits the level files 1.txt to 32.txt of the "
        "game directory, and imports and exports level packs (*.teeter)."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"),
                                       QStringLiteral("Game directory with the level files (default: the one last opened, "
                                                      "else ~/.local/share/Varnolt/levels, made on first use with the example "
                                                      "levels)."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption windowedOption(QStringLiteral("windowed"),
                                            QStringLiteral("Keep a normal window instead of full screen."));
    const QCommandLineOption probeOption(QStringLiteral("probe"),
                                         QStringLiteral("Measure start-up and stylus-to-screen latency on a busy level, print them and quit."));
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("Language of the texts and the mode labels: ja or en (default: the one "
                                                           "last chosen, else English unless the locale is Japanese or C)."),
                                            QStringLiteral("ja|en"));
    parser.addOption(dirOption);
    parser.addOption(languageOption);
    parser.addOption(windowedOption);
    parser.addOption(probeOption);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A game directory to open; a level file N.txt (1 to 32) to open in its "
                                                "directory; or a level pack (*.teeter) to import into the game directory, "
                                                "after the same question as File > Import Pack."),
                                 QStringLiteral("[DIR | N.txt | PACK.teeter]"));
    // The list must begin with the program's name, which the parser skips. A bad option ends the
    // program inside this call, so the code below sees only options that parsed.
    parser.process(arguments);

    ShellOptions options;
    options.windowed = parser.isSet(windowedOption);
    options.probe = parser.isSet(probeOption);
    if (parser.isSet(languageOption)) {
        options.language = languageFromCode(parser.value(languageOption).toStdString());
        // After this check an empty language can only mean that the option was not given.
        if (!options.language) {
            std::fprintf(stderr, "%s: --language must be ja or en, not %s\n",
                         qPrintable(QCoreApplication::applicationName()), qPrintable(parser.value(languageOption)));
            std::exit(1);
        }
    }
    if (parser.isSet(dirOption)) {
        // If --dir is repeated, value() gives the last one.
        const QString dir = absolutePath(parser.value(dirOption));
        if (!isDirectory(dir)) {
            std::fprintf(stderr, "%s: no such directory: %s\n", qPrintable(QCoreApplication::applicationName()),
                         qPrintable(dir));
            std::exit(1);
        }
        options.directory = asDirectory(dir);
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        usageError(QStringLiteral("one game directory, level file or level pack at most"));
    // --dir has been stored by now; readArgument() is told of it so that it can refuse a second
    // directory instead of overwriting the first.
    if (positional.size() == 1)
        readArgument(positional.front(), parser.isSet(dirOption), options);
    return options;
}

}  // namespace varnolt
