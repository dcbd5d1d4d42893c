#include "shell/ShellOptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>


namespace varnolt {

ShellOptions parseShellOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Level editor for a tilt-the-phone ball game: edits the level files 1.txt to 32.txt of the "
        "game directory."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dirOption(QStringLiteral("dir"),
                                       QStringLiteral("Game directory with the level files (default: the one last opened, else the editor's own directory)."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption windowedOption(QStringLiteral("windowed"),
                                            QStringLiteral("Keep a normal window instead of full screen."));
    const QCommandLineOption probeOption(QStringLiteral("probe"),
                                         QStringLiteral("Measure start-up and stylus-to-screen latency on a busy level, print them and quit."));
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("Language of the texts and the mode labels: ja (the default) or en."),
                                            QStringLiteral("ja|en"));
    parser.addOption(dirOption);
    parser.addOption(languageOption);
    parser.addOption(windowedOption);
    parser.addOption(probeOption);
    parser.process(arguments);

    ShellOptions options;
    options.windowed = parser.isSet(windowedOption);
    options.probe = parser.isSet(probeOption);
    if (parser.isSet(languageOption)) {
        options.language = languageFromCode(parser.value(languageOption).toStdString());
        if (!options.language) {
            std::fprintf(stderr, "%s: --language must be ja or en, not %s\n",
                         qPrintable(QCoreApplication::applicationName()), qPrintable(parser.value(languageOption)));
            std::exit(1);
        }
    }
    if (parser.isSet(dirOption)) {
        // Made absolute, never cleaned as text: after a symbolic link, ".." is the kernel's to
        // resolve, as it is for every other program given the same name.
        QString dir = parser.value(dirOption);
        if (QDir::isRelativePath(dir))
            dir = QDir::currentPath() + QLatin1Char('/') + dir;
        std::error_code ec;
        if (!std::filesystem::is_directory(QFile::encodeName(dir).toStdString(), ec)) {
            std::fprintf(stderr, "%s: no such directory: %s\n", qPrintable(QCoreApplication::applicationName()),
                         qPrintable(dir));
            std::exit(1);
        }
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        options.directory = QFile::encodeName(dir).toStdString();
    }
    return options;
}

}  // namespace varnolt
