// The editor's entry point: the command line, then the application's start-up and event loop.

#include <QApplication>
#include <QElapsedTimer>
#include <string_view>

#include "shell/CVarnoltApp.h"
#include "shell/ProbeRun.h"
#include "shell/ShellOptions.h"

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(varnolt::kApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(VARNOLT_VERSION));
}

// --help and --version print and end the program; they need no display, so they are answered
// before any window system is reached.
bool asksForHelpOrVersion(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-h" || a == "--help" || a == "-?" || a == "--help-all" || a == "-v" || a == "--version")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication commandLine(argc, argv);
        nameApplication();
        varnolt::parseShellOptions(QCoreApplication::arguments());
    }

    QApplication app(argc, argv);
    nameApplication();
    // No display name: the window system would add it to every caption ("About — Varnolt"), and
    // each window has its own caption already. Boxes are captioned with the application name.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QStringLiteral("varnolt"));
    // Read after the application has taken its own options (-platform, -display, ...).
    const varnolt::ShellOptions options = varnolt::parseShellOptions(QApplication::arguments());

    if (options.probe)
        return varnolt::runProbe(options, sinceStart);
    varnolt::CVarnoltApp varnolt(options);
    if (!varnolt.initInstance())
        return 1;
    return QApplication::exec();
}
